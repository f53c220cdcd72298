/*
 * Adds file and play controls to a video window in two steps: setupControls creates and connects
 * them, then setupBars styles and arranges them. Until the first step has run, the slots that
 * touch a control find none and skip it. Clicks leave as sig_OnBtnClick with the window's handle,
 * while check marks, position and speed come back through slot_setBtnCheck and slot_wndMesInfo.
 * m_sliderHeld links the two directions: while the user holds the slider, incoming positions do
 * not move it.
 */
#include "CPlaybackWidget.h"

#include "VideoGridResources.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>

namespace {

// The state decides when the second picture shows: "pressed" for buttons that act once, "checked"
// for those that stay down. Note that %3, the state, stands before %2 in the text.
QString pressedImageStyle(const QString& normal, const QString& pressed, const char* state)
{
    return QStringLiteral("QToolButton{border:0px;background-image:url(:/resources/images/%1);}"
                          "QToolButton:%3{background-image:url(:/resources/images/%2);}")
        .arg(normal, pressed, QLatin1String(state));
}

} // namespace

CPlaybackWidget::CPlaybackWidget(QWidget* grid, int windowNumber)
    : CVideoWidget(grid, windowNumber, 5, 2)
{
    // Comes before any icon or style sheet that names a ":/" path.
    ensureVideoGridResources();
    setCaptionBarVisible(false);
}

void CPlaybackWidget::setupControls()
{
    // The slider stands for the whole set, so a second call neither creates the controls again nor
    // connects them twice.
    if (m_slider)
        return;
    // Starts as a child of the window; setupBars adds it to the play bar's layout, which makes the
    // bar its parent.
    m_configButton = new QToolButton(this);
    m_topBar = new QFrame(this);
    m_openButton = new QToolButton(m_topBar);
    m_saveButton = new QToolButton(m_topBar);
    m_saveButton->setCheckable(true);
    m_captureButton = new QToolButton(m_topBar);
    m_playBar = new QFrame(this);
    m_playButton = new QToolButton(m_playBar);
    m_playButton->setCheckable(true);
    m_stopButton = new QToolButton(m_playBar);
    m_label = new QLabel(m_playBar);
    m_fastButton = new QToolButton(m_playBar);
    m_slowButton = new QToolButton(m_playBar);
    m_slider = new QSlider(Qt::Horizontal, m_playBar);
    // Sets the scale for positions in both directions: 500 is the middle, and QSlider cuts a
    // larger value such as 1200 to 1000.
    m_slider->setRange(0, 1000);
    m_speedLabel = new QLabel(m_playBar);

    // These two signals report the user's grip, not setValue, so a position shown by
    // slot_wndMesInfo does not come back as a seek.
    connect(m_slider, &QSlider::sliderReleased, this, &CPlaybackWidget::slot_sliderReleased);
    connect(m_slider, &QSlider::sliderPressed, this, &CPlaybackWidget::slot_sliderPresed);
    connect(m_playButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_playClicked);
    connect(m_stopButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_stopClicked);
    connect(m_fastButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_quickClicked);
    connect(m_slowButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_slowClicked);
    connect(m_saveButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_saveClicked);
    connect(m_captureButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_captureClicked);
    connect(m_openButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_openClicked);
    connect(m_configButton, &QToolButton::clicked, this, &CPlaybackWidget::slot_configClicked);
}

// Needs setupControls first and does nothing without it. It is to run once, as a widget takes only
// one layout.
void CPlaybackWidget::setupBars()
{
    if (!m_slider)
        return;
    m_configButton->setMaximumSize(18, 18);
    m_configButton->setFocusPolicy(Qt::TabFocus);
    m_configButton->setStyleSheet(QStringLiteral(
        "QToolButton{border:0px;}QToolButton:hover{border:1px solid #cccccc;border-radius:3px;}"));
    m_configButton->setIcon(QIcon(QStringLiteral(":/resources/images/configIcon.png")));

    m_topBar->setObjectName(QStringLiteral("topToolBar"));
    m_topBar->raise();
    auto* topLayout = new QHBoxLayout(m_topBar);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_openButton->setStyleSheet(pressedImageStyle(
        QStringLiteral("play_open.png"), QStringLiteral("play_open_press.png"), "pressed"));
    m_captureButton->setStyleSheet(pressedImageStyle(QStringLiteral("play_screenshot.png"),
                                                     QStringLiteral("play_screenshot_press.png"),
                                                     "pressed"));
    // Uses "checked", so the second picture stays for as long as the button is down.
    m_saveButton->setStyleSheet(pressedImageStyle(
        QStringLiteral("play_save.png"), QStringLiteral("play_save_press.png"), "checked"));
    m_openButton->setMinimumSize(40, 20);
    m_captureButton->setMinimumSize(39, 20);
    m_saveButton->setMinimumSize(40, 20);
    topLayout->addWidget(m_openButton);
    topLayout->addWidget(m_captureButton);
    topLayout->addWidget(m_saveButton);

    // Must match the #playToolBar selector below, which keeps the gradient on the bar itself and
    // off its children.
    m_playBar->setObjectName(QStringLiteral("playToolBar"));
    m_playBar->raise();
    // The negative margins make the handle taller than its groove: 4 + 8 + 8 = 20 pixels.
    m_playBar->setStyleSheet(QStringLiteral(
        "#playToolBar{background:qlineargradient(spread:pad, x1:0, y1:0, x2:0, y2:1, "
        "stop:0 rgba(249, 249, 249, 255),stop:1 rgba(221, 218, 217, 255));}"
        "QSlider::groove:horizontal{height:4px;background:#8a8a8a;}"
        "QSlider::handle:horizontal{image:url(:/resources/images/slideBlock.png);width:23px;"
        "margin:-8px 0;}"));
    auto* playLayout = new QHBoxLayout(m_playBar);
    playLayout->setContentsMargins(0, 0, 0, 0);
    playLayout->setSpacing(0);
    m_playButton->setStyleSheet(
        pressedImageStyle(QStringLiteral("pause.png"), QStringLiteral("play.png"), "checked"));
    m_stopButton->setStyleSheet(pressedImageStyle(QStringLiteral("stop_normal.png"),
                                                  QStringLiteral("stop_press.png"), "pressed"));
    m_fastButton->setStyleSheet(pressedImageStyle(QStringLiteral("fast_normal.png"),
                                                  QStringLiteral("fast_press.png"), "pressed"));
    m_slowButton->setStyleSheet(pressedImageStyle(QStringLiteral("slow_normal.png"),
                                                  QStringLiteral("slow_press.png"), "pressed"));
    for (QToolButton* b : {m_playButton, m_stopButton, m_fastButton, m_slowButton})
        b->setFixedSize(27, 23);
    // Shown until the first speed message; slot_resetWnd later empties the label.
    m_speedLabel->setText(QStringLiteral("1x"));
    QFont font = m_speedLabel->font();
    font.setPointSize(8);
    m_speedLabel->setFont(font);
    m_speedLabel->setFixedSize(25, 23);
    m_speedLabel->setAlignment(Qt::AlignCenter);
    playLayout->addWidget(m_playButton);
    playLayout->addWidget(m_stopButton);
    playLayout->addWidget(m_label);
    playLayout->addWidget(m_slowButton);
    playLayout->addWidget(m_speedLabel);
    playLayout->addWidget(m_fastButton);
    // The stretch of 1 gives the slider the width that the other controls leave over.
    playLayout->addWidget(m_slider, 1);
    playLayout->addWidget(m_configButton);
    // Children made after their window is on screen stay hidden until shown. Their places come
    // from resizeEvent.
    m_topBar->show();
    m_playBar->show();
}

// The speed is counted in units of 1024 for normal: 128 / 1024 is 1/8 and 8192 / 1024 is 8. A
// value outside the list gives an empty text, which blanks the label.
QString CPlaybackWidget::speedText(int speed)
{
    switch (speed) {
    case 128:
        return QStringLiteral("1/8X");
    case 256:
        return QStringLiteral("1/4X");
    case 512:
        return QStringLiteral("1/2X");
    case 1024:
        return QStringLiteral("1X");
    case 2048:
        return QStringLiteral("2X");
    case 4096:
        return QStringLiteral("4X");
    case 8192:
        return QStringLiteral("8X");
    default:
        return QString();
    }
}

// Activation from here is passed on with false as the second argument.
void CPlaybackWidget::setPlaybackActive(bool active)
{
    CVideoWidget::setActive(active, false);
}

// The button has already toggled itself; slot_setBtnCheck sets it to the real play state.
void CPlaybackWidget::slot_playClicked()
{
    emit sig_OnBtnClick(videoHandle(), Btn_Play);
}

void CPlaybackWidget::slot_stopClicked()
{
    emit sig_OnBtnClick(videoHandle(), Btn_Stop);
}

void CPlaybackWidget::slot_quickClicked()
{
    emit sig_OnBtnClick(videoHandle(), Btn_Fast);
}

void CPlaybackWidget::slot_slowClicked()
{
    emit sig_OnBtnClick(videoHandle(), Btn_Slow);
}

void CPlaybackWidget::slot_saveClicked()
{
    // The save button goes by Btn_Record in both directions: slot_setBtnCheck uses the same type
    // to check it.
    emit sig_OnBtnClick(videoHandle(), Btn_Record);
}

void CPlaybackWidget::slot_captureClicked()
{
    emit sig_OnBtnClick(videoHandle(), Btn_Capture);
}

void CPlaybackWidget::slot_openClicked()
{
    emit sig_OnBtnClick(videoHandle(), Btn_Open);
}

void CPlaybackWidget::slot_configClicked()
{
    // Of the buttons here, this one alone activates its window before the request.
    emit sig_activWnd(videoHandle());
    emit sig_OnBtnClick(videoHandle(), Btn_Config);
}

void CPlaybackWidget::slot_sliderPresed()
{
    m_sliderHeld = true;
}

void CPlaybackWidget::slot_sliderReleased()
{
    // Cleared before the signal, so a position reported while the receiver handles it is shown
    // again.
    m_sliderHeld = false;
    // Carries the position from 0 to 1000 but no window handle, so a receiver serving several
    // windows must tell them apart by the sender.
    if (m_slider)
        emit sig_sliderMoved(m_slider->value());
}

// The tests cover calls made before setupControls. Setting a check mark emits no clicked, so no
// request goes out.
void CPlaybackWidget::slot_setBtnCheck(Btn_Type_EX type, bool on)
{
    if (type == Btn_Record && m_saveButton)
        m_saveButton->setChecked(on);
    else if (type == Btn_Play && m_playButton)
        m_playButton->setChecked(on);
}

void CPlaybackWidget::slot_resetWnd()
{
    if (m_saveButton)
        m_saveButton->setChecked(false);
    if (m_playButton)
        m_playButton->setChecked(false);
    // Moves the slider without emitting sig_sliderMoved, so a reset asks for no seek.
    if (m_slider)
        m_slider->setValue(0);
    if (m_speedLabel)
        m_speedLabel->clear();
    CVideoWidget::slot_resetWnd();
}

void CPlaybackWidget::slot_wndMesInfo(WndMessage_type type, int value, const QString& text)
{
    switch (type) {
    case Msg_PlayPos:
        // Positions that arrive during a drag are dropped, not kept; the next one after the
        // release moves the slider again.
        if (m_slider && !m_sliderHeld)
            m_slider->setValue(value);
        break;
    case Msg_PlaySpeed:
        if (m_speedLabel)
            m_speedLabel->setText(speedText(value));
        break;
    default:
        // Types not handled here go to the base class with their text; the two above do not reach
        // it.
        CVideoWidget::slot_wndMesInfo(type, value, text);
        break;
    }
}

void CPlaybackWidget::resizeEvent(QResizeEvent* event)
{
    // The bars exist only after setupControls; earlier resizes go straight to the base class.
    if (m_playBar) {
        // 61 is about half the width of the three top buttons (40 + 39 + 40), which roughly
        // centres them: a window 640 wide puts the bar at 259.
        m_topBar->move(width() / 2 - 61, 24);
        m_topBar->adjustSize();
        // Keeps the bar along the bottom edge: in a height of 480 it starts at 455.
        m_playBar->setGeometry(0, height() - 25, width(), 25);
    }
    CVideoWidget::resizeEvent(event);
}

#include "moc_CPlaybackWidget.cpp"
