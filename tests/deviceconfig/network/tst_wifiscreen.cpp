// A network page no dialog opens, hosted alone in the network dialog's frame as
// the page harness hosts it, on a real X server (Xvfb) against the emulator:
// the Wi-Fi page filled from the device with the access points of a search,
// readable at each screen size; the screenshot kept as artifacts/network-carried.png.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/network/CNetWifiConfig.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

// A single config window, bound in initTestCase to the emulator's device, serves all the size
// rows; each row builds its own dialog host on the stack and wires it to that window, so a row
// starts with a freshly loaded page.
class TstWifiScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void wifiPageReadable_data();
    void wifiPageReadable();

private:
    ScreenFixture m_screen;
    ProgramDirWithSkin m_programDir;
    // Declared after m_screen and so destroyed before it, while the device the window is bound to
    // still exists.
    std::unique_ptr<CDeviceConfigWidget> m_window;
};

void TstWifiScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    // Registers the type under this name, which queued signals with a char* argument need.
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    m_window = boundConfigWindow(m_screen.device());
}

void TstWifiScreen::wifiPageReadable_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::addRow("%s", qPrintable(screenSizeName(size))) << size;
}

void TstWifiScreen::wifiPageReadable()
{
    QFETCH(QSize, screen);
    CNetworkConfig host(nullptr, ConfigType::NetWifi);
    m_window->wireNetworkRelays(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* page = qobject_cast<CNetWifiConfig*>(host.tabs()->currentWidget());
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 30000);
    // The spy exists before the click, and wait() returns true only for an answer that arrives
    // while it runs the event loop.
    QSignalSpy answered(&host, &CNetworkConfig::getSeviceWifiDevices);
    page->findChild<QToolButton*>(QStringLiteral("toolButtonSearch"))->click();
    QVERIFY(answered.wait(5000));
    QCOMPARE(page->pointModel()->rowCount(), 5);
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("lineEditSSID"))->text(),
             QStringLiteral("kova-wep"));
    FancyMessageBox::instance()->hide();
    settleScreen();
    // Problems are collected, not asserted here, so that the screenshot is still taken and the
    // dialog closed before a failure returns from the test.
    QStringList problems = readabilityProblems(&host, screen);
    if (screen == QSize(1920, 1080)) {
        QScreen* s = QGuiApplication::primaryScreen();
        // grabWindow(0) yields the whole screen, so the frame is taken relative to the screen's
        // corner: a dialog at (2020, 50) on a screen starting at (1920, 0) is cut out from (100,
        // 50).
        const QRect frame(host.mapToGlobal(QPoint(0, 0)) - s->geometry().topLeft(), host.size());
        const QImage shot = s->grabWindow(0).toImage().copy(frame);
        const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
        QDir().mkpath(artifacts);
        if (shot.isNull() || !shot.save(artifacts + QStringLiteral("/network-carried.png")))
            problems << QStringLiteral("screenshot not saved");
    }
    host.reject();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TstWifiScreen)
#include "tst_wifiscreen.moc"
