/*
 * Lays out the widgets of a list cell in a row without gaps, and paints a cell that shows an
 * operation's state as a coloured bar with text over it. The painting takes the state number and
 * the text from the model index, and recordlist::stateLook turns them into the kind of fill, the
 * progress and the final text.
 */
#include "CItemOperationWidget.h"

#include "RecordListTexts.h"

#include <QHBoxLayout>
#include <QPainter>

CItemOperationWidget::CItemOperationWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ItemOperationWidget"));
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void CItemOperationWidget::addWidget(QWidget* widget, int value)
{
    if (!widget)
        return;
    widget->setParent(this);
    m_layout->addWidget(widget);
    // One value is kept for the whole cell: a later call replaces it, a null widget leaves it as
    // it was.
    m_value = value;
}

void CItemProcessbarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The selection goes down first, so that it shows round a bar that does not fill the cell.
    if (option.state & QStyle::State_Selected) {
        const QPalette::ColorGroup group =
            option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
    const int state = index.data(Qt::UserRole).toInt();
    const recordlist::StateLook look =
        recordlist::stateLook(state, index.data(Qt::DisplayRole).toString());
    const QRect cell = option.rect;
    QRect bar;
    QColor fill;
    const bool selected = option.state & QStyle::State_Selected;
    QColor pen = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    switch (look.fill) {
    case recordlist::StateLook::Failed:
        bar = cell;
        fill = Qt::yellow;
        pen = recordlist::failedTextColour();
        break;
    case recordlist::StateLook::Waiting:
        // Waiting colours just the room of the text, while a failure colours the whole cell.
        bar = recordlist::stateTextRoom(look, cell);
        fill = Qt::yellow;
        pen = recordlist::failedTextColour();
        break;
    default:
        // Progress in per mille of the cell's width less 6: a cell of 106 x 26 at 500 gives a bar
        // of 50 x 20, set in by 2 at the left and top.
        bar = QRect(cell.left() + 2, cell.top() + 2,
                    int((cell.width() - 6) * (look.perMille / 1000.0)), cell.height() - 6);
        fill = recordlist::progressColour();
        break;
    }
    // The view paints its other cells with the same painter, so pen, brush and font are put back
    // afterwards.
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    if (bar.width() > 0)
        painter->drawRect(bar);
    painter->setPen(pen);
    painter->setFont(option.font);
    painter->drawText(recordlist::stateTextRoom(look, cell), Qt::AlignCenter, look.text);
    painter->restore();
}

QSize CItemProcessbarDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& /*index*/) const
{
    return option.rect.size();
}

#include "moc_CItemOperationWidget.cpp"
