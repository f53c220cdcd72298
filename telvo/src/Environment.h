// Settings the library reads from the environment at Telvo_Client_Init.
// They exist so that several programs (and tests running side by side) can
// use their own data folder, search port and search addresses.
#pragma once

#include <string>
#include <vector>

namespace telvo {

// A playback that brings no picture for this long ends with an error (event 2/16).
constexpr int kPlaybackStallMs = 10000;

struct Environment
{
    std::string dataDir;                    // TELVO_DATA_DIR, default: program directory
    int searchPort = 34569;                 // TELVO_SEARCH_PORT
    std::vector<std::string> searchTargets; // TELVO_SEARCH_ADDRESSES
    int requestTimeoutMs = 10000;           // TELVO_REQUEST_TIMEOUT_MS
    int playbackStallMs = kPlaybackStallMs; // TELVO_PLAYBACK_STALL_MS
    std::string initialAdminPassword;       // TELVO_INITIAL_ADMIN_PASSWORD

    static Environment fromProcess();
};

// Directory of the executable of this process.
std::string programDirectory();

} // namespace telvo
