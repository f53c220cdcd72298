// Small helpers shared by the device library's tests.
#ifndef KOVA_TELVO_TEST_HELPERS_H
#define KOVA_TELVO_TEST_HELPERS_H

#include "DevsimProcess.h"
#include "telvo/TelvoClient.h"

#include <QByteArray>

// Predicates over recorded events.
inline TelvoEventRecorder::Predicate loginState(long device, int state)
{
    return [device, state](const TelvoEvent& e) {
        return e.is(1, 4) && e.device == device && e.value == state;
    };
}

inline TelvoEventRecorder::Predicate offline(long device)
{
    return [device](const TelvoEvent& e) {
        return e.is(1, 4) && e.device == device && e.value != TELVO_LOGIN_OK;
    };
}

inline TelvoEventRecorder::Predicate configAnswer(long device, int subtype, int type)
{
    return [device, subtype, type](const TelvoEvent& e) {
        return e.is(3, subtype) && e.device == device && e.value == type;
    };
}

inline TelvoEventRecorder::Predicate configError(long device, int type, int operation)
{
    return [device, type, operation](const TelvoEvent& e) {
        return e.is(3, 8) && e.device == device && e.value == type && e.data2 == operation;
    };
}

// Adds device i of the emulator by its LAN key; returns the library's id.
inline long addDevice(const DevsimProcess& sim, int i, const char* password = "",
                      const char* user = "admin")
{
    // By address: no LAN search is needed to find it.
    const QByteArray address = sim.addressKey(i).toUtf8();
    if (Telvo_Client_AddDeviceByID(address.constData(), user, password, 0, "", 0) <= 0)
        return 0;
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(address.constData(), &record);
    return record.deviceId;
}

// A record with a recognisable pattern.
inline QByteArray patternRecord(int size, int seed)
{
    QByteArray r(size, '\0');
    for (int i = 0; i < size; ++i)
        r[i] = static_cast<char>((i * 31 + seed * 7 + 1) & 0xff);
    return r;
}

#endif
