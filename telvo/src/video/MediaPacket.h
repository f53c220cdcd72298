// One received media frame, kept in a reference-counted, padded libavcodec
// buffer: the decoder takes it without a copy and the recorder writes the
// same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

// Packets made again from the ones their holders have let go: a stream's
// packets cost no allocation once the pool has as many as are under way.
// A packet is taken again only when nobody else holds it, neither the packet
// (the decoder queue, the recorder) nor its bytes (a reference libavcodec
// kept); until then it is left alone. Packets beyond kMaxHeldBytes of pooled
// buffers, or larger than kMaxPooledPacket, are made as copyOf makes them.
// One thread uses a pool (the network thread); the packets it hands out may
// be let go on any thread.
class PacketPool
{
public:
    static constexpr size_t kMaxHeldBytes = 16 * 1024 * 1024;
    static constexpr size_t kMaxPooledPacket = 1024 * 1024;

    // As MediaPacket::copyOf.
    MediaPacketPtr copyOf(const uint8_t* data, size_t size, bool key, int64_t timestampUs,
                          int64_t sentUs);
    // Bytes of the pool's buffers, padding included (for tests).
    size_t heldBytes() const { return m_heldBytes; }

private:
    // A pooled packet free for its next frame of `size` bytes, or null.
    MediaPacketPtr takeFree(size_t size);

    // Buffers by the power of two of their size: a frame goes into a buffer at
    // most twice its size, so a pool of small frames holds no large buffers.
    static constexpr int kClasses = 21; // up to 2^20 bytes
    struct SizeClass
    {
        std::vector<MediaPacketPtr> packets;
        size_t next = 0; // where the search for a free one begins
    };
    SizeClass m_classes[kClasses];
    size_t m_heldBytes = 0;
};

// Microseconds since 1970, the clock of MediaPacket::sentUs.
int64_t wallClockUs();

} // namespace telvo
