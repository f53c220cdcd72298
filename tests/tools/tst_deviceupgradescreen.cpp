// "Device Upgrade" on a real X server (Xvfb), opened from the main window during a
// transfer to an emulated device that takes its pieces slowly: every text readable at
// each screen size, and again with a file the device refuses. The 1280 x 1024 screenshot
// is kept as artifacts/device-upgrade.png, the others beside it with the size in their
// names (device-upgrade-refused-<size>.png for the refusal).
#include "MainFrameFixture.h"
#include "MainWindowShot.h"
#include "ModalAnswer.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"

#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "tools/CDeviceUpgrade.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The login state the library has for the device of a window.
int windowLoginState(int window)
{
    DeviceInfoRecord r = {};
    Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(window), &r);
    return r.loginState;
}

// "Device Upgrade" from the main window's more-functions menu; returns when it closes.
void openDeviceUpgrade(CMainFrame* frame)
{
    QAction action;
    action.setData(3);
    frame->onMoreFunction(&action);
}

// The operator's steps: the file named, the first device chosen, "Start Upgrade".
void startUpgradeOfFirstRow(CDeviceUpgrade* dialog, const QString& file)
{
    dialog->fileEdit()->setText(file);
    dialog->rowCheckBox(0)->setChecked(true);
    dialog->startButton()->click();
}

// Saves what the screen shows of the main window's area as artifacts/<name>.
bool saveScreenShot(const QWidget* frame, const QString& name)
{
    const QImage shot = grabMainWindow(frame);
    return !shot.isNull() && shot.save(artifactPath(name));
}

} // namespace

class DeviceUpgradeScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void duringTransferScreen_data();
    void duringTransferScreen();
    void refusedFirmwareScreen_data();
    void refusedFirmwareScreen();

private:
    ScreenFixture m_screen;
    MainFrameFixture m_fixture{1, 1};
    QTemporaryDir m_files;
    QString m_firmware;
};

void DeviceUpgradeScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_firmware = m_files.filePath(QStringLiteral("firmware.bin"));
    QCOMPARE(QProcess::execute(DevsimProcess::executable(),
                               {QStringLiteral("--write-firmware"), m_firmware}),
             0);
    QTRY_COMPARE_WITH_TIMEOUT(windowLoginState(0), int(TELVO_LOGIN_OK), 30000);
    g_testMode = 0; // the main window as the operator has it: the whole screen
    m_fixture.createMainFrame();
}

void DeviceUpgradeScreenTest::duringTransferScreen_data()
{
    QTest::addColumn<QSize>("size");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void DeviceUpgradeScreenTest::duringTransferScreen()
{
    QFETCH(QSize, size);
    CMainFrame* frame = m_fixture.mainFrame();
    QVERIFY(showAtScreenSize(frame, size));
    // Every piece answered late, so that the transfer can be seen.
    devsim::ScriptedAnswer slow;
    slow.op = QStringLiteral("upgrade-data");
    slow.delayMs = 250;
    slow.count = 6;
    QVERIFY(m_fixture.sim().control().script(0, slow));

    QString failure = QStringLiteral("the device upgrade did not open");
    bool transferred = false;
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CDeviceUpgrade*>(modal);
        if (dialog) {
            startUpgradeOfFirstRow(dialog, m_firmware);
            const bool sending =
                QTest::qWaitFor([&] { return dialog->rowProgress(0)->value() >= 30; }, 30000);
            transferred = sending;
            const QString name =
                size == QSize(1280, 1024)
                    ? QStringLiteral("device-upgrade.png")
                    : QStringLiteral("device-upgrade-%1.png").arg(screenSizeName(size));
            const QString state = dialog->table()->item(0, CDeviceUpgrade::ColumnState)->text();
            if (!sending || state != QLatin1String("send data!"))
                failure = QStringLiteral("row reads \"%1\" instead of sending").arg(state);
            else if (!saveScreenShot(frame, name))
                failure = QStringLiteral("screenshot not saved");
            else
                failure = problemReport(readabilityProblems(dialog, size));
            if (!QTest::qWaitFor([&] { return dialog->startButton()->isEnabled(); }, 30000))
                failure = QStringLiteral("the upgrade did not end");
        }
        modal->findChild<QToolButton*>(QStringLiteral("m_exitBtn"))->click();
    });
    openDeviceUpgrade(frame);
    // The device restarts with the firmware: wait until it is back, also when the check
    // failed, so that the next size starts with the device logged in.
    if (transferred) {
        QTRY_VERIFY_WITH_TIMEOUT(windowLoginState(0) != TELVO_LOGIN_OK, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(windowLoginState(0), int(TELVO_LOGIN_OK), 30000);
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void DeviceUpgradeScreenTest::refusedFirmwareScreen_data()
{
    duringTransferScreen_data();
}

// A file the device refuses: the row's state gives the device's reason, which must be
// read whole in the cell itself, not only in its tooltip.
void DeviceUpgradeScreenTest::refusedFirmwareScreen()
{
    QFETCH(QSize, size);
    CMainFrame* frame = m_fixture.mainFrame();
    QVERIFY(showAtScreenSize(frame, size));
    const QString garbage = m_files.filePath(QStringLiteral("not-firmware.bin"));
    {
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray(64 * 1024, '\x5a')) == 64 * 1024);
    }
    QString failure = QStringLiteral("the device upgrade did not open");
    ModalAnswer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<CDeviceUpgrade*>(modal);
        if (dialog) {
            startUpgradeOfFirstRow(dialog, garbage);
            QTableWidgetItem* state = dialog->table()->item(0, CDeviceUpgrade::ColumnState);
            const bool refused = QTest::qWaitFor(
                [&] { return state->text().startsWith(QLatin1String("Upgrade failed,")); }, 30000);
            if (!refused)
                failure =
                    QStringLiteral("row reads \"%1\" instead of the refusal").arg(state->text());
            else if (!saveScreenShot(
                         frame,
                         QStringLiteral("device-upgrade-refused-%1.png").arg(screenSizeName(size))))
                failure = QStringLiteral("screenshot not saved");
            else {
                // The check takes a cell whose tooltip holds its text as read on hovering.
                state->setToolTip(QString());
                failure = problemReport(readabilityProblems(dialog, size));
            }
        }
        modal->findChild<QToolButton*>(QStringLiteral("m_exitBtn"))->click();
    });
    openDeviceUpgrade(frame);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(DeviceUpgradeScreenTest)
#include "tst_deviceupgradescreen.moc"
