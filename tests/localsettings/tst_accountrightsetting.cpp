// The rights page against the real device library: a user's mask shows as checked
// rows, Apply writes the 14 rows (no password), the administrator's rows cannot be
// changed, a user the library cannot read blocks Apply, and a refused Apply (not the
// administrator, or a store that takes no write) changes nothing.
#include "OperationLog.h"
#include "localsettings/CAccountRightSetting.h"
#include "localsettings/UserRightType.h"

#include "core/CClient.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "StoreRefusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using telvo::LogCode;

// Compares three things for one user: the mask held by the library, the rows the page shows for
// it, and what is stored after Apply. Qt Test runs init and cleanup around every data row, so each
// starts with a new environment, a new client and the administrator logged in, and adds the
// accounts it needs. showPageWithUser then loads one of them into the page; checkedRows reads the
// page's side and storedMask the library's.
class AccountRightSettingTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void maskShowsAsCheckedRows_data();
    void maskShowsAsCheckedRows();
    void applyWritesTheFourteenRows();
    void administratorRowsCannotChange();
    void unreadableUserBlocksApply();
    void refusedApplyKeepsTheRights_data();
    void refusedApplyKeepsTheRights();
    void selectAllChecksAndUnchecksEveryRow();

private:
    void showPageWithUser(const QString& name);
    QVector<bool> checkedRows() const;
    int storedMask(const QString& name) const;
    int logEntries(LogCode code) const;

    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CAccountRightSetting> m_page;
};

// The environment comes first and the page last, after the login, so that the page is built for a
// logged-in administrator.
void AccountRightSettingTest::init()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    CClient::Instance();
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    // The message box is shared, so a text left by an earlier row could otherwise satisfy a later
    // comparison.
    FancyMessageBox::instance()->setText(QString());
    m_page = std::make_unique<CAccountRightSetting>();
}

// Undoes init in reverse: the page goes while the client still exists, and the environment
// outlives both.
void AccountRightSettingTest::cleanup()
{
    m_page.reset();
    CClient::Uninstance();
    m_env.reset();
}

// The user must be added before this call. The page was built in init, before any test account
// existed, so it is show() that brings new names into the combo box. A failed check returns from
// this helper only, and the calling test runs on.
void AccountRightSettingTest::showPageWithUser(const QString& name)
{
    m_page->show();
    auto* combo = m_page->findChild<QComboBox*>("comboBoxUserName");
    QVERIFY(combo);
    const int index = combo->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    combo->setCurrentIndex(index);
    // Selecting a name is not enough: the page must also have loaded that user's record.
    QCOMPARE(QString::fromUtf8(m_page->loadedUser().userName), name);
}

// The check mark sits in column 0 of each row. The result is as long as the model, so comparing it
// with a vector of UserRightCount entries also checks the number of rows.
QVector<bool> AccountRightSettingTest::checkedRows() const
{
    auto* table = m_page->findChild<QTableView*>("tableViewRight");
    QVector<bool> rows;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        rows << (table->model()->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
    return rows;
}

// Asks the library, not the page, so a test sees what was really stored.
int AccountRightSettingTest::storedMask(const QString& name) const
{
    Telvo_UserInfo user = {};
    Telvo_Client_GetUserInfoByName(name.toUtf8().constData(), &user);
    return user.rightMask;
}

int AccountRightSettingTest::logEntries(LogCode code) const
{
    return operationLogSinceStart(code).size();
}

// Bit n of the mask belongs to row n, counted from 0. The masks with bits above 13 check that
// those bits neither show up as rows nor disturb the 14 that exist.
void AccountRightSettingTest::maskShowsAsCheckedRows_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<QVector<bool>>("rows");
    QVector<bool> none(UserRightCount, false);
    QVector<bool> all(UserRightCount, true);
    QVector<bool> roundRobin = none;
    roundRobin[13] = true;
    QVector<bool> managerRights = none;
    managerRights[DeviceManger] = managerRights[AutoBulidNet] = managerRights[ModifyIP] = true;
    QTest::newRow("new account 0x3FFFF: all 14") << 0x3FFFF << all;
    QTest::newRow("only bit 13: row 14 RoundRobin") << (1 << 13) << roundRobin;
    // 0xA8 is 128 + 32 + 8, which is bits 7, 5 and 3.
    QTest::newRow("rights 3, 5, 7") << 0xA8 << managerRights;
    QTest::newRow("nothing") << 0 << none;
    // Bits 0 to 13 are all clear here, so no row may be checked although the mask is not zero.
    QTest::newRow("only bits above 13") << int(0xFFFFC000) << none;
}

void AccountRightSettingTest::maskShowsAsCheckedRows()
{
    QFETCH(int, mask);
    QFETCH(QVector<bool>, rows);
    QVERIFY(CClient::Instance()->addUser("guard", "g", mask) > 0);
    showPageWithUser("guard");
    QCOMPARE(checkedRows(), rows);
    auto* table = m_page->findChild<QTableView*>("tableViewRight");
    QVERIFY(table->isEnabled());
    // The first column shows the row index plus one, so index 13 reads 14.
    QCOMPARE(table->model()->index(0, 0).data().toString(), QStringLiteral("1"));
    QCOMPARE(table->model()->index(13, 0).data().toString(), QStringLiteral("14"));
    QCOMPARE(table->model()->index(13, 1).data().toString(), QStringLiteral("RoundRobin"));
    QCOMPARE(table->model()->index(3, 1).data().toString(), QStringLiteral("DeviceManger"));
}

void AccountRightSettingTest::applyWritesTheFourteenRows()
{
    QVERIFY(CClient::Instance()->addUser("guard", "Nacht-7", 0x3FFFF) > 0);
    showPageWithUser("guard");
    m_page->findChild<QToolButton*>("toolButtonApply")->click();
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("Modify Right ok!"));
    // The account was made with bits 0 to 17. Apply builds the mask from the 14 rows, so bits 14
    // to 17 are gone afterwards.
    QCOMPARE(storedMask("guard"), 0x3FFF);
    QCOMPARE(logEntries(LogCode::AccountRightModified), 1);

    // Unchecking a row takes the right away; the password is the one it was.
    auto* table = m_page->findChild<QTableView*>("tableViewRight");
    table->model()->setData(table->model()->index(ModifyIP, 0), Qt::Unchecked, Qt::CheckStateRole);
    m_page->findChild<QToolButton*>("toolButtonApply")->click();
    QCOMPARE(storedMask("guard"), 0x3FFF & ~(1 << ModifyIP));
    QCOMPARE(Telvo_Client_UserLogin("guard", "Nacht-7", 1), int(TELVO_OK));
}

void AccountRightSettingTest::administratorRowsCannotChange()
{
    showPageWithUser("admin");
    QVERIFY(!m_page->findChild<QTableView*>("tableViewRight")->isEnabled());
    QVERIFY(!m_page->findChild<QCheckBox*>("checkBoxSelectAll")->isEnabled());
    // Apply stays enabled for the administrator and reports success, but with the rows locked it
    // can only write the full 14 rights again.
    QVERIFY(m_page->findChild<QToolButton*>("toolButtonApply")->isEnabled());
    QCOMPARE(checkedRows(), QVector<bool>(UserRightCount, true));
    m_page->findChild<QToolButton*>("toolButtonApply")->click();
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("Modify Right ok!"));
    QCOMPARE(storedMask("admin"), 0x3FFF);
}

void AccountRightSettingTest::unreadableUserBlocksApply()
{
    QVERIFY(CClient::Instance()->addUser("guard", "g", 0x3FFFF) > 0);
    QVERIFY(CClient::Instance()->addUser("night", "n", 0x3) > 0);
    // Another user is loaded first, so that there is a name and a set of checked rows that the
    // failed load has to clear.
    showPageWithUser("guard");
    // "night" vanishes between the listing and its loading.
    QVERIFY(CClient::Instance()->removeUser("night") > 0);
    // The user was removed behind the page's back and the page was not shown again, so the combo
    // box still lists the name.
    auto* combo = m_page->findChild<QComboBox*>("comboBoxUserName");
    combo->setCurrentIndex(combo->findText("night"));
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("Read user info failed!"));
    QVERIFY(!m_page->findChild<QToolButton*>("toolButtonApply")->isEnabled());
    QVERIFY(!m_page->findChild<QTableView*>("tableViewRight")->isEnabled());
    // Nothing of the previous user is left to be written anywhere.
    QCOMPARE(QByteArray(m_page->loadedUser().userName), QByteArray());
    QCOMPARE(checkedRows(), QVector<bool>(UserRightCount, false));
    // Still the full 18 bits: an Apply for this user would have cut the mask to 0x3FFF.
    QCOMPARE(storedMask("guard"), 0x3FFFF);
}

void AccountRightSettingTest::refusedApplyKeepsTheRights_data()
{
    QTest::addColumn<bool>("storeRefuses"); // else: another user than the administrator
    QTest::newRow("only the administrator may apply") << false;
    QTest::newRow("the store refuses the change (result 0)") << true;
}

void AccountRightSettingTest::refusedApplyKeepsTheRights()
{
    QFETCH(bool, storeRefuses);
    QVERIFY(CClient::Instance()->addUser("deputy", "d", 0x3FFFF) > 0);
    QVERIFY(CClient::Instance()->addUser("clerk", "c", 0x3) > 0);
    // The deputy holds every right and is still refused: what counts is being the administrator,
    // not the mask.
    if (!storeRefuses)
        QCOMPARE(Telvo_Client_UserLogin("deputy", "d", 0), int(TELVO_OK));
    showPageWithUser("clerk");
    // Makes the page's rows differ from the stored 0x3, so a write that slipped through would
    // show.
    m_page->findChild<QCheckBox*>("checkBoxSelectAll")->setChecked(true);
    std::unique_ptr<StoreRefusal> refusal;
    if (storeRefuses) {
        // Set up only now, because adding the accounts above needs a store that takes writes. The
        // pointer is declared outside the block so that the refusal lasts through the click.
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoUsers.db"),
                                                 QStringLiteral("users"));
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    m_page->findChild<QToolButton*>("toolButtonApply")->click();
    QCOMPARE(FancyMessageBox::instance()->text(), QStringLiteral("Modify Right error!"));
    QCOMPARE(storedMask("clerk"), 0x3);
    // A refused Apply is logged too, with one entry.
    QCOMPARE(logEntries(LogCode::AccountRightModified), 1);
}

void AccountRightSettingTest::selectAllChecksAndUnchecksEveryRow()
{
    // One right of 14 is a mixed start, so both checking and unchecking all rows have something to
    // change.
    QVERIFY(CClient::Instance()->addUser("guard", "g", 1 << 2) > 0);
    showPageWithUser("guard");
    auto* selectAll = m_page->findChild<QCheckBox*>("checkBoxSelectAll");
    selectAll->setChecked(true);
    QCOMPARE(checkedRows(), QVector<bool>(UserRightCount, true));
    selectAll->setChecked(false);
    QCOMPARE(checkedRows(), QVector<bool>(UserRightCount, false));
    // Nothing was written without Apply; a new showing drops the marks.
    QCOMPARE(storedMask("guard"), 1 << 2);
}

QTEST_MAIN(AccountRightSettingTest)
#include "tst_accountrightsetting.moc"
