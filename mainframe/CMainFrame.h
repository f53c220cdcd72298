#pragma once

#include "core/ProgramValues.h"
#include "core/RightsGate.h"
#include "mainframe/CMainFrameForm.h"
#include "mainframe/LocalTools.h"
#include "mainframe/RecordCommands.h"
#include "mainframe/WindowLayout.h"
#include "videogrid/VideoTypes.h"

#include <telvo/TelvoClient.h>

#include <QDateTime>
#include <QPoint>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QVector>
#include <QWidget>

#include <array>
#include <memory>

class CColorControlDlg;
class CDeviceManagerDlg;
class CPlayBackDlg;
class CLocalSettingsDlg;
class CPtzCtrlPanel;
class AboutSystem;
class CClientLogWidget;
class CDeviceUpgrade;
class CDigitalMapWidget;
class CImageCaputure;
class CCaptureDialog;
class CRecordStateReader;
class CSysInfoReader;
class MainTrayIcon;
class CWaitingWidget;
class FancyActionBar;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QSignalMapper;
class QSound;
class QToolButton;

class CMainFrame;
class CDeviceConfigWidget;
namespace kova::platform {
class RecordDriveSource;
}

// The running client's one main window; set by its constructor, never cleared. Nothing
// reads it: the configuration pages reach their dialog through DeviceConfigAccess.h.
extern CMainFrame* g_mainFrame;
// 0 normal main window, 1 floating windows, 2 digital map shown.
extern int g_frameMode;
// The first-run count-down has been shown in this process.
extern bool g_firstRunShown;
// The count-down box of the last auto-build-net command, or null.
extern CWaitingWidget* g_autoBuildWaiting;
// g_roundRobinRunning (core/ProgramValues.h): while the round robin runs, stream
// changes and the per-window record button are ignored.

// The full-screen, frameless main window: the live grid of 40 play windows bound to
// the device library above the action bar with its clock and CPU display, the tray
// icon, the layout and more-functions menus, the per-window menus and buttons, and the
// recording commands. It creates every dialog its buttons open on first use and keeps
// it.
class CMainFrame : public QWidget
{
    Q_OBJECT
public:
    // Action-bar ids of onAction.
    enum ActionId {
        ActionDeviceManage = 0,
        ActionRecordToggle = 1,
        ActionCapture = 2,
        ActionPlayback = 3,
        ActionLayout = 4,
        ActionConfigure = 5,
        ActionRecordAll = 6,
        ActionRecordNone = 7,
        ActionAutoBuildNet = 8,
    };

    explicit CMainFrame(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CMainFrame() override;

    // Stops the record-state reader, then the CPU reader, waiting for each.
    void stopReaderThreads();
    // The system asks the program to end (a signal): the way out of a confirmed close,
    // without asking for the password (nobody may be there to type it): the exit
    // logged, recording stopped and its files closed, the threads stopped, every
    // window closed and the event loop ended with kEndedBySystemExitCode.
    void endForSystem();
    void createTrayIcon();
    // Record all / none; true when every library call succeeded. Record all asks the
    // record right first (false, with the refusal shown, when the user lacks it).
    bool recordAll();
    bool recordNone();

    // The drives record-all tests and fills in; the system's mount table by default.
    void setRecordDriveSource(std::unique_ptr<kova::platform::RecordDriveSource> source);
    QVector<Telvo_RecordPlan> recordPlans() const { return m_recordCommands.plans(); }

    // What tests and the start-up look at.
    CVideoWnd* videoWnd() const { return ui.m_videoWnd; }
    FancyActionBar* actionBar() const { return m_actionBar; }
    int shownWndCount() const { return m_layout.shownCount(); }
    int robinMode() const { return m_layout.robinMode(); }
    int soundWndIndex() const { return m_soundWndIndex; }
    int liveVolume() const { return m_volume; }
    int activeWndIndex() const { return m_activeWndIndex; }
    bool talkFlag(int window) const;
    bool isClosing() const { return m_closing; }
    bool readersRunning() const;
    MainTrayIcon* trayIcon() const { return m_trayIcon; }
    CPtzCtrlPanel* ptzPanel() const { return m_ptzPanel; }
    // The local settings dialog, once it was opened.
    CLocalSettingsDlg* localSettings() const { return m_localSettings; }
    CColorControlDlg* colorDialog() const { return m_colorDlg; }
    // The device manager, once it has been opened (action 0).
    CDeviceManagerDlg* deviceManager() const { return m_deviceManager; }
    // The local tools of the "More function" menu, once opened.
    CImageCaputure* imageManager() const { return m_localTools->imageManager(); }
    CCaptureDialog* captureDialog() const;
    CClientLogWidget* clientLogWidget() const { return m_localTools->clientLog(); }
    AboutSystem* aboutSystem() const { return m_localTools->aboutSystem(); }
    CDeviceUpgrade* deviceUpgrade() const { return m_localTools->deviceUpgrade(); }
    CDigitalMapWidget* digitalMap() const { return m_localTools->digitalMap(); }

    // The clock text of a moment: "2014-4-4 Friday 9:5:3" (no padding).
    static QString clockText(const QDateTime& now);
    // The CPU display text and whether the reading warns when armed.
    static QString cpuText(int percent);

signals:
    void emitsetActiveWnd(int index);
    void emitSetDisplayLevel(int level);
    void emitbindDeviceChannel(int window, long device, int flag);
    void emitsetLocalSettingOfStream();
    void emitsetProtortion(void* handle, int type);
    void emitsetMapAlarmTip(int window, bool on);

public slots:
    void onClose();
    void onShowMinimized();
    void onCpuPercent(int percent);
    void onRecordState(int window, bool on);
    void onAction(int id);
    void onLayout(QAction* action);
    void onHideToolBar(bool hide);
    void onChangeStream(void* handle, int stream);
    void onSingleWindowAction(void* handle, Btn_Type_EX type);
    void onAlarmTip(int window, int kind, bool on, const QDateTime& time);
    void onDevicesExchanged(int windowA, int windowB, int result);
    void onDeviceRemoved(long device, int window, bool ok);
    void onAllDevicesRemoved(bool ok);
    void onPlaySound(const QString& file);
    void onMaximazeWindow(int window);
    void onRoundRobin1();
    void onRoundRobin4();
    void onRoundRobin9();
    void onUpdateDeviceStatus(int window, const QString& text);
    void onClickedStreamSettings(void* handle);
    void onClickedAlarmSettings(void* handle);
    void onClickedPtzSettings(void* handle);
    void onClickedColorSettings(void* handle);
    void onClickedTalkSetting(void* handle, bool on);
    void onChangeShowMode(void* handle, int count, int maximized);
    void onAddAllNearbyDevice();
    void onGetStreamConfigResult(int result);
    void onActiveWnd(void* handle);
    void slot_OnRightMouseBtnMenuSelect(void* handle);
    void onPictureCaptured(long device, int zero, int window, const QString& path);
    // A playback snapshot (the playback dialog's snapshotTaken): confirmed like a live one.
    void onPlaybackSnapshot(const QString& path, int window);
    void onSwitchWindow(int source, int target);
    void onSetDisplayRegion(int window, QPoint topLeft, QPoint bottomRight, bool enable);
    void slotSubMenuAction(QAction* action);
    void onDevStartUpgrade(int device, const QString& file);
    void onDeviceUpgradeSysTime(long ok);
    void onUpdateAudioStatus(int window, bool on);
    void onUpdateRecordState(long device, int a, int window, int state);
    void onChangedProportion(int window, int type);
    void onUpdateRebootDeviceResult(long device, int result);
    void onSetSuspensionWnd();
    void onIconActivated(QSystemTrayIcon::ActivationReason reason);
    void onShowMainWnd();
    void onCloseMainWnd();
    void onSetWndPosInfo(int window, int x, int y);
    void onBtnMoreFunction();
    void onBtnOpenSound(bool on);
    void onMoreFunction(QAction* action);
    void onSoundVolumeChanged(int value);
    void onUpdateTalkResult(long device, int window, int kind, int result);
    void onSetFloatingWnd(int window, int x, int y, const QString& name, bool on);
    void onUpdateTalkStatusByChangedDevice(int a, int b);
    void onSetVideoWndNum();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool alarmMarked(int window) const;
    void setAlarmMark(int window, bool on);
    // Runs the capture information dialog for a snapshot (device -1: from playback);
    // a picture not saved is discarded.
    void confirmSnapshot(long device, int window, const QString& path);
    void buildActionBar();
    void buildCloseAndMinimiseButtons();
    // The large or the small look of the logo panel, the action bar's pictures and the
    // close and minimise buttons, for the screen the window is on now.
    bool largeScreen() const;
    void applyScreenLook(bool large);
    void styleFormButtons();
    void setUpGrid();
    void bindPlayWindows();
    void connectGrid();
    void connectClient();
    void firstShow();

    // Asks the user's password again; on success stops the library's threads, the
    // readers and the schedule thread. True when the user confirmed.
    bool confirmExit();
    // What a confirmed exit does before the windows close.
    void prepareExit();

    void roundRobin(int windows);
    void resetAudioButton(void* handle);
    void closeWindowSound(int index, void* handle);
    void openLocalSettings();
    void openDeviceManager();
    void openPlayback();
    void ensureLocalSettings();
    void captureActiveWindow();
    void autoBuildNet();
    void recordToggleAll();
    void toggleWindowRecord(void* handle);
    void confirmRecordStartLater(int window);
    void toggleWindowSound(void* handle);
    void showLayoutMenu();
    void showInFrameMode();
    void placeActionBar();
    void keepClockWidth();
    // Operation-log entry 4 "show the client system" (first show, back from the tray).
    void writeShownLog();
    void dockListedWindows();
    void closeDigitalMap();
    int deviceCount() const;
    void runTalkCommand(int window);
    QPoint clampedMenuPosition(const QSize& dialogSize) const;
    // The device configuration window, created on first use with its link.
    CDeviceConfigWidget* deviceConfigWidget();
    void openDeviceConfig(int window, bool tcpIpOnly);
    void setFloatingLock(int window, bool lock);
    bool isTestMode() const;
    QSize desktopSize() const;

    CMainFrameClass ui;
    FancyActionBar* m_actionBar = nullptr;
    QSignalMapper* m_actionMapper = nullptr;
    QLabel* m_lbUser = nullptr;
    QToolButton* m_btnClose = nullptr;
    QToolButton* m_btnMin = nullptr;
    QVector<QAction*> m_barActions; // in the order of the action table
    bool m_largeLook = false;
    MainTrayIcon* m_trayIcon = nullptr;
    CSysInfoReader* m_sysInfoReader = nullptr;
    CRecordStateReader* m_recordStateReader = nullptr;
    CPtzCtrlPanel* m_ptzPanel = nullptr;
    CLocalSettingsDlg* m_localSettings = nullptr;
    CPlayBackDlg* m_playback = nullptr;
    CColorControlDlg* m_colorDlg = nullptr;
    CDeviceConfigWidget* m_deviceConfig = nullptr;
    CDeviceManagerDlg* m_deviceManager = nullptr;
    // Made at the first snapshot and kept; it belongs to the window it was last shown over.
    QPointer<CCaptureDialog> m_captureDialog;
    LocalTools* m_localTools = nullptr;
    QMenu* m_layoutMenu = nullptr;
    QActionGroup* m_layoutGroup = nullptr;
    QMenu* m_moreMenu = nullptr;
    QActionGroup* m_moreGroup = nullptr;
    // How long a window's recording may take to begin after its start (the stream
    // starts, then the next key frame), and the starts asked per window.
    static constexpr int kRecordStartWaitMs = 8000;
    std::array<int, TELVO_GRID_WINDOWS> m_recordStartAttempts{};
    RightsGate m_rightsGate;
    RecordCommands m_recordCommands{m_rightsGate};
    CWaitingWidget* m_firstRunWaiting = nullptr;
    int m_soundWndIndex = -1;
    void* m_soundWnd = nullptr;
    int m_activeWndIndex = 0;
    WindowLayout m_layout;
    bool m_cpuWarnArmed = false;
    bool m_gridReady = false;
    int m_volume = 0;
    bool m_firstShowPending = true;
    bool m_closing = false;
    std::array<bool, kova::kGridWindows> m_talkFlags{};
    bool m_mapShown = false;
    QSound* m_alarmSound = nullptr;
    int m_clockTimer = 0;
};
