// One received media frame, kept in a reference-counted, padded libavcodec
// buffer: the decoder takes it without a copy and the recorder writes the
// same bytes.
#pragma once

#include <cstdint>
#include <memory>

struct AVPacket;

namespace telvo {

struct MediaPacket
{
    ~MediaPacket();
    // A copy of data (size bytes) with the decoder's padding; null when out of memory.
    static std::shared_ptr<MediaPacket> copyOf(const uint8_t* data, size_t size, bool key,
                                               int64_t timestampUs, int64_t sentUs);
    const uint8_t* data() const;
    size_t size() const;

    AVPacket* packet = nullptr;
    bool key = false;
    int64_t timestampUs = 0;
    int64_t sentUs = 0; // when the device sent it (microseconds since 1970)
};

using MediaPacketPtr = std::shared_ptr<MediaPacket>;

// Microseconds since 1970, the clock of MediaPacket::sentUs.
int64_t wallClockUs();

} // namespace telvo
