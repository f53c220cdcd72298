#pragma once

#include <QString>

namespace kova::platform {

// Start at login: one per-user XDG autostart entry, "$XDG_CONFIG_HOME/autostart/KOVA.desktop"
// ($XDG_CONFIG_HOME defaults to ~/.config). The entry runs the program by its absolute
// path; nothing else is started at login.
class AutoStartEntry
{
public:
    // The entry's file; an empty configuration home falls back to ~/.config.
    static QString entryPath();
    // "Exec" of an entry for the program: the path in double quotes, with the characters
    // the desktop-entry format reserves inside quotes escaped.
    static QString execLine(const QString& programPath);
    // The whole file text of an entry for the program.
    static QString entryText(const QString& programPath);

    static bool exists();
    // Writes the entry for the program (its absolute path); false when it cannot be written.
    static bool write(const QString& programPath);
    // Removes the entry; true when no entry is left.
    static bool remove();
};

} // namespace kova::platform
