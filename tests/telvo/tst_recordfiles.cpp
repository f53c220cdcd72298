// Record files of this PC after a run that did not close them: the frame marks tell
// where each frame ends, a file cut short is whole up to its last whole frame, and the
// files the local store lacks are entered at the next start, nothing twice, nothing lost.
// A full record disk gives up its earliest recordings, and only those. A store of an
// earlier version, without the recording device's key, keeps its files. A file
// plays from the first key frame of its range, at its speed, to the range's end. A file being
// written ends where its device paused or this PC's clock went back, and goes on when
// a device's clock is set.
#include "LocalStore.h"
#include "Sqlite.h"
#include "video/LocalRecordSource.h"
#include "video/RecordFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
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
    void fileNames_data();
    void fileNames();
    void filesTheStoreLacksAreEntered();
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

    QVector<int> ends;
    const QByteArray five = recording(5, &ends);
    QTest::newRow("whole file") << five << true << 5 << five.size();
    QTest::newRow("cut inside the last frame") << five.left(ends[4] - 10) << true << 4 << ends[3];
    QTest::newRow("cut inside the last mark") << five.left(ends[3] + 12) << true << 4 << ends[3];
    QTest::newRow("cut right after the last mark")
        << five.left(ends[3] + int(kFrameMarkSize)) << true << 4 << ends[3];
    QTest::newRow("one frame, cut") << five.left(ends[0] - 1) << true << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    const QByteArray plain = accessUnit(0) + accessUnit(1) + accessUnit(2);
    QTest::newRow("no marks (an earlier version): whole") << plain << false << 0 << plain.size();
    QByteArray damaged = five;
    damaged[ends[1] + 8] = 'X'; // the third mark's identifier
    QTest::newRow("damage inside: nothing cut") << damaged << true << 2 << damaged.size();
}

void RecordFilesTest::marksTellWhereFramesEnd()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, marked);
    QFETCH(int, frames);
    QFETCH(int, wholeBytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("W01_100000.h264"));
    QVERIFY(writeFile(path, file));
    RecordFileShape shape;
    QVERIFY(readRecordFileShape(path.toStdString(), &shape));
    QCOMPARE(shape.fileBytes, qint64(file.size()));
    QCOMPARE(shape.marked, marked);
    if (marked)
        QCOMPARE(int(shape.frames), frames);
    QCOMPARE(int(shape.wholeBytes), wholeBytes);
    QVERIFY(
        !readRecordFileShape(dir.filePath(QStringLiteral("missing.h264")).toStdString(), &shape));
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
    const QByteArray whole = recording(6, &ends);
    const QString closed = drive + dayFolder + QStringLiteral("W01_100000.h264");
    const QString cut = drive + dayFolder + QStringLiteral("W02_100000.h264");
    const QString empty = drive + dayFolder + QStringLiteral("W03_100000.h264");
    const QString older = fallback + dayFolder + QStringLiteral("W04_100000_1.h264");
    const QString indexed = fallback + dayFolder + QStringLiteral("W05_100000.h264");
    const QString foreign = drive + dayFolder + QStringLiteral("notes.txt");
    QVERIFY(writeFile(closed, whole));
    QVERIFY(writeFile(cut, whole.left(ends[4] - 3)));
    QVERIFY(writeFile(empty, QByteArray()));
    const QByteArray plain = accessUnit(0) + accessUnit(1);
    QVERIFY(writeFile(older, plain));
    QVERIFY(writeFile(indexed, whole));
    QVERIFY(writeFile(foreign, "kept"));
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
    QCOMPARE(byPath.value(closed).end, at10 + 600);
    QCOMPARE(byPath.value(closed).bytes, qint64(whole.size()));
    QCOMPARE(byPath.value(closed).recordType, 3);
    // Cut short: the file ends with its last whole frame, and so does its entry.
    QCOMPARE(byPath.value(cut).channel, 1);
    QCOMPARE(byPath.value(cut).bytes, qint64(ends[3]));
    QCOMPARE(readFile(cut), whole.left(ends[3]));
    QCOMPARE(byPath.value(cut).end, at10 + 600); // its last write, before the cut
    // Without marks: whole as it is.
    QCOMPARE(byPath.value(older).channel, 3);
    QCOMPARE(byPath.value(older).bytes, qint64(plain.size()));
    QCOMPARE(readFile(older), plain);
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
