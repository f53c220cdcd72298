#pragma once

#include <QString>

namespace kova {

// Shows a file or folder in the desktop's file browser. When no browser could show
// it, the toast says so, so that a click is never left without an answer. An empty
// path does nothing. True when a browser showed it.
bool showInFileBrowser(const QString& path);

// The toast's text when no browser could show the item.
QString noFileBrowserText();

} // namespace kova
