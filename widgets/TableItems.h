#pragma once

class QStandardItem;
class QString;

namespace tableitems {

// A read-only item whose text is centred in its cell.
QStandardItem* centredItem(const QString& text);

} // namespace tableitems
