// The emulated device's records of the PMS server (22, and the count clear
// 23), Wi-Fi (19) and its access points (20), VPN (31), 3G (16), network
// keyboard (28), local platform (29), phone (24), multimedia message (25) and
// SPVMN (30): their defaults and the PMS count clear. The sets the device
// refuses: SetRules.h.
#pragma once

#include "ConfigStore.h"

#include <QByteArray>

namespace devsim {

// Fills the default of one of these types into `record` (sized already);
// false for another type.
bool networkLinkDefaultRecord(kova::wire::ConfigType type, const DeviceIdentityData& identity,
                              QByteArray& record);
// The PMS count clear (type 23, a 4-byte 0): sets the count of the channel's
// PMS record to 0. 1 when done, -1 (nothing changed) for another request.
int clearPmsCount(ConfigStore& store, int channel, const QByteArray& request);

} // namespace devsim
