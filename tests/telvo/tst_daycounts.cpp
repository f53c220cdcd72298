// The record index's counts per local day, against a small file of records kept in
// memory: what they answer when the file cannot be read (at making, or for a day an
// answer reaches first), that changes before the counts are made leave them unmade,
// and that an answer reads from the file only the days no record reached before.
#include "DayCounts.h"
#include "LocalDays.h"
#include "tests/support/TimeZoneForTest.h"

#include <QtTest>

#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using kova::wire::WireRecord;
using telvo::DayCounts;

namespace {

const std::string kDevice = "127.0.0.1:9000";
const std::string kOther = "127.0.0.1:9001";
const std::set<std::string> kListed = {kDevice, kOther};

using Records = std::vector<WireRecord>;
using Dates = std::set<int>;

// A local time of a date (year x 10000 + month x 100 + day) in the time zone now.
int64_t localTime(int date, int hour)
{
    std::tm t{};
    t.tm_year = date / 10000 - 1900;
    t.tm_mon = date / 100 % 100 - 1;
    t.tm_mday = date % 100;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t));
}

// A record of channel 0 from an hour of a date to an hour counted from the same date.
WireRecord record(int date, int beginHour, int endHour)
{
    WireRecord r;
    r.channel = 0;
    r.type = 3;
    r.begin = localTime(date, beginHour);
    r.end = localTime(date, endHour);
    r.sizeKb = 1000;
    return r;
}

std::pair<int64_t, int64_t> dayOf(int date)
{
    int64_t from = 0, to = 0;
    if (!telvo::localDayRange(date, &from, &to))
        qFatal("no local day %d", date);
    return {from, to};
}

// The records an index file keeps, with the readers the day counts are given.
struct File
{
    std::map<std::string, Records> records;
    bool everyRecordUnreadable = false;
    Dates unreadableDates;
    Dates datesRead;

    void apply(const std::string& device, const Records& gone, const Records& came)
    {
        Records& kept = records[device];
        for (const WireRecord& g : gone) {
            for (auto it = kept.begin(); it != kept.end(); ++it) {
                if (it->channel == g.channel && it->begin == g.begin && it->end == g.end) {
                    kept.erase(it);
                    break;
                }
            }
        }
        kept.insert(kept.end(), came.begin(), came.end());
    }

    // Channel 0's records overlapping the date, of every device.
    int countOf(int date) const
    {
        const auto [from, to] = dayOf(date);
        int count = 0;
        for (const auto& device : records) {
            for (const WireRecord& r : device.second)
                count += r.channel == 0 && r.begin < to && r.end > from ? 1 : 0;
        }
        return count;
    }

    DayCounts::EveryRecordReader everyRecord()
    {
        return [this](const DayCounts::RecordCounter& count) {
            for (const auto& device : records) {
                for (const WireRecord& r : device.second)
                    count(device.first, r.channel, r.begin, r.end);
            }
            return !everyRecordUnreadable;
        };
    }

    DayCounts::DayReader day()
    {
        return [this](int64_t from, int64_t to, std::vector<DayCounts::DeviceTally>* tallies) {
            const int date = telvo::localDateOf(from);
            datesRead.insert(date);
            std::map<std::pair<int, std::string>, int> counts;
            for (const auto& device : records) {
                for (const WireRecord& r : device.second) {
                    if (r.begin < to && r.end > from && r.end - r.begin <= DayCounts::kLongRecord)
                        ++counts[{r.channel, device.first}];
                }
            }
            for (const auto& c : counts)
                tallies->push_back(DayCounts::DeviceTally{c.first.first, c.first.second, c.second});
            return !unreadableDates.count(date);
        };
    }
};

// Dates from 8 to 14 June 2026 the counts answer, each checked against the file.
Dates answeredDates(const DayCounts& counts, const File& file)
{
    Dates answered;
    for (int date = 20260608; date <= 20260614; ++date) {
        const auto [from, to] = dayOf(date);
        const std::optional<int> count = counts.countOfDay(0, from, to, kListed);
        if (!count)
            continue;
        if (*count != file.countOf(date))
            qWarning("%d: %d counted, %d in the file", date, *count, file.countOf(date));
        else
            answered.insert(date);
    }
    return answered;
}

} // namespace

Q_DECLARE_METATYPE(Records)
Q_DECLARE_METATYPE(Dates)

class DayCountsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void unreadableFile_data();
    void unreadableFile();
    void changesBeforeMaking();
    void daysReadForAnAnswer_data();
    void daysReadForAnAnswer();
    void dayRangesMeetWhereClocksGoBackAtMidnight();

private:
    std::optional<TimeZoneForTest> m_timeZone;
};

void DayCountsTest::initTestCase()
{
    m_timeZone.emplace("Europe/Berlin");
}

void DayCountsTest::cleanupTestCase()
{
    m_timeZone.reset();
}

void DayCountsTest::unreadableFile_data()
{
    QTest::addColumn<bool>("everyRecordUnreadable");
    QTest::addColumn<Records>("came");
    QTest::addColumn<Dates>("unreadableDates");
    QTest::addColumn<bool>("made");

    const Records intoNewDays = {record(20260610, 20, 22), record(20260612, 8, 9)};
    QTest::newRow("every day read") << false << intoNewDays << Dates{} << true;
    QTest::newRow("the records unreadable when the counts are made")
        << true << intoNewDays << Dates{} << false;
    QTest::newRow("a day an answer reaches first unreadable")
        << false << intoNewDays << Dates{20260612} << false;
    QTest::newRow("a day unreadable that the answer does not reach")
        << false << intoNewDays << Dates{20260613} << true;
}

void DayCountsTest::unreadableFile()
{
    QFETCH(bool, everyRecordUnreadable);
    QFETCH(Records, came);
    QFETCH(Dates, unreadableDates);
    QFETCH(bool, made);

    File file;
    file.records[kDevice] = {record(20260610, 8, 9), record(20260610, 23, 25)};
    file.records[kOther] = {record(20260611, 12, 13)};
    file.everyRecordUnreadable = everyRecordUnreadable;
    file.unreadableDates = unreadableDates;
    DayCounts counts;
    counts.make(file.everyRecord());
    file.apply(kDevice, {}, came);
    counts.countChanges(kDevice, {}, came, file.day());

    // Counts that could not be read whole answer no day, and ask to be made again.
    QCOMPARE(counts.made(), made);
    const auto [from, to] = dayOf(20260610);
    QCOMPARE(counts.needMakingFor(from, to), !made);
    QCOMPARE(answeredDates(counts, file), (made ? Dates{20260610, 20260611, 20260612} : Dates{}));

    // Made again from a file that reads, they answer the file.
    file.everyRecordUnreadable = false;
    counts.make(file.everyRecord());
    QVERIFY(counts.made());
    QCOMPARE(answeredDates(counts, file), (Dates{20260610, 20260611, 20260612}));
}

void DayCountsTest::changesBeforeMaking()
{
    File file;
    file.records[kDevice] = {record(20260610, 8, 9)};
    DayCounts counts;
    const Records came = {record(20260611, 8, 9)};
    file.apply(kDevice, {}, came);
    counts.countChanges(kDevice, {}, came, file.day());
    QVERIFY(!counts.made());
    QCOMPARE(file.datesRead, Dates{});
    QCOMPARE(answeredDates(counts, file), Dates{});
    const auto [from, to] = dayOf(20260610);
    QVERIFY(counts.needMakingFor(from, to));

    // Made afterwards, from the file, they hold what came before.
    counts.make(file.everyRecord());
    QCOMPARE(answeredDates(counts, file), (Dates{20260610, 20260611}));
}

void DayCountsTest::daysReadForAnAnswer_data()
{
    QTest::addColumn<Records>("gone");
    QTest::addColumn<Records>("came");
    QTest::addColumn<Dates>("read");
    QTest::addColumn<Dates>("answered");

    const WireRecord early = record(20260610, 8, 9);
    const WireRecord acrossMidnight = record(20260610, 23, 25);
    QTest::newRow("a record in a kept day")
        << Records{} << Records{record(20260611, 14, 15)} << Dates{} << Dates{20260610, 20260611};
    QTest::newRow("a record across midnight into a new day")
        << Records{} << Records{record(20260611, 20, 26)} << Dates{20260612}
        << Dates{20260610, 20260611, 20260612};
    QTest::newRow("a record two days long, from a kept day")
        << Records{} << Records{record(20260611, 12, 12 + 48)} << Dates{20260612, 20260613}
        << Dates{20260610, 20260611, 20260612, 20260613};
    QTest::newRow("a record removed")
        << Records{acrossMidnight} << Records{} << Dates{} << Dates{20260610, 20260611};
    QTest::newRow("a record moved to a new day")
        << Records{early} << Records{record(20260613, 8, 9)} << Dates{20260613}
        << Dates{20260610, 20260611, 20260613};
    // A long record counts in the kept days it overlaps, and keeps no day of its own.
    QTest::newRow("a long record") << Records{} << Records{record(20260601, 0, 40 * 24)} << Dates{}
                                   << Dates{20260610, 20260611};
    QTest::newRow("a long record removed") << Records{record(20260520, 0, 40 * 24)} << Records{}
                                           << Dates{} << Dates{20260610, 20260611};
}

void DayCountsTest::daysReadForAnAnswer()
{
    QFETCH(Records, gone);
    QFETCH(Records, came);
    QFETCH(Dates, read);
    QFETCH(Dates, answered);

    File file;
    file.records[kDevice] = {record(20260610, 8, 9), record(20260610, 23, 25),
                             record(20260520, 0, 40 * 24)};
    file.records[kOther] = {record(20260611, 12, 13)};
    DayCounts counts;
    counts.make(file.everyRecord());
    QCOMPARE(answeredDates(counts, file), (Dates{20260610, 20260611}));

    file.apply(kDevice, gone, came);
    counts.countChanges(kDevice, gone, came, file.day());
    QVERIFY(counts.made());
    QCOMPARE(file.datesRead, read);
    QCOMPARE(answeredDates(counts, file), answered);
}

// In the Azores the clocks go back from 01:00 to 00:00 on Sunday 25 October 2026: both
// times round, 00:xx is Sunday's, and Saturday ends where Sunday begins, also when a
// winter date was asked in between.
void DayCountsTest::dayRangesMeetWhereClocksGoBackAtMidnight()
{
    const TimeZoneForTest azores("<-01>1<+00>,M3.5.0/0,M10.5.0/1");
    const auto saturday = dayOf(20261024);
    dayOf(20260115);
    const auto sunday = dayOf(20261025);
    QCOMPARE(saturday.second, sunday.first);
    QCOMPARE(telvo::localDateOf(sunday.first - 1), 20261024);
    QCOMPARE(telvo::localDateOf(sunday.first), 20261025);
    QCOMPARE(sunday.second - sunday.first, int64_t(25 * 3600));
}

QTEST_GUILESS_MAIN(DayCountsTest)
#include "tst_daycounts.moc"
