// The client's own users: the first-run account, login, rights by type, and
// no password in any record handed out nor in the store in the clear.
#include "TelvoTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cstring>

// Checks the account functions of the library through its C interface, by result codes, by the
// records handed out and by searching the store's files. Qt Test calls init() before and cleanup()
// after each test function and each data row, so a test meets a newly made environment and a
// library just started with nobody logged in. The tests log in as "admin" with the empty password
// to create accounts, then log in as another user or restart the library, which ends the login but
// keeps the accounts. A method ending in _data fills the table whose rows the method of the same
// name reads with QFETCH.
class TelvoUsersTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void firstRunOffersAdministrator();
    void login_data();
    void login();
    void rightsByType_data();
    void rightsByType();
    void noPasswordLeavesTheLibrary();
    void editingKeepsOrReplacesThePassword();
    void accountsAreManaged();
    void onlyTheAdministratorManagesAccounts_data();
    void onlyTheAdministratorManagesAccounts();
    void namesThatPassForAnotherAreRefused_data();
    void namesThatPassForAnotherAreRefused();
    void renamingToTheOwnNameInOtherCase();

private:
    // Adds a user as the administrator, then starts the library again, so that
    // nobody is logged in.
    static void addUserWithNobodyLoggedIn(const char* name, const char* password, int mask);
    // Has to exist before Telvo_Client_Init() and to outlast Telvo_Client_UnInit(), as the store's
    // files lie in its dataDir().
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void TelvoUsersTest::init()
{
    // A new environment for each run, so accounts added by one test or row do not meet those of
    // the next; several rows add the same names again.
    m_env = std::make_unique<TelvoTestEnvironment>();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

// Runs after a failed test too, where a QCOMPARE has returned early, so the library is ended
// whichever way the test went.
void TelvoUsersTest::cleanup()
{
    // The library ends before its environment goes, not the other way round.
    Telvo_Client_UnInit();
    m_env.reset();
}

// The QCOMPARE and QVERIFY in here return from this helper only: after a failure the calling test
// is marked as failed but still runs on.
void TelvoUsersTest::addUserWithNobodyLoggedIn(const char* name, const char* password, int mask)
{
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QVERIFY(Telvo_Client_AddUser(name, password, mask) > 0);
    // The restart is what ends the administrator's login; the new account is read back from the
    // store.
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void TelvoUsersTest::firstRunOffersAdministrator()
{
    Telvo_UserInfo user = {};
    // Before a login there is no user to hand out, and the next line shows that no right is held
    // then either.
    QCOMPARE(Telvo_Client_GetLoginedUser(&user), int(TELVO_ERR_FAILED));
    QCOMPARE(Telvo_Client_GetUserRightByType(TELVO_RIGHT_MONITOR), 0);
    // The login dialog's defaults: user "admin", empty password.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetLoginedUser(&user), int(TELVO_OK));
    QCOMPARE(QByteArray(user.userName), QByteArray("admin"));
    QCOMPARE(user.userKind, 0);
    // One bit for each right, from bit 0 up: with a count of 4, say, the mask would be 10000
    // binary less 1, that is 1111 or 15.
    QCOMPARE(user.rightMask, (1 << TELVO_RIGHT_COUNT) - 1);
    QCOMPARE(Telvo_Client_GetFirstUser(&user), int(TELVO_OK));
    // The walk that GetFirstUser began ends after one record, so the administrator is the sole
    // account of a first run.
    QCOMPARE(Telvo_Client_GetNextUser(&user), int(TELVO_ERR_FAILED));
}

// The rows are tried against one account, "guard" with the password "Nacht-7", which login()
// creates.
void TelvoUsersTest::login_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("result");
    QTest::newRow("right password")
        << QByteArray("guard") << QByteArray("Nacht-7") << int(TELVO_OK);
    // Differs from the right one only in the case of its first letter, so passwords must be
    // compared with case.
    QTest::newRow("wrong password")
        << QByteArray("guard") << QByteArray("nacht-7") << int(TELVO_ERR_INVALID_PASSWORD);
    QTest::newRow("empty password for a set one")
        << QByteArray("guard") << QByteArray("") << int(TELVO_ERR_INVALID_PASSWORD);
    QTest::newRow("unknown user") << QByteArray("ghost") << QByteArray("Nacht-7")
                                  << int(TELVO_ERR_USER_NOT_EXIST);
    // Login wants the exact name, so "Guard" is an unknown user here, although it could not be
    // added as a new account beside "guard".
    QTest::newRow("name differs in case")
        << QByteArray("Guard") << QByteArray("Nacht-7") << int(TELVO_ERR_USER_NOT_EXIST);
}

void TelvoUsersTest::login()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, password);
    QFETCH(int, result);
    addUserWithNobodyLoggedIn("guard", "Nacht-7", 0x3FFFF);
    QCOMPARE(Telvo_Client_UserLogin(name.constData(), password.constData(), 0), result);
    Telvo_UserInfo user = {};
    // Asks the library itself who is logged in instead of trusting the login's result; a refused
    // login must leave nobody, as the helper left nobody.
    const bool loggedIn = Telvo_Client_GetLoginedUser(&user) == TELVO_OK;
    QCOMPARE(loggedIn, result == TELVO_OK);
    // Checking only (mode 1) never changes who is logged in.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 1), int(TELVO_OK));
    // In the rows with a refused login this is the telling case: the administrator's password has
    // just been checked with success, and still nobody may be logged in.
    QCOMPARE(Telvo_Client_GetLoginedUser(&user) == TELVO_OK, loggedIn);
}

// Right number n is held when bit n of the account's mask is set, and the answer is 1 or 0 rather
// than a result code.
void TelvoUsersTest::rightsByType_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("held");
    QTest::newRow("new account holds monitor") << 0x3FFFF << int(TELVO_RIGHT_MONITOR) << 1;
    QTest::newRow("new account holds round robin") << 0x3FFFF << int(TELVO_RIGHT_ROUND_ROBIN) << 1;
    // 1 << 13 is 0x2000, a mask with the round robin bit alone.
    QTest::newRow("only round robin: no playback") << (1 << 13) << int(TELVO_RIGHT_PLAYBACK) << 0;
    QTest::newRow("only round robin: round robin")
        << (1 << 13) << int(TELVO_RIGHT_ROUND_ROBIN) << 1;
    // Clearing bit 6 (0x40) from 0x3FFF leaves 0x3FBF; the next row makes sure that another right
    // is untouched by it.
    QTest::newRow("all but device config")
        << (0x3FFF & ~(1 << 6)) << int(TELVO_RIGHT_DEVICE_CONFIG) << 0;
    QTest::newRow("all but device config: modify ip")
        << (0x3FFF & ~(1 << 6)) << int(TELVO_RIGHT_MODIFY_IP) << 1;
    QTest::newRow("no rights: record") << 0 << int(TELVO_RIGHT_RECORD) << 0;
    // The rights are numbered from 0, so the count itself is one past the last of them and must be
    // answered as not held.
    QTest::newRow("right number out of range") << 0x3FFFF << int(TELVO_RIGHT_COUNT) << 0;
    // Shifting by a negative number is undefined in C++, so such a right has to be turned down
    // before it reaches a shift.
    QTest::newRow("negative right number") << 0x3FFFF << -1 << 0;
}

void TelvoUsersTest::rightsByType()
{
    QFETCH(int, mask);
    QFETCH(int, right);
    QFETCH(int, held);
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QVERIFY(Telvo_Client_AddUser("viewer", "pw", mask) > 0);
    // The login replaces the administrator's without a logout between them. It is needed because
    // the rights asked for are those of the user logged in, and the administrator holds them all.
    QCOMPARE(Telvo_Client_UserLogin("viewer", "pw", 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetUserRightByType(right), held);
}

void TelvoUsersTest::noPasswordLeavesTheLibrary()
{
    // Long and unusual, so that finding it in a database file can hardly be chance.
    const QByteArray secret = "Zebra-Mondschein-4711";
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    const int id = Telvo_Client_AddUser("operator", secret.constData(), 0x3FFFF);
    QVERIFY(id > 0);
    QCOMPARE(Telvo_Client_UserLogin("operator", secret.constData(), 0), int(TELVO_OK));

    Telvo_UserInfo user;
    // Filled with 0x55 so that zeros found later were written by the library and were not there
    // before the call.
    std::memset(&user, 0x55, sizeof(user));
    QCOMPARE(Telvo_Client_GetUserInfoByName("operator", &user), int(TELVO_OK));
    QCOMPARE(user.userId, id);
    // Accounts that are added have kind 1; the administrator of the first run has kind 0.
    QCOMPARE(user.userKind, 1);
    QCOMPARE(user.rightMask, 0x3FFFF);
    // The whole field must be zero, not just its first byte: password bytes left behind a leading
    // zero would still be handed out.
    QVERIFY(std::all_of(std::begin(user.password), std::end(user.password),
                        [](char c) { return c == 0; }));
    std::memset(&user, 0x55, sizeof(user));
    QCOMPARE(Telvo_Client_GetLoginedUser(&user), int(TELVO_OK));
    QCOMPARE(user.password[0], '\0');
    std::memset(&user, 0, sizeof(user));
    // The library keeps the place of the walk between the calls, and a result that is not positive
    // ends it.
    for (int r = Telvo_Client_GetFirstUser(&user); r > 0; r = Telvo_Client_GetNextUser(&user))
        QCOMPARE(user.password[0], '\0');

    // Nowhere in the store's files, the write-ahead log included.
    Telvo_Client_UnInit();
    // Searched only after the library has ended, so that what it writes while closing is searched
    // as well.
    const QDir dir(m_env->dataDir());
    int files = 0;
    // The trailing star also takes in side files whose names add something to that of the
    // database.
    for (const QString& name : dir.entryList({"TelvoUsers.db*"}, QDir::Files)) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains(secret), qPrintable(name));
        ++files;
    }
    // Without this the test would pass having searched nothing, for instance if the store's file
    // got another name.
    QVERIFY(files >= 1);
    // Started again so that cleanup() finds a running library to end.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void TelvoUsersTest::editingKeepsOrReplacesThePassword()
{
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QVERIFY(Telvo_Client_AddUser("clerk", "first", 0x3FFFF) > 0);
    // The rights page passes no password: rights change, password stays.
    QCOMPARE(Telvo_Client_EditUser("clerk", "clerk", nullptr, 0x3), int(TELVO_OK));
    // Shows that the old password still holds, and makes clerk the user whose rights the next two
    // lines ask for.
    QCOMPARE(Telvo_Client_UserLogin("clerk", "first", 0), int(TELVO_OK));
    // The mask 0x3 leaves bits 0 and 1, so playback stays while PTZ, held under 0x3FFFF, is gone.
    QCOMPARE(Telvo_Client_GetUserRightByType(TELVO_RIGHT_PTZ), 0);
    QCOMPARE(Telvo_Client_GetUserRightByType(TELVO_RIGHT_PLAYBACK), 1);
    // The password page passes the new one.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_EditUser("clerk", "clerk", "second", 0x3), int(TELVO_OK));
    // Mode 1 checks the password without logging in; the administrator stays logged in, which the
    // edits below need.
    QCOMPARE(Telvo_Client_UserLogin("clerk", "first", 1), int(TELVO_ERR_INVALID_PASSWORD));
    QCOMPARE(Telvo_Client_UserLogin("clerk", "second", 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_EditUser("nobody", "nobody", "x", 0), int(TELVO_ERR_USER_NOT_EXIST));
    // Renaming to a name already taken is refused as a wrong parameter, not as a missing user.
    QCOMPARE(Telvo_Client_EditUser("clerk", "admin", nullptr, 0), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoUsersTest::accountsAreManaged()
{
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    // The answer is 1 or 0, not a result code.
    QCOMPARE(Telvo_Client_CheckUserExist("night"), 0);
    const int id = Telvo_Client_AddUser("night", "", 0x3FFFF);
    QVERIFY(id > 0);
    QCOMPARE(Telvo_Client_CheckUserExist("night"), 1);
    QCOMPARE(Telvo_Client_AddUser("night", "x", 0), int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(Telvo_Client_AddUser("", "x", 0), int(TELVO_ERR_INVALID_PARAM));
    // 64 characters are well over the 31 a name may have. The temporary array lives until the call
    // has returned.
    QCOMPARE(Telvo_Client_AddUser(QByteArray(64, 'n').constData(), "x", 0),
             int(TELVO_ERR_INVALID_PARAM));
    // An empty password is a password like any other.
    QCOMPARE(Telvo_Client_UserLogin("night", "", 0), int(TELVO_OK));
    QCOMPARE(Telvo_Client_AddDeviceToUser("night", 4711), int(TELVO_ERR_DEVICE_NOT_EXIST));
    // The administrator stays; others go.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    // Refused even to the administrator, and with another code than the missing permission other
    // users get.
    QCOMPARE(Telvo_Client_RemoveUser("admin"), int(TELVO_ERR_FAILED));
    QCOMPARE(Telvo_Client_RemoveUser("night"), int(TELVO_OK));
    QCOMPARE(Telvo_Client_CheckUserExist("night"), 0);
    // Users survive a restart of the library.
    QVERIFY(Telvo_Client_AddUser("day", "sun", 1) > 0);
    // The restart ends the login, so the one that follows can succeed only with the name and
    // password read from the store.
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    QCOMPARE(Telvo_Client_UserLogin("day", "sun", 0), int(TELVO_OK));
}

void TelvoUsersTest::onlyTheAdministratorManagesAccounts_data()
{
    QTest::addColumn<QByteArray>("loggedIn"); // empty: nobody
    QTest::newRow("nobody logged in") << QByteArray();
    // The deputy's mask has the bits of every right set, which must not be enough: managing
    // accounts depends on being the administrator, not on a right.
    QTest::newRow("an account holding every right") << QByteArray("deputy");
}

void TelvoUsersTest::onlyTheAdministratorManagesAccounts()
{
    QFETCH(QByteArray, loggedIn);
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    // Both accounts have to be made now, while the administrator is logged in; after the restart
    // below nobody may add them.
    QVERIFY(Telvo_Client_AddUser("deputy", "d", 0x3FFFF) > 0);
    QVERIFY(Telvo_Client_AddUser("clerk", "c", 0x3) > 0);
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    if (!loggedIn.isEmpty())
        QCOMPARE(Telvo_Client_UserLogin(loggedIn.constData(), "d", 0), int(TELVO_OK));

    QCOMPARE(Telvo_Client_AddUser("intruder", "x", 0x3FFF), int(TELVO_ERR_PERMISSION_DENIED));
    // Changing rights and changing the password are tried apart, as either could be let through
    // without the other.
    QCOMPARE(Telvo_Client_EditUser("clerk", "clerk", nullptr, 0x3FFF),
             int(TELVO_ERR_PERMISSION_DENIED));
    QCOMPARE(Telvo_Client_EditUser("clerk", "clerk", "new", 0x3), int(TELVO_ERR_PERMISSION_DENIED));
    QCOMPARE(Telvo_Client_RemoveUser("clerk"), int(TELVO_ERR_PERMISSION_DENIED));
    // Nothing changed.
    QCOMPARE(Telvo_Client_CheckUserExist("intruder"), 0);
    Telvo_UserInfo clerk = {};
    // Reading a record needs no administrator, so this works in both rows.
    QCOMPARE(Telvo_Client_GetUserInfoByName("clerk", &clerk), int(TELVO_OK));
    QCOMPARE(clerk.rightMask, 0x3);
    // The old password still fits, so the refused edit to "new" left nothing behind.
    QCOMPARE(Telvo_Client_UserLogin("clerk", "c", 1), int(TELVO_OK));
}

void TelvoUsersTest::namesThatPassForAnotherAreRefused_data()
{
    // Plain literals in the rows become QString, as QTestData takes a const char* that way; names
    // with other characters need QStringLiteral.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Stays empty for a name refused because of a character in it or its length, even when it
    // would look like "admin".
    QTest::addColumn<QString>("resembles"); // the user a refused name looks like, if any

    // Beside the accounts "admin" and "Müller".
    QTest::newRow("only a space") << " " << false << "";
    QTest::newRow("trailing space") << "admin " << false << "";
    QTest::newRow("leading space") << " admin" << false << "";
    QTest::newRow("no-break space at the end") << QStringLiteral("admin\u00A0") << false << "";
    // Login tells case apart, so this would be a second account that differs from the
    // administrator's by case alone.
    QTest::newRow("upper case") << "ADMIN" << false << "admin";
    QTest::newRow("capital first letter") << "Admin" << false << "admin";
    // U+00DC and U+00FC are a pair that folding only A to Z would miss.
    QTest::newRow("non-ASCII upper case")
        << QStringLiteral("M\u00DCLLER") << false << QStringLiteral("M\u00FCller");
    // Characters that steer the writing direction are refused at the end, at the start and in the
    // middle of a name.
    QTest::newRow("right-to-left override") << QStringLiteral("nimda\u202E") << false << "";
    QTest::newRow("right-to-left mark") << QStringLiteral("\u200Fadmin2") << false << "";
    QTest::newRow("directional isolate") << QStringLiteral("ad\u2066min2") << false << "";
    // U+0085 lies above ASCII, so a test for codes below 0x20 would let it pass.
    QTest::newRow("C1 control") << QStringLiteral("admin\u0085") << false << "";
    QTest::newRow("tab") << "ad\tmin2" << false << "";
    // Characters that show nothing where they stand.
    QTest::newRow("zero-width space") << QStringLiteral("ad\u200Bmin") << false << "";
    QTest::newRow("soft hyphen") << QStringLiteral("ad\u00ADmin") << false << "";
    QTest::newRow("zero-width joiner") << QStringLiteral("ad\u200Dmin") << false << "";
    QTest::newRow("word joiner first") << QStringLiteral("\u2060admin") << false << "";
    QTest::newRow("zero-width no-break space") << QStringLiteral("ad\uFEFFmin") << false << "";
    // Unicode classes this one as a letter, though it shows as blank, so asking whether a
    // character is a letter does not catch it.
    QTest::newRow("Hangul filler") << QStringLiteral("admin\u3164") << false << "";
    QTest::newRow("variation selector") << QStringLiteral("admin\uFE0F") << false << "";
    QTest::newRow("combining grapheme joiner") << QStringLiteral("ad\u034Fmin") << false << "";
    QTest::newRow("line separator") << QStringLiteral("ad\u2028min") << false << "";
    // Names that read as another's.
    QTest::newRow("fullwidth letters")
        << QStringLiteral("\uFF41\uFF44\uFF4D\uFF49\uFF4E") << false << "admin";
    QTest::newRow("Cyrillic i") << QStringLiteral("adm\u0456n") << false << "admin";
    // Needs both steps together: the Cyrillic letter taken for a Latin A, and the case folded.
    QTest::newRow("Cyrillic a, upper case") << QStringLiteral("\u0410DMIN") << false << "admin";
    QTest::newRow("Cyrillic e in another name")
        << QStringLiteral("M\u00FCll\u0435r") << false << QStringLiteral("M\u00FCller");
    // The letter u followed by U+0308 is the same text to Unicode as the single U+00FC, but other
    // bytes in UTF-8.
    QTest::newRow("u with a combining diaeresis")
        << QStringLiteral("Mu\u0308ller") << false << QStringLiteral("M\u00FCller");
    // Names of one script, and others that look like none.
    QTest::newRow("space inside") << "night shift" << true << "";
    QTest::newRow("longer name") << "administrator" << true << "";
    QTest::newRow("non-ASCII, not a look-alike") << QStringLiteral("M\u00FCller2") << true << "";
    QTest::newRow("Greek") << QStringLiteral(
                                  "\u0391\u03BB\u03AD\u03BE\u03B1\u03BD\u03B4\u03C1\u03BF\u03C2")
                           << true << "";
    QTest::newRow("Cyrillic") << QStringLiteral("\u0414\u043C\u0438\u0442\u0440\u0438\u0439")
                              << true << "";
    QTest::newRow("Chinese") << QStringLiteral("\u7BA1\u7406\u5458") << true << "";
    QTest::newRow("Japanese") << QStringLiteral("\u5C71\u7530\u3055\u3093") << true << "";
    QTest::newRow("Korean") << QStringLiteral("\uAD00\uB9AC\uC790") << true << "";
    // At most 31 characters, however many bytes each takes.
    QTest::newRow("31 characters") << QString(31, QLatin1Char('n')) << true << "";
    QTest::newRow("32 characters") << QString(32, QLatin1Char('n')) << false << "";
    // U+00F1 takes two bytes in UTF-8, so this name has 62 bytes; a limit counted in bytes would
    // refuse it.
    QTest::newRow("31 two-byte characters: counted as characters")
        << QString(31, QChar(0x00F1)) << true << "";
}

void TelvoUsersTest::namesThatPassForAnotherAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(QString, resembles);
    // The C interface takes UTF-8. The bytes are kept in a variable so that constData() stays
    // valid for the calls below.
    const QByteArray utf8 = name.toUtf8();

    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QVERIFY(Telvo_Client_AddUser(QStringLiteral("M\u00FCller").toUtf8().constData(), "m", 1) > 0);
    QVERIFY(Telvo_Client_AddUser("clerk", "c", 1) > 0);

    // Asked first, as the account page asks: the answer names the user it looks like.
    char resembled[sizeof(Telvo_UserInfo::userName)];
    // Filled with x and no terminating zero, so the library has to write the answer even when that
    // is the empty string.
    std::memset(resembled, 'x', sizeof resembled);
    // Has to come before the name is added, as afterwards it would be a name already taken.
    QCOMPARE(Telvo_Client_CheckUserName(utf8.constData(), resembled, sizeof resembled),
             accepted ? int(TELVO_OK) : int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(QString::fromUtf8(resembled), resembles);

    // As a new account and as a new name of another one.
    const int added = Telvo_Client_AddUser(utf8.constData(), "x", 1);
    QCOMPARE(added > 0, accepted);
    if (!accepted)
        QCOMPARE(added, int(TELVO_ERR_INVALID_PARAM));
    // An accepted name is freed again, or the rename below would be refused as a duplicate.
    if (accepted)
        QCOMPARE(Telvo_Client_RemoveUser(utf8.constData()), int(TELVO_OK));
    const int renamed = Telvo_Client_EditUser("clerk", utf8.constData(), nullptr, 1);
    QCOMPARE(renamed == TELVO_OK, accepted);
    // After an accepted rename the old name is gone; after a refused one clerk is still there.
    QCOMPARE(Telvo_Client_CheckUserExist("clerk"), accepted ? 0 : 1);
    // Existence is asked for the exact name: "ADMIN" is answered 0 although "admin" exists.
    QCOMPARE(Telvo_Client_CheckUserExist(utf8.constData()), accepted ? 1 : 0);
}

// The check for look-alikes must leave out the account being renamed; compared with itself,
// "Clerk" would be refused just as "Admin" is beside "admin".
void TelvoUsersTest::renamingToTheOwnNameInOtherCase()
{
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    QVERIFY(Telvo_Client_AddUser("clerk", "c", 1) > 0);
    QCOMPARE(Telvo_Client_EditUser("clerk", "Clerk", nullptr, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_CheckUserExist("Clerk"), 1);
    // The null password of the rename kept the old one, which now goes with the new spelling.
    QCOMPARE(Telvo_Client_UserLogin("Clerk", "c", 1), int(TELVO_OK));
}

// Nothing here opens a window, so the test needs no display.
QTEST_GUILESS_MAIN(TelvoUsersTest)
#include "tst_telvousers.moc"
