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
        action->setChecked(count == m_shownWndCount && m_robinMode == 0);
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
    robin1->setChecked(m_robinMode == 1);
    connect(robin1, &QAction::triggered, this, &CMainFrame::onRoundRobin1);
    QAction* robin4 = m_layoutMenu->addAction(tr("Turns the display by four"));
    robin4->setCheckable(true);
    robin4->setChecked(m_robinMode == 4);
    connect(robin4, &QAction::triggered, this, &CMainFrame::onRoundRobin4);
    m_layoutMenu->addSeparator();
    QAction* floating = m_layoutMenu->addAction(tr("Float Windows"));
    connect(floating, &QAction::triggered, this, &CMainFrame::onSetSuspensionWnd);
    m_layoutMenu->setStyleSheet(
        QStringLiteral("QMenu{border:1px solid gray}QMenu::item{ padding:7px 18px 7px 20px;}"
                       "QMenu::item:selected{color:white;background:rgba(0,114,198,150);}"));
    m_layoutMenu->exec(QCursor::pos());
}

void CMainFrame::applyStreamType(int index, int type, bool locked)
{
    ui.m_videoWnd->setStreamType(ui.m_videoWnd->getWndHandle(index), type, locked);
}

void CMainFrame::onLayout(QAction* action)
{
    const int n = action->data().toInt();
    CVideoWnd* grid = ui.m_videoWnd;
    QVector<int> current;
    for (int i = 0; i < n; ++i)
        current.append(grid->getStreamType(grid->getWndHandle(i)));
    const LayoutChange change = planLayoutChange(n, current, g_roundRobinRunning, g_lowConfigMode);

    grid->SetShowWndNum(n, false, -1, false);
    m_robinMode = 0;
    if (n != g_wndNum) {
        g_wndNum = n;
        writeUserSetting(QStringLiteral("Local/WndNum"), n);
    }
    m_shownWndCount = change.shownCount;
    m_firstDecodeWnd = change.firstDecodeWnd;
    m_lastDecodeWnd = change.lastDecodeWnd;
    Telvo_Client_ChangedDecodePort(0, m_firstDecodeWnd, m_lastDecodeWnd);
    if (change.endsRoundRobin) {
        Telvo_Client_RoundRobin(-1);
        Telvo_Client_StopAllPreviewForRobin();
        g_roundRobinRunning = false;
    }
    m_recordStateReader->setWindowCount(n);
    m_recordStateReader->setRoundRobinRunning(false);
    for (int i = 0; i < change.streamTypes.size(); ++i) {
        // A closed window outside round robin stays closed and is left alone.
        if (change.endsRoundRobin || change.streamTypes[i] != current.value(i, ClosedStream))
            applyStreamType(i, change.streamTypes[i], false);
    }
    // The entry reads "Changed the window num be <n>Window": the count goes in the window.
    CClient::Instance()->writeLocalLog(-1, n, 80, 1);
}

void CMainFrame::onChangeShowMode(void* handle, int count, int maximized)
{
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    const int current = ui.m_videoWnd->getStreamType(handle);
    const int next =
        streamTypeAfterShowMode(current, count, index, maximized != 0, g_lowConfigMode);
    if (next != current)
        ui.m_videoWnd->setStreamType(handle, next, false);
}

void CMainFrame::onHideToolBar(bool hide)
{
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

void CMainFrame::onRoundRobin9()
{
    roundRobin(9);
}

void CMainFrame::roundRobin(int windows)
{
    if (!m_rightsGate.permit(ProtectedCommand::RoundRobin))
        return;
    // Any refusal, not only 0, means too few channels for the windows.
    if (Telvo_Client_RoundRobin(windows) <= 0) {
        FancyMessageBox::showText(tr("The channel number is less than the number of windows"));
        return;
    }
    const RoundRobinStart start = planRoundRobinStart(windows);
    m_robinMode = windows;
    m_firstDecodeWnd = start.firstDecodeWnd;
    m_lastDecodeWnd = start.lastDecodeWnd;
    Telvo_Client_ChangedDecodePort(0, m_firstDecodeWnd, m_lastDecodeWnd);
    ui.m_videoWnd->SetShowWndNum(start.shownCount, true, -1, false);
    g_roundRobinRunning = true;
    m_recordStateReader->setRoundRobinRunning(true);
    // Only windows 36..39 exist; nine-window round robin locks what the grid has.
    for (int window : start.lockedMainStreamWindows)
        if (window < kova::kLiveWindows)
            applyStreamType(window, MainStream, true);
    if (windows == 1)
        CClient::Instance()->writeLocalLog(-1, -1, 81, 1, QString(), QString(), -1);
    else if (windows == 4)
        CClient::Instance()->writeLocalLog(-1, -1, 82, 1, QString(), QString(), -1);
}

// ---- Recording -----------------------------------------------------------------------

void CMainFrame::setRecordDriveSource(std::unique_ptr<kova::platform::RecordDriveSource> source)
{
    m_recordDriveSource = std::move(source);
}

bool CMainFrame::recordAll()
{
    if (!m_rightsGate.permit(ProtectedCommand::RecordAll))
        return false;
    if (!m_recordDriveSource)
        m_recordDriveSource = std::make_unique<kova::platform::SystemRecordDrives>();
    const RecordCommandResult result = runRecordAll(*m_recordDriveSource);
    m_recordDrives = result.writableDrives;
    m_recordPlans = result.plans;
    FancyMessageBox::showText(result.message);
    return result.ok;
}

bool CMainFrame::recordNone()
{
    const RecordCommandResult result = runRecordNone();
    m_recordPlans = result.plans;
    FancyMessageBox::showText(result.message);
    return result.ok;
}
