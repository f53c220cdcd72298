// Floating videos docked again under a window manager (openbox) on a real X server
// (Xvfb): "Float Windows" ended by "Show main window" (from the tray and from a floating
// window's own menu), and the digital map's video ended by "Exit Map" and by a double
// click. Each docked video's window goes back inside the main window, and only after
// the manager let go of it: out of its frame onto the desktop first, then into the
// grid, so that the manager has nothing left to put back. Put back, the video would
// stay framed over the grid as a window of its own. The manager is held still while
// the video docks, as a busy desktop is slow to answer.
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"
#include "WindowManagerRun.h"
#include "XWindowWatch.h"

#include "core/ProgramValues.h"
#include "mainframe/CMainFrame.h"
#include "telvo/TelvoClient.h"
#include "tools/CDeviceItemWidget.h"
#include "tools/CDigitalMapWidget.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/QSubWidget.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

enum class Float { Windows, MapVideo };
enum class Dock { ShowMainWindow, WindowMenu, ExitMap, DoubleClick };

// Chooses the entry of the menu that opens next, from inside its event loop. The
// poll is the caller's: nothing of it outlives the step that opens the menu.
void chooseInNextMenu(QTimer& poll, const QString& text)
{
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll, text] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions())
            if (action->text() == text)
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
    });
    poll.start();
}

} // namespace

Q_DECLARE_METATYPE(Float)
Q_DECLARE_METATYPE(Dock)

class DockScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dockedVideoGoesBackIntoTheGrid_data();
    void dockedVideoGoesBackIntoTheGrid();

private:
    ScreenFixture m_screen;
    std::unique_ptr<WindowManagerRun> m_manager;
    MainFrameFixture m_fixture{2, 4};
};

void DockScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    if (!WindowManagerRun::available())
        QSKIP("openbox is missing (scripts/setup-debian.sh installs it)");
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // The videos have floated before: their places are stored. (A first float finds its
    // place by hiding and showing the window once more; here each float is one show.)
    QCOMPARE(Telvo_Client_SetWndPosInfo(0, {0, 0, 6000, 100, 0}), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetWndPosInfo(1, {1, 0, 6000, 3000, 0}), int(TELVO_OK));
    m_manager = std::make_unique<WindowManagerRun>();
    QVERIFY2(m_manager->start(), qPrintable(m_manager->errorString()));
    g_testMode = 0; // the map as the operator has it: the whole screen
}

void DockScreenTest::cleanupTestCase()
{
    m_fixture.deleteMainFrame();
    m_manager.reset();
}

void DockScreenTest::dockedVideoGoesBackIntoTheGrid_data()
{
    QTest::addColumn<Float>("floating");
    QTest::addColumn<Dock>("dock");
    QTest::newRow("Float Windows, the tray's Show main window")
        << Float::Windows << Dock::ShowMainWindow;
    QTest::newRow("Float Windows, the window's own menu") << Float::Windows << Dock::WindowMenu;
    QTest::newRow("map video, Exit Map") << Float::MapVideo << Dock::ExitMap;
    QTest::newRow("map video, a double click") << Float::MapVideo << Dock::DoubleClick;
}

void DockScreenTest::dockedVideoGoesBackIntoTheGrid()
{
    QFETCH(Float, floating);
    QFETCH(Dock, dock);
    CMainFrame* frame = m_fixture.createMainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.hasPicture(0), 30000);
    QWidget* pane = m_fixture.monitor(0)->pane();

    CDigitalMapWidget* map = nullptr;
    if (floating == Float::Windows) {
        frame->onSetSuspensionWnd();
    } else {
        QAction digitalMap;
        digitalMap.setData(1);
        frame->onMoreFunction(&digitalMap);
        map = frame->digitalMap();
        QVERIFY(map);
        QTRY_VERIFY(map->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(map));
        map->items().at(0)->requestFloatingWindow();
    }
    QTRY_VERIFY(pane->isWindow() && pane->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    // The window's own id: QWidget::winId() may still name a window Qt has replaced.
    XWindowWatch watch(quint32(pane->windowHandle()->winId()));
    QVERIFY(watch.connected());
    // Floating, the manager holds the window in a frame of its own.
    QTRY_VERIFY2_WITH_TIMEOUT(
        watch.parent() != watch.root() && watch.markedByWindowManager(),
        qPrintable(QStringLiteral("openbox does not hold the floating video "
                                  "(parent 0x%1, the desktop 0x%2, marked %3)")
                       .arg(watch.parent(), 0, 16)
                       .arg(watch.root(), 0, 16)
                       .arg(watch.markedByWindowManager())),
        15000);

    // The manager is slow to answer while the video docks: Qt's own hiding and moving
    // of the window would reach it as one, from its frame straight into the grid.
    m_manager->stallFor(50);
    switch (dock) {
    case Dock::ShowMainWindow:
        frame->onShowMainWnd();
        break;
    case Dock::WindowMenu: {
        // The menu opens on the right button's press and runs inside the pane's own
        // handling of it.
        QTimer poll;
        chooseInNextMenu(poll, QStringLiteral("Show main window"));
        const QPoint centre = pane->rect().center();
        QTest::mousePress(pane->windowHandle(), Qt::RightButton, Qt::NoModifier, centre);
        QTest::mouseRelease(pane->windowHandle(), Qt::RightButton, Qt::NoModifier, centre);
        break;
    }
    case Dock::ExitMap:
        map->onRightMenuFuntion(map->prepareMenu(QPoint(5, 5)).last());
        break;
    case Dock::DoubleClick:
        QTest::mouseDClick(pane->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           pane->rect().center());
        break;
    }
    QTRY_VERIFY(!pane->isWindow());
    const quint32 mainWindow = quint32(frame->windowHandle()->winId());
    QTRY_VERIFY(watch.isInside(mainWindow));
    // The manager let go first: the last move but one took the window onto the desktop.
    const QVector<quint32> moves = watch.moves();
    QStringList parents;
    for (quint32 parent : moves)
        parents << (parent == watch.root() ? QStringLiteral("desktop")
                                           : QStringLiteral("0x%1").arg(parent, 0, 16));
    QVERIFY2(moves.size() >= 2 && moves.at(moves.size() - 2) == watch.root(),
             qPrintable(QStringLiteral("the video's window went from the manager's frame straight "
                                       "into the grid (moved to %1)")
                            .arg(parents.join(QStringLiteral(", ")))));
    // And the manager puts nothing back.
    QTest::qWait(300);
    QVERIFY(watch.isInside(mainWindow));
    QCOMPARE(watch.moves().size(), moves.size());
    if (map)
        map->close();
    m_fixture.deleteMainFrame();
}

QTEST_MAIN(DockScreenTest)
#include "tst_dockscreen.moc"
