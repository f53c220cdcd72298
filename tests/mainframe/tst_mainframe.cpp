// The main window against the real device library and the emulator, driven through
// CClient's signals and the grid's window signals: talk results, sound one window at a
// time, the round-robin windows 36..39 that per-window state of 36 entries ignores, and
// rights: a refused command makes no library call.
#include "DeviceLogin.h"
#include "MainFrameFixture.h"
#include "SilentMicrophone.h"

#include "core/CClient.h"
#include "core/CSysInfoReader.h"
#include "core/ProgramValues.h"
#include "core/RecordControl.h"
#include "core/RightsGate.h"
#include "core/Settings.h"
#include "devicelist/CDeviceManagerDlg.h"
#include "mainframe/CMainFrame.h"
#include "platform/RecordDrives.h"
#include "playback/CPlayBackDlg.h"
#include "telvo/TelvoClient.h"
#include "tools/CCaptureDialog.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QAudioDeviceInfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSound>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

using telvo::LogCode;

namespace {

// A stream change arms the main window's CPU warning for its next processor reading
// (one comes about every 1.5 s): on a busy machine the warning would replace the toasts
// the next steps read. Returns when that reading has reached the window.
void waitForTheNextCpuReading(CMainFrame* frame)
{
    auto* reader = frame->findChild<CSysInfoReader*>();
    QVERIFY(reader);
    QObject receiver;
    bool read = false;
    // Queued after the window's own connection: the window has the reading first.
    QObject::connect(
        reader, &CSysInfoReader::cpuPercent, &receiver, [&read] { read = true; },
        Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(read, 30000);
}

constexpr int kDevices = 4;

// The text of the newest operation-log entry with this code; empty without one.
QString lastLogText(LogCode code)
{
    const QStringList texts = MainFrameFixture::logTexts(code);
    return texts.isEmpty() ? QString() : texts.last();
}

// What a refused command may have changed in the library, read back.
struct LibraryState
{
    int logEntries = 0;
    int streamStarts = 0;
    int ptzCommands = 0;
    int talkStarts = 0;
    int reboots = 0;
    int timeSets = 0;
    int planEnabled = 0; // channels 0..3 with an enabled record plan
    bool operator==(const LibraryState& o) const
    {
        return logEntries == o.logEntries && streamStarts == o.streamStarts &&
               ptzCommands == o.ptzCommands && talkStarts == o.talkStarts && reboots == o.reboots &&
               timeSets == o.timeSets && planEnabled == o.planEnabled;
    }
};

QString describe(const LibraryState& s)
{
    return QStringLiteral("log %1, stream-start %2, ptz %3, talk-start %4, reboot %5, set-time %6, "
                          "plans %7")
        .arg(s.logEntries)
        .arg(s.streamStarts)
        .arg(s.ptzCommands)
        .arg(s.talkStarts)
        .arg(s.reboots)
        .arg(s.timeSets)
        .arg(s.planEnabled);
}

} // namespace

using Command = std::function<void(CMainFrame*, MainFrameFixture&)>;
Q_DECLARE_METATYPE(Command)

class MainFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void talkResult_data();
    void talkResult();
    void soundOneWindowAtATime_data();
    void soundOneWindowAtATime();
    void soundSwitchLeftOffStaysOff_data();
    void soundSwitchLeftOffStaysOff();
    void roundRobinWindowsIgnored_data();
    void roundRobinWindowsIgnored();
    void layoutChoiceAndRoundRobin();
    void clockKeepsItsWidth();
    void backFromTrayIsLogged();
    void alarmSoundsLeaveNothingBehind();
    void layoutMenuBuiltAnewEachOpening();
    void libraryRefusalIsReportedAsFailure_data();
    void libraryRefusalIsReportedAsFailure();
    void deviceManagerOpensFromTheActionBar();
    void playbackTakesTheDecodersWhileOpen();
    void adjustingTimingSetsTheDeviceClockToNow();
    void rebootAnswerIsShown_data();
    void rebootAnswerIsShown();
    void refusedCommandMakesNoLibraryCall_data();
    void refusedCommandMakesNoLibraryCall();
    // After the test above: it opens the PTZ panel, which that test expects never made.
    void windowMenuActsOnTheWindowItOpensOn();
    void rearrangingKeepsAWindowThatMayNotFloat();
    void alarmMarkFollowsItsDevice();
    void alarmMarkSurvivesTheSoundOfItsNewWindow();
    // Last: it removes the devices.
    void alarmMarksOfRemovedDevices();
    // After it: it adds two devices again, and removes them.
    void alarmMarkSurvivesTheSoundOfItsNewWindowAfterARemoval();
    // After it: it adds devices nobody answers for, and one of the emulator's.
    void onlyWindowsOfOnlineDevicesFloat();

private:
    bool talkButton(int window) const;
    bool audioButton(int window) const;
    void closeAllSound();
    // Motion alarms of windows 0 to 3 are shown, without sound or maximising.
    void showMotionAlarms();
    bool alarmMarked(int window) const;
    // The emulator's device raises (or ends) a motion alarm.
    bool raiseMotion(int device, bool begins);
    LibraryState libraryState() const;
    // Sets the clock of the device in `window`; true once the device took it.
    bool setDeviceClock(int window, qint64 time);
    // Chooses "Adjusting timing" in the active window's menu; true once the device took it.
    bool adjustTimingFromTheMenu();

    // A speaker (and a microphone) of silence: a window's sound opens on any machine.
    SilentMicrophone m_microphone;
    std::unique_ptr<MainFrameFixture> m_fixture;
    CMainFrame* m_frame = nullptr;
};

void MainFrameTest::initTestCase()
{
    QVERIFY2(m_microphone.install(), qPrintable(m_microphone.errorString()));
    m_fixture = std::make_unique<MainFrameFixture>(kDevices, 4);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
    const QDateTime before = QDateTime::currentDateTime();
    m_frame = m_fixture->createMainFrame();
    // The window the menus act on is the one the grid shows active.
    QCOMPARE(m_frame->activeWndIndex(), m_frame->videoWnd()->activeWindowIndex());
    // Clock and CPU display show real values before the first tick and reading.
    const QString clock = m_frame->findChild<QLabel*>(QStringLiteral("m_lbTime"))->text();
    QVERIFY2(clock == CMainFrame::clockText(before) ||
                 clock == CMainFrame::clockText(before.addSecs(1)),
             qPrintable(clock));
    QCOMPARE(m_frame->findChild<QLabel*>(QStringLiteral("m_lbCPU"))->text(), QStringLiteral("0%"));
    QCOMPARE(MainFrameFixture::logCount(LogCode::ClientShown), 0);
    m_frame->show();
    // The first show is logged as "show the client system".
    QCOMPARE(MainFrameFixture::logCount(LogCode::ClientShown), 1);
    // Every device plays in its window before anything is measured.
    for (int i = 0; i < kDevices; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->hasPicture(i), 30000);
}

void MainFrameTest::clockKeepsItsWidth()
{
    // Every text the clock can show fits the width it keeps, so the texts beside it
    // never move as it ticks: each weekday, at one and at two digits.
    auto* clock = m_frame->findChild<QLabel*>(QStringLiteral("m_lbTime"));
    QVERIFY(clock);
    const QString shown = clock->text();
    const int kept = clock->minimumWidth();
    QVERIFY(kept > 0);
    // Two Mondays: a week of two-digit months, days and times, and one of one digit.
    const QDateTime twoDigits(QDate(2028, 12, 18), QTime(23, 58, 48));
    const QDateTime oneDigit(QDate(2021, 1, 4), QTime(0, 0, 0));
    for (int day = 0; day < 7; ++day) {
        for (const QDateTime& monday : {twoDigits, oneDigit}) {
            clock->setText(CMainFrame::clockText(monday.addDays(day)));
            QVERIFY2(clock->sizeHint().width() <= kept, qPrintable(clock->text()));
        }
    }
    clock->setText(shown);
}

void MainFrameTest::cleanupTestCase()
{
    m_fixture.reset();
}

bool MainFrameTest::talkButton(int window) const
{
    return m_fixture->monitor(window)->talkButton()->isChecked();
}

bool MainFrameTest::audioButton(int window) const
{
    return m_fixture->monitor(window)->audioButton()->isChecked();
}

void MainFrameTest::talkResult_data()
{
    QTest::addColumn<bool>("talkingBefore");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("talkingAfter");
    QTest::addColumn<QString>("toast");

    QTest::newRow("start accepted") << false << 0 << 1 << true << QString();
    QTest::newRow("start refused (0)") << false << 0 << 0 << false << "Start talk failed!";
    QTest::newRow("start refused, no microphone (-10)")
        << false << 0 << int(TELVO_ERR_OPEN_CHANNEL) << false << "Start talk failed!";
    QTest::newRow("stop accepted") << true << 1 << 1 << false << QString();
    QTest::newRow("stop refused") << true << 1 << 0 << true << "Stop Talk Failed!";
    QTest::newRow("stop refused (timeout)")
        << true << 1 << int(TELVO_ERR_TIMEOUT) << true << "Stop Talk Failed!";
}

void MainFrameTest::talkResult()
{
    QFETCH(bool, talkingBefore);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(bool, talkingAfter);
    QFETCH(QString, toast);

    const int window = 1;
    CClient* client = CClient::Instance();
    // The state before: what an earlier answer left.
    emit client->updateTalkResult(1, window, talkingBefore ? 0 : 1, 1);
    QCOMPARE(m_frame->talkFlag(window), talkingBefore);
    MainFrameFixture::clearToast();

    emit client->updateTalkResult(1, window, kind, result);
    QCOMPARE(talkButton(window), talkingAfter);
    QCOMPARE(m_frame->talkFlag(window), talkingAfter);
    QCOMPARE(MainFrameFixture::toastText(), toast);
}

void MainFrameTest::closeAllSound()
{
    CClient* client = CClient::Instance();
    for (int i = 0; i < CClient::kGridWindows; ++i) {
        if (client->soundFlag(i))
            client->setSoundOpen(i, false);
        if (void* h = m_fixture->handle(i))
            m_frame->videoWnd()->setWndBtnState(h, Btn_Audio, false);
    }
}

void MainFrameTest::soundOneWindowAtATime_data()
{
    // Sound opens only where the machine has a speaker; the rule holds either way.
    const bool speaker = !QAudioDeviceInfo::defaultOutputDevice().isNull();
    QTest::addColumn<QList<int>>("presses");   // audio buttons pressed, in order
    QTest::addColumn<int>("openWindow");       // the window whose sound is open, -1 none
    QTest::addColumn<int>("rememberedWindow"); // m_soundWndIndex after the presses
    QTest::addColumn<QList<int>>("buttonsOn"); // audio buttons shown on

    const int open2 = speaker ? 2 : -1;
    const QList<int> on2 = speaker ? QList<int>{2} : QList<int>{};
    QTest::newRow("one window") << QList<int>{0} << (speaker ? 0 : -1) << 0
                                << (speaker ? QList<int>{0} : QList<int>{});
    QTest::newRow("second window closes the first") << QList<int>{0, 2} << open2 << 2 << on2;
    QTest::newRow("same window again closes it") << QList<int>{2, 2} << -1 << 2 << QList<int>{};
    QTest::newRow("window without a device: only the button reset")
        << QList<int>{kDevices + 3} << -1 << -1 << QList<int>{};
    QTest::newRow("window without a device keeps the open one")
        << QList<int>{2, kDevices + 3} << open2 << 2 << on2;
}

void MainFrameTest::soundOneWindowAtATime()
{
    QFETCH(QList<int>, presses);
    QFETCH(int, openWindow);
    QFETCH(int, rememberedWindow);
    QFETCH(QList<int>, buttonsOn);

    closeAllSound();
    // A fresh main window has no remembered sound window.
    m_frame = m_fixture->createMainFrame();
    m_frame->show();
    for (int window : presses) {
        QToolButton* button = m_fixture->monitor(window)->audioButton();
        QVERIFY(button->isEnabled());
        button->click();
    }
    CClient* client = CClient::Instance();
    for (int i = 0; i < CClient::kGridWindows; ++i)
        QCOMPARE(client->soundFlag(i), i == openWindow);
    QCOMPARE(m_frame->soundWndIndex(), rememberedWindow);
    for (int i = 0; i < kDevices + 4; ++i)
        QCOMPARE(audioButton(i), buttonsOn.contains(i));

    // The library closing a window's sound (its video stopped) resets the button.
    if (openWindow >= 0) {
        emit client->updateAudioStatus(openWindow, false);
        QVERIFY(!audioButton(openWindow));
    }
}

void MainFrameTest::soundSwitchLeftOffStaysOff_data()
{
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("volume");
    QTest::newRow("on, 60") << 1 << 60;
    QTest::newRow("off, 60") << 0 << 60;
}

void MainFrameTest::soundSwitchLeftOffStaysOff()
{
    QFETCH(int, enabled);
    QFETCH(int, volume);
    // As the last run left them: a window's sound opens at the volume only with the
    // switch on.
    closeAllSound();
    const int enabledBefore = g_volumeEnabled;
    const int volumeBefore = g_soundVolume;
    const auto restore = qScopeGuard([&] {
        g_volumeEnabled = enabledBefore;
        g_soundVolume = volumeBefore;
    });
    g_volumeEnabled = enabled;
    g_soundVolume = volume;
    m_frame = m_fixture->createMainFrame();
    m_frame->show();
    QCOMPARE(m_frame->findChild<QToolButton*>(QStringLiteral("toolButtonSound"))->isChecked(),
             enabled != 0);
    QCOMPARE(m_frame->liveVolume(), enabled ? volume : 0);
}

void MainFrameTest::roundRobinWindowsIgnored_data()
{
    QTest::addColumn<int>("window");
    QTest::newRow("36") << 36;
    QTest::newRow("37") << 37;
    QTest::newRow("39") << 39;
    QTest::newRow("40 (no such window)") << 40;
    QTest::newRow("-1") << -1;
}

void MainFrameTest::roundRobinWindowsIgnored()
{
    QFETCH(int, window);
    CClient* client = CClient::Instance();
    MainFrameFixture::clearToast();
    const int talkStarts = m_fixture->requestCount(QStringLiteral("talk-start"));
    const bool roundRobinWindow = window >= 36 && window < 40;

    // Windows that have no talk flag (and no memory past the 36 flags is touched): a
    // round-robin window's button follows the talk answers; talk restarts after a
    // device change do nothing.
    emit client->updateTalkResult(1, window, 0, 1);
    if (roundRobinWindow)
        QVERIFY(talkButton(window));
    emit client->updateTalkResult(1, window, 1, 1);
    emit client->updateTalkStatusByChangedDevice(window, window);
    emit client->updateTalkStatusByChangedDevice(0, window);
    QCOMPARE(MainFrameFixture::toastText(), QString());
    QVERIFY(!m_frame->talkFlag(window));
    if (roundRobinWindow)
        QVERIFY(!talkButton(window));
    // The per-window events of the library for these windows are harmless as well.
    emit client->updateRecordState(1, window, window, 1);
    emit client->updateAudioStatus(window, true);
    emit client->alarmTip(window, 2, true, QDateTime::currentDateTime());
    emit client->maximazeWindow(window);
    emit client->updateChannelStatus(window, QStringLiteral("Not Find"));
    QCOMPARE(m_frame->shownWndCount(), 4);
    // Window 0's talk flag was off, so the restart after a change asked to stop talk there
    // and nothing was started anywhere.
    QCOMPARE(m_fixture->requestCount(QStringLiteral("talk-start")), talkStarts);
}

void MainFrameTest::layoutMenuBuiltAnewEachOpening()
{
    // The operator opens the layout menu and closes it again, several times.
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    closer.start();
    const auto moreMenus = [this] {
        int count = 0;
        for (const QMenu* menu : m_frame->findChildren<QMenu*>())
            count += menu->title() == QStringLiteral("More") ? 1 : 0;
        return count;
    };
    for (int i = 0; i < 3; ++i)
        m_frame->onAction(CMainFrame::ActionLayout);
    closer.stop();
    // One "More" submenu with the five larger counts, not one per opening.
    QCOMPARE(moreMenus(), 1);
    int layoutEntries = 0;
    for (const QActionGroup* group : m_frame->findChildren<QActionGroup*>()) {
        for (const QAction* action : group->actions())
            layoutEntries += action->data().toInt() >= 4 ? 1 : 0;
    }
    QCOMPARE(layoutEntries, 11);
}

void MainFrameTest::layoutChoiceAndRoundRobin()
{
    CVideoWnd* grid = m_frame->videoWnd();
    const auto stream = [&](int window) { return grid->getStreamType(grid->getWndHandle(window)); };
    const auto chooseLayout = [&](int count) {
        QAction action;
        action.setData(count);
        m_frame->onLayout(&action);
    };
    // The operator closes window 1's video.
    grid->setStreamType(m_fixture->handle(1), 2);
    emit grid->sig_ChangeStream(m_fixture->handle(1), 2);

    chooseLayout(9);
    QCOMPARE(m_frame->shownWndCount(), 9);
    QCOMPARE(lastLogText(LogCode::WindowCountChanged),
             QStringLiteral("Changed the window num be 9Window"));
    QCOMPARE(readUserSetting(QStringLiteral("Local/WndNum")).toInt(), 9);
    QCOMPARE(stream(0), 0); // nine windows play the main stream
    QCOMPARE(stream(3), 0);
    QCOMPARE(stream(1), 2); // a closed window stays closed

    // Round robin by one: window 36 plays the main stream, its choice locked.
    m_frame->onRoundRobin1();
    QVERIFY(g_roundRobinRunning);
    QCOMPARE(m_frame->robinMode(), 1);
    QCOMPARE(stream(36), 0);
    QVERIFY(!m_fixture->monitor(36)->streamBox()->isEnabled());
    // Talk in a round-robin window follows the library's answers: on when it
    // started, off when it ended (round robin moved its device out).
    emit CClient::Instance()->updateTalkResult(0, 36, 0, 1);
    QVERIFY(talkButton(36));
    emit CClient::Instance()->updateTalkResult(0, 36, 1, 1);
    QVERIFY(!talkButton(36));
    // The digital map closed meanwhile gives the round-robin window back, not
    // the ordinary ones, which decode nothing now.
    m_frame->onSetVideoWndNum();
    QVERIFY(grid->getWndHandle(36) && m_fixture->monitor(36)->isVisible());
    QVERIFY(!m_fixture->monitor(0)->isVisible());
    QVERIFY(g_roundRobinRunning);
    // Stream changes are ignored meanwhile.
    const int starts = m_fixture->requestCount(QStringLiteral("stream-start"));
    emit grid->sig_ChangeStream(m_fixture->handle(0), 1);
    QCOMPARE(Telvo_Client_GetWndStreamType(0), 0);

    // A layout choice ends round robin; every window gets its default, closed or not.
    chooseLayout(16);
    QVERIFY(!g_roundRobinRunning);
    QCOMPARE(m_frame->robinMode(), 0);
    QCOMPARE(stream(0), 1); // sixteen windows play the sub stream
    QCOMPARE(stream(1), 1);

    // Back to four windows on the main stream, all playing again.
    chooseLayout(4);
    for (int i = 0; i < kDevices; ++i)
        QCOMPARE(stream(i), 0);
    for (int i = 0; i < kDevices; ++i)
        emit grid->sig_ChangeStream(m_fixture->handle(i), 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("stream-start")) > starts,
                             30000);
    waitForTheNextCpuReading(m_frame);
}

void MainFrameTest::alarmSoundsLeaveNothingBehind()
{
    // Alarm after alarm, as a busy site has them for weeks: one sound object at most,
    // also where no sound server ever reports a sound's end (as here).
    const QString file = qEnvironmentVariable("KOVA_PROGRAM_DIR") + "/sound/en_us/motion.wav";
    QVERIFY(QFile::exists(file));
    const auto sounds = [this] {
        return qApp->findChildren<QSound*>().size() + m_frame->findChildren<QSound*>().size();
    };
    const int before = sounds();
    for (int i = 0; i < 20; ++i) {
        emit CClient::Instance()->playSound(file);
        QTest::qWait(20);
    }
    QTest::qWait(200);
    QVERIFY2(sounds() <= qMax(before, 1), qPrintable(QString::number(sounds())));
}

void MainFrameTest::backFromTrayIsLogged()
{
    const int shown = MainFrameFixture::logCount(LogCode::ClientShown);
    m_frame->onShowMinimized();
    m_frame->onIconActivated(QSystemTrayIcon::Trigger);
    QCOMPARE(MainFrameFixture::logCount(LogCode::ClientShown), shown);
    m_frame->onIconActivated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(MainFrameFixture::logCount(LogCode::ClientShown), shown + 1);
    QVERIFY(m_frame->isVisible());
    QVERIFY(!m_frame->isMinimized());
    // The tray menu's "Show main window" is logged the same way.
    m_frame->onShowMinimized();
    m_frame->onShowMainWnd();
    QCOMPARE(MainFrameFixture::logCount(LogCode::ClientShown), shown + 2);
    // Back from the floating windows by the tray: one show, one entry.
    m_frame->onSetSuspensionWnd();
    QCOMPARE(g_frameMode, 1);
    m_frame->onIconActivated(QSystemTrayIcon::DoubleClick);
    QCOMPARE(g_frameMode, 0);
    QVERIFY(m_frame->isVisible());
    QCOMPARE(MainFrameFixture::logCount(LogCode::ClientShown), shown + 3);
}

namespace {

// A machine without any disk that recordings could go to.
class NoRecordDrives : public kova::platform::RecordDriveSource
{
public:
    QStringList writableDrives() const override { return {}; }
    std::optional<qint64> freeMegabytes(const QString&) const override { return std::nullopt; }
};

} // namespace

void MainFrameTest::libraryRefusalIsReportedAsFailure_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("message");

    QTest::newRow("capture of a window whose video is closed")
        << Command([](CMainFrame* f, MainFrameFixture& fx) {
               f->videoWnd()->setStreamType(fx.handle(2), 2);
               emit f->videoWnd()->sig_ChangeStream(fx.handle(2), 2);
               // The video stops on the library's thread: the window is cleared then.
               QTRY_VERIFY_WITH_TIMEOUT(!fx.hasPicture(2), 30000);
               f->videoWnd()->SetActiveWnd(2);
               f->onAction(CMainFrame::ActionCapture);
               // The client log says why the capture failed.
               const QStringList captures = MainFrameFixture::logTexts(LogCode::PictureCaught);
               QVERIFY(!captures.isEmpty());
               QCOMPARE(captures.last(),
                        QStringLiteral("window3,catch pictureFailed(The channel has no video!)"));
           })
        << "The channel has no video!";
    QTest::newRow("round robin by nine with four devices")
        << Command([](CMainFrame* f, MainFrameFixture&) { f->onRoundRobin9(); })
        << "The channel number is less than the number of windows";
    QTest::newRow("record all without a usable disk")
        << Command([](CMainFrame* f, MainFrameFixture&) {
               f->setRecordDriveSource(std::make_unique<NoRecordDrives>());
               f->onAction(CMainFrame::ActionRecordAll);
           })
        << recordAllNoDiskText();
    QTest::newRow("capture into a folder that cannot be made") << Command([](CMainFrame* f,
                                                                             MainFrameFixture& fx) {
        char previous[256] = {};
        QVERIFY(Telvo_Client_SetCapturePath(previous, sizeof previous, 0) > 0);
        const QTemporaryDir parent;
        QByteArray folder = QFile::encodeName(parent.filePath(QStringLiteral("pictures")));
        QCOMPARE(Telvo_Client_SetCapturePath(folder.data(), folder.size() + 1, 1), int(TELVO_OK));
        // A file takes the folder's place: no picture can be written there.
        QVERIFY(QDir(QFile::decodeName(folder)).removeRecursively());
        QFile blocker(QFile::decodeName(folder));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTRY_VERIFY_WITH_TIMEOUT(fx.hasPicture(0), 30000);
        f->videoWnd()->SetActiveWnd(0);
        // A capture dialog opened on a picture never written would wait for the
        // user: close it, so that the test fails instead of waiting.
        QTimer::singleShot(5000, [] {
            if (auto* d = qobject_cast<CCaptureDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        f->onAction(CMainFrame::ActionCapture);
        Telvo_Client_SetCapturePath(previous, sizeof previous, 1);
    }) << "Capture Failed!";
    if (QAudioDeviceInfo::defaultInputDevice().isNull())
        QTest::newRow("talk without a microphone")
            << Command([](CMainFrame* f, MainFrameFixture& fx) {
                   fx.monitor(1)->talkButton()->click();
                   QVERIFY(f);
               })
            << "Start talk failed!";
}

void MainFrameTest::libraryRefusalIsReportedAsFailure()
{
    QFETCH(Command, command);
    QFETCH(QString, message);

    MainFrameFixture::clearToast();
    command(m_frame, *m_fixture);
    QTRY_COMPARE(MainFrameFixture::toastText(), message);
    QVERIFY(!g_roundRobinRunning);
    QCOMPARE(m_frame->robinMode(), 0);
    QVERIFY(!talkButton(1));
    QVERIFY(!m_frame->talkFlag(1));
    // Nothing stays switched on by a command that failed.
    m_frame->recordNone();
    CVideoWnd* grid = m_frame->videoWnd();
    if (grid->getStreamType(m_fixture->handle(2)) != 0) {
        grid->setStreamType(m_fixture->handle(2), 0);
        emit grid->sig_ChangeStream(m_fixture->handle(2), 0);
        waitForTheNextCpuReading(m_frame);
    }
}

void MainFrameTest::rearrangingKeepsAWindowThatMayNotFloat()
{
    const auto windowMenu = [this](int window, int entry) {
        QAction a;
        a.setData(entry);
        m_frame->onActiveWnd(m_frame->videoWnd()->getWndHandle(window));
        m_frame->slotSubMenuAction(&a);
    };
    const auto lockOf = [](int window) {
        Telvo_WndPosInfo record{};
        return Telvo_Client_GetWndPosInfo(window, &record) != 0 ? record.lock & 0xFF : -1;
    };
    const auto restore = qScopeGuard([&] {
        windowMenu(0, 9);  // "Close all window"
        windowMenu(0, 10); // "Show main window"
        windowMenu(1, 5);  // "Floating window" allowed again
    });
    windowMenu(1, 6); // "Floating window" unticked
    QCOMPARE(lockOf(1), 1);
    // "Rearrage all window" floats every window, this one too, and each stores where it is.
    windowMenu(0, 8);
    QTRY_VERIFY(m_fixture->monitor(1)->pane()->isWindow());
    QCOMPARE(lockOf(1), 1);
    // Docked again, "Float Windows" still leaves it in the main window.
    windowMenu(0, 9);
    QTRY_VERIFY(!m_fixture->monitor(1)->pane()->isWindow());
    m_frame->onSetSuspensionWnd();
    QTRY_VERIFY(m_fixture->monitor(0)->pane()->isWindow());
    QVERIFY(!m_fixture->monitor(1)->pane()->isWindow());
}

LibraryState MainFrameTest::libraryState() const
{
    LibraryState s;
    s.logEntries = MainFrameFixture::logTexts().size();
    s.streamStarts = m_fixture->requestCount(QStringLiteral("stream-start"));
    s.ptzCommands = m_fixture->requestCount(QStringLiteral("ptz"));
    s.talkStarts = m_fixture->requestCount(QStringLiteral("talk-start"));
    s.reboots = m_fixture->requestCount(QStringLiteral("reboot"));
    s.timeSets = m_fixture->requestCount(QStringLiteral("set-time"));
    for (int channel = 0; channel < kDevices; ++channel) {
        Telvo_RecordPlan plan{};
        Telvo_Client_GetRecordPlan(channel, &plan);
        s.planEnabled += plan.enable ? 1 : 0;
    }
    return s;
}

bool MainFrameTest::setDeviceClock(int window, qint64 time)
{
    MainFrameFixture::clearToast();
    return Telvo_Client_SetDeviceTime(Telvo_Client_GetDeviceIDByWnd(window), time) == TELVO_OK &&
           QTest::qWaitFor(
               [] {
                   return MainFrameFixture::toastText() ==
                          QLatin1String("The calibration time success!");
               },
               10000);
}

bool MainFrameTest::adjustTimingFromTheMenu()
{
    MainFrameFixture::clearToast();
    QAction adjust;
    adjust.setData(0); // "Adjusting timing"
    m_frame->slotSubMenuAction(&adjust);
    return QTest::qWaitFor(
        [] {
            return MainFrameFixture::toastText() == QLatin1String("The calibration time success!");
        },
        10000);
}

void MainFrameTest::adjustingTimingSetsTheDeviceClockToNow()
{
    // The device's clock runs years ahead; "Adjusting timing" in the window's menu
    // brings it to the PC's present time.
    const devsim::ControlClient control = m_fixture->sim().control();
    const qint64 farAhead = QDateTime::currentSecsSinceEpoch() + 5LL * 365 * 24 * 3600;
    QVERIFY(setDeviceClock(0, farAhead));
    QVERIFY(control.deviceClock(0) >= farAhead);

    m_frame->onActiveWnd(m_fixture->handle(0));
    QVERIFY(adjustTimingFromTheMenu());
    const qint64 clock = control.deviceClock(0);
    QVERIFY2(qAbs(clock - QDateTime::currentSecsSinceEpoch()) <= 5,
             qPrintable(QDateTime::fromSecsSinceEpoch(clock, Qt::UTC).toString(Qt::ISODate)));
}

void MainFrameTest::rebootAnswerIsShown_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("refusal"); // the device's answer; 0: it restarts
    QTest::addColumn<QString>("message");
    QTest::newRow("device in window 0 restarts") << 0 << 0 << "Reboot device Success!";
    QTest::newRow("device in window 1 refuses") << 1 << -1 << "Reboot device failed!";
}

void MainFrameTest::rebootAnswerIsShown()
{
    QFETCH(int, window);
    QFETCH(int, refusal);
    QFETCH(QString, message);

    // Device i of the emulator plays in window i.
    if (refusal != 0) {
        devsim::ScriptedAnswer answer;
        answer.op = QStringLiteral("reboot");
        answer.hasResult = true;
        answer.result = refusal;
        QVERIFY(m_fixture->sim().control().script(window, answer));
    }
    const long device = Telvo_Client_GetDeviceIDByWnd(window);
    MainFrameFixture::clearToast();
    QCOMPARE(Telvo_Client_RebootDevice(device, 1), int(TELVO_OK));
    QTRY_COMPARE_WITH_TIMEOUT(MainFrameFixture::toastText(), message, 15000);
    if (refusal == 0) {
        // The restarted device goes away and logs in again before the next test.
        QTRY_VERIFY_WITH_TIMEOUT(!isLoggedIn(device), 15000);
        QVERIFY(waitLoggedIn(device, 60000));
    }
}

void MainFrameTest::refusedCommandMakesNoLibraryCall_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("refusal");

    const auto action = [](int id) {
        return Command([id](CMainFrame* f, MainFrameFixture&) { f->onAction(id); });
    };
    const auto windowMenu = [](int data) {
        return Command([data](CMainFrame* f, MainFrameFixture&) {
            QAction a;
            a.setData(data);
            f->onActiveWnd(f->videoWnd()->getWndHandle(0));
            f->slotSubMenuAction(&a);
        });
    };
    QTest::newRow("device manager")
        << action(CMainFrame::ActionDeviceManage) << "No Power -- DeviceManger";
    QTest::newRow("capture") << action(CMainFrame::ActionCapture) << "No Power -- CatchPicture";
    QTest::newRow("playback") << action(CMainFrame::ActionPlayback) << "No Power -- Playback";
    QTest::newRow("record all") << action(CMainFrame::ActionRecordAll) << "No Power -- Record";
    QTest::newRow("auto build net")
        << action(CMainFrame::ActionAutoBuildNet) << "No Power -- AutoBulidNet";
    QTest::newRow("window record button") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->wndBtnClicked(fx.handle(0), Btn_Record);
    }) << "No Power -- Record";
    QTest::newRow("window audio button") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->wndBtnClicked(fx.handle(0), Btn_Audio);
    }) << "No Power -- Audio";
    QTest::newRow("window talk button") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->sig_ClickedTalkSetting(fx.handle(0), true);
    }) << "No Power -- Audio";
    QTest::newRow("stream change") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->sig_ChangeStream(fx.handle(0), 1);
    }) << "No Power -- MonitorProj";
    QTest::newRow("stream chosen in the window's box")
        << Command([](CMainFrame*, MainFrameFixture& fx) {
               fx.monitor(0)->streamBox()->setCurrentIndex(1);
           })
        << "No Power -- MonitorProj";
    QTest::newRow("stream settings button") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->sig_ClickedStreamSettings(fx.handle(0));
    }) << "No Power -- StreamSetting";
    QTest::newRow("PTZ button") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->sig_ClickedPtzSetting(fx.handle(0));
    }) << "No Power -- PTZ";
    QTest::newRow("colour button") << Command([](CMainFrame* f, MainFrameFixture& fx) {
        emit f->videoWnd()->sig_ClickedColorStting(fx.handle(0));
    }) << "No Power -- Color";
    QTest::newRow("round robin by one")
        << Command([](CMainFrame* f, MainFrameFixture&) { f->onRoundRobin1(); })
        << "No Power -- RoundRobin";
    QTest::newRow("round robin by four")
        << Command([](CMainFrame* f, MainFrameFixture&) { f->onRoundRobin4(); })
        << "No Power -- RoundRobin";
    QTest::newRow("remote configuration") << windowMenu(2) << "No Power -- DeviceConfig";
    QTest::newRow("modify device address") << windowMenu(3) << "No Power -- ModifyIP";
}

void MainFrameTest::deviceManagerOpensFromTheActionBar()
{
    // Closes the manager with "Quit" once it runs modally; reports whether its
    // automatic address box was checked.
    bool boxChecked = false;
    std::function<void(int)> quitWhenShown = [&](int triesLeft) {
        QTimer::singleShot(20, [&, triesLeft] {
            auto* dlg = qobject_cast<CDeviceManagerDlg*>(QApplication::activeModalWidget());
            if (!dlg) {
                if (triesLeft > 0)
                    quitWhenShown(triesLeft - 1);
                return;
            }
            boxChecked = dlg->findChild<QCheckBox*>("AutoModifyIPcheckBox")->isChecked();
            dlg->findChild<QPushButton*>("ExitBtn")->click();
        });
    };
    const int opened = MainFrameFixture::logCount(LogCode::DeviceManagerOpened);
    const int closed = MainFrameFixture::logCount(LogCode::DeviceManagerClosed);
    g_autoModifyIP = false;
    quitWhenShown(200);
    m_frame->onAction(CMainFrame::ActionDeviceManage);
    CDeviceManagerDlg* first = m_frame->deviceManager();
    QVERIFY(first);
    QVERIFY(!boxChecked);
    QCOMPARE(MainFrameFixture::logCount(LogCode::DeviceManagerOpened), opened + 1);
    QCOMPARE(MainFrameFixture::logCount(LogCode::DeviceManagerClosed), closed + 1);

    // Kept between openings; the box follows the program-wide switch each time.
    g_autoModifyIP = true;
    quitWhenShown(200);
    m_frame->onAction(CMainFrame::ActionDeviceManage);
    QCOMPARE(m_frame->deviceManager(), first);
    QVERIFY(boxChecked);
    first->findChild<QCheckBox*>("AutoModifyIPcheckBox")->setChecked(false);
    QVERIFY(!g_autoModifyIP);
}

void MainFrameTest::playbackTakesTheDecodersWhileOpen()
{
    // Live window 0 plays; while the playback dialog runs it does not; Close gives
    // the decoders back.
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_GetWndPlayState(0), 1, 30000);
    bool liveStopped = false;
    std::function<void(int)> closeWhenLiveStopped = [&](int triesLeft) {
        QTimer::singleShot(20, [&, triesLeft] {
            auto* dlg = qobject_cast<CPlayBackDlg*>(QApplication::activeModalWidget());
            liveStopped = dlg && Telvo_Client_GetWndPlayState(0) == 0;
            if (dlg && (liveStopped || triesLeft == 0)) {
                dlg->button(QStringLiteral("Close"))->click();
                return;
            }
            closeWhenLiveStopped(triesLeft - 1);
        });
    };
    const int opened = MainFrameFixture::logCount(LogCode::PlaybackOpened);
    const int closed = MainFrameFixture::logCount(LogCode::PlaybackClosed);
    for (int opening = 1; opening <= 2; ++opening) {
        closeWhenLiveStopped(250);
        m_frame->onAction(CMainFrame::ActionPlayback);
        QVERIFY2(liveStopped, qPrintable(QString::number(opening)));
        QCOMPARE(MainFrameFixture::logCount(LogCode::PlaybackOpened), opened + opening);
        QCOMPARE(MainFrameFixture::logCount(LogCode::PlaybackClosed), closed + opening);
        QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_GetWndPlayState(0), 1, 30000);
    }
}

void MainFrameTest::refusedCommandMakesNoLibraryCall()
{
    QFETCH(Command, command);
    QFETCH(QString, refusal);

    // A user who holds no right at all.
    if (Telvo_Client_CheckUserExist("viewer") <= 0)
        QVERIFY(Telvo_Client_AddUser("viewer", "", 0) > 0);
    QCOMPARE(Telvo_Client_UserLogin("viewer", "", 0), int(TELVO_OK));
    g_currentUser = QStringLiteral("viewer");
    for (int right = 0; right < TELVO_RIGHT_COUNT; ++right)
        QCOMPARE(Telvo_Client_GetUserRightByType(right), 0);

    // The devices' daily time revise (at midnight unless set otherwise) is no command's call.
    const int revise = g_deviceTimeRevise.exchange(0);
    const auto restoreRevise = qScopeGuard([revise] { g_deviceTimeRevise = revise; });
    const LibraryState before = libraryState();
    MainFrameFixture::clearToast();
    command(m_frame, *m_fixture);
    QCOMPARE(MainFrameFixture::toastText(), refusal);
    // Answers would come back within this time if anything had been asked.
    QTest::qWait(300);
    const LibraryState after = libraryState();
    QVERIFY2(after == before,
             qPrintable(describe(before) + QStringLiteral(" -> ") + describe(after)));
    QVERIFY(!g_roundRobinRunning);
    QCOMPARE(m_frame->robinMode(), 0);
    QVERIFY(!m_frame->ptzPanel());
    QVERIFY(!m_frame->colorDialog());
    QVERIFY(!CClient::Instance()->soundFlag(0));
    QCOMPARE(m_frame->videoWnd()->getStreamType(m_fixture->handle(0)), 0); // still main stream
    QCOMPARE(m_fixture->monitor(0)->streamBox()->currentIndex(), 0);

    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    g_currentUser = QStringLiteral("admin");
}

void MainFrameTest::windowMenuActsOnTheWindowItOpensOn()
{
    // Both devices' clocks run years ahead. Window 0 is clicked, the PTZ panel of
    // window 1 is opened and closed, and window 1's menu chooses "Adjusting timing":
    // device 1's clock is put right, device 0's is not touched.
    const devsim::ControlClient control = m_fixture->sim().control();
    const qint64 farAhead = QDateTime::currentSecsSinceEpoch() + 5LL * 365 * 24 * 3600;
    for (int w : {0, 1})
        QVERIFY(setDeviceClock(w, farAhead));
    CVideoWnd* grid = m_frame->videoWnd();
    grid->slot_setActiveWnd(m_fixture->handle(0));
    QCOMPARE(m_frame->activeWndIndex(), 0);
    QTimer::singleShot(100, [] {
        if (auto* panel = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            panel->reject();
    });
    emit grid->sig_ClickedPtzSetting(m_fixture->handle(1));
    QCOMPARE(grid->activeWindowIndex(), 1);
    grid->slot_setActiveWnd(m_fixture->handle(1)); // the right click on window 1
    QCOMPARE(m_frame->activeWndIndex(), 1);

    QVERIFY(adjustTimingFromTheMenu());
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(control.deviceClock(1) - QDateTime::currentSecsSinceEpoch()) <= 5,
                             10000);
    QVERIFY(control.deviceClock(0) >= farAhead);
    // Put right again for what follows.
    m_frame->onActiveWnd(m_fixture->handle(0));
    QVERIFY(adjustTimingFromTheMenu());
}

QTEST_MAIN(MainFrameTest)
void MainFrameTest::showMotionAlarms()
{
    for (int window = 0; window < kDevices; ++window) {
        AlarmSettings settings;
        std::memset(&settings, 0, sizeof settings);
        settings.channel = window;
        for (int kind = 0; kind < TELVO_ALARM_KINDS; ++kind)
            settings.entries[kind].kind = kind;
        settings.entries[TELVO_ALARM_MOTION].enable = 1;
        QCOMPARE(CClient::Instance()->onSetAlarmSetting(window, settings), int(TELVO_OK));
    }
}

bool MainFrameTest::alarmMarked(int window) const
{
    return m_fixture->monitor(window)->isAlarmShown();
}

bool MainFrameTest::raiseMotion(int device, bool begins)
{
    return m_fixture->sim().control().raiseAlarm(device, TELVO_ALARM_MOTION, 0, begins ? 0 : 1);
}

void MainFrameTest::alarmMarkFollowsItsDevice()
{
    showMotionAlarms();
    CClient* client = CClient::Instance();
    const long moved = Telvo_Client_GetDeviceIDByWnd(1);
    QVERIFY(raiseMotion(1, true));
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(1), 10000);
    QVERIFY(!alarmMarked(0));

    // The marked device goes to window 0, the other to window 1.
    client->changeDeviceByWnd(1, 0);
    QTRY_COMPARE_WITH_TIMEOUT(long(Telvo_Client_GetDeviceIDByWnd(0)), moved, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(0) && !alarmMarked(1), 10000);

    // Its end clears its mark, where it is now.
    QVERIFY(raiseMotion(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(!alarmMarked(0), 10000);
    QVERIFY(!alarmMarked(1));

    client->changeDeviceByWnd(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(long(Telvo_Client_GetDeviceIDByWnd(1)), moved, 10000);
}

// The window a device is dragged into closes its sound, as the device that leaves it
// goes: that may take the leaving device's mark along, never the arriving device's.
void MainFrameTest::alarmMarkSurvivesTheSoundOfItsNewWindow()
{
    showMotionAlarms();
    closeAllSound();
    CClient* client = CClient::Instance();
    m_fixture->monitor(0)->audioButton()->click();
    QVERIFY(client->soundFlag(0));
    QVERIFY(audioButton(0));
    const long moved = Telvo_Client_GetDeviceIDByWnd(1);
    QVERIFY(raiseMotion(1, true));
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(1), 10000);
    QVERIFY(!alarmMarked(0));

    emit m_frame->videoWnd()->sig_switchWindow(1, 0);
    QTRY_COMPARE_WITH_TIMEOUT(long(Telvo_Client_GetDeviceIDByWnd(0)), moved, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!audioButton(0), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(0) && !alarmMarked(1), 10000);

    // The alarm goes on; its end clears the mark where the device is now.
    QVERIFY(raiseMotion(1, false));
    QTRY_VERIFY_WITH_TIMEOUT(!alarmMarked(0), 10000);
    QVERIFY(!alarmMarked(1));

    emit m_frame->videoWnd()->sig_switchWindow(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(long(Telvo_Client_GetDeviceIDByWnd(1)), moved, 10000);
}

void MainFrameTest::alarmMarksOfRemovedDevices()
{
    showMotionAlarms();
    CClient* client = CClient::Instance();
    const long moved = Telvo_Client_GetDeviceIDByWnd(2);
    QVERIFY(raiseMotion(2, true));
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(2), 10000);

    // Removing the device of window 1 moves the marked device up into window 1.
    QVERIFY(client->removeDeviceRow(1) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(long(Telvo_Client_GetDeviceIDByWnd(1)), moved, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(1) && !alarmMarked(2), 10000);
    QVERIFY(raiseMotion(2, false));
    QTRY_VERIFY_WITH_TIMEOUT(!alarmMarked(1), 10000);

    // No device left: no mark left.
    QVERIFY(raiseMotion(2, true));
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(1), 10000);
    QVERIFY(client->removeDeviceRow(-1) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->rowCount(), 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!alarmMarked(1), 10000);
}

// A removal moves the devices after it up one window: the window a device moves into
// closes its sound, and the device's mark stays. (The removed device's own window closes
// its sound as the device goes offline.)
void MainFrameTest::alarmMarkSurvivesTheSoundOfItsNewWindowAfterARemoval()
{
    CClient* client = CClient::Instance();
    // Three devices afresh, in windows 0 to 2, once the removal's answer was applied.
    QSignalSpy removed(client, &CClient::updateDeviceManagerBtnEnabled);
    QVERIFY(client->removeDeviceRow(-1) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(removed.count(), 1, 10000);
    QCOMPARE(client->deviceModel()->rowCount(), 0);
    for (int device = 0; device < 3; ++device)
        QVERIFY(client->addDevice(m_fixture->sim().deviceKey(device), "admin", "", 0,
                                  QStringLiteral("again")) > 0);
    QVERIFY(m_fixture->waitForNewPictures({0, 1, 2}, 1));
    showMotionAlarms();
    closeAllSound();
    m_fixture->monitor(1)->audioButton()->click();
    QVERIFY(client->soundFlag(1));
    const long moved = Telvo_Client_GetDeviceIDByWnd(2);
    QVERIFY(raiseMotion(2, true));
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(2), 10000);
    QVERIFY(!alarmMarked(1));

    // The device of window 0 goes: the marked device moves into window 1.
    QVERIFY(client->removeDeviceRow(0) > 0);
    QCOMPARE(long(Telvo_Client_GetDeviceIDByWnd(1)), moved);
    QTRY_VERIFY_WITH_TIMEOUT(!audioButton(1), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(alarmMarked(1) && !alarmMarked(2), 10000);
    QVERIFY(raiseMotion(2, false));
    QTRY_VERIFY_WITH_TIMEOUT(!alarmMarked(1), 10000);

    QVERIFY(client->removeDeviceRow(-1) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->rowCount(), 0, 10000);
}

void MainFrameTest::onlyWindowsOfOnlineDevicesFloat()
{
    CClient* client = CClient::Instance();
    QCOMPARE(client->deviceModel()->rowCount(), 0);
    const auto cleanUp = qScopeGuard([this, client] {
        m_frame->onShowMainWnd();
        client->removeDeviceRow(-1);
        QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->rowCount(), 0, 10000);
    });
    const auto floating = [this](int window) {
        return m_fixture->monitor(window)->pane()->isWindow();
    };
    // Windows 0 and 1: devices at addresses of the emulator's block where no device
    // listens, offline for good.
    for (int i = 0; i < 2; ++i)
        QVERIFY(client->addDevice(m_fixture->sim().addressKey(kDevices + i), "admin", "", 0,
                                  QStringLiteral("nobody%1").arg(i)) > 0);
    const int logged = MainFrameFixture::logCount(LogCode::WindowFloated);
    MainFrameFixture::clearToast();
    m_frame->onSetSuspensionWnd();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("It hasn't online devices to float!"));
    QCOMPARE(g_frameMode, 0);
    QVERIFY(m_frame->isVisible());
    QVERIFY(!floating(0) && !floating(1));
    QCOMPARE(MainFrameFixture::logCount(LogCode::WindowFloated), logged);

    // Window 2: one of the emulator's devices. It floats; the offline windows stay.
    QVERIFY(client->addDevice(m_fixture->sim().deviceKey(0), "admin", "", 0,
                              QStringLiteral("online")) > 0);
    QVERIFY(m_fixture->waitForNewPictures({2}, 1));
    m_frame->onSetSuspensionWnd();
    QCOMPARE(g_frameMode, 1);
    QTRY_VERIFY(floating(2));
    QVERIFY(!floating(0) && !floating(1));
    QCOMPARE(MainFrameFixture::logCount(LogCode::WindowFloated), logged + 1);
}

#include "tst_mainframe.moc"
