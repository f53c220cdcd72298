#include "FancyActionBar.h"

#include "CStylePainter.h"
#include "MainFrameResources.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>

#include <cmath>

namespace {

constexpr int kIconBox = 62;

QFont sidebarFont(const QFont& base, bool bold)
{
    QFont f = base;
    f.setPointSizeF(CStylePainter::sidebarFontSize());
    if (bold)
        f.setWeight(75);
    return f;
}

void fillBand(QPainter& painter, const QRect& r, const QColor& middle, bool extendLeftEdge,
              bool leftEdge)
{
    painter.save();
    QLinearGradient grad(r.topLeft(), r.bottomLeft());
    grad.setColorAt(0, Qt::transparent);
    grad.setColorAt(0.5, middle);
    grad.setColorAt(1, Qt::transparent);
    painter.fillRect(r, grad);
    painter.setPen(QPen(QBrush(grad), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (leftEdge) {
        if (extendLeftEdge)
            painter.drawLine(r.topLeft() - QPoint(0, 1), r.bottomLeft() + QPoint(0, 1));
        else
            painter.drawLine(r.topLeft(), r.bottomLeft());
    }
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

} // namespace

FancyToolButton::FancyToolButton(QWidget* parent) : QToolButton(parent)
{
    setAttribute(Qt::WA_Hover, true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FancyToolButton::setFader(float value)
{
    m_fader = value;
    update();
}

void FancyToolButton::startFade(float endValue)
{
    auto* animation = new QPropertyAnimation(this, "fader");
    animation->setDuration(125);
    animation->setEndValue(endValue);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool FancyToolButton::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Enter:
        startFade(1.0f);
        return false;
    case QEvent::Leave:
        startFade(0.0f);
        return false;
    default:
        return QToolButton::event(e);
    }
}

QSize FancyToolButton::sizeHint() const
{
    QSizeF size = QSizeF(iconSize()).expandedTo(QSizeF(64, 38));
    const QAction* action = defaultAction();
    if (action && action->property("titledAction").toBool()) {
        const QFont bold = sidebarFont(font(), true);
        const QFontMetricsF fm(bold);
        const qreal lineHeight = fm.height();
        size.rheight() += 10;
        if (!action->property("heading").toString().isEmpty())
            size.rheight() += lineHeight + 2;
        const QString subtitle = action->property("subtitle").toString();
        if (!subtitle.isEmpty()) {
            size.setWidth(qMax(fm.horizontalAdvance(subtitle), qreal(70)) + 20);
            size.rheight() += lineHeight + 2;
        }
    }
    return size.toSize();
}

QSize FancyToolButton::minimumSizeHint() const
{
    return QSize(8, 8);
}

void FancyToolButton::actionChanged()
{
    if (QAction* action = defaultAction())
        setVisible(action->isVisible());
}

void FancyToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool pressedLook = isDown() || isChecked();
    if (m_fader > 0 && isEnabled() && !pressedLook) {
        fillBand(painter, r, QColor(255, 255, 255, int(std::lround(m_fader * 40))), false, true);
    } else if (pressedLook) {
        fillBand(painter, r, QColor(0, 0, 0, 50), true, true);
    }

    QRect iconRect(0, 0, kIconBox, kIconBox);
    const QIcon::Mode iconMode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QAction* action = defaultAction();
    if (!action || !action->property("titledAction").toBool()) {
        iconRect.moveCenter(r.center());
        CStylePainter::drawIconWithShadow(icon(), iconRect, &painter, iconMode);
        return;
    }

    const QFont regular = sidebarFont(painter.font(), false);
    const QFont bold = sidebarFont(painter.font(), true);
    const int lineHeight = QFontMetrics(bold).height();
    const QString heading = action->property("heading").toString();
    const QString subtitle = action->property("subtitle").toString();
    QRect remaining = r;
    if (!heading.isEmpty())
        remaining.setTop(remaining.top() + lineHeight + 4);
    if (!subtitle.isEmpty())
        remaining.setBottom(remaining.bottom() - (lineHeight + 4));
    iconRect.moveCenter(remaining.center());
    CStylePainter::drawIconWithShadow(icon(), iconRect, &painter, iconMode);

    const QColor shadow(30, 30, 30, 80);
    const QColor textColor = isEnabled() ? QColor(Qt::white) : QColor(Qt::gray);
    if (!heading.isEmpty()) {
        painter.setFont(regular);
        const QString text =
            QFontMetrics(regular).elidedText(heading, Qt::ElideMiddle, r.width() - 6);
        const int top = iconRect.center().y() - iconRect.height() / 2 - (lineHeight + 4);
        const QRect band(r.left(), top, r.width(), lineHeight);
        if (isEnabled()) {
            painter.setPen(shadow);
            painter.drawText(band.translated(0, 1), Qt::AlignCenter, text);
        }
        painter.setPen(textColor);
        painter.drawText(band, Qt::AlignCenter, text);
    }
    if (!subtitle.isEmpty()) {
        const QString text =
            QFontMetrics(bold).elidedText(subtitle, Qt::ElideMiddle, r.width() - 6);
        const int top = iconRect.center().y() + iconRect.height() / 2 + 10;
        const QRect band(r.left(), top, r.width(), lineHeight);
        if (isEnabled()) {
            painter.setPen(shadow);
            painter.drawText(band.translated(0, 1), Qt::AlignCenter, text);
        }
        if (!icon().isNull()) {
            painter.setPen(textColor);
            painter.drawText(band, Qt::AlignCenter, text);
        }
    }
}

FancyActionBar::FancyActionBar(QWidget* parent) : QWidget(parent)
{
    ensureMainFrameResources();
    setObjectName(QStringLiteral("actionbar"));
    m_actionsLayout = new QHBoxLayout;
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_actionsLayout);
    outer->addSpacing(8);
    setContentsMargins(0, 2, 0, 0);
}

void FancyActionBar::appendAction(QAction* action)
{
    auto* button = new FancyToolButton(this);
    button->setDefaultAction(action);
    connect(action, &QAction::changed, button, &FancyToolButton::actionChanged);
    m_actionsLayout->addWidget(button);
}

QSize FancyActionBar::minimumSizeHint() const
{
    return sizeHint();
}

void FancyActionBar::paintEvent(QPaintEvent*) {}
