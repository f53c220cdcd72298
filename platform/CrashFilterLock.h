#pragma once

// The crash filter's lock (CrashFilter.h): from the call on, sigaction() and signal()
// calls of this process (its libraries included) that would change the handler of a
// fatal signal leave the filter in place and report success.
//
// The lock stands in front of the C library: it defines sigaction() and signal() in
// the program itself. It is therefore no part of the platform library, which every
// program and test loads, but a piece of its own (kova_platform_crashlock) that only
// the program locking its filter links: the KOVA executable, and the helper program
// of the filter's tests.
namespace kova::platform::CrashFilter {

// Locks the installed filter; returns false when the filter is not installed.
bool lock();

} // namespace kova::platform::CrashFilter
