// A program that ends by exit() with the device library started, as KOVA does when Qt
// ends it (its display gone): one thread of its own keeps calling into the library the
// whole time, as the program's reader threads do, and a last call comes at the very
// end of the process. The library's data folder is the caller's
// (TELVO_DATA_DIR); when window 0 records there, the program ends only once it has
// recorded a while, or, with the argument "--end-on-input", once a line comes on its
// standard input after it said "recording 1"; with "--uninit-on-input" that line ends
// the library (Telvo_Client_UnInit, then "library ended"), and the program only at the
// next line. Exit code 3 is this program's own; 2: the library did not start.
#include "telvo/TelvoClient.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

std::atomic<long> g_calls{0};
std::atomic<bool> g_started{false};

void keepCalling()
{
    for (;;) {
        Telvo_Client_isRecording(0);
        Telvo_Client_GetDeviceIDByWnd(0);
        g_calls.fetch_add(1, std::memory_order_relaxed);
    }
}

// Runs at the very end of the process, after the exit handlers (the program's own
// finalizer), when a thread of the program may still call in: the library answers,
// its recording already stopped and its files entered.
__attribute__((destructor)) void callAtTheVeryEnd()
{
    if (!g_started)
        return;
    std::printf("at the very end: recording %d\n", Telvo_Client_isRecording(0));
    std::fflush(stdout);
}

void waitForLine()
{
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) {
        // The caller went away: go on all the same.
    }
}

} // namespace

int main(int argc, char** argv)
{
    const bool endOnInput = argc > 1 && std::strcmp(argv[1], "--end-on-input") == 0;
    const bool unInitOnInput = argc > 1 && std::strcmp(argv[1], "--uninit-on-input") == 0;
    // As the program's start-up: the library, the user, the devices.
    if (Telvo_Client_Init(0, nullptr, nullptr) != TELVO_OK ||
        Telvo_Client_UserLogin("admin", "", 0) != TELVO_OK ||
        Telvo_Client_ReadAllData(0, 0) != TELVO_OK)
        return 2;
    g_started = true;
    std::thread(keepCalling).detach();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Telvo_Client_isRecording(0) != 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (endOnInput || unInitOnInput) {
        std::printf("recording %d\n", Telvo_Client_isRecording(0));
        std::fflush(stdout);
        waitForLine();
        if (unInitOnInput) {
            Telvo_Client_UnInit();
            std::printf("library ended\n");
            std::fflush(stdout);
            // Meanwhile what the library left running may go on.
            waitForLine();
        }
    } else {
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    std::printf("ending with %ld calls made, recording %d\n", g_calls.load(),
                Telvo_Client_isRecording(0));
    std::fflush(stdout);
    std::exit(3);
}
