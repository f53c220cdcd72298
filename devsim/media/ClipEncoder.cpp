/*
 * Renders a scene's frames, encodes them through libavcodec and turns a finished clip into bytes
 * and back. encode() opens the encoder, then converts and sends one picture at a time, emptying
 * the encoder through drain() after each, and ends with a null frame to flush it. Both encode()
 * and deserialize() build a local clip and assign it to the caller's object only on success, so a
 * failure leaves that object as it was. The small deleter structs let unique_ptr release the
 * library's objects on early returns too.
 */
#include "ClipEncoder.h"

#include <QDataStream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace devsim {

namespace {

struct CodecContextFree
{
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree
{
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree
{
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

constexpr quint32 kClipMagic = 0x4b434c31; // "KCL1"

// Appends each packet that is ready to out. EAGAIN (the encoder wants another frame) and EOF
// (flushed to the end) both mean that nothing is left for now and count as success; other negative
// codes are failures.
bool drain(AVCodecContext* ctx, AVPacket* pkt, EncodedClip& out)
{
    for (;;) {
        const int rc = avcodec_receive_packet(ctx, pkt);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return false;
        ClipFrame f;
        // This constructor copies the bytes, so the packet can be unreferenced and reused below.
        f.data = QByteArray(reinterpret_cast<const char*>(pkt->data), pkt->size);
        f.key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
        out.frames.append(f);
        av_packet_unref(pkt);
    }
}

} // namespace

qint64 EncodedClip::bytesPerSecond() const
{
    if (frames.isEmpty())
        return 0;
    qint64 bytes = 0;
    for (const ClipFrame& f : frames)
        bytes += f.data.size();
    // Multiplied before dividing, to keep the fraction: 50 frames of 300000 bytes in all give
    // 300000 * 25 / 50 = 150000.
    return bytes * ClipEncoder::kFps / frames.size();
}

QByteArray EncodedClip::serialize() const
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    // The order and integer widths here must match deserialize(). Each frame's data is written
    // with its length in front, so no separate size is needed.
    s << kClipMagic << qint32(width) << qint32(height) << qint32(frames.size());
    for (const ClipFrame& f : frames)
        s << f.key << f.data;
    return bytes;
}

bool EncodedClip::deserialize(const QByteArray& bytes, EncodedClip& out)
{
    QDataStream s(bytes);
    quint32 magic = 0;
    qint32 w = 0, h = 0, n = 0;
    s >> magic >> w >> h >> n;
    // The frame count is bounded before the loop, so a damaged header cannot make it run for long.
    if (s.status() != QDataStream::Ok || magic != kClipMagic || w <= 0 || h <= 0 || n <= 0 ||
        n > 1000)
        return false;
    EncodedClip clip;
    clip.width = w;
    clip.height = h;
    for (int i = 0; i < n; ++i) {
        ClipFrame f;
        s >> f.key >> f.data;
        if (s.status() != QDataStream::Ok || f.data.isEmpty())
            return false;
        clip.frames.append(f);
    }
    // The loop restarts at the first frame, and a decoder can only start at a key frame.
    if (!clip.frames.first().key)
        return false;
    out = clip;
    return true;
}

bool ClipEncoder::encode(const SceneSpec& spec, EncodedClip& out, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec)
        return fail(QStringLiteral("libavcodec has no libx264 encoder"));
    std::unique_ptr<AVCodecContext, CodecContextFree> ctx(avcodec_alloc_context3(codec));
    if (!ctx)
        return fail(QStringLiteral("no encoder context"));
    ctx->width = spec.width;
    ctx->height = spec.height;
    // One tick is one frame, which is why the loop below can use the frame index as pts.
    ctx->time_base = AVRational{1, kFps};
    ctx->framerate = AVRational{kFps, 1};
    ctx->gop_size = kGopLength;
    // Without B-frames packets leave in display order, so the clip's frame i is picture i.
    ctx->max_b_frames = 0;
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->thread_count = 1;
    av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
    av_opt_set(ctx->priv_data, "tune", "zerolatency", 0);
    av_opt_set(ctx->priv_data, "crf", "26", 0);
    // The 25 repeats kGopLength as text, so both must change together. scenecut=0 stops x264 from
    // adding key frames of its own.
    av_opt_set(ctx->priv_data, "x264-params", "keyint=25:min-keyint=25:scenecut=0", 0);
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return fail(QStringLiteral("cannot open libx264"));

    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> pkt(av_packet_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = spec.width;
    frame->height = spec.height;
    // The buffer is sized from the format, width and height, which must be set before this call.
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return fail(QStringLiteral("no frame buffer"));
    // QImage's RGB32 pixels lie in memory as B, G, R, A on a little-endian machine, hence BGRA as
    // the source format.
    std::unique_ptr<SwsContext, SwsFree> sws(
        sws_getContext(spec.width, spec.height, AV_PIX_FMT_BGRA, spec.width, spec.height,
                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!sws)
        return fail(QStringLiteral("no colour converter"));

    const SceneRenderer renderer(spec);
    EncodedClip clip;
    clip.width = spec.width;
    clip.height = spec.height;
    for (int i = 0; i < kFrames; ++i) {
        const QImage image = renderer.frame(i, kFrames);
        // The encoder may still hold a reference to the buffer of the previous picture; this gives
        // the frame a buffer of its own before sws_scale() overwrites it.
        if (av_frame_make_writable(frame.get()) < 0)
            return fail(QStringLiteral("frame not writable"));
        const uint8_t* src[1] = {image.constBits()};
        const int srcStride[1] = {static_cast<int>(image.bytesPerLine())};
        sws_scale(sws.get(), src, srcStride, 0, spec.height, frame->data, frame->linesize);
        frame->pts = i;
        // Key frames where the loop needs them: the clip restarts at frame 0.
        frame->pict_type = i % kGopLength == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (avcodec_send_frame(ctx.get(), frame.get()) < 0 || !drain(ctx.get(), pkt.get(), clip))
            return fail(QStringLiteral("encoding failed"));
    }
    // The null frame tells the encoder that no more input comes; drain() then collects what is
    // held back, up to EOF.
    if (avcodec_send_frame(ctx.get(), nullptr) < 0 || !drain(ctx.get(), pkt.get(), clip))
        return fail(QStringLiteral("encoding failed"));
    if (clip.frames.size() != kFrames || !clip.frames.first().key)
        return fail(QStringLiteral("the encoder gave %1 frames").arg(clip.frames.size()));
    out = clip;
    return true;
}

} // namespace devsim
