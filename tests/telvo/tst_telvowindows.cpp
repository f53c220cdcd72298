// Window state kept and applied by the library: colour and display region
// change the drawn picture, position and proportion records are kept, the
// devices of two windows are exchanged with the events 1/12, 2/9 and 1/15 (and
// stay where they are when the exchange cannot be stored), round robin moves
// the devices through the windows from 36 on, and sound and talk fail cleanly
// where the machine has no audio device. A window setting the local store
// refuses is answered as failed, and applies until the library ends.
#include "StoreRefusal.h"
#include "TelvoTestHelpers.h"
#include "TestPlaySurface.h"

#include <QAudioDeviceInfo>
#include <QtTest>
#include <cstring>

namespace {

// The setters of what the library keeps of the windows.
enum class WindowSetting { Color, Position, StreamType, Proportion, KeepState, RobinTime };

// Fetches the picture the emulator itself holds for a device and stream, to compare with what a
// window shows. If the PNG cannot be read, the image returned is null.
QImage reference(const DevsimProcess& sim, int device, int stream)
{
    QImage img;
    img.loadFromData(sim.control().picturePng(device, 0, stream), "PNG");
    return img;
}

// Averages every second pixel of every second row, a quarter of them, which is enough to judge
// brightness and tint: of a 4 x 4 image it reads the pixels at 0 and 2 in both directions, four in
// all.
QRgb meanColor(const QImage& image)
{
    // Brought to one format first, so the reading does not depend on how the surface stores its
    // frames.
    const QImage a = image.convertToFormat(QImage::Format_RGB32);
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < a.height(); y += 2) {
        for (int x = 0; x < a.width(); x += 2) {
            const QRgb p = a.pixel(x, y);
            r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
    }
    // A null or empty image gives no samples; the test for n avoids dividing by zero and answers
    // 0.
    return n ? qRgb(int(r / n), int(g / n), int(b / n)) : 0;
}

} // namespace

// The tests share one library, one emulator and the windows opened in initTestCase(), and Qt Test
// runs them in the order declared here. Each therefore hands on what later ones expect: device i
// in window i, playing stream 1 with neutral colour. Windows 5 and 6 have no play window and serve
// for settings alone.
class TelvoWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void neverAdjustedWindowReadsDefaultColour();
    void colourChangesThePicture_data();
    void colourChangesThePicture();
    void displayRegionZoomsIntoThePicture();
    void keepingTurnedOffWhilePlayingChangesNoWindow();
    void positionAndProportionRecordsAreKept();
    void exchangedDevicesAnswerAndPlay();
    void exchangeTheStoreRefusesChangesNothing();
    void roundRobinMovesDevicesThroughWindows();
    void soundAndTalkFailCleanlyWithoutDevices();
    void settingTheStoreRefusesFails_data();
    void settingTheStoreRefusesFails();

private:
    // Counts from the number already shown: with 12 presented and 3 more wanted it waits for 15.
    // The waiting runs the event loop, without which the surfaces could not draw. Returns false
    // when the time is up.
    bool waitForPictures(TestPlaySurface& s, int more, int timeoutMs = 30000)
    {
        const int target = s.presentedCount() + more;
        return QTest::qWaitFor([&] { return s.presentedCount() >= target; }, timeoutMs);
    }

    // Declared before the environment that is given its address, and so destroyed after it.
    DevsimProcess m_sim{DevsimOptions(3, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // The library gets its address as the callback's context, so it has to live until
    // Telvo_Client_UnInit().
    TelvoEventRecorder m_events;
    QWidget m_top;
    // Children of m_top, which deletes them; m_robin has no parent and is deleted in
    // cleanupTestCase().
    TestPlaySurface* m_surface[3] = {};
    TestPlaySurface* m_robin = nullptr;
    // The index is also the number of the window the device plays in.
    long m_device[3] = {};
};

void TelvoWindowsTest::initTestCase()
{
    // The emulator runs first, as the environment and the devices added below are set up from it.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    // Turns keeping of the window state on, which the tests of kept records build on.
    QCOMPARE(Telvo_Client_SetWndStatus(1), int(TELVO_OK));
    for (int i = 0; i < 3; ++i) {
        m_device[i] = addDevice(m_sim, i);
        QVERIFY(m_device[i] > 0);
    }
    QCOMPARE(Telvo_Client_ReadAllData(4, 0), int(TELVO_OK));
    m_top.resize(1100, 300);
    for (int i = 0; i < 3; ++i) {
        m_surface[i] = new TestPlaySurface(&m_top);
        m_surface[i]->move(i * 360, 0);
    }
    m_robin = new TestPlaySurface(); // window 36, a window of its own
    m_top.show();
    m_robin->show();
    // A hidden window gets nothing decoded, so waiting for pictures makes sense only once the
    // windows are on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&m_top));
    for (int i = 0; i < 3; ++i) {
        // Each device has to be logged in before its preview is started.
        QVERIFY(m_events.waitFor(loginState(m_device[i], TELVO_LOGIN_OK)));
        QCOMPARE(Telvo_Client_CreatePlayWindow(i, m_surface[i]->handle(), 0), int(TELVO_OK));
        // Stream 1 is also the one that reference() is asked for when these windows are compared.
        QCOMPARE(Telvo_Client_StartPreview(i, 1), int(TELVO_OK));
    }
    // Gets a play window but no preview; round robin brings the devices into it later.
    QCOMPARE(Telvo_Client_CreatePlayWindow(36, m_robin->handle(), 0), int(TELVO_OK));
}

void TelvoWindowsTest::cleanupTestCase()
{
    // Ended while the surfaces still exist, as the library was given their handles.
    Telvo_Client_UnInit();
    delete m_robin;
}

void TelvoWindowsTest::neverAdjustedWindowReadsDefaultColour()
{
    // Window 5 has never had its colour set (nothing stored for it).
    Telvo_ColorInfo color = {1, 1, 1, 1};
    // The record starts out with ones, so the 64s checked below, the middle of the range 0 to 128,
    // must come from the library.
    QCOMPARE(Telvo_Client_GetColorInfo(5, &color), int(TELVO_OK));
    QCOMPARE(color.brightness, 64);
    QCOMPARE(color.contrast, 64);
    QCOMPARE(color.saturation, 64);
    QCOMPARE(color.hue, 64);
}

// Each row moves a single value away from 64, so the change seen belongs to that value.
void TelvoWindowsTest::colourChangesThePicture_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("contrast");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("expect"); // 1 brighter, -1 darker, 2 greyer, 3 other hue
    QTest::newRow("brighter") << 110 << 64 << 64 << 64 << 1;
    QTest::newRow("darker") << 20 << 64 << 64 << 64 << -1;
    QTest::newRow("no saturation") << 64 << 64 << 1 << 64 << 2;
    QTest::newRow("hue turned") << 64 << 64 << 64 << 110 << 3;
}

void TelvoWindowsTest::colourChangesThePicture()
{
    QFETCH(int, brightness);
    QFETCH(int, contrast);
    QFETCH(int, saturation);
    QFETCH(int, hue);
    QFETCH(int, expect);

    const int window = 0;
    TestPlaySurface& s = *m_surface[window];
    const Telvo_ColorInfo neutral = {64, 64, 64, 64};
    // Set at the start as well as at the end, because a row that fails returns before its reset.
    QCOMPARE(Telvo_Client_SetColorInfo(window, &neutral), int(TELVO_OK));
    // Waits for several pictures, as the first to arrive may have been drawn before the new
    // setting took effect.
    QVERIFY(waitForPictures(s, 3));
    const QRgb before = meanColor(s.lastFrame());

    const Telvo_ColorInfo color = {brightness, contrast, saturation, hue};
    QCOMPARE(Telvo_Client_SetColorInfo(window, &color), int(TELVO_OK));
    Telvo_ColorInfo back = {};
    QCOMPARE(Telvo_Client_GetColorInfo(window, &back), int(TELVO_OK));
    QCOMPARE(std::memcmp(&back, &color, sizeof(color)), 0);
    QVERIFY(waitForPictures(s, 3));
    const QRgb after = meanColor(s.lastFrame());
    const int lumBefore = qGray(before), lumAfter = qGray(after);
    // The distance between the strongest and the weakest channel: a grey has 0, while a mean of
    // 120, 90, 70 has 50.
    const auto spread = [](QRgb c) {
        return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
    };
    switch (expect) {
    case 1:
        // The margin of 20 keeps small differences between pictures from passing: from 100 the
        // mean has to reach at least 121.
        QVERIFY2(lumAfter > lumBefore + 20,
                 qPrintable(QStringLiteral("%1 %2").arg(lumBefore).arg(lumAfter)));
        break;
    case -1:
        QVERIFY2(lumAfter < lumBefore - 20,
                 qPrintable(QStringLiteral("%1 %2").arg(lumBefore).arg(lumAfter)));
        break;
    case 2:
        QVERIFY(spread(after) < 10);
        // The picture must have had colour before, or a grey one would pass without the setting
        // doing anything.
        QVERIFY(spread(before) > 20);
        break;
    default: {
        // Adds up how far the three channels moved. From 100, 80, 60 to 80, 100, 60 that is 40,
        // over the 30 asked for, while qGray only goes from 83 to 86: the tint turned and the
        // brightness stayed.
        const int shift = std::abs(qRed(after) - qRed(before)) +
                          std::abs(qGreen(after) - qGreen(before)) +
                          std::abs(qBlue(after) - qBlue(before));
        QVERIFY(shift > 30);
        QVERIFY(std::abs(lumAfter - lumBefore) < 25);
    }
    }
    // The following tests compare window 0 with the emulator's picture and need it unchanged.
    QCOMPARE(Telvo_Client_SetColorInfo(window, &neutral), int(TELVO_OK));
    // Values outside 0..128 are refused.
    const Telvo_ColorInfo wrong = {200, 64, 64, 64};
    QCOMPARE(Telvo_Client_SetColorInfo(window, &wrong), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoWindowsTest::displayRegionZoomsIntoThePicture()
{
    const int window = 0;
    TestPlaySurface& s = *m_surface[window];
    const QImage whole = reference(m_sim, 0, 1);
    // Makes sure the window shows the whole picture first, so that the change below is due to the
    // region.
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(s.lastFrame(), whole) > 0.8, 30000);
    // The top-left quarter, scaled to the whole window.
    QCOMPARE(Telvo_Client_SetDisplayRegion(window, 0, 0, 4096, 4096, 1), int(TELVO_OK));
    // A region of 4096 by 4096 is expected to show half the width and half the height, so the full
    // picture measures 8192 each way, whatever its size in pixels.
    const QImage quarter = whole.copy(0, 0, whole.width() / 2, whole.height() / 2);
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(s.lastFrame(), quarter) > 0.75, 30000);
    QCOMPARE(s.lastFrame().size(), s.size());
    // Both values would fit alone, but 5000 + 4000 is 9000 and reaches past 8192.
    QCOMPARE(Telvo_Client_SetDisplayRegion(window, 5000, 0, 4000, 100, 1),
             int(TELVO_ERR_INVALID_PARAM));
    // With 0 as the last argument the zoom is turned off, and the empty region is accepted.
    QCOMPARE(Telvo_Client_SetDisplayRegion(window, 0, 0, 0, 0, 0), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(s.lastFrame(), whole) > 0.8, 30000);
}

// Keeping the window state turned off while windows play (System Settings' OK with its
// box clear) changes nothing they show; the defaults come at the next start.
void TelvoWindowsTest::keepingTurnedOffWhilePlayingChangesNoWindow()
{
    const int window = 1;
    // These colours, like stream type 0 and proportion 2 below, differ from the defaults (64, 1
    // and 0), so a fall back to them would be noticed.
    const Telvo_ColorInfo adjusted = {100, 70, 80, 60};
    QCOMPARE(Telvo_Client_SetColorInfo(window, &adjusted), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndStreamType(window, 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndProportionType(window, 2), int(TELVO_OK));

    QCOMPARE(Telvo_Client_SetWndStatus(0), int(TELVO_OK));
    Telvo_ColorInfo color = {};
    QCOMPARE(Telvo_Client_GetColorInfo(window, &color), int(TELVO_OK));
    QCOMPARE(color.brightness, adjusted.brightness);
    QCOMPARE(color.contrast, adjusted.contrast);
    QCOMPARE(color.saturation, adjusted.saturation);
    QCOMPARE(color.hue, adjusted.hue);
    QCOMPARE(Telvo_Client_GetWndStreamType(window), 0);
    QCOMPARE(Telvo_Client_GetWndProportionType(window), 2);

    // Keeping is turned on again and window 1 gets its usual values back, for the tests that
    // follow.
    QCOMPARE(Telvo_Client_SetWndStatus(1), int(TELVO_OK));
    const Telvo_ColorInfo neutral = {64, 64, 64, 64};
    QCOMPARE(Telvo_Client_SetColorInfo(window, &neutral), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndStreamType(window, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndProportionType(window, 0), int(TELVO_OK));
}

void TelvoWindowsTest::positionAndProportionRecordsAreKept()
{
    Telvo_WndPosInfo pos = {};
    QCOMPARE(Telvo_Client_GetWndPosInfo(5, &pos), int(TELVO_ERR_FAILED)); // nothing stored
    // The first member is the window; 4096, 1024 and 1 come back below as x, y and lock.
    pos = {5, 0, 4096, 1024, 1};
    QCOMPARE(Telvo_Client_SetWndPosInfo(5, pos), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndProportionType(5, 3), int(TELVO_OK));
    // Stream type 2 and proportion 3 are not the defaults, so reading them after the restart
    // proves they were stored.
    QCOMPARE(Telvo_Client_SetWndStreamType(5, 2), int(TELVO_OK));
    // Kept across a restart of the library (the window state is kept).
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndStatus(1), int(TELVO_OK));
    Telvo_WndPosInfo back = {};
    QCOMPARE(Telvo_Client_GetWndPosInfo(5, &back), int(TELVO_OK));
    QCOMPARE(back.x, 4096);
    QCOMPARE(back.y, 1024);
    QCOMPARE(back.lock, 1);
    QCOMPARE(Telvo_Client_GetWndProportionType(5), 3);
    QCOMPARE(Telvo_Client_GetWndStreamType(5), 2);
    // Without keeping, a start begins from the defaults; positions stay.
    QCOMPARE(Telvo_Client_SetWndStatus(0), int(TELVO_OK));
    // No play window has been created since the restart, so the defaults are read at once; in the
    // test before, window 1 was playing and kept its values.
    QCOMPARE(Telvo_Client_GetWndProportionType(5), 0);
    QCOMPARE(Telvo_Client_GetWndStreamType(5), 1);
    // The default stream depends on the window: 0 for window 0, but 1 for window 5.
    QCOMPARE(Telvo_Client_GetWndStreamType(0), 0);
    QCOMPARE(Telvo_Client_GetWndPosInfo(5, &back), int(TELVO_OK));
    // Back to the test's windows.
    QCOMPARE(Telvo_Client_SetWndStatus(1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_ReadAllData(4, 0), int(TELVO_OK));
    for (int i = 0; i < 3; ++i) {
        // Waits for the second login, because the recorder still holds the one from
        // initTestCase(). This counts on no earlier test clearing m_events.
        QVERIFY(m_events.waitForCount(loginState(m_device[i], TELVO_LOGIN_OK), 2));
        QCOMPARE(Telvo_Client_CreatePlayWindow(i, m_surface[i]->handle(), 0), int(TELVO_OK));
        QCOMPARE(Telvo_Client_StartPreview(i, 1), int(TELVO_OK));
    }
    QCOMPARE(Telvo_Client_CreatePlayWindow(36, m_robin->handle(), 0), int(TELVO_OK));
    // Leaves only when the last window is playing again, so the next tests start from running
    // video.
    QVERIFY(waitForPictures(*m_surface[2], 2));
}

void TelvoWindowsTest::exchangedDevicesAnswerAndPlay()
{
    QVERIFY(waitForPictures(*m_surface[1], 2));
    // Drops earlier events so that those collected below belong to this exchange.
    m_events.clear();
    QCOMPARE(Telvo_Client_ChangedDeviceByWnd(1, 2), int(TELVO_OK));
    // This is the last of the three answers, so once it has come the other two are in the list.
    QVERIFY(
        m_events.waitFor([](const TelvoEvent& e) { return e.is(DeviceEvent::TalkAfterExchange); }));
    const std::vector<TelvoEvent> all = m_events.events();
    std::vector<TelvoEvent> answers;
    // Picks out the answers to the exchange, as events of other kinds may come between them; their
    // order is kept.
    for (const TelvoEvent& e : all) {
        if (e.is(DeviceEvent::WindowsExchanged) || e.is(WindowEvent::ExchangedState) ||
            e.is(DeviceEvent::TalkAfterExchange))
            answers.push_back(e);
    }
    QCOMPARE(int(answers.size()), 3);
    // Here the members device and window carry the numbers of the two windows, 1 and 2, not a
    // device's id.
    QVERIFY(answers[0].is(DeviceEvent::WindowsExchanged) && answers[0].device == 1 &&
            answers[0].window == 2 && answers[0].value == 1);
    QVERIFY(answers[1].is(WindowEvent::ExchangedState) && answers[1].device == 1 &&
            answers[1].window == 2 && answers[1].value == TELVO_LOGIN_OK);
    // In this event the first window stands in value and the second in window.
    QVERIFY(answers[2].is(DeviceEvent::TalkAfterExchange) && answers[2].value == 1 &&
            answers[2].window == 2);
    QCOMPARE(Telvo_Client_GetDeviceIDByWnd(1), m_device[2]);
    // Window 1 now shows the third device's picture.
    const QImage third = reference(m_sim, 2, 1);
    // Tried repeatedly, since pictures of the former device can still be shown right after the
    // exchange.
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(m_surface[1]->lastFrame(), third) > 0.9, 30000);
    // Exchanging the same pair again puts the devices back, as later tests expect m_device[i] in
    // window i.
    QCOMPARE(Telvo_Client_ChangedDeviceByWnd(1, 2), int(TELVO_OK));
    QCOMPARE(Telvo_Client_ChangedDeviceByWnd(0, 9), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoWindowsTest::exchangeTheStoreRefusesChangesNothing()
{
    // Reads the window from the device's own record, so that the record and GetDeviceIDByWnd() are
    // both checked and must agree.
    const auto windowOf = [](long device) {
        Telvo_DeviceInfoRecord record = {};
        Telvo_Client_GetDeviceInfo(device, &record);
        return record.window;
    };
    StoreRefusal refusal(QStringLiteral("TelvoDevices.db"), QStringLiteral("devices"));
    // If the refusal could not be set up, the test stops here, and a successful exchange is not
    // mistaken for an error of the library.
    QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
    // Which error is given is left open; only a positive result would mean success.
    QVERIFY(Telvo_Client_ChangedDeviceByWnd(1, 2) <= 0);
    // Window 0 is checked too, though it takes no part in the exchange.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Telvo_Client_GetDeviceIDByWnd(i), m_device[i]);
        QCOMPARE(windowOf(m_device[i]), i);
    }
}

void TelvoWindowsTest::roundRobinMovesDevicesThroughWindows()
{
    QCOMPARE(Telvo_Client_RoundRobin(4), int(TELVO_ERR_FAILED)); // 3 devices only
    QCOMPARE(Telvo_Client_SetRoundRobinTime(5), int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(Telvo_Client_SetRoundRobinTime(10), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetRoundRobinTime(), 10);
    // Only events of the round started next may satisfy the waits below.
    m_events.clear();
    QCOMPARE(Telvo_Client_RoundRobin(1), int(TELVO_OK));
    // Builds a condition for one device. The inner function copies the id, as it is used after
    // robinOf has returned. The window number, 36, is found in dataValue.
    const auto robinOf = [](long device) {
        return [device](const TelvoEvent& e) {
            return e.is(WindowEvent::RoundRobin) && e.device == device && e.dataValue == 36;
        };
    };
    QVERIFY(m_events.waitFor(robinOf(m_device[0])));
    QVERIFY(waitForPictures(*m_robin, 3));
    // Compared with stream 0, unlike windows 0 to 2, because round robin plays that stream here.
    QVERIFY(blockAgreement(m_robin->lastFrame(), reference(m_sim, 0, 0)) > 0.8);
    // Confirms that the window reports the same stream the picture was compared with.
    QCOMPARE(Telvo_Client_GetWndStreamType(36), 0);
    // One period later the next device plays there.
    QVERIFY(m_events.waitFor(robinOf(m_device[1]), 20000));
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(m_robin->lastFrame(), reference(m_sim, 1, 0)) > 0.8,
                             30000);

    // Read before stopping, so that a clearing done during the calls below is counted.
    const int cleared = m_robin->clearedCount();
    QCOMPARE(Telvo_Client_RoundRobin(-1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_StopAllPreviewForRobin(), int(TELVO_OK));
    QTRY_VERIFY_WITH_TIMEOUT(m_robin->clearedCount() > cleared, 30000);
    // The one stream left at the second device is that of window 1; the one round robin opened has
    // to be gone.
    QTRY_COMPARE_WITH_TIMEOUT(emulatorStreams(m_sim, 1).size(), 1, 30000);
    QCOMPARE(Telvo_Client_GetWndPlayState(36), 0);
}

void TelvoWindowsTest::soundAndTalkFailCleanlyWithoutDevices()
{
    QCOMPARE(Telvo_Client_SetSoundVolume(0, 50, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_OpenSound(20), int(TELVO_ERR_FAILED)); // no device in window 20
    // The expected result depends on the machine: with an output device the sound must open,
    // without one it must fail.
    const bool speaker = !QAudioDeviceInfo::defaultOutputDevice().isNull();
    QCOMPARE(Telvo_Client_OpenSound(0), speaker ? int(TELVO_OK) : int(TELVO_ERR_FAILED));
    // Closing succeeds even where opening failed just before.
    QCOMPARE(Telvo_Client_CloseSound(0), int(TELVO_OK));
    QVERIFY(windowStats(0).audioPackets > 0); // the device sends its audio all the same

    // The rest needs a machine without a microphone. The skip leaves the test here, after the
    // sound part has been checked.
    if (!QAudioDeviceInfo::defaultInputDevice().isNull())
        QSKIP("this machine has a microphone");
    m_events.clear();
    QCOMPARE(Telvo_Client_StartTalk(0), int(TELVO_ERR_FAILED));
    TelvoEvent e;
    // The failure is also reported as an event, which is copied into e so that its value can be
    // checked.
    QVERIFY(m_events.waitFor([](const TelvoEvent& ev) { return ev.is(DeviceEvent::TalkStarted); },
                             10000, &e));
    QCOMPARE(e.value, int(TELVO_ERR_OPEN_CHANNEL));
    // The emulator has seen no request, so the missing microphone was noticed before the device
    // was asked to talk.
    QCOMPARE(m_sim.control().requestCount(0, QStringLiteral("talk-start")), 0);
    // Stopping a talk that never began succeeds and still sends its event.
    QCOMPARE(Telvo_Client_StopTalk(0), int(TELVO_OK));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& ev) { return ev.is(DeviceEvent::TalkStopped) && ev.value > 0; }));
}

void TelvoWindowsTest::settingTheStoreRefusesFails_data()
{
    // The enum travels as int, since a column's type has to be known to Qt's meta-type system.
    QTest::addColumn<int>("setting");
    QTest::newRow("SetColorInfo") << int(WindowSetting::Color);
    QTest::newRow("SetWndPosInfo") << int(WindowSetting::Position);
    QTest::newRow("SetWndStreamType") << int(WindowSetting::StreamType);
    QTest::newRow("SetWndProportionType") << int(WindowSetting::Proportion);
    QTest::newRow("SetWndStatus") << int(WindowSetting::KeepState);
    QTest::newRow("SetRoundRobinTime") << int(WindowSetting::RobinTime);
}

// Each row tries one setter while the local store refuses to write. Two things are wanted
// together: the call reports failure, and the value can still be read back as set. Nothing is
// undone afterwards, so this runs last and uses a window no other test touches.
void TelvoWindowsTest::settingTheStoreRefusesFails()
{
    QFETCH(int, setting);
    const int window = 6; // no device plays there
    StoreRefusal refusal(QStringLiteral("TelvoLocal.db"), QStringLiteral("local_values"));
    QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
    int result = TELVO_OK;
    // What the program reads back: the value it set, which it goes on showing.
    bool readBack = true;
    switch (WindowSetting(setting)) {
    case WindowSetting::Color: {
        const Telvo_ColorInfo color = {30, 40, 50, 60};
        result = Telvo_Client_SetColorInfo(window, &color);
        Telvo_ColorInfo back = {};
        Telvo_Client_GetColorInfo(window, &back);
        readBack = std::memcmp(&back, &color, sizeof color) == 0;
        break;
    }
    case WindowSetting::Position: {
        result = Telvo_Client_SetWndPosInfo(window, {window, 0, 2048, 512, 1});
        Telvo_WndPosInfo back = {};
        readBack = Telvo_Client_GetWndPosInfo(window, &back) == TELVO_OK && back.x == 2048 &&
                   back.lock == 1;
        break;
    }
    case WindowSetting::StreamType:
        // Stream type 2 is not the default 1, so an ignored call would be noticed.
        result = Telvo_Client_SetWndStreamType(window, 2);
        readBack = Telvo_Client_GetWndStreamType(window) == 2;
        break;
    case WindowSetting::Proportion:
        result = Telvo_Client_SetWndProportionType(window, 2);
        readBack = Telvo_Client_GetWndProportionType(window) == 2;
        break;
    case WindowSetting::KeepState:
        // Keeping is already on at this point, so the call must fail even though the value does
        // not change.
        result = Telvo_Client_SetWndStatus(1);
        break;
    case WindowSetting::RobinTime:
        // Not the 10 that the round robin test has set, so reading 20 shows that this call took
        // effect.
        result = Telvo_Client_SetRoundRobinTime(20);
        readBack = Telvo_Client_GetRoundRobinTime() == 20;
        break;
    }
    // Any result that is not positive counts as failure; the number is printed if the check does
    // not hold.
    QVERIFY2(result <= 0, qPrintable(QString::number(result)));
    QVERIFY(readBack);
}

// Makes an application with a GUI, which the play surfaces need as widgets.
QTEST_MAIN(TelvoWindowsTest)
#include "tst_telvowindows.moc"
