// Which configuration answers the window checks by length, and what each type
// is: the arrival rule of the configuration types.
#pragma once

namespace configtypes {

// The exact record size an arriving record of `type` must have; 0 when any
// length passes (save-only types, the device log 63, unused and unknown codes).
int arrivalSize(int type);
// The record size a page of this type declares (0 when no page keeps one).
int recordSize(int type);
// Types whose answers nobody requested through the window (Wi-Fi search
// results, 59 and 60): they reach their listeners without a requester.
bool hasNoRequester(int type);

} // namespace configtypes
