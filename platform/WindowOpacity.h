#pragma once

namespace kova::platform {

// Whether the display shows a window's opacity (QWidget::setWindowOpacity): an X server
// only while a compositing manager runs (one owns the screen's selection
// _NET_WM_CM_S<screen>), the offscreen platform never, other platforms always. Asked
// anew each time, since a compositing manager may start or end while the program runs.
bool windowOpacityIsShown();

} // namespace kova::platform
