// The device log through the real library and a real emulator: one page at a
// time with the device's paging flags, filtered by type and span, texts cut
// within their fields, and every failure ends the answer with a negative state.
#include "OperationLog.h"
#include "TelvoTestHelpers.h"
#include "telvo/wire/RecordLayouts.h"
#include "telvo/wire/UserTableLayout.h"

#include <QtTest>

#include <cstring>
#include <limits>
#include <numeric>
#include <set>

namespace {

// A day far from today, so that the emulator's own entries stay out of the span.
const QDateTime kDay(QDate(2020, 1, 2), QTime(0, 0));

// What one log search brought back, as gathered by query(). The defaults are values the tests do
// not accept as a good answer: previous and next stay -1 when no page flags event came, which
// differs from the flag 0 for "no such page".
struct Page
{
    int end = 1; // state of the closing 3/6 (1: none arrived)
    int previous = -1;
    int next = -1;
    QList<Telvo_LogInfo> entries;
    QVector<int> counts; // the value of each entry event
};

} // namespace

// Qt runs the slots in the order declared, and they share one emulator, its log and the search
// position of m_device. Entries added by one test stay for those after it, so tests that count
// rows keep to their own time: 2 January 2020 for paging and filters, 3 January for the long
// texts, 1 February for the UTF-8 rows. A new test that adds entries needs a span of its own too.
class TelvoDeviceLogTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    TelvoDeviceLogTest() : LibraryFixture(DevsimOptions(2, 1), 1500) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pagesOfTenWithFlags();
    void typeAndSpanFilter_data();
    void typeAndSpanFilter();
    void entryFieldsAndLongTexts();
    void refusedArguments_data();
    void refusedArguments();
    void failuresEndNegative_data();
    void failuresEndNegative();
    void pageBeforeAnySearchIsRefused();
    void whatTheDeviceDoesIsLogged_data();
    void whatTheDeviceDoesIsLogged();
    void seededWithEverySubtype_data();
    void seededWithEverySubtype();
    void invalidUtf8OfTheDeviceIsReplaced_data();
    void invalidUtf8OfTheDeviceIsReplaced();
    void firmwareVersionOfInvalidUtf8IsReplaced();
    void entryTimesOutsideADeviceClock_data();
    void entryTimesOutsideADeviceClock();

private:
    // Runs one search or page step on m_device and waits until it ends. Mode 0 starts a new
    // search, 1 goes to the previous page and 2 to the next, relative to where the last call left
    // the search.
    Page query(int type, qint64 begin, qint64 end, int mode);
    void addEntry(int type, int subtype, qint64 time, const QString& user = "admin",
                  const QString& data = QString());

    long m_device = 0;
    // Keep log queries away from this device in other tests: pageBeforeAnySearchIsRefused()
    // depends on it having no search to continue.
    long m_fresh = 0; // the second device: no search sent to it before its test
};

// Logs both devices in and fills the day that the paging and filter tests count on. Changing the
// number, types or times of these entries changes the expected rows in pagesOfTenWithFlags(),
// typeAndSpanFilter_data() and failuresEndNegative().
void TelvoDeviceLogTest::initTestCase()
{
    // The || chain stops at the first step that fails, so the second login is not tried without
    // the first, and no entries are added without both devices.
    if (!startLibrary() || !(m_device = addLoggedIn(0)) || !(m_fresh = addLoggedIn(1)))
        return;
    // 25 entries on the test day: types 1..5 in turn, one minute apart.
    for (int i = 0; i < 25; ++i)
        addEntry(1 + i % 5, i % 3, kDay.toSecsSinceEpoch() + 3600 + i * 60);
}

void TelvoDeviceLogTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

// Puts an entry straight into the log of emulator device 0, the one behind m_device, through the
// control channel and not through the library. QVERIFY2 returns from this helper only: a refusal
// marks the test as failed, but the caller goes on with its next statement.
void TelvoDeviceLogTest::addEntry(int type, int subtype, qint64 time, const QString& user,
                                  const QString& data)
{
    const QJsonObject r = m_sim.control().call({{"cmd", "log-add"},
                                                {"device", 0},
                                                {"type", type},
                                                {"subtype", subtype},
                                                {"time", double(time)},
                                                {"user", user},
                                                {"data", data}});
    QVERIFY2(r.value("ok").toBool(), qPrintable(r.value("error").toString()));
}

// Turns the asynchronous answer into one Page. The call only starts the search; entries, page
// flags and the closing state arrive as events, which are collected after the closing one is seen.
// A call refused at once, or no closing event within 15 seconds, gives a Page with end still 1.
Page TelvoDeviceLogTest::query(int type, qint64 begin, qint64 end, int mode)
{
    // Clearing comes before the request, otherwise the closing event of an earlier search would
    // end the wait at once and its entries would be counted again.
    m_events.clear();
    Page page;
    if (Telvo_Client_QueryDeviceLogInfo(m_device, 0, type, begin, end, mode) != TELVO_OK)
        return page;
    TelvoEvent last;
    // Entries and the closing state share one event kind and differ by sign: above 0 is an entry,
    // 0 a good end, below 0 an error code.
    const auto isEnd = [&](const TelvoEvent& e) {
        return e.is(ConfigEvent::DeviceLog) && e.device == m_device && e.value <= 0;
    };
    if (!m_events.waitFor(isEnd, 15000, &last))
        return page;
    page.end = last.value;
    for (const TelvoEvent& e : m_events.events()) {
        if (e.device != m_device)
            continue;
        // The size check guards the memcpy below. An entry event of another size is left out, so
        // it shows up in the tests as a missing row.
        if (e.is(ConfigEvent::DeviceLog) && e.value > 0 &&
            e.data.size() == int(sizeof(Telvo_LogInfo))) {
            Telvo_LogInfo info;
            // Copied into a local struct because the bytes of a QByteArray carry no promise of the
            // alignment that Telvo_LogInfo needs.
            std::memcpy(&info, e.data.constData(), sizeof info);
            page.entries << info;
            page.counts << e.value;
        } else if (e.is(ConfigEvent::DeviceLogPages)) {
            // The flags event carries two values: window says whether there is a previous page,
            // value whether there is a next one.
            page.previous = e.window;
            page.next = e.value;
        }
    }
    return page;
}

// Walks through the 25 entries of the test day and back. The pages hold minutes 24 to 15, 14 to 5
// and 4 to 0, so their first rows are at 24, 14 and 4. The steps depend on one another, since
// modes 1 and 2 move from the page reached before.
void TelvoDeviceLogTest::pagesOfTenWithFlags()
{
    const qint64 begin = kDay.toSecsSinceEpoch();
    const qint64 end = begin + 86399;
    struct Step
    {
        int mode, rows, previous, next;
        qint64 firstMinute;
    };
    // New search, next, next (last page), previous; newest first.
    const Step steps[] = {{0, 10, 0, 1, 24}, {2, 10, 1, 1, 14}, {2, 5, 1, 0, 4}, {1, 10, 1, 1, 14}};
    for (const Step& s : steps) {
        const Page p = query(0, begin, end, s.mode);
        QCOMPARE(p.end, 0);
        QCOMPARE(p.entries.size(), s.rows);
        // Every entry event must carry the row count of its own page, not of the whole search: ten
        // times 10 on a full page, five times 5 on the last.
        QCOMPARE(p.counts, QVector<int>(s.rows, s.rows));
        QCOMPARE(p.previous, s.previous);
        QCOMPARE(p.next, s.next);
        // The row count compared above is never 0 in these steps, so first() has an entry to read.
        QCOMPARE(p.entries.first().minute, int(s.firstMinute % 60));
    }
    // Past the last page: refused, and the search stays where it was.
    QCOMPARE(query(0, begin, end, 2).entries.size(), 5);
    QCOMPARE(query(0, begin, end, 2).end, int(TELVO_ERR_INVALID_PARAM));
    // The loop ended on the second page, so the first call here reaches the last page and the
    // second is refused. Ten rows now prove that the refusal did not move the search: had it gone
    // one page further, stepping back would give the last page with its 5 rows.
    QCOMPARE(query(0, begin, end, 1).entries.size(), 10);
}

void TelvoDeviceLogTest::typeAndSpanFilter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fromMinute"); // after 01:00 of the test day
    QTest::addColumn<int>("toMinute");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("next");
    // Minutes count from 01:00, so -60 is midnight at the start of the day and 1380 midnight at
    // its end.
    QTest::newRow("one type, whole day") << 3 << -60 << 1380 << 5 << 0;
    // Minutes 2 to 13 hold 12 entries when both ends count. Ten fit on the first page, hence 10
    // rows and a next page.
    QTest::newRow("all types, span of 12 minutes, both ends inclusive") << 0 << 2 << 13 << 10 << 1;
    // Type 1 is at minutes 0, 5, 10, 15 and 20; only the first two lie within 0 to 9.
    QTest::newRow("one type within a span") << 1 << 0 << 9 << 2 << 0;
    // An empty result is a good answer: the search ends with state 0 and both flags 0, not with an
    // error.
    QTest::newRow("type without entries") << 7 << -60 << 1380 << 0 << 0;
    QTest::newRow("span of one second on an entry") << 0 << 24 << 24 << 1 << 0;
}

// Starts a new search for each row, so there is no previous page whatever the row before it did.
// Type 0 lets all types through; any other must match the code of each entry returned.
void TelvoDeviceLogTest::typeAndSpanFilter()
{
    QFETCH(int, type);
    QFETCH(int, fromMinute);
    QFETCH(int, toMinute);
    QFETCH(int, rows);
    QFETCH(int, next);
    const qint64 base = kDay.toSecsSinceEpoch() + 3600;
    const Page p = query(type, base + fromMinute * 60, base + toMinute * 60, 0);
    QCOMPARE(p.end, 0);
    QCOMPARE(p.entries.size(), rows);
    QCOMPARE(p.next, next);
    QCOMPARE(p.previous, 0);
    for (const Telvo_LogInfo& e : p.entries)
        QVERIFY(type == 0 || e.code == type);
}

// Checks that each field lands in its place, with both texts longer than their fields. Begin and
// end are the same second, so together with the type the search finds just this entry.
void TelvoDeviceLogTest::entryFieldsAndLongTexts()
{
    const QDateTime at(QDate(2020, 1, 3), QTime(13, 14, 15));
    const QString longData(100, QLatin1Char('d'));
    addEntry(4, 3, at.toSecsSinceEpoch(), QString(70, QLatin1Char('u')), longData);
    const Page p = query(4, at.toSecsSinceEpoch(), at.toSecsSinceEpoch(), 0);
    QCOMPARE(p.entries.size(), 1);
    const Telvo_LogInfo& e = p.entries.first();
    QCOMPARE(e.code, 4);
    QCOMPARE(e.state, 3);
    QCOMPARE(QDateTime(QDate(e.year, e.month, e.day), QTime(e.hour, e.minute, e.second)), at);
    // Cut within the field, always terminated.
    QCOMPARE(QByteArray(e.text, int(qstrnlen(e.text, sizeof e.text))), QByteArray(63, 'd'));
    QCOMPARE(QByteArray(e.userName, int(qstrnlen(e.userName, sizeof e.userName))),
             QByteArray(63, 'u'));
}

// Device 0 in a row stands for m_device. Each row has one bad argument and the others valid, so
// the result can be put down to that one.
void TelvoDeviceLogTest::refusedArguments_data()
{
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("span");
    QTest::addColumn<int>("result");
    QTest::newRow("type 8") << 0L << 8 << 0 << qint64(10) << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("type -1") << 0L << -1 << 0 << qint64(10) << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("mode 3") << 0L << 0 << 3 << qint64(10) << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("end before begin") << 0L << 0 << 0 << qint64(-1) << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("unknown device")
        << 999L << 0 << 0 << qint64(10) << int(TELVO_ERR_DEVICE_NOT_EXIST);
}

// These refusals are the return value of the call itself, and no event is awaited. A span of -1
// puts the end one second before the begin.
void TelvoDeviceLogTest::refusedArguments()
{
    QFETCH(long, device);
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(qint64, span);
    QFETCH(int, result);
    const qint64 begin = kDay.toSecsSinceEpoch();
    QCOMPARE(Telvo_Client_QueryDeviceLogInfo(device ? device : m_device, 0, type, begin,
                                             begin + span, mode),
             result);
}

// Each row scripts one way for the device to fail and names the state with which the search must
// end. A failure with result 0 has no code to pass on, so it must arrive as TELVO_ERR_UNKNOWN; a
// plain 0 would look like a good end.
void TelvoDeviceLogTest::failuresEndNegative_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("result"); // the device's, with fault "result"
    QTest::addColumn<int>("state");
    QTest::newRow("refused") << "result" << int(TELVO_ERR_NOT_SUPPORTED)
                             << int(TELVO_ERR_NOT_SUPPORTED);
    // Not "Invalid Param": the request was sound.
    QTest::newRow("failed, no reason given") << "result" << 0 << int(TELVO_ERR_UNKNOWN);
    QTest::newRow("no answer") << "noAnswer" << 0 << int(TELVO_ERR_TIMEOUT);
    QTest::newRow("connection closed") << "close" << 0 << int(TELVO_ERR_OFFLINE);
}

// Scripts the fault on emulator device 0, checks that the search closes with the expected state
// and without rows or page flags, then checks that the device can be used again.
void TelvoDeviceLogTest::failuresEndNegative()
{
    QFETCH(QString, fault);
    QFETCH(int, result);
    QFETCH(int, state);
    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("device-log");
    // Set for the "result" rows only, as a flag of its own, because 0 is one of the results to be
    // sent and so cannot mean that none is given.
    answer.hasResult = fault == QLatin1String("result");
    answer.result = result;
    answer.noAnswer = fault == QLatin1String("noAnswer");
    answer.close = fault == QLatin1String("close");
    QVERIFY(m_sim.control().script(0, answer));
    const qint64 begin = kDay.toSecsSinceEpoch();
    const Page p = query(0, begin, begin + 86399, 0);
    QCOMPARE(p.end, state);
    QVERIFY(p.entries.isEmpty());
    QCOMPARE(p.previous, -1);
    // The device answers a search again (once the library has reconnected).
    QTRY_COMPARE_WITH_TIMEOUT(query(0, begin, begin + 86399, 0).entries.size(), 10, 30000);
}

// Asks for the next page where there is nothing to continue. Unlike the cases in
// refusedArguments(), the call itself returns TELVO_OK and the refusal arrives as an event.
// query() cannot be used here, as it speaks to m_device only.
void TelvoDeviceLogTest::pageBeforeAnySearchIsRefused()
{
    m_events.clear();
    const qint64 begin = kDay.toSecsSinceEpoch();
    QCOMPARE(Telvo_Client_QueryDeviceLogInfo(m_fresh, 0, 0, begin, begin + 60, 2), int(TELVO_OK));
    TelvoEvent e;
    QVERIFY(m_events.waitFor(
        [&](const TelvoEvent& ev) { return ev.is(ConfigEvent::DeviceLog) && ev.device == m_fresh; },
        15000, &e));
    QCOMPARE(e.value, int(TELVO_ERR_INVALID_PARAM));
}

// Each row is a change sent to the device and the log entry it must leave behind: its type, its
// subtype and the name or number in its text. The order matters for the groups, since the last row
// deletes the group that the row before it adds.
void TelvoDeviceLogTest::whatTheDeviceDoesIsLogged_data()
{
    using namespace kova::layout;
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("logType");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("data");
    QByteArray user(UserAccount::size, '\0');
    // The view writes into the bytes of the array it is given, so the names set through u and g
    // end up in user and group, which must be filled before the rows copy them.
    kova::wire::RecordView u(user.data(), size_t(user.size()));
    setName(u, UserAccount::userName, "logop");
    setName(u, UserAccount::groupName, "user");
    QByteArray group(UserGroup::size, '\0');
    kova::wire::RecordView g(group.data(), size_t(group.size()));
    setName(g, UserGroup::groupName, "loggroup");
    // The record is fetched from the emulator and sent back as it is, so the save itself is logged
    // without changing the configuration for later tests.
    QTest::newRow("a configuration save")
        << kova::wire::code(ConfigType::Record) << m_sim.control().record(0, 0, ConfigType::Record)
        << 2 << 0 << "33";
    QTest::newRow("add user") << int(AddUser) << user << 6 << 3 << "logop";
    QTest::newRow("add group") << int(AddGroup) << group << 6 << 7 << "loggroup";
    QTest::newRow("delete group") << int(DeleteGroup) << group << 6 << 8 << "loggroup";
}

void TelvoDeviceLogTest::whatTheDeviceDoesIsLogged()
{
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    QFETCH(int, logType);
    QFETCH(int, subtype);
    QFETCH(QString, data);
    // Catches a record that could not be fetched from the emulator, before an empty body is sent
    // as a save.
    QVERIFY(body.size() > 0);
    m_events.clear();
    Telvo_Client_SetDeviceConfig(m_device, 0, type, body.constData(), body.size());
    TelvoEvent answer;
    // The log is read only after the device has confirmed the change, otherwise the search could
    // overtake the entry it looks for.
    QVERIFY(
        m_events.waitFor(configAnswer(m_device, ConfigEvent::Saved, kova::wire::configTypeOf(type)),
                         10000, &answer));
    QCOMPARE(int(answer.dataValue), 1);
    // The entry was stamped shortly before this clock reading; two minutes on either side allow
    // for the time between. Older entries of the same type may fall in the span too, which is why
    // only the newest is compared.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const Page p = query(logType, now - 120, now + 120, 0);
    QVERIFY(!p.entries.isEmpty());
    const Telvo_LogInfo& last = p.entries.first(); // newest first
    QCOMPARE(last.code, logType);
    QCOMPARE(last.state, subtype);
    QCOMPARE(QString::fromUtf8(last.text), data);
}

// Lists the subtypes that must occur at least once for each type. Type 2 has no row here. The
// alarm type is listed twice, under the markers -4 and -5, because its subtype holds two values in
// one number.
void TelvoDeviceLogTest::seededWithEverySubtype_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<int>>("subtypes");
    QTest::newRow("system") << 1 << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    QTest::newRow("storage") << 3 << QVector<int>{0, 1, 2, 3, 4};
    QVector<int> kinds(12), states(3);
    std::iota(kinds.begin(), kinds.end(), 0);
    std::iota(states.begin(), states.end(), 0);
    QTest::newRow("alarm kinds") << -4 << kinds;
    QTest::newRow("alarm states") << -5 << states;
    QTest::newRow("record") << 5 << QVector<int>{0, 1, 2, 3};
    QTest::newRow("user") << 6 << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("file access") << 7 << QVector<int>{0, 1, 2};
}

// Reads one type of the log in a single page and collects the subtypes found. Further subtypes do
// no harm; only a missing one fails, and its number is given as the message.
void TelvoDeviceLogTest::seededWithEverySubtype()
{
    QFETCH(int, type);
    QFETCH(QVector<int>, subtypes);
    // Alarm rows: -4 lists the kinds, -5 the states of the alarm entries.
    const int logType = type < 0 ? 4 : type;
    // The larger page lets one query see up to 200 entries, so there is no need to step through
    // pages.
    QVERIFY(m_sim.control()
                .call({{"cmd", "log-page-size"}, {"device", 0}, {"size", 200}})
                .value("ok")
                .toBool());
    // The emulator seeds its log with entries of the day it started; the test may have
    // gone on past midnight since.
    const qint64 from = QDateTime(testProgramFirstDay(), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 to = QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch();
    const Page p = query(logType, from, to, 0);
    // Put back to ten before the entries are checked, so that a missing subtype cannot leave the
    // larger page size to the rows and tests that follow.
    QVERIFY(m_sim.control()
                .call({{"cmd", "log-page-size"}, {"device", 0}, {"size", 10}})
                .value("ok")
                .toBool());
    std::set<int> seen;
    // An alarm subtype is the kind plus 12 times the state. For example, 25 gives kind 25 % 12 = 1
    // and state 25 / 12 = 2.
    for (const Telvo_LogInfo& e : p.entries)
        seen.insert(type == -4 ? e.state % 12 : type == -5 ? e.state / 12 : e.state);
    for (int s : subtypes)
        QVERIFY2(seen.count(s), qPrintable(QString::number(s)));
}

// The rows fix the rule of one U+FFFD for each byte that cannot be decoded, not one for each
// broken sequence: the two bytes of the overlong slash give two, the three of the surrogate give
// three. Valid text must pass unchanged.
void TelvoDeviceLogTest::invalidUtf8OfTheDeviceIsReplaced_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("shown");

    const QChar bad(0xFFFD);
    QTest::newRow("stray continuation byte")
        << QByteArray("ad\x80min") << QString("ad%1min").arg(bad);
    QTest::newRow("Latin-1 letter") << QByteArray("caf\xe9") << QString("caf%1").arg(bad);
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QString(2, bad);
    QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QString(3, bad);
    QTest::newRow("sequence cut at the end")
        << QByteArray("abc\xe2\x82") << QString("abc") + QString(2, bad);
    QTest::newRow("valid non-ASCII stays")
        << QByteArray("M\xc3\xbcller") << QString::fromUtf8("M\xc3\xbcller");
    // 62 letters and a replacement (3 bytes) do not fit 63: cut before it, never inside.
    QTest::newRow("replacement at the end of the field")
        << QByteArray(62, 'd') + "\xff" << QString(62, QLatin1Char('d'));
}

// Stores the same raw bytes as user name and text of one entry, reads it back through the library
// and expects both fields repaired alike.
void TelvoDeviceLogTest::invalidUtf8OfTheDeviceIsReplaced()
{
    QFETCH(QByteArray, sent);
    QFETCH(QString, shown);

    // Static, so it counts on over the data rows. Each row gets a minute of its own, and a search
    // from at to at finds its entry alone.
    static int minute = 0;
    const qint64 at = QDateTime(QDate(2020, 2, 1), QTime(10, minute++)).toSecsSinceEpoch();
    const QJsonObject r =
        m_sim.control().call({{"cmd", "log-add"},
                              {"device", 0},
                              {"type", 1},
                              {"subtype", 0},
                              {"time", double(at)},
                              {"userBase64", QString::fromLatin1(sent.toBase64())},
                              {"dataBase64", QString::fromLatin1(sent.toBase64())}});
    QVERIFY2(r.value("ok").toBool(), qPrintable(r.value("error").toString()));
    const Page p = query(1, at, at, 0);
    QCOMPARE(p.entries.size(), 1);
    for (const char* field : {p.entries.first().userName, p.entries.first().text}) {
        const QByteArray text(field, int(qstrnlen(field, sizeof(Telvo_LogInfo::text))));
        QCOMPARE(QString::fromUtf8(text), shown);
        // fromUtf8() replaces bad bytes itself, so the comparison above would also pass for text
        // the library had left broken. Encoding it again shows the difference: a raw 0x80 would
        // come back as the three bytes EF BF BD and no longer match.
        QCOMPARE(QString::fromUtf8(text).toUtf8(), text); // well-formed as it stands
    }
}

// The same repair for a text inside a configuration record. The record goes to the second emulator
// device and is read back through m_fresh; only the version may differ from what was stored.
void TelvoDeviceLogTest::firmwareVersionOfInvalidUtf8IsReplaced()
{
    namespace info = kova::layout::SystemInfo;
    QByteArray record = m_sim.control().record(1, 0, ConfigType::SystemVersion);
    QCOMPARE(record.size(), int(info::size));
    // The length is given for the nine raw bytes: five of "V2.0.", two bad ones, the hyphen and a
    // lead byte with nothing after it.
    const QByteArray version("V2.0.\xff\xfe-\xc3", 9);
    // The field is cleared first, so that no tail of the former version remains behind the new
    // one. The version is taken to start the record, hence no offset.
    std::memset(record.data(), 0, size_t(info::version.length));
    std::memcpy(record.data(), version.constData(), size_t(version.size()));
    // Valid text outside ASCII, to show that the repair leaves such a field alone.
    const QByteArray cloudId("\xe4\xbd\xa0-cloud");
    std::memset(record.data() + info::cloudId.offset, 0, size_t(info::cloudId.length));
    std::memcpy(record.data() + info::cloudId.offset, cloudId.constData(), size_t(cloudId.size()));
    QVERIFY(m_sim.control().putRecord(1, 0, ConfigType::SystemVersion, record));

    m_events.clear();
    QByteArray buffer(8, '\0');
    // The answer is checked in the event, which carries the full record, so the small buffer
    // passed here is enough.
    Telvo_Client_GetDeviceConfig(m_fresh, 0, 1, buffer.data(), buffer.size(), -1);
    TelvoEvent e;
    QVERIFY(m_events.waitFor(configAnswer(m_fresh, ConfigEvent::Record, ConfigType::SystemVersion),
                             15000, &e));
    QCOMPARE(e.data.size(), int(info::size));
    const QChar bad(0xFFFD);
    QCOMPARE(QString::fromUtf8(e.data.constData()), QString("V2.0.%1%1-%1").arg(bad));
    // The valid texts and every other byte as the device sent them.
    QByteArray expected = record;
    // Three replacements of three bytes each make the version grow from 9 to 15 bytes. It must do
    // so within its own field, without moving the fields after it.
    const QByteArray repaired = QString("V2.0.%1%1-%1").arg(bad).toUtf8();
    std::memset(expected.data(), 0, size_t(info::version.length));
    std::memcpy(expected.data(), repaired.constData(), size_t(repaired.size()));
    QCOMPARE(e.data, expected);
}

// A rogue device answers entries whatever the span asked: a time no device clock holds
// (before 1970 or after 2106) reaches the program as an unknown time (all six fields 0),
// not as a date of 1969 or of the year 36812; the entry itself is kept.
void TelvoDeviceLogTest::entryTimesOutsideADeviceClock_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("known");
    // The range that counts as known runs from 0 to 2^32 - 1 = 4294967295 seconds, and both ends
    // have a row on either side of the limit.
    QTest::newRow("a second before 1970") << qint64(-1) << false;
    QTest::newRow("2^40 s: the year 36812") << (qint64(1) << 40) << false;
    QTest::newRow("the lowest 64-bit time") << std::numeric_limits<qint64>::min() << false;
    QTest::newRow("a second after the end of 2106's clock") << (qint64(1) << 32) << false;
    QTest::newRow("the last second of 2106's clock") << (qint64(1) << 32) - 1 << true;
    QTest::newRow("1970's first second") << qint64(0) << true;
    QTest::newRow("the test day") << kDay.toSecsSinceEpoch() + 3600 << true;
}

// Scripts an answer of two entries, the first with the time under test and the second with an
// ordinary one at 02:00 of the test day, and checks what the library makes of each.
void TelvoDeviceLogTest::entryTimesOutsideADeviceClock()
{
    QFETCH(qint64, time);
    QFETCH(bool, known);
    devsim::ScriptedAnswer rogue;
    rogue.op = QStringLiteral("device-log");
    rogue.logEntries = {devsim::ScriptedAnswer::logEntryJson(2, 0, time, QStringLiteral("admin"),
                                                             QStringLiteral("GUISet")),
                        devsim::ScriptedAnswer::logEntryJson(2, 0, kDay.toSecsSinceEpoch() + 7200,
                                                             QStringLiteral("admin"),
                                                             QStringLiteral("GUISet"))};
    QVERIFY(m_sim.control().script(0, rogue));
    // The counter runs on over the rows, so only its growth during this one query is compared.
    Telvo_DebugGuardStats before = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&before));

    const Page page = query(0, kDay.toSecsSinceEpoch(), kDay.toSecsSinceEpoch() + 86399, 0);
    QCOMPARE(page.end, 0);
    QCOMPARE(page.entries.size(), 2);
    const Telvo_LogInfo& entry = page.entries.at(0);
    QCOMPARE(entry.code, 2);
    QCOMPARE(QByteArray(entry.userName), QByteArray("admin"));
    // The library gives local time, so the expected fields are worked out in local time as well.
    // The result is used only for the rows with a known time.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(time);
    const QVector<int> fields = {entry.year, entry.month,  entry.day,
                                 entry.hour, entry.minute, entry.second};
    if (known)
        QCOMPARE(fields,
                 (QVector<int>{local.date().year(), local.date().month(), local.date().day(),
                               local.time().hour(), local.time().minute(), local.time().second()}));
    else
        QCOMPARE(fields, QVector<int>(6, 0));
    // The plain entry beside it keeps its time.
    QCOMPARE(page.entries.at(1).year, 2020);
    Telvo_DebugGuardStats after = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&after));
    // Exactly one for an impossible time and none for a valid one, which also shows that the
    // ordinary entry beside it is not counted.
    QCOMPARE(after.implausibleLogTimes - before.implausibleLogTimes, quint64(known ? 0 : 1));
}

QTEST_GUILESS_MAIN(TelvoDeviceLogTest)
#include "tst_telvodevicelog.moc"
