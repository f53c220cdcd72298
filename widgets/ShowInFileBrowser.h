#pragma once

#include <QString>

namespace kova {

// Shows a file or folder in the desktop's file browser. When no browser could show
// it, the toast says so, so that a click is never left without an answer. An empty
// path does nothing.
void showInFileBrowser(const QString& path);

} // namespace kova
