// The address dialog against the real device library and the emulator: a device the
// LAN search has not found cannot be changed; a change with the right password moves
// the device and the client follows; a wrong password keeps the dialog open; only
// complete, consistent addresses are sent; the automatic address fills the fields;
// answers for another device are ignored.
#include "DeviceListFixture.h"
#include "OperationLog.h"

#include "devicelist/CModifyDeviceIP.h"

#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "QueuedSignalSpy.h"

#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Drives a CModifyDeviceIP dialog through its named child widgets while an emulator plays two
// devices. For each test init() starts the emulator, logs in to the client, runs the LAN search,
// adds device 1 and creates the dialog; cleanup() takes this down in reverse. Device 0 is found by
// the search but never added, so device 1 is the one whose address can be changed. A test calls
// openFor(), types into the fields and clicks a button, then reads the outcome from the shared
// message box, the dialog's visibility and the emulator's own status.
class ModifyDeviceIpTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void deviceNotOnTheLanCannotBeChanged();
    void movesTheDeviceWithTheRightPassword_data();
    void movesTheDeviceWithTheRightPassword();
    void wrongPasswordKeepsTheDialogOpen();
    void refusedAddresses_data();
    void refusedAddresses();
    void automaticAddressFillsTheFields();
    void answersForAnotherDeviceAreIgnored();

private:
    QString inBlock(int host) const;
    QString statusAddress(int device) const;
    void openFor(int device);
    // Looks a widget up by type and object name. A missing one ends the whole program through
    // qFatal, so callers can use the result without a null check; renaming a widget in the dialog
    // breaks the tests here.
    template <typename T> T* child(const char* name) const
    {
        T* w = m_dialog->findChild<T*>(name);
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    // Clears the field first because the dialog may have filled it already, then sends single key
    // events so that the field's own input handling takes part, as it does for a user.
    void type(const char* field, const QString& text)
    {
        QLineEdit* e = child<QLineEdit>(field);
        e->clear();
        QTest::keyClicks(e, text);
    }
    // The message box is a single instance that outlives each test, so its text would carry over;
    // init() empties it to keep an old message from satisfying a wait.
    QString toast() const { return FancyMessageBox::instance()->text(); }

    QTemporaryDir m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<QWidget> m_parent;
    // Owned by m_parent as its QObject child; cleanup() only sets the pointer to null after the
    // parent has deleted the dialog.
    CModifyDeviceIP* m_dialog = nullptr;
    // The library's id of device 1, read back by key in init().
    long m_device = 0;
};

void ModifyDeviceIpTest::initTestCase()
{
    overrideProgramDir(m_programDir.path());
}

void ModifyDeviceIpTest::cleanupTestCase()
{
    // Runs while m_programDir still exists, since the member is removed only with the test object.
    overrideProgramDir(QString());
}

void ModifyDeviceIpTest::init()
{
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(2, 1).withPassword("Gate-42"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    CClient* client = CClient::Instance();
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    // The search fills the library's LAN records.
    client->searchLanDevices(3000);
    QTRY_COMPARE_WITH_TIMEOUT(client->lanModel()->rowCount(), 2, 30000);
    // Only device 1 is added. Its password is the one the emulator was started with.
    QVERIFY(client->addDevice(m_sim->deviceKey(1), "admin", "Gate-42", 0, m_sim->serial(1)) > 0);
    Telvo_Client_ReadAllData(4, 0);
    DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(m_sim->deviceKey(1).toUtf8().constData(), &record);
    m_device = record.deviceId;
    QVERIFY(m_device > 0);
    // The added device is the only row. Waiting for its login here keeps the tests from racing
    // with the connection.
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(0, CClient::DevStatus)->text(),
                              QStringLiteral("Logined"), 30000);
    m_parent = std::make_unique<QWidget>();
    m_dialog = new CModifyDeviceIP(m_parent.get());
    FancyMessageBox::instance()->setText(QString());
}

void ModifyDeviceIpTest::cleanup()
{
    // The order matters: the dialog goes while the client still exists, then the client, then the
    // environment that was built on the emulator's pointer, and the emulator last.
    m_parent.reset();
    m_dialog = nullptr;
    CClient::Uninstance();
    m_env.reset();
    m_sim.reset();
}

QString ModifyDeviceIpTest::inBlock(int host) const
{
    const quint32 base = QHostAddress(m_sim->address(0)).toIPv4Address() & ~0xffu;
    return QHostAddress(base + quint32(host)).toString();
}

// Asks the emulator over its control interface, so the answer does not depend on what the client
// or the library believes. An index past the list gives an empty string.
QString ModifyDeviceIpTest::statusAddress(int device) const
{
    const QJsonArray devices = m_sim->control().status().value("devices").toArray();
    return devices.at(device).toObject().value("address").toString();
}

// The key is set before the dialog is shown. A failing QVERIFY leaves only this helper: the
// failure is recorded, but the calling test goes on.
void ModifyDeviceIpTest::openFor(int device)
{
    m_dialog->setDeviceKey(m_sim->serial(device), m_sim->mac(device));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

void ModifyDeviceIpTest::deviceNotOnTheLanCannotBeChanged()
{
    m_dialog->setDeviceKey("0123456789ab", "000000000000");
    m_dialog->show();
    QVERIFY(!child<QToolButton>("toolButtonModify")->isEnabled());
    QVERIFY(!child<QToolButton>("toolButtonAutoGetAddress")->isEnabled());
    QVERIFY(child<QLabel>("labelNotFound")->isVisible());
    QCOMPARE(child<QLabel>("labelNotFound")->text(),
             QStringLiteral("Device not found on the LAN, search again"));
    // A device the search found but the client has not added cannot be changed either.
    m_dialog->hide();
    openFor(0);
    QVERIFY(!child<QToolButton>("toolButtonModify")->isEnabled());
}

void ModifyDeviceIpTest::movesTheDeviceWithTheRightPassword_data()
{
    QTest::addColumn<int>("host");
    QTest::addColumn<bool>("threeDigits"); // every group typed with three digits
    QTest::newRow("as the address is written") << 250 << false;
    // Host 9 is a strict choice: 009 is no octal number, so a parser that takes a leading zero for
    // octal would fail on this row.
    QTest::newRow("each group with three digits, as the field's mask shows")
        << 9 << true; // host 009
}

void ModifyDeviceIpTest::movesTheDeviceWithTheRightPassword()
{
    QFETCH(int, host);
    QFETCH(bool, threeDigits);
    const auto typed = [threeDigits](const QString& address) {
        if (!threeDigits)
            return address;
        QStringList groups = address.split(QLatin1Char('.'));
        for (QString& g : groups)
            g = g.rightJustified(3, QLatin1Char('0'));
        return groups.join(QLatin1Char('.'));
    };
    openFor(1);
    const QString from = m_sim->address(1);
    // The dialog fills in the current address and the user name, but leaves the password for the
    // user to type.
    QCOMPARE(child<QLineEdit>("lineEditIPAddress")->text(), from);
    QCOMPARE(child<QLineEdit>("lineEditName")->text(), QStringLiteral("admin"));
    QCOMPARE(child<QLineEdit>("lineEditPassword")->text(), QString());
    const QString to = inBlock(host);
    type("lineEditIPAddress", typed(to));
    type("lineEditNetMask", typed("255.255.255.0"));
    type("lineEditDefaultGateWay", typed(inBlock(1)));
    type("lineEditPassword", "Gate-42");
    child<QToolButton>("toolButtonModify")->click();
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Modify device's IP success!"), 30000);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(statusAddress(1), to);
    CClient* client = CClient::Instance();
    // The address is awaited before the status: the row already read "Logined" before the change,
    // so the status alone would prove nothing.
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(0, CClient::DevAddress)->text(),
                              QStringLiteral("%1:%2").arg(to).arg(m_sim->port()), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(0, CClient::DevStatus)->text(),
                              QStringLiteral("Logined"), 30000);
    QStringList texts;
    // Exactly one entry with code 25 must name both the old and the new address. The password
    // check applies to entries of every code.
    for (const Telvo_LogInfo& e : operationLogSinceStart()) {
        if (e.code == 25)
            texts << QString::fromUtf8(e.text);
        QVERIFY(!QByteArray(e.text).contains("Gate-42"));
    }
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().contains(from) && texts.first().contains(to), qPrintable(texts.first()));
    // The next showing starts without the password.
    m_dialog->show();
    QCOMPARE(child<QLineEdit>("lineEditPassword")->text(), QString());
}

void ModifyDeviceIpTest::wrongPasswordKeepsTheDialogOpen()
{
    openFor(1);
    type("lineEditIPAddress", inBlock(250));
    type("lineEditNetMask", "255.255.255.0");
    type("lineEditDefaultGateWay", inBlock(1));
    // Differs from the real password only in the case of its first letter. The addresses are
    // valid, so the refusal can come only from the login data.
    type("lineEditPassword", "gate-42");
    child<QToolButton>("toolButtonModify")->click();
    QTRY_COMPARE_WITH_TIMEOUT(
        toast(), QStringLiteral("Modify device's IP failed!User name or Password error!"), 30000);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(statusAddress(1), m_sim->address(1));
}

void ModifyDeviceIpTest::refusedAddresses_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("gatewayHost");
    QTest::addColumn<QString>("text");
    QTest::newRow("incomplete") << "127.0."
                                << "255.255.255.0" << 1
                                << "Please enter a complete IP address, mask and gateway!";
    // The ones of a mask must be contiguous; here a zero byte stands between two bytes of ones.
    QTest::newRow("mask 255.0.255.0") << ""
                                      << "255.0.255.0" << 1 << "The subnet mask is not valid!";
    QTest::newRow("broadcast") << "255"
                               << "255.255.255.0" << 1
                               << "The IP address is the subnet's network or broadcast address!";
    // This mask splits the block at 128: the address, host 20, lies in 0 to 127 and the gateway,
    // host 200, in 128 to 255.
    QTest::newRow("gateway outside")
        << ""
        << "255.255.255.128" << 200 << "The gateway is not in the subnet of the IP address!";
}

void ModifyDeviceIpTest::refusedAddresses()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(int, gatewayHost);
    QFETCH(QString, text);
    openFor(1);
    // Empties the emulator's record of requests so that the count at the end covers this row's
    // click alone.
    QVERIFY(m_sim->control().clearRequests(1));
    // "" : an address of the block; "255": its broadcast; else as typed.
    const QString address = ip.isEmpty() ? inBlock(20) : ip == "255" ? inBlock(255) : ip;
    type("lineEditIPAddress", address);
    type("lineEditNetMask", mask);
    type("lineEditDefaultGateWay", inBlock(gatewayHost));
    type("lineEditPassword", "Gate-42");
    // Attached before the click, so that an answer arriving at once is counted too.
    QueuedSignalSpy answers(CClient::Instance(), &CClient::updateModifyDeviceIPResult);
    child<QToolButton>("toolButtonModify")->click();
    // Compared without waiting: the refusal has to be shown within the click itself.
    QCOMPARE(toast(), text);
    // A change would go out as the button is clicked; its answer would follow at once.
    QTest::qWait(100);
    QCOMPARE(answers.count(), 0); // nothing was sent
    QCOMPARE(m_sim->control().requestCount(1, "modify-ip"), 0);
    QVERIFY(m_dialog->isVisible());
}

void ModifyDeviceIpTest::automaticAddressFillsTheFields()
{
    openFor(1);
    child<QToolButton>("toolButtonAutoGetAddress")->click();
    // The button stays off while the request is pending and comes back with the answer.
    QVERIFY(!child<QToolButton>("toolButtonAutoGetAddress")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Get ip success!"), 30000);
    QVERIFY(child<QToolButton>("toolButtonAutoGetAddress")->isEnabled());
    const QString proposed = child<QLineEdit>("lineEditIPAddress")->text();
    // Only the network part is compared, because the host number is the emulator's choice.
    QCOMPARE(QHostAddress(proposed).toIPv4Address() & ~0xffu,
             QHostAddress(m_sim->address(0)).toIPv4Address() & ~0xffu);
    QCOMPARE(child<QLineEdit>("lineEditNetMask")->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(statusAddress(1), m_sim->address(1)); // a proposal moves nothing

    // Makes device 1 answer the automatic address request with result 0, the case in which no
    // address is proposed.
    devsim::ScriptedAnswer none;
    none.op = "auto-address";
    none.hasResult = true;
    none.result = 0;
    QVERIFY(m_sim->control().script(1, none));
    // A recognisable address: if the failed request wrote to the field, the last comparison would
    // see it.
    type("lineEditIPAddress", inBlock(77));
    child<QToolButton>("toolButtonAutoGetAddress")->click();
    QTRY_COMPARE_WITH_TIMEOUT(toast(), QStringLiteral("Please modify ip by hand!"), 30000);
    QCOMPARE(child<QLineEdit>("lineEditIPAddress")->text(), inBlock(77));
}

void ModifyDeviceIpTest::answersForAnotherDeviceAreIgnored()
{
    openFor(1);
    // Device 1 stays silent on the change, which leaves the dialog waiting while the foreign
    // answer is delivered.
    devsim::ScriptedAnswer silent;
    silent.op = "modify-ip";
    silent.noAnswer = true;
    QVERIFY(m_sim->control().script(1, silent));
    type("lineEditIPAddress", inBlock(250));
    type("lineEditNetMask", "255.255.255.0");
    type("lineEditDefaultGateWay", inBlock(1));
    type("lineEditPassword", "Gate-42");
    child<QToolButton>("toolButtonModify")->click();
    // An id that differs from the dialog's device. The message box is still empty from init(), so
    // a reaction to this answer would show in its text.
    emit CClient::Instance()->updateModifyDeviceIPResult(m_device + 100, 1);
    QCOMPARE(toast(), QString());
    QVERIFY(m_dialog->isVisible());
    // The device's own answer (none came: 0 after the deadline) is taken.
    QTRY_COMPARE_WITH_TIMEOUT(
        toast(), QStringLiteral("Modify device's IP failed!The device isn't existing!"), 30000);
}

QTEST_MAIN(ModifyDeviceIpTest)
#include "tst_modifydeviceip.moc"
