// Benchmark of the main window, with 36 emulated cameras:
//
// 1. Start-up: the real KOVA program, logging in automatically with 36 devices
//    configured, 36 windows in the layout and 90 days of their recordings in the
//    record index, from process start to the main window's first frame on the
//    screen ("Main window painted", median of the runs), against a plain Qt window
//    with 36 labels (bench_plain_window) started in turn with it in the same run and
//    timed the same way. Also from the same runs: login ("Logged in as") -> a picture
//    in each of the 36 panes ("Pictures in all 36 panes"). The emulator first encodes
//    every clip the windows may ask for and rests: start-up is not timed beside that
//    work. Before, the device library's own start on that index and a month page at
//    once after it.
// 2. Idle CPU: the main window with 36 live panes (extra stream), nothing touched,
//    against the device library drawing the same 36 streams into plain play windows
//    of the same sizes (what bench_telvo_video measures). The main window may add at
//    most 10 %.
//
// Usage: bench_mainframe [start-up runs (7)] [seconds per CPU measurement (15)]
#include "DevsimProcess.h"
#include "RecordIndexSeed.h"
#include "TestPlaySurface.h"
#include "TestProgramDir.h"
#include "platform/QuitOnSignal.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "videogrid/SkinPaths.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTextStream>

#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kDevices = 36;
constexpr int kRounds = 3;
constexpr int kSettleMs = 4000;

QTextStream out(stdout);

double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// False after the time-out, or at once when a signal asked the benchmark to end (it then
// cleans up as after a failure).
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    return QTest::qWaitFor([&done] { return done() || kova::platform::QuitOnSignal::signalled(); },
                           timeoutMs) &&
           !kova::platform::QuitOnSignal::signalled();
}

// Events processed for `ms` (less when a signal asked the benchmark to end).
void runFor(int ms)
{
    (void)QTest::qWaitFor([] { return kova::platform::QuitOnSignal::signalled(); }, ms);
}

// Process CPU seconds per second over `seconds`, events processed meanwhile.
double measureCpu(int seconds)
{
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    return (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
}

// ---- 1. Start-up of the real program ------------------------------------------------

// CPU seconds of every thread of a process so far (/proc/<pid>/task/*/schedstat).
double processCpuSeconds(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double ns = 0;
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            ns += f.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e9;
}

// Waits until the emulator uses less than a tenth of a core for a second.
bool waitForEmulatorRest(DevsimProcess& sim, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const double before = processCpuSeconds(sim.processId());
        QTest::qWait(1000);
        if (processCpuSeconds(sim.processId()) - before < 0.1)
            return true;
    }
    return false;
}

// The emulator encodes a clip the first time a stream asks for it: every
// device's clips of both streams now, then it rests.
bool settleEmulator(DevsimProcess& sim)
{
    QElapsedTimer t;
    t.start();
    for (bool ready = false; !ready;) {
        if (t.elapsed() > 300000)
            return false;
        ready = true;
        for (int i = 0; i < kDevices; ++i) {
            for (int stream : {0, 1})
                ready = sim.control().clip(i, 0, stream).value(QStringLiteral("ready")).toBool() &&
                        ready;
        }
        if (!ready)
            QTest::qWait(500);
    }
    out << "  emulator's clips encoded after " << t.elapsed() / 1000 << " s\n";
    return waitForEmulatorRest(sim, 60000);
}

// Starts `program` and notes when it writes each of `marks` (ms from the start,
// -1 for a mark it did not write within the time-out); ends it after the last.
std::vector<double> timeMarks(ProgramRun& run, const QString& program, const TestProgramDir& dir,
                              const QStringList& marks, int timeoutMs)
{
    std::vector<double> at(size_t(marks.size()), -1);
    QElapsedTimer timer;
    QObject context;
    const auto note = [&] {
        const QString text = run.output();
        for (int i = 0; i < marks.size(); ++i) {
            if (at[size_t(i)] < 0 && text.contains(marks[i]))
                at[size_t(i)] = timer.nsecsElapsed() / 1e6;
        }
    };
    QObject::connect(&run.process(), &QProcess::readyRead, &context, note);
    timer.start();
    run.start(program, {}, dir.environment(), dir.path());
    waitUntil([&] { return std::all_of(at.begin(), at.end(), [](double t) { return t >= 0; }); },
              timeoutMs);
    note();
    run.process().kill();
    run.process().waitForFinished(10000);
    return at;
}

struct StartUpTimes
{
    std::vector<double> kovaShown;
    std::vector<double> kovaPainted;
    std::vector<double> plainShown;
    std::vector<double> plainPainted;
    std::vector<double> loginToPictures;
};

StartUpTimes measureStartUp(DevsimProcess& sim, int runs)
{
    // In the temporary folder: a run from the source or build tree leaves nothing there.
    TestProgramDir dir(QDir::tempPath());
    const QString program = TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA");
    if (!dir.addProgram(program, QStringLiteral("KOVA")) || !dir.linkProgramData()) {
        out << "cannot lay out a program directory\n";
        return {};
    }
    // The devices, stored by the library in its data folder.
    const QString data = dir.filePath(QStringLiteral("data"));
    QDir().mkpath(data);
    qputenv("TELVO_DATA_DIR", data.toUtf8());
    Telvo_Client_Init(0, nullptr, nullptr);
    QStringList keys;
    for (int i = 0; i < kDevices; ++i) {
        Telvo_Client_AddDeviceByID(sim.deviceKey(i).toUtf8().constData(), "admin", "", 0, "", 0);
        keys << sim.deviceKey(i);
    }
    // 90 days of their recordings in the record index.
    if (!seedRecordIndex(keys, 90)) {
        out << "cannot fill the record index\n";
        Telvo_Client_UnInit();
        return {};
    }
    out << "  the device library's start on 90 days x 36 channels in its record index:\n";
    printStartOnIndex(out, runs, nullptr, nullptr);
    Telvo_Client_UnInit();

    dir.writeSetting(QStringLiteral("Login/AutoLogin"), true);
    dir.writeSetting(QStringLiteral("Login/Save"), true);
    dir.writeSetting(QStringLiteral("Login/User"), QStringLiteral("admin"));
    QDir().mkpath(dir.filePath(QStringLiteral("User/admin")));
    QSettings user(dir.filePath(QStringLiteral("User/admin/Config.ini")), QSettings::IniFormat);
    user.setValue(QStringLiteral("Local/wndStatus"), true);
    user.setValue(QStringLiteral("Local/WndNum"), kDevices);
    user.setValue(QStringLiteral("Local/AutoStartRecord"), false);
    user.sync();

    if (!settleEmulator(sim)) {
        out << "the emulator did not settle\n";
        return {};
    }
    const QString plain = TestProgramDir::builtProgramDir() + QStringLiteral("/bench_plain_window");
    const QString shown = QStringLiteral("Main window shown");
    const QString painted = QStringLiteral("Main window painted");
    const QString loggedIn = QStringLiteral("Logged in as");
    const QString pictures = QStringLiteral("Pictures in all %1 panes").arg(kDevices);
    StartUpTimes times;
    for (int run = 0; run < runs; ++run) {
        // Each start after the emulator has rested from the last one's streams.
        waitForEmulatorRest(sim, 10000);
        ProgramRun kova;
        const std::vector<double> k = timeMarks(kova, dir.filePath(QStringLiteral("KOVA")), dir,
                                                {shown, painted, loggedIn, pictures}, 60000);
        dir.removeSystemObjects();
        if (std::any_of(k.begin(), k.end(), [](double t) { return t < 0; })) {
            out << "run " << run << ": a mark did not come\n" << kova.output() << "\n";
            return {};
        }
        waitForEmulatorRest(sim, 10000);
        ProgramRun reference;
        const std::vector<double> p = timeMarks(reference, plain, dir, {shown, painted}, 30000);
        if (p[0] < 0 || p[1] < 0) {
            out << "run " << run << ": the plain window did not show\n"
                << reference.output() << "\n";
            return {};
        }
        times.kovaShown.push_back(k[0]);
        times.kovaPainted.push_back(k[1]);
        times.loginToPictures.push_back(k[3] - k[2]);
        times.plainShown.push_back(p[0]);
        times.plainPainted.push_back(p[1]);
        out << "  start-up run " << run + 1 << ": KOVA painted " << QString::number(k[1], 'f', 0)
            << " ms (shown " << QString::number(k[0], 'f', 0) << "), plain window painted "
            << QString::number(p[1], 'f', 0) << " ms; KOVA login -> pictures in all " << kDevices
            << " panes " << QString::number(k[3] - k[2], 'f', 0) << " ms\n";
        out.flush();
    }
    return times;
}

// ---- 2. Idle CPU -------------------------------------------------------------------

struct IdleFigures
{
    double mainWindow = 0;
    double library = 0;
};

bool allPresent(const std::function<bool(int)>& has)
{
    for (int i = 0; i < kDevices; ++i)
        if (!has(i))
            return false;
    return true;
}

bool measureIdle(DevsimProcess& sim, int seconds, IdleFigures* figures)
{
    QTemporaryDir programDir;
    QTemporaryDir data;
    overrideProgramDir(programDir.path());
    QFile::link(TestProgramDir::builtProgramDir() + QStringLiteral("/skin"),
                programDir.path() + QStringLiteral("/skin"));
    kova::setSkinDirProvider([] { return skinDir(); });
    qputenv("TELVO_DATA_DIR", data.path().toUtf8());
    g_currentUser = QStringLiteral("admin");
    g_wndNum = kDevices;
    g_keepWndStatus = true;
    writeUserSetting(QStringLiteral("Local/wndStatus"), true);
    writeUserSetting(QStringLiteral("Local/WndNum"), kDevices);
    writeUserSetting(QStringLiteral("Local/AutoStartRecord"), false);
    FancyMessageBox::instance();
    CClient* client = CClient::Instance();
    client->userLogin(QStringLiteral("admin"), QString(), 0);
    for (int i = 0; i < kDevices; ++i)
        Telvo_Client_AddDeviceByID(sim.deviceKey(i).toUtf8().constData(), "admin", "", 0, "", 0);
    client->loadStartupData();

    // The main window as a 1920 x 1080 desktop would have it.
    auto frame = std::make_unique<CMainFrame>();
    frame->resize(1920, 1080);
    frame->show();
    CVideoWnd* grid = frame->videoWnd();
    const auto surfaceOf = [grid](int i) {
        auto* w = qobject_cast<CMonitorWidget*>(grid->windowAt(i));
        return w ? w->pane()->videoSurface() : nullptr;
    };
    if (!waitUntil(
            [&] {
                return allPresent([&](int i) { return !surfaceOf(i)->currentFrame().isNull(); });
            },
            60000)) {
        out << "the main window's panes did not all show pictures\n";
        return false;
    }
    std::vector<QSize> sizes;
    for (int i = 0; i < kDevices; ++i)
        sizes.push_back(surfaceOf(i)->size());
    out << "  pane size " << sizes[0].width() << " x " << sizes[0].height() << "\n";

    // The same streams drawn by the library into plain play windows of the same sizes.
    QWidget host;
    host.resize(1920, 1080);
    std::vector<TestPlaySurface*> surfaces;
    for (int i = 0; i < kDevices; ++i) {
        auto* s = new TestPlaySurface(&host, sizes[size_t(i)]);
        s->move((i % 6) * 320, (i / 6) * 180);
        surfaces.push_back(s);
    }

    // The two take turns, so that load from elsewhere on the machine falls on both.
    std::vector<double> mainWindow;
    std::vector<double> library;
    for (int round = 0; round < kRounds; ++round) {
        host.hide();
        frame->show();
        for (int i = 0; i < kDevices; ++i)
            Telvo_Client_CreatePlayWindow(i, grid->wndHandleAt(i), 0);
        runFor(kSettleMs);
        mainWindow.push_back(measureCpu(seconds));

        frame->hide();
        host.show();
        for (int i = 0; i < kDevices; ++i)
            Telvo_Client_CreatePlayWindow(i, surfaces[size_t(i)]->handle(), 0);
        Telvo_Client_ChangedDecodePort(0, 0, kDevices - 1);
        if (!waitUntil(
                [&] {
                    return allPresent(
                        [&](int i) { return surfaces[size_t(i)]->presentedCount() > 0; });
                },
                60000)) {
            out << "the plain play windows did not all show pictures\n";
            return false;
        }
        runFor(kSettleMs);
        library.push_back(measureCpu(seconds));
        if (kova::platform::QuitOnSignal::signalled())
            return false;
        out << "  round " << round + 1 << ": main window "
            << QString::number(mainWindow.back(), 'f', 3) << ", library only "
            << QString::number(library.back(), 'f', 3) << " CPU-s/s\n";
        out.flush();
    }
    figures->mainWindow = median(mainWindow);
    figures->library = median(library);
    frame.reset();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Runs as it is: offscreen unless told otherwise, the programs and their
    // data taken from beside this benchmark unless KOVA_PROGRAM_DIR names them.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Ended by a signal, it stops measuring and cleans up as after a failure.
    kova::platform::QuitOnSignal quitOnSignal([] {});
    QApplication::setApplicationName(QStringLiteral("KOVA"));
    if (qEnvironmentVariableIsEmpty("KOVA_PROGRAM_DIR"))
        qputenv("KOVA_PROGRAM_DIR", QCoreApplication::applicationDirPath().toUtf8());
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 7;
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;

    DevsimProcess sim(DevsimOptions(kDevices, 1));
    if (!sim.start()) {
        out << "emulator: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim);

    out << "Start-up to the main window's first painted frame, 36 devices, " << runs << " runs:\n";
    out.flush();
    const StartUpTimes times = measureStartUp(sim, runs);
    if (times.kovaPainted.empty())
        return 1;
    const double kova = median(times.kovaPainted), plain = median(times.plainPainted);
    out << "  median " << QString::number(kova, 'f', 0)
        << " ms to the painted main window (target <= 1500 ms on a quiet machine); plain Qt "
           "window with 36 labels "
        << QString::number(plain, 'f', 0) << " ms; ratio "
        << QString::number(plain > 0 ? kova / plain : 0, 'f', 2) << "\n";
    out << "  (to the main window shown: KOVA " << QString::number(median(times.kovaShown), 'f', 0)
        << " ms, plain window " << QString::number(median(times.plainShown), 'f', 0) << " ms)\n";
    out << "  login -> pictures in all " << kDevices << " panes: median "
        << QString::number(median(times.loginToPictures), 'f', 0) << " ms ("
        << QString::number(
               *std::min_element(times.loginToPictures.begin(), times.loginToPictures.end()), 'f',
               0)
        << "-"
        << QString::number(
               *std::max_element(times.loginToPictures.begin(), times.loginToPictures.end()), 'f',
               0)
        << ")\n";

    out << "Idle CPU, 36 live panes (extra stream), " << seconds << " s each:\n";
    out.flush();
    IdleFigures figures;
    if (!measureIdle(sim, seconds, &figures))
        return 1;
    out << "  median of " << kRounds << " rounds:\n";
    out << "  main window      " << QString::number(figures.mainWindow, 'f', 3) << " CPU-s/s\n";
    out << "  library only     " << QString::number(figures.library, 'f', 3) << " CPU-s/s\n";
    const double added = figures.library > 0 ? figures.mainWindow / figures.library - 1 : 0;
    out << "  main window adds " << QString::number(added * 100, 'f', 1) << " % (target <= 10 %)\n";
    return 0;
}
