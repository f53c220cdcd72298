// An H.264 decoder (libavcodec, one thread: the library decodes many windows
// side by side instead). Whatever arrives, broken or hostile, it either
// decodes or reports an error; pictures beyond kMaxPixels are refused.
#pragma once

#include "MediaPacket.h"

struct AVCodecContext;
struct AVFrame;

namespace telvo {

class VideoDecoder
{
public:
    static constexpr int64_t kMaxPixels = 4096LL * 2304;

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Forgets everything decoded so far (a new stream begins).
    void reset();
    // Decodes one access unit. Returns the number of pictures it gave;
    // the newest is left in `picture` (unchanged when none). -1: an error.
    int decode(const MediaPacket& packet, AVFrame* picture);

private:
    bool open();
    AVCodecContext* m_ctx = nullptr;
    AVFrame* m_scratch = nullptr;
};

} // namespace telvo
