// The emulated device's network service records that no dialog shows yet: UPnP
// (18), mobile service (17), NTP (14), alarm centre (21), Vantor (27), domain
// server (26), IP filter (11) and ARSP (15): their defaults. The sets the device
// refuses: SetRules.h.
#pragma once

#include "telvo/wire/ConfigTypes.h"

#include <QByteArray>

namespace devsim {

// Fills the default of one of these types into `record` (sized already);
// false for another type.
bool networkServiceDefaultRecord(kova::wire::ConfigType type, QByteArray& record);

} // namespace devsim
