// Benchmark of playback's library side, against the emulator:
//  1. The record index over 36 devices (one channel each) x 90 days of 10-minute
//     recordings, kept by a run before: the start of the library on it
//     (Telvo_Client_Init) and a month page at once after it; then, with the devices
//     logged in, the 42 day counts of a month page, and one day's records with the
//     eight alarm queries of four rows (motion and sensor each). The first time a
//     month page or a day is asked for is what a user waits for: those are printed
//     apart from the same asked again, a day's first query also as its 95th
//     percentile and maximum over the days asked.
//  2. An AVI copy of a one-hour record on this PC against real time and against the
//     Debian ffmpeg program (`ffmpeg -i <record> -c copy <out>.avi`) on the same file,
//     in wall time and in CPU time (each run after the first writes over the file of
//     the run before).
//  3. Four windows playing at the top speed: frames shown against frames sent.
//
// Usage: bench_playback [seconds of the top-speed run]   (default 10)
#include "DevsimProcess.h"
#include "RecordIndexSeed.h"
#include "TelvoTestHelpers.h"
#include "TestPlaySurface.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

// Whether a signal asked the benchmark to end: it then stops and cleans up.
bool signalled()
{
    return kova::platform::QuitOnSignal::signalled();
}

constexpr int kDevices = 36;
constexpr int kDays = 90;
constexpr int kRecordsPerDay = kSeededRecordsPerDay; // ten minutes each
constexpr int kRuns = 7;
constexpr int kAlarmsPerHour = 6;
// The days whose first query is timed, newest first, each with its alarms in the log.
constexpr int kDaysAsked = 30;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The value 95 % of the values are at or below.
double percentile95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[(v.size() * 95 + 99) / 100 - 1];
}

double fastest(const std::vector<double>& v)
{
    return *std::min_element(v.begin(), v.end());
}

double slowest(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}

// "median M ms (fastest F, slowest S; N times)".
QString figures(const std::vector<double>& v)
{
    return QString("median %1 ms (fastest %2, slowest %3; %4 times)")
        .arg(median(v), 0, 'f', 2)
        .arg(fastest(v), 0, 'f', 2)
        .arg(slowest(v), 0, 'f', 2)
        .arg(v.size());
}

// 90 days of back-to-back ten-minute recordings up to last midnight, in the
// emulator's recordings file of every device.
bool writeHistories(const DevsimProcess& sim)
{
    QFile devices(sim.stateDir() + "/devices.json");
    if (!devices.open(QIODevice::ReadOnly))
        return false;
    const QJsonArray list = QJsonDocument::fromJson(devices.readAll()).array();
    for (const QJsonValue& d : list) {
        QJsonArray records;
        for (int day = kDays; day >= 1; --day) {
            const qint64 midnight =
                QDateTime(QDate::currentDate().addDays(-day), QTime(0, 0)).toSecsSinceEpoch();
            for (int i = 0; i < kRecordsPerDay; ++i) {
                records.append(QJsonObject{{"channel", 0},
                                           {"type", seededRecordType(day, i)},
                                           {"begin", midnight + i * 600},
                                           {"end", midnight + (i + 1) * 600},
                                           {"sizeKb", 60000}});
            }
        }
        const QString folder = sim.stateDir() + "/" + d.toObject().value("serial").toString();
        QDir().mkpath(folder);
        QFile f(folder + "/recordings.json");
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QJsonDocument(records).toJson(QJsonDocument::Compact));
    }
    return !list.isEmpty();
}

// Motion and sensor alarms in the client's log, for the day, on every window.
void writeAlarms(const QDate& day)
{
    for (int window = 0; window < kDevices; ++window) {
        for (int n = 0; n < 24 * kAlarmsPerHour; ++n) {
            Telvo_LogInfo e = {};
            e.code = TELVO_LOG_ALARM_CODE_BASE + 1 + n % 2;
            e.year = day.year();
            e.month = day.month();
            e.day = day.day();
            e.hour = n / kAlarmsPerHour;
            e.minute = n % kAlarmsPerHour * 10 + 3;
            e.window = window;
            e.state = 1;
            Telvo_Client_WriteLocalLogInfo(&e);
        }
    }
}

bool startDevices(DevsimProcess& sim, TelvoEventRecorder& events, int count)
{
    for (int i = 0; i < count; ++i)
        addDevice(sim, i);
    Telvo_Client_ReadAllData(count, 0);
    return events.waitForCount(
        [](const TelvoEvent& e) { return e.is(DeviceEvent::State) && e.value == TELVO_LOGIN_OK; },
        count, 60000);
}

// 1. The index: month page and one day.
bool benchIndex(QTextStream& out)
{
    DevsimProcess sim(DevsimOptions(kDevices, 1));
    if (!sim.start() || (sim.stop(), !writeHistories(sim)) || !sim.start()) {
        out << "cannot prepare kova-devsim: " << sim.errorString() << "\n";
        return false;
    }
    TelvoTestEnvironment env(&sim);
    // The index as the devices' answers left it in a run before: the records the
    // emulator keeps.
    Telvo_Client_Init(0, nullptr, nullptr);
    QStringList keys;
    for (int i = 0; i < kDevices; ++i) {
        addDevice(sim, i);
        keys << sim.addressKey(i);
    }
    QElapsedTimer seeding;
    seeding.start();
    const bool seeded = seedRecordIndex(keys, kDays);
    Telvo_Client_UnInit();
    if (!seeded) {
        out << "the record index could not be filled\n";
        return false;
    }
    out << "index: " << kDevices << " devices x " << kDays << " days x " << kRecordsPerDay
        << " records, kept in " << seeding.elapsed() << " ms\n";
    out << "start on the index, " << kRuns << " starts:\n";
    TelvoEventRecorder events;
    printStartOnIndex(out, kRuns, &TelvoEventRecorder::callback, &events);

    const QDate day = QDate::currentDate().addDays(-1);
    if (!startDevices(sim, events, kDevices)) {
        out << "not every device logged in\n";
        Telvo_Client_UnInit();
        return false;
    }
    QElapsedTimer fill;
    fill.start();
    const int expected = kDevices * kRecordsPerDay;
    while (Telvo_Client_CountRecordByDate(dateNumber(day.addDays(1 - kDays))) < expected ||
           Telvo_Client_CountRecordByDate(dateNumber(day)) < expected) {
        if (fill.elapsed() > 300000 || signalled()) {
            out << "the index did not fill\n";
            Telvo_Client_UnInit();
            return false;
        }
        (void)QTest::qWaitFor(signalled, 200);
    }
    out << "index: every day counted " << fill.elapsed() << " ms after the logins\n";
    for (int i = 0; i < kDaysAsked; ++i)
        writeAlarms(day.addDays(-i));
    const auto monthPage = timeMonthPage;
    // A day: its records and the eight alarm queries of four rows.
    std::vector<Telvo_LogInfo> entries(4096);
    int records = 0, alarms = 0;
    const auto dayQuery = [&](const QDate& d, double* recordsMs) {
        const qint64 from = QDateTime(d, QTime(0, 0)).toSecsSinceEpoch();
        const qint64 to = QDateTime(d, QTime(23, 59, 59)).toSecsSinceEpoch();
        QElapsedTimer t;
        t.start();
        const Telvo_RecordInfo* list = nullptr;
        records = Telvo_Client_QureyRecordByDate(dateNumber(d), &list);
        *recordsMs = t.nsecsElapsed() / 1e6;
        alarms = 0;
        for (int window = 0; window < 4; ++window) {
            for (int kind = 1; kind <= 2; ++kind)
                alarms += Telvo_Client_QueryLocalLogInfoByKey(window, 1, kind, from, to,
                                                              entries.data(), int(entries.size()));
        }
        return t.nsecsElapsed() / 1e6;
    };

    // As a user meets them: each month page with records the first time, the
    // newest month first; the newest month again; each of the last days the
    // first time; the newest day again.
    std::vector<double> monthFirst, monthLater, dayFirst, dayLater, recordsFirst, recordsLater;
    int marked = 0;
    const QDate oldest = day.addDays(1 - kDays);
    for (QDate m(day.year(), day.month(), 1); m.addMonths(1) > oldest; m = m.addMonths(-1))
        monthFirst.push_back(monthPage(m, &marked));
    for (int run = 0; run < kRuns; ++run)
        monthLater.push_back(monthPage(day, &marked));
    double recordsMs = 0;
    for (int i = 0; i < kDaysAsked; ++i) {
        dayFirst.push_back(dayQuery(day.addDays(-i), &recordsMs));
        recordsFirst.push_back(recordsMs);
    }
    for (int run = 0; run < kRuns; ++run) {
        dayLater.push_back(dayQuery(day, &recordsMs));
        recordsLater.push_back(recordsMs);
    }
    out << "month page, 42 counts (" << marked << " days marked in the newest month):\n";
    out << "  first time: " << figures(monthFirst) << "; target <= 10 ms\n";
    out << "  again:      " << figures(monthLater) << "\n";
    out << "day, " << records << " records and 8 alarm queries (" << alarms << " alarms):\n";
    out << "  first time: " << figures(dayFirst) << ", of which the records "
        << QString::number(median(recordsFirst), 'f', 2) << " ms\n";
    out << "  first time, 95th percentile: " << QString::number(percentile95(dayFirst), 'f', 2)
        << " ms, maximum " << QString::number(slowest(dayFirst), 'f', 2)
        << " ms (the records alone: " << QString::number(percentile95(recordsFirst), 'f', 2)
        << ", maximum " << QString::number(slowest(recordsFirst), 'f', 2)
        << "); target <= 50 ms at the 95th percentile\n";
    out << "  again:      " << figures(dayLater) << ", of which the records "
        << QString::number(median(recordsLater), 'f', 2) << " ms\n";
    Telvo_Client_UnInit();
    return true;
}

// CPU seconds (user and system) used so far by this process, or by its ended children.
double cpuSeconds(int who)
{
    rusage u;
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Starts a job and waits for its end; the seconds it took, or -1.
double runJob(TelvoEventRecorder& events, const QByteArray& source, const QString& target, int flag)
{
    events.clear();
    QElapsedTimer t;
    t.start();
    if (Telvo_Client_ChangedRecordFormatFromH264ToAVI(
            0, source.constData(), target.toLocal8Bit().constData(), flag) != TELVO_OK)
        return -1;
    TelvoEvent end;
    if (!events.waitFor(
            [&](const TelvoEvent& e) {
                return e.is(WindowEvent::ConversionProgress) && e.data == source &&
                       (e.value == -1 || e.value >= 1000);
            },
            600000, &end) ||
        end.value < 1000)
        return -1;
    return t.nsecsElapsed() / 1e9;
}

// 2 and 3: the AVI copy of one hour, and four windows at the top speed.
bool benchAviAndSpeed(QTextStream& out, int seconds)
{
    DevsimProcess sim(DevsimOptions(4, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return false;
    }
    const qint64 begin =
        QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0)).toSecsSinceEpoch();
    for (int i = 0; i < 4; ++i)
        sim.control().seedRecording(i, 0, begin, begin + 3600, 3);
    TelvoTestEnvironment env(&sim);
    TelvoEventRecorder events;
    Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
    if (!startDevices(sim, events, 4)) {
        out << "not every device logged in\n";
        Telvo_Client_UnInit();
        return false;
    }
    QByteArray deviceRecord;
    QElapsedTimer wait;
    wait.start();
    while (deviceRecord.isEmpty() && wait.elapsed() < 30000 && !signalled()) {
        const Telvo_RecordInfo* list = nullptr;
        const int n =
            Telvo_Client_QureyRecordByDate(dateNumber(QDate::currentDate().addDays(-1)), &list);
        for (int i = 0; i < n; ++i) {
            if (list[i].source == 1 && list[i].channel == 0 && list[i].begin == begin)
                deviceRecord = list[i].path;
        }
        (void)QTest::qWaitFor(signalled, 100);
    }
    QTemporaryDir dir;
    const QString record = dir.filePath("record.h264");
    const double download = runJob(events, deviceRecord, record, 0);
    if (download < 0) {
        out << "the one-hour record did not download\n";
        Telvo_Client_UnInit();
        return false;
    }
    out << QString("download of the one-hour record (%1 MB): %2 s\n")
               .arg(QFileInfo(record).size() / 1048576.0, 0, 'f', 1)
               .arg(download, 0, 'f', 2);
    // Every run after the first writes onto the file the run before it wrote, as
    // ffmpeg -y does.
    std::vector<double> ours, theirs, oursCpu, theirsCpu;
    for (int run = 0; run < 3; ++run) {
        const double cpu0 = cpuSeconds(RUSAGE_SELF);
        const double s = runJob(events, record.toLocal8Bit(), dir.filePath("ours.avi"), 1);
        oursCpu.push_back(cpuSeconds(RUSAGE_SELF) - cpu0);
        QElapsedTimer t;
        t.start();
        const double child0 = cpuSeconds(RUSAGE_CHILDREN);
        const int rc = QProcess::execute("ffmpeg", {"-v", "error", "-y", "-i", record, "-c", "copy",
                                                    dir.filePath("ffmpeg.avi")});
        theirsCpu.push_back(cpuSeconds(RUSAGE_CHILDREN) - child0);
        const double f = t.nsecsElapsed() / 1e9;
        if (s < 0 || rc != 0) {
            out << "the AVI copy failed (ffmpeg exit " << rc << ")\n";
            Telvo_Client_UnInit();
            return false;
        }
        ours.push_back(s);
        theirs.push_back(f);
    }
    out << QString("AVI copy of one hour: %1 s = %2 x real time (target >= 30); ffmpeg -c copy "
                   "%3 s; ratio %4 (target <= 1.5; medians of 3)\n")
               .arg(median(ours), 0, 'f', 2)
               .arg(3600.0 / median(ours), 0, 'f', 0)
               .arg(median(theirs), 0, 'f', 2)
               .arg(median(ours) / median(theirs), 0, 'f', 2);
    out << QString("CPU of the AVI copy (runs 2 and 3 onto the last run's file): %1 s "
                   "(highest %2 s); ffmpeg -c copy %3 s; ratio %4 (medians of 3; the whole "
                   "process, so other library threads count too)\n")
               .arg(median(oursCpu), 0, 'f', 2)
               .arg(*std::max_element(oursCpu.begin(), oursCpu.end()), 0, 'f', 2)
               .arg(median(theirsCpu), 0, 'f', 2)
               .arg(median(oursCpu) / median(theirsCpu), 0, 'f', 2);

    // Four windows at eight times the recorded pace.
    QWidget top;
    top.resize(960, 540);
    std::vector<TestPlaySurface*> surfaces;
    for (int i = 0; i < 4; ++i) {
        auto* s = new TestPlaySurface(&top, QSize(478, 268));
        s->move((i % 2) * 480, (i / 2) * 270);
        surfaces.push_back(s);
    }
    top.show();
    if (!QTest::qWaitForWindowExposed(&top)) {
        out << "the play windows did not show\n";
        Telvo_Client_UnInit();
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        Telvo_Client_CreatePlayWindow(i, surfaces[size_t(i)]->handle(), 1);
        for (int step = 0; step < 3; ++step)
            Telvo_Client_FastPlayback(i);
        Telvo_Client_PlaybackByTime(i, i, begin, begin + 3600, nullptr, nullptr, 0);
    }
    (void)QTest::qWaitFor(signalled, 2000); // past the first key frames
    int shownBefore = 0;
    for (TestPlaySurface* s : surfaces)
        shownBefore += s->presentedCount();
    qint64 sentBefore = 0;
    for (int i = 0; i < 4; ++i) {
        for (const QJsonValue& v : sim.control().streams(i))
            sentBefore += v.toObject().value("framesSent").toVariant().toLongLong();
    }
    (void)QTest::qWaitFor(signalled, seconds * 1000);
    int shown = -shownBefore;
    for (TestPlaySurface* s : surfaces)
        shown += s->presentedCount();
    qint64 sent = -sentBefore;
    int speed = 0;
    for (int i = 0; i < 4; ++i) {
        for (const QJsonValue& v : sim.control().streams(i)) {
            sent += v.toObject().value("framesSent").toVariant().toLongLong();
            speed = v.toObject().value("speed").toInt();
        }
    }
    out << QString("4 windows at speed 0x%1 for %2 s: %3 frames shown of %4 sent (%5)\n")
               .arg(speed, 0, 16)
               .arg(seconds)
               .arg(shown)
               .arg(sent)
               .arg(sent > 0 ? double(shown) / double(sent) : 0.0, 0, 'f', 3);
    for (int i = 0; i < 4; ++i)
        Telvo_Client_StopPlayback(i, 1);
    Telvo_Client_UnInit();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Ended by a signal, it stops measuring and cleans up.
    kova::platform::QuitOnSignal quitOnSignal([] {});
    QTextStream out(stdout);
    const int seconds = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 10;
    const bool index = benchIndex(out);
    out.flush();
    const bool avi = !signalled() && benchAviAndSpeed(out, seconds);
    return index && avi ? 0 : 1;
}
