// "General Config" on its "Overlay" tab on a real X server (Xvfb) against the
// emulator: choosing the tab takes a picture of the bound play window (which
// shows the device's live video) and the page shows it with both titles and
// the device's mask; readable at every screen size; screenshot kept as
// artifacts/overlay.png; a channel name longer than its field reads whole in the
// field's tooltip. After Apply the picture the page asked for is gone, and so it is
// when the page is left without a save (Cancel, another tab, Escape).
#include "ScreenFixture.h"
#include "core/CClient.h"
#include "deviceconfig/CButtonPanel.h"
#include "deviceconfig/CDeviceConfigPanel.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/general/CEncodeOverlayConfig.h"
#include "deviceconfig/general/CFramelessWidget.h"
#include "deviceconfig/general/COverplayOSDWidget.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "GeneralPagesTestSupport.h"
#include "LivePictureDevice.h"
#include "ReadabilityCheck.h"
#include "TestPlaySurface.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

class TstOverlayScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void overlayPage_data();
    void overlayPage();
    void capturedPictureGoesWithThePage_data();
    void capturedPictureGoesWithThePage();

private:
    ScreenFixture m_screen;
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<TestPlaySurface> m_surface;
};

void TstOverlayScreen::initTestCase()
{
    if (!m_screen.begin())
        return;
    registerAllConfigPages();
    QVERIFY2(m_screen.startLoggedIn(DevsimOptions(1, 1)), qPrintable(m_screen.errorString()));
    // Window 0 shows the device's live picture, which the overlay page takes.
    const QString failure = showLivePicture(m_surface);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // A channel name longer than its field shows: read whole in the field's tooltip.
    QVERIFY(putTexts(m_screen.sim(), kova::wire::ConfigType::EncodeOverlay, 0,
                     {{kova::layout::Overlay::channelName, "Loading bay door, north corner"}}));
}

void TstOverlayScreen::overlayPage_data()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize& size : readabilityScreenSizes())
        QTest::newRow(qPrintable(screenSizeName(size))) << size;
}

namespace {

QString overlayProblems(CGeneralConfig* host, const QSize& screen)
{
    QStringList tabs;
    for (int i = 0; i < host->tabs()->count(); ++i)
        tabs << host->tabs()->tabText(i);
    if (tabs != QStringList{"General", "CameraParam", "PTZ", "Overlay", "Resume Default"})
        return "tabs: " + tabs.join(',');
    host->tabs()->setCurrentIndex(3);
    auto* page = qobject_cast<CEncodeOverlayConfig*>(host->tabs()->currentWidget());
    if (!page)
        return QStringLiteral("no overlay page");
    auto* picture = page->findChild<QLabel*>(QStringLiteral("Video"));
    const bool ready = QTest::qWaitFor(
        [&] {
            return page->isLoaded() && page->isEnabled() &&
                   !picture->pixmap(Qt::ReturnByValue).isNull();
        },
        30000);
    if (!ready)
        return QStringLiteral("the page did not load or show the channel's picture");
    const QString captured = page->picturePath();
    QStringList problems;
    if (!QFile::exists(captured))
        problems << "the captured picture is not in place: " + captured;
    for (int kind : {0, 1})
        if (page->titleItem(kind)->isHidden() ||
            !page->pictureRect().contains(page->titleItem(kind)->geometry()))
            problems << "title " + QString::number(kind) + " is not over the picture";
    if (page->mask(0)->isHidden())
        problems << QStringLiteral("the device's mask is not shown");
    settleScreen();
    if (screen == QSize(1920, 1080))
        problems << saveWindowShot(host, QStringLiteral("overlay.png"));
    problems += readabilityProblems(host, screen);
    host->applyButton()->click();
    if (!QTest::qWaitFor([&] { return !QFile::exists(captured); }, 30000))
        problems << QStringLiteral("the captured picture is still there after Apply");
    problems.removeAll(QString());
    return problems.join('\n');
}

} // namespace

void TstOverlayScreen::overlayPage()
{
    QFETCH(QSize, screen);
    const QString failure = inGeneralConfigOf(m_screen.device(), [&screen](CGeneralConfig* host) {
        return overlayProblems(host, screen);
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TstOverlayScreen::capturedPictureGoesWithThePage_data()
{
    QTest::addColumn<QString>("leftBy");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
    QTest::newRow("another tab") << QStringLiteral("tab");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

// However the page is left without a save, the picture it asked for does not stay in
// the capture folder.
void TstOverlayScreen::capturedPictureGoesWithThePage()
{
    QFETCH(QString, leftBy);
    const QString failure = inGeneralConfigOf(m_screen.device(), [&leftBy](CGeneralConfig* host) {
        host->tabs()->setCurrentIndex(3);
        auto* page = qobject_cast<CEncodeOverlayConfig*>(host->tabs()->currentWidget());
        if (!page || !QTest::qWaitFor([page] { return !page->picturePath().isEmpty(); }, 30000))
            return QStringLiteral("no picture came for the overlay page");
        const QString captured = page->picturePath();
        if (!QFile::exists(captured))
            return "the captured picture is not in place: " + captured;
        if (leftBy == QLatin1String("Cancel"))
            host->cancelButton()->click();
        else if (leftBy == QLatin1String("tab"))
            host->tabs()->setCurrentIndex(0);
        else
            QTest::keyClick(host, Qt::Key_Escape);
        if (!QTest::qWaitFor([&captured] { return !QFile::exists(captured); }, 30000))
            return "the captured picture is still there: " + captured;
        return QString();
    });
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(TstOverlayScreen)
#include "tst_overlayscreen.moc"
