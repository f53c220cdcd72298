/*
 * Keeps one page's ordered window list and arranges the leading part of it in a grid. Adding
 * windows or setting the shown count changes stored state alone; the screen follows when
 * updateLayout calls layout, which builds a fresh grid from the shown count and the robin flag.
 * Maximising works on visibility and leaves that grid in place, so changeShowMode needs a layout
 * to have run first: without a grid, no window counts as placed.
 */
#include "CVideoWindow.h"

#include "CVideoWidget.h"
#include "GridLayoutTable.h"
#include "videogrid/VideoGridLogging.h"

#include <QGridLayout>

CVideoWindow::CVideoWindow(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("CVideoWindow"));
}

// A negative i counts back from the shown count: with 4 shown, -1 becomes 3; with none shown it
// stays negative and gives null. The list size is tested as well, since removeWindow shortens the
// list without lowering m_shownCount.
CVideoWidget* CVideoWindow::windowAt(int i) const
{
    if (i < 0)
        i += m_shownCount;
    if (i < 0 || i >= m_shownCount || i >= m_windows.size())
        return nullptr;
    return m_windows.at(i);
}

int CVideoWindow::addWindow(CVideoWidget* window)
{
    if (!window || m_windows.contains(window))
        return -1;
    m_windows.append(window);
    return m_windows.size() - 1;
}

bool CVideoWindow::insertWindow(int i, CVideoWidget* window)
{
    if (!window || i < 0 || i >= m_windows.size() || m_windows.contains(window))
        return false;
    m_windows.insert(i, window);
    return true;
}

bool CVideoWindow::removeWindow(CVideoWidget* window)
{
    return m_windows.removeOne(window);
}

int CVideoWindow::takeFirst(int n, CVideoWidget** first)
{
    if (n < 1 || m_windows.isEmpty())
        return 0;
    if (first)
        *first = m_windows.first();
    int taken = 0;
    while (taken < n && !m_windows.isEmpty()) {
        m_windows.removeFirst();
        ++taken;
    }
    m_shownCount = qMin(m_shownCount, m_windows.size());
    return taken;
}

// Windows leave from the end and are hidden, which takeFirst does not do. *last is overwritten on
// each turn, so it ends as the frontmost window taken: from A, B, C, D with n = 2 it is C.
int CVideoWindow::takeLast(int n, CVideoWidget** last)
{
    if (n < 1 || m_windows.isEmpty())
        return 0;
    int taken = 0;
    while (taken < n && !m_windows.isEmpty()) {
        CVideoWidget* w = m_windows.takeLast();
        w->hide();
        if (last)
            *last = w;
        ++taken;
    }
    m_shownCount = qMin(m_shownCount, m_windows.size());
    return taken;
}

void CVideoWindow::setWindowsFullScreen(bool fullScreen)
{
    for (CVideoWidget* w : qAsConst(m_windows))
        w->setWidgetFullScreen(fullScreen);
}

// Clamps to the windows held: asking for 9 with 4 in the list stores 4. Nothing moves on screen
// until updateLayout runs.
void CVideoWindow::SetShowWndNum(int n)
{
    m_shownCount = qBound(0, n, m_windows.size());
    m_showMode = m_shownCount == 1 ? ShowSingle : ShowAll;
}

void CVideoWindow::setIsRobin(bool robin)
{
    m_isRobin = robin;
}

void CVideoWindow::setIsRobin()
{
    m_isRobin = false;
}

void CVideoWindow::updateLayout()
{
    layout(true);
}

void CVideoWindow::layout(bool install)
{
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();

    // A widget accepts one layout at a time, so the old one has to go before the new one is
    // installed. Deleting a layout leaves its widgets alive.
    delete m_grid;
    m_grid = new QGridLayout(install ? this : nullptr);
    m_grid->setContentsMargins(1, 1, 1, 1);
    m_grid->setSpacing(0);

    const int n = m_shownCount;
    for (const GridCell& cell : gridCells(n)) {
        if (cell.index < m_windows.size())
            m_grid->addWidget(m_windows.at(cell.index), cell.row, cell.column, cell.rowSpan,
                              cell.columnSpan);
    }

    const QVector<WindowVisibility> visibility = gridVisibility(n, m_windows.size(), m_isRobin);
    for (int i = 0; i < visibility.size(); ++i) {
        CVideoWidget* w = m_windows.at(i);
        if (visibility.at(i) == WindowVisibility::Show) {
            w->show();
        } else if (visibility.at(i) == WindowVisibility::Hide) {
            w->hide();
            if (m_isRobin && i >= n)
                qCDebug(lcVideoGrid).noquote() << QString::asprintf(
                    "CVideoWidget::updatePages index:%d, HWND:%lld ", i,
                    static_cast<long long>(reinterpret_cast<quintptr>(w->videoHandle())));
        }
    }

    if (wasVisible)
        show();
}

// Hidden widgets take no room in a grid layout, so the one left visible can fill the page.
void CVideoWindow::maximizeOnly(CVideoWidget* window)
{
    for (CVideoWidget* w : qAsConst(m_windows))
        w->setVisible(w == window);
    m_showMode = ShowMaximized;
}

void CVideoWindow::restoreShown()
{
    // The windows of the arrangement come back; the one that was maximised
    // keeps its visibility.
    const int count = qMax(1, m_shownCount);
    for (int i = 0; i < count && i < m_windows.size(); ++i) {
        CVideoWidget* w = m_windows.at(i);
        if (m_grid && m_grid->indexOf(w) >= 0)
            w->show();
    }
    m_showMode = ShowAll;
}

void CVideoWindow::changeShowMode(void* handle)
{
    changeShowMode(handle, -1);
}

void CVideoWindow::changeShowMode(void* handle, int mode)
{
    CVideoWidget* target = nullptr;
    for (CVideoWidget* w : qAsConst(m_windows)) {
        if (w->videoHandle() == handle) {
            target = w;
            break;
        }
    }
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();

    // Only a window that the arrangement places can fill the page.
    const bool placed = target && m_grid && m_grid->indexOf(target) >= 0;
    // Mode -1 toggles. ShowSingle matches neither branch, so a page of one window stays as it is.
    // Restoring does not look at the handle, so an unknown one still brings the arrangement back.
    if (mode == -1) {
        if (m_showMode == ShowAll && placed)
            maximizeOnly(target);
        else if (m_showMode == ShowMaximized)
            restoreShown();
    } else if (mode == ShowMaximized) {
        if (placed)
            maximizeOnly(target);
    } else if (mode == ShowAll) {
        restoreShown();
    }

    if (wasVisible)
        show();
}

#include "moc_CVideoWindow.cpp"
