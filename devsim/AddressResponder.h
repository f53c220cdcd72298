// The address requests of the search channel, for every emulated device: a
// device named by serial and MAC checks the account's digest, moves its listener
// to the new address (kept in the state folder) or proposes a free loopback
// address of the emulator's own /24. Answers can be scripted (ops "modify-ip"
// and "auto-address": result, delay, no answer); both are logged in the device's
// requests (the new address, never a password: none crosses the wire).
#pragma once

#include "telvo/wire/AddressMessages.h"

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>

class QUdpSocket;

namespace devsim {

class EmulatedDevice;

class AddressResponder
{
public:
    using Reply = std::function<void(const std::vector<uint8_t>& frame)>;

    // home: an address of the emulator's own /24 (its first device's start-up address).
    AddressResponder(const QList<EmulatedDevice*>& devices, const QString& home)
        : m_devices(devices), m_home(home)
    {
    }

    // Handles an address request; false when the frame is none.
    bool handle(const kova::wire::FrameView& frame, const Reply& reply);
    // A free address for a device of this emulator: the lowest of its own /24
    // (2..254) that no device uses.
    QString freeAddress() const;

private:
    EmulatedDevice* find(const std::string& serial, const std::string& mac) const;
    void onChange(uint32_t id, const kova::wire::AddressChangeRequest& m, const Reply& reply);
    void onAsk(uint32_t id, const kova::wire::AutoAddressRequest& m, const Reply& reply);

    const QList<EmulatedDevice*>& m_devices;
    QString m_home;
};

} // namespace devsim
