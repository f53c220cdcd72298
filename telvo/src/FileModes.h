// Who may read what the library writes: only the user who runs it. The
// stores hold the devices' login keys and the client's users; recordings,
// pictures and exported files show what the cameras saw.
#pragma once

#include <string>
#include <sys/types.h>

namespace telvo {

constexpr mode_t kDataFolderMode = 0700;
constexpr mode_t kStoreFileMode = 0600;
constexpr mode_t kMediaFolderMode = 0700;
constexpr mode_t kMediaFileMode = 0600;

// Creates the folder with mode when it does not exist; an existing folder
// keeps its mode. False when it is missing and cannot be made.
bool makeFolder(const std::string& path, mode_t mode);
// makeFolder for every missing folder along path.
bool makeFolders(const std::string& path, mode_t mode);
// Creates the file empty with mode when it does not exist, and gives an
// existing one that mode.
bool prepareFile(const std::string& path, mode_t mode);
// An existing folder this process may make files in.
bool isWritableFolder(const std::string& path);

} // namespace telvo
