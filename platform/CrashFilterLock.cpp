#include "platform/CrashFilterLock.h"

#include "platform/CrashFilter.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>

namespace kova::platform::CrashFilter {

namespace {

using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);
using SignalFunction = sighandler_t (*)(int, sighandler_t);

std::atomic<bool> g_locked{false};

// The next definitions after the program's own (the C library's, or a sanitizer
// runtime's in front of it).
SigactionFunction nextSigaction()
{
    static const auto function = reinterpret_cast<SigactionFunction>(dlsym(RTLD_NEXT, "sigaction"));
    return function;
}

SignalFunction nextSignal()
{
    static const auto function = reinterpret_cast<SignalFunction>(dlsym(RTLD_NEXT, "signal"));
    return function;
}

bool keepsHandler(int signalNumber)
{
    return g_locked && handlesSignal(signalNumber);
}

} // namespace

bool lock()
{
    if (!isInstalled())
        return false;
    g_locked = true;
    return true;
}

} // namespace kova::platform::CrashFilter

// Once the filter is locked, these definitions stand in front of the C library's for
// the whole process and keep any later change of a fatal signal's handler from
// replacing the filter. Every other call goes through unchanged.
extern "C" int sigaction(int signalNumber, const struct sigaction* action,
                         struct sigaction* oldAction)
{
    using namespace kova::platform::CrashFilter;
    SigactionFunction function = nextSigaction();
    if (!function) {
        errno = ENOSYS;
        return -1;
    }
    if (action && keepsHandler(signalNumber))
        return function(signalNumber, nullptr, oldAction);
    return function(signalNumber, action, oldAction);
}

extern "C" sighandler_t signal(int signalNumber, sighandler_t handler)
{
    using namespace kova::platform::CrashFilter;
    if (keepsHandler(signalNumber))
        return SIG_DFL;
    SignalFunction function = nextSignal();
    if (!function) {
        errno = ENOSYS;
        return SIG_ERR;
    }
    return function(signalNumber, handler);
}
