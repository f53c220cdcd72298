#pragma once

// The process-wide crash filter. A fatal signal (segmentation fault, bus error,
// floating-point exception, illegal instruction, abort) on any thread writes a crash
// dump to a file in the current directory and then lets the process die by that same
// signal, so that the parent and the system see the real cause.
//
// The dump is plain text, written with async-signal-safe calls only: the signal, its
// code and fault address, the process and thread ids, a backtrace of the faulting
// thread and a copy of /proc/self/maps for resolving the addresses.
namespace kova::platform::CrashFilter {

// The dump's file name, relative to the current directory at crash time.
inline constexpr char kDumpFileName[] = "CrashDumpFileKOVA.dmp";

// Installs the filter for every fatal signal. programName heads the dump (at most 63
// bytes are kept); dumpFileName is relative to the current directory.
void install(const char* programName, const char* dumpFileName = kDumpFileName);

// Locks the filter against replacement: from now on, sigaction() and signal() calls of
// this process (its libraries included) that would change the handler of a fatal
// signal leave the filter in place and report success. Returns false when the filter
// is not installed.
bool lock();

} // namespace kova::platform::CrashFilter
