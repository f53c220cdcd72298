/*
 * Keeps the program's settings in INI files: a global Config.ini in the program folder and one for
 * each user under User/. Reads check the file first and fall back to defaults when it may not be
 * used; writes go through prepareSettingsFile() and are dropped when it refuses. The named getters
 * and setters sit on these helpers, and many mirror their value in a g_ global that is refreshed
 * when the getter runs. User settings follow g_currentUser at the moment of the call, so it has to
 * be set before they are read or written.
 */
#include "core/Settings.h"

#include "core/CoreLogging.h"
#include "core/ProgramValues.h"
#include "platform/PlainFile.h"
#include "platform/PrivateFiles.h"
#include "platform/SystemShutdown.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

namespace {

// Guards g_programDirOverride, since a QString must not be read in one thread while another
// assigns it.
QMutex g_programDirMutex;
QString g_programDirOverride;

// The range loadWndNum() accepts, both ends included.
constexpr int kMinWndNum = 4;
constexpr int kMaxWndNum = 36;

} // namespace

QString programDir()
{
    {
        // The inner block releases the lock before Qt is asked for the folder. An empty override
        // counts as none.
        QMutexLocker locker(&g_programDirMutex);
        if (!g_programDirOverride.isEmpty())
            return g_programDirOverride;
    }
    return QCoreApplication::applicationDirPath();
}

void overrideProgramDir(const QString& dir)
{
    QMutexLocker locker(&g_programDirMutex);
    // Paths are worked out again on each call, so a new folder applies from the next read or write
    // on.
    g_programDirOverride = dir;
}

QString globalSettingsFile()
{
    return programDir() + QStringLiteral("/Config.ini");
}

bool prepareSettingsFile(const QString& file)
{
    // QSettings keeps the rights of the file it replaces: a private file stays private.
    // It would also write through a link to the file the link points to: a link, a pipe
    // or another user's file under the name (or a folder others can write to) is
    // refused, and nothing is written. A file not usable for settings at all is left
    // alone.
    if (!isUsableSettingsFile(file))
        return false;
    if (kova::platform::preparePrivateFile(file))
        return true;
    qCWarning(lcSettings)
        << "Settings not written: the settings file is not a private file of this user" << file;
    return false;
}

bool isUsableSettingsFile(const QString& file)
{
    return kova::platform::isOwnPlainFileOrMissing(file);
}

bool isValidUserName(const QString& user)
{
    // The name becomes a single folder under User/, so separators and the two dot names, which
    // could lead out of it, are refused. "a..b" passes, "../a" does not. A null character would
    // end the path early in system calls.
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

// User/ is handled before the folder inside it, and the first failure ends the work. Callers must
// take an empty result as a sign not to write.
QString ensureCurrentUserDir()
{
    const QString dir = userDir(g_currentUser);
    if (dir.isEmpty()) {
        qCWarning(lcSettings) << "Refused user name for a folder:" << g_currentUser;
        return QString();
    }
    // User/ and the user's folder are the program's own: private, also when an earlier
    // version made them open to others.
    if (!kova::platform::makeOwnFolderPrivate(programDir() + QStringLiteral("/User")) ||
        !kova::platform::makeOwnFolderPrivate(dir)) {
        qCWarning(lcSettings) << "Cannot create the user folder" << dir;
        return QString();
    }
    return dir;
}

QString userSettingsFile()
{
    const QString dir = userDir(g_currentUser);
    // The empty case is passed on; appending to it would give "/Config.ini" at the root of the
    // file system.
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/Config.ini");
}

void makeSettingsPrivate()
{
    if (QFileInfo::exists(globalSettingsFile()))
        prepareSettingsFile(globalSettingsFile());
    const QString dir = userDir(g_currentUser);
    // Without a folder there is nothing to make private, and leaving here keeps
    // ensureCurrentUserDir() from being run for a user who has none.
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return;
    ensureCurrentUserDir();
    if (QFileInfo::exists(userSettingsFile()))
        prepareSettingsFile(userSettingsFile());
}

QVariant readGlobalSetting(const QString& key, const QVariant& defaultValue)
{
    if (!isUsableSettingsFile(globalSettingsFile()))
        return defaultValue;
    // INI values come back as text, which is why the callers convert them with toInt() or
    // toBool().
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

void writeGlobalSetting(const QString& key, const QVariant& value)
{
    writeGlobalSettings({{key, value}});
}

void writeGlobalSettings(const QVariantMap& values)
{
    if (!prepareSettingsFile(globalSettingsFile()))
        return;
    // The values are collected in this object and written out when it is destroyed at the end of
    // the function, so they reach the file together. rememberPassword() depends on that for its
    // text and key id. Keys not in the map keep their values.
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
}

void removeGlobalSetting(const QString& key)
{
    if (!prepareSettingsFile(globalSettingsFile()))
        return;
    QSettings settings(globalSettingsFile(), QSettings::IniFormat);
    // This also removes settings nested below the key, and an empty key would clear the whole
    // file. Removing "Login/Password" leaves "Login/PasswordKeyId" alone, as that is a sibling and
    // not nested.
    settings.remove(key);
}

QVariant readUserSetting(const QString& key, const QVariant& defaultValue)
{
    const QString file = userSettingsFile();
    // The path is empty when g_currentUser is not a valid folder name; the default is then
    // returned.
    if (file.isEmpty() || !isUsableSettingsFile(file))
        return defaultValue;
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

bool writeUserSetting(const QString& key, const QVariant& value)
{
    return writeUserSettings({{key, value}});
}

bool writeUserSettings(const QVariantMap& values)
{
    // The folder has to come first, because the settings file is prepared inside it.
    if (ensureCurrentUserDir().isEmpty() || !prepareSettingsFile(userSettingsFile()))
        return false;
    QSettings settings(userSettingsFile(), QSettings::IniFormat);
    for (auto it = values.begin(); it != values.end(); ++it)
        settings.setValue(it.key(), it.value());
    return true;
}

bool isInstalledLanguage(const QString& code)
{
    // A code names files (translations, sounds): letters, one underscore, nothing else.
    static const QRegularExpression kCode(QStringLiteral("^[a-z]{2,3}(_[a-z0-9]{2,4})?$"));
    // Only lower case matches: "pt_br" passes and "pt_BR" does not, so languageInUse() lowers the
    // text before asking.
    if (!kCode.match(code).hasMatch())
        return false;
    if (code == QLatin1String(kDefaultLanguage))
        return true; // the language of the program's own texts
    return QFileInfo(programDir() + QStringLiteral("/translations/kova_") + code +
                     QStringLiteral(".qm"))
        .isFile();
}

QString languageInUse(const QString& code)
{
    // Language codes name files, which are spelt in lower case; file names are
    // case-sensitive here.
    const QString lower = code.trimmed().toLower();
    // For example " pt_BR " becomes "pt_br" and is used only if translations/kova_pt_br.qm exists;
    // otherwise the default language is taken.
    return isInstalledLanguage(lower) ? lower : QString::fromLatin1(kDefaultLanguage);
}

bool isInstalledSkin(const QString& name)
{
    // The name must stay one folder level below skin/. The leading dot test covers ".", ".." and
    // hidden folders.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return false;
    // Control and format characters, such as a zero-width joiner, cannot be seen, so two different
    // names could look the same.
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    // A folder alone is not enough; its style.ss makes it a skin.
    return QFileInfo(programDir() + QStringLiteral("/skin/") + name + QStringLiteral("/style.ss"))
        .isFile();
}

QString skinInUse(const QString& name)
{
    return isInstalledSkin(name) ? name : QString::fromLatin1(kDefaultSkin);
}

void loadGlobalSettings()
{
    // A file that may not be used gives every value its default.
    const QString file = globalSettingsFile();
    QSettings settings(isUsableSettingsFile(file) ? file : QString(), QSettings::IniFormat);
    // Both name folders of the program: only what is installed counts.
    g_theme = skinInUse(settings.value(QStringLiteral("GUI/theme"), QString()).toString());
    // With no stored language the system locale is tried in full: "de_DE" looks for kova_de_de.qm
    // and does not fall back to kova_de.qm.
    g_language = languageInUse(
        settings.value(QStringLiteral("GUI/language"), QLocale::system().name()).toString());
    g_autoLogin = settings.value(QStringLiteral("Login/AutoLogin"), false).toBool();
    g_autoLoginTemp = settings.value(QStringLiteral("Login/AutoLoginTemp"), false).toBool();
    g_saveLogin = settings.value(QStringLiteral("Login/Save"), false).toBool();
    g_mapPicturePath = settings.value(QStringLiteral("GUI/MapPicturePath"), QString()).toString();
    g_testMode = settings.value(QStringLiteral("Mode/TestMode"), 0).toInt();
    // The main window's live sound switch and volume start as the operator left them.
    soundVolume();
    // Like the call before it, made for its side effect: the getter fills its global and the
    // result is not needed.
    volumeEnabled();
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

// The path is returned even when the default folder could not be made, after a warning, so a
// caller must be ready for saving there to fail. A stored path is handed back as it is.
QString capturePath()
{
    g_capturePath = readUserSetting(QStringLiteral("Path/CapturePath"), QString()).toString();
    if (g_capturePath.isEmpty()) {
        // The default is not written back: the file keeps the empty value.
        g_capturePath = programDir() + QStringLiteral("/Pictures");
        const kova::platform::FolderProblem problem =
            kova::platform::makePrivateFolders(g_capturePath);
        if (problem != kova::platform::FolderProblem::None)
            qCWarning(lcSettings).noquote()
                << kova::platform::folderRefusal(g_capturePath, problem);
    }
    return g_capturePath;
}

void setCapturePath(const QString& path)
{
    // An empty path stays empty in the global until capturePath() next runs and puts the default
    // there.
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
    // An out-of-range value is replaced in the file too: a stored 7 is rewritten as 0, and the
    // next read finds a valid number.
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

// Only the file changes here; g_soundVolume keeps its old value until soundVolume() reads it back.
// The setters for the volume switch, the two playback values and the automatic record start work
// the same way.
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
    // A user with no stored choice, or whose file may not be used, counts as having this switched
    // on.
    g_autoStartRecord = readUserSetting(QStringLiteral("Local/AutoStartRecord"), true).toBool();
    return g_autoStartRecord;
}

void setAutoStartRecord(bool enabled)
{
    writeUserSetting(QStringLiteral("Local/AutoStartRecord"), enabled);
}

void setMapPicturePath(const QString& path)
{
    // loadGlobalSettings() fills this global from the file, and setting it here keeps it current
    // without another load.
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
    // The global changes even if the write is refused; the next lowConfigMode() then brings back
    // what the file gives.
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
    // Too large a number falls to the minimum and not to the maximum: 9 stays 9, while 40 and the
    // unset 0 both become 4.
    g_wndNum = (wndNum < kMinWndNum || wndNum > kMaxWndNum) ? kMinWndNum : wndNum;
    return g_wndNum;
}

QString skinDir()
{
    // Depends on g_theme, so loadGlobalSettings() must have run first to put an installed skin
    // there.
    return programDir() + QStringLiteral("/skin/") + g_theme;
}

QStringList shutdownCommand()
{
    // QSettings reads a comma-separated INI value as a list and a single word as a list of one. A
    // missing key gives an empty list, which selects the platform's own command.
    const QStringList command =
        readGlobalSetting(QStringLiteral("System/ShutdownCommand"), QVariant()).toStringList();
    return command.isEmpty() ? kova::platform::defaultShutdownCommand() : command;
}
