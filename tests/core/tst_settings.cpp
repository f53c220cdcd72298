/*
 * Exercises the settings functions against real INI files in a temporary program directory that is
 * made anew for each test row. A test puts files, skins or translations on disk, calls a getter,
 * setter or loadGlobalSettings(), then compares the returned values, the program's globals, the
 * file contents and often the file modes. Data rows name a getter or setter by string, and a table
 * of lambdas turns that name into a call. The settings functions depend on process-wide state
 * (program directory, current user, theme), so that state must be set before the call that uses
 * it.
 */
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "platform/SystemShutdown.h"
#include "tests/common/FileMode.h"
#include "tests/common/PlantedFiles.h"
#include "tests/common/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <sys/stat.h>

namespace {

// Getter and setter of one setting, reduced to QVariant so that a single test body can drive
// settings of different types. Entries built with nullptr have an empty write, and calling an
// empty std::function throws std::bad_function_call, so a setter row may only name an entry that
// has one.
struct Accessor
{
    std::function<QVariant()> read;
    std::function<void(const QVariant&)> write;
};

// The keys are the strings used in the "accessor" column of the data rows. Tests look them up with
// at(), which throws std::out_of_range for a name that is not in the table, so a new row needs its
// entry here first.
const std::map<QString, Accessor>& accessors()
{
    // Built on the first call and kept for the whole run. The lambdas capture nothing and call the
    // settings functions afresh each time, so the table stays valid when init() moves the program
    // directory or a test changes the user.
    static const std::map<QString, Accessor> table = {
        {"imageSavePath",
         {[] { return QVariant(imageSavePath()); },
          [](const QVariant& v) { setImageSavePath(v.toString()); }}},
        {"clientStatus",
         {[] { return QVariant(clientStatus()); },
          [](const QVariant& v) { setClientStatus(v.toInt()); }}},
        {"saveLogDay",
         {[] { return QVariant(saveLogDay()); },
          [](const QVariant& v) { setSaveLogDay(v.toInt()); }}},
        {"soundVolume",
         {[] { return QVariant(soundVolume()); },
          [](const QVariant& v) { setSoundVolume(v.toInt()); }}},
        {"volumeEnabled",
         {[] { return QVariant(volumeEnabled()); },
          [](const QVariant& v) { setVolumeEnabled(v.toInt()); }}},
        {"playbackSoundVolume",
         {[] { return QVariant(playbackSoundVolume()); },
          [](const QVariant& v) { setPlaybackSoundVolume(v.toInt()); }}},
        {"playbackVolumeEnabled",
         {[] { return QVariant(playbackVolumeEnabled()); },
          [](const QVariant& v) { setPlaybackVolumeEnabled(v.toInt()); }}},
        {"lowConfigMode",
         {[] { return QVariant(lowConfigMode()); },
          [](const QVariant& v) { setLowConfigMode(v.toBool()); }}},
        {"localShutdown", {[] { return QVariant(localShutdown()); }, nullptr}},
        {"autoStartRecord",
         {[] { return QVariant(autoStartRecord()); },
          [](const QVariant& v) { setAutoStartRecord(v.toBool()); }}},
        {"deviceTimeRevise",
         {[] { return QVariant(deviceTimeRevise()); },
          [](const QVariant& v) { setDeviceTimeRevise(v.toInt()); }}},
        {"deviceTimeReviseTime",
         {[] { return QVariant(deviceTimeReviseTime()); },
          [](const QVariant& v) { setDeviceTimeReviseTime(v.toInt()); }}},
        {"pictureSavePathAsRecordPath",
         {[] { return QVariant(pictureSavePathAsRecordPath()); },
          [](const QVariant& v) { setPictureSavePathAsRecordPath(v.toBool()); }}},
        {"capturePath",
         {[] { return QVariant(capturePath()); },
          [](const QVariant& v) { setCapturePath(v.toString()); }}},
        {"wndNum", {[] { return QVariant(loadWndNum()); }, nullptr}},
        {"shutdownCommand", {[] { return QVariant(shutdownCommand()); }, nullptr}},
    };
    return table;
}

// The rights of a file or folder, as "stat -c %a" prints them in octal.
// Marks a placeholder for the program directory in expected texts.
const QString kDir = QStringLiteral("<dir>");

} // namespace

// Qt Test runs each private slot as a test, feeds it the rows of the slot of the same name ending
// in _data, and calls init() and cleanup() around each row. The helpers below the slots are not
// slots, so they are not run as tests.
class tst_Settings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void accessorReadsKeyWithDefaultAndRules_data();
    void accessorReadsKeyWithDefaultAndRules();
    void setterWritesAtOnce_data();
    void setterWritesAtOnce();
    void missingFileGivesDefaultsAndWritesNothing();
    void globalSettingsLoadIntoProgramValues();
    void themeAndLanguageOnlyWhenInstalled_data();
    void themeAndLanguageOnlyWhenInstalled();
    void settingsFilesArePrivate_data();
    void settingsFilesArePrivate();
    void settingsLeftOpenAreMadePrivateAtLogin();
    void settingsFileNotOfTheUsersOwnIsLeftAlone_data();
    void settingsFileNotOfTheUsersOwnIsLeftAlone();
    void plantedSettingsFileOrFolderIsNotWrittenThrough_data();
    void plantedSettingsFileOrFolderIsNotWrittenThrough();
    void emptyCapturePathCreatesPicturesFolder();
    void userNameRule_data();
    void userNameRule();
    void refusedUserNameTouchesNoFile();
    void userFolderExistsBeforeItsFirstFile();
    void skinDirFollowsTheme();
    void shutdownCommandFromSettingIsStarted();

private:
    // Makes an empty style.ss in the named skin folder. The name goes into the path unchanged, so
    // a test can also place a sheet elsewhere: ".." gives skin/../style.ss, which is style.ss in
    // the program directory itself.
    void installSkin(const QString& name)
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("skin/") + name));
        QFile sheet(m_dir->filePath(QStringLiteral("skin/%1/style.ss").arg(name)));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
    }
    // An empty .qm file is enough, because the tests check only which language code is chosen and
    // load no translation from it. The code must be given in the lower-case form that g_language
    // is expected to take, such as zh_cn.
    void installLanguage(const QString& code)
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("translations")));
        QFile qm(m_dir->filePath(QStringLiteral("translations/kova_%1.qm").arg(code)));
        QVERIFY(qm.open(QIODevice::WriteOnly));
    }
    // Any value other than "G" means the user's file. The path is worked out on each call, so it
    // follows the present program directory and g_currentUser.
    QString file(const QString& which) const
    {
        return which == QLatin1String("G") ? globalSettingsFile() : userSettingsFile();
    }
    // Held by pointer so that init() can make a new directory per row and cleanup() can drop it.
    // Destroying a QTemporaryDir deletes the folder with all that the test put in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each data row, not once per test function, so files written by one row
// are not there for the next.
void tst_Settings::init()
{
    // Rights come from the code, not from the file-creation mask of whoever runs it.
    ::umask(022);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Has to precede any settings call, since the settings paths are derived from the program
    // directory.
    overrideProgramDir(m_dir->path());
    // These globals outlive a single test, and a failed check leaves a test before its own
    // resetting lines. Setting them here gives the next row its starting values either way.
    g_currentUser = QStringLiteral("admin");
    g_theme = QStringLiteral("default");
}

// The override is replaced before the directory is deleted, so the program directory never points
// into a folder that is already gone.
void tst_Settings::cleanup()
{
    overrideProgramDir(QString());
    m_dir.reset();
}

// A row gives the value in the file, the value the getter must return and the value the file must
// hold after the read. The last two differ where a getter corrects its result without touching the
// file: a window count of 37 reads as 4 and stays 37.
void tst_Settings::accessorReadsKeyWithDefaultAndRules_data()
{
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("which");   // G global, U per user
    QTest::addColumn<QVariant>("stored"); // invalid: the key is absent
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QVariant>("storedAfter"); // invalid: still absent

    // A default-constructed QVariant is invalid, which isValid() tells apart from real stored
    // values such as 0, false or an empty string.
    const QVariant absent;
    // Turns the C strings into QString because the type streamed into a row must match the type of
    // its column. Taking the values as QVariant lets the rows below pass numbers, switches, texts
    // and lists directly.
    auto row = [&](const char* name, const char* accessor, const char* key, const char* which,
                   const QVariant& stored, const QVariant& expected, const QVariant& after) {
        QTest::newRow(name) << QString::fromLatin1(accessor) << QString::fromLatin1(key)
                            << QString::fromLatin1(which) << stored << expected << after;
    };

    // Rows are built before init() has run, so the temporary path is not known yet. The marker
    // kDir takes its place and is replaced in the test body.
    row("image save path absent: program dir", "imageSavePath", "GUI/ImageSavePath", "G", absent,
        kDir, absent);
    row("image save path stored", "imageSavePath", "GUI/ImageSavePath", "G", "/srv/pictures",
        "/srv/pictures", "/srv/pictures");
    row("client status absent: 0", "clientStatus", "Login/ClientStatus", "G", absent, 0, absent);
    row("client status 3", "clientStatus", "Login/ClientStatus", "G", 3, 3, 3);
    row("log days absent: 0", "saveLogDay", "Login/saveLogDay", "G", absent, 0, absent);
    row("log days 2 kept", "saveLogDay", "Login/saveLogDay", "G", 2, 2, 2);
    // This getter repairs the file as well as its result: 7 is out of range, so 0 is returned and
    // 0 is stored. The row with -1 checks the same below the range.
    row("log days 7 written back as 0", "saveLogDay", "Login/saveLogDay", "G", 7, 0, 0);
    row("log days -1 written back as 0", "saveLogDay", "Login/saveLogDay", "G", -1, 0, 0);
    row("sound volume absent: 0", "soundVolume", "GUI/SoundVolume", "G", absent, 0, absent);
    row("sound volume 55", "soundVolume", "GUI/SoundVolume", "G", 55, 55, 55);
    row("sound switch absent: off", "volumeEnabled", "GUI/VolumeEnable", "G", absent, 0, absent);
    row("playback volume absent: 0", "playbackSoundVolume", "GUI/PlaybackSoundVolume", "G", absent,
        0, absent);
    row("playback switch 1", "playbackVolumeEnabled", "GUI/PlaybackVolumeEnable", "G", 1, 1, 1);
    row("low configuration absent: off", "lowConfigMode", "GUI/LowConfigMode", "G", absent, false,
        absent);
    row("low configuration on", "lowConfigMode", "GUI/LowConfigMode", "G", true, true, true);
    row("shut-down absent: off", "localShutdown", "Local/shutdown", "U", absent, false, absent);
    row("shut-down on", "localShutdown", "Local/shutdown", "U", true, true, true);
    row("record at start absent: on", "autoStartRecord", "Local/AutoStartRecord", "U", absent, true,
        absent);
    row("record at start off", "autoStartRecord", "Local/AutoStartRecord", "U", false, false,
        false);
    row("time sync absent: on", "deviceTimeRevise", "Local/revise", "U", absent, 1, absent);
    row("time sync off", "deviceTimeRevise", "Local/revise", "U", 0, 0, 0);
    row("time sync time absent: 0", "deviceTimeReviseTime", "Local/revisetime", "U", absent, 0,
        absent);
    // 10800 seconds are 3 times 3600, the 03:00 of the row's name.
    row("time sync time 03:00", "deviceTimeReviseTime", "Local/revisetime", "U", 10800, 10800,
        10800);
    row("picture folder follows record folder absent: on", "pictureSavePathAsRecordPath",
        "Path/PictureSavePathAsRecordPathEnable", "U", absent, true, absent);
    row("capture path absent: Pictures", "capturePath", "Path/CapturePath", "U", absent,
        kDir + "/Pictures", absent);
    // An empty text is still a valid QVariant, so the key is written and must still be there
    // afterwards, unlike in the row above where it is absent. The getter gives the same folder for
    // both.
    row("capture path empty: Pictures, file keeps empty", "capturePath", "Path/CapturePath", "U",
        "", kDir + "/Pictures", "");
    row("capture path stored is not checked", "capturePath", "Path/CapturePath", "U",
        "/nowhere/pictures", "/nowhere/pictures", "/nowhere/pictures");
    // 36 is accepted, while 3 and 37 fall back to the default of 4. Unlike the log days, a refused
    // count stays in the file as it was, so storedAfter repeats the stored value.
    row("window count absent: 4", "wndNum", "Local/WndNum", "U", absent, 4, absent);
    row("window count 9", "wndNum", "Local/WndNum", "U", 9, 9, 9);
    row("window count 36", "wndNum", "Local/WndNum", "U", 36, 36, 36);
    row("window count 3: 4", "wndNum", "Local/WndNum", "U", 3, 4, 3);
    row("window count 37: 4", "wndNum", "Local/WndNum", "U", 37, 4, 37);
    // Compared with the platform function instead of a literal command, so the row follows
    // whatever default that function returns. The command is only read here, not started.
    row("shut-down command absent: power-off", "shutdownCommand", "System/ShutdownCommand", "G",
        absent, kova::platform::defaultShutdownCommand(), absent);
    row("shut-down command stored", "shutdownCommand", "System/ShutdownCommand", "G",
        QStringList{"touch", "/tmp/x"}, QStringList{"touch", "/tmp/x"},
        QStringList{"touch", "/tmp/x"});
}

// Writes the stored value if there is one, reads it through the accessor table, then opens the
// file again to see whether the read changed it.
void tst_Settings::accessorReadsKeyWithDefaultAndRules()
{
    QFETCH(QString, accessor);
    QFETCH(QString, key);
    QFETCH(QString, which);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    QFETCH(QVariant, storedAfter);

    // The QSettings object lives only in this block, and its destructor writes the value to disk
    // before the getter runs. The folder is made first because User/admin does not exist in a
    // fresh program directory.
    if (stored.isValid()) {
        QDir().mkpath(QFileInfo(file(which)).absolutePath());
        QSettings settings(file(which), QSettings::IniFormat);
        settings.setValue(key, stored);
    }
    // Swaps the marker for the real path, so "<dir>/Pictures" becomes the temporary directory
    // followed by "/Pictures". Texts without the marker at the start are left alone.
    if (expected.toString().startsWith(kDir))
        expected = expected.toString().replace(kDir, m_dir->path());

    const QVariant result = accessors().at(accessor).read();
    QCOMPARE(result, expected);

    QSettings settings(file(which), QSettings::IniFormat);
    // contains() separates an absent key from one that holds an empty value. This is what shows
    // that returning a default does not store it.
    QCOMPARE(settings.contains(key), storedAfter.isValid());
    // Compared as text because an INI file keeps no types: a number or switch comes back as a
    // string, so 3 and "3" must count as equal.
    if (storedAfter.isValid())
        QCOMPARE(settings.value(key).toString(), storedAfter.toString());
}

// Each value differs from the default of its setting, for example false for recording at start,
// which is on by default. A setter that stored nothing would therefore fail the test.
void tst_Settings::setterWritesAtOnce_data()
{
    QTest::addColumn<QString>("accessor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("which");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("client status") << "clientStatus"
                                   << "Login/ClientStatus"
                                   << "G" << QVariant(2);
    QTest::newRow("log days") << "saveLogDay"
                              << "Login/saveLogDay"
                              << "G" << QVariant(1);
    QTest::newRow("image save path") << "imageSavePath"
                                     << "GUI/ImageSavePath"
                                     << "G" << QVariant("/srv/x");
    QTest::newRow("sound volume") << "soundVolume"
                                  << "GUI/SoundVolume"
                                  << "G" << QVariant(80);
    QTest::newRow("low configuration") << "lowConfigMode"
                                       << "GUI/LowConfigMode"
                                       << "G" << QVariant(true);
    QTest::newRow("record at start") << "autoStartRecord"
                                     << "Local/AutoStartRecord"
                                     << "U" << QVariant(false);
    QTest::newRow("time sync") << "deviceTimeRevise"
                               << "Local/revise"
                               << "U" << QVariant(0);
    QTest::newRow("capture path") << "capturePath"
                                  << "Path/CapturePath"
                                  << "U" << QVariant("/srv/capture");
}

// Checks each setter twice: the key must be in the file directly after the call, with no separate
// save step, and the getter must then return the same value.
void tst_Settings::setterWritesAtOnce()
{
    QFETCH(QString, accessor);
    QFETCH(QString, key);
    QFETCH(QString, which);
    QFETCH(QVariant, value);

    // No folder is prepared for the per-user rows, so the setter has to make User/admin itself.
    accessors().at(accessor).write(value);
    {
        QSettings settings(file(which), QSettings::IniFormat);
        QCOMPARE(settings.value(key).toString(), value.toString());
    }
    QCOMPARE(accessors().at(accessor).read().toString(), value.toString());
}

// Reading must not leave traces. The last two getters read per-user keys, so both files are
// covered: defaults come back, and neither the global nor the user file comes into being.
void tst_Settings::missingFileGivesDefaultsAndWritesNothing()
{
    loadGlobalSettings();
    QCOMPARE(clientStatus(), 0);
    QCOMPARE(saveLogDay(), 0);
    QCOMPARE(autoStartRecord(), true);
    QCOMPARE(deviceTimeRevise(), 1);
    QVERIFY(!QFile::exists(globalSettingsFile()));
    QVERIFY(!QFile::exists(userSettingsFile()));
}

// Loads twice, first with no file and then with a filled one, so the second load must replace each
// default that the first put into the globals checked here.
void tst_Settings::globalSettingsLoadIntoProgramValues()
{
    loadGlobalSettings();
    QCOMPARE(g_theme, QStringLiteral("default"));
    // The test runs under LC_ALL=C.UTF-8 (locale "C"), which has no translation.
    QCOMPARE(QLocale::system().name(), QStringLiteral("C"));
    QCOMPARE(g_language, QStringLiteral("en_us"));
    QCOMPARE(g_autoLogin, false);
    QCOMPARE(g_testMode, 0);
    QCOMPARE(g_soundVolume, 0);
    QCOMPARE(g_volumeEnabled, 0);

    // Skin and translation have to be in place before the second load, because a theme or language
    // that is not installed is replaced by its default.
    installSkin(QStringLiteral("night"));
    installLanguage(QStringLiteral("zh_cn"));
    {
        QSettings settings(globalSettingsFile(), QSettings::IniFormat);
        settings.setValue("GUI/theme", "night");
        // Stored as zh_CN but expected back as zh_cn, the spelling in the name of the installed
        // translation file.
        settings.setValue("GUI/language", "zh_CN");
        settings.setValue("Login/AutoLogin", true);
        // Stored as the number 1, yet it must arrive in the global as true.
        settings.setValue("Login/AutoLoginTemp", 1);
        settings.setValue("Login/Save", true);
        settings.setValue("GUI/MapPicturePath", "/maps/site.png");
        settings.setValue("Mode/TestMode", 1024);
        settings.setValue("GUI/SoundVolume", 60);
        settings.setValue("GUI/VolumeEnable", 1);
    }
    loadGlobalSettings();
    QCOMPARE(g_theme, QStringLiteral("night"));
    QCOMPARE(g_language, QStringLiteral("zh_cn"));
    QCOMPARE(g_autoLogin, true);
    QCOMPARE(g_autoLoginTemp, true);
    QCOMPARE(g_saveLogin, true);
    QCOMPARE(g_mapPicturePath, QStringLiteral("/maps/site.png"));
    QCOMPARE(g_testMode, kTestModeWindowed);
    QCOMPARE(g_soundVolume, 60);
    QCOMPARE(g_volumeEnabled, 1);
    g_theme = QStringLiteral("default");
}

// The rows with a bad value set only the theme or only the language and leave the other absent.
// Both results are still compared, so a bad theme must not disturb the language, nor the reverse.
void tst_Settings::themeAndLanguageOnlyWhenInstalled_data()
{
    QTest::addColumn<QVariant>("theme");    // invalid: absent
    QTest::addColumn<QVariant>("language"); // invalid: absent
    QTest::addColumn<QString>("expectedTheme");
    QTest::addColumn<QString>("expectedLanguage");

    const QVariant absent;
    QTest::newRow("installed skin and language")
        << QVariant("night") << QVariant("zh_CN") << "night"
        << "zh_cn";
    QTest::newRow("absent: default skin, the locale C has no translation: English")
        << absent << absent << "default"
        << "en_us";
    QTest::newRow("the C locale's name stored") << absent << QVariant("C") << "default"
                                                << "en_us";
    QTest::newRow("language without translation") << absent << QVariant("de_DE") << "default"
                                                  << "en_us";
    QTest::newRow("default language in capitals") << absent << QVariant("EN_US") << "default"
                                                  << "en_us";
    QTest::newRow("empty language") << absent << QVariant("") << "default"
                                    << "en_us";
    QTest::newRow("language climbing out of the folder")
        << absent << QVariant("../../etc/passwd") << "default"
        << "en_us";
    // Begins with the code of an installed translation, so a check that looked only at the start
    // of the text would accept it.
    QTest::newRow("language with a path behind an installed one")
        << absent << QVariant("zh_cn/../../x") << "default"
        << "en_us";
    QTest::newRow("skin climbing out of the folder") << QVariant("../../etc") << absent << "default"
                                                     << "en_us";
    QTest::newRow("skin as an absolute path") << QVariant("/etc") << absent << "default"
                                              << "en_us";
    // Style sheets lie in the program folder and in a folder "outside" beside the
    // skin folder: a name that climbs out of the skin folder would find them.
    QTest::newRow("skin: the folder above the skin folder") << QVariant("..") << absent << "default"
                                                            << "en_us";
    // Taken from the skin folder this leads to the "outside" folder in the program directory. A
    // style.ss does exist there, so looking for the file would not be enough to refuse the name.
    QTest::newRow("skin: a folder beside the skin folder")
        << QVariant("../outside") << absent << "default"
        << "en_us";
    // Step by step: skin/night, up to skin, up to the program directory, then into "outside",
    // where a style.ss lies. The first part is an installed skin, so the whole name has to be
    // judged.
    QTest::newRow("skin: a path out through an installed one")
        << QVariant("night/../../outside") << absent << "default"
        << "en_us";
    // Appended to "skin/" this gives skin//night, which the file system treats as skin/night. The
    // sheet would be found, so the leading slash itself must lead to refusal.
    QTest::newRow("skin: absolute path naming an installed one")
        << QVariant("/night") << absent << "default"
        << "en_us";
    QTest::newRow("skin not installed") << QVariant("winter") << absent << "default"
                                        << "en_us";
    // The folder exists but has no style.ss, which shows that a folder alone does not count as an
    // installed skin.
    QTest::newRow("skin folder without style sheet") << QVariant("bare") << absent << "default"
                                                     << "en_us";
    // Resolves to the skin folder itself, which exists but has no style.ss directly inside it.
    QTest::newRow("skin: the skin folder itself") << QVariant(".") << absent << "default"
                                                  << "en_us";
    // U+202E is invisible and reverses the display of the text after it. The test installs a skin
    // under exactly this name, so only a check of the characters can turn it down.
    QTest::newRow("skin with a right-to-left override")
        << QVariant(QStringLiteral("night") + QChar(0x202E)) << absent << "default"
        << "en_us";
}

// Sets up the same skins and translation for each row, stores the row's values, loads, and
// compares the two globals and the skin path.
void tst_Settings::themeAndLanguageOnlyWhenInstalled()
{
    QFETCH(QVariant, theme);
    QFETCH(QVariant, language);
    QFETCH(QString, expectedTheme);
    QFETCH(QString, expectedLanguage);

    installSkin(QStringLiteral("night"));
    installSkin(QStringLiteral("night") + QChar(0x202E));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("skin/bare")));
    // These two calls put style sheets outside the skin folder: one in "outside" in the program
    // directory, the other in the program directory itself. Without them the climbing names would
    // be refused merely because no sheet was found.
    installSkin(QStringLiteral("../outside"));
    installSkin(QStringLiteral(".."));
    installLanguage(QStringLiteral("zh_cn"));
    {
        // An invalid value is not written at all, so its key is truly missing and not present but
        // empty. The block closes the file before the load below.
        QSettings settings(globalSettingsFile(), QSettings::IniFormat);
        if (theme.isValid())
            settings.setValue("GUI/theme", theme);
        if (language.isValid())
            settings.setValue("GUI/language", language);
    }
    loadGlobalSettings();
    QCOMPARE(g_theme, expectedTheme);
    QCOMPARE(g_language, expectedLanguage);
    // The skin path is built from g_theme, so this confirms that a refused name does not reach a
    // path either.
    QCOMPARE(skinDir(), m_dir->path() + QStringLiteral("/skin/") + expectedTheme);
    g_theme = QStringLiteral("default");
}

// The "setter" column picks the operation: "global" and "remove" act on the global file, anything
// else on the user's. The "remove" row starts from an existing file because it needs a key to take
// out.
void tst_Settings::settingsFilesArePrivate_data()
{
    QTest::addColumn<QString>("setter");
    QTest::addColumn<QString>("file");        // relative to the program directory
    QTest::addColumn<bool>("leftOpenBefore"); // an earlier version left file and folders 0644/0755

    QTest::newRow("global file made by a setter") << "global"
                                                  << "Config.ini" << false;
    QTest::newRow("global file from an earlier version") << "global"
                                                         << "Config.ini" << true;
    QTest::newRow("global key removed") << "remove"
                                        << "Config.ini" << true;
    QTest::newRow("user file made by a setter") << "user"
                                                << "User/admin/Config.ini" << false;
    QTest::newRow("user file and folders from an earlier version")
        << "user"
        << "User/admin/Config.ini" << true;
}

// Optionally prepares a file and folders that others can read, performs one write, and then
// expects 0600 on the file and 0700 on the program's folders above it.
void tst_Settings::settingsFilesArePrivate()
{
    QFETCH(QString, setter);
    QFETCH(QString, file);
    QFETCH(bool, leftOpenBefore);

    const QString path = m_dir->filePath(file);
    if (leftOpenBefore) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // file, so there is a file whose rights the next statement can change.
        QSettings(path, QSettings::IniFormat).setValue("Old/kept", 7);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther));
        // Walks upwards from the file's folder to the program directory, which is left out. For
        // User/admin/Config.ini it opens User/admin and then User; for Config.ini the loop does
        // not run at all.
        for (QString dir = QFileInfo(path).absolutePath(); dir != m_dir->path();
             dir = QFileInfo(dir).absolutePath())
            QVERIFY(QFile::setPermissions(
                dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    }
    if (setter == QLatin1String("global"))
        setSoundVolume(30);
    else if (setter == QLatin1String("remove"))
        removeGlobalSetting(QStringLiteral("Old/kept"));
    else
        setAutoStartRecord(false);

    // With the mask of 022 set in init(), a file created the ordinary way would come out as 0644.
    // A result of 0600 therefore shows that the settings code sets the rights itself.
    QCOMPARE(fileMode(path), 0600);
    // Folders of the program's own between the program directory and the file.
    for (QString dir = QFileInfo(path).absolutePath(); dir != m_dir->path();
         dir = QFileInfo(dir).absolutePath())
        QCOMPARE(fileMode(dir), 0700);
    // Tightening the rights must not cost existing content: the key written beforehand must still
    // read as 7. The "remove" row is left out because it deletes that very key.
    if (leftOpenBefore && setter != QLatin1String("remove"))
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("Old/kept").toInt(), 7);
}

// Builds one row for each pair of settings file and special entry, so an entry added to
// specialfiles::entries() is tested for both files without a change here.
void tst_Settings::settingsFileNotOfTheUsersOwnIsLeftAlone_data()
{
    QTest::addColumn<QString>("which"); // "G" the program's file, "U" the user's
    QTest::addColumn<int>("entry");     // specialfiles::Entry
    for (const char* which : {"G", "U"}) {
        const QString file = QLatin1String(which) == QLatin1String("G") ? QStringLiteral("global")
                                                                        : QStringLiteral("user");
        // The enum is passed as int to match the column type, and the test casts it back.
        for (const auto& [entry, name] : specialfiles::entries())
            QTest::newRow(qPrintable(file + QStringLiteral(": ") + QLatin1String(name)))
                << which << int(entry);
    }
}

// Puts a special entry where one settings file belongs, then runs loads, reads and writes on both
// files. The affected file must count as absent and stay as it was, while the other must go on
// working.
void tst_Settings::settingsFileNotOfTheUsersOwnIsLeftAlone()
{
    QFETCH(QString, which);
    QFETCH(int, entry);
    const auto kind = specialfiles::Entry(entry);
    if (!specialfiles::canPlant(kind))
        QSKIP("only root can give a file to another account");
    // The user's folder must exist before anything can be placed at the path of the user's file.
    QVERIFY(!ensureCurrentUserDir().isEmpty());
    const QString path = file(which);
    // Values that would steer the program, were they read.
    const QByteArray planted("[GUI]\nMapPicturePath=/planted.png\n"
                             "[Path]\nCapturePath=/planted\n"
                             "[System]\nShutdownCommand=touch, /planted\n");
    const QString own = m_dir->filePath(QStringLiteral("own.ini"));
    QVERIFY(specialfiles::plant(kind, path, own, planted));
    const QFileInfo before(path);

    // The results are carried out of the lambda and compared after it, because a failed QCOMPARE
    // returns only from the function in which it stands.
    QString mapPicture;
    QString capture;
    QStringList shutdown;
    // Starts as true, so the false expected in the "U" rows can only come from writeUserSetting().
    bool userWritten = true;
    // Opening a FIFO normally blocks until the other end is opened too, so a settings call that
    // opened it could hang the test. The helper reports such a wait as a failure.
    QVERIFY2(specialfiles::endsWithoutWaitingOn(
                 path,
                 [&] {
                     loadGlobalSettings();
                     mapPicture = g_mapPicturePath;
                     capture = readUserSetting(QStringLiteral("Path/CapturePath")).toString();
                     shutdown = shutdownCommand();
                     setSoundVolume(30);
                     userWritten = writeUserSetting(QStringLiteral("Local/WndNum"), 9);
                 }),
             "the settings waited on the FIFO");
    // Read as if absent, the other file as usual.
    QCOMPARE(mapPicture, QString());
    QCOMPARE(capture, QString());
    QCOMPARE(shutdown, kova::platform::defaultShutdownCommand());
    // In the "G" rows the user's file is an ordinary one and the write must succeed. In the "U"
    // rows the write must be refused and the refusal reported.
    QCOMPARE(userWritten, which == QLatin1String("G"));
    // Nothing was written to it, through it or in its place.
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    QCOMPARE(specialfiles::isFifo(path), kind == specialfiles::Entry::Fifo);
    for (const QString& name : {own, path}) {
        QFile file(name);
        // isFile() is asked first so that a FIFO or folder is not opened here; reading a FIFO
        // could block the test itself.
        if (QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly))
            QCOMPARE(file.readAll(), planted);
    }
    // Looks at the file that was not replaced: it must have taken the value written in the lambda,
    // 30 for the sound volume or 9 for the window count.
    if (which == QLatin1String("U"))
        QCOMPARE(readGlobalSetting(QStringLiteral("GUI/SoundVolume")).toInt(), 30);
    else
        QCOMPARE(readUserSetting(QStringLiteral("Local/WndNum")).toInt(), 9);
}

// Only the user's own folder with too wide rights expects a successful write. The other rows
// expect the planted thing to stop it.
void tst_Settings::plantedSettingsFileOrFolderIsNotWrittenThrough_data()
{
    QTest::addColumn<bool>("global"); // the program's file, else the user's
    QTest::addColumn<int>("plant");
    QTest::addColumn<bool>("written"); // an own folder left open is closed, then written
    using planted::Case;
    QTest::newRow("global: link named Config.ini")
        << true << int(Case::LinkToOperatorFile) << false;
    QTest::newRow("global: pipe named Config.ini") << true << int(Case::Pipe) << false;
    QTest::newRow("user: link named Config.ini") << false << int(Case::LinkToOperatorFile) << false;
    QTest::newRow("user: pipe named Config.ini") << false << int(Case::Pipe) << false;
    QTest::newRow("user: folder of another account")
        << false << int(Case::OtherOwnerFolder) << false;
    QTest::newRow("user: own folder left open") << false << int(Case::OpenFolder) << true;
    QTest::newRow("user: folder is a link") << false << int(Case::FolderIsLink) << false;
}

// Builds the scene, writes one setting, and checks that the operator's data is untouched. For the
// user's file the return value must also match the expected outcome.
void tst_Settings::plantedSettingsFileOrFolderIsNotWrittenThrough()
{
    // QSettings writes through a link at its file's name to the file it points to.
    QFETCH(bool, global);
    QFETCH(int, plant);
    QFETCH(bool, written);
    const auto c = planted::Case(plant);
    QTemporaryDir other;
    // Makes only the parent folder. User/admin itself is left to the scene, since in some rows
    // that folder is the planted thing.
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("User"))));
    // For the global file a whole program directory is set up inside the second temporary
    // directory, so its own folder can be part of the scene. The user rows keep the directory from
    // init().
    const QString place = global ? other.filePath(QStringLiteral("program"))
                                 : m_dir->filePath(QStringLiteral("User/admin"));
    planted::Scene scene(other.path(), place);
    PLANT_OR_SKIP(scene, c, QStringLiteral("Config.ini"));
    // Moved only after planting, so the first settings call on this directory already meets the
    // planted entry.
    if (global)
        overrideProgramDir(place);

    bool stored = true;
    if (global)
        setSoundVolume(30);
    else
        stored = writeUserSetting(QStringLiteral("Local/shutdown"), true);
    QVERIFY(scene.operatorUntouched());
    if (planted::plantsAName(c))
        QVERIFY(scene.plantedNameKept(c, QStringLiteral("Config.ini")));
    // Compared for the user's file only, because the global write goes through setSoundVolume(),
    // whose outcome is not captured here.
    if (!global)
        QCOMPARE(stored, written);
    if (written) {
        QCOMPARE(fileMode(place), 0700);
        QCOMPARE(readUserSetting(QStringLiteral("Local/shutdown")).toBool(), true);
    }
}

// Calls makeSettingsPrivate() on an empty program directory and then on one with files and folders
// open to others. It must tighten what exists and create nothing.
void tst_Settings::settingsLeftOpenAreMadePrivateAtLogin()
{
    // Nothing to make private: nothing is made either.
    makeSettingsPrivate();
    QVERIFY(!QFile::exists(globalSettingsFile()));
    QVERIFY(!QDir(m_dir->filePath(QStringLiteral("User"))).exists());

    // What an earlier version left open: both files and the user's folders.
    QSettings(globalSettingsFile(), QSettings::IniFormat).setValue("Login/User", "admin");
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("User/admin"))));
    QSettings(userSettingsFile(), QSettings::IniFormat).setValue("Local/revise", 0);
    // The rights are set with chmod after the files are written, so the starting point is exactly
    // 0644 and 0755 whatever mode the files were created with.
    for (const QString& path : {globalSettingsFile(), userSettingsFile()})
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    for (const char* folder : {"User", "User/admin"})
        QVERIFY(::chmod(QFile::encodeName(m_dir->filePath(QLatin1String(folder))).constData(),
                        0755) == 0);
    makeSettingsPrivate();
    QCOMPARE(fileMode(globalSettingsFile()), 0600);
    QCOMPARE(fileMode(userSettingsFile()), 0600);
    QCOMPARE(fileMode(m_dir->filePath(QStringLiteral("User"))), 0700);
    QCOMPARE(fileMode(m_dir->filePath(QStringLiteral("User/admin"))), 0700);
    // The stored 0 differs from the default of 1 for this setting, so reading 0 shows that the
    // content survived the change of rights.
    QCOMPARE(readUserSetting(QStringLiteral("Local/revise")).toInt(), 0);
}

// Reading the capture path has side effects that callers rely on: with no path stored, the getter
// creates the Pictures folder with mode 0700 and also puts the path into g_capturePath.
void tst_Settings::emptyCapturePathCreatesPicturesFolder()
{
    const QString pictures = m_dir->path() + QStringLiteral("/Pictures");
    QVERIFY(!QDir(pictures).exists());
    QCOMPARE(capturePath(), pictures);
    QVERIFY(QDir(pictures).exists());
    QCOMPARE(fileMode(pictures), 0700);
    QCOMPARE(g_capturePath, pictures);
}

// A user name becomes a folder name under User, so names that are empty, contain a slash or
// backslash, or mean the current or parent folder are refused. Blanks and non-ASCII letters are
// allowed.
void tst_Settings::userNameRule_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("plain") << "admin" << true;
    QTest::newRow("with blank") << "night shift" << true;
    QTest::newRow("non-ASCII") << QString::fromUtf8("opérateur") << true;
    // Only one and two dots have a special meaning as folder names; three dots are an ordinary
    // name and must pass.
    QTest::newRow("three dots") << "..." << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("climbing up") << "../../etc" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("absolute") << "/root" << false;
}

// Checks that isValidUserName() and userDir() agree: a refused name yields an empty path, so no
// caller gets a folder for it.
void tst_Settings::userNameRule()
{
    QFETCH(QString, user);
    QFETCH(bool, accepted);
    QCOMPARE(isValidUserName(user), accepted);
    QCOMPARE(userDir(user).isEmpty(), !accepted);
    if (accepted)
        QCOMPARE(userDir(user), m_dir->path() + QStringLiteral("/User/") + user);
}

void tst_Settings::refusedUserNameTouchesNoFile()
{
    // Appended to the User folder this name would lead to "outside" in the program directory,
    // which is why that place is checked for a file below.
    g_currentUser = QStringLiteral("../outside");
    // Must be announced before the call that warns. The test also fails if the expected warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Refused user name"));
    setAutoStartRecord(false);
    // The setter was given false, so reading true shows that the refused name led to the default
    // and not to a stored value.
    QCOMPARE(autoStartRecord(), true); // the default: nothing was read or written
    QVERIFY(userSettingsFile().isEmpty());
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/outside/Config.ini")));
    QVERIFY(!QDir(m_dir->path() + QStringLiteral("/User")).exists());
}

// Covers both ways a user's folder comes into being: by asking for it through
// ensureCurrentUserDir(), and by the first setter call for a user who has no folder yet.
void tst_Settings::userFolderExistsBeforeItsFirstFile()
{
    g_currentUser = QStringLiteral("operator");
    const QString dir = m_dir->path() + QStringLiteral("/User/operator");
    QVERIFY(!QDir(dir).exists());
    QCOMPARE(ensureCurrentUserDir(), dir);
    QVERIFY(QDir(dir).exists());

    // Switching the global is enough to send the next write to another user's file; nothing is
    // reloaded in between.
    g_currentUser = QStringLiteral("second");
    setDeviceTimeReviseTime(60);
    QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/User/second/Config.ini")));
}

// No skin is installed here, and the path still follows g_theme. skinDir() does not check that the
// folder exists, so the check has to happen when the theme is loaded.
void tst_Settings::skinDirFollowsTheme()
{
    QCOMPARE(skinDir(), m_dir->path() + QStringLiteral("/skin/default"));
    g_theme = QStringLiteral("night");
    QCOMPARE(skinDir(), m_dir->path() + QStringLiteral("/skin/night"));
    g_theme = QStringLiteral("default");
}

// Stores a harmless command, reads it back through the INI file and starts it. The marker file it
// creates proves that the stored program ran with its argument.
void tst_Settings::shutdownCommandFromSettingIsStarted()
{
    // Never run the default here: it powers the machine off.
    const QString marker = m_dir->path() + QStringLiteral("/shutdown-started");
    writeGlobalSetting(QStringLiteral("System/ShutdownCommand"),
                       QStringList{QStringLiteral("touch"), marker});
    const QStringList command = shutdownCommand();
    // Must stay ahead of the start below: if the default came back instead, this check fails and
    // leaves the test before anything is run. The extra parentheses keep the commas of the list
    // from splitting the macro's arguments.
    QCOMPARE(command, (QStringList{QStringLiteral("touch"), marker}));
    QVERIFY(kova::platform::startShutdownCommand(command));
    // The command runs as a process of its own, so the marker may appear a little later. The check
    // is repeated until the file exists, for at most 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 30000);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include comes last
// because the generated code needs the full class definition, which stands in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
