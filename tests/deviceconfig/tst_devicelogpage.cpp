// The device log: the texts of an entry, and the log page against the real
// library and emulator (pages of ten, the device's paging flags, the form rule,
// rejected times, times no device clock holds, and a query that fails or is never
// answered).
#include "DeviceConfigTestSupport.h"
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/system/CLogInfoDevice.h"
#include "deviceconfig/system/CSystemVersion.h"
#include "deviceconfig/system/LogEntryTexts.h"
#include "telvo/wire/RecordLayouts.h"
#include "tests/support/TimeZoneForTest.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>

namespace {
const QDate kDay(2020, 1, 2);
}

// One emulator, one library environment and one login, made in initTestCase(), serve the whole
// run; init() builds a new window and page before each test function and each data row. The log
// entries are shared as well, so a test that scripts an answer must leave the stored log as it
// was.
class TstDeviceLogPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void texts_data();
    void texts();
    void unlistedSubtypeAfterAListedOne();
    void pagingThroughTwentyFive();
    void timesNoDeviceClockHoldsAreUnknown();
    void formRule();
    void flagsAfterTheFormChanged();
    void endBeforeBeginRefused();
    void failedOrSilentQueryFreesSearch_data();
    void failedOrSilentQueryFreesSearch();
    void versionLabels_data();
    void versionLabels();
    void versionFromTheEmulator();

private:
    QStringList column(int c) const;
    void searchDay();

    // Members are destroyed in reverse order: the page before the window, both before the
    // environment, and the environment before the emulator whose pointer it was given. Keep this
    // order when adding a member.
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    std::unique_ptr<CLogInfoDevice> m_page;
    long m_device = 0;
};

void TstDeviceLogPage::initTestCase()
{
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(1, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), 1500);
    CClient::Instance();
    FancyMessageBox::instance();
    m_device = addDevice(*m_sim, 0);
    QVERIFY(m_device > 0);
    Telvo_Client_ReadAllData(4, 0);
    // A failure in initTestCase() keeps QtTest from running the test functions, so none of them
    // has to handle a device that is not logged in.
    QVERIFY(waitLoggedIn(m_device));
    // 25 entries on a day of their own, types 1-5 in turn, a minute apart.
    const qint64 base = QDateTime(kDay, QTime(1, 0)).toSecsSinceEpoch();
    // i = 0 gives type 1 at 01:00, i = 21 gives type 2 at 01:21 and i = 24 gives type 5 at 01:24.
    // pagingThroughTwentyFive() counts on the number, the order of types and the minute step.
    for (int i = 0; i < 25; ++i) {
        const QJsonObject r = m_sim->control().call({{"cmd", "log-add"},
                                                     {"device", 0},
                                                     {"type", 1 + i % 5},
                                                     {"subtype", 0},
                                                     {"time", double(base + 60 * i)},
                                                     {"user", "admin"},
                                                     {"data", "GUISet"}});
        // One entry fewer would only show later as a wrong page count, so each call is checked
        // here.
        QVERIFY(r.value("ok").toBool());
    }
}

// The window is registered and bound to the device before the page is built, so currentDevice()
// already names the device when the page's constructor runs. From the second run on, the
// assignments also destroy the earlier test's objects; its page lives until the new one is
// assigned.
void TstDeviceLogPage::init()
{
    m_window = std::make_unique<CDeviceConfigWidget>();
    setDeviceConfigWindow(m_window.get());
    m_window->onBindDeviceChannel(0, m_device, 0);
    QCOMPARE(currentDevice().deviceId, m_device);
    m_page = std::make_unique<CLogInfoDevice>();
    // Clears the message an earlier test left, so text found later was shown by the running test.
    FancyMessageBox::showText(QString());
}

void TstDeviceLogPage::texts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("remark");
    // Types 0 and 8 lie just outside the types 1 to 7 used in the other rows: both texts stay
    // empty, whatever the data says.
    QTest::newRow("type 0") << 0 << 0 << "x"
                            << ""
                            << "";
    QTest::newRow("type 8") << 8 << 0 << "x"
                            << ""
                            << "";
    // The same data reads differently by subtype: with 1 the keyword is replaced by "Check Time",
    // with 2 it is passed on as it came.
    QTest::newRow("TimeChanged, subtype 1") << 1 << 1 << "TimeChanged"
                                            << "SystemManager"
                                            << "[Time Changed]Check Time";
    QTest::newRow("TimeChanged, subtype 2 unchanged") << 1 << 2 << "TimeChanged"
                                                      << "SystemManager"
                                                      << "[Modify Time]TimeChanged";
    QTest::newRow("type 1 subtype 3 ignores data") << 1 << 3 << "abc"
                                                   << "SystemManager"
                                                   << "Recover Time";
    QTest::newRow("type 1 subtype 6") << 1 << 6 << ""
                                      << "SystemManager"
                                      << "Reboot";
    QTest::newRow("NTP ServerError") << 1 << 4 << "ServerError"
                                     << "SystemManager"
                                     << "[NTP]Server Error";
    QTest::newRow("keyword") << 2 << 0 << "GUISet"
                             << "ConfigOperation"
                             << "[Save Config]GUI";
    // The trailing space makes this a different keyword, so the data is shown raw behind the
    // prefix, space included.
    QTest::newRow("keyword is exact") << 2 << 0 << "GUISet "
                                      << "ConfigOperation"
                                      << "[Save Config]GUISet ";
    QTest::newRow("unknown keyword") << 2 << 0 << "Foo"
                                     << "ConfigOperation"
                                     << "[Save Config]Foo";
    QTest::newRow("empty keyword") << 2 << 0 << ""
                                   << "ConfigOperation"
                                   << "[Save Config]";
    // "GUISet" is known under subtype 0, yet subtype 1 gives no remark at all; the type text does
    // not depend on the subtype.
    QTest::newRow("config subtype 1") << 2 << 1 << "GUISet"
                                      << "ConfigOperation"
                                      << "";
    QTest::newRow("storage disk over") << 3 << 2 << "x"
                                       << "StorageManager"
                                       << "Disk Over";
    // The one subtype number carries both the state in brackets and the event name. The data is
    // joined on without a space and " Channel" follows, so "1" gives "Local Alarm1 Channel".
    QTest::newRow("alarm latch, local") << 4 << 24 << "1"
                                        << "AlarmEvent"
                                        << "[Event Latch]Local Alarm1 Channel";
    QTest::newRow("alarm stop, motion") << 4 << 15 << "2"
                                        << "AlarmEvent"
                                        << "[Event Stop]Motion Detect2 Channel";
    // A state without a name leaves the brackets empty, and for this event the data follows
    // without " Channel".
    QTest::newRow("alarm state 3") << 4 << 42 << "v"
                                   << "AlarmEvent"
                                   << "[]Video Splitv";
    // A negative subtype must end in an empty remark, not in a lookup before the start of a table.
    QTest::newRow("alarm negative subtype") << 4 << -1 << "1"
                                            << "AlarmEvent"
                                            << "";
    QTest::newRow("record close") << 5 << 2 << "x"
                                  << "RecordOperation"
                                  << "[Record]Close Record";
    QTest::newRow("user logout") << 6 << 1 << "x"
                                 << "UserManager"
                                 << "Logout";
    QTest::newRow("file search") << 7 << 1 << "a.h264"
                                 << "FileAccess"
                                 << "[File Search]a.h264";
    QTest::newRow("file subtype 3") << 7 << 3 << "x"
                                    << "FileAccess"
                                    << "";
}

void TstDeviceLogPage::texts()
{
    QFETCH(int, type);
    QFETCH(int, subtype);
    QFETCH(QString, data);
    QFETCH(QString, typeText);
    QFETCH(QString, remark);
    // The translation is called directly, so these rows need no answer from the device.
    const LogEntryTexts t = translateLogEntry(type, subtype, data);
    QCOMPARE(t.typeText, typeText);
    QCOMPARE(t.remarkText, remark);
}

void TstDeviceLogPage::unlistedSubtypeAfterAListedOne()
{
    // Rows of one page: the second shows none of the first's texts.
    Telvo_LogInfo e = {};
    e.code = 6;
    e.state = 3;
    e.year = 2020, e.month = 1, e.day = 2;
    // Calling the slot directly adds the row before the call returns, so nothing has to be waited
    // for.
    m_page->onDeviceLogInfoSearch(2, e);
    // 99 has no text under type 6. The expected second remark is empty, which fails if "[Add
    // User]" is carried over from the row before.
    e.state = 99;
    // A data text filling its field without a terminating zero is read within it.
    std::memset(e.text, 'z', sizeof e.text);
    // The expected name is exactly 64 characters: the filled field and nothing of the bytes behind
    // it.
    std::memset(e.userName, 'u', sizeof e.userName);
    m_page->onDeviceLogInfoSearch(2, e);
    QCOMPARE(column(4), (QStringList{"[Add User]", ""}));
    QCOMPARE(column(2).at(1), QString(64, QLatin1Char('u')));
    QVERIFY(m_page->searchButton()->isEnabled());
}

// Returns the display texts of one column from top to bottom. An empty model gives an empty list,
// so callers check the row count before they use first() or at().
QStringList TstDeviceLogPage::column(int c) const
{
    QStringList out;
    for (int r = 0; r < m_page->model()->rowCount(); ++r)
        out << m_page->model()->index(r, c).data().toString();
    return out;
}

// Only starts the search: the answer arrives through the event loop, so callers must wait for rows
// or button states.
void TstDeviceLogPage::searchDay()
{
    // Begin first: an end before the begin would be refused.
    m_page->beginEdit()->setDateTime(QDateTime(kDay, QTime(0, 0)));
    // With the end at 23:59:59 of the same day the range takes in all 25 entries, 01:00 to 01:24.
    m_page->endEdit()->setDateTime(QDateTime(kDay, QTime(23, 59, 59)));
    m_page->searchButton()->click();
}

// A rogue device's entry times before 1970 or after 2106 are shown as unknown, not as
// 1969 or the year 36812; the entries and their other columns stay.
void TstDeviceLogPage::timesNoDeviceClockHoldsAreUnknown()
{
    const qint64 plain = QDateTime(kDay, QTime(2, 0)).toSecsSinceEpoch();
    devsim::ScriptedAnswer rogue;
    rogue.op = QStringLiteral("device-log");
    // -1 is the second before 1970 began, and 1 << 40 is 1,099,511,627,776 seconds, more than 32
    // bits can hold; the shift is done on a qint64 because an int would overflow. The third time
    // is ordinary and shows that a bad neighbour does not spoil it.
    for (const qint64 time : {qint64(-1), qint64(1) << 40, plain})
        rogue.logEntries.append(devsim::ScriptedAnswer::logEntryJson(
            2, 0, time, QStringLiteral("admin"), QStringLiteral("GUISet")));
    // The script has to be in place before the search is sent. Tests that run later expect the
    // stored log again, so it must serve this one search only.
    QVERIFY(m_sim->control().script(0, rogue));

    searchDay();
    QTRY_COMPARE(m_page->model()->rowCount(), 3);
    QCOMPARE(column(1), (QStringList{QStringLiteral("Unknown"), QStringLiteral("Unknown"),
                                     QStringLiteral("2020-01-02 02:00:00")}));
    QCOMPARE(column(4), QVector<QString>(3, QStringLiteral("[Save Config]GUI")).toList());
}

void TstDeviceLogPage::pagingThroughTwentyFive()
{
    searchDay();
    // Checked right after the click, before any event is processed: the button is locked by the
    // click itself, not by the answer.
    QVERIFY(!m_page->searchButton()->isEnabled());
    QTRY_COMPARE(m_page->model()->rowCount(), 10);
    // The rows can be complete before the paging flags have been handled, so the button is waited
    // for separately; once it is enabled, the states below can be compared at once.
    QTRY_VERIFY(m_page->nextButton()->isEnabled());
    QVERIFY(m_page->searchButton()->isEnabled());
    QVERIFY(!m_page->previousButton()->isEnabled());
    QCOMPARE(column(0).first(), QStringLiteral("1"));
    // Newest first: minute 24 (type 5), then 23, 22, 21 (type 2).
    QCOMPARE(column(1).first(), QStringLiteral("2020-01-02 01:24:00"));
    QCOMPARE(column(3).first(), QStringLiteral("RecordOperation"));
    QCOMPARE(column(4).at(3), QStringLiteral("[Save Config]GUI"));

    m_page->nextButton()->click();
    // The first page had ten rows too, so this count may hold before the page has turned. The
    // Previous button, disabled on page one, is what proves the turn.
    QTRY_COMPARE(m_page->model()->rowCount(), 10);
    QTRY_VERIFY(m_page->previousButton()->isEnabled());
    QCOMPARE(column(0).first(), QStringLiteral("1")); // numbered from 1 on every page
    // Ten entries further back from 01:24 is 01:14; this page runs down to 01:05.
    QCOMPARE(column(1).first(), QStringLiteral("2020-01-02 01:14:00"));
    QVERIFY(m_page->nextButton()->isEnabled());
    m_page->nextButton()->click();
    // 25 - 2 * 10 leaves five entries, 01:04 to 01:00, and the device reports no further page.
    QTRY_COMPARE(m_page->model()->rowCount(), 5);
    QTRY_VERIFY(!m_page->nextButton()->isEnabled());
    QVERIFY(m_page->previousButton()->isEnabled());
}

// Paging continues the search that was made, so both buttons are closed while the form differs
// from the searched one. Setting the form back opens them again from the remembered flags without
// a new query, which is why nothing is waited for after the first answer.
void TstDeviceLogPage::formRule()
{
    searchDay();
    QTRY_VERIFY(m_page->nextButton()->isEnabled());
    m_page->typeCombo()->setCurrentIndex(3);
    QVERIFY(!m_page->nextButton()->isEnabled());
    QVERIFY(!m_page->previousButton()->isEnabled());
    m_page->typeCombo()->setCurrentIndex(0);
    QVERIFY(m_page->nextButton()->isEnabled());
    // Still the first page: going back to the searched form restores the flags and does not simply
    // enable both buttons.
    QVERIFY(!m_page->previousButton()->isEnabled());
}

void TstDeviceLogPage::flagsAfterTheFormChanged()
{
    // The type changes before the answer comes (the page takes it from queued
    // signals): the device's paging flags do not open the old search's next page.
    int ends = 0; // the answer's end: after its flags, queued after the page's slots
    // Queued connections made later are delivered later, so when the counter rises the page's own
    // slots have already run for this signal.
    connect(
        CClient::Instance(), &CClient::deviceLogInfoSearchState, m_page.get(), [&ends] { ++ends; },
        Qt::QueuedConnection);
    searchDay();
    m_page->typeCombo()->setCurrentIndex(3);
    // Without this wait the disabled buttons below would prove nothing, as they are disabled
    // before the answer too.
    QTRY_COMPARE(ends, 1);
    // The rows of the old search are still shown; only its paging is held back.
    QCOMPARE(m_page->model()->rowCount(), 10);
    QVERIFY(!m_page->nextButton()->isEnabled());
    QVERIFY(!m_page->previousButton()->isEnabled());
    // Back to the searched form: the flags the device sent hold again.
    m_page->typeCombo()->setCurrentIndex(0);
    QVERIFY(m_page->nextButton()->isEnabled());
}

// The edit is checked as it changes: one second before the begin puts the earlier end back and
// shows the message, while an end equal to the begin is accepted.
void TstDeviceLogPage::endBeforeBeginRefused()
{
    const QDateTime end = m_page->endEdit()->dateTime();
    m_page->endEdit()->setDateTime(m_page->beginEdit()->dateTime().addSecs(-1));
    QCOMPARE(m_page->endEdit()->dateTime(), end);
    QCOMPARE(FancyMessageBox::instance()->text(),
             QStringLiteral("The EndTime must be after the BeginTime!"));
    m_page->endEdit()->setDateTime(m_page->beginEdit()->dateTime());
    QCOMPARE(m_page->endEdit()->dateTime(), m_page->beginEdit()->dateTime());
}

void TstDeviceLogPage::failedOrSilentQueryFreesSearch_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("refused") << "result";
    QTest::newRow("no answer") << "noAnswer";
}

void TstDeviceLogPage::failedOrSilentQueryFreesSearch()
{
    QFETCH(QString, fault);
    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("device-log");
    // Each row switches on one fault: "result" makes the device answer with -25, "noAnswer" makes
    // it stay silent.
    answer.hasResult = fault == QLatin1String("result");
    answer.result = -25;
    answer.noAnswer = fault == QLatin1String("noAnswer");
    QVERIFY(m_sim->control().script(0, answer));
    searchDay();
    QVERIFY(!m_page->searchButton()->isEnabled());
    // The silent query ends only when the wait for its answer runs out, which may take longer than
    // the five seconds QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->searchButton()->isEnabled(), 30000);
    QCOMPARE(m_page->model()->rowCount(), 0);
    // Only the start is compared, because the reason behind it differs between the two rows.
    QVERIFY(FancyMessageBox::instance()->text().startsWith(QStringLiteral("Search failed:")));
}

// Each row carries a function that writes its fields into a zeroed system record, the channel the
// answer is said to be for, and the one label to look at.
void TstDeviceLogPage::versionLabels_data()
{
    using namespace kova::layout;
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<int>("channel"); // of the answer
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The field and value are captured by copy, since the returned function is called long after
    // this helper has returned.
    const auto set = [](kova::wire::Field f, int value) {
        return RecordSetup([f, value](kova::wire::RecordView& v) { v.setInteger(f, value); });
    };
    // Whole minutes, rounded down: 7199 / 60 is 119 with 59 seconds left over, and the 59 seconds
    // of the next row give 0.
    QTest::newRow("run time 7199 s") << set(SystemInfo::runTime, 7199) << 0 << "labelRunStatusInfo"
                                     << "119";
    QTest::newRow("run time 59 s") << set(SystemInfo::runTime, 59) << 0 << "labelRunStatusInfo"
                                   << "0";
    QTest::newRow("channels 4 + 8") << RecordSetup([](kova::wire::RecordView& v) {
        v.setInteger(SystemInfo::channelCountA, 4);
        v.setInteger(SystemInfo::channelCountB, 8);
    }) << 0 << "labelRecordChansInfo"
                                    << "12";
    // With the check field empty the record's "REC" is passed over and the serial that
    // versionLabels() puts into currentDevice() is shown. The next row is the reverse: a filled
    // check field makes the record's ID count, although it is empty.
    QTest::newRow("check empty: the device's own ID")
        << RecordSetup([](kova::wire::RecordView& v) { v.setText(SystemInfo::cloudId, "REC"); })
        << 0 << "labelCloudID"
        << "SERIAL-7";
    QTest::newRow("check set: the record's ID, even empty")
        << RecordSetup([](kova::wire::RecordView& v) { v.setText(SystemInfo::cloudIdCheck, "y"); })
        << 0 << "labelCloudID"
        << "";
    // The label is the record's text, a slash and the name of the state. State 7 has no name, so
    // nothing follows the slash; in the next row the text is empty and only "/Connected" remains.
    QTest::newRow("nat state 7") << RecordSetup([](kova::wire::RecordView& v) {
        v.setInteger(SystemInfo::natState, 7);
        v.setText(SystemInfo::natText, "nat");
    }) << 0 << "labelNatStatus"
                                 << "nat/";
    QTest::newRow("nat connected") << set(SystemInfo::natState, 3) << 0 << "labelNatStatus"
                                   << "/Connected";
    // 64 characters fill the version without room for a zero. The 'w' bytes written to the channel
    // count are there to show up in the label if the read runs on past the version.
    QTest::newRow("version without a terminating zero")
        << RecordSetup([](kova::wire::RecordView& v) {
               v.setText(SystemInfo::version, std::string(64, 'v'));
               v.setText(SystemInfo::channelCountA, std::string(4, 'w'));
           })
        << 0 << "labelVersionInfo" << QString(64, QLatin1Char('v'));
    // 02:30 does not exist on that day in the zone set by versionLabels(). The label must show the
    // fields as sent, neither moved by an hour nor left empty.
    QTest::newRow("build time in the hour the clocks skip")
        << RecordSetup([](kova::wire::RecordView& v) {
               v.setInteger(SystemInfo::buildYear, 2024);
               v.setInteger(SystemInfo::buildMonth, 3);
               v.setInteger(SystemInfo::buildDay, 31);
               v.setInteger(SystemInfo::buildHour, 2);
               v.setInteger(SystemInfo::buildMinute, 30);
           })
        << 0 << "labelBuilTimeInfo"
        << "2024-03-31 02:30:00";
    // The window is bound to channel 0, so an answer for channel 2 must leave the label untouched.
    QTest::newRow("another channel ignored")
        << set(SystemInfo::runTime, 7199) << 2 << "labelRunStatusInfo"
        << "";
}

void TstDeviceLogPage::versionLabels()
{
    QFETCH(RecordSetup, setup);
    QFETCH(int, channel);
    QFETCH(QString, label);
    QFETCH(QString, text);
    // Central Europe, whose clocks skip 02:00-03:00 on 2024-03-31.
    const TimeZoneForTest zone("CET-1CEST,M3.5.0,M10.5.0/3");
    CSystemVersion page;
    QByteArray serial("SERIAL-7");
    // The whole field is cleared first: the copy brings eight characters and no terminating zero,
    // and nothing of the real serial may remain behind them.
    std::memset(currentDevice().serial, 0, sizeof currentDevice().serial);
    std::memcpy(currentDevice().serial, serial.constData(), size_t(serial.size()));
    // Rows set only the fields they are about and rely on the others being zero or empty.
    std::memset(page.buffer(), 0, kova::layout::SystemInfo::size);
    kova::wire::RecordView v(page.buffer(), size_t(kova::layout::SystemInfo::size));
    setup(v);
    // Stands in for the library's report that the record has arrived: the page reads its buffer
    // during this call, so the label can be compared directly after it.
    page.onUpdateConfig(ConfigType::SystemVersion, m_device, channel);
    QCOMPARE(page.value(label.toLatin1().constData())->text(), text);
}

void TstDeviceLogPage::versionFromTheEmulator()
{
    CSystemVersion page;
    // Showing the page is what makes it ask the device; here the record comes through the library
    // and is not written by the test.
    page.show();
    QTRY_COMPARE(page.value("labelVersionInfo")->text(), QStringLiteral("V4.02.R11.KOVA-SIM"));
    // Once the version is there the whole record has been taken over, so the other labels need no
    // wait of their own.
    QCOMPARE(page.value("labelRecordChansInfo")->text(), QStringLiteral("1"));
    QCOMPARE(page.value("labelNatStatus")->text(), QStringLiteral("/Connected"));
    // The run time depends on when the emulator is asked, so only its lower bound is checked.
    QVERIFY(page.value("labelRunStatusInfo")->text().toInt() >= 0);
    QVERIFY(page.isEnabled());
}

QTEST_MAIN(TstDeviceLogPage)
#include "tst_devicelogpage.moc"
