/*
 * Draws a channel's map icon and turns mouse input into a stored place or a request for live
 * video. A press notes where the pointer and the icon are, each move places the icon relative to
 * those two points, and the release hands the last place to CClient. The mapgeometry functions do
 * the position arithmetic within m_bounds, so the bounds must match the map whenever the icon is
 * dragged. Alarm animation arrives through the icon's own setMovieStatus signal.
 */
#include "tools/CDeviceItemWidget.h"

#include "core/CClient.h"
#include "core/Settings.h"
#include "tools/ToolsLogging.h"
#include "widgets/TextFit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>

namespace {

// The name font: "宋体" (SimSun), given as text, and what stands in for it where it
// is not installed.
QFont nameFont()
{
    QFont font;
    // Qt tries the families in this order and takes the first one that is installed.
    font.setFamilies({QStringLiteral("\u5B8B\u4F53"), QStringLiteral("SimSun"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

} // namespace

CDeviceItemWidget::CDeviceItemWidget(const mapgeometry::Bounds& bounds, QWidget* parent, int window)
    : QWidget(parent), m_window(window), m_bounds(bounds)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(70, 70, 70), Qt::SolidPattern));
    setPalette(palette);
    setAutoFillBackground(true);
    // The same ground where the program's style sheet styles every widget.
    setAttribute(Qt::WA_StyledBackground);
    // The type selector limits the grey to the icon itself; a rule without it would also reach the
    // two labels inside.
    setStyleSheet(QStringLiteral("CDeviceItemWidget{background-color:rgb(70, 70, 70);}"));
    setWindowOpacity(0.7);
    resize(200, 26);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_movie =
        new QMovie(skinDir() + QStringLiteral("/button/map-device-ipc.gif"), QByteArray(), this);
    // The movie has no current picture until it runs, so it is started briefly to read the frame
    // size, then put back to its first frame to stand still.
    m_movie->start();
    const QSize frame = m_movie->currentPixmap().size();
    m_movie->stop();
    m_movie->jumpToFrame(0);
    m_movieLabel = new QLabel(this);
    m_movieLabel->setObjectName(QStringLiteral("DesktopInfoForwordMovie"));
    m_movieLabel->setMovie(m_movie);
    m_movieLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label is two pixels smaller than the frame each way. If the picture cannot be read the
    // size is 0 x 0, and qMax() turns the resulting -2 into 0.
    m_movieLabel->setFixedSize(qMax(0, frame.width() - 2), qMax(0, frame.height() - 2));

    // Windows count from 0 and the names from 1: window 0 is "Channel1".
    m_baseText = tr("Channel") + QString::number(window + 1);
    m_displayText = m_baseText;
    m_textLabel = new QLabel(m_displayText, this);
    m_textLabel->setToolTip(m_displayText);
    m_textLabel->setStyleSheet(QStringLiteral("color:rgb(255, 255, 255);"));
    m_textLabel->setFont(nameFont());
    m_textLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_textLabel->setFixedSize(170, 30);

    layout->addWidget(m_movieLabel);
    layout->addWidget(m_textLabel);
    // The signal is wired to the icon's own slot, so emitting it on the icon is enough to switch
    // the animation.
    connect(this, &CDeviceItemWidget::setMovieStatus, this, &CDeviceItemWidget::onSetMovieStatus);
}

void CDeviceItemWidget::setDeviceName(const QString& name)
{
    // Built from m_baseText each time, so a new name replaces the old one and an empty name leaves
    // the plain channel text.
    m_displayText = name.isEmpty() ? m_baseText : m_baseText + QLatin1Char('-') + name;
    // A long name ends in "…" on the icon, not cut through a letter.
    textfit::showElided(m_textLabel, m_displayText);
}

bool CDeviceItemWidget::animating() const
{
    return m_movie->state() == QMovie::Running;
}

void CDeviceItemWidget::onSetMovieStatus(int window, bool on)
{
    if (window != m_window)
        return;
    if (on) {
        m_movie->start();
    } else {
        m_movie->stop();
        // stop() leaves the movie on whatever frame it had reached; this brings back the resting
        // picture.
        m_movie->jumpToFrame(0);
    }
}

void CDeviceItemWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton) {
        qCDebug(lcTools) << "CDeviceItemWidget  Qt::LeftButton";
        m_dragging = true;
        // Global coordinates, because the icon moves under the pointer and local ones would shift
        // with it.
        m_pressPoint = event->globalPos();
        m_startPosition = pos();
        // Set here too, so that a click without any move stores the place the icon already has,
        // not that of an earlier drag.
        m_currentPosition = pos();
    }
    QWidget::mousePressEvent(event);
}

void CDeviceItemWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging) {
        // Measured from the press, not from the last move, so limits applied on the way do not add
        // up. Pressed at (500, 300) and now at (530, 310), the offset is (30, 10) from the
        // starting place.
        m_currentPosition = mapgeometry::draggedPosition(
            m_startPosition, event->globalPos() - m_pressPoint, size(), m_bounds);
        move(m_currentPosition);
    }
    QWidget::mouseMoveEvent(event);
}

void CDeviceItemWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        const QPoint stored = mapgeometry::storedPosition(m_currentPosition, m_bounds);
        CClient::Instance()->setDevicePosInMap(m_window, stored.x(), stored.y());
    }
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void CDeviceItemWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    requestFloatingWindow();
    // The base handler calls mousePressEvent(), so the second press also begins a drag, and its
    // release stores the place again.
    QWidget::mouseDoubleClickEvent(event);
}

void CDeviceItemWidget::requestFloatingWindow()
{
    const QPoint place = mapgeometry::floatingPosition(pos(), m_bounds);
    // The title is the whole display text, even where the label shows it shortened.
    emit setFloatingWnd(m_window, place.x(), place.y(), m_displayText, true);
}

#include "moc_CDeviceItemWidget.cpp"
