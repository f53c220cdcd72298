// The configuration window against the real device library and the emulator:
// how each answer reaches the pages (and whether it lands in the requester's
// buffer), how save results are shown, the page base's refusals and the panel.
#include "MessageBoxOf.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMovie>
#include <QScopeGuard>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Fill byte for request buffers: a buffer that still equals a run of it after the answer was not
// written to. The cast is needed because 0xEE does not fit a signed char.
constexpr char kUntouched = char(0xEE);

// Asks for records the way a page does, with a buffer of its own.
class Requester : public QObject
{
    Q_OBJECT
public:
    explicit Requester(int size) : buffer(size, kUntouched) {}
    // Hands out a raw pointer into the buffer, which the answer fills later. The buffer must
    // therefore not be resized or reassigned while a request is out.
    void ask(ConfigType type) { emit getConfig(type, buffer.data(), buffer.size()); }
    QByteArray buffer;
signals:
    void getConfig(ConfigType type, char* buffer, int size);
};

// The window's signals to the pages, in the order they came.
QStringList* logSignals(CDeviceConfigWidget* w, QObject* context)
{
    // The list lives as long as the context object and is freed by its destroyed signal, so the
    // returned pointer must not be used after the context is gone. The context also ends the
    // connections below.
    auto* log = new QStringList;
    QObject::connect(context, &QObject::destroyed, [log] { delete log; });
    auto add = [log](const QString& s) { *log << s; };
    QObject::connect(
        w, &CDeviceConfigWidget::updateConfig, context, [add](ConfigType t, long d, int c) {
            // Types are logged by their wire code: type 43 for device 7 with a third argument of 0
            // gives "updateConfig(43,7,0)".
            add(QStringLiteral("updateConfig(%1,%2,%3)").arg(kova::wire::code(t)).arg(d).arg(c));
        });
    QObject::connect(
        w, &CDeviceConfigWidget::notifyUpdateConfigResult, context, [add](ConfigType t, int r) {
            add(QStringLiteral("notifyUpdateConfigResult(%1,%2)").arg(kova::wire::code(t)).arg(r));
        });
    QObject::connect(
        w, &CDeviceConfigWidget::notifySaveConfigResult, context, [add](ConfigType t, int r) {
            add(QStringLiteral("notifySaveConfigResult(%1,%2)").arg(kova::wire::code(t)).arg(r));
        });
    // The pointer argument is left out here and in the signals below that carry one, since an
    // address differs from run to run and could not be compared.
    QObject::connect(w, &CDeviceConfigWidget::getSeviceWifiDevices, context,
                     [add](char*) { add(QStringLiteral("getSeviceWifiDevices")); });
    QObject::connect(w, &CDeviceConfigWidget::updateUserManagerConfig, context,
                     [add](ConfigType t, long d, int c) {
                         add(QStringLiteral("updateUserManagerConfig(%1,%2,%3)")
                                 .arg(kova::wire::code(t))
                                 .arg(d)
                                 .arg(c));
                     });
    QObject::connect(w, &CDeviceConfigWidget::updateUserManagerInfo, context,
                     [add](long d, int c, ConfigType t, char*, int r) {
                         add(QStringLiteral("updateUserManagerInfo(%1,%2,%3,%4)")
                                 .arg(d)
                                 .arg(c)
                                 .arg(kova::wire::code(t))
                                 .arg(r));
                     });
    QObject::connect(w, &CDeviceConfigWidget::updateDigRemoteChannelConfig, context,
                     [add](long d, int c, ConfigType t, char*, int r) {
                         add(QStringLiteral("updateDigRemoteChannelConfig(%1,%2,%3,%4)")
                                 .arg(d)
                                 .arg(c)
                                 .arg(kova::wire::code(t))
                                 .arg(r));
                     });
    // Device and channel are dropped from this entry and the next two, so the expected text is the
    // same whichever device a result is reported for.
    QObject::connect(
        w, &CDeviceConfigWidget::updateUserManagerResult, context,
        [add](long, int, ConfigType t, int r) {
            add(QStringLiteral("updateUserManagerResult(%1,%2)").arg(kova::wire::code(t)).arg(r));
        });
    QObject::connect(w, &CDeviceConfigWidget::updateSaveOpertionStorageInfoResult, context,
                     [add](long, int, ConfigType t, int r) {
                         add(QStringLiteral("updateSaveOpertionStorageInfoResult(%1,%2)")
                                 .arg(kova::wire::code(t))
                                 .arg(r));
                     });
    QObject::connect(
        w, &CDeviceConfigWidget::updateNetEmailTestResult, context,
        [add](long, int, int r) { add(QStringLiteral("updateNetEmailTestResult(%1)").arg(r)); });
    QObject::connect(w, &CDeviceConfigWidget::updateNetPMSClearPhoneInfoNum, context, [add](int r) {
        add(QStringLiteral("updateNetPMSClearPhoneInfoNum(%1)").arg(r));
    });
    return log;
}

} // namespace

// Drives one window per test through the whole path: a page or Requester asks, the window passes
// the request to the library, the emulator answers, and the answer comes back through CClient to
// the window and from there to the pages. The emulator and the logged-in device are shared by all
// tests, so a test that changes a record or restarts the device has to bring it back. The usual
// order in a test is to script the answer, save m_answers, ask, wait for the counter to pass the
// saved value, and compare.
class TstDeviceConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the tests, and init() and cleanup() around each data row, so a
    // row starts with a new window but with the device as the row before left it.
    void initTestCase();
    void init();
    void cleanup();
    void arrival_data();
    void arrival();
    void lateAnswerForThePreviousBindingIsDropped_data();
    void lateAnswerForThePreviousBindingIsDropped();
    void destroyedRequesterGetsNothing();
    void requestsWithoutDeviceOrBufferAreNotSent_data();
    void requestsWithoutDeviceOrBufferAreNotSent();
    void saveResults_data();
    void saveResults();
    void rebootPrompt_data();
    void rebootPrompt();
    void bindingTwiceEmitsOnce();
    void pageSaveRefusedUntilLoaded_data();
    void pageSaveRefusedUntilLoaded();
    void pageShownThreeTimesHoldsOneLinkEach();
    void pageShownAgainBeforeItsAnswerIsFilledOnce_data();
    void pageShownAgainBeforeItsAnswerIsFilledOnce();
    void panelButtons_data();
    void panelButtons();
    void abilityRecordOfTheDeviceGreysDisk();
    void onvifDeviceGreysThePanelUntilItsAbility();
    void deviceDescribedAnewWhenShownAgain();
    void dropOutClosesAndEndsSession_data();
    void dropOutClosesAndEndsSession();
    void pageResultToasts_data();
    void pageResultToasts();
    void logPageNeitherAsksNorWaits();
    void setConfigTypeWithoutRecordPointerChangesNothing();
    void hostRebuildsTabsAndOkClosesAfterARefusedSave();
    void eachShowingOfAHostAsksItsPageOnce();
    void networkHostIsOneObjectInEitherMode();
    void buttonIdsFromOneCounterForAllPanels();

private:
    // Counts what device 0 has received since the last clearing. The default of -2 stands for any
    // type; -1 would not do, because arrival() sends a request of that very type.
    int requestCount(const QString& op, int type = -2) const;
    // The device's next answer to a get of `type`: with `result` (0: its own), `delayMs` late.
    bool scriptGet(ConfigType type, int result, int delayMs) const
    {
        // Answers are queued for device 0 and used up one per request, so two calls in a row serve
        // two gets in that order. This must be called before the request goes out.
        devsim::ScriptedAnswer answer;
        answer.op = QStringLiteral("config-get");
        answer.type = kova::wire::code(type);
        answer.hasResult = result != 0;
        answer.result = result;
        answer.delayMs = delayMs;
        return m_sim->control().script(0, answer);
    }
    void waitAnswered(int answersBefore);

    // Members are destroyed in reverse order: the window goes before the library environment, and
    // that before the emulator it was given a pointer to.
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    // Never set back between tests, so it means something only when compared with a value saved
    // earlier.
    int m_answers = 0;
};

void TstDeviceConfigWidget::initTestCase()
{
    // Device 0 serves nearly all tests; device 1 is added and removed again by the two tests that
    // need an ONVIF device or a failed login.
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(2, 2));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), 3000);
    // Signals carrying a char* need the type registered, both to be queued between threads and to
    // be recorded by a QSignalSpy.
    qRegisterMetaType<char*>("char*");
    CClient::Instance(); // the library's events reach the client from here on
    FancyMessageBox::instance();
    m_device = addDevice(*m_sim, 0);
    QVERIFY(m_device > 0);
    Telvo_Client_ReadAllData(4, 0);
    QVERIFY(waitLoggedIn(m_device));
}

void TstDeviceConfigWidget::init()
{
    m_window = std::make_unique<CDeviceConfigWidget>();
    // Tests build CBarePage without naming a window, and its requests still arrive at this one, so
    // the registration has to come before a page is made.
    setDeviceConfigWindow(m_window.get());
    // The answers are counted only after the window has had them: the library's
    // thread posts one event to each receiver, in the order they connected, and the
    // window connected first. (Counted before it, an answer could be counted while
    // the window's own event was not yet posted.)
    CClient* client = CClient::Instance();
    // The window is the context, so both connections end with it; otherwise a later test would
    // count each answer more than once.
    connect(client, &CClient::deviceConfigUpdated, m_window.get(), [this] { ++m_answers; });
    connect(client, &CClient::deviceConfigSaved, m_window.get(), [this] { ++m_answers; });
    m_window->onBindDeviceChannel(0, m_device, 0);
    // Cleared after the binding, so that request counts start from zero in the test itself.
    m_sim->control().clearRequests(0);
}

void TstDeviceConfigWidget::cleanup()
{
    // The window goes first, and the counting connections with it, so answers that come in during
    // the wait below do not move m_answers either.
    m_window.reset();
    // Answers still on their way land in no window, and not in the next test.
    QVERIFY(waitForEarlierRequests(m_device));
}

int TstDeviceConfigWidget::requestCount(const QString& op, int type) const
{
    int n = 0;
    for (const QJsonValue& v : m_sim->control().requests(0)) {
        const QJsonObject o = v.toObject();
        // With gets of types 45, 45 and 47 recorded, asking for 45 gives 2 and leaving the type
        // out gives 3.
        if (o.value("op").toString() == op && (type == -2 || o.value("type").toInt() == type))
            ++n;
    }
    return n;
}

void TstDeviceConfigWidget::waitAnswered(int answersBefore)
{
    // The answer to any type ends the wait, successful or not, so a test with two requests out
    // cannot use this to tell them apart. The macro returns from this helper alone on a time-out;
    // the calling test runs on to its own checks.
    QTRY_VERIFY_WITH_TIMEOUT(m_answers > answersBefore, 30000);
    // Lets through events that were posted while the answer was being handled.
    QCoreApplication::processEvents();
}

void TstDeviceConfigWidget::arrival_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("result");      // scripted result, 0: the device's own
    QTest::addColumn<int>("lengthDelta"); // scripted record length change
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("written");

    QTest::newRow("43 of exactly 1720 bytes")
        << ConfigType::VDMotionDetect << 0 << 0 << QStringList{"updateConfig(43,@D,0)"} << true;
    // The library refuses a record of another size: the window sees a failure.
    QTest::newRow("43 one byte short") << ConfigType::VDMotionDetect << 0 << -1
                                       << QStringList{"notifyUpdateConfigResult(43,0)"} << false;
    QTest::newRow("43 one byte long") << ConfigType::VDMotionDetect << 0 << 1
                                      << QStringList{"notifyUpdateConfigResult(43,0)"} << false;
    // The device's own error number goes to the pages unchanged, whereas a record of the wrong
    // length above is reported as 0.
    QTest::newRow("43 failed with -2") << ConfigType::VDMotionDetect << -2 << 0
                                       << QStringList{"notifyUpdateConfigResult(43,-2)"} << false;
    // The 5 is scripted to tell the two apart: the window is bound to channel 0, so a channel in
    // this place would read 0.
    QTest::newRow("0: the result in the channel slot")
        << ConfigType::DeviceAbility << 5 << 0 << QStringList{"updateConfig(0,@D,5)"} << true;
    // The record is still copied to the requester although no updateConfig follows, hence true in
    // the last column.
    QTest::newRow("20: only the Wi-Fi relay")
        << ConfigType::WifiSearchResult << 0 << 0 << QStringList{"getSeviceWifiDevices"} << true;
    // The lists are compared in order, so the general signal coming before the user table's would
    // fail this row.
    QTest::newRow("50: user table first")
        << ConfigType::UserManager << 0 << 0
        << QStringList{"updateUserManagerConfig(50,@D,0)", "updateConfig(50,@D,0)"} << true;
    // The trailing 1 is the result of the device's own answer, as the row scripts none.
    QTest::newRow("58: user table re-read")
        << ConfigType::UserManagerInfo << 0 << 0
        << QStringList{"updateUserManagerInfo(@D,0,58,1)", "updateConfig(58,@D,0)"} << true;
    QTest::newRow("60: remote channel relay")
        << ConfigType::DigRemoteChannel << 0 << 0
        << QStringList{"updateDigRemoteChannelConfig(@D,0,60,1)", "updateConfig(60,@D,0)"} << true;
    QTest::newRow("63 of its length")
        << ConfigType::LogInfoDevice << 0 << 0 << QStringList{"updateConfig(63,@D,0)"} << true;
    QTest::newRow("63 of another length, refused by the library")
        << ConfigType::LogInfoDevice << 0 << 5 << QStringList{"notifyUpdateConfigResult(63,0)"}
        << false;
    // No result is scripted here, yet the request must still end in exactly one failure, -25, with
    // the buffer untouched. A page that asked would otherwise wait for ever.
    QTest::newRow("type -1") << kova::wire::configTypeOf(-1) << 0 << 0
                             << QStringList{"notifyUpdateConfigResult(-1,-25)"} << false;
    QTest::newRow("type 70") << kova::wire::configTypeOf(70) << 0 << 0
                             << QStringList{"notifyUpdateConfigResult(70,-25)"} << false;
}

void TstDeviceConfigWidget::arrival()
{
    QFETCH(ConfigType, type);
    QFETCH(int, result);
    QFETCH(int, lengthDelta);
    QFETCH(QStringList, expected);
    QFETCH(bool, written);
    // The rows write @D for the device's id: with id 7, "updateConfig(43,@D,0)" becomes
    // "updateConfig(43,7,0)".
    expected.replaceInStrings(QStringLiteral("@D"), QString::number(m_device));

    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("config-get");
    answer.type = kova::wire::code(type);
    answer.hasResult = result != 0;
    answer.result = result;
    // A delta of -1 on the 1720-byte record makes the device send 1719 bytes.
    answer.lengthDelta = lengthDelta;
    QVERIFY(m_sim->control().script(0, answer));

    // Much larger than the records asked for, so that a copy running past the end of the record
    // changes fill bytes and shows below instead of overrunning the buffer.
    Requester page(2 * 1024 * 1024);
    connect(&page, &Requester::getConfig, m_window.get(), &CDeviceConfigWidget::onGetDeviceConfig);
    // Tied to the page, so the log is freed and its connections end when the page leaves scope.
    QStringList* log = logSignals(m_window.get(), &page);
    const int before = m_answers;
    page.ask(type);
    waitAnswered(before);

    QCOMPARE(*log, expected);
    const bool changed = page.buffer != QByteArray(page.buffer.size(), kUntouched);
    QCOMPARE(changed, written);
    // For type 63 the test is content that something was written; its bytes are not compared.
    if (written && type != ConfigType::LogInfoDevice) {
        // An answer of type 58 carries the user table, so the bytes to expect are those the
        // emulator keeps under type 50.
        const QByteArray stored = m_sim->control().record(
            0, 0, type == ConfigType::UserManagerInfo ? ConfigType::UserManager : type);
        QCOMPARE(page.buffer.left(stored.size()), stored);
        // Everything behind the record must still be fill. For type 43 these are the bytes from
        // offset 1720 to 2097151.
        QCOMPARE(page.buffer.mid(stored.size()),
                 QByteArray(page.buffer.size() - stored.size(), kUntouched));
    }
    // Failures have to settle their request just as records do.
    QCOMPARE(m_window->pendingRequests(), 0);
}

void TstDeviceConfigWidget::lateAnswerForThePreviousBindingIsDropped_data()
{
    QTest::addColumn<int>("result");
    QTest::newRow("the record") << 0;
    // A failure too would reach the page bound now (a false "Get Config" toast, and
    // the page no longer loaded) and settle its request.
    QTest::newRow("a failure") << -4;
}

void TstDeviceConfigWidget::lateAnswerForThePreviousBindingIsDropped()
{
    QFETCH(int, result);
    // The 300 ms keep the answer at the device until the window has been bound again.
    QVERIFY(scriptGet(ConfigType::VDMotionDetect, result, 300));
    // Exactly the record's size, so the record would fit and the new binding is the one reason for
    // it to stay out.
    Requester page(1720);
    connect(&page, &Requester::getConfig, m_window.get(), &CDeviceConfigWidget::onGetDeviceConfig);
    QStringList* log = logSignals(m_window.get(), &page);
    const int before = m_answers;
    page.ask(ConfigType::VDMotionDetect);
    // The same device and channel, bound again through another window.
    m_window->onBindDeviceChannel(1, m_device, 0);
    // The counter listens to the client and not to the window, so an answer that the window drops
    // still ends this wait.
    waitAnswered(before);
    QVERIFY(log->isEmpty());
    QCOMPARE(page.buffer, QByteArray(1720, kUntouched));
}

void TstDeviceConfigWidget::destroyedRequesterGetsNothing()
{
    QVERIFY(scriptGet(ConfigType::VDBlindDetect, 0, 200));
    // On the heap so that it can be destroyed while its request is out.
    auto* page = new Requester(1580);
    connect(page, &Requester::getConfig, m_window.get(), &CDeviceConfigWidget::onGetDeviceConfig);
    QSignalSpy updates(m_window.get(), &CDeviceConfigWidget::updateConfig);
    const int before = m_answers;
    page->ask(ConfigType::VDBlindDetect);
    delete page; // its buffer goes with it: a copy into it would be a use after free
    waitAnswered(before);
    QCOMPARE(updates.count(), 0);
    // The entry for the request must go too, although nobody was left to receive the answer.
    QCOMPARE(m_window->pendingRequests(), 0);
}

void TstDeviceConfigWidget::requestsWithoutDeviceOrBufferAreNotSent_data()
{
    // 0 binds the window to no device; the 1 in the other rows is no real id and just keeps the
    // binding made in init().
    QTest::addColumn<long>("device");
    QTest::addColumn<bool>("nullBuffer");
    QTest::addColumn<int>("size");
    QTest::newRow("no device bound") << 0L << false << 1720;
    QTest::newRow("null buffer") << 1L << true << 1720;
    QTest::newRow("size 0") << 1L << false << 0;
}

void TstDeviceConfigWidget::requestsWithoutDeviceOrBufferAreNotSent()
{
    QFETCH(long, device);
    QFETCH(bool, nullBuffer);
    QFETCH(int, size);
    if (device == 0)
        m_window->onBindDeviceChannel(5, 0, 0);
    QByteArray buffer(1720, kUntouched);
    // A null pointer comes with a valid size and a size of 0 with a valid pointer, so each refusal
    // is tested by itself.
    char* data = nullBuffer ? nullptr : buffer.data();
    m_window->onGetDeviceConfig(ConfigType::VDMotionDetect, data, size);
    m_window->onSaveDeviceConfig(ConfigType::VDMotionDetect, data, size);
    // Sends a marker request and waits for its answer. Anything the two calls had sent would have
    // reached the device before it, so the counts below are final without a fixed sleep.
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requestCount("config-get"), 1); // the marker's alone
    QCOMPARE(requestCount("config-set"), 0);
    QCOMPARE(m_window->pendingRequests(), 0);
}

void TstDeviceConfigWidget::saveResults_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("expected");
    // An empty text means that no toast may appear.
    QTest::addColumn<QString>("toast");
    QTest::newRow("23 clear phone info")
        << ConfigType::NetPMSClearPhoneInfoNum << 1
        << QStringList{"updateNetPMSClearPhoneInfoNum(1)"} << QString();
    QTest::newRow("6 mail test") << ConfigType::NetEmailTest << -3
                                 << QStringList{"updateNetEmailTestResult(-3)"} << QString();
    QTest::newRow("51 user change, -100 asks nothing")
        << ConfigType::AddUser << -100 << QStringList{"updateUserManagerResult(51,-100)"}
        << QString();
    QTest::newRow("32 storage") << ConfigType::Disk << 1
                                << QStringList{"updateSaveOpertionStorageInfoResult(32,1)"}
                                << QString();
    // A result with a toast of its own is kept from the pages, hence the empty list. It takes both
    // the type and the number: -4 for type 2 and -3 for type 38 go on to the pages in the rows
    // below.
    QTest::newRow("36 with -4: the netinfo toast")
        << ConfigType::ResumeDefault << -4 << QStringList{}
        << QString("The netinfo has changed! Please add the device again!");
    QTest::newRow("38 with -40: the name toast")
        << ConfigType::EncodeOverlay << -40 << QStringList{}
        << QString("The channel's name is too long!");
    QTest::newRow("38 with -3 reaches the pages")
        << ConfigType::EncodeOverlay << -3 << QStringList{"notifySaveConfigResult(38,-3)"}
        << QString();
    QTest::newRow("2 with -4 reaches the pages")
        << ConfigType::NetTCPIP << -4 << QStringList{"notifySaveConfigResult(2,-4)"} << QString();
}

void TstDeviceConfigWidget::saveResults()
{
    QFETCH(ConfigType, type);
    QFETCH(int, result);
    QFETCH(QStringList, expected);
    QFETCH(QString, toast);
    QObject context;
    QStringList* log = logSignals(m_window.get(), &context);
    // Messages of earlier tests would otherwise be read back by toastText().
    FancyMessageBox::instance()->clear();
    // As the library reports it; not filtered by device or channel.
    emit CClient::Instance()->deviceConfigSaved(m_device + 100, 3, type, result);
    QCOMPARE(*log, expected);
    QCOMPARE(toastText(), toast);
}

void TstDeviceConfigWidget::rebootPrompt_data()
{
    // 0 clicks Yes and 1 clicks No.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("reboots");
    QTest::newRow("Yes reboots") << 0 << 1;
    QTest::newRow("No leaves the device running") << 1 << 0;
}

void TstDeviceConfigWidget::rebootPrompt()
{
    QFETCH(int, button);
    QFETCH(int, reboots);
    devsim::ScriptedAnswer needsReboot;
    needsReboot.op = QStringLiteral("config-set");
    // The code of VDMotionDetect, the type saved below; an answer scripted for another type would
    // not be used for it.
    needsReboot.type = 43;
    needsReboot.hasResult = true;
    // This result is what makes the window ask about a reboot.
    needsReboot.result = -100;
    QVERIFY(m_sim->control().script(0, needsReboot));
    QObject context;
    QStringList* log = logSignals(m_window.get(), &context);

    QString promptText;
    // Repeats because the moment the prompt opens is not known, and runs in whatever event loop is
    // active, including one the prompt starts itself.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        CMessageBox* box = openMessageBox();
        if (!box)
            return;
        // Stays empty until a box with at least one label has been found, so the later check
        // proves that a prompt really opened.
        promptText = box->findChildren<QLabel*>().isEmpty() ? QString() : QStringLiteral("shown");
        if (QAbstractButton* b =
                messageBoxButton(box, button == 0 ? QStringLiteral("Yes") : QStringLiteral("No")))
            b->click();
    });
    answerer.start(50);
    // The device's own record is sent back, so the save leaves its settings as they were.
    QByteArray record = m_sim->control().record(0, 0, ConfigType::VDMotionDetect);
    const int before = m_answers;
    m_window->onSaveDeviceConfig(ConfigType::VDMotionDetect, record.data(), record.size());
    waitAnswered(before);
    QTRY_COMPARE_WITH_TIMEOUT(promptText, QStringLiteral("shown"), 30000);
    // In the No row this holds at once, because 0 reboots is also the starting state; the second
    // comparison after the pause is what proves it.
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("reboot"), reboots, 30000);
    // A second reboot (or one after "No") would be sent as the prompt closes; the
    // device may be rebooting, so no marker request: a short look.
    QTest::qWait(300);
    QCOMPARE(requestCount("reboot"), reboots);
    QVERIFY(log->isEmpty()); // no page toast for -100
    // Later tests use the same device and need it logged in. The macro evaluates the lambda anew
    // at each try, so the login state is read fresh every time.
    if (reboots)             // the device comes back after its reboot
        QTRY_VERIFY_WITH_TIMEOUT(
            [this] {
                Telvo_DeviceInfoRecord r = {};
                return Telvo_Client_GetDeviceInfo(m_device, &r) > 0 &&
                       r.loginState == TELVO_LOGIN_OK;
            }(),
            30000);
}

void TstDeviceConfigWidget::bindingTwiceEmitsOnce()
{
    QSignalSpy binds(m_window.get(), &CDeviceConfigWidget::emitbindDeviceChannel);
    // Read before the calls, as init() has already bound this window once.
    const quint64 generation = m_window->bindingGeneration();
    // The first argument differs from the 0 used in init(), which is enough to count as a new
    // binding even with the same device and channel. The second call repeats all three values and
    // must change nothing, so the generation rises by one and not two.
    m_window->onBindDeviceChannel(3, m_device, 0);
    m_window->onBindDeviceChannel(3, m_device, 0);
    QCOMPARE(binds.count(), 1);
    QCOMPARE(binds.at(0).at(0).value<long>(), m_device);
    QCOMPARE(m_window->bindingGeneration(), generation + 1);
}

void TstDeviceConfigWidget::pageSaveRefusedUntilLoaded_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("before the first answer") << "waiting";
    QTest::newRow("after a failed fetch") << "failed";
    QTest::newRow("after a rebinding") << "rebound";
    QTest::newRow("loaded: the save is sent") << "loaded";
}

void TstDeviceConfigWidget::pageSaveRefusedUntilLoaded()
{
    QFETCH(QString, state);
    if (state == "failed")
        QVERIFY(scriptGet(ConfigType::VDVideoLoss, -4, 0));
    // The answer is held back for 1.5 seconds so that the save below meets a page that is still
    // waiting.
    if (state == "waiting")
        QVERIFY(scriptGet(ConfigType::VDVideoLoss, 0, 1500));
    CBarePage page(ConfigType::VDVideoLoss);
    const int before = m_answers;
    page.show();
    // A failure counts as an answer too, so the "failed" row also waits here until the page has
    // been told.
    if (state != "waiting")
        waitAnswered(before);
    // The page has a record by now, but one fetched under the previous binding; saving it could
    // write it to the wrong place.
    if (state == "rebound")
        m_window->onBindDeviceChannel(2, m_device, 0);
    // Removes the toast of the failed fetch, so that the text read below comes from the save.
    FancyMessageBox::instance()->clear();
    const int sets = requestCount("config-set");
    page.onSaveConfig();
    if (state == "loaded") {
        QVERIFY(page.isEnabled());
        // 45 is the code of VDVideoLoss. The refusal checks that follow do not apply to this row.
        QTRY_COMPARE_WITH_TIMEOUT(requestCount("config-set", 45), sets + 1, 30000);
        return;
    }
    QCOMPARE(toastText(), QStringLiteral("Video Loss Detect Save Config Configuration not loaded"));
    // The delayed answer is let in while the page still exists.
    if (state == "waiting")
        waitAnswered(before);
    // Flushes a save that was wrongly sent, so that the count after it can be relied on.
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requestCount("config-set"), sets);
}

void TstDeviceConfigWidget::pageShownThreeTimesHoldsOneLinkEach()
{
    CBarePage page(ConfigType::AlarmOutput);
    // The loading animation is the page's own child and plays from the skin.
    QCOMPARE(page.movie()->parent(), &page);
    QVERIFY(page.movie()->isValid());
    QSignalSpy requests(&page, &CConfigPageBase::getConfig);
    QSignalSpy toasts(m_window.get(), &CDeviceConfigWidget::notifyUpdateConfigResult);
    int answers = m_answers;
    for (int i = 0; i < 3; ++i) {
        page.show();
        // No event has been handled since show(), so the page must have gone into waiting within
        // that call and not when the answer came.
        QVERIFY(!page.isEnabled()); // waiting behind its overlay
        QVERIFY(page.overlay()->isVisible());
        waitAnswered(answers);
        answers = m_answers;
        QVERIFY(page.isEnabled());
        QVERIFY(!page.overlay()->isVisible());
        page.hide();
    }
    // If every showing added another link to the window, the page would still emit 3 times, but
    // the device would receive 1 + 2 + 3 = 6 gets. That is why both the signal and the device's
    // count are checked.
    QCOMPARE(requests.count(), 3);
    QCOMPARE(requestCount("config-get", 47), 3);
    // One link: a save result reaches the page once (one toast text, not three).
    QSignalSpy saves(&page, &CConfigPageBase::saveConfig);
    // Made after three showings, when surplus links from page to window would turn this one signal
    // into several sets.
    page.onSaveConfig();
    QCOMPARE(saves.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(requestCount("config-set", 47), 1, 30000);
}

void TstDeviceConfigWidget::pageShownAgainBeforeItsAnswerIsFilledOnce_data()
{
    QTest::addColumn<int>("firstResult"); // the first answer's result, 0: the device's own
    QTest::newRow("both answers are records") << 0;
    QTest::newRow("first answer a failure, second a record") << -4;
}

// A page shown, hidden and shown again before its slow device answered has two requests
// out. Filled by the first answer, it would be filled again by the second: over what the
// user changed in between, or with the record from before a save made in between.
void TstDeviceConfigWidget::pageShownAgainBeforeItsAnswerIsFilledOnce()
{
    QFETCH(int, firstResult);
    // The two answers are used in this order: the first request gets firstResult, the second the
    // device's own record. Both are late enough for the page to be shown again meanwhile.
    QVERIFY(scriptGet(ConfigType::VDVideoLoss, firstResult, 900));
    QVERIFY(scriptGet(ConfigType::VDVideoLoss, 0, 900));
    CBarePage page(ConfigType::VDVideoLoss);
    QSignalSpy fills(m_window.get(), &CDeviceConfigWidget::updateConfig);
    QSignalSpy failures(m_window.get(), &CDeviceConfigWidget::notifyUpdateConfigResult);
    QSignalSpy toasts(FancyMessageBox::instance(), &FancyMessageBox::messageShown);
    // The page as each answer left it: connected after the window, this sees an answer
    // once the window has had it, however close together the two come.
    QStringList states;
    connect(CClient::Instance(), &CClient::deviceConfigUpdated, &page,
            [&](long device, int, ConfigType type) {
                // Keeps answers for another device or type out of the list, which must hold
                // exactly one entry per request of this page.
                if (device == m_device && type == ConfigType::VDVideoLoss)
                    states << QStringLiteral("%1, %2 filled")
                                  .arg(page.isEnabled() ? "ready" : "waiting")
                                  .arg(fills.count());
            });
    page.show();
    // Shown again while the device holds the first request. No event is handled until
    // then, so the first answer cannot reach the window before the second request.
    QElapsedTimer waited;
    waited.start();
    // Asks the emulator whether the request has arrived, and sleeps in between without running the
    // event loop. The limit of 30 seconds ends the loop if the request never comes; the next check
    // then fails.
    while (requestCount("config-get", 45) == 0 && waited.elapsed() < 30000)
        QThread::msleep(20);
    QCOMPARE(requestCount("config-get", 45), 1);
    page.hide();
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 30000);
    // The first answer must leave the page waiting and unfilled, in the failure row as well; the
    // second alone fills it and makes it usable.
    QCOMPARE(states, (QStringList{"waiting, 0 filled", "ready, 1 filled"}));
    QVERIFY(page.isLoaded());
    // Compares the page's own buffer with the device's record, as being marked loaded does not
    // prove that the bytes arrived.
    QCOMPARE(QByteArray(page.buffer(), page.recordSize()),
             m_sim->control().record(0, 0, ConfigType::VDVideoLoss));
    // The marker has another type than 45, so the count after it is the page's two requests, and a
    // third one sent late would be seen.
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requestCount("config-get", 45), 2);
    QCOMPARE(fills.count(), 1);
    // A failure that a newer request has overtaken is not reported to the page, and so raises no
    // toast either.
    QCOMPARE(failures.count(), 0);
    QCOMPARE(toasts.count(), 0);
    QCOMPARE(m_window->pendingRequests(), 0);
}

void TstDeviceConfigWidget::panelButtons_data()
{
    QTest::addColumn<long>("device"); // 0: no device; -1: the emulated one
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("noDisk");
    // With 0 the test hands in no answer, and the buttons must be as the binding left them.
    QTest::addColumn<int>("result"); // the ability answer (0: none)
    QTest::addColumn<QList<int>>("enabled");
    const QList<int> all = {18, 21, 26, 19, 28, 33, 31, 34};
    QTest::newRow("bound to no device: only Drop Out") << 0L << 2 << 0 << 0 << QList<int>{34};
    QTest::newRow("real device before its answer") << -1L << 2 << 0 << 0 << QList<int>{34};
    // The disk byte takes away 28; in the next row kind 1 takes away 21 as well.
    QTest::newRow("kind 2, disk byte set")
        << -1L << 2 << 1 << 1 << QList<int>{18, 21, 26, 19, 33, 31, 34};
    QTest::newRow("kind 1, disk byte set")
        << -1L << 1 << 1 << 1 << QList<int>{18, 26, 19, 33, 31, 34};
    QTest::newRow("kind 2") << -1L << 2 << 0 << 1 << all;
}

void TstDeviceConfigWidget::panelButtons()
{
    QFETCH(long, device);
    QFETCH(int, kind);
    QFETCH(int, noDisk);
    QFETCH(int, result);
    QFETCH(QList<int>, enabled);
    CDeviceConfigPanel* panel = m_window->panel();
    // Another first argument than in init() makes this a new binding, which puts the buttons back
    // to their state before an answer.
    m_window->onBindDeviceChannel(7, device < 0 ? m_device : device, 0);
    if (result) {
        // Kind and disk byte have to be in place before onUpdateConfig() is called, since the
        // buttons are decided from both inside that call.
        currentDevice().deviceKind = kind;
        // Written straight into the panel's buffer, as if a record had been copied there, so each
        // combination can be tried without changing the device.
        panel->buffer()[kova::layout::Ability::noDisk.offset] = char(noDisk);
        panel->onUpdateConfig(ConfigType::DeviceAbility, m_device, result);
    }
    // All eight ids are checked, so a button that is on but should be off fails as well.
    for (int id : {18, 21, 26, 19, 28, 33, 31, 34})
        QCOMPARE(panel->buttons()->button(id)->isEnabled(), enabled.contains(id));
}

void TstDeviceConfigWidget::abilityRecordOfTheDeviceGreysDisk()
{
    QByteArray ability = m_sim->control().record(0, 0, ConfigType::DeviceAbility);
    // Kept to restore the shared device at the end. The copy is not affected by the next line, as
    // QByteArray detaches when written to.
    const QByteArray original = ability;
    ability[kova::layout::Ability::noDisk.offset] = 1;
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::DeviceAbility, ability));
    // The ability record is fetched when the window is shown, so the changed one has to be at the
    // device before this.
    m_window->show();
    CButtonPanel* buttons = m_window->panel()->buttons();
    QTRY_VERIFY_WITH_TIMEOUT(buttons->button(18)->isEnabled(), 30000);
    QVERIFY(!buttons->button(28)->isEnabled());
    QVERIFY(buttons->button(21)->isEnabled()); // kind 2
    // Not just the disk byte but the whole record must have reached the shared description of the
    // device.
    QCOMPARE(QByteArray(currentDevice().ability, DeviceAbility::size), ability);
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::DeviceAbility, original));
}

void TstDeviceConfigWidget::onvifDeviceGreysThePanelUntilItsAbility()
{
    // Device 1 of the emulator, added as an ONVIF device.
    const QByteArray key = m_sim->addressKey(1).toUtf8();
    QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 1, "", 0) > 0);
    // Runs on every way out, including a failed check, because another test adds a device under
    // this same key.
    const auto remove = qScopeGuard([&key] { Telvo_Client_RemoveDeviceByID(key.constData(), 0); });
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(key.constData(), &record);
    const long onvif = record.deviceId;
    // A protocolKind other than 0 shows that the device was really taken as ONVIF; otherwise the
    // rest would run on an ordinary one.
    QVERIFY(onvif > 0 && record.protocolKind != 0);
    Telvo_Client_ReadAllData(4, 0);
    QVERIFY(waitLoggedIn(onvif));

    CButtonPanel* buttons = m_window->panel()->buttons();
    // Still bound to the ordinary device here, so the change after the next line is due to the new
    // binding.
    QVERIFY(buttons->isEnabled());
    m_window->onBindDeviceChannel(5, onvif, 0);
    QVERIFY(!buttons->isEnabled()); // the whole row greyed

    // A failed ability answer leaves it greyed.
    devsim::ScriptedAnswer refused;
    // Built by hand because scriptGet() scripts device 0, and this answer is meant for device 1.
    refused.op = QStringLiteral("config-get");
    // The code of DeviceAbility, the record the panel asks for on show.
    refused.type = 0;
    refused.hasResult = true;
    refused.result = -3;
    QVERIFY(m_sim->control().script(1, refused));
    const int before = m_answers;
    m_window->show();
    waitAnswered(before);
    QVERIFY(!buttons->isEnabled());

    // The next show's ability answer enables the row and its buttons again.
    m_window->hide();
    // The scripted refusal was used up by the first show, so this request gets the device's own
    // record.
    m_window->show();
    QTRY_VERIFY_WITH_TIMEOUT(buttons->isEnabled(), 10000);
    QVERIFY(buttons->button(18)->isEnabled());
    QVERIFY(buttons->button(34)->isEnabled());

    // Bound again to it through another window: greyed until the next answer;
    // bound to a device that is not ONVIF: the row is usable at once.
    m_window->onBindDeviceChannel(6, onvif, 0);
    QVERIFY(!buttons->isEnabled());
    m_window->onBindDeviceChannel(7, m_device, 0);
    QVERIFY(buttons->isEnabled());
}

void TstDeviceConfigWidget::deviceDescribedAnewWhenShownAgain()
{
    // Device 1 of the emulator, added with a wrong password: the library knows
    // nothing of its channels, alarms or kind until it logs in.
    const QByteArray key = m_sim->addressKey(1).toUtf8();
    QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "wrong", 0, "", 0) > 0);
    // Removes the device on every way out, so the key is free for another test.
    const auto remove = qScopeGuard([&key] { Telvo_Client_RemoveDeviceByID(key.constData(), 0); });
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(key.constData(), &record);
    const long device = record.deviceId;
    QVERIFY(device > 0);
    Telvo_Client_ReadAllData(4, 0);

    // The window opened on it, and closed.
    CButtonPanel* buttons = m_window->panel()->buttons();
    m_window->onBindDeviceChannel(5, device, 0);
    int before = m_answers;
    m_window->show();
    // A request to a device that is not logged in is answered as well, with a failure, so this
    // wait ends.
    waitAnswered(before);
    QCOMPARE(currentDevice().deviceId, device);
    // The description is filled in even without a login, but with nothing known: no channels and
    // no encode button.
    QCOMPARE(currentDevice().localChannels, 0);
    QVERIFY(!buttons->button(CDeviceConfigWidget::Encode)->isEnabled());
    m_window->hide();

    // The password corrected, the device logs in and describes itself; the
    // same window opens on it again.
    QVERIFY(Telvo_Client_EditDeviceByID(key.constData(), "admin", "", nullptr, 0) > 0);
    QVERIFY(waitLoggedIn(device));
    // These are the same three values as before, which bindingTwiceEmitsOnce() shows to be no new
    // binding. The description must be brought up to date all the same.
    m_window->onBindDeviceChannel(5, device, 0);
    before = m_answers;
    m_window->show();
    waitAnswered(before);
    const CurrentDevice& current = currentDevice();
    QCOMPARE(current.deviceId, device);
    QCOMPARE(current.channel, 0);
    // These values come from the device's login; had the window kept its first description, the
    // channel count would still be 0.
    QCOMPARE(current.deviceKind, 2);
    QCOMPARE(current.localChannels, 2);
    QCOMPARE(current.alarmInputs, 2);
    QCOMPARE(current.alarmOutputs, 1);
    QCOMPARE(current.serialText(), m_sim->serial(1));
    // Its kind offers the encode pages.
    QTRY_VERIFY_WITH_TIMEOUT(buttons->button(CDeviceConfigWidget::Encode)->isEnabled(), 10000);
}

void TstDeviceConfigWidget::dropOutClosesAndEndsSession_data()
{
    QTest::addColumn<bool>("byTitleBar");
    QTest::newRow("Drop Out") << false;
    QTest::newRow("the title bar's close control") << true;
}

void TstDeviceConfigWidget::dropOutClosesAndEndsSession()
{
    QFETCH(bool, byTitleBar);
    // Modal, the window says what it is.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Remote configuration"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* close = m_window->findChild<QAbstractButton*>(QStringLiteral("titleCloseButton"));
    QVERIFY(close && close->isVisible());
    // In the title bar, at its right end.
    QVERIFY(close->geometry().bottom() < FramelessDialogFrame::kTitleBarBottom);
    QVERIFY(close->geometry().right() > m_window->width() - 40);
    (byTitleBar ? close : m_window->panel()->buttons()->button(34))->click();
    QVERIFY(!m_window->isVisible());
    // Shown again: the buttons keep the state of the last ability answer until the next.
    m_window->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->panel()->buttons()->button(18)->isEnabled(), 30000);
    // The device has to be described again after the session ended, without a new binding.
    QCOMPARE(currentDevice().deviceId, m_device);
}

void TstDeviceConfigWidget::pageResultToasts_data()
{
    QTest::addColumn<ConfigType>("pageType");
    QTest::addColumn<bool>("save"); // the save result, else the fetch result
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    // The page starts out disabled. A failed fetch of its own type enables it again, while a save
    // result or a result for another type leaves it as it was.
    QTest::addColumn<bool>("enabled");
    // The same number reads differently by type: -4 is a success for TCP/IP and a time-out for DAS
    // in the next row.
    QTest::newRow("TCP/IP -4 saved reads as success")
        << ConfigType::NetTCPIP << true << ConfigType::NetTCPIP << -4
        << "TCP/IP Save Config Success" << false;
    QTest::newRow("DAS -4 saved is a time-out") << ConfigType::NetDAS << true << ConfigType::NetDAS
                                                << -4 << "DAS Save Config Timeout" << false;
    // This type has no page name, so the text begins with the space that would follow the name.
    QTest::newRow("unnamed page: a failed fetch re-enables it")
        << ConfigType::Disk << false << ConfigType::Disk << -3 << " Get Config Offline" << true;
    QTest::newRow("0 saved reads Failed")
        << ConfigType::VDMotionDetect << true << ConfigType::VDMotionDetect << 0
        << "Motion Detect Save Config Failed" << false;
    QTest::newRow("0 fetched reads Failed, the page re-enabled")
        << ConfigType::ExceptionHandling << false << ConfigType::ExceptionHandling << 0
        << "Exception Get Config Failed" << true;
    QTest::newRow("another type: nothing")
        << ConfigType::VDMotionDetect << false << ConfigType::VDBlindDetect << -3 << "" << false;
}

void TstDeviceConfigWidget::pageResultToasts()
{
    QFETCH(ConfigType, pageType);
    QFETCH(bool, save);
    QFETCH(ConfigType, type);
    QFETCH(int, result);
    QFETCH(QString, toast);
    QFETCH(bool, enabled);
    CBarePage page(pageType);
    // Stands in for the state after show(), without sending a request that could be answered
    // during the test.
    page.setDisabled(true); // waiting for its record
    FancyMessageBox::instance()->clear();
    if (save)
        page.onNotifySavedResult(type, result);
    else
        page.onNotifyUpdateResult(type, result);
    QCOMPARE(toastText(), toast);
    QCOMPARE(page.isEnabled(), enabled);
}

void TstDeviceConfigWidget::logPageNeitherAsksNorWaits()
{
    CBarePage page(ConfigType::LogInfoDevice);
    QSignalSpy requests(&page, &CConfigPageBase::getConfig);
    page.show();
    // Any other page would now be disabled behind its overlay; this one sends no request, so no
    // answer would ever release it.
    QVERIFY(page.isEnabled());
    QVERIFY(!page.overlay()->isVisible());
    QCOMPARE(requests.count(), 0);
}

void TstDeviceConfigWidget::setConfigTypeWithoutRecordPointerChangesNothing()
{
    const ConfigType unknown = kova::wire::configTypeOf(-5); // record size 0
    CBarePage page(unknown);
    // Type and size are valid, and the missing pointer alone must make the call leave the page as
    // it was.
    page.setConfigType(ConfigType::VDMotionDetect, nullptr, 1720);
    QCOMPARE(page.configType(), unknown);
    CConfigPageBase base;
    base.setConfigType(ConfigType::VDMotionDetect, nullptr, 1720);
    // A base that was never given a type reports these defaults, so the refused call has not
    // changed them either.
    QCOMPARE(base.configType(), ConfigType::DeviceAbility);
    QCOMPARE(base.recordSize(), CConfigPageBase::kBufferSize);
}

void TstDeviceConfigWidget::hostRebuildsTabsAndOkClosesAfterARefusedSave()
{
    m_window->onBindDeviceChannel(9, 0, 0); // no device: the pages never get a record
    CGeneralConfig host(m_window.get());
    // Captured by reference and read again at each opening, so changing it between the two exec()
    // calls changes which tabs are offered.
    bool offerSecond = false;
    int made = 0;
    host.addTab({"First",
                 [&made](QWidget* p) {
                     ++made;
                     return new CBarePage(ConfigType::System, p);
                 },
                 {}});
    host.addTab({"Second",
                 [&made](QWidget* p) {
                     ++made;
                     return new CBarePage(ConfigType::PTZ, p);
                 },
                 [&offerSecond] { return offerSecond; }});
    // exec() blocks, so the closing is queued first and runs inside the dialog's own loop.
    QTimer::singleShot(0, &host, [&host] { host.reject(); });
    host.exec();
    QCOMPARE(host.tabs()->count(), 1);
    offerSecond = true;
    // OK on a page that has no record yet: the save is refused, the host closes all the same.
    QTimer::singleShot(0, &host, [&host] {
        // Cleared once the dialog is open, right before the click, so that the text checked later
        // comes from the refused save.
        FancyMessageBox::instance()->clear();
        host.okButton()->click();
    });
    QCOMPARE(host.exec(), int(QDialog::Accepted));
    QCOMPARE(host.tabs()->count(), 2);
    // One page at the first opening and one more at the second; building the first tab's page
    // again would make it 3.
    QCOMPARE(made, 2); // pages are created once and kept
    // The name is that of the first tab's page, so OK saved the page being shown and not the one
    // just added.
    QCOMPARE(toastText(), QStringLiteral("System Save Config Configuration not loaded"));
}

// Each showing asks once for the shown page's record: a second answer would fill the page
// again, over what the user changed after the first.
void TstDeviceConfigWidget::eachShowingOfAHostAsksItsPageOnce()
{
    m_window->onBindDeviceChannel(9, 0, 0); // no device: nothing reaches the library
    CGeneralConfig host(m_window.get());
    int asked = 0;
    host.addTab({"First",
                 [&asked](QWidget* p) {
                     auto* page = new CBarePage(ConfigType::System, p);
                     // Connected while the page is being made, before it is first shown, so the
                     // request of the first showing is counted too.
                     connect(page, &CConfigPageBase::getConfig, page, [&asked] { ++asked; });
                     return page;
                 },
                 {}});
    for (int showing = 1; showing <= 3; ++showing) {
        // Counted per showing, so that a request too many at one of them cannot be evened out by
        // one missing at another.
        asked = 0;
        QTimer::singleShot(0, &host, [&host] { host.reject(); });
        host.exec();
        QVERIFY2(asked == 1,
                 qPrintable(QStringLiteral("showing %1 asked %2 times").arg(showing).arg(asked)));
    }
}

void TstDeviceConfigWidget::networkHostIsOneObjectInEitherMode()
{
    QList<QPair<QDialog*, int>> opened;
    // Both ids lead to the same dialog; opening 20 first shows that a later 19 switches the mode
    // of the existing one.
    for (int id : {20, 19}) {
        QTimer::singleShot(0, m_window.get(), [&] {
            auto* host = qobject_cast<CNetworkConfig*>(m_window->host(id));
            QVERIFY(host && host->isVisible());
            // The mode is copied while the dialog is open, because the second opening overwrites
            // it on the same object.
            opened << qMakePair(static_cast<QDialog*>(host), host->mode);
            host->reject();
        });
        // Blocks until the queued callback closes the dialog, so the loop variable it captured by
        // reference is still the right one when it runs.
        m_window->onFunctionSelected(id);
    }
    // Makes sure both callbacks got as far as recording, before the entries are read.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0].first, opened[1].first);
    QCOMPARE(opened[0].second, 20);
    QCOMPARE(opened[1].second, 19);
}

void TstDeviceConfigWidget::buttonIdsFromOneCounterForAllPanels()
{
    CButtonPanel first;
    CButtonPanel second;
    // An id of -1 asks for the next number from the counter; buttons given an id of their own do
    // not advance it.
    const int a = first.addButton("A", "A", QIcon(), -1, QSize(80, 85));
    const int b = second.addButton("B", "B", QIcon(), -1, QSize(80, 85));
    QCOMPARE(a, 1); // nothing else in this process adds buttons without an id
    QCOMPARE(b, 2);
    QVERIFY(second.button(2));
    // The numbers are shared but the buttons are not: a panel finds just those it holds itself.
    QVERIFY(!first.button(2));
}

QTEST_MAIN(TstDeviceConfigWidget)
#include "tst_deviceconfigwidget.moc"
