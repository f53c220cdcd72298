#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a pane puts its video surface, and where floating panes go on the desktop.

// The video surface inside a pane of `pane` size: the whole pane, or, when the
// aspect ratio (width / height) is kept, the largest centred rectangle of that ratio.
QRect videoSurfaceRect(const QSize& pane, bool keepAspect, double ratio);

// The default top-left of a floating pane numbered `number` (hundreds: how many
// windows float, units: which one), on a desktop of `desktop` size for a pane
// of `pane` size. Only the first four columns of pages give a position.
std::optional<QPoint> defaultFloatingPosition(int number, const QSize& desktop, const QSize& pane);

// Desktop pixels <-> 8192ths of the desktop size.
QPoint desktopToUnits(const QPoint& pixels, const QSize& desktop);
QPoint unitsToDesktop(const QPoint& units, const QSize& desktop);
