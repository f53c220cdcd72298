/*
 * Raises a window's minimum width when its layout needs more than was set.
 */
#include "widgets/LayoutWidth.h"

#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace layoutwidth {

void widenToLayout(QWidget* window)
{
    QLayout* layout = window->layout();
    if (!layout)
        return;
    // Brings the layout's cached sizes up to date before they are read.
    layout->activate();
    const int needed = layout->minimumSize().width();
    if (needed <= window->minimumWidth())
        return;
    const int shownWidth = window->width();
    window->setMinimumWidth(needed); // resizes a narrower window
    // A window 900 wide that needs 800 keeps its size and its place.
    if (window->width() == shownWidth)
        return;
    if (const QScreen* screen = window->screen()) {
        const QRect desk = screen->availableGeometry();
        window->move(desk.center() - window->rect().center());
    }
}

} // namespace layoutwidth
