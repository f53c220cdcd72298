#include "MediaPacket.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <chrono>
#include <cstring>

namespace telvo {

MediaPacket::~MediaPacket()
{
    av_packet_free(&packet);
}

std::shared_ptr<MediaPacket> MediaPacket::copyOf(const uint8_t* data, size_t size, bool key,
                                                 int64_t timestampUs, int64_t sentUs)
{
    if (size > INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE)
        return nullptr;
    auto p = std::make_shared<MediaPacket>();
    p->packet = av_packet_alloc();
    if (!p->packet || av_new_packet(p->packet, static_cast<int>(size)) < 0)
        return nullptr;
    if (size > 0)
        std::memcpy(p->packet->data, data, size);
    if (key)
        p->packet->flags |= AV_PKT_FLAG_KEY;
    p->key = key;
    p->timestampUs = timestampUs;
    p->sentUs = sentUs;
    return p;
}

const uint8_t* MediaPacket::data() const
{
    return packet->data;
}

size_t MediaPacket::size() const
{
    return static_cast<size_t>(packet->size);
}

namespace {

// The size class of a frame of `size` bytes: the power of two its buffer,
// padding included, is rounded up to; -1 when no pooled buffer takes it.
int sizeClassOf(size_t size)
{
    constexpr int kSmallest = 8;
    const size_t bytes = size + AV_INPUT_BUFFER_PADDING_SIZE;
    if (size > PacketPool::kMaxPooledPacket)
        return -1;
    int k = kSmallest;
    while ((size_t(1) << k) < bytes)
        ++k;
    return k;
}

} // namespace

MediaPacketPtr PacketPool::takeFree(size_t size)
{
    const int k = sizeClassOf(size);
    if (k < 0 || k >= kClasses)
        return nullptr;
    SizeClass& c = m_classes[k];
    const size_t n = c.packets.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t at = (c.next + i) % n;
        const MediaPacketPtr& p = c.packets[at];
        // Only this thread copies the pool's pointers: a count of one stays
        // one. The bytes may still be libavcodec's (a reference it kept).
        if (p.use_count() != 1 || !av_buffer_is_writable(p->packet->buf))
            continue;
        // Whatever the last holder did with the packet is done before it is
        // written again (the holders let go with a release).
        std::atomic_thread_fence(std::memory_order_acquire);
        c.next = at + 1;
        return p;
    }
    const size_t capacity = size_t(1) << k;
    if (m_heldBytes + capacity > kMaxHeldBytes)
        return nullptr;
    auto p = std::make_shared<MediaPacket>();
    p->packet = av_packet_alloc();
    if (!p->packet)
        return nullptr;
    p->packet->buf = av_buffer_alloc(capacity);
    if (!p->packet->buf)
        return nullptr;
    m_heldBytes += capacity;
    c.packets.push_back(p);
    c.next = 0; // after the newest, the oldest
    return p;
}

MediaPacketPtr PacketPool::copyOf(const uint8_t* data, size_t size, bool key, int64_t timestampUs,
                                  int64_t sentUs)
{
    MediaPacketPtr p = takeFree(size);
    if (!p)
        return MediaPacket::copyOf(data, size, key, timestampUs, sentUs);
    AVPacket* packet = p->packet;
    packet->data = packet->buf->data;
    packet->size = static_cast<int>(size);
    if (size > 0)
        std::memcpy(packet->data, data, size);
    // libavcodec reads past the end: the padding is zero, as av_new_packet leaves it.
    std::memset(packet->data + size, 0, AV_INPUT_BUFFER_PADDING_SIZE);
    packet->flags = key ? AV_PKT_FLAG_KEY : 0;
    p->key = key;
    p->timestampUs = timestampUs;
    p->sentUs = sentUs;
    return p;
}

int64_t wallClockUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace telvo
