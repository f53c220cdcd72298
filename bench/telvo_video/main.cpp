// Benchmark: 36 windows playing the extra stream and 4 windows playing the
// main stream (round robin by four) from 36 emulated cameras at 25 frames
// per second, drawn into play windows (offscreen platform unless
// QT_QPA_PLATFORM says otherwise, e.g. xcb under Xvfb). In rounds: the
// client plays for a while, then, with the client's windows hidden, the
// Debian ffmpeg program (one thread) decodes the frames the client received
// in that round: once decoding only, once scaling them to the windows' sizes
// in BGRA with the library's own scaler filter and once with ffmpeg's default
// (bicubic). ffmpeg's scaling is counted for as many pictures as the client
// showed (the client does not scale a picture a newer one replaced). The
// machine's load from elsewhere falls on both alike.
// Reports the client's CPU time per second of video against ffmpeg's, where
// the client's time goes, frames shown against frames sent, the latency from
// the emulator's send time to the picture being drawn (p50, p99) and memory.
//
// Usage: bench_telvo_video [seconds (30)] [rounds (3)]
// With BENCH_THROUGH_WIDGETS=1 the windows do not let the library put
// pictures onto them itself (on X11): every picture is drawn by the widget.
#include "DevsimProcess.h"
#include "TestPlaySurface.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kGridWindows = 36;
constexpr int kRobinWindows = 4;
constexpr int kWindows = kGridWindows + kRobinWindows;
const QSize kGridSize(318, 178);
const QSize kRobinSize(478, 268);

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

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

// Minor page faults of this process so far (memory the kernel hands out anew).
double minorFaults()
{
    QFile f(QStringLiteral("/proc/self/stat"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 7 ? fields[7].toDouble() : 0;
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

// The same frames as the client received, written for ffmpeg: one file per
// kind of window (stream and window size), each window's frames in turn.
struct AnchorInput
{
    QString file;
    QSize size;
    uint64_t pictures = 0;
};

// Writes the frames window w received (its clip, looped, from the start) for
// the windows [first, last) into one H.264 file.
bool writeAnchorInput(const QString& path, const std::vector<std::vector<QByteArray>>& clips,
                      const std::vector<uint64_t>& received, int first, int last,
                      uint64_t* pictures)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    *pictures = 0;
    for (int w = first; w < last; ++w) {
        const std::vector<QByteArray>& units = clips[size_t(w)];
        if (units.empty())
            continue;
        for (uint64_t i = 0; i < received[size_t(w)]; ++i)
            file.write(units[i % units.size()]);
        *pictures += received[size_t(w)];
    }
    return file.error() == QFileDevice::NoError;
}

// Runs program with args to its end while the event loop goes on (the
// client may be playing beside it); its output, standard and error, in
// *output. True when it ran and exited with 0. Started with posix_spawn, not
// QProcess: QProcess forks, and a fork write-protects every page of this
// process for the copy, so the playing client's decode workers would pay a
// page fault for each page they write next, once for every run of ffmpeg.
bool runBesideClient(const QString& program, const QStringList& args, QByteArray* output)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    std::vector<QByteArray> words;
    words.push_back(QFile::encodeName(program));
    for (const QString& a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    const auto drain = [&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(out[0], buffer, sizeof buffer)) > 0)
            output->append(buffer, int(n));
    };
    int status = 0;
    pid_t ended = 0;
    QElapsedTimer waited;
    waited.start();
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0) {
        drain();
        if (waited.elapsed() > 600000) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(out[0]);
            return false;
        }
        QTest::qWait(10);
    }
    drain();
    close(out[0]);
    return ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The CPU seconds (user + system) of one run of the Debian ffmpeg program,
// one thread, as it reports them itself (-benchmark); -1 on failure. With a
// size, the pictures are scaled to it with `filter` (ffmpeg's default when
// empty) and turned into BGRA.
double ffmpegCpuSeconds(const QString& ffmpeg, const QString& input, const QSize& scaleTo,
                        const QString& filter = QString())
{
    QStringList args = {QStringLiteral("-nostdin"),
                        QStringLiteral("-hide_banner"),
                        QStringLiteral("-nostats"),
                        QStringLiteral("-benchmark"),
                        QStringLiteral("-threads"),
                        QStringLiteral("1"),
                        QStringLiteral("-filter_threads"),
                        QStringLiteral("1"),
                        QStringLiteral("-f"),
                        QStringLiteral("h264"),
                        QStringLiteral("-i"),
                        input};
    if (scaleTo.isValid())
        args << QStringLiteral("-vf")
             << QStringLiteral("scale=%1:%2%3,format=bgra")
                    .arg(scaleTo.width())
                    .arg(scaleTo.height())
                    .arg(filter.isEmpty() ? QString() : QStringLiteral(":flags=") + filter);
    args << QStringLiteral("-f") << QStringLiteral("null") << QStringLiteral("-");
    QByteArray output;
    if (!runBesideClient(ffmpeg, args, &output)) {
        QTextStream(stderr) << "ffmpeg " << args.join(QLatin1Char(' ')) << ":\n"
                            << QString::fromLocal8Bit(output) << "\n";
        return -1;
    }
    const QRegularExpression bench(QStringLiteral("bench: utime=([0-9.]+)s stime=([0-9.]+)s"));
    const QRegularExpressionMatch m = bench.match(QString::fromLocal8Bit(output));
    return m.hasMatch() ? m.captured(1).toDouble() + m.captured(2).toDouble() : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Median and range of one figure over the rounds, as "median (low-high)".
QString spread(const std::vector<double>& values, int precision = 3)
{
    if (values.empty())
        return QStringLiteral("-");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 (%2-%3)")
        .arg(median(values), 0, 'f', precision)
        .arg(*low, 0, 'f', precision)
        .arg(*high, 0, 'f', precision);
}

// One round's figures, per second of video.
struct Round
{
    double wall = 0;
    double client = 0;
    double decoding = 0;
    double scaling = 0;
    double gui = 0;
    double network = 0;
    double ffmpegFull = -1;    // decode + scale + BGRA at the client's filter
    double ffmpegBicubic = -1; // decode + scale + BGRA at ffmpeg's default filter
    double ffmpegDecode = -1;  // decode only
    double decodePerPictureUs = 0;
    double ffmpegDecodePerPictureUs = 0;
    double shownPercent = 0;
    double directPercent = 0; // pictures put straight onto the native windows
    double faults = 0;        // minor page faults per second
    uint64_t dropped = 0;
    int p50 = 0;
    int p99 = 0;
};

// Pictures the windows have shown so far, and how many of them the library
// put onto the windows itself.
struct ShownCounts
{
    int presented = 0;
    int kept = 0;
};

ShownCounts shownCounts(const std::vector<TestPlaySurface*>& surfaces)
{
    ShownCounts c;
    for (const TestPlaySurface* s : surfaces) {
        c.presented += s->presentedCount();
        c.kept += s->keptCount();
    }
    return c;
}

bool waitForPictures(const std::vector<TestPlaySurface*>& surfaces, int timeoutMs)
{
    std::vector<int> start;
    for (TestPlaySurface* s : surfaces)
        start.push_back(s->presentedCount());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs && !kova::platform::QuitOnSignal::signalled()) {
        bool all = true;
        for (size_t i = 0; i < surfaces.size(); ++i)
            all = all && surfaces[i]->presentedCount() > start[i];
        if (all)
            return true;
        QTest::qWait(100);
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Ended by a signal, the benchmark stops where it is and cleans up.
    kova::platform::QuitOnSignal quitOnSignal([] {});
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 30;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;
    const int roundMs = std::max(1000, seconds * 1000 / rounds);
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    const QString filter = QString::fromLatin1(Telvo_Debug_ScalerFilter());
    if (ffmpeg.isEmpty())
        out << "no ffmpeg program (scripts/setup-debian.sh installs it): no ratios\n";

    DevsimProcess sim(DevsimOptions(kGridWindows, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim);
    TelvoEventRecorder events;
    Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
    // The library stops before the recorder it reports to goes, on every way out.
    struct UnInitAtExit
    {
        ~UnInitAtExit() { Telvo_Client_UnInit(); }
    } unInitAtExit;
    for (int i = 0; i < kGridWindows; ++i)
        Telvo_Client_AddDeviceByID(sim.addressKey(i).toUtf8().constData(), "admin", "", 0, "", 0);
    Telvo_Client_ReadAllData(kGridWindows, 0);
    if (!events.waitForCount(
            [](const TelvoEvent& e) {
                return e.is(DeviceEvent::State) && e.value == TELVO_LOGIN_OK;
            },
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
        auto* s = new TestPlaySurface(&grid, kGridSize);
        s->move((i % 6) * 320, (i / 6) * 180);
        surfaces.push_back(s);
    }
    for (int i = 0; i < kRobinWindows; ++i) {
        auto* s = new TestPlaySurface(&robin, kRobinSize);
        s->move((i % 2) * 480, (i / 2) * 270);
        surfaces.push_back(s);
    }
    if (qEnvironmentVariableIntValue("BENCH_THROUGH_WIDGETS") == 1) {
        for (TestPlaySurface* s : surfaces)
            s->setProperty("directPresentation", false);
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
    Telvo_Client_SetRoundRobinTime(600);
    Telvo_Client_RoundRobin(kRobinWindows);

    QTemporaryDir anchorDir;

    out << "platform " << QGuiApplication::platformName() << ", " << QThread::idealThreadCount()
        << " cores, load average at start " << loadAverage() << "\n";
    out << "streams: " << kGridWindows << " extra (352x288) in " << kGridSize.width() << "x"
        << kGridSize.height() << " + " << kRobinWindows << " main (704x576) in "
        << kRobinSize.width() << "x" << kRobinSize.height() << ", 25 fps; " << rounds
        << " rounds of " << roundMs / 1000.0
        << " s, each followed by ffmpeg on the same frames; the client scales with " << filter
        << "\n";
    out.flush();

    // Warm-up: every window shows pictures, then a few seconds of steady state.
    if (!waitForPictures(surfaces, 60000)) {
        out << "not every window showed pictures\n";
        return 1;
    }
    QTest::qWait(3000);

    // The clips the emulator loops, per window (encoded by now: they play).
    std::vector<std::vector<QByteArray>> clips(kWindows);
    for (int w = 0; w < kWindows; ++w) {
        const int device = w < kGridWindows ? w : w - kGridWindows;
        const int stream = w < kGridWindows ? 1 : 0;
        for (const QJsonValue& v : sim.control().clip(device, 0, stream).value("frames").toArray())
            clips[size_t(w)].push_back(QByteArray::fromBase64(v.toString().toLatin1()));
    }

    const double rssStart = memoryMB("VmRSS:");
    double rssMax = rssStart;
    const double sim0 = processCpuSeconds(sim.processId());
    double simWall = 0;
    std::vector<Round> results;
    // The last round's extra-stream frames and ffmpeg's decoding of them alone.
    AnchorInput lastExtra;
    double lastExtraAloneUs = 0;
    // After ffmpeg's turn: the windows shown again and playing steadily.
    const auto showAgain = [&] {
        grid.show();
        robin.show();
        if (!waitForPictures(surfaces, 60000))
            return false;
        QTest::qWait(2000);
        return true;
    };
    for (int r = 0; r < rounds; ++r) {
        if (r > 0 && !showAgain()) {
            out << "not every window showed pictures again\n";
            return 1;
        }
        Telvo_Debug_ResetStats();
        const ShownCounts shown0 = shownCounts(surfaces);
        const double cpu0 = cpuSeconds(RUSAGE_SELF);
        const double gui0 = cpuSeconds(RUSAGE_THREAD);
        const QMap<QString, double> threads0 = threadCpuSeconds();
        const double faults0 = minorFaults();
        QElapsedTimer run;
        run.start();
        while (run.elapsed() < roundMs && !kova::platform::QuitOnSignal::signalled()) {
            QTest::qWait(std::min<int>(1000, int(roundMs - run.elapsed()) + 1));
            rssMax = std::max(rssMax, memoryMB("VmRSS:"));
        }
        Round round;
        round.wall = run.nsecsElapsed() / 1e9;
        simWall += round.wall;
        round.client = (cpuSeconds(RUSAGE_SELF) - cpu0) / round.wall;
        round.faults = (minorFaults() - faults0) / round.wall;
        round.gui = (cpuSeconds(RUSAGE_THREAD) - gui0) / round.wall;
        round.network = (threadCpuSeconds().value(QStringLiteral("telvo-network")) -
                         threads0.value(QStringLiteral("telvo-network"))) /
                        round.wall;

        uint64_t sent = 0, shown = 0, decodeNs = 0, scaleNs = 0, decoded = 0;
        std::vector<uint64_t> received(kWindows), shownOf(kWindows);
        for (int w = 0; w < kWindows; ++w) {
            Telvo_DebugWindowStats s = {};
            Telvo_Debug_GetWindowStats(w, &s);
            sent += s.videoPackets;
            shown += s.framesPresented;
            round.dropped += s.packetsDropped;
            decodeNs += s.decodeCpuNs;
            scaleNs += s.scaleCpuNs;
            decoded += s.framesDecoded;
            received[size_t(w)] = s.videoPackets;
            shownOf[size_t(w)] = s.framesPresented;
        }
        round.decoding = decodeNs / 1e9 / round.wall;
        round.scaling = scaleNs / 1e9 / round.wall;
        round.decodePerPictureUs = decoded ? decodeNs / 1e3 / decoded : 0;
        round.shownPercent = sent ? 100.0 * shown / sent : 0;
        const ShownCounts shownNow = shownCounts(surfaces);
        const int presented = shownNow.presented - shown0.presented;
        round.directPercent = presented > 0 ? 100.0 * (shownNow.kept - shown0.kept) / presented : 0;
        std::vector<uint64_t> latency(2001);
        Telvo_Debug_GetLatencyHistogram(latency.data(), int(latency.size()));
        round.p50 = percentile(latency, 0.5);
        round.p99 = percentile(latency, 0.99);

        // The client rests (hidden windows are not decoded) while ffmpeg works
        // through the frames the client received in this round.
        grid.hide();
        robin.hide();
        if (kova::platform::QuitOnSignal::signalled())
            return 2;
        if (!ffmpeg.isEmpty()) {
            const AnchorInput inputs[] = {
                {anchorDir.filePath(QStringLiteral("extra.h264")), kGridSize, 0},
                {anchorDir.filePath(QStringLiteral("main.h264")), kRobinSize, 0}};
            const std::pair<int, int> ranges[] = {{0, kGridWindows}, {kGridWindows, kWindows}};
            double full = 0, bicubic = 0, decodeOnly = 0;
            uint64_t pictures = 0;
            bool ok = true;
            for (int k = 0; k < 2 && ok; ++k) {
                AnchorInput input = inputs[k];
                ok = writeAnchorInput(input.file, clips, received, ranges[k].first,
                                      ranges[k].second, &input.pictures);
                const double f = ok ? ffmpegCpuSeconds(ffmpeg, input.file, input.size, filter) : -1;
                const double b = ok ? ffmpegCpuSeconds(ffmpeg, input.file, input.size) : -1;
                const double d = ok ? ffmpegCpuSeconds(ffmpeg, input.file, QSize()) : -1;
                ok = ok && f >= 0 && b >= 0 && d >= 0;
                // ffmpeg scales every picture; the client only those it showed.
                uint64_t shownHere = 0;
                for (int w = ranges[k].first; w < ranges[k].second; ++w)
                    shownHere += shownOf[size_t(w)];
                const double shownShare =
                    input.pictures > 0 ? std::min(1.0, double(shownHere) / input.pictures) : 0;
                full += d + std::max(0.0, f - d) * shownShare;
                bicubic += d + std::max(0.0, b - d) * shownShare;
                decodeOnly += d;
                pictures += input.pictures;
                if (ok && k == 0 && input.pictures > 0) {
                    lastExtra = input;
                    lastExtraAloneUs = d * 1e6 / input.pictures;
                }
            }
            if (ok) {
                round.ffmpegFull = full / round.wall;
                round.ffmpegBicubic = bicubic / round.wall;
                round.ffmpegDecode = decodeOnly / round.wall;
                round.ffmpegDecodePerPictureUs = pictures ? decodeOnly * 1e6 / pictures : 0;
            } else {
                out << "ffmpeg failed on the round's frames\n";
            }
        }
        out << "round " << r + 1 << ": client " << round.client << " CPU-s/s";
        if (round.ffmpegFull > 0)
            out << ", ffmpeg decode+scale(" << filter << ")+BGRA " << round.ffmpegFull
                << ", decode only " << round.ffmpegDecode << ": ratios "
                << round.client / round.ffmpegFull << " and " << round.client / round.ffmpegDecode
                << " (against bicubic " << round.client / round.ffmpegBicubic << ")";
        out << "; shown " << round.shownPercent << " %, p99 " << round.p99 << " ms\n";
        out.flush();
        results.push_back(round);
    }
    const double simCpu = processCpuSeconds(sim.processId()) - sim0;

    // Beside: ffmpeg decodes the last round's extra-stream frames again while
    // the client plays, so that both decode under the same load from the
    // rest of the machine (the client's own threads and the emulator
    // included). Not part of the rounds above.
    double besideClientUs = 0, besideFfmpegUs = 0;
    if (lastExtra.pictures > 0 && !kova::platform::QuitOnSignal::signalled()) {
        if (showAgain()) {
            Telvo_Debug_ResetStats();
            QElapsedTimer run;
            run.start();
            double cpu = 0;
            uint64_t pictures = 0;
            while (run.elapsed() < roundMs && !kova::platform::QuitOnSignal::signalled()) {
                const double c = ffmpegCpuSeconds(ffmpeg, lastExtra.file, QSize());
                if (c < 0)
                    break;
                cpu += c;
                pictures += lastExtra.pictures;
            }
            // The grid's windows: the ones playing the extra stream.
            uint64_t decodeNs = 0, decoded = 0;
            for (int w = 0; w < kGridWindows; ++w) {
                Telvo_DebugWindowStats st = {};
                Telvo_Debug_GetWindowStats(w, &st);
                decodeNs += st.decodeCpuNs;
                decoded += st.framesDecoded;
            }
            besideClientUs = decoded ? decodeNs / 1e3 / decoded : 0;
            besideFfmpegUs = pictures ? cpu * 1e6 / pictures : 0;
        }
        grid.hide();
        robin.hide();
    }
    const double rssEnd = memoryMB("VmRSS:");
    Telvo_Client_UnInit();

    const auto figure = [&](double Round::*field) {
        std::vector<double> v;
        for (const Round& r : results)
            v.push_back(r.*field);
        return v;
    };
    const auto ratio = [&](double Round::*num, double Round::*den) {
        std::vector<double> v;
        for (const Round& r : results) {
            if (r.*den > 0)
                v.push_back(r.*num / r.*den);
        }
        return v;
    };
    out << "\nmedian (range) of " << rounds << " rounds, CPU-s per second of video:\n";
    out << "client CPU: " << spread(figure(&Round::client)) << "\n";
    out << "ffmpeg decode + scale (" << filter
        << ") + BGRA, same frames, scaling as many as the client showed: "
        << spread(figure(&Round::ffmpegFull)) << "\n";
    out << "ffmpeg decode only, same frames: " << spread(figure(&Round::ffmpegDecode)) << "\n";
    out << "ratio client / ffmpeg decode + scale (" << filter
        << ") + BGRA: " << spread(ratio(&Round::client, &Round::ffmpegFull), 2)
        << " (target <= 1.0)\n";
    out << "  second line, ffmpeg scaling with its default (bicubic): ratio "
        << spread(ratio(&Round::client, &Round::ffmpegBicubic), 2) << "\n";
    out << "ratio client / ffmpeg decode only: "
        << spread(ratio(&Round::client, &Round::ffmpegDecode), 2) << "\n";
    out << "decode per picture, client / ffmpeg alone: "
        << spread(ratio(&Round::decodePerPictureUs, &Round::ffmpegDecodePerPictureUs), 2) << " ("
        << spread(figure(&Round::decodePerPictureUs), 0) << " us against "
        << spread(figure(&Round::ffmpegDecodePerPictureUs), 0) << " us)\n";
    if (besideFfmpegUs > 0 && besideClientUs > 0 && lastExtraAloneUs > 0)
        out << "decode per picture with ffmpeg decoding the last round's extra-stream frames "
               "beside the playing client: client "
            << besideClientUs << " us, ffmpeg beside it " << besideFfmpegUs << " us, ffmpeg alone "
            << lastExtraAloneUs << " us: client / ffmpeg beside " << besideClientUs / besideFfmpegUs
            << ", ffmpeg beside / alone " << besideFfmpegUs / lastExtraAloneUs << "\n";

    // Where the time goes, against ffmpeg's parts of the same work.
    std::vector<double> rest, ffmpegScale;
    for (const Round& r : results) {
        rest.push_back(r.client - r.decoding - r.scaling - r.gui - r.network);
        if (r.ffmpegFull > 0)
            ffmpegScale.push_back(r.ffmpegFull - r.ffmpegDecode);
    }
    const auto row = [&](const char* part, const std::vector<double>& client, double anchor) {
        const double c = median(client);
        out << "| " << part << " | " << c << " | ";
        if (anchor >= 0)
            out << anchor << " | " << (c - anchor >= 0 ? "+" : "") << c - anchor << " |\n";
        else
            out << "- | +" << c << " |\n";
    };
    out << "\n| part | client | ffmpeg | excess |\n|---|---|---|---|\n";
    const bool anchored = !ffmpegScale.empty();
    row("decoding", figure(&Round::decoding), anchored ? median(figure(&Round::ffmpegDecode)) : -1);
    row("scaling and colour (ffmpeg: at the client's filter, pictures the client showed)",
        figure(&Round::scaling), anchored ? median(ffmpegScale) : -1);
    row("GUI thread (drawing)", figure(&Round::gui), -1);
    row("network thread", figure(&Round::network), -1);
    row("the rest", rest, -1);
    out << "\n";

    uint64_t dropped = 0;
    for (const Round& r : results)
        dropped += r.dropped;
    out << "frames shown / sent: " << spread(figure(&Round::shownPercent), 1) << " %, queue drops "
        << dropped << "\n";
    std::vector<double> p50, p99;
    for (const Round& r : results) {
        p50.push_back(r.p50);
        p99.push_back(r.p99);
    }
    out << "client's minor page faults per second: " << spread(figure(&Round::faults), 0) << "\n";
    out << "pictures put straight onto the native windows: "
        << spread(figure(&Round::directPercent), 1) << " %\n";
    out << "latency send -> drawn: p50 " << spread(p50, 0) << " ms, p99 " << spread(p99, 0)
        << " ms\n";
    out << "memory: RSS " << rssStart << " MB after warm-up, " << rssEnd << " MB at end, max "
        << rssMax << " MB, peak (VmHWM) " << memoryMB("VmHWM:") << " MB\n";
    out << "emulator CPU: " << (simWall > 0 ? simCpu / simWall : 0) << " CPU-s per second\n";
    out << "load average at end " << loadAverage() << "\n";
    return 0;
}
