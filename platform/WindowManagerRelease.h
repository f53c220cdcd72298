#pragma once

class QWindow;

namespace kova::platform {

// Waits until the desktop's window manager has let go of a window of the program's own
// that the program has just hidden: the manager takes the window out of its frame and
// marks it withdrawn. Only then may the program put the window inside another one of
// its own; a manager that lets go later would put it back on the desktop, framed, as a
// window of its own. True once the manager let go, or at once when nothing holds the
// window (no window manager, a platform without one, a window never shown); false when
// timeoutMs passed first.
bool waitUntilWindowManagerReleases(QWindow* window, int timeoutMs);

} // namespace kova::platform
