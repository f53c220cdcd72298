#pragma once

#include <QString>

// The names by which the two programs and their named system objects are known.
// The programs were first named after their Windows executables ("KOVA.exe",
// "RestartKova.exe"); this is the one place that maps such a name to the file
// name of the program on this platform.
namespace kova::platform {

inline constexpr char kMainProgramWindowsName[] = "KOVA.exe";
inline constexpr char kRestartProgramWindowsName[] = "RestartKova.exe";

// The application name of the main program.
inline constexpr char kMainApplicationName[] = "KOVA";

// Named system objects, each in the user's runtime folder (UserRuntimeFolder): the
// single-instance guards of the two programs (SingleInstanceGuard), named as the shared
// memory that marked a running instance once was, and the local socket by which a second
// start reaches the running instance.
inline constexpr char kMainGuardName[] = "SystemObject KOVA";
inline constexpr char kRestartGuardName[] = "SystemObjectRestartKOVA";
inline constexpr char kMainInstanceSocketName[] = "SystemObject KOVA window";

// "KOVA.exe" -> "KOVA": the file name of a program on this platform.
QString programFileName(const QString& windowsName);

// <dir>/<file name of the program>.
QString programPath(const QString& dir, const QString& windowsName);

// A named system object's name as used on this machine: the name itself, followed by
// the value of KOVA_SYSTEM_OBJECT_SUFFIX when that is set. The suffix keeps test runs
// that start real programs side by side apart; it is empty in normal use.
QString systemObjectName(const QString& name);

} // namespace kova::platform
