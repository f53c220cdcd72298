/*
 * Builds one play window, a caption bar above a video pane, and relays between the pane and the
 * grid. Pane events arrive in slots that emit them again with the window's handle, or are chained
 * on signal to signal; the grid's display level and click results travel the other way. Messages
 * and button states enter as signals the window connects to its own virtual slots, so a subclass
 * changes the reaction by overriding the slot. The constructor does the wiring in one go and needs
 * the grid as parent for the grid's half of it.
 */
#include "CVideoWidget.h"

#include "CAlarmTipWidget.h"
#include "CVideoFrame.h"
#include "CVideoWnd.h"
#include "QSubWidget.h"
#include "SkinPaths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

const char kLabelStyle[] = "QLabel{color:rgb(23,226,11);background:rgba(0,0,0,0)}";

} // namespace

CVideoWidget::CVideoWidget(QWidget* parent, int windowNumber, int unused, int mode)
    : QFrame(parent), m_windowNumber(windowNumber)
{
    Q_UNUSED(unused)
    setObjectName(QStringLiteral("CVideoWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_pane = new QSubWidget(this, windowNumber, mode);
    // Read once. The signals below carry this stored value to tell windows apart; the pane is not
    // asked again.
    m_videoHandle = m_pane->videoHandle();

    QWidget* bar = m_pane->captionBar();
    // Sends the bar's events through eventFilter(), where a subclass can act on them.
    bar->installEventFilter(this);
    bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);

    m_alarmLabel = new QLabel(bar);
    m_alarmLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_alarmMovie =
        new QMovie(kova::skinFile(QStringLiteral("/button/alarmtip.gif")), QByteArray(), this);
    m_alarmLabel->setMovie(m_alarmMovie);
    m_alarmMovie->start(); // reads the first frame, so the label knows its size
    m_alarmMovie->stop();
    // An explicit hide keeps the label from appearing along with the bar, and isAlarmShown()
    // relies on it.
    m_alarmLabel->hide();

    m_numberLabel = new QLabel(numberLabelText(windowNumber), bar);
    m_numberLabel->setStyleSheet(QLatin1String(kLabelStyle));

    // Holds the caption for captionText(). It starts hidden and is not put into the bar's layout.
    m_captionLabel = new QLabel(bar);
    m_captionLabel->setStyleSheet(QLatin1String(kLabelStyle));
    m_captionLabel->hide();

    barLayout->addWidget(m_alarmLabel);
    barLayout->addWidget(m_numberLabel);

    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_innerLayout = new QVBoxLayout;
    // The 1-pixel margin keeps the children off the strip where paintEvent() draws the active
    // outline; without it they would cover the line.
    m_innerLayout->setContentsMargins(1, 1, 1, 1);
    m_innerLayout->setSpacing(0);
    m_innerLayout->addWidget(bar);
    m_innerLayout->addWidget(m_pane);
    // From here on Qt makes the bar and the pane children of this window, so the bar stays here
    // when the pane leaves the layout.
    outer->addLayout(m_innerLayout);

    // The pane reports to its window.
    connect(m_pane, &QSubWidget::action, this, &CVideoWidget::slot_onMousePress);
    connect(m_pane, &QSubWidget::sig_sendPtzCommand, this, &CVideoWidget::slot_sendPtzCommand);
    connect(m_pane, &QSubWidget::sig_rightBtnClick, this, &CVideoWidget::slot_OnMouseRightClick);
    connect(m_pane, &QSubWidget::floatingChanged, this, &CVideoWidget::slot_OnFloatingChanged);
    connect(m_pane, &QSubWidget::sig_rightBtnMenuSelect, this,
            &CVideoWidget::slot_RightMouseBtnMenuSelect);
    connect(m_pane, &QSubWidget::DoubleClickVideoWidget, this, &CVideoWidget::slot_dbVideoWidget);
    connect(this, &CVideoWidget::sig_updateDbkClickedResult, m_pane,
            &QSubWidget::slot_updateDbkClickedResult);
    connect(this, &CVideoWidget::sig_setWidgetFullScreen, m_pane,
            &QSubWidget::slot_setWidgetFullScreen);

    // The grid and the owner drive a window by emitting its signals.
    connect(this, &CVideoWidget::sig_setBtnCheck, this, &CVideoWidget::slot_setBtnCheck);
    // Connected by pointer to a virtual slot, so the override in a subclass runs. A subclass that
    // connected its override again would run it twice for each signal.
    connect(this, &CVideoWidget::sig_resetWnd, this, &CVideoWidget::slot_resetWnd);
    connect(this, &CVideoWidget::sig_wndMesInfo, this, &CVideoWidget::slot_wndMesInfo);

    connect(m_pane, &QSubWidget::sig_switchWindow, this, &CVideoWidget::sig_switchWindow);
    connect(m_pane, &QSubWidget::sig_setDisplayRegion, this, &CVideoWidget::sig_setDisplayRegion);
    connect(m_pane, &QSubWidget::sig_setWndPosInfo, this, &CVideoWidget::sig_setWndPosInfo);
    connect(this, &CVideoWidget::emitSetDisplayLevel, m_pane, &QSubWidget::onSetDisplayLevel);

    auto* grid = qobject_cast<CVideoWnd*>(parent);
    // Without a grid as parent the window still works with its pane; only the links below are left
    // out.
    if (!grid)
        return;
    // These two go from the pane straight to the grid and bypass this window's own signals.
    connect(m_pane, &QSubWidget::sig_RectanglePoint, grid, &CVideoWnd::sig_RectanglePoint);
    connect(m_pane, &QSubWidget::sig_selectRegion, grid, &CVideoWnd::sig_SelectRegion);
    connect(this, &CVideoWidget::sig_activWnd, grid, &CVideoWnd::slot_setActiveWnd);
    connect(this, &CVideoWidget::sig_OnRightMouseBtnMenuSelect, grid,
            &CVideoWnd::sig_OnRightMouseBtnMenuSelect);
    connect(this, &CVideoWidget::sig_OnBtnClick, grid,
            QOverload<void*, Btn_Type_EX>::of(&CVideoWnd::slot_OnWndBtnClicked));
    connect(this, &CVideoWidget::sig_dbWndclick, grid, &CVideoWnd::slot_dbWndClick);
    connect(this, &CVideoWidget::sig_sendPtzCommand, grid, &CVideoWnd::sig_SendPtzCommand);
    connect(this, &CVideoWidget::sig_OnMouseRightBtnClick, grid,
            &CVideoWnd::slot_OnRightMouseClick);
    connect(this, &CVideoWidget::sig_RectanglePoint, grid, &CVideoWnd::sig_RectanglePoint);
    connect(this, &CVideoWidget::sig_switchWindow, grid, &CVideoWnd::sig_switchWindow);
    connect(this, &CVideoWidget::sig_setDisplayRegion, grid, &CVideoWnd::sig_setDisplayRegion);
    connect(this, &CVideoWidget::sig_setWndPosInfo, grid, &CVideoWnd::sig_setWndPosInfo);
    // First hop of two: the constructor has already linked this window's signal to the pane's
    // onSetDisplayLevel().
    connect(grid, &CVideoWnd::emitSetDisplayLevel, this, &CVideoWidget::emitSetDisplayLevel);
    connect(grid, &CVideoWnd::sig_updateDbkClickedResult, this,
            &CVideoWidget::sig_updateDbkClickedResult);
}

CVideoWidget::~CVideoWidget() = default;

QString CVideoWidget::numberLabelText(int windowNumber)
{
    // Numbers from kGridWindows on start again at 1. With 36 grid windows, 35 gives 36 and
    // "Chl:36", while 36 gives 36 - 35 = 1 and "Chl:01".
    const int shown = windowNumber < kova::kGridWindows ? windowNumber + 1
                                                        : windowNumber - (kova::kGridWindows - 1);
    return tr("Chl:%1").arg(QString::asprintf("%02d", shown));
}

QWidget* CVideoWidget::captionBar() const
{
    return m_pane->captionBar();
}

QString CVideoWidget::numberText() const
{
    return m_numberLabel->text();
}

QString CVideoWidget::captionText() const
{
    return m_captionLabel->text();
}

bool CVideoWidget::isAlarmShown() const
{
    // Asks for the label's own hidden flag, so the answer holds even while the whole window is not
    // visible; isVisible() would then say false.
    return !m_alarmLabel->isHidden();
}

void CVideoWidget::setProportion(int) {}

void CVideoWidget::setActive(bool active, bool byMouse)
{
    // A repeated state is dropped even if byMouse differs, so the pane hears only of real changes.
    if (active == m_active)
        return;
    m_active = active;
    m_pane->setActive(active, byMouse);
    // Only the outline changes: repaint the 1-pixel border strip.
    update(QRegion(rect()) - QRegion(rect().adjusted(1, 1, -1, -1)));
}

void CVideoWidget::setPaneAcceptDrops(bool accept)
{
    m_pane->videoSurface()->setAcceptDrops(accept);
}

void CVideoWidget::installPaneEventFilter(QObject* filter)
{
    m_pane->videoSurface()->installEventFilter(filter);
}

int CVideoWidget::streamType() const
{
    // The base stores no stream type, and its setStreamType() ignores what it is given, so the
    // answer is -1 until a subclass overrides both.
    return -1;
}

void CVideoWidget::setStreamType(int, bool) {}

void CVideoWidget::setCaption(const QString& caption)
{
    m_captionLabel->setText(caption);
}

void CVideoWidget::setBtnCheck(Btn_Type_EX type, bool on)
{
    // Goes through the signal rather than calling the slot, so that other listeners hear of it
    // too. The base slot does nothing; the buttons belong to the subclasses.
    emit sig_setBtnCheck(type, on);
}

void CVideoWidget::emitWndMessage(WndMessage_type type, int value, const QString& text)
{
    emit sig_wndMesInfo(type, value, text);
}

void CVideoWidget::setWidgetFullScreen(bool fullScreen)
{
    emit sig_setWidgetFullScreen(fullScreen);
}

void CVideoWidget::setCaptionBarVisible(bool visible)
{
    m_pane->captionBar()->setVisible(visible);
}

bool CVideoWidget::isFloating() const
{
    // Any state other than 0 counts as floating.
    return m_pane->floatingState() != 0;
}

void CVideoWidget::setPanePicture(const QString& path)
{
    m_pane->showPicture(path);
}

void CVideoWidget::clearPanePicture()
{
    m_pane->clearPicture();
}

void CVideoWidget::refreshPane()
{
    // The pane and its surface are separate widgets, so each gets its own repaint request.
    m_pane->update();
    m_pane->videoSurface()->update();
}

void CVideoWidget::setPaneMark(int mouseMode)
{
    m_pane->setMouseMode(mouseMode);
}

void CVideoWidget::setPaneFlag(bool blackBackground)
{
    m_pane->setBlackBackground(blackBackground);
}

void CVideoWidget::setPaneKeepAspect(bool keep)
{
    m_pane->setKeepAspect(keep);
}

void CVideoWidget::setPaneRatio(double ratio)
{
    m_pane->setAspectRatio(ratio);
}

void CVideoWidget::setPaneKeepStreamRatio(bool keep)
{
    m_pane->useDefaultAspect(keep);
}

void CVideoWidget::setPaneSourceRatio(double ratio)
{
    m_pane->setDefaultAspect(ratio);
}

void CVideoWidget::panePosition(int number, int* x, int* y) const
{
    m_pane->floatingPosition(number, x, y);
}

void CVideoWidget::setSubFloating(int state, QWidget* over)
{
    m_pane->setFloating(state, over);
}

void CVideoWidget::setSubProperties(int number, const QString& text, int x, int y, bool hasPos)
{
    m_pane->setProperties(number, text, x, y, hasPos);
}

void CVideoWidget::slot_onMousePress(QSubWidget*)
{
    emit sig_activWnd(m_videoHandle);
}

void CVideoWidget::slot_OnMouseRightClick()
{
    // Activation is announced first: with direct connections the grid's slot_setActiveWnd() has
    // finished before its slot_OnRightMouseClick() starts.
    emit sig_activWnd(m_videoHandle);
    emit sig_OnMouseRightBtnClick(m_videoHandle);
}

void CVideoWidget::slot_RightMouseBtnMenuSelect()
{
    emit sig_OnRightMouseBtnMenuSelect(m_videoHandle);
}

void CVideoWidget::slot_dbVideoWidget()
{
    emit sig_dbWndclick(m_videoHandle);
}

void CVideoWidget::slot_sendPtzCommand(int zone, int stop)
{
    emit sig_sendPtzCommand(m_videoHandle, zone, stop);
}

void CVideoWidget::slot_RectanglePoint(QPoint start, QPoint current)
{
    // The constructor already links the pane's own signal to the grid. Connecting that signal to
    // this slot as well would report each rectangle to the grid twice.
    emit sig_RectanglePoint(m_videoHandle, start, current);
}

void CVideoWidget::slot_OnFloatingChanged(int state)
{
    emit floatingChanged(m_videoHandle, state);
}

void CVideoWidget::slot_OnChangeProtortion(int type)
{
    emit sig_activWnd(m_videoHandle);
    // The constructor does not pass this signal on to the grid, so a receiver has to connect to it
    // itself.
    emit sig_ChangeProtortion(m_videoHandle, type);
}

void CVideoWidget::slot_setBtnCheck(Btn_Type_EX, bool) {}

void CVideoWidget::slot_resetWnd()
{
    // Only the mouse mode and the caption are reset here. The alarm label keeps its state until a
    // Msg_AlarmTip message changes it.
    m_pane->clearMouseMode();
    m_captionLabel->clear();
}

void CVideoWidget::setAlarmShown(bool on)
{
    // The label, its movie and the pane's tip are switched together, and the movie runs only while
    // the label is shown.
    if (on) {
        m_alarmLabel->show();
        m_alarmMovie->start();
        m_pane->alarmTip()->showTip();
    } else {
        m_alarmMovie->stop();
        m_alarmLabel->hide();
        m_pane->alarmTip()->hideTip();
    }
}

void CVideoWidget::slot_wndMesInfo(WndMessage_type type, int value, const QString& text)
{
    // Caption and pane text use only the text, the alarm only the value: 1 or 3 turns it on, 0 or
    // -1 off. Other types are ignored, so an override that adds its own must pass the rest on to
    // this method to keep these three working.
    switch (type) {
    case Msg_Caption:
        // Writes the label directly, so an overridden setCaption() does not see captions that come
        // in as messages.
        m_captionLabel->setText(text);
        break;
    case Msg_PaneText:
        m_pane->setMessageText(text);
        break;
    case Msg_AlarmTip:
        setAlarmShown(value > 0);
        break;
    default:
        break;
    }
}

void CVideoWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (!m_active)
        return;
    QPainter painter(this);
    // The value reads as alpha, red, green, blue: opaque yellow.
    painter.setPen(QColor::fromRgba(0xffffff00));
    // A 1-pixel pen draws one pixel beyond the rectangle's width and height. For a 100 x 80 window
    // the rectangle is 99 x 79, and the line falls on columns 0 and 99 and rows 0 and 79.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// indexOf() gives -1 once the pane has left the layout, so the test keeps a pane that never left
// from being added again. Adding at the end puts it below the bar, and a pane still floating is
// left alone.
void CVideoWidget::showEvent(QShowEvent* event)
{
    // A pane that floated comes back under the caption bar once it is docked.
    if (m_pane->floatingState() == 0 && m_innerLayout->indexOf(m_pane) < 0)
        m_innerLayout->addWidget(m_pane);
    QFrame::showEvent(event);
}

void CVideoWidget::hideEvent(QHideEvent*) {}

// The base lets every event through. An override should hand on what it does not handle, or the
// caption bar loses those events.
bool CVideoWidget::eventFilter(QObject* watched, QEvent* event)
{
    return QFrame::eventFilter(watched, event);
}

#include "moc_CVideoWidget.cpp"
