// Backups and AVI copies of records against the emulator: a device's record is
// downloaded frame by frame, a record on this PC is copied byte for byte, both
// go into AVI files that FFmpeg reads back; the work grows beside the target
// and leaves nothing behind when it is refused, cancelled or fails (a full disk
// too); a target that is its source by another name is refused; a job started
// on the previous job's final report is taken.
#include "TelvoTestHelpers.h"
#include "TmpfsDisk.h"
#include "tests/common/PlantedFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <libavformat/avformat.h>
}

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kRecordSeconds = 8;

QDate backupDay()
{
    // Taken once: a test that runs past midnight keeps its day.
    static const QDate day = QDate::currentDate().addDays(-2);
    return day;
}

qint64 backupTime(int hour, int minute, int second = 0)
{
    return QDateTime(backupDay(), QTime(hour, minute, second)).toSecsSinceEpoch();
}

// What FFmpeg reads in a file: its streams, the first one's codec, frames and seconds.
struct MediaFacts
{
    bool opened = false;
    unsigned streams = 0;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int frames = 0;
    double seconds = 0;
};

MediaFacts readMedia(const QString& path, const char* format)
{
    MediaFacts facts;
    AVFormatContext* in = nullptr;
    if (avformat_open_input(&in, path.toLocal8Bit().constData(), av_find_input_format(format),
                            nullptr) < 0)
        return facts;
    std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&in,
                                                                          avformat_close_input);
    if (avformat_find_stream_info(in, nullptr) < 0)
        return facts;
    facts.opened = true;
    facts.streams = in->nb_streams;
    facts.codec = in->streams[0]->codecpar->codec_id;
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(in, packet) >= 0) {
        ++facts.frames;
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    const AVStream* st = in->streams[0];
    if (st->duration > 0)
        facts.seconds = double(st->duration) * av_q2d(st->time_base);
    return facts;
}

// Passes every event on to the recorder and, on the final report (1000) of `source`,
// starts the next job from inside the library's callback, as a program does that
// starts a conversion as soon as the last one said it was done.
struct NextJobOnFinalReport
{
    TelvoEventRecorder* recorder = nullptr;
    QByteArray source;
    QByteArray nextTarget;
    std::atomic<int> result{-999};
    std::atomic<bool> started{false};

    static void callback(int type, int subtype, long device, int window, int value, void* data,
                         intptr_t data2, int extra, void* user)
    {
        auto* self = static_cast<NextJobOnFinalReport*>(user);
        TelvoEventRecorder::callback(type, subtype, device, window, value, data, data2, extra,
                                     self->recorder);
        if (telvo::Event::of(type, subtype) == telvo::WindowEvent::ConversionProgress &&
            value >= 1000 && data && self->source == static_cast<const char*>(data) &&
            !self->started.exchange(true))
            self->result = Telvo_Client_ChangedRecordFormatFromH264ToAVI(
                0, self->source.constData(), self->nextTarget.constData(), 1);
    }
};

// Whether a job's reports read as the list of records reads them: waiting (-2), then
// per mille from 1 to 999 that never falls (0 would show the job as not started), then
// done (1000).
bool readsAsAJobThatRan(const std::vector<int>& values)
{
    if (values.size() < 2 || values.front() != -2 || values.back() != 1000)
        return false;
    for (size_t i = 1; i + 1 < values.size(); ++i) {
        if (values[i] < 1 || values[i] > 999 || (i > 1 && values[i] < values[i - 1]))
            return false;
    }
    return true;
}

QString valuesText(const std::vector<int>& values)
{
    QStringList out;
    for (int v : values)
        out << QString::number(v);
    return out.join(QLatin1Char(' '));
}

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TelvoBackupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deviceRecordIsDownloadedFrameByFrame();
    void recordOnThisPcIsCopiedByteForByte();
    void aviHoldsOneH264StreamOfTheRecordsLength_data();
    void aviHoldsOneH264StreamOfTheRecordsLength();
    void refusedAtOnce_data();
    void refusedAtOnce();
    void cancelledWorkLeavesNoFile();
    void jobStartedOnTheFinalReportIsTaken_data();
    void jobStartedOnTheFinalReportIsTaken();
    void streamFaultsReachTheDownload_data();
    void streamFaultsReachTheDownload();
    void anotherDevicesEndIsNoDownloadsEnd();
    void fullDiskFailsTheJobAndLeavesNoFile();

private:
    // Seeds an 8-second recording, logs the device in and answers the name the
    // library lists it under.
    QByteArray deviceRecord(int seconds = kRecordSeconds);
    // Starts a job and waits for its end: true when it reached 1000.
    bool runJob(const QByteArray& source, const QString& target, int flag, int timeoutMs = 30000);
    static TelvoEventRecorder::Predicate progress(const QByteArray& source,
                                                  std::function<bool(int)> value);
    // Every report of the jobs from `source` to `target`, in order.
    std::vector<int> reports(const QByteArray& source, const QString& target) const;

    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    TelvoEventRecorder m_events;
    long m_device = 0;
};

void TelvoBackupTest::init()
{
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
}

void TelvoBackupTest::cleanup()
{
    Telvo_Client_UnInit();
    m_env.reset();
    m_sim.reset();
}

TelvoEventRecorder::Predicate TelvoBackupTest::progress(const QByteArray& source,
                                                        std::function<bool(int)> value)
{
    return [source, value](const TelvoEvent& e) {
        return e.is(WindowEvent::ConversionProgress) && e.data == source && value(e.value);
    };
}

std::vector<int> TelvoBackupTest::reports(const QByteArray& source, const QString& target) const
{
    std::vector<int> values;
    for (const TelvoEvent& e : m_events.events()) {
        if (e.is(WindowEvent::ConversionProgress) && e.data == source &&
            e.text2 == target.toLocal8Bit())
            values.push_back(e.value);
    }
    return values;
}

QByteArray TelvoBackupTest::deviceRecord(int seconds)
{
    if (!m_sim->control().seedRecording(0, 0, backupTime(10, 0, 0), backupTime(10, 0, 0) + seconds,
                                        3))
        return {};
    m_device = addDevice(*m_sim, 0);
    if (m_device <= 0 || !m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK)))
        return {};
    QByteArray name;
    (void)QTest::qWaitFor(
        [&] {
            const Telvo_RecordInfo* records = nullptr;
            const int n = Telvo_Client_QureyRecordByDate(dateNumber(backupDay()), &records);
            for (int i = 0; i < n; ++i) {
                if (records[i].source == 1 && records[i].begin == backupTime(10, 0, 0))
                    name = QByteArray(records[i].path);
            }
            return !name.isEmpty();
        },
        30000);
    return name;
}

bool TelvoBackupTest::runJob(const QByteArray& source, const QString& target, int flag,
                             int timeoutMs)
{
    if (Telvo_Client_ChangedRecordFormatFromH264ToAVI(
            0, source.constData(), target.toLocal8Bit().constData(), flag) != TELVO_OK)
        return false;
    TelvoEvent end;
    if (!m_events.waitFor(progress(source, [](int v) { return v == -1 || v >= 1000; }), timeoutMs,
                          &end))
        return false;
    return end.value >= 1000;
}

void TelvoBackupTest::deviceRecordIsDownloadedFrameByFrame()
{
    const QByteArray record = deviceRecord();
    QVERIFY(!record.isEmpty());
    QTemporaryDir dir;
    const QString target = dir.filePath("Channel1.H264");
    QVERIFY(runJob(record, target, 0));

    // Waiting first, then rising per mille, then done; the target named in each.
    const std::vector<int> values = reports(record, target);
    QCOMPARE(int(values.size()), m_events.count([](const TelvoEvent& e) {
        return e.is(WindowEvent::ConversionProgress);
    }));
    QVERIFY(values.size() > 2);
    QVERIFY2(readsAsAJobThatRan(values), qPrintable(valuesText(values)));

    const MediaFacts facts = readMedia(target, "h264");
    QVERIFY(facts.opened);
    QCOMPARE(facts.codec, AV_CODEC_ID_H264);
    QCOMPARE(facts.frames, kRecordSeconds * 25);
    QCOMPARE(filesIn(dir), QStringList{"Channel1.H264"});
    // The record list said how large the download would be (to the kB, rounded).
    const Telvo_RecordInfo* records = nullptr;
    const int n = Telvo_Client_QureyRecordByDate(dateNumber(backupDay()), &records);
    int listedKb = -1;
    for (int i = 0; i < n; ++i)
        if (records[i].path == record)
            listedKb = records[i].sizeKB;
    const qint64 bytes = QFileInfo(target).size();
    QVERIFY2(qAbs(listedKb - (bytes + 512) / 1024) <= 1,
             qPrintable(QString("listed %1 kB, downloaded %2 bytes").arg(listedKb).arg(bytes)));
    QTRY_VERIFY(m_sim->control().streams(0).isEmpty());
}

void TelvoBackupTest::recordOnThisPcIsCopiedByteForByte()
{
    const QByteArray record = deviceRecord();
    QVERIFY(!record.isEmpty());
    QTemporaryDir dir;
    const QString local = dir.filePath("record.h264");
    QVERIFY(runJob(record, local, 0));

    // An older file of that name is replaced.
    const QString target = dir.filePath("backup.H264");
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(3 * 1024 * 1024, 'x'));
    old.close();
    QVERIFY(runJob(local.toLocal8Bit(), target, 0));

    QFile a(local), b(target);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray original = a.readAll();
    QVERIFY(original.size() > 10000);
    QCOMPARE(b.readAll(), original);
    QCOMPARE(filesIn(dir), (QStringList{"backup.H264", "record.h264"}));

    // A link another account left under the target's name is replaced; the file it
    // points to keeps its bytes.
    QTemporaryDir root;
    planted::Scene scene(root.path());
    PLANT_OR_SKIP(scene, planted::Case::LinkToOperatorFile, "linked.H264");
    const QString linked = scene.place() + "/linked.H264";
    m_events.clear(); // the copy above ended with the same source
    QVERIFY(runJob(local.toLocal8Bit(), linked, 0));
    QVERIFY(scene.operatorUntouched());
    QVERIFY(!QFileInfo(linked).isSymLink());
    QCOMPARE(QFileInfo(linked).size(), qint64(original.size()));
}

void TelvoBackupTest::aviHoldsOneH264StreamOfTheRecordsLength_data()
{
    QTest::addColumn<bool>("fromDevice");
    QTest::newRow("device record, downloaded") << true;
    QTest::newRow("record on this PC") << false;
}

void TelvoBackupTest::aviHoldsOneH264StreamOfTheRecordsLength()
{
    QFETCH(bool, fromDevice);
    const QByteArray record = deviceRecord();
    QVERIFY(!record.isEmpty());
    QTemporaryDir dir;
    QByteArray source = record;
    if (!fromDevice) {
        source = dir.filePath("record.h264").toLocal8Bit();
        QVERIFY(runJob(record, QString::fromLocal8Bit(source), 0));
    }
    const QString target = dir.filePath("Channel1.avi");
    QVERIFY(runJob(source, target, 1));
    const std::vector<int> values = reports(source, target);
    QVERIFY2(readsAsAJobThatRan(values), qPrintable(valuesText(values)));

    const MediaFacts facts = readMedia(target, "avi");
    QVERIFY(facts.opened);
    QCOMPARE(facts.streams, 1u);
    QCOMPARE(facts.codec, AV_CODEC_ID_H264);
    QCOMPARE(facts.frames, kRecordSeconds * 25);
    QVERIFY2(qAbs(facts.seconds - kRecordSeconds) < 0.05,
             qPrintable(QString::number(facts.seconds)));
    QCOMPARE(filesIn(dir).filter(".part"), QStringList());
}

void TelvoBackupTest::refusedAtOnce_data()
{
    QTest::addColumn<QString>("source"); // "@record": the device's record; "@file": a file;
                                         // "@link": a link to it; "@fifo": a FIFO
    QTest::addColumn<QString>("target"); // "@same": the source again, "@hard-link" and
                                         // "@linked-folder" by another name; else in the folder
    QTest::addColumn<int>("flag");
    QTest::newRow("missing file") << "missing.h264"
                                  << "out.avi" << 1;
    QTest::newRow("source is a link to a record") << "@link"
                                                  << "out.avi" << 1;
    QTest::newRow("source is a FIFO") << "@fifo"
                                      << "out.h264" << 0;
    QTest::newRow("target is the source") << "@file"
                                          << "@same" << 0;
    QTest::newRow("target is the source by a hard link") << "@file"
                                                         << "@hard-link" << 0;
    QTest::newRow("target is the source in a linked folder") << "@file"
                                                             << "@linked-folder" << 1;
    QTest::newRow("target folder missing") << "@file"
                                           << "no/such/out.avi" << 1;
    QTest::newRow("unknown flag") << "@file"
                                  << "out.avi" << 2;
    QTest::newRow("device not in the list") << "device://100-200/nosuch_00:00"
                                            << "out.avi" << 1;
    QTest::newRow("device record ending before it begins") << "device://200-100/@key"
                                                           << "out.avi" << 0;
    // Folders where another account could swap the growing copy or its name.
    QTest::newRow("target folder everybody can write to") << "@file"
                                                          << "@open-folder" << 0;
    QTest::newRow("target folder of another account") << "@file"
                                                      << "@other-owner-folder" << 1;
}

void TelvoBackupTest::refusedAtOnce()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(int, flag);
    const QByteArray record = deviceRecord();
    QVERIFY(!record.isEmpty());
    QTemporaryDir dir;
    const QString file = dir.filePath("record.h264");
    QVERIFY(runJob(record, file, 0));
    m_events.clear();

    const QString key = QString::fromLocal8Bit(record.mid(record.indexOf('/', 9) + 1));
    source.replace("@key", key);
    if (source == "@link") {
        source = dir.filePath("link.h264");
        QVERIFY(QFile::link(file, source));
    } else if (source == "@fifo") {
        source = dir.filePath("fifo.h264");
        QCOMPARE(::mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    } else if (source == "@file") {
        source = file;
    } else if (!source.startsWith("device://")) {
        source = dir.filePath(source);
    }
    if (target == "@hard-link") {
        target = dir.filePath("other-name.h264");
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(target).constData()),
                 0);
    } else if (target == "@open-folder" || target == "@other-owner-folder") {
        QVERIFY(QDir().mkdir(dir.filePath("shared")));
        const QByteArray shared = QFile::encodeName(dir.filePath("shared"));
        if (target == "@open-folder") {
            QCOMPARE(::chmod(shared.constData(), 0777), 0);
        } else {
            const uid_t other = planted::otherUid();
            if (::geteuid() != 0 || other == 0)
                QSKIP("only root can give a folder to another account");
            QCOMPARE(::chown(shared.constData(), other, gid_t(-1)), 0);
        }
        target = dir.filePath("shared/out.avi");
    } else if (target == "@linked-folder") {
        QVERIFY(QFile::link(dir.path(), dir.filePath("alias")));
        target = dir.filePath("alias/record.h264");
    } else {
        target = target == "@same" ? source : dir.filePath(target);
    }
    const QStringList before = filesIn(dir);
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(0, source.toLocal8Bit().constData(),
                                                           target.toLocal8Bit().constData(), flag),
             int(TELVO_ERR_INVALID_PARAM));
    // A job that was started anyway would report its first state at once.
    QTest::qWait(300);
    QCOMPARE(
        m_events.count([](const TelvoEvent& e) { return e.is(WindowEvent::ConversionProgress); }),
        0);
    QCOMPARE(filesIn(dir), before);
}

void TelvoBackupTest::cancelledWorkLeavesNoFile()
{
    const QByteArray record = deviceRecord(600);
    QVERIFY(!record.isEmpty());
    QTemporaryDir dir;
    // The device stalls: the first download runs, the second waits behind it.
    QVERIFY(m_sim->control().streamFault(0, "stall", 1, 60000));
    const QString running = dir.filePath("running.H264");
    const QString waiting = dir.filePath("waiting.avi");
    const QByteArray local = dir.filePath("local.h264").toLocal8Bit();
    QFile empty(QString::fromLocal8Bit(local));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(0, record.constData(),
                                                           running.toLocal8Bit().constData(), 0),
             int(TELVO_OK));
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(0, local.constData(),
                                                           waiting.toLocal8Bit().constData(), 1),
             int(TELVO_OK));
    // A source that has a job takes no second one.
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(
                 0, local.constData(), dir.filePath("again.avi").toLocal8Bit().constData(), 1),
             int(TELVO_ERR_FAILED));
    // The second is seen waiting while the first runs, not only once the first ended.
    QVERIFY(m_events.waitFor(progress(local, [](int v) { return v == -2; })));
    QCOMPARE(m_events.count(progress(record, [](int v) { return v == -1 || v >= 1000; })), 0);
    // The running one grows.
    QTRY_COMPARE(filesIn(dir).filter(QRegularExpression(R"(^running\.H264\.\w+\.part$)")).size(),
                 1);

    QVERIFY(Telvo_Client_CancelChangdRecordFormat(0, local.constData()) > 0);
    QVERIFY(Telvo_Client_CancelChangdRecordFormat(0, record.constData()) > 0);
    QCOMPARE(Telvo_Client_CancelChangdRecordFormat(0, record.constData()), int(TELVO_ERR_FAILED));
    QTRY_COMPARE(filesIn(dir), QStringList{"local.h264"});
    QTRY_VERIFY(m_sim->control().streams(0).isEmpty());
    // An end report of a cancelled job would follow its clean-up at once.
    QTest::qWait(500);
    QCOMPARE(m_events.count([](const TelvoEvent& e) {
        return e.is(WindowEvent::ConversionProgress) && (e.value >= 1000 || e.value == -1);
    }),
             0);
}

void TelvoBackupTest::jobStartedOnTheFinalReportIsTaken_data()
{
    QTest::addColumn<QString>("next"); // the second job's target, in the folder
    QTest::newRow("the same source onto the same target") << "first.avi";
    QTest::newRow("the same source onto another target") << "second.avi";
}

void TelvoBackupTest::jobStartedOnTheFinalReportIsTaken()
{
    QFETCH(QString, next);
    const QByteArray record = deviceRecord();
    QVERIFY(!record.isEmpty());
    QTemporaryDir dir;
    const QByteArray local = dir.filePath("record.h264").toLocal8Bit();
    QVERIFY(runJob(record, QString::fromLocal8Bit(local), 0));

    NextJobOnFinalReport chain;
    chain.recorder = &m_events;
    chain.source = local;
    chain.nextTarget = dir.filePath(next).toLocal8Bit();
    Telvo_Client_UnInit();
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &NextJobOnFinalReport::callback, &chain), int(TELVO_OK));
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(
                 0, local.constData(), dir.filePath("first.avi").toLocal8Bit().constData(), 1),
             int(TELVO_OK));
    QVERIFY(m_events.waitForCount(progress(local, [](int v) { return v == -1 || v >= 1000; }), 2,
                                  30000));
    QCOMPARE(chain.result.load(), int(TELVO_OK));
    QCOMPARE(m_events.count(progress(local, [](int v) { return v == -1; })), 0);
    const MediaFacts facts = readMedia(QString::fromLocal8Bit(chain.nextTarget), "avi");
    QVERIFY(facts.opened);
    QCOMPARE(facts.frames, kRecordSeconds * 25);
    QCOMPARE(filesIn(dir).filter(".part"), QStringList());
}

void TelvoBackupTest::streamFaultsReachTheDownload_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("completes");
    QTest::newRow("damaged frames") << "bitflip" << true;
    QTest::newRow("stall") << "stall" << true;
    QTest::newRow("dropped connection") << "drop" << false;
}

void TelvoBackupTest::streamFaultsReachTheDownload()
{
    QFETCH(QString, fault);
    QFETCH(bool, completes);
    const QByteArray record = deviceRecord();
    QVERIFY(!record.isEmpty());
    QVERIFY(m_sim->control().streamFault(0, fault, 5, 1500));
    QTemporaryDir dir;
    const QString target = dir.filePath("Channel1.H264");
    QCOMPARE(runJob(record, target, 0), completes);
    if (completes) {
        QVERIFY(QFileInfo(target).size() > 0);
        QCOMPARE(filesIn(dir), QStringList{"Channel1.H264"});
    } else {
        QVERIFY(m_events.waitFor(offline(m_device)));
        QCOMPARE(filesIn(dir), QStringList());
    }
}

void TelvoBackupTest::anotherDevicesEndIsNoDownloadsEnd()
{
    // Two devices: the first one's record is downloaded, slowly; the second, a rogue,
    // ends every download it did not open.
    Telvo_Client_UnInit();
    m_env.reset();
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(2, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    const QByteArray record = deviceRecord(600);
    QVERIFY(!record.isEmpty());
    const long rogue = addDevice(*m_sim, 1);
    QVERIFY(rogue > 0);
    QVERIFY(m_events.waitFor(loginState(rogue, TELVO_LOGIN_OK)));
    QVERIFY(m_sim->control().streamFault(0, "stall", 1, 60000));
    QTemporaryDir dir;
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(
                 0, record.constData(), dir.filePath("Channel1.H264").toLocal8Bit().constData(), 0),
             int(TELVO_OK));
    QTRY_COMPARE(filesIn(dir).size(), 1); // the download runs

    QVERIFY(m_sim->control().streamFault(1, "foreign-end"));
    // The rogue's ends would be taken at once.
    QTest::qWait(1000);
    QCOMPARE(m_events.count(progress(record, [](int v) { return v == -1 || v >= 1000; })), 0);
    QVERIFY(Telvo_Client_CancelChangdRecordFormat(0, record.constData()) > 0);
    // The cancelled download takes its work away; the folder goes only after that.
    QTRY_COMPARE(filesIn(dir), QStringList());
}

void TelvoBackupTest::fullDiskFailsTheJobAndLeavesNoFile()
{
    QTemporaryDir mountPoint;
    TmpfsDisk disk(mountPoint.path(), "64k");
    if (!disk.mount())
        QSKIP("a small disk of its own cannot be mounted here (not root, or no right to mount)");
    QTemporaryDir sources;
    const QByteArray source = sources.filePath("record.h264").toLocal8Bit();
    QFile file(QString::fromLocal8Bit(source));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(patternRecord(1024 * 1024, 5)), qint64(1024 * 1024));
    file.close();

    const QString target = mountPoint.filePath("backup.H264");
    QCOMPARE(Telvo_Client_ChangedRecordFormatFromH264ToAVI(0, source.constData(),
                                                           target.toLocal8Bit().constData(), 0),
             int(TELVO_OK));
    TelvoEvent end;
    QVERIFY(m_events.waitFor(progress(source, [](int v) { return v == -1 || v >= 1000; }), 30000,
                             &end));
    QCOMPARE(end.value, -1);
    // Nothing of the work is left, not even what fitted.
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TelvoBackupTest)
#include "tst_telvobackup.moc"
