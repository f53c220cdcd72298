// PTZ against the emulated camera: every command code reaches the device
// with its speed and parameters and moves the camera the right way, the
// picture follows the camera, presets are set, called and cleared, and a
// tour is built, run, stopped and cleared, with the answers 2/2.
#include "TelvoTestHelpers.h"
#include "TestPlaySurface.h"

#include <QtTest>

namespace {

QJsonObject lastPtzRequest(const DevsimProcess& sim)
{
    QJsonObject last;
    for (const QJsonValue& v : sim.control().requests(0)) {
        if (v.toObject().value("op").toString() == QLatin1String("ptz"))
            last = v.toObject();
    }
    return last;
}

double field(const QJsonObject& camera, const QString& name)
{
    return camera.value(name).toDouble();
}

} // namespace

class TelvoPtzTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void codesReachTheCamera_data();
    void codesReachTheCamera();
    void pictureFollowsTheCamera();
    void presetsSetCalledAndCleared();
    void tourRoundTrip();

private:
    QJsonObject camera() const { return m_sim.control().ptz(0, 0); }
    bool send(int code, int speed, int p1, int p2, int expectedFlag = 1);

    DevsimProcess m_sim{DevsimOptions(1, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    TelvoEventRecorder m_events;
    TestPlaySurface m_surface;
    long m_device = 0;
};

void TelvoPtzTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    m_device = addDevice(m_sim, 0);
    QVERIFY(m_device > 0);
    QCOMPARE(Telvo_Client_ReadAllData(4, 0), int(TELVO_OK));
    QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK)));
    m_surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_surface));
    QCOMPARE(Telvo_Client_CreatePlayWindow(0, m_surface.handle(), 0), int(TELVO_OK));
    // Home: zoomed in a little, so that zooming out moves too.
    QVERIFY(send(9, 8, 0, 5));
    QTRY_VERIFY_WITH_TIMEOUT(field(camera(), "zoom") > 2.0, 30000);
    QVERIFY(send(9, 8, 1, 5));
    QVERIFY(send(17, 5, 200, 5));
}

void TelvoPtzTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

bool TelvoPtzTest::send(int code, int speed, int p1, int p2, int expectedFlag)
{
    const auto answered = [this, code](const TelvoEvent& e) {
        return e.is(WindowEvent::PtzAnswered) && e.device == m_device && e.value == code;
    };
    const int before = m_events.count(answered);
    if (Telvo_Client_SendPTZCommand(0, code, speed, p1, p2) != TELVO_OK)
        return false;
    TelvoEvent e;
    return m_events.waitForCount(answered, before + 1, 10000, &e) && e.window == expectedFlag &&
           e.extra == 0;
}

void TelvoPtzTest::codesReachTheCamera_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QString>("first"); // the field that must change
    QTest::addColumn<int>("firstSign");
    QTest::addColumn<QString>("second"); // a second one (diagonals), or empty
    QTest::addColumn<int>("secondSign");
    QTest::newRow("up") << 0 << 5 << "tilt" << 1 << "" << 0;
    QTest::newRow("down") << 1 << 5 << "tilt" << -1 << "" << 0;
    QTest::newRow("left") << 2 << 8 << "pan" << -1 << "" << 0;
    QTest::newRow("right") << 3 << 1 << "pan" << 1 << "" << 0;
    QTest::newRow("up-left") << 4 << 6 << "tilt" << 1 << "pan" << -1;
    QTest::newRow("down-left") << 5 << 6 << "tilt" << -1 << "pan" << -1;
    QTest::newRow("up-right") << 6 << 6 << "tilt" << 1 << "pan" << 1;
    QTest::newRow("down-right") << 7 << 6 << "tilt" << -1 << "pan" << 1;
    QTest::newRow("zoom out") << 8 << 7 << "zoom" << -1 << "" << 0;
    QTest::newRow("zoom in") << 9 << 7 << "zoom" << 1 << "" << 0;
    QTest::newRow("focus near") << 10 << 4 << "focus" << -1 << "" << 0;
    QTest::newRow("focus far") << 11 << 4 << "focus" << 1 << "" << 0;
    QTest::newRow("iris open") << 12 << 4 << "iris" << 1 << "" << 0;
    QTest::newRow("iris close") << 13 << 4 << "iris" << -1 << "" << 0;
}

void TelvoPtzTest::codesReachTheCamera()
{
    QFETCH(int, code);
    QFETCH(int, speed);
    QFETCH(QString, first);
    QFETCH(int, firstSign);
    QFETCH(QString, second);
    QFETCH(int, secondSign);

    QVERIFY(send(19, 5, 200, 5)); // home
    const QJsonObject start = camera();
    // Press: stop flag 0 starts the move, with the speed given.
    QVERIFY(send(code, speed, 0, 5));
    QJsonObject req = lastPtzRequest(m_sim);
    QCOMPARE(req.value("code").toInt(), code);
    QCOMPARE(req.value("speed").toInt(), speed);
    QCOMPARE(req.value("param1").toInt(), 0);
    QCOMPARE(req.value("param2").toInt(), 5);
    QTRY_VERIFY_WITH_TIMEOUT((field(camera(), first) - field(start, first)) * firstSign > 0.05,
                             30000);
    // Release: the same code with stop flag 1 ends it.
    QVERIFY(send(code, speed, 1, 5));
    req = lastPtzRequest(m_sim);
    QCOMPARE(req.value("code").toInt(), code);
    QCOMPARE(req.value("param1").toInt(), 1);
    QVERIFY(camera().value("moves").toArray().isEmpty());
    const QJsonObject end = camera();
    QVERIFY((field(end, first) - field(start, first)) * firstSign > 0.05);
    if (!second.isEmpty())
        QVERIFY((field(end, second) - field(start, second)) * secondSign > 0.05);
}

void TelvoPtzTest::pictureFollowsTheCamera()
{
    QVERIFY(send(19, 5, 200, 5)); // home
    QCOMPARE(Telvo_Client_StartPreview(0, 1), int(TELVO_OK));
    QImage home;
    QVERIFY(home.loadFromData(m_sim.control().picturePng(0, 0, 1), "PNG"));
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(m_surface.lastFrame(), home) > 0.8, 60000);

    // Pan right until the camera shows another part of the field.
    QVERIFY(send(3, 8, 0, 5));
    QTRY_VERIFY_WITH_TIMEOUT(field(camera(), "pan") > 0.6, 30000);
    QVERIFY(send(3, 8, 1, 5));
    QImage moved;
    QVERIFY(moved.loadFromData(m_sim.control().picturePng(0, 0, 1), "PNG"));
    QVERIFY(blockAgreement(moved, home) < 0.5);
    QTRY_VERIFY_WITH_TIMEOUT(blockAgreement(m_surface.lastFrame(), moved) > 0.8, 60000);
    QVERIFY(blockAgreement(m_surface.lastFrame(), home) < 0.5);
}

void TelvoPtzTest::presetsSetCalledAndCleared()
{
    QVERIFY(send(19, 5, 200, 5)); // home
    QVERIFY(send(2, 8, 0, 5));
    QTRY_VERIFY_WITH_TIMEOUT(field(camera(), "pan") < -0.3, 30000);
    QVERIFY(send(2, 8, 1, 5));
    const QJsonObject left = camera();
    QVERIFY(send(17, 5, 3, 5)); // set preset 3 here

    QVERIFY(send(19, 5, 200, 5));
    QVERIFY(field(camera(), "pan") > field(left, "pan") + 0.2);
    QVERIFY(send(19, 5, 3, 5)); // go to preset 3
    QCOMPARE(field(camera(), "pan"), field(left, "pan"));
    QCOMPARE(field(camera(), "zoom"), field(left, "zoom"));

    QVERIFY(send(18, 5, 3, 5)); // clear preset 3
    m_events.clear();
    QVERIFY(send(19, 5, 3, 5, 0)); // refused: no such preset
    QVERIFY(send(18, 5, 3, 5, 0));
}

void TelvoPtzTest::tourRoundTrip()
{
    // Two presets: left and right of home.
    QVERIFY(send(19, 5, 200, 5));
    QVERIFY(send(2, 8, 0, 5));
    QTRY_VERIFY_WITH_TIMEOUT(field(camera(), "pan") < -0.3, 30000);
    QVERIFY(send(2, 8, 1, 5));
    QVERIFY(send(17, 5, 1, 5));
    const double pan1 = field(camera(), "pan");
    QVERIFY(send(19, 5, 200, 5));
    QVERIFY(send(3, 8, 0, 5));
    QTRY_VERIFY_WITH_TIMEOUT(field(camera(), "pan") > 0.3, 30000);
    QVERIFY(send(3, 8, 1, 5));
    QVERIFY(send(17, 5, 2, 5));
    const double pan2 = field(camera(), "pan");

    QVERIFY(send(30, 5, 1, 5));    // clear the tour
    QVERIFY(send(28, 5, 1, 5, 0)); // an empty tour does not start
    QVERIFY(send(26, 5, 1, 1));    // point: preset 1 for 1 s
    QVERIFY(send(26, 5, 2, 1));    // point: preset 2 for 1 s
    QVERIFY(send(26, 5, 9, 1, 0)); // no preset 9: refused
    QCOMPARE(camera().value("tour").toArray().size(), 2);

    QVERIFY(send(28, 5, 1, 5)); // start: reported with code 28
    QVERIFY(camera().value("tourRunning").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(field(camera(), "pan"), pan2, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(field(camera(), "pan"), pan1, 30000);
    QVERIFY(send(29, 5, 0, 5)); // stop: reported with code 29
    QVERIFY(!camera().value("tourRunning").toBool());

    QVERIFY(send(27, 5, 2, 10)); // delete the point of preset 2
    QCOMPARE(camera().value("tour").toArray().size(), 1);
    QVERIFY(send(30, 5, 1, 5));
    QVERIFY(camera().value("tour").toArray().isEmpty());
}

QTEST_MAIN(TelvoPtzTest)
#include "tst_telvoptz.moc"
