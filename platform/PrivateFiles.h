#pragma once

#include <QString>

class QFile;

// What this program writes belongs to the user who runs it: files are readable and
// writable by that user alone (rw-------), folders open to that user alone (rwx------).
//
// On a PC that several users share, a folder another account can write to lets that
// account plant a link, a pipe or a file under the name of the next file, or swap the
// folder itself. So files are written only into folders of this user that no one else
// can write to, and created new: a name that is there is never opened for writing.
namespace kova::platform {

// From now on every file and folder this process creates gets no rights for the group
// or others, whatever the creating code asks for. Called first thing at start-up.
void keepNewFilesPrivate();

// Why a folder is not written into.
enum class FolderProblem {
    None,
    Missing,      // not there, and it cannot be made
    NotAFolder,   // a file or another kind of entry has its name
    Link,         // a link has its name: what it points to may change under us
    OtherOwner,   // another user owns it
    OpenToOthers, // its group or other users may write to it
    NotWritable,  // this user may not make files in it
};

// What keeps the folder from being written into; its last name is not followed when
// it is a link.
FolderProblem ownFolderProblem(const QString& path);
// The reason for the operator, e.g. "it belongs to another user" (translated).
QString folderProblemText(FolderProblem problem);
// "The folder <path> cannot be used: <reason>" (translated); empty for None.
QString folderRefusal(const QString& path, FolderProblem problem);

// Makes the folder and every missing folder above it; the folders made are private.
// An existing folder keeps its rights (it may be one the user chose). What keeps the
// folder from being written into, if anything.
FolderProblem makePrivateFolders(const QString& path);

// makePrivateFolders, and the folder itself made private even when it existed: for the
// program's own folders, which an earlier version may have left open. False when it
// is not this user's own folder.
bool makeOwnFolderPrivate(const QString& path);

// Opens file for writing as a new private file at path, in a folder that passes
// ownFolderProblem, without following a link. False when the name is taken (by
// anything, a link included) or the folder is refused.
bool createPrivateFile(QFile* file, const QString& path);

// Copies source into a new private file at target (createPrivateFile); nothing is left
// at target when the copy fails. False also when target's name is taken.
bool copyToNewPrivateFile(const QString& source, const QString& target);

// Opens a private file of this user to add to its end: made new when missing; one that
// is there must be a regular file of this user (a link, a pipe or another user's file
// is refused), in a folder that passes ownFolderProblem.
bool openPrivateFileToAppend(QFile* file, const QString& path);

// Creates the file empty when it is missing and makes it private either way, so that a
// writer that keeps the rights of an existing file (QSettings, QSaveFile) writes a
// private file. False when the file cannot be made or its rights not set, when its
// folder is refused, or when a link, a pipe or another user's file has its name (those
// writers would write through a link to the file it points to).
bool preparePrivateFile(const QString& path);

} // namespace kova::platform
