/*
 * Checks the grid of video windows from the outside: setting it up, laying it out, activating,
 * maximising and floating its windows, and relaying their signals. A window is addressed either by
 * its index or by an opaque handle, and much of what is checked is that the two stay in step
 * through every relayout. Live grids have all their windows after setupWindows, whereas playback
 * grids create them one by one as handles are asked for and place them on a page only when a
 * layout is chosen. The geometry helpers are checked on their own, with plain sizes and no
 * widgets.
 */
#include "TestEvents.h"

#include "videogrid/CMonitorWidget.h"
#include "videogrid/CPlaybackWidget.h"
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWindow.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/PaneGeometry.h"
#include "videogrid/QSubWidget.h"

#include <QComboBox>
#include <QSet>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

// The size a widget had when it was first shown as a window of its own.
class FirstWindowShow : public QObject
{
public:
    explicit FirstWindowShow(QWidget* widget) : m_widget(widget)
    {
        // Installed from the constructor, so the object has to exist before the show it is meant
        // to catch.
        widget->installEventFilter(this);
    }
    QSize size() const { return m_size; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A default QSize is invalid, so that state doubles as "nothing seen yet" and later shows
        // cannot overwrite the first size. The isWindow test leaves out shows of the widget as a
        // child.
        if (watched == m_widget && event->type() == QEvent::Show && m_widget->isWindow() &&
            !m_size.isValid())
            m_size = m_widget->size();
        // Returning false lets the widget handle the event as usual.
        return false;
    }

private:
    QWidget* m_widget;
    QSize m_size;
};

} // namespace

class TestVideoWnd : public QObject
{
    Q_OBJECT
private slots:
    void liveSetUp();
    void handlesAreTheLibrarysSurfaces();
    void playbackSetUp();
    void mousePressActivates();
    void setActiveByIndexIsQuiet();
    void doubleClickMaximisesAndRestores();
    void doubleClickInRoundRobinOnlyReports();
    void alarmMaximise();
    void activeNextWraps();
    void closeTabOnFirstPageDoesNothing();
    void proportionChoices_data();
    void proportionChoices();
    void resolutionOfHeightZeroIsIgnored();
    void indexOperationsStayInBounds_data();
    void indexOperationsStayInBounds();
    void unknownHandleIsIgnored();
    void buttonStates();
    void relaysCarryTheHandle();
    void closingAFloatingPaneDocksIt();
    void floatingPaneIsShownAtItsFloatingSize_data();
    void floatingPaneIsShownAtItsFloatingSize();
    void floatingPositionReport();
    void videoSurfaceOfAPane_data();
    void videoSurfaceOfAPane();
    void defaultFloatingPositions_data();
    void defaultFloatingPositions();
    void keepProportionReachesEveryPane();
};

void TestVideoWnd::liveSetUp()
{
    CVideoWnd grid;
    // The spy is connected before setupWindows, because the first activation is signalled during
    // that call.
    QSignalSpy active(&grid, &CVideoWnd::sig_activeWnd);
    grid.setupWindows(0, 40, 5, false);
    QCOMPARE(grid.pageCount(), 1);
    QCOMPARE(grid.createdWndCount(), 40);
    QCOMPARE(grid.pageAt(0)->windowCount(), 40);
    QCOMPARE(active.count(), 1); // the lowest handle becomes active
    QVERIFY(qobject_cast<CMonitorWidget*>(grid.windowAt(0)));
    for (int i = 0; i < 40; ++i)
        QCOMPARE(grid.windowAt(i)->windowNumber(), i);

    grid.SetShowWndNum(4);
    // A smaller layout hides windows but takes none off the page: it still holds 40, of which 4
    // count as laid out.
    QCOMPARE(grid.pageAt(0)->windowCount(), 40);
    QCOMPARE(grid.pageWndCount(0), 4);
    grid.resize(800, 600);
    grid.show();
    for (int i = 0; i < 40; ++i)
        QCOMPARE(grid.windowAt(i)->isVisible(), i < 4);
    // 2 x 2: window 3 sits right of and below window 0.
    QVERIFY(grid.windowAt(3)->x() > grid.windowAt(0)->x());
    QVERIFY(grid.windowAt(3)->y() > grid.windowAt(0)->y());
    QCOMPARE(grid.windowAt(0)->width(), grid.windowAt(1)->width());
}

void TestVideoWnd::handlesAreTheLibrarysSurfaces()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    QSet<void*> handles;
    for (int i = 0; i < 40; ++i) {
        void* h = grid.wndHandleAt(i);
        QVERIFY(h);
        QCOMPARE(grid.getWndHandle(i), h);
        QCOMPARE(grid.indexOfWindow(h), i);
        // The handle is the native window id stored in a pointer, so casting it back lets Qt find
        // the widget behind it.
        auto* surface =
            qobject_cast<CVideoFrame*>(QWidget::find(WId(reinterpret_cast<quintptr>(h))));
        QVERIFY(surface);
        QCOMPARE(surface, grid.windowAt(i)->pane()->videoSurface());
        handles.insert(h);
    }
    // A set drops duplicates, so a size of 40 proves that no two windows share a handle.
    QCOMPARE(handles.size(), 40);
    QVector<void*> before;
    QVector<CVideoFrame*> surfaces;
    for (int i = 0; i < 40; ++i) {
        before << grid.getWndHandle(i);
        surfaces << grid.windowAt(i)->pane()->videoSurface();
    }
    // Relayouts and floating keep every handle and every surface (the library keeps
    // the surface it found; a pane that floated has a new native id).
    grid.show();
    grid.SetShowWndNum(36);
    grid.SetShowWndNum(40, true);
    // Floating and docking pane 5 may give its surface a new native id, yet the grid must go on
    // answering to the handle it gave out first.
    grid.setWndFloating(grid.getWndHandle(5), 1);
    grid.setWndFloating(grid.getWndHandle(5), 0);
    for (int i = 0; i < 40; ++i) {
        QCOMPARE(grid.getWndHandle(i), before.at(i));
        QCOMPARE(grid.indexOfWindow(before.at(i)), i);
        QCOMPARE(grid.windowAt(i)->pane()->videoSurface(), surfaces.at(i));
        // For window 5 the handle is from here on only a key into the grid and need not equal
        // winId().
        if (i != 5)
            QCOMPARE(reinterpret_cast<void*>(surfaces.at(i)->winId()), before.at(i));
    }
    QCOMPARE(grid.wndHandleAt(40), nullptr);
    QCOMPARE(grid.wndHandleAt(-1), nullptr);
}

void TestVideoWnd::playbackSetUp()
{
    CVideoWnd grid;
    grid.setupWindows(2, 16, 5, false);
    QCOMPARE(grid.createdWndCount(), 0); // 40 is refused for a grid of 16
    // Asking for the handle of the next window creates it, so this call changes the grid and is
    // more than a query.
    QVERIFY(grid.wndHandleAt(0));
    // With one window created, index 1 is next and index 2 is refused. Windows come strictly in
    // order, so that no gap can arise.
    QCOMPARE(grid.wndHandleAt(2), nullptr); // only the next window can be created
    QVERIFY(grid.wndHandleAt(1));
    QCOMPARE(grid.createdWndCount(), 2);
    // Indexes 0 and 1 exist by now; going upwards makes each request the next one in line.
    for (int i = 2; i < 16; ++i)
        QVERIFY(grid.wndHandleAt(i));
    QCOMPARE(grid.wndHandleAt(16), nullptr);
    // A created window has a handle but is not reachable through windowAt until a layout places
    // it, and the cast of a null pointer is null.
    QVERIFY(qobject_cast<CPlaybackWidget*>(grid.windowAt(0)) == nullptr); // none placed yet
    // Choosing a layout places as many of the created windows as it shows, here the first 4 of 16.
    grid.SetShowWndNum(4);
    QCOMPARE(grid.assignedWndCount(), 4);
    QVERIFY(qobject_cast<CPlaybackWidget*>(grid.windowAt(3)));
    QCOMPARE(grid.windowAt(3)->windowNumber(), 3);
    grid.SetShowWndNum(9);
    // Growing from 4 to 9 places five more windows behind the ones already there, so index and
    // window number still agree.
    QCOMPARE(grid.assignedWndCount(), 9);
    QCOMPARE(grid.windowAt(8)->windowNumber(), 8);
    QCOMPARE(grid.createdWndCount(), 16);
}

void TestVideoWnd::mousePressActivates()
{
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(4);
    grid.show();
    // Connected after the set-up, so that the activation of window 0 made there is not counted.
    QSignalSpy handleSpy(&grid, &CVideoWnd::sig_activeWnd);
    QSignalSpy numberSpy(&grid, &CVideoWnd::activeWnd);
    // The press goes to the pane inside the window, since that is what the user hits; the window
    // has to pass it on to the grid.
    testevents::press(grid.windowAt(2)->pane(), QPoint(10, 10));
    testevents::release(grid.windowAt(2)->pane(), QPoint(10, 10));
    QCOMPARE(handleSpy.count(), 1);
    QCOMPARE(handleSpy.at(0).at(0).value<void*>(), grid.getWndHandle(2));
    // The same activation is reported twice, once by handle and once by number, for listeners of
    // either kind.
    QCOMPARE(numberSpy.at(0).at(0).toInt(), 2);
    QCOMPARE(grid.activeWindowIndex(), 2);
    QVERIFY(grid.windowAt(2)->isActive());
    QVERIFY(!grid.windowAt(0)->isActive());
    // Pressing the active window again reports nothing.
    testevents::press(grid.windowAt(2)->pane(), QPoint(10, 10));
    testevents::release(grid.windowAt(2)->pane(), QPoint(10, 10));
    QCOMPARE(handleSpy.count(), 1);
}

void TestVideoWnd::setActiveByIndexIsQuiet()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    QSignalSpy spy(&grid, &CVideoWnd::sig_activeWnd);
    grid.SetActiveWnd(5);
    QCOMPARE(grid.activeWindowIndex(), 5);
    // Code that activates a window by index already knows about it, so no signal comes back; a
    // mouse press and ActiveNext do report.
    QCOMPARE(spy.count(), 0);
    grid.SetActiveWnd(40);
    grid.SetActiveWnd(-1);
    // Both ends out of range, 40 and -1, leave the earlier choice in place.
    QCOMPARE(grid.activeWindowIndex(), 5);
}

void TestVideoWnd::doubleClickMaximisesAndRestores()
{
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(4);
    grid.show();
    QSignalSpy mode(&grid, &CVideoWnd::sig_changeShowMode);
    QSignalSpy result(&grid, &CVideoWnd::sig_updateDbkClickedResult);

    testevents::doubleClick(grid.windowAt(1)->pane(), QPoint(10, 10));
    QCOMPARE(mode.count(), 1);
    QCOMPARE(mode.at(0).at(0).value<void*>(), grid.getWndHandle(1));
    // The arguments are the window's handle, the number of windows in the layout, and 1 for
    // maximised or 0 for restored.
    QCOMPARE(mode.at(0).at(1).toInt(), 4);
    QCOMPARE(mode.at(0).at(2).toInt(), 1);
    // False tells listeners that the page was not in round robin, and -1 that the change came from
    // a double click; maximizeWindow reports 2 in that place.
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QCOMPARE(result.at(0).at(1).toInt(), -1);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid.windowAt(i)->isVisible(), i == 1);

    testevents::doubleClick(grid.windowAt(1)->pane(), QPoint(10, 10));
    QCOMPARE(mode.at(1).at(2).toInt(), 0);
    // All 40 windows are looked at, because restoring must bring back the four of the layout and
    // not the 36 that were hidden before.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(grid.windowAt(i)->isVisible(), i < 4);

    // A page of one window does not toggle.
    grid.SetShowWndNum(1);
    testevents::doubleClick(grid.windowAt(0)->pane(), QPoint(10, 10));
    QCOMPARE(grid.pageAt(0)->showMode(), int(CVideoWindow::ShowSingle));
    QVERIFY(grid.windowAt(0)->isVisible());
}

void TestVideoWnd::doubleClickInRoundRobinOnlyReports()
{
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    // Round robin over 40 windows shows at most 36 at a time, so the page now on display holds the
    // remaining four, 36 to 39.
    grid.SetShowWndNum(40, true);
    grid.show();
    QSignalSpy mode(&grid, &CVideoWnd::sig_changeShowMode);
    QSignalSpy result(&grid, &CVideoWnd::sig_updateDbkClickedResult);
    testevents::doubleClick(grid.windowAt(37)->pane(), QPoint(10, 10));
    // The layout must not change under a running round robin; the true in the result signal leaves
    // the reaction to the listener.
    QCOMPARE(mode.count(), 0);
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    for (int i = 0; i < 40; ++i)
        QCOMPARE(grid.windowAt(i)->isVisible(), i >= 36);
}

void TestVideoWnd::alarmMaximise()
{
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(9);
    grid.show();
    QSignalSpy result(&grid, &CVideoWnd::sig_updateDbkClickedResult);
    // Maximises by handle without a click, so this path works for a window the user has not
    // touched.
    grid.maximizeWindow(grid.getWndHandle(7));
    QCOMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(1).toInt(), 2);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(grid.windowAt(i)->isVisible(), i == 7);
    // A window outside the layout cannot take over the page.
    grid.SetShowWndNum(4);
    // Window 20 exists and its handle is valid, but it is hidden in a layout of four. Maximising
    // it would replace the page with a window that is not part of it.
    grid.maximizeWindow(grid.getWndHandle(20));
    QVERIFY(!grid.windowAt(20)->isVisible());
    for (int i = 0; i < 4; ++i)
        QVERIFY(grid.windowAt(i)->isVisible());
}

void TestVideoWnd::activeNextWraps()
{
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(4);
    grid.show();
    QSignalSpy spy(&grid, &CVideoWnd::sig_activeWnd);
    // Setting the start by index is silent, so the one signal counted below comes from ActiveNext.
    grid.SetActiveWnd(3);
    grid.ActiveNext();
    // The step from 3 wraps at the 4 windows shown, not at the 40 created; otherwise a hidden
    // window would become active.
    QCOMPARE(grid.activeWindowIndex(), 0);
    QCOMPARE(spy.count(), 1);
    grid.ActiveNext();
    QCOMPARE(grid.activeWindowIndex(), 1);
    // Calls the double-click slot directly, with the handle that a click on window 1 would
    // deliver.
    grid.slot_dbWndClick(grid.getWndHandle(1)); // maximised: no moving on
    grid.ActiveNext();
    QCOMPARE(grid.activeWindowIndex(), 1);
}

void TestVideoWnd::closeTabOnFirstPageDoesNothing()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    QSignalSpy closed(&grid, &CVideoWnd::wndClosed);
    // The first page is the only one here and has to stay, with all 40 windows still assigned to
    // it.
    grid.onCloseTab();
    QCOMPARE(grid.pageCount(), 1);
    QCOMPARE(grid.assignedWndCount(), 40);
    QCOMPARE(closed.count(), 0);
}

void TestVideoWnd::proportionChoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("ratio");
    // A ratio of 0 stands for no fixed proportion.
    QTest::newRow("auto fills the pane") << 0 << 0.0;
    // The stream is reported as 1280 x 640 below, which gives 2.0.
    QTest::newRow("original takes the stream's ratio") << 1 << 2.0;
    QTest::newRow("4:3") << 2 << 4.0 / 3.0;
    QTest::newRow("16:9") << 3 << 16.0 / 9.0;
    // 1.5 is the ratio set before the choice, so finding it again shows that nothing was touched.
    QTest::newRow("unknown type changes nothing") << 7 << 1.5;
}

void TestVideoWnd::proportionChoices()
{
    QFETCH(int, type);
    QFETCH(double, ratio);
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    // The starting ratio matches none of the known choices, so a choice without effect cannot pass
    // by accident.
    grid.setWndRatio(6, 1.5);
    // The stream's size has to be known before the choice is made, as type 1 takes its ratio from
    // it.
    grid.onRealResolutionChanged(6, 1280, 640);
    QSignalSpy spy(&grid, &CVideoWnd::sig_changedProportion);
    grid.slot_OnChangeProtortion(grid.getWndHandle(6), type);
    QCOMPARE(grid.windowAt(6)->pane()->aspectRatio(), ratio);
    // The signal is sent for the unknown type 7 too, with the type passed on unchanged.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    QCOMPARE(spy.at(0).at(1).toInt(), type);
}

void TestVideoWnd::resolutionOfHeightZeroIsIgnored()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    grid.onRealResolutionChanged(2, 704, 576);
    QCOMPARE(grid.windowAt(2)->pane()->defaultAspect(), 704.0 / 576.0);
    // A height of 0 would mean a division by zero, so the ratio of the last usable size, about
    // 1.22, is kept.
    grid.onRealResolutionChanged(2, 704, 0);
    QCOMPARE(grid.windowAt(2)->pane()->defaultAspect(), 704.0 / 576.0);
}

void TestVideoWnd::indexOperationsStayInBounds_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("negative") << -1;
    // 40 is the smallest index that is too large, the one an off-by-one check would let through.
    QTest::newRow("one past the live windows") << 40;
    QTest::newRow("far out") << 100000;
}

void TestVideoWnd::indexOperationsStayInBounds()
{
    QFETCH(int, index);
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    // The setters return nothing, so for them passing means running through without touching
    // memory outside the grid. The getters at the end have to answer with null or 0.
    grid.setWndProportion(index, 2);
    grid.setWndCaptionText(index, QStringLiteral("x"));
    grid.setWndMessageText(index, QStringLiteral("x"));
    grid.setWndMessage(index, true);
    grid.refreshWindowAt(index);
    grid.setWndRatio(index, 2.0);
    grid.setWndSourceRatio(index, 2.0);
    grid.onRealResolutionChanged(index, 640, 480);
    grid.onCloseVideo(index);
    grid.SetActiveWnd(index);
    QCOMPARE(grid.getWndHandle(index), nullptr);
    QCOMPARE(grid.windowAt(index), nullptr);
    QCOMPARE(grid.pageAt(index), nullptr);
    QCOMPARE(grid.pageWndCount(index), 0);
}

void TestVideoWnd::unknownHandleIsIgnored()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    // An address that belongs to no window. The grid may only compare it with its own handles;
    // following it would crash.
    void* stranger = reinterpret_cast<void*>(quintptr(0x1));
    QCOMPARE(grid.getStreamType(stranger), -1);
    QCOMPARE(grid.getStreamType(nullptr), -1);
    QCOMPARE(grid.indexOfWindow(stranger), -1);
    int x = 5, y = 6;
    // The return value is 0 when no window took the message and 1 when one did. On 0 the caller's
    // variables must keep their values, as x does here.
    QCOMPARE(grid.forwardToWindow(stranger, 100, &x, &y), 0);
    QCOMPARE(x, 5);
    QSignalSpy spy(&grid, &CVideoWnd::sig_changedProportion);
    grid.slot_OnChangeProtortion(stranger, 2);
    grid.setWndFloating(stranger, 1);
    grid.setWndText(stranger, QStringLiteral("x"));
    grid.maximizeWindow(stranger);
    QCOMPARE(spy.count(), 0);
    // A stray handle must not switch the page to a single window either.
    QCOMPARE(grid.pageAt(0)->showMode(), int(CVideoWindow::ShowAll));
}

void TestVideoWnd::buttonStates()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    auto* w4 = qobject_cast<CMonitorWidget*>(grid.windowAt(4));
    QVERIFY(w4);
    grid.setWndBtnState(grid.getWndHandle(4), Btn_Record, 1);
    // Record is set with 1 and talk with 2, and both end up checked: a state other than 0 counts
    // as on here.
    grid.setWndBtnState(grid.getWndHandle(4), Btn_Talk, 2);
    QVERIFY(w4->recordButton()->isChecked());
    QVERIFY(w4->talkButton()->isChecked());
    grid.setWndBtnState(grid.getWndHandle(4), Btn_Record, 0);
    QVERIFY(!w4->recordButton()->isChecked());
    grid.setWndBtnState(grid.getWndHandle(4), Btn_Capture, 1); // not a state button
    // The switch for all windows reaches the first 36 of the live grid, indexes 0 to 35, and
    // leaves the last four alone.
    grid.setAllWndBtnCheck(Btn_Audio, true);
    for (int i = 0; i < 40; ++i)
        QCOMPARE(qobject_cast<CMonitorWidget*>(grid.windowAt(i))->audioButton()->isChecked(),
                 i < 36);
    grid.setAllWndBtnCheck(Btn_Talk, true); // only record and audio go to all windows
    QVERIFY(!qobject_cast<CMonitorWidget*>(grid.windowAt(0))->talkButton()->isChecked());
    QCOMPARE(grid.setStreamType(grid.getWndHandle(4), 1, false), 0);
    QCOMPARE(grid.getStreamType(grid.getWndHandle(4)), 1);
}

void TestVideoWnd::relaysCarryTheHandle()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    auto* w = qobject_cast<CMonitorWidget*>(grid.windowAt(9));
    void* h = grid.getWndHandle(9);
    // Every relay gets its own spy, and the window's controls are then operated as a user would,
    // so each signal passes through the whole chain from button to grid.
    QSignalSpy buttons(&grid, &CVideoWnd::wndBtnClicked);
    QSignalSpy stream(&grid, &CVideoWnd::sig_ChangeStream);
    QSignalSpy ptz(&grid, &CVideoWnd::sig_ClickedPtzSetting);
    QSignalSpy color(&grid, &CVideoWnd::sig_ClickedColorStting);
    QSignalSpy talk(&grid, &CVideoWnd::sig_ClickedTalkSetting);
    QSignalSpy settings(&grid, &CVideoWnd::sig_ClickedStreamSettings);
    QSignalSpy menu(&grid, &CVideoWnd::sig_OnRightMouseBtnMenuSelect);
    w->recordButton()->click();
    // A combo box signals only a change of index, and the chosen index is passed on as the stream
    // number.
    w->streamBox()->setCurrentIndex(2);
    w->ptzButton()->click();
    w->colorButton()->click();
    w->talkButton()->click();
    w->streamSettingButton()->click();
    testevents::press(w->pane(), QPoint(5, 5), Qt::RightButton);
    // Five buttons are clicked but only record arrives here; the others each have a signal of
    // their own, and a second report would trigger two reactions.
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(0).value<void*>(), h);
    QCOMPARE(buttons.at(0).at(1).value<Btn_Type_EX>(), Btn_Record);
    QCOMPARE(stream.at(0).at(0).value<void*>(), h);
    QCOMPARE(stream.at(0).at(1).toInt(), 2);
    QCOMPARE(ptz.at(0).at(0).value<void*>(), h);
    QCOMPARE(color.at(0).at(0).value<void*>(), h);
    // The first click turns talk on, so the signal carries true next to the handle.
    QCOMPARE(talk.at(0).at(1).toBool(), true);
    QCOMPARE(settings.at(0).at(0).value<void*>(), h);
    QCOMPARE(menu.at(0).at(0).value<void*>(), h);
    // The right press that opens the menu also activates the window, so that a menu choice applies
    // to the active one.
    QCOMPARE(grid.activeWindowIndex(), 9);
}

void TestVideoWnd::closingAFloatingPaneDocksIt()
{
    CVideoWnd grid;
    grid.resize(800, 600);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(4);
    grid.show();
    void* h = grid.getWndHandle(2);
    QSubWidget* pane = grid.windowAt(2)->pane();
    // The spy watches the window itself, whose signal carries the handle and the new floating
    // state.
    QSignalSpy spy(grid.windowAt(2), &CVideoWidget::floatingChanged);
    grid.setWndFloating(h, 1);
    QVERIFY(pane->isWindow());
    QVERIFY(grid.windowAt(2)->isFloating());
    QCOMPARE(spy.at(0).at(1).toInt(), 1);
    // close() returns false when the close event is ignored. An accepted close would leave the
    // window in the grid without a visible picture.
    QVERIFY(!pane->close()); // the close is refused: the pane docks instead
    QVERIFY(!pane->isWindow());
    QCOMPARE(pane->floatingState(), 0);
    // One signal came from floating and one from docking, so the owner learns of a docking that it
    // did not start.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).value<void*>(), h);
    QCOMPARE(spy.at(1).at(1).toInt(), 0);
    // Docking has to put the pane back under its own window, not merely hide the floating one.
    QCOMPARE(pane->parentWidget(), grid.windowAt(2));
    QVERIFY(pane->isVisible());
}

void TestVideoWnd::floatingPaneIsShownAtItsFloatingSize_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("floating over the grid") << 1;
    QTest::newRow("floating over the map") << 2;
}

void TestVideoWnd::floatingPaneIsShownAtItsFloatingSize()
{
    QFETCH(int, state);
    CVideoWnd grid;
    grid.resize(1000, 800);
    grid.setupWindows(0, 40, 5, false);
    // With a single window the docked pane is wider than 400, so the 400 x 240 expected later
    // cannot be its docked size left unchanged.
    grid.SetShowWndNum(1);
    grid.show();
    QSubWidget* pane = grid.windowAt(0)->pane();
    QVERIFY(pane->width() > 400);
    // The size the pane has when it is shown as a window of its own is the one a
    // window manager maps it at.
    const FirstWindowShow shown(pane);
    // The show happens inside this call. A resize made only after it would come too late for the
    // recorder, which keeps the first size.
    grid.setWndFloating(grid.getWndHandle(0), state);
    QVERIFY(pane->isWindow());
    QCOMPARE(shown.size(), QSize(400, 240));
    grid.setWndFloating(grid.getWndHandle(0), 0);
}

void TestVideoWnd::floatingPositionReport()
{
    CVideoWnd grid;
    grid.setupWindows(0, 40, 5, false);
    // Both start at -1, outside the accepted range, so a call that leaves them unset fails.
    int x = -1, y = -1;
    // The number packs the count of floating windows and the position among them, as count * 100 +
    // index: 100 is the first of one. The position comes back on a scale from 0 to 8192.
    QCOMPARE(grid.forwardToWindow(grid.getWndHandle(0), 100, &x, &y), 1);
    QVERIFY(x >= 0 && x <= 8192);
    QVERIFY(y >= 0 && y <= 8192);
    // Numbers without a floating count are placed as for one floating window.
    QCOMPARE(grid.forwardToWindow(grid.getWndHandle(0), 3, &x, &y), 1);
}

void TestVideoWnd::videoSurfaceOfAPane_data()
{
    QTest::addColumn<QSize>("pane");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("surface");

    // With the switch off, the ratio plays no part, whatever its value.
    QTest::newRow("proportion not kept: the whole pane")
        << QSize(400, 300) << false << 16.0 / 9.0 << QRect(0, 0, 400, 300);
    QTest::newRow("the pane's own proportion: the whole pane")
        << QSize(400, 300) << true << 4.0 / 3.0 << QRect(0, 0, 400, 300);
    // The full width of 400 at 2.0 gives a height of 200; the 100 rows left over are halved into
    // 50 above and 50 below.
    QTest::newRow("wider picture: letterboxed, centred")
        << QSize(400, 300) << true << 2.0 << QRect(0, 50, 400, 200);
    // Of 101 rows left over, 50 go above and 51 below, as the half is rounded down.
    QTest::newRow("wider picture, odd leftover: the extra pixel below")
        << QSize(400, 301) << true << 2.0 << QRect(0, 50, 400, 200);
    // Here the height limits: 300 * 4 / 3 is 400 wide, and half of the other 400 columns is 200.
    QTest::newRow("narrower picture: pillarboxed, centred")
        << QSize(800, 300) << true << 4.0 / 3.0 << QRect(200, 0, 400, 300);
    QTest::newRow("narrower picture, odd leftover: the extra pixel on the right")
        << QSize(801, 300) << true << 4.0 / 3.0 << QRect(200, 0, 400, 300);
    // 400 * 9 / 16 is 225, which leaves 75 rows: 37 above and 38 below.
    QTest::newRow("16:9 in 4:3: height cut down to whole pixels")
        << QSize(400, 300) << true << 16.0 / 9.0 << QRect(0, 37, 400, 225);
    // 0 has to be caught before it is used as a divisor.
    QTest::newRow("unknown proportion: the whole pane")
        << QSize(400, 300) << true << 0.0 << QRect(0, 0, 400, 300);
}

void TestVideoWnd::videoSurfaceOfAPane()
{
    QFETCH(QSize, pane);
    QFETCH(bool, keep);
    QFETCH(double, ratio);
    QFETCH(QRect, surface);
    QCOMPARE(videoSurfaceRect(pane, keep, ratio), surface);
}

void TestVideoWnd::defaultFloatingPositions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("position");

    // 352 x 288 panes on a 1920 x 1080 desktop. The first page of counts (1..9
    // floating) stacks the panes down the right edge; later pages step columns
    // of 199 px across the right half, rows 88 px apart.
    QTest::newRow("one floating, the first") << 100 << true << QPoint(1559, 0);
    QTest::newRow("one floating, the second: a pane's height down")
        << 101 << true << QPoint(1559, 288);
    // A number below 100 has no count, and index 3 is then three pane heights down, 3 * 288 = 864.
    QTest::newRow("no count: placed as for one floating") << 3 << true << QPoint(1559, 864);
    // Four full panes do not fit below one another, so they overlap. The 1080 - 288 = 792 rows a
    // top edge can move over are divided by 4, and the fourth pane starts at 3 * 198 = 594.
    QTest::newRow("four floating: the height shared out") << 403 << true << QPoint(1559, 594);
    // The same division by nine gives steps of 88, so index 8 starts at 8 * 88 = 704.
    QTest::newRow("nine floating, the last row") << 908 << true << QPoint(1559, 704);
    QTest::newRow("ten floating, the last row of the first column")
        << 1008 << true << QPoint(1358, 704);
    // A column holds nine panes, so index 9 is row 0 of the second column, at 1358 + 199 = 1557.
    QTest::newRow("ten floating, the tenth wraps to the next column's top")
        << 1009 << true << QPoint(1557, 0);
    // Each further nine windows need one more column, so the first moves left by 199, from 1358 to
    // 1159, and the last stays at 1557.
    QTest::newRow("nineteen floating: columns start one step further left")
        << 1900 << true << QPoint(1159, 0);
    QTest::newRow("nineteen floating, the nineteenth wraps two columns on")
        << 1918 << true << QPoint(1557, 0);
    QTest::newRow("twenty-eight floating: columns start at the middle")
        << 2800 << true << QPoint(960, 0);
    // Index 17 is 1 * 9 + 8, which means the second column, 960 + 199 = 1159, and row 8, 8 * 88 =
    // 704.
    QTest::newRow("thirty-six floating, the eighteenth: second column, last row")
        << 3617 << true << QPoint(1159, 704);
    // Four columns of nine hold 36 panes. A fifth column would begin left of the middle, so the
    // result is empty.
    QTest::newRow("thirty-seven floating: no position") << 3700 << false << QPoint();
    QTest::newRow("negative number: no position") << -1 << false << QPoint();
}

void TestVideoWnd::defaultFloatingPositions()
{
    QFETCH(int, number);
    QFETCH(bool, placed);
    QFETCH(QPoint, position);
    const std::optional<QPoint> got =
        defaultFloatingPosition(number, QSize(1920, 1080), QSize(352, 288));
    QCOMPARE(got.has_value(), placed);
    // An empty optional must not be dereferenced, so the position is compared only in rows that
    // expect one.
    if (placed)
        QCOMPARE(*got, position);
}

void TestVideoWnd::keepProportionReachesEveryPane()
{
    CVideoWnd grid;
    grid.setupWindows(2, 16, 5, false);
    // Creates window 0 before the switch is set, so that both orders are covered: existing panes
    // are updated and later ones take the stored value.
    grid.wndHandleAt(0);
    grid.setAllWindowsFlag(true);
    grid.wndHandleAt(1); // created later: takes the stored switch
    // Both windows need a place on the page before windowAt can return them.
    grid.SetShowWndNum(2);
    QVERIFY(grid.windowAt(0)->pane()->keepAspect());
    QVERIFY(grid.windowAt(1)->pane()->keepAspect());
}

QTEST_MAIN(TestVideoWnd)
#include "tst_videownd.moc"
