#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

#include <optional>

// Where a pane puts its video surface, and where floating panes go on the desktop.

// The video surface inside a pane of `pane` size: the whole pane, or, when the
// aspect ratio (width / height) is kept, the largest centred rectangle of that ratio.
QRect videoSurfaceRect(const QSize& pane, bool keepAspect, double ratio);

// The default top-left of a floating pane numbered `number` (hundreds: how many
// windows float, units: which one), on a desktop of `desktop` size for a pane
// of `pane` size. Only the first four columns of pages give a position.
std::optional<QPoint> defaultFloatingPosition(int number, const QSize& desktop, const QSize& pane);

// Whether a floating pane at `pane` can be seen and taken hold of (anywhere on it) on
// one of the screens' available `areas`: at least half of it across and half of it down
// inside one area. A place stored on a monitor since unplugged is on none.
bool floatingPlaceOnScreen(const QRect& pane, const QVector<QRect>& areas);

// Desktop pixels <-> 8192ths of the desktop size.
QPoint desktopToUnits(const QPoint& pixels, const QSize& desktop);
QPoint unitsToDesktop(const QPoint& units, const QSize& desktop);
