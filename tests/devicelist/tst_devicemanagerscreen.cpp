// The device manager on a real X server (Xvfb), against the emulator: three devices
// searched, two of them added, every text readable at 1024 x 700, 1280 x 1024 and
// 1920 x 1080. The screenshot is kept beside the tests (artifacts/device-manager.png).
// Made once and opened again, the dialog fits the screen after the resolution is lowered.
#include "ScreenFixture.h"
#include "devicelist/CAddDeviceDlg.h"
#include "devicelist/CChannelStatusDlg.h"
#include "devicelist/CDeviceManagerDlg.h"
#include "devicelist/CModifyDeviceIP.h"
#include "devicelist/DesktopSize.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "ReadabilityCheck.h"
#include "ScreenResize.h"

#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs the device manager and its smaller dialogs against one emulator and one logged-in client.
// initTestCase builds that state once, and the tests share it, so a test that changes the client's
// models has to put them back. The readability tests take their rows from the _data slots, give
// each row's size to DesktopSize and pass the shown dialog to readabilityProblems.
// followsSmallerScreen drops that set size and changes the real resolution instead.
class DeviceManagerScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readableAtEverySize_data();
    void readableAtEverySize();
    void smallDialogsReadable_data();
    void smallDialogsReadable();
    void followsSmallerScreen();

private:
    ScreenFixture m_screen;
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    // Built from a raw pointer to m_sim, so it is declared after it: members are destroyed in
    // reverse order, the same order cleanupTestCase uses.
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void DeviceManagerScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    m_programDir = std::make_unique<QTemporaryDir>();
    // Set before the first CClient::Instance() call in this test.
    overrideProgramDir(m_programDir->path());
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(3, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    CClient* client = CClient::Instance();
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    client->searchLanDevices(CDeviceManagerDlg::kSearchMs);
    // Results arrive while the event loop runs, so this polls for up to 30 s until all 3 simulated
    // devices are listed.
    QTRY_COMPARE_WITH_TIMEOUT(client->lanModel()->rowCount(), 3, 30000);
    QVERIFY(client->addLanDevices(0) > 0);
    QVERIFY(client->addLanDevices(0) > 0);
    // Both added rows must be logged in before a dialog is measured. The text is compared exactly,
    // so the spelling has to match the model's.
    QTRY_VERIFY_WITH_TIMEOUT(
        client->deviceModel()->item(1, CClient::DevStatus)->text() == QStringLiteral("Logined") &&
            client->deviceModel()->item(0, CClient::DevStatus)->text() == QStringLiteral("Logined"),
        30000);
    // Waits for the interim text to go, so the dialogs are not measured with it. Because this
    // tests for inequality, a different spelling here would end the wait at once.
    QTRY_VERIFY_WITH_TIMEOUT(client->lanModel()->item(0, CClient::LanNetwork)->text() !=
                                 QStringLiteral("Testting"),
                             30000);
}

void DeviceManagerScreenTest::cleanupTestCase()
{
    DesktopSize::setSource({});
    // The client goes first, then the environment, then the simulator the environment points to.
    CClient::Uninstance();
    m_env.reset();
    m_sim.reset();
    overrideProgramDir(QString());
}

void DeviceManagerScreenTest::readableAtEverySize_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void DeviceManagerScreenTest::readableAtEverySize()
{
    QFETCH(QSize, screen);
    // Captured by value because the source stays installed after this function returns. It is set
    // before the dialog is constructed, so the constructor already sees this size.
    DesktopSize::setSource([screen] { return screen; });
    CDeviceManagerDlg dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The user renames a device while the list shows, as Channel Info does.
    QStandardItem* name = CClient::Instance()->deviceModel()->item(0, CClient::DevName);
    const QString oldName = name->text();
    // Restores the shared model even when a QVERIFY below returns early.
    const auto restoreName = qScopeGuard([name, oldName] { name->setText(oldName); });
    name->setText(QStringLiteral("Front gate over the parking lot"));
    settleScreen();
    // Kept before the check, so a failing check can be looked at.
    if (screen == QSize(1280, 1024)) {
        const QImage shot = dialog.grab().toImage();
        const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
        QDir().mkpath(artifacts);
        QVERIFY(shot.save(artifacts + QStringLiteral("/device-manager.png")));
    }
    const QStringList problems = readabilityProblems(&dialog, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void DeviceManagerScreenTest::smallDialogsReadable_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QSize>("screen");
    // Every dialog is paired with every size: 3 dialogs at 3 sizes give 9 rows.
    for (const char* dialog : {"add-device", "channel-info", "modify-ip"})
        for (const QSize& size : readabilityScreenSizes())
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(dialog, screenSizeName(size))))
                << QString::fromLatin1(dialog) << size;
}

void DeviceManagerScreenTest::smallDialogsReadable()
{
    QFETCH(QString, dialog);
    QFETCH(QSize, screen);
    DesktopSize::setSource([screen] { return screen; });
    std::unique_ptr<QDialog> shown;
    if (dialog == "add-device") {
        shown = std::make_unique<CAddDeviceDlg>();
    } else if (dialog == "channel-info") {
        // Held by its own type until the setup calls are done, then handed to shown, which deletes
        // it.
        auto* info = new CChannelStatusDlg;
        info->setDeviceInfo(m_sim->serial(0), QStringLiteral("Front gate over the parking lot"),
                            QStringLiteral("admin"), QString(), 0);
        info->showStoredPassword(); // as the device manager opens it
        shown.reset(info);
    } else {
        auto* modify = new CModifyDeviceIP;
        modify->setDeviceKey(m_sim->serial(0), m_sim->mac(0));
        shown.reset(modify);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    settleScreen();
    if (screen == QSize(1280, 1024)) {
        const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
        QDir().mkpath(artifacts);
        // Here dialog is the row's name, so modify-ip is saved as artifacts/modify-ip.png.
        QVERIFY(shown->grab().toImage().save(artifacts + "/" + dialog + ".png"));
    }
    const QStringList problems = readabilityProblems(shown.get(), screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void DeviceManagerScreenTest::followsSmallerScreen()
{
    // The data-driven tests leave a fixed size installed; without this the dialog would not follow
    // the real screen.
    DesktopSize::setSource({});
    // Made once and kept, as the main window keeps it.
    CDeviceManagerDlg dialog;
    ScreenResize resolution;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Hidden during the change, so the second show has to do the fitting.
    dialog.hide();
    QVERIFY2(resolution.resizeTo(QSize(1024, 768)), qPrintable(resolution.errorString()));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    settleScreen();
    const QRect shown = QGuiApplication::primaryScreen()->geometry();
    // frameGeometry includes the title bar and borders. A frame at x 200 and 900 wide would reach
    // 1099, past the last column 1023, and fail.
    QVERIFY2(shown.contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("the dialog lies at %1,%2 %3 x %4")
                            .arg(dialog.frameGeometry().x())
                            .arg(dialog.frameGeometry().y())
                            .arg(dialog.frameGeometry().width())
                            .arg(dialog.frameGeometry().height())));
}

QTEST_MAIN(DeviceManagerScreenTest)
#include "tst_devicemanagerscreen.moc"
