#include "QSubWidget.h"

#include "CAlarmTipWidget.h"
#include "CVideoFrame.h"
#include "DragRules.h"
#include "PaneGeometry.h"
#include "VideoGridResources.h"
#include "videogrid/VideoGridLogging.h"

#include "platform/WindowManagerRelease.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

#include <cstdlib>

namespace {

QSize desktopSize()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->geometry().size();
    return QSize();
}

QVector<QRect> screenAreas()
{
    QVector<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return areas;
}

const QCursor& zoneCursor(int zone)
{
    static const char* const names[] = {"ptzcenter",   "ptzup",      "ptzdown",
                                        "ptzleft",     "ptzright",   "ptzleftup",
                                        "ptzleftdown", "ptzrightup", "ptzrightdown"};
    static QVector<QCursor> cursors;
    if (cursors.isEmpty()) {
        for (const char* name : names)
            cursors.append(QCursor(
                QPixmap(QStringLiteral(":/resources/images/%1.png").arg(QLatin1String(name)))));
    }
    return cursors.at(zone);
}

constexpr Qt::WindowFlags kFloatingFlags =
    Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint;
// How long docking waits for the window manager to let go of a floating window; a
// manager lets go within a few milliseconds.
constexpr int kWindowManagerReleaseMs = 500;
// A floating pane's size, from the moment it is shown: a window shown at its size in
// the grid and made smaller after would be, for a while, as big as the grid, and a
// window manager that handles the two requests late shows it so.
constexpr QSize kFloatingSize(400, 240);
// The close control of a video floating over the digital map.
constexpr int kDockButtonSize = 24;

} // namespace

QSubWidget::QSubWidget(QWidget* parentWindow, int windowNumber, int mode)
    : QFrame(parentWindow), m_windowNumber(windowNumber), m_mode(mode), m_parentWindow(parentWindow)
{
    ensureVideoGridResources();
    setObjectName(QStringLiteral("QSubWidget"));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setAcceptDrops(m_mode == 0);

    m_videoFrame = new CVideoFrame(this);
    m_videoHandle = reinterpret_cast<void*>(m_videoFrame->winId());

    m_captionBar = new QWidget(this);
    m_captionBar->setObjectName(QStringLiteral("VideoWndBar"));
    m_captionBar->setStyleSheet(QStringLiteral("QToolButton{background:transparent;}"));
    m_captionBar->setFixedHeight(20);

    m_alarmTip = new CAlarmTipWidget(this);
    m_alarmTip->move(0, 0);

    m_holdTimer.setInterval(200);
    connect(&m_holdTimer, &QTimer::timeout, this, &QSubWidget::slotOnTimeOut);
    connect(&m_idleTimer, &QTimer::timeout, this, &QSubWidget::onTimeOut);
}

QSubWidget::~QSubWidget() = default;

void QSubWidget::setMouseMode(int mode)
{
    m_ptzMode = mode == 1;
    m_rectangleMode = mode != 0 && mode != 1;
}

void QSubWidget::clearMouseMode()
{
    m_ptzMode = false;
    m_rectangleMode = false;
    update();
}

void QSubWidget::setMessageText(const QString& text)
{
    m_messageText = text;
    m_videoFrame->setOverlayText(text);
    update();
}

void QSubWidget::showPicture(const QString& path)
{
    if (path.isEmpty())
        return;
    if (!m_picture)
        m_picture = std::make_unique<QImage>();
    m_videoFrame->hide();
    const bool loaded = m_picture->load(path);
    qCDebug(lcVideoGrid) << "QSubWidget::showPicture" << path << (loaded ? "loaded" : "failed");
    update();
}

void QSubWidget::clearPicture()
{
    m_picture.reset();
    m_videoFrame->show();
    update();
}

void QSubWidget::setBlackBackground(bool on)
{
    m_blackBackground = on;
    update();
}

void QSubWidget::setKeepAspect(bool keep)
{
    if (keep == m_keepAspect)
        return;
    m_keepAspect = keep;
    layoutVideoSurface();
}

void QSubWidget::setAspectRatio(double ratio)
{
    m_aspectRatio = ratio;
    layoutVideoSurface();
}

void QSubWidget::useDefaultAspect(bool use)
{
    m_useDefaultAspect = use;
    if (use) {
        m_aspectRatio = m_defaultAspect;
        layoutVideoSurface();
    }
}

void QSubWidget::setDefaultAspect(double ratio)
{
    m_defaultAspect = ratio;
    if (m_useDefaultAspect) {
        m_aspectRatio = ratio;
        layoutVideoSurface();
    }
}

void QSubWidget::floatingPosition(int number, int* x, int* y) const
{
    const QSize desktop = desktopSize();
    const QPoint pixels = defaultFloatingPosition(number, desktop, size()).value_or(QPoint());
    const QPoint units = desktopToUnits(pixels, desktop);
    if (x)
        *x = units.x();
    if (y)
        *y = units.y();
}

int QSubWidget::heightForWidth(int width) const
{
    return static_cast<int>(width * 0.25 * 3.0);
}

void QSubWidget::layoutVideoSurface()
{
    const QRect r = videoSurfaceRect(size(), m_keepAspect, m_aspectRatio);
    m_videoFrame->setFixedSize(r.size());
    m_videoFrame->move(r.topLeft());
}

void QSubWidget::dropVideoSurfaceWindow()
{
    // The surface is a native window inside this widget's native window. Qt 5 on
    // X11 does not carry native child windows safely through this widget turning
    // from a child into a window of its own and back: they are left under native
    // windows that are gone, so their pictures no longer reach the screen (the
    // video stands still) and Qt keeps painting into destroyed windows (X errors
    // by the thousand). So the surface gives up its native window before the pane
    // floats, is painted through the floating window's while it floats, and gets a
    // new one once the pane is docked. The surface widget stays the same (the
    // library delivers to the widget it found, not to the native id); only the
    // native id changes. The alarm tip gives up its native window as well; it gets a
    // new one once the pane is a window, or docked again.
    m_surfaceShown = !m_videoFrame->isHidden();
    m_videoFrame->dropNativeWindow();
    m_alarmTip->dropNativeWindow();
}

void QSubWidget::remakeVideoSurfaceWindow()
{
    m_videoFrame->makeNativeWindow();
    m_alarmTip->makeNativeWindow();
    layoutVideoSurface();
    if (m_surfaceShown)
        m_videoFrame->show();
}

void QSubWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    m_ptzGeometry = PtzGeometry::forPaneSize(size());
    layoutVideoSurface();
    if (m_dockButton)
        m_dockButton->move(width() - kDockButtonSize - 4, 4);
}

void QSubWidget::addDockButton()
{
    // Made while the pane floats and gone before it docks: docked, the pane's children
    // share the native windows of the grid, which a floating change replaces.
    m_dockButton = new QToolButton(this);
    m_dockButton->setObjectName(QStringLiteral("floatingCloseButton"));
    m_dockButton->setText(QStringLiteral("\u00d7"));
    m_dockButton->setToolTip(tr("Close"));
    m_dockButton->setAccessibleName(tr("Close"));
    m_dockButton->setCursor(Qt::ArrowCursor);
    m_dockButton->setFixedSize(kDockButtonSize, kDockButtonSize);
    m_dockButton->setStyleSheet(QStringLiteral(
        "QToolButton { color: rgb(240, 243, 246); background: rgb(32, 37, 43);"
        " border: 1px solid rgb(138, 148, 158); border-radius: 3px; font-size: 12pt; }"
        "QToolButton:hover { background: rgb(29, 111, 158); }"));
    m_dockButton->move(width() - kDockButtonSize - 4, 4);
    // Docked once the click is over: docking hides and moves the window the click is in.
    connect(
        m_dockButton, &QToolButton::clicked, this,
        [this] {
            if (m_floating == 2) // not docked since (a second click)
                dock();
        },
        Qt::QueuedConnection);
    m_dockButton->show();
    m_dockButton->raise();
}

void QSubWidget::removeDockButton()
{
    delete m_dockButton; // clicked, it docks by a queued call: its click is over
    m_dockButton = nullptr;
}

void QSubWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    if (m_blackBackground)
        painter.fillRect(rect(), Qt::black);
    if (!m_messageText.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(12);
        font.setWeight(63);
        painter.setFont(font);
        painter.setPen(QColor(255, 10, 10));
        painter.drawText(rect(), Qt::AlignCenter, m_messageText);
    }
    if (m_picture && !m_picture->isNull()) {
        const QRect target = rect().adjusted(2, 2, -2, -2);
        if (target.isValid())
            painter.drawImage(QPoint(2, 2),
                              m_picture->scaled(target.size(), Qt::IgnoreAspectRatio));
    }
}

void QSubWidget::emitPtz(const QVector<PtzCommand>& commands)
{
    for (const PtzCommand& c : commands)
        emit sig_sendPtzCommand(c.zone, c.action);
}

void QSubWidget::showZoneCursor(int zone)
{
    if (zone >= PtzCentre && zone <= PtzRightDown)
        setCursor(zoneCursor(zone));
    else
        setCursor(Qt::PointingHandCursor);
}

void QSubWidget::deleteThumbnailLabel()
{
    delete m_thumbnailLabel;
    m_thumbnailLabel = nullptr;
}

QPoint QSubWidget::currentWindowPos() const
{
    return isWindow() ? pos() : mapToGlobal(QPoint(0, 0));
}

void QSubWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftHeld = true;
        m_movedWhilePressed = false;
        m_pressPos = event->pos();
        emit action(this);
        if (m_ptzMode) {
            emitPtz(m_ptz.press());
        } else if (m_rectangleMode) {
            m_rectStart = event->pos();
            m_rectCurrent = QPoint(0, 0);
            if (m_rectTimerId)
                killTimer(m_rectTimerId);
            m_rectTimerId = startTimer(10);
        }
        if (m_parentWindow)
            m_thumbnail = m_parentWindow->grab().scaled(160, 120, Qt::IgnoreAspectRatio);
        m_dragArmed = false;
        if (m_mode == 0 && m_region.isWhole()) {
            if (m_floating == 0) {
                deleteThumbnailLabel();
                if (!m_dragBlockHold)
                    m_holdTimer.start();
            } else if (!m_maximized) {
                m_globalPressPos = event->globalPos();
                m_moving = true;
                m_windowPosAtPress = currentWindowPos();
            }
        }
    } else if (event->button() == Qt::RightButton) {
        emit sig_rightBtnClick();
        emit sig_rightBtnMenuSelect();
    }
    event->accept();
}

void QSubWidget::slotOnTimeOut()
{
    deleteThumbnailLabel();
    m_thumbnailLabel = new QLabel(this);
    m_thumbnailLabel->setPixmap(m_thumbnail);
    m_thumbnailLabel->resize(m_thumbnail.size());
    m_thumbnailLabel->move(m_pressPos);
    m_thumbnailLabel->show();
    m_dragArmed = true;
    m_holdTimer.stop();
}

void QSubWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking delivers moves without a button too; only a move with the
    // left button down is a drag of the picture.
    if (event->buttons() & Qt::LeftButton)
        m_movedWhilePressed = true;
    m_holdTimer.stop();
    deleteThumbnailLabel();

    const QPoint p = event->pos();
    if (m_ptzMode) {
        if (m_ptzGeometry.contains(p)) {
            const int zone = m_ptzGeometry.zoneAt(p);
            showZoneCursor(zone);
            emitPtz(m_ptz.moveInside(zone, m_leftHeld));
        } else {
            showZoneCursor(-1);
            emitPtz(m_ptz.moveOutside());
        }
    } else if (m_rectangleMode) {
        if (m_leftHeld)
            m_rectCurrent = QPoint(qBound(0, p.x(), 2 * m_ptzGeometry.halfWidth),
                                   qBound(0, p.y(), 2 * m_ptzGeometry.halfHeight));
    } else if (m_mode == 0) {
        if (m_floating != 0) {
            if (m_moving)
                move(m_windowPosAtPress + (event->globalPos() - m_globalPressPos));
        } else if (m_dragArmed && (event->buttons() & Qt::LeftButton)) {
            startWindowDrag();
        }
    }
    event->accept();
}

void QSubWidget::startWindowDrag()
{
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kWndIdMimeType), QByteArray::number(m_windowNumber));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(m_thumbnail);
    drag->exec(Qt::MoveAction);
}

void QSubWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_rectTimerId) {
        QFrame::timerEvent(event);
        return;
    }
    if (m_leftHeld && m_rectCurrent.x() >= 1 && m_rectCurrent.y() >= 1)
        emit sig_RectanglePoint(m_videoHandle, m_rectStart, m_rectCurrent);
}

void QSubWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint releasePos = event->pos();
    if (m_mode == 0 && m_floating != 0 && m_moving) {
        m_moving = false;
        const QPoint units = desktopToUnits(currentWindowPos(), desktopSize());
        emit sig_setWndPosInfo(m_windowNumber, units.x(), units.y());
    }
    m_holdTimer.stop();
    deleteThumbnailLabel();
    m_leftHeld = false;
    if (m_rectTimerId) {
        killTimer(m_rectTimerId);
        m_rectTimerId = 0;
    }

    if (m_ptzMode) {
        emitPtz(m_ptz.release());
    } else if (m_rectangleMode) {
        if (m_rectCurrent == QPoint(0, 0))
            return;
        if (std::abs(m_rectStart.x() - m_rectCurrent.x()) < 5 &&
            std::abs(m_rectStart.y() - m_rectCurrent.y()) < 5)
            return;
        emit sig_selectRegion(m_videoHandle, m_rectStart, m_rectCurrent, width(), height());
        m_rectStart = QPoint(0, 0);
        m_rectCurrent = QPoint(0, 0);
        emit sig_RectanglePoint(m_videoHandle, QPoint(0, 0), QPoint(0, 0));
    }

    if (m_movedWhilePressed) {
        m_movedWhilePressed = false;
        const auto change = panRegion(m_region, m_pressPos, releasePos, size());
        qCDebug(lcVideoGrid) << "Rect" << m_region.x1 << m_region.y1 << m_region.x2 << m_region.y2;
        if (change) {
            qCDebug(lcVideoGrid) << "Move" << change->topLeft << change->bottomRight;
            if (offerDisplayRegion(change->topLeft, change->bottomRight))
                m_region = change->stored;
        }
    }
    event->accept();
}

void QSubWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    m_holdTimer.stop();
    if (m_floating == 0) {
        emit DoubleClickVideoWidget(m_windowNumber);
    } else if (m_floating == 1) {
        if (m_maximized)
            showNormal();
        else
            showMaximized();
        m_maximized = !m_maximized;
    } else if (m_floating == 2) {
        dock();
    }
    event->accept();
}

void QSubWidget::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (m_mode != 0)
        return;
    if (m_resetRegionAtWheel) {
        m_region = DisplayRegion();
        m_resetRegionAtWheel = false;
    }
    const int delta = event->angleDelta().y();
    const QPoint cursor = event->position().toPoint();
    const auto change = wheelZoom(m_region, delta, cursor, size(), m_wheelReference);
    if (!change || !offerDisplayRegion(change->topLeft, change->bottomRight))
        return;
    m_region = change->stored;
    qCDebug(lcVideoGrid) << (delta / 8 >= 1 ? "Rect Changed +" : "Rect Changed -")
                         << change->topLeft.x() << change->topLeft.y() << change->bottomRight.x()
                         << change->bottomRight.y();
    m_wheelReference = zoomReferenceAfter(cursor, size(), m_wheelReference);
}

void QSubWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Entering a window is answered as moving over it.
    dragMoveEvent(event);
}

void QSubWidget::dragMoveEvent(QDragMoveEvent* event)
{
    auto* source = qobject_cast<QSubWidget*>(event->source());
    if (m_mode == 0 && acceptsWindowDrag(source && source != this,
                                         event->mimeData()->data(QLatin1String(kWndIdMimeType)))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void QSubWidget::dropEvent(QDropEvent* event)
{
    deleteThumbnailLabel();
    if (acceptDropFrom(qobject_cast<QSubWidget*>(event->source()))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool QSubWidget::acceptDropFrom(QSubWidget* source)
{
    if (m_mode != 0)
        return false;
    const bool other = source && source != this;
    const auto swap = windowSwapOnDrop(other, other && source->m_dragArmed,
                                       other ? source->m_windowNumber : -1, m_windowNumber);
    if (other)
        source->m_dragArmed = false;
    if (!swap)
        return false;
    emit sig_switchWindow(swap->first, swap->second);
    return true;
}

void QSubWidget::slot_updateDbkClickedResult(bool result, int value)
{
    if (result)
        return;
    const bool block = value == 2 || !m_dragBlockFullScreen;
    m_dragBlockHold = block;
    m_dragBlockFullScreen = block;
}

void QSubWidget::slot_setWidgetFullScreen(bool fullScreen)
{
    m_dragBlockFullScreen = false;
    m_dragBlockHold = fullScreen;
}

void QSubWidget::setFloating(int state, QWidget* over)
{
    if (state == 1 || state == 2) {
        const QPoint globalTopLeft = mapToGlobal(QPoint(0, 0));
        if (state == 2)
            hide();
        dropVideoSurfaceWindow();
        setWindowFlags(kFloatingFlags);
        resize(kFloatingSize);
        if (state == 2)
            setFocusPolicy(Qt::ClickFocus);
        if (over) {
            // A window manager stacks a full-screen window above every window that
            // merely stays on top, unless that window belongs to it. The window is made
            // here to be told so; create(), unlike winId(), does not mark the pane native,
            // so that docked again it is a plain child.
            create();
            windowHandle()->setTransientParent(over->windowHandle());
        }
        move(globalTopLeft);
        showNormal();
        if (m_surfaceShown)
            m_videoFrame->show();
        // Pictures are put straight onto the floating window: the tip needs a window of
        // its own above them.
        m_alarmTip->makeNativeWindow();
        if (state == 2 && !m_dockButton)
            addDockButton();
        else if (state != 2)
            removeDockButton();
        m_floating = state;
        m_moving = false;
        m_maximized = false;
        emit floatingChanged(state);
    } else if (state == 0) {
        dock();
    } else {
        emit floatingChanged(m_floating);
    }
}

void QSubWidget::dock()
{
    removeDockButton();
    dropVideoSurfaceWindow();
    if (isWindow()) {
        // A window manager frames the floating window. Qt hides the window and moves it
        // into the grid at once; a manager that handles the hiding after that takes the
        // window back to the desktop, where it shows framed over the grid, a window of
        // its own that no longer floats. So the window is hidden first, and moved only
        // once the manager has let go of it.
        hide();
        kova::platform::waitUntilWindowManagerReleases(windowHandle(), kWindowManagerReleaseMs);
    }
    setWindowFlags(Qt::WindowFlags());
    show();
    remakeVideoSurfaceWindow();
    m_floating = 0;
    m_moving = false;
    m_maximized = false;
    emit floatingChanged(0);
}

void QSubWidget::setProperties(int number, const QString& text, int x, int y, bool hasPos)
{
    Q_UNUSED(text)
    const QSize desktop = desktopSize();
    if (m_floating == 1) {
        resize(kFloatingSize);
        const QPoint stored = unitsToDesktop(QPoint(x, y), desktop);
        if (hasPos && floatingPlaceOnScreen(QRect(stored, size()), screenAreas())) {
            move(stored);
        } else {
            // No place stored, or one on no screen (a monitor since unplugged): a window
            // without a title bar left there could not be seen nor moved back. The
            // default place is taken and stored.
            hide();
            if (const auto p = defaultFloatingPosition(number, desktop, size()))
                move(*p);
            show();
            const QPoint units = desktopToUnits(pos(), desktop);
            emit sig_setWndPosInfo(m_windowNumber, units.x(), units.y());
        }
    } else if (m_floating == 2) {
        resize(kFloatingSize);
        if (hasPos) {
            move(x, y);
        } else {
            hide();
            if (const auto p = defaultFloatingPosition(number, desktop, size()))
                move(*p);
            show();
        }
    }
    m_maximized = false;
}

void QSubWidget::closeEvent(QCloseEvent* event)
{
    // Closing a floating pane (its window's close button) docks it again.
    if (m_floating != 0) {
        dock();
        event->ignore();
        return;
    }
    QFrame::closeEvent(event);
}

void QSubWidget::setActive(bool active, bool)
{
    m_active = active;
}

void QSubWidget::setActive(bool active)
{
    m_active = active;
}

void QSubWidget::onTimeOut()
{
    if (!m_leftHeld && m_active)
        m_idleTimer.stop();
}

bool QSubWidget::offerDisplayRegion(const QPoint& topLeft, const QPoint& bottomRight)
{
    // The owner answers at once: it applies the region, or refuses it (a window that is
    // not the active one) through onSetDisplayLevel().
    m_regionRefused = false;
    emit sig_setDisplayRegion(m_windowNumber, topLeft, bottomRight, true);
    return !m_regionRefused;
}

void QSubWidget::onSetDisplayLevel(int window)
{
    if (window == m_windowNumber)
        m_regionRefused = true;
}

#include "moc_QSubWidget.cpp"
