// Benchmark of the live video against its matched reference. 36 windows
// play the extra stream and 4 windows the main stream (round robin by four)
// from 36 emulated cameras at 25 frames per second, drawn into play windows
// (offscreen platform unless QT_QPA_PLATFORM says otherwise, e.g. xcb under
// Xvfb); then 9 and 4 of the grid's windows alone, which tells the fixed cost
// of the program's threads. In rounds, each in three turns: the client plays
// for a while; then, with its windows hidden, the matched reference
// (MatchedReference.h) plays in this process the very frames the client
// received, each stream at the time it came to the client, decoded and scaled
// as the library does it; then the Debian ffmpeg program (one thread) decodes
// the same frames one after the other and scales them to the windows' sizes
// in BGRA with the library's filter (counted for as many pictures as the
// client showed): a floor no live client reaches, printed as a second line.
// The machine's load from elsewhere falls on all three alike; the emulator
// keeps sending in every turn (the client drops what hidden windows get).
//
// Prints per round the client's CPU time against the reference's, their ratio
// (min, median, max over the rounds), the client's time per thread and its
// parts against the reference's, frames shown against frames sent, the
// latency from the emulator's send time to the picture being drawn (p50, p99)
// and memory.
//
// Usage: bench_telvo_video [seconds (30)] [rounds (3)]
//   seconds: the client's turns of the 40 windows in all; the 9 and 4 window
//   grids play as many rounds of the same length.
// With BENCH_THROUGH_WIDGETS=1 the windows do not let the library put
// pictures onto them itself (on X11): every picture is drawn by the widget.
// For a profiler: BENCH_WINDOWS=40, 9 or 4 plays that grid only, and
// BENCH_CLIENT_ONLY=1 leaves out the reference and ffmpeg.
#include "DecodePool.h"
#include "DevsimProcess.h"
#include "MatchedReference.h"
#include "TestPlaySurface.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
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
#include <QTimer>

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

// What this process's threads used so far, by part: the GUI thread (the
// process's first), the network thread, the decode workers, the rest by name.
// A wake-up is a voluntary switch: the thread slept and was woken (on this
// virtual machine each costs about as much CPU time as decoding a picture).
struct ThreadUse
{
    double cpuSeconds = 0;
    double wakeUps = 0;
};

QMap<QString, ThreadUse> threadUse()
{
    QMap<QString, ThreadUse> out;
    const QString self = QString::number(getpid());
    QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid + QStringLiteral("/stat")));
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!f.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = f.readAll();
        const int open = line.indexOf('('), close = line.lastIndexOf(')');
        QString name = QString::fromUtf8(line.mid(open + 1, close - open - 1));
        if (tid == self)
            name = QStringLiteral("GUI thread");
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (fields.size() < 13)
            continue;
        ThreadUse& use = out[name];
        use.cpuSeconds += (fields[11].toDouble() + fields[12].toDouble()) / sysconf(_SC_CLK_TCK);
        for (const QByteArray& l : status.readAll().split('\n')) {
            if (l.startsWith("voluntary_ctxt_switches:"))
                use.wakeUps += l.mid(int(strlen("voluntary_ctxt_switches:"))).trimmed().toDouble();
        }
    }
    return out;
}

// Runs the event loop for ms (less when a signal asked the benchmark to
// end): the GUI thread rests between events as the program's does.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QTimer signalled;
    QObject::connect(&signalled, &QTimer::timeout, &loop, [&loop] {
        if (kova::platform::QuitOnSignal::signalled())
            loop.quit();
    });
    signalled.start(500);
    loop.exec();
}

// One turn of the client and the reference and ffmpeg after it.
struct Round
{
    double wall = 0;
    double client = 0; // CPU-s per s
    double decoding = 0;
    double scaling = 0;
    QMap<QString, ThreadUse> threads; // per s by thread
    double reference = -1;            // CPU-s per s of the same frames
    double referenceWakeUps = 0;      // per s
    double referenceDecoding = 0;
    double referenceScaling = 0;
    double ffmpeg = -1;       // decode + scale + BGRA, scaling as many pictures as the client
    double ffmpegDecode = -1; // decode only
    double decodePerPictureUs = 0;
    double referenceDecodePerPictureUs = 0;
    double shownPercent = 0;
    double directPercent = 0; // pictures put straight onto the native windows
    uint64_t dropped = 0;
    int p50 = 0;
    int p99 = 0;

    double ratio() const { return reference > 0 ? client / reference : 0; }
    double ffmpegRatio() const { return ffmpeg > 0 ? client / ffmpeg : 0; }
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

// Which windows play: the first `grid` of the 6 x 6 grid, and the round robin's
// four or none.
struct Layout
{
    const char* name;
    int grid;
    bool robin;
    int windows() const { return grid + (robin ? kRobinWindows : 0); }
    // The play window of the i-th playing window.
    int window(int i) const { return i < grid ? i : kGridWindows + (i - grid); }
};

// The streams the client played in a turn, for the reference: each window's
// clip, as many frames as it received, due as the emulator sent them (its
// devices share one clock).
std::vector<ReferenceStream> referenceStreams(const Layout& layout,
                                              const std::vector<std::vector<QByteArray>>& clips,
                                              const std::vector<Telvo_DebugWindowStats>& stats,
                                              int64_t intervalUs)
{
    std::vector<ReferenceStream> streams;
    int64_t first = INT64_MAX;
    for (int i = 0; i < layout.windows(); ++i) {
        const Telvo_DebugWindowStats& s = stats[size_t(layout.window(i))];
        if (s.videoPackets > 0)
            first = std::min(first, s.lastVideoSentUs);
    }
    for (int i = 0; i < layout.windows(); ++i) {
        const int w = layout.window(i);
        const Telvo_DebugWindowStats& s = stats[size_t(w)];
        ReferenceStream r;
        r.units = clips[size_t(w)];
        r.frames = s.videoPackets;
        r.intervalUs = intervalUs;
        r.phaseUs = s.videoPackets > 0 ? (s.lastVideoSentUs - first) % intervalUs : 0;
        r.size = w < kGridWindows ? kGridSize : kRobinSize;
        r.window = w;
        streams.push_back(r);
    }
    return streams;
}

// ffmpeg on the frames of a turn, in CPU seconds: decoding, scaling and BGRA with
// the library's filter (scaling counted for the pictures the client showed), and
// decoding alone; false when ffmpeg failed.
bool ffmpegTurn(const QString& ffmpeg, const QString& folder, const QString& filter,
                const Layout& layout, const std::vector<std::vector<QByteArray>>& clips,
                const std::vector<Telvo_DebugWindowStats>& stats, double* full, double* decodeOnly)
{
    *full = 0;
    *decodeOnly = 0;
    // One file per kind of window (stream and size): the grid's, the round robin's.
    const std::pair<int, int> kinds[] = {
        {0, layout.grid}, {kGridWindows, kGridWindows + (layout.robin ? kRobinWindows : 0)}};
    std::vector<uint64_t> received(kWindows);
    for (int w = 0; w < kWindows; ++w)
        received[size_t(w)] = stats[size_t(w)].videoPackets;
    for (const auto& [first, last] : kinds) {
        if (last <= first)
            continue;
        const QString file = QDir(folder).filePath(QStringLiteral("frames.h264"));
        uint64_t pictures = 0, shown = 0;
        if (!writeAnchorInput(file, clips, received, first, last, &pictures))
            return false;
        const QSize size = first < kGridWindows ? kGridSize : kRobinSize;
        const double f = ffmpegCpuSeconds(ffmpeg, file, size, filter);
        const double d = ffmpegCpuSeconds(ffmpeg, file, QSize());
        if (f < 0 || d < 0)
            return false;
        for (int w = first; w < last; ++w)
            shown += stats[size_t(w)].framesPresented;
        const double shownShare = pictures > 0 ? std::min(1.0, double(shown) / pictures) : 0;
        *full += d + std::max(0.0, f - d) * shownShare;
        *decodeOnly += d;
    }
    return true;
}

// A figure over the rounds.
template <typename F> std::vector<double> over(const std::vector<Round>& rounds, F figure)
{
    std::vector<double> v;
    for (const Round& r : rounds) {
        const double x = figure(r);
        if (x >= 0)
            v.push_back(x);
    }
    return v;
}

// "median (min-max)" of a figure, or of a ratio.
QString minMedianMax(const std::vector<double>& values, int precision = 2)
{
    if (values.empty())
        return QStringLiteral("-");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("min %1, median %2, max %3")
        .arg(*low, 0, 'f', precision)
        .arg(median(values), 0, 'f', precision)
        .arg(*high, 0, 'f', precision);
}

void printSummary(QTextStream& out, const Layout& layout, const std::vector<Round>& rounds)
{
    out << "\n== " << layout.name << ": " << rounds.size() << " rounds ==\n";
    out << "client CPU: " << spread(over(rounds, [](const Round& r) { return r.client; }))
        << " CPU-s per s\n";
    out << "matched reference, same frames: "
        << spread(over(rounds, [](const Round& r) { return r.reference; })) << "\n";
    out << "ratio client / matched reference: "
        << minMedianMax(over(rounds, [](const Round& r) { return r.ratio(); }))
        << " (target: median <= 1.0)\n";
    out << "  second line, ratio client / ffmpeg one after the other (decode + scale + BGRA): "
        << minMedianMax(over(rounds, [](const Round& r) { return r.ffmpegRatio(); })) << "\n";

    // The client's time by thread, and its parts against the reference's.
    QMap<QString, std::vector<double>> cpuOf, wakeUpsOf;
    for (const Round& r : rounds) {
        for (auto it = r.threads.begin(); it != r.threads.end(); ++it) {
            cpuOf[it.key()].push_back(it->cpuSeconds);
            wakeUpsOf[it.key()].push_back(it->wakeUps);
        }
    }
    const double client = median(over(rounds, [](const Round& r) { return r.client; }));
    out << "\n| client thread | CPU-s per s | share | wake-ups per s |\n|---|---|---|---|\n";
    for (auto it = cpuOf.begin(); it != cpuOf.end(); ++it) {
        const double m = median(it.value());
        if (m < 0.0005)
            continue;
        out << "| " << it.key() << " | " << m << " | "
            << QString::number(client > 0 ? 100 * m / client : 0, 'f', 1) << " % | "
            << QString::number(median(wakeUpsOf.value(it.key())), 'f', 0) << " |\n";
    }
    out << "| reference (all its threads) | "
        << median(over(rounds, [](const Round& r) { return r.reference; })) << " | | "
        << QString::number(median(over(rounds, [](const Round& r) { return r.referenceWakeUps; })),
                           'f', 0)
        << " |\n";
    const auto part = [&](const char* name, const std::vector<double>& c,
                          const std::vector<double>& ref) {
        const double a = median(c), b = median(ref);
        out << "| " << name << " | " << a << " | " << b << " | " << (a - b >= 0 ? "+" : "") << a - b
            << " |\n";
    };
    out << "\n| part | client | reference | excess |\n|---|---|---|---|\n";
    part("decoding", over(rounds, [](const Round& r) { return r.decoding; }),
         over(rounds, [](const Round& r) { return r.referenceDecoding; }));
    part("scaling and colour", over(rounds, [](const Round& r) { return r.scaling; }),
         over(rounds, [](const Round& r) { return r.referenceScaling; }));
    part("everything else",
         over(rounds, [](const Round& r) { return r.client - r.decoding - r.scaling; }),
         over(rounds, [](const Round& r) {
             return r.reference - r.referenceDecoding - r.referenceScaling;
         }));
    out << "decoding per picture: client "
        << spread(over(rounds, [](const Round& r) { return r.decodePerPictureUs; }), 0)
        << " us, reference "
        << spread(over(rounds, [](const Round& r) { return r.referenceDecodePerPictureUs; }), 0)
        << " us\n";
    out << "frames shown / sent: "
        << spread(over(rounds, [](const Round& r) { return r.shownPercent; }), 1)
        << " %; pictures put straight onto the native windows: "
        << spread(over(rounds, [](const Round& r) { return r.directPercent; }), 1) << " %\n";
    uint64_t dropped = 0;
    for (const Round& r : rounds)
        dropped += r.dropped;
    out << "queue drops " << dropped << "; latency send -> drawn: p50 "
        << spread(over(rounds, [](const Round& r) { return double(r.p50); }), 0) << " ms, p99 "
        << spread(over(rounds, [](const Round& r) { return double(r.p99); }), 0) << " ms\n";
    out.flush();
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
    const int workers = telvo::DecodePool::defaultThreadCount();
    if (ffmpeg.isEmpty())
        out << "no ffmpeg program (scripts/setup-debian.sh installs it): no second line\n";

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
    // The longest period: the round robin's windows keep their devices for a minute.
    Telvo_Client_SetRoundRobinTime(60);
    Telvo_Client_RoundRobin(kRobinWindows);

    QTemporaryDir anchorDir;
    out << "platform " << QGuiApplication::platformName() << ", " << QThread::idealThreadCount()
        << " cores, load average at start " << loadAverage() << "\n";
    out << "streams: extra (352x288) in " << kGridSize.width() << "x" << kGridSize.height()
        << ", main (704x576) in " << kRobinSize.width() << "x" << kRobinSize.height()
        << ", 25 fps; rounds of " << roundMs / 1000.0
        << " s: the client, the matched reference on the same frames (" << workers
        << " threads, as the library's decode workers), ffmpeg one after the other; scaling with "
        << filter << "\n";
    out.flush();

    // Warm-up: every window shows pictures, then a few seconds of steady state.
    if (!waitForPictures(surfaces, 60000)) {
        out << "not every window showed pictures\n";
        return 1;
    }
    runFor(3000);

    // The clips the emulator loops, per window (encoded by now: they play).
    std::vector<std::vector<QByteArray>> clips(kWindows);
    int64_t intervalUs = 40000;
    for (int w = 0; w < kWindows; ++w) {
        const int device = w < kGridWindows ? w : w - kGridWindows;
        const int stream = w < kGridWindows ? 1 : 0;
        const QJsonObject clip = sim.control().clip(device, 0, stream);
        for (const QJsonValue& v : clip.value("frames").toArray())
            clips[size_t(w)].push_back(QByteArray::fromBase64(v.toString().toLatin1()));
        if (clip.value("fps").toInt() > 0)
            intervalUs = 1000000 / clip.value("fps").toInt();
    }

    // Memory before the reference first runs in this process (it leaves its heap behind).
    const double rssStart = memoryMB("VmRSS:");
    double rssFirstTurn = 0;
    const Layout layouts[] = {
        {"36 grid windows (extra stream) + 4 round-robin windows (main stream)", kGridWindows,
         true},
        {"9 grid windows", 9, false},
        {"4 grid windows", 4, false}};
    const int onlyWindows = qEnvironmentVariableIntValue("BENCH_WINDOWS");
    const bool clientOnly = qEnvironmentVariableIntValue("BENCH_CLIENT_ONLY") == 1;
    for (const Layout& layout : layouts) {
        if (onlyWindows > 0 && layout.windows() != onlyWindows)
            continue;
        if (layout.windows() < kWindows) {
            // The other windows stop; their devices stay logged in.
            for (int w = layout.grid; w < kGridWindows; ++w)
                Telvo_Client_StopPreview(w);
            Telvo_Client_RoundRobin(layout.robin ? kRobinWindows : -1);
        }
        std::vector<TestPlaySurface*> playing;
        for (int i = 0; i < layout.windows(); ++i)
            playing.push_back(surfaces[size_t(layout.window(i))]);
        std::vector<Round> results;
        for (int r = 0; r < rounds && !kova::platform::QuitOnSignal::signalled(); ++r) {
            grid.show();
            if (layout.robin)
                robin.show();
            if (!waitForPictures(playing, 60000)) {
                out << "not every window showed pictures\n";
                return 1;
            }
            runFor(2000);

            // The client's turn.
            Telvo_Debug_ResetStats();
            const ShownCounts shown0 = shownCounts(playing);
            const double cpu0 = cpuSeconds(RUSAGE_SELF);
            const QMap<QString, ThreadUse> threads0 = threadUse();
            QElapsedTimer run;
            run.start();
            while (run.elapsed() < roundMs && !kova::platform::QuitOnSignal::signalled()) {
                runFor(std::min<int>(1000, int(roundMs - run.elapsed()) + 1));
                if (&layout == layouts && r == 0)
                    rssFirstTurn = std::max(rssFirstTurn, memoryMB("VmRSS:"));
            }
            Round round;
            round.wall = run.nsecsElapsed() / 1e9;
            round.client = (cpuSeconds(RUSAGE_SELF) - cpu0) / round.wall;
            const QMap<QString, ThreadUse> threads1 = threadUse();
            for (auto it = threads1.begin(); it != threads1.end(); ++it) {
                const ThreadUse before = threads0.value(it.key());
                round.threads[it.key()] = {(it->cpuSeconds - before.cpuSeconds) / round.wall,
                                           (it->wakeUps - before.wakeUps) / round.wall};
            }
            std::vector<Telvo_DebugWindowStats> stats(kWindows);
            uint64_t sent = 0, shown = 0, decodeNs = 0, scaleNs = 0, decoded = 0;
            for (int w = 0; w < kWindows; ++w) {
                Telvo_Debug_GetWindowStats(w, &stats[size_t(w)]);
                const Telvo_DebugWindowStats& s = stats[size_t(w)];
                sent += s.videoPackets;
                shown += s.framesPresented;
                round.dropped += s.packetsDropped;
                decodeNs += s.decodeCpuNs;
                scaleNs += s.scaleCpuNs;
                decoded += s.framesDecoded;
            }
            round.decoding = decodeNs / 1e9 / round.wall;
            round.scaling = scaleNs / 1e9 / round.wall;
            round.decodePerPictureUs = decoded ? decodeNs / 1e3 / decoded : 0;
            round.shownPercent = sent ? 100.0 * shown / sent : 0;
            const ShownCounts shownNow = shownCounts(playing);
            const int presented = shownNow.presented - shown0.presented;
            round.directPercent =
                presented > 0 ? 100.0 * (shownNow.kept - shown0.kept) / presented : 0;
            std::vector<uint64_t> latency(2001);
            Telvo_Debug_GetLatencyHistogram(latency.data(), int(latency.size()));
            round.p50 = percentile(latency, 0.5);
            round.p99 = percentile(latency, 0.99);

            // The client rests (hidden windows are not decoded) while the
            // reference and then ffmpeg work through the frames it received.
            grid.hide();
            robin.hide();
            if (kova::platform::QuitOnSignal::signalled())
                return 2;
            const std::vector<ReferenceStream> streams =
                referenceStreams(layout, clips, stats, intervalUs);
            const ReferenceFigures ref =
                clientOnly ? ReferenceFigures() : runMatchedReference(streams, workers);
            if (ref.ok && ref.wallSeconds > 0) {
                // Per second of the client's turn: the same frames over the same time.
                round.reference = ref.cpuSeconds / round.wall;
                round.referenceDecoding = ref.decodeSeconds / round.wall;
                round.referenceScaling = ref.scaleSeconds / round.wall;
                round.referenceDecodePerPictureUs =
                    ref.decoded ? ref.decodeSeconds * 1e6 / ref.decoded : 0;
                round.referenceWakeUps = ref.wakeUps / round.wall;
            } else if (!clientOnly) {
                out << "the reference failed\n";
            }
            double full = 0, decodeOnly = 0;
            if (!ffmpeg.isEmpty() && !clientOnly && !kova::platform::QuitOnSignal::signalled()) {
                if (ffmpegTurn(ffmpeg, anchorDir.path(), filter, layout, clips, stats, &full,
                               &decodeOnly)) {
                    round.ffmpeg = full / round.wall;
                    round.ffmpegDecode = decodeOnly / round.wall;
                } else {
                    out << "ffmpeg failed on the round's frames\n";
                }
            }
            out << layout.grid << (layout.robin ? "+4" : "") << " windows, round " << r + 1
                << ": client " << round.client << " CPU-s/s, reference " << round.reference << " ("
                << ref.wallSeconds << " s for " << round.wall << " s of the client)"
                << ": ratio " << round.ratio() << "; ffmpeg one after the other " << round.ffmpeg
                << ": ratio " << round.ffmpegRatio() << "; shown " << round.shownPercent
                << " %, p99 " << round.p99 << " ms\n";
            out.flush();
            results.push_back(round);
        }
        printSummary(out, layout, results);
    }
    out << "\nmemory: RSS " << rssStart << " MB after warm-up, at most " << rssFirstTurn
        << " MB in the first turn of the 40 windows\n";
    out << "load average at end " << loadAverage() << "\n";
    return 0;
}
