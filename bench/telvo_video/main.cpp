// Benchmark: 36 windows playing the extra stream and 4 windows playing the
// main stream (round robin by four) from 36 emulated cameras at 25 frames
// per second, for a fixed time, drawn into play windows on the offscreen
// platform. Reports the client process's CPU time per second of video,
// frames shown against frames sent, the latency from the emulator's send
// time to the picture being drawn (p50, p99), memory over the run, and the
// ratio of the client's CPU to a plain libavcodec decode of the same streams.
//
// Usage: bench_telvo_video [seconds]   (default 30)
#include "DevsimProcess.h"
#include "TestPlaySurface.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QTest>
#include <QTextStream>
#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

#include <sys/resource.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int kGridWindows = 36;
constexpr int kRobinWindows = 4;
constexpr int kWindows = kGridWindows + kRobinWindows;

double cpuSeconds(int who)
{
    rusage u;
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

double processCpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK);
}

// CPU seconds of this process's threads, summed by thread name.
QMap<QString, double> threadCpuSeconds()
{
    QMap<QString, double> out;
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = f.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        const QString name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        out[name] += (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK);
    }
    return out;
}

// Resident memory of this process in MB (current, or the peak with "VmHWM").
double memoryMB(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(strlen(key))).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

int streamKbps(const QJsonArray& clip)
{
    qint64 bytes = 0;
    for (const QJsonValue& v : clip)
        bytes += QByteArray::fromBase64(v.toString().toLatin1()).size();
    return clip.isEmpty() ? 0 : int(bytes * 8 * 25 / clip.size() / 1000);
}

int percentile(const std::vector<uint64_t>& buckets, double p)
{
    uint64_t total = 0;
    for (uint64_t b : buckets)
        total += b;
    uint64_t seen = 0;
    for (size_t i = 0; i < buckets.size(); ++i) {
        seen += buckets[i];
        if (total > 0 && seen >= p * total)
            return int(i);
    }
    return -1;
}

// Decodes the same frames as the client received, with plain single-threaded
// libavcodec decoders, one per stream, taking the streams in turn frame by
// frame as they arrive in a client; returns the pictures decoded.
uint64_t decodeOnly(const std::vector<QJsonArray>& clips, const std::vector<uint64_t>& frames)
{
    struct Stream
    {
        AVCodecContext* ctx = nullptr;
        std::vector<QByteArray> units;
    };
    std::vector<Stream> streams(clips.size());
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    uint64_t most = 0;
    for (size_t s = 0; s < clips.size(); ++s) {
        streams[s].ctx = avcodec_alloc_context3(codec);
        streams[s].ctx->thread_count = 1;
        streams[s].ctx->flags |= AV_CODEC_FLAG_LOW_DELAY;
        avcodec_open2(streams[s].ctx, codec, nullptr);
        for (const QJsonValue& v : clips[s])
            streams[s].units.push_back(QByteArray::fromBase64(v.toString().toLatin1()));
        most = std::max(most, frames[s]);
    }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    uint64_t pictures = 0;
    for (uint64_t i = 0; i < most; ++i) {
        for (size_t s = 0; s < streams.size(); ++s) {
            if (i >= frames[s] || streams[s].units.empty())
                continue;
            const QByteArray& u = streams[s].units[i % streams[s].units.size()];
            av_new_packet(pkt, u.size());
            memcpy(pkt->data, u.constData(), size_t(u.size()));
            avcodec_send_packet(streams[s].ctx, pkt);
            av_packet_unref(pkt);
            while (avcodec_receive_frame(streams[s].ctx, frame) == 0)
                ++pictures;
        }
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    for (Stream& s : streams)
        avcodec_free_context(&s.ctx);
    return pictures;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    av_log_set_level(AV_LOG_FATAL);
    QTextStream out(stdout);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 30;

    DevsimProcess sim(DevsimOptions(kGridWindows, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim);
    TelvoEventRecorder events;
    Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
    for (int i = 0; i < kGridWindows; ++i)
        Telvo_Client_AddDeviceByID(sim.addressKey(i).toUtf8().constData(), "admin", "", 0, "", 0);
    Telvo_Client_ReadAllData(kGridWindows, 0);
    if (!events.waitForCount(
            [](const TelvoEvent& e) { return e.is(1, 4) && e.value == TELVO_LOGIN_OK; },
            kGridWindows, 60000)) {
        out << "not every device logged in\n";
        return 1;
    }

    // A 1920 x 1080 grid of 6 x 6 windows, and the four round-robin windows
    // of 480 x 270 in a window of their own.
    QWidget grid;
    grid.resize(1920, 1080);
    QWidget robin;
    robin.resize(960, 540);
    std::vector<TestPlaySurface*> surfaces;
    for (int i = 0; i < kGridWindows; ++i) {
        auto* s = new TestPlaySurface(&grid, QSize(318, 178));
        s->move((i % 6) * 320, (i / 6) * 180);
        surfaces.push_back(s);
    }
    for (int i = 0; i < kRobinWindows; ++i) {
        auto* s = new TestPlaySurface(&robin, QSize(478, 268));
        s->move((i % 2) * 480, (i / 2) * 270);
        surfaces.push_back(s);
    }
    grid.show();
    robin.show();
    if (!QTest::qWaitForWindowExposed(&grid) || !QTest::qWaitForWindowExposed(&robin)) {
        out << "the play windows did not show\n";
        return 1;
    }
    Telvo_Client_ChangedDecodePort(0, 0, kWindows - 1);
    for (int i = 0; i < kWindows; ++i)
        Telvo_Client_CreatePlayWindow(i, surfaces[size_t(i)]->handle(), 0);
    for (int i = 0; i < kGridWindows; ++i)
        Telvo_Client_StartPreview(i, 1);
    Telvo_Client_SetRoundRobinTime(60);
    Telvo_Client_RoundRobin(kRobinWindows);

    // Warm-up: every window shows pictures, then a few seconds of steady state.
    QElapsedTimer warm;
    warm.start();
    while (warm.elapsed() < 60000) {
        bool all = true;
        for (TestPlaySurface* s : surfaces)
            all = all && s->presentedCount() > 0;
        if (all)
            break;
        QTest::qWait(100);
    }
    QTest::qWait(3000);

    Telvo_Debug_ResetStats();
    const double cpu0 = cpuSeconds(RUSAGE_SELF);
    const double gui0 = cpuSeconds(RUSAGE_THREAD);
    const QMap<QString, double> threads0 = threadCpuSeconds();
    const double sim0 = processCpuSeconds(sim.processId());
    const double rssStart = memoryMB("VmRSS:");
    double rssMax = rssStart;
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < seconds * 1000) {
        QTest::qWait(1000);
        rssMax = std::max(rssMax, memoryMB("VmRSS:"));
    }
    const double wall = run.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds(RUSAGE_SELF) - cpu0;
    const double guiCpu = cpuSeconds(RUSAGE_THREAD) - gui0;
    QMap<QString, double> threadCpu = threadCpuSeconds();
    for (auto it = threadCpu.begin(); it != threadCpu.end(); ++it)
        it.value() -= threads0.value(it.key());
    const double simCpu = processCpuSeconds(sim.processId()) - sim0;
    const double rssEnd = memoryMB("VmRSS:");

    uint64_t sent = 0, shown = 0, dropped = 0, replaced = 0, hidden = 0, errors = 0;
    uint64_t decodeNs = 0, scaleNs = 0, decodedFrames = 0;
    std::vector<uint64_t> perWindow(kWindows);
    for (int w = 0; w < kWindows; ++w) {
        Telvo_DebugWindowStats s = {};
        Telvo_Debug_GetWindowStats(w, &s);
        sent += s.videoPackets;
        shown += s.framesPresented;
        dropped += s.packetsDropped;
        replaced += s.framesReplaced;
        hidden += s.packetsSkippedHidden;
        errors += s.decodeErrors;
        decodeNs += s.decodeCpuNs;
        scaleNs += s.scaleCpuNs;
        decodedFrames += s.framesDecoded;
        perWindow[size_t(w)] = s.videoPackets;
    }
    std::vector<uint64_t> latency(2001);
    Telvo_Debug_GetLatencyHistogram(latency.data(), int(latency.size()));

    // The same streams, decoded plainly: the clips the emulator loops.
    std::vector<QJsonArray> clips;
    for (int w = 0; w < kWindows; ++w) {
        const int device = w < kGridWindows ? w : w - kGridWindows;
        const int stream = w < kGridWindows ? 1 : 0;
        clips.push_back(sim.control().clip(device, 0, stream).value("frames").toArray());
    }
    Telvo_Client_UnInit();
    const double decode0 = cpuSeconds(RUSAGE_THREAD);
    const uint64_t decoded = decodeOnly(clips, perWindow);
    const double decodeCpu = cpuSeconds(RUSAGE_THREAD) - decode0;

    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "streams: " << kGridWindows << " extra (352x288) + " << kRobinWindows
        << " main (704x576), 25 fps, " << wall << " s, " << QThread::idealThreadCount()
        << " cores\n";
    out << "client CPU: " << cpu << " s = " << cpu / wall << " CPU-s per second of video\n";
    out << "stream sizes: extra " << streamKbps(clips[0]) << " kbit/s, main "
        << streamKbps(clips[kGridWindows]) << " kbit/s\n";
    out << "decode only (libavcodec, same frames): " << decodeCpu << " s = " << decodeCpu / wall
        << " CPU-s per second of video (" << decoded << " pictures)\n";
    out << "ratio client / decode only: " << (decodeCpu > 0 ? cpu / decodeCpu : 0) << "\n";
    // Where the client's CPU goes: the decode workers' time in libavcodec and
    // in scaling, the GUI thread (drawing), the network thread, the rest.
    out << "client CPU per second of video: decoding " << decodeNs / 1e9 / wall << " ("
        << (decodedFrames ? decodeNs / 1e3 / decodedFrames : 0) << " us per picture), scaling "
        << scaleNs / 1e9 / wall << ", GUI thread " << guiCpu / wall << ", network thread "
        << threadCpu.value(QStringLiteral("telvo-network")) / wall << ", decode workers in all "
        << threadCpu.value(QStringLiteral("telvo-decode")) / wall << "\n";
    out << "decode only per picture: " << (decoded ? decodeCpu * 1e6 / decoded : 0) << " us\n";
    out << "frames sent " << sent << ", shown " << shown << " ("
        << (sent ? 100.0 * shown / sent : 0) << " %), queue drops " << dropped
        << ", replaced before drawn " << replaced << ", not decoded " << hidden
        << ", decode errors " << errors << "\n";
    out << "latency send -> drawn: p50 " << percentile(latency, 0.5) << " ms, p99 "
        << percentile(latency, 0.99) << " ms\n";
    out << "memory: RSS " << rssStart << " MB at start, " << rssEnd << " MB at end, max " << rssMax
        << " MB, peak (VmHWM) " << memoryMB("VmHWM:") << " MB\n";
    out << "emulator CPU: " << simCpu / wall << " CPU-s per second\n";
    return 0;
}
