// A child program for the platform tests.
//   platform_helper crash <segv|abort|fpe|ill|segv-thread> <lock|nolock> <keep|replace>
//   platform_helper guard <name> <hold|die>
//   platform_helper answer <socket>  serves a local socket at that path (open to all) that
//                                answers a second start as a running instance would
//                                ("window", "raised"), prints "ready", then "asked <request>"
//                                for each request, until its input closes
//   platform_helper sysv <shared memory key> <semaphore key>  makes a one-byte shared memory
//                                segment and a semaphore of count 0 under those keys, prints
//                                "ready" and keeps them until its input closes (a kill leaves
//                                them behind)
//   platform_helper lock <file>  locks the file (made open to all) as a guard would, prints
//                                "ready" and holds it until its input closes
//   platform_helper wait        prints "ready" and runs until its input closes
//   platform_helper drives <mount table>   prints the record drives, one a line, and ends

#include "platform/CrashFilter.h"
#include "platform/CrashFilterLock.h"
#include "platform/RecordDrives.h"
#include "platform/SingleInstanceGuard.h"

#include <QByteArray>
#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
    kova::platform::SingleInstanceGuard guard(QString::fromLocal8Bit(argv[2]));
    if (!guard.tryAcquire()) {
        std::puts("taken");
        return 1;
    }
    if (std::strcmp(argv[3], "die") == 0) {
        std::puts("held");
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
    waitForInputToClose();
    return 0;
}

int sysv(char** argv)
{
    QSharedMemory memory(QString::fromLocal8Bit(argv[2]));
    QSystemSemaphore semaphore(QString::fromLocal8Bit(argv[3]), 0, QSystemSemaphore::Create);
    if (!memory.create(1) || semaphore.error() != QSystemSemaphore::NoError) {
        std::fputs("no shared memory or semaphore\n", stderr);
        return 1;
    }
    waitForInputToClose();
    return 0;
}

int lock(const char* path)
{
    const int file = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (file == -1 || ::fchmod(file, 0666) != 0 || ::flock(file, LOCK_EX | LOCK_NB) != 0) {
        std::perror(path);
        return 1;
    }
    waitForInputToClose();
    ::close(file);
    return 0;
}

int answer(const char* path)
{
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
    if (server == -1 ||
        ::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path, 0777) != 0 || ::listen(server, 8) != 0) {
        std::perror(path);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {server, POLLIN, 0}};
    while (::poll(watched, 2, -1) > 0) {
        char buffer[64];
        if (watched[0].revents != 0 && ::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            break;
        if (watched[1].revents == 0)
            continue;
        const int client = ::accept(server, nullptr, nullptr);
        const ssize_t length = client == -1 ? -1 : ::read(client, buffer, sizeof buffer - 1);
        if (length > 0) {
            buffer[length] = '\0';
            const char* reply = std::strcmp(buffer, "raise\n") == 0 ? "raised\n" : "window\n";
            ::write(client, reply, std::strlen(reply));
            std::printf("asked %s", buffer);
            std::fflush(stdout);
        }
        if (client != -1)
            ::close(client);
    }
    ::unlink(path);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "crash") == 0)
        return crash(argv);
    if (argc == 4 && std::strcmp(argv[1], "guard") == 0)
        return guard(argv);
    if (argc == 3 && std::strcmp(argv[1], "drives") == 0) {
        const kova::platform::SystemRecordDrives drives(QString::fromLocal8Bit(argv[2]));
        for (const QString& drive : drives.writableDrives())
            std::puts(drive.toLocal8Bit().constData());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "answer") == 0)
        return answer(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "sysv") == 0)
        return sysv(argv);
    if (argc == 3 && std::strcmp(argv[1], "lock") == 0)
        return lock(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "wait") == 0) {
        waitForInputToClose();
        return 0;
    }
    std::fputs("usage: see the source\n", stderr);
    return 2;
}
