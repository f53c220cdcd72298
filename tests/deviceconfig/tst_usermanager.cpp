// The "User Manager" and its sub-dialogs against the real device library and
// the emulator's account engine: the table as read (hand-made tables put in
// the emulator), the name rule, the operations each dialog sends and what the
// device then holds, the routing of results and the manager's own rules.
#include "MessageBoxOf.h"
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/users/CUserManagerAddGroup.h"
#include "deviceconfig/users/CUserManagerAddUser.h"
#include "deviceconfig/users/CUserManagerConfig.h"
#include "deviceconfig/users/CUserManagerDeleteGroup.h"
#include "deviceconfig/users/CUserManagerModifyPassword.h"
#include "deviceconfig/users/CUserManagerModifyUser.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <memory>

using kova::wire::RecordView;
using namespace kova::layout;

namespace {

// The toast is one shared object that outlives each test, so its text has to be emptied before a
// check that a new message appeared or that none did. Otherwise a text left by an earlier step
// could decide the result.
void clearToast()
{
    FancyMessageBox::instance()->setText(QString());
}

// A hand-made table: `users` users "u0".. in group "g", `groups` groups.
QByteArray makeTable(int userCount, int groupCount, const QStringList& names = {})
{
    // The record starts as zeros at its full size, so a field not set below reads as zero or as an
    // empty text, among them the passwords and the users' own right counts.
    QByteArray t(UserTable::size, '\0');
    RecordView r(t.data(), size_t(t.size()));
    // Two rights exist in the table, which gives the rights lists of the dialogs a row 0 that
    // tests can tick and untick.
    r.setInteger(UserTable::rightCount, 2);
    setName(r, UserTable::rightName(0), "Monitor_01");
    setName(r, UserTable::rightName(1), "SysInfo");
    // The count is stored exactly as given, while the loop below is bounded to the 50 group slots.
    // A count of 129 is therefore written as 129 with only 50 names behind it, and nothing is
    // written past the array.
    r.setInteger(UserTable::groupCount, groupCount);
    for (int g = 0; g < qBound(0, groupCount, 50); ++g)
        setName(r, UserTable::group(g) + UserGroup::groupName,
                g == 0 ? "g" : "g" + std::to_string(g));
    r.setInteger(UserTable::userCount, userCount);
    // Bounded in the same way to the 60 user slots: a count of 61 fills u0 to u59, and -1 fills
    // none.
    for (int u = 0; u < qBound(0, userCount, 60); ++u) {
        // Given names take the first rows and the rest fall back to their index. With names
        // {"admin", "op"} and a count of 3 the users are admin, op and u2.
        const std::string name =
            u < names.size() ? names[u].toStdString() : "u" + std::to_string(u);
        setName(r, UserTable::user(u) + UserAccount::userName, name);
        setName(r, UserTable::user(u) + UserAccount::groupName, "g");
    }
    return t;
}

// Answers "Yes" to every delete question while `timer` runs.
void answerYes(QTimer& timer)
{
    // The lambda keeps no state and is tied to the timer alone, so the polling ends when the
    // caller stops its QTimer or that timer leaves scope.
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (CMessageBox* box = openMessageBox())
            if (QAbstractButton* yes = messageBoxButton(box, QStringLiteral("Yes")))
                yes->click();
    });
    // The question opens inside the manager's own call, where the test cannot act, so it is polled
    // for. The timer fires only while an event loop runs, such as the one of the open box.
    timer.start(50);
}

// Joins the number column and the name column of each row, as in "1:admin", so that one comparison
// covers order, numbering and names. Both columns must hold an item in each row, since the items
// are used without a null check.
QStringList listedNames(const QStandardItemModel* model)
{
    QStringList names;
    for (int r = 0; r < model->rowCount(); ++r)
        names << model->item(r, 0)->text() + ":" + model->item(r, 1)->text();
    return names;
}

} // namespace

// The emulator and both logins live for the whole run, while the window and the manager are made
// anew for each test function and each data row. Accounts changed by one test are undone in
// cleanup(), but groups are not, so a test that changes a group must restore it itself.
class TstUserManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void userButtonOpensTheManager();
    void tableReading_data();
    void tableReading();
    void answerOfAnotherLengthChangesNothing_data();
    void answerOfAnotherLengthChangesNothing();
    void nameRule_data();
    void nameRule();
    void longNameIsCutOnACharacterBoundary();
    void addUserWithTwoRightsUnticked();
    void refusedAddSendsTheWholeFormAgain();
    void renameKeepsThePasswordAndTheReservedByte();
    void modifyGroupSendsTheOldNameFromTheCombo();
    void passwordChange();
    void okClickedTwiceIsSentOnce_data();
    void okClickedTwiceIsSentOnce();
    void okWorksAgainWhenTheTableIsNotReadBack();
    void deleteGroupInUseAndDeleteUserRefused();
    void deleteUserOfARowThatLeftTheTable();
    void deleteUserWhileTheTableIsReadAgain();
    void deleteUserOfTheRowTheKeyboardChose_data();
    void deleteUserOfTheRowTheKeyboardChose();
    void managerShownAgainForAnotherDevice_data();
    void managerShownAgainForAnotherDevice();
    void subDialogOfAClosedManagerDoesNotServeTheNextDevice_data();
    void subDialogOfAClosedManagerDoesNotServeTheNextDevice();
    void untouchedTextsGoBackAsRead_data();
    void untouchedTextsGoBackAsRead();
    void namesInAnotherEncodingAreToldApart_data();
    void namesInAnotherEncodingAreToldApart();
    void emptyListsSendNothing();
    void resultRouting_data();
    void resultRouting();
    void refreshWithADialogOpenShowsNothing();
    void limits_data();
    void limits();
    void defaultUserAndAdminLock();

private:
    // Binds the window and shows the manager on the emulator's table.
    void showManager(int channel = 0);
    // Replaces the table that the first device answers with, which has effect on the manager only
    // at its next read. A failed QVERIFY leaves only this helper: the failure is recorded and the
    // calling test goes on.
    void putTable(const QByteArray& table)
    {
        QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::UserManager, table));
    }
    // Counts the logged requests of one operation type at the first device since the log was last
    // cleared. Call waitForEarlierRequests() first when expecting zero, or a request still under
    // way would be missed.
    int requests(int type) const;
    QJsonObject userJson(const QString& name) const;
    QJsonObject groupJson(const QString& name) const;

    // Members are destroyed in reverse order, so the window goes before the environment, the
    // environment before the emulator whose raw pointer it was given, and the program directory
    // last. Keep this order when adding members.
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    long m_device = 0;
    long m_otherDevice = 0; // the emulator's second device
    std::unique_ptr<CDeviceConfigWidget> m_window;
    // Made anew by showManager() and null between tests. It is not deleted through this pointer;
    // cleanup() clears it before the window is destroyed.
    CUserManagerConfig* m_manager = nullptr;
};

void TstUserManager::initTestCase()
{
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(2, 2));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), 3000);
    // Qt needs the type registered to pass a char* argument through a queued signal connection.
    // Without it such a call is dropped with a warning.
    qRegisterMetaType<char*>("char*");
    // Both shared objects are created here, before the first device is added. clearToast() and the
    // toast checks work on the second of them.
    CClient::Instance();
    FancyMessageBox::instance();
    m_device = addDevice(*m_sim, 0);
    QVERIFY(m_device > 0);
    // A device is used only once its login is complete, because the tests send requests right
    // after binding the window to it.
    QVERIFY(waitLoggedIn(m_device));
    // The second device serves the tests that bind the window to another device while the manager
    // still exists. Its index is 1 in the emulator's control calls, and the first one's is 0.
    m_otherDevice = addDevice(*m_sim, 1);
    QVERIFY(m_otherDevice > 0);
    QVERIFY(waitLoggedIn(m_otherDevice));
    // Done once for the run and before the first window is created in init().
    registerAllConfigPages();
}

void TstUserManager::init()
{
    // Every test starts from the emulator's first accounts.
    m_window = std::make_unique<CDeviceConfigWidget>();
    // cleanup() destroys the window after each test, so the global pointer has to be set again for
    // the new one.
    setDeviceConfigWindow(m_window.get());
    clearToast();
}

// The order matters: the dialogs go first, then outstanding answers are awaited, then the device
// is restored, and last the removals are awaited. A request still under way during the restoring
// could change the accounts again.
void TstUserManager::cleanup()
{
    m_manager = nullptr;
    // Answers that arrive during the wait below find the dialogs of this test already gone.
    m_window.reset();
    // What the test asked of the device has been answered.
    QVERIFY(waitForEarlierRequests(m_device));
    // Undo what the test changed on the device.
    devsim::ControlClient c = m_sim->control();
    c.putRecord(0, 0, ConfigType::UserManager, QByteArray()); // the engine's own table again
    // Read only after the hand-made table is withdrawn, so the list holds the engine's real
    // accounts, including those a test added or renamed. Groups are not looked at here.
    for (const QJsonValue& v : c.users(0).value("users").toArray()) {
        const QString name = v.toObject().value("name").toString();
        // These two are the accounts the tests expect to find at the start. Tests that count rows,
        // such as two rows on channel -1, depend on all others being removed.
        if (name != "admin" && name != "default") {
            // Operation 56 removes the user named in an otherwise zeroed account record. It is
            // sent straight through the device library, so it works without a window and asks no
            // question.
            QByteArray body(UserAccount::size, '\0');
            RecordView r(body.data(), size_t(body.size()));
            setName(r, UserAccount::userName, name.toStdString());
            Telvo_Client_SetDeviceConfig(m_device, 0, 56, body.constData(), body.size());
        }
    }
    QVERIFY(waitForEarlierRequests(m_device)); // the removals are answered
    // A test may have scripted a late answer for the second device, 1500 ms for instance. It must
    // be drained here so that it does not arrive during the next test.
    QVERIFY(waitForEarlierRequests(m_otherDevice));
}

// Binds, creates, connects and then shows, and returns only when the first table has arrived. With
// channel 0 the user "default" is left out of the list, with -1 it is listed. A hand-made table
// must be put in the emulator before this call to be seen by the first read.
void TstUserManager::showManager(int channel)
{
    m_window->onBindDeviceChannel(0, m_device, channel);
    // The factory returns the general host type. The cast to the concrete manager gives the tests
    // access to its model, its sub-dialogs and the bodies it sent.
    m_manager = qobject_cast<CUserManagerConfig*>(CUserManagerHost::create(m_window.get()));
    QVERIFY(m_manager);
    // The window's own wiring for function 33.
    connect(m_manager, &CUserManagerHost::getConfig, m_window.get(),
            &CDeviceConfigWidget::onGetDeviceConfig);
    // The first table, read when the manager is shown, arrives by this signal. A table read again
    // later, after a change or a refresh, arrives by updateUserManagerInfo, connected below. A
    // test must spy on the one that matches its read.
    connect(m_window.get(), &CDeviceConfigWidget::updateUserManagerConfig, m_manager,
            &CUserManagerHost::onUpdateConfig);
    connect(m_window.get(), &CDeviceConfigWidget::updateUserManagerResult, m_manager,
            &CUserManagerHost::onUpdateUserManagerResult);
    connect(m_window.get(), &CDeviceConfigWidget::updateUserManagerInfo, m_manager,
            &CUserManagerHost::onUpdateUserManagerInfo);
    // The spy has to exist before show(), since showing is what starts the read. A spy made
    // afterwards could miss the signal and wait in vain.
    QSignalSpy filled(m_window.get(), &CDeviceConfigWidget::updateUserManagerConfig);
    m_manager->show();
    QVERIFY(filled.wait(10000));
}

int TstUserManager::requests(int type) const
{
    int n = 0;
    // The log is fetched from the emulator at each call, so the function can be polled by
    // QTRY_COMPARE. The index 0 means that requests to the second device are not counted.
    for (const QJsonValue& v : m_sim->control().requests(0))
        n += v.toObject().value("type").toInt() == type ? 1 : 0;
    return n;
}

// Asks the emulator afresh at each call, so QTRY macros can poll it until a change shows. An
// unknown name gives an empty object, which the tests read as "no such user". The match is exact,
// including case and spaces.
QJsonObject TstUserManager::userJson(const QString& name) const
{
    for (const QJsonValue& v : m_sim->control().users(0).value("users").toArray())
        if (v.toObject().value("name").toString() == name)
            return v.toObject();
    return {};
}

// Works as userJson() does, on the group list: an empty object means that no group has exactly
// this name.
QJsonObject TstUserManager::groupJson(const QString& name) const
{
    for (const QJsonValue& v : m_sim->control().users(0).value("groups").toArray())
        if (v.toObject().value("name").toString() == name)
            return v.toObject();
    return {};
}

void TstUserManager::userButtonOpensTheManager()
{
    m_window->onBindDeviceChannel(0, m_device, 0);
    // A QPointer turns null if the dialog is deleted. The test goes on to read the title and the
    // rows after closing, so the dialog has to survive its close.
    QPointer<QDialog> opened;
    int rowsWhileOpen = -1;
    // Queued before onFunctionSelected() is called, because the lambda has to run during that
    // call, while the dialog is open. The check of "opened" right after the call shows that it
    // did.
    QTimer::singleShot(0, this, [&] {
        opened = qobject_cast<QDialog*>(m_window->host(CDeviceConfigWidget::User));
        auto* manager = qobject_cast<CUserManagerConfig*>(opened.data());
        // The table arrives asynchronously, so this waits for the single expected row. The outcome
        // is ignored here because the row count recorded next is compared outside the lambda.
        if (manager)
            (void)QTest::qWaitFor([&] { return manager->userModel()->rowCount() == 1; }, 30000);
        // -1 marks that there was no manager of the expected type, which keeps that case apart
        // from a manager with an empty list.
        rowsWhileOpen = manager ? manager->userModel()->rowCount() : -1;
        // Closed from within the lambda, since nothing else in the test would end the dialog.
        if (opened)
            opened->close();
    });
    m_window->onFunctionSelected(CDeviceConfigWidget::User);
    QVERIFY(opened);
    QCOMPARE(rowsWhileOpen, 1); // channel 0: "default" is not listed
    auto* manager = qobject_cast<CUserManagerConfig*>(opened.data());
    QVERIFY(manager);
    QCOMPARE(manager->windowTitle(), QStringLiteral("User Manager"));
    QCOMPARE(listedNames(manager->userModel()), QStringList{"1:admin"});
}

void TstUserManager::tableReading_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstName");
    // The empty array stands for "put no table", so this row reads the accounts the emulator
    // itself holds: admin and default.
    QTest::newRow("emulator's table") << QByteArray() << 2 << "admin";
    QTest::newRow("user count -1") << makeTable(-1, 1) << 0 << "";
    QTest::newRow("user count 0") << makeTable(0, 1) << 0 << "";
    // Counts beyond the 60 user slots are cut to 60 instead of being refused. Reading 61 entries
    // would run past the array of users.
    QTest::newRow("user count 61 reads 60") << makeTable(61, 1) << 60 << "u0";
    QTest::newRow("user count 129 reads 60") << makeTable(129, 1) << 60 << "u0";
    // 51 lies above the group limit of 50 but below the user limit of 60, so it shows that the two
    // lists are bounded separately.
    QTest::newRow("user count 51") << makeTable(51, 1) << 51 << "u0";
    // The 32 bytes of the name field are overwritten, terminator included. The reader has to stop
    // at the end of the field and give exactly 32 letters, without running on into the field
    // behind it.
    QByteArray noZero = makeTable(1, 1);
    std::fill_n(noZero.data() + UserTable::user(0) + 4164, 32, 'N');
    QTest::newRow("32-byte name without a zero") << noZero << 1 << QString(32, 'N');
}

void TstUserManager::tableReading()
{
    QFETCH(QByteArray, table);
    QFETCH(int, rows);
    QFETCH(QString, firstName);
    if (!table.isEmpty())
        putTable(table);
    // Channel -1 lists "default" as well, so the number of rows equals the bounded user count of
    // the table.
    showManager(-1);
    QCOMPARE(m_manager->userModel()->rowCount(), rows);
    // With no rows item(0, 1) is null, so the name is compared only when there is one.
    if (rows > 0)
        QCOMPARE(m_manager->userModel()->item(0, 1)->text(), firstName);
    if (table.isEmpty()) {
        // RecordView takes a writable pointer, hence the const_cast. The view is const and is only
        // read from.
        const RecordView r(const_cast<char*>(m_manager->table().constData()), UserTable::size);
        QCOMPARE(QString::fromStdString(r.text(UserTable::group(0) + UserGroup::groupName)),
                 QStringLiteral("admin"));
        // Checks a number deep inside the record, which comes out right only if the offset of the
        // group array and the layout of a group agree with the device's.
        QCOMPARE(r.integer(UserTable::group(0) + UserGroup::rightCount), 101);
        QCOMPARE(QString::fromStdString(r.text(UserTable::user(1) + UserAccount::groupName)),
                 QStringLiteral("user"));
    }
    // The dialogs read the same table with the same bounds.
    m_manager->onModifyPassword();
    QCOMPARE(m_manager->modifyPasswordDialog()->comboBoxUserName->count(), rows);
    m_manager->modifyPasswordDialog()->close();
    // Group counts are clamped the same way.
    if (!table.isEmpty()) {
        // One user and a group count of 129: the combo box has to stop at the 50 group slots. The
        // manager is already open, so the new table reaches it through a refresh, and the wait is
        // for updateUserManagerInfo.
        putTable(makeTable(1, 129));
        QSignalSpy info(m_window.get(), &CDeviceConfigWidget::updateUserManagerInfo);
        m_manager->onRefrush();
        QVERIFY(info.wait(5000));
        m_manager->onDeleteGroup();
        QCOMPARE(m_manager->deleteGroupDialog()->comboBoxGroup->count(), 50);
    }
}

void TstUserManager::answerOfAnotherLengthChangesNothing_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("replaced");
    // The delta is added to the length of the answer. One byte too few or too many must leave the
    // old table in place, and the exact length must replace it.
    QTest::newRow("466,227 bytes") << -1 << false;
    QTest::newRow("466,229 bytes") << 1 << false;
    QTest::newRow("466,228 bytes") << 0 << true;
}

void TstUserManager::answerOfAnotherLengthChangesNothing()
{
    QFETCH(int, delta);
    QFETCH(bool, replaced);
    showManager(-1);
    const int before = m_manager->userModel()->rowCount();
    // Two rows before and three in the table put next, so the row count alone tells whether the
    // answer was taken over.
    QCOMPARE(before, 2);
    putTable(makeTable(3, 1));
    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("config-get");
    // 58 is the type of the repeated read. The first read, made by showManager(), has already been
    // answered and is not affected by the script.
    answer.type = 58;
    answer.lengthDelta = delta;
    if (delta != 0)
        QVERIFY(m_sim->control().script(0, answer));
    // A rejected answer need not raise any signal to wait for, so the test waits for the device's
    // earlier requests to finish and then looks at the list.
    m_manager->onRefrush();
    QVERIFY(waitForEarlierRequests(m_device)); // the table's answer was handled
    QCOMPARE(m_manager->userModel()->rowCount(), replaced ? 3 : before);
    // The rejected answer is dropped silently: the user gets no message either.
    QCOMPARE(toastText(), QString());
}

void TstUserManager::nameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // Empty, only spaces, "&" in front, and each forbidden character in the middle of a name. The
    // brackets in the row title keep the empty and the blank name visible in the test report.
    for (const char* bad : {"", "   ", "&a", "a.b", "a[b", "a]b", "a%b", "a\"b", "a\\b"})
        QTest::addRow("refused: [%s]", bad) << QString::fromUtf8(bad) << false;
    // Spaces are refused only when the name has nothing else, so " a " passes while "   " does
    // not.
    QTest::newRow("accepted: spaces around") << " a " << true;
    QTest::newRow("accepted: & after the first byte") << "a&b" << true;
}

void TstUserManager::nameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    const QString userRule = QStringLiteral("user name can not contain .[ ] %\\  can not begin "
                                            "with &, also can not be empty");
    // "admin" cannot be renamed: the user dialog is tried on "op".
    if (!accepted)
        putTable(makeTable(2, 1, {"admin", "op"}));
    showManager();
    // Cleared after the manager has read its table, so the counts below cover only what the
    // dialogs send.
    m_sim->control().clearRequests(0);
    if (!accepted) {
        // Each dialog refuses the name typed into it and sends nothing.
        m_manager->onAddGroup();
        m_manager->addGroupDialog()->lineEditGroup->setText(name);
        m_manager->addGroupDialog()->toolButtonOK->click();
        QCOMPARE(toastText(), QStringLiteral("group name can not contain .[ ] %\\  can not begin "
                                             "with &, also can not be empty"));
        m_manager->addGroupDialog()->close();
        clearToast();
        m_manager->onAddUser();
        m_manager->addUserDialog()->lineEditUserName->setText(name);
        m_manager->addUserDialog()->toolButtonOK->click();
        QCOMPARE(toastText(), userRule);
        m_manager->addUserDialog()->close();
        // The add and the modify dialog refuse with the same text. Without clearing it here, the
        // message of the first would satisfy the check on the second.
        clearToast();
        m_manager->onModifyUser();
        CUserManagerModifyUser* modify = m_manager->modifyUserDialog();
        modify->comboBoxUserName->setCurrentIndex(modify->comboBoxUserName->findText("op"));
        // The edit is locked while "admin" is chosen. An enabled edit shows that the switch to
        // "op" took effect and that the refusal below comes from the name.
        QVERIFY(modify->lineEditUser->isEnabled());
        modify->lineEditUser->setText(name);
        modify->toolButtonModify->click();
        QCOMPARE(toastText(), userRule);
        modify->close();
        // A request sent by mistake would reach the emulator a little later, so its log is read
        // only after everything sent earlier has been answered.
        QVERIFY(waitForEarlierRequests(m_device));
        for (int type = AddUser; type <= ModifyGroup; ++type)
            QCOMPARE(requests(type), 0);
        return;
    }
    // Stored as typed, untrimmed.
    m_manager->onAddGroup();
    CUserManagerAddGroup* dialog = m_manager->addGroupDialog();
    dialog->lineEditGroup->setText(name);
    dialog->toolButtonOK->click();
    // groupJson() compares names exactly, so for " a " this is met only if both spaces reached the
    // device.
    QTRY_VERIFY(!groupJson(name).isEmpty());
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(toastText(), QStringLiteral("Add Group Success!"));
    // cleanup() removes users but no groups, so the group is deleted here through operation 57.
    // Left in place, it would already exist for later tests.
    QByteArray body(UserGroup::size, '\0');
    RecordView r(body.data(), size_t(body.size()));
    setName(r, UserGroup::groupName, name.toStdString());
    Telvo_Client_SetDeviceConfig(m_device, 0, 57, body.constData(), body.size());
    QTRY_VERIFY(groupJson(name).isEmpty());

    // The user dialogs take it too: a user of that name is added, and
    // renaming it to the same name is sent.
    m_manager->onAddUser();
    CUserManagerAddUser* add = m_manager->addUserDialog();
    // The user needs an existing group, and the group named like the test name has just been
    // deleted.
    add->comboBoxGroup->setCurrentIndex(add->comboBoxGroup->findText("user"));
    add->lineEditUserName->setText(name);
    add->toolButtonOK->click();
    QTRY_VERIFY_WITH_TIMEOUT(!userJson(name).isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!add->isVisible(), 30000);
    QCOMPARE(toastText(), QStringLiteral("Add User Success!"));
    clearToast();
    m_manager->onModifyUser();
    CUserManagerModifyUser* modify = m_manager->modifyUserDialog();
    modify->comboBoxUserName->setCurrentIndex(modify->comboBoxUserName->findText(name));
    // findText() gives -1 for a missing entry. The new user appears in the combo box only if the
    // manager has read the table again after the add.
    QVERIFY(modify->comboBoxUserName->currentIndex() >= 0);
    modify->lineEditUser->setText(name);
    modify->toolButtonModify->click();
    // Checks only that the name rule did not refuse the text. The device's answer to the rename is
    // not examined, only that one request arrives.
    QVERIFY(toastText() != userRule);
    QTRY_COMPARE_WITH_TIMEOUT(requests(ModifyUser), 1, 30000);
    modify->close();
}

void TstUserManager::longNameIsCutOnACharacterBoundary()
{
    // 20 two-byte characters: 40 bytes; 15 of them (30 bytes) fit in 31.
    const QString name = QString(20, QChar(0x00E9));
    // Filled with 'x' instead of zeros, so the first zero found below must have been written by
    // writeName().
    QByteArray field(32, 'x');
    RecordView r(field.data(), size_t(field.size()));
    users::writeName(r, kova::wire::text(0, 32), name);
    // At most 31 bytes fit beside the terminator. Fifteen characters take 30 bytes, and the 16th
    // would need bytes 31 and 32, so it is dropped whole and the zero stands at index 30. Cutting
    // at 31 would leave half a character.
    QCOMPARE(field.indexOf('\0'), 30);
    QCOMPARE(QString::fromLocal8Bit(field.left(30)), QString(15, QChar(0x00E9)));
    QLineEdit edit;
    // The edit applies the same limit to text set by the program, so what is shown there is
    // exactly what fits in the record.
    users::limitToNameBytes(&edit);
    edit.setText(name);
    QCOMPARE(edit.text(), QString(15, QChar(0x00E9)));
}

void TstUserManager::addUserWithTwoRightsUnticked()
{
    showManager();
    m_manager->onAddUser();
    CUserManagerAddUser* dialog = m_manager->addUserDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add User"));
    // Choosing the group fills the rights list from it, which the row count below confirms. It
    // therefore has to come before the rights are unticked.
    dialog->comboBoxGroup->setCurrentIndex(dialog->comboBoxGroup->findText("user"));
    const QJsonArray groupRights = groupJson("user").value("rights").toArray();
    QCOMPARE(dialog->rightsModel->rowCount(), groupRights.size());
    dialog->lineEditUserName->setText("op1");
    dialog->lineEditUserPassword->setText("p1");
    dialog->lineEditConfirmPassword->setText("p1");
    // The switch is on when the dialog opens, so turning it off shows that its state is really
    // sent.
    dialog->checkBoxSharable->setChecked(false);
    users::setRightChecked(dialog->rightsModel, 0, false);
    users::setRightChecked(dialog->rightsModel, 2, false);
    dialog->toolButtonOK->click();
    // Success shows only once op1 is listed, and the dialog closes.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    QCOMPARE(toastText(), QStringLiteral("Add User Success!"));
    // On channel 0 the user "default" is not listed, so the new user gets number 2, right behind
    // admin.
    QVERIFY(listedNames(m_manager->userModel()).contains("2:op1"));
    const QJsonObject op1 = userJson("op1");
    QCOMPARE(op1.value("group").toString(), QStringLiteral("user"));
    QCOMPARE(op1.value("sharable").toInt(), 0);
    QJsonArray expected = groupRights;
    // The higher index is removed first. From [a, b, c, d] this gives [b, d]; removing index 0
    // first would shift c to index 1, and the second removal would then take d.
    expected.removeAt(2);
    expected.removeAt(0);
    QCOMPARE(op1.value("rights").toArray(), expected);
    // The login proves that the password arrived usable at the device, which the account's listed
    // fields do not show.
    QVERIFY(m_sim->control().checkLogin(0, "op1", "p1"));
    // The body (it held the password) and the password edits are cleared.
    QCOMPARE(dialog->sentBody(), QByteArray(UserAccount::size, '\0'));
    // The dialog object is kept and shown again later, so a password left in it would still be
    // there at the next opening.
    QVERIFY(dialog->lineEditUserPassword->text().isEmpty());
}

void TstUserManager::refusedAddSendsTheWholeFormAgain()
{
    // The dialog stays open after a refusal; its next OK sends the group,
    // rights and switches it showed, not only what changed since.
    showManager();
    m_manager->onAddUser();
    CUserManagerAddUser* dialog = m_manager->addUserDialog();
    dialog->comboBoxGroup->setCurrentIndex(dialog->comboBoxGroup->findText("user"));
    dialog->lineEditUserName->setText("admin"); // taken
    dialog->lineEditUserPassword->setText("p1");
    dialog->lineEditConfirmPassword->setText("p1");
    users::setRightChecked(dialog->rightsModel, 1, false);
    dialog->toolButtonOK->click();
    // The name is taken, so the device refuses the operation. The dialog stays open with its
    // fields as they were.
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("The User is Existing!"), 30000);
    QVERIFY(dialog->isVisible());
    // Only the name is changed. The checks below therefore show that the group, the unticked
    // right, the switch and the password of the first try went out again.
    dialog->lineEditUserName->setText("op5");
    dialog->toolButtonOK->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    const QJsonObject op5 = userJson("op5");
    QCOMPARE(op5.value("group").toString(), QStringLiteral("user"));
    QCOMPARE(op5.value("sharable").toInt(), 1);
    // The right at index 1 was unticked before the refusal and must still be missing in the second
    // request.
    QJsonArray expected = groupJson("user").value("rights").toArray();
    expected.removeAt(1);
    QCOMPARE(op5.value("rights").toArray(), expected);
    // The login works only if the password edits kept "p1" over the refusal; they are emptied on
    // success, not on failure.
    QVERIFY(m_sim->control().checkLogin(0, "op5", "p1"));
}

void TstUserManager::renameKeepsThePasswordAndTheReservedByte()
{
    // This creates the account if it is missing: op1 is found in the dialog below although
    // cleanup() removes such users after each test.
    QVERIFY(m_sim->control().setPassword(0, "p1", "op1"));
    showManager();
    m_manager->onModifyUser();
    CUserManagerModifyUser* dialog = m_manager->modifyUserDialog();
    QVERIFY(dialog->isVisible());
    dialog->comboBoxUserName->setCurrentIndex(dialog->comboBoxUserName->findText("op1"));
    dialog->lineEditUser->setText("op2");
    dialog->toolButtonModify->click();
    // Copied right after the click. No event loop has run since, so no answer can have changed the
    // body yet.
    const QByteArray body = dialog->sentBody();
    QCOMPARE(body.size(), UserChange::size);
    const RecordView r(const_cast<char*>(body.constData()), size_t(body.size()));
    QCOMPARE(QString::fromStdString(r.text(UserChange::oldUserName)), QStringLiteral("op1"));
    QCOMPARE(QString::fromStdString(r.text(UserChange::user + UserAccount::userName)),
             QStringLiteral("op2"));
    // A password of 32 zero bytes goes out with the rename, and the login below still works with
    // the old one. The device thus takes the zeros as "leave the password alone".
    QCOMPARE(r.bytes(UserChange::user + UserAccount::password), std::vector<uint8_t>(32, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    QCOMPARE(toastText(), QStringLiteral("Modify User Success!"));
    QVERIFY(m_sim->control().checkLogin(0, "op2", "p1"));
    // The old name must be gone, otherwise the device would have made a second account instead of
    // renaming the first.
    QVERIFY(!m_sim->control().checkLogin(0, "op1", "p1"));
    // Exactly 4232 bytes went out.
    bool seen = false;
    for (const QJsonValue& v : m_sim->control().requests(0)) {
        const QJsonObject o = v.toObject();
        // The length is compared as the emulator received it, which covers the sending path and
        // not only the dialog's own buffer.
        if (o.value("type").toInt() == kova::wire::code(ConfigType::ModifyUser)) {
            QCOMPARE(o.value("length").toInt(), 4232);
            seen = true;
        }
    }
    // Without this flag the loop would pass when no such request was logged at all.
    QVERIFY(seen);
}

void TstUserManager::modifyGroupSendsTheOldNameFromTheCombo()
{
    QVERIFY(m_sim->control().setPassword(0, "p1", "op1")); // in group "admin"
    showManager();
    m_manager->onModifyGroup();
    CUserManagerAddGroup* dialog = m_manager->addGroupDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Modify Group"));
    dialog->comboBoxGroupName->setCurrentIndex(dialog->comboBoxGroupName->findText("user"));
    // Choosing a group copies its name into the edit. The old name has to be taken from the combo
    // box, because the edit is overwritten with the new one next.
    QCOMPARE(dialog->lineEditGroup->text(), QStringLiteral("user"));
    dialog->lineEditGroup->setText("viewers");
    dialog->toolButtonOK->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    QCOMPARE(toastText(), QStringLiteral("Modify Group Success!"));
    // "default" is a member of the renamed group. Its membership follows the new name, so no user
    // is left pointing to a group that no longer exists.
    QCOMPARE(userJson("default").value("group").toString(), QStringLiteral("viewers"));
    // And back, so that later tests find "user".
    m_manager->onModifyGroup();
    // The pointer from above still serves, because the manager uses the same dialog object for
    // adding and modifying groups and for each opening.
    dialog->comboBoxGroupName->setCurrentIndex(dialog->comboBoxGroupName->findText("viewers"));
    dialog->lineEditGroup->setText("user");
    dialog->toolButtonOK->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    // This is the restoring step that cleanup() does not do. Other tests look up "user" by name to
    // choose a group or to count its rights.
    QVERIFY(!groupJson("user").isEmpty());
}

void TstUserManager::passwordChange()
{
    QVERIFY(m_sim->control().setPassword(0, "p1", "op2"));
    showManager();
    m_manager->onModifyPassword();
    CUserManagerModifyPassword* dialog = m_manager->modifyPasswordDialog();
    dialog->comboBoxUserName->setCurrentIndex(dialog->comboBoxUserName->findText("op2"));
    m_sim->control().clearRequests(0);
    dialog->lineEditOldPassword->setText("p1");
    dialog->lineEditNewPassword->setText("p2");
    // New and confirmed password differ, so the dialog refuses on its own, before anything is
    // sent.
    dialog->lineEditConfirmPassword->setText("p3");
    dialog->toolButtonOK->click();
    QCOMPARE(toastText(),
             QStringLiteral("The New Password is not the same with the Confirm Password !"));
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requests(55), 0);

    // Now the two new passwords agree and only the old one is wrong. This passes the dialog's own
    // check, and the refusal comes from the device.
    dialog->lineEditOldPassword->setText("p9");
    dialog->lineEditConfirmPassword->setText("p2");
    dialog->toolButtonOK->click();
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("The Password is Error!"), 30000);
    QVERIFY(dialog->isVisible());
    // After a refusal the edits keep their text, so the user can correct one field. They are
    // emptied only after success.
    QCOMPARE(dialog->lineEditOldPassword->text(), QStringLiteral("p9"));

    dialog->lineEditOldPassword->setText("p1");
    dialog->toolButtonOK->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    QCOMPARE(toastText(), QStringLiteral("Modify Password Success!"));
    // Both logins are tried, since a device that accepted the old and the new password would pass
    // a check on "p2" alone.
    QVERIFY(!m_sim->control().checkLogin(0, "op2", "p1"));
    QVERIFY(m_sim->control().checkLogin(0, "op2", "p2"));
    QVERIFY(dialog->lineEditNewPassword->text().isEmpty());
    QCOMPARE(dialog->sentBody(), QByteArray(PasswordChange::size, '\0'));
}

void TstUserManager::okClickedTwiceIsSentOnce_data()
{
    QTest::addColumn<bool>("addUser"); // else a password change
    QTest::newRow("add user") << true;
    QTest::newRow("modify password") << false;
}

// A second click while the first is answered sent the operation again; its refusal
// ("The User is Existing!", "The Password is Error!") then took the first one's
// success, and the dialog stayed open over a change that was made.
void TstUserManager::okClickedTwiceIsSentOnce()
{
    QFETCH(bool, addUser);
    // Needed by the password row only. It also sets "p1" as the known old password.
    QVERIFY(m_sim->control().setPassword(0, "p1", "op2"));
    showManager();
    QDialog* dialog = nullptr;
    QAbstractButton* ok = nullptr;
    int operation = 0;
    if (addUser) {
        m_manager->onAddUser();
        CUserManagerAddUser* add = m_manager->addUserDialog();
        add->comboBoxGroup->setCurrentIndex(add->comboBoxGroup->findText("user"));
        add->lineEditUserName->setText("twice");
        add->lineEditUserPassword->setText("p1");
        add->lineEditConfirmPassword->setText("p1");
        dialog = add;
        ok = add->toolButtonOK;
        operation = 51;
    } else {
        m_manager->onModifyPassword();
        CUserManagerModifyPassword* change = m_manager->modifyPasswordDialog();
        change->comboBoxUserName->setCurrentIndex(change->comboBoxUserName->findText("op2"));
        change->lineEditOldPassword->setText("p1");
        change->lineEditNewPassword->setText("p2");
        change->lineEditConfirmPassword->setText("p2");
        dialog = change;
        ok = change->toolButtonOK;
        operation = 55;
    }
    // Cleared after the dialog is filled, so the count at the end covers just the two clicks.
    m_sim->control().clearRequests(0);
    // No event loop runs between the two clicks, so the second surely comes before the answer to
    // the first is handled.
    ok->click();
    ok->click();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 30000);
    QCOMPARE(toastText(), addUser ? QStringLiteral("Add User Success!")
                                  : QStringLiteral("Modify Password Success!"));
    // Gives a second request time to reach the log. Without the wait, a count of one could merely
    // mean that the other was still on its way.
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requests(operation), 1);
    QVERIFY(addUser ? m_sim->control().checkLogin(0, "twice", "p1")
                    : m_sim->control().checkLogin(0, "op2", "p2"));
}

// A success is reported once the table is read again; when that read fails, the dialog
// stays open and its OK must not stay dead.
void TstUserManager::okWorksAgainWhenTheTableIsNotReadBack()
{
    // The manager is shown before the script is set, so its first table is read normally and only
    // the read after the add is refused.
    showManager();
    devsim::ScriptedAnswer refused;
    refused.op = QStringLiteral("config-get");
    refused.type = 58;
    refused.hasResult = true;
    refused.result = 0;
    QVERIFY(m_sim->control().script(0, refused));
    m_sim->control().clearRequests(0);
    m_manager->onAddUser();
    CUserManagerAddUser* add = m_manager->addUserDialog();
    add->comboBoxGroup->setCurrentIndex(add->comboBoxGroup->findText("user"));
    add->lineEditUserName->setText("later");
    add->lineEditUserPassword->setText("p1");
    add->lineEditConfirmPassword->setText("p1");
    add->toolButtonOK->click();
    // The add itself succeeds, and that success makes the manager read the table again. This waits
    // until the refused read has reached the device.
    QTRY_COMPARE_WITH_TIMEOUT(requests(58), 1, 30000);
    // The failed read has to end the waiting state just as a good one would, or further clicks on
    // OK would have no effect.
    QTRY_VERIFY_WITH_TIMEOUT(!add->awaitingResult(), 30000);
    QVERIFY(add->isVisible());
    // The account exists although no success was shown: only the reading back failed, not the
    // operation.
    QVERIFY(m_sim->control().checkLogin(0, "later", "p1"));
}

void TstUserManager::deleteGroupInUseAndDeleteUserRefused()
{
    showManager();
    m_manager->onDeleteGroup();
    CUserManagerDeleteGroup* dialog = m_manager->deleteGroupDialog();
    // "default" belongs to this group, so the device refuses to delete it.
    dialog->comboBoxGroup->setCurrentIndex(dialog->comboBoxGroup->findText("user"));
    QCOMPARE(dialog->lineEditGroupName->text(), QStringLiteral("user"));
    dialog->toolButtonOK->click();
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("It exists Users in this Group!"), 30000);
    QVERIFY(!groupJson("user").isEmpty());
    // The list still holds admin and user, so the dialog does not drop an entry before the device
    // has agreed.
    QCOMPARE(dialog->comboBoxGroup->count(), 2);
    dialog->close();

    // "AddGroup" with a name against the rule sends nothing.
    m_sim->control().clearRequests(0);
    m_manager->onAddGroup();
    m_manager->addGroupDialog()->lineEditGroup->setText("a.b");
    m_manager->addGroupDialog()->toolButtonOK->click();
    QCOMPARE(toastText(), QStringLiteral("group name can not contain .[ ] %\\  can not begin with "
                                         "&, also can not be empty"));
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requests(52), 0);
    m_manager->addGroupDialog()->close();

    // "DeleteUser" on the reserved "admin".
    QTimer yes;
    answerYes(yes);
    // Row 0 is admin. The device refuses its removal, and the general failure text is shown, not
    // one of its own for reserved users.
    m_manager->onClickedRow(m_manager->userModel()->index(0, 1));
    m_manager->onDeleteUser();
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Delete User Failed!"), 30000);
    QVERIFY(!userJson("admin").isEmpty());
    // The choice is dropped even though the delete failed, so a second press asks for a user
    // again.
    QCOMPARE(m_manager->selectedRow(), -1);
}

void TstUserManager::deleteUserOfARowThatLeftTheTable()
{
    showManager(-1);
    QCOMPARE(m_manager->userModel()->rowCount(), 2);
    // No row chosen.
    m_sim->control().clearRequests(0);
    m_manager->onDeleteUser();
    QCOMPARE(toastText(), QStringLiteral("Please Select One User!"));
    // A row whose user name is no longer in the table.
    m_manager->onClickedRow(m_manager->userModel()->index(1, 1));
    // The manager looks a user up by the raw name bytes kept in this role and not by the row
    // number. "left" matches no user in the table, which stands for a row that has become stale.
    m_manager->userModel()->item(1, 0)->setData(QByteArray("left"),
                                                CUserManagerConfig::NameBytesRole);
    // Both steps expect the same text, so the first message must be cleared for the second check
    // to mean something.
    clearToast();
    m_manager->onDeleteUser();
    QCOMPARE(toastText(), QStringLiteral("Please Select One User!"));
    QVERIFY(waitForEarlierRequests(m_device));
    QCOMPARE(requests(56), 0);
}

void TstUserManager::deleteUserWhileTheTableIsReadAgain()
{
    // Two quick deletes: the second question is answered after the table
    // read again for the first one has come, in which every later user has
    // moved up by one.
    for (const char* name : {"x1", "x2", "x3"})
        QVERIFY(m_sim->control().setPassword(0, "p1", name));
    showManager(-1);
    // Looks the row up in the list as it stands at the moment of the call, so it is called again
    // after each change and its result is not kept.
    const auto rowOf = [this](const QString& name) {
        const QList<QStandardItem*> found =
            m_manager->userModel()->findItems(name, Qt::MatchExactly, 1);
        return found.isEmpty() ? -1 : found.first()->row();
    };
    QVERIFY(rowOf("x3") >= 0);
    QTimer yes;
    answerYes(yes);
    m_manager->onClickedRow(m_manager->userModel()->index(rowOf("x1"), 1));
    // The table read after the first delete comes late.
    devsim::ScriptedAnswer late;
    // Delays only the next repeated read by 1500 ms. In that time the list still shows x1, which
    // opens the gap this test needs.
    late.op = QStringLiteral("config-get");
    late.type = 58;
    late.delayMs = 1500;
    QVERIFY(m_sim->control().script(0, late));
    QSignalSpy reread(m_window.get(), &CDeviceConfigWidget::updateUserManagerInfo);
    m_manager->onDeleteUser();
    // A delete reports its success as soon as the device has answered. It does not wait for the
    // table, unlike the add, so the text can appear while the read is still under way.
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Delete User Success!"), 30000);
    QVERIFY(reread.isEmpty());
    // Otherwise this timer would answer the second question at once, before the new table is in.
    yes.stop();
    // x2 chosen from the list as it still stands; "Yes" only once the new
    // table is in.
    clearToast();
    m_manager->onClickedRow(m_manager->userModel()->index(rowOf("x2"), 1));
    QTimer yesLater;
    // The box stays open until the spy has seen the new table. The lambda refers to the spy, which
    // is declared before the timer and therefore outlives it.
    connect(&yesLater, &QTimer::timeout, [&reread] {
        if (reread.isEmpty())
            return;
        if (CMessageBox* box = openMessageBox())
            if (QAbstractButton* button = messageBoxButton(box, QStringLiteral("Yes")))
                button->click();
    });
    yesLater.start(50);
    m_manager->onDeleteUser();
    // Confirms that the table really changed while the question was open. If it had not, the test
    // would say nothing about that case.
    QVERIFY(!reread.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Delete User Success!"), 30000);
    QVERIFY(waitForEarlierRequests(m_device));
    // Suppose x1, x2 and x3 stood in rows 2 to 4. After x1 is gone, row 3 holds x3, so a delete
    // that remembered only the row would remove the wrong user. The name taken at the time of
    // asking gives x2.
    QVERIFY(userJson("x1").isEmpty());
    QVERIFY(userJson("x2").isEmpty());
    QVERIFY(!userJson("x3").isEmpty());
}

void TstUserManager::deleteUserOfTheRowTheKeyboardChose_data()
{
    QTest::addColumn<bool>("clickFirst");
    QTest::newRow("x1 clicked, then Down to x3") << true;
    QTest::newRow("x3 reached by keys alone") << false;
}

void TstUserManager::deleteUserOfTheRowTheKeyboardChose()
{
    // The user deleted is the one highlighted when "DeleteUser" is pressed,
    // however the highlight got there.
    QFETCH(bool, clickFirst);
    for (const char* name : {"x1", "x2", "x3"})
        QVERIFY(m_sim->control().setPassword(0, "p1", name));
    showManager(-1);
    QTableView* view = m_manager->tableViewUser;
    const auto rowOf = [this](const QString& name) {
        const QList<QStandardItem*> found =
            m_manager->userModel()->findItems(name, Qt::MatchExactly, 1);
        return found.isEmpty() ? -1 : found.first()->row();
    };
    QVERIFY(rowOf("x3") > rowOf("x1") && rowOf("x1") >= 0);
    m_manager->activateWindow();
    // Key events and hasFocus() need an active window, so the test waits for the activation before
    // using either.
    QVERIFY(QTest::qWaitForWindowActive(m_manager));
    if (clickFirst) {
        const QModelIndex x1 = m_manager->userModel()->index(rowOf("x1"), 1);
        // Item views take mouse events on their viewport, and visualRect() is given in the
        // viewport's coordinates.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(x1).center());
    } else {
        // The table taking the focus highlights nothing, and chooses nothing.
        m_manager->toolButtonRefrush->setFocus(Qt::OtherFocusReason);
        // The focus is moved in from another widget, as with the Tab key. Having the focus must
        // not by itself count as choosing a row.
        view->setFocus(Qt::TabFocusReason);
        QVERIFY(view->hasFocus());
        QVERIFY(!view->selectionModel()->hasSelection());
        QTimer no; // a question, if one came, is answered "No"
        connect(&no, &QTimer::timeout, [] {
            if (CMessageBox* box = openMessageBox())
                if (QAbstractButton* button = messageBoxButton(box, QStringLiteral("No")))
                    button->click();
        });
        no.start(50);
        m_manager->toolButtonDeleteUser->click();
        QCOMPARE(toastText(), QStringLiteral("Please Select One User!"));
        clearToast();
    }
    // Goes down until x3 is the current row. The limit of ten presses ends the loop if the view
    // does not move, and the checks below then report it.
    for (int i = 0; i < 10 && view->currentIndex().row() != rowOf("x3"); ++i)
        QTest::keyClick(view, Qt::Key_Down);
    const QModelIndexList highlighted = view->selectionModel()->selectedRows(1);
    QCOMPARE(highlighted.size(), 1);
    QCOMPARE(highlighted.first().data().toString(), QStringLiteral("x3"));

    QTimer yes;
    answerYes(yes);
    m_manager->toolButtonDeleteUser->click();
    // Both values are taken as soon as the click returns, before the result is awaited. Later the
    // list is filled again, and an empty selection could then come from the refill instead of from
    // the question.
    const int chosenAfter = m_manager->selectedRow();
    const bool highlightedAfter = view->selectionModel()->hasSelection();
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Delete User Success!"), 30000);
    QVERIFY(waitForEarlierRequests(m_device));
    QVERIFY(userJson("x3").isEmpty());
    QVERIFY(!userJson("x1").isEmpty());
    QVERIFY(!userJson("x2").isEmpty());
    // Once asked about, the row was neither chosen nor highlighted any more.
    QCOMPARE(chosenAfter, -1);
    QVERIFY(!highlightedAfter);
}

void TstUserManager::managerShownAgainForAnotherDevice_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("delayMs");
    // The second number is the delay of the answer. A result of 0 means that no result is
    // scripted, so the table comes normally but late.
    QTest::newRow("its table cannot be read") << -4 << 0;
    QTest::newRow("its table comes late") << 0 << 1500;
}

void TstUserManager::managerShownAgainForAnotherDevice()
{
    QFETCH(int, result);
    QFETCH(int, delayMs);
    // Shown for the first device, closed, and shown again by the window now
    // bound to the second.
    QVERIFY(m_sim->control().setPassword(0, "p1", "op1"));
    showManager(-1);
    // admin, default and op1 of the first device. The list must not keep any of them when the
    // manager is shown for the second.
    QCOMPARE(m_manager->userModel()->rowCount(), 3);
    m_manager->close();
    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("config-get");
    // 50 is the read made when the manager is shown, as opposed to 58 for a repeated read. The
    // script is set for device index 1, the second one.
    answer.type = 50;
    answer.hasResult = result != 0;
    answer.result = result;
    answer.delayMs = delayMs;
    QVERIFY(m_sim->control().script(1, answer));
    m_window->onBindDeviceChannel(0, m_otherDevice, -1);
    m_sim->control().clearRequests(0);
    // Both spies are made before show(), because which signal comes depends on the data row.
    QSignalSpy failed(m_window.get(), &CDeviceConfigWidget::notifyUpdateConfigResult);
    QSignalSpy filled(m_window.get(), &CDeviceConfigWidget::updateUserManagerConfig);
    m_manager->show();
    // Nothing of the first device is listed, and nothing can be sent to it.
    QCOMPARE(m_manager->userModel()->rowCount(), 0);
    // The model is empty, so this index is invalid. A click on it must choose nothing and must not
    // bring back an earlier choice.
    m_manager->onClickedRow(m_manager->userModel()->index(0, 1));
    m_manager->onDeleteUser();
    QCOMPARE(toastText(), QStringLiteral("Please Select One User!"));
    // Without a table of the new device the dialog does not open at all, so there is no form that
    // could show the old users.
    m_manager->onModifyPassword();
    QVERIFY(!m_manager->modifyPasswordDialog()->isVisible());
    // The row decides which signal to wait for: a failure notice when the read is refused, the
    // filled table when it is only late.
    QVERIFY((result != 0 ? failed : filled).wait(10000));
    if (result != 0) {
        QCOMPARE(m_manager->userModel()->rowCount(), 0);
        m_manager->onModifyUser();
        QVERIFY(!m_manager->modifyUserDialog()->isVisible());
    } else {
        // The second device's own table, and its users to act on.
        QCOMPARE(listedNames(m_manager->userModel()), (QStringList{"1:admin", "2:default"}));
        m_manager->onModifyPassword();
        QVERIFY(m_manager->modifyPasswordDialog()->isVisible());
        m_manager->modifyPasswordDialog()->close();
    }
    QVERIFY(waitForEarlierRequests(m_device));
    // The log counted is the first device's. It must show no operation at all, because the window
    // had been bound to the second before the manager was shown.
    for (int type = 51; type <= 57; ++type)
        QCOMPARE(requests(type), 0);
    QVERIFY(!userJson("op1").isEmpty());
}

void TstUserManager::subDialogOfAClosedManagerDoesNotServeTheNextDevice_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"add user", "modify group", "modify user", "modify password", "delete group"})
        QTest::newRow(kind) << QString(kind);
}

void TstUserManager::subDialogOfAClosedManagerDoesNotServeTheNextDevice()
{
    // A sub-dialog is filled in for the first device and left open; the
    // manager is cancelled and shown again for the second device. Whatever
    // the user can still press, nothing reaches the first device.
    QFETCH(QString, kind);
    // op1 exists on the first device only, so the modify rows have a user whose change would show
    // there.
    QVERIFY(m_sim->control().setPassword(0, "p1", "op1"));
    showManager(-1);
    QDialog* dialog = nullptr;
    QAbstractButton* ok = nullptr;
    if (kind == "add user") {
        m_manager->onAddUser();
        CUserManagerAddUser* d = m_manager->addUserDialog();
        d->lineEditUserName->setText("op9");
        d->lineEditUserPassword->setText("p9");
        d->lineEditConfirmPassword->setText("p9");
        dialog = d;
        ok = d->toolButtonOK;
    } else if (kind == "modify group") {
        m_manager->onModifyGroup();
        CUserManagerAddGroup* d = m_manager->addGroupDialog();
        d->comboBoxGroupName->setCurrentIndex(d->comboBoxGroupName->findText("user"));
        dialog = d;
        ok = d->toolButtonOK;
    } else if (kind == "modify user") {
        m_manager->onModifyUser();
        CUserManagerModifyUser* d = m_manager->modifyUserDialog();
        d->comboBoxUserName->setCurrentIndex(d->comboBoxUserName->findText("op1"));
        d->lineEditUser->setText("op2");
        dialog = d;
        ok = d->toolButtonModify;
    } else if (kind == "modify password") {
        m_manager->onModifyPassword();
        CUserManagerModifyPassword* d = m_manager->modifyPasswordDialog();
        d->comboBoxUserName->setCurrentIndex(d->comboBoxUserName->findText("op1"));
        d->lineEditOldPassword->setText("p1");
        d->lineEditNewPassword->setText("p2");
        d->lineEditConfirmPassword->setText("p2");
        dialog = d;
        ok = d->toolButtonOK;
    } else {
        m_manager->onDeleteGroup();
        CUserManagerDeleteGroup* d = m_manager->deleteGroupDialog();
        d->comboBoxGroup->setCurrentIndex(d->comboBoxGroup->findText("user"));
        dialog = d;
        ok = d->toolButtonOK;
    }
    // Each form is filled and visible, so a press of its OK at this point would be a complete
    // request to the first device.
    QVERIFY(dialog->isVisible());
    m_sim->control().clearRequests(0);
    // The manager is left by its own button, which has to take the open sub-dialog with it.
    m_manager->toolButtonCancel->click();
    m_window->onBindDeviceChannel(0, m_otherDevice, -1);
    QSignalSpy filled(m_window.get(), &CDeviceConfigWidget::updateUserManagerConfig);
    m_manager->show();
    QVERIFY(filled.wait(10000));
    QCOMPARE(listedNames(m_manager->userModel()), (QStringList{"1:admin", "2:default"}));
    // The dialog should be gone by now. If it is still visible, OK is pressed to find out where
    // its request would go.
    if (dialog->isVisible())
        ok->click();
    QVERIFY(waitForEarlierRequests(m_device));
    QVERIFY(waitForEarlierRequests(m_otherDevice));
    // The range includes 58, so even a repeated read of the first device's table counts as a
    // failure.
    for (int type = 51; type <= 58; ++type)
        QCOMPARE(requests(type), 0);
    QVERIFY(m_sim->control().checkLogin(0, "op1", "p1"));
    QCOMPARE(toastText(), QString());
    QVERIFY(!dialog->isVisible());
}

void TstUserManager::untouchedTextsGoBackAsRead_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<QByteArray>("memo");
    // The byte E9 followed by a space is not valid UTF-8, so decoding and encoding the memo again
    // would not give the same bytes back.
    QTest::newRow("user, memo in another encoding") << false << QByteArray("caf\xE9 \xB9\xDC");
    QTest::newRow("group, memo in another encoding") << true << QByteArray("caf\xE9 \xB9\xDC");
    // 32 bytes leave no room for a terminator. Writing the text anew would have to cut the last
    // letter to make room for one.
    QTest::newRow("user, memo filling its field") << false << QByteArray(32, 'm');
    QTest::newRow("group, memo filling its field") << true << QByteArray(32, 'm');
}

void TstUserManager::untouchedTextsGoBackAsRead()
{
    QFETCH(bool, group);
    QFETCH(QByteArray, memo);
    // Memos a device's own menu wrote: the change of one right leaves them as
    // they are.
    QByteArray table = makeTable(2, 2);
    RecordView t(table.data(), size_t(table.size()));
    // Entry 1 is used rather than 0, so the dialog has to take the memo from the chosen entry and
    // not from the first.
    const Field memoField =
        group ? UserTable::group(1) + UserGroup::memo : UserTable::user(1) + UserAccount::memo;
    // The raw bytes are written through the view into the table, without the conversion or the
    // terminator that a text would bring.
    t.setBytes(memoField, reinterpret_cast<const uint8_t*>(memo.constData()), size_t(memo.size()));
    putTable(table);
    showManager(-1);
    QByteArray body;
    Field sentMemo;
    if (group) {
        m_manager->onModifyGroup();
        CUserManagerAddGroup* dialog = m_manager->addGroupDialog();
        QVERIFY(dialog->isVisible());
        dialog->comboBoxGroupName->setCurrentIndex(dialog->comboBoxGroupName->findText("g1"));
        // Toggles the right so that there is a real change to send, while the memo edit is never
        // touched.
        users::setRightChecked(dialog->rightsModel, 0,
                               !users::rightChecked(dialog->rightsModel, 0));
        dialog->toolButtonOK->click();
        body = dialog->sentBody();
        sentMemo = UserGroupChange::group + UserGroup::memo;
    } else {
        m_manager->onModifyUser();
        CUserManagerModifyUser* dialog = m_manager->modifyUserDialog();
        QVERIFY(dialog->isVisible());
        dialog->comboBoxUserName->setCurrentIndex(dialog->comboBoxUserName->findText("u1"));
        users::setRightChecked(dialog->rightsModel, 0,
                               !users::rightChecked(dialog->rightsModel, 0));
        dialog->toolButtonModify->click();
        body = dialog->sentBody();
        sentMemo = UserChange::user + UserAccount::memo;
    }
    QVERIFY(!body.isEmpty());
    const RecordView sent(body.data(), size_t(body.size()));
    // Compares the whole field byte by byte. A comparison as text would stop at the first zero.
    QCOMPARE(sent.bytes(sentMemo), t.bytes(memoField));
}

void TstUserManager::namesInAnotherEncodingAreToldApart_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("delete user") << "delete";
    QTest::newRow("modify user") << "user";
}

void TstUserManager::namesInAnotherEncodingAreToldApart()
{
    QFETCH(QString, action);
    // Two users and a group named on the device's own menu in Latin-1: both
    // user names read as "M\uFFFDller" here.
    const QByteArray first("M\xFCller"), second("M\xE4ller"), group("Gr\xFCn");
    QByteArray table = makeTable(3, 2);
    RecordView t(table.data(), size_t(table.size()));
    // u0 keeps its name, and the entries 1 and 2 get names that differ in one byte, FC against E4.
    // Only the second of them is put in the renamed group.
    setName(t, UserTable::user(1) + UserAccount::userName, first.toStdString());
    setName(t, UserTable::user(2) + UserAccount::userName, second.toStdString());
    setName(t, UserTable::group(1) + UserGroup::groupName, group.toStdString());
    setName(t, UserTable::user(2) + UserAccount::groupName, group.toStdString());
    putTable(table);
    showManager(-1);
    // Makes sure that the two rows really look alike. Otherwise a lookup by the shown text would
    // pass the test as well.
    QCOMPARE(m_manager->userModel()->item(1, 1)->text(),
             m_manager->userModel()->item(2, 1)->text());
    QByteArray body;
    QVector<Field> fields;
    if (action == "delete") {
        QTimer yes;
        answerYes(yes);
        // The second of the two lookalikes is chosen, because a search by text would stop at the
        // first.
        m_manager->onClickedRow(m_manager->userModel()->index(2, 1));
        m_manager->onDeleteUser();
        body = m_manager->sentDeleteBody();
        fields = {UserAccount::userName};
    } else {
        m_manager->onModifyUser();
        CUserManagerModifyUser* dialog = m_manager->modifyUserDialog();
        // Set by index, since findText() would return entry 1 for this text.
        dialog->comboBoxUserName->setCurrentIndex(2);
        users::setRightChecked(dialog->rightsModel, 0,
                               !users::rightChecked(dialog->rightsModel, 0));
        dialog->toolButtonModify->click();
        body = dialog->sentBody();
        // The rename body carries the name twice, as old and as new, and the group once. All three
        // have to be the bytes as read, although the user changed only a right.
        fields = {UserChange::oldUserName, UserChange::user + UserAccount::userName,
                  UserChange::user + UserAccount::groupName};
    }
    QVERIFY(!body.isEmpty());
    const RecordView sent(body.data(), size_t(body.size()));
    const QVector<QByteArray> expected = {second, second, group};
    // Runs over the fields of the case at hand, so the delete compares just the user name with the
    // first expected value.
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(QByteArray::fromStdString(sent.text(fields[i])), expected[i]);
}

void TstUserManager::emptyListsSendNothing()
{
    // With no users and no groups the combo boxes have nothing to choose. Each dialog still opens,
    // and its OK must end without a request.
    putTable(makeTable(0, 0));
    showManager();
    m_sim->control().clearRequests(0);
    m_manager->onAddUser();
    CUserManagerAddUser* add = m_manager->addUserDialog();
    add->lineEditUserName->setText("op1");
    add->toolButtonOK->click();
    // The name itself is allowed, so this message comes from the missing group and not from the
    // name rule.
    QCOMPARE(toastText(), QStringLiteral("Add User Failed!"));
    add->close();
    m_manager->onModifyUser();
    m_manager->modifyUserDialog()->lineEditUser->setText("op1");
    m_manager->modifyUserDialog()->toolButtonModify->click();
    QCOMPARE(toastText(), QStringLiteral("Modify User Failed!"));
    m_manager->modifyUserDialog()->close();
    m_manager->onModifyGroup();
    m_manager->addGroupDialog()->lineEditGroup->setText("g");
    m_manager->addGroupDialog()->toolButtonOK->click();
    QCOMPARE(toastText(), QStringLiteral("Modify Group Failed!"));
    m_manager->addGroupDialog()->close();
    m_manager->onDeleteGroup();
    // No text is expected here. The count at the end only makes sure that no delete goes out
    // without a group.
    m_manager->deleteGroupDialog()->toolButtonOK->click();
    m_manager->deleteGroupDialog()->close();
    QVERIFY(waitForEarlierRequests(m_device));
    for (int type = 51; type <= 57; ++type)
        QCOMPARE(requests(type), 0);
}

void TstUserManager::resultRouting_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    // "open" tells whether the dialog is still visible after the answer, and "reread" whether the
    // manager asks for the table again. In these rows a result of 1 leads to a new read and all
    // others leave the table alone.
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("reread");
    QTest::newRow("51, 1") << 51 << 1 << "Add User Success!" << false << true;
    QTest::newRow("51, -1012") << 51 << -1012 << "Add User Failed!" << true << false;
    // The same result has different texts depending on the operation: -10009 gives "ErrorName!"
    // for 51 and 52, but the general failure text for 53 and 54.
    QTest::newRow("51, -10009") << 51 << -10009 << "ErrorName!" << true << false;
    QTest::newRow("51, -1006") << 51 << -1006 << "The User is Existing!" << true << false;
    QTest::newRow("52, -10009") << 52 << -10009 << "ErrorName!" << true << false;
    QTest::newRow("52, 0") << 52 << 0 << "Add Group Failed!" << true << false;
    QTest::newRow("53, -10009") << 53 << -10009 << "Modify User Failed!" << true << false;
    QTest::newRow("53, -1011") << 53 << -1011 << "The User is Reserved!" << true << false;
    QTest::newRow("54, -10009") << 54 << -10009 << "Modify Group Failed!" << true << false;
    QTest::newRow("55, -1009") << 55 << -1009 << "The Password is Error!" << true << false;
    QTest::newRow("55, 1") << 55 << 1 << "Modify Password Success!" << false << true;
    // -1011 has a text of its own for 53 but gives the general failure here. The "open" column has
    // no effect for 56, which has no dialog.
    QTest::newRow("56, -1011") << 56 << -1011 << "Delete User Failed!" << true << false;
    QTest::newRow("56, 1") << 56 << 1 << "Delete User Success!" << true << true;
    QTest::newRow("57, -1013") << 57 << -1013 << "It exists Users in this Group!" << true << false;
    QTest::newRow("57, -1010") << 57 << -1010 << "This Group is not existing!" << true << false;
    QTest::newRow("57, -1012") << 57 << -1012 << "Delete Group Failed!" << true << false;
    // Deleting a group leaves its dialog open even after success, unlike adding a user or changing
    // a password.
    QTest::newRow("57, 1") << 57 << 1 << "Delete Group Success!" << true << true;
}

void TstUserManager::resultRouting()
{
    QFETCH(int, code);
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(bool, open);
    QFETCH(bool, reread);
    // Channel -1 lists "default" too, which gives the rename and the delete below a second row to
    // work on.
    showManager(-1);
    // The device answers the operation with the row's result.
    devsim::ScriptedAnswer answer;
    // The scripted result goes out in answer to the set operation, so results can be tried that
    // this input would not produce by itself.
    answer.op = QStringLiteral("config-set");
    answer.type = code;
    answer.hasResult = true;
    answer.result = result;
    QVERIFY(m_sim->control().script(0, answer));
    m_sim->control().clearRequests(0);
    QTimer yes;
    answerYes(yes);
    QDialog* dialog = nullptr;
    // Each case enters only as much as its dialog needs to send one request, because the answer is
    // scripted anyway.
    switch (code) {
    case 51:
        m_manager->onAddUser();
        dialog = m_manager->addUserDialog();
        m_manager->addUserDialog()->lineEditUserName->setText("x");
        m_manager->addUserDialog()->toolButtonOK->click();
        break;
    case 52:
        m_manager->onAddGroup();
        dialog = m_manager->addGroupDialog();
        m_manager->addGroupDialog()->lineEditGroup->setText("x");
        m_manager->addGroupDialog()->toolButtonOK->click();
        break;
    case 53:
        m_manager->onModifyUser();
        dialog = m_manager->modifyUserDialog();
        // Entry 0 is admin, for which the modify button is disabled, so a click would send
        // nothing.
        m_manager->modifyUserDialog()->comboBoxUserName->setCurrentIndex(1);
        m_manager->modifyUserDialog()->toolButtonModify->click();
        break;
    case 54:
        m_manager->onModifyGroup();
        dialog = m_manager->addGroupDialog();
        m_manager->addGroupDialog()->toolButtonOK->click();
        break;
    case 55:
        m_manager->onModifyPassword();
        dialog = m_manager->modifyPasswordDialog();
        // All password edits are empty. New and confirmed password are thus equal, which passes
        // the dialog's own check.
        m_manager->modifyPasswordDialog()->toolButtonOK->click();
        break;
    case 56:
        m_manager->onClickedRow(m_manager->userModel()->index(1, 1));
        m_manager->onDeleteUser();
        break;
    case 57:
        m_manager->onDeleteGroup();
        dialog = m_manager->deleteGroupDialog();
        m_manager->deleteGroupDialog()->toolButtonOK->click();
        break;
    default:
        break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(toastText(), text, 30000);
    QVERIFY(waitForEarlierRequests(m_device)); // a re-read the result asked for
    // Exactly one request: the dialog neither held it back nor sent it again after a failure.
    QCOMPARE(requests(code), 1);
    QCOMPARE(requests(58), reread ? 1 : 0);
    // dialog stays null for the delete of a user, which is started from the manager itself.
    if (dialog)
        QCOMPARE(dialog->isVisible(), open);
}

void TstUserManager::refreshWithADialogOpenShowsNothing()
{
    showManager();
    m_manager->onAddUser();
    QVERIFY(m_manager->addUserDialog()->isVisible());
    QSignalSpy info(m_window.get(), &CDeviceConfigWidget::updateUserManagerInfo);
    m_manager->onRefrush();
    QVERIFY(info.wait(5000));
    QVERIFY(waitForEarlierRequests(m_device)); // and whatever the answer set off
    QVERIFY(m_manager->addUserDialog()->isVisible());
    // A table that comes by refresh must not be taken for the result of the open dialog, which
    // would show a success and close it although nothing was sent.
    QCOMPARE(toastText(), QString());
}

void TstUserManager::limits_data()
{
    QTest::addColumn<int>("users");
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("addUserOpens");
    QTest::addColumn<bool>("addGroupOpens");
    // 58 and 48 are the last counts at which the dialogs open. From 59 users or 49 groups on they
    // refuse, one short of the 60 and 50 slots of the table.
    QTest::newRow("58 users, 48 groups") << 58 << 48 << true << true;
    QTest::newRow("59 users, 49 groups") << 59 << 49 << false << false;
    QTest::newRow("60 users, 50 groups") << 60 << 50 << false << false;
}

void TstUserManager::limits()
{
    QFETCH(int, users);
    QFETCH(int, groups);
    QFETCH(bool, addUserOpens);
    QFETCH(bool, addGroupOpens);
    putTable(makeTable(users, groups));
    showManager();
    m_manager->onAddUser();
    // The dialog object exists even when the manager refuses to open it, so its visibility can be
    // asked in both cases.
    QCOMPARE(m_manager->addUserDialog()->isVisible(), addUserOpens);
    if (!addUserOpens)
        QCOMPARE(toastText(), QStringLiteral("The number of users isn't more than 60 !"));
    m_manager->addUserDialog()->close();
    m_manager->onAddGroup();
    QCOMPARE(m_manager->addGroupDialog()->isVisible(), addGroupOpens);
    // The toast is not cleared between the two checks, but the texts differ, so the message about
    // users cannot pass for this one.
    if (!addGroupOpens)
        QCOMPARE(toastText(), QStringLiteral("The number of groups isn't more than 50 !"));
}

void TstUserManager::defaultUserAndAdminLock()
{
    // "default" stands between the others so that hiding it leaves a gap, and "Admin" differs from
    // the reserved name only in case.
    putTable(makeTable(4, 1, {"admin", "default", "Admin", "op"}));
    showManager(1);
    // Another channel hides "default" and numbers the rows without a gap.
    QCOMPARE(listedNames(m_manager->userModel()), (QStringList{"1:admin", "2:Admin", "3:op"}));
    m_manager->onModifyUser();
    CUserManagerModifyUser* dialog = m_manager->modifyUserDialog();
    QCOMPARE(dialog->comboBoxUserName->count(), 3);
    // The combo box skips "default", so "Admin" is its entry 1 but user 2 of the table. Using the
    // entry number as table index would change "default" instead.
    QCOMPARE(dialog->comboBoxUserName->itemData(1).toInt(), 2); // the table index
    QVERIFY(!dialog->toolButtonModify->isEnabled());
    QVERIFY(!dialog->lineEditUser->isEnabled());
    // With "admin" chosen the form is locked, but the combo box has to stay usable, or the user
    // could not move on to another entry.
    QVERIFY(dialog->comboBoxUserName->isEnabled());
    dialog->comboBoxUserName->setCurrentIndex(1);
    // The lock compares case: "Admin" is an ordinary user and can be changed.
    QVERIFY(dialog->toolButtonModify->isEnabled());
    dialog->close();

    m_window->onBindDeviceChannel(0, m_device, -1);
    QSignalSpy filled(m_window.get(), &CDeviceConfigWidget::updateUserManagerConfig);
    // The list is filled by a read that showing starts, so the manager is hidden and shown again
    // to take over the new channel.
    m_manager->hide();
    m_manager->show();
    QVERIFY(filled.wait(5000));
    QCOMPARE(listedNames(m_manager->userModel()),
             (QStringList{"1:admin", "2:default", "3:Admin", "4:op"}));
}

// Provides main() with a QApplication, which the widgets need. The generated file included below
// is required because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstUserManager)
#include "tst_usermanager.moc"
