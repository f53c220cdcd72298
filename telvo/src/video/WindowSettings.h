// What the library keeps per live play window for the program: stream
// type, proportion type, colour, display region, floating position, and
// whether its preview was stopped. Persisted in the local store.
#pragma once

#include "FrameScaler.h"
#include "telvo/TelvoClient.h"

namespace telvo {

enum { kStreamMain = 0, kStreamExtra = 1, kStreamClosed = 2 };
enum { kFirstRobinWindow = TELVO_GRID_WINDOWS, kRobinWindows = 4 };

// The stored part (a plain record, kept as it is in the local store).
struct StoredWindow
{
    int32_t version = 1;
    int32_t streamType = kStreamExtra;
    int32_t proportion = 0;
    Telvo_ColorInfo color{};
    int32_t hasPosition = 0;
    Telvo_WndPosInfo position{};
};

struct WindowSettings
{
    StoredWindow stored;
    DisplayRegion region;
    bool regionOn = false;
    bool stopped = false; // StopPreview until the next StartPreview
    void* handle = nullptr;
    int mode = -1; // -1 no window, 0 live, 1 playback
};

// Main stream for the first four grid windows (the grid's first layout) and
// the round-robin windows, the extra stream elsewhere.
inline int defaultStreamType(int window)
{
    return window < 4 || window >= kFirstRobinWindow ? kStreamMain : kStreamExtra;
}

} // namespace telvo
