#pragma once

class QWidget;

namespace layoutwidth {

// A window whose minimum size is set by hand keeps that minimum: its layout does not
// raise it, and controls the layout cannot fit then lie over one another. Raises the
// window's minimum width to what its layout needs at the least, at the fonts in force;
// a window that grows for it is centred on its screen again.
void widenToLayout(QWidget* window);

} // namespace layoutwidth
