// The main window: construction, clock and CPU display, event mirrors, tray icon,
// minimise and the close paths.
#include "mainframe/CMainFrame.h"

#include "core/CCheckThread.h"
#include "core/CClient.h"
#include "core/CRecordStateReader.h"
#include "core/CSysInfoReader.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CLoginDlg.h"
#include "mainframe/CWaitingWidget.h"
#include "mainframe/FancyActionBar.h"
#include "mainframe/MainFrameLogging.h"
#include "mainframe/MainFrameResources.h"
#include "mainframe/MainTrayIcon.h"
#include "mainframe/StartUpMarks.h"
#include "platform/RecordDrives.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TextFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSignalMapper>
#include <QSlider>
#include <QSound>
#include <QTimerEvent>
#include <QToolButton>

using telvo::LogCode;

CMainFrame* g_mainFrame = nullptr;
int g_frameMode = 0;
bool g_firstRunShown = false;
CWaitingWidget* g_autoBuildWaiting = nullptr;

namespace {

// The desktop from which the window takes the large or the small layout.
constexpr int kLargeMinWidth = 1200;
constexpr int kLargeMinHeight = 715;

struct ActionSpec
{
    int id;
    const char* title;
    const char* image;
};

// The action bar, in order; no action carries id 1.
const ActionSpec kActions[] = {
    {CMainFrame::ActionDeviceManage, QT_TRANSLATE_NOOP("CMainFrame", "DeviceManage"), "config"},
    {CMainFrame::ActionCapture, QT_TRANSLATE_NOOP("CMainFrame", "Capture"), "capture"},
    {CMainFrame::ActionPlayback, QT_TRANSLATE_NOOP("CMainFrame", "Playback"), "playbacknormal"},
    {CMainFrame::ActionLayout, QT_TRANSLATE_NOOP("CMainFrame", "Layout"), "modeset"},
    {CMainFrame::ActionConfigure, QT_TRANSLATE_NOOP("CMainFrame", "Configure"), "othernormal"},
    {CMainFrame::ActionRecordAll, QT_TRANSLATE_NOOP("CMainFrame", "RecordAll"), "startRecord"},
    {CMainFrame::ActionRecordNone, QT_TRANSLATE_NOOP("CMainFrame", "RecordNone"), "stopRecord"},
    {CMainFrame::ActionAutoBuildNet, QT_TRANSLATE_NOOP("CMainFrame", "AutoBuildNet"),
     "autoBuildNet"},
};

const char* const kSliderStyle[] = {
    "QSlider::groove:horizontal {border: 1px solid #4A708B;background: #C0C0C0;height: "
    "5px;border-radius: 1px;padding-left:-1px;padding-right:-1px;}",
    "QSlider::sub-page:horizontal {background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
    "#B1B1B1, stop:1 #c4c4c4);background: qlineargradient(x1: 0, y1: 0.2, x2: 1, y2: 1,stop: 0 "
    "#5DCCFF, stop: 1 #1874CD);border: 1px solid #4A708B;height: 10px;border-radius: 2px;}",
    "QSlider::add-page:horizontal {background: #FFFFAA;border: 0px solid #777;height: "
    "10px;border-radius: 2px;}",
    "QSlider::handle:horizontal {background: qradialgradient(spread:pad, cx:0.5, cy:0.5, "
    "radius:0.5, fx:0.5, fy:0.5, stop:0.6 #45ADED, stop:0.778409 rgba(255, 255, 255, "
    "255));width: 11px;margin-top: -3px;margin-bottom: -3px;border-radius: 5px;}",
    "QSlider::handle:horizontal:hover {background: qradialgradient(spread:pad, cx:0.5, cy:0.5, "
    "radius:0.5, fx:0.5, fy:0.5, stop:0.6 #2A8BDA, stop:0.778409 rgba(255, 255, 255, "
    "255));width: 11px;margin-top: -3px;margin-bottom: -3px;border-radius: 5px;}",
    "QSlider::sub-page:horizontal:disabled {background: #00009C;border-color: #999;}",
    "QSlider::add-page:horizontal:disabled {background: #eee;border-color: #999;}",
    "QSlider::handle:horizontal:disabled {background: #eee;border: 1px solid "
    "#aaa;border-radius: 4px;}",
};

} // namespace

CMainFrame::CMainFrame(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    ensureMainFrameResources();
    if (!isTestMode())
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    m_layout.reset(g_wndNum);
    g_mainFrame = this;
    m_localTools = new LocalTools(this);
    connect(m_localTools, &LocalTools::digitalMapOpening, this, [this] { m_mapShown = true; });

    ui.setupUi(this);
    setWindowTitle(QCoreApplication::applicationName());
    // Real values from the start: the clock ticks and the first CPU reading comes later.
    ui.m_lbTime->setText(clockText(QDateTime::currentDateTime()));
    keepClockWidth();
    ui.m_lbCPU->setText(cpuText(0));

    if (isTestMode()) {
        setMaximumSize(1024, 700);
        setMinimumSize(0, 0);
        resize(1024, 700);
    }
    m_actionBar = new FancyActionBar(ui.ActionBar);
    m_actionBar->setObjectName(QStringLiteral("m_actionBar"));
    // Placed beside the logo panel by placeActionBar() whenever the bar area resizes.

    // At the right end of the status strip: above the action bar, where the bar's
    // buttons spread over the whole width, it would lie over their icons.
    m_lbUser = new QLabel(ui.frame);
    m_lbUser->setObjectName(QStringLiteral("m_lbUser"));
    m_lbUser->setFixedSize(214, 19);
    m_lbUser->setAlignment(Qt::AlignCenter);
    m_lbUser->setStyleSheet(
        QStringLiteral("QLabel{color:white;background:url(:/Resources/editback.png);}"));
    ui.frame->layout()->addWidget(m_lbUser);
    textfit::showElided(m_lbUser, tr("Current:") + CClient::Instance()->loginedUser());

    ui.laybtn->setAlignment(Qt::AlignRight | Qt::AlignTop);
    styleFormButtons();

    setUpGrid();
    bindPlayWindows();

    ui.ActionBar->installEventFilter(this);
    m_actionMapper = new QSignalMapper(this);
    connect(m_actionMapper, &QSignalMapper::mappedInt, this, &CMainFrame::onAction);
    buildActionBar();
    buildCloseAndMinimiseButtons();
    applyScreenLook(largeScreen());
    ui.widgetLogo->setStyleSheet(
        QStringLiteral("border-image:url(%1/logo/mainlogo.png)").arg(skinDir()));

    connect(m_btnClose, &QToolButton::clicked, this, &CMainFrame::onClose);
    connect(m_btnMin, &QToolButton::clicked, this, &CMainFrame::onShowMinimized);
    m_sysInfoReader = new CSysInfoReader(this);
    m_recordStateReader = new CRecordStateReader(this);
    connect(m_sysInfoReader, &CSysInfoReader::cpuPercent, this, &CMainFrame::onCpuPercent);
    connect(m_recordStateReader, &CRecordStateReader::changeRecordState, this,
            &CMainFrame::onRecordState);
    m_recordStateReader->setWindowCount(g_wndNum);
    m_sysInfoReader->startReading();
    m_recordStateReader->startReading();

    connect(ui.toolButtonMore, &QToolButton::clicked, this, &CMainFrame::onBtnMoreFunction);
    connect(ui.toolButtonSound, &QToolButton::clicked, this, &CMainFrame::onBtnOpenSound);
    connect(ui.horizontalSliderSound, &QSlider::valueChanged, this,
            &CMainFrame::onSoundVolumeChanged);
    connect(ui.m_btnHide, &QToolButton::clicked, this, &CMainFrame::onHideToolBar);
    connectGrid();
    connectClient();

    setStyleSheet(QStringLiteral("QSubWidget{background:rgb(10,20,20);}CVideoWindow{background:rgb("
                                 "46,46,46);border:1px solid rgb(10,10,10)}"));
    ui.horizontalSliderSound->setValue(g_soundVolume);
    m_volume = ui.horizontalSliderSound->value();
    ui.toolButtonSound->setChecked(g_volumeEnabled != 0);
    ui.horizontalSliderSound->setEnabled(g_volumeEnabled != 0);
    // A sound switch left off stays off: the windows' sound opens silent, as
    // after the switch was pressed off, not at the slider's volume.
    if (g_volumeEnabled == 0) {
        m_volume = 0;
        CClient::Instance()->setSoundVolume(-1, 0);
    }

    createTrayIcon();
    if (autoStartRecord())
        recordAll();
}

CMainFrame::~CMainFrame()
{
    stopReaderThreads();
    delete m_firstRunWaiting;
    if (g_autoBuildWaiting) {
        g_autoBuildWaiting->stop();
        delete g_autoBuildWaiting;
        g_autoBuildWaiting = nullptr;
    }
}

bool CMainFrame::isTestMode() const
{
    return g_testMode == kTestModeWindowed;
}

QSize CMainFrame::desktopSize() const
{
    if (isTestMode())
        return QSize(1024, 700);
    // Read each time: the resolution may be changed while the program runs.
    const QScreen* shownOn = screen();
    return shownOn ? shownOn->geometry().size() : QSize(1024, 700);
}

void CMainFrame::styleFormButtons()
{
    const QString skin = skinDir();
    ui.m_btnHide->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;background:url(%1/button/realplay_down.png)}"
                       "QToolButton:checked{background:url(%1/button/realplay_up.png)}")
            .arg(skin));
    ui.toolButtonSound->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;background:url(%1/button/soundclose.png)}"
                       "QToolButton:checked{background:url(%1/button/sound.png)}")
            .arg(skin));
    ui.toolButtonSound->setChecked(true);
    ui.toolButtonMore->setStyleSheet(
        QStringLiteral("QToolButton{border:0px;background:url(%1/button/more.png)}"
                       "QToolButton:checked{background:url(%1/button/more.png)}")
            .arg(skin));
    QString sliderStyle;
    for (const char* rule : kSliderStyle)
        sliderStyle += QLatin1String(rule);
    ui.horizontalSliderSound->setStyleSheet(sliderStyle);
    ui.horizontalSliderSound->setRange(0, 100);
    ui.horizontalSliderSound->setSingleStep(1);
}

void CMainFrame::setUpGrid()
{
    if (!g_keepWndStatus)
        g_wndNum = 4;
    CVideoWnd* grid = ui.m_videoWnd;
    grid->setupWindows(0, kova::kLiveWindows, 5, false);
    grid->SetShowWndNum(g_wndNum, false, -1, false);
    Telvo_Client_ChangedDecodePort(0, 0, g_wndNum - 1);
    m_layout.reset(g_wndNum);
    grid->setAllWindowsFlag(true);

    for (int i = 0; i < kova::kLiveWindows; ++i) {
        void* handle = grid->wndHandleAt(i);
        grid->setStreamType(handle, Telvo_Client_GetWndStreamType(i), false);
        if (g_keepWndStatus)
            grid->setWndProportion(i, Telvo_Client_GetWndProportionType(i));
    }
    // Each stream shown made its window active, before the grid could tell this window:
    // the first window is the active one, in both.
    grid->SetActiveWnd(0);
    m_activeWndIndex = 0;
    m_gridReady = true;
}

void CMainFrame::bindPlayWindows()
{
    // From here on the library draws each window's video into its handle.
    for (int i = 0; i < kova::kLiveWindows; ++i)
        Telvo_Client_CreatePlayWindow(i, ui.m_videoWnd->wndHandleAt(i), 0);
}

void CMainFrame::buildActionBar()
{
    for (const ActionSpec& spec : kActions) {
        auto* action = new QAction(this);
        m_barActions.append(action);
        action->setProperty("titledAction", true);
        action->setProperty("subtitle", tr(spec.title));
        m_actionBar->appendAction(action);
        m_actionMapper->setMapping(action, spec.id);
        connect(action, &QAction::triggered, m_actionMapper, QOverload<>::of(&QSignalMapper::map));
    }
}

void CMainFrame::buildCloseAndMinimiseButtons()
{
    const auto makeButton = [&](const char* name) {
        auto* button = new QToolButton(ui.ActionBar);
        button->setObjectName(QString::fromLatin1(name));
        button->setStyleSheet(QStringLiteral("background:transparent"));
        return button;
    };
    m_btnClose = makeButton("m_btnClose");
    m_btnMin = makeButton("m_btnMin");
}

bool CMainFrame::largeScreen() const
{
    const QSize desktop = desktopSize();
    return desktop.width() >= kLargeMinWidth && desktop.height() >= kLargeMinHeight;
}

void CMainFrame::applyScreenLook(bool large)
{
    m_largeLook = large;
    const QString skin = skinDir();
    const QString image =
        large ? QStringLiteral("%1/menu/menu_%2.png") : QStringLiteral("%1/menu/min_menu_%2.png");
    for (int i = 0; i < m_barActions.size(); ++i)
        m_barActions[i]->setIcon(QIcon(image.arg(skin, QLatin1String(kActions[i].image))));
    const auto setPicture = [&](QToolButton* button, const QString& file) {
        const QPixmap picture(skin + file);
        button->setIcon(QIcon(picture));
        button->setFixedSize(picture.size());
        button->setIconSize(picture.size());
    };
    setPicture(m_btnClose,
               large ? QStringLiteral("/button/power.png") : QStringLiteral("/button/power2.png"));
    setPicture(m_btnMin, large ? QStringLiteral("/button/minimal.png")
                               : QStringLiteral("/button/minimal2.png"));
    if (large) {
        ui.m_sysShow->setFixedSize(333, 86);
        ui.widgetLogo->setFixedSize(271, 66);
        ui.widgetLogo->move(5, 0);
    } else {
        ui.m_sysShow->setFixedSize(250, 80);
        ui.widgetLogo->setFixedSize(200, 60);
    }
}

void CMainFrame::connectGrid()
{
    CVideoWnd* grid = ui.m_videoWnd;
    connect(grid, &CVideoWnd::sig_ChangeStream, this, &CMainFrame::onChangeStream);
    connect(grid, &CVideoWnd::sig_changeShowMode, this, &CMainFrame::onChangeShowMode);
    connect(grid, &CVideoWnd::sig_ClickedStreamSettings, this,
            &CMainFrame::onClickedStreamSettings);
    connect(grid, &CVideoWnd::sig_ClickedAlarmSettings, this, &CMainFrame::onClickedAlarmSettings);
    connect(grid, &CVideoWnd::sig_ClickedPtzSetting, this, &CMainFrame::onClickedPtzSettings);
    connect(grid, &CVideoWnd::sig_ClickedColorStting, this, &CMainFrame::onClickedColorSettings);
    connect(grid, &CVideoWnd::sig_ClickedTalkSetting, this, &CMainFrame::onClickedTalkSetting);
    connect(grid, &CVideoWnd::sig_activeWnd, this, &CMainFrame::onActiveWnd);
    connect(grid, &CVideoWnd::sig_OnRightMouseBtnMenuSelect, this,
            &CMainFrame::slot_OnRightMouseBtnMenuSelect);
    connect(grid, &CVideoWnd::wndBtnClicked, this, &CMainFrame::onSingleWindowAction);
    connect(this, &CMainFrame::emitsetActiveWnd, grid,
            QOverload<int>::of(&CVideoWnd::SetActiveWnd));
    connect(grid, &CVideoWnd::sig_switchWindow, this, &CMainFrame::onSwitchWindow);
    connect(grid, &CVideoWnd::sig_setDisplayRegion, this, &CMainFrame::onSetDisplayRegion);
    connect(grid, &CVideoWnd::sig_changedProportion, this, &CMainFrame::onChangedProportion);
    connect(grid, &CVideoWnd::sig_setWndPosInfo, this, &CMainFrame::onSetWndPosInfo);
    connect(this, &CMainFrame::emitSetDisplayLevel, grid, &CVideoWnd::emitSetDisplayLevel);
}

void CMainFrame::connectClient()
{
    CClient* client = CClient::Instance();
    CVideoWnd* grid = ui.m_videoWnd;
    connect(client, &CClient::updateChannelStatus, this, &CMainFrame::onUpdateDeviceStatus);
    connect(client, &CClient::alarmTip, this, &CMainFrame::onAlarmTip);
    connect(client, &CClient::updateChangedDevicesByWndStatus, this,
            &CMainFrame::onDevicesExchanged);
    connect(client, &CClient::updateRemoveDeviceResult, this, &CMainFrame::onDeviceRemoved);
    connect(client, &CClient::updateRemoveAllDeviceResult, this, &CMainFrame::onAllDevicesRemoved);
    connect(client, &CClient::playSound, this, &CMainFrame::onPlaySound);
    connect(client, &CClient::maximazeWindow, this, &CMainFrame::onMaximazeWindow);
    connect(client, &CClient::resolutionChanged, grid, &CVideoWnd::onRealResolutionChanged);
    connect(client, &CClient::closeVideo, grid, &CVideoWnd::onCloseVideo);
    connect(client, &CClient::capturePicture, this, &CMainFrame::onPictureCaptured);
    connect(client, &CClient::deviceUpgradeSysTime, this, &CMainFrame::onDeviceUpgradeSysTime);
    connect(client, &CClient::updateAudioStatus, this, &CMainFrame::onUpdateAudioStatus);
    connect(client, &CClient::updateRecordState, this, &CMainFrame::onUpdateRecordState);
    connect(client, &CClient::updateRebootDeviceResult, this,
            &CMainFrame::onUpdateRebootDeviceResult);
    connect(client, &CClient::updateTalkResult, this, &CMainFrame::onUpdateTalkResult);
    connect(client, &CClient::updateTalkStatusByChangedDevice, this,
            &CMainFrame::onUpdateTalkStatusByChangedDevice);
}

// ---- First show and clock --------------------------------------------------------

void CMainFrame::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window manager may report the minimised and then hidden window as no longer
    // minimised a moment later (openbox does after "Float Windows"), and Qt passes that
    // on as a show of the window, which stays hidden. That is no show: it ends nothing.
    if (!isVisible())
        return;
    // A show ends the floating-windows or digital-map mode; in the normal mode there is
    // nothing to end (and showing again from inside the show would only repeat it).
    const bool endsFrameMode = g_frameMode != 0;
    if (endsFrameMode)
        onShowMainWnd();
    if (m_firstShowPending) {
        m_firstShowPending = false;
        // The log's "show the client system"; onShowMainWnd has written it already.
        if (!endsFrameMode)
            writeShownLog();
        firstShow();
    }
}

void CMainFrame::firstShow()
{
    qCInfo(lcMainFrame) << "Main window shown";
    new StartUpMarks(this, videoWnd(), g_wndNum);
    m_clockTimer = startTimer(1000);
    startCheckThread();
    if (CClient::Instance()->hasDevices())
        return;
    if (!m_rightsGate.permit(ProtectedCommand::AutoBuildNet))
        return;
    m_firstRunWaiting = createFirstRunCountDown();
    connect(m_firstRunWaiting, &CWaitingWidget::sig_timeout, this,
            &CMainFrame::onAddAllNearbyDevice);
}

namespace {

const char* const kWeekdays[] = {
    QT_TRANSLATE_NOOP("CMainFrame", "Monday"),    QT_TRANSLATE_NOOP("CMainFrame", "Tuesday"),
    QT_TRANSLATE_NOOP("CMainFrame", "Wednesday"), QT_TRANSLATE_NOOP("CMainFrame", "Thursday"),
    QT_TRANSLATE_NOOP("CMainFrame", "Friday"),    QT_TRANSLATE_NOOP("CMainFrame", "Saturday"),
    QT_TRANSLATE_NOOP("CMainFrame", "Sunday"),
};

// The clock's text at its widest on this weekday: every number at its most digits,
// each digit the font's widest.
QString widestClockText(const QString& weekday, const QFontMetrics& metrics)
{
    return textfit::widestText(metrics, QStringLiteral("0000-00-00 %1 00:00:00")).arg(weekday);
}

} // namespace

QString CMainFrame::clockText(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    return QStringLiteral("%1-%2-%3 %4 %5:%6:%7")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(tr(kWeekdays[date.dayOfWeek() - 1]))
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

void CMainFrame::keepClockWidth()
{
    // The clock keeps the width of its widest text, so that the texts beside it stay
    // where they are while it ticks.
    QLabel* clock = ui.m_lbTime;
    clock->ensurePolished();
    const QString shown = clock->text();
    int widest = 0;
    for (const char* weekday : kWeekdays) {
        clock->setText(widestClockText(tr(weekday), clock->fontMetrics()));
        widest = qMax(widest, clock->sizeHint().width());
    }
    clock->setText(shown);
    clock->setMinimumWidth(widest);
}

void CMainFrame::timerEvent(QTimerEvent*)
{
    ui.m_lbTime->setText(clockText(QDateTime::currentDateTime()));
    if (!g_firstRunShown && m_firstRunWaiting) {
        g_firstRunShown = true;
        m_firstRunWaiting->start();
        m_firstRunWaiting->exec();
    }
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const bool result = QWidget::eventFilter(watched, event);
    // The filter is installed before the two buttons are made.
    if (watched == ui.ActionBar && event->type() == QEvent::Resize && m_btnClose && m_btnMin) {
        // The window follows its screen: a resolution changed while the program runs
        // may call for the other look.
        if (largeScreen() != m_largeLook)
            applyScreenLook(!m_largeLook);
        m_btnClose->move(ui.ActionBar->width() - 80, 20);
        m_btnMin->move(ui.ActionBar->width() - 120, m_btnClose->y());
        placeActionBar();
    }
    return result;
}

void CMainFrame::placeActionBar()
{
    // From the logo panel to the tool row ("More function", sound, volume, hide) or the
    // minimise button, whichever comes first, as high as the logo panel: above the
    // status strip and never over a control, which would take its clicks. The logo
    // panel's size is fixed and the tool row stands at the right end of the bar area in
    // its own size, so both are known before the bar area's layout has run.
    const int left = ui.m_sysShow->width() + 15;
    const int toolRowLeft = ui.ActionBar->width() - ui.laybtn->sizeHint().width();
    const int right = qMin(m_btnMin->x(), toolRowLeft) - 10;
    m_actionBar->setGeometry(left, 0, qMax(0, right - left), ui.m_sysShow->height());
}

// ---- CPU display ------------------------------------------------------------------

QString CMainFrame::cpuText(int percent)
{
    return QString::asprintf("%d%%", qMax(0, percent));
}

void CMainFrame::onCpuPercent(int percent)
{
    const int shown = qMax(0, percent);
    ui.m_lbCPU->setText(cpuText(shown));
    if (shown >= 91 && m_cpuWarnArmed)
        FancyMessageBox::showText(
            tr("The CPU performance is too high, please use the Sub stream!"));
    m_cpuWarnArmed = false;
}

// ---- Library-event mirrors --------------------------------------------------------

void CMainFrame::onRecordState(int window, bool on)
{
    if (void* handle = ui.m_videoWnd->getWndHandle(window))
        ui.m_videoWnd->setWndBtnState(handle, Btn_Record, on);
}

void CMainFrame::onUpdateRecordState(long, int, int window, int state)
{
    if (void* handle = ui.m_videoWnd->getWndHandle(window))
        ui.m_videoWnd->setWndBtnState(handle, Btn_Record, state);
}

void CMainFrame::onUpdateAudioStatus(int window, bool on)
{
    void* handle = ui.m_videoWnd->getWndHandle(window);
    if (!handle)
        return;
    ui.m_videoWnd->refreshWindow(handle);
    ui.m_videoWnd->setWndBtnState(handle, Btn_Audio, on);
}

void CMainFrame::onUpdateDeviceStatus(int window, const QString& text)
{
    if (ui.m_videoWnd->getWndHandle(window))
        ui.m_videoWnd->setWndMessageText(window, text);
}

void CMainFrame::onAlarmTip(int window, int, bool on, const QDateTime&)
{
    if (!ui.m_videoWnd->getWndHandle(window))
        return;
    ui.m_videoWnd->setWndMessage(window, on);
    emit emitsetMapAlarmTip(window, on);
}

// A window's alarm mark belongs to the device whose alarm set it, and the end of that
// alarm comes to the window the device is in then: the marks move with the devices.
bool CMainFrame::alarmMarked(int window) const
{
    const CVideoWidget* shown = ui.m_videoWnd->windowAt(window);
    return shown && shown->isAlarmShown();
}

void CMainFrame::setAlarmMark(int window, bool on)
{
    if (alarmMarked(window) != on)
        onAlarmTip(window, 0, on, QDateTime());
}

void CMainFrame::onDevicesExchanged(int windowA, int windowB, int result)
{
    if (result <= 0 || windowA < 0 || windowA >= kova::kGridWindows || windowB < 0 ||
        windowB >= kova::kGridWindows)
        return;
    const bool markedA = alarmMarked(windowA);
    setAlarmMark(windowA, alarmMarked(windowB));
    setAlarmMark(windowB, markedA);
}

void CMainFrame::onDeviceRemoved(long, int window, bool ok)
{
    if (!ok || window < 0 || window >= kova::kGridWindows)
        return;
    // The devices after it move up one window.
    for (int w = window; w + 1 < kova::kGridWindows; ++w)
        setAlarmMark(w, alarmMarked(w + 1));
    setAlarmMark(kova::kGridWindows - 1, false);
}

void CMainFrame::onAllDevicesRemoved(bool ok)
{
    if (!ok)
        return;
    for (int w = 0; w < kova::kGridWindows; ++w)
        setAlarmMark(w, false);
}

void CMainFrame::onPlaySound(const QString& file)
{
    // One alarm sound, owned here: QSound::play() makes an object that goes
    // only when the sound reports its end, which it never does where no sound
    // server runs, so every alarm left one behind. A new alarm starts the
    // sound again.
    if (!m_alarmSound || m_alarmSound->fileName() != file) {
        delete m_alarmSound;
        m_alarmSound = new QSound(file, this);
    }
    m_alarmSound->play();
}

void CMainFrame::onMaximazeWindow(int window)
{
    void* handle = ui.m_videoWnd->getWndHandle(window);
    if (!handle || !m_layout.decodes(window) || m_mapShown)
        return;
    ui.m_videoWnd->maximizeWindow(handle);
}

// ---- Tray, minimise and close -----------------------------------------------------

void CMainFrame::createTrayIcon()
{
    m_trayIcon = new MainTrayIcon(this);
    connect(m_trayIcon, &MainTrayIcon::showRequested, this, &CMainFrame::onShowMainWnd);
    connect(m_trayIcon, &MainTrayIcon::quitRequested, this, &CMainFrame::onCloseMainWnd);
    connect(m_trayIcon, &MainTrayIcon::activated, this, &CMainFrame::onIconActivated);
}

void CMainFrame::onShowMinimized()
{
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientMinimized, 1, g_currentUser,
                                       QString(), -1);
    // Into the tray where the desktop has one; else minimised the ordinary way, so the
    // operator keeps a way back (a second start also raises the window).
    m_trayIcon->minimizeWindow();
}

bool CMainFrame::confirmExit()
{
    CLoginDlg dialog;
    dialog.setIdentifyMode(false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A signal that ended the program while the dialog was open did the rest already.
    if (!m_closing)
        prepareExit();
    return true;
}

void CMainFrame::prepareExit()
{
    m_closing = true;
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientLogout, 1, g_currentUser, QString(),
                                       -1);
    // The library stops recording here and enters the closed files in its store.
    Telvo_Client_StopAllThread();
    stopReaderThreads();
    stopCheckThread();
}

void CMainFrame::endForSystem()
{
    if (!m_closing)
        prepareExit();
    QApplication::closeAllWindows();
    // Also ends the loops of dialogs that are open (their exec() returns).
    QCoreApplication::exit(kEndedBySystemExitCode);
}

void CMainFrame::onClose()
{
    if (!confirmExit())
        return;
    QApplication::closeAllWindows();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (m_closing) {
        event->accept();
        return;
    }
    if (g_frameMode == 2)
        closeDigitalMap();
    showMaximized();
    if (confirmExit()) {
        event->accept();
        QApplication::closeAllWindows();
        return;
    }
    m_closing = false;
    event->ignore();
}

void CMainFrame::stopReaderThreads()
{
    if (m_recordStateReader)
        m_recordStateReader->stopReading();
    if (m_sysInfoReader)
        m_sysInfoReader->stopReading();
}

bool CMainFrame::readersRunning() const
{
    return (m_recordStateReader && m_recordStateReader->isRunning()) ||
           (m_sysInfoReader && m_sysInfoReader->isRunning());
}

bool CMainFrame::talkFlag(int window) const
{
    return window >= 0 && window < kova::kGridWindows && m_talkFlags[size_t(window)];
}

#include "moc_CMainFrame.cpp"
