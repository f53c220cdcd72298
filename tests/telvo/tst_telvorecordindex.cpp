// The record index against the emulator: a device's recordings reach the index after
// its login, a day is counted and listed from the index (only the records overlapping
// that day, sorted by begin, under the device's window), and the index answers without
// the device once it has them. Every day of the device's history is found, however far
// back, and a day the device no longer holds is no longer counted after its next login.
// A rogue device's records whose times cannot be a recording are dropped and counted,
// sizes their records cannot hold are listed as unknown, and a search it keeps going
// without end is ended and reported.
#include "PlainDay.h"
#include "TelvoTestHelpers.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The day asked for: three days ago, or the latest plain day before it with plain days
// either side (the index holds the devices' whole history).
QDate theDay()
{
    // Taken once: a test that runs past midnight keeps its day.
    static const QDate day = plainDayOnOrBefore(QDate::currentDate().addDays(-3), 1);
    return day;
}

// A time on the day before (-1), the day itself (0) or a day after (1, 2).
qint64 at(int dayOffset, int hour, int minute = 0)
{
    return QDateTime(theDay().addDays(dayOffset), QTime(hour, minute)).toSecsSinceEpoch();
}

struct Expected
{
    int channel;
    int type;
    qint64 begin;
    qint64 end;
};

// Today, taken once like theDay().
QDate today()
{
    static const QDate day = QDate::currentDate();
    return day;
}

// A time on the day `daysBack` days before today.
qint64 daysAgo(int daysBack, int hour, int minute = 0)
{
    return QDateTime(today().addDays(-daysBack), QTime(hour, minute)).toSecsSinceEpoch();
}

// Half an hour in the morning of that day, on device 0's channel 0.
bool seedMorning(const devsim::ControlClient& control, int daysBack)
{
    return control.seedRecording(0, 0, daysAgo(daysBack, 10), daysAgo(daysBack, 10, 30), 3);
}

// Each of these days is counted once and lists its morning; the day before counts nothing.
void expectMornings(const QList<int>& daysBack)
{
    for (const int back : daysBack) {
        const QDate day = today().addDays(-back);
        QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(day)), 1);
        QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(day.addDays(-1))), 0);
        const Telvo_RecordInfo* records = nullptr;
        QCOMPARE(Telvo_Client_QureyRecordByDate(dateNumber(day), &records), 1);
        QVERIFY(records);
        QCOMPARE(records[0].begin, daysAgo(back, 10));
        QCOMPARE(records[0].end, daysAgo(back, 10, 30));
        QCOMPARE(records[0].source, 1);
    }
}

} // namespace

class TelvoRecordIndexTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void dayFromDeviceRecords();
    void wholeHistory_data();
    void wholeHistory();
    void dayTheDeviceLost();
    void datesThatDoNotExist_data();
    void datesThatDoNotExist();
    void rogueRecordTimes_data();
    void rogueRecordTimes();
    void rogueRecordSizes_data();
    void rogueRecordSizes();
    void searchThatDoesNotEnd_data();
    void searchThatDoesNotEnd();

private:
    // The device answers every record search as scripted (a rogue device); it is added and
    // logged in. Returns the device, 0 on failure.
    long addRogueDevice(const devsim::ScriptedAnswer& answers);

    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    TelvoEventRecorder m_events;
};

long TelvoRecordIndexTest::addRogueDevice(const devsim::ScriptedAnswer& answers)
{
    devsim::ScriptedAnswer rogue = answers;
    rogue.op = QStringLiteral("record-search");
    rogue.count = 1000;
    if (!m_sim->control().script(0, rogue))
        return 0;
    const long device = addDevice(*m_sim, 0);
    return device > 0 && m_events.waitFor(loginState(device, TELVO_LOGIN_OK)) ? device : 0;
}

void TelvoRecordIndexTest::init()
{
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(2, 2));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
}

void TelvoRecordIndexTest::cleanup()
{
    Telvo_Client_UnInit();
    m_env.reset();
    m_sim.reset();
}

void TelvoRecordIndexTest::dayFromDeviceRecords()
{
    const devsim::ControlClient control = m_sim->control();
    // Device 0, channel 0: across the midnight into the day, one of each type inside
    // it, one ending at the day's start, one the next day; channel 1 is not a window's.
    QVERIFY(control.seedRecording(0, 0, at(-1, 23, 50), at(0, 0, 20), 3));
    QVERIFY(control.seedRecording(0, 0, at(0, 8), at(0, 8, 10), 2));
    QVERIFY(control.seedRecording(0, 0, at(0, 13), at(0, 13, 30), 1));
    QVERIFY(control.seedRecording(0, 0, at(-1, 22), at(0, 0), 3));
    QVERIFY(control.seedRecording(0, 0, at(1, 1), at(1, 2), 3));
    QVERIFY(control.seedRecording(0, 1, at(0, 9), at(0, 10), 3));
    // Device 1 (window 1): one record late in the day.
    QVERIFY(control.seedRecording(1, 0, at(0, 23, 30), at(1, 0, 30), 5));

    const long first = addDevice(*m_sim, 0);
    const long second = addDevice(*m_sim, 1);
    QVERIFY(first > 0 && second > 0);
    QVERIFY(m_events.waitFor(loginState(first, TELVO_LOGIN_OK)));
    QVERIFY(m_events.waitFor(loginState(second, TELVO_LOGIN_OK)));
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(theDay())), 4, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(theDay().addDays(1))), 2,
                              30000);
    QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(theDay().addDays(-1))), 2);
    QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(theDay().addDays(2))), 0);

    const QVector<Expected> expected = {{0, 3, at(-1, 23, 50), at(0, 0, 20)},
                                        {0, 2, at(0, 8), at(0, 8, 10)},
                                        {0, 1, at(0, 13), at(0, 13, 30)},
                                        {1, 5, at(0, 23, 30), at(1, 0, 30)}};
    const Telvo_RecordInfo* records = nullptr;
    QCOMPARE(Telvo_Client_QureyRecordByDate(dateNumber(theDay()), &records), expected.size());
    QVERIFY(records);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(records[i].channel, expected[i].channel);
        QCOMPARE(records[i].recordType, expected[i].type);
        QCOMPARE(records[i].begin, expected[i].begin);
        QCOMPARE(records[i].end, expected[i].end);
        QCOMPARE(records[i].source, 1);
        // The size the device lists for the recording (its window is its device here).
        int listedKb = -1;
        for (const QJsonValue& v : m_sim->control().recordings(
                 expected[i].channel, 0, expected[i].begin, expected[i].begin + 1))
            if (v.toObject().value("begin").toVariant().toLongLong() == expected[i].begin)
                listedKb = v.toObject().value("sizeKb").toInt();
        QVERIFY(listedKb > 0);
        QCOMPARE(records[i].sizeKB, listedKb);
    }

    // The index answers on its own: with the emulator gone the day is still there.
    m_sim->kill();
    QVERIFY(m_events.waitFor(offline(first)));
    QCOMPARE(Telvo_Client_CountRecordByDate(dateNumber(theDay())), 4);

    // A removed device's records no longer count.
    Telvo_Client_RemoveDeviceByID(m_sim->addressKey(1).toUtf8().constData(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(theDay())), 3, 30000);
}

void TelvoRecordIndexTest::wholeHistory_data()
{
    QTest::addColumn<QList<int>>("daysBack");
    QTest::newRow("120 and 400 days back") << QList<int>{120, 400};
    QTest::newRow("93, 100 and 150 days back") << QList<int>{93, 100, 150};
    QList<int> everyMonth;
    for (int back = 3; back <= 403; back += 25)
        everyMonth << back;
    QTest::newRow("every 25 days for 400 days") << everyMonth;
    QTest::newRow("a year and more without recordings between") << QList<int>{3, 500};
    QTest::newRow("ten years back") << QList<int>{3653};
}

void TelvoRecordIndexTest::wholeHistory()
{
    QFETCH(QList<int>, daysBack);
    for (const int back : daysBack)
        QVERIFY(seedMorning(m_sim->control(), back));
    const long device = addDevice(*m_sim, 0);
    QVERIFY(device > 0);
    QVERIFY(m_events.waitFor(loginState(device, TELVO_LOGIN_OK)));
    // The oldest day is the last the library comes to.
    const int oldest = *std::max_element(daysBack.begin(), daysBack.end());
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(today().addDays(-oldest))),
                              1, 30000);
    expectMornings(daysBack);
}

void TelvoRecordIndexTest::dayTheDeviceLost()
{
    // The device's recordings as it will come back: the later morning only.
    QVERIFY(seedMorning(m_sim->control(), 120));
    QFile store(m_sim->stateDir() + "/" + m_sim->serial(0) + "/recordings.json");
    QVERIFY(store.open(QIODevice::ReadOnly));
    const QByteArray laterMorningOnly = store.readAll();
    store.close();
    QVERIFY(seedMorning(m_sim->control(), 400));
    const long device = addDevice(*m_sim, 0);
    QVERIFY(device > 0);
    QVERIFY(m_events.waitFor(loginState(device, TELVO_LOGIN_OK)));
    const int lost = dateNumber(today().addDays(-400));
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(lost), 1, 30000);

    // The device comes back with its oldest recording overwritten. Its recordings are
    // in place before it listens, and the login events cleared before it can log in:
    // the library may log in again before start() returns.
    QVERIFY(m_sim->stop());
    QVERIFY(m_events.waitFor(offline(device)));
    QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(store.write(laterMorningOnly), qint64(laterMorningOnly.size()));
    store.close();
    m_events.clear();
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    QVERIFY(m_events.waitFor(loginState(device, TELVO_LOGIN_OK), 30000));
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(lost), 0, 30000);
    expectMornings({120});
}

void TelvoRecordIndexTest::datesThatDoNotExist_data()
{
    QTest::addColumn<int>("date");
    QTest::newRow("31 April") << 20240431;
    QTest::newRow("month 13") << 20241301;
    QTest::newRow("day 0") << 20240300;
    QTest::newRow("29 February 2023") << 20230229;
    QTest::newRow("negative") << -20240310;
}

void TelvoRecordIndexTest::datesThatDoNotExist()
{
    QFETCH(int, date);
    QCOMPARE(Telvo_Client_CountRecordByDate(date), int(TELVO_ERR_INVALID_PARAM));
    const Telvo_RecordInfo* records = reinterpret_cast<const Telvo_RecordInfo*>(this);
    QCOMPARE(Telvo_Client_QureyRecordByDate(date, &records), int(TELVO_ERR_INVALID_PARAM));
    QVERIFY(!records);
    QCOMPARE(Telvo_Client_CountRecordByDate(20240229), 0); // a leap day exists
}

void TelvoRecordIndexTest::rogueRecordTimes_data()
{
    const qint64 min = std::numeric_limits<qint64>::min();
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 last = 0xFFFFFFFFll; // 2106-02-07 06:28:15 UTC
    QTest::addColumn<qint64>("begin");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the whole 64-bit range") << min << max << false;
    QTest::newRow("1970 to the end of the 64-bit range") << qint64(0) << max << false;
    QTest::newRow("reversed") << at(0, 12) << at(0, 11) << false;
    QTest::newRow("no length") << at(0, 12) << at(0, 12) << false;
    QTest::newRow("begins before 1970") << qint64(-3600) << at(0, 12) << false;
    QTest::newRow("ends after 2106") << at(0, 12) << last + 1 << false;
    QTest::newRow("all of 1970 to 2106") << qint64(0) << last << true;
    QTest::newRow("an hour of the day") << at(0, 12) << at(0, 13) << true;
}

void TelvoRecordIndexTest::rogueRecordTimes()
{
    QFETCH(qint64, begin);
    QFETCH(qint64, end);
    QFETCH(bool, kept);
    // The device answers every record search with the rogue record beside a plain one,
    // in that order, with the largest size there is.
    devsim::ScriptedAnswer rogue;
    rogue.records = {devsim::ScriptedAnswer::recordJson(0, 3, begin, end, 2147483647),
                     devsim::ScriptedAnswer::recordJson(0, 2, at(0, 8), at(0, 9), 360000)};
    Telvo_DebugGuardStats before = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&before));
    QVERIFY(addRogueDevice(rogue) > 0);
    const bool onTheDay = kept && begin < at(1, 0) && end > at(0, 0);
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(theDay())),
                              onTheDay ? 2 : 1, 30000);
    // Each answer that carried a record that cannot be one counted it.
    const auto implausible = [&before] {
        Telvo_DebugGuardStats after = {};
        return Telvo_Debug_GetGuardStats(&after)
                   ? after.implausibleRecords - before.implausibleRecords
                   : std::numeric_limits<quint64>::max();
    };
    const devsim::ControlClient control = m_sim->control();
    QTRY_COMPARE_WITH_TIMEOUT(
        implausible(), quint64(kept ? 0 : control.requestCount(0, QStringLiteral("record-search"))),
        30000);
    QVERIFY(kept || implausible() > 0);

    const Telvo_RecordInfo* records = nullptr;
    const int count = Telvo_Client_QureyRecordByDate(dateNumber(theDay()), &records);
    QCOMPARE(count, onTheDay ? 2 : 1);
    for (int i = 0; i < count; ++i) {
        const bool plain = records[i].recordType == 2;
        QCOMPARE(records[i].begin, plain ? at(0, 8) : begin);
        QCOMPARE(records[i].end, plain ? at(0, 9) : end);
    }
    // Another day, years away, holds only a kept record that spans it.
    const QDate away(2001, 6, 15);
    QCOMPARE(
        Telvo_Client_CountRecordByDate(dateNumber(away)),
        kept && begin == 0 && end > QDateTime(away.addDays(1), QTime()).toSecsSinceEpoch() ? 1 : 0);
}

// A size its record's length cannot hold at the highest bit rate a recorder streams
// (1 Gb/s, 125,000 KB a second, a second more for the rounding of begin and end) is
// listed as unknown (-1), as is a negative one; the record itself is kept.
void TelvoRecordIndexTest::rogueRecordSizes_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("sizeKb");
    QTest::addColumn<int>("listed");

    QTest::newRow("50 s of 2147483647 KB") << qint64(50) << 2147483647 << -1;
    QTest::newRow("50 s at 1 Gb/s") << qint64(50) << 51 * 125000 << 51 * 125000;
    QTest::newRow("a KB more than 50 s can hold") << qint64(50) << 51 * 125000 + 1 << -1;
    QTest::newRow("a negative size") << qint64(600) << -5 << -1;
    QTest::newRow("no size") << qint64(600) << 0 << 0;
    QTest::newRow("an hour at 800 kb/s") << qint64(3600) << 360000 << 360000;
}

void TelvoRecordIndexTest::rogueRecordSizes()
{
    QFETCH(qint64, seconds);
    QFETCH(int, sizeKb);
    QFETCH(int, listed);
    devsim::ScriptedAnswer rogue;
    rogue.records = {
        devsim::ScriptedAnswer::recordJson(0, 3, at(0, 12), at(0, 12) + seconds, sizeKb)};
    Telvo_DebugGuardStats before = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&before));
    QVERIFY(addRogueDevice(rogue) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_CountRecordByDate(dateNumber(theDay())), 1, 30000);
    const Telvo_RecordInfo* records = nullptr;
    QCOMPARE(Telvo_Client_QureyRecordByDate(dateNumber(theDay()), &records), 1);
    QCOMPARE(records[0].begin, at(0, 12));
    QCOMPARE(records[0].end, at(0, 12) + seconds);
    QCOMPARE(records[0].sizeKB, listed);
    Telvo_DebugGuardStats after = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&after));
    QCOMPARE(after.implausibleRecordSizes > before.implausibleRecordSizes, listed != sizeKb);
}

// A device that answers every record search in full, with its last record a second past
// the asked start (or at it), would keep the search going for ever: the search ends
// once its answers hold 262,144 records (four full answers), or at once when a full
// answer does not move it forward. The operator is told once, and nothing more is asked.
void TelvoRecordIndexTest::searchThatDoesNotEnd_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("answers");
    QTest::newRow("the last record a second past the start") << 1 << 4;
    QTest::newRow("the last record at the start") << 0 << 1;
}

void TelvoRecordIndexTest::searchThatDoesNotEnd()
{
    QFETCH(int, step);
    QFETCH(int, answers);
    // A full answer takes the emulator and the library seconds on a loaded machine: the
    // library waits for each as long as a slow device may take.
    Telvo_Client_UnInit();
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), 60000);
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    devsim::ScriptedAnswer rogue;
    rogue.fullAnswerStep = step;
    Telvo_DebugGuardStats before = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&before));
    const long device = addRogueDevice(rogue);
    QVERIFY(device > 0);
    const devsim::ControlClient control = m_sim->control();
    const auto told = [](const TelvoEvent& e) {
        return e.is(MessageEvent::Text) && e.data.contains("Not every recording of device");
    };
    QVERIFY(m_events.waitFor(told, 120000));
    // The searches of the history walk all end where the walk's first one does; on a
    // loaded machine the minute's refresh of the recent days may have asked besides.
    const auto walkSearches = [&control] {
        int searches = 0;
        qint64 walkEnd = -1;
        for (const QJsonValue& v : control.requests(0)) {
            const QJsonObject q = v.toObject();
            if (q.value("op").toString() != QLatin1String("record-search"))
                continue;
            const qint64 to = q.value("to").toVariant().toLongLong();
            if (walkEnd < 0)
                walkEnd = to;
            searches += to == walkEnd ? 1 : 0;
        }
        return searches;
    };
    QCOMPARE(walkSearches(), answers);
    Telvo_DebugGuardStats after = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&after));
    QCOMPARE(after.recordSearchesCut - before.recordSearchesCut, quint64(1));

    // The history walk ended with it: a request made now is answered, and no search came
    // before it.
    m_events.clear();
    Telvo_Client_GetDeviceConfig(device, 0, 3, nullptr, 0, -1);
    QVERIFY(m_events.waitFor([device](const TelvoEvent& e) {
        return e.is(ConfigEvent::Record) && e.device == device && e.value == 3;
    }));
    QCOMPARE(walkSearches(), answers);
    const std::vector<TelvoEvent> since = m_events.events();
    QCOMPARE(std::count_if(since.begin(), since.end(), told), 0);
}

QTEST_MAIN(TelvoRecordIndexTest)
#include "tst_telvorecordindex.moc"
