// The AVI writer against FFmpeg, built from the writer's own source: a small
// H.264 clip made with libx264 goes into an AVI file that FFmpeg reads back;
// a file that holds no H.264 and a stop asked by the progress fail.
#include "AviWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace {

// Two seconds at 25 frames a second; the file read back is checked against this number twice, by
// its duration and by its packets.
constexpr int kFrames = 50;

// kFrames of 64 x 48 pictures as Annex B H.264, a key frame every 25.
QByteArray encodeClip()
{
    QByteArray out;
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    // An empty array means that no clip could be made. writeFile accepts it, so such a run gets as
    // far as the AVI writer.
    if (!codec)
        return out;
    AVCodecContext* c = avcodec_alloc_context3(codec);
    c->width = 64;
    c->height = 48;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Timestamps count in frames, so picture i simply gets pts i.
    c->time_base = AVRational{1, 25};
    c->gop_size = 25;
    // Without B-frames the packets come out in display order, and appending them as they arrive
    // keeps the pictures in sequence.
    c->max_b_frames = 0;
    // These private options take effect only if set before avcodec_open2.
    av_opt_set(c->priv_data, "preset", "ultrafast", 0);
    av_opt_set(c->priv_data, "tune", "zerolatency", 0);
    if (avcodec_open2(c, codec, nullptr) < 0) {
        avcodec_free_context(&c);
        return out;
    }
    AVFrame* f = av_frame_alloc();
    f->format = c->pix_fmt;
    f->width = c->width;
    f->height = c->height;
    av_frame_get_buffer(f, 0);
    AVPacket* p = av_packet_alloc();
    // One pass more than there are pictures: the last sends null, which flushes the encoder, so
    // packets it still holds are received too.
    for (int i = 0; i <= kFrames; ++i) {
        AVFrame* send = nullptr;
        if (i < kFrames) {
            // The encoder may still hold a reference to the last picture's buffer; this gives the
            // frame a buffer of its own before it is overwritten.
            av_frame_make_writable(f);
            for (int plane = 0; plane < 3; ++plane) {
                const int h = plane == 0 ? f->height : f->height / 2;
                // Each row has one value, which shifts with picture and plane: picture 10, plane
                // 1, row 3 gives 50 + 3 + 60 = 113. Larger sums wrap at 256.
                for (int y = 0; y < h; ++y)
                    memset(f->data[plane] + y * f->linesize[plane], (i * 5 + y + plane * 60) & 0xff,
                           size_t(f->linesize[plane]));
            }
            f->pts = i;
            send = f;
        }
        avcodec_send_frame(c, send);
        // Ends when the encoder wants another picture or, after the flush, has nothing left.
        while (avcodec_receive_packet(c, p) == 0) {
            out.append(reinterpret_cast<const char*>(p->data), p->size);
            av_packet_unref(p);
        }
    }
    av_packet_free(&p);
    av_frame_free(&f);
    avcodec_free_context(&c);
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    // Closed on return by its destructor, so the bytes are in the file before the writer opens it.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class AviWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void clipBecomesOneStreamAt25Fps_data();
    void clipBecomesOneStreamAt25Fps();
    void failures_data();
    void failures();
};

void AviWriterTest::clipBecomesOneStreamAt25Fps_data()
{
    QTest::addColumn<bool>("openFile"); // into an open file, else to a path
    QTest::newRow("to a path") << false;
    QTest::newRow("into an open file") << true;
}

void AviWriterTest::clipBecomesOneStreamAt25Fps()
{
    QFETCH(bool, openFile);
    QTemporaryDir dir;
    const QString source = dir.filePath("clip.h264");
    QVERIFY(writeFile(source, encodeClip()));
    const QString target = dir.filePath("clip.avi");
    std::vector<int> progress;
    std::string error;
    const auto report = [&](int perMille) {
        progress.push_back(perMille);
        return true;
    };
    if (openFile) {
        const int fd = ::open(target.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        const bool written = telvo::writeAviFromH264(source.toStdString(), fd, report, &error);
        // Closed before the result is checked, because a failing QVERIFY2 returns at once and
        // would leak the descriptor. Success here also shows that the writer left it open for its
        // caller.
        QCOMPARE(::close(fd), 0);
        QVERIFY2(written, error.c_str());
    } else {
        QVERIFY2(
            telvo::writeAviFromH264(source.toStdString(), target.toStdString(), report, &error),
            error.c_str());
    }
    QVERIFY(!progress.empty());
    // Progress counts in thousandths, so the last report of a complete run is 1000.
    QCOMPARE(progress.back(), 1000);

    AVFormatContext* in = nullptr;
    QVERIFY(avformat_open_input(&in, target.toLocal8Bit().constData(), nullptr, nullptr) == 0);
    QVERIFY(avformat_find_stream_info(in, nullptr) >= 0);
    QCOMPARE(in->nb_streams, 1u);
    const AVStream* st = in->streams[0];
    QCOMPARE(st->codecpar->codec_id, AV_CODEC_ID_H264);
    QCOMPARE(st->codecpar->width, 64);
    QCOMPARE(av_q2d(st->avg_frame_rate), 25.0);
    // The header was written back with the stream's length.
    QCOMPARE(av_rescale_q(st->duration, st->time_base, AVRational{1, 25}), int64_t(kFrames));
    // Counts packets without decoding them; with a single video stream, each stands for one frame.
    int frames = 0;
    AVPacket* p = av_packet_alloc();
    while (av_read_frame(in, p) >= 0) {
        ++frames;
        av_packet_unref(p);
    }
    av_packet_free(&p);
    avformat_close_input(&in);
    QCOMPARE(frames, kFrames);
}

void AviWriterTest::failures_data()
{
    QTest::addColumn<QByteArray>("content"); // "clip": the encoded clip
    QTest::addColumn<int>("stopAt");         // the progress answers false from here
    // A stop at 2000 lies beyond the full 1000, so here the content alone must cause the failure.
    QTest::newRow("no H.264") << QByteArray(4096, '\x5a') << 2000;
    QTest::newRow("empty file") << QByteArray() << 2000;
    // Even a first report of 0 is refused, as 0 < 0 is false.
    QTest::newRow("stopped by the progress") << QByteArray("clip") << 0;
}

void AviWriterTest::failures()
{
    QFETCH(QByteArray, content);
    QFETCH(int, stopAt);
    QTemporaryDir dir;
    const QString source = dir.filePath("in.h264");
    QVERIFY(writeFile(source, content == "clip" ? encodeClip() : content));
    std::string error;
    QVERIFY(!telvo::writeAviFromH264(
        source.toStdString(), dir.filePath("out.avi").toStdString(),
        [&](int perMille) { return perMille < stopAt; }, &error));
    QVERIFY(!error.empty());
}

QTEST_MAIN(AviWriterTest)
#include "tst_aviwriter.moc"
