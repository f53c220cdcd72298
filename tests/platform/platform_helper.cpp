// A child program for the platform tests.
//   platform_helper crash <segv|abort|fpe|ill|segv-thread> <lock|nolock> <keep|replace>
//   platform_helper guard <semaphore key> <shared memory key> <hold|die>
//   platform_helper wait        prints "ready" and runs until its input closes
//   platform_helper drives <mount table>   prints the record drives, one a line, and ends

#include "platform/CrashFilter.h"
#include "platform/CrashFilterLock.h"
#include "platform/RecordDrives.h"
#include "platform/SingleInstanceGuard.h"

#include <QByteArray>
#include <QString>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

volatile std::uintptr_t g_badAddress = 0x10;

[[gnu::noinline]] void fault(const char* kind)
{
    if (std::strcmp(kind, "segv") == 0) {
        *reinterpret_cast<volatile int*>(g_badAddress) = 1;
    } else if (std::strcmp(kind, "abort") == 0) {
        std::abort();
    } else if (std::strcmp(kind, "fpe") == 0) {
        std::raise(SIGFPE);
    } else if (std::strcmp(kind, "ill") == 0) {
        __builtin_trap();
    } else if (std::strcmp(kind, "segv-thread") == 0) {
        std::thread([] { *reinterpret_cast<volatile int*>(g_badAddress) = 1; }).join();
    }
}

void waitForInputToClose()
{
    std::puts("ready");
    std::fflush(stdout);
    char buffer[64];
    while (::read(STDIN_FILENO, buffer, sizeof(buffer)) > 0) {
    }
}

int crash(char** argv)
{
    // No core file: the test looks only at the program's own dump.
    const struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    kova::platform::CrashFilter::install("platform_helper");
    if (std::strcmp(argv[3], "lock") == 0)
        kova::platform::CrashFilter::lock();
    if (std::strcmp(argv[4], "replace") == 0) {
        // What a library might do after the program installed its filter.
        std::signal(SIGSEGV, SIG_DFL);
        struct sigaction action
        {
        };
        action.sa_handler = SIG_DFL;
        for (int signalNumber : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
            sigaction(signalNumber, &action, nullptr);
    }
    fault(argv[2]);
    return 0;
}

int guard(char** argv)
{
    kova::platform::SingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]),
                                              QString::fromLocal8Bit(argv[3]));
    if (!guard.tryAcquire()) {
        std::puts("taken");
        return 1;
    }
    if (std::strcmp(argv[4], "die") == 0) {
        std::puts("held");
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    waitForInputToClose();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "crash") == 0)
        return crash(argv);
    if (argc == 5 && std::strcmp(argv[1], "guard") == 0)
        return guard(argv);
    if (argc == 3 && std::strcmp(argv[1], "drives") == 0) {
        const kova::platform::SystemRecordDrives drives(QString::fromLocal8Bit(argv[2]));
        for (const QString& drive : drives.writableDrives())
            std::puts(drive.toLocal8Bit().constData());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "wait") == 0) {
        waitForInputToClose();
        return 0;
    }
    std::fputs("usage: see the source\n", stderr);
    return 2;
}
