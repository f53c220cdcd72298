// When a device connection pings: at whole multiples of the ping interval on
// the network thread's clock, every connection at the same moment, once it
// has sent nothing for half an interval. The devices' answers then come back
// together, and the network thread wakes once a second for all of them
// rather than twice per device (on a virtual machine a wake-up costs about
// as much CPU time as decoding a picture). A device hears from the library
// at least every one and a half intervals, at most every half interval.
#pragma once

#include <cstdint>

namespace telvo {

inline int64_t nextPingAt(int64_t lastSendMs, int64_t everyMs)
{
    const int64_t earliest = lastSendMs + everyMs / 2;
    const int64_t down = earliest / everyMs * everyMs; // the clock does not go below 0
    return down == earliest ? down : down + everyMs;
}

} // namespace telvo
