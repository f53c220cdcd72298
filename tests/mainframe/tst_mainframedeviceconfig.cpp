// "Remote configuration" and "Modify deviceip" of a live window's menu: the
// configuration window opens at the cursor bound to the window's device, its
// buttons come on once the device answers and Drop Out closes it; "Modify
// deviceip" opens the network dialog with the TCP/IP tab only.
#include "MainFrameFixture.h"

#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using telvo::LogCode;

namespace {

// Runs `step` once the modal dialog of this class is shown (the caller's exec()).
template <typename Dialog> void whenShown(QObject* context, std::function<void(Dialog*)> step)
{
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, step] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<Dialog*>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                step(d);
                return;
            }
    });
    timer->start(20);
}

} // namespace

class MainFrameDeviceConfigTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void remoteConfigurationOpensAtTheCursor();
    void modifyDeviceIpOpensTcpIpOnly();

private:
    void menuAction(int id)
    {
        QAction action;
        action.setData(id);
        m_fixture->mainFrame()->slotSubMenuAction(&action);
    }
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void MainFrameDeviceConfigTest::initTestCase()
{
    m_fixture = std::make_unique<MainFrameFixture>(1, 4);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
    m_fixture->createMainFrame();
}

void MainFrameDeviceConfigTest::remoteConfigurationOpensAtTheCursor()
{
    QCursor::setPos(300, 200);
    const long device = Telvo_Client_GetDeviceIDByWnd(0);
    QVERIFY(device > 0);
    bool checked = false;
    whenShown<CDeviceConfigWidget>(this, [&](CDeviceConfigWidget* w) {
        QCOMPARE(deviceConfigWindow(), w);
        QCOMPARE(w->boundDevice(), device);
        QCOMPARE(w->boundChannel(), 0);
        QCOMPARE(w->panel()->size(), QSize(640, 100)); // under the window's title bar
        QCOMPARE(w->pos(), QCursor::pos());
        CButtonPanel* buttons = w->panel()->buttons();
        QTRY_VERIFY_WITH_TIMEOUT(buttons->button(18)->isEnabled(), 30000);
        for (int id : {18, 21, 26, 19, 28, 33, 31, 34})
            QVERIFY(buttons->button(id)->isEnabled());
        checked = true;
        buttons->button(34)->click(); // Drop Out
    });
    const int logged = MainFrameFixture::logCount(LogCode::DeviceConfigOpened);
    menuAction(2); // returns when the window closes
    QVERIFY(checked);
    QCOMPARE(MainFrameFixture::logCount(LogCode::DeviceConfigOpened), logged + 1);
}

void MainFrameDeviceConfigTest::modifyDeviceIpOpensTcpIpOnly()
{
    bool checked = false;
    whenShown<CNetworkConfig>(this, [&](CNetworkConfig* host) {
        QCOMPARE(host->mode, 20);
        QVERIFY(!deviceConfigWindow()->isVisible());
        checked = true;
        host->cancelButton()->click();
    });
    const int logged = MainFrameFixture::logCount(LogCode::DeviceIpConfigOpened);
    menuAction(3);
    QVERIFY(checked);
    QCOMPARE(MainFrameFixture::logCount(LogCode::DeviceIpConfigOpened), logged + 1);
}

QTEST_MAIN(MainFrameDeviceConfigTest)
#include "tst_mainframedeviceconfig.moc"
