// Live video from the emulator into play windows: the window shows the
// emulator's picture, stream type / stop / close change what is received, a
// hidden window costs no decoding, a vanished emulator leaves the window in
// the offline state and its return brings the video back, damaged H.264
// never harms the decoder path, and the counters reset with pictures in
// flight never count more pictures shown than packets sent.
#include "TwoLiveWindows.h"

#include <QScopeGuard>
#include <QtTest>

class TelvoVideoTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowShowsTheEmulatorsPicture();
    void streamTypeStopAndClose_data();
    void streamTypeStopAndClose();
    void hiddenWindowCostsNoDecoding();
    void countersResetInFlightNeverShowMoreThanSent();
    void damagedVideoNeverHarmsTheDecoder_data();
    void damagedVideoNeverHarmsTheDecoder();
    void vanishedEmulatorGoesOfflineAndVideoReturns();

private:
    bool waitForPictures(int window, TestPlaySurface& surface, int more, int timeoutMs = 30000);

    TwoLiveWindows m_live;
};

void TelvoVideoTest::initTestCase()
{
    m_live.open();
}

void TelvoVideoTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

bool TelvoVideoTest::waitForPictures(int window, TestPlaySurface& surface, int more, int timeoutMs)
{
    Q_UNUSED(window);
    const int target = surface.presentedCount() + more;
    return QTest::qWaitFor([&] { return surface.presentedCount() >= target; }, timeoutMs);
}

void TelvoVideoTest::windowShowsTheEmulatorsPicture()
{
    // Window 0 plays the main stream by default, with no call but its creation.
    QVERIFY(waitForPictures(0, *m_live.surface[0], 5));
    QCOMPARE(Telvo_Client_GetWndPlayState(0), 1);
    QCOMPARE(Telvo_Client_GetWndStreamType(0), 0);
    const QImage shown = m_live.surface[0]->grab().toImage();
    QCOMPARE(shown.size(), QSize(352, 288));
    // The picture the library delivered is scaled to the window.
    QCOMPARE(m_live.surface[0]->lastFrame().size(), QSize(352, 288));
    QVERIFY(colorShare(shown, TestPlaySurface::background()) < 0.05);
    QImage reference;
    QVERIFY(reference.loadFromData(m_live.sim.control().picturePng(0, 0, 0), "PNG"));
    QCOMPARE(reference.size(), QSize(704, 576));
    const double agreement = blockAgreement(shown, reference);
    QVERIFY2(agreement > 0.8, qPrintable(QString::number(agreement)));
    // The background of an empty window does not pass for the picture.
    QImage empty(shown.size(), QImage::Format_RGB32);
    empty.fill(TestPlaySurface::background());
    QVERIFY(blockAgreement(empty, reference) < 0.3);
    QVERIFY(m_live.events.waitFor([this](const TelvoEvent& e) {
        return e.is(WindowEvent::PreviewStarted) && e.device == m_live.device[0] && e.window == 0 &&
               e.value == 0;
    }));
    QVERIFY(m_live.events.waitFor([](const TelvoEvent& e) {
        return e.is(WindowEvent::PictureSize) && e.device == 0 && e.window == 704 && e.value == 576;
    }));
}

void TelvoVideoTest::streamTypeStopAndClose_data()
{
    QTest::addColumn<int>("streamType");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("expectedStream"); // at the emulator, -1 none
    QTest::addColumn<QSize>("decodedSize");
    QTest::newRow("extra stream") << 1 << false << 1 << QSize(352, 288);
    QTest::newRow("main stream") << 0 << false << 0 << QSize(704, 576);
    QTest::newRow("preview stopped") << 0 << true << -1 << QSize();
    QTest::newRow("window closed") << 2 << true << -1 << QSize();
}

void TelvoVideoTest::streamTypeStopAndClose()
{
    QFETCH(int, streamType);
    QFETCH(bool, stop);
    QFETCH(int, expectedStream);
    QFETCH(QSize, decodedSize);

    // Every row starts from a window playing the extra stream.
    const int window = 1;
    TestPlaySurface& surface = *m_live.surface[window];
    QCOMPARE(Telvo_Client_SetWndStreamType(window, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_StartPreview(window, 1), int(TELVO_OK));
    QVERIFY(waitForPictures(window, surface, 2));
    const int clearedBefore = surface.clearedCount();
    m_live.events.clear();
    QCOMPARE(Telvo_Client_SetWndStreamType(window, streamType), int(TELVO_OK));
    if (stop)
        QCOMPARE(Telvo_Client_StopPreview(window), int(TELVO_OK));
    else
        QCOMPARE(Telvo_Client_StartPreview(window, streamType), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetWndStreamType(window), streamType);

    if (expectedStream < 0) {
        QTRY_VERIFY_WITH_TIMEOUT(emulatorStreams(m_live.sim, window).isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(surface.clearedCount() > clearedBefore, 30000);
        QVERIFY(surface.lastFrame().isNull());
        QCOMPARE(Telvo_Client_GetWndPlayState(window), 0);
        QVERIFY(m_live.events.waitFor([&](const TelvoEvent& e) {
            return e.is(WindowEvent::VideoStopped) && e.value == window;
        }));
        return;
    }
    const QList<QPair<int, int>> expected{qMakePair(0, expectedStream)};
    QTRY_COMPARE_WITH_TIMEOUT(emulatorStreams(m_live.sim, window), expected, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(QSize(windowStats(window).width, windowStats(window).height),
                              decodedSize, 30000);
    QVERIFY(waitForPictures(window, surface, 3));
    QCOMPARE(surface.lastFrame().size(), surface.size());
    QTRY_COMPARE_WITH_TIMEOUT(Telvo_Client_GetWndPlayState(window), 1, 30000);
}

void TelvoVideoTest::hiddenWindowCostsNoDecoding()
{
    const int window = 0;
    QVERIFY(waitForPictures(window, *m_live.surface[window], 2));
    m_live.surface[window]->hide();
    // The later tests use this window: it is shown again however this test ends.
    const QScopeGuard showAgain([&] { m_live.surface[window]->show(); });
    // Once the decoder has seen the window hidden, nothing more is decoded
    // while the stream keeps arriving.
    const uint64_t skipped = windowStats(window).packetsSkippedHidden;
    QVERIFY(
        QTest::qWaitFor([&] { return windowStats(window).packetsSkippedHidden > skipped; }, 30000));
    const Telvo_DebugWindowStats before = windowStats(window);
    // Packets are counted as they arrive and skipped later by a decode worker,
    // which lags behind on a loaded machine: wait for the skips themselves.
    QVERIFY(QTest::qWaitFor(
        [&] {
            return windowStats(window).packetsSkippedHidden >= before.packetsSkippedHidden + 25;
        },
        30000));
    const Telvo_DebugWindowStats after = windowStats(window);
    QCOMPARE(after.framesDecoded, before.framesDecoded);
    QCOMPARE(after.framesDelivered, before.framesDelivered);

    // Shown again, it decodes from the next key frame on.
    m_live.surface[window]->show();
    QVERIFY(waitForPictures(window, *m_live.surface[window], 3));
    QVERIFY(windowStats(window).framesDecoded > after.framesDecoded);
}

void TelvoVideoTest::countersResetInFlightNeverShowMoreThanSent()
{
    const int window = 0;
    QVERIFY(waitForPictures(window, *m_live.surface[window], 2));
    for (int round = 0; round < 5; ++round) {
        // The GUI thread is held: pictures decoded meanwhile wait to be drawn
        // when the counters start again.
        QThread::msleep(200);
        Telvo_Debug_ResetStats();
        QCoreApplication::processEvents();
        const Telvo_DebugWindowStats s = windowStats(window);
        QVERIFY2(s.framesPresented <= s.videoPackets,
                 qPrintable(QStringLiteral("round %1: shown %2 of %3 sent")
                                .arg(round)
                                .arg(s.framesPresented)
                                .arg(s.videoPackets)));
    }
    // Pictures of packets counted after the reset are counted as shown.
    QVERIFY(QTest::qWaitFor([&] { return windowStats(window).framesPresented >= 3; }, 30000));
    const Telvo_DebugWindowStats s = windowStats(window);
    QVERIFY(s.framesPresented <= s.videoPackets);
}

void TelvoVideoTest::damagedVideoNeverHarmsTheDecoder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("dropsConnection");
    QTest::newRow("truncated H.264") << "truncate" << 60 << false;
    QTest::newRow("bit flips") << "bitflip" << 60 << false;
    QTest::newRow("random bytes") << "garbage" << 30 << false;
    QTest::newRow("1.9 MB of noise") << "huge" << 3 << false;
    QTest::newRow("frame over the protocol bound") << "oversized" << 1 << true;
    QTest::newRow("broken frame header") << "malformed" << 1 << true;
}

void TelvoVideoTest::damagedVideoNeverHarmsTheDecoder()
{
    QFETCH(QString, fault);
    QFETCH(int, frames);
    QFETCH(bool, dropsConnection);

    const int window = 0;
    QCOMPARE(Telvo_Client_StartPreview(window, 0), int(TELVO_OK));
    QVERIFY(waitForPictures(window, *m_live.surface[window], 2));
    m_live.events.clear();
    const uint64_t packets = windowStats(window).videoPackets;
    QVERIFY(m_live.sim.control().streamFault(window, fault, frames));
    if (dropsConnection) {
        QVERIFY(m_live.events.waitFor(offline(m_live.device[window])));
        QVERIFY(m_live.events.waitFor(loginState(m_live.device[window], TELVO_LOGIN_OK), 30000));
    } else {
        QVERIFY(QTest::qWaitFor(
            [&] { return windowStats(window).videoPackets >= packets + uint64_t(frames) + 5; },
            30000));
    }
    // Whole frames again: the window shows the picture again.
    QVERIFY(waitForPictures(window, *m_live.surface[window], 5, 30000));
    QImage reference;
    QVERIFY(reference.loadFromData(m_live.sim.control().picturePng(0, 0, 0), "PNG"));
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(m_live.surface[window]->lastFrame(), reference) > 0.8,
                             30000);
}

void TelvoVideoTest::vanishedEmulatorGoesOfflineAndVideoReturns()
{
    const int window = 0;
    TestPlaySurface& surface = *m_live.surface[window];
    QVERIFY(waitForPictures(window, surface, 2));
    const int cleared = surface.clearedCount();
    m_live.events.clear();
    m_live.sim.kill();
    QVERIFY(m_live.events.waitFor(offline(m_live.device[window]), 10000));
    QVERIFY(m_live.events.waitFor(
        [&](const TelvoEvent& e) { return e.is(WindowEvent::VideoStopped) && e.value == window; }));
    QTRY_VERIFY_WITH_TIMEOUT(surface.clearedCount() > cleared, 30000);
    QVERIFY(surface.lastFrame().isNull());
    QCOMPARE(colorShare(surface.grab().toImage(), TestPlaySurface::background()), 1.0);
    QCOMPARE(Telvo_Client_GetWndPlayState(window), 0);

    QVERIFY2(m_live.sim.start(), qPrintable(m_live.sim.errorString()));
    QVERIFY(m_live.events.waitFor(loginState(m_live.device[window], TELVO_LOGIN_OK), 30000));
    QVERIFY(waitForPictures(window, surface, 5, 30000));
    QCOMPARE(Telvo_Client_GetWndPlayState(window), 1);
}

QTEST_MAIN(TelvoVideoTest)
#include "tst_telvovideo.moc"
