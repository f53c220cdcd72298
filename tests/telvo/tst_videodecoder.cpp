// The library's H.264 decoder against a plain libavcodec decoder on clips as
// the emulator encodes them: every picture the same to the bit (the options
// the library decodes with may cost less, never change a pixel), over the
// clip played twice as a device loops it, in packets copied each or taken
// from the network thread's pool (whose buffers held other frames before);
// packets cut short decode or fail without reading outside their buffers
// (checked under valgrind too).
#include "ClipEncoder.h"
#include "VideoDecoder.h"

#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

#include <memory>

using telvo::MediaPacket;
using telvo::MediaPacketPtr;
using telvo::VideoDecoder;

namespace {

devsim::EncodedClip encodeClip(int stream, int width, int height)
{
    devsim::SceneSpec spec;
    spec.deviceName = QStringLiteral("decoder test");
    spec.stream = stream;
    spec.width = width;
    spec.height = height;
    devsim::EncodedClip clip;
    QString error;
    if (!devsim::ClipEncoder::encode(spec, clip, &error))
        qWarning("%s", qPrintable(error));
    return clip;
}

MediaPacketPtr packetOf(const QByteArray& bytes, bool key)
{
    return MediaPacket::copyOf(reinterpret_cast<const uint8_t*>(bytes.constData()),
                               size_t(bytes.size()), key, 0, 0);
}

// A decoder with libavcodec's defaults but for one thread and low delay (a
// picture out of each access unit, as the library takes them), as a reference.
struct PlainDecoder
{
    PlainDecoder()
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        ctx = avcodec_alloc_context3(codec);
        ctx->thread_count = 1;
        ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
        avcodec_open2(ctx, codec, nullptr);
        frame = av_frame_alloc();
        scratch = av_frame_alloc();
    }
    ~PlainDecoder()
    {
        av_frame_free(&frame);
        av_frame_free(&scratch);
        avcodec_free_context(&ctx);
    }
    // The picture of one access unit; false when none came out.
    bool decode(const MediaPacket& packet)
    {
        if (avcodec_send_packet(ctx, packet.packet) < 0)
            return false;
        bool got = false;
        while (avcodec_receive_frame(ctx, scratch) == 0) {
            av_frame_unref(frame);
            av_frame_move_ref(frame, scratch);
            got = true;
        }
        return got;
    }
    AVCodecContext* ctx = nullptr;
    AVFrame* frame = nullptr;
    AVFrame* scratch = nullptr;
};

bool samePicture(const AVFrame* a, const AVFrame* b, QString* why)
{
    if (a->width != b->width || a->height != b->height || a->format != b->format) {
        *why = QStringLiteral("geometry or format differs");
        return false;
    }
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? a->height : (a->height + 1) / 2;
        const int bytes = plane == 0 ? a->width : (a->width + 1) / 2;
        for (int y = 0; y < rows; ++y) {
            if (memcmp(a->data[plane] + y * a->linesize[plane],
                       b->data[plane] + y * b->linesize[plane], size_t(bytes)) != 0) {
                *why = QStringLiteral("plane %1 row %2 differs").arg(plane).arg(y);
                return false;
            }
        }
    }
    return true;
}

} // namespace

class VideoDecoderTest : public QObject
{
    Q_OBJECT

private slots:
    void picturesEqualThePlainDecoders_data();
    void picturesEqualThePlainDecoders();
    void cutPacketsStayInsideTheirBuffers();
};

void VideoDecoderTest::picturesEqualThePlainDecoders_data()
{
    QTest::addColumn<int>("stream");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("pooled");
    QTest::newRow("extra stream, CIF") << 1 << 352 << 288 << false;
    QTest::newRow("main stream, D1") << 0 << 704 << 576 << false;
    QTest::newRow("extra stream, CIF, pooled packets") << 1 << 352 << 288 << true;
    QTest::newRow("main stream, D1, pooled packets") << 0 << 704 << 576 << true;
}

void VideoDecoderTest::picturesEqualThePlainDecoders()
{
    QFETCH(int, stream);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, pooled);
    const devsim::EncodedClip clip = encodeClip(stream, width, height);
    QVERIFY(!clip.frames.isEmpty());
    telvo::PacketPool pool;
    const auto packetFor = [&](const devsim::ClipFrame& f) {
        return pooled ? pool.copyOf(reinterpret_cast<const uint8_t*>(f.data.constData()),
                                    size_t(f.data.size()), f.key, 0, 0)
                      : packetOf(f.data, f.key);
    };
    VideoDecoder decoder;
    PlainDecoder plain;
    AVFrame* picture = av_frame_alloc();
    const auto freePicture = qScopeGuard([&] { av_frame_free(&picture); });
    int compared = 0;
    for (int loop = 0; loop < 2; ++loop) {
        for (int i = 0; i < clip.frames.size(); ++i) {
            const MediaPacketPtr packet = packetFor(clip.frames[i]);
            QVERIFY(packet);
            const int pictures = decoder.decode(*packet, picture);
            const bool plainGot = plain.decode(*packet);
            QCOMPARE(pictures > 0, plainGot);
            if (!plainGot)
                continue;
            QString why;
            QVERIFY2(samePicture(picture, plain.frame, &why),
                     qPrintable(QStringLiteral("loop %1 frame %2: %3").arg(loop).arg(i).arg(why)));
            ++compared;
        }
    }
    QCOMPARE(compared, 2 * clip.frames.size());
}

void VideoDecoderTest::cutPacketsStayInsideTheirBuffers()
{
    const devsim::EncodedClip clip = encodeClip(1, 352, 288);
    QVERIFY(!clip.frames.isEmpty());
    VideoDecoder decoder;
    AVFrame* picture = av_frame_alloc();
    const auto freePicture = qScopeGuard([&] { av_frame_free(&picture); });
    for (int i = 0; i < clip.frames.size(); ++i) {
        const QByteArray& whole = clip.frames[i].data;
        for (int cut : {whole.size() / 2, whole.size() - 1, 5}) {
            const MediaPacketPtr packet = packetOf(whole.left(cut), clip.frames[i].key);
            QVERIFY(packet);
            QVERIFY(decoder.decode(*packet, picture) >= -1);
        }
    }
    // Whole packets after the damage decode again from the next key frame.
    decoder.reset();
    int pictures = 0;
    for (const devsim::ClipFrame& f : clip.frames)
        pictures += std::max(0, decoder.decode(*packetOf(f.data, f.key), picture));
    QCOMPARE(pictures, clip.frames.size());
}

QTEST_GUILESS_MAIN(VideoDecoderTest)
#include "tst_videodecoder.moc"
