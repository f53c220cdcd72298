// The record index when a device is asked again for days it already answered: the
// kept records become the new answer, and the day counts kept from before match what
// a freshly opened index counts from the same file, whether the answer repeated,
// added, dropped or changed records.
#include "RecordIndex.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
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

} // namespace

Q_DECLARE_METATYPE(Records)

class RecordIndexRefreshTest : public QObject
{
    Q_OBJECT

private slots:
    void askedAgain_data();
    void askedAgain();
};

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
    QVERIFY(index.open(path));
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
    QVERIFY(reopened.open(path));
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

QTEST_GUILESS_MAIN(RecordIndexRefreshTest)
#include "tst_recordindexrefresh.moc"
