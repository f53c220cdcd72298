// The record index when a device is asked again for days it already answered: the
// kept records become the new answer, and the day counts kept from before match what
// a freshly opened index counts from the same file, whether the answer repeated,
// added, dropped or changed records.
// Counts of local days (kept per day, channel and device) against a count of the
// file itself: after records are added, replaced and removed, across midnight and
// on the days the clocks change, after the time zone changed, for devices left out
// of the list, and for ranges that are not a local day. The counts kept in the file
// with the records are taken back at the next open only while no one else (an
// earlier version of the library) changed the records since.
#include "LocalDays.h"
#include "RecordIndex.h"
#include "Sqlite.h"
#include "tests/support/TimeZoneForTest.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <vector>

using kova::wire::WireRecord;
using telvo::RecordIndex;

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kDayZero = 20000 * kDay; // a midnight (UTC) far from the epoch
const std::string kDevice = "127.0.0.1:9000";
const std::string kOther = "127.0.0.1:9001";

WireRecord record(int day, int64_t beginHour, int64_t endHour, int type = 3)
{
    WireRecord r;
    r.channel = 0;
    r.type = type;
    r.begin = kDayZero + day * kDay + beginHour * 3600;
    r.end = kDayZero + day * kDay + endHour * 3600;
    r.sizeKb = int32_t((endHour - beginHour) * 360000);
    return r;
}

using Records = std::vector<WireRecord>;

// Counts of days -1 .. 4 of both devices.
std::vector<int> dayCounts(RecordIndex& index)
{
    const std::set<std::string> listed = {kDevice, kOther};
    std::vector<int> counts;
    for (int day = -1; day <= 4; ++day)
        counts.push_back(
            index.countOverlapping(0, kDayZero + day * kDay, kDayZero + (day + 1) * kDay, listed));
    return counts;
}

// A local time of a date (year x 10000 + month x 100 + day) in the time zone now.
int64_t localTime(int date, int hour, int minute = 0)
{
    std::tm t{};
    t.tm_year = date / 10000 - 1900;
    t.tm_mon = date / 100 % 100 - 1;
    t.tm_mday = date % 100;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

WireRecord between(int64_t begin, int64_t end)
{
    WireRecord r;
    r.channel = 0;
    r.type = 3;
    r.begin = begin;
    r.end = end;
    r.sizeKb = 1000;
    return r;
}

WireRecord onChannel(WireRecord r, int channel)
{
    r.channel = channel;
    return r;
}

struct LocalDay
{
    int64_t from = 0;
    int64_t to = 0;
};

LocalDay localDay(int date)
{
    LocalDay day;
    if (!telvo::localDayRange(date, &day.from, &day.to))
        qFatal("no local day %d", date);
    return day;
}

// `count` dates from `date` on.
std::vector<int> datesFrom(int date, int count)
{
    std::vector<int> dates;
    for (int i = 0; i < count; ++i, date = telvo::nextDate(date))
        dates.push_back(date);
    return dates;
}

// A device's answer for [from, to).
struct Answer
{
    std::string device;
    int64_t from;
    int64_t to;
    Records records;
};
using Answers = std::vector<Answer>;

// The records of channel 0 of the listed devices overlapping [from, to), counted in
// the file itself.
int countInFile(const std::string& path, int64_t from, int64_t to,
                const std::set<std::string>& listed)
{
    telvo::SqliteDb db;
    if (!db.open(path))
        return -1;
    telvo::SqliteStatement q(db.handle(), "SELECT device_key FROM device_records"
                                          " WHERE channel = 0 AND begin_time < ? AND end_time > ?");
    q.bind(1, to).bind(2, from);
    int count = 0;
    while (q.step())
        count += listed.count(q.text(0)) ? 1 : 0;
    return count;
}

const std::vector<std::set<std::string>> kListings = {
    {kDevice, kOther}, {kDevice}, {kOther}, {}, {kDevice, kOther, "127.0.0.1:9002"}};

// Every listing's count of [from, to) in the index matches the file's.
bool countsMatchFile(RecordIndex& index, const std::string& path, int64_t from, int64_t to)
{
    for (const std::set<std::string>& listed : kListings) {
        const int kept = index.countOverlapping(0, from, to, listed);
        const int inFile = countInFile(path, from, to, listed);
        if (kept != inFile) {
            qWarning("[%lld, %lld) of %zu devices: %d counted, %d in the file",
                     static_cast<long long>(from), static_cast<long long>(to), listed.size(), kept,
                     inFile);
            return false;
        }
    }
    return true;
}

bool dayCountsMatchFile(RecordIndex& index, const std::string& path, const std::vector<int>& dates)
{
    for (int date : dates) {
        const LocalDay day = localDay(date);
        if (!countsMatchFile(index, path, day.from, day.to))
            return false;
    }
    return true;
}

// The day counts of both devices.
std::vector<int> bothDevicesCounts(RecordIndex& index, const std::vector<int>& dates)
{
    std::vector<int> counts;
    for (int date : dates) {
        const LocalDay day = localDay(date);
        counts.push_back(index.countOverlapping(0, day.from, day.to, {kDevice, kOther}));
    }
    return counts;
}

// The device's answer for June: a record every three hours from 01:00 on 10 June
// (local time) to the end of 13 June, half an hour each; the records it answered go
// to `answered`.
bool answerEveryThreeHours(RecordIndex& index, Records* answered = nullptr)
{
    Records records;
    for (int64_t t = localTime(20260610, 1); t < localTime(20260614, 0); t += 3 * 3600)
        records.push_back(between(t, t + 1800));
    if (answered)
        *answered = records;
    return index.replaceDeviceRecords(kDevice, localTime(20260601, 0), localTime(20260701, 0),
                                      records);
}

} // namespace

Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Answers)

class RecordIndexRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void askedAgain_data();
    void askedAgain();
    void recordsOutsideTheRangeAskedAreNotAdded();
    void localDayCounts_data();
    void localDayCounts();
    void timeZoneChanged_data();
    void timeZoneChanged();
    void rangesThatAreNotLocalDays_data();
    void rangesThatAreNotLocalDays();
    void countsKeptInTheFileFollowItsRecords_data();
    void countsKeptInTheFileFollowItsRecords();
    void answersWhileTheFileIsCheckedAreKept();

private:
    std::optional<TimeZoneForTest> m_timeZone;
};

void RecordIndexRefreshTest::initTestCase()
{
    // Local days here have 23 hours on the last Sunday of March and 25 on the last
    // Sunday of October.
    m_timeZone.emplace("Europe/Berlin");
    QCOMPARE(localDay(20260329).to - localDay(20260329).from, int64_t(23 * 3600));
    QCOMPARE(localDay(20261025).to - localDay(20261025).from, int64_t(25 * 3600));
}

void RecordIndexRefreshTest::cleanupTestCase()
{
    m_timeZone.reset();
}

void RecordIndexRefreshTest::cleanup()
{
    TimeZoneForTest::use("Europe/Berlin");
}

void RecordIndexRefreshTest::askedAgain_data()
{
    QTest::addColumn<Records>("second");
    // The first answer for days 0 .. 2: one record across midnight into day 1, two
    // inside day 1, one on day 2.
    QTest::newRow("same answer") << Records{record(0, 23, 25), record(1, 8, 9), record(1, 13, 14),
                                            record(2, 1, 2)};
    QTest::newRow("same records in another order")
        << Records{record(2, 1, 2), record(1, 13, 14), record(0, 23, 25), record(1, 8, 9)};
    QTest::newRow("a record added") << Records{record(0, 23, 25), record(1, 8, 9),
                                               record(1, 13, 14), record(2, 1, 2), record(2, 5, 6)};
    QTest::newRow("a record dropped")
        << Records{record(0, 23, 25), record(1, 8, 9), record(2, 1, 2)};
    QTest::newRow("a record growing into the next day") << Records{
        record(0, 23, 25), record(1, 8, 9), record(1, 13, 14), record(2, 1, 2), record(1, 22, 26)};
    QTest::newRow("a record's type changed")
        << Records{record(0, 23, 25), record(1, 8, 9, 2), record(1, 13, 14), record(2, 1, 2)};
    QTest::newRow("a record moved to another day")
        << Records{record(0, 23, 25), record(1, 8, 9), record(2, 13, 14), record(2, 1, 2)};
    QTest::newRow("nothing left") << Records{};
}

void RecordIndexRefreshTest::askedAgain()
{
    QFETCH(Records, second);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    const int64_t from = kDayZero;
    const int64_t to = kDayZero + 3 * kDay;

    RecordIndex index;
    QVERIFY(index.open(path) && index.waitUntilChecked());
    QVERIFY(index.replaceDeviceRecords(
        kDevice, from, to,
        {record(0, 23, 25), record(1, 8, 9), record(1, 13, 14), record(2, 1, 2)}));
    // Another device's day 1 and a record of this device outside the range asked.
    QVERIFY(index.replaceDeviceRecords(kOther, from, to, {record(1, 10, 11)}));
    QVERIFY(index.replaceDeviceRecords(kDevice, to + kDay, to + 2 * kDay, {record(4, 1, 2)}));
    const std::vector<int> before = dayCounts(index);
    QCOMPARE(before, std::vector<int>({0, 1, 4, 1, 0, 1}));

    QVERIFY(index.replaceDeviceRecords(kDevice, from, to, second));

    RecordIndex reopened;
    QVERIFY(reopened.open(path) && reopened.waitUntilChecked());
    QCOMPARE(dayCounts(index), dayCounts(reopened));

    // The device's records of the range are now exactly the second answer.
    Records kept;
    for (const RecordIndex::Entry& e : reopened.overlapping(from, to)) {
        if (e.deviceKey == kDevice)
            kept.push_back(e.record);
    }
    Records expected = second;
    const auto byBegin = [](const WireRecord& a, const WireRecord& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.end < b.end;
    };
    std::sort(expected.begin(), expected.end(), byBegin);
    std::sort(kept.begin(), kept.end(), byBegin);
    QVERIFY(kept == expected);
    // Untouched: the other device and this device's record outside the range.
    QCOMPARE(reopened.overlapping(to + kDay, to + 2 * kDay).size(), size_t(1));
    QCOMPARE(dayCounts(reopened)[5], 1);
}

void RecordIndexRefreshTest::recordsOutsideTheRangeAskedAreNotAdded()
{
    // A device that answers with a record outside the days asked (day 0 for days 1 and
    // 2), as its refresh asks again and again: that record was added at every answer.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordIndex index;
    QVERIFY(index.open(QDir(dir.path()).filePath("index.db").toStdString()) &&
            index.waitUntilChecked());
    const int64_t from = kDayZero + kDay;
    const int64_t to = kDayZero + 3 * kDay;
    for (int answer = 0; answer < 3; ++answer)
        QVERIFY(index.replaceDeviceRecords(kDevice, from, to, {record(0, 1, 2), record(1, 8, 9)}));
    QCOMPARE(index.overlapping(kDayZero, kDayZero + kDay).size(), size_t(0));
    QCOMPARE(index.overlapping(from, to).size(), size_t(1));
    QCOMPARE(dayCounts(index), std::vector<int>({0, 0, 1, 0, 0, 0}));
}

void RecordIndexRefreshTest::localDayCounts_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<int>("firstDate");
    QTest::addColumn<std::vector<int>>("expected"); // both devices, five days on

    // Around the short day (29 March: 02:00 to 03:00 does not exist) and the long
    // day (25 October: 02:00 to 03:00 comes twice).
    const int64_t marchFrom = localDay(20260327).from;
    const int64_t marchTo = localDay(20260401).from;
    const int64_t octoberFrom = localDay(20261023).from;
    const int64_t octoberTo = localDay(20261028).from;
    const WireRecord shortDay = between(localTime(20260329, 10), localTime(20260329, 11));
    const WireRecord acrossMidnight =
        between(localTime(20260328, 23, 30), localTime(20260329, 0, 30));
    const WireRecord acrossTheGap = between(localTime(20260329, 1, 30), localTime(20260329, 3, 30));
    const WireRecord shortDayEnd = between(localTime(20260329, 23, 30), localTime(20260330, 0, 30));
    const WireRecord longDayEnd = between(localTime(20261025, 23, 30), localTime(20261026, 0, 30));
    const WireRecord longDayTwice = between(localTime(20261025, 1, 30), localTime(20261025, 4));
    const WireRecord inTheLastHour =
        between(localDay(20261025).to - 1800, localDay(20261025).to - 600);

    QTest::newRow("a record added") << Answers{{kDevice, marchFrom, marchTo, {shortDay}}}
                                    << 20260327 << std::vector<int>{0, 0, 1, 0, 0};
    QTest::newRow("a record across midnight counts in both days")
        << Answers{{kDevice, marchFrom, marchTo, {acrossMidnight}}} << 20260327
        << std::vector<int>{0, 1, 1, 0, 0};
    QTest::newRow("records over the short day's missing hour and its end")
        << Answers{{kDevice, marchFrom, marchTo, {acrossTheGap, shortDayEnd}}} << 20260327
        << std::vector<int>{0, 0, 2, 1, 0};
    QTest::newRow("records of the long day, its last hour and its end")
        << Answers{{kDevice, octoberFrom, octoberTo, {longDayTwice, inTheLastHour, longDayEnd}}}
        << 20261023 << std::vector<int>{0, 0, 3, 1, 0};
    QTest::newRow("a record replaced by one in another day")
        << Answers{{kDevice, marchFrom, marchTo, {shortDay, acrossMidnight}},
                   {kDevice, marchFrom, marchTo, {shortDay, shortDayEnd}}}
        << 20260327 << std::vector<int>{0, 0, 2, 1, 0};
    const WireRecord lateEvening = between(localTime(20260328, 22), localTime(20260328, 23));
    const WireRecord intoTheNight = between(localTime(20260328, 22), localTime(20260329, 1));
    QTest::newRow("a record grown across midnight")
        << Answers{{kDevice, marchFrom, marchTo, {lateEvening}},
                   {kDevice, marchFrom, marchTo, {intoTheNight}}}
        << 20260327 << std::vector<int>{0, 1, 1, 0, 0};
    QTest::newRow("records removed")
        << Answers{{kDevice, marchFrom, marchTo, {shortDay, acrossMidnight, shortDayEnd}},
                   {kDevice, marchFrom, marchTo, {}}}
        << 20260327 << std::vector<int>{0, 0, 0, 0, 0};
    QTest::newRow("the same record of two devices, one removed")
        << Answers{{kDevice, marchFrom, marchTo, {shortDay}},
                   {kOther, marchFrom, marchTo, {shortDay, acrossMidnight}},
                   {kOther, marchFrom, marchTo, {acrossMidnight}}}
        << 20260327 << std::vector<int>{0, 1, 2, 0, 0};
    QTest::newRow("the same record twice")
        << Answers{{kDevice, marchFrom, marchTo, {shortDay, shortDay}}} << 20260327
        << std::vector<int>{0, 0, 2, 0, 0};
    const WireRecord twoMonths = between(localTime(20260301, 12), localTime(20260501, 12));
    QTest::newRow("a record of two months")
        << Answers{{kDevice, marchFrom, marchTo, {twoMonths, shortDay}}} << 20260327
        << std::vector<int>{1, 1, 2, 1, 1};
    QTest::newRow("a record of two months removed")
        << Answers{{kDevice, marchFrom, marchTo, {twoMonths, shortDay}},
                   {kDevice, marchFrom, marchTo, {shortDay}}}
        << 20260327 << std::vector<int>{0, 0, 1, 0, 0};
    QTest::newRow("a record of another channel")
        << Answers{{kDevice, marchFrom, marchTo, {shortDay, onChannel(acrossMidnight, 1)}}}
        << 20260327 << std::vector<int>{0, 0, 1, 0, 0};
}

void RecordIndexRefreshTest::localDayCounts()
{
    QFETCH(Answers, answers);
    QFETCH(int, firstDate);
    QFETCH(std::vector<int>, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    const std::vector<int> dates = datesFrom(firstDate, 5);
    RecordIndex index;
    QVERIFY(index.open(path) && index.waitUntilChecked());

    // Each day is asked before and after each answer: nothing counted before stays.
    QVERIFY(dayCountsMatchFile(index, path, dates));
    for (const Answer& a : answers) {
        QVERIFY(index.replaceDeviceRecords(a.device, a.from, a.to, a.records));
        QVERIFY(dayCountsMatchFile(index, path, dates));
    }
    QCOMPARE(bothDevicesCounts(index, dates), expected);

    // Counted again from the file.
    RecordIndex reopened;
    QVERIFY(reopened.open(path) && reopened.waitUntilChecked());
    QCOMPARE(bothDevicesCounts(reopened, dates), expected);
    QVERIFY(dayCountsMatchFile(reopened, path, dates));
}

void RecordIndexRefreshTest::timeZoneChanged_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("to Tokyo") << QByteArray("Asia/Tokyo");
    QTest::newRow("to New York") << QByteArray("America/New_York");
    QTest::newRow("to UTC") << QByteArray("UTC");
    QTest::newRow("to Paris (the same days)") << QByteArray("Europe/Paris");
}

void RecordIndexRefreshTest::timeZoneChanged()
{
    QFETCH(QByteArray, zone);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    RecordIndex index;
    QVERIFY(index.open(path) && index.waitUntilChecked());
    // Berlin: records every three hours over four days, counted per day.
    Records records;
    QVERIFY(answerEveryThreeHours(index, &records));
    const std::vector<int> dates = datesFrom(20260609, 6);
    QCOMPARE(bothDevicesCounts(index, dates), std::vector<int>({0, 8, 8, 8, 8, 0}));

    // The days of the zone now.
    TimeZoneForTest::use(zone);
    QVERIFY(dayCountsMatchFile(index, path, dates));
    // A record added under the zone now, across its midnight.
    records.push_back(between(localTime(20260611, 23, 30), localTime(20260612, 0, 30)));
    QVERIFY(index.replaceDeviceRecords(kDevice, localTime(20260601, 0), localTime(20260701, 0),
                                       records));
    QVERIFY(dayCountsMatchFile(index, path, dates));

    // And back.
    TimeZoneForTest::use("Europe/Berlin");
    QVERIFY(dayCountsMatchFile(index, path, dates));
}

void RecordIndexRefreshTest::rangesThatAreNotLocalDays_data()
{
    QTest::addColumn<int64_t>("fromSeconds"); // from the local midnight of 10 June
    QTest::addColumn<int64_t>("toSeconds");
    QTest::addColumn<int>("expected");
    constexpr int64_t kHour = 3600;
    QTest::newRow("noon to noon") << 12 * kHour << 36 * kHour << 8;
    QTest::newRow("two days") << int64_t(0) << 48 * kHour << 16;
    QTest::newRow("one hour") << kHour << 2 * kHour << 1;
    // Berlin is two hours ahead of UTC in June.
    QTest::newRow("the UTC day") << 2 * kHour << 26 * kHour << 8;
    QTest::newRow("the day's first half") << int64_t(0) << 12 * kHour << 4;
    QTest::newRow("the day and a second") << int64_t(0) << 24 * kHour + 1 << 8;
    QTest::newRow("the day but its last second") << int64_t(0) << 24 * kHour - 1 << 8;
}

void RecordIndexRefreshTest::rangesThatAreNotLocalDays()
{
    QFETCH(int64_t, fromSeconds);
    QFETCH(int64_t, toSeconds);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    RecordIndex index;
    QVERIFY(index.open(path) && index.waitUntilChecked());
    QVERIFY(answerEveryThreeHours(index));
    // The local days are kept; these ranges reach into them.
    QCOMPARE(bothDevicesCounts(index, datesFrom(20260610, 2)), std::vector<int>({8, 8}));
    const int64_t midnight = localDay(20260610).from;
    const int64_t from = midnight + fromSeconds;
    const int64_t to = midnight + toSeconds;
    QCOMPARE(index.countOverlapping(0, from, to, {kDevice}), expected);
    QVERIFY(countsMatchFile(index, path, from, to));
}

void RecordIndexRefreshTest::countsKeptInTheFileFollowItsRecords_data()
{
    // What was written to the file between two opens, without the counts.
    QTest::addColumn<QString>("sql");
    QTest::newRow("nothing") << QString();
    QTest::newRow("a record added by an earlier version")
        << QStringLiteral("INSERT INTO device_records (device_key, channel, record_type,"
                          " begin_time, end_time, size_kb) SELECT device_key, 0, 3,"
                          " begin_time + 600, end_time + 600, 1 FROM device_records LIMIT 1");
    QTest::newRow("a record removed by an earlier version")
        << QStringLiteral("DELETE FROM device_records WHERE rowid = (SELECT MIN(rowid)"
                          " FROM device_records)");
    QTest::newRow("records whose times cannot be")
        << QStringLiteral("INSERT INTO device_records (device_key, channel, record_type,"
                          " begin_time, end_time, size_kb) VALUES ('127.0.0.1:9000', 0, 3,"
                          " -9223372036854775807, 9223372036854775807, 1)");
}

void RecordIndexRefreshTest::countsKeptInTheFileFollowItsRecords()
{
    QFETCH(QString, sql);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    const std::vector<int> dates = datesFrom(20260609, 6);
    {
        RecordIndex index;
        QVERIFY(index.open(path) && index.waitUntilChecked());
        QVERIFY(answerEveryThreeHours(index));
    }
    if (!sql.isEmpty()) {
        telvo::SqliteDb db;
        QVERIFY(db.open(path));
        QVERIFY(db.exec(sql.toUtf8().constData()));
    }
    RecordIndex reopened;
    QVERIFY(reopened.open(path) && reopened.waitUntilChecked());
    QVERIFY(dayCountsMatchFile(reopened, path, dates));
    // ... and go on from there with the next answer.
    QVERIFY(
        reopened.replaceDeviceRecords(kDevice, localTime(20260601, 0), localTime(20260701, 0),
                                      {between(localTime(20260612, 23), localTime(20260613, 1))}));
    QVERIFY(dayCountsMatchFile(reopened, path, dates));
    RecordIndex again;
    QVERIFY(again.open(path) && again.waitUntilChecked());
    QVERIFY(dayCountsMatchFile(again, path, dates));
}

void RecordIndexRefreshTest::answersWhileTheFileIsCheckedAreKept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string path = QDir(dir.path()).filePath("index.db").toStdString();
    // A year of a device's hourly records: its check takes a while.
    const int64_t from = localTime(20250601, 0);
    const int64_t to = localTime(20260601, 0);
    Records year;
    for (int64_t t = from; t < to; t += 3600)
        year.push_back(between(t, t + 1800));
    {
        RecordIndex index;
        QVERIFY(index.open(path) && index.waitUntilChecked());
        QVERIFY(index.replaceDeviceRecords(kOther, from, to, year));
    }
    // Answers at once after the open, while the file is checked: taken without waiting
    // for the check, and written once it found the file whole.
    RecordIndex reopened;
    QVERIFY(reopened.open(path));
    QVERIFY(answerEveryThreeHours(reopened));
    QVERIFY(
        reopened.replaceDeviceRecords(kOther, localTime(20260101, 0), localTime(20260102, 0), {}));
    QVERIFY(reopened.waitUntilChecked());
    const std::vector<int> dates = datesFrom(20260609, 6);
    QCOMPARE(bothDevicesCounts(reopened, dates), std::vector<int>({0, 8, 8, 8, 8, 0}));
    QVERIFY(dayCountsMatchFile(reopened, path, datesFrom(20251231, 3)));
    QCOMPARE(countInFile(path, localTime(20251231, 0), localTime(20260101, 0), {kOther}), 24);
    QCOMPARE(countInFile(path, localTime(20260101, 0), localTime(20260102, 0), {kOther}), 0);
}

QTEST_GUILESS_MAIN(RecordIndexRefreshTest)
#include "tst_recordindexrefresh.moc"
