/*
 * Builds the library's settings from environment variables and their defaults. A variable that is
 * unset or empty gives way to its default without a message, and so does a number that is
 * malformed or out of range. The data folder falls back to the directory of the running
 * executable.
 */
#include "Environment.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace telvo {

namespace {

int envInt(const char* name, int fallback, int min, int max)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    // "80x" stops at the x and falls back. strtol clamps a number too large for a long, and the
    // range check then refuses it.
    if (*end != '\0' || n < min || n > max)
        return fallback;
    return static_cast<int>(n);
}

std::vector<std::string> splitList(const std::string& s)
{
    std::vector<std::string> out;
    std::string item;
    for (char c : s) {
        // In "a, b" the comma ends "a" and the space finds an empty item, so no empty address
        // enters the list.
        if (c == ',' || c == ' ') {
            if (!item.empty())
                out.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    if (!item.empty())
        out.push_back(item);
    return out;
}

} // namespace

std::string programDirectory()
{
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return ".";
    // readlink writes no terminating zero, so the length has to come from n.
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

Environment Environment::fromProcess()
{
    Environment e;
    const char* dir = std::getenv("TELVO_DATA_DIR");
    e.dataDir = (dir && *dir) ? std::string(dir) : programDirectory();
    e.searchPort = envInt("TELVO_SEARCH_PORT", 34569, 1, 65535);
    const char* targets = std::getenv("TELVO_SEARCH_ADDRESSES");
    // Only the loopback broadcast unless told otherwise: a LAN installation
    // adds its broadcast address (e.g. 255.255.255.255) here.
    e.searchTargets = splitList(targets && *targets ? targets : "127.255.255.255");
    e.requestTimeoutMs = envInt("TELVO_REQUEST_TIMEOUT_MS", 10000, 100, 600000);
    e.playbackStallMs = envInt("TELVO_PLAYBACK_STALL_MS", kPlaybackStallMs, 500, 600000);
    const char* pw = std::getenv("TELVO_INITIAL_ADMIN_PASSWORD");
    e.initialAdminPassword = pw ? pw : "";
    return e;
}

} // namespace telvo
