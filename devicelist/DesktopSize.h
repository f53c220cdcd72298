#pragma once

#include <QSize>

#include <functional>

// Where the device list's dialogs read the desktop size from when they fit and
// centre themselves. The default is the primary screen; tests put in a size of
// their own (e.g. 1024 x 600) to see how the dialogs fit a small desktop.
namespace DesktopSize {

using Source = std::function<QSize()>;

QSize current();
// An empty source restores the primary screen.
void setSource(Source source);

} // namespace DesktopSize
