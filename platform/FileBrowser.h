#pragma once

#include <QString>

namespace kova::platform {

// Shows a file or folder to the user in the desktop's file manager, selected in its
// parent folder. The program asks through fileBrowser(); tests put a recorder in its place.
class FileBrowser
{
public:
    virtual ~FileBrowser() = default;
    // False when nothing could be shown.
    virtual bool showItem(const QString& path) = 0;
};

// The file manager of the desktop: org.freedesktop.FileManager1 over D-Bus, else the
// parent folder opened with the desktop's handler for folders. No shell is involved.
class DesktopFileBrowser : public FileBrowser
{
public:
    bool showItem(const QString& path) override;
};

// The browser in use (a DesktopFileBrowser unless replaced).
FileBrowser* fileBrowser();
// Replaces it (not owned); nullptr returns to the desktop's.
void setFileBrowser(FileBrowser* browser);

} // namespace kova::platform
