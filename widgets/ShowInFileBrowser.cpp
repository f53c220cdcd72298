/*
 * Passes a path to the platform's file browser, with a toast as fallback.
 */
#include "widgets/ShowInFileBrowser.h"

#include "platform/FileBrowser.h"
#include "widgets/FancyMessageBox.h"

#include <QCoreApplication>

namespace kova {

void showInFileBrowser(const QString& path)
{
    // A true result from showItem() ends the call before the toast.
    if (path.isEmpty() || platform::fileBrowser()->showItem(path))
        return;
    FancyMessageBox::showText(
        QCoreApplication::translate("FileBrowser", "No file browser could be opened"));
}

} // namespace kova
