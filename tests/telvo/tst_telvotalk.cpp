// Talk against the emulated device with a microphone that hears silence: the
// device is asked to start and stop and hears the client, and talk ends, and says
// so, when its device goes offline, or round robin or the removal of another device
// takes it out of its window (a window whose talk stays on would start it again with
// the next device put into it).
#include "DeviceLogin.h"
#include "SilentMicrophone.h"
#include "TwoLiveWindows.h"

#include <QtTest>

namespace {

TelvoEventRecorder::Predicate talkAnswer(DeviceEvent event, int window)
{
    return [event, window](const TelvoEvent& e) { return e.is(event) && e.window == window; };
}

} // namespace

class TelvoTalkTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void talkReachesTheDevice();
    void talkEndsWithItsDevice_data();
    void talkEndsWithItsDevice();
    void talkEndsWithRoundRobin_data();
    void talkEndsWithRoundRobin();
    // Last: it removes a device.
    void talkEndsWhenARemovalMovesItsDevice();

private:
    // Starts talk in `window`, playing `device`; true once the device took it.
    bool startTalk(int window, long device);

    SilentMicrophone m_microphone;
    TwoLiveWindows m_live;
};

void TelvoTalkTest::initTestCase()
{
    QVERIFY2(m_microphone.install(), qPrintable(m_microphone.errorString()));
    m_live.open();
}

void TelvoTalkTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

bool TelvoTalkTest::startTalk(int window, long device)
{
    m_live.events.clear();
    if (Telvo_Client_StartTalk(window) != TELVO_OK)
        return false;
    TelvoEvent started;
    return m_live.events.waitFor(talkAnswer(DeviceEvent::TalkStarted, window), 10000, &started) &&
           started.value > 0 && started.device == device;
}

void TelvoTalkTest::talkReachesTheDevice()
{
    const int window = 0;
    m_live.sim.control().clearRequests(window);
    QVERIFY(startTalk(window, m_live.device[window]));
    QCOMPARE(m_live.sim.control().requestCount(window, QStringLiteral("talk-start")), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_live.sim.control().talkBytes(window) > 0, 10000);

    m_live.events.clear();
    QCOMPARE(Telvo_Client_StopTalk(window), int(TELVO_OK));
    TelvoEvent stopped;
    QVERIFY(m_live.events.waitFor(talkAnswer(DeviceEvent::TalkStopped, window), 10000, &stopped));
    QVERIFY(stopped.value > 0);
    QCOMPARE(m_live.sim.control().requestCount(window, QStringLiteral("talk-stop")), 1);
}

void TelvoTalkTest::talkEndsWithItsDevice_data()
{
    QTest::addColumn<bool>("playing");
    QTest::newRow("the window plays the device") << true;
    QTest::newRow("the window plays nothing") << false;
}

void TelvoTalkTest::talkEndsWithItsDevice()
{
    QFETCH(bool, playing);
    const int window = 1;
    const long device = m_live.device[window];
    const auto restore = qScopeGuard([&] {
        Telvo_Client_StopTalk(window);
        Telvo_Client_StopPreview(window);
        if (!m_live.sim.isRunning())
            m_live.sim.start();
        // The state, not an event: the row's own waits may have taken the login events.
        for (long d : m_live.device) {
            if (!waitLoggedIn(d))
                qWarning() << "device" << d << "did not log in again";
        }
    });
    if (playing) {
        QCOMPARE(Telvo_Client_StartPreview(window, 1), int(TELVO_OK));
        QTRY_VERIFY_WITH_TIMEOUT(m_live.surface[window]->presentedCount() > 0, 30000);
    }
    QVERIFY(startTalk(window, device));

    QVERIFY(m_live.sim.stop());
    QVERIFY(m_live.events.waitFor(offline(device), 10000));
    TelvoEvent stopped;
    QVERIFY2(m_live.events.waitFor(talkAnswer(DeviceEvent::TalkStopped, window), 5000, &stopped),
             "the device went offline and its talk is still on");
    QCOMPARE(stopped.device, device);
    QVERIFY(stopped.value > 0);

    // Back online, the window talks again only when asked to.
    m_live.events.clear();
    QVERIFY2(m_live.sim.start(), qPrintable(m_live.sim.errorString()));
    QVERIFY(m_live.events.waitFor(loginState(device, TELVO_LOGIN_OK)));
    QVERIFY(startTalk(window, device));
    QCOMPARE(m_live.sim.control().requestCount(window, QStringLiteral("talk-start")), 1);
}

void TelvoTalkTest::talkEndsWithRoundRobin_data()
{
    QTest::addColumn<bool>("previewsStopped");
    QTest::newRow("round robin ended") << false;
    QTest::newRow("its previews stopped") << true;
}

void TelvoTalkTest::talkEndsWithRoundRobin()
{
    QFETCH(bool, previewsStopped);
    const int window = 36; // the first round-robin window
    const auto restore = qScopeGuard([] { Telvo_Client_RoundRobin(-1); });
    m_live.events.clear();
    QCOMPARE(Telvo_Client_RoundRobin(1), int(TELVO_OK));
    TelvoEvent shown;
    QVERIFY(m_live.events.waitFor(
        [window](const TelvoEvent& e) {
            return e.is(WindowEvent::RoundRobin) && e.dataValue == window;
        },
        10000, &shown));
    const int index = m_live.device[0] == shown.device ? 0 : 1;
    QCOMPARE(m_live.device[index], shown.device);
    QVERIFY(startTalk(window, shown.device));
    m_live.sim.control().clearRequests(index);

    m_live.events.clear();
    QCOMPARE(previewsStopped ? Telvo_Client_StopAllPreviewForRobin() : Telvo_Client_RoundRobin(-1),
             int(TELVO_OK));
    TelvoEvent stopped;
    QVERIFY2(m_live.events.waitFor(talkAnswer(DeviceEvent::TalkStopped, window), 5000, &stopped),
             "round robin took the device out of its window and its talk is still on");
    QCOMPARE(stopped.device, shown.device);
    QVERIFY(stopped.value > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_live.sim.control().requestCount(index, QStringLiteral("talk-stop")),
                              1, 10000);
}

void TelvoTalkTest::talkEndsWhenARemovalMovesItsDevice()
{
    const int window = 1;
    const long device = m_live.device[window];
    QVERIFY(startTalk(window, device));
    m_live.sim.control().clearRequests(window);

    // The device before it goes: the talking device moves up into window 0.
    m_live.events.clear();
    const QByteArray first = m_live.sim.addressKey(0).toUtf8();
    QCOMPARE(Telvo_Client_RemoveDeviceByID(first.constData(), 0), int(TELVO_OK));
    QTRY_COMPARE(Telvo_Client_GetDeviceIDByWnd(0), device);
    TelvoEvent stopped;
    QVERIFY2(m_live.events.waitFor(talkAnswer(DeviceEvent::TalkStopped, window), 5000, &stopped),
             "the talking device moved to another window and its old window still talks");
    QCOMPARE(stopped.device, device);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_live.sim.control().requestCount(window, QStringLiteral("talk-stop")), 1, 10000);
}

QTEST_MAIN(TelvoTalkTest)
#include "tst_telvotalk.moc"
