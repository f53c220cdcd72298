/*
 * Fades a frame out after the mouse leaves and restores it on the next mouse move. The animation
 * drives the fader property, which paintEvent uses as opacity; a fade that ends at zero collapses
 * the size hint.
 */
#include "CFancyTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleOptionFrame>

CFancyTabBar::CFancyTabBar(QWidget* parent) : QFrame(parent)
{
    // Without tracking, moves arrive only while a button is held, and hovering could not restore
    // the bar.
    setMouseTracking(true);
    m_fade = new QPropertyAnimation(this, "fader", this);
    m_fade->setDuration(1000);
    m_fade->setEndValue(0.0f);
    connect(m_fade, &QPropertyAnimation::finished, this,
            QOverload<>::of(&CFancyTabBar::onAnimationFinished));
}

void CFancyTabBar::setFader(float value)
{
    m_fader = value;
    update();
}

QSize CFancyTabBar::sizeHint() const
{
    return m_collapsed ? QSize(12, 200) : QSize(80, 200);
}

QSize CFancyTabBar::minimumSizeHint() const
{
    return sizeHint();
}

void CFancyTabBar::onAnimationFinished(bool finished)
{
    if (finished && qFuzzyIsNull(m_fader))
        m_collapsed = true;
    updateGeometry();
}

void CFancyTabBar::onAnimationFinished()
{
    onAnimationFinished(true);
}

void CFancyTabBar::place()
{
    setFader(1.0f);
    resize(sizeHint());
    if (m_dockWidget)
        move(m_dockWidget->geometry().topRight());
}

bool CFancyTabBar::event(QEvent* e)
{
    // While a dock widget is set, leaving starts no fade.
    if (e->type() == QEvent::Leave && !m_dockWidget) {
        m_fade->start();
    } else if (e->type() == QEvent::MouseMove) {
        // Stopped first, or a running fade would overwrite the full opacity.
        m_fade->stop();
        m_fader = 1.0f;
        update();
        // Cleared before place(), which resizes to sizeHint(): 80 wide, not 12.
        m_collapsed = false;
        place();
        emit mouseEnter();
    }
    return QFrame::event(e);
}

void CFancyTabBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setOpacity(m_fader);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
}

#include "moc_CFancyTabBar.cpp"
