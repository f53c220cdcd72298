// "Add Device" against the real device library: the cloud-ID checks, the key it
// builds, the operation-log entry 29, and the texts of refused adds.
#include "OperationLog.h"
#include "devicelist/CAddDeviceDlg.h"

#include "core/CClient.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "StoreRefusal.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using telvo::LogCode;

// Each data row runs on its own: init builds a new library environment and client, the row's test
// fills and accepts one dialog, and cleanup takes both down again. The outcome is read in four
// places: the dialog, the shared message box, the client's device model and the operation log.
class AddDeviceDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    // Qt Test pairs these by name: cloudIdTable_data supplies the rows that cloudIdTable fetches,
    // so the two must be renamed together.
    void cloudIdTable_data();
    void cloudIdTable();
    void refusedAddKeepsTheInput_data();
    void refusedAddKeepsTheInput();

private:
    QStringList logTexts(LogCode code) const;
    void fill(CAddDeviceDlg& dialog, const QString& typedId, const QString& user,
              const QString& password);

    // Must outlive the client, which works on the library set up by this environment; init and
    // cleanup keep that order.
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void AddDeviceDlgTest::init()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    CClient::Instance();
    // The message box is one shared instance. Without this a text left by an earlier row could
    // satisfy the comparison of the next one.
    FancyMessageBox::instance()->setText(QString());
}

void AddDeviceDlgTest::cleanup()
{
    // Reverse order of init: the client goes while its environment still stands.
    CClient::Uninstance();
    m_env.reset();
}

QStringList AddDeviceDlgTest::logTexts(LogCode code) const
{
    return operationLogTextsSinceStart(code);
}

void AddDeviceDlgTest::fill(CAddDeviceDlg& dialog, const QString& typedId, const QString& user,
                            const QString& password)
{
    // Typed, so the field's validator and length limit act as for the operator.
    QTest::keyClicks(dialog.findChild<QLineEdit*>("CloudID"), typedId);
    // The names must match the dialog's object names. setText is enough here because no typing
    // rule of these two fields is under test.
    dialog.findChild<QLineEdit*>("UserName")->setText(user);
    dialog.findChild<QLineEdit*>("Password")->setText(password);
}

// The accepted lengths are 10, 12 and 16 hex digits; the rows between them (9, 11, 14) pin the
// gaps. The key is the ID as the field holds it, an underscore and twelve zeros, so ten digits
// give a key of 23 characters. A refused row leaves the key empty.
void AddDeviceDlgTest::cloudIdTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("message"); // empty: added, the dialog closes
    QTest::addColumn<QString>("key");
    const QString wrong = QStringLiteral("Wrong serial format!");
    QTest::newRow("9 digits") << "123456789"
                              << "admin" << wrong << "";
    QTest::newRow("10 digits") << "123456789a"
                               << "admin"
                               << ""
                               << "123456789a_000000000000";
    QTest::newRow("11 digits") << "123456789ab"
                               << "admin" << wrong << "";
    QTest::newRow("12 digits") << "123456789abc"
                               << "admin"
                               << ""
                               << "123456789abc_000000000000";
    QTest::newRow("14 digits") << "123456789abcde"
                               << "admin" << wrong << "";
    // Every row is added with an empty password, as cloudIdTable passes a null string. This one
    // also shows that capitals stay capitals in the key.
    QTest::newRow("16 digits, empty password") << "0123456789ABCDEF"
                                               << "admin"
                                               << ""
                                               << "0123456789ABCDEF_000000000000";
    // The last digit never gets into the field, so the remaining sixteen are valid and give the
    // same key as the row before.
    QTest::newRow("17 typed: the field takes 16") << "0123456789ABCDEF1"
                                                  << "admin"
                                                  << ""
                                                  << "0123456789ABCDEF_000000000000";
    // Ten keys are pressed, but the Z is dropped and nine digits are left, which is too short.
    QTest::newRow("a non-hex character is not taken") << "123456789Z"
                                                      << "admin" << wrong << "";
    QTest::newRow("empty user") << "123456789a"
                                << ""
                                << "User name is Empty!"
                                << "";
    // Both checks would fail here, so the message shown tells which one runs first.
    QTest::newRow("both wrong: the serial first") << "12345"
                                                  << "" << wrong << "";
}

// The dialog is shown, not run with exec(), so click() returns here and the result can be read at
// once.
void AddDeviceDlgTest::cloudIdTable()
{
    QFETCH(QString, typed);
    QFETCH(QString, user);
    QFETCH(QString, message);
    QFETCH(QString, key);
    CAddDeviceDlg dialog;
    dialog.show();
    fill(dialog, typed, user, QString());
    dialog.findChild<QPushButton*>("AcceptBtn")->click();

    QStandardItemModel* devices = CClient::Instance()->deviceModel();
    if (message.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(devices->rowCount(), 1);
        QCOMPARE(devices->item(0, CClient::DevCloudId)->data(CClient::kRoleData1).toString(), key);
        QCOMPARE(logTexts(LogCode::DeviceAddedByCloud).size(), 1);
        QVERIFY2(logTexts(LogCode::DeviceAddedByCloud).first().contains("Success"),
                 qPrintable(logTexts(LogCode::DeviceAddedByCloud).first()));
        // Zeroed first, so a lookup that finds nothing and writes nothing leaves deviceId at 0 and
        // fails the next check.
        DeviceInfoRecord record = {};
        Telvo_Client_GetDeviceByID(key.toUtf8().constData(), &record);
        QVERIFY(record.deviceId > 0);
        QCOMPARE(QByteArray(record.userName), user.toUtf8());
    } else {
        QVERIFY(dialog.isVisible());
        QCOMPARE(FancyMessageBox::instance()->text(), message);
        QCOMPARE(devices->rowCount(), 0);
        // Input stopped by the dialog's own checks leaves no log entry, unlike an add that gets
        // past them and is then refused (see refusedAddKeepsTheInput).
        QCOMPARE(logTexts(LogCode::DeviceAddedByCloud), QStringList());
    }
}

void AddDeviceDlgTest::refusedAddKeepsTheInput_data()
{
    QTest::addColumn<int>("existing"); // devices there before
    QTest::addColumn<bool>("sameSerial");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("storeRefuses"); // the library's device store takes no write
    QTest::newRow("already added") << 1 << true << "Device is exist!" << false;
    // The 36 serials count up from zero and none equals the typed one, so the refusal can only
    // come from the limit.
    QTest::newRow("36 devices") << 36 << false << "Only supports 36 channels!" << false;
    QTest::newRow("the store refuses the device (0)") << 0 << false << "Failed" << true;
}

void AddDeviceDlgTest::refusedAddKeepsTheInput()
{
    QFETCH(int, existing);
    QFETCH(bool, sameSerial);
    QFETCH(QString, message);
    QFETCH(bool, storeRefuses);
    const QString serial = QStringLiteral("00aa00bb00cc");
    for (int i = 0; i < existing; ++i) {
        // Twelve hex digits padded with zeros: i = 35 gives 000000000023.
        const QString s = sameSerial ? serial : QStringLiteral("%1").arg(i, 12, 16, QChar('0'));
        QVERIFY(CClient::Instance()->addDevice(s + "_000000000000", "admin", "", 0, s) > 0);
    }
    CAddDeviceDlg dialog;
    dialog.show();
    fill(dialog, serial.toUpper(), "admin", "pw");
    if (sameSerial) {
        // Puts the serial in the very case of the stored key, so this row does not depend on how
        // capitals are compared.
        dialog.findChild<QLineEdit*>("CloudID")->setText(serial);
    }
    std::unique_ptr<StoreRefusal> refusal;
    if (storeRefuses) {
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoDevices.db"),
                                                 QStringLiteral("devices"));
        // If the refusal did not take hold, the add would succeed and the row would fail for a
        // misleading reason.
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    dialog.findChild<QPushButton*>("AcceptBtn")->click();
    // Lifted right after the click, so the checks below run on a store that works normally.
    refusal.reset();
    QVERIFY(dialog.isVisible());
    QCOMPARE(FancyMessageBox::instance()->text(), message);
    QCOMPARE(CClient::Instance()->deviceModel()->rowCount(), existing);
    QCOMPARE(logTexts(LogCode::DeviceAddedByCloud).size(), 1);
    // Twelve characters are enough to recognise the message: "Only supports 36 channels!" is
    // looked for as "Only support". The text "Failed" is shorter and is used whole.
    QVERIFY2(logTexts(LogCode::DeviceAddedByCloud).first().contains("Failed") &&
                 logTexts(LogCode::DeviceAddedByCloud).first().contains(message.left(12)),
             qPrintable(logTexts(LogCode::DeviceAddedByCloud).first()));
    // (The log keeps 63 bytes of text.) What was typed stays for another try.
    QCOMPARE(dialog.findChild<QLineEdit*>("UserName")->text(), QStringLiteral("admin"));
    QCOMPARE(dialog.findChild<QLineEdit*>("Password")->text(), QStringLiteral("pw"));
}

// Widgets need a QApplication, which this macro creates. The moc file is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(AddDeviceDlgTest)
#include "tst_adddevicedlg.moc"
