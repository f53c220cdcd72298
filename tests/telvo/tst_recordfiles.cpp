// Record files of this PC after a run that did not close them: the frame marks tell
// where each frame ends, a file cut short is whole up to its last whole frame, damage
// inside a file cuts nothing, and the files the local store lacks are entered at the
// next start, nothing twice, nothing lost, no link followed, no impossible time listed.
// A full record disk gives up its earliest recordings, and only those. A store of an
// earlier version, without the recording device's key, keeps its files. A file
// plays from the first key frame of its range, at its speed, to the range's end. A file being
// written ends where its device paused or this PC's clock went back, and goes on when
// a device's clock is set.
#include "LocalStore.h"
#include "Sqlite.h"
#include "video/LocalRecordSource.h"
#include "video/RecordFiles.h"
#include "video/RecordRescan.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <QRegularExpression>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace telvo;

namespace {

// Access units as a camera sends them: SPS, PPS and an IDR slice for a key frame,
// else a P slice.
QByteArray accessUnit(int index, bool key)
{
    QByteArray unit;
    if (key) {
        unit += QByteArray::fromHex("000000016742c01eaa");
        unit += QByteArray::fromHex("0000000168ce3880");
        unit += QByteArray::fromHex("0000000165880000aa");
    } else {
        unit += QByteArray::fromHex("00000001419a");
    }
    // Payload of its own, so that units differ (no zero bytes: no start codes inside).
    unit += QByteArray(40 + index * 7, char(0x11 + index % 200));
    return unit;
}

// The first frame is the key frame.
QByteArray accessUnit(int index)
{
    return accessUnit(index, index == 0);
}

QByteArray marked(const QByteArray& unit)
{
    const FrameMark mark = frameMark(uint32_t(unit.size()));
    return QByteArray(reinterpret_cast<const char*>(mark.data()), int(mark.size())) + unit;
}

// A record file as the recorder writes it: n marked access units, a key frame every
// `keyEvery` frames (0: the first frame alone); the end offset of each unit in `ends`.
QByteArray recording(int frames, QVector<int>* ends = nullptr, int keyEvery = 0)
{
    QByteArray file;
    for (int i = 0; i < frames; ++i) {
        file += marked(accessUnit(i, keyEvery > 0 ? i % keyEvery == 0 : i == 0));
        if (ends)
            ends->append(file.size());
    }
    return file;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setModified(const QString& path, qint64 at)
{
    struct utimbuf times = {time_t(at), time_t(at)};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Every frame a local playback of the file hands on.
QList<QByteArray> played(const QString& path, qint64 begin)
{
    LocalRecordSource source(path.toStdString(), begin, begin, begin + 3600, 0x400);
    QList<QByteArray> frames;
    if (!source.open())
        return frames;
    const auto take = [&frames](const uint8_t* data, size_t size, bool, int64_t) {
        frames.append(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    };
    source.step(0, take);
    while (source.step(3600 * 1000, take)) {
    }
    return frames;
}

// A frame's times as the recorder takes them.
struct FrameTimes
{
    qint64 arrivedMs; // this PC's clock
    qint64 sentUs;    // the device's clock
};

// A stream's frames, sent every 40 ms from `fromMs` of real time (ms from a
// fixed moment) on, each arriving `transitMs` later. The device's clock, which
// stamps them, is `deviceOffMs` off real time, and this PC's clock `pcOffMs`.
QVector<FrameTimes> stream(qint64 fromMs, int count, qint64 deviceOffMs = -3000, qint64 pcOffMs = 0,
                           qint64 transitMs = 15)
{
    const qint64 moment = 1750000000000;
    QVector<FrameTimes> frames;
    for (int i = 0; i < count; ++i) {
        const qint64 sentMs = moment + fromMs + i * 40;
        frames.append({sentMs + transitMs + pcOffMs, (sentMs + deviceOffMs) * 1000});
    }
    return frames;
}

QString cutName(RecordFileCut cut)
{
    switch (cut) {
    case RecordFileCut::None:
        return QStringLiteral("same file");
    case RecordFileCut::StreamBreak:
        return QStringLiteral("stream break");
    case RecordFileCut::ClockBack:
        return QStringLiteral("clock back");
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(FrameTimes)

class RecordFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void marksTellWhereFramesEnd_data();
    void marksTellWhereFramesEnd();
    void oneDamagedByteInAnyMarkCutsNothing();
    void fileNames_data();
    void fileNames();
    void filesTheStoreLacksAreEntered();
    void rescanTrustsNothingItFinds_data();
    void rescanTrustsNothingItFinds();
    void filesBeingRecordedAreLeftAlone();
    void readersTakeRegularFilesOnly_data();
    void readersTakeRegularFilesOnly();
    void cutFilePlaysItsWholeFrames();
    void playbackHandsOnTheFramesOfItsRangeAtItsSpeed_data();
    void playbackHandsOnTheFramesOfItsRangeAtItsSpeed();
    void recordingsGivenUpOnAFullDisk_data();
    void recordingsGivenUpOnAFullDisk();
    void fullDiskGivesUpItsEarliestRecordings();
    void storeWithoutDeviceKeysKeepsItsFiles();
    void fileEndsByTheTimesOfItsFrames_data();
    void fileEndsByTheTimesOfItsFrames();
};

void RecordFilesTest::marksTellWhereFramesEnd_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("wholeBytes");
    QTest::addColumn<bool>("damaged");

    QVector<int> ends;
    const QByteArray five = recording(5, &ends);
    QTest::newRow("whole file") << five << true << 5 << five.size() << false;
    // Cut where its size and the bytes left differ in more than one digit.
    QTest::newRow("cut inside the last frame")
        << five.left(ends[3] + int(kFrameMarkSize) + 3) << true << 4 << ends[3] << false;
    // ... and in one digit: as if its size were damaged, the few bytes it lacks cost
    // nothing but that frame's end, which the file keeps.
    QTest::newRow("cut a few bytes before its end: kept as a damaged size")
        << five.left(ends[4] - 3) << true << 4 << ends[4] - 3 << true;
    QTest::newRow("cut inside the last mark")
        << five.left(ends[3] + 12) << true << 4 << ends[3] << false;
    QTest::newRow("cut right after the last mark")
        << five.left(ends[3] + int(kFrameMarkSize)) << true << 4 << ends[3] << false;
    QTest::newRow("one frame, cut")
        << five.left(int(kFrameMarkSize) + 5) << true << 0 << 0 << false;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0 << false;
    const QByteArray plain = accessUnit(0) + accessUnit(1) + accessUnit(2);
    QTest::newRow("no marks (an earlier version): whole")
        << plain << false << 3 << plain.size() << false;
    QByteArray damaged = five;
    damaged[ends[1] + 8] = 'X'; // the third mark's identifier
    QTest::newRow("damage inside: nothing cut") << damaged << true << 2 << damaged.size() << true;
    // The third mark's size made to point past the end, its frames following it whole.
    QByteArray pastTheEnd = five;
    pastTheEnd[ends[1] + 23] = 'F';
    QTest::newRow("a size inside pointing past the end: nothing cut")
        << pastTheEnd << true << 2 << pastTheEnd.size() << true;
    // The last frame is whole: its size tells one digit more than the file holds.
    QByteArray lastSize = five;
    lastSize[ends[3] + 25] = 'E';
    QTest::newRow("the last mark's size damaged: nothing cut")
        << lastSize << true << 4 << lastSize.size() << true;
    QTest::newRow("a mark alone at the end: cut")
        << five + marked(accessUnit(5)).left(int(kFrameMarkSize)) << true << 5 << five.size()
        << false;
    QTest::newRow("after the last frame, bytes that begin no mark: nothing cut")
        << five + QByteArray("tail") << true << 5 << five.size() + 4 << true;
}

void RecordFilesTest::marksTellWhereFramesEnd()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, marked);
    QFETCH(int, frames);
    QFETCH(int, wholeBytes);
    QFETCH(bool, damaged);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("W01_100000.h264"));
    QVERIFY(writeFile(path, file));
    RecordFileShape shape;
    QVERIFY(readRecordFileShape(path.toStdString(), &shape));
    QCOMPARE(shape.fileBytes, qint64(file.size()));
    QCOMPARE(shape.marked, marked);
    QCOMPARE(int(shape.frames), frames);
    QCOMPARE(int(shape.wholeBytes), wholeBytes);
    QCOMPARE(shape.damaged, damaged);
    QVERIFY(
        !readRecordFileShape(dir.filePath(QStringLiteral("missing.h264")).toStdString(), &shape));
}

void RecordFilesTest::oneDamagedByteInAnyMarkCutsNothing()
{
    // Frames of every size class: below 16 bytes of payload differences, and above.
    QVector<int> ends;
    const QByteArray file = recording(6, &ends);
    const auto walk = [](const QByteArray& bytes) {
        return walkFrameMarks(bytes.size(), [&bytes](int64_t offset, uint8_t* out, size_t size) {
            std::memcpy(out, bytes.constData() + offset, size);
            return true;
        });
    };
    for (int mark = 0; mark < ends.size(); ++mark) {
        const int at = mark == 0 ? 0 : ends[mark - 1];
        for (int i = 0; i < int(kFrameMarkSize); ++i) {
            for (const char value : {'0', '9', 'A', 'F', 'Z', char(0), char(0xFF)}) {
                QByteArray damaged = file;
                if (damaged[at + i] == value)
                    continue;
                damaged[at + i] = value;
                const FrameMarkWalk w = walk(damaged);
                QVERIFY2(w.wholeBytes == damaged.size(),
                         qPrintable(QStringLiteral("mark %1, byte %2 set to %3: %4 bytes kept")
                                        .arg(mark)
                                        .arg(i)
                                        .arg(int(uchar(value)))
                                        .arg(w.wholeBytes)));
                // The frames before the damaged mark are followed.
                QVERIFY(w.frames >= mark || !w.marked);
            }
        }
    }
}

void RecordFilesTest::fileNames_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("window"); // -1: refused
    QTest::addColumn<QDateTime>("begin");

    QTest::newRow("first window") << "20240131"
                                  << "W01_235959.h264" << 0
                                  << QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    QTest::newRow("second file of a second")
        << "20240601"
        << "W36_000000_3.h264" << 35 << QDateTime(QDate(2024, 6, 1), QTime(0, 0, 0));
    QTest::newRow("round-robin window")
        << "20240601"
        << "W40_120000_99.h264" << 39 << QDateTime(QDate(2024, 6, 1), QTime(12, 0, 0));
    const QDateTime none;
    QTest::newRow("window 0") << "20240601"
                              << "W00_120000.h264" << -1 << none;
    QTest::newRow("window 41") << "20240601"
                               << "W41_120000.h264" << -1 << none;
    QTest::newRow("hour 24") << "20240601"
                             << "W01_240000.h264" << -1 << none;
    QTest::newRow("another letter") << "20240601"
                                    << "X01_120000.h264" << -1 << none;
    QTest::newRow("another kind of file") << "20240601"
                                          << "W01_120000.avi" << -1 << none;
    QTest::newRow("a copy's name") << "20240601"
                                   << "W01_120000 (copy).h264" << -1 << none;
    QTest::newRow("counter without digits") << "20240601"
                                            << "W01_120000_.h264" << -1 << none;
    QTest::newRow("counter of three digits") << "20240601"
                                             << "W01_120000_100.h264" << -1 << none;
    QTest::newRow("day of seven digits") << "2024060"
                                         << "W01_120000.h264" << -1 << none;
    QTest::newRow("month 13") << "20241301"
                              << "W01_120000.h264" << -1 << none;
}

void RecordFilesTest::fileNames()
{
    QFETCH(QString, day);
    QFETCH(QString, name);
    QFETCH(int, window);
    QFETCH(QDateTime, begin);

    int parsedWindow = -1;
    int64_t parsedBegin = 0;
    const bool ok =
        parseRecordFileName(day.toStdString(), name.toStdString(), &parsedWindow, &parsedBegin);
    QCOMPARE(ok, window >= 0);
    if (ok) {
        QCOMPARE(parsedWindow, window);
        QCOMPARE(qint64(parsedBegin), begin.toSecsSinceEpoch());
    }
}

void RecordFilesTest::filesTheStoreLacksAreEntered()
{
    QTemporaryDir data;
    LocalStore store;
    QVERIFY(store.open(data.filePath(QStringLiteral("TelvoLocal.db")).toStdString()));
    const QString drive = data.filePath(QStringLiteral("drive"));
    const QString fallback = data.filePath(QStringLiteral("Record"));
    const QDate day(2024, 3, 5);
    const QString dayFolder = QStringLiteral("/KovaRecord/20240305/");
    const qint64 at10 = QDateTime(day, QTime(10, 0, 0)).toSecsSinceEpoch();

    QVector<int> ends;
    const QByteArray whole = recording(60, &ends); // 2.4 s
    const QString closed = drive + dayFolder + QStringLiteral("W01_100000.h264");
    const QString cut = drive + dayFolder + QStringLiteral("W02_100000.h264");
    const QString empty = drive + dayFolder + QStringLiteral("W03_100000.h264");
    const QString older = fallback + dayFolder + QStringLiteral("W04_100000_1.h264");
    const QString indexed = fallback + dayFolder + QStringLiteral("W05_100000.h264");
    const QString foreign = drive + dayFolder + QStringLiteral("notes.txt");
    QVERIFY(writeFile(closed, whole));
    QVERIFY(writeFile(cut, whole.left(ends[49] + 40)));
    QVERIFY(writeFile(empty, QByteArray()));
    const QByteArray plain = accessUnit(0) + accessUnit(1);
    QVERIFY(writeFile(older, plain));
    QVERIFY(writeFile(indexed, whole));
    QVERIFY(writeFile(foreign, "kept"));
    // Last written ten minutes on: the frames, not the clock, tell where a file ends.
    for (const QString& path : {closed, cut, older})
        setModified(path, at10 + 600);
    // Closed by a clean end: entered with what the recorder knew.
    QVERIFY(store.addRecordFile(4, indexed.toStdString(), at10, at10 + 300, 999, 3));

    // The same folder twice (a record path that is also the fallback) enters nothing twice.
    const int entered = indexMissingRecordFiles(
        store, {drive.toStdString(), fallback.toStdString(), drive.toStdString()});
    QCOMPARE(entered, 3);

    const auto files = store.recordFiles(at10 - 1, at10 + 86400);
    QMap<QString, LocalStore::RecordFile> byPath;
    for (const LocalStore::RecordFile& f : files)
        byPath.insert(QString::fromStdString(f.path), f);
    QCOMPARE(byPath.size(), 4);
    QCOMPARE(byPath.value(closed).channel, 0);
    QCOMPARE(byPath.value(closed).begin, at10);
    QCOMPARE(byPath.value(closed).end, at10 + 3);
    QCOMPARE(byPath.value(closed).bytes, qint64(whole.size()));
    QCOMPARE(byPath.value(closed).recordType, 3);
    // Cut short: the file ends with its last whole frame, and so does its entry.
    QCOMPARE(byPath.value(cut).channel, 1);
    QCOMPARE(byPath.value(cut).bytes, qint64(ends[49]));
    QCOMPARE(readFile(cut), whole.left(ends[49]));
    QCOMPARE(byPath.value(cut).end, at10 + 2);
    // Without marks: whole as it is.
    QCOMPARE(byPath.value(older).channel, 3);
    QCOMPARE(byPath.value(older).bytes, qint64(plain.size()));
    QCOMPARE(readFile(older), plain);
    QCOMPARE(byPath.value(older).end, at10 + 1); // its two frames
    // Entered before: as it was.
    QCOMPARE(byPath.value(indexed).bytes, qint64(999));
    QCOMPARE(byPath.value(indexed).end, at10 + 300);
    // No picture in it: gone. Not a record file: left alone.
    QVERIFY(!QFile::exists(empty));
    QCOMPARE(readFile(foreign), QByteArray("kept"));

    // The next start finds nothing new.
    QCOMPARE(indexMissingRecordFiles(store, {drive.toStdString(), fallback.toStdString()}), 0);
    QCOMPARE(int(store.recordFiles(at10 - 1, at10 + 86400).size()), 4);
}

namespace {

// Where the rescanned file lies.
enum class Layout {
    File,            // in its day folder
    LinkAsDayFolder, // in a folder outside, which a link stands for as the day folder
    LinkAsFile,      // outside; a link named like a recording stands for it
    Fifo,            // a FIFO named like a recording
};

} // namespace

Q_DECLARE_METATYPE(Layout)

void RecordFilesTest::rescanTrustsNothingItFinds_data()
{
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("keptBytes");    // -1: removed
    QTest::addColumn<int>("listedFrames"); // the frames its entry lasts; -1: not entered
    QTest::addColumn<QString>("logged");   // a line that says why (empty: none)

    const QString day = QStringLiteral("20240305");
    QVector<int> ends;
    // Ten seconds of frames.
    const QByteArray file = recording(250, &ends);
    QByteArray middle = file;
    middle[ends[124] + 23] = 'F'; // mark 125's size now points past the end
    QTest::newRow("damaged mark in the middle: its size unchanged, listed up to the mark")
        << Layout::File << day << middle << file.size() << 125
        << QStringLiteral("Damaged frame mark at byte %1 ").arg(ends[124]);
    QTest::newRow("cut tail: cut to the last whole frame")
        << Layout::File << day << file.left(ends[248] + 7) << ends[248] << 249 << QString();
    QTest::newRow("no whole frame: removed")
        << Layout::File << day << file.left(int(kFrameMarkSize) + 5) << -1 << -1 << QString();
    QTest::newRow("a day that is no date (30 February)")
        << Layout::File << QStringLiteral("20260230") << file.left(ends[248] + 7) << ends[248] + 7
        << -1 << QStringLiteral("not a day folder");
    QTest::newRow("a day in the year 9999")
        << Layout::File << QStringLiteral("99991231") << file << file.size() << -1
        << QStringLiteral("not a day folder");
    QTest::newRow("a day before 1970") << Layout::File << QStringLiteral("19691231") << file
                                       << file.size() << -1 << QStringLiteral("not a day folder");
    QTest::newRow("link as day folder: the cut file behind it untouched")
        << Layout::LinkAsDayFolder << day << file.left(ends[248] + 7) << ends[248] + 7 << -1
        << QStringLiteral("a link, not followed");
    QTest::newRow("link as day folder: the empty file behind it kept")
        << Layout::LinkAsDayFolder << day << QByteArray() << 0 << -1
        << QStringLiteral("a link, not followed");
    QTest::newRow("link as file: its target untouched")
        << Layout::LinkAsFile << day << file.left(ends[248] + 7) << ends[248] + 7 << -1
        << QStringLiteral("a link, not followed");
    QTest::newRow("FIFO as file: passed over at once")
        << Layout::Fifo << day << QByteArray() << 0 << -1 << QStringLiteral("not a regular file");
}

void RecordFilesTest::rescanTrustsNothingItFinds()
{
    QFETCH(Layout, layout);
    QFETCH(QString, day);
    QFETCH(QByteArray, bytes);
    QFETCH(int, keptBytes);
    QFETCH(int, listedFrames);
    QFETCH(QString, logged);

    QTemporaryDir data;
    LocalStore store;
    QVERIFY(store.open(data.filePath(QStringLiteral("TelvoLocal.db")).toStdString()));
    const QString records = data.filePath(QStringLiteral("Record/KovaRecord"));
    const QString dayFolder = records + QLatin1Char('/') + day;
    const QString name = QStringLiteral("W01_100000.h264");
    const QString outside = data.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(records) && QDir().mkpath(outside));
    // The file whose bytes must come out as expected.
    QString file = dayFolder + QLatin1Char('/') + name;
    switch (layout) {
    case Layout::File:
        QVERIFY(writeFile(file, bytes));
        break;
    case Layout::LinkAsDayFolder:
        QVERIFY(QFile::link(outside, dayFolder));
        file = outside + QLatin1Char('/') + name;
        QVERIFY(writeFile(file, bytes));
        break;
    case Layout::LinkAsFile:
        QVERIFY(QDir().mkpath(dayFolder));
        QVERIFY(writeFile(outside + QStringLiteral("/kept.bin"), bytes));
        QVERIFY(QFile::link(outside + QStringLiteral("/kept.bin"), file));
        file = outside + QStringLiteral("/kept.bin");
        break;
    case Layout::Fifo:
        QVERIFY(QDir().mkpath(dayFolder));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        break;
    }
    // Written far in the future: its times come from its name and frames alone.
    if (layout != Layout::Fifo)
        setModified(file, 7258118400); // 2200-01-01
    if (!logged.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));

    const int entered =
        indexMissingRecordFiles(store, {data.filePath(QStringLiteral("Record")).toStdString()});
    QCOMPARE(entered, listedFrames < 0 ? 0 : 1);
    const std::vector<LocalStore::RecordFile> listed = store.recordFiles(0, 0xFFFFFFFFll);
    QCOMPARE(int(listed.size()), entered);
    if (entered == 1) {
        const qint64 begin = QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toSecsSinceEpoch();
        QCOMPARE(listed[0].begin, begin);
        QCOMPARE(listed[0].end, begin + (listedFrames * 40 + 999) / 1000);
        QCOMPARE(listed[0].bytes, qint64(keptBytes));
    }
    if (keptBytes < 0) {
        QVERIFY(!QFileInfo::exists(file));
    } else {
        QFileInfo kept(file);
        QVERIFY(kept.exists());
        QCOMPARE(kept.size(), qint64(keptBytes));
        if (layout != Layout::Fifo)
            QCOMPARE(readFile(file), bytes.left(keptBytes));
    }
}

void RecordFilesTest::filesBeingRecordedAreLeftAlone()
{
    QTemporaryDir data;
    LocalStore store;
    QVERIFY(store.open(data.filePath(QStringLiteral("TelvoLocal.db")).toStdString()));
    QVector<int> ends;
    const QByteArray file = recording(30, &ends);
    const QString day = data.filePath(QStringLiteral("Record/KovaRecord/20240305/"));
    // Its last frame is being written: it looks cut short.
    const QString writing = day + QStringLiteral("W01_100000.h264");
    const QString left = day + QStringLiteral("W02_100000.h264");
    QVERIFY(writeFile(writing, file.left(ends[28] + 7)));
    QVERIFY(writeFile(left, file));
    RescanHooks hooks;
    hooks.beingRecorded = [&writing](const std::string& path) {
        return path == writing.toStdString();
    };
    QCOMPARE(indexMissingRecordFiles(store, {data.filePath(QStringLiteral("Record")).toStdString()},
                                     hooks),
             1);
    QCOMPARE(readFile(writing), file.left(ends[28] + 7));
    const std::vector<LocalStore::RecordFile> listed = store.recordFiles(0, 0xFFFFFFFFll);
    QCOMPARE(int(listed.size()), 1);
    QCOMPARE(QString::fromStdString(listed[0].path), left);

    // Asked to stop, it enters nothing more.
    QVERIFY(writeFile(day + QStringLiteral("W03_100000.h264"), file));
    hooks.stopRequested = [] { return true; };
    QCOMPARE(indexMissingRecordFiles(store, {data.filePath(QStringLiteral("Record")).toStdString()},
                                     hooks),
             0);
}

void RecordFilesTest::readersTakeRegularFilesOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("read");
    QTest::newRow("the record file") << "file" << true;
    QTest::newRow("a link to it") << "link" << false;
    QTest::newRow("a FIFO: not waited on") << "fifo" << false;
    QTest::newRow("a folder") << "folder" << false;
}

void RecordFilesTest::readersTakeRegularFilesOnly()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("W01_100000.h264"));
    QVERIFY(writeFile(file, recording(3)));
    const QString path = dir.filePath(QStringLiteral("W02_100000.h264"));
    if (kind == QLatin1String("file"))
        QVERIFY(QFile::copy(file, path));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(file, path));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(path));
    LocalRecordSource source(path.toStdString(), 0, 0, 3600, 0x400);
    QCOMPARE(source.open(), read);
    RecordFileShape shape;
    QCOMPARE(readRecordFileShape(path.toStdString(), &shape), read);
}

void RecordFilesTest::cutFilePlaysItsWholeFrames()
{
    QTemporaryDir data;
    LocalStore store;
    QVERIFY(store.open(data.filePath(QStringLiteral("TelvoLocal.db")).toStdString()));
    QVector<int> ends;
    const QByteArray whole = recording(30, &ends);
    const QString path =
        data.filePath(QStringLiteral("Record/KovaRecord/20240305/W01_100000.h264"));
    QVERIFY(writeFile(path, whole.left(ends[28] + 5)));
    QCOMPARE(
        indexMissingRecordFiles(store, {data.filePath(QStringLiteral("Record")).toStdString()}), 1);

    const qint64 begin = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)).toSecsSinceEpoch();
    const QList<QByteArray> frames = played(path, begin);
    QCOMPARE(frames.size(), 29);
    for (int i = 0; i < frames.size(); ++i)
        QCOMPARE(frames.at(i), marked(accessUnit(i)));
}

void RecordFilesTest::playbackHandsOnTheFramesOfItsRangeAtItsSpeed_data()
{
    // The file: 10 s, a key frame every 30 frames (1.2 s). The range in seconds from the
    // file's begin; the steps' times in ms of this PC's clock after a first step at 0.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QList<int>>("stepsMs");
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("lastFrame"); // the last frame handed on by the last step
    QTest::addColumn<bool>("goesOn");   // the last step's answer

    QTest::newRow("from the begin, at the recorded pace")
        << 0 << 3600 << 0x400 << QList<int>{1000} << 0 << 25 << true;
    // The frames before the start are passed over, up to a key frame.
    QTest::newRow("from inside the file: its next key frame, then its pace")
        << 4 << 3600 << 0x400 << QList<int>{1000} << 120 << 145 << true;
    QTest::newRow("from a key frame inside the file")
        << 6 << 3600 << 0x400 << QList<int>{500} << 150 << 162 << true;
    QTest::newRow("an end inside the file")
        << 0 << 3 << 0x400 << QList<int>{3600 * 1000} << 0 << 74 << false;
    QTest::newRow("twice the pace") << 0 << 3600 << 0x800 << QList<int>{1000} << 0 << 50 << true;
    QTest::newRow("a quarter of the pace")
        << 0 << 3600 << 0x100 << QList<int>{1000} << 0 << 6 << true;
    QTest::newRow("eight times the pace, from inside the file to an end inside it")
        << 2 << 6 << 0x2000 << QList<int>{250, 500} << 60 << 149 << false;
    QTest::newRow("the file ends before the range")
        << 0 << 3600 << 0x400 << QList<int>{3600 * 1000} << 0 << 249 << false;
}

void RecordFilesTest::playbackHandsOnTheFramesOfItsRangeAtItsSpeed()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, speed);
    QFETCH(QList<int>, stepsMs);
    QFETCH(int, firstFrame);
    QFETCH(int, lastFrame);
    QFETCH(bool, goesOn);

    const int keyEvery = 30;
    QTemporaryDir data;
    const QString path = data.filePath(QStringLiteral("W01_100000.h264"));
    QVERIFY(writeFile(path, recording(250, nullptr, keyEvery)));
    const qint64 begin = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)).toSecsSinceEpoch();

    LocalRecordSource source(path.toStdString(), begin, begin + from, begin + to, speed);
    QVERIFY(source.open());
    QList<int> frames; // by their recorded time
    QList<QByteArray> bytes;
    QList<bool> keys;
    const auto take = [&](const uint8_t* data, size_t size, bool key, int64_t timeUs) {
        frames.append(int((timeUs - begin * 1000000) / 40000));
        bytes.append(QByteArray(reinterpret_cast<const char*>(data), int(size)));
        keys.append(key);
        QCOMPARE(timeUs % 40000, qint64(0));
    };
    // The first step hands on the first frame at the start, and nothing after it yet.
    QVERIFY(source.step(0, take));
    QCOMPARE(frames, QList<int>{firstFrame});
    bool more = true;
    for (int at : stepsMs)
        more = source.step(at, take);
    QCOMPARE(more, goesOn);
    QCOMPARE(frames.first(), firstFrame);
    QCOMPARE(frames.last(), lastFrame);
    QCOMPARE(frames.size(), lastFrame - firstFrame + 1);
    for (int i = 0; i < frames.size(); ++i) {
        const int frame = firstFrame + i;
        QCOMPARE(frames.at(i), frame);
        QCOMPARE(bytes.at(i), marked(accessUnit(frame, frame % keyEvery == 0)));
        QCOMPARE(keys.at(i), frame % keyEvery == 0);
    }
    if (goesOn) // the recorded time reached: that of the last frame handed on
        QCOMPARE(source.position(), begin + (lastFrame * 40) / 1000);
}

void RecordFilesTest::recordingsGivenUpOnAFullDisk_data()
{
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("reserveMB");
    QTest::addColumn<QVector<qint64>>("sizesEarliestFirst");
    QTest::addColumn<int>("expected");
    const qint64 mb = 1024 * 1024;
    QTest::newRow("more free than the reserve: none")
        << 101 * mb << 100 << QVector<qint64>{mb} << 0;
    QTest::newRow("the reserve exactly free is full")
        << 100 * mb << 100 << QVector<qint64>{mb} << 1;
    QTest::newRow("less than a megabyte over the reserve is full")
        << 100 * mb + mb / 2 << 100 << QVector<qint64>{mb / 4, mb / 4, mb} << 2;
    QTest::newRow("the earliest is enough")
        << 90 * mb << 100 << QVector<qint64>{20 * mb, 5 * mb} << 1;
    QTest::newRow("the two earliest together")
        << 90 * mb << 100 << QVector<qint64>{6 * mb, 6 * mb, 30 * mb} << 2;
    QTest::newRow("all of them not enough")
        << 10 * mb << 100 << QVector<qint64>{20 * mb, 30 * mb} << -1;
    QTest::newRow("nothing to give up") << 0ll << 0 << QVector<qint64>{} << -1;
    QTest::newRow("no reserve, no byte free") << 0ll << 0 << QVector<qint64>{0, mb} << 2;
}

void RecordFilesTest::recordingsGivenUpOnAFullDisk()
{
    QFETCH(qint64, freeBytes);
    QFETCH(int, reserveMB);
    QFETCH(QVector<qint64>, sizesEarliestFirst);
    const std::vector<int64_t> sizes(sizesEarliestFirst.begin(), sizesEarliestFirst.end());
    QTEST(recordingsToOverwrite(freeBytes, reserveMB, sizes), "expected");
}

void RecordFilesTest::fullDiskGivesUpItsEarliestRecordings()
{
    QTemporaryDir data;
    LocalStore store;
    QVERIFY(store.open(data.filePath(QStringLiteral("TelvoLocal.db")).toStdString()));
    const QString folder = data.filePath(QStringLiteral("drive"));
    const QString day = folder + QStringLiteral("/KovaRecord/20240305/");
    const qint64 at10 = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)).toSecsSinceEpoch();
    const int mb = 1024 * 1024;

    // Earliest first: an entry whose file is gone, a link, the file being written,
    // two recordings that make room together, and one more that stays.
    const QString gone = day + QStringLiteral("W01_080000.h264");
    const QString link = day + QStringLiteral("W01_083000.h264");
    const QString writing = day + QStringLiteral("W01_090000.h264");
    const QString first = day + QStringLiteral("W02_100000.h264");
    const QString second = day + QStringLiteral("W02_101000.h264");
    const QString kept = day + QStringLiteral("W02_102000.h264");
    // Entered, but no recording of this folder as the recorder names them.
    const QString otherFolder =
        data.filePath(QStringLiteral("other/KovaRecord/20240305/W03_070000.h264"));
    const QString notNamed = day + QStringLiteral("notes.h264");
    const QString target = data.filePath(QStringLiteral("linked.bin"));
    QVERIFY(writeFile(target, QByteArray(8 * mb, 'l')));
    QVERIFY(QDir().mkpath(day));
    QVERIFY(QFile::link(target, link));
    QVERIFY(writeFile(writing, QByteArray(mb, 'w')));
    QVERIFY(writeFile(first, QByteArray(4 * mb, '1')));
    QVERIFY(writeFile(second, QByteArray(64 * mb, '2')));
    QVERIFY(writeFile(kept, QByteArray(4 * mb, 'k')));
    QVERIFY(writeFile(otherFolder, QByteArray(8 * mb, 'o')));
    QVERIFY(writeFile(notNamed, QByteArray(8 * mb, 'n')));
    const QStringList entered{otherFolder, notNamed, gone, link, writing, first, second, kept};
    for (int i = 0; i < entered.size(); ++i)
        QVERIFY(store.addRecordFile(i % 4, entered[i].toStdString(), at10 - 7200 + i * 600,
                                    at10 - 7200 + i * 600 + 600, 1,
                                    LocalStore::kRecordTypeRegular));
    const auto entries = [&] {
        QStringList paths;
        for (const LocalStore::RecordFile& f : store.recordFiles(0, at10 + 86400))
            paths << QString::fromStdString(f.path);
        return paths;
    };

    // 32 MB short of the reserve: the first alone is not enough, with the second it is.
    const std::set<std::string> open{writing.toStdString()};
    const int freeMB = int(freeBytesAt(folder.toStdString()) / mb);
    QVERIFY(overwriteEarliestRecordFiles(store, folder.toStdString(), freeMB + 32, open));
    QVERIFY(!QFile::exists(first));
    QVERIFY(!QFile::exists(second));
    for (const QString& path : {writing, kept, link, target, otherFolder, notNamed})
        QVERIFY2(QFile::exists(path), qPrintable(path));
    QCOMPARE(entries(), (QStringList{otherFolder, notNamed, link, writing, kept}));

    // Far short: all of them would not be enough, so nothing goes.
    const int nowMB = int(freeBytesAt(folder.toStdString()) / mb);
    QVERIFY(!overwriteEarliestRecordFiles(store, folder.toStdString(), nowMB + (1 << 20), open));
    QVERIFY(QFile::exists(kept));
    QCOMPARE(entries(), (QStringList{otherFolder, notNamed, link, writing, kept}));

    // Not full: nothing to do.
    QVERIFY(overwriteEarliestRecordFiles(store, folder.toStdString(), 0, open));
    QVERIFY(QFile::exists(kept));
}

void RecordFilesTest::storeWithoutDeviceKeysKeepsItsFiles()
{
    QTemporaryDir data;
    const std::string path = data.filePath(QStringLiteral("TelvoLocal.db")).toStdString();
    const qint64 at10 = QDateTime(QDate(2024, 3, 5), QTime(10, 0)).toSecsSinceEpoch();
    {
        // The record file table as a store of an earlier version has it, with a file.
        SqliteDb db;
        QVERIFY(db.open(path));
        QVERIFY(
            db.exec("CREATE TABLE record_files ("
                    " id INTEGER PRIMARY KEY AUTOINCREMENT, channel INTEGER NOT NULL,"
                    " path TEXT NOT NULL, begin_time INTEGER NOT NULL, end_time INTEGER NOT NULL,"
                    " bytes INTEGER NOT NULL, record_type INTEGER NOT NULL)"));
        SqliteStatement insert(db.handle(), "INSERT INTO record_files (channel, path, begin_time,"
                                            " end_time, bytes, record_type)"
                                            " VALUES (2, '/r/W03_100000.h264', ?, ?, 4096, 3)");
        QVERIFY(insert.bind(1, at10).bind(2, at10 + 600).run());
    }
    for (int opening = 0; opening < 2; ++opening) { // made ready once, then as it is
        LocalStore store;
        QVERIFY(store.open(path));
        if (opening == 0)
            QVERIFY(store.addRecordFile(0, "/r/W01_101000.h264", at10 + 600, at10 + 1200, 8192, 3,
                                        "127.0.0.1:7001"));
        const std::vector<LocalStore::RecordFile> files = store.recordFiles(at10, at10 + 3600);
        QCOMPARE(int(files.size()), 2);
        QCOMPARE(QString::fromStdString(files[0].path), QStringLiteral("/r/W03_100000.h264"));
        QCOMPARE(files[0].channel, 2);
        QCOMPARE(files[0].bytes, qint64(4096));
        QVERIFY(files[0].deviceKey.empty()); // stays in the window it was recorded in
        QCOMPARE(files[1].channel, 0);
        QCOMPARE(QString::fromStdString(files[1].deviceKey), QStringLiteral("127.0.0.1:7001"));
        QCOMPARE(int(store.earliestRecordFiles("/r/", 8).size()), 2);
    }
}

void RecordFilesTest::fileEndsByTheTimesOfItsFrames_data()
{
    // The frames written to the file, and what the last of them means for it.
    QTest::addColumn<QVector<FrameTimes>>("frames");
    QTest::addColumn<QString>("expected");
    const QVector<FrameTimes> second = stream(0, 25); // the device's clock 3 s behind
    const qint64 hour = 3600 * 1000;
    QTest::newRow("a stall of the device") << second + stream(2500, 1) << "stream break";
    QTest::newRow("a late delivery: nothing came for 2 s")
        << second + stream(1000, 1, -3000, 0, 2000) << "same file";
    QTest::newRow("a late burst after a device stall")
        << second + stream(2500, 1, -3000, 0, 600) << "stream break";
    QTest::newRow("a device stall after frames that came late")
        << stream(0, 20) + stream(800, 5, -3000, 0, 900) + stream(2460, 1) << "stream break";
    QTest::newRow("the device's clock set 3 s forward")
        << second + stream(1000, 1, 0) << "same file";
    QTest::newRow("the device's clock set 3 s back")
        << second + stream(1000, 1, -6000) << "same file";
    QTest::newRow("the device's clock set back, then forward again")
        << second + stream(1000, 25, -6000) + stream(2000, 1) << "same file";
    QTest::newRow("the device's clock set forward over a stall")
        << second + stream(2500, 1, 0) << "stream break";
    QTest::newRow("the device's clock set back over a stall")
        << second + stream(2500, 1, -6000) << "stream break";
    QTest::newRow("this PC's clock set back an hour")
        << second + stream(1000, 1, -3000, -hour) << "clock back";
    QTest::newRow("this PC's clock set back an hour, the frame after")
        << second + stream(1000, 2, -3000, -hour) << "same file";
    QTest::newRow("this PC's clock set forward an hour")
        << second + stream(1000, 1, -3000, hour) << "same file";
}

void RecordFilesTest::fileEndsByTheTimesOfItsFrames()
{
    QFETCH(QVector<FrameTimes>, frames);
    const FrameTimes last = frames.takeLast();
    RecordFileTimes file;
    for (const FrameTimes& frame : frames)
        file = withRecordFrame(file, frame.arrivedMs, frame.sentUs);
    QTEST(cutName(recordFileCut(file, last.arrivedMs, last.sentUs)), "expected");
}

QTEST_GUILESS_MAIN(RecordFilesTest)
#include "tst_recordfiles.moc"
