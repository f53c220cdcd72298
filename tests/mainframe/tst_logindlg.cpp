// The "Authentication" dialog against the real device library's users: the login
// flows, identification at close (another user refused), the automatic login of the
// start-up, the remembered password and the settings loaded for the new user.
#include "DevsimProcess.h"
#include "core/CClient.h"
#include "core/PasswordCipher.h"
#include "core/ProgramValues.h"
#include "core/RememberedPassword.h"
#include "core/Settings.h"
#include "mainframe/CLoginDlg.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QString kGuard = QStringLiteral("guard");
const QString kGuardPassword = QStringLiteral("Nacht-7");

const QString kEmptyUser = QStringLiteral("Identification failed: user is empty!");
const QString kNotLoggedInUser =
    QStringLiteral("Identification failed: user isn't the logining user!");
// One text serves both a wrong password (-7) and an unknown user (-8), so the operator is not told
// which of the two was wrong.
const QString kWrongPassword = QStringLiteral("Identification failed: user or password error!");

// The fields are reached by object name, so these strings must stay in step with the dialog;
// findChild() returns null when no child has the name.
QLineEdit* userEdit(CLoginDlg& dlg)
{
    return dlg.findChild<QLineEdit*>(QStringLiteral("UserName"));
}
QLineEdit* passwordEdit(CLoginDlg& dlg)
{
    return dlg.findChild<QLineEdit*>(QStringLiteral("Password"));
}
QCheckBox* saveCheck(CLoginDlg& dlg)
{
    return dlg.findChild<QCheckBox*>(QStringLiteral("isSaveBtn"));
}

// The message box is one shared instance that keeps its last text. init() empties it, so an empty
// result means that nothing has been reported since.
QString toast()
{
    return FancyMessageBox::instance()->text();
}

// Opens the dialog as the operator sees it and types where the keyboard is; returns
// the field that took the keys (null when the dialog never became active).
QWidget* typeAtOpening(CLoginDlg& dlg, const QString& text)
{
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    if (!QTest::qWaitForWindowActive(&dlg))
        return nullptr;
    // The focus is read and not set here, so the keys land where the dialog itself put the cursor.
    QWidget* focus = QApplication::focusWidget();
    if (focus)
        QTest::keyClicks(focus, text);
    return focus;
}

} // namespace

// Tests of the login dialog, each run and each data row on a fresh program folder, key file and
// device library set up by init(). The tests prepare Config.ini and the library's login state,
// drive a dialog through its fields, and then compare the dialog's result with the file, the
// library and the process-wide globals. Those globals outlive a test, so a test that depends on
// one sets it first or relies on init().
class LoginDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void login_data();
    void login();
    void identificationLeavesTheSharedNameAlone();
    void typingStartsInTheFieldToFill_data();
    void typingStartsInTheFieldToFill();
    void automaticLogin_data();
    void automaticLogin();
    void rememberPassword_data();
    void rememberPassword();
    void passwordUnderTheOldKeyLogsInOnceThenIsStoredUnderTheNew();
    void userSettingsAfterLogin_data();
    void userSettingsAfterLogin();

private:
    void writeGlobal(const QString& key, const QVariant& value);
    void writeUser(const QString& user, const QString& key, const QVariant& value);
    QVariant global(const QString& key);

    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void LoginDlgTest::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid());
    // The folder must be redirected before loadGlobalSettings() below, so that the settings come
    // from the empty temporary folder.
    overrideProgramDir(m_programDir->path());
    // The user's key of the remembered password, apart from the program's folder.
    m_home = std::make_unique<QTemporaryDir>();
    overrideRememberedPasswordKeyFile(m_home->filePath(QStringLiteral("KOVA/password.key")));
    m_env = std::make_unique<TelvoTestEnvironment>();
    // The refusal checks in login() and automaticLogin() rely on this starting name: it must still
    // be "admin" after a failed attempt.
    g_currentUser = QStringLiteral("admin");
    loadGlobalSettings();
    FancyMessageBox::instance()->setText(QString());
    // The first run's "admin" has an empty password; a second user of our own.
    // Accounts are added by the administrator; then the library starts again with
    // nobody logged in.
    QCOMPARE(CClient::Instance()->userLogin(QStringLiteral("admin"), QString(), 0), int(TELVO_OK));
    QVERIFY(CClient::Instance()->addUser(kGuard, kGuardPassword, 0x3FFF) > 0);
    // Dropping the singleton ends the administrator's login, while the new account remains known
    // to the next instance, as the logins of the tests show.
    CClient::Uninstance();
    CClient::Instance();
}

void LoginDlgTest::cleanup()
{
    // The reverse of init(): the library stops before its environment goes, and the path overrides
    // are lifted before the folders they point to are deleted.
    CClient::Uninstance();
    m_env.reset();
    overrideProgramDir(QString());
    overrideRememberedPasswordKeyFile(QString());
    m_programDir.reset();
    m_home.reset();
}

void LoginDlgTest::writeGlobal(const QString& key, const QVariant& value)
{
    // The temporary QSettings writes the change to the file when it is destroyed at the end of the
    // statement.
    QSettings(m_programDir->filePath(QStringLiteral("Config.ini")), QSettings::IniFormat)
        .setValue(key, value);
}

// Writes one value to the user's own file below the program folder, for example
// User/guard/Config.ini, which is separate from the global Config.ini.
void LoginDlgTest::writeUser(const QString& user, const QString& key, const QVariant& value)
{
    QDir(m_programDir->path()).mkpath(QStringLiteral("User/") + user);
    QSettings(m_programDir->filePath(QStringLiteral("User/%1/Config.ini").arg(user)),
              QSettings::IniFormat)
        .setValue(key, value);
}

// A missing key yields an invalid QVariant, which reads as an empty string, 0 or false. A test
// that expects such a value therefore writes a different one beforehand where the difference
// matters.
QVariant LoginDlgTest::global(const QString& key)
{
    return QSettings(m_programDir->filePath(QStringLiteral("Config.ini")), QSettings::IniFormat)
        .value(key);
}

void LoginDlgTest::form()
{
    CLoginDlg dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Authentication"));
    QCOMPARE(dlg.objectName(), QStringLiteral("CLoginDlg"));
    QVERIFY(dlg.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dlg.size(), QSize(380, 250));
    QCOMPARE(passwordEdit(dlg)->echoMode(), QLineEdit::Password);
    QCOMPARE(saveCheck(dlg)->text(), QStringLiteral("Remember Password"));
    QCOMPARE(dlg.findChild<QToolButton*>(QStringLiteral("AcceptBtn"))->text(),
             QStringLiteral("OK"));
    QCOMPARE(dlg.findChild<QToolButton*>(QStringLiteral("CancelBtn"))->text(),
             QStringLiteral("Cancel"));
    // The login tests use this same starting value to show that a refusal came from the dialog and
    // the library was not asked.
    QCOMPARE(dlg.loginResult(), CLoginDlg::kNotTried);
}

void LoginDlgTest::login_data()
{
    QTest::addColumn<bool>("loginMode");
    QTest::addColumn<QString>("loggedInBefore"); // empty: nobody
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");
    // The library's answer: 1 for success, a negative number for a refusal, or kNotTried when the
    // dialog turned the input down itself.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");

    QTest::newRow("first login, right password")
        << true << "" << kGuard << kGuardPassword << true << 1 << "";
    QTest::newRow("first login as admin, empty password") << true << ""
                                                          << "admin"
                                                          << "" << true << 1 << "";
    QTest::newRow("first login while another is logged in")
        << true << "admin" << kGuard << kGuardPassword << true << 1 << "";
    // Differs from the right password only in the case of its first letter, so the comparison must
    // be case-sensitive.
    QTest::newRow("wrong password")
        << true << "" << kGuard << "nacht-7" << false << -7 << kWrongPassword;
    QTest::newRow("unknown user") << true << ""
                                  << "ghost" << kGuardPassword << false << -8 << kWrongPassword;
    QTest::newRow("empty user name never reaches the library")
        << true << ""
        << "" << kGuardPassword << false << int(CLoginDlg::kNotTried) << kEmptyUser;
    QTest::newRow("identification by the logged-in user")
        << false << kGuard << kGuard << kGuardPassword << true << 1 << "";
    // The administrator's empty password is correct here, so the refusal can only rest on the
    // name.
    QTest::newRow("identification by another user is refused")
        << false << kGuard << "admin"
        << "" << false << int(CLoginDlg::kNotTried) << kNotLoggedInUser;
    QTest::newRow("identification by the logged-in user, wrong password")
        << false << kGuard << kGuard << "wrong" << false << -7 << kWrongPassword;
    QTest::newRow("identification with nobody logged in: any valid user")
        << false << "" << kGuard << kGuardPassword << true << 1 << "";
}

void LoginDlgTest::login()
{
    QFETCH(bool, loginMode);
    QFETCH(QString, loggedInBefore);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QFETCH(int, result);
    QFETCH(QString, message);

    // Logs in directly at the library, past the dialog, so g_currentUser keeps the "admin" from
    // init() even in the rows where guard is logged in.
    if (!loggedInBefore.isEmpty()) {
        const QString pw = loggedInBefore == kGuard ? kGuardPassword : QString();
        QCOMPARE(CClient::Instance()->userLogin(loggedInBefore, pw, 0), 1);
    }
    // Set to 1 so that the 0 expected after a success can only come from the login, and a refusal
    // can be seen to leave it alone.
    writeGlobal(QStringLiteral("Login/AutoLoginTemp"), 1);

    CLoginDlg dlg;
    dlg.setIdentifyMode(loginMode);
    userEdit(dlg)->setText(user);
    passwordEdit(dlg)->setText(password);
    dlg.show();
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("AcceptBtn")), Qt::LeftButton);

    QCOMPARE(dlg.result() == QDialog::Accepted, accepted);
    // result() also reads as Rejected while a dialog is still open, so visibility is what shows
    // that a refused login leaves it up for another try.
    QCOMPARE(dlg.isVisible(), !accepted);
    QCOMPARE(dlg.loginResult(), result);
    QCOMPARE(toast(), message);
    if (accepted) {
        QCOMPARE(g_currentUser, user);
        QCOMPARE(CClient::Instance()->loginedUser(), user);
        QCOMPARE(global(QStringLiteral("Login/User")).toString(), user);
        // A successful login ends a temporary automatic login.
        QCOMPARE(global(QStringLiteral("Login/AutoLoginTemp")).toInt(), 0);
    } else {
        QCOMPARE(g_currentUser, QStringLiteral("admin"));
        QCOMPARE(global(QStringLiteral("Login/AutoLoginTemp")).toInt(), 1);
        // A refused attempt must not log out the user who was there before.
        QCOMPARE(CClient::Instance()->loginedUser(), loggedInBefore);
    }
}

void LoginDlgTest::identificationLeavesTheSharedNameAlone()
{
    // While devices run, the library's event thread copies g_currentUser into every
    // operation-log entry. Identifying at close must not replace that string (freeing
    // the text the other thread is copying), since the name stays the same.
    QCOMPARE(CClient::Instance()->userLogin(kGuard, kGuardPassword, 0), 1);
    g_currentUser = kGuard;
    // constData() gives the address without detaching the string. Comparing addresses at the end
    // detects a replacement by equal text, which comparing the names alone would miss.
    const QChar* const readByOtherThreads = g_currentUser.constData();

    CLoginDlg dlg;
    dlg.setIdentifyMode(false);
    dlg.show();
    // Typed by the operator: a string of its own, not a copy of the current name.
    userEdit(dlg)->clear();
    // keyClicks() builds the text in the field letter by letter, so its buffer is not shared with
    // kGuard or g_currentUser, and assigning it would change the address.
    QTest::keyClicks(userEdit(dlg), kGuard);
    QTest::keyClicks(passwordEdit(dlg), kGuardPassword);
    QTest::mouseClick(dlg.findChild<QToolButton*>(QStringLiteral("AcceptBtn")), Qt::LeftButton);

    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(g_currentUser, kGuard);
    QCOMPARE(g_currentUser.constData(), readByOtherThreads);
}

void LoginDlgTest::typingStartsInTheFieldToFill_data()
{
    QTest::addColumn<bool>("loginMode");
    QTest::addColumn<bool>("remembered"); // "Remember Password", the password kept
    QTest::newRow("start-up with the user remembered") << true << false;
    QTest::newRow("identification at close") << false << true;
}

void LoginDlgTest::typingStartsInTheFieldToFill()
{
    QFETCH(bool, loginMode);
    QFETCH(bool, remembered);
    // The leading :: below is needed because this class has a test slot of the same name, which
    // hides the free function.
    if (remembered)
        QVERIFY(::rememberPassword(kGuardPassword));
    writeGlobal(QStringLiteral("Login/Save"), remembered);
    writeGlobal(QStringLiteral("Login/User"), kGuard);
    // Identification accepts any valid user when nobody is logged in, so guard logs in first to
    // exercise the stricter case.
    if (!loginMode)
        QCOMPARE(CClient::Instance()->userLogin(kGuard, kGuardPassword, 0), 1);

    {
        // The name is there: the password typed goes into its own field, never in clear
        // after the name, and Enter logs in.
        CLoginDlg dlg;
        dlg.setIdentifyMode(loginMode);
        QCOMPARE(typeAtOpening(dlg, kGuardPassword), passwordEdit(dlg));
        QCOMPARE(userEdit(dlg)->text(), kGuard);
        QCOMPARE(passwordEdit(dlg)->text(), kGuardPassword);
        QTest::keyClick(passwordEdit(dlg), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // A successful login reports nothing, so the text is still the empty one from init().
        QCOMPARE(toast(), QString());
    }

    // No name to show: typing starts with the name.
    writeGlobal(QStringLiteral("Login/User"), QString());
    // A new dialog, built after the stored name was emptied, so it cannot hold the name from
    // before.
    CLoginDlg unnamed;
    unnamed.setIdentifyMode(loginMode);
    QCOMPARE(typeAtOpening(unnamed, kGuard), userEdit(unnamed));
    QCOMPARE(userEdit(unnamed)->text(), kGuard);
    QCOMPARE(passwordEdit(unnamed)->text(), QString());
}

// The rows show the rule: a silent login needs the password to be saved and, besides that, either
// the lasting setting or the temporary one. Saved alone, or the lasting setting alone, ends with
// kNotTried and leaves the dialog to the operator.
void LoginDlgTest::automaticLogin_data()
{
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<bool>("autoLoginTemp");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("savedPassword");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("result");

    QTest::newRow("automatic login, not saved: dialog")
        << true << false << false << kGuardPassword << false << int(CLoginDlg::kNotTried);
    QTest::newRow("automatic login and saved")
        << true << false << true << kGuardPassword << true << 1;
    QTest::newRow("restart by the program and saved")
        << false << true << true << kGuardPassword << true << 1;
    QTest::newRow("saved, no automatic login: dialog")
        << false << false << true << kGuardPassword << false << int(CLoginDlg::kNotTried);
    // Here the library is asked and answers -7, unlike the other rows without a login, where no
    // attempt is made.
    QTest::newRow("saved password no longer right: dialog with it filled in")
        << true << false << true << "old-one" << false << -7;
}

void LoginDlgTest::automaticLogin()
{
    QFETCH(bool, autoLogin);
    QFETCH(bool, autoLoginTemp);
    QFETCH(bool, save);
    QFETCH(QString, savedPassword);
    QFETCH(bool, loggedIn);
    QFETCH(int, result);

    QVERIFY(::rememberPassword(savedPassword));
    writeGlobal(QStringLiteral("Login/AutoLogin"), autoLogin);
    writeGlobal(QStringLiteral("Login/AutoLoginTemp"), autoLoginTemp ? 1 : 0);
    writeGlobal(QStringLiteral("Login/Save"), save);
    writeGlobal(QStringLiteral("Login/User"), kGuard);
    // init() loaded the settings before these values were written, so they have to be loaded
    // again.
    loadGlobalSettings();

    CLoginDlg dlg;
    dlg.setIdentifyMode(true);
    QCOMPARE(dlg.logInAutomatically(), loggedIn);
    QCOMPARE(dlg.loginResult(), result);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(g_currentUser, loggedIn ? kGuard : QStringLiteral("admin"));
    // What the dialog shows when it is run after all.
    QCOMPARE(userEdit(dlg)->text(), kGuard);
    // Without "Save" the field stays empty although a password was stored above: the setting
    // decides, not the presence of a password.
    QCOMPARE(passwordEdit(dlg)->text(), save ? savedPassword : QString());
    QCOMPARE(saveCheck(dlg)->isChecked(), save);
    // The temporary setting serves a single start; if it stayed at 1, later starts would log in
    // silently too.
    if (loggedIn)
        QCOMPARE(global(QStringLiteral("Login/AutoLoginTemp")).toInt(), 0);
}

void LoginDlgTest::rememberPassword_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("remembered") << true;
    QTest::newRow("not remembered") << false;
}

// Follows one password through several dialogs: the first stores it, the second finds it filled in
// and keeps or drops it, and the third shows what is left. Each is built after the one before has
// accepted, so whatever it shows comes from the stored state.
void LoginDlgTest::rememberPassword()
{
    QFETCH(bool, remember);
    // A password remembered by an earlier login.
    {
        CLoginDlg first;
        userEdit(first)->setText(kGuard);
        passwordEdit(first)->setText(kGuardPassword);
        saveCheck(first)->setChecked(true);
        // Called directly, without showing the dialog; accept() sets result() all the same.
        first.onAccept();
        QCOMPARE(first.result(), int(QDialog::Accepted));
    }
    {
        CLoginDlg second;
        QCOMPARE(passwordEdit(second)->text(), kGuardPassword);
        saveCheck(second)->setChecked(remember);
        second.onAccept();
        QCOMPARE(second.result(), int(QDialog::Accepted));
    }

    QCOMPARE(global(QStringLiteral("Login/Save")).toBool(), remember);
    const QString stored = global(QStringLiteral("Login/Password")).toString();
    // Never in clear; gone once the user no longer wants it remembered.
    QVERIFY(!stored.contains(kGuardPassword));
    QCOMPARE(stored.isEmpty(), !remember);
    // The raw bytes are searched as well, so that the password is not found in clear under some
    // other key either.
    QFile file(m_programDir->filePath(QStringLiteral("Config.ini")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains(kGuardPassword.toUtf8()));

    CLoginDlg next;
    QCOMPARE(userEdit(next)->text(), kGuard);
    QCOMPARE(saveCheck(next)->isChecked(), remember);
    QCOMPARE(passwordEdit(next)->text(), remember ? kGuardPassword : QString());

    // Identification at close asks for the password itself, remembered or not.
    CLoginDlg identify;
    identify.setIdentifyMode(false);
    QCOMPARE(userEdit(identify)->text(), kGuard);
    QCOMPARE(passwordEdit(identify)->text(), QString());
    // The empty field is submitted as it is: the refusal shows that the remembered password is not
    // quietly used in its place.
    identify.onAccept();
    QCOMPARE(identify.result(), int(QDialog::Rejected));
    QCOMPARE(toast(), kWrongPassword);
}

// Starts from a password stored under the legacy key, logs in automatically, and checks that this
// login alone has stored it again under the current key. A second start then has to work from the
// new text.
void LoginDlgTest::passwordUnderTheOldKeyLogsInOnceThenIsStoredUnderTheNew()
{
    // What an earlier version left: the password under the key it built in.
    QString oldHex;
    QVERIFY(PasswordCipher(PasswordCipher::legacyKey()).encryptToHex(kGuardPassword, &oldHex));
    writeGlobal(QStringLiteral("Login/AutoLogin"), true);
    writeGlobal(QStringLiteral("Login/Save"), true);
    writeGlobal(QStringLiteral("Login/User"), kGuard);
    writeGlobal(QStringLiteral("Login/Password"), oldHex);
    loadGlobalSettings();
    {
        CLoginDlg dlg;
        dlg.setIdentifyMode(true);
        QVERIFY(dlg.logInAutomatically());
        QCOMPARE(g_currentUser, kGuard);
    }
    const QString stored = global(QStringLiteral("Login/Password")).toString();
    QVERIFY(stored != oldHex);
    QString back;
    // Decrypting with the wrong key still reports success here and merely gives other text.
    // Success alone therefore does not tell which key was used, and the decrypted text has to be
    // compared.
    QVERIFY(PasswordCipher(PasswordCipher::legacyKey()).decryptFromHex(stored, &back));
    QVERIFY(back != kGuardPassword);
    QVERIFY(PasswordCipher(rememberedPasswordKey()).decryptFromHex(stored, &back));
    QCOMPARE(back, kGuardPassword);

    // The next start logs in with the password under the new key.
    CClient::Uninstance();
    CClient::Instance();
    g_currentUser = QStringLiteral("admin");
    CLoginDlg next;
    next.setIdentifyMode(true);
    QVERIFY(next.logInAutomatically());
    QCOMPARE(g_currentUser, kGuard);
    // Once under the current key, the stored text is left exactly as it was by a further login.
    QCOMPARE(global(QStringLiteral("Login/Password")).toString(), stored);
}

void LoginDlgTest::userSettingsAfterLogin_data()
{
    QTest::addColumn<QVariantMap>("settings"); // the user's own Config.ini
    QTest::addColumn<int>("wndNum");
    QTest::addColumn<int>("rebootDay");
    QTest::addColumn<int>("rebootTime");
    QTest::addColumn<int>("revise");
    QTest::addColumn<int>("reviseTime");

    // The defaults: 4 windows, restart day 0, and a restart time of 3 * 3600 = 10800 seconds after
    // midnight, which is 03:00.
    QTest::newRow("nothing set: defaults") << QVariantMap{} << 4 << 0 << 3 * 3600 << 1 << 0;
    // Times are seconds after midnight: 9000 = 2 * 3600 + 1800, which is 02:30. Day 7 stands for
    // Sunday, and the next row uses 8 for every day.
    QTest::newRow("36 windows, restart Sundays 02:30, sync off")
        << QVariantMap{{"Local/WndNum", 36},
                       {"Local/reboot", 7},
                       {"Local/retime", 9000},
                       {"Local/revise", 0},
                       {"Local/revisetime", 3600}}
        << 36 << 7 << 9000 << 0 << 3600;
    // A window count that is not accepted falls back to 4 instead of the nearest allowed one: 37
    // does not become 36.
    QTest::newRow("37 windows read as 4, restart every day")
        << QVariantMap{{"Local/WndNum", 37}, {"Local/reboot", 8}} << 4 << 8 << 3 * 3600 << 1 << 0;
    QTest::newRow("2 windows read as 4")
        << QVariantMap{{"Local/WndNum", 2}} << 4 << 0 << 3 * 3600 << 1 << 0;
}

void LoginDlgTest::userSettingsAfterLogin()
{
    QFETCH(QVariantMap, settings);
    QFETCH(int, wndNum);
    QFETCH(int, rebootDay);
    QFETCH(int, rebootTime);
    QFETCH(int, revise);
    QFETCH(int, reviseTime);

    // The admin's settings must not be the ones read.
    writeUser(QStringLiteral("admin"), QStringLiteral("Local/reboot"), 3);
    // The administrator's 3 and 9 are expected in none of the rows, so reading the wrong user's
    // file would show.
    writeUser(QStringLiteral("admin"), QStringLiteral("Local/WndNum"), 9);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        writeUser(kGuard, it.key(), it.value());
    // No row expects -1, so even the defaults must have been put there by the login and cannot be
    // left over from an earlier row.
    g_rebootDay = -1;
    g_rebootTime = -1;

    CLoginDlg dlg;
    userEdit(dlg)->setText(kGuard);
    passwordEdit(dlg)->setText(kGuardPassword);
    dlg.onAccept();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(g_wndNum, wndNum);
    QCOMPARE(g_rebootDay.load(), rebootDay);
    QCOMPARE(g_rebootTime.load(), rebootTime);
    QCOMPARE(g_deviceTimeRevise.load(), revise);
    QCOMPARE(g_deviceTimeReviseTime.load(), reviseTime);
}

QTEST_MAIN(LoginDlgTest)
#include "tst_logindlg.moc"
