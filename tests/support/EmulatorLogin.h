// Adding the emulator's devices to the device library and logging them in, for the
// tests that talk to one device of an emulator of their own.
#pragma once

#include "DeviceLogin.h"
#include "DevsimProcess.h"
#include "core/CClient.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QByteArray>

// Adds device `index` of the running emulator and reads it in; its library id
// once logged in (0 on failure). The client and its toast exist from then on.
inline long loginEmulatedDevice(const DevsimProcess& sim, int index = 0)
{
    CClient::Instance();
    FancyMessageBox::instance();
    const long device = addDevice(sim, index);
    if (device <= 0)
        return 0;
    Telvo_Client_ReadAllData(4, 0);
    return waitLoggedIn(device) ? device : 0;
}
