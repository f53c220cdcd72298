// The main window on a real X server (Xvfb): nine live panes from nine emulated
// cameras. The screen is grabbed from the X server, each pane's picture is cut out and
// the nine must be pictures (not the empty background) and differ from one another.
// The screenshot is kept beside the tests (artifacts/mainframe-9-panes.png). Full screen
// with no window manager, the window follows its screen when the resolution is lowered,
// and the PTZ panel opens in the middle of the smaller screen.
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "ScreenResize.h"

#include "app/StartUp.h"
#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "ptz/CPtzCtrlPanel.h"
#include "telvo/TelvoClient.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr int kScreenPanes = 9;

// The emulator writes the device's name and channel at the top left of its picture
// ("DEVSIM-03 CH01"): the part of the picture that tells the devices apart.
QImage nameBand(const QImage& pane)
{
    return pane.copy(0, 0, pane.width() * 2 / 5, qMax(1, pane.height() * 8 / 100));
}

} // namespace

class MainFrameScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ninePanesShowNineDistinctPictures();
    void fullScreenFollowsSmallerScreen();

private:
    ScreenFixture m_screen{ScreenSkin::Plain};
    // One for the program: the device library is started once.
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void MainFrameScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    m_fixture = std::make_unique<MainFrameFixture>(kScreenPanes, kScreenPanes);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
}

void MainFrameScreenTest::ninePanesShowNineDistinctPictures()
{
    MainFrameFixture& fixture = *m_fixture;
    CMainFrame* frame = fixture.createMainFrame();
    frame->move(0, 0);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    for (int i = 0; i < kScreenPanes; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(fixture.hasPicture(i), 30000);
    // A few more pictures so every pane is drawn on the server; no toast over them.
    QVector<int> windows;
    for (int i = 0; i < kScreenPanes; ++i)
        windows << i;
    QVERIFY(fixture.waitForNewPictures(windows, 3));
    FancyMessageBox::instance()->hide();
    settleScreen();

    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen->grabWindow(0).toImage();
    QVERIFY(!shot.isNull());
    const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(artifacts);
    const QString file = artifacts + QStringLiteral("/mainframe-9-panes.png");
    QVERIFY(shot.save(file));
    qInfo().noquote() << "Screenshot:" << file;

    QVector<QImage> panes;
    for (int i = 0; i < kScreenPanes; ++i) {
        CVideoFrame* surface = fixture.monitor(i)->pane()->videoSurface();
        const QRect rect(surface->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft(),
                         surface->size());
        QVERIFY2(shot.rect().contains(rect),
                 qPrintable(QStringLiteral("pane %1 off screen").arg(i)));
        const QImage pane = shot.copy(rect);
        QVERIFY2(MainFrameFixture::pictureShare(pane) > 0.5,
                 qPrintable(QStringLiteral("pane %1 shows no picture (%2 of it differs from the "
                                           "background)")
                                .arg(i)
                                .arg(MainFrameFixture::pictureShare(pane))));
        panes.append(pane);
    }
    for (int i = 0; i < kScreenPanes; ++i)
        for (int j = i + 1; j < kScreenPanes; ++j)
            QVERIFY2(
                MainFrameFixture::changedPixels(nameBand(panes[i]), nameBand(panes[j]), 64) > 8,
                qPrintable(QStringLiteral("panes %1 and %2 show the same device").arg(i).arg(j)));
}

void MainFrameScreenTest::fullScreenFollowsSmallerScreen()
{
    MainFrameFixture& fixture = *m_fixture;
    // Full screen as the program starts it, with no window manager to resize it.
    g_testMode = 0;
    const auto windowed = qScopeGuard([] { g_testMode = kTestModeWindowed; });
    CMainFrame* frame = fixture.createMainFrame();
    showFullScreenCovering(frame);
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QScreen* screen = frame->screen();
    QCOMPARE(frame->geometry(), screen->geometry());
    // The panel opens for a device online.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            Telvo_DeviceInfoRecord record{};
            return Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(0), &record) > 0 &&
                   record.onlineState > 0;
        }(),
        30000);
    // The PTZ panel, opened from the first window and closed; where it opened.
    auto openPtzPanel = [frame, &fixture] {
        // Shared: when the panel does not open, the timer fires after this returns.
        const auto at = std::make_shared<QRect>();
        QTimer::singleShot(0, frame, [frame, at] {
            if (CPtzCtrlPanel* panel = frame->ptzPanel()) {
                *at = panel->frameGeometry();
                panel->reject();
            }
        });
        emit frame->videoWnd()->sig_ClickedPtzSetting(fixture.handle(0));
        return *at;
    };
    QVERIFY(!openPtzPanel().isEmpty());

    // The resolution lowered while the program runs: the window (and with it the action
    // bar's right end) keeps to the screen, and the panel, kept, opens in its middle.
    ScreenResize resolution;
    QVERIFY2(resolution.resizeTo(QSize(1024, 768)), qPrintable(resolution.errorString()));
    QTRY_COMPARE(frame->geometry(), screen->geometry());
    QVERIFY(frame->isFullScreen());
    const QRect panelAt = openPtzPanel();
    const QPoint offCentre = panelAt.center() - screen->geometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("the PTZ panel lies at %1,%2 %3 x %4")
                            .arg(panelAt.x())
                            .arg(panelAt.y())
                            .arg(panelAt.width())
                            .arg(panelAt.height())));
}

QTEST_MAIN(MainFrameScreenTest)
#include "tst_mainframescreen.moc"
