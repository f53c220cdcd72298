// Connection faults against a real emulator: a stopped or silent emulator
// makes its devices offline, a restarted one is reconnected without any call,
// wrong credentials are not retried in a storm, a new name alone does not cut
// a working connection, and scripted faults of one device give error events
// without disturbing another.
#include "TelvoTestHelpers.h"

#include <QtTest>

// Qt Test runs the slots in declaration order, and they share one library session, one recorder
// and the devices m_a and m_b. A case clears the recorder before it acts, so that its waits are
// not met by events of an earlier case, and a case that breaks a connection waits for the new
// login before it ends, because the next one starts from logged-in devices.
class TelvoConnectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void stoppedEmulatorGoesOfflineAndComesBack();
    void silentEmulatorGoesOffline();
    void refusedLoginIsNotRetried_data();
    void refusedLoginIsNotRetried();
    void editOfALoggedInDevice_data();
    void editOfALoggedInDevice();
    void faultOfOneDeviceLeavesTheOtherAlone_data();
    void faultOfOneDeviceLeavesTheOtherAlone();

private:
    // True once a fresh get on this device succeeds with a record of the exact size. It never
    // clears the recorder.
    bool getWorks(long device);

    DevsimProcess m_sim{DevsimOptions(2, 1)};
    // A second emulator with its own password, so that refused logins touch neither m_a nor m_b.
    DevsimProcess m_locked{DevsimOptions(1, 1).withPassword(QStringLiteral("secret"))};
    // Created in initTestCase, after m_sim has started. It is given a pointer to m_sim, and the
    // reverse order of member destruction takes it down first.
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // The library holds its address as callback context from Init until UnInit in cleanupTestCase.
    TelvoEventRecorder m_events;
    long m_a = 0;
    long m_b = 0;
};

void TelvoConnectionTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY2(m_locked.start(), qPrintable(m_locked.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim, 2000);
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    m_a = addDevice(m_sim, 0);
    m_b = addDevice(m_sim, 1);
    QVERIFY(m_a > 0 && m_b > 0);
    QVERIFY(m_events.waitFor(loginState(m_a, TELVO_LOGIN_OK)));
    QVERIFY(m_events.waitFor(loginState(m_b, TELVO_LOGIN_OK)));
}

void TelvoConnectionTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

bool TelvoConnectionTest::getWorks(long device)
{
    // Callers still need what is already recorded, such as a failed answer of the other device or
    // the state events they count, so the answer is recognised by number instead of by clearing.
    // With 2 answers recorded, only a third one ends the wait.
    const int before =
        m_events.count(configAnswer(device, ConfigEvent::Record, ConfigType::NetDAS));
    // Type 3 has to be the code of the NetDAS that the matcher looks for. No buffer is passed,
    // since the record is read from the event.
    Telvo_Client_GetDeviceConfig(device, 0, 3, nullptr, 0, -1);
    TelvoEvent e;
    return m_events.waitForCount(configAnswer(device, ConfigEvent::Record, ConfigType::NetDAS),
                                 before + 1, 15000, &e) &&
           e.extra == TELVO_OK && e.data.size() == 264;
}

void TelvoConnectionTest::stoppedEmulatorGoesOfflineAndComesBack()
{
    // Drops the logins recorded by initTestCase, which would otherwise satisfy the login waits
    // after the restart.
    m_events.clear();
    QVERIFY(m_sim.stop());
    // The device closes its connections when it stops: noticed at once, and
    // in any case within 5 s.
    QVERIFY(m_events.waitFor(offline(m_a), 5000));
    QVERIFY(m_events.waitFor(offline(m_b), 5000));
    Telvo_DeviceInfoRecord record = {};
    // The state kept by the library has to agree with the events it sent, here and again after the
    // reconnection.
    QCOMPARE(Telvo_Client_GetDeviceInfo(m_a, &record), int(TELVO_OK));
    QCOMPARE(record.onlineState, 0);

    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(m_events.waitFor(loginState(m_a, TELVO_LOGIN_OK), 30000));
    QVERIFY(m_events.waitFor(loginState(m_b, TELVO_LOGIN_OK), 30000));
    QCOMPARE(Telvo_Client_GetDeviceInfo(m_a, &record), int(TELVO_OK));
    QCOMPARE(record.onlineState, 1);
    QCOMPARE(record.loginState, int(TELVO_LOGIN_OK));
}

void TelvoConnectionTest::silentEmulatorGoesOffline()
{
    m_events.clear();
    m_sim.suspend();
    // No close, no answer: the keep-alive notices the silence.
    const bool noticed = m_events.waitFor(offline(m_a), 20000);
    // Resumed before the result is checked: a failing QVERIFY leaves the function at once and
    // would leave the emulator suspended for the later cases.
    m_sim.resume();
    QVERIFY(noticed);
    QVERIFY(m_events.waitFor(loginState(m_a, TELVO_LOGIN_OK), 30000));
}

void TelvoConnectionTest::refusedLoginIsNotRetried_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    // 0 lets the device judge the credentials itself; another value is scripted as its answer to
    // the login.
    QTest::addColumn<int>("scriptedResult");
    QTest::addColumn<int>("state");
    QTest::newRow("wrong password") << "admin"
                                    << "wrong" << 0 << int(TELVO_LOGIN_PASSWORD_ERROR);
    QTest::newRow("unknown user") << "nobody"
                                  << "secret" << 0 << int(TELVO_LOGIN_USER_ERROR);
    // The credentials are right here, so the refusal can only come from the scripted -27.
    QTest::newRow("account locked by the device")
        << "admin"
        << "secret" << -27 << int(TELVO_LOGIN_USER_LOCKED);
}

// Adds a device whose login is refused, checks that the emulator saw a single attempt, then
// corrects the credentials and removes the device again. Each row uses the same address.
void TelvoConnectionTest::refusedLoginIsNotRetried()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, scriptedResult);
    QFETCH(int, state);

    devsim::ControlClient control = m_locked.control();
    // The emulator's own request log counts the attempts below, so logins of earlier rows must be
    // gone.
    QVERIFY(control.clearRequests(0));
    if (scriptedResult != 0) {
        devsim::ScriptedAnswer locked;
        locked.op = QStringLiteral("login");
        locked.hasResult = true;
        locked.result = scriptedResult;
        // The script has to be in place before the device is added, and it must be used up by the
        // first login: the edit below sends the same credentials and expects to get in.
        QVERIFY(control.script(0, locked));
    }
    m_events.clear();
    const QByteArray address = m_locked.addressKey(0).toUtf8();
    // Adding succeeds even though the login will be refused; the refusal arrives later as a login
    // state event.
    QVERIFY(Telvo_Client_AddDeviceByID(address.constData(), user.toUtf8().constData(),
                                       password.toUtf8().constData(), 0, "", 0) > 0);
    Telvo_DeviceInfoRecord record = {};
    QCOMPARE(Telvo_Client_GetDeviceByID(address.constData(), &record), int(TELVO_OK));
    const long device = record.deviceId;
    QVERIFY(m_events.waitFor(loginState(device, state)));
    QCOMPARE(Telvo_Client_GetDeviceInfo(device, &record), int(TELVO_OK));
    QCOMPARE(record.loginState, state);

    // Twice the first reconnection delay (0.5 s, +20 %): a library that took a refusal
    // for any other failure would have tried again by now.
    QTest::qWait(2 * 600);
    QCOMPARE(control.requestCount(0, QStringLiteral("login")), 1);

    // Right credentials: the library tries again at once and gets in.
    QCOMPARE(Telvo_Client_EditDeviceByID(address.constData(), "admin", "secret", "", 0),
             int(TELVO_OK));
    QVERIFY(m_events.waitFor(loginState(device, TELVO_LOGIN_OK)));

    m_events.clear();
    QCOMPARE(Telvo_Client_RemoveDeviceByID(address.constData(), 0), int(TELVO_OK));
    // The next row adds this address again, so the row ends only when the removal has been
    // reported.
    QVERIFY(m_events.waitFor(
        [&](const TelvoEvent& e) { return e.is(DeviceEvent::Removed) && e.device == device; }));
}

void TelvoConnectionTest::editOfALoggedInDevice_data()
{
    QTest::addColumn<QString>("user");
    // False passes a null pointer, meaning no password was given; true passes an empty string,
    // which counts as one.
    QTest::addColumn<bool>("givesPassword");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("logsInAnew");
    QTest::newRow("new name only keeps the connection")
        << "admin" << false << "Entrance" << int(TELVO_OK) << false;
    QTest::newRow("password given again logs in anew")
        << "admin" << true << "" << int(TELVO_OK) << true;
    QTest::newRow("new user without a password is refused")
        << "operator" << false << "" << int(TELVO_ERR_INVALID_PASSWORD) << false;
}

// A new login is proved by the device's request log, an untouched connection by the absence of
// both state events and login requests.
void TelvoConnectionTest::editOfALoggedInDevice()
{
    QFETCH(QString, user);
    QFETCH(bool, givesPassword);
    QFETCH(QString, name);
    QFETCH(int, result);
    QFETCH(bool, logsInAnew);

    devsim::ControlClient control = m_sim.control();
    QVERIFY(control.clearRequests(1));
    m_events.clear();
    const QByteArray address = m_sim.addressKey(1).toUtf8();
    QCOMPARE(Telvo_Client_EditDeviceByID(address.constData(), user.toUtf8().constData(),
                                         givesPassword ? "" : nullptr, name.toUtf8().constData(),
                                         0),
             result);
    if (logsInAnew) {
        // Polled, because the login reaches the device some time after the edit call has returned.
        QTRY_COMPARE_WITH_TIMEOUT(control.requestCount(1, QStringLiteral("login")), 1, 10000);
        QVERIFY(getWorks(m_b));
    } else {
        // Long enough for a reconnection to have begun and reported itself.
        QVERIFY(getWorks(m_b));
        QTest::qWait(500);
        QCOMPARE(m_events.count([this](const TelvoEvent& e) {
            return e.is(DeviceEvent::State) && e.device == m_b;
        }),
                 0);
        // The device is asked as well: the event count alone would miss a login that the library
        // had not reported.
        QCOMPARE(control.requestCount(1, QStringLiteral("login")), 0);
    }
    Telvo_DeviceInfoRecord record = {};
    QCOMPARE(Telvo_Client_GetDeviceInfo(m_b, &record), int(TELVO_OK));
    QCOMPARE(record.loginState, int(TELVO_LOGIN_OK));
    // Rows without a name, and refused edits, have no new name to compare.
    if (!name.isEmpty() && result == TELVO_OK)
        QCOMPARE(QString::fromUtf8(record.name), name);
}

void TelvoConnectionTest::faultOfOneDeviceLeavesTheOtherAlone_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("result");
    // A missing answer fails only the request, while a malformed frame or a close also costs the
    // connection, so those rows expect offline and then a new login.
    QTest::addColumn<bool>("dropsConnection");
    QTest::newRow("no answer") << "noAnswer" << int(TELVO_ERR_TIMEOUT) << false;
    QTest::newRow("malformed frame") << "malformed" << int(TELVO_ERR_CONNECT_SERVER) << true;
    QTest::newRow("closed connection") << "close" << int(TELVO_ERR_OFFLINE) << true;
}

void TelvoConnectionTest::faultOfOneDeviceLeavesTheOtherAlone()
{
    QFETCH(QString, fault);
    QFETCH(int, result);
    QFETCH(bool, dropsConnection);

    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("config-get");
    // Type 5 is the NetEmail awaited below. getWorks asks for type 3, so its answers cannot be
    // taken for the faulty one.
    answer.type = 5;
    answer.noAnswer = fault == QLatin1String("noAnswer");
    answer.malformed = fault == QLatin1String("malformed");
    answer.close = fault == QLatin1String("close");
    QVERIFY(m_sim.control().script(0, answer));

    m_events.clear();
    Telvo_Client_GetDeviceConfig(m_a, 0, 5, nullptr, 0, -1);
    // The other device answers meanwhile.
    QVERIFY(getWorks(m_b));
    TelvoEvent e;
    // The answer may already have arrived while getWorks was waiting for the other device; it is
    // still in the recorder.
    QVERIFY(
        m_events.waitFor(configAnswer(m_a, ConfigEvent::Record, ConfigType::NetEmail), 15000, &e));
    QCOMPARE(e.extra, result);
    QVERIFY(e.data.isEmpty());
    QVERIFY(m_events.waitFor(configError(m_a, ConfigType::NetEmail, 0)));
    // The device has to be logged in again before getWorks(m_a) can succeed.
    if (dropsConnection) {
        QVERIFY(m_events.waitFor(offline(m_a)));
        QVERIFY(m_events.waitFor(loginState(m_a, TELVO_LOGIN_OK), 30000));
    }
    // Nothing was cleared since the get was sent, so this covers the whole time from fault to
    // recovery.
    QCOMPARE(m_events.count(offline(m_b)), 0);
    QVERIFY(getWorks(m_a));
    QVERIFY(getWorks(m_b));
}

QTEST_GUILESS_MAIN(TelvoConnectionTest)
#include "tst_telvoconnection.moc"
