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

// One key of either file. Reading a per-user key for a refused user name gives the
// default; writing one is refused with a warning.
QVariant readGlobalSetting(const QString& key, const QVariant& defaultValue = QVariant());
void writeGlobalSetting(const QString& key, const QVariant& value);
void removeGlobalSetting(const QString& key);
QVariant readUserSetting(const QString& key, const QVariant& defaultValue = QVariant());
bool writeUserSetting(const QString& key, const QVariant& value);

// Start-up: theme, language, the three login flags, map picture path and test mode.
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

// Login/PasswordKey: the 8-byte key of the saved-password cipher as 16 hexadecimal
// digits. Absent or malformed, it is the fixed default key.
QByteArray passwordCipherKey();

// System/ShutdownCommand: the program and arguments started to power the computer off
// at exit when Local/shutdown is set. Absent, this system's power-off command.
QStringList shutdownCommand();
