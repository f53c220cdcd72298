// Which configuration answers the window checks by length, and what each type
// is: the arrival rule of the configuration types.
#pragma once

#include "telvo/wire/ConfigTypes.h"

namespace configtypes {

using kova::wire::ConfigType;

// The exact record size an arriving record of `type` must have; 0 when any
// length passes (save-only types, the device log, unused and unknown codes).
int arrivalSize(ConfigType type);
// The record size a page of this type declares (0 when no page keeps one).
int recordSize(ConfigType type);
// Types whose answers nobody requested through the window (Wi-Fi search
// results, the unrequested record and the remote channels): they reach their
// listeners without a requester.
bool hasNoRequester(ConfigType type);

} // namespace configtypes
