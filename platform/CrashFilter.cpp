#include "platform/CrashFilter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <iterator>
#include <sys/syscall.h>
#include <unistd.h>

namespace kova::platform::CrashFilter {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxBacktraceDepth = 64;
constexpr size_t kAltStackSize = 64 * 1024;

using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);

char g_programName[64] = "program";
char g_dumpFileName[256] = "CrashDumpFileKOVA.dmp";
std::atomic<bool> g_installed{false};
std::atomic<int> g_crashing{0};
// The thread writing the dump (its kernel id), 0 before any crash.
std::atomic<long> g_dumpingThread{0};
// How long another crashing thread waits for the dump before it ends the process itself.
constexpr int kDumpWaitSeconds = 10;
static_assert(std::atomic<long>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "the crash filter's state is read in signal handlers");
alignas(16) char g_altStack[kAltStackSize];

// The definition of sigaction() after the one of the program that holds this code (the
// C library's, or a sanitizer runtime's in front of it): past the lock's, which keeps a
// locked filter's own handlers from being changed (CrashFilterLock.h).
SigactionFunction realSigaction()
{
    static const auto function = reinterpret_cast<SigactionFunction>(dlsym(RTLD_NEXT, "sigaction"));
    return function;
}

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// --- async-signal-safe output -------------------------------------------------------

void writeAll(int fd, const char* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= size_t(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

void writeUnsigned(int fd, unsigned long long value, unsigned base)
{
    char digits[32];
    int count = 0;
    do {
        const unsigned digit = unsigned(value % base);
        digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value != 0 && count < int(sizeof(digits)));
    char text[34];
    int length = 0;
    if (base == 16) {
        text[length++] = '0';
        text[length++] = 'x';
    }
    while (count > 0)
        text[length++] = digits[--count];
    writeAll(fd, text, size_t(length));
}

void writeSigned(int fd, long long value)
{
    if (value < 0) {
        writeText(fd, "-");
        writeUnsigned(fd, 0ULL - static_cast<unsigned long long>(value), 10);
    } else {
        writeUnsigned(fd, static_cast<unsigned long long>(value), 10);
    }
}

void copyFile(int fd, const char* path)
{
    const int source = ::open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(source, buffer, sizeof(buffer));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        writeAll(fd, buffer, size_t(count));
    }
    ::close(source);
}

void writeDump(int signalNumber, const siginfo_t* info)
{
    // A new file of this user's alone: whatever had the dump's name (an earlier dump, a
    // link, a pipe that would hold the crash open) goes first, and nothing is written
    // through a link or into a file someone else made there.
    ::unlink(g_dumpFileName);
    const int fd = ::open(g_dumpFileName,
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return;
    writeText(fd, g_programName);
    writeText(fd, " crash dump\nsignal: ");
    writeSigned(fd, signalNumber);
    writeText(fd, " (");
    writeText(fd, signalName(signalNumber));
    writeText(fd, ")\ncode: ");
    writeSigned(fd, info ? info->si_code : 0);
    writeText(fd, "\nfault address: ");
    writeUnsigned(fd, info ? reinterpret_cast<unsigned long long>(info->si_addr) : 0, 16);
    writeText(fd, "\nprocess: ");
    writeSigned(fd, ::getpid());
    writeText(fd, "\nthread: ");
    writeSigned(fd, ::syscall(SYS_gettid));
    writeText(fd, "\n\nbacktrace:\n");
    void* frames[kMaxBacktraceDepth];
    const int depth = ::backtrace(frames, kMaxBacktraceDepth);
    ::backtrace_symbols_fd(frames, depth, fd);
    writeText(fd, "\nmemory map:\n");
    copyFile(fd, "/proc/self/maps");
    ::close(fd);
}

void dieBySignal(int signalNumber)
{
    struct sigaction defaultAction
    {
    };
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    if (SigactionFunction function = realSigaction())
        function(signalNumber, &defaultAction, nullptr);
    // The signal is blocked while the filter runs; it is delivered with its default
    // action as soon as the filter returns (a fault also recurs at the same
    // instruction).
    ::raise(signalNumber);
}

void crashFilter(int signalNumber, siginfo_t* info, void*)
{
    const long thread = ::syscall(SYS_gettid);
    if (g_crashing.fetch_add(1) != 0) {
        // A fault while this thread writes the dump (its memory may be what is broken)
        // ends the process at once. Another thread is writing the dump and ends the
        // process when done; should it not, this thread does so after a while, so that
        // a crash never leaves the program hanging.
        if (g_dumpingThread.load() != thread) {
            const struct timespec pause = {1, 0};
            for (int waited = 0; waited < kDumpWaitSeconds; ++waited)
                ::nanosleep(&pause, nullptr);
        }
        dieBySignal(signalNumber);
        return;
    }
    g_dumpingThread = thread;
    const int savedErrno = errno;
    writeDump(signalNumber, info);
    writeText(STDERR_FILENO, "Fatal Error\n");
    errno = savedErrno;
    dieBySignal(signalNumber);
}

} // namespace

void install(const char* programName, const char* dumpFileName)
{
    std::strncpy(g_programName, programName, sizeof(g_programName) - 1);
    std::strncpy(g_dumpFileName, dumpFileName, sizeof(g_dumpFileName) - 1);

    // backtrace() loads its unwinder on first use; do that now, not in the filter.
    void* frames[2];
    ::backtrace(frames, 2);

    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof(g_altStack);
    ::sigaltstack(&altStack, nullptr);

    struct sigaction action
    {
    };
    action.sa_sigaction = crashFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    SigactionFunction function = realSigaction();
    for (int signalNumber : kFatalSignals)
        function(signalNumber, &action, nullptr);
    g_installed = true;
}

bool isInstalled()
{
    return g_installed;
}

bool handlesSignal(int signalNumber)
{
    return std::find(std::begin(kFatalSignals), std::end(kFatalSignals), signalNumber) !=
           std::end(kFatalSignals);
}

} // namespace kova::platform::CrashFilter
