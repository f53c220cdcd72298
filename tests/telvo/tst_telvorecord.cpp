// Capture and recording on the PC: a capture writes a decodable picture of
// the stream's size and answers 2/3; the picture store records, finds and
// deletes pictures (and only its own files); a record plan makes a window
// record its device's main stream into a file FFmpeg reads back frame for
// frame; a stream that breaks off or changes device ends its file there, a
// device's clock being set does not, and a device that goes offline or leaves
// the window ends it at once; a full
// disk ends recording with events instead of failing quietly, or, when the
// settings say so, gives up its earliest recording and records on; a record
// disk with room that keeps no file is passed over, and with no other disk the
// recording ends with the same events, as it does when the disk is unmounted
// (nothing is written in the empty folder it leaves). Recordings that end while the
// library's store cannot be written are listed once it can. A recording stays with
// its device when devices change windows. A record disk that does not answer ends
// the recording with the same events, and it goes on once the disk answers again.
// A recording stays with its device when devices change windows. A file already
// there under a recording's name is never written over, and a plan over midnight
// records on both sides of it.
#include "DeviceLogin.h"
#include "PausableDisk.h"
#include "StoreRefusal.h"
#include "TmpfsDisk.h"
#include "TwoLiveWindows.h"
#include "tests/common/PlantedFiles.h"
#include "tests/support/TimeZoneForTest.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Reads an H.264 file back with libavformat and libavcodec: packets read
// and pictures decoded, or -1 when FFmpeg cannot open it.
QPair<int, int> readBack(const QString& path, QSize* size)
{
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return {-1, -1};
    avformat_find_stream_info(fmt, nullptr);
    const int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(ctx, fmt->streams[video]->codecpar);
    ctx->thread_count = 1;
    avcodec_open2(ctx, codec, nullptr);
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int packets = 0, pictures = 0;
    auto drain = [&] {
        while (avcodec_receive_frame(ctx, frame) == 0) {
            ++pictures;
            *size = QSize(frame->width, frame->height);
        }
    };
    while (av_read_frame(fmt, pkt) >= 0) {
        if (pkt->stream_index == video) {
            ++packets;
            avcodec_send_packet(ctx, pkt);
            drain();
        }
        av_packet_unref(pkt);
    }
    avcodec_send_packet(ctx, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
    avformat_close_input(&fmt);
    return {packets, pictures};
}

// rw------- (Qt names the owner's bits twice: as owner and as the user).
const QFileDevice::Permissions kMediaFilePermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Makes the folder's "KovaRecord", as if recordings were there, a folder no file
// can be made in: a read-only file system when run as root (whom a folder's modes
// do not stop), else by its modes. Returns what undoes it; empty when it cannot.
std::function<void()> makeRecordingsReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray records = path + "/KovaRecord";
    if (::geteuid() != 0) {
        if (::mkdir(records.constData(), 0700) != 0 || ::chmod(records.constData(), 0555) != 0)
            return {};
        return [records] { ::chmod(records.constData(), 0700); };
    }
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, "size=1g,mode=0700") != 0)
        return {};
    const std::function<void()> unmount = [path] { ::umount2(path.constData(), MNT_DETACH); };
    if (::mkdir(records.constData(), 0700) != 0 ||
        ::mount("tmpfs", path.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        unmount();
        return {};
    }
    return unmount;
}

// Switches a window's plan off without looking at the answer: for the scope guards
// that leave no plan on for the tests after, however a test ends.
void switchPlanOff(int window)
{
    const Telvo_RecordPlan off = recordPlanFor(window, false);
    Telvo_Client_SetRecordPlan(&off);
}

} // namespace

class TelvoRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void captureWritesTheCurrentPicture();
    void pictureStoreFindsAndDeletesItsPictures();
    void pictureIsListedAtTheTimeItWasTaken();
    void recordingIsReadBackFrameForFrame();
    void planRecordsOnlyOnItsDays();
    void breakInTheStreamEndsTheFile_data();
    void breakInTheStreamEndsTheFile();
    void deviceClockStepKeepsTheRecording();
    void goneDeviceEndsTheRecording_data();
    void goneDeviceEndsTheRecording();
    void fullDiskEndsRecordingWithEvents();
    void fullDiskGivesUpTheEarliestRecording();
    void fullDiskGoesOnOnTheNextRecordDisk_data();
    void fullDiskGoesOnOnTheNextRecordDisk();
    void unwritableRecordDiskIsPassedOver_data();
    void unwritableRecordDiskIsPassedOver();
    void unmountedRecordDiskIsPassedOver_data();
    void unmountedRecordDiskIsPassedOver();
    void diskMountedAfterThePathWasGivenIsRecordedTo();
    void recordingsTheStoreRefusedAreListedLater();
    void recordDiskThatDoesNotAnswerEndsTheRecording();
    void recordOfThisPcStaysWithItsDevice_data();
    void recordOfThisPcStaysWithItsDevice();
    void recordingNeverWritesOverAFileOfItsName();
    void plantedDayFolderStopsRecordingWithItsReason_data();
    void plantedDayFolderStopsRecordingWithItsReason();
    void withoutARecordDiskTheOperatorIsToldWhereRecordingsGo();
    void capturePathOpenToOthersIsRefused_data();
    void capturePathOpenToOthersIsRefused();
    void planOverMidnightRecordsOnBothSides_data();
    void planOverMidnightRecordsOnBothSides();

private:
    TelvoEventRecorder::Predicate recordState(int window, int state)
    {
        return [window, state](const TelvoEvent& e) {
            return e.is(WindowEvent::Recording) && e.value == window && e.extra == state;
        };
    }

    // Records the window into the folder; true once the recording began.
    bool startRecording(const QString& folder, int window)
    {
        return startRecording(folder, recordPlanFor(window, true));
    }
    // The same with a plan of the test's own, which must be on now.
    bool startRecording(const QString& folder, const Telvo_RecordPlan& plan)
    {
        const Telvo_RecordSettings settings = recordSettingsInto(folder);
        if (Telvo_Client_SetRecordSettings(&settings) != TELVO_OK)
            return false;
        m_live.events.clear();
        return Telvo_Client_SetRecordPlan(&plan) == TELVO_OK &&
               m_live.events.waitFor(recordState(plan.channel, 1), 15000);
    }

    // True once the window has recorded that many frames more.
    static bool recordsMoreFrames(int window, uint64_t count)
    {
        const uint64_t from = windowStats(window).recordedFrames;
        return QTest::qWaitFor([&] { return windowStats(window).recordedFrames >= from + count; },
                               30000);
    }

    // Pictures drawn 2 s or more after their device sent them, by its clock.
    static uint64_t picturesTwoSecondsLate()
    {
        std::vector<uint64_t> latency(2001);
        Telvo_Debug_GetLatencyHistogram(latency.data(), int(latency.size()));
        return latency.back();
    }

    // Whether the emulator's device was asked to play back from `from` since its requests
    // were cleared.
    bool playbackAsked(int device, qint64 from) const
    {
        for (const QJsonValue& v : m_live.sim.control().requests(device)) {
            const QJsonObject r = v.toObject();
            if (r.value("op").toString() == QLatin1String("playback-start") &&
                qint64(r.value("from").toDouble()) == from)
                return true;
        }
        return false;
    }

    TwoLiveWindows m_live;
    QTemporaryDir m_records;
};

void TelvoRecordTest::initTestCase()
{
    m_live.open();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Telvo_Client_StartPreview(1, 1), int(TELVO_OK)); // window 1 shows the extra stream
}

void TelvoRecordTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void TelvoRecordTest::captureWritesTheCurrentPicture()
{
    QTemporaryDir captures;
    QByteArray folder = captures.path().toUtf8();
    QCOMPARE(Telvo_Client_SetCapturePath(folder.data(), folder.size() + 1, 1), int(TELVO_OK));
    char back[256] = {};
    QCOMPARE(Telvo_Client_SetCapturePath(back, sizeof(back), 0), int(TELVO_OK));
    QCOMPARE(QByteArray(back), folder);

    // A window without video has nothing to capture.
    QCOMPARE(Telvo_Client_CapturePicture(7, 0, 0, 0), int(TELVO_ERR_FAILED));

    QTRY_VERIFY_WITH_TIMEOUT(m_live.surface[0]->presentedCount() > 0, 30000);
    m_live.events.clear();
    QCOMPARE(Telvo_Client_CapturePicture(0, 0, 0, 3), int(TELVO_OK));
    TelvoEvent e;
    QVERIFY(m_live.events.waitFor(
        [](const TelvoEvent& ev) { return ev.is(WindowEvent::CaptureWritten); }, 15000, &e));
    QCOMPARE(e.device, m_live.device[0]);
    QCOMPARE(e.window, 0);
    QCOMPARE(e.value, int(TELVO_OK));
    QCOMPARE(e.extra, 3); // the kind given
    const QString path = QString::fromUtf8(e.data);
    QVERIFY(path.startsWith(captures.path()));
    // Pictures and recordings: the user alone.
    QCOMPARE(int(QFileInfo(path).permissions()), int(kMediaFilePermissions));
    QImage picture;
    QVERIFY2(picture.load(path), qPrintable(path));
    QCOMPARE(picture.size(), QSize(704, 576)); // the stream's size, not the window's
    QImage reference;
    QVERIFY(reference.loadFromData(m_live.sim.control().picturePng(0, 0, 0), "PNG"));
    QVERIFY(blockAgreement(picture, reference) > 0.8);
}

void TelvoRecordTest::pictureStoreFindsAndDeletesItsPictures()
{
    QTemporaryDir folder;
    const QString stored = folder.filePath("stored.jpg");
    const QString foreign = folder.filePath("foreign.jpg");
    for (const QString& f : {stored, foreign}) {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(f));
    }
    QCOMPARE(
        Telvo_Client_SaveCatchImagePicInfo(1, m_live.device[1], stored.toUtf8().constData(), 1),
        int(TELVO_OK));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    Telvo_PictureInfo found[4] = {};
    QCOMPARE(Telvo_Client_QueryLocalPicInfoByKey(2, now - 60, now + 60, found, 4, 1), 1);
    QCOMPARE(QString::fromUtf8(found[0].path), stored);
    QCOMPARE(found[0].channel, 2);
    QCOMPARE(found[0].kind, 1);
    QVERIFY(QByteArray(found[0].deviceName).startsWith("DevSim"));
    QCOMPARE(Telvo_Client_QueryLocalPicInfoByKey(1, now - 60, now + 60, found, 4, 0), 0);
    QCOMPARE(Telvo_Client_QueryLocalPicInfoByKey(0, now - 60, now + 60, found, 4, 2), 0);

    // Only pictures of the store are deleted, with their files.
    m_live.events.clear();
    const QByteArray a = stored.toUtf8(), b = foreign.toUtf8();
    const char* paths[] = {a.constData(), b.constData()};
    QCOMPARE(Telvo_Client_DeleteImagePicture(paths, 2), int(TELVO_OK));
    TelvoEvent e;
    QVERIFY(m_live.events.waitFor(
        [](const TelvoEvent& ev) { return ev.is(PicturesEvent::Deleted); }, 10000, &e));
    QCOMPARE(e.value, 0); // the foreign path was not the store's
    QVERIFY(!QFile::exists(stored));
    QVERIFY(QFile::exists(foreign));
    QCOMPARE(Telvo_Client_QueryLocalPicInfoByKey(0, now - 60, now + 60, found, 4, 0), 0);
}

void TelvoRecordTest::pictureIsListedAtTheTimeItWasTaken()
{
    // Taken just before midnight, kept after it: listed on the day it was taken.
    QTemporaryDir folder;
    const QString path = folder.filePath("taken-yesterday.jpg");
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(path));
    const QDateTime taken(QDate::currentDate().addDays(-1), QTime(23, 59, 58));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(taken, QFileDevice::FileModificationTime));
    }
    QCOMPARE(Telvo_Client_SaveCatchImagePicInfo(0, m_live.device[0], path.toUtf8().constData(), 1),
             int(TELVO_OK));

    const qint64 yesterday = taken.date().startOfDay().toSecsSinceEpoch();
    Telvo_PictureInfo found[4] = {};
    QCOMPARE(Telvo_Client_QueryLocalPicInfoByKey(1, yesterday, yesterday + 86399, found, 4, 1), 1);
    QCOMPARE(QString::fromUtf8(found[0].path), path);
    const QDateTime listed(QDate(found[0].year, found[0].month, found[0].day),
                           QTime(found[0].hour, found[0].minute, found[0].second));
    QCOMPARE(listed, taken);
    const qint64 today = QDate::currentDate().startOfDay().toSecsSinceEpoch();
    QCOMPARE(Telvo_Client_QueryLocalPicInfoByKey(1, today, today + 86399, found, 4, 1), 0);

    const QByteArray p = path.toUtf8();
    const char* paths[] = {p.constData()};
    QCOMPARE(Telvo_Client_DeleteImagePicture(paths, 1), int(TELVO_OK));
    QVERIFY(!QFile::exists(path));
}

void TelvoRecordTest::planRecordsOnlyOnItsDays()
{
    // The plans are for today's weekday: begun in the day's last minute, the
    // test waits for the next day.
    if (QTime::currentTime() >= QTime(23, 59, 0)) {
        const QDate lastDay = QDate::currentDate();
        QVERIFY(QTest::qWaitFor([lastDay] { return QDate::currentDate() != lastDay; }, 65000));
    }
    // However it ends, both plans are off for the tests after it.
    const auto plansOff = qScopeGuard([] {
        switchPlanOff(0);
        switchPlanOff(1);
    });
    const int today = QDate::currentDate().dayOfWeek(); // 1 Monday .. 7 Sunday
    const uint16_t todayBit = uint16_t(1u << today);
    const uint16_t everyWeekDay = 0xFE;
    QTemporaryDir folder; // the other tests read back every file of theirs
    const Telvo_RecordSettings settings = recordSettingsInto(folder.path());
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    m_live.events.clear();
    Telvo_RecordPlan notToday = recordPlanFor(1, true);
    notToday.mode = uint16_t(everyWeekDay & ~todayBit);
    Telvo_RecordPlan onlyToday = recordPlanFor(0, true);
    onlyToday.mode = todayBit;
    QCOMPARE(Telvo_Client_SetRecordPlan(&notToday), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetRecordPlan(&onlyToday), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(0, 1), 15000));
    const uint64_t before = windowStats(1).recordedFrames;
    // Both plans were looked at together; window 0 goes on for a while.
    QVERIFY(recordsMoreFrames(0, 50));
    QCOMPARE(Telvo_Client_isRecording(1), 0);
    QCOMPARE(windowStats(1).recordedFrames, before);

    const Telvo_RecordPlan off = recordPlanFor(0, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(0, 0), 15000));
    const Telvo_RecordPlan offToo = recordPlanFor(1, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&offToo), int(TELVO_OK));
}

void TelvoRecordTest::recordingIsReadBackFrameForFrame()
{
    const int window = 1; // shows the extra stream; records the main stream
    QVERIFY(startRecording(m_records.path(), window));
    QCOMPARE(Telvo_Client_isRecording(window), 1);
    QCOMPARE(Telvo_Client_isRecording(0), 0);
    // Two streams from the device now: extra for the window, main for the file.
    QTRY_COMPARE_WITH_TIMEOUT(emulatorStreams(m_live.sim, window).size(), 2, 30000);
    QVERIFY(QTest::qWaitFor([&] { return windowStats(window).recordedFrames >= 60; }, 30000));

    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(window, 0), 15000));
    QCOMPARE(Telvo_Client_isRecording(window), 0);
    const int written = static_cast<int>(windowStats(window).recordedFrames);
    QTRY_COMPARE_WITH_TIMEOUT(emulatorStreams(m_live.sim, window).size(), 1, 30000);

    // One file, or more where the device, starved on a busy machine, left a break.
    const QStringList files = recordFilesIn(m_records.path()); // sorted
    QVERIFY(!files.isEmpty());
    QPair<int, int> counts(0, 0);
    for (const QString& file : files) {
        QVERIFY(file.contains("/KovaRecord/"));
        QCOMPARE(int(QFileInfo(file).permissions()), int(kMediaFilePermissions));
        QSize size;
        const QPair<int, int> read = readBack(file, &size);
        counts.first += read.first;
        counts.second += read.second;
        QCOMPARE(size, QSize(704, 576));
    }
    QCOMPARE(counts.first, written);  // every frame written is read back
    QCOMPARE(counts.second, written); // and decodes

    // The closed file is in today's records, as a record on this PC under its window.
    const QDate today = QDate::currentDate();
    const int date = dateNumber(today);
    const Telvo_RecordInfo* records = nullptr;
    const int n = Telvo_Client_QureyRecordByDate(date, &records);
    QVERIFY(n >= 1 && records);
    QCOMPARE(Telvo_Client_CountRecordByDate(date), n);
    const Telvo_RecordInfo* local = nullptr;
    for (int i = 0; i < n; ++i)
        if (records[i].source == 0 && QString::fromUtf8(records[i].path) == files.first())
            local = &records[i];
    QVERIFY(local);
    QCOMPARE(local->channel, window);
    QCOMPARE(local->recordType, 3);
    QVERIFY(local->end >= local->begin + 1);
    QCOMPARE(local->sizeKB, int((QFileInfo(files.first()).size() + 1023) / 1024));
}

void TelvoRecordTest::breakInTheStreamEndsTheFile_data()
{
    QTest::addColumn<bool>("swapWindows"); // else the device stops sending for 1.5 s
    QTest::addColumn<int>("minimumGap");   // seconds between the two records
    QTest::newRow("the device goes quiet as long as a restart") << false << 1;
    QTest::newRow("the window now shows the other device") << true << 0;
}

void TelvoRecordTest::breakInTheStreamEndsTheFile()
{
    QFETCH(bool, swapWindows);
    QFETCH(int, minimumGap);
    QTemporaryDir folder;
    const QDate firstDay = QDate::currentDate(); // the test may run past midnight
    const int window = 0;
    QVERIFY(startRecording(folder.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));

    if (swapWindows) {
        Telvo_Client_ChangedDeviceByWnd(0, 1);
    } else {
        QVERIFY(m_live.sim.control().streamFault(0, "stall", 1, 1500));
    }
    QTRY_VERIFY_WITH_TIMEOUT(recordFilesIn(folder.path()).size() == 2, 30000);
    QVERIFY(recordsMoreFrames(window, 30));
    m_live.events.clear(); // the break itself ended a recording too
    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(window, 0), 15000));
    if (swapWindows)
        Telvo_Client_ChangedDeviceByWnd(0, 1);

    // Two records of the window that do not overlap, each file whole.
    QList<Telvo_RecordInfo> ours;
    for (const Telvo_RecordInfo& record : localRecordsFrom(firstDay))
        if (QString::fromUtf8(record.path).startsWith(folder.path()))
            ours << record;
    QCOMPARE(ours.size(), 2);
    std::sort(ours.begin(), ours.end(), [](const Telvo_RecordInfo& a, const Telvo_RecordInfo& b) {
        return a.begin < b.begin;
    });
    QVERIFY2(ours[1].begin - ours[0].end >= minimumGap,
             qPrintable(QString("the first record ends at %1, the second begins at %2")
                            .arg(ours[0].end)
                            .arg(ours[1].begin)));
    for (const Telvo_RecordInfo& r : ours) {
        QSize size;
        const QPair<int, int> counts = readBack(QString::fromUtf8(r.path), &size);
        QVERIFY(counts.first > 0);
        QCOMPARE(counts.second, counts.first);
    }
}

void TelvoRecordTest::deviceClockStepKeepsTheRecording()
{
    QTemporaryDir folder;
    const int window = 0;
    const long device = m_live.device[window];
    // However it ends, the device keeps this PC's time for the tests after it.
    const auto restore = qScopeGuard([&] {
        Telvo_Client_SetDeviceTime(device, TELVO_DEVICE_TIME_NOW);
        switchPlanOff(window);
    });
    // The device's clock 3 s behind: its frames come stamped by it.
    const uint64_t lateBefore = picturesTwoSecondsLate();
    QCOMPARE(Telvo_Client_SetDeviceTime(device, QDateTime::currentSecsSinceEpoch() - 3),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(picturesTwoSecondsLate() >= lateBefore + 25, 30000);

    const uint64_t writtenBefore = windowStats(window).recordedFrames;
    QVERIFY(startRecording(folder.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));
    // The daily sync: the device's clock 3 s forward.
    QCOMPARE(Telvo_Client_SetDeviceTime(device, TELVO_DEVICE_TIME_NOW), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_live.sim.control().deviceClock(window) >= QDateTime::currentSecsSinceEpoch() - 1, 15000);
    QVERIFY(recordsMoreFrames(window, 60));
    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(window, 0), 15000));
    const int written = int(windowStats(window).recordedFrames - writtenBefore);

    // One file, every frame written in it: none dropped while a new file waited
    // for a key frame.
    const QStringList files = recordFilesIn(folder.path());
    QCOMPARE(files.size(), 1);
    QSize size;
    const QPair<int, int> counts = readBack(files.first(), &size);
    QCOMPARE(counts.first, written);
    QCOMPARE(counts.second, written);
}

void TelvoRecordTest::goneDeviceEndsTheRecording_data()
{
    QTest::addColumn<bool>("removeDevice"); // else the emulator stops
    QTest::newRow("the device goes offline") << false;
    QTest::newRow("the device is removed from the window") << true;
}

void TelvoRecordTest::goneDeviceEndsTheRecording()
{
    QFETCH(bool, removeDevice);
    QTemporaryDir folder;
    const QDate firstDay = QDate::currentDate(); // the test may run past midnight
    const int window = 1; // the last window: a removal moves no other device into it
    const QByteArray key = m_live.sim.addressKey(window).toUtf8();
    // However the row ends, the tests after it find both devices back and logged in,
    // and the window's plan off and its recording ended. Switched off only after the
    // device came back, the plan would first record again, and a plan the next row
    // switches on before the recorder looks would go on in that file: no start.
    const auto restore = qScopeGuard([&] {
        switchPlanOff(window);
        if (!m_live.sim.isRunning())
            m_live.sim.start();
        if (Telvo_Client_GetDeviceIDByWnd(window) == 0)
            m_live.device[window] = addDevice(m_live.sim, window);
        for (long device : m_live.device) {
            if (!waitLoggedIn(device))
                qWarning() << "device" << device << "did not log in again";
        }
        if (!QTest::qWaitFor([window] { return Telvo_Client_isRecording(window) == 0; }, 15000))
            qWarning() << "window" << window << "still records";
    });
    QVERIFY(startRecording(folder.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));

    m_live.events.clear();
    if (removeDevice) {
        QCOMPARE(Telvo_Client_RemoveDeviceByID(key.constData(), window), int(TELVO_OK));
    } else {
        QVERIFY(m_live.sim.stop());
        QVERIFY(m_live.events.waitFor(offline(m_live.device[window]), 5000));
    }
    // No picture comes any more: the recording ends now, not when one comes again.
    QVERIFY(m_live.events.waitFor(recordState(window, 0), 5000));
    QCOMPARE(Telvo_Client_isRecording(window), 0);
    const auto ours = [&folder, firstDay] {
        QList<Telvo_RecordInfo> records;
        for (const Telvo_RecordInfo& record : localRecordsFrom(firstDay))
            if (QString::fromUtf8(record.path).startsWith(folder.path()))
                records << record;
        return records;
    };
    // Entered, and listed while its device is in the list.
    const QList<Telvo_RecordInfo> ended = ours();
    QCOMPARE(ended.size(), removeDevice ? 0 : 1);
    const QStringList written = recordFilesIn(folder.path());
    QCOMPARE(written.size(), 1);
    QSize size;
    const QPair<int, int> counts = readBack(written.first(), &size);
    QVERIFY(counts.first > 0);
    QCOMPARE(counts.second, counts.first);

    // Back in its window, the device records again into a new file.
    if (removeDevice) {
        m_live.device[window] = addDevice(m_live.sim, window);
        QVERIFY(m_live.device[window] > 0);
    } else {
        QVERIFY2(m_live.sim.start(), qPrintable(m_live.sim.errorString()));
        QVERIFY(waitLoggedIn(m_live.device[1 - window]));
    }
    QVERIFY(waitLoggedIn(m_live.device[window]));
    QVERIFY(m_live.events.waitFor(recordState(window, 1), 30000));
    QTRY_VERIFY_WITH_TIMEOUT(recordFilesIn(folder.path()).size() == 2, 30000);
    // The first recording under its window (the second is still being written).
    const QList<Telvo_RecordInfo> listed = ours();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(QString::fromUtf8(listed.first().path), written.first());
    QCOMPARE(listed.first().channel, window);
}

void TelvoRecordTest::plantedDayFolderStopsRecordingWithItsReason_data()
{
    QTest::addColumn<int>("plant");
    QTest::addColumn<QString>("reason");
    QTest::newRow("day folder of another account")
        << int(planted::Case::OtherOwnerFolder) << QStringLiteral("it belongs to another user");
    QTest::newRow("day folder everybody can write to")
        << int(planted::Case::OpenFolder) << QStringLiteral("other users can write to it");
    QTest::newRow("day folder is a link")
        << int(planted::Case::FolderIsLink) << QStringLiteral("it is a link");
}

void TelvoRecordTest::plantedDayFolderStopsRecordingWithItsReason()
{
    // Another account made today's folder before the recording (or put a link there):
    // it could take the recordings away while they are written.
    QFETCH(int, plant);
    QFETCH(QString, reason);
    QTemporaryDir disk;
    QVERIFY(QDir().mkpath(disk.filePath(QStringLiteral("KovaRecord"))));
    const QString day = disk.filePath(QStringLiteral("KovaRecord/") +
                                      QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QTemporaryDir elsewhere;
    planted::Scene scene(elsewhere.path(), day);
    PLANT_OR_SKIP(scene, planted::Case(plant), QString());

    const Telvo_RecordSettings settings = recordSettingsInto(disk.path());
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    m_live.events.clear();
    const Telvo_RecordPlan on = recordPlanFor(0, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
    // The operator is told which folder and why, and nothing is recorded.
    TelvoEvent message;
    QVERIFY(m_live.events.waitFor([](const TelvoEvent& e) { return e.is(MessageEvent::Text); },
                                  15000, &message));
    QVERIFY2(message.data.contains("Recording stopped") && message.data.contains(day.toUtf8()) &&
                 message.data.contains(reason.toUtf8()),
             message.data.constData());
    QCOMPARE(Telvo_Client_isRecording(0), 0);
    QCOMPARE(m_live.events.count(recordState(0, 1)), 0);
    QVERIFY(scene.operatorUntouched());
    QCOMPARE(scene.written(planted::Case(plant), QString()), QStringList());

    const Telvo_RecordPlan off = recordPlanFor(0, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
}

void TelvoRecordTest::withoutARecordDiskTheOperatorIsToldWhereRecordingsGo()
{
    // No record disk is chosen: recordings go to the program's own record folder, and
    // the operator is told where, once.
    QTemporaryDir fallback;
    QByteArray folder = fallback.path().toUtf8();
    char before[TELVO_PATH_MAX] = {};
    QCOMPARE(Telvo_Client_RecordPath(before, sizeof before, 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_RecordPath(folder.data(), folder.size() + 1, 1), int(TELVO_OK));
    const auto restore = qScopeGuard([&before] {
        switchPlanOff(0);
        Telvo_Client_RecordPath(before, sizeof before, 1);
    });
    Telvo_RecordSettings settings = recordSettingsInto(QStringList(), 0);
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    m_live.events.clear();
    const Telvo_RecordPlan on = recordPlanFor(0, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(0, 1), 15000));
    TelvoEvent message;
    QVERIFY(m_live.events.waitFor([](const TelvoEvent& e) { return e.is(MessageEvent::Text); },
                                  5000, &message));
    QCOMPARE(message.data, "No record disk is chosen: recordings go to " + folder + "/KovaRecord");
    QVERIFY(recordsMoreFrames(0, 25));
    QVERIFY(!recordFilesIn(fallback.path()).isEmpty());
    QCOMPARE(m_live.events.count([](const TelvoEvent& e) { return e.is(MessageEvent::Text); }), 1);
}

void TelvoRecordTest::capturePathOpenToOthersIsRefused_data()
{
    planted::addFolderRows();
}

void TelvoRecordTest::capturePathOpenToOthersIsRefused()
{
    // A capture folder another account can plant into is not taken.
    QFETCH(int, plant);
    const auto c = planted::Case(plant);
    QTemporaryDir root;
    planted::Scene scene(root.path());
    PLANT_OR_SKIP(scene, c, QStringLiteral("any.jpg"));
    char before[256] = {};
    QCOMPARE(Telvo_Client_SetCapturePath(before, sizeof(before), 0), int(TELVO_OK));
    QByteArray folder = scene.place().toUtf8();
    m_live.events.clear();
    QCOMPARE(Telvo_Client_SetCapturePath(folder.data(), folder.size() + 1, 1),
             int(TELVO_ERR_FAILED));
    TelvoEvent message;
    QVERIFY(m_live.events.waitFor([](const TelvoEvent& e) { return e.is(MessageEvent::Text); },
                                  5000, &message));
    QVERIFY2(message.data.contains(folder), message.data.constData());
    char now[256] = {};
    QCOMPARE(Telvo_Client_SetCapturePath(now, sizeof(now), 0), int(TELVO_OK));
    QCOMPARE(QByteArray(now), QByteArray(before)); // the folder in use stays
    QVERIFY(scene.operatorUntouched());
}

void TelvoRecordTest::fullDiskEndsRecordingWithEvents()
{
    QTemporaryDir folder;
    const int window = 0;
    QVERIFY(startRecording(folder.path(), window));

    // The disk is now "full": less free space than the reserve.
    m_live.events.clear();
    Telvo_RecordSettings settings = recordSettingsInto(folder.path(), 1 << 30);
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(window, 0), 15000));
    TelvoEvent message;
    QVERIFY(m_live.events.waitFor([](const TelvoEvent& e) { return e.is(MessageEvent::Text); },
                                  10000, &message));
    QVERIFY(message.data.contains("full"));
    QCOMPARE(Telvo_Client_isRecording(window), 0);
    // It stays stopped; the file written so far is whole. The recorder looks at its
    // plans every second: a recorder that started again would have done so by now.
    QTest::qWait(1500);
    QCOMPARE(m_live.events.count(recordState(window, 1)), 0);
    const QStringList files = recordFilesIn(folder.path());
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        QSize size;
        const QPair<int, int> counts = readBack(file, &size);
        QVERIFY(counts.first > 0);
        QCOMPARE(counts.second, counts.first);
    }

    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
}

void TelvoRecordTest::fullDiskGivesUpTheEarliestRecording()
{
    QTemporaryDir folder;
    const QDate firstDay = QDate::currentDate(); // the test may run past midnight
    const int window = 0;
    QVERIFY(startRecording(folder.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));
    // The device goes quiet: its first recording ends, the next begins.
    QVERIFY(m_live.sim.control().streamFault(0, "stall", 1, 1500));
    QTRY_VERIFY_WITH_TIMEOUT(recordFilesIn(folder.path()).size() == 2, 30000);
    const QString earliest = recordFilesIn(folder.path()).first();
    const QString writing = recordFilesIn(folder.path()).last();
    // The earliest takes 64 MB of the disk.
    QFile grown(earliest);
    QVERIFY(grown.open(QIODevice::Append));
    const QByteArray megabyte(1024 * 1024, '\0');
    for (int i = 0; i < 64; ++i)
        QCOMPARE(grown.write(megabyte), qint64(megabyte.size()));
    grown.close();

    // The disk is now 16 MB short of its reserve, and the settings overwrite. (Other
    // programs writing or freeing space meanwhile may call for a second go.)
    m_live.events.clear();
    bool givenUp = false;
    for (int attempt = 0; attempt < 3 && !givenUp; ++attempt) {
        const int freeMB = int(QStorageInfo(folder.path()).bytesAvailable() / (1024 * 1024));
        Telvo_RecordSettings settings = recordSettingsInto(folder.path(), freeMB + 16);
        settings.flag = 1;
        QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
        givenUp = QTest::qWaitFor([&] { return !QFile::exists(earliest); }, 5000);
    }
    QVERIFY(givenUp);
    for (const Telvo_RecordInfo& record : localRecordsFrom(firstDay))
        QVERIFY(QString::fromUtf8(record.path) != earliest);

    // Recording went on into the file it was writing, without a stop.
    QVERIFY(recordsMoreFrames(window, 30));
    QCOMPARE(Telvo_Client_isRecording(window), 1);
    QCOMPARE(recordFilesIn(folder.path()), QStringList{writing});
    QCOMPARE(m_live.events.count(recordState(window, 0)), 0);
    QCOMPARE(m_live.events.count([](const TelvoEvent& e) { return e.is(MessageEvent::Text); }), 0);

    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
}

void TelvoRecordTest::fullDiskGoesOnOnTheNextRecordDisk_data()
{
    QTest::addColumn<int>("flag"); // when the disks are full: 0 stop, 1 overwrite
    QTest::newRow("settings say stop") << 0;
    QTest::newRow("settings say overwrite") << 1;
}

void TelvoRecordTest::fullDiskGoesOnOnTheNextRecordDisk()
{
    // Two record disks: the one written to fills up, the other has room. Recording
    // goes on on the other, and nothing is given up on the full one.
    QFETCH(int, flag);
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        QSKIP("no second file system (/dev/shm) to record on");
    QTemporaryDir first(QStringLiteral("/dev/shm/kova-record-XXXXXX"));
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    const auto freeMB = [](const QTemporaryDir& d) {
        return QStorageInfo(d.path()).bytesAvailable() / (1024 * 1024);
    };
    if (QStorageInfo(first.path()).device() == QStorageInfo(second.path()).device())
        QSKIP("the temporary folder and /dev/shm are one file system");
    const bool firstFills = freeMB(first) < freeMB(second);
    const QTemporaryDir& full = firstFills ? first : second;
    const QTemporaryDir& roomy = firstFills ? second : first;
    const int window = 0;
    // The plan the test before switched off has ended its file: a plan switched off
    // and on again before the recorder looks would go on in that file.
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);
    auto planOffOnFailure = qScopeGuard([window] { switchPlanOff(window); });
    QVERIFY(startRecording(full.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));
    const QStringList written = recordFilesIn(full.path());
    QVERIFY(!written.isEmpty());

    m_live.events.clear();
    const int reserveMB = int(freeMB(full)) + 16;
    if (freeMB(roomy) < reserveMB + 512)
        QSKIP("the second file system has too little room beside the reserve");
    Telvo_RecordSettings settings = recordSettingsInto({full.path(), roomy.path()}, reserveMB);
    settings.flag = flag;
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(!recordFilesIn(roomy.path()).isEmpty(), 30000);
    QVERIFY(recordsMoreFrames(window, 30));
    QCOMPARE(Telvo_Client_isRecording(window), 1);
    QCOMPARE(m_live.events.count([](const TelvoEvent& e) { return e.is(MessageEvent::Text); }), 0);
    for (const QString& file : written)
        QVERIFY2(QFileInfo::exists(file), qPrintable(file));

    planOffOnFailure.dismiss();
    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
}

void TelvoRecordTest::unwritableRecordDiskIsPassedOver_data()
{
    QTest::addColumn<bool>("readOnly");   // else its "KovaRecord" is a plain file
    QTest::addColumn<bool>("secondDisk"); // a second record disk with room
    QTest::addColumn<int>("flag");        // when the disks are full: 0 stop, 1 overwrite
    QTest::newRow("takes no folder") << false << true << 0;
    QTest::newRow("cannot be written") << true << true << 0;
    QTest::newRow("the only disk takes no folder") << false << false << 0;
    QTest::newRow("the only disk cannot be written") << true << false << 0;
    QTest::newRow("the only disk takes no folder, settings say overwrite") << false << false << 1;
    QTest::newRow("the only disk cannot be written, settings say overwrite") << true << false << 1;
}

void TelvoRecordTest::unwritableRecordDiskIsPassedOver()
{
    // The first record disk has room but keeps no recording. Recording goes on on
    // the next disk with room; without one it ends with the full-disk events, not
    // silently.
    QFETCH(bool, readOnly);
    QFETCH(bool, secondDisk);
    QFETCH(int, flag);
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    std::function<void()> writableAgain;
    if (readOnly) {
        writableAgain = makeRecordingsReadOnly(first.path());
        if (!writableAgain)
            QSKIP("no folder can be made read-only here (root without mounts)");
    } else {
        QFile plain(first.filePath(QStringLiteral("KovaRecord")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    const auto undo = qScopeGuard([&] {
        if (writableAgain)
            writableAgain();
    });
    const int window = 0;
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);
    const auto planOff = qScopeGuard([window] { switchPlanOff(window); });

    Telvo_RecordSettings settings = recordSettingsInto(
        secondDisk ? QStringList{first.path(), second.path()} : QStringList{first.path()});
    settings.flag = flag;
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    m_live.events.clear();
    const Telvo_RecordPlan on = recordPlanFor(window, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
    const auto stopMessages = [](const TelvoEvent& e) { return e.is(MessageEvent::Text); };
    if (!secondDisk) {
        // Told as it is: the disk has room.
        TelvoEvent message;
        QVERIFY(m_live.events.waitFor(stopMessages, 15000, &message));
        QVERIFY2(message.data.contains("cannot be written") && !message.data.contains("full"),
                 message.data.constData());
        QCOMPARE(m_live.events.count(recordState(window, 1)), 0);
        QCOMPARE(Telvo_Client_isRecording(window), 0);
        return;
    }
    QVERIFY(m_live.events.waitFor(recordState(window, 1), 15000));
    QVERIFY(recordsMoreFrames(window, 30));
    QCOMPARE(Telvo_Client_isRecording(window), 1);
    QVERIFY(!recordFilesIn(second.path()).isEmpty());
    QCOMPARE(m_live.events.count(stopMessages), 0);
    // The path said to be recorded to is the one recorded to.
    char now[TELVO_PATH_MAX] = {};
    QCOMPARE(Telvo_Client_RecordPath(now, sizeof now, 0), int(TELVO_OK));
    QCOMPARE(QFile::decodeName(now), second.path());
}

// A record disk mounted only after its path was given (a share or a disk that comes up
// after KOVA's start) is the disk the user chose: it is recorded to.
void TelvoRecordTest::diskMountedAfterThePathWasGivenIsRecordedTo()
{
    if (::geteuid() != 0)
        QSKIP("mounting a disk takes root");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const int window = 0;
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);
    const Telvo_RecordSettings settings = recordSettingsInto(folder.path());
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    // Recorded to as it is first: the recorder has taken the path on the disk below.
    const Telvo_RecordPlan on = recordPlanFor(window, true);
    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
    QVERIFY(recordsMoreFrames(window, 30));
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);

    TmpfsDisk disk(folder.path(), "256m");
    if (!disk.mount())
        QSKIP("no tmpfs can be mounted here");
    const auto planOff = qScopeGuard([window] { switchPlanOff(window); });
    QVERIFY(recordFilesIn(folder.path()).isEmpty()); // the disk hides what lies below
    m_live.events.clear();
    QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(window, 1), 15000));
    QVERIFY(recordsMoreFrames(window, 30));
    QVERIFY(!recordFilesIn(folder.path()).isEmpty());
    QCOMPARE(m_live.events.count([](const TelvoEvent& e) { return e.is(MessageEvent::Text); }), 0);
}

void TelvoRecordTest::unmountedRecordDiskIsPassedOver_data()
{
    QTest::addColumn<bool>("secondDisk"); // a second record disk with room
    QTest::newRow("the only disk") << false;
    QTest::newRow("a second disk") << true;
}

void TelvoRecordTest::unmountedRecordDiskIsPassedOver()
{
    // A record disk unplugged while recording, lazily unmounted: its path is an empty
    // folder on the file system below, where recordings would be hidden once the disk
    // is mounted again. Recording goes on on the next disk, or ends with the stop
    // events; a disk mounted there again is recorded to again.
    QFETCH(bool, secondDisk);
    if (::geteuid() != 0)
        QSKIP("mounting a disk takes root");
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(first.isValid() && second.isValid());
    const QByteArray mountPoint = QFile::encodeName(first.path());
    TmpfsDisk disk(first.path(), "256m");
    if (!disk.mount())
        QSKIP("no tmpfs can be mounted here");
    const int window = 0;
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);
    const auto planOff = qScopeGuard([window] { switchPlanOff(window); });
    const Telvo_RecordSettings settings = recordSettingsInto(
        secondDisk ? QStringList{first.path(), second.path()} : QStringList{first.path()});
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    m_live.events.clear();
    const Telvo_RecordPlan on = recordPlanFor(window, true);
    QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(window, 1), 15000));
    QVERIFY(recordsMoreFrames(window, 30));
    QVERIFY(!recordFilesIn(first.path()).isEmpty());

    // Held on to after the unmount, as a program still using a lazily unmounted disk
    // does: the disk mounted again gets another device.
    const int held = ::open(mountPoint.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(held >= 0);
    const auto release = qScopeGuard([held] { ::close(held); });
    m_live.events.clear();
    QVERIFY(disk.unmount());
    // The stream breaks off: the next key frame begins a file.
    QVERIFY(m_live.sim.control().streamFault(0, "stall", 1, 1500));
    const auto stopMessages = [](const TelvoEvent& e) { return e.is(MessageEvent::Text); };
    if (secondDisk) {
        QTRY_VERIFY_WITH_TIMEOUT(!recordFilesIn(second.path()).isEmpty(), 30000);
        QVERIFY(recordsMoreFrames(window, 30));
        QCOMPARE(Telvo_Client_isRecording(window), 1);
        QCOMPARE(m_live.events.count(stopMessages), 0);
    } else {
        TelvoEvent message;
        QVERIFY(m_live.events.waitFor(stopMessages, 15000, &message));
        QVERIFY2(message.data.contains("missing"), message.data.constData());
        QVERIFY(m_live.events.waitFor(recordState(window, 0), 15000));
        // Given again (the record button pressed again), the same paths are still
        // not recorded to while the disk is away.
        m_live.events.clear();
        QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
        QCOMPARE(Telvo_Client_SetRecordPlan(&on), int(TELVO_OK));
        QVERIFY(m_live.events.waitFor(stopMessages, 15000));
        QCOMPARE(m_live.events.count(recordState(window, 1)), 0);
        QCOMPARE(Telvo_Client_isRecording(window), 0);
    }
    QCOMPARE(recordFilesIn(first.path()), QStringList());

    // The disk mounted again: its next file goes there.
    QVERIFY(disk.mount());
    struct stat before, now;
    QVERIFY(::fstat(held, &before) == 0 && ::stat(mountPoint.constData(), &now) == 0);
    QVERIFY(now.st_dev != before.st_dev);
    if (secondDisk)
        QVERIFY(m_live.sim.control().streamFault(0, "stall", 1, 1500));
    else
        QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(!recordFilesIn(first.path()).isEmpty(), 30000);
    QVERIFY(recordsMoreFrames(window, 30));
    QCOMPARE(Telvo_Client_isRecording(window), 1);
}

void TelvoRecordTest::recordingsTheStoreRefusedAreListedLater()
{
    // The disk of the library's stores is full while recordings end: one message, and
    // each file is in the record list as soon as the store takes it again, without a
    // restart.
    QTemporaryDir folder;
    const QDate firstDay = QDate::currentDate(); // the test may run past midnight
    const int window = 0;
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);
    const auto planOff = qScopeGuard([window] { switchPlanOff(window); });
    const auto ours = [&folder, firstDay] {
        QStringList paths;
        for (const Telvo_RecordInfo& record : localRecordsFrom(firstDay))
            if (QString::fromUtf8(record.path).startsWith(folder.path()))
                paths << QString::fromUtf8(record.path);
        paths.sort();
        return paths;
    };
    auto refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoLocal.db"),
                                                  QStringLiteral("record_files"));
    QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));

    // Two files end: the stream breaks off, then the plan is switched off.
    QVERIFY(startRecording(folder.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));
    QVERIFY(m_live.sim.control().streamFault(0, "stall", 1, 1500));
    QTRY_VERIFY_WITH_TIMEOUT(recordFilesIn(folder.path()).size() == 2, 30000);
    QVERIFY(recordsMoreFrames(window, 30));
    const Telvo_RecordPlan off = recordPlanFor(window, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitForCount(recordState(window, 0), 2, 15000));
    const auto messages = [](const TelvoEvent& e) { return e.is(MessageEvent::Text); };
    QVERIFY(m_live.events.waitFor(messages, 5000));
    // The recorder tries again at every plan check, each second: still one message.
    QTest::qWait(2500);
    QCOMPARE(m_live.events.count(messages), 1);
    QCOMPARE(ours(), QStringList());

    refusal.reset();
    QTRY_COMPARE_WITH_TIMEOUT(ours(), recordFilesIn(folder.path()), 10000);
    QCOMPARE(m_live.events.count(messages), 1);
}

void TelvoRecordTest::recordDiskThatDoesNotAnswerEndsTheRecording()
{
    // A network share stops answering: the recorder's next write waits in the system.
    // The window does not go on showing a recording; when the disk answers again, the
    // recording goes on. Nothing here looks at the disk while it does not answer.
    PausableDisk disk;
    if (!disk.mount())
        QSKIP(qPrintable(disk.errorString()));
    const int window = 0;
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(window), 0, 15000);
    const auto planOff = qScopeGuard([window] { switchPlanOff(window); });
    QVERIFY(startRecording(disk.path(), window));
    QVERIFY(recordsMoreFrames(window, 30));

    m_live.events.clear();
    disk.pause();
    const auto resumed = qScopeGuard([&disk] { disk.resume(); });
    QVERIFY(m_live.events.waitFor(recordState(window, 0), 15000));
    TelvoEvent message;
    QVERIFY(m_live.events.waitFor([](const TelvoEvent& e) { return e.is(MessageEvent::Text); },
                                  5000, &message));
    QVERIFY2(message.data.contains("does not answer"), message.data.constData());
    QCOMPARE(Telvo_Client_isRecording(window), 0);

    m_live.events.clear();
    disk.resume();
    QVERIFY(m_live.events.waitFor(recordState(window, 1), 15000));
    QVERIFY(recordsMoreFrames(window, 30));
    QCOMPARE(Telvo_Client_isRecording(window), 1);
    QCOMPARE(m_live.events.count([](const TelvoEvent& e) { return e.is(MessageEvent::Text); }), 0);
}

void TelvoRecordTest::recordOfThisPcStaysWithItsDevice_data()
{
    QTest::addColumn<bool>("removeFirst"); // else the two devices exchange their windows
    QTest::addColumn<int>("listedUnder");  // the recording's channel afterwards, -1 none
    QTest::newRow("windows exchanged") << false << 1;
    QTest::newRow("an earlier device removed") << true << -1;
}

void TelvoRecordTest::recordOfThisPcStaysWithItsDevice()
{
    // Device 0 records in window 0; then device 1 takes window 0. The recording goes
    // with device 0 (to window 1, or nowhere while it is not in the list), and window 0
    // plays device 1's own recordings, not device 0's file.
    QFETCH(bool, removeFirst);
    QFETCH(int, listedUnder);
    QTemporaryDir folder;
    const QDate firstDay = QDate::currentDate(); // the test may run past midnight
    constexpr int playWindow = 5;
    // However the row ends, the tests after it find each device back in its window.
    const auto restore = qScopeGuard([&] {
        Telvo_Client_StopPlayback(playWindow, 0);
        switchPlanOff(0);
        if (Telvo_Client_GetDeviceIDByWnd(1) == 0)
            m_live.device[0] = addDevice(m_live.sim, 0); // into window 1
        if (Telvo_Client_GetDeviceIDByWnd(0) != m_live.device[0])
            Telvo_Client_ChangedDeviceByWnd(0, 1);
        for (long device : m_live.device) {
            if (!waitLoggedIn(device))
                qWarning() << "device" << device << "did not log in again";
        }
    });
    // The plan the test before switched off has ended its file: a plan switched off and
    // on again before the recorder looks would go on in that file.
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_isRecording(0), 0, 15000);
    QVERIFY(startRecording(folder.path(), 0));
    QVERIFY(recordsMoreFrames(0, 30));
    const Telvo_RecordPlan off = recordPlanFor(0, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(0, 0), 15000));
    const auto ours = [&folder, firstDay] {
        QVector<Telvo_RecordInfo> records;
        for (const Telvo_RecordInfo& r : localRecordsFrom(firstDay))
            if (QString::fromUtf8(r.path).startsWith(folder.path()))
                records << r;
        return records;
    };
    const QVector<Telvo_RecordInfo> recorded = ours();
    QVERIFY(!recorded.isEmpty());
    for (const Telvo_RecordInfo& r : recorded)
        QCOMPARE(r.channel, 0);

    if (removeFirst) {
        const QByteArray key = m_live.sim.addressKey(0).toUtf8();
        QCOMPARE(Telvo_Client_RemoveDeviceByID(key.constData(), 0), int(TELVO_OK));
    } else {
        QCOMPARE(Telvo_Client_ChangedDeviceByWnd(0, 1), 1);
    }
    QCOMPARE(Telvo_Client_GetDeviceIDByWnd(0), m_live.device[1]);

    const QVector<Telvo_RecordInfo> listed = ours();
    QCOMPARE(listed.size(), listedUnder < 0 ? 0 : recorded.size());
    for (const Telvo_RecordInfo& r : listed)
        QCOMPARE(r.channel, listedUnder);
    for (QDate day = firstDay; day <= QDate::currentDate(); day = day.addDays(1)) {
        const Telvo_RecordInfo* records = nullptr;
        const int n = Telvo_Client_QureyRecordByDate(dateNumber(day), &records);
        QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(day)), n);
    }

    // Window 0 plays device 1: the device is asked, the file of device 0 is not played.
    const qint64 begin = recorded.first().begin;
    const qint64 end = recorded.first().end;
    for (int device = 0; device < 2; ++device)
        QVERIFY(m_live.sim.control().clearRequests(device));
    QCOMPARE(Telvo_Client_PlaybackByTime(playWindow, 0, begin, end, nullptr, nullptr, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(playbackAsked(1, begin), 15000);
    QVERIFY(!playbackAsked(0, begin));
    if (listedUnder < 0)
        return;

    // Device 0's window now plays its file to the end, in place of the device.
    m_live.events.clear();
    QCOMPARE(Telvo_Client_PlaybackByTime(playWindow, listedUnder, begin, end, nullptr, nullptr, 0),
             int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackEnd) && e.value == playWindow; },
        20000));
    QVERIFY(!playbackAsked(0, begin));
}

void TelvoRecordTest::recordingNeverWritesOverAFileOfItsName()
{
    // Files of every name window 0's recording could take in the next half minute are
    // there before it (a copy put back, a run with the clock set back).
    QTemporaryDir folder;
    QMap<QString, QByteArray> there;
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = -2; s <= 30; ++s) {
        const QString path = recordFilePath(folder.path(), 0, now.addSecs(s));
        const QByteArray bytes = "kept, not recorded over: " + path.toUtf8();
        QVERIFY(placeRecordFile(path, bytes, now));
        there.insert(path, bytes);
    }
    QVERIFY(startRecording(folder.path(), 0));
    QVERIFY(recordsMoreFrames(0, 25));
    const Telvo_RecordPlan off = recordPlanFor(0, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(0, 0), 15000));

    for (auto it = there.cbegin(); it != there.cend(); ++it) {
        QFile file(it.key());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), it.value());
    }
    // The recording took a name of its own beside the one that was taken.
    QStringList own;
    for (const QString& file : recordFilesIn(folder.path())) {
        if (!there.contains(file))
            own << file;
    }
    QVERIFY(!own.isEmpty());
    for (const QString& file : own) {
        QVERIFY2(QRegularExpression(R"(^W01_\d{6}_\d{1,2}\.h264$)")
                     .match(QFileInfo(file).fileName())
                     .hasMatch(),
                 qPrintable(file));
        QVERIFY(QFileInfo(file).size() > 0);
    }
}

void TelvoRecordTest::planOverMidnightRecordsOnBothSides_data()
{
    QTest::addColumn<int>("clockSecond"); // what this PC's clock reads, seconds of the day
    QTest::newRow("after midnight") << 30 * 60;
    QTest::newRow("before midnight") << 23 * 3600;
}

void TelvoRecordTest::planOverMidnightRecordsOnBothSides()
{
    QFETCH(int, clockSecond);
    // A time zone in which this PC's clock reads the row's time now.
    qint64 offset = (QDateTime::currentSecsSinceEpoch() % 86400 - clockSecond + 86400) % 86400;
    if (offset > 43200)
        offset -= 86400;
    const qint64 size = qAbs(offset);
    const TimeZoneForTest zone(QStringLiteral("KTZ%1%2:%3:%4")
                                   .arg(offset < 0 ? '-' : '+')
                                   .arg(size / 3600)
                                   .arg(size / 60 % 60, 2, 10, QLatin1Char('0'))
                                   .arg(size % 60, 2, 10, QLatin1Char('0'))
                                   .toLatin1());
    const QTime clock = QTime::currentTime();
    QVERIFY2(qAbs(clock.msecsSinceStartOfDay() / 1000 - clockSecond) < 60,
             qPrintable(clock.toString()));

    QTemporaryDir folder;
    Telvo_RecordPlan night = recordPlanFor(0, true);
    night.startSecond = 22 * 3600;
    night.endSecond = 2 * 3600;
    QVERIFY(startRecording(folder.path(), night));
    QVERIFY(recordsMoreFrames(0, 25));
    const Telvo_RecordPlan off = recordPlanFor(0, false);
    QCOMPARE(Telvo_Client_SetRecordPlan(&off), int(TELVO_OK));
    QVERIFY(m_live.events.waitFor(recordState(0, 0), 15000));
}

QTEST_MAIN(TelvoRecordTest)
#include "tst_telvorecord.moc"
