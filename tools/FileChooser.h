#pragma once

#include <QString>

#include <functional>

// The file dialogs a local tool asks. By default they are Qt's file dialogs; a test
// answers them itself. An empty answer means the user cancelled.
struct FileChooser
{
    // (caption, proposed path, filter) -> the chosen path to write.
    std::function<QString(const QString&, const QString&, const QString&)> save;
    // (caption, start folder, filter) -> the chosen file to read.
    std::function<QString(const QString&, const QString&, const QString&)> open;

    static FileChooser dialogs();
};
