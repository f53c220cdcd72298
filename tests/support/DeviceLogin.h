// Waiting for the device library to have devices logged in, for every test that adds
// the emulator's devices.
#pragma once

#include "telvo/TelvoClient.h"

#include <QElapsedTimer>
#include <QTest>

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
