// "Float Windows" and back on a real X server (Xvfb): four live panes from four
// emulated cameras float on the desktop and dock again, twice, with a layout change in
// between. The screen is grabbed from the X server: before, while floating and after
// docking, every pane shows a picture that moves (the emulator's running time) and the
// first pane's alarm tip shows its mark over the video, and no X error is reported on
// the way. The screenshot of the
// floating windows is kept beside the tests (artifacts/float-windows.png). Windows whose
// stored places are on a monitor since unplugged float on the screen left, and their
// records follow them.
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"

#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"
#include "videogrid/CAlarmTipWidget.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/PaneGeometry.h"
#include "videogrid/QSubWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// KOVA_FLOAT_PANES and KOVA_FLOAT_ROUNDS make a longer run for checks by hand
// (e.g. 36 panes, 20 rounds); floating panes beyond four overlap on the screen and
// are then checked by the pictures they receive.
int fromEnvironment(const char* name, int fallback, int low, int high)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? qBound(low, value, high) : fallback;
}
const int kFloatPanes = fromEnvironment("KOVA_FLOAT_PANES", 4, 1, 36);
const int kRounds = fromEnvironment("KOVA_FLOAT_ROUNDS", 2, 1, 10000);

QMutex g_xErrorsMutex;
QStringList g_xErrors;
QtMessageHandler g_previousHandler = nullptr;

void noteXErrors(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("XCB error")) ||
        message.contains(QLatin1String("X Error"))) {
        QMutexLocker lock(&g_xErrorsMutex);
        g_xErrors << message;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QStringList xErrors()
{
    QMutexLocker lock(&g_xErrorsMutex);
    return g_xErrors;
}

} // namespace

class FloatWindowsScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void videoRunsWhileFloatingAndAfterDocking();
    void storedPlaceOffTheScreens_data();
    void storedPlaceOffTheScreens();

private:
    ScreenFixture m_screen;
    // Where pane i's picture is on the screen: the upper part of its surface (floating
    // windows placed one under the other overlap at their lower edge).
    QRect shownPart(int pane) const;
    // Every pane shows a picture that moves; "" when so, else what is wrong.
    QString panesShowMovingVideo(const QString& stage, bool keepScreenshot = false) const;
    // Raises or ends an alarm on the first pane, as the library's alarm message does.
    void setAlarm(bool on) const;
    // The first pane's alarm tip shows its red mark over the video; "" when so, else
    // what is wrong.
    QString alarmTipShown(const QString& stage) const;

    std::unique_ptr<MainFrameFixture> m_fixture;
};

void FloatWindowsScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    g_previousHandler = qInstallMessageHandler(noteXErrors);
    m_fixture = std::make_unique<MainFrameFixture>(kFloatPanes, kFloatPanes);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->errorString()));
}

void FloatWindowsScreenTest::cleanupTestCase()
{
    m_fixture.reset();
    qInstallMessageHandler(g_previousHandler);
}

QRect FloatWindowsScreenTest::shownPart(int pane) const
{
    CVideoFrame* surface = m_fixture->monitor(pane)->pane()->videoSurface();
    const QPoint topLeft =
        surface->mapToGlobal(QPoint(0, 0)) - QGuiApplication::primaryScreen()->geometry().topLeft();
    return QRect(topLeft, QSize(surface->width(), surface->height() / 2));
}

QString FloatWindowsScreenTest::panesShowMovingVideo(const QString& stage,
                                                     bool keepScreenshot) const
{
    FancyMessageBox::instance()->hide();
    QScreen* screen = QGuiApplication::primaryScreen();
    // The emulator's picture moves every frame; its clock every second.
    QString problem;
    QVector<int> shown;
    for (int i = 0; i < kFloatPanes; ++i)
        if (m_fixture->monitor(i)->pane()->isVisible())
            shown << i;
    for (int attempt = 0; attempt < 10; ++attempt) {
        settleScreen();
        const QImage before = screen->grabWindow(0).toImage();
        // A few pictures later, drawn.
        m_fixture->waitForNewPictures(shown, 3);
        settleScreen();
        const QImage after = screen->grabWindow(0).toImage();
        if (keepScreenshot) {
            const QString artifacts = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
            QDir().mkpath(artifacts);
            after.save(artifacts + QStringLiteral("/float-windows.png"));
        }
        problem.clear();
        for (int i = 0; i < kFloatPanes && problem.isEmpty(); ++i) {
            const QRect rect = shownPart(i);
            if (!m_fixture->monitor(i)->pane()->isVisible()) {
                continue; // not in this layout
            } else if (kFloatPanes > 4 && m_fixture->monitor(i)->pane()->isWindow()) {
                continue; // overlapping floating windows: checked by their pictures below
            } else if (rect.isEmpty() || !after.rect().contains(rect)) {
                problem = QStringLiteral("%1: pane %2 is not on the screen").arg(stage).arg(i);
            } else if (MainFrameFixture::pictureShare(after.copy(rect)) < 0.5) {
                problem = QStringLiteral("%1: pane %2 shows no picture").arg(stage).arg(i);
            } else if (MainFrameFixture::changedPixels(before.copy(rect), after.copy(rect), 16) <
                       20) {
                problem = QStringLiteral("%1: pane %2 shows a still picture").arg(stage).arg(i);
            }
        }
        if (problem.isEmpty() && kFloatPanes > 4) {
            // Every pane receives new pictures.
            QVector<qint64> keys;
            for (int i = 0; i < kFloatPanes; ++i)
                keys << m_fixture->monitor(i)->pane()->videoSurface()->currentFrame().cacheKey();
            m_fixture->waitForNewPictures(shown, 1);
            for (int i = 0; i < kFloatPanes && problem.isEmpty(); ++i)
                if (m_fixture->monitor(i)->pane()->isVisible() &&
                    m_fixture->monitor(i)->pane()->videoSurface()->currentFrame().cacheKey() ==
                        keys.at(i))
                    problem = QStringLiteral("%1: pane %2 receives no pictures").arg(stage).arg(i);
        }
        if (problem.isEmpty())
            return problem;
    }
    return problem;
}

void FloatWindowsScreenTest::setAlarm(bool on) const
{
    m_fixture->monitor(0)->emitWndMessage(Msg_AlarmTip, on ? 1 : 0, QString());
}

QString FloatWindowsScreenTest::alarmTipShown(const QString& stage) const
{
    CAlarmTipWidget* tip = m_fixture->monitor(0)->pane()->alarmTip();
    // The middle of the mark, as the X server shows it.
    const auto shown = [tip] { return shownColourAt(tip, tip->rect().center()); };
    const auto red = [](const QColor& c) {
        return c.red() > 200 && c.green() < 100 && c.blue() < 100;
    };
    // Shown, and still shown after more pictures have come: a picture put onto the
    // window must not cover the mark.
    const bool showsRed = QTest::qWaitFor([&] { return red(shown()); }, 5000) &&
                          m_fixture->waitForNewPictures({0}, 5) && red(shown());
    return showsRed ? QString()
                    : QStringLiteral("%1: the alarm tip shows %2, not its red mark")
                          .arg(stage, shown().name());
}

void FloatWindowsScreenTest::videoRunsWhileFloatingAndAfterDocking()
{
    CMainFrame* frame = m_fixture->createMainFrame();
    frame->move(0, 0);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    for (int i = 0; i < kFloatPanes; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->hasPicture(i), 30000);
    QString problem = panesShowMovingVideo(QStringLiteral("docked"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // An alarm raised docked stays shown through floating and docking.
    setAlarm(true);
    problem = alarmTipShown(QStringLiteral("docked"));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Layout changes between floating rounds: to a larger grid and back.
    QAction larger;
    larger.setData(kFloatPanes > 4 ? 36 : 9);
    QAction smaller;
    smaller.setData(kFloatPanes > 4 ? 16 : 4);
    for (int round = 1; round <= kRounds; ++round) {
        frame->onSetSuspensionWnd();
        // What a window manager may send a moment later for the main window, minimised
        // and hidden for the float (openbox does): its state back from minimised, which
        // Qt passes on as a show. The windows keep floating.
        frame->overrideWindowState(Qt::WindowNoState);
        QWindowStateChangeEvent stateChange(Qt::WindowMinimized, true);
        QCoreApplication::sendEvent(frame, &stateChange);
        QVERIFY(!frame->isVisible());
        for (int i = 0; i < kFloatPanes; ++i)
            QVERIFY(m_fixture->monitor(i)->pane()->isWindow());
        problem = panesShowMovingVideo(QStringLiteral("floating, round %1").arg(round), round == 1);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = alarmTipShown(QStringLiteral("floating, round %1").arg(round));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Ended and raised again while floating.
        setAlarm(false);
        setAlarm(true);
        problem = alarmTipShown(QStringLiteral("raised floating, round %1").arg(round));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        frame->onShowMainWnd();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        for (int i = 0; i < kFloatPanes; ++i)
            QVERIFY(!m_fixture->monitor(i)->pane()->isWindow());
        problem = panesShowMovingVideo(QStringLiteral("docked again, round %1").arg(round));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        problem = alarmTipShown(QStringLiteral("docked again, round %1").arg(round));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        frame->onLayout(round % 2 == 1 ? &larger : &smaller);
        problem =
            panesShowMovingVideo(QStringLiteral("after a layout change, round %1").arg(round));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    setAlarm(false);
    QVERIFY2(xErrors().isEmpty(), qPrintable(xErrors().join(QLatin1Char('\n'))));
}

void FloatWindowsScreenTest::storedPlaceOffTheScreens_data()
{
    // Where the windows were left, in 8192ths of the screen: pane i is 1500 further down.
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<bool>("kept");
    QTest::newRow("beyond the right") << QPoint(11997, 1995) << false;
    QTest::newRow("below") << QPoint(2000, 9000) << false;
    QTest::newRow("left") << QPoint(-4000, 1000) << false;
    QTest::newRow("on the screen") << QPoint(2000, 1000) << true;
}

void FloatWindowsScreenTest::storedPlaceOffTheScreens()
{
    QFETCH(QPoint, stored);
    QFETCH(bool, kept);
    CMainFrame* frame = m_fixture->mainFrame();
    if (!frame) {
        frame = m_fixture->createMainFrame();
        frame->move(0, 0);
        frame->show();
    } else if (!frame->isVisible()) {
        frame->onShowMainWnd(); // a row before ended while the windows floated
    }
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
    const int panes = qMin(kFloatPanes, 4);
    for (int i = 0; i < panes; ++i) {
        const Telvo_WndPosInfo place{i, 0, stored.x(), stored.y() + i * 1500, 0};
        QCOMPARE(Telvo_Client_SetWndPosInfo(i, place), int(TELVO_OK));
    }

    frame->onSetSuspensionWnd();
    for (int i = 0; i < panes; ++i) {
        QWidget* pane = m_fixture->monitor(i)->pane();
        QTRY_VERIFY(pane->isWindow() && pane->isVisible());
        // Once the X server has taken the floating size.
        const auto onAScreen = [pane] {
            for (const QScreen* screen : QGuiApplication::screens())
                if (screen->availableGeometry().contains(pane->frameGeometry()))
                    return true;
            return false;
        };
        QTRY_VERIFY2(onAScreen(), qPrintable(QStringLiteral("pane %1 floats at %2, %3 %4 x %5")
                                                 .arg(i)
                                                 .arg(pane->frameGeometry().x())
                                                 .arg(pane->frameGeometry().y())
                                                 .arg(pane->frameGeometry().width())
                                                 .arg(pane->frameGeometry().height())));
        const QPoint units(stored.x(), stored.y() + i * 1500);
        if (kept)
            QCOMPARE(pane->pos(), unitsToDesktop(units, desktop));
        // The record holds where the window is: the next float finds it there too.
        Telvo_WndPosInfo record{};
        QVERIFY(Telvo_Client_GetWndPosInfo(i, &record) != 0);
        QCOMPARE(QPoint(record.x, record.y), kept ? units : desktopToUnits(pane->pos(), desktop));
    }

    frame->onShowMainWnd();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    for (int i = 0; i < panes; ++i)
        QVERIFY(!m_fixture->monitor(i)->pane()->isWindow());
}

QTEST_MAIN(FloatWindowsScreenTest)
#include "tst_floatwindowsscreen.moc"
