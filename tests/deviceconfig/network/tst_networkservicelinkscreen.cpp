// The network pages no dialog shows, each alone in the network
// dialog's frame as the page harness hosts it, on a real X server (Xvfb),
// filled from the emulated device: readable at each screen size.
#include "ScreenFixture.h"
#include "deviceconfig/CConfigPageBase.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QTabWidget>
#include <QtTest>

#include <memory>

// Checks each listed page type at each size readabilityScreenSizes returns, one data row per pair.
// initTestCase starts the shared fixture, registers the pages and binds the configuration window
// to its device. Each row then hosts its page in a fresh CNetworkConfig, waits for it to load and
// passes the frame to readabilityProblems, whose findings become the failure text.
class TstNetworkServiceLinkScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesReadable_data();
    void pagesReadable();

private:
    ScreenFixture m_screen;
    ProgramDirWithSkin m_programDir;
    // Declared after m_screen, so it is destroyed first, while the fixture and its device still
    // exist.
    std::unique_ptr<CDeviceConfigWidget> m_window;
};

void TstNetworkServiceLinkScreen::initTestCase()
{
    // A false result ends the setup here, with no page registered and m_window still null.
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    m_window = boundConfigWindow(m_screen.device());
}

void TstNetworkServiceLinkScreen::pagesReadable_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QSize>("screen");
    // Wi-Fi (19) has a test of its own, after a search.
    for (ConfigType type :
         {ConfigType::NetUPNP, ConfigType::NetMobile, ConfigType::NetNTP,
          ConfigType::NetAlarmCenter, ConfigType::NetVantor, ConfigType::NetDomainServerSet,
          ConfigType::NetIPFiliter, ConfigType::NetARSP, ConfigType::NetPMS, ConfigType::NetVPN,
          ConfigType::Net3G, ConfigType::NetKeyBoard, ConfigType::NetLocalSDKPlatform,
          ConfigType::NetPhone, ConfigType::NetPhoneMultiMediaMsg, ConfigType::NetSPVMN})
        for (const QSize& size : readabilityScreenSizes())
            QTest::addRow("type %d %s", kova::wire::code(type), qPrintable(screenSizeName(size)))
                << type << size;
}

void TstNetworkServiceLinkScreen::pagesReadable()
{
    QFETCH(ConfigType, type);
    QFETCH(QSize, screen);
    CNetworkConfig host(nullptr, type);
    host.show();
    // Layout and font sizes are final once the window is on screen, so the check waits for that.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* page = qobject_cast<CConfigPageBase*>(host.tabs()->currentWidget());
    QVERIFY(page);
    // The record arrives through the event loop, which this macro keeps running for up to 30
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(page->isLoaded(), 30000);
    // A toast raised during loading could cover the page, so it goes before the screen settles and
    // is measured.
    FancyMessageBox::instance()->hide();
    settleScreen();
    const QStringList problems = readabilityProblems(&host, screen);
    QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
}

QTEST_MAIN(TstNetworkServiceLinkScreen)
#include "tst_networkservicelinkscreen.moc"
