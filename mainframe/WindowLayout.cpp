/*
 * Keeps the grid, the device library and the record-state reader in step when the window count or
 * the round robin changes. Both changes take their numbers from a plan, then set the shown
 * windows, the decoded range and the stream types. The chosen count and the running flag live in
 * g_wndNum and g_roundRobinRunning, outside this class, so the members alone do not describe the
 * layout.
 */
#include "mainframe/WindowLayout.h"

#include "core/CClient.h"
#include "core/CRecordStateReader.h"
#include "core/LayoutRules.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/VideoTypes.h"

using telvo::LogCode;

void WindowLayout::reset(int windows)
{
    m_shownCount = windows;
    m_firstDecodeWnd = 0;
    // The range includes both ends: four windows give 0 to 3.
    m_lastDecodeWnd = windows - 1;
}

void WindowLayout::showWindows(int n, CVideoWnd* grid, CRecordStateReader* reader)
{
    // Stream types are read before SetShowWndNum() touches the grid, and the plan is made while
    // g_roundRobinRunning still tells whether one runs; the steps below overwrite that flag.
    QVector<int> current;
    for (int i = 0; i < n; ++i)
        current.append(grid->getStreamType(grid->getWndHandle(i)));
    const LayoutChange change = planLayoutChange(n, current, g_roundRobinRunning, g_lowConfigMode);

    grid->SetShowWndNum(n, false, -1, false);
    m_robinMode = 0;
    // Picking the count already in use writes no setting.
    if (n != g_wndNum) {
        g_wndNum = n;
        writeUserSetting(QStringLiteral("Local/WndNum"), n);
    }
    m_shownCount = change.shownCount;
    m_firstDecodeWnd = change.firstDecodeWnd;
    m_lastDecodeWnd = change.lastDecodeWnd;
    Telvo_Client_ChangedDecodePort(0, m_firstDecodeWnd, m_lastDecodeWnd);
    if (change.endsRoundRobin) {
        Telvo_Client_RoundRobin(-1);
        Telvo_Client_StopAllPreviewForRobin();
        g_roundRobinRunning = false;
    }
    reader->setWindowCount(n);
    reader->setRoundRobinRunning(false);
    for (int i = 0; i < change.streamTypes.size(); ++i) {
        // A closed window outside round robin stays closed and is left alone.
        if (change.endsRoundRobin || change.streamTypes[i] != current.value(i, ClosedStream))
            grid->setStreamType(grid->getWndHandle(i), change.streamTypes[i], false);
    }
    // The entry reads "Changed the window num be <n>Window": the count goes in the window.
    CClient::Instance()->writeLocalLog(-1, n, LogCode::WindowCountChanged, 1);
}

bool WindowLayout::startRoundRobin(int windows, CVideoWnd* grid, CRecordStateReader* reader)
{
    // Any refusal, not only 0, means too few channels for the windows.
    if (Telvo_Client_RoundRobin(windows) <= 0)
        return false;
    const RoundRobinStart start = planRoundRobinStart(windows);
    // Set before showOnGrid() below, which reads it to choose the round robin's window count over
    // the ordinary one.
    m_robinMode = windows;
    m_firstDecodeWnd = start.firstDecodeWnd;
    m_lastDecodeWnd = start.lastDecodeWnd;
    Telvo_Client_ChangedDecodePort(0, m_firstDecodeWnd, m_lastDecodeWnd);
    showOnGrid(grid);
    g_roundRobinRunning = true;
    reader->setRoundRobinRunning(true);
    // Only windows 36..39 exist; nine-window round robin locks what the grid has.
    for (int window : start.lockedMainStreamWindows)
        if (window < kova::kLiveWindows)
            grid->setStreamType(grid->getWndHandle(window), MainStream, true);
    if (windows == 1)
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::DisplayByOne, 1, QString(), QString(),
                                           -1);
    else if (windows == 4)
        CClient::Instance()->writeLocalLog(-1, -1, LogCode::DisplayByFour, 1, QString(), QString(),
                                           -1);
    return true;
}

void WindowLayout::showOnGrid(CVideoWnd* grid) const
{
    // A round robin never changes g_wndNum, so the count chosen before it is still there for the
    // other branch.
    if (m_robinMode != 0)
        grid->SetShowWndNum(planRoundRobinStart(m_robinMode).shownCount, true, -1, false);
    else
        grid->SetShowWndNum(g_wndNum, false, -1, false);
}
