// The Account tab against the real library: the order of the checks of adding,
// changing a password and deleting (message and log entry), a store that refuses the
// write (the library answers 0), the user-name rules (a name with an invisible character,
// or one that looks like another user's, is refused with that user's name), and no
// password in clear anywhere the program or the library writes.
#include "BoxAnswerer.h"
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"
#include "StoreRefusal.h"

#include "localsettings/CAccountModifyInfo.h"
#include "localsettings/CAccountSettings.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using telvo::LogCode;

namespace {

// Fills in the Account tab's fields, clicks its buttons, and compares the message, the log entry
// and the library's user store after each row. One fixture and one page serve the whole run, so
// the tests depend on their order: add creates alice and bob, modify changes alice's password from
// secret1 to secret9, and deleteUser needs that password to remove her. The bad-name test then
// edits bob, and the search for clear passwords comes last, when the others have left their
// traces. A row run by itself may lack the user it expects.
bool userExists(const QString& name)
{
    return Telvo_Client_CheckUserExist(name.toUtf8().constData()) != 0;
}

} // namespace

class AccountSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void add_data();
    void add();
    void modify_data();
    void modify();
    void deleteUser_data();
    void deleteUser();
    void libraryRefusesBadNames_data();
    void libraryRefusesBadNames();
    void noPasswordInClear();

private:
    CAccountModifyInfo* showModifyPage(const QString& user);

    MainFrameFixture m_fixture{1, 4};
    // Declared after the fixture, so the page is destroyed before it.
    std::unique_ptr<CAccountSettings> m_page;
};

// Runs once, before the first test; if it fails, Qt Test skips the others. The tests below pick
// the tabs by index: 0 adds a user and 1 modifies or deletes one.
void AccountSettingsTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_page = std::make_unique<CAccountSettings>();
    m_page->show();
    QCOMPARE(m_page->tabs()->count(), 3);
    QCOMPARE(m_page->tabs()->tabText(2), QStringLiteral("ModifyRight"));
}

// Several rows break more than one rule at once, and the message expected tells which check comes
// first. The row order matters too: alice has to be added before the rows that repeat or imitate
// her name.
void AccountSettingsTest::add_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("repeated");
    QTest::addColumn<QString>("message");
    // Whether the user exists after the click, not whether this row added it: the row for an
    // existing name expects true although the page refuses it.
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("storeRefuses"); // the library's user store takes no write
    // The passwords differ as well, so this message shows that the name is checked before them.
    QTest::newRow("empty name first") << ""
                                      << "a"
                                      << "b"
                                      << "username is empty!" << false << false;
    QTest::newRow("bad name before the passwords")
        << "../x"
        << "a"
        << "b"
        << "A user name may not begin with a dot!" << false << false;
    QTest::newRow("slash") << "a/b"
                           << "p"
                           << "p"
                           << "A user name may not hold \"/\", \"\\\" or control characters!"
                           << false << false;
    QTest::newRow("passwords differ") << "alice"
                                      << "secret1"
                                      << "secret2"
                                      << "Two passwords do not match!" << false << false;
    // The input is valid, so the refusal can only come from the store. The user must not exist
    // afterwards.
    QTest::newRow("the store refuses the user: 0 is no success")
        << "carol"
        << "c1"
        << "c1"
        << "Add User error!" << false << true;
    QTest::newRow("added") << "alice"
                           << "secret1"
                           << "secret1"
                           << "Add User ok!" << true << false;
    QTest::newRow("exists") << "alice"
                            << "x"
                            << "x"
                            << "This UserName is Exist!" << true << false;
    // This account is not deleted later; libraryRefusesBadNames needs it as the user to edit.
    QTest::newRow("empty passwords pass") << "bob"
                                          << ""
                                          << ""
                                          << "Add User ok!" << true << false;
    // The library's rules: nothing invisible, and no name that passes for another's.
    const QString invisible = QStringLiteral(
        "A user name may not hold invisible or formatting characters, nor begin or end with a "
        "space!");
    // On screen this reads as admin, but the answer is the one about invisible characters, not the
    // one about a name that looks like another user's.
    QTest::newRow("a zero-width space in it") << QStringLiteral("ad\u200Bmin") << "p"
                                              << "p" << invisible << false << false;
    QTest::newRow("a space at the end") << "carol "
                                        << "p"
                                        << "p" << invisible << false << false;
    // U+0456 looks like the Latin i, so the name differs from admin in its bytes but not to the
    // eye.
    QTest::newRow("a Cyrillic i in admin")
        << QStringLiteral("adm\u0456n") << "p"
        << "p" << QStringLiteral("This user name looks like the user \"admin\": choose another!")
        << false << false;
    // Depends on the row that added alice: the message has to name the user that is imitated.
    QTest::newRow("alice in fullwidth letters")
        << QStringLiteral("\uFF41\uFF4C\uFF49\uFF43\uFF45") << "p"
        << "p" << QStringLiteral("This user name looks like the user \"alice\": choose another!")
        << false << false;
    // Letters outside Latin are no reason to refuse a name. This row and the two after it are
    // accepted because they resemble no existing user.
    QTest::newRow("a Greek name")
        << QStringLiteral("\u0391\u03BB\u03AD\u03BE\u03B1\u03BD\u03B4\u03C1\u03BF\u03C2") << "p"
        << "p"
        << "Add User ok!" << true << false;
    QTest::newRow("a Cyrillic name")
        << QStringLiteral("\u0414\u043C\u0438\u0442\u0440\u0438\u0439") << "p"
        << "p"
        << "Add User ok!" << true << false;
    QTest::newRow("a Chinese name") << QStringLiteral("\u7BA1\u7406\u5458") << "p"
                                    << "p"
                                    << "Add User ok!" << true << false;
}

// Fills the three fields, clicks Add and checks the message, the user store, the log and the
// fields in turn. The store refusal, where a row asks for one, lasts until the test function
// returns.
void AccountSettingsTest::add()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, repeated);
    QFETCH(QString, message);
    QFETCH(bool, added);
    QFETCH(bool, storeRefuses);
    std::unique_ptr<StoreRefusal> refusal;
    if (storeRefuses) {
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoUsers.db"),
                                                 QStringLiteral("users"));
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    m_page->tabs()->setCurrentIndex(0);
    child<QLineEdit>(m_page.get(), "lineEditNewUserName")->setText(name);
    child<QLineEdit>(m_page.get(), "lineEditNewPassword")->setText(password);
    child<QLineEdit>(m_page.get(), "lineEditRepeatNewPwd")->setText(repeated);
    child<QPushButton>(m_page.get(), "pushButtonAdd")->click();
    QCOMPARE(MainFrameFixture::toastText(), message);
    // An empty name is not looked up in the library; it simply counts as not existing.
    QCOMPARE(name.isEmpty() ? false : userExists(name), added);
    const bool ok = message == QLatin1String("Add User ok!");
    // A success is logged with result 1 and no reason, a refusal with result 0 and the same
    // message the user saw.
    QVERIFY(hasLogEntry(LogCode::AccountAdded, logText(LogCode::AccountAdded, ok ? 1 : 0, name,
                                                       ok ? QString() : message)));
    // Fields stay after a refusal and empty after an add.
    QCOMPARE(child<QLineEdit>(m_page.get(), "lineEditNewUserName")->text().isEmpty(),
             ok || name.isEmpty());
    if (ok) {
        Telvo_UserInfo user = {};
        CClient::Instance()->userInfoByName(name, user);
        // A user added from the page starts with all 14 rights. The mask drops any higher bits,
        // which this test makes no claim about.
        QCOMPARE(user.rightMask & 0x3FFF, 0x3FFF);
    }
}

// Opens the modify tab with the given user selected. Hiding the page first matters, since show()
// on a page already visible would not list the users again and a name added or deleted meanwhile
// would be out of date. A name not in the list gives index -1, which leaves nothing selected.
CAccountModifyInfo* AccountSettingsTest::showModifyPage(const QString& user)
{
    m_page->tabs()->setCurrentIndex(1);
    auto* page = m_page->findChild<CAccountModifyInfo*>();
    page->hide();
    page->show(); // each show lists the users again
    auto* combo = child<QComboBox>(page, "comboBoxUserName");
    combo->setCurrentIndex(combo->findText(user));
    return page;
}

// The rows run against the same account. Those before "changed" must leave secret1 in force, and
// the last one shows that it has stopped working.
void AccountSettingsTest::modify_data()
{
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("storeRefuses"); // the library's user store takes no write
    QTest::newRow("confirmation differs") << "secret1"
                                          << "n1"
                                          << "n2"
                                          << "Two passwords do not match!" << false;
    // The old password is wrong here too, so the message proves that the two are compared before
    // the old one is verified.
    QTest::newRow("same as old comes before the old check")
        << "wrong"
        << "wrong"
        << "wrong"
        << "Old passwords and New Passwords are the same password!" << false;
    QTest::newRow("wrong old password") << "wrong"
                                        << "n1"
                                        << "n1"
                                        << "Password Error!" << false;
    QTest::newRow("the store refuses the change: 0 is no success") << "secret1"
                                                                   << "n5"
                                                                   << "n5"
                                                                   << "Modify Info error!" << true;
    // deleteUser_data relies on this new password.
    QTest::newRow("changed") << "secret1"
                             << "secret9"
                             << "secret9"
                             << "Modify Info ok!" << false;
    QTest::newRow("old one no longer holds") << "secret1"
                                             << "n"
                                             << "n"
                                             << "Password Error!" << false;
}

void AccountSettingsTest::modify()
{
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(bool, storeRefuses);
    CAccountModifyInfo* page = showModifyPage(QStringLiteral("alice"));
    // Created after the page has loaded its user and before the click, so that only the change
    // itself meets the refusing store.
    std::unique_ptr<StoreRefusal> refusal;
    if (storeRefuses) {
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoUsers.db"),
                                                 QStringLiteral("users"));
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    child<QLineEdit>(page, "lineEditOldPassword")->setText(oldPassword);
    child<QLineEdit>(page, "lineEditUserPassword")->setText(newPassword);
    child<QLineEdit>(page, "lineEditConfirmPassword")->setText(confirm);
    child<QToolButton>(page, "toolButtonApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), message);
    const bool ok = message == QLatin1String("Modify Info ok!");
    QVERIFY(hasLogEntry(LogCode::AccountModified,
                        logText(LogCode::AccountModified, ok ? 1 : 0, QStringLiteral("alice"),
                                ok ? QString() : message)));
    // A login with the new password shows that it was really stored, which the message alone does
    // not.
    if (ok)
        QCOMPARE(CClient::Instance()->userLogin(QStringLiteral("alice"), newPassword, 1),
                 int(TELVO_OK));
    if (storeRefuses) {
        // Nothing changed: the fields and the old password stay.
        QCOMPARE(child<QLineEdit>(page, "lineEditUserPassword")->text(), newPassword);
        // Lifted before the login, so that the check of the old password runs against a store that
        // works normally again.
        refusal.reset();
        QCOMPARE(CClient::Instance()->userLogin(QStringLiteral("alice"), oldPassword, 1),
                 int(TELVO_OK));
    }
}

// The first three rows must each leave alice in place, because the next one needs her; only the
// last removes her.
void AccountSettingsTest::deleteUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message"); // empty: no message
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("storeRefuses"); // the library's user store takes no write
    // The password is checked before the question is asked, so the Yes prepared here is never
    // used.
    QTest::newRow("wrong password: no question")
        << "alice"
        << "nope" << int(QMessageBox::Yes) << "Password Error!" << false << false;
    QTest::newRow("answered No") << "alice"
                                 << "secret9" << int(QMessageBox::No) << "" << false << false;
    QTest::newRow("the store refuses the deletion (0)")
        << "alice"
        << "secret9" << int(QMessageBox::Yes) << "Delete User Failed!" << false << true;
    QTest::newRow("deleted") << "alice"
                             << "secret9" << int(QMessageBox::Yes) << "Delete User Ok!" << true
                             << false;
}

void AccountSettingsTest::deleteUser()
{
    QFETCH(QString, user);
    QFETCH(QString, oldPassword);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    QFETCH(bool, storeRefuses);
    CAccountModifyInfo* page = showModifyPage(user);
    QVERIFY(child<QToolButton>(page, "toolButtonDelete")->isEnabled());
    // Answering No expects an empty message, and a text left from an earlier row would look like
    // one from this click.
    MainFrameFixture::clearToast();
    // The log keeps the entries of the rows before, so the test counts what this click adds.
    const int entries = logTexts(LogCode::AccountDeleted).size();
    // Has to exist before the click: the question is modal and blocks click() until it is
    // answered, and the answerer's timer fires inside the box's own event loop.
    BoxAnswerer answerer{QMessageBox::StandardButton(answer)};
    child<QLineEdit>(page, "lineEditOldPassword")->setText(oldPassword);
    std::unique_ptr<StoreRefusal> refusal;
    if (storeRefuses) {
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoUsers.db"),
                                                 QStringLiteral("users"));
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    child<QToolButton>(page, "toolButtonDelete")->click();
    refusal.reset();
    // A wrong password must end the deletion before any question; every other row asks exactly
    // once.
    QCOMPARE(answerer.count(), message == QLatin1String("Password Error!") ? 0 : 1);
    QCOMPARE(MainFrameFixture::toastText(), message);
    QCOMPARE(userExists(user), !deleted);
    // Answering No is not logged. A wrong password, a store refusal and a deletion each add one
    // entry.
    QCOMPARE(logTexts(LogCode::AccountDeleted).size(), entries + (message.isEmpty() ? 0 : 1));
    // The administrator account cannot be deleted from the page.
    showModifyPage(QStringLiteral("admin"));
    QVERIFY(!child<QToolButton>(page, "toolButtonDelete")->isEnabled());
}

// These names go straight to the library as bytes, past the page and its own messages, so they
// show that the library itself holds to the rules.
void AccountSettingsTest::libraryRefusesBadNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("dot dot") << QByteArray("..");
    QTest::newRow("leading dot") << QByteArray(".x");
    QTest::newRow("slash") << QByteArray("a/b");
    QTest::newRow("backslash") << QByteArray("a\\b");
    QTest::newRow("control") << QByteArray("a\nb");
    // One byte pattern without any forbidden character, so only its length can be the reason for
    // the refusal.
    QTest::newRow("32 characters") << QByteArray(32, 'a');
}

void AccountSettingsTest::libraryRefusesBadNames()
{
    QFETCH(QByteArray, name);
    QCOMPARE(Telvo_Client_AddUser(name.constData(), "p", 0x3FFF), int(TELVO_ERR_INVALID_PARAM));
    // Renaming must obey the same rules as adding. The user edited exists, so the error comes from
    // the new name and not from a missing account.
    QCOMPARE(Telvo_Client_EditUser("bob", name.constData(), "p", 0x3FFF),
             int(TELVO_ERR_INVALID_PARAM));
}

// Searches for passwords long enough to be distinctive; one such as "p" would turn up in ordinary
// bytes. secret2 was only ever typed as a repetition that did not match, so finding it would mean
// that refused input was kept.
void AccountSettingsTest::noPasswordInClear()
{
    // Every password the rows above used, in the library's files and the log.
    const QList<QByteArray> passwords{"secret1", "secret9", "secret2"};
    for (const QString& text : MainFrameFixture::logTexts()) {
        for (const QByteArray& p : passwords)
            QVERIFY2(!text.toUtf8().contains(p), qPrintable(text));
    }
    QDirIterator it(qEnvironmentVariable("TELVO_DATA_DIR"), QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared as raw bytes, so the file's format does not matter.
        const QByteArray bytes = f.readAll();
        ++files;
        for (const QByteArray& p : passwords)
            QVERIFY2(!bytes.contains(p), qPrintable(f.fileName()));
    }
    // With an empty or wrong directory the loop would check nothing and the test would pass, so at
    // least one file must have been read.
    QVERIFY(files > 0);
}

QTEST_MAIN(AccountSettingsTest)
#include "tst_accountsettings.moc"
