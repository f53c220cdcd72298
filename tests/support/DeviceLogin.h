// Adding the emulator's devices to the device library and waiting for them to be logged
// in, for every test that talks to the emulator's devices.
#pragma once

#include "DevsimProcess.h"
#include "telvo/TelvoClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QTest>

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

// Whether the library knows the device and has it logged in.
inline bool isLoggedIn(long device)
{
    Telvo_DeviceInfoRecord r = {};
    return Telvo_Client_GetDeviceInfo(device, &r) == TELVO_OK && r.loginState == TELVO_LOGIN_OK;
}

// Waits up to timeoutMs until `done()` holds.
template <typename Done> bool waitUntilLoggedIn(Done done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

// Waits up to timeoutMs until the device is logged in.
inline bool waitLoggedIn(long device, int timeoutMs = 30000)
{
    return waitUntilLoggedIn([device] { return isLoggedIn(device); }, timeoutMs);
}

// Waits up to timeoutMs until the devices of play windows 0..windows-1 are logged in.
inline bool waitWindowsLoggedIn(int windows, int timeoutMs)
{
    return waitUntilLoggedIn(
        [windows] {
            for (int w = 0; w < windows; ++w)
                if (!isLoggedIn(Telvo_Client_GetDeviceIDByWnd(w)))
                    return false;
            return true;
        },
        timeoutMs);
}
