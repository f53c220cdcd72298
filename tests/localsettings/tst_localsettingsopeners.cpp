// How the main window opens the "System Settings" dialog: action 5 (log entry 100, one
// dialog kept; the Stream Channel tab on the current window's channel, else the first),
// a window's stream button (stream tab, that window), the record button's prompt (the
// record tab after the dialog returned), the wizard's relay and its automatic way, and a
// late stream answer that never opens the dialog again.
#include "BoxAnswerer.h"
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "localsettings/CLocalSettingsDlg.h"
#include "localsettings/CStreamSettings.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CWaitingWidget.h"
#include "mainframe/CWizardDlg.h"
#include "videogrid/CVideoWnd.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>

using telvo::LogCode;

namespace {

// Closes the dialog each time it runs modally, noting the tab it showed.
class DialogCloser : public QObject
{
public:
    DialogCloser()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* dlg = qobject_cast<CLocalSettingsDlg*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            tabs << dlg->tabs()->currentIndex();
            dlg->reject();
        });
        m_timer.start();
    }
    QList<int> tabs;

private:
    QTimer m_timer;
};

} // namespace

class LocalSettingsOpenersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void actionFiveOpensOneKeptDialog();
    void streamButtonOpensTheStreamTab();
    void configureShowsTheCurrentWindowsChannel_data();
    void configureShowsTheCurrentWindowsChannel();
    void lateStreamAnswerOpensNothing();
    void recordButtonPromptThenRecordTab();
    void wizardRelaysItsAction();
    void wizardAddsNearbyDevicesAutomatically(); // last: it changes the device list

private:
    MainFrameFixture m_fixture{2, 4}; // devices in windows 0 and 1
    CMainFrame* m_frame = nullptr;
};

void LocalSettingsOpenersTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // The wizard's count-down before it adds the nearby devices ends at once.
    writeUserSetting(QStringLiteral("Local/wizardwaittime"), 0);
    m_frame = m_fixture.createMainFrame();
}

void LocalSettingsOpenersTest::actionFiveOpensOneKeptDialog()
{
    const int before = logTexts(LogCode::ConfigOpened).size();
    DialogCloser closer;
    m_frame->onAction(CMainFrame::ActionConfigure);
    CLocalSettingsDlg* first = m_frame->localSettings();
    QVERIFY(first);
    m_frame->onAction(CMainFrame::ActionConfigure);
    QCOMPARE(m_frame->localSettings(), first);
    QCOMPARE(closer.tabs, (QList<int>{0, 0}));
    QCOMPARE(logTexts(LogCode::ConfigOpened).size(), before + 2);
}

void LocalSettingsOpenersTest::streamButtonOpensTheStreamTab()
{
    DialogCloser closer;
    m_frame->onClickedStreamSettings(m_fixture.handle(0));
    QCOMPARE(closer.tabs, QList<int>{CLocalSettingsDlg::StreamTab});
    QCOMPARE(m_frame->localSettings()->streamSettings()->currentWindow(), 0);
}

void LocalSettingsOpenersTest::configureShowsTheCurrentWindowsChannel_data()
{
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("shown");
    QTest::newRow("a device in the current window") << 1 << 1;
    QTest::newRow("no device in the current window: the first channel") << 3 << 0;
}

void LocalSettingsOpenersTest::configureShowsTheCurrentWindowsChannel()
{
    QFETCH(int, active);
    QFETCH(int, shown);
    emit m_frame->videoWnd()->sig_activeWnd(m_fixture.handle(active));
    QCOMPARE(m_frame->activeWndIndex(), active);
    // Opened from Configure, the operator brings up the Stream Channel tab: it shows a
    // channel and fetches its record, never an empty page.
    int row = -2;
    QTimer opener;
    opener.setInterval(20);
    connect(&opener, &QTimer::timeout, [&] {
        auto* dlg = qobject_cast<CLocalSettingsDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        opener.stop();
        QSignalSpy fetched(dlg->streamSettings(), &CStreamSettings::getStreamConfigResult);
        dlg->tabs()->setCurrentIndex(CLocalSettingsDlg::StreamTab);
        row = dlg->streamSettings()->findChild<QListWidget*>("listWidget")->currentRow();
        fetched.wait(15000);
        dlg->setCurrentTab(CLocalSettingsDlg::SystemTab);
        dlg->reject();
    });
    opener.start();
    m_frame->onAction(CMainFrame::ActionConfigure);
    QCOMPARE(row, shown);
    QCOMPARE(m_frame->localSettings()->streamSettings()->currentWindow(), shown);
    QVERIFY(m_frame->localSettings()->streamSettings()->isLoaded());
}

void LocalSettingsOpenersTest::lateStreamAnswerOpensNothing()
{
    DialogCloser closer;
    QSignalSpy results(m_frame->localSettings()->streamSettings(),
                       &CStreamSettings::getStreamConfigResult);
    m_frame->onClickedStreamSettings(m_fixture.handle(0));
    // The dialog closed before the device answered; the answer opens nothing.
    QTRY_VERIFY_WITH_TIMEOUT(results.count() >= 1, 30000);
    QCoreApplication::sendPostedEvents(); // and whatever the answer set off
    QCoreApplication::processEvents();
    QCOMPARE(closer.tabs.size(), 1);
}

void LocalSettingsOpenersTest::recordButtonPromptThenRecordTab()
{
    Telvo_RecordSettings none = {};
    none.reserveMB = 5000;
    none.packMinutes = 10;
    QCOMPARE(Telvo_Client_SetRecordSettings(&none), int(TELVO_OK));
    m_frame->localSettings()->setCurrentTab(0);
    BoxAnswerer ok(QMessageBox::Ok);
    DialogCloser closer;
    m_frame->onSingleWindowAction(m_fixture.handle(0), Btn_Record);
    QCOMPARE(ok.texts(), QStringList{QStringLiteral("Select a disk partition please")});
    QCOMPARE(closer.tabs, QList<int>{CLocalSettingsDlg::RecordTab});
}

void LocalSettingsOpenersTest::wizardRelaysItsAction()
{
    auto* wizard = m_frame->localSettings()->findChild<CWizardDlg*>();
    QVERIFY(wizard);
    QSignalSpy relayed(m_frame->localSettings(), &CLocalSettingsDlg::sig_action);
    // Action 0 reaches the main window, which runs the device manager: close it.
    QStringList opened;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    closer.start();
    emit wizard->sig_action(0);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.at(0).at(0).toInt(), 0);
    QCOMPARE(opened, QStringList{QStringLiteral("CDeviceManagerDlg")});
}

void LocalSettingsOpenersTest::wizardAddsNearbyDevicesAutomatically()
{
    CClient* client = CClient::Instance();
    QCOMPARE(client->deviceModel()->rowCount(), 2);
    // Removed from the client's list, a device is a nearby device again.
    QVERIFY(client->removeDeviceRow(1) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->rowCount(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(client->lanModel()->rowCount(), 1, 15000);

    auto* wizard = m_frame->localSettings()->findChild<CWizardDlg*>();
    QVERIFY(wizard);
    wizard->findChild<QRadioButton*>("radioButtonAutoAdd")->setChecked(true);
    wizard->show();
    wizard->findChild<QPushButton*>("pushButtonNext")->click(); // the count runs out
    QVERIFY(!wizard->waitingWidget()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->rowCount(), 2, 15000);
}

QTEST_MAIN(LocalSettingsOpenersTest)
#include "tst_localsettingsopeners.moc"
