// The device upgrade dialog against the real library and three emulated devices:
// the queue upgrades each ticked device once, strictly one after the other, goes on
// after a refusal and ignores reports that are not the current device's end; the
// start checks refuse what cannot be sent; the texts of login states and results.
#include "DeviceLogin.h"
#include "MainFrameFixture.h"
#include "ModalAnswer.h"

#include "core/CClient.h"
#include "mainframe/CMainFrame.h"
#include "tools/CDeviceUpgrade.h"
#include "tools/DeviceUpgradeTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using telvo::LogCode;

namespace {

constexpr int kDevices = 3;

QString cellText(CDeviceUpgrade* dialog, int row, int column)
{
    const QTableWidgetItem* item = dialog->table()->item(row, column);
    return item ? item->text() : QString();
}

void tick(CDeviceUpgrade* dialog, const QList<int>& rows)
{
    for (int row = 0; row < dialog->table()->rowCount(); ++row)
        dialog->rowCheckBox(row)->setChecked(rows.contains(row));
}

} // namespace

class DeviceUpgradeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void opensFromMoreFunctionWithRows();
    void queueRunsOneAfterTheOther();
    void repeatedAndStrayReportsMoveNothing();
    void windowNoLongerHoldingTheDevice();
    void retriedRowLosesItsFailedLook();
    void reloadLeavesSelectAllClear();
    void startChecks_data();
    void startChecks();
    void lockedRowNeverTickable();
    void loginTexts_data();
    void loginTexts();
    void upgradeErrorTexts_data();
    void upgradeErrorTexts();

private:
    bool waitAllOnline();
    QJsonArray requests(int device, const QString& op);

    MainFrameFixture m_fixture{kDevices, 4};
    QTemporaryDir m_files;
    QString m_firmware; // written by the emulator
    std::unique_ptr<CDeviceUpgrade> m_dialog;
};

void DeviceUpgradeTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_firmware = m_files.filePath(QStringLiteral("firmware.bin"));
    QCOMPARE(QProcess::execute(DevsimProcess::executable(),
                               {QStringLiteral("--write-firmware"), m_firmware,
                                QStringLiteral("--firmware-version"), QStringLiteral("V2.0.0")}),
             0);
    QVERIFY(waitAllOnline());
    m_dialog = std::make_unique<CDeviceUpgrade>();
    // As the main window connects it.
    connect(
        m_dialog.get(), &CDeviceUpgrade::sig_StartUpgrade, CClient::Instance(),
        [](int window, const QString& file) { CClient::Instance()->upgradeDevice(window, file); });
    connect(CClient::Instance(), &CClient::updateDeviceStateForUpgradeDlg, m_dialog.get(),
            &CDeviceUpgrade::onUpdateDeviceStateForUpgradeDlg);
}

void DeviceUpgradeTest::cleanupTestCase()
{
    m_dialog.reset();
    m_fixture.deleteMainFrame();
}

bool DeviceUpgradeTest::waitAllOnline()
{
    return waitWindowsLoggedIn(kDevices, 30000);
}

QJsonArray DeviceUpgradeTest::requests(int device, const QString& op)
{
    QJsonArray out;
    for (const QJsonValue& v : m_fixture.sim().control().requests(device)) {
        if (v.toObject().value("op").toString() == op)
            out.append(v);
    }
    return out;
}

void DeviceUpgradeTest::opensFromMoreFunctionWithRows()
{
    CMainFrame* frame = m_fixture.createMainFrame();
    QStringList rows;
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CDeviceUpgrade*>(modal);
        if (dialog) {
            for (int r = 0; r < dialog->table()->rowCount(); ++r)
                rows << cellText(dialog, r, 0) + QLatin1Char(' ') + cellText(dialog, r, 2);
        }
        modal->findChild<QToolButton*>(QStringLiteral("m_exitBtn"))->click();
    });
    QAction action;
    action.setData(3);
    const int opened = MainFrameFixture::logCount(LogCode::DeviceUpgradeWindow);
    frame->onMoreFunction(&action);
    QCOMPARE(rows, QStringList({"01 Logined", "02 Logined", "03 Logined"}));
    QVERIFY(frame->deviceUpgrade());
    QCOMPARE(MainFrameFixture::logCount(LogCode::DeviceUpgradeWindow),
             opened + 2); // "Open ..." and "Close ..."
    m_fixture.deleteMainFrame();
}

void DeviceUpgradeTest::queueRunsOneAfterTheOther()
{
    QVERIFY(waitAllOnline());
    for (int d = 0; d < kDevices; ++d)
        m_fixture.sim().control().call({{"cmd", "clear-requests"}, {"device", d}});
    devsim::ScriptedAnswer refuse;
    refuse.op = QStringLiteral("upgrade-apply");
    refuse.hasResult = true;
    refuse.result = -11806;
    QVERIFY(m_fixture.sim().control().script(1, refuse));

    m_dialog->loadDevices(-1);
    QCOMPARE(m_dialog->table()->rowCount(), kDevices);
    m_dialog->fileEdit()->setText(m_firmware);
    m_dialog->selectAllBox()->setChecked(true);
    QSignalSpy starts(m_dialog.get(), &CDeviceUpgrade::sig_StartUpgrade);
    m_dialog->startButton()->click();
    QCOMPARE(m_dialog->startButton()->text(), QStringLiteral("Upgrading"));
    QVERIFY(!m_dialog->startButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->startButton()->isEnabled(), 60000);
    QCOMPARE(m_dialog->startButton()->text(), QStringLiteral("Start upgrade"));
    QCOMPARE(starts.size(), kDevices);
    QCOMPARE(cellText(m_dialog.get(), 0, CDeviceUpgrade::ColumnState),
             QStringLiteral("upgrade  success!"));
    QCOMPARE(cellText(m_dialog.get(), 1, CDeviceUpgrade::ColumnState),
             QStringLiteral("Upgrade failed,Update part fail"));
    QCOMPARE(cellText(m_dialog.get(), 2, CDeviceUpgrade::ColumnState),
             QStringLiteral("upgrade  success!"));
    QCOMPARE(m_dialog->rowProgress(1)->value(), 0);

    // Strictly one after the other: each begins after the previous one's end.
    double previousEnd = 0;
    for (int d = 0; d < kDevices; ++d) {
        const QJsonArray begins = requests(d, QStringLiteral("upgrade-begin"));
        const QJsonArray ends = requests(d, QStringLiteral("upgrade-status"));
        QCOMPARE(begins.size(), 1);
        QCOMPARE(ends.size(), 1);
        const double begin = begins.at(0).toObject().value("at").toDouble();
        QVERIFY2(begin >= previousEnd, qPrintable(QStringLiteral("device %1").arg(d)));
        previousEnd = ends.at(0).toObject().value("at").toDouble();
    }
    // The new version on the devices that took it, after their restart.
    const QJsonArray devices = m_fixture.sim().control().status().value("devices").toArray();
    QCOMPARE(devices.at(0).toObject().value("firmware").toString(), QStringLiteral("V2.0.0"));
    QVERIFY(devices.at(1).toObject().value("firmware").toString() != QLatin1String("V2.0.0"));
    QCOMPARE(devices.at(2).toObject().value("firmware").toString(), QStringLiteral("V2.0.0"));
    QVERIFY(waitAllOnline());
}

void DeviceUpgradeTest::repeatedAndStrayReportsMoveNothing()
{
    QVERIFY(waitAllOnline());
    for (int d = 0; d < kDevices; ++d)
        m_fixture.sim().control().call({{"cmd", "clear-requests"}, {"device", d}});
    m_dialog->loadDevices(-1);
    // Row 1 shows the device of row 0 as well: that device is queued once.
    const long first = Telvo_Client_GetDeviceIDByWnd(0);
    m_dialog->table()->item(1, CDeviceUpgrade::ColumnChannel)->setData(Qt::UserRole, int(first));
    tick(m_dialog.get(), {0, 1});
    m_dialog->fileEdit()->setText(m_firmware);
    m_dialog->startButton()->click();
    QCOMPARE(m_dialog->queue(), QList<long>({first}));
    // A final report of a device not being upgraded changes nothing.
    CClient* client = CClient::Instance();
    emit client->deviceUpgradeDate(Telvo_Client_GetDeviceIDByWnd(2), 2, 0, 0, -11805, 0);
    QCoreApplication::processEvents();
    QVERIFY(!m_dialog->startButton()->isEnabled());
    QCOMPARE(cellText(m_dialog.get(), 2, CDeviceUpgrade::ColumnState), QStringLiteral("no need"));
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->startButton()->isEnabled(), 60000);
    QCOMPARE(cellText(m_dialog.get(), 0, CDeviceUpgrade::ColumnState),
             QStringLiteral("upgrade  success!"));
    QCOMPARE(cellText(m_dialog.get(), 1, CDeviceUpgrade::ColumnState),
             QStringLiteral("upgrade  success!"));
    QCOMPARE(requests(0, QStringLiteral("upgrade-begin")).size(), 1);
    QCOMPARE(requests(1, QStringLiteral("upgrade-begin")).size(), 0);
    // The same end once more: nothing moves.
    emit client->deviceUpgradeDate(first, 0, 0, 0, -11806, 0);
    QCoreApplication::processEvents();
    QCOMPARE(cellText(m_dialog.get(), 0, CDeviceUpgrade::ColumnState),
             QStringLiteral("upgrade  success!"));
    QCOMPARE(m_dialog->upgradeIndex(), 1);
    QVERIFY(waitAllOnline());
}

void DeviceUpgradeTest::windowNoLongerHoldingTheDevice()
{
    m_dialog->loadDevices(-1);
    // Row 0 still shows a device the window no longer holds.
    m_dialog->table()->item(0, CDeviceUpgrade::ColumnChannel)->setData(Qt::UserRole, 9999);
    tick(m_dialog.get(), {0});
    m_dialog->fileEdit()->setText(m_firmware);
    QSignalSpy starts(m_dialog.get(), &CDeviceUpgrade::sig_StartUpgrade);
    m_dialog->startButton()->click();
    QCOMPARE(starts.size(), 0);
    QCOMPARE(cellText(m_dialog.get(), 0, CDeviceUpgrade::ColumnState),
             QStringLiteral("Upgrade failed,Device is not existing"));
    QVERIFY(m_dialog->startButton()->isEnabled());
    QCOMPARE(m_dialog->startButton()->text(), QStringLiteral("Start upgrade"));
}

void DeviceUpgradeTest::retriedRowLosesItsFailedLook()
{
    // The last device: the one before restarts after its upgrade of the test before.
    constexpr int row = kDevices - 1;
    QVERIFY(waitAllOnline());
    devsim::ScriptedAnswer refuse;
    refuse.op = QStringLiteral("upgrade-apply");
    refuse.hasResult = true;
    refuse.result = -11806;
    QVERIFY(m_fixture.sim().control().script(row, refuse));
    m_dialog->loadDevices(row);
    const QString normal = m_dialog->rowProgress(0)->styleSheet();
    m_dialog->fileEdit()->setText(m_firmware);
    m_dialog->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->startButton()->isEnabled(), 60000);
    QCOMPARE(cellText(m_dialog.get(), row, CDeviceUpgrade::ColumnState),
             QStringLiteral("Upgrade failed,Update part fail"));
    QVERIFY(m_dialog->rowProgress(row)->styleSheet() != normal);

    // Again without reopening the dialog: the device takes it this time.
    m_dialog->startButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(m_dialog->startButton()->isEnabled(), 60000);
    QCOMPARE(cellText(m_dialog.get(), row, CDeviceUpgrade::ColumnState),
             QStringLiteral("upgrade  success!"));
    QCOMPARE(m_dialog->rowProgress(row)->styleSheet(), normal);
    QVERIFY(waitAllOnline());
}

void DeviceUpgradeTest::reloadLeavesSelectAllClear()
{
    m_dialog->loadDevices(-1);
    m_dialog->selectAllBox()->setChecked(true);
    m_dialog->loadDevices(-1);
    QVERIFY(!m_dialog->selectAllBox()->isChecked());
    for (int row = 0; row < m_dialog->table()->rowCount(); ++row)
        QVERIFY2(!m_dialog->rowCheckBox(row)->isChecked(), qPrintable(QString::number(row)));
    // One click ticks every row, as a user expects of a clear box.
    m_dialog->selectAllBox()->click();
    for (int row = 0; row < m_dialog->table()->rowCount(); ++row)
        QVERIFY2(m_dialog->rowCheckBox(row)->isChecked(), qPrintable(QString::number(row)));
}

void DeviceUpgradeTest::startChecks_data()
{
    QTest::addColumn<QString>("file"); // "@firmware", "@programdir" or a name in a folder
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("timeoutRow"); // a row whose device reports "Login Timeout"
    QTest::addColumn<QList<int>>("started");
    QTest::addColumn<QString>("toast");

    const QString noFile = QStringLiteral("Please select upgrade file!");
    QTest::newRow("empty path") << QString() << QList<int>{0} << -1 << QList<int>{} << noFile;
    QTest::newRow("program directory")
        << QStringLiteral("@programdir") << QList<int>{0} << -1 << QList<int>{} << noFile;
    QTest::newRow("missing file") << QStringLiteral("absent.bin") << QList<int>{0} << -1
                                  << QList<int>{} << noFile;
    QTest::newRow("directory named .bin")
        << QStringLiteral("folder.bin") << QList<int>{0} << -1 << QList<int>{} << noFile;
    QTest::newRow("other suffix") << QStringLiteral("firmware.txt") << QList<int>{0} << -1
                                  << QList<int>{} << noFile;
    QTest::newRow("nothing ticked")
        << QStringLiteral("@firmware") << QList<int>{} << -1 << QList<int>{}
        << QStringLiteral("Please choose the need to upgrade device!");
    QTest::newRow("a row not logged in, the other still starts")
        << QStringLiteral("@firmware") << QList<int>{0, 1} << 0 << QList<int>{1}
        << QStringLiteral("Device is unlogined,and can't upgrade!");
}

void DeviceUpgradeTest::startChecks()
{
    QFETCH(QString, file);
    QFETCH(QList<int>, ticked);
    QFETCH(int, timeoutRow);
    QFETCH(QList<int>, started);
    QFETCH(QString, toast);

    QVERIFY(waitAllOnline());
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.bin")));
    QVERIFY(QFile::copy(m_firmware, folder.filePath(QStringLiteral("firmware.txt"))));
    QString path = folder.filePath(file);
    if (file.isEmpty())
        path.clear();
    else if (file == QLatin1String("@firmware"))
        path = m_firmware;
    else if (file == QLatin1String("@programdir"))
        path = QCoreApplication::applicationDirPath();

    m_dialog->loadDevices(-1);
    if (timeoutRow >= 0) {
        // The client's device table row of that device reports a login time-out.
        QStandardItemModel* model = CClient::Instance()->deviceModel();
        DeviceInfoRecord record = {};
        Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(timeoutRow), &record);
        int tableRow = -1;
        for (int r = 0; r < model->rowCount(); ++r) {
            DeviceInfoRecord other = {};
            const QByteArray key =
                model->item(r, CClient::DevCloudId)->data(CClient::kRoleData1).toString().toUtf8();
            if (Telvo_Client_GetDeviceByID(key.constData(), &other) > 0 &&
                other.deviceId == record.deviceId)
                tableRow = r;
        }
        QVERIFY(tableRow >= 0);
        emit CClient::Instance()->updateDeviceStateForUpgradeDlg(tableRow, -4);
        QCOMPARE(cellText(m_dialog.get(), timeoutRow, CDeviceUpgrade::ColumnStatus),
                 QStringLiteral("Login Timeout"));
    }
    tick(m_dialog.get(), ticked);
    m_dialog->fileEdit()->setText(path);
    MainFrameFixture::clearToast();
    QSignalSpy starts(m_dialog.get(), &CDeviceUpgrade::sig_StartUpgrade);
    m_dialog->startButton()->click();
    QVERIFY2(MainFrameFixture::toastText().endsWith(toast),
             qPrintable(MainFrameFixture::toastText()));
    QList<int> startedRows;
    for (const QList<QVariant>& s : starts)
        startedRows << s.at(0).toInt();
    QCOMPARE(startedRows, started);
    if (timeoutRow >= 0)
        QCOMPARE(cellText(m_dialog.get(), timeoutRow, CDeviceUpgrade::ColumnState),
                 QStringLiteral("Device is unlogined,and can't upgrade!"));
    if (!started.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(m_dialog->startButton()->isEnabled(), 60000);
    else
        QVERIFY(m_dialog->startButton()->isEnabled());
}

void DeviceUpgradeTest::lockedRowNeverTickable()
{
    // A fourth window with a device added as a kind the upgrade does not serve.
    const QByteArray key = m_fixture.sim().addressKey(0).toUtf8();
    QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 1, "", 0) > 0);
    m_dialog->loadDevices(3);
    QCOMPARE(m_dialog->table()->rowCount(), 4);
    QVERIFY(!m_dialog->rowCheckBox(3)->isChecked());
    QVERIFY(!m_dialog->rowCheckBox(3)->isCheckable());
    m_dialog->selectAllBox()->setChecked(false);
    m_dialog->selectAllBox()->setChecked(true);
    QVERIFY(!m_dialog->rowCheckBox(3)->isChecked());
    QVERIFY(m_dialog->rowCheckBox(0)->isChecked());
    m_dialog->selectAllBox()->setChecked(false);
    QVERIFY(!m_dialog->rowCheckBox(0)->isChecked());
    QVERIFY(m_dialog->rowCheckBox(0)->isCheckable());
    Telvo_Client_RemoveDeviceByID(key.constData(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(CClient::Instance()->deviceCount(), kDevices, 30000);
}

void DeviceUpgradeTest::loginTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("atLoad");
    QTest::addColumn<QString>("onUpdate");
    QTest::newRow("-28") << -28 << "User is in blacklit"
                         << "User is in blacklit";
    QTest::newRow("-7") << -7 << "Password Error"
                        << "Password Error";
    QTest::newRow("-4 differs") << -4 << "UnknownError"
                                << "Login Timeout";
    QTest::newRow("-3") << -3 << "Not Find"
                        << "Not Find";
    QTest::newRow("1") << 1 << "Logined"
                       << "Logined";
    QTest::newRow("0 unknown") << 0 << "UnknownError"
                               << "UnknownError";
}

void DeviceUpgradeTest::loginTexts()
{
    QFETCH(int, state);
    QFETCH(QString, atLoad);
    QFETCH(QString, onUpdate);
    QCOMPARE(deviceupgrade::loginTextAtLoad(state), atLoad);
    QCOMPARE(deviceupgrade::loginTextOnUpdate(state), onUpdate);
}

void DeviceUpgradeTest::upgradeErrorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("-11811") << -11811 << "Invalid wifi drive";
    QTest::newRow("-11804") << -11804 << "No enough Memory";
    QTest::newRow("-11803 outside the table") << -11803 << "Unkown error";
    QTest::newRow("-10008") << -10008 << "Open file error";
    QTest::newRow("-3") << -3 << "Unkown error";
    QTest::newRow("-2") << -2 << "Device is not existing";
    QTest::newRow("0") << 0 << "Unkown error";
    QTest::newRow("1") << 1 << "Success";
    QTest::newRow("2") << 2 << "Unkown error";
}

void DeviceUpgradeTest::upgradeErrorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(CDeviceUpgrade::upgradeErrorText(code), text);
}

QTEST_MAIN(DeviceUpgradeTest)
#include "tst_deviceupgrade.moc"
