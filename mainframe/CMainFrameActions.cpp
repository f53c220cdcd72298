// The main window's commands: the action-bar dispatcher, the per-window tool
// buttons, PTZ, colour, talk and the auto-build-net count-down.
#include "mainframe/CMainFrame.h"

#include "core/CClient.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/RecordControl.h"
#include "core/Settings.h"
#include "devicelist/CDeviceManagerDlg.h"
#include "localsettings/CLocalSettingsDlg.h"
#include "localsettings/CRecordSettings.h"
#include "localsettings/CStreamSettings.h"
#include "mainframe/CWaitingWidget.h"
#include "mainframe/CWizardDlg.h"
#include "mainframe/MainFrameLogging.h"
#include "platform/RecordDrives.h"
#include "playback/CPlayBackDlg.h"
#include "ptz/CColorControlDlg.h"
#include "ptz/CPtzCtrlPanel.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSignalMapper>
#include <QTimer>

using telvo::LogCode;

// Every command id ends up here: the settings dialog's and its wizard's sig_action are connected
// to this slot, and toggleWindowRecord calls it directly to open the settings. The rights gate is
// asked before the command runs, so a refused user causes no dialog, log entry or library call;
// recordToggleAll asks for its right itself. An unknown id is ignored.
void CMainFrame::onAction(int id)
{
    CClient* client = CClient::Instance();
    switch (id) {
    case ActionDeviceManage:
        if (!m_rightsGate.permit(ProtectedCommand::OpenDeviceManager))
            return;
        openDeviceManager();
        return;
    case ActionRecordToggle:
        recordToggleAll();
        return;
    case ActionCapture:
        if (!m_rightsGate.permit(ProtectedCommand::Capture))
            return;
        captureActiveWindow();
        return;
    case ActionPlayback:
        if (!m_rightsGate.permit(ProtectedCommand::OpenPlayback))
            return;
        openPlayback();
        return;
    case ActionLayout:
        showLayoutMenu();
        return;
    case ActionConfigure:
        openLocalSettings();
        return;
    case ActionRecordAll: {
        // A refused right writes no log entry either: the refusal is all that happens.
        if (!m_rightsGate.permit(ProtectedCommand::RecordAll))
            return;
        const bool ok = recordAll();
        client->writeLocalLog(-1, -1, LogCode::AllRecordingStarted, ok ? 1 : 0, QString(),
                              QString(), -1);
        return;
    }
    case ActionRecordNone: {
        const bool ok = recordNone();
        client->writeLocalLog(-1, -1, LogCode::AllRecordingStopped, ok ? 1 : 0, QString(),
                              QString(), -1);
        return;
    }
    case ActionAutoBuildNet:
        if (!m_rightsGate.permit(ProtectedCommand::AutoBuildNet))
            return;
        autoBuildNet();
        return;
    default:
        return;
    }
}

// The dialog is made once and kept, and its snapshot signal is connected in the same block:
// connecting on each opening would confirm one snapshot several times.
void CMainFrame::openPlayback()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::PlaybackOpened, 1, QString(), QString(),
                                       -1);
    if (!m_playback) {
        m_playback = new CPlayBackDlg(this);
        connect(m_playback, &CPlayBackDlg::snapshotTaken, this, &CMainFrame::onPlaybackSnapshot);
    }
    // Set on each opening, not only at creation, because the layout may have changed its decode
    // windows since the dialog was last used. It must come before exec, which returns only when
    // the dialog closes.
    m_playback->setDecodePortRange(m_layout.firstDecodeWnd(), m_layout.lastDecodeWnd());
    m_playback->exec();
}

void CMainFrame::openDeviceManager()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::DeviceManagerOpened, 1, QString(),
                                       QString(), -1);
    if (!m_deviceManager) {
        m_deviceManager = new CDeviceManagerDlg(this);
        // The lambda reads the global each time the dialog asks, so the dialog sees the round
        // robin's present state and not the one at its creation.
        m_deviceManager->setRoundRobinQuery([] { return g_roundRobinRunning; });
    }
    // A dialog that is still visible is hidden first, so that exec shows it afresh as a modal one.
    m_deviceManager->hide();
    m_deviceManager->updateAutoModifyIPCheck();
    m_deviceManager->exec();
}

// Builds the settings dialog with its wizard and all their connections on the first call; later
// calls return at once, so nothing is connected twice. Whatever touches m_localSettings in this
// file calls this first.
void CMainFrame::ensureLocalSettings()
{
    if (m_localSettings)
        return;
    m_localSettings = new CLocalSettingsDlg(this);
    auto* wizard = new CWizardDlg(m_localSettings);
    // Signal to signal: a wizard action is sent on as the dialog's own sig_action and so reaches
    // onAction through the connection below.
    connect(wizard, &CWizardDlg::sig_action, m_localSettings, &CLocalSettingsDlg::sig_action);
    connect(wizard, &CWizardDlg::sig_addAllNearbyDevice, this, &CMainFrame::onAddAllNearbyDevice);
    m_localSettings->setWizard(wizard, [wizard](bool visible) { wizard->setTipVisible(visible); });
    // The record tab gets the drive source that the recording commands hold, so both work from the
    // same drives.
    m_localSettings->recordSettings()->setRecordDriveSource(m_recordCommands.driveSource());
    connect(m_localSettings, &CLocalSettingsDlg::sig_action, this, &CMainFrame::onAction);
    connect(this, &CMainFrame::emitsetLocalSettingOfStream, m_localSettings,
            &CLocalSettingsDlg::onSetLocalSettingOfStream);
    connect(m_localSettings->streamSettings(), &CStreamSettings::getStreamConfigResult, this,
            &CMainFrame::onGetStreamConfigResult);
}

// The order matters: the dialog must exist and be connected before the signal is emitted, or the
// first opening would miss it, and the live window and stream settings must be handed over before
// exec blocks.
void CMainFrame::openLocalSettings()
{
    ensureLocalSettings();
    m_localSettings->setLiveWindow(m_activeWndIndex);
    emit emitsetLocalSettingOfStream();
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ConfigOpened, 1, QString(), QString(), -1);
    m_localSettings->exec();
}

// Switches all channels together and then turns the action-bar button to the opposite command.
// When the library refuses the plan, the button keeps its look and the user is told.
void CMainFrame::recordToggleAll()
{
    // Switching every channel's recording needs the record right like record all does.
    if (!m_rightsGate.permit(ProtectedCommand::RecordAll))
        return;
    CClient* client = CClient::Instance();
    bool allRecording = true;
    // One window without its record flag is enough to make this false. With 39 of 40 windows
    // recording the command therefore starts all; it stops all only when each of the 40 is
    // recording.
    for (int i = 0; i < kova::kGridWindows; ++i)
        allRecording = allRecording && client->wndFlag(i);
    QAction* action = qobject_cast<QAction*>(m_actionMapper->mapping(ActionRecordToggle));
    const bool on = !allRecording;
    // Channel -1 addresses all channels at once; an answer of 0 or below is a failure.
    if (client->recordPlan(-1, on) <= 0) {
        FancyMessageBox::showText(on ? recordAllFailedText() : recordNoneFailedText());
        return;
    }
    if (on) {
        if (action) {
            // The button shows what the next press will do, not the present state: the stop
            // picture while all record, the start picture otherwise.
            action->setIcon(
                QIcon(QStringLiteral(":/fancyactionbar/Resources/menu_stopRecord.png")));
            action->setProperty("subtitle", tr("CloseRecordAll"));
        }
    } else {
        if (action) {
            action->setIcon(QIcon(skinDir() + QStringLiteral("/menu/menu_startRecord.png")));
            action->setProperty("subtitle", tr("RecordAll"));
        }
    }
}

// Takes the window from the grid itself, not from m_activeWndIndex. The capture right is not asked
// here; onAction has done that before the call.
void CMainFrame::captureActiveWindow()
{
    const int index = ui.m_videoWnd->activeWindowIndex();
    // A window outside the ones the layout decodes has no live picture to take, so the user is
    // asked to select another and nothing is logged.
    if (!m_layout.decodes(index)) {
        FancyMessageBox::showText(tr("Please select a window"));
        return;
    }
    // A refusal of any kind (no picture, no device) is a failure, not only 0.
    const int result = CClient::Instance()->captureWindowPicture(index, 0);
    if (result <= 0) {
        const QString text = tr("The channel has no video!");
        // The log's capture entry carries its reason in brackets: the second text.
        CClient::Instance()->writeLocalLog(-1, index, LogCode::PictureCaught, 0, QString(), text,
                                           -1);
        FancyMessageBox::showText(text);
        return;
    }
    CClient::Instance()->writeLocalLog(-1, index, LogCode::PictureCaught, 1, QString(), QString(),
                                       -1);
}

void CMainFrame::autoBuildNet()
{
    // The box of the previous run stays allocated after its exec returns and is removed only here.
    // It is stopped before it is deleted, and the pointer is cleared because the code below may
    // open a message box before a new one is made.
    if (g_autoBuildWaiting) {
        g_autoBuildWaiting->stop();
        delete g_autoBuildWaiting;
        g_autoBuildWaiting = nullptr;
    }
    // The flag and the library's setting are changed together; setting one alone would let the
    // program and the library disagree about automatic IP changes.
    if (!g_autoModifyIP) {
        FancyMessageBox::showText(tr("Open the automatically modify IP function"));
        g_autoModifyIP = true;
        Telvo_Client_SetAutoModifyIP(1);
    }
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::AutoBuildNetStarted, 1, QString(),
                                       QString(), -1);
    g_autoBuildWaiting = createAutoBuildNetCountDown();
    // The nearby devices are added when the count-down reports its timeout, not when the command
    // is given. The connection must be made before start and exec, since exec holds this method
    // until the box closes.
    connect(g_autoBuildWaiting, &CWaitingWidget::sig_timeout, this,
            &CMainFrame::onAddAllNearbyDevice);
    g_autoBuildWaiting->start();
    g_autoBuildWaiting->exec();
}

void CMainFrame::onAddAllNearbyDevice()
{
    CClient::Instance()->addLanDevices(-1);
}

// ---- Per-window tool buttons --------------------------------------------------------

int CMainFrame::deviceCount() const
{
    return devicelookup::deviceCount();
}

// Record and sound are the two button types handled here; other types pass without effect.
void CMainFrame::onSingleWindowAction(void* handle, Btn_Type_EX type)
{
    if (type == Btn_Record)
        toggleWindowRecord(handle);
    else if (type == Btn_Audio)
        toggleWindowSound(handle);
}

void CMainFrame::toggleWindowRecord(void* handle)
{
    // The record button shows what the library records, never the click itself:
    // whatever happens below, it is set back to the library's state, and a start
    // turns it red when the library's recording begins (its record event, or the
    // record-state reader within a second).
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    // The index is tested first, so a handle that belongs to no window shows "off" without the
    // library being asked about a negative window.
    const auto showLibraryState = [this, handle, index] {
        ui.m_videoWnd->setWndBtnState(handle, Btn_Record,
                                      index >= 0 && Telvo_Client_isRecording(index) > 0);
    };
    // The round robin is tested before the right, so a click while it runs is dropped without the
    // gate being asked and without a refusal being shown.
    if (g_roundRobinRunning || !m_rightsGate.permit(ProtectedCommand::WindowRecord) || index < 0 ||
        index >= kova::kGridWindows) {
        showLibraryState();
        return;
    }
    CClient* client = CClient::Instance();
    // What the button shows (the record flag follows the same state by events, a
    // moment later).
    const bool recording = Telvo_Client_isRecording(index) > 0;
    // Only a start needs the record settings to be in order; a recording that already runs can be
    // stopped without them.
    if (!recording && !client->recordSettings()) {
        showLibraryState();
        const auto answer = QMessageBox::question(
            nullptr, tr("Tip"), tr("Select a disk partition please"), QMessageBox::Ok);
        if (answer == QMessageBox::Ok || answer == QMessageBox::Yes) {
            // The dialog opens where a record disk is chosen.
            ensureLocalSettings();
            // The tab is chosen before the dialog is shown. onAction then goes through
            // openLocalSettings, which finds the dialog already made and keeps it.
            m_localSettings->setCurrentTab(CLocalSettingsDlg::RecordTab);
            onAction(ActionConfigure);
        }
        return;
    }
    const bool on = !recording;
    const LogCode code = on ? LogCode::RecordStarted : LogCode::RecordStopped;
    // The library may refuse the plan; then the user is told, instead of the change
    // being reported as done.
    if (client->recordPlan(index, on) <= 0) {
        client->writeLocalLog(-1, index, code, 0, QString(), QString(), -1);
        FancyMessageBox::showText(on ? tr("Start record failed!") : tr("Stop record failed!"));
        showLibraryState();
        return;
    }
    client->writeLocalLog(-1, index, code, 1, QString(), QString(), -1);
    // Straight after a start the library may not be recording yet, so the button can still show
    // "off" here; the later record event turns it on.
    showLibraryState();
    if (on)
        confirmRecordStartLater(index);
}

// Looks once, kRecordStartWaitMs after a start, whether the recording has begun. The window number
// indexes the counter array unchecked, so the caller must have tested its range, as
// toggleWindowRecord does.
void CMainFrame::confirmRecordStartLater(int window)
{
    // A start that records nothing (no device in the window, the device offline, no
    // disk the library can write to) says so; the button stays off.
    const int attempt = ++m_recordStartAttempts[size_t(window)];
    // Passing this as the context object drops the call if the main window is destroyed before the
    // time is up.
    QTimer::singleShot(kRecordStartWaitMs, this, [this, window, attempt] {
        if (m_recordStartAttempts[size_t(window)] != attempt ||
            Telvo_Client_isRecording(window) > 0)
            return;
        Telvo_RecordPlan plan{};
        if (Telvo_Client_GetRecordPlan(window, &plan) <= 0 || !plan.enable)
            return; // stopped again meanwhile
        FancyMessageBox::showText(tr("Start record failed!"));
        // The handle is looked up again from the window number, since the one clicked may no
        // longer be at this place after the wait; null means there is no button to reset.
        if (void* handle = ui.m_videoWnd->getWndHandle(window))
            ui.m_videoWnd->setWndBtnState(handle, Btn_Record, false);
    });
}

void CMainFrame::resetAudioButton(void* handle)
{
    ui.m_videoWnd->setWndBtnState(handle, Btn_Audio, false);
}

// Keeps at most one window sounding through this button: the window remembered from the last click
// is closed before the clicked one is switched. With window 3 open, a click on 5 closes 3, turns
// its button off and opens 5.
void CMainFrame::toggleWindowSound(void* handle)
{
    CClient* client = CClient::Instance();
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    if (index < 0 || index >= deviceCount() || index >= kova::kGridWindows) {
        resetAudioButton(handle);
        return;
    }
    if (!m_rightsGate.permit(ProtectedCommand::WindowSound)) {
        resetAudioButton(handle);
        return;
    }
    // Read before the block below, which may close this very window. Read afterwards it would be
    // false, and a click meant to turn the sound off would open it again.
    const bool wasOpen = client->soundFlag(index);
    // The remembered index alone does not prove that the window still sounds, because
    // closeWindowSound leaves it unchanged; the sound flag decides.
    if (m_soundWndIndex != -1 && client->soundFlag(m_soundWndIndex)) {
        if (client->setSoundOpen(m_soundWndIndex, false))
            resetAudioButton(m_soundWnd);
    }
    const bool open = !wasOpen;
    const LogCode code = open ? LogCode::SoundOpened : LogCode::SoundClosed;
    if (client->setSoundOpen(index, open)) {
        client->writeLocalLog(-1, index, code, 1, QString(), QString(), -1);
        ui.m_videoWnd->setWndBtnState(handle, Btn_Audio, open);
        if (open)
            Telvo_Client_SetSoundVolume(index, m_volume, 1);
    } else {
        client->writeLocalLog(-1, index, code, 0, QString(), QString(), -1);
        // The switch failed, so the button goes back to the state it had before the click.
        ui.m_videoWnd->setWndBtnState(handle, Btn_Audio, wasOpen);
    }
    // Remembered after a close or a failure too; the flag test at the next click sorts out a
    // window that is no longer sounding.
    m_soundWnd = handle;
    m_soundWndIndex = index;
    client->setSoundVolume(-1, m_volume);
}

// Does nothing for an index out of range or a window without sound, so onChangeStream can call it
// without testing first.
void CMainFrame::closeWindowSound(int index, void* handle)
{
    CClient* client = CClient::Instance();
    if (index < 0 || index >= kova::kGridWindows || !client->soundFlag(index))
        return;
    client->setSoundOpen(index, false);
    resetAudioButton(handle);
}

// Streams 0 and 1 start the preview with that stream; another value stops it. Both ways close the
// window's sound, so the user has to open it again after a change.
void CMainFrame::onChangeStream(void* handle, int stream)
{
    if (!m_gridReady || g_roundRobinRunning)
        return;
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    if (!m_rightsGate.permit(ProtectedCommand::ChangeStream)) {
        // The window goes on with the stream it plays, and its box shows so again; put
        // back, the box asks for no change.
        const QSignalBlocker quiet(ui.m_videoWnd);
        ui.m_videoWnd->setStreamType(handle, Telvo_Client_GetWndStreamType(index), false);
        return;
    }
    qCDebug(lcMainFrame, "onChangeStream, wndNo=%d, stream=%d", index, stream);
    CClient* client = CClient::Instance();
    if (stream == 0 || stream == 1) {
        Telvo_Client_SetWndStreamType(index, stream);
        client->startPreview(index, stream, -1);
        closeWindowSound(index, handle);
        // The window's colour values are read and written back unchanged once the new preview has
        // been started.
        Telvo_ColorInfo color{};
        Telvo_Client_GetColorInfo(index, &color);
        Telvo_Client_SetColorInfo(index, &color);
        // From the first stream chosen here on, a high CPU reading may warn.
        m_cpuWarnArmed = true;
        return;
    }
    closeWindowSound(index, handle);
    Telvo_Client_SetWndStreamType(index, stream);
    client->stopPreview(index);
    client->writeLocalLog(-1, index, LogCode::PreviewStopped, 1, QString(), QString(), -1);
    // Without the keep-status setting a stopped window loses its colour values: all fields are set
    // to zero.
    if (!g_keepWndStatus) {
        const Telvo_ColorInfo zero{};
        Telvo_Client_SetColorInfo(index, &zero);
    }
}

// The window is tested before the right, so a click on a window past the device count ends quietly
// instead of showing a refusal. The dialog is shared with the configure command, so tab and
// channel are set anew on each call.
void CMainFrame::onClickedStreamSettings(void* handle)
{
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    if (index < 0 || index >= deviceCount())
        return;
    if (!m_rightsGate.permit(ProtectedCommand::StreamSettings))
        return;
    ensureLocalSettings();
    m_localSettings->setCurrentTab(CLocalSettingsDlg::StreamTab);
    m_localSettings->streamSettings()->setChannel(index, true);
    m_localSettings->exec();
}

void CMainFrame::onGetStreamConfigResult(int result)
{
    // The stream tab reports every fetch answer; the dialog is already open when one
    // arrives (or was closed on purpose), so nothing is opened here.
    Q_UNUSED(result);
}

void CMainFrame::onClickedAlarmSettings(void*) {}

void CMainFrame::onClickedPtzSettings(void* handle)
{
    if (!m_rightsGate.permit(ProtectedCommand::PtzControl))
        return;
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    if (!m_ptzPanel)
        m_ptzPanel = new CPtzCtrlPanel(this);
    const long device = devicelookup::deviceOfWindow(index);
    // The library answers 0 for a window without a device (-1 in older versions).
    if (device <= 0)
        return;
    Telvo_DeviceInfoRecord record;
    devicelookup::readDevice(device, record);
    // The panel opens only for a device that reports itself online; otherwise the user is told and
    // the active window stays as it was.
    if (record.onlineState <= 0) {
        FancyMessageBox::showText(tr("The device is not online!"));
        return;
    }
    const QSize desktop = desktopSize();
    // Centres the panel: on a desktop 1920 wide, a panel 400 wide starts at (1920 - 400) / 2 =
    // 760.
    m_ptzPanel->move((desktop.width() - m_ptzPanel->width()) / 2,
                     (desktop.height() - m_ptzPanel->height()) / 2);
    // The grid makes the window active without telling back: the menu's window follows.
    emit emitsetActiveWnd(index);
    m_activeWndIndex = index;
    m_ptzPanel->setChannel(index, device);
    m_ptzPanel->exec();
    // Written after exec returns, so the entry stands in the log when the panel is closed, not
    // when it is opened.
    CClient::Instance()->writeLocalLog(device, index, LogCode::PtzOperated, 1, QString(), QString(),
                                       -1);
}

void CMainFrame::onClickedColorSettings(void* handle)
{
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    if (index < 0 || index >= deviceCount())
        return;
    if (!m_rightsGate.permit(ProtectedCommand::ColorSettings))
        return;
    // Written before the dialog opens, so the entry appears whether or not the user then changes a
    // colour.
    CClient::Instance()->writeLocalLog(-1, index, LogCode::VideoColorChanged, 1, QString(),
                                       QString(), -1);
    if (!m_colorDlg)
        m_colorDlg = new CColorControlDlg(this);
    // The window must be set before loadColor, which takes no argument and depends on the window
    // chosen here; the kept dialog may still hold the one from its last use.
    m_colorDlg->setWindow(index);
    m_colorDlg->loadColor();
    const QSize desktop = desktopSize();
    m_colorDlg->move((desktop.width() - m_colorDlg->width()) / 2,
                     (desktop.height() - m_colorDlg->height()) / 2);
    m_colorDlg->exec();
}

// On success the button is left as the click set it; a refused right is not logged, while a failed
// start or stop is logged with result 0.
void CMainFrame::onClickedTalkSetting(void* handle, bool on)
{
    // Talk sends the operator's voice to the device: it needs the audio right like the
    // window's sound does.
    if (!m_rightsGate.permit(ProtectedCommand::WindowSound)) {
        ui.m_videoWnd->setWndBtnState(handle, Btn_Talk, false);
        return;
    }
    const int index = ui.m_videoWnd->indexOfWindow(handle);
    // Every refusal is a failure, not only 0: the button goes back off and the log says
    // so. The library's talk answer (start or stop failed) tells the operator.
    const bool ok = CClient::Instance()->setTalk(index, on) > 0;
    if (!ok)
        ui.m_videoWnd->setWndBtnState(handle, Btn_Talk, false);
    CClient::Instance()->writeLocalLog(-1, index, on ? LogCode::TalkStarted : LogCode::TalkStopped,
                                       ok ? 1 : 0, QString(), QString(), -1);
}

// The index kept here is the one openLocalSettings hands to the settings dialog as the live
// window.
void CMainFrame::onActiveWnd(void* handle)
{
    m_activeWndIndex = ui.m_videoWnd->indexOfWindow(handle);
}

void CMainFrame::onDevStartUpgrade(int device, const QString& file)
{
    CClient::Instance()->upgradeDevice(device, file);
}

void CMainFrame::onDeviceUpgradeSysTime(long ok)
{
    // Only 0 selects the failure text.
    FancyMessageBox::showText(ok ? tr("The calibration time success!")
                                 : tr("The calibration time failed!"));
}
