// The record index never keeps a record whose times cannot be a recording (outside
// 1970-2106, an end not after the begin), neither from an answer nor from an index
// file written before the times were checked, and no search over it overflows: the
// widest searches run over the longest record there can be.
#include "RecordIndex.h"
#include "Sqlite.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <set>
#include <string>
#include <vector>

using kova::wire::WireRecord;
using telvo::RecordIndex;

namespace {

constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kLast = 0xFFFFFFFFll; // 2106-02-07 06:28:15 UTC
constexpr qint64 kDay = 86400;
constexpr qint64 kDayZero = 20000 * kDay; // a midnight (UTC) in 2024
const std::string kDevice = "127.0.0.1:9000";

WireRecord record(int64_t begin, int64_t end)
{
    WireRecord r;
    r.channel = 0;
    r.type = 3;
    r.begin = begin;
    r.end = end;
    r.sizeKb = std::numeric_limits<int32_t>::max();
    return r;
}

// A plain record of day zero, 08:00 to 09:00.
WireRecord plainRecord()
{
    return record(kDayZero + 8 * 3600, kDayZero + 9 * 3600);
}

std::vector<WireRecord> everything(RecordIndex& index)
{
    std::vector<WireRecord> out;
    for (const RecordIndex::Entry& e : index.overlapping(kMin, kMax))
        out.push_back(e.record);
    return out;
}

int countOfDay(RecordIndex& index, int64_t dayStart)
{
    return index.countOverlapping(0, dayStart, dayStart + kDay, {kDevice});
}

} // namespace

class RecordIndexTimesTest : public QObject
{
    Q_OBJECT

private slots:
    void recordTimes_data();
    void recordTimes();
    void recordsKeptBeforeTheCheckAreDropped();
};

void RecordIndexTimesTest::recordTimes_data()
{
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the whole 64-bit range") << kMin << kMax << false;
    QTest::newRow("1970 to the end of the 64-bit range") << qint64(0) << kMax << false;
    QTest::newRow("reversed") << kDayZero + 9 * 3600 << kDayZero + 8 * 3600 << false;
    QTest::newRow("no length") << kDayZero + 8 * 3600 << kDayZero + 8 * 3600 << false;
    QTest::newRow("begins before 1970") << qint64(-1) << kDayZero << false;
    QTest::newRow("ends after 2106") << kLast - 10 << kLast + 1 << false;
    QTest::newRow("both after 2106") << kLast + 1 << kLast + 2 << false;
    QTest::newRow("the first second of 1970") << qint64(0) << qint64(1) << true;
    QTest::newRow("the last second of 2106") << kLast - 1 << kLast << true;
    QTest::newRow("all of 1970 to 2106") << qint64(0) << kLast << true;
}

void RecordIndexTimesTest::recordTimes()
{
    QFETCH(qint64, begin);
    QFETCH(qint64, end);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordIndex index;
    QVERIFY(index.open(QDir(dir.path()).filePath("index.db").toStdString()) &&
            index.waitUntilChecked());

    // Asked for everything a 64-bit range holds, a device answers the record beside a
    // plain one.
    QVERIFY(index.replaceDeviceRecords(kDevice, kMin, kMax, {record(begin, end), plainRecord()}));
    std::vector<WireRecord> expected = {plainRecord()};
    if (kept)
        expected.insert(begin < plainRecord().begin ? expected.begin() : expected.end(),
                        record(begin, end));
    QVERIFY(everything(index) == expected);

    // Day zero counts the plain record (and a kept record that covers it); a day of
    // 1999 counts only a kept record that reaches it.
    const bool coversDayZero = kept && begin <= kDayZero && end >= kDayZero + kDay;
    const int64_t in1999 = 10600 * kDay;
    const bool covers1999 = kept && begin <= in1999 && end >= in1999 + kDay;
    QCOMPARE(countOfDay(index, kDayZero), coversDayZero ? 2 : 1);
    QCOMPARE(countOfDay(index, in1999), covers1999 ? 1 : 0);
    // Searches at the ends of the 64-bit range.
    QCOMPARE(index.countOverlapping(0, kMin, kMin + 1, {kDevice}), 0);
    QCOMPARE(index.countOverlapping(0, kMax - 1, kMax, {kDevice}), 0);
    QVERIFY(index.overlapping(kMin, kMin + kDay).empty());

    // A second answer that repeats the plain record alone takes a kept record away.
    QVERIFY(index.replaceDeviceRecords(kDevice, kMin, kMax, {plainRecord()}));
    QVERIFY(everything(index) == std::vector<WireRecord>{plainRecord()});
}

void RecordIndexTimesTest::recordsKeptBeforeTheCheckAreDropped()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    {
        RecordIndex index;
        QVERIFY(index.open(path) && index.waitUntilChecked());
        QVERIFY(index.replaceDeviceRecords(kDevice, kDayZero, kDayZero + kDay, {plainRecord()}));
    }
    {
        // What an index kept before the check: written as it came.
        telvo::SqliteDb db;
        QVERIFY(db.open(path));
        telvo::SqliteStatement insert(db.handle(),
                                      "INSERT INTO device_records (device_key, channel,"
                                      " record_type, begin_time, end_time, size_kb)"
                                      " VALUES (?, 0, 3, ?, ?, 2147483647)");
        const std::vector<std::pair<int64_t, int64_t>> wild = {
            {kMin, kMax}, {0, kMax}, {kDayZero + 100, kDayZero + 50}, {kDayZero, kDayZero}};
        for (const auto& times : wild)
            QVERIFY(
                insert.reset().bind(1, kDevice).bind(2, times.first).bind(3, times.second).run());
    }
    RecordIndex reopened;
    QVERIFY(reopened.open(path) && reopened.waitUntilChecked());
    QVERIFY(everything(reopened) == std::vector<WireRecord>{plainRecord()});
    QCOMPARE(countOfDay(reopened, kDayZero), 1);
    QCOMPARE(countOfDay(reopened, kDayZero + 30 * kDay), 0);
}

QTEST_GUILESS_MAIN(RecordIndexTimesTest)
#include "tst_recordindextimes.moc"
