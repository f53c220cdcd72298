// The network dialog on a real X server (Xvfb) against the emulator: on its
// TCP/IP page, filled from the device, readable at each screen size (with a MAC
// address of the font's widest hexadecimal digit); each page readable, with server
// names, addresses and user names longer than their fields (read whole in the
// fields' tooltips); the screenshot kept as artifacts/network.png. A field its page's
// Enable box switches off shows no box to type in, also while it is empty.
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CConfigPageBase.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/RecordView.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

class TstNetworkScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pagesReadable_data();
    void pagesReadable();
    void switchedOffFieldsLookSwitchedOff_data();
    void switchedOffFieldsLookSwitchedOff();

private:
    // Opens the device's network dialog from the configuration window on page `tab`,
    // runs `look` once the page's record is there (or has not come in 30 s), and
    // cancels the dialog. False when the dialog did not show.
    using PageLook = std::function<void(CNetworkConfig* host, CConfigPageBase* page)>;
    bool onNetworkPage(int tab, const PageLook& look);

    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
};

void TstNetworkScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    QVERIFY2(m_screen.startEmulator(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    const DevsimProcess& sim = m_screen.sim();
    // The device's MAC address at its widest: the emulator's own is random, and a
    // field that showed it whole could still cut another.
    const QString hex = QStringLiteral("0123456789ABCDEFabcdef");
    const QFontMetrics metrics(QApplication::font("QLineEdit"));
    const QChar widest = *std::max_element(hex.begin(), hex.end(), [&](QChar a, QChar b) {
        return metrics.horizontalAdvance(a) < metrics.horizontalAdvance(b);
    });
    QStringList bytes;
    for (int i = 0; i < 6; ++i)
        bytes << QString(2, widest);
    using namespace kova::layout;
    using kova::wire::ConfigType;
    QVERIFY(putTexts(sim, ConfigType::NetTCPIP, 0, {{Tcpip::mac, bytes.join(':').toStdString()}}));
    // Names and addresses as an installer types them, longer than their fields show.
    QVERIFY(putTexts(sim, ConfigType::NetEmail, 0,
                     {{Email::server, "smtp.securitycompany-mail.example.com"},
                      {Email::sender, "west-gate-recorder@securitycompany.example.com"},
                      {Email::user, "west-gate-recorder@securitycompany.example.com"},
                      {Email::recipient, "nightshift@securityco.example"},
                      {Email::subject, "Alarm at the west gate recorder"}}));
    QVERIFY(putTexts(sim, ConfigType::NetFTP, 0,
                     {{Ftp::server, "ftp.securitycompany.example.com"},
                      {Ftp::remotePath, "/recordings/site-west/gate-recorder/snapshots"},
                      {Ftp::user, "west-gate-recorder-upload"}}));
    QVERIFY(putTexts(sim, ConfigType::NetDDNS, Ddns::entries,
                     {{Ddns::domain, "westgate-recorder.dyndns.example.org"},
                      {Ddns::user, "securitycompany-westgate"}}));
    QVERIFY(putTexts(sim, ConfigType::NetPPOE, 0,
                     {{Pppoe::user, "customer123456@broadband-provider.example.net"}}));
    QVERIFY(putTexts(sim, ConfigType::NetDAS, 0,
                     {{Das::server, "das.securitycompany.example.com"},
                      {Das::user, "west-gate-recorder-upload"},
                      {Das::serial, "WG-2026-000123456789-ABCDEF"}}));
    QVERIFY2(m_screen.logInDevice(), qPrintable(m_screen.errorString()));
}

void TstNetworkScreen::pagesReadable_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QSize>("screen");
    const char* const names[] = {"TCP/IP", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPOE", "RTSP"};
    for (int tab = 0; tab < 8; ++tab)
        for (const QSize& size : readabilityScreenSizes())
            QTest::addRow("%s %s", names[tab], qPrintable(screenSizeName(size))) << tab << size;
}

bool TstNetworkScreen::onNetworkPage(int tab, const PageLook& look)
{
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_screen.device(), 0);
    window.show();
    // The abilities arrive with the panel's first answer, which turns its buttons on.
    if (!QTest::qWaitFor([&] { return window.panel()->buttons()->button(19)->isEnabled(); }, 30000))
        return false;
    bool shown = false;
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CNetworkConfig*>(window.host(19));
        if (!host || !QTest::qWaitForWindowExposed(host))
            return;
        shown = true;
        if (tab < host->tabs()->count())
            host->tabs()->setCurrentIndex(tab);
        auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
        if (page)
            (void)QTest::qWaitFor([page] { return page->isLoaded(); }, 30000);
        FancyMessageBox::instance()->hide();
        settleScreen();
        look(host, page);
        host->reject(); // nothing saved
    });
    window.onFunctionSelected(19); // returns when the dialog closes
    return shown;
}

void TstNetworkScreen::pagesReadable()
{
    QFETCH(int, tab);
    QFETCH(QSize, screen);
    QStringList problems;
    QString ipShown;
    QString macShown;
    QVERIFY(onNetworkPage(tab, [&](CNetworkConfig* host, CConfigPageBase* page) {
        if (auto* ip = host->tabs()->widget(0)->findChild<QLineEdit*>(QStringLiteral("lineEditIP")))
            ipShown = ip->text() + (page && page->isLoaded() ? "" : " (not loaded)");
        if (auto* mac =
                host->tabs()->widget(0)->findChild<QLineEdit*>(QStringLiteral("lineEditMAC")))
            macShown = mac->text();
        problems = readabilityProblems(host, screen);
        if (tab == 0 && screen == QSize(1920, 1080)) {
            QScreen* s = QGuiApplication::primaryScreen();
            const QRect frame(host->mapToGlobal(QPoint(0, 0)) - s->geometry().topLeft(),
                              host->size());
            const QImage shot = s->grabWindow(0).toImage().copy(frame);
            const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
            QDir().mkpath(artifacts);
            if (shot.isNull() || !shot.save(artifacts + QStringLiteral("/network.png")))
                problems << QStringLiteral("screenshot not saved");
        }
    }));
    QCOMPARE(ipShown, m_screen.sim().address(0));
    QCOMPARE(macShown.size(), 17);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

void TstNetworkScreen::switchedOffFieldsLookSwitchedOff_data()
{
    // The emulator's records have these switched off, their user names and passwords
    // empty (or, on the pages this test's start filled, the passwords).
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("fields");
    const QStringList login{"lineEditUserName", "lineEditPassword"};
    QTest::newRow("DAS") << 1 << login;
    QTest::newRow("FTP") << 4 << login;
    QTest::newRow("DDNS") << 5 << login;
    QTest::newRow("PPPOE") << 6 << login;
}

void TstNetworkScreen::switchedOffFieldsLookSwitchedOff()
{
    QFETCH(int, tab);
    QFETCH(QStringList, fields);
    QStringList looks; // per field: "<name> off <face> on <face>"
    QVERIFY(onNetworkPage(tab, [&](CNetworkConfig*, CConfigPageBase* page) {
        auto* enable = page && page->isLoaded()
                           ? page->findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"))
                           : nullptr;
        if (!enable || enable->isChecked())
            return;
        // The face just inside the field's top edge, above any text it holds.
        const auto face = [page](const QString& name) {
            const auto* edit = page->findChild<QLineEdit*>(name);
            return edit ? shownColourAt(edit, QPoint(edit->width() / 2, 2)).name()
                        : QStringLiteral("missing");
        };
        QStringList off;
        for (const QString& name : fields)
            off << face(name);
        enable->click();
        settleScreen();
        for (int i = 0; i < fields.size(); ++i)
            looks << QStringLiteral("%1 off %2 on %3").arg(fields[i], off[i], face(fields[i]));
        enable->click();
    }));
    QCOMPARE(looks.size(), fields.size());
    for (const QString& look : looks) {
        const QStringList parts = look.split(' ');
        QVERIFY2(parts[2] != parts[4], qPrintable(look));
    }
}

QTEST_MAIN(TstNetworkScreen)
#include "tst_networkscreen.moc"
