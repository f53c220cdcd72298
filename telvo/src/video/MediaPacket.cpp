#include "MediaPacket.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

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

int64_t wallClockUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace telvo
