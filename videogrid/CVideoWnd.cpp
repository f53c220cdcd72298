/*
 * Creates play windows, hands them out to pages and relays what happens in them as signals. A new
 * window starts as a spare; placing it moves it from m_spareWnds into m_wndOrder, whose position
 * is the window index, and closing or shrinking a page moves it back. m_wndByHandle holds spare
 * and placed windows alike and resolves the handles that signals and slots carry. setupWindows has
 * to run first, because it makes the first page and raises the window limit from 0; SetShowWndNum,
 * ActiveNext and onCloseTab then keep the lists and counters in step.
 */
#include "CVideoWnd.h"

#include "CMonitorWidget.h"
#include "CPlaybackWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWindow.h"
#include "QSubWidget.h"
#include "videogrid/VideoGridLogging.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

CVideoWnd::CVideoWnd(QWidget* parent) : QFrame(parent)
{
    // Owners may connect the window signals across threads (queued).
    qRegisterMetaType<Btn_Type_EX>("Btn_Type_EX");
    qRegisterMetaType<WndMessage_type>("WndMessage_type");
    setObjectName(QStringLiteral("CVideoWnd"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->setAlignment(Qt::AlignTop);
    m_stack = new QStackedWidget(this);
    m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout->addWidget(m_stack);
    // An owner can ask for the double-click behaviour by emitting sig_OnDbWndClick.
    connect(this, &CVideoWnd::sig_OnDbWndClick, this, &CVideoWnd::slot_dbWndClick);
}

CVideoWnd::~CVideoWnd() = default;

// ---- Windows and pages ------------------------------------------------------

CVideoWidget* CVideoWnd::createVideoWindow()
{
    // The mode decides the class: 0 gives a monitor window with its settings signals wired to the
    // relays below, other values give a playback window. Both receive the count before this
    // window, so the first one gets 0.
    CVideoWidget* window = nullptr;
    if (m_mode == 0) {
        auto* monitor = new CMonitorWidget(this, m_wndCount, m_toolBarArg, m_mode);
        connect(monitor, &CVideoWidget::sig_ChangeProtortion, this,
                &CVideoWnd::slot_OnChangeProtortion);
        connect(monitor, &CMonitorWidget::sig_StreamSetting, this,
                &CVideoWnd::slot_OnClicedStreamSettings);
        connect(monitor, &CMonitorWidget::sig_AlarmSetting, this,
                &CVideoWnd::slot_OnClicedAlarmSettings);
        connect(monitor, &CMonitorWidget::sig_PtzSetting, this,
                &CVideoWnd::slot_OnClickedPtzSetting);
        connect(monitor, &CMonitorWidget::sig_ColorSetting, this,
                &CVideoWnd::slot_OnClickedColorSetting);
        connect(monitor, &CMonitorWidget::sig_TalkSetting, this,
                &CVideoWnd::slot_OnClickedTalkSeting);
        connect(this, &CVideoWnd::sig_setProtortion, monitor,
                &CMonitorWidget::slot_OnSetProtortion);
        window = monitor;
    } else {
        window = new CPlaybackWidget(this, m_wndCount);
    }
    window->hide();
    window->setPaneKeepAspect(m_keepProportion);
    // The filter reaches a window here and nowhere else, so setDropFilter has to be called before
    // the windows are created. The QPointer turns null if the filter object is destroyed.
    if (m_dropFilter) {
        window->setPaneAcceptDrops(true);
        window->installPaneEventFilter(m_dropFilter);
    }
    // The map is sorted by handle value, so its order is neither creation order nor grid order.
    m_wndByHandle.insert(reinterpret_cast<quintptr>(window->videoHandle()), window);
    // A new window belongs to no page yet. The number of spares equals m_wndCount minus
    // m_assignedCount, and SetShowWndNum, wndHandleAt and ActiveNext calculate with that
    // difference.
    m_spareWnds.append(window);
    ++m_wndCount;
    return window;
}

// Null and unknown handles both give null, which is what turns the per-handle calls below into
// no-ops.
CVideoWidget* CVideoWnd::windowOf(void* handle) const
{
    if (!handle)
        return nullptr;
    return m_wndByHandle.value(reinterpret_cast<quintptr>(handle), nullptr);
}

CVideoWidget* CVideoWnd::placedWindow(int index) const
{
    if (index < 0 || index >= m_wndCount || index >= m_wndOrder.size())
        return nullptr;
    return m_wndOrder.at(index);
}

// m_pages can be longer than m_pageCount: onCloseTab parks closed pages at its tail. With 3 pages
// and one closed, the list still has 3 entries and the count is 2, so the next addPage asks for
// index 2 and gets the parked page back instead of a new one.
CVideoWindow* CVideoWnd::takePage(int index)
{
    if (index < m_pages.size())
        return m_pages.at(index);
    auto* page = new CVideoWindow(this);
    page->hide();
    m_pages.append(page);
    ++m_pagesCreated;
    return page;
}

void CVideoWnd::refreshGridWhenPaged()
{
    if (m_pageCount > 1 && isVisible()) {
        hide();
        show();
    }
}

// The first m_pageCount entries of m_pages stand in the same order as in the stack, so a page
// index is also a stack index. SetCurrentPage relies on this.
CVideoWindow* CVideoWnd::addPage()
{
    CVideoWindow* page = takePage(m_pageCount);
    m_stack->addWidget(page);
    ++m_pageCount;
    refreshGridWhenPaged();
    return page;
}

// Spares are taken from the front and inserted one behind the other: with after = 3 they land at
// positions 4, 5 and so on. Windows further back in the grid move up, so their indexes change. The
// result is below count when the spares run out, so callers create enough beforehand.
int CVideoWnd::placeSpareWindows(CVideoWindow* page, int after, int count)
{
    int placed = 0;
    int position = after;
    while (placed < count && !m_spareWnds.isEmpty()) {
        CVideoWidget* window = m_spareWnds.takeFirst();
        ++position;
        m_wndOrder.insert(qMin(position, m_wndOrder.size()), window);
        page->addWindow(window);
        ++placed;
    }
    m_assignedCount = m_wndOrder.size();
    return placed;
}

void CVideoWnd::setupWindows(int mode, int maxWndCount, int toolBarArg, bool multiPage)
{
    m_mode = mode;
    m_maxWndCount = qBound(0, maxWndCount, kMaxShowCount);
    m_toolBarArg = toolBarArg;
    // Modes other than 0 keep whatever setMultiPage last set.
    if (mode == 0)
        m_multiPage = multiPage;

    if (m_pageCount <= 0) {
        m_stack->addWidget(takePage(0));
        ++m_pageCount;
        refreshGridWhenPaged();
    }
    // m_currentPage starts at -1, so the first set-up comes through here as well.
    if (m_pageCount > 0 && m_currentPage != 0) {
        m_stack->setCurrentIndex(0);
        m_currentPage = 0;
    }

    // Page -1 means page 0. The request is refused as a whole when it exceeds the limit: on a
    // first call with a maximum of 16, 0 + 40 > 16 and no window is created, which is why the map
    // is tested for being empty below.
    SetShowWndNum(40, false, -1, false);

    if (!m_wndByHandle.isEmpty())
        SetActiveWnd(m_wndByHandle.first()->videoHandle(), true);
}

// Brings one page to count windows by placing spares, creating more where needed, or giving the
// surplus back. A count outside 0 to kMaxShowCount, or growth beyond m_maxWndCount, is refused
// without changing any window.
void CVideoWnd::SetShowWndNum(int count, bool isRobin, int page, bool addPageWhenMissing)
{
    if (page < 0)
        page = 0;
    if (count < 0 || count > kMaxShowCount)
        return;

    CVideoWindow* target = nullptr;
    // A missing page is refused in multi-page mode unless the caller asks for it. A new page goes
    // to the end whatever number was given.
    if (page >= m_pageCount) {
        if (m_multiPage && !addPageWhenMissing)
            return;
        target = addPage();
    } else {
        target = m_pages.value(page, nullptr);
    }
    if (!target)
        return;

    // Compares with the windows the page holds, not those it shows: in single-page mode a page can
    // hold hidden ones from an earlier, larger count.
    const int diff = count - target->windowCount();
    if (diff > 0) {
        if (m_assignedCount + diff > m_maxWndCount)
            return;
        // New windows follow the page's last shown window in grid order; a page
        // that shows none puts them at the end.
        int after = m_wndOrder.size() - 1;
        if (target->shownCount() > 0) {
            after = m_wndOrder.indexOf(target->windowAt(-1));
            if (after < 0)
                return;
        }
        // Creates what the spares cannot cover. With 4 assigned, 6 created and diff = 5 this is 4
        // - 6 + 5 = 3 new windows, which together with the 2 spares make 5.
        for (int i = m_assignedCount - m_wndCount + diff; i > 0; --i)
            createVideoWindow();
        placeSpareWindows(target, after, diff);
    } else if (diff < 0 && m_multiPage) {
        const int surplus = -diff;
        CVideoWidget* lastTaken = nullptr;
        if (target->takeLast(surplus, &lastTaken) != surplus)
            return;
        // lastTaken is the frontmost window removed, so the surplus starts at its grid position.
        // Taking repeatedly at the same position relies on a page's windows being adjacent in grid
        // order: going from 9 to 4 on the first page takes position 4 five times.
        const int from = m_wndOrder.indexOf(lastTaken);
        for (int i = 0; i < surplus && from >= 0 && from < m_wndOrder.size(); ++i) {
            CVideoWidget* window = m_wndOrder.takeAt(from);
            m_spareWnds.append(window);
            emit wndClosed(window->videoHandle());
        }
        m_assignedCount = m_wndOrder.size();
    }

    m_showWndNum = count;
    // The two setters store values that updateLayout reads, so the layout has to come after them.
    target->setIsRobin(isRobin);
    target->SetShowWndNum(count);
    target->updateLayout();
    target->setWindowsFullScreen(false);
}

void CVideoWnd::SetCurrentPage(int page)
{
    if (page < 0 || page >= m_pageCount || page == m_currentPage)
        return;
    m_stack->setCurrentIndex(page);
    m_currentPage = page;
}

// Page 0 cannot be closed. The page's windows become spares, and the page itself is kept at the
// end of m_pages for takePage to reuse.
void CVideoWnd::onCloseTab()
{
    if (m_currentPage <= 0 || m_currentPage >= m_pageCount)
        return;
    CVideoWindow* page = m_pages.at(m_currentPage);
    m_stack->removeWidget(page);
    m_pages.removeAt(m_currentPage);
    m_pages.append(page);
    CVideoWidget* window = nullptr;
    // Takes one window per turn, so that every one is moved to the spares and announced with
    // wndClosed.
    while (page->takeFirst(1, &window) == 1) {
        m_wndOrder.removeOne(window);
        m_spareWnds.append(window);
        emit wndClosed(window->videoHandle());
        window->hide();
    }
    m_assignedCount = m_wndOrder.size();
    page->hide();
    --m_pageCount;
    // The page behind the closed one moves into its place. Closing page 1 of 0 to 2 stays at 1;
    // closing page 2 leaves two pages and falls back to min(2, 1) = 1.
    m_currentPage = qMax(0, qMin(m_currentPage, m_pageCount - 1));
    m_stack->setCurrentIndex(m_currentPage);

    // The active window may have left with the page: the shown page's first
    // window takes over.
    if (!m_wndOrder.contains(windowOf(m_activeWnd))) {
        CVideoWindow* shown = pageAt(m_currentPage);
        CVideoWidget* first = shown ? shown->windowAt(0) : nullptr;
        if (first) {
            SetActiveWnd(first->videoHandle(), true);
        } else {
            // SetActiveWnd ignores a null handle, so with no window to take over the old one is
            // switched off by hand.
            if (CVideoWidget* old = windowOf(m_activeWnd))
                old->setActive(false, false);
            m_activeWnd = nullptr;
        }
    }
}

void CVideoWnd::onRClickedTab(int) {}

void* CVideoWnd::wndHandleAt(int index)
{
    if (index < 0 || index >= m_maxWndCount)
        return nullptr;
    if (index < m_assignedCount)
        return m_wndOrder.at(index)->videoHandle();
    // Asking for the index right after the last created window makes that window. With 4 assigned
    // and 6 created, index 6 gives spot 2; the 2 spares are filled up to 3 and the third is
    // returned. Spares are placed front first, so once they are appended to the grid this window
    // ends up at the index asked for. An index between the assigned and the created count gives
    // null.
    if (index == m_wndCount) {
        const int spot = index - m_assignedCount;
        while (m_spareWnds.size() <= spot)
            createVideoWindow();
        return m_spareWnds.at(spot)->videoHandle();
    }
    return nullptr;
}

void* CVideoWnd::getWndHandle(int index) const
{
    CVideoWidget* window = placedWindow(index);
    return window ? window->videoHandle() : nullptr;
}

CVideoWidget* CVideoWnd::windowAt(int index) const
{
    return placedWindow(index);
}

CVideoWindow* CVideoWnd::pageAt(int index) const
{
    if (index < 0 || index >= m_pageCount || index >= m_pages.size())
        return nullptr;
    return m_pages.at(index);
}

// In single-page mode a page may hold more windows than it shows, so the shown count is the one
// reported there.
int CVideoWnd::pageWndCount(int page) const
{
    CVideoWindow* p = pageAt(page);
    if (!p)
        return 0;
    return m_multiPage ? p->windowCount() : p->shownCount();
}

void CVideoWnd::setMultiPage(bool on)
{
    m_multiPage = on;
}

void CVideoWnd::setDropFilter(QObject* filter)
{
    m_dropFilter = filter;
}

// Walks the handle map, so spares are covered too; windows created later take the stored value in
// createVideoWindow.
void CVideoWnd::setAllWindowsFlag(bool keepProportion)
{
    if (keepProportion == m_keepProportion)
        return;
    for (CVideoWidget* window : qAsConst(m_wndByHandle))
        window->setPaneKeepAspect(keepProportion);
    m_keepProportion = keepProportion;
}

void CVideoWnd::setToolBarEnabled(bool)
{
    // The live view carries no monitor tool bar; nothing to enable.
}

void CVideoWnd::setAllWndBtnCheck(Btn_Type_EX type, bool on)
{
    if (type != Btn_Record && type != Btn_Audio)
        return;
    const int count = qMin(kova::kGridWindows, qMin(m_wndCount, m_wndOrder.size()));
    for (int i = 0; i < count; ++i)
        m_wndOrder.at(i)->setBtnCheck(type, on);
}

// ---- Active window ------------------------------------------------------------

void CVideoWnd::SetActiveWnd(void* handle, bool notify)
{
    if (handle == m_activeWnd)
        return;
    CVideoWidget* window = windowOf(handle);
    if (!window)
        return;
    // Looked up before m_activeWnd changes, as the old window could not be found afterwards.
    CVideoWidget* previous = windowOf(m_activeWnd);
    window->setActive(true, false);
    m_activeWnd = handle;
    if (notify) {
        emit sig_activeWnd(handle);
        emit activeWnd(window->windowNumber());
    }
    if (previous)
        previous->setActive(false, false);
}

void CVideoWnd::SetActiveWnd(void* handle)
{
    SetActiveWnd(handle, false);
}

// Changes the active window without emitting the activation signals. Spare windows have no index
// and cannot be reached this way.
void CVideoWnd::SetActiveWnd(int index)
{
    if (index < 0 || index >= m_assignedCount)
        return;
    if (CVideoWidget* window = placedWindow(index))
        SetActiveWnd(window->videoHandle(), false);
}

// Unlike SetActiveWnd, this stores the handle before calling setActive, passes true as its second
// argument, and emits the signals once both windows have been updated. A repeated call with the
// same handle stops at the first test.
void CVideoWnd::slot_setActiveWnd(void* handle)
{
    if (handle == m_activeWnd)
        return;
    CVideoWidget* window = windowOf(handle);
    if (!window)
        return;
    CVideoWidget* previous = windowOf(m_activeWnd);
    m_activeWnd = handle;
    window->setActive(true, true);
    if (previous)
        previous->setActive(false, false);
    emit sig_activeWnd(handle);
    emit activeWnd(window->windowNumber());
}

void CVideoWnd::ActiveNext()
{
    ActiveNext(true);
}

// Moves on in grid order. In single-page mode it wraps within the shown count; in multi-page mode
// it runs through the assigned windows and then opens a new page, or returns to the start when the
// limit leaves no room. Nothing happens while a window is maximised, since the others are hidden
// then.
void CVideoWnd::ActiveNext(bool switchPage)
{
    if (CVideoWindow* page = pageAt(m_currentPage);
        page && page->showMode() == CVideoWindow::ShowMaximized)
        return;
    CVideoWidget* active = windowOf(m_activeWnd);
    if (!active) {
        if (m_wndByHandle.isEmpty())
            return;
        active = m_wndByHandle.first();
    }
    // An active window that is not placed gives -1 + 1 = 0, so the search starts at the first grid
    // position.
    int next = m_wndOrder.indexOf(active) + 1;

    if (!m_multiPage) {
        // With 4 windows shown, position 3 leads to 4, which wraps to 0.
        if (next >= m_showWndNum)
            next = 0;
        if (next < m_wndOrder.size())
            SetActiveWnd(m_wndOrder.at(next)->videoHandle(), true);
        return;
    }
    if (next < m_assignedCount) {
        SetActiveWnd(m_wndOrder.at(next)->videoHandle(), true);
        return;
    }
    // A further page needs m_showWndNum windows, less the spares at hand. With 8 assigned, 4 per
    // page and 10 created, 2 are missing; a limit of 12 allows them, while a limit of 11 sends the
    // activation back to the first window. Zero or less means the spares are enough.
    const int missing = m_assignedCount + m_showWndNum - m_wndCount;
    if (missing > 0 && m_wndCount + missing > m_maxWndCount) {
        if (!m_wndOrder.isEmpty())
            SetActiveWnd(m_wndOrder.first()->videoHandle(), true);
        if (switchPage && m_currentPage != 0)
            SetCurrentPage(0);
        return;
    }
    for (int i = 0; i < missing; ++i)
        createVideoWindow();
    CVideoWindow* page = addPage();
    // Remembered before placing, because placeSpareWindows takes it out of the spare list.
    CVideoWidget* firstSpare = m_spareWnds.isEmpty() ? nullptr : m_spareWnds.first();
    placeSpareWindows(page, m_wndOrder.size() - 1, m_showWndNum);
    page->SetShowWndNum(m_showWndNum);
    page->updateLayout();
    if (firstSpare)
        SetActiveWnd(firstSpare->videoHandle(), true);
    if (switchPage)
        SetCurrentPage(m_pagesCreated - 1);
}

int CVideoWnd::activeWindowIndex() const
{
    return indexOfWindow(m_activeWnd);
}

int CVideoWnd::indexOfWindow(void* handle) const
{
    CVideoWidget* window = windowOf(handle);
    return window ? m_wndOrder.indexOf(window) : -1;
}

// ---- Per window, by handle ------------------------------------------------------

int CVideoWnd::getStreamType(void* handle) const
{
    CVideoWidget* window = windowOf(handle);
    return window ? window->streamType() : -1;
}

// The result is 0 for an unknown handle too, so it does not tell whether a window was found.
int CVideoWnd::setStreamType(void* handle, int type, bool locked)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setStreamType(type, locked);
    return 0;
}

void CVideoWnd::refreshWindow(void* handle)
{
    if (CVideoWidget* window = windowOf(handle))
        window->refreshPane();
}

void CVideoWnd::resetWnd(void* handle)
{
    if (CVideoWidget* window = windowOf(handle))
        emit window->sig_resetWnd();
}

void CVideoWnd::setWndCaption(void* handle, const QString& caption)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setCaption(caption);
}

void CVideoWnd::setWndText(void* handle, const QString& text)
{
    if (CVideoWidget* window = windowOf(handle))
        window->emitWndMessage(Msg_PaneText, 0, text);
}

void CVideoWnd::setWndPicture(void* handle, const QString& path)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setPanePicture(path);
}

void CVideoWnd::clearWndPicture(void* handle)
{
    if (CVideoWidget* window = windowOf(handle))
        window->clearPanePicture();
}

void CVideoWnd::setWndPaneMark(void* handle, int mouseMode)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setPaneMark(mouseMode);
}

void CVideoWnd::setWndPaneFlag(void* handle, bool blackBackground)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setPaneFlag(blackBackground);
}

// Position, speed and pane text travel as window messages, with the message type telling the
// receiver which value it holds.
void CVideoWnd::setWndPosition(void* handle, int value)
{
    if (CVideoWidget* window = windowOf(handle))
        window->emitWndMessage(Msg_PlayPos, value, QString());
}

void CVideoWnd::setWndSpeed(void* handle, int value)
{
    if (CVideoWidget* window = windowOf(handle))
        window->emitWndMessage(Msg_PlaySpeed, value, QString());
}

void CVideoWnd::setWndBtnCheck(void* handle, Btn_Type_EX type, bool on)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setBtnCheck(type, on);
}

// Accepts the three listed button types and ignores the rest. A state other than 0 counts as
// checked.
void CVideoWnd::setWndBtnState(void* handle, Btn_Type_EX type, int state)
{
    if (!handle || (type != Btn_Record && type != Btn_Audio && type != Btn_Talk))
        return;
    setWndBtnCheck(handle, type, state != 0);
}

void CVideoWnd::setWndFloating(void* handle, int floating, QWidget* over)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setSubFloating(floating, over);
}

void CVideoWnd::setWndProperties(void* handle, int number, const QString& text, int x, int y,
                                 bool hasPos)
{
    if (CVideoWidget* window = windowOf(handle))
        window->setSubProperties(number, text, x, y, hasPos);
}

// For an unknown handle the result is 0 and x and y are left untouched, so callers have to check
// it before using them.
int CVideoWnd::forwardToWindow(void* handle, int number, int* x, int* y)
{
    CVideoWidget* window = windowOf(handle);
    if (!window)
        return 0;
    window->panePosition(number, x, y);
    return 1;
}

// Asks for the maximised mode outright, so a second call does not restore the page as a double
// click does. A page in robin mode is left alone and no signal is sent.
void CVideoWnd::maximizeWindow(void* handle)
{
    CVideoWindow* page = pageAt(m_currentPage);
    if (!page || page->isRobin())
        return;
    page->changeShowMode(handle, CVideoWindow::ShowMaximized);
    emit sig_updateDbkClickedResult(false, 2);
}

void CVideoWnd::moveAnyBar() {}

// ---- Per window, by index ------------------------------------------------------

void CVideoWnd::setWndProportion(int index, int type)
{
    if (CVideoWidget* window = placedWindow(index))
        window->setProportion(type);
}

void CVideoWnd::setWndCaptionText(int index, const QString& text)
{
    if (CVideoWidget* window = placedWindow(index))
        window->emitWndMessage(Msg_Caption, 0, text);
}

void CVideoWnd::setWndMessageText(int index, const QString& text)
{
    if (CVideoWidget* window = placedWindow(index))
        window->emitWndMessage(Msg_PaneText, 0, text);
}

void CVideoWnd::setWndMessage(int index, bool on)
{
    if (CVideoWidget* window = placedWindow(index))
        window->emitWndMessage(Msg_AlarmTip, on ? 1 : 0, QString());
}

void CVideoWnd::refreshWindowAt(int index)
{
    if (CVideoWidget* window = placedWindow(index))
        window->refreshPane();
}

void CVideoWnd::setWndRatio(int index, double ratio)
{
    if (CVideoWidget* window = placedWindow(index))
        window->setPaneRatio(ratio);
}

void CVideoWnd::setWndSourceRatio(int index, double ratio)
{
    if (CVideoWidget* window = placedWindow(index))
        window->setPaneSourceRatio(ratio);
}

void CVideoWnd::onRealResolutionChanged(int index, int width, int height)
{
    if (height == 0)
        return;
    // The cast forces a floating-point division: 1920 x 1080 gives about 1.78, where integers
    // would give 1. The test above keeps a zero height out of the division.
    setWndSourceRatio(index, static_cast<double>(width) / height);
}

void CVideoWnd::onCloseVideo(int index)
{
    // The library stopped drawing: the surface drops the last picture.
    if (CVideoWidget* window = placedWindow(index)) {
        // Cleared before the refresh, so that the repaint comes after the old picture is gone.
        window->pane()->videoSurface()->clearFrame();
        window->refreshPane();
    }
}

// ---- Relays ---------------------------------------------------------------------

void CVideoWnd::slot_OnWndBtnClicked(void* handle, Btn_Type_EX type)
{
    emit wndBtnClicked(handle, type);
}

// This overload and slot_SliderMoved get no handle from the sender, so they report the active
// window, which may be null.
void CVideoWnd::slot_OnWndBtnClicked(Btn_Type_EX type)
{
    emit wndBtnClicked(m_activeWnd, type);
}

void CVideoWnd::slot_SliderMoved(int value)
{
    emit sig_SliderMoved(m_activeWnd, value);
}

void CVideoWnd::slot_OnChangeStream(void* handle, int type)
{
    emit sig_ChangeStream(handle, type);
}

void CVideoWnd::slot_OnClicedStreamSettings(void* handle)
{
    emit sig_ClickedStreamSettings(handle);
}

void CVideoWnd::slot_OnClicedAlarmSettings(void* handle)
{
    emit sig_ClickedAlarmSettings(handle);
}

void CVideoWnd::slot_OnClickedPtzSetting(void* handle)
{
    emit sig_ClickedPtzSetting(handle);
}

void CVideoWnd::slot_OnClickedColorSetting(void* handle)
{
    emit sig_ClickedColorStting(handle);
}

void CVideoWnd::slot_OnClickedTalkSeting(void* handle, bool on)
{
    emit sig_ClickedTalkSetting(handle, on);
}

void CVideoWnd::slot_OnRightMouseClick(void* handle)
{
    emit sig_OnRightMouseClick(handle);
}

void CVideoWnd::slot_OnChangeProtortion(void* handle, int type)
{
    CVideoWidget* window = windowOf(handle);
    if (!window)
        return;
    // A fixed ratio and the stream's own ratio exclude each other, so types 0, 2 and 3 switch the
    // latter off before setting a number. Type 1 leaves the stored number as it is. An unlisted
    // type changes nothing on the window but is still reported below, with index -1 if the window
    // is a spare.
    switch (type) {
    case 0:
        window->setPaneKeepStreamRatio(false);
        window->setPaneRatio(0.0);
        break;
    case 1:
        window->setPaneKeepStreamRatio(true);
        break;
    case 2:
        window->setPaneKeepStreamRatio(false);
        window->setPaneRatio(4.0 / 3.0);
        break;
    case 3:
        window->setPaneKeepStreamRatio(false);
        window->setPaneRatio(16.0 / 9.0);
        break;
    default:
        break;
    }
    emit sig_changedProportion(indexOfWindow(handle), type);
}

void CVideoWnd::slot_dbWndClick(void* handle)
{
    CVideoWindow* page = pageAt(m_currentPage);
    if (!page)
        return;
    // In robin mode the arrangement stays as it is and the signal says so with true.
    if (page->isRobin()) {
        emit sig_updateDbkClickedResult(true, -1);
        return;
    }
    // Mode -1 toggles between maximised and arranged. The page's mode is read after the call, so
    // the signal carries the new state: 1 for maximised, 0 otherwise.
    page->changeShowMode(handle, -1);
    emit sig_changeShowMode(handle, m_showWndNum,
                            page->showMode() == CVideoWindow::ShowMaximized ? 1 : 0);
    emit sig_updateDbkClickedResult(false, -1);
}

// Requests the opposite of the grid's present state and leaves the switch to whoever receives the
// signal.
void CVideoWnd::toggleFullScreen()
{
    emit sig_FullScreen(windowState() != Qt::WindowFullScreen);
}

// The argument is ignored; the window state decides.
void CVideoWnd::toggleFullScreen(bool)
{
    toggleFullScreen();
}

// Accepting the event ends its way here, so parent widgets do not get the key. The release and
// context menu handlers do the same.
void CVideoWnd::keyPressEvent(QKeyEvent* event)
{
    qCDebug(lcVideoGrid) << "key press";
    event->accept();
}

void CVideoWnd::keyReleaseEvent(QKeyEvent* event)
{
    qCDebug(lcVideoGrid) << "key release";
    event->accept();
}

void CVideoWnd::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

#include "moc_CVideoWnd.cpp"
