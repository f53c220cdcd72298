#include "widgets/ShowInFileBrowser.h"

#include "platform/FileBrowser.h"
#include "widgets/FancyMessageBox.h"

#include <QCoreApplication>

namespace kova {

QString noFileBrowserText()
{
    return QCoreApplication::translate("FileBrowser", "No file browser could be opened");
}

bool showInFileBrowser(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (platform::fileBrowser()->showItem(path))
        return true;
    FancyMessageBox::showText(noFileBrowserText());
    return false;
}

} // namespace kova
