/*
 * Makes centred, read-only table cells on the heap; the caller owns each until a model takes it.
 */
#include "widgets/TableItems.h"

#include <QStandardItem>

namespace tableitems {

QStandardItem* centredItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
}

} // namespace tableitems
