#pragma once

#include <QString>

// What this program writes belongs to the user who runs it: files are readable and
// writable by that user alone (rw-------), folders open to that user alone (rwx------).
namespace kova::platform {

// From now on every file and folder this process creates gets no rights for the group
// or others, whatever the creating code asks for. Called first thing at start-up.
void keepNewFilesPrivate();

// Makes the folder and every missing folder above it; the folders made are private.
// An existing folder keeps its rights (it may be one the user chose). False when the
// folder is missing and cannot be made.
bool makePrivateFolders(const QString& path);

// makePrivateFolders, and the folder itself made private even when it existed: for the
// program's own folders, which an earlier version may have left open.
bool makeOwnFolderPrivate(const QString& path);

// Creates the file empty when it is missing and makes it private either way, so that a
// writer that keeps the rights of an existing file (QSettings, QSaveFile) writes a
// private file. False when the file cannot be made or its rights not set.
bool preparePrivateFile(const QString& path);

} // namespace kova::platform
