#pragma once

#include <QString>

#include <atomic>

// Program-wide values, set at start-up from the settings and by the login. They are
// plain values: the GUI thread writes them, other threads only read them.

extern QString g_language;       // "en_us" until the settings are loaded
extern QString g_currentUser;    // "admin" until the first login
extern QString g_theme;          // "default"
extern QString g_capturePath;    // empty until capturePath() is read
extern QString g_mapPicturePath; // empty
extern int g_wndNum;             // 4; from Local/WndNum at login
extern bool g_keepWndStatus;     // Local/wndStatus, set by the login
extern bool g_autoModifyIP;      // Local/AutoModifyIP, set by the login

// Mirrors of settings kept by the accessors in Settings.h.
extern bool g_autoLogin;                   // Login/AutoLogin
extern bool g_autoLoginTemp;               // Login/AutoLoginTemp
extern bool g_saveLogin;                   // Login/Save
extern int g_testMode;                     // Mode/TestMode
extern int g_soundVolume;                  // GUI/SoundVolume
extern int g_volumeEnabled;                // GUI/VolumeEnable
extern int g_playbackSoundVolume;          // GUI/PlaybackSoundVolume
extern int g_playbackVolumeEnabled;        // GUI/PlaybackVolumeEnable
extern bool g_lowConfigMode;               // GUI/LowConfigMode
extern bool g_roundRobinRunning;           // the live view's round robin runs (windows 36..39)
extern bool g_autoStartRecord;             // Local/AutoStartRecord
extern bool g_pictureSavePathAsRecordPath; // Path/PictureSavePathAsRecordPathEnable
// The schedule thread reads these while the GUI thread may write them.
extern std::atomic<int> g_deviceTimeRevise;     // Local/revise
extern std::atomic<int> g_deviceTimeReviseTime; // Local/revisetime

// Schedule of the client's restart, read by the schedule thread, loaded from the
// current user's settings at login (see CCheckThread.h).
extern std::atomic<int> g_rebootDay;  // Local/reboot: 0 off, 1..7 Monday..Sunday, 8 every day
extern std::atomic<int> g_rebootTime; // Local/retime: seconds since midnight

// The exit code of the event loop that restarts the program.
inline constexpr int kRestartExitCode = 774;
// The event loop's exit code when the system asked the program to end (a signal):
// the program ends as on a close, but never powers the computer off.
inline constexpr int kEndedBySystemExitCode = 775;

// Mode/TestMode value that opens the main window as a normal window.
inline constexpr int kTestModeWindowed = 1024;

// Program-wide constants.
// Image names of the date picker's arrow buttons, by direction index.
extern const QString g_arrowButtonNames[4]; // "ArrowUp", "ArrowDown", "ArrowRight", "ArrowLeft"
// Bounds of the eight direction sectors of a drag vector: tan(pi/8) and tan(3pi/8),
// computed with pi taken as 3.1415926.
extern const double g_tanPiOver8;
extern const double g_tan3PiOver8;
