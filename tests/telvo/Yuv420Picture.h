#pragma once

// A YUV 4:2:0 picture as the decoder hands them: three planes with padded rows.

extern "C" {
#include <libavutil/frame.h>
}

#include <QSize>

#include <cstdint>

namespace yuv420 {

// Rows of a plane of a picture this high (the colour planes have half, rounded up).
inline int planeRows(int plane, int height)
{
    return plane == 0 ? height : (height + 1) / 2;
}

// Every byte of each plane's rows, padding included, comes from byteAt(plane);
// null when it cannot be made. The caller frees it with av_frame_free.
template <typename ByteAt> AVFrame* newPicture(const QSize& size, ByteAt byteAt)
{
    AVFrame* frame = av_frame_alloc();
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        return nullptr;
    }
    for (int plane = 0; plane <= 2; ++plane) {
        const int bytes = planeRows(plane, size.height()) * frame->linesize[plane];
        for (int i = 0; i < bytes; ++i)
            frame->data[plane][i] = byteAt(plane);
    }
    return frame;
}

} // namespace yuv420
