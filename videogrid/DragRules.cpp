/*
 * Decides, from plain values and without touching a widget, which window number a drag carries,
 * whether a pane takes it and which pair a drop swaps.
 */
#include "DragRules.h"

#include "VideoTypes.h"

namespace {

bool isGridWindow(int number)
{
    return number >= 0 && number < kova::kGridWindows;
}

} // namespace

std::optional<int> draggedWindowNumber(const QByteArray& wndIdData)
{
    bool ok = false;
    // A failed toInt() returns 0, itself a grid window number, so ok has to be tested as well as
    // the range.
    const int number = wndIdData.trimmed().toInt(&ok, 10);
    if (!ok || !isGridWindow(number))
        return std::nullopt;
    return number;
}

bool acceptsWindowDrag(bool sourceIsOtherPane, const QByteArray& wndIdData)
{
    return sourceIsOtherPane && draggedWindowNumber(wndIdData).has_value();
}

std::optional<QPair<int, int>> windowSwapOnDrop(bool sourceIsOtherPane, bool sourceArmed,
                                                int sourceNumber, int targetNumber)
{
    if (!sourceIsOtherPane || !sourceArmed)
        return std::nullopt;
    // Equal numbers give no pair, as a window would be swapped with itself.
    if (!isGridWindow(sourceNumber) || !isGridWindow(targetNumber) || sourceNumber == targetNumber)
        return std::nullopt;
    return qMakePair(sourceNumber, targetNumber);
}
