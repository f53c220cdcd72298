// The main window's window slots: the per-window context menu and its device actions,
// floating windows, the tray, sound and volume, talk results, captures and the
// more-functions menu.
#include "mainframe/CMainFrame.h"
#include "tools/CCaptureDialog.h"
#include "tools/CDigitalMapWidget.h"

#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "core/LayoutRules.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <vector>

using telvo::LogCode;

namespace {

// These values travel as QAction data from the context menu to slotSubMenuAction. An action
// without data reads as 0, which is MenuAdjustTime, so every entry put in the group needs its
// value set.
enum MenuAction {
    MenuAdjustTime = 0,
    MenuRemoteConfig = 2,
    MenuModifyIp = 3,
    MenuReboot = 4,
    MenuAllowFloating = 5,
    MenuForbidFloating = 6,
    MenuCloseCurrent = 7,
    MenuRearrange = 8,
    MenuCloseAll = 9,
    MenuShowMain = 10,
};

// The floating lock lives in the low byte of the record's fifth field.
int floatingLock(const Telvo_WndPosInfo& record)
{
    // 0 means the window may float, anything else forbids it. Only the low byte counts: 0x0100
    // gives 0 and may float, 0x0101 gives 1 and may not.
    return record.lock & 0xFF;
}

} // namespace

// ---- Context menu of a play window --------------------------------------------------

void CMainFrame::slot_OnRightMouseBtnMenuSelect(void* handle)
{
    if (g_roundRobinRunning)
        return;
    auto* menu = new QMenu(this);
    // Each click builds a new menu that deletes itself on closing and takes the group, its child,
    // with it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* group = new QActionGroup(menu);
    connect(group, &QActionGroup::triggered, this, &CMainFrame::slotSubMenuAction);
    const QString skin = skinDir();
    const auto add = [&](const QString& text, const char* icon, int data) {
        QAction* action = menu->addAction(QIcon(skin + QLatin1String(icon)), text);
        action->setData(data);
        group->addAction(action);
        return action;
    };

    // g_frameMode is 1 while windows float outside the grid and 0 while the main window shows
    // them. These entries manage the floating windows; the other branch manages the device behind
    // one grid window.
    if (g_frameMode == 1) {
        add(tr("Close current window"), "/menu/sys_closeWnd.png", MenuCloseCurrent);
        add(tr("Rearrage all window"), "/menu/sys_rearrangewnd.png", MenuRearrange);
        add(tr("Close all window"), "/menu/sys_closeAllWnd.png", MenuCloseAll);
        add(tr("Show main window"), "/menu/sys_showMainWnd.png", MenuShowMain);
    } else if (g_frameMode == 0) {
        // Only windows 0 to deviceCount() - 1 belong to a listed device. For others the menu is
        // deleted by hand, since a menu that was never shown never closes.
        const int index = ui.m_videoWnd->indexOfWindow(handle);
        if (index < 0 || index >= deviceCount()) {
            delete menu;
            return;
        }
        Telvo_DeviceInfoRecord record{};
        // Time and reboot are offered for an online device, the two configuration entries only if
        // its protocolKind is 0 as well. The floating entry below does not depend on the device
        // being online.
        if (devicelookup::windowDeviceOnline(index, record)) {
            add(tr("Adjusting timing"), "/menu/sys_time.png", MenuAdjustTime);
            add(tr("Reboot device"), "/menu/sys_rebootDev.png", MenuReboot);
            if (record.protocolKind == 0) {
                add(tr("Modify deviceip"), "/menu/remote_device_IP.png", MenuModifyIp);
                add(tr("Remote configuration"), "/menu/remote_configuration.png", MenuRemoteConfig);
            }
        }
        // Zeroed first, so a window whose position record is not filled in reads as lock 0 and is
        // shown as allowed to float.
        Telvo_WndPosInfo position{};
        Telvo_Client_GetWndPosInfo(index, &position);
        QAction* floating = menu->addAction(tr("Floating window"));
        floating->setCheckable(true);
        const bool mayFloat = floatingLock(position) == 0;
        floating->setChecked(mayFloat);
        // The tick shows the present state and the data holds the opposite action: lock 0 gives a
        // ticked entry that forbids floating, lock 1 an unticked one that allows it.
        floating->setData(mayFloat ? MenuForbidFloating : MenuAllowFloating);
        group->addAction(floating);
        // Action groups are exclusive by default, and a click cannot untick the ticked entry of an
        // exclusive group.
        group->setExclusive(false);
    }
    menu->setStyleSheet(
        QStringLiteral("QMenu{ border:1px solid yellow}QMenu::item{ padding:3px 3px 3px 20px;}"
                       "QMenu::item:selected{color:white;background:rgba(0,114,198,150);}"));
    menu->exec(QCursor::pos());
}

// Puts the top left corner at the cursor, moved left or up as far as the dialog needs to fit. On a
// desktop 1920 wide, a dialog of 800 opened at x 1500 goes to 1120. Nothing limits the result from
// below: a dialog wider than the desktop gets a negative x.
QPoint CMainFrame::clampedMenuPosition(const QSize& dialogSize) const
{
    const QPoint cursor = QCursor::pos();
    const QSize desktop = desktopSize();
    return {qMin(cursor.x(), desktop.width() - dialogSize.width()),
            qMin(cursor.y(), desktop.height() - dialogSize.height())};
}

// Acts on the window that is active when the entry is chosen, not on the handle the menu was
// opened for, so the clicked window has to be the active one by then.
void CMainFrame::slotSubMenuAction(QAction* action)
{
    const int w = m_activeWndIndex;
    const long d = devicelookup::deviceOfWindow(w);
    CClient* client = CClient::Instance();
    switch (action->data().toInt()) {
    case MenuAdjustTime:
        client->writeLocalLog(d, w, LogCode::DeviceTimeUpdated, 1, QString(), QString(), -1);
        client->setDeviceTime(w, TELVO_DEVICE_TIME_NOW);
        return;
    case MenuRemoteConfig:
        // The right is checked here because openDeviceConfig does not check it.
        if (!m_rightsGate.permit(ProtectedCommand::RemoteConfiguration))
            return;
        openDeviceConfig(w, false);
        return;
    case MenuModifyIp:
        if (!m_rightsGate.permit(ProtectedCommand::ModifyDeviceIp))
            return;
        openDeviceConfig(w, true);
        return;
    case MenuReboot:
        // 0 is the answer that goes ahead, the first button; any other result leaves the device
        // running.
        if (CMessageBox::information(QApplication::activeWindow(), tr("Prompt"),
                                     tr("Whether to restart this device?"), tr("Yes"),
                                     tr("No")) != 0)
            return;
        client->writeLocalLog(d, w, LogCode::DeviceRebooted, 1, QString(), QString(), -1);
        Telvo_Client_RebootDevice(d, 1);
        return;
    case MenuAllowFloating:
        setFloatingLock(w, false);
        FancyMessageBox::showText(tr("Set floating success!"));
        return;
    case MenuForbidFloating:
        setFloatingLock(w, true);
        FancyMessageBox::showText(tr("Cancel floating success!"));
        return;
    case MenuCloseCurrent: {
        // Docks the window and then locks it, so that "Float Windows" passes it over next time.
        // The lock is written and logged only when a position record exists and is still unlocked;
        // the stored position is kept.
        ui.m_videoWnd->setWndFloating(ui.m_videoWnd->getWndHandle(w), 0);
        Telvo_WndPosInfo record{};
        if (Telvo_Client_GetWndPosInfo(w, &record) != 0 && floatingLock(record) == 0) {
            client->writeLocalLog(d, w, LogCode::FloatingWindowClosed, 1, QString(), QString(), -1);
            record.lock = 1;
            client->setWndPosInfo(w, record.window, 0, record.x, record.y, record.lock);
        }
        return;
    }
    case MenuRearrange: {
        const int count = deviceCount();
        if (count == 0)
            return;
        // Floats every listed window, whatever its lock says. The second argument joins the device
        // count and the window's place: with 4 devices the windows get 400 to 403. The final false
        // says that the zero coordinates are no stored position.
        for (int i = 0; i < count; ++i) {
            Telvo_DeviceInfoRecord record;
            devicelookup::readWindowDevice(i, record);
            void* handle = ui.m_videoWnd->wndHandleAt(i);
            ui.m_videoWnd->setWndFloating(handle, 1);
            ui.m_videoWnd->setWndProperties(handle, count * 100 + i, QString::fromUtf8(record.name),
                                            0, 0, false);
        }
        // -1 stands in for device and window in log entries that concern no single one.
        client->writeLocalLog(-1, -1, LogCode::FloatingWindowsRearranged, 1, QString(), QString(),
                              -1);
        return;
    }
    case MenuCloseAll:
        if (deviceCount() == 0)
            return;
        // Docks the windows without changing their locks, unlike "Close current window", so they
        // can float again at the next "Float Windows".
        dockListedWindows();
        client->writeLocalLog(-1, -1, LogCode::FloatingWindowsClosed, 1, QString(), QString(), -1);
        return;
    case MenuShowMain:
        onShowMainWnd();
        return;
    default:
        return;
    }
}

// Stores whether a window may float and logs the change. A nonzero result from the record query
// means that a record exists: its position is kept and only the lock changes. A window already in
// the asked state returns early and writes no log.
void CMainFrame::setFloatingLock(int window, bool lock)
{
    CClient* client = CClient::Instance();
    const long device = devicelookup::deviceOfWindow(window);
    const QString text = lock ? tr("Can not Floating!") : tr("Can Floating!");
    Telvo_WndPosInfo record{};
    if (Telvo_Client_GetWndPosInfo(window, &record) != 0) {
        // A record that already has the asked lock is left alone.
        if ((floatingLock(record) != 0) == lock)
            return;
        client->setWndPosInfo(window, record.window, 0, record.x, record.y, lock ? 1 : 0);
    } else {
        // Without a record there is no stored position to keep, so the window is asked for its
        // coordinates through x and y, which stay 0 unless filled in.
        int x = 0;
        int y = 0;
        ui.m_videoWnd->forwardToWindow(ui.m_videoWnd->getWndHandle(window),
                                       deviceCount() * 100 + window, &x, &y);
        client->setWndPosInfo(window, window, 0, x, y, lock ? 1 : 0);
    }
    client->writeLocalLog(device, window, LogCode::WindowFloatSet, 1, text, QString(), -1);
}

// ---- Grid window signals -------------------------------------------------------------

void CMainFrame::onSwitchWindow(int source, int target)
{
    CClient::Instance()->changeDeviceByWnd(source, target);
}

void CMainFrame::onSetDisplayRegion(int window, QPoint topLeft, QPoint bottomRight, bool enable)
{
    // Only the active window gets the new region. For another window the corners and the enable
    // flag are dropped and just its index is passed on by the signal.
    if (window == m_activeWndIndex) {
        CClient::Instance()->setDisplayRegion(window, topLeft.x(), topLeft.y(), bottomRight.x(),
                                              bottomRight.y(), enable ? 1 : 0);
        return;
    }
    emit emitSetDisplayLevel(window);
}

void CMainFrame::onChangedProportion(int window, int type)
{
    // Without g_keepWndStatus the change is not passed to the client.
    if (g_keepWndStatus)
        CClient::Instance()->setWndProportionType(window, type);
}

void CMainFrame::onSetWndPosInfo(int window, int x, int y)
{
    // A new position keeps the window's floating lock: "Rearrage all window" floats
    // a window the user forbade, and must not allow it for good.
    Telvo_WndPosInfo record{};
    // The whole lock field is carried over, not just its low byte, so the other bytes survive a
    // move. A window without a record starts at 0 and may float.
    const int lock = Telvo_Client_GetWndPosInfo(window, &record) != 0 ? record.lock : 0;
    CClient::Instance()->setWndPosInfo(window, window, 0, x, y, lock);
}

void CMainFrame::onPictureCaptured(long device, int, int window, const QString& path)
{
    confirmSnapshot(device, window, path);
}

void CMainFrame::onPlaybackSnapshot(const QString& path, int window)
{
    // A playback picture comes without a device, hence -1.
    confirmSnapshot(-1, window, path);
}

CCaptureDialog* CMainFrame::captureDialog() const
{
    return m_captureDialog;
}

void CMainFrame::confirmSnapshot(long device, int window, const QString& path)
{
    // The dialog belongs to the window the user is in (the playback window for its own
    // snapshots). A window manager raises a dialog's owner along with it: owned by the
    // main window, the dialog would bring the main window over the playback window.
    QWidget* over = QApplication::activeModalWidget();
    // With no modal window open, the main window owns the dialog.
    if (!over)
        over = this;
    // A picture reported while the kept dialog still confirms another (a second
    // capture clicked before the first was written) gets a dialog of its own over it.
    std::unique_ptr<CCaptureDialog> another;
    CCaptureDialog* dialog = m_captureDialog;
    // exec() below runs an event loop, so another picture can arrive and enter this method while
    // the first call still waits. The visible dialog must then keep its own picture; the extra one
    // is destroyed when this call returns.
    if (m_captureDialog && m_captureDialog->isVisible()) {
        another = std::make_unique<CCaptureDialog>(over);
        dialog = another.get();
    } else if (!m_captureDialog) {
        dialog = m_captureDialog = new CCaptureDialog(over);
    } else if (m_captureDialog->parentWidget() != over) {
        // The window flags are passed along because setParent with a parent alone clears them and
        // would turn the dialog into an embedded child widget.
        m_captureDialog->setParent(over, m_captureDialog->windowFlags());
    }
    dialog->setCaptureInfo(device, 0, window, path);
    // Shown again, a kept dialog keeps its old place among the windows (X maps it
    // there): it must come over the window it is shown for.
    dialog->raise();
    // The picture is already on disk at this point: any ending other than acceptance discards it.
    // An empty path names no file and is skipped.
    if (dialog->exec() != QDialog::Accepted && !path.isEmpty())
        CCaptureDialog::discardPicture(path);
}

void CMainFrame::onUpdateRebootDeviceResult(long, int result)
{
    FancyMessageBox::showText(result > 0 ? tr("Reboot device Success!")
                                         : tr("Reboot device failed!"));
}

// ---- Talk ---------------------------------------------------------------------------

void CMainFrame::onUpdateTalkResult(long, int window, int kind, int result)
{
    void* handle = ui.m_videoWnd->getWndHandle(window);
    // Every live window the grid has, the round-robin windows too: their talk
    // ends when round robin moves another device in or stops.
    if (!handle || window < 0 || window >= kova::kLiveWindows)
        return;
    // Kind 0 reports a start, any other kind a stop, and a result above 0 is success. The window
    // talks after a start that worked or a stop that failed; a failed start and a successful stop
    // both leave it silent.
    const bool start = kind == 0;
    const bool ok = result > 0;
    const bool talking = start ? ok : !ok;
    ui.m_videoWnd->setWndBtnState(handle, Btn_Talk, talking);
    // The flags start talk again after two windows exchange devices; round
    // robin's windows exchange none, and the flags cover the grid's 36.
    if (window < kova::kGridWindows)
        m_talkFlags[size_t(window)] = talking;
    // Success shows only on the button; a message appears for failures alone.
    if (!ok)
        FancyMessageBox::showText(start ? tr("Start talk failed!") : tr("Stop Talk Failed!"));
}

void CMainFrame::runTalkCommand(int window)
{
    // The bound is that of m_talkFlags, which is indexed by window right after it.
    if (window < 0 || window >= kova::kGridWindows)
        return;
    const bool talk = m_talkFlags[size_t(window)];
    // Sends the window's remembered state again, on or off. If the client refuses, button and flag
    // are both cleared, so that they agree and a later exchange does not try to start talk again.
    if (CClient::Instance()->setTalk(window, talk) <= 0) {
        ui.m_videoWnd->setWndBtnState(ui.m_videoWnd->getWndHandle(window), Btn_Talk, false);
        m_talkFlags[size_t(window)] = false;
    }
}

void CMainFrame::onUpdateTalkStatusByChangedDevice(int a, int b)
{
    // The first window is always handled; b is -1 when no second window took part.
    runTalkCommand(a);
    if (b > -1)
        runTalkCommand(b);
}

// ---- Sound --------------------------------------------------------------------------

void CMainFrame::onBtnOpenSound(bool on)
{
    // Muting sets m_volume to 0 but leaves g_soundVolume alone, which is how the level comes back:
    // at 180, off sends 0 and on sends 180 again. The slider is disabled meanwhile, so that
    // dragging it cannot make a muted client sound.
    if (on) {
        m_volume = g_soundVolume;
        ui.horizontalSliderSound->setEnabled(true);
    } else {
        m_volume = 0;
        ui.horizontalSliderSound->setEnabled(false);
    }
    CClient::Instance()->setSoundVolume(-1, m_volume);
    g_volumeEnabled = on ? 1 : 0;
    setVolumeEnabled(g_volumeEnabled);
}

void CMainFrame::onSoundVolumeChanged(int value)
{
    // Both values change together: m_volume is the level in force, g_soundVolume the one that
    // onBtnOpenSound restores.
    m_volume = value;
    g_soundVolume = value;
    setSoundVolume(value);
    CClient::Instance()->setSoundVolume(-1, value);
}

// ---- Frame modes: floating windows, tray, main window ---------------------------------

void CMainFrame::dockListedWindows()
{
    // Covers the windows of listed devices only, and calls each one whether it floats or not.
    const int count = deviceCount();
    for (int i = 0; i < count; ++i)
        ui.m_videoWnd->setWndFloating(ui.m_videoWnd->getWndHandle(i), 0);
}

void CMainFrame::onSetSuspensionWnd()
{
    // All refusals come before the main window is hidden; a return after that point would leave
    // the user with neither the grid nor floating windows.
    if (g_roundRobinRunning) {
        FancyMessageBox::showText(tr("Can't float windows int roundrobin status!"));
        return;
    }
    const int count = deviceCount();
    if (count == 0) {
        FancyMessageBox::showText(tr("It hasn't devices to float!"));
        return;
    }
    // A window floats only while its device is online (as its menu takes it): an
    // offline device has no video to show outside the grid, and its window stays.
    std::vector<Telvo_DeviceInfoRecord> devices(size_t(count), Telvo_DeviceInfoRecord{});
    std::vector<bool> online(size_t(count), false);
    for (int i = 0; i < count; ++i)
        online[size_t(i)] = devicelookup::windowDeviceOnline(i, devices[size_t(i)]);
    if (std::find(online.begin(), online.end(), true) == online.end()) {
        FancyMessageBox::showText(tr("It hasn't online devices to float!"));
        return;
    }
    showMinimized();
    hide();
    // The range is given as first and last index, hence the - 1. It covers the whole grid because
    // a floating window may lie outside the layout last shown; onShowMainWnd sets the range anew.
    Telvo_Client_ChangedDecodePort(0, 0, kova::kGridWindows - 1);
    // Counts the windows that really float, so their places have no gaps: with 5 devices and
    // window 1 offline, windows 0, 2, 3 and 4 get 500, 501, 502 and 503.
    int k = 0;
    for (int i = 0; i < count; ++i) {
        Telvo_WndPosInfo position{};
        const int stored = Telvo_Client_GetWndPosInfo(i, &position);
        void* handle = ui.m_videoWnd->getWndHandle(i);
        if (online[size_t(i)] && floatingLock(position) == 0) {
            ui.m_videoWnd->setWndFloating(handle, 1);
            ui.m_videoWnd->setWndProperties(handle, count * 100 + k,
                                            QString::fromUtf8(devices[size_t(i)].name), position.x,
                                            position.y, stored != 0);
            ++k;
        } else {
            // A locked or offline window is docked explicitly, in case it was floating before.
            ui.m_videoWnd->setWndFloating(handle, 0);
        }
    }
    g_frameMode = 1;
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::WindowFloated, 1, QString(), QString(), -1);
}

void CMainFrame::showInFrameMode()
{
    if (isTestMode())
        showNormal();
    else
        showFullScreen();
}

void CMainFrame::closeDigitalMap()
{
    // Its close takes the floating videos back and gives the grid its windows again.
    CDigitalMapWidget* map = digitalMap();
    if (map && map->isVisible())
        map->close();
}

void CMainFrame::onShowMainWnd()
{
    // The map is closed first and g_frameMode read again afterwards, since closing the map runs
    // code of its own.
    if (g_frameMode == 2)
        closeDigitalMap();
    if (g_frameMode == 1)
        dockListedWindows();
    int first = 0;
    int last = 0;
    // When decodeRangeOnShow returns false, the decode range is left as it is.
    if (decodeRangeOnShow(m_layout.robinMode(), m_layout.shownCount(), &first, &last))
        Telvo_Client_ChangedDecodePort(0, first, last);
    writeShownLog();
    // Set before the window is shown, so anything that the show triggers already finds the
    // ordinary grid mode.
    g_frameMode = 0;
    showInFrameMode();
}

void CMainFrame::writeShownLog()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientShown, 1, g_currentUser, QString(),
                                       -1);
}

void CMainFrame::onIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Single clicks and the other tray activations are ignored.
    if (reason != QSystemTrayIcon::DoubleClick)
        return;
    // A show that ends the floating windows or the map is logged by
    // onShowMainWnd, which that show runs.
    if (g_frameMode == 0)
        writeShownLog();
    showInFrameMode();
    if (deviceCount() > 0) {
        dockListedWindows();
        g_frameMode = 0;
    }
}

void CMainFrame::onCloseMainWnd()
{
    // The map goes first, then the main window returns and the floating windows are docked;
    // onClose starts only when the windows are back in the grid.
    if (g_frameMode == 2)
        closeDigitalMap();
    showInFrameMode();
    if (deviceCount() > 0) {
        dockListedWindows();
        g_frameMode = 0;
    }
    onClose();
}

// ---- More functions -----------------------------------------------------------------

void CMainFrame::onBtnMoreFunction()
{
    // Built once and kept, so the texts stay in the language that was set at the first opening.
    if (!m_moreMenu) {
        m_moreMenu = new QMenu(this);
        m_moreGroup = new QActionGroup(this);
        const char* const entries[] = {
            QT_TR_NOOP("Image Manager"),  QT_TR_NOOP("Digital Map"),  QT_TR_NOOP("Client Log"),
            QT_TR_NOOP("Device Upgrade"), QT_TR_NOOP("About System"),
        };
        // The data is the entry's place in the list, from 0 for "Image Manager" to 4 for "About
        // System". onMoreFunction hands it to m_localTools, so reordering or inserting entries
        // changes which tool a choice opens.
        int data = 0;
        for (const char* entry : entries) {
            QAction* action = m_moreMenu->addAction(tr(entry));
            action->setData(data++);
            m_moreGroup->addAction(action);
        }
        connect(m_moreGroup, &QActionGroup::triggered, this, &CMainFrame::onMoreFunction);
        m_moreMenu->setStyleSheet(
            QStringLiteral("QMenu{border:1px solid gray}QMenu::item{ padding:5px 18px 5px 20px;}"
                           "QMenu::item:selected{color:white;background:rgba(0,114,198,150);}"));
    }
    // Opens upwards: the offset is the menu's own height, so a menu 140 pixels high starts 140
    // pixels above the button and ends at its top edge.
    m_moreMenu->exec(ui.toolButtonMore->mapToGlobal(QPoint(0, -m_moreMenu->sizeHint().height())));
}

void CMainFrame::onSetFloatingWnd(int window, int x, int y, const QString& name, bool on)
{
    void* handle = ui.m_videoWnd->wndHandleAt(window);
    if (on) {
        // Over the full-screen map, which opened it.
        CDigitalMapWidget* map = digitalMap();
        // Mode 2 floats a window for the map, where "Float Windows" uses mode 1. The map is passed
        // along only while visible, otherwise null.
        ui.m_videoWnd->setWndFloating(handle, 2, map && map->isVisible() ? map : nullptr);
        // Window 5 gets 3605, the same form of place number as for ordinary floating windows. The
        // final true marks x and y as a position to use.
        ui.m_videoWnd->setWndProperties(handle, window + 3600, name, x, y, true);
    } else {
        ui.m_videoWnd->setWndFloating(handle, 0);
    }
}

void CMainFrame::onSetVideoWndNum()
{
    // Round robin may still run under the map: its windows come back, not the
    // ordinary ones, which decode nothing meanwhile.
    m_layout.showOnGrid(ui.m_videoWnd);
    m_mapShown = false;
}
