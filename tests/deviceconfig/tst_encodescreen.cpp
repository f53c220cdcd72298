// "Encode Config" on a real X server (Xvfb) against the emulator: the media
// page with the emulator's main and extra streams and both bit-rate lists
// filled, readable at every screen size; the screenshot is kept as
// artifacts/encode.png.
#include "ScreenFixture.h"
#include "deviceconfig/CConfigPageBase.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "ReadabilityCheck.h"

#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

// Logs in to the emulator once, then opens the modal Encode Config dialog anew for each screen
// size and examines it from a timer callback, because opening the dialog holds the test function
// until the dialog closes. What the callback finds leaves it as one text, which is verified only
// after the dialog has returned.
class TstEncodeScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void encodeConfig_data();
    void encodeConfig();

private:
    ProgramDirWithSkin m_programDir;
    ScreenFixture m_screen;
};

void TstEncodeScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
}

void TstEncodeScreen::encodeConfig_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

void TstEncodeScreen::encodeConfig()
{
    QFETCH(QSize, screen);
    CDeviceConfigWidget window;
    setDeviceConfigWindow(&window);
    window.onBindDeviceChannel(0, m_screen.device(), 0);
    currentDevice().deviceKind = 2;
    QString failure;
    // Queued before the dialog opens, so it runs inside the dialog's own event loop. Capturing
    // locals by reference works because onFunctionSelected() below does not return until the
    // callback has closed the dialog.
    QTimer::singleShot(0, &window, [&] {
        auto* host = qobject_cast<CEncodeConfig*>(window.host(21));
        if (!host || !QTest::qWaitForWindowExposed(host)) {
            failure = QStringLiteral("Encode Config did not open");
            return;
        }
        host->move(20, 40);
        QStringList problems;
        auto* page = qobject_cast<CConfigPageBase*>(host->tabs()->currentWidget());
        auto filled = [page](const char* name) {
            auto* box = page ? page->findChild<QComboBox*>(QLatin1String(name)) : nullptr;
            return box && box->count() > 0;
        };
        // The tabs are checked first, so a wrong set of tabs is reported at once instead of after
        // a wait of up to 30 s.
        if (host->tabs()->count() != 1 || host->tabs()->tabText(0) != "Media")
            problems << QStringLiteral("tabs");
        else if (!QTest::qWaitFor(
                     [&] {
                         return page->isLoaded() && page->isEnabled() &&
                                filled("comboBoxBitRateMain") && filled("comboBoxBitRateExtra");
                     },
                     30000))
            problems << QStringLiteral("the media page did not load with both bit-rate lists");
        FancyMessageBox::instance()->hide();
        settleScreen();
        if (problems.isEmpty()) {
            // One size takes the picture, since each further row would write over the same
            // encode.png.
            if (screen == QSize(1920, 1080))
                problems << saveWindowShot(host, QStringLiteral("encode.png"));
            problems += readabilityProblems(host, screen);
        }
        // Without this, two empty entries would join to a lone line break and fail a run that
        // found nothing.
        problems.removeAll(QString());
        failure = problems.join('\n');
        // Ends the dialog's event loop, which lets the test function go on.
        host->reject();
    });
    window.onFunctionSelected(21); // returns when the dialog closes
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstEncodeScreen)
#include "tst_encodescreen.moc"
