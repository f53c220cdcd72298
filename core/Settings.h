#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

// Accessors over the two settings files: the global Config.ini in the program
// directory and User/<user>/Config.ini for the current user. Every accessor opens its
// own short-lived settings object, so a write has reached the file when it returns;
// they may be called from any thread.

// Login/ClientStatus: how far the running main program has come. RestartKova reads it.
enum ClientStatus {
    ClientStarted = 0,
    ClientLoggingIn = 1,
    ClientRunning = 2,
    ClientEnded = 3,
};

// The program directory: the executable's own directory. Tests may point it at a
// directory of their own; an empty text returns to the executable's directory.
QString programDir();
void overrideProgramDir(const QString& dir);

QString globalSettingsFile(); // <programDir>/Config.ini

// Every settings file is private to the user (rw-------): creates a missing file so and
// makes an existing one so before it is written. The setters below call it, and write
// nothing when it is false: the file is not usable (isUsableSettingsFile), a link, a
// pipe or another user's file has the name, or the folder is not the user's alone.
bool prepareSettingsFile(const QString& file);

// Whether a settings file may be read and written: nothing there yet, or a plain file
// of the user's own that not every account may write (kova::platform::PlainFile). Any
// other (a link, a FIFO, a folder, another account's file) is left alone, with a
// warning naming it: its keys read as their defaults and nothing is written to it, so
// that it can neither hold the program nor steer it (System/ShutdownCommand is run).
bool isUsableSettingsFile(const QString& file);

// A user name names the user's folder User/<user>/: names that are empty, hold a path
// separator or are "." or ".." are refused.
bool isValidUserName(const QString& user);
// User/<user> under the program directory; empty for a refused name.
QString userDir(const QString& user);
// Creates the current user's folder when missing and returns it; empty for a refused
// user name or a folder that cannot be made. Call before opening a file in it.
QString ensureCurrentUserDir();
// User/<g_currentUser>/Config.ini; empty for a refused user name.
QString userSettingsFile();

// Makes the settings of the program and of the current user private (files rw-------,
// the user's folders rwx------) where they exist: an earlier version left them open.
void makeSettingsPrivate();

// One key of either file. Reading a per-user key for a refused user name gives the
// default; writing one is refused with a warning.
QVariant readGlobalSetting(const QString& key, const QVariant& defaultValue = QVariant());
void writeGlobalSetting(const QString& key, const QVariant& value);
void removeGlobalSetting(const QString& key);
QVariant readUserSetting(const QString& key, const QVariant& defaultValue = QVariant());
bool writeUserSetting(const QString& key, const QVariant& value);
// Keys that belong together, written to the file in one go: an end of the program
// keeps all of them or none.
void writeGlobalSettings(const QVariantMap& values);
bool writeUserSettings(const QVariantMap& values);

// The program's own language (its texts are written in it) and skin.
inline constexpr char kDefaultLanguage[] = "en_us";
inline constexpr char kDefaultSkin[] = "default";

// Whether the language code (lower case) is installed: the default language, or one
// whose translation <programDir>/translations/kova_<code>.qm is there.
bool isInstalledLanguage(const QString& code);
// The language to run in for a GUI/language value or a locale name: the value in lower
// case when installed, else the default language.
QString languageInUse(const QString& code);
// Whether <programDir>/skin/<name>/style.ss is there (a plain folder name only).
bool isInstalledSkin(const QString& name);
// The skin to run with for a GUI/theme value: the value when installed, else "default".
QString skinInUse(const QString& name);

// Start-up: theme, language, the three login flags, map picture path and test mode.
// Theme and language are used only when installed (else the defaults above); the
// language when absent follows the system's locale the same way.
void loadGlobalSettings();

bool localShutdown();
bool pictureSavePathAsRecordPath();
void setPictureSavePathAsRecordPath(bool enabled);
QString capturePath();
void setCapturePath(const QString& path);
int clientStatus();
void setClientStatus(int status);
int saveLogDay();
void setSaveLogDay(int days);
QString imageSavePath();
void setImageSavePath(const QString& path);
int soundVolume();
void setSoundVolume(int volume);
int volumeEnabled();
void setVolumeEnabled(int enabled);
int playbackSoundVolume();
void setPlaybackSoundVolume(int volume);
int playbackVolumeEnabled();
void setPlaybackVolumeEnabled(int enabled);
bool autoStartRecord();
void setAutoStartRecord(bool enabled);
void setMapPicturePath(const QString& path);
bool lowConfigMode();
void setLowConfigMode(bool enabled);
int deviceTimeRevise();
void setDeviceTimeRevise(int enabled);
int deviceTimeReviseTime();
void setDeviceTimeReviseTime(int secondOfDay);

// Local/WndNum of the current user into g_wndNum; values outside 4..36 become 4.
int loadWndNum();

// <programDir>/skin/<g_theme>, no trailing slash.
QString skinDir();

// System/ShutdownCommand: the program and arguments started to power the computer off
// at exit when Local/shutdown is set. Absent, this system's power-off command.
QStringList shutdownCommand();
