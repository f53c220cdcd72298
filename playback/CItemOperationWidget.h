#pragma once

#include <QAbstractItemDelegate>
#include <QWidget>

class QHBoxLayout;

// The operation cell of a record list row: the row's buttons side by side.
class CItemOperationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CItemOperationWidget(QWidget* parent = nullptr);
    // Adds `widget` (ignored when null) as a child of the cell.
    void addWidget(QWidget* widget, int value);

private:
    QHBoxLayout* m_layout = nullptr;
    int m_value = 0;
};

// Draws the length column of a record list row with the row's operation state:
// waiting, failed, or a progress bar in per mille.

class CItemProcessbarDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
