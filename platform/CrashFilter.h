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

// Whether install() has run in this process.
bool isInstalled();

// Whether the filter handles the signal (the fatal signals above).
bool handlesSignal(int signalNumber);

// The lock against the filter's replacement is in CrashFilterLock.h: it is linked into
// the program that takes it, not into this library.

} // namespace kova::platform::CrashFilter
