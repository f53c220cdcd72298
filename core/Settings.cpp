#include "core/Settings.h"

#include "core/PasswordCipher.h"
#include "core/ProgramValues.h"
#include "platform/SystemShutdown.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QMutex>
#include <QSettings>

namespace {

QMutex g_programDirMutex;
QString g_programDirOverride;

constexpr int kMinWndNum = 4;
constexpr int kMaxWndNum = 36;

} // namespace

QString programDir()
{
    {
        QMutexLocker locker(&g_programDirMutex);
        if (!g_programDirOverride.isEmpty())
            return g_programDirOverride;
    }
    return QCoreApplication::applicationDirPath();
}

void overrideProgramDir(const QString& dir)
{
    QMutexLocker locker(&g_programDirMutex);
    g_programDirOverride = dir;
}

QString globalSettingsFile()
{
    return programDir() + QStringLiteral("/Config.ini");
}

bool isValidUserName(const QString& user)
{
    return !user.isEmpty() && user != QLatin1String(".") && user != QLatin1String("..") &&
           !user.contains(QLatin1Char('/')) && !user.contains(QLatin1Char('\\')) &&
           !user.contains(QChar(0));
}

QString userDir(const QString& user)
{
    if (!isValidUserName(user))
        return QString();
    return programDir() + QStringLiteral("/User/") + user;
}

QString ensureCurrentUserDir()
{
    const QString dir = userDir(g_currentUser);
    if (dir.isEmpty()) {
        qWarning() << "Refused user name for a folder:" << g_currentUser;
        return QString();
    }
    if (!QDir().mkpath(dir)) {
        qWarning() << "Cannot create the user folder" << dir;
        return QString();
    }
    return dir;
}

QString userSettingsFile()
{
    const QString dir = userDir(g_currentUser);
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/Config.ini");
}

QVariant readGlobalSetting(const QString& key, const QVariant& defaultValue)
{
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

void writeGlobalSetting(const QString& key, const QVariant& value)
{
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    settings.setValue(key, value);
}

void removeGlobalSetting(const QString& key)
{
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    settings.remove(key);
}

QVariant readUserSetting(const QString& key, const QVariant& defaultValue)
{
    const QString file = userSettingsFile();
    if (file.isEmpty())
        return defaultValue;
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

bool writeUserSetting(const QString& key, const QVariant& value)
{
    if (ensureCurrentUserDir().isEmpty())
        return false;
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    settings.setValue(key, value);
    return true;
}

void loadGlobalSettings()
{
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    g_theme = settings.value(QStringLiteral("GUI/theme"), QStringLiteral("default")).toString();
    // Language codes name files (translations, sounds), which are spelt in lower case;
    // file names are case-sensitive here.
    g_language = settings.value(QStringLiteral("GUI/language"), QLocale::system().name())
                     .toString()
                     .toLower();
    g_autoLogin = settings.value(QStringLiteral("Login/AutoLogin"), false).toBool();
    g_autoLoginTemp = settings.value(QStringLiteral("Login/AutoLoginTemp"), false).toBool();
    g_saveLogin = settings.value(QStringLiteral("Login/Save"), false).toBool();
    g_mapPicturePath = settings.value(QStringLiteral("GUI/MapPicturePath"), QString()).toString();
    g_testMode = settings.value(QStringLiteral("Mode/TestMode"), 0).toInt();
}

bool localShutdown()
{
    return readUserSetting(QStringLiteral("Local/shutdown"), false).toBool();
}

bool pictureSavePathAsRecordPath()
{
    g_pictureSavePathAsRecordPath =
        readUserSetting(QStringLiteral("Path/PictureSavePathAsRecordPathEnable"), true).toBool();
    return g_pictureSavePathAsRecordPath;
}

void setPictureSavePathAsRecordPath(bool enabled)
{
    g_pictureSavePathAsRecordPath = enabled;
    writeUserSetting(QStringLiteral("Path/PictureSavePathAsRecordPathEnable"), enabled);
}

QString capturePath()
{
    g_capturePath = readUserSetting(QStringLiteral("Path/CapturePath"), QString()).toString();
    if (g_capturePath.isEmpty()) {
        // The default is not written back: the file keeps the empty value.
        g_capturePath = programDir() + QStringLiteral("/Pictures");
        QDir().mkpath(g_capturePath);
    }
    return g_capturePath;
}

void setCapturePath(const QString& path)
{
    g_capturePath = path;
    writeUserSetting(QStringLiteral("Path/CapturePath"), path);
}

int clientStatus()
{
    return readGlobalSetting(QStringLiteral("Login/ClientStatus"), 0).toInt();
}

void setClientStatus(int status)
{
    writeGlobalSetting(QStringLiteral("Login/ClientStatus"), status);
}

int saveLogDay()
{
    const int days = readGlobalSetting(QStringLiteral("Login/saveLogDay"), 0).toInt();
    if (days >= 0 && days <= 2)
        return days;
    setSaveLogDay(0);
    return 0;
}

void setSaveLogDay(int days)
{
    writeGlobalSetting(QStringLiteral("Login/saveLogDay"), days);
}

QString imageSavePath()
{
    return readGlobalSetting(QStringLiteral("GUI/ImageSavePath"), programDir()).toString();
}

void setImageSavePath(const QString& path)
{
    writeGlobalSetting(QStringLiteral("GUI/ImageSavePath"), path);
}

int soundVolume()
{
    g_soundVolume = readGlobalSetting(QStringLiteral("GUI/SoundVolume"), 0).toInt();
    return g_soundVolume;
}

void setSoundVolume(int volume)
{
    writeGlobalSetting(QStringLiteral("GUI/SoundVolume"), volume);
}

int volumeEnabled()
{
    g_volumeEnabled = readGlobalSetting(QStringLiteral("GUI/VolumeEnable"), 0).toInt();
    return g_volumeEnabled;
}

void setVolumeEnabled(int enabled)
{
    writeGlobalSetting(QStringLiteral("GUI/VolumeEnable"), enabled);
}

int playbackSoundVolume()
{
    g_playbackSoundVolume = readGlobalSetting(QStringLiteral("GUI/PlaybackSoundVolume"), 0).toInt();
    return g_playbackSoundVolume;
}

void setPlaybackSoundVolume(int volume)
{
    writeGlobalSetting(QStringLiteral("GUI/PlaybackSoundVolume"), volume);
}

int playbackVolumeEnabled()
{
    g_playbackVolumeEnabled =
        readGlobalSetting(QStringLiteral("GUI/PlaybackVolumeEnable"), 0).toInt();
    return g_playbackVolumeEnabled;
}

void setPlaybackVolumeEnabled(int enabled)
{
    writeGlobalSetting(QStringLiteral("GUI/PlaybackVolumeEnable"), enabled);
}

bool autoStartRecord()
{
    g_autoStartRecord = readUserSetting(QStringLiteral("Local/AutoStartRecord"), true).toBool();
    return g_autoStartRecord;
}

void setAutoStartRecord(bool enabled)
{
    writeUserSetting(QStringLiteral("Local/AutoStartRecord"), enabled);
}

void setMapPicturePath(const QString& path)
{
    g_mapPicturePath = path;
    writeGlobalSetting(QStringLiteral("GUI/MapPicturePath"), path);
}

bool lowConfigMode()
{
    g_lowConfigMode = readGlobalSetting(QStringLiteral("GUI/LowConfigMode"), false).toBool();
    return g_lowConfigMode;
}

void setLowConfigMode(bool enabled)
{
    g_lowConfigMode = enabled;
    writeGlobalSetting(QStringLiteral("GUI/LowConfigMode"), enabled);
}

int deviceTimeRevise()
{
    g_deviceTimeRevise = readUserSetting(QStringLiteral("Local/revise"), 1).toInt();
    return g_deviceTimeRevise;
}

void setDeviceTimeRevise(int enabled)
{
    g_deviceTimeRevise = enabled;
    writeUserSetting(QStringLiteral("Local/revise"), enabled);
}

int deviceTimeReviseTime()
{
    g_deviceTimeReviseTime = readUserSetting(QStringLiteral("Local/revisetime"), 0).toInt();
    return g_deviceTimeReviseTime;
}

void setDeviceTimeReviseTime(int secondOfDay)
{
    g_deviceTimeReviseTime = secondOfDay;
    writeUserSetting(QStringLiteral("Local/revisetime"), secondOfDay);
}

int loadWndNum()
{
    const int wndNum = readUserSetting(QStringLiteral("Local/WndNum"), 0).toInt();
    g_wndNum = (wndNum < kMinWndNum || wndNum > kMaxWndNum) ? kMinWndNum : wndNum;
    return g_wndNum;
}

QString skinDir()
{
    return programDir() + QStringLiteral("/skin/") + g_theme;
}

QByteArray passwordCipherKey()
{
    const QString text = readGlobalSetting(QStringLiteral("Login/PasswordKey")).toString();
    const QByteArray key = QByteArray::fromHex(text.toLatin1());
    const bool wellFormed = text.size() == 2 * PasswordCipher::kKeySize &&
                            key.size() == PasswordCipher::kKeySize &&
                            key.toHex().compare(text.toLatin1(), Qt::CaseInsensitive) == 0;
    if (wellFormed)
        return key;
    if (!text.isEmpty())
        qWarning() << "Login/PasswordKey is not 16 hexadecimal digits; using the default key";
    return PasswordCipher::defaultKey();
}

QStringList shutdownCommand()
{
    const QStringList command =
        readGlobalSetting(QStringLiteral("System/ShutdownCommand"), QVariant()).toStringList();
    return command.isEmpty() ? kova::platform::defaultShutdownCommand() : command;
}
