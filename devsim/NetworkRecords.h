// The emulated device's network records (types 2 to 10): their defaults from
// the profile and the mail test's answer. The sets it refuses: SetRules.h.
#pragma once

#include "ConfigStore.h"

#include <QByteArray>

namespace devsim {

// Fills the default of a network record type into `record` (sized already);
// false for a type that is not one of them.
bool networkDefaultRecord(int type, const DeviceIdentityData& identity, QByteArray& record);
// The answer to a mail test (type 6): 1 when the server is set and the port
// usable, else the "cannot connect" result.
int mailTestResult(const QByteArray& record);

} // namespace devsim
