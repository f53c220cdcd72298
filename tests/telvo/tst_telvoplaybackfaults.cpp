// Playback by time when the device or its stream does not behave: a lost device stops
// the window and says so, a start that fails is told with its reason (a refusal for want
// of recordings is not an error), damaged frames and stalls reach the playback, and a
// rogue device's stream (stalled, garbage, wrong media times) neither freezes a window
// in "playing" nor moves its position out of the range.
#include "PlaybackTestSupport.h"
#include "TestPlaySurface.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

// Puts one playback at a time through a fault of the simulated device and checks what a program
// can see of it: the window's status, the error events in m_events and the positions in a
// PositionLog. Most tests seed a recording from 9:00 to 11:00, add the device, start at 10:00 and
// wait for a first position or picture, so that the fault meets a running playback;
// failedStartIsTold instead sets its fault up before the start. Tests that need a shorter timeout
// restart the library first, before seeding and adding the device.
class TelvoPlaybackFaultsTest : public QObject, private PlaybackFixture
{
    Q_OBJECT

private slots:
    // QtTest runs init() before and cleanup() after each data row too, not just each test
    // function, so a row that kills m_sim relies on this start for the next one.
    void init() { start(); }
    void cleanup() { stop(); }
    void lostDeviceStopsTheWindow();
    void failedStartIsTold_data();
    void failedStartIsTold();
    void streamFaultsReachThePlayback_data();
    void streamFaultsReachThePlayback();
    void rogueStreams_data();
    void rogueStreams();
    void pauseLongerThanTheStallTimeGoesOn();
};

void TelvoPlaybackFaultsTest::lostDeviceStopsTheWindow()
{
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    const long device = startDevice();
    QVERIFY(device > 0);
    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(0, 0, playbackTime(10, 0), playbackTime(11, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    // A position proves that the stream was running, so the kill is a loss in mid-playback; a
    // device that is gone before the start is the "offline" row of failedStartIsTold.
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 0, 30000);
    m_sim->kill();
    QVERIFY(m_events.waitFor(offline(device)));
    QTRY_COMPARE(Telvo_Client_GetPlayBackWndStatus(0), 0);
    TelvoEvent failed;
    QVERIFY(m_events.waitFor([](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackFailed); },
                             5000, &failed));
    QCOMPARE(failed.device, device);
    // For a playback error, value carries the window number and extra the reason.
    QCOMPARE(failed.value, 0);
    QCOMPARE(failed.extra, int(TELVO_ERR_OFFLINE));
    // Counted only after the window reads as stopped and the error has arrived, so a position
    // added later would be one reported after the stop.
    const size_t stoppedAt = log.size();
    // Time for frames that were on their way to arrive: none may.
    QTest::qWait(300);
    QCOMPARE(log.size(), stoppedAt);
}

void TelvoPlaybackFaultsTest::failedStartIsTold_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("told");  // whether the stop comes as the error event 2/16
    QTest::addColumn<int>("reason"); // its reason
    // The expected reason tells the causes apart: no connection, no answer in time, or the
    // device's own error code passed on. The last row's 0 is never compared, because told is false
    // there.
    QTest::newRow("device offline at the start") << "offline" << true << int(TELVO_ERR_OFFLINE);
    QTest::newRow("start not answered") << "silent" << true << int(TELVO_ERR_TIMEOUT);
    QTest::newRow("start answered with an error")
        << "error" << true << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("nothing recorded there") << "unrecorded" << false << 0;
}

void TelvoPlaybackFaultsTest::failedStartIsTold()
{
    QFETCH(QString, how);
    QFETCH(bool, told);
    QFETCH(int, reason);
    // With 1500 ms per request, the unanswered start runs out well inside the 15 s waits below.
    if (how == QLatin1String("silent"))
        restartWith("TELVO_REQUEST_TIMEOUT_MS", 1500);
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    const long device = startDevice();
    QVERIFY(device > 0);
    qint64 from = playbackTime(10, 0);
    if (how == QLatin1String("offline")) {
        m_sim->kill();
        // The library must know of the loss before the playback is asked for, otherwise the row
        // would test a loss during the start.
        QVERIFY(m_events.waitFor(offline(device)));
    } else if (how == QLatin1String("unrecorded")) {
        // The seeded recording ends at 11:00, so the hour asked for, 12:00 to 13:00, holds
        // nothing.
        from = playbackTime(12, 0);
    } else {
        devsim::ScriptedAnswer answer;
        answer.op = QStringLiteral("playback-start");
        // "silent" gives noAnswer true and hasResult false; "error" gives the reverse, and its
        // result is the reason that the data row expects back.
        answer.noAnswer = how == QLatin1String("silent");
        answer.hasResult = !answer.noAnswer;
        answer.result = TELVO_ERR_INVALID_PARAM;
        QVERIFY(m_sim->control().script(0, answer));
    }
    const auto failed = [](const TelvoEvent& e) {
        return e.is(WindowEvent::PlaybackFailed) && e.value == 0;
    };
    // Cleared just before the start, so that the events waited for and counted below belong to
    // this playback.
    m_events.clear();
    PositionLog log;
    // The call succeeds in all four rows, even with the device offline: these failures come later,
    // through the event and the window status, not through the return value.
    QCOMPARE(Telvo_Client_PlaybackByTime(0, 0, from, from + 3600, &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    if (told) {
        TelvoEvent event;
        QVERIFY(m_events.waitFor(failed, 15000, &event));
        QCOMPARE(event.device, device);
        QCOMPARE(event.extra, reason);
    }
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_GetPlayBackWndStatus(0), 0, 15000);
    if (!told) {
        // The refusal has come (the window stopped): no error follows it.
        QTest::qWait(300);
        QCOMPARE(m_events.count(failed), 0);
    }
}

void TelvoPlaybackFaultsTest::streamFaultsReachThePlayback_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("goesOn"); // whether the playback survives it
    QTest::newRow("damaged frames") << "bitflip" << true;
    QTest::newRow("stall") << "stall" << true;
    QTest::newRow("dropped connection") << "drop" << false;
}

void TelvoPlaybackFaultsTest::streamFaultsReachThePlayback()
{
    QFETCH(QString, fault);
    QFETCH(bool, goesOn);
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    QVERIFY(startDevice() > 0);
    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(0, 0, playbackTime(10, 0), playbackTime(11, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 0, 30000);
    QVERIFY(m_sim->control().streamFault(0, fault, 5, 1000));
    if (goesOn) {
        // Read after the fault was requested; two recorded seconds beyond it show that the
        // playback moved on, rather than one late position arriving.
        const qint64 before = log.last();
        QTRY_VERIFY_WITH_TIMEOUT(log.last() >= before + 2, 30000);
        QCOMPARE(Telvo_Client_GetPlayBackWndStatus(0), 1);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_GetPlayBackWndStatus(0), 0, 30000);
    }
}

void TelvoPlaybackFaultsTest::rogueStreams_data()
{
    const qint64 min = std::numeric_limits<qint64>::min();
    const qint64 max = std::numeric_limits<qint64>::max();
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("frames");
    QTest::addColumn<qint64>("timeUs"); // the media time of the "time" fault
    QTest::addColumn<bool>("ends");     // the playback ends with the error event
    QTest::newRow("stalled") << "stall" << 1 << qint64(0) << true;
    QTest::newRow("garbage") << "garbage" << 1000000 << qint64(0) << true;
    QTest::newRow("time at the 64-bit end") << "time" << 50 << max << false;
    QTest::newRow("time at the 64-bit start") << "time" << 50 << min << false;
    QTest::newRow("time zero") << "time" << 50 << qint64(0) << false;
    // Media times are in microseconds while playbackTime() counts seconds, so a day of 86400 s is
    // taken off first and the result multiplied by 1000000.
    QTest::newRow("a day before the range")
        << "time" << 50 << (playbackTime(10, 0) - 86400) * 1000000 << false;
    QTest::newRow("a day after the range")
        << "time" << 50 << (playbackTime(11, 0) + 86400) * 1000000 << false;
}

void TelvoPlaybackFaultsTest::rogueStreams()
{
    QFETCH(QString, fault);
    QFETCH(int, frames);
    QFETCH(qint64, timeUs);
    QFETCH(bool, ends);
    const int stallMs = 3000;
    restartWithStallTime(stallMs);
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    QVERIFY(startDevice() > 0);
    QVERIFY(clipEncoded());
    // A shown window: its pictures are decoded.
    QWidget top;
    top.resize(400, 320);
    auto* surface = new TestPlaySurface(&top);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    const int window = 6;
    QCOMPARE(Telvo_Client_CreatePlayWindow(window, surface->handle(), 1), int(TELVO_OK));

    PositionLog log;
    const qint64 from = playbackTime(10, 0);
    const qint64 to = playbackTime(11, 0);
    QCOMPARE(Telvo_Client_PlaybackByTime(window, 0, from, to, &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    // Pictures must have been presented before the fault, so that the "no picture" error can only
    // come from the fault and not from a window that never showed one.
    QTRY_VERIFY_WITH_TIMEOUT(surface->presentedCount() > 2, 15000);
    Telvo_DebugGuardStats before = {};
    QVERIFY(Telvo_Debug_GetGuardStats(&before));
    const auto failed = [window](const TelvoEvent& e) {
        return e.is(WindowEvent::PlaybackFailed) && e.window == window && e.value == window;
    };

    if (fault == QLatin1String("time"))
        QVERIFY(m_sim->control().wrongMediaTime(0, timeUs, frames));
    else
        QVERIFY(m_sim->control().streamFault(0, fault, frames, 600000));
    if (ends) {
        TelvoEvent event;
        // The error may come only once the stall time has passed, so the wait is that time plus a
        // margin: 3000 + 15000 = 18000 ms.
        QVERIFY(m_events.waitFor(failed, stallMs + 15000, &event));
        QCOMPARE(event.extra, int(TELVO_PLAYBACK_NO_PICTURE));
        // Read once without polling: the window must already be stopped when the error event is
        // delivered.
        QCOMPARE(Telvo_Client_GetPlayBackWndStatus(window), 0);
        // The device was told: its playback is gone.
        QTRY_VERIFY_WITH_TIMEOUT(playbacks(*m_sim, 0).isEmpty(), 10000);
        QVERIFY(m_sim->control().streamFault(0, QStringLiteral("stall"), 1, 1)); // ends a stall
        // Still one error after the stall is lifted: the ended playback must not report a second
        // time.
        QCOMPARE(m_events.count(failed), 1);
    } else {
        // The wrong times are refused as positions; the playback goes on with the right ones.
        const qint64 reached = log.last();
        QVERIFY(QTest::qWaitFor(
            [] {
                Telvo_DebugGuardStats g = {};
                Telvo_Debug_GetGuardStats(&g);
                return g.positionsOutOfRange > 0;
            },
            15000));
        QTRY_VERIFY_WITH_TIMEOUT(log.last() >= reached + 3, 15000);
        QCOMPARE(Telvo_Client_GetPlayBackWndStatus(window), 1);
        QCOMPARE(m_events.count(failed), 0);
        Telvo_DebugGuardStats after = {};
        QVERIFY(Telvo_Debug_GetGuardStats(&after));
        QVERIFY(after.positionsOutOfRange > before.positionsOutOfRange);
    }
    // Checked for both outcomes, with both ends of the range allowed. A wrong time that slipped
    // through, such as zero or the 64-bit maximum, would show up here as a position.
    for (const PositionLog::Position& p : log.all()) {
        QVERIFY2(p.second >= from && p.second <= to, qPrintable(QString::number(p.second)));
        QCOMPARE(p.window, long(window));
    }
    // Stopping succeeds in the ended rows too, where the window has already stopped by itself.
    QCOMPARE(Telvo_Client_StopPlayback(window, 1), int(TELVO_OK));
}

void TelvoPlaybackFaultsTest::pauseLongerThanTheStallTimeGoesOn()
{
    const int stallMs = 2500;
    restartWithStallTime(stallMs);
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    QVERIFY(startDevice() > 0);
    QVERIFY(clipEncoded());
    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(0, 0, playbackTime(10, 0), playbackTime(11, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 0, 5000);
    QCOMPARE(Telvo_Client_PausePlayback(0, 1), int(TELVO_OK));
    // The wait below starts only when the device itself reports the pause, so it measures time in
    // which the stream is really held.
    QTRY_VERIFY(playbacks(*m_sim, 0).at(0).toObject().value("paused").toBool());
    // Nothing comes while paused, for twice the stall time: no error, still paused.
    QTest::qWait(2 * stallMs);
    QCOMPARE(m_events.count([](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackFailed); }),
             0);
    // Status 2 is paused and 1 is playing; a stall wrongly detected would have left 0, as in
    // rogueStreams.
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(0), 2);
    const qint64 reached = log.last();
    QCOMPARE(Telvo_Client_PausePlayback(0, 0), int(TELVO_OK));
    // Going on for two recorded seconds shows that the 5000 ms spent paused are not counted as a
    // stall once the playback resumes.
    QTRY_VERIFY_WITH_TIMEOUT(log.last() >= reached + 2, 10000);
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(0), 1);
}

// rogueStreams creates widgets, which need the application object of QTEST_MAIN; the guiless
// variant would not do.
QTEST_MAIN(TelvoPlaybackFaultsTest)
#include "tst_telvoplaybackfaults.moc"
