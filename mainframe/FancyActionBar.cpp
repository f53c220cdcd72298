/*
 * Draws a row of action buttons entirely by hand: a gradient band for hover or press, then the
 * icon, then the texts. Texts and state come from each button's default action at paint and layout
 * time. The bar owns the shared title size: its resizeEvent() finds the size that fits, and the
 * buttons ask their parent for it whenever they measure or paint. Geometry is split between
 * iconRect() and titles(), which must reserve matching bands.
 */
#include "FancyActionBar.h"

#include "CStylePainter.h"
#include "MainFrameResources.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QResizeEvent>

#include <cmath>

namespace {

// Largest side of the icon square; titled buttons shrink it to the height their texts leave.
constexpr int kIconBox = 62;

QFont sidebarFont(const QFont& base, bool bold, qreal pointSize)
{
    QFont f = base;
    f.setPointSizeF(pointSize);
    if (bold)
        f.setWeight(75);
    return f;
}

// Fades from transparent through the middle colour back to transparent, top to bottom. The edge
// lines use the same gradient as their pen, so they fade out at both ends too. extendLeftEdge
// lengthens the left line by one pixel each way.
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
    // With no start value the fade begins at the current fader, so leaving at 0.4 runs from 0.4
    // down to 0 without a jump. Starting it stops an animation still running on the same property,
    // which then deletes itself.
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
        // Returning here keeps Enter and Leave from QToolButton's own handlers; the fade is the
        // whole reaction.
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
        const QFont bold = sidebarFont(font(), true, titlePointSize());
        const QFontMetricsF fm(bold);
        const qreal lineHeight = fm.height();
        size.rheight() += 10;
        if (!action->property("heading").toString().isEmpty())
            size.rheight() += lineHeight + 2;
        const QString subtitle = action->property("subtitle").toString();
        if (!subtitle.isEmpty()) {
            // The subtitle replaces the icon's width: 50 pixels of text give 70 + 20 = 90, and 100
            // give 120. A heading adds height only. With a line height of 16, both texts and an
            // icon up to 38 high, the height is 38 + 10 + 18 + 18 = 84.
            size.setWidth(qMax(fm.horizontalAdvance(subtitle), qreal(70)) + 20);
            size.rheight() += lineHeight + 2;
        }
    }
    return size.toSize();
}

qreal FancyToolButton::titlePointSize() const
{
    // Holds only while the bar is the direct parent; anywhere else the button falls back to the
    // default size.
    if (const auto* bar = qobject_cast<const FancyActionBar*>(parentWidget()))
        return bar->titlePointSize();
    return CStylePainter::sidebarFontSize();
}

QSize FancyToolButton::minimumSizeHint() const
{
    // Lets a layout squeeze the button almost freely; the real floor is the minimum width that the
    // bar sets in resizeEvent().
    return QSize(8, 8);
}

void FancyToolButton::actionChanged()
{
    if (QAction* action = defaultAction())
        setVisible(action->isVisible());
}

bool FancyToolButton::isTitled() const
{
    const QAction* action = defaultAction();
    // An action without the property yields an invalid QVariant, which reads as false, so it
    // counts as untitled.
    return action && action->property("titledAction").toBool();
}

QRect FancyToolButton::iconRect() const
{
    const QRect r = rect();
    if (!isTitled()) {
        QRect iconRect(0, 0, kIconBox, kIconBox);
        iconRect.moveCenter(r.center());
        return iconRect;
    }
    // Between the heading's band at the top and the subtitle's at the bottom.
    const int lineHeight = QFontMetrics(sidebarFont(font(), true, titlePointSize())).height();
    const QAction* action = defaultAction();
    // With a line height of 16, each text takes 20 pixels: a button 84 high with both keeps rows
    // 20 to 63, so the icon is 44 square.
    QRect remaining = r;
    if (!action->property("heading").toString().isEmpty())
        remaining.setTop(remaining.top() + lineHeight + 4);
    if (!action->property("subtitle").toString().isEmpty())
        remaining.setBottom(remaining.bottom() - (lineHeight + 4));
    // A button lower than its text bands leaves a negative height, which becomes an empty icon
    // here.
    const int side = qMax(0, qMin(kIconBox, remaining.height()));
    QRect iconRect(0, 0, side, side);
    iconRect.moveCenter(remaining.center());
    return iconRect;
}

QVector<FancyToolButton::Title> FancyToolButton::titles() const
{
    QVector<Title> result;
    if (!isTitled())
        return result;
    const QAction* action = defaultAction();
    const QFont regular = sidebarFont(font(), false, titlePointSize());
    const QFont bold = sidebarFont(font(), true, titlePointSize());
    const int lineHeight = QFontMetrics(bold).height();
    const QRect r = rect();
    const QString heading = action->property("heading").toString();
    if (!heading.isEmpty())
        result.append(
            {heading, regular, QRect(r.left() + 3, r.top() + 2, r.width() - 6, lineHeight)});
    // Mirrors the heading's two-pixel margin: with a height of 84 and a line height of 16 the band
    // starts at 83 - 2 - 16 + 1 = 66 and ends at 81, leaving rows 82 and 83 free.
    const QString subtitle = action->property("subtitle").toString();
    if (!subtitle.isEmpty())
        result.append(
            {subtitle, bold,
             QRect(r.left() + 3, r.bottom() - 2 - lineHeight + 1, r.width() - 6, lineHeight)});
    return result;
}

void FancyToolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect();
    // Pressed or checked wins over hover, so the fader shows only on an enabled button that is
    // neither. It scales the white band's opacity up to 40: a fader of 0.5 gives 20.
    const bool pressedLook = isDown() || isChecked();
    if (m_fader > 0 && isEnabled() && !pressedLook) {
        fillBand(painter, r, QColor(255, 255, 255, int(std::lround(m_fader * 40))), false, true);
    } else if (pressedLook) {
        fillBand(painter, r, QColor(0, 0, 0, 50), true, true);
    }

    const QIcon::Mode iconMode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    CStylePainter::drawIconWithShadow(icon(), iconRect(), &painter, iconMode);

    const QColor shadow(30, 30, 30, 80);
    const QColor textColor = isEnabled() ? QColor(Qt::white) : QColor(Qt::gray);
    const QString subtitle =
        isTitled() ? defaultAction()->property("subtitle").toString() : QString();
    for (const Title& title : titles()) {
        painter.setFont(title.font);
        // Headings are not counted when the bar looks for a fitting size, so a long one relies on
        // this shortening.
        const QString text =
            QFontMetrics(title.font).elidedText(title.text, Qt::ElideMiddle, title.band.width());
        if (isEnabled()) {
            painter.setPen(shadow);
            painter.drawText(title.band.translated(0, 1), Qt::AlignCenter, text);
        }
        // A subtitle is drawn only under an icon.
        if (title.text == subtitle && icon().isNull())
            continue;
        painter.setPen(textColor);
        painter.drawText(title.band, Qt::AlignCenter, text);
    }
}

FancyActionBar::FancyActionBar(QWidget* parent) : QWidget(parent)
{
    ensureMainFrameResources();
    setObjectName(QStringLiteral("actionbar"));
    // Buttons go into this inner layout, which keeps the end space behind the last one however
    // many are appended.
    m_actionsLayout = new QHBoxLayout;
    m_actionsLayout->setSpacing(0);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addLayout(m_actionsLayout);
    outer->addSpacing(kEndSpace);
    setContentsMargins(0, 2, 0, 0);
}

// The button belongs to the bar, while the action stays with its owner. Title size and minimum
// widths are not worked out here but in the next resizeEvent().
void FancyActionBar::appendAction(QAction* action)
{
    auto* button = new FancyToolButton(this);
    button->setDefaultAction(action);
    connect(action, &QAction::changed, button, &FancyToolButton::actionChanged);
    m_actionsLayout->addWidget(button);
}

QSize FancyActionBar::minimumSizeHint() const
{
    // Asks parent layouts not to shrink the bar below its preferred size.
    return sizeHint();
}

qreal FancyActionBar::fittingTitlePointSize(const QStringList& titles, const QFont& base, int width)
{
    // Tries the largest size first. Three titles 70 wide at 10 pt need 3 * (70 + 12) = 246, too
    // much for 240; if they are 66 wide at 9.5 pt they need 234, so 9.5 is returned. The smallest
    // size is returned untested, even when the titles do not fit at it.
    for (qreal size = CStylePainter::sidebarFontSize(); size > kSmallestTitlePointSize;
         size -= 0.5) {
        const QFontMetrics metrics(sidebarFont(base, true, size));
        int needed = 0;
        for (const QString& title : titles)
            needed += metrics.horizontalAdvance(title) + kTitlePadding;
        if (needed <= width)
            return size;
    }
    return kSmallestTitlePointSize;
}

void FancyActionBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QStringList titles;
    for (const FancyToolButton* button : findChildren<FancyToolButton*>()) {
        // isHidden() rather than !isVisible(): buttons of a bar that is not yet shown are
        // invisible but must still count.
        if (button->isHidden() || !button->defaultAction())
            continue;
        titles.append(button->defaultAction()->property("subtitle").toString());
    }
    const qreal size = fittingTitlePointSize(titles, font(), width() - kEndSpace);
    // However the layout shares the width out, no button gets less than its title.
    const QFontMetrics metrics(sidebarFont(font(), true, size));
    // Hidden buttons are included, so their minimum width is ready when their action becomes
    // visible.
    for (FancyToolButton* button : findChildren<FancyToolButton*>()) {
        const QAction* action = button->defaultAction();
        const QString subtitle = action ? action->property("subtitle").toString() : QString();
        button->setMinimumWidth(
            subtitle.isEmpty() ? 0 : metrics.horizontalAdvance(subtitle) + kTitlePadding);
    }
    // Buttons read the stored size when painting, so a repaint is needed only if it changed.
    if (!qFuzzyCompare(size, m_titlePointSize)) {
        m_titlePointSize = size;
        update();
    }
}

// The bar draws nothing itself, so whatever lies behind it shows between and through the buttons'
// translucent bands.
void FancyActionBar::paintEvent(QPaintEvent*) {}

#include "moc_FancyActionBar.cpp"
