// Playback by time against the emulator: the device streams its recordings
// from the asked time, the library reports the recorded time, skips the gaps,
// reports the end, and pauses, changes speed, stops and replaces playbacks.
// Record files of this PC play in place of the device: from a time inside a
// file, on into the day's next file, to an end inside a file, faster when asked.
// Faults of the device and its stream: tst_telvoplaybackfaults.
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

class TelvoPlaybackTest : public QObject, private PlaybackFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void playsFromATimeOverTheGapToTheEnd();
    void pauseAndSpeedSteer();
    void speedSteps_data();
    void speedSteps();
    void newPlaybackReplacesAndStopEnds();
    void refusedArguments_data();
    void refusedArguments();
    void nothingRecordedStopsTheWindow();
    void showsThePictureAndCapturesIt();
    void recordOnThisPcPlaysInPlaceOfTheDevice();
    void recordsOfThisPcPlayOverTheirDay_data();
    void recordsOfThisPcPlayOverTheirDay();
    void recordOfThisPcPlaysFasterWhenAsked();

private:
    // Records window 0 on this PC into the folder until it holds at least that many
    // frames; the records of this PC listed since, false when it did not record.
    bool recordOnThisPc(const QString& folder, int frames, QVector<Telvo_RecordInfo>* local);
    // Two record files of this PC on the playback day, found by the library at its start
    // in its own record folder: 4 s of window 0 from 10:00:00, and 4 s more from 10:00:10.
    void placeTwoFilesOfADay();
};

namespace {

// The first `frames` frames of a record file this PC wrote: each begins with a mark of
// 32 bytes whose 8 hexadecimal digits before its last byte give the size of the rest.
QByteArray firstRecordedFrames(const QByteArray& file, int frames)
{
    int offset = 0;
    for (int i = 0; i < frames; ++i) {
        bool ok = false;
        const int size = int(file.mid(offset + 23, 8).toUInt(&ok, 16));
        if (!ok || offset + 32 + size > file.size())
            return {};
        offset += 32 + size;
    }
    return file.left(offset);
}

quint64 positionsOutOfRange()
{
    Telvo_DebugGuardStats g = {};
    Telvo_Debug_GetGuardStats(&g);
    return g.positionsOutOfRange;
}

} // namespace

void TelvoPlaybackTest::init()
{
    start();
}

void TelvoPlaybackTest::cleanup()
{
    stop();
}

void TelvoPlaybackTest::playsFromATimeOverTheGapToTheEnd()
{
    const devsim::ControlClient control = m_sim->control();
    QVERIFY(control.seedRecording(0, 0, playbackTime(10, 0, 0), playbackTime(10, 0, 5), 3));
    QVERIFY(control.seedRecording(0, 0, playbackTime(10, 0, 40), playbackTime(10, 0, 43), 2));
    const long device = startDevice();
    QVERIFY(device > 0);

    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(2, 0, playbackTime(10, 0, 2), playbackTime(10, 1, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(2), 1);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 0, 30000);
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackEnd) && e.value == 2; }, 20000));
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(2), 0);

    const std::vector<PositionLog::Position> positions = log.all();
    QCOMPARE(positions.front().second, playbackTime(10, 0, 2));
    QVERIFY(positions.front().window == 2);
    // Recorded time only: never inside the gap, never before the start, never
    // backwards; both recordings reached.
    bool sawSecond = false;
    for (size_t i = 0; i < positions.size(); ++i) {
        const qint64 s = positions[i].second;
        QVERIFY2((s >= playbackTime(10, 0, 2) && s < playbackTime(10, 0, 5)) ||
                     (s >= playbackTime(10, 0, 40) && s < playbackTime(10, 0, 43)),
                 qPrintable(QString::number(s - playbackTime(10, 0, 0))));
        if (i > 0)
            QVERIFY(s >= positions[i - 1].second);
        sawSecond = sawSecond || s == playbackTime(10, 0, 40);
    }
    QVERIFY(sawSecond);
    QVERIFY(playbacks(*m_sim, 0).isEmpty());
}

void TelvoPlaybackTest::pauseAndSpeedSteer()
{
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    QVERIFY(startDevice() > 0);
    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(0, 0, playbackTime(10, 0), playbackTime(10, 30),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 1, 30000);

    // Recorded seconds per second on the clock; a loaded machine slows both paces
    // alike, so the fast one is judged against the normal one of the same run.
    const double normal = paceOver(log, 3);
    QVERIFY2(normal > 0.4 && normal < 1.4, qPrintable(QString::number(normal)));

    QCOMPARE(Telvo_Client_FastPlayback(0), int(TELVO_OK));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackState) && e.value == 0x800; }));
    QTRY_COMPARE(playbacks(*m_sim, 0).at(0).toObject().value("speed").toInt(), 0x800);
    const double fast = paceOver(log, 3);
    QVERIFY2(fast > 1.4 * normal && fast < 2.8 * normal,
             qPrintable(QStringLiteral("%1 against %2").arg(fast).arg(normal)));

    QCOMPARE(Telvo_Client_PausePlayback(0, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(0), 2);
    QTRY_VERIFY(playbacks(*m_sim, 0).at(0).toObject().value("paused").toBool());
    const size_t frozenAt = log.size();
    // Positions come once a recorded second: a playback that went on would have
    // reported one by now.
    QTest::qWait(1500);
    QCOMPARE(log.size(), frozenAt);

    QCOMPARE(Telvo_Client_PausePlayback(0, 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(0), 1);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > frozenAt, 30000);
}

void TelvoPlaybackTest::speedSteps_data()
{
    QTest::addColumn<QString>("steps"); // f faster, s slower, x the Stop button, r a restart's stop
    QTest::addColumn<QList<int>>("reported");
    QTest::newRow("faster to the top and beyond")
        << "ffff" << QList<int>{0x800, 0x1000, 0x2000, 0x2000};
    QTest::newRow("slower to the bottom and beyond")
        << "ssss" << QList<int>{0x200, 0x100, 0x80, 0x80};
    QTest::newRow("back to normal") << "fs" << QList<int>{0x800, 0x400};
    QTest::newRow("the Stop button ends a changed speed")
        << "fxf" << QList<int>{0x800, 0x400, 0x800};
    QTest::newRow("a restart's stop keeps it") << "frf" << QList<int>{0x800, 0x1000};
    QTest::newRow("the Stop button at normal speed reports nothing") << "xf" << QList<int>{0x800};
}

void TelvoPlaybackTest::speedSteps()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, reported);
    for (const QChar c : steps) {
        const int result = c == 'f'   ? Telvo_Client_FastPlayback(5)
                           : c == 's' ? Telvo_Client_SlowPlayback(5)
                                      : Telvo_Client_StopPlayback(5, c == 'x' ? 1 : 0);
        QCOMPARE(result, int(TELVO_OK));
    }
    const auto speed = [](const TelvoEvent& e) {
        return e.is(WindowEvent::PlaybackState) && e.window == 5;
    };
    QVERIFY(m_events.waitForCount(speed, reported.size()));
    QList<int> got;
    for (const TelvoEvent& e : m_events.events()) {
        if (speed(e))
            got << e.value;
    }
    QCOMPARE(got, reported);
}

void TelvoPlaybackTest::newPlaybackReplacesAndStopEnds()
{
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    QVERIFY(startDevice() > 0);
    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(1, 0, playbackTime(9, 10), playbackTime(10, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 0, 30000);
    QCOMPARE(Telvo_Client_PlaybackByTime(1, 0, playbackTime(10, 20), playbackTime(10, 40),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(log.last() >= playbackTime(10, 20), 30000);
    QTRY_COMPARE(playbacks(*m_sim, 0).size(), 1);
    QVERIFY(playbacks(*m_sim, 0).at(0).toObject().value("position").toDouble() >=
            double(playbackTime(10, 20)));

    QCOMPARE(Telvo_Client_StopPlayback(1, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(1), 0);
    QTRY_VERIFY(playbacks(*m_sim, 0).isEmpty());
    const size_t stoppedAt = log.size();
    // Time for a frame that was on its way to arrive.
    QTest::qWait(500);
    QVERIFY(log.size() <= stoppedAt + 1); // one frame may have been on its way
    QCOMPARE(Telvo_Client_PausePlayback(1, 1), int(TELVO_ERR_FAILED));
}

void TelvoPlaybackTest::refusedArguments_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("channel");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("to");
    QTest::newRow("window beyond 24") << 25 << 0 << playbackTime(9, 0) << playbackTime(10, 0);
    QTest::newRow("negative window") << -1 << 0 << playbackTime(9, 0) << playbackTime(10, 0);
    QTest::newRow("channel without a device")
        << 0 << 3 << playbackTime(9, 0) << playbackTime(10, 0);
    QTest::newRow("end before the begin") << 0 << 0 << playbackTime(10, 0) << playbackTime(9, 0);
    QTest::newRow("empty range") << 0 << 0 << playbackTime(10, 0) << playbackTime(10, 0);
}

void TelvoPlaybackTest::refusedArguments()
{
    QFETCH(int, window);
    QFETCH(int, channel);
    QFETCH(qint64, from);
    QFETCH(qint64, to);
    QVERIFY(startDevice() > 0);
    PositionLog log;
    QCOMPARE(
        Telvo_Client_PlaybackByTime(window, channel, from, to, &PositionLog::callback, &log, 0),
        int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(window), 0);
}

void TelvoPlaybackTest::nothingRecordedStopsTheWindow()
{
    QVERIFY(startDevice() > 0);
    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(0, 0, playbackTime(9, 0), playbackTime(10, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_GetPlayBackWndStatus(0), 0, 30000);
    QCOMPARE(log.size(), size_t(0));
}

void TelvoPlaybackTest::showsThePictureAndCapturesIt()
{
    QVERIFY(m_sim->control().seedRecording(0, 0, playbackTime(9, 0), playbackTime(11, 0), 3));
    QVERIFY(startDevice() > 0);
    QWidget top;
    top.resize(400, 320);
    auto* surface = new TestPlaySurface(&top);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QCOMPARE(Telvo_Client_CreatePlayWindow(3, surface->handle(), 1), int(TELVO_OK));

    char path[256] = {};
    QCOMPARE(Telvo_Client_CapturePicturePlayback(3, path, sizeof path), 0); // nothing shown yet

    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(3, 0, playbackTime(10, 0), playbackTime(11, 0),
                                         &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(surface->presentedCount() > 2, 30000);
    QVERIFY(colorShare(surface->lastFrame(), TestPlaySurface::background()) < 0.05);

    char folder[256] = {};
    QCOMPARE(Telvo_Client_SetCapturePath(folder, sizeof folder, 0), int(TELVO_OK));
    char tiny[8] = {};
    QCOMPARE(Telvo_Client_CapturePicturePlayback(3, tiny, sizeof tiny), 0); // the path cannot fit
    QCOMPARE(Telvo_Client_CapturePicturePlayback(3, path, sizeof path), 1);
    const QString file = QString::fromLocal8Bit(path);
    QVERIFY2(file.startsWith(QString::fromLocal8Bit(folder) + "/") && file.endsWith(".jpg"), path);
    QImage picture;
    QVERIFY(picture.load(file, "JPEG"));
    QCOMPARE(picture.size(), QSize(704, 576));
    QCOMPARE(QDir(QString::fromLocal8Bit(folder)).entryList(QDir::Files).size(), 1);

    // Stopped: the window is cleared and nothing more is drawn.
    const int cleared = surface->clearedCount();
    QCOMPARE(Telvo_Client_StopPlayback(3, 1), int(TELVO_OK));
    QTRY_VERIFY(surface->clearedCount() > cleared);
}

void TelvoPlaybackTest::recordOnThisPcPlaysInPlaceOfTheDevice()
{
    const long device = startDevice();
    QVERIFY(device > 0);
    QTemporaryDir folder;
    QVector<Telvo_RecordInfo> local;
    QVERIFY(recordOnThisPc(folder.path(), 100, &local));
    const qint64 begin = local.last().begin;
    const qint64 end = local.last().end;
    // The device keeps the same time too: the file of this PC is played, not the device.
    QVERIFY(m_sim->control().seedRecording(0, 0, begin - 60, end + 60, 3));

    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(4, 0, begin, end + 30, &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(log.size() > 0, 30000);
    QVERIFY(playbacks(*m_sim, 0).isEmpty());
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackEnd) && e.value == 4; }, 20000));
    const std::vector<PositionLog::Position> positions = log.all();
    QVERIFY(positions.front().second <= begin + 1);
    for (const PositionLog::Position& p : positions)
        QVERIFY(p.second >= begin && p.second <= end);
    QVERIFY(positions.back().second >= end - 1);
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(4), 0);
    for (const QJsonValue& r : m_sim->control().requests(0))
        QVERIFY(r.toObject().value("op").toString() != "playback-start");
}

bool TelvoPlaybackTest::recordOnThisPc(const QString& folder, int frames,
                                       QVector<Telvo_RecordInfo>* local)
{
    const Telvo_RecordSettings settings = recordSettingsInto(folder);
    Telvo_RecordPlan plan = recordPlanFor(0, true);
    const QDate recordDay = QDate::currentDate();
    if (Telvo_Client_SetRecordSettings(&settings) != TELVO_OK ||
        Telvo_Client_SetRecordPlan(&plan) != TELVO_OK ||
        !QTest::qWaitFor([frames] { return windowStats(0).recordedFrames >= uint64_t(frames); },
                         30000))
        return false;
    plan.enable = 0;
    if (Telvo_Client_SetRecordPlan(&plan) != TELVO_OK || !m_events.waitFor([](const TelvoEvent& e) {
            return e.is(WindowEvent::Recording) && e.value == 0 && e.extra == 0;
        }))
        return false;
    *local = localRecordsFrom(recordDay);
    return !local->isEmpty();
}

void TelvoPlaybackTest::placeTwoFilesOfADay()
{
    QVERIFY(startDevice() > 0);
    QTemporaryDir folder;
    QVector<Telvo_RecordInfo> local;
    QVERIFY(recordOnThisPc(folder.path(), 100, &local));
    QFile recorded(QString::fromLocal8Bit(local.first().path));
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    // Four seconds of frames as the camera sent them, a key frame first.
    const QByteArray fourSeconds = firstRecordedFrames(recorded.readAll(), 100);
    QVERIFY(!fourSeconds.isEmpty());
    const QString own = m_env->dataDir() + QStringLiteral("/Record");
    for (const int start : {0, 10}) {
        const QDateTime begin = QDateTime::fromSecsSinceEpoch(playbackTime(10, 0, start));
        QVERIFY(placeRecordFile(recordFilePath(own, 0, begin), fourSeconds, begin.addSecs(4)));
    }
    Telvo_Client_UnInit();
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    const Telvo_RecordInfo* records = nullptr;
    // Found on a thread of its own, after the start.
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_QureyRecordByDate(dateNumber(playbackDay()), &records),
                              2, 10000);
    QCOMPARE(records[0].end, playbackTime(10, 0, 4));
    QCOMPARE(records[1].begin, playbackTime(10, 0, 10));
    QCOMPARE(records[1].end, playbackTime(10, 0, 14));
    QCOMPARE(records[1].channel, 0);
}

void TelvoPlaybackTest::recordsOfThisPcPlayOverTheirDay_data()
{
    // Seconds after 10:00:00; the first file holds 0 to 4, the second 10 to 14.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("lastAtLeast"); // the last position, from its frames at 25 a second
    QTest::addColumn<int>("lastAtMost");
    QTest::newRow("from inside the first file on into the next") << 2 << 60 << 13 << 13;
    QTest::newRow("to an end inside the first file") << 0 << 2 << 1 << 2;
}

void TelvoPlaybackTest::recordsOfThisPcPlayOverTheirDay()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, lastAtLeast);
    QFETCH(int, lastAtMost);
    placeTwoFilesOfADay();
    if (QTest::currentTestFailed())
        return;
    const qint64 t0 = playbackTime(10, 0, 0);
    const quint64 outOfRange = positionsOutOfRange();
    m_sim->control().clearRequests(0);

    PositionLog log;
    QCOMPARE(Telvo_Client_PlaybackByTime(4, 0, t0 + from, t0 + to, &PositionLog::callback, &log, 0),
             int(TELVO_OK));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackEnd) && e.value == 4; }, 30000));
    const std::vector<PositionLog::Position> positions = log.all();
    QVERIFY(!positions.empty());
    // From the start asked for (a key frame each second), on the recorded time of the
    // files alone, to the end.
    const qint64 first = positions.front().second - t0;
    QVERIFY2(first == from, qPrintable(QString::number(first)));
    for (size_t i = 0; i < positions.size(); ++i) {
        const qint64 s = positions[i].second - t0;
        QVERIFY2(s >= from && s <= to && (s < 4 || (s >= 10 && s < 14)),
                 qPrintable(QString::number(s)));
        if (i > 0)
            QVERIFY(s >= positions[i - 1].second - t0);
    }
    const qint64 last = positions.back().second - t0;
    QVERIFY2(last >= lastAtLeast && last <= lastAtMost, qPrintable(QString::number(last)));
    // No frame outside the range was played.
    QCOMPARE(positionsOutOfRange(), outOfRange);
    QCOMPARE(Telvo_Client_GetPlayBackWndStatus(4), 0);
    for (const QJsonValue& r : m_sim->control().requests(0))
        QVERIFY(r.toObject().value("op").toString() != "playback-start");
}

void TelvoPlaybackTest::recordOfThisPcPlaysFasterWhenAsked()
{
    placeTwoFilesOfADay();
    if (QTest::currentTestFailed())
        return;
    const qint64 t0 = playbackTime(10, 0, 0);
    // Window 5 plays the first file at its pace; a second into it, window 6 plays it
    // again, eight times as fast: it ends first, long before the first.
    PositionLog normal;
    QCOMPARE(Telvo_Client_PlaybackByTime(5, 0, t0, t0 + 4, &PositionLog::callback, &normal, 0),
             int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(normal.last() >= t0 + 1, 30000);
    PositionLog fast;
    QCOMPARE(Telvo_Client_PlaybackByTime(6, 0, t0, t0 + 4, &PositionLog::callback, &fast, 0),
             int(TELVO_OK));
    for (int step = 0; step < 3; ++step)
        QCOMPARE(Telvo_Client_FastPlayback(6), int(TELVO_OK));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::PlaybackState) && e.value == 0x2000; }));
    const auto ended = [](int window) {
        return [window](const TelvoEvent& e) {
            return e.is(WindowEvent::PlaybackEnd) && e.value == window;
        };
    };
    QVERIFY(m_events.waitFor(ended(6), 30000));
    QCOMPARE(m_events.count(ended(5)), 0);
    QCOMPARE(fast.last(), t0 + 3);
    QVERIFY(m_events.waitFor(ended(5), 30000));
}

QTEST_MAIN(TelvoPlaybackTest)
#include "tst_telvoplayback.moc"
