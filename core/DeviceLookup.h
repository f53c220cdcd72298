#pragma once

#include "telvo/TelvoClient.h"

#include <QString>

// What the device library knows of the client's devices, as the windows ask it: which
// device plays in a play window, a device's record, how many devices there are. One
// place for the pair of library calls (device of the window, then its record) that
// many windows make, and for the rule that a record the library does not fill reads as
// all zero. Plain functions over the library; safe on any thread.
namespace devicelookup {

// The library id of the device of play window `window`; 0 when it has none.
long deviceOfWindow(int window);

// Fills `record` with what the library knows of `device` (all zero first); whether
// the library knows the device.
bool readDevice(long device, Telvo_DeviceInfoRecord& record);

// The same for the device of play window `window`.
bool readWindowDevice(int window, Telvo_DeviceInfoRecord& record);

// The same for the device named by its key (serial number and MAC address).
bool readDeviceByKey(const QString& key, Telvo_DeviceInfoRecord& record);

// Whether the device of `window` is known and online; its record in `record`.
bool windowDeviceOnline(int window, Telvo_DeviceInfoRecord& record);

// The number of the client's devices, which is the number of play windows in use.
int deviceCount();

} // namespace devicelookup
