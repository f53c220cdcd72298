// The main window's layouts, round robin and recording commands.
#include "mainframe/CMainFrame.h"

#include "core/CClient.h"
#include "core/CRecordStateReader.h"
#include "core/LayoutRules.h"
#include "core/ProgramValues.h"
#include "core/RecordControl.h"
#include "core/Settings.h"
#include "mainframe/FancyActionBar.h"
#include "platform/RecordDrives.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QMenu>
#include <QToolButton>

// The menu, its action group and the group's connection are made once and kept; a second connect
// would run onLayout twice per choice. The entries are rebuilt so that their ticks follow the
// current layout.
void CMainFrame::showLayoutMenu()
{
    if (!m_layoutMenu) {
        m_layoutMenu = new QMenu(this);
        m_layoutGroup = new QActionGroup(this);
        connect(m_layoutGroup, &QActionGroup::triggered, this, &CMainFrame::onLayout);
    }
    // Every opening builds the entries anew. clear() leaves the last opening's "More"
    // submenu alive as a child widget, with its entries still in the layout group:
    // delete it, so submenus do not pile up for as long as the program runs.
    qDeleteAll(m_layoutMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly));
    m_layoutMenu->clear();
    const auto addCount = [this](QMenu* menu, int count) {
        QAction* action = menu->addAction(tr("%1 Frame").arg(count));
        action->setCheckable(true);
        // Round robin also shows a number of windows, so the count alone is not enough: when
        // turning by four, "4 Frame" stays unticked and only the round robin entry is ticked.
        action->setChecked(count == m_layout.shownCount() && m_layout.robinMode() == 0);
        action->setData(count);
        m_layoutGroup->addAction(action);
    };
    for (int count : layoutMenuCounts())
        addCount(m_layoutMenu, count);
    QMenu* more = m_layoutMenu->addMenu(tr("More"));
    for (int count : layoutMoreMenuCounts())
        addCount(more, count);
    m_layoutMenu->addSeparator();
    QAction* robin1 = m_layoutMenu->addAction(tr("Turns the display by one"));
    robin1->setCheckable(true);
    robin1->setChecked(m_layout.robinMode() == 1);
    // Connected on its own and kept out of m_layoutGroup: the group's signal leads to onLayout,
    // which would read the missing data of this entry as a layout of 0 windows.
    connect(robin1, &QAction::triggered, this, &CMainFrame::onRoundRobin1);
    QAction* robin4 = m_layoutMenu->addAction(tr("Turns the display by four"));
    robin4->setCheckable(true);
    robin4->setChecked(m_layout.robinMode() == 4);
    connect(robin4, &QAction::triggered, this, &CMainFrame::onRoundRobin4);
    m_layoutMenu->addSeparator();
    QAction* floating = m_layoutMenu->addAction(tr("Float Windows"));
    connect(floating, &QAction::triggered, this, &CMainFrame::onSetSuspensionWnd);
    m_layoutMenu->setStyleSheet(
        QStringLiteral("QMenu{border:1px solid gray}QMenu::item{ padding:7px 18px 7px 20px;}"
                       "QMenu::item:selected{color:white;background:rgba(0,114,198,150);}"));
    m_layoutMenu->exec(QCursor::pos());
}

void CMainFrame::onLayout(QAction* action)
{
    // The window count travels as the action's data, set when showLayoutMenu built the entry.
    m_layout.showWindows(action->data().toInt(), ui.m_videoWnd, m_recordStateReader);
}

void CMainFrame::onChangeShowMode(void* handle, int count, int maximized)
{
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    const int current = ui.m_videoWnd->getStreamType(handle);
    const int next =
        streamTypeAfterShowMode(current, count, index, maximized != 0, g_lowConfigMode);
    // The stream is switched only when the rule gives another type, so a mode change that needs
    // none leaves the window's stream untouched.
    if (next != current)
        ui.m_videoWnd->setStreamType(handle, next, false);
}

void CMainFrame::onHideToolBar(bool hide)
{
    // The tool panel qqq is not in the list: it holds m_btnHide, the button that brings the rest
    // back. The casts give the braced list one element type, without which the loop does not
    // compile.
    for (QWidget* widget : {static_cast<QWidget*>(ui.m_sysShow), static_cast<QWidget*>(m_actionBar),
                            static_cast<QWidget*>(ui.frame), static_cast<QWidget*>(m_btnClose),
                            static_cast<QWidget*>(m_btnMin)})
        widget->setVisible(!hide);
}

void CMainFrame::onRoundRobin1()
{
    roundRobin(1);
}

void CMainFrame::onRoundRobin4()
{
    roundRobin(4);
}

// showLayoutMenu has no entry for nine windows; it offers turning by one and by four.
void CMainFrame::onRoundRobin9()
{
    roundRobin(9);
}

// Shared by the three slots, with windows being 1, 4 or 9. The right is asked for first, so a
// refused user changes nothing; a false result from startRoundRobin is reported as too few
// channels.
void CMainFrame::roundRobin(int windows)
{
    if (!m_rightsGate.permit(ProtectedCommand::RoundRobin))
        return;
    if (!m_layout.startRoundRobin(windows, ui.m_videoWnd, m_recordStateReader))
        FancyMessageBox::showText(tr("The channel number is less than the number of windows"));
}

// ---- Recording -----------------------------------------------------------------------

void CMainFrame::setRecordDriveSource(std::unique_ptr<kova::platform::RecordDriveSource> source)
{
    // Ownership passes to m_recordCommands, and the caller's pointer is empty afterwards.
    m_recordCommands.setDriveSource(std::move(source));
}

bool CMainFrame::recordAll()
{
    return m_recordCommands.recordAll();
}

bool CMainFrame::recordNone()
{
    return m_recordCommands.recordNone();
}
