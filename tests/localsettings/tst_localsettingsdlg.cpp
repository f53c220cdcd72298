// The "System Settings" dialog's first tab against the real library, in a program
// folder of the test's own: what it loads from the settings files and the autostart
// entry, what OK stores, and the language restart.
#include "BoxAnswerer.h"
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"
#include "StoreRefusal.h"

#include "core/ProgramValues.h"
#include "core/RecordControl.h"
#include "core/Settings.h"
#include "localsettings/CAlarmSettings.h"
#include "localsettings/CLocalSettingsDlg.h"
#include "platform/AutoStartEntry.h"
#include "platform/FileBrowser.h"
#include "tests/common/PlantedFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using telvo::LogCode;

using kova::platform::AutoStartEntry;

namespace {

// Stands in for the desktop's file browser: it keeps the paths it is asked to show, opens no
// window and reports success.
class RecordingBrowser : public kova::platform::FileBrowser
{
public:
    QStringList shown;
    bool showItem(const QString& path) override
    {
        shown << path;
        return true;
    }
};

using Keys = QMap<QString, QVariant>; // "G:" Config.ini, "U:" the user's Config.ini

void writeKeys(const Keys& keys)
{
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        // Cuts off the two characters that name the file: "U:Local/reboot" is written as
        // "Local/reboot" to the user's file.
        const QString key = it.key().mid(2);
        if (it.key().startsWith(QLatin1String("G:")))
            writeGlobalSetting(key, it.value());
        else
            writeUserSetting(key, it.value());
    }
}

QVariant readKey(const QString& key)
{
    return key.startsWith(QLatin1String("G:")) ? readGlobalSetting(key.mid(2))
                                               : readUserSetting(key.mid(2));
}

void clearKeys()
{
    // A file that is not there is no error here, so the results are not looked at.
    QFile::remove(globalSettingsFile());
    QFile::remove(userSettingsFile());
}

} // namespace

// Unlike the alarm tests, each test and each data row here starts from empty settings files, no
// autostart entry and no message, because init() runs before every one. The log and the library's
// store are not reset, so log entries are counted as a difference from before.
class LocalSettingsDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void roundTrip_data();
    void roundTrip();
    void loadsWithoutRetimeAsThreeOClock();
    void startAtLogin();
    void languageBoxShowsTheLanguageInUse_data();
    void languageBoxShowsTheLanguageInUse();
    void languageChangeAnsweredNo();
    void languageChangeAnsweredYesRestarts();
    void okButtonOnlyOnTheFirstTab();
    void unsavedSettingsAreReported();
    void refusedLibraryWriteIsNoSuccess();
    void snapshotFolderOpenToOthersIsRefused_data();
    void snapshotFolderOpenToOthersIsRefused();
    void accountTabFollowsTheLoggedInUser();
    void gotoShowsTheSnapshotFolder();
    void openingLeavesTheRecordDisksAlone();
    void snapshotFolderTooLong();
    void enterInAFieldOpensNoChooser();
    void closeEntryHoweverItCloses_data();
    void closeEntryHoweverItCloses();

private:
    void pressOk(CLocalSettingsDlg& dlg);

    MainFrameFixture m_fixture{1, 4};
    // The space in the name is deliberate: the autostart entry must also work from such a folder.
    // Qt replaces the X's to make the name unique.
    QTemporaryDir m_configHome{QDir::tempPath() + QStringLiteral("/config home XXXXXX")};
};

void LocalSettingsDlgTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // Must be set before the first init(), which removes the autostart entry: without it that
    // would be the entry of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", m_configHome.path().toUtf8());
}

void LocalSettingsDlgTest::init()
{
    clearKeys();
    AutoStartEntry::remove();
    MainFrameFixture::clearToast();
}

void LocalSettingsDlgTest::pressOk(CLocalSettingsDlg& dlg)
{
    child<QPushButton>(&dlg, "OKBtn")->click();
}

// `before` is written to the files, `action` says whether the fields are changed before OK, and
// `after` names just the keys to check.
void LocalSettingsDlgTest::roundTrip_data()
{
    QTest::addColumn<Keys>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<Keys>("after");

    // 3:00 is 10800 seconds and 1:30 is 5400. "Every day" is row 0 of the day box but is stored as
    // 8, since 0 already means no restart.
    QTest::newRow("every day 3:00, sync 1:30, 60 days") << Keys{{"U:Local/reboot", 0}} << "everyDay"
                                                        << Keys{{"U:Local/reboot", 8},
                                                                {"U:Local/retime", 10800},
                                                                {"U:Local/revise", 1},
                                                                {"U:Local/revisetime", 5400},
                                                                {"G:Login/saveLogDay", 1}};
    QTest::newRow("reboot 0 stores 0 for day and time")
        << Keys{{"U:Local/reboot", 0}, {"U:Local/retime", 7200}} << "none"
        << Keys{{"U:Local/reboot", 0}, {"U:Local/retime", 0}};
    QTest::newRow("reboot 8 stays 8")
        << Keys{{"U:Local/reboot", 8}, {"U:Local/retime", 10800}} << "none"
        << Keys{{"U:Local/reboot", 8}, {"U:Local/retime", 10800}};
    // 3725 seconds are 1:02:05. The field keeps hours and minutes, so 3600 + 120 = 3720 comes back
    // even though the user changed nothing.
    QTest::newRow("a weekday, retime 3725 saved as 3720")
        << Keys{{"U:Local/reboot", 3}, {"U:Local/retime", 3725}} << "none"
        << Keys{{"U:Local/reboot", 3}, {"U:Local/retime", 3720}};
    QTest::newRow("saveLogDay 5 becomes 0")
        << Keys{{"G:Login/saveLogDay", 5}} << "none" << Keys{{"G:Login/saveLogDay", 0}};
    // The spelling must stay as it is: OK writes the language only when the user has changed the
    // box.
    QTest::newRow("language in capitals: English, nothing written")
        << Keys{{"G:GUI/language", "EN_US"}} << "none" << Keys{{"G:GUI/language", "EN_US"}};
    QTest::newRow("unknown language: nothing written")
        << Keys{{"G:GUI/language", "fr_FR"}} << "none" << Keys{{"G:GUI/language", "fr_FR"}};
}

void LocalSettingsDlgTest::roundTrip()
{
    QFETCH(Keys, before);
    QFETCH(QString, action);
    QFETCH(Keys, after);
    writeKeys(before);
    // Answers any question with No and counts it, so an unexpected restart question fails the
    // count below instead of blocking the test.
    BoxAnswerer answerer(QMessageBox::No);
    {
        CLocalSettingsDlg dlg;
        dlg.show();
        if (action == QLatin1String("everyDay")) {
            child<QCheckBox>(&dlg, "m_ckbReStart")->setChecked(true);
            child<QComboBox>(&dlg, "m_cmbReDay")->setCurrentIndex(0);
            child<QTimeEdit>(&dlg, "m_teReTime")->setTime(QTime(3, 0));
            child<QCheckBox>(&dlg, "m_ckbReTiming")->setChecked(true);
            child<QTimeEdit>(&dlg, "m_teReTiming")->setTime(QTime(1, 30));
            child<QComboBox>(&dlg, "comboBoxSaveLogTime")->setCurrentIndex(1);
        }
        pressOk(dlg);
    }
    QCOMPARE(answerer.count(), 0);
    // Compared as text, because an INI file gives numbers back as strings: the 8 expected here is
    // read as "8".
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QCOMPARE(readKey(it.key()).toString(), it.value().toString());
    // OK must also update the value the running program uses, not just the file.
    QCOMPARE(g_rebootDay.load(), readUserSetting(QStringLiteral("Local/reboot")).toInt());

    // Reopened, the dialog shows what was stored.
    CLocalSettingsDlg again;
    again.show();
    const int reboot = readUserSetting(QStringLiteral("Local/reboot")).toInt();
    QCOMPARE(child<QCheckBox>(&again, "m_ckbReStart")->isChecked(), reboot != 0);
    // Maps the stored day to its row: 8, every day, gives row 0, and weekday 3 gives row 3.
    QCOMPARE(child<QComboBox>(&again, "m_cmbReDay")->currentIndex(), reboot % 8);
    QCOMPARE(child<QTimeEdit>(&again, "m_teReTime")->time().hour() * 3600 +
                 child<QTimeEdit>(&again, "m_teReTime")->time().minute() * 60,
             readUserSetting(QStringLiteral("Local/retime")).toInt());
    QCOMPARE(child<QComboBox>(&again, "comboBoxSaveLogTime")->currentIndex(),
             readGlobalSetting(QStringLiteral("Login/saveLogDay")).toInt());
}

void LocalSettingsDlgTest::loadsWithoutRetimeAsThreeOClock()
{
    writeKeys({{"U:Local/reboot", 0}});
    // Cleared first, so the 10800 checked next can only come from building the dialog. The dialog
    // is never shown: loading happens in its constructor.
    g_rebootTime = 0;
    CLocalSettingsDlg dlg;
    QCOMPARE(g_rebootTime.load(), 10800);
    QVERIFY(!child<QCheckBox>(&dlg, "m_ckbReStart")->isChecked());
    QCOMPARE(child<QTimeEdit>(&dlg, "m_teReTime")->time(), QTime(3, 0));
}

void LocalSettingsDlgTest::startAtLogin()
{
    // Stored beforehand to show that ticking and unticking the box both leave this key alone.
    writeKeys({{"G:Login/Save", 1}});
    {
        CLocalSettingsDlg dlg;
        dlg.show();
        QVERIFY(!child<QCheckBox>(&dlg, "m_ckbAutoStart")->isChecked());
        child<QCheckBox>(&dlg, "m_ckbAutoStart")->setChecked(true);
        pressOk(dlg);
    }
    QVERIFY(AutoStartEntry::exists());
    QFile entry(AutoStartEntry::entryPath());
    // The entry is in the test's own folder, the one with the space, and not in the user's.
    QVERIFY(entry.fileName().contains(QStringLiteral("config home ")));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // The program's path must be in quotes, or a space in it would split the command.
    QVERIFY(entry.readAll().contains(
        ("Exec=\"" + QCoreApplication::applicationFilePath() + "\"").toUtf8()));
    entry.close();
    QCOMPARE(readGlobalSetting(QStringLiteral("Login/AutoLogin")).toInt(), 1);
    QCOMPARE(readGlobalSetting(QStringLiteral("Login/Save")).toInt(), 1);
    QCOMPARE(readUserSetting(QStringLiteral("Local/showwizard")).toBool(), true);
    {
        // A new dialog, so the tick has to come from the entry on disk and not from the first
        // dialog's state.
        CLocalSettingsDlg dlg;
        dlg.show();
        QVERIFY(child<QCheckBox>(&dlg, "m_ckbAutoStart")->isChecked()); // the entry exists
        child<QCheckBox>(&dlg, "m_ckbAutoStart")->setChecked(false);
        pressOk(dlg);
    }
    QVERIFY(!AutoStartEntry::exists());
    QCOMPARE(readGlobalSetting(QStringLiteral("Login/AutoLogin")).toInt(), 0);
    QCOMPARE(readGlobalSetting(QStringLiteral("Login/Save")).toInt(), 1); // untouched
    QCOMPARE(readUserSetting(QStringLiteral("Local/showwizard")).toBool(), false);
}

void LocalSettingsDlgTest::languageBoxShowsTheLanguageInUse_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("chineseInstalled"); // translations/kova_zh_cn.qm is there
    QTest::addColumn<int>("box");               // 0 "SimpChinese", 1 "English"
    QTest::addColumn<QString>("soundFolder");

    // In the three English rows the stored text stays as it is, although the box shows another
    // language: the box follows the language in use, not the key.
    QTest::newRow("the C locale: English") << "C" << false << 1 << "en_us";
    QTest::newRow("a locale without translation: English") << "fr_FR" << false << 1 << "en_us";
    QTest::newRow("Chinese without its translation: English") << "zh_CN" << false << 1 << "en_us";
    QTest::newRow("Chinese installed") << "zh_CN" << true << 0 << "zh_cn";
}

void LocalSettingsDlgTest::languageBoxShowsTheLanguageInUse()
{
    QFETCH(QString, stored);
    QFETCH(bool, chineseInstalled);
    QFETCH(int, box);
    QFETCH(QString, soundFolder);

    const QString qm = programDir() + QStringLiteral("/translations/kova_zh_cn.qm");
    QVERIFY(QDir().mkpath(programDir() + QStringLiteral("/translations")));
    if (chineseInstalled) {
        // An empty file is enough, as the choice of language here depends only on the file being
        // there.
        QFile file(qm);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    writeKeys({{"G:GUI/language", stored}});
    loadGlobalSettings();
    // The language was chosen by the load above, so the file has done its work. It is removed
    // before the first check that could end the test early, or it would count as installed for
    // later rows.
    QFile::remove(qm);
    BoxAnswerer answerer(QMessageBox::No);
    {
        CLocalSettingsDlg dlg;
        dlg.show();
        // The expected path borrows the file name from the function under test, so the next check
        // is about the language folder alone.
        QCOMPARE(child<QComboBox>(&dlg, "m_cmbLanguage")->currentIndex(), box);
        // Alarm sounds come from the folder of the same language.
        QCOMPARE(CAlarmSettings::defaultSoundPath(0),
                 programDir() + QStringLiteral("/sound/%1/").arg(soundFolder) +
                     QFileInfo(CAlarmSettings::defaultSoundPath(0)).fileName());
        // Unchanged by the user: OK writes no language and asks for no restart.
        pressOk(dlg);
    }
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/language")).toString(), stored);
    // The language is a global that init() does not reset; left Chinese, it would carry over into
    // the tests that follow.
    g_language = QString::fromLatin1(kDefaultLanguage);
}

void LocalSettingsDlgTest::languageChangeAnsweredNo()
{
    writeKeys({{"G:GUI/language", "en_us"}, {"U:Local/reboot", 2}});
    BoxAnswerer answerer(QMessageBox::No);
    CLocalSettingsDlg dlg;
    dlg.show();
    child<QComboBox>(&dlg, "m_cmbLanguage")->setCurrentIndex(0); // "SimpChinese"
    pressOk(dlg);
    // No puts off the restart, not the choice: the question came once and the new language is
    // stored, but the one-time login for a restart is not set.
    QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Reboot System")});
    QCOMPARE(readGlobalSetting(QStringLiteral("GUI/language")).toString(), QStringLiteral("zh_CN"));
    QVERIFY(!readGlobalSetting(QStringLiteral("Login/AutoLoginTemp")).toBool());
    QVERIFY(MainFrameFixture::toastText() != QStringLiteral("Save Success!"));
}

void LocalSettingsDlgTest::languageChangeAnsweredYesRestarts()
{
    writeKeys({{"G:GUI/language", "en_us"}});
    // The log keeps entries from earlier tests, so only the difference counts.
    const int before = logTexts(LogCode::ClientRestart).size();
    BoxAnswerer answerer(QMessageBox::Yes);
    CLocalSettingsDlg dlg;
    dlg.show();
    child<QComboBox>(&dlg, "m_cmbLanguage")->setCurrentIndex(0);
    // Clicked from inside the event loop, because exit() has no effect while no loop is running
    // and exec() would then never return.
    QTimer::singleShot(0, &dlg, [&dlg] { child<QPushButton>(&dlg, "OKBtn")->click(); });
    // Ends the loop with -1 if no restart comes, so the test fails on the exit code instead of
    // hanging.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(-1); });
    QCOMPARE(QCoreApplication::exec(), int(kRestartExitCode));
    QCOMPARE(readGlobalSetting(QStringLiteral("Login/AutoLoginTemp")).toInt(), 1);
    QCOMPARE(logTexts(LogCode::ClientRestart).size(), before + 1);
    QVERIFY(!dlg.isVisible());
}

void LocalSettingsDlgTest::okButtonOnlyOnTheFirstTab()
{
    CLocalSettingsDlg dlg;
    dlg.show();
    auto* ok = child<QPushButton>(&dlg, "OKBtn");
    QCOMPARE(dlg.tabs()->tabText(0), QStringLiteral("System Environment"));
    // The count depends on who is logged in; accountTabFollowsTheLoggedInUser covers the change.
    QCOMPARE(dlg.tabs()->count(), 5); // admin: the Account tab too
    dlg.setCurrentTab(CLocalSettingsDlg::AlarmTab);
    QVERIFY(!ok->isVisible());
    dlg.setCurrentTab(CLocalSettingsDlg::SystemTab);
    QVERIFY(ok->isVisible());
}

void LocalSettingsDlgTest::unsavedSettingsAreReported()
{
    // The user's settings file cannot be written: a folder stands in its place.
    QVERIFY(QDir().mkpath(userSettingsFile()));
    {
        // A folder in the file's place stops the write for any account, also for one that file
        // permissions would not hold back.
        CLocalSettingsDlg dlg;
        dlg.show();
        pressOk(dlg);
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("The settings could not be saved!"));
    QVERIFY(hasLogEntry(LogCode::SystemConfigChanged, logText(LogCode::SystemConfigChanged, 0)));
    QVERIFY(QDir(userSettingsFile()).removeRecursively());
    {
        // The same steps again with the folder gone: the message changes and the log entry carries
        // 1 instead of 0.
        CLocalSettingsDlg dlg;
        dlg.show();
        pressOk(dlg);
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Success!"));
    QVERIFY(hasLogEntry(LogCode::SystemConfigChanged, logText(LogCode::SystemConfigChanged, 1)));
}

void LocalSettingsDlgTest::refusedLibraryWriteIsNoSuccess()
{
    // The library's store takes no value: the snapshot folder's call answers 0.
    const int before = logTexts(LogCode::SystemConfigChanged).size();
    {
        // Has to outlive the click on OK, so the dialog is built and used inside its scope.
        StoreRefusal refusal(QStringLiteral("TelvoLocal.db"), QStringLiteral("local_values"));
        QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
        CLocalSettingsDlg dlg;
        dlg.show();
        QByteArray folder(256, '\0');
        // With 0 as the last argument the call fills the buffer with the current folder; with 1 it
        // stores the buffer. Storing the same folder back must fail, which proves the refusal
        // reaches this call before the dialog is judged by it.
        QCOMPARE(Telvo_Client_SetCapturePath(folder.data(), folder.size(), 0), int(TELVO_OK));
        QCOMPARE(Telvo_Client_SetCapturePath(folder.data(), folder.size(), 1),
                 int(TELVO_ERR_FAILED));
        pressOk(dlg);
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Failed"));
    // The failed attempt is logged too, and just once.
    QCOMPARE(logTexts(LogCode::SystemConfigChanged).size(), before + 1);
}

void LocalSettingsDlgTest::snapshotFolderOpenToOthersIsRefused_data()
{
    planted::addFolderRows();
}

void LocalSettingsDlgTest::snapshotFolderOpenToOthersIsRefused()
{
    // A snapshot folder another account can plant into is refused when chosen, with
    // the folder and why; the folder in use stays.
    QFETCH(int, plant);
    QTemporaryDir root;
    planted::Scene scene(root.path());
    PLANT_OR_SKIP(scene, planted::Case(plant), QString());
    // The library's own value before the attempt, to be compared after it; the dialog's field is
    // no proof, since it holds the refused text.
    char before[256] = {};
    QCOMPARE(Telvo_Client_SetCapturePath(before, sizeof before, 0), int(TELVO_OK));
    {
        CLocalSettingsDlg dlg;
        dlg.show();
        // Typed straight into the field, so the folder is checked by OK and not by the chooser.
        child<QLineEdit>(&dlg, "CapturePath")->setText(scene.place());
        pressOk(dlg);
    }
    const QString told = MainFrameFixture::toastText();
    QVERIFY2(told.contains(scene.place()) && told.contains(QStringLiteral("cannot be used")),
             qPrintable(told));
    char after[256] = {};
    QCOMPARE(Telvo_Client_SetCapturePath(after, sizeof after, 0), int(TELVO_OK));
    QCOMPARE(QByteArray(after), QByteArray(before));
    // The program keeps its own idea of the folder beside the library's; neither may have taken
    // the refused one.
    QVERIFY(capturePath() != scene.place());
    QVERIFY(scene.operatorUntouched());
}

void LocalSettingsDlgTest::accountTabFollowsTheLoggedInUser()
{
    CClient* client = CClient::Instance();
    QVERIFY(client->addUser(QStringLiteral("guard"), QStringLiteral("g"), 0x3FFF) > 0);
    CLocalSettingsDlg dlg;
    dlg.show();
    QCOMPARE(dlg.tabs()->count(), 5);
    // The same dialog is hidden and shown around each login: the tabs are matched to the user when
    // it is shown, not when it is built.
    dlg.hide();
    QCOMPARE(client->userLogin(QStringLiteral("guard"), QStringLiteral("g"), 0), int(TELVO_OK));
    dlg.show();
    QCOMPARE(dlg.tabs()->count(), 4);
    // With its tab gone there is no account page, so callers must expect null here.
    QVERIFY(!dlg.accountSettings());
    dlg.hide();
    // Shows that the tab comes back as the last one, and leaves admin logged in for the tests that
    // follow.
    QCOMPARE(client->userLogin(QStringLiteral("admin"), QString(), 0), int(TELVO_OK));
    dlg.show();
    QCOMPARE(dlg.tabs()->count(), 5);
    QCOMPARE(dlg.tabs()->tabText(4), QStringLiteral("Account"));
}

void LocalSettingsDlgTest::gotoShowsTheSnapshotFolder()
{
    RecordingBrowser browser;
    kova::platform::setFileBrowser(&browser);
    CLocalSettingsDlg dlg;
    dlg.show();
    child<QCheckBox>(&dlg, "checkBoxFollowRecordPath")->setChecked(false);
    child<QPushButton>(&dlg, "JumpToCapture")->click();
    // The browser is a local object, so it is taken out before the function ends; otherwise the
    // program would keep a pointer to it.
    kova::platform::setFileBrowser(nullptr);
    char folder[256] = {};
    Telvo_Client_SetCapturePath(folder, sizeof folder, 0);
    // Compared as a whole list: one click shows the folder exactly once.
    QCOMPARE(browser.shown, QStringList{QString::fromUtf8(folder)});
}

// A record disk may be a share whose server is gone: showing the dialog makes no
// folder there.
void LocalSettingsDlgTest::openingLeavesTheRecordDisksAlone()
{
    QTemporaryDir disk;
    QVERIFY(disk.isValid());
    // Starts from the defaults, so the structure is filled before the library writes its own
    // values over it.
    Telvo_RecordSettings before = defaultRecordSettings();
    Telvo_Client_GetRecordSettings(&before);
    Telvo_RecordSettings settings = before;
    QVERIFY(setRecordPaths(settings, {disk.path()}));
    QVERIFY(Telvo_Client_SetRecordSettings(&settings) > 0);
    {
        CLocalSettingsDlg dlg;
        dlg.show();
    }
    // Put back before the last check, whose failure would end the test and leave the library with
    // a disk that is about to be deleted.
    QVERIFY(Telvo_Client_SetRecordSettings(&before) > 0);
    QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void LocalSettingsDlgTest::snapshotFolderTooLong()
{
    // With the slash this is 200 characters, the longest that is taken; the next one has 201.
    const QString fits = QLatin1Char('/') + QString(199, QLatin1Char('f'));
    const QString tooLong = QLatin1Char('/') + QString(200, QLatin1Char('l'));
    CLocalSettingsDlg dlg;
    dlg.show();
    auto* path = child<QLineEdit>(&dlg, "CapturePath");
    const QString before = path->text();
    // An empty string is what a cancelled chooser gives, and it must not clear the field.
    dlg.takeSnapshotFolder(QString()); // cancelled
    QCOMPARE(path->text(), before);
    dlg.takeSnapshotFolder(tooLong);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("The path is too long!"));
    // A refused folder leaves the old text, so a later OK cannot store a shortened path.
    QCOMPARE(path->text(), before);
    dlg.takeSnapshotFolder(fits);
    QCOMPARE(path->text(), fits);
}

// Enter in a field of the first tab is the dialog's OK, never "Browse" beside the
// snapshot folder; Enter on "Browse" itself still opens its chooser.
void LocalSettingsDlgTest::enterInAFieldOpensNoChooser()
{
    QStringList opened; // the titles of the windows Enter opened
    QTimer closer;
    closer.setInterval(10);
    // A chooser runs its own event loop and would hold up the key press that opened it. The timer
    // fires inside that loop, notes the title and closes the chooser.
    connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << chooser->windowTitle();
            chooser->reject();
        }
    });
    closer.start();
    const int saves = logTexts(LogCode::SystemConfigChanged).size();
    {
        CLocalSettingsDlg dlg;
        dlg.show();
        child<QCheckBox>(&dlg, "checkBoxFollowRecordPath")->setChecked(false);
        // Checked because Enter could not press a hidden button, and the test would then pass
        // without proving anything.
        QVERIFY(child<QPushButton>(&dlg, "BrowserCapture")->isVisible());
        auto* interval = child<QSpinBox>(&dlg, "m_leStayTime");
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Return);
        QCOMPARE(opened, QStringList());
        QVERIFY(!dlg.isVisible());
        // Closed is not enough: Accepted and the one new log entry below tell OK apart from a
        // cancel.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Success!"));
    QCOMPARE(logTexts(LogCode::SystemConfigChanged).size(), saves + 1);

    CLocalSettingsDlg dlg;
    dlg.show();
    child<QCheckBox>(&dlg, "checkBoxFollowRecordPath")->setChecked(false);
    auto* browse = child<QPushButton>(&dlg, "BrowserCapture");
    browse->setFocus();
    QTest::keyClick(browse, Qt::Key_Return);
    QCOMPARE(opened, QStringList{QStringLiteral("Select a path for capture")});
    // Cancelling the chooser must leave the dialog open, and Enter on this button must not count
    // as OK as well.
    QVERIFY(dlg.isVisible());
}

void LocalSettingsDlgTest::closeEntryHoweverItCloses_data()
{
    QTest::addColumn<bool>("escape"); // else the desktop's close
    QTest::newRow("Esc") << true;
    QTest::newRow("closed by the desktop") << false;
}

// The closing entry is written once however the dialog closes: as by Close, and by OK
// after its own entry.
void LocalSettingsDlgTest::closeEntryHoweverItCloses()
{
    QFETCH(bool, escape);
    // Both kinds of entry are counted, to show that a close without OK logs no save.
    const int closes = logTexts(LogCode::ConfigClosed).size();
    const int saves = logTexts(LogCode::SystemConfigChanged).size();
    CLocalSettingsDlg dlg;
    dlg.show();
    if (escape) {
        // The key goes to the field that has the focus, as for a real user, and must find its way
        // up to the dialog. The dialog itself is used when nothing has the focus.
        QWidget* focus = dlg.focusWidget();
        QTest::keyClick(focus ? focus : &dlg, Qt::Key_Escape);
    } else {
        dlg.close();
    }
    QVERIFY(!dlg.isVisible());
    QCOMPARE(logTexts(LogCode::ConfigClosed).size(), closes + 1);
    QCOMPARE(logTexts(LogCode::SystemConfigChanged).size(), saves);

    // One dialog is shown and closed three times on purpose: whatever keeps the entry from being
    // written twice must start afresh on each showing, so the count goes up by one each time.
    dlg.show();
    child<QPushButton>(&dlg, "ExitBtn")->click();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(logTexts(LogCode::ConfigClosed).size(), closes + 2);
    dlg.show();
    pressOk(dlg);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(logTexts(LogCode::ConfigClosed).size(), closes + 3);
    // Of the three ways to close, OK alone adds a save entry, and its closing entry is still
    // written once.
    QCOMPARE(logTexts(LogCode::SystemConfigChanged).size(), saves + 1);
}

QTEST_MAIN(LocalSettingsDlgTest)
#include "tst_localsettingsdlg.moc"
