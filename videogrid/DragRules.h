#pragma once

#include <QByteArray>
#include <QPair>

#include <optional>

// Swapping two live windows by drag and drop. The drag carries the source
// window's number under the key "WndID" as decimal text.

constexpr char kWndIdMimeType[] = "WndID";

// The window number a drag names, when it is a grid window (0..35).
std::optional<int> draggedWindowNumber(const QByteArray& wndIdData);

// Whether a pane takes a drag entering or moving over it: only a window drag
// from another pane that names a grid window.
bool acceptsWindowDrag(bool sourceIsOtherPane, const QByteArray& wndIdData);

// The (source, target) window pair a drop swaps, or nothing: the source must
// be another pane whose drag was armed by the hold time, and both must be grid
// windows (the round-robin windows 36..39 never take part in a swap).
std::optional<QPair<int, int>> windowSwapOnDrop(bool sourceIsOtherPane, bool sourceArmed,
                                                int sourceNumber, int targetNumber);
