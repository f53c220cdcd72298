// The playback dialog against the device library and the emulator: what the operator's
// steps (channel choices, time-line clicks, transport, the ways out) make the devices
// play, one playback followed from its first position to its end, the log entries of
// the ways out, a mouse held across Esc, the sound button, volume and "Audio" menu with
// their settings, the Motion and Sensor boxes, and a device that stops sending while it
// plays.
#include "OperationLog.h"
#include "PlaybackDialogFixture.h"
#include "QueuedSignalSpy.h"
#include "tests/support/TimeZoneForTest.h"

#include "playback/CChannelBar.h"
#include "playback/SegmentKinds.h"
#include "telvo/src/TelvoDebug.h"
#include "telvo/wire/PlaybackMessages.h"
#include "timeline/CTimeBar.h"
#include "timeline/CTimeCanvas.h"
#include "timeline/TimeLineMath.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QtTest>

using telvo::LogCode;

using namespace playbacktest;

namespace {

// "w:c" for every playback window the library plays in, as the dialog started it.
QStringList playingWindows(const CPlayBackDlg& dialog)
{
    QStringList out;
    for (int w = 0; w < CPlayBackDlg::kPlayWindows; ++w)
        if (Telvo_Client_GetPlayBackWndStatus(w) != 0)
            out << QStringLiteral("%1:%2").arg(w).arg(dialog.startedChannelOfWindow(w));
    return out;
}

// Whether no playback window plays for `ms` milliseconds.
bool nothingPlaysFor(const CPlayBackDlg& dialog, int ms)
{
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < ms) {
        if (!playingWindows(dialog).isEmpty())
            return false;
        QTest::qWait(50);
    }
    return playingWindows(dialog).isEmpty();
}

// The time of day the dialog's clock shows, in seconds; -1 before any position.
int clockSeconds(const CPlayBackDlg& dialog)
{
    const QTime t = QTime::fromString(dialog.clockText(), QStringLiteral("hh:mm:ss"));
    return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : -1;
}

// Operation-log entries of one code whose text holds `part`.
int logCount(LogCode code, const QString& part = QString())
{
    const QStringList texts = operationLogTextsSinceStart(code);
    return int(std::count_if(texts.begin(), texts.end(),
                             [&](const QString& text) { return text.contains(part); }));
}

// The alarm marks the time line shows in a row: "m@start" and "s@start".
QStringList alarmMarks(const CPlayBackDlg& dialog, int row)
{
    QStringList out;
    const TimeLineRows& rows = dialog.timeBar()->rows();
    for (const timeline::TimeSegment& s : rows.segments(row, segmentkinds::MotionKind))
        out << QStringLiteral("m@%1").arg(s.start);
    for (const timeline::TimeSegment& s : rows.segments(row, segmentkinds::SensorKind))
        out << QStringLiteral("s@%1").arg(s.start);
    return out;
}

// The speed the device serves channel 0's playback at (0 while it serves none).
int servedSpeed(PlaybackWorld& world)
{
    for (const QJsonValue& v : world.sim()->control().streams(0))
        if (v.toObject().value("playback").toBool())
            return v.toObject().value("speed").toInt();
    return 0;
}

// Whether the dialog's clock goes on by `seconds` recorded seconds.
bool clockMovesOn(const CPlayBackDlg& dialog, int seconds)
{
    const int from = clockSeconds(dialog);
    return QTest::qWaitFor([&] { return clockSeconds(dialog) - from >= seconds; }, 30000);
}

// Lebanon: at 24:00 on Saturday 24 October 2026 the clocks go back to 23:00. Every
// device has recorded 23:10 to 23:11 there the second time round only.
const QByteArray kLebanon("EET-2EEST,M3.5.0/0,M10.5.0/0");
const QDate kRepeatedHourDay(2026, 10, 24);
const qint64 kSecondRoundBegin =
    QDateTime(kRepeatedHourDay, QTime(21, 10), Qt::UTC).toSecsSinceEpoch();
const qint64 kSecondRoundEnd = kSecondRoundBegin + 60;
const qint64 kRepeatedHourDayEnd =
    QDateTime(kRepeatedHourDay, QTime(21, 59, 59), Qt::UTC).toSecsSinceEpoch();

} // namespace

class PlaybackDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void firstShowDrawsTheDay();
    void speedTooltips_data();
    void speedTooltips();
    void transport_data();
    void transport();
    void playsFollowsAndEnds();
    void stalledDeviceStopsItsWindowWithAMessage();
    void waysOutWriteTheCloseEntries_data();
    void waysOutWriteTheCloseEntries();
    void escDuringTimeLineHoldLeavesNothingPlaying();
    void escDuringButtonHoldLeavesNothingPlaying_data();
    void escDuringButtonHoldLeavesNothingPlaying();
    void soundSettingsAtOpening_data();
    void soundSettingsAtOpening();
    void soundButtonAndVolumeKeepTheirSettings();
    void audioMenuLogsAndSetsTheWindowVolume();
    void motionAndSensorBoxesShowTheirMarks_data();
    void motionAndSensorBoxesShowTheirMarks();
    void restartInTheRepeatedHourKeepsItsTimeRound_data();
    void restartInTheRepeatedHourKeepsItsTimeRound();
    // Last: it stops the emulator.
    void lostDeviceStopsItsWindow();
    void playAndSnapSayWhatToDo_data();
    void playAndSnapSayWhatToDo();

private:
    void step(const QString& token);
    void clickTimeLine(int seconds) { emit m_dialog->timeBar()->posTheTime(seconds); }

    PlaybackWorld m_world;
    std::unique_ptr<CPlayBackDlg> m_dialog;
};

void PlaybackDialogTest::initTestCase()
{
    QString error;
    QVERIFY2(m_world.start(
                 [](const devsim::ControlClient& control) {
                     for (int c = 0; c < kChannels; ++c)
                         control.seedRecording(c, 0, at(13, 0), at(13, 30), 3);
                     // Channel 1 alone: 12 s, a gap, 4 s, then nothing more that day.
                     control.seedRecording(0, 0, at(22, 0, 0), at(22, 0, 12), 2);
                     control.seedRecording(0, 0, at(22, 1, 0), at(22, 1, 4), 1);
                     for (int c = 0; c < kChannels; ++c)
                         control.seedRecording(c, 0, kSecondRoundBegin, kSecondRoundEnd, 3);
                 },
                 &error),
             qPrintable(error));
    QTRY_COMPARE_WITH_TIMEOUT(CClient::Instance()->countRecordByDate(theDay()), kChannels + 2,
                              30000);
}

void PlaybackDialogTest::cleanupTestCase()
{
    m_world.stop();
}

void PlaybackDialogTest::init()
{
    m_dialog = std::make_unique<CPlayBackDlg>();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QVERIFY(pickDay(m_dialog->datePicker(), theDay()));
}

void PlaybackDialogTest::cleanup()
{
    m_dialog.reset();
    // Whatever a test left playing stopped with the dialog.
    for (int w = 0; w < CPlayBackDlg::kPlayWindows; ++w)
        QCOMPARE(Telvo_Client_GetPlayBackWndStatus(w), 0);
}

void PlaybackDialogTest::firstShowDrawsTheDay()
{
    // Four channels chosen; every window has recordings that day; nothing plays yet.
    for (int w = 0; w < kChannels; ++w)
        QCOMPARE(m_dialog->channelOfWindow(w), w);
    QCOMPARE(m_dialog->windowsWithRecords(), (QSet<int>{0, 1, 2, 3}));
    QCOMPARE(m_dialog->queryDate(), theDay());
    QVERIFY(playingWindows(*m_dialog).isEmpty());
    QVERIFY(m_dialog->isIdle());
}

void PlaybackDialogTest::speedTooltips_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("slow");
    QTest::addColumn<QString>("fast");
    QTest::newRow("slowest") << QList<int>{0x80} << "Slow3"
                             << "Fast";
    QTest::newRow("half") << QList<int>{0x200} << "Slow1"
                          << "Fast";
    QTest::newRow("normal after fast") << QList<int>{0x1000, 0x400} << "Slow"
                                       << "Fast";
    QTest::newRow("fastest") << QList<int>{0x2000} << "Slow"
                             << "Fast3";
    QTest::newRow("unknown state keeps the tooltips") << QList<int>{0x800, 0x300} << "Slow"
                                                      << "Fast1";
}

void PlaybackDialogTest::speedTooltips()
{
    QFETCH(QList<int>, states);
    QFETCH(QString, slow);
    QFETCH(QString, fast);
    for (int state : states)
        m_dialog->onUpdatePlayBackStatue(state);
    QCOMPARE(m_dialog->button(QStringLiteral("Slow"))->toolTip(), slow);
    QCOMPARE(m_dialog->button(QStringLiteral("Fast"))->toolTip(), fast);
}

// Steps: "click H:M:S", "channel N" (the channel bar's button N, 1-based), "playing"
// (waits for the first position), "pause", "play", "stop", "fast", "close", "esc",
// "exit774" (the program's event loop ends while the dialog runs modally).
void PlaybackDialogTest::step(const QString& token)
{
    const QStringList parts = token.split(QLatin1Char(' '));
    const QString op = parts.first();
    if (op == QLatin1String("click")) {
        const QTime t = QTime::fromString(parts.at(1), QStringLiteral("H:m:s"));
        clickTimeLine(t.msecsSinceStartOfDay() / 1000);
    } else if (op == QLatin1String("clickDayEnd")) {
        clickTimeLine(24 * 3600); // the cursor let go at the time line's right end
    } else if (op == QLatin1String("channel")) {
        m_dialog->channelBar()->button(parts.at(1).toInt() - 1)->click();
    } else if (op == QLatin1String("playing")) {
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isIdle() && clockSeconds(*m_dialog) > 0, 30000);
    } else if (op == QLatin1String("exit774")) {
        QTimer::singleShot(50, [] { QCoreApplication::exit(774); });
        m_dialog->exec();
        // The test has no running application loop of its own: end the exit's effect.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    } else if (op == QLatin1String("esc")) {
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
    } else {
        QToolButton* button =
            m_dialog->button(op.left(1).toUpper() + op.mid(1)); // "pause" -> "Pause"
        QVERIFY2(button, qPrintable(op));
        button->click();
    }
}

void PlaybackDialogTest::transport_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("windows"); // "window:channel" (0-based) playing at the end
    QTest::addColumn<QList<int>>("starts");   // playbacks each channel's device starts
    QTest::addColumn<bool>("fromClick");      // every start at the clicked time exactly
    QTest::addColumn<bool>("visible");        // the dialog still shown

    const QStringList all{"0:0", "1:1", "2:2", "3:3"};
    const QList<int> once{1, 1, 1, 1};
    QTest::newRow("channel choice while idle only draws")
        << QStringList{"channel 2", "channel 2"} << QStringList() << QList<int>{0, 0, 0, 0} << true
        << true;
    QTest::newRow("first click plays every window with recordings")
        << QStringList{"click 13:5:7"} << all << once << true << true;
    QTest::newRow("a click at the day's end plays nothing from the day's start")
        << QStringList{"clickDayEnd"} << QStringList() << QList<int>{0, 0, 0, 0} << true << true;
    QTest::newRow("a channel dropped while idle: three windows")
        << QStringList{"channel 2", "click 13:5:7"} << QStringList{"0:0", "1:2", "2:3"}
        << QList<int>{1, 0, 1, 1} << true << true;
    QTest::newRow("channel change while paused waits, play restarts the changed")
        << QStringList{"click 13:5:7", "playing", "pause", "channel 3", "play"}
        << QStringList{"0:0", "1:1", "2:3"} << QList<int>{2, 2, 1, 2} << false << true;
    QTest::newRow("channel added while playing starts at the cursor")
        << QStringList{"channel 4", "click 13:5:7", "playing", "channel 4"} << all << once << false
        << true;
    QTest::newRow("play while playing restarts at the last position")
        << QStringList{"click 13:5:7", "playing", "play"} << all << QList<int>{2, 2, 2, 2} << false
        << true;
    QTest::newRow("stop") << QStringList{"click 13:5:7", "playing", "stop"} << QStringList() << once
                          << true << true;
    QTest::newRow("close") << QStringList{"click 13:5:7", "playing", "close"} << QStringList()
                           << once << true << false;
    QTest::newRow("esc") << QStringList{"click 13:5:7", "playing", "esc"} << QStringList() << once
                         << true << false;
    QTest::newRow("774 exit") << QStringList{"click 13:5:7", "playing", "exit774"} << QStringList()
                              << once << true << true;
}

void PlaybackDialogTest::transport()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, windows);
    QFETCH(QList<int>, starts);
    QFETCH(bool, fromClick);
    QFETCH(bool, visible);
    QList<int> startsBefore;
    for (int c = 0; c < kChannels; ++c)
        startsBefore << m_world.acceptedStarts(c).size();

    for (const QString& s : steps) {
        step(s);
        if (QTest::currentTestFailed())
            return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(playingWindows(*m_dialog), windows, 30000);
    QCOMPARE(m_dialog->isVisible(), visible);

    // What the devices serve: one playback per playing channel, to the end of the day,
    // from the clicked time (or, after a restart, from a time reached since). A restart
    // reaches the device after the test's steps return: the device has started every
    // playback of the row before what it serves counts.
    const qint64 click = at(13, 5, 7);
    const qint64 endOfDay = at(23, 59, 59);
    QSet<int> channels;
    for (const QString& w : windows)
        channels.insert(w.section(QLatin1Char(':'), 1).toInt());
    for (int c = 0; c < kChannels; ++c) {
        QTRY_COMPARE_WITH_TIMEOUT(m_world.acceptedStarts(c).size() - startsBefore.at(c),
                                  starts.at(c), 30000);
        QList<QPair<qint64, qint64>> served;
        if (!channels.contains(c)) {
            QTRY_VERIFY_WITH_TIMEOUT((served = m_world.served(c)).isEmpty(), 30000);
            continue;
        }
        QTRY_COMPARE_WITH_TIMEOUT((served = m_world.served(c)).size(), 1, 30000);
        QCOMPARE(served.first().second, endOfDay);
        const qint64 from = m_world.acceptedStarts(c).last();
        if (fromClick)
            QCOMPARE(from, click);
        else
            QVERIFY2(from >= click && from < click + 60, qPrintable(QString::number(from - click)));
    }
}

void PlaybackDialogTest::playsFollowsAndEnds()
{
    QueuedSignalSpy ends(CClient::Instance(), &CClient::playbackFileEnd);
    clickTimeLine(secondOfDay(22, 0, 1));
    QTRY_VERIFY_WITH_TIMEOUT(clockSeconds(*m_dialog) >= secondOfDay(22, 0, 1), 30000);
    QCOMPARE(m_dialog->timeBar()->currentTime(), clockSeconds(*m_dialog));

    // The device serves at the recorded pace, then twice it; the clock follows what
    // it serves. (How fast the clock follows is the benchmark's, not a test's.)
    QTRY_COMPARE_WITH_TIMEOUT(servedSpeed(m_world), int(kova::wire::PlaybackNormal), 30000);
    QVERIFY(clockMovesOn(*m_dialog, 3));
    m_dialog->button(QStringLiteral("Fast"))->click();
    QTRY_COMPARE(m_dialog->button(QStringLiteral("Fast"))->toolTip(), QStringLiteral("Fast1"));
    QTRY_COMPARE_WITH_TIMEOUT(servedSpeed(m_world), 2 * int(kova::wire::PlaybackNormal), 30000);
    QVERIFY(clockMovesOn(*m_dialog, 3));

    m_dialog->button(QStringLiteral("Pause"))->click();
    QTRY_COMPARE(Telvo_Client_GetPlayBackWndStatus(0), 2);
    // The device has paused the playback it serves.
    const auto pausedOnDevice = [this] {
        for (const QJsonValue& v : m_world.sim()->control().streams(0))
            if (v.toObject().value("playback").toBool() && v.toObject().value("paused").toBool())
                return true;
        return false;
    };
    QTRY_VERIFY(pausedOnDevice());
    QCoreApplication::sendPostedEvents(); // positions reported before the pause
    const QString frozen = m_dialog->clockText();
    // Positions come once a recorded second: a playback that went on would have moved
    // the clock by now.
    QTest::qWait(1200);
    QCOMPARE(m_dialog->clockText(), frozen);

    // A picture of the recording is on the window's surface.
    CVideoFrame* surface = m_dialog->videoGrid()->windowAt(0)->pane()->videoSurface();
    QVERIFY(surface);
    QVERIFY(!surface->currentFrame().isNull());

    // Snap: the library writes the shown picture; the path goes to the main window.
    QSignalSpy snaps(m_dialog.get(), &CPlayBackDlg::snapshotTaken);
    m_dialog->videoGrid()->SetActiveWnd(0);
    m_dialog->button(QStringLiteral("Snap"))->click();
    QCOMPARE(snaps.count(), 1);
    QCOMPARE(snaps.at(0).at(1).toInt(), 0);
    QImage picture;
    QVERIFY2(picture.load(snaps.at(0).at(0).toString(), "JPEG"),
             qPrintable(snaps.at(0).at(0).toString()));

    // "Audio" on the playing window switches its sound; a window that plays nothing
    // offers no menu.
    m_dialog->slot_OnRightMouseBtnMenuSelect(m_dialog->videoGrid()->wndHandleAt(0));
    QMenu* menu = m_dialog->rightButtonMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QAction* audio = menu->actions().first();
    QCOMPARE(audio->text(), QStringLiteral("Audio"));
    const bool soundWas = Telvo_Client_GetPlayBackWndSoundStatus(0) != 0;
    QCOMPARE(audio->isChecked(), soundWas);
    audio->trigger();
    // Sound needs an output device, which a test machine may lack: the menu shows
    // what the library answers, and a sound that came on goes off again.
    const bool soundNow = Telvo_Client_GetPlayBackWndSoundStatus(0) != 0;
    menu->hide();
    m_dialog->slot_OnRightMouseBtnMenuSelect(m_dialog->videoGrid()->wndHandleAt(0));
    QCOMPARE(menu->actions().first()->isChecked(), soundNow);
    if (soundNow) {
        menu->actions().first()->trigger();
        QCOMPARE(Telvo_Client_GetPlayBackWndSoundStatus(0), 0);
    }
    menu->hide();
    m_dialog->slot_OnRightMouseBtnMenuSelect(m_dialog->videoGrid()->wndHandleAt(2));
    QVERIFY(!menu->isVisible());

    // Play resumes (no restart: nothing changed); the gap is skipped, then the end.
    const int startsBefore = m_world.acceptedStarts(0).size();
    m_dialog->button(QStringLiteral("Play"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(clockSeconds(*m_dialog) >= secondOfDay(22, 1, 0), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!ends.isEmpty(), 15000);
    QCOMPARE(ends.first().at(2).toInt(), 0); // window 0 ended
    QCOMPARE(m_world.acceptedStarts(0).size(), startsBefore);
    QTRY_COMPARE(Telvo_Client_GetPlayBackWndStatus(0), 0);
    QVERIFY(clockSeconds(*m_dialog) <= secondOfDay(22, 1, 4));
}

void PlaybackDialogTest::stalledDeviceStopsItsWindowWithAMessage()
{
    QueuedSignalSpy failed(CClient::Instance(), &CClient::playbackFailed);
    clickTimeLine(secondOfDay(13, 10, 0));
    QTRY_COMPARE_WITH_TIMEOUT(playingWindows(*m_dialog).size(), kChannels, 10000);
    step(QStringLiteral("playing"));
    FancyMessageBox::instance()->setText(QString());
    // The device of channel 2 keeps its connection but sends no more video.
    const devsim::ControlClient control = m_world.sim()->control();
    QVERIFY(control.streamFault(1, QStringLiteral("stall"), 1, 600000));
    QTRY_VERIFY_WITH_TIMEOUT(!failed.isEmpty(), 30000);
    QCOMPARE(failed.first().at(1).toInt(), 1);
    QCOMPARE(failed.first().at(2).toInt(), int(TELVO_PLAYBACK_NO_PICTURE));
    QTRY_COMPARE(FancyMessageBox::instance()->text(),
                 QStringLiteral("Channel2: playback stopped, no picture from the device"));
    QCOMPARE(playingWindows(*m_dialog), (QStringList{"0:0", "2:2", "3:3"}));
    QVERIFY(control.streamFault(1, QStringLiteral("stall"), 1, 1)); // the device sends again
}

void PlaybackDialogTest::lostDeviceStopsItsWindow()
{
    clickTimeLine(secondOfDay(13, 10, 0));
    QTRY_COMPARE_WITH_TIMEOUT(playingWindows(*m_dialog).size(), kChannels, 30000);
    step(QStringLiteral("playing"));
    QueuedSignalSpy failed(CClient::Instance(), &CClient::playbackFailed);
    FancyMessageBox::instance()->setText(QString());
    m_world.sim()->kill();
    QTRY_VERIFY_WITH_TIMEOUT(playingWindows(*m_dialog).isEmpty(), 30000);
    // Each window says why it stopped, not only goes black.
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), kChannels, 10000);
    for (const QList<QVariant>& event : failed)
        QCOMPARE(event.at(2).toInt(), int(TELVO_ERR_OFFLINE));
    QTRY_VERIFY(QRegularExpression(QStringLiteral("^Channel[1-4]: playback stopped: Offline$"))
                    .match(FancyMessageBox::instance()->text())
                    .hasMatch());
    // The dialog goes on: the day is still drawn and the controls answer.
    m_dialog->button(QStringLiteral("Stop"))->click();
    m_dialog->button(QStringLiteral("Close"))->click();
    QVERIFY(!m_dialog->isVisible());
}

void PlaybackDialogTest::playAndSnapSayWhatToDo_data()
{
    QTest::addColumn<int>("daysBefore"); // the day shown, before the recorded one
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("Play before a time is chosen")
        << 0 << "Play"
        << "Please click the time line at the time to play from!";
    QTest::newRow("Play on a day without recordings")
        << 1 << "Play"
        << "No channel has recordings on this day: choose a day the calendar marks!";
    QTest::newRow("Snap with no window chosen") << 0 << "Snap"
                                                << "Please select one window!";
}

void PlaybackDialogTest::playAndSnapSayWhatToDo()
{
    QFETCH(int, daysBefore);
    QFETCH(QString, button);
    QFETCH(QString, message);
    if (daysBefore > 0) {
        QVERIFY(pickDay(m_dialog->datePicker(), theDay().addDays(-daysBefore)));
        QVERIFY(m_dialog->windowsWithRecords().isEmpty());
    }
    FancyMessageBox::instance()->setText(QString());
    m_dialog->button(button)->click();
    QTRY_COMPARE(FancyMessageBox::instance()->text(), message);
    // Nothing started.
    QVERIFY(m_dialog->isIdle());
    QVERIFY(playingWindows(*m_dialog).isEmpty());
}

void PlaybackDialogTest::waysOutWriteTheCloseEntries_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << "close";
    QTest::newRow("Esc") << "esc";
}

// Both ways out stop playback and write the Stop entry and entry 79, once each.
void PlaybackDialogTest::waysOutWriteTheCloseEntries()
{
    QFETCH(QString, way);
    const int closes = logCount(LogCode::PlaybackClosed);
    const int stops = logCount(LogCode::PlaybackFileOperated, QStringLiteral("(Stop)"));
    step(QStringLiteral("click 13:5:7"));
    step(QStringLiteral("playing"));
    if (QTest::currentTestFailed())
        return;
    step(way);
    QVERIFY(!m_dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(playingWindows(*m_dialog).isEmpty(), 10000);
    QCOMPARE(logCount(LogCode::PlaybackClosed), closes + 1);
    QCOMPARE(logCount(LogCode::PlaybackFileOperated, QStringLiteral("(Stop)")), stops + 1);

    // Shown again and left again: the entries once more.
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    step(way);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(logCount(LogCode::PlaybackClosed), closes + 2);
    QCOMPARE(logCount(LogCode::PlaybackFileOperated, QStringLiteral("(Stop)")), stops + 2);
}

// The operator holds the mouse on the time line and presses Esc; the release comes
// after the dialog has gone, to the canvas that took the press.
void PlaybackDialogTest::escDuringTimeLineHoldLeavesNothingPlaying()
{
    CTimeBar* bar = m_dialog->timeBar();
    CTimeCanvas* canvas = bar->canvas();
    QCOMPARE(bar->horizontalScrollBar()->value(), 0);
    // 13:10 on window 1's row, inside every channel's recording.
    const QPoint pointer(
        int(timeline::plotXOfTime(secondOfDay(13, 10),
                                  timeline::plotWidth(bar->zoomLevel(), bar->viewport()->width()))),
        timeline::kAxisBand + timeline::kRowHeight / 2);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, pointer);
    QVERIFY(bar->isDragging());
    step(QStringLiteral("esc"));
    QVERIFY(!m_dialog->isVisible());
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, pointer);
    QVERIFY(nothingPlaysFor(*m_dialog, 4000));
    QVERIFY(!bar->isDragging());
}

void PlaybackDialogTest::escDuringButtonHoldLeavesNothingPlaying_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("Play") << "Play";
    QTest::newRow("channel 2 (another choice restarts the others)") << "channel 2";
}

// As above with a button of the dialog: its release after Esc clicks nothing.
void PlaybackDialogTest::escDuringButtonHoldLeavesNothingPlaying()
{
    QFETCH(QString, held);
    step(QStringLiteral("click 13:5:7"));
    step(QStringLiteral("playing"));
    if (QTest::currentTestFailed())
        return;
    QToolButton* button =
        held.startsWith(QLatin1String("channel"))
            ? m_dialog->channelBar()->button(held.section(QLatin1Char(' '), 1).toInt() - 1)
            : m_dialog->button(held);
    QVERIFY(button);
    const bool checked = button->isChecked();
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(button->isDown());
    step(QStringLiteral("esc"));
    QVERIFY(!m_dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(playingWindows(*m_dialog).isEmpty(), 10000);
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(nothingPlaysFor(*m_dialog, 4000));
    QVERIFY(!button->isDown());
    QCOMPARE(button->isChecked(), checked);
}

void PlaybackDialogTest::soundSettingsAtOpening_data()
{
    QTest::addColumn<int>("enabled"); // GUI/PlaybackVolumeEnable
    QTest::addColumn<int>("volume");  // GUI/PlaybackSoundVolume
    QTest::newRow("sound on at 40") << 1 << 40;
    QTest::newRow("sound off, 40 kept") << 0 << 40;
    QTest::newRow("nothing stored: off at 0") << -1 << -1;
}

void PlaybackDialogTest::soundSettingsAtOpening()
{
    QFETCH(int, enabled);
    QFETCH(int, volume);
    m_dialog.reset();
    QFile::remove(globalSettingsFile());
    if (enabled >= 0)
        writeGlobalSetting(QStringLiteral("GUI/PlaybackVolumeEnable"), enabled);
    if (volume >= 0)
        writeGlobalSetting(QStringLiteral("GUI/PlaybackSoundVolume"), volume);
    m_dialog = std::make_unique<CPlayBackDlg>();
    const bool on = enabled > 0;
    QCOMPARE(m_dialog->button(QStringLiteral("Sound"))->isChecked(), on);
    QCOMPARE(m_dialog->volumeSlider()->isEnabled(), on);
    QCOMPARE(m_dialog->volumeSlider()->value(), qMax(0, volume));
    if (volume > 0) {
        // The stored volume reaches the library for every playback window.
        QCOMPARE(Telvo_Debug_GetPlaybackVolume(0), volume);
        QCOMPARE(Telvo_Debug_GetPlaybackVolume(CPlayBackDlg::kPlayWindows - 1), volume);
    }
    QFile::remove(globalSettingsFile());
}

void PlaybackDialogTest::soundButtonAndVolumeKeepTheirSettings()
{
    m_dialog.reset();
    QFile::remove(globalSettingsFile());
    writeGlobalSetting(QStringLiteral("GUI/PlaybackVolumeEnable"), 1);
    writeGlobalSetting(QStringLiteral("GUI/PlaybackSoundVolume"), 30);
    m_dialog = std::make_unique<CPlayBackDlg>();
    m_dialog->show();
    QToolButton* sound = m_dialog->button(QStringLiteral("Sound"));
    QSlider* slider = m_dialog->volumeSlider();

    // Off: every window silent, the slider disabled, the choice stored; the volume
    // setting stays.
    sound->click();
    QVERIFY(!sound->isChecked());
    QVERIFY(!slider->isEnabled());
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/PlaybackVolumeEnable")).toInt(), 0);
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/PlaybackSoundVolume")).toInt(), 30);
    QCOMPARE(Telvo_Debug_GetPlaybackVolume(0), 0);
    QCOMPARE(Telvo_Debug_GetPlaybackVolume(3), 0);

    // On again: the stored volume comes back.
    sound->click();
    QVERIFY(sound->isChecked());
    QVERIFY(slider->isEnabled());
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/PlaybackVolumeEnable")).toInt(), 1);
    QCOMPARE(Telvo_Debug_GetPlaybackVolume(0), 30);

    // The slider: stored at once and handed to every window.
    slider->setValue(75);
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/PlaybackSoundVolume")).toInt(), 75);
    QCOMPARE(Telvo_Debug_GetPlaybackVolume(0), 75);
    QCOMPARE(Telvo_Debug_GetPlaybackVolume(CPlayBackDlg::kPlayWindows - 1), 75);

    // A new dialog opens as this one was left.
    m_dialog.reset();
    m_dialog = std::make_unique<CPlayBackDlg>();
    QVERIFY(m_dialog->button(QStringLiteral("Sound"))->isChecked());
    QCOMPARE(m_dialog->volumeSlider()->value(), 75);
    QFile::remove(globalSettingsFile());
}

void PlaybackDialogTest::audioMenuLogsAndSetsTheWindowVolume()
{
    m_dialog->button(QStringLiteral("Sound"))->setChecked(false);
    m_dialog->button(QStringLiteral("Sound"))->click(); // on, at the stored volume
    m_dialog->volumeSlider()->setValue(55);
    step(QStringLiteral("click 13:5:7"));
    step(QStringLiteral("playing"));
    if (QTest::currentTestFailed())
        return;
    // Another volume for window 1 only, so that the menu's own call shows.
    QCOMPARE(Telvo_Client_SetPlaybackSoundVolume(1, 5), int(TELVO_OK));

    m_dialog->slot_OnRightMouseBtnMenuSelect(m_dialog->videoGrid()->wndHandleAt(1));
    QMenu* menu = m_dialog->rightButtonMenu();
    QVERIFY(menu);
    QAction* audio = menu->actions().first();
    const bool wasOn = audio->isChecked();
    const QString word = wasOn ? QStringLiteral("Close") : QStringLiteral("Open");
    const QString entry =
        CClient::localLogText(-1, 1, LogCode::PlaybackAudio, -1, 1, word, QString(), QString());
    const int before = logCount(LogCode::PlaybackAudio, entry);
    audio->trigger();
    menu->hide();
    QCOMPARE(logCount(LogCode::PlaybackAudio, entry), before + 1);
    QCOMPARE(Telvo_Debug_GetPlaybackVolume(1), 55);
    // Whatever the machine's sound device allowed, a sound that came on goes off.
    if (Telvo_Client_GetPlayBackWndSoundStatus(1) != 0)
        QCOMPARE(Telvo_Client_SetIsPlaySoundStatusOfPlayBackLocalFile(1, 0), int(TELVO_OK));
    QFile::remove(globalSettingsFile());
}

void PlaybackDialogTest::motionAndSensorBoxesShowTheirMarks_data()
{
    QTest::addColumn<QString>("box"); // the box switched off and on again
    QTest::addColumn<QStringList>("without");
    QTest::newRow("Motion") << "motion"
                            << QStringList{QStringLiteral("s@%1").arg(secondOfDay(13, 20))};
    QTest::newRow("Sensor") << "sensor"
                            << QStringList{QStringLiteral("m@%1").arg(secondOfDay(13, 10))};
}

void PlaybackDialogTest::motionAndSensorBoxesShowTheirMarks()
{
    QFETCH(QString, box);
    QFETCH(QStringList, without);
    // Channel 2 (window 1): a motion alarm at 13:10 and a sensor alarm at 13:20, both
    // inside its recording; the log keeps them for the rest of the test run.
    CClient* client = CClient::Instance();
    if (alarmMarks(*m_dialog, 1).isEmpty()) {
        client->writeAlarmLog(1, TELVO_ALARM_MOTION, true, QDateTime(theDay(), QTime(13, 10)));
        client->writeAlarmLog(1, TELVO_ALARM_SENSOR, true, QDateTime(theDay(), QTime(13, 20)));
    }
    QCheckBox* toggled =
        box == QLatin1String("motion") ? m_dialog->motionBox() : m_dialog->sensorBox();
    toggled->setChecked(false);
    toggled->setChecked(true); // a full redraw with the new marks
    const QStringList both{QStringLiteral("m@%1").arg(secondOfDay(13, 10)),
                           QStringLiteral("s@%1").arg(secondOfDay(13, 20))};
    QCOMPARE(alarmMarks(*m_dialog, 1), both);
    QVERIFY(alarmMarks(*m_dialog, 0).isEmpty());

    // Off: that kind's marks go at once, the other stays; the box shows its off image.
    toggled->setChecked(false);
    QCOMPARE(alarmMarks(*m_dialog, 1), without);
    const QString image = box == QLatin1String("motion") ? QStringLiteral("unalarmMotionCheck.png")
                                                         : QStringLiteral("unalarmSensorCheck.png");
    QVERIFY2(toggled->styleSheet().contains(QStringLiteral("indicator:unchecked")) &&
                 toggled->styleSheet().contains(image),
             qPrintable(toggled->styleSheet()));
    // The recording itself is still drawn.
    QVERIFY(!m_dialog->timeBar()->rows().segments(1, segmentkinds::RecordKind).isEmpty());

    // On again: back.
    toggled->setChecked(true);
    QCOMPARE(alarmMarks(*m_dialog, 1), both);
    QVERIFY(toggled->styleSheet().contains(QStringLiteral("indicator:checked")));
}

void PlaybackDialogTest::restartInTheRepeatedHourKeepsItsTimeRound_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("channel"); // 0-based; its device's last start is checked
    QTest::addColumn<int>("starts");  // playbacks that device starts
    QTest::newRow("play while playing")
        << QStringList{"click 23:10:0", "playing", "play"} << 0 << 2;
    QTest::newRow("channel added while playing")
        << QStringList{"channel 4", "click 23:10:0", "playing", "channel 4"} << 3 << 1;
}

// A click at 23:10 plays from the first time round, where nothing was recorded, on to the
// second. A restart from the clock time playing there stays in the second time round, and
// each playback goes on to the end of the day, after the second time round.
void PlaybackDialogTest::restartInTheRepeatedHourKeepsItsTimeRound()
{
    QFETCH(QStringList, steps);
    QFETCH(int, channel);
    QFETCH(int, starts);
    const TimeZoneForTest lebanon(kLebanon);
    QVERIFY(pickDay(m_dialog->datePicker(), kRepeatedHourDay));
    QCOMPARE(m_dialog->windowsWithRecords(), (QSet<int>{0, 1, 2, 3}));
    const int startsBefore = m_world.acceptedStarts(channel).size();
    for (const QString& s : steps) {
        step(s);
        if (QTest::currentTestFailed())
            return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_world.acceptedStarts(channel).size() - startsBefore, starts, 30000);
    const qint64 from = m_world.acceptedStarts(channel).last();
    QVERIFY2(from >= kSecondRoundBegin && from <= kSecondRoundEnd,
             qPrintable(QString::number(from - kSecondRoundBegin)));
    QList<QPair<qint64, qint64>> served;
    QTRY_COMPARE_WITH_TIMEOUT((served = m_world.served(channel)).size(), 1, 30000);
    QCOMPARE(served.first().second, kRepeatedHourDayEnd);
}

QTEST_MAIN(PlaybackDialogTest)
#include "tst_playbackdlg.moc"
