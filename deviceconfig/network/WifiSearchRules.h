// The Wi-Fi page's arithmetic: how many access points of a search answer are
// listed, the text of a signal level, and whether a gateway lies in the
// address's subnet.
#pragma once

#include <cstdint>

namespace wifi {

// The answer's count limited to the 32 entries its buffer holds (negative: 0).
int listedCount(int64_t count);
// "NoSignal", "VeryLow", "Low", "Good", "VeryGood", "Excellent" for 0..5;
// any other level "NoSignal" (untranslated; the page translates it).
const char* levelText(int64_t level);
// True when address AND mask equals gateway AND mask (octets in dotted order).
bool sameSubnet(const uint8_t address[4], const uint8_t mask[4], const uint8_t gateway[4]);

} // namespace wifi
