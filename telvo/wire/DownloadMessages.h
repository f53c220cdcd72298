// The messages of a record download: a client asks a device for every frame
// of a channel's recordings between two times, as fast as the connection
// carries them, and hears when the last one was sent.
#pragma once

#include "WireCodec.h"

#include <cstdint>
#include <vector>

namespace kova::wire {

struct DownloadStartRequest
{
    int32_t channel = 0;
    int64_t from = 0; // seconds since 1970 (UTC)
    int64_t to = 0;
    uint32_t streamId = 0;
};

// Unsolicited: every frame of the asked range was sent; the download is gone.
struct DownloadEnd
{
    uint32_t streamId = 0;
    int64_t time = 0;    // the recorded time reached
    uint32_t frames = 0; // video frames sent
};

std::vector<uint8_t> encode(const DownloadStartRequest& m);
std::vector<uint8_t> encode(const DownloadEnd& m);
bool decode(const uint8_t* p, size_t n, DownloadStartRequest& m);
bool decode(const uint8_t* p, size_t n, DownloadEnd& m);

} // namespace kova::wire
