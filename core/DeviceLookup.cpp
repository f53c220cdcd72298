/*
 * Asks the client library for device records by device id, play window or key. The window calls
 * build on each other: window to id, id to record, record to online state.
 */
#include "DeviceLookup.h"

#include <QByteArray>

namespace devicelookup {

long deviceOfWindow(int window)
{
    return Telvo_Client_GetDeviceIDByWnd(window);
}

bool readDevice(long device, Telvo_DeviceInfoRecord& record)
{
    // Zeroed first, so that a reused record shows nothing of an earlier device when the library
    // fills nothing in.
    record = Telvo_DeviceInfoRecord{};
    return Telvo_Client_GetDeviceInfo(device, &record) > 0;
}

bool readWindowDevice(int window, Telvo_DeviceInfoRecord& record)
{
    return readDevice(deviceOfWindow(window), record);
}

bool readDeviceByKey(const QString& key, Telvo_DeviceInfoRecord& record)
{
    record = Telvo_DeviceInfoRecord{};
    const QByteArray text = key.toUtf8();
    return Telvo_Client_GetDeviceByID(text.constData(), &record) > 0;
}

bool windowDeviceOnline(int window, Telvo_DeviceInfoRecord& record)
{
    // The online state is read only once the record was filled.
    return readWindowDevice(window, record) && record.onlineState > 0;
}

int deviceCount()
{
    // Remains the answer if the library writes no count.
    int count = 0;
    Telvo_Client_GetDeviceList(1, 0, &count);
    return count;
}

} // namespace devicelookup
