// The camera page's arithmetic: the device's manual shutters as exposure-mode
// items, exposure times between microseconds and the milliseconds shown, and
// the slow-shutter steps.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace cameramath {

// The number of shutter values to read: the stored count within 0..room.
int shutterCount(int64_t stored, int room);
// Largest first, compared as unsigned 32-bit numbers.
std::vector<uint32_t> sortedShutters(std::vector<uint32_t> values);
// "<prefix>_1/25" for 40000 µs (1,000,000 / value truncated); "<prefix>_0"
// for a value of 0, which stands for no fraction.
QString shutterText(const QString& prefix, uint32_t microseconds);

// The exposure range shown in milliseconds with three decimals; both bounds 0
// (never set) shows "0" and "80.0".
QString lowerBoundText(int32_t lowerUs, int32_t upperUs);
QString upperBoundText(int32_t lowerUs, int32_t upperUs);
// Milliseconds typed -> microseconds ("80.0" -> 80000, "33.333" -> 33333); a
// text that is not a number gives 0.
int32_t microsecondsFromText(const QString& milliseconds);

// Slow shutter: stored as the combo index times 2, shown as the value halved.
int slowShutterIndex(uint32_t stored);
uint32_t slowShutterValue(int index);

} // namespace cameramath
