// The emulated device's network records (types 2 to 10): their defaults from
// the profile and the mail test's answer. The sets it refuses: SetRules.h.
#pragma once

#include "ConfigStore.h"

#include <QByteArray>
#include <QString>

namespace devsim {

// Fills the default of a network record type into `record` (sized already);
// false for a type that is not one of them.
bool networkDefaultRecord(kova::wire::ConfigType type, const DeviceIdentityData& identity,
                          QByteArray& record);
// Where a TCP/IP record (type 2) places the device.
struct NetworkAddress
{
    QString ip, mask, gateway;
    int port = 0;
};
NetworkAddress networkAddressOf(const QByteArray& tcpipRecord);
// Writes the device's address, mask, gateway and TCP port into a TCP/IP record;
// its other fields stay as they are.
void putNetworkAddress(const DeviceIdentityData& identity, QByteArray& tcpipRecord);
// The answer to a mail test (type 6): 1 when the server is set and the port
// usable, else the "cannot connect" result.
int mailTestResult(const QByteArray& record);

} // namespace devsim
