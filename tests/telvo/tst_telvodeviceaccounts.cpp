// The emulated device's own accounts through the real library: each account
// operation against a state gives the device's result code and the state
// after; the table answered never holds a password; logins follow the
// accounts, also after a restart.
#include "TelvoTestHelpers.h"
#include "telvo/wire/UserTableLayout.h"

#include <QtTest>

using kova::wire::RecordView;
using namespace kova::layout;

namespace {

// Builds the account record used to add and delete users and, nested, to modify them. The buffer
// starts zeroed, so fields not written here go out as zeros.
QByteArray userBody(const QByteArray& name, const QByteArray& password, const QByteArray& group,
                    const QList<QByteArray>& rights = {"Monitor_01"})
{
    QByteArray b(UserAccount::size, '\0');
    // The view writes straight into the storage of b, so b must not be resized or reallocated
    // while r is in use.
    RecordView r(b.data(), size_t(b.size()));
    setName(r, UserAccount::userName, name.toStdString());
    setName(r, UserAccount::password, password.toStdString());
    setName(r, UserAccount::groupName, group.toStdString());
    // The count has to match the names written by the loop: the default list gives 1 and a single
    // name at right(0).
    r.setInteger(UserAccount::rightCount, rights.size());
    for (int i = 0; i < rights.size(); ++i)
        setName(r, UserAccount::right(i), rights[i].toStdString());
    r.setInteger(UserAccount::sharable, 1);
    return b;
}

// A group record with one right, used for adding, modifying and deleting groups.
QByteArray groupBody(const QByteArray& name)
{
    QByteArray b(UserGroup::size, '\0');
    RecordView r(b.data(), size_t(b.size()));
    setName(r, UserGroup::groupName, name.toStdString());
    r.setInteger(UserGroup::rightCount, 1);
    setName(r, UserGroup::right(0), "SysInfo");
    return b;
}

// The old name finds the account, the nested record says what it becomes. The nested password
// stays empty, and loginsFollowTheAccountsAcrossARestart expects the old password to work after
// such a change.
QByteArray modifyUserBody(const QByteArray& oldName, const QByteArray& newName,
                          const QByteArray& group)
{
    QByteArray b(UserChange::size, '\0');
    RecordView r(b.data(), size_t(b.size()));
    setName(r, UserChange::oldUserName, oldName.toStdString());
    // userBody returns exactly UserAccount::size bytes, so this overwrites in place and nothing
    // behind it moves.
    b.replace(UserChange::user, UserAccount::size, userBody(newName, "", group));
    return b.left(UserChange::sent); // what the client passes
}

// Same shape as the user change, an old name followed by the complete new record, but sent at its
// full size.
QByteArray modifyGroupBody(const QByteArray& oldName, const QByteArray& newName)
{
    QByteArray b(UserGroupChange::size, '\0');
    RecordView r(b.data(), size_t(b.size()));
    setName(r, UserGroupChange::oldGroupName, oldName.toStdString());
    b.replace(UserGroupChange::group, UserGroup::size, groupBody(newName));
    return b;
}

// The old password travels along because the device checks it before it accepts the new one.
QByteArray passwordBody(const QByteArray& user, const QByteArray& oldPw, const QByteArray& newPw)
{
    QByteArray b(PasswordChange::size, '\0');
    RecordView r(b.data(), size_t(b.size()));
    setName(r, PasswordChange::userName, user.toStdString());
    setName(r, PasswordChange::oldPassword, oldPw.toStdString());
    setName(r, PasswordChange::newPassword, newPw.toStdString());
    return b;
}

// One set that prepares a row of operation(); it has to be answered with 1.
struct Step
{
    int type;
    QByteArray body;
};

} // namespace

// Q_DECLARE_METATYPE specialises a Qt template and so has to stand at global scope, after the
// anonymous namespace is closed. The list type is what the "before" column stores.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

class TelvoDeviceAccountsTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    // The same password is given to addLoggedIn and searched for in tableHoldsNoPassword; the
    // three must stay equal.
    TelvoDeviceAccountsTest()
        : LibraryFixture(DevsimOptions(1, 1).withPassword(QStringLiteral("adminpw")))
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operation_data();
    void operation();
    void tableHoldsNoPassword();
    void requestLogHoldsNoPassword_data();
    void requestLogHoldsNoPassword();
    // Has to stay last: it leaves the admin password changed and the library's device tied to an
    // account that no longer exists.
    void loginsFollowTheAccountsAcrossARestart();

private:
    // Brings the emulator back to its first accounts and waits until the library is logged in
    // again.
    void restartFresh();
    int set(int type, const QByteArray& body);
    QByteArray table(int type);
    QStringList userNames();

    // Replaced in the last case, where the device is removed and added under another account.
    long m_device = 0;
};

void TelvoDeviceAccountsTest::initTestCase()
{
    if (startLibrary())
        m_device = addLoggedIn(0, "adminpw");
}

void TelvoDeviceAccountsTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void TelvoDeviceAccountsTest::restartFresh()
{
    m_events.clear();
    QVERIFY(m_sim.stop());
    QVERIFY(m_events.waitFor(offline(m_device)));
    // Removed while the emulator is stopped, so that the start below finds no saved accounts and
    // begins with the built-in ones.
    QFile::remove(m_sim.stateDir() + "/" + m_sim.serial(0) + "/accounts.json");
    // Only a login made after the restart may satisfy the wait below.
    m_events.clear();
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK), 30000));
}

// Sends one account operation and returns the device's own code from the Saved event: 1 for done,
// 0 for a refusal without a code of its own (unknown group, full table), or a named one such as
// UserExists.
int TelvoDeviceAccountsTest::set(int type, const QByteArray& body)
{
    m_events.clear();
    Telvo_Client_SetDeviceConfig(m_device, 0, type, body.constData(), body.size());
    TelvoEvent e;
    // 12345 stands for no answer within 15 s, so that a timeout is not reported as 0, which is a
    // real result.
    if (!m_events.waitFor(
            configAnswer(m_device, ConfigEvent::Saved, kova::wire::configTypeOf(type)), 15000, &e))
        return 12345;
    return int(e.dataValue);
}

// Returns the record carried by the event, not the buffer passed in. It is empty if no answer
// comes, so callers check the size before they put a view on it.
QByteArray TelvoDeviceAccountsTest::table(int type)
{
    m_events.clear();
    QByteArray buffer(UserTable::size, '\0');
    Telvo_Client_GetDeviceConfig(m_device, 0, type, buffer.data(), buffer.size(), -1);
    TelvoEvent e;
    m_events.waitFor(configAnswer(m_device, ConfigEvent::Record, kova::wire::configTypeOf(type)),
                     15000, &e);
    return e.data;
}

// Asks the emulator over its control connection, past the library, so the result of a set is
// checked independently. The names keep the emulator's order, which the comparisons rely on.
QStringList TelvoDeviceAccountsTest::userNames()
{
    QStringList names;
    for (const QJsonValue& u : m_sim.control().users(0).value("users").toArray())
        names << u.toObject().value("name").toString();
    return names;
}

// The type codes are 51 add user, 52 add group, 53 modify user, 54 modify group, 55 change
// password, 56 delete user and 57 delete group. For a refused operation, users and groups are what
// the preparing steps left behind.
void TelvoDeviceAccountsTest::operation_data()
{
    QTest::addColumn<QList<Step>>("before");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("groups");

    const QStringList base = {"admin", "default"};
    const QStringList groups = {"admin", "user"};
    QTest::newRow("add user") << QList<Step>{} << 51 << userBody("op1", "p1", "user") << 1
                              << (base + QStringList{"op1"}) << groups;
    QTest::newRow("add user, name taken") << QList<Step>{} << 51 << userBody("admin", "x", "user")
                                          << int(UserExists) << base << groups;
    QTest::newRow("add user, unknown group")
        << QList<Step>{} << 51 << userBody("op1", "", "nogroup") << 0 << base << groups;
    QTest::newRow("add user, name against the rule")
        << QList<Step>{} << 51 << userBody("a.b", "", "user") << int(NameRefused) << base << groups;
    QList<Step> full;
    // Counting starts at 2 because admin and default already take two places: the steps add u2 up
    // to u(maxUsers - 1), which makes 2 + (maxUsers - 2) = maxUsers accounts.
    for (int i = 2; i < UserTable::maxUsers; ++i)
        full << Step{51, userBody("u" + QByteArray::number(i), "", "user")};
    QStringList fullNames = base;
    for (int i = 2; i < UserTable::maxUsers; ++i)
        fullNames << QStringLiteral("u%1").arg(i);
    QTest::newRow("add user, table full")
        << full << 51 << userBody("one-more", "", "user") << 0 << fullNames << groups;
    QTest::newRow("add group") << QList<Step>{} << 52 << groupBody("ops") << 1 << base
                               << (groups + QStringList{"ops"});
    QTest::newRow("add group, name taken")
        << QList<Step>{} << 52 << groupBody("user") << int(GroupExists) << base << groups;
    QTest::newRow("add group, name against the rule")
        << QList<Step>{} << 52 << groupBody("&g") << int(NameRefused) << base << groups;
    // Filled in the same way: admin and user take two places, and g2 up to g(maxGroups - 1) take
    // the rest.
    QList<Step> groupsFull;
    QStringList groupNames = groups;
    for (int i = 2; i < UserTable::maxGroups; ++i) {
        groupsFull << Step{52, groupBody("g" + QByteArray::number(i))};
        groupNames << QStringLiteral("g%1").arg(i);
    }
    QTest::newRow("add group, table full")
        << groupsFull << 52 << groupBody("one-more") << 0 << base << groupNames;
    const QList<Step> withOp1 = {Step{51, userBody("op1", "p1", "user")}};
    // The account also moves to the admin group, but only the name is compared: op2 is expected
    // where op1 stood.
    QTest::newRow("modify user: rename") << withOp1 << 53 << modifyUserBody("op1", "op2", "admin")
                                         << 1 << (base + QStringList{"op2"}) << groups;
    QTest::newRow("modify user, missing")
        << QList<Step>{} << 53 << modifyUserBody("nobody", "x", "user") << int(UserMissing) << base
        << groups;
    QTest::newRow("modify user, new name taken")
        << withOp1 << 53 << modifyUserBody("op1", "default", "user") << int(UserExists)
        << (base + QStringList{"op1"}) << groups;
    QTest::newRow("modify user, reserved")
        << QList<Step>{} << 53 << modifyUserBody("default", "d2", "user") << int(UserReserved)
        << base << groups;
    QTest::newRow("modify group: users follow the rename")
        << withOp1 << 54 << modifyGroupBody("user", "viewers") << 1 << (base + QStringList{"op1"})
        << QStringList{"admin", "viewers"};
    QTest::newRow("modify group, missing")
        << QList<Step>{} << 54 << modifyGroupBody("x", "y") << int(GroupMissing) << base << groups;
    QTest::newRow("modify group, name taken")
        << QList<Step>{} << 54 << modifyGroupBody("user", "admin") << int(GroupExists) << base
        << groups;
    QTest::newRow("password, missing user")
        << QList<Step>{} << 55 << passwordBody("x", "", "y") << int(UserMissing) << base << groups;
    // op1 was created with p1, so p9 fails the check of the old password.
    QTest::newRow("password, wrong old")
        << withOp1 << 55 << passwordBody("op1", "p9", "p2") << int(PasswordWrong)
        << (base + QStringList{"op1"}) << groups;
    QTest::newRow("password") << withOp1 << 55 << passwordBody("op1", "p1", "p2") << 1
                              << (base + QStringList{"op1"}) << groups;
    // The password in the body is empty although op1 has one: deleting goes by the name.
    QTest::newRow("delete user") << withOp1 << 56 << userBody("op1", "", "user") << 1 << base
                                 << groups;
    QTest::newRow("delete user, missing")
        << QList<Step>{} << 56 << userBody("x", "", "user") << int(UserMissing) << base << groups;
    QTest::newRow("delete user, reserved") << QList<Step>{} << 56 << userBody("admin", "", "admin")
                                           << int(UserReserved) << base << groups;
    // The group is added first and has no members, which is what allows it to be deleted.
    QTest::newRow("delete group") << QList<Step>{{52, groupBody("ops")}} << 57 << groupBody("ops")
                                  << 1 << base << groups;
    QTest::newRow("delete group, missing")
        << QList<Step>{} << 57 << groupBody("x") << int(GroupMissing) << base << groups;
    // Needs no preparing step, since a built-in account already belongs to this group.
    QTest::newRow("delete group with users")
        << QList<Step>{} << 57 << groupBody("user") << int(GroupInUse) << base << groups;
}

// Prepares the state, runs one operation and then compares the accounts twice: as the emulator
// reports them over its control connection and as a client reads them through the library.
void TelvoDeviceAccountsTest::operation()
{
    QFETCH(QList<Step>, before);
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    QFETCH(QStringList, users);
    QFETCH(QStringList, groups);

    // Each row starts from the emulator's first state.
    restartFresh();
    // A failed step ends the row here, before its result could be mistaken for that of the
    // operation under test.
    for (const Step& s : before)
        QCOMPARE(set(s.type, s.body), 1);

    QCOMPARE(set(type, body), result);
    QCOMPARE(userNames(), users);
    QStringList groupNames;
    for (const QJsonValue& g : m_sim.control().users(0).value("groups").toArray())
        groupNames << g.toObject().value("name").toString();
    QCOMPARE(groupNames, groups);

    // The table the client reads says the same.
    QByteArray t = table(58);
    QCOMPARE(t.size(), UserTable::size);
    const RecordView r(t.data(), size_t(t.size()));
    QCOMPARE(tableUserCount(r), users.size());
    // Looks at the last entry, where an added or renamed user stands: with admin, default and op1
    // the count is 3 and user(2) must read op1. The list is never empty, as the built-in accounts
    // remain in every row.
    QCOMPARE(
        QString::fromStdString(r.text(UserTable::user(users.size() - 1) + UserAccount::userName)),
        users.last());
}

void TelvoDeviceAccountsTest::tableHoldsNoPassword()
{
    // Relies on the built-in accounts left by the last row of operation(), among them the group
    // "user".
    QCOMPARE(set(51, userBody("secretive", "hunter2", "user")), 1);
    // Both codes answer with the user table, so both have to leave the passwords out.
    for (int type : {50, 58}) {
        QByteArray t = table(type);
        QCOMPARE(t.size(), UserTable::size);
        QVERIFY(!t.contains("hunter2"));
        QVERIFY(!t.contains("adminpw"));
        const RecordView r(t.data(), size_t(t.size()));
        // A filled-in field shows that this is a real table; an all-zero record would pass the
        // password checks as well.
        QCOMPARE(r.integer(UserTable::rightCount), 101);
        // Compares the whole field, not just the text up to the first zero byte, so remains behind
        // a terminator would be found too.
        for (int u = 0; u < tableUserCount(r); ++u)
            QCOMPARE(r.bytes(UserTable::user(u) + UserAccount::password),
                     std::vector<uint8_t>(kNameSize, 0));
    }
    const QByteArray users = QJsonDocument(m_sim.control().users(0)).toJson();
    QVERIFY(!users.contains("hunter2"));
    // What the emulator writes to disk is searched as well, file by file; a failure names the
    // file.
    QDir state(m_sim.stateDir() + "/" + m_sim.serial(0));
    for (const QString& f : state.entryList(QDir::Files)) {
        QFile file(state.filePath(f));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains("hunter2"), qPrintable(f));
    }
}

void TelvoDeviceAccountsTest::requestLogHoldsNoPassword_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("body");
    // A name from the body that has to survive in the log, to show that only the passwords are
    // taken out.
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("add user") << 51 << userBody("op9", "hunter2", "user") << QByteArray("op9");
    QByteArray rename = modifyUserBody("op9", "op8", "user");
    RecordView r(rename.data(), size_t(rename.size()));
    // modifyUserBody leaves the password empty, so one is written into the nested account here;
    // otherwise the row would have nothing to find.
    setName(r, UserChange::user + UserAccount::password, "hunter2");
    QTest::newRow("modify user") << 53 << rename << QByteArray("op8");
    // This body carries two passwords, hunter2 and hunter3, which is why the check below searches
    // for their common start.
    QTest::newRow("password") << 55 << passwordBody("op9", "hunter2", "hunter3")
                              << QByteArray("op9");
    QTest::newRow("delete user") << 56 << userBody("op9", "hunter2", "user") << QByteArray("op9");
}

// The result of the set is ignored, because a refused request is logged too. The first row adds
// op9 and the second renames it to op8, so the last two rows name an account that is gone.
void TelvoDeviceAccountsTest::requestLogHoldsNoPassword()
{
    QFETCH(int, type);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, kept);
    QVERIFY(m_sim.control().clearRequests(0));
    set(type, body);
    // Stays empty if no request of this type was logged, and the size comparison then fails.
    QByteArray logged;
    for (const QJsonValue& q : m_sim.control().requests(0))
        if (q.toObject().value("type").toInt() == type)
            logged = QByteArray::fromBase64(q.toObject().value("body").toString().toLatin1());
    // Equal length means that the passwords were blanked in place and not cut out, so the other
    // fields keep their offsets.
    QCOMPARE(logged.size(), body.size());
    QVERIFY(logged.contains(kept)); // the rest of the body is kept
    QVERIFY(!logged.contains("hunter"));
}

// Follows one account through add, rename, password change, restart and deletion. checkLogin tries
// the credentials at the emulator directly, so the library's own connection does not matter to it.
void TelvoDeviceAccountsTest::loginsFollowTheAccountsAcrossARestart()
{
    restartFresh();
    devsim::ControlClient control = m_sim.control();

    QCOMPARE(set(51, userBody("op1", "p1", "user")), 1);
    QVERIFY(control.checkLogin(0, "op1", "p1"));
    QCOMPARE(set(53, modifyUserBody("op1", "op2", "user")), 1);
    QVERIFY(!control.checkLogin(0, "op1", "p1"));
    QVERIFY(control.checkLogin(0, "op2", "p1"));
    QCOMPARE(set(55, passwordBody("op2", "p1", "p2")), 1);
    QVERIFY(!control.checkLogin(0, "op2", "p1"));
    QVERIFY(control.checkLogin(0, "op2", "p2"));

    // Kept across a restart, and the library logs in with the account.
    QVERIFY(m_sim.stop());
    // Unlike restartFresh, this leaves accounts.json in place: the account has to come back from
    // it.
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    QVERIFY(control.checkLogin(0, "op2", "p2"));
    m_events.clear();
    // The library still knows this address with the admin account, so it is removed before it is
    // added again as op2.
    QCOMPARE(Telvo_Client_RemoveDeviceByID(m_sim.addressKey(0).toUtf8().constData(), -1),
             int(TELVO_OK));
    m_device = addDevice(m_sim, 0, "p2", "op2");
    QVERIFY(m_device > 0);
    QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK), 30000));

    // The library is logged in as op2 here: the account deletes itself and still gets its answer.
    QCOMPARE(set(56, userBody("op2", "", "user")), 1);
    QVERIFY(!control.checkLogin(0, "op2", "p2"));
    // Takes the new password first and then the user, the reverse of checkLogin.
    QVERIFY(control.setPassword(0, "new-admin", "admin"));
    QVERIFY(control.checkLogin(0, "admin", "new-admin"));
}

QTEST_GUILESS_MAIN(TelvoDeviceAccountsTest)
#include "tst_telvodeviceaccounts.moc"
