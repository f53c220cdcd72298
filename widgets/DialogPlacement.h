#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a dialog of the given size sits centred in the desktop's available area, never
// beyond the area's top-left corner (integer division toward zero).
QPoint centredInArea(const QRect& available, const QSize& size);

// Moves the dialog there, on the primary screen's available area.
void centreOnDesktop(QWidget* dialog);
