#include "VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace telvo {

VideoDecoder::VideoDecoder() : m_scratch(av_frame_alloc()) {}

VideoDecoder::~VideoDecoder()
{
    avcodec_free_context(&m_ctx);
    av_frame_free(&m_scratch);
}

bool VideoDecoder::open()
{
    if (m_ctx)
        return true;
    // Damaged video is counted, not printed: a broken camera would flood the
    // program's output with decoder messages.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (!codec)
        return false;
    m_ctx = avcodec_alloc_context3(codec);
    if (!m_ctx)
        return false;
    m_ctx->thread_count = 1;
    m_ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
    // With one thread this only lets the decoder read NAL units without
    // escapes in place instead of copying them first: the packets carry
    // libavcodec's padding, and the pictures stay the same to the bit.
    m_ctx->flags2 |= AV_CODEC_FLAG2_FAST;
    m_ctx->max_pixels = kMaxPixels;
    if (avcodec_open2(m_ctx, codec, nullptr) < 0) {
        avcodec_free_context(&m_ctx);
        return false;
    }
    return true;
}

void VideoDecoder::reset()
{
    // A fresh context: nothing of an earlier stream (or of damage in it)
    // survives into the next one.
    avcodec_free_context(&m_ctx);
}

int VideoDecoder::decode(const MediaPacket& packet, AVFrame* picture)
{
    if (!open() || !m_scratch)
        return -1;
    // A packet the decoder refuses is an error of this packet only: the
    // pictures it holds are still taken below.
    const int sent = avcodec_send_packet(m_ctx, packet.packet);
    int pictures = 0;
    for (;;) {
        const int rc = avcodec_receive_frame(m_ctx, m_scratch);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            break;
        if (rc < 0)
            break;
        if (m_scratch->width <= 0 || m_scratch->height <= 0 ||
            int64_t(m_scratch->width) * m_scratch->height > kMaxPixels) {
            av_frame_unref(m_scratch);
            continue;
        }
        av_frame_unref(picture);
        av_frame_move_ref(picture, m_scratch);
        ++pictures;
    }
    return pictures > 0 ? pictures : (sent < 0 ? -1 : 0);
}

} // namespace telvo
