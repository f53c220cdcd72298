// Who may read what the library writes: only the user who runs it. The
// stores hold the devices' login keys and the client's users; recordings,
// pictures and exported files show what the cameras saw.
//
// On a PC that several users share, a folder another account can write to
// lets that account plant a link or a file under the name the next file
// takes. So files are written only into folders of this user that no one
// else can write to, and each is created new: a link, a pipe or a file that
// already holds the name is never opened for writing.
#pragma once

#include <string>
#include <sys/types.h>

namespace telvo {

constexpr mode_t kDataFolderMode = 0700;
constexpr mode_t kStoreFileMode = 0600;
constexpr mode_t kMediaFolderMode = 0700;
constexpr mode_t kMediaFileMode = 0600;

// Why a folder is not written into.
enum class FolderProblem {
    None,
    Missing,      // it is not there and cannot be made
    NotAFolder,   // a file or another kind of entry has its name
    Link,         // a link has its name: what it points to may change under us
    OtherOwner,   // another user owns it
    OpenToOthers, // its group or other users may write to it
    NotWritable,  // this user may not make files in it
};

// The reason for the operator, e.g. "it belongs to another user".
const char* folderProblemText(FolderProblem problem);
// "<what> <path> cannot be used: <reason>".
std::string folderRefusal(const std::string& what, const std::string& path, FolderProblem problem);

// What keeps the folder from being written into; its last name is not
// followed when it is a link.
FolderProblem ownFolderProblem(const std::string& path);
// Creates the folder with mode when it does not exist (an existing one keeps
// its mode), then checks it as ownFolderProblem does.
FolderProblem makeFolder(const std::string& path, mode_t mode);
// makeFolder for every missing folder along path; only the last is checked:
// the folders above it may be the system's.
FolderProblem makeFolders(const std::string& path, mode_t mode);

// Creates a new file with mode in a folder that passes ownFolderProblem,
// without following a link: the descriptor, or -1 with errno (EEXIST when the
// name is taken by anything, a link included; EACCES for a folder refused).
int createFile(const std::string& path, mode_t mode);
// createFile, or when the name is taken the first free of "<stem>_1<ext>" to
// "<stem>_99<ext>"; path becomes the name taken.
int createFreeFile(std::string* path, mode_t mode);
// A new file beside target, with a random name ending in suffix, for a result
// that takes the target's name only when complete (rename: a link there is
// replaced, never what it points to); target's folder must pass
// ownFolderProblem. The descriptor and *path, or -1.
int createTemporaryBeside(const std::string& target, const char* suffix, std::string* path,
                          mode_t mode);
// A store file: created with mode when missing; an existing one must be a
// regular file of this user (not a link, pipe or device), and gets the mode.
bool prepareFile(const std::string& path, mode_t mode);

} // namespace telvo
