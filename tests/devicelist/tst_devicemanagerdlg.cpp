// The device manager against the real device library (and, where devices must
// answer, the emulator): fitting the desktop, the controls the rights allow,
// adding one or all found devices, removing, the channel info dialog, the
// automatic address switch, and a device added by its cloud ID being its LAN row.
#include "DeviceListFixture.h"
#include "OperationLog.h"

#include "devicelist/CAddDeviceDlg.h"
#include "devicelist/CChannelStatusDlg.h"
#include "devicelist/CDeviceManagerDlg.h"
#include "devicelist/CModifyDeviceIP.h"
#include "devicelist/DesktopSize.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "LanSearchWait.h"
#include "QueuedSignalSpy.h"
#include "StoreRefusal.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using telvo::LogCode;

// Each test starts the library through startEmulator, with or without emulated devices, fills the
// client's models, builds the device manager and works its buttons. Results are compared in the
// models, in the library's own records, in the message box and in the operation log. Tests that
// open a second dialog queue their steps with whenModal before the click, because the click does
// not return until that dialog is closed.
class DeviceManagerDlgTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fitsTheDesktop_data();
    void fitsTheDesktop();
    void commandWithoutSelectionNamesTheList_data();
    void commandWithoutSelectionNamesTheList();
    void rightsShowControls_data();
    void rightsShowControls();
    void addOneOrAll_data();
    void addOneOrAll();
    void removal_data();
    void removal();
    void roundRobinRefusesAddingAndRemoving();
    void channelInfoWithoutChangeSendsNothing();
    void channelInfoKeepsTextsLongerThanItsFields_data();
    void channelInfoKeepsTextsLongerThanItsFields();
    void channelInfoNameShowsWhatTheLibraryKeeps_data();
    void channelInfoNameShowsWhatTheLibraryKeeps();
    void channelInfoPasswordReachesTheDeviceOnly();
    void channelInfoNewLoginNeedsThePassword();
    void channelInfoPasswordStandInGivesWayToTheFirstEdit_data();
    void channelInfoPasswordStandInGivesWayToTheFirstEdit();
    void channelInfoClearedPasswordSetsAnEmptyOne();
    void channelInfoPasswordOfADeviceSharingItsName();
    void autoModifyIpSwitch();
    void searchAgainListsTheEmulatorsDevices();
    void deviceAddedByCloudIdIsItsLanRow();
    void closeEntryHoweverItCloses_data();
    void closeEntryHoweverItCloses();

private:
    void startEmulator(int devices, const QString& password = QString());
    // One emulated device whose password is devicePassword, added with givenPassword:
    // once the library reports "Password Error", the device manager shows it. Returns
    // the table of added devices, or null when the test failed on the way.
    QTableView* showDeviceLockedOut(const QString& devicePassword, const char* givenPassword);
    // The device of LAN answer 1 added under `user` (and `name`, else its serial), the
    // device manager shown with its row current. Returns the LAN answer, or one without a
    // serial when that failed.
    Telvo_LanDeviceInfo showOneAddedDevice(const QString& user, const QString& name = QString());
    // Never returns null: a wrong name ends the whole program with qFatal. The callers rely on
    // this and use the result unchecked.
    template <typename T> T* child(const char* name) const
    {
        T* w = m_dialog->findChild<T*>(name);
        if (!w)
            qFatal("no %s", name);
        return w;
    }
    int logCount(LogCode code) const;
    QString toast() const { return FancyMessageBox::instance()->text(); }

    // Members are destroyed from the last to the first: dialog, environment, emulator, program
    // folder. That is the order cleanup uses too, so keep it when adding a member.
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceManagerDlg> m_dialog;
};

// Sets up only what does not depend on the test: a temporary program folder, the current user and
// a fixed desktop size. The library is left to startEmulator, as the tests differ in how many
// devices they need.
void DeviceManagerDlgTest::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    overrideProgramDir(m_programDir->path());
    g_currentUser = QStringLiteral("admin");
    QDir(m_programDir->path()).mkpath("User/admin");
    // A fixed size keeps the layout independent of the screen the tests run on. Tests that need
    // another size replace it before they build the dialog.
    DesktopSize::setSource([] { return QSize(1280, 1024); });
    FancyMessageBox::instance()->setText(QString());
}

// With 0 devices m_sim stays null and the environment is built without an emulator, so added
// devices never answer. A failed check returns from this helper only; a caller that has to stop
// asks QTest::currentTestFailed().
void DeviceManagerDlgTest::startEmulator(int devices, const QString& password)
{
    if (devices > 0) {
        m_sim = std::make_unique<DevsimProcess>(DevsimOptions(devices, 1).withPassword(password));
        QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    }
    // Built after the emulator because it is given a pointer to it, and before the first use of
    // the client.
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    CClient::Instance();
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
}

QTableView* DeviceManagerDlgTest::showDeviceLockedOut(const QString& devicePassword,
                                                      const char* givenPassword)
{
    startEmulator(1, devicePassword);
    // The helper's checks cannot leave this function, so the failure is asked for here before
    // m_sim is used.
    if (QTest::currentTestFailed())
        return nullptr;
    CClient* client = CClient::Instance();
    // Results of 0 and below are failures; only a positive one means the device was added.
    if (client->addDevice(m_sim->deviceKey(0), "admin", givenPassword, 0, m_sim->serial(0)) <= 0)
        return nullptr;
    Telvo_Client_ReadAllData(4, 0);
    // Waits up to 30 s while events keep running, since the status reaches the model through them.
    // The device is the only one, hence row 0.
    const bool lockedOut = QTest::qWaitFor(
        [client] {
            return client->deviceModel()->item(0, CClient::DevStatus)->text() ==
                   QLatin1String("Password Error");
        },
        30000);
    if (!lockedOut)
        return nullptr;
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    return child<QTableView>("ExistingDevices");
}

// Works without an emulator, so the device keeps whatever it was added with. The failure value is
// an empty record, which is why callers test serial[0] before going on.
Telvo_LanDeviceInfo DeviceManagerDlgTest::showOneAddedDevice(const QString& user,
                                                             const QString& name)
{
    startEmulator(0);
    const Telvo_LanDeviceInfo r = lanHit(1);
    // The serial stands in as the name when the caller gives none.
    const QString added = name.isEmpty() ? QString::fromLatin1(r.serial) : name;
    if (CClient::Instance()->addDevice(lanKey(r), user, "", 0, added) <= 0)
        return {};
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    auto* right = child<QTableView>("ExistingDevices");
    // Channel Info acts on the current row; without one it only shows a message asking for a
    // selection.
    right->setCurrentIndex(right->model()->index(0, 1));
    return r;
}

// Takes everything down against the order of setting up: the dialog uses the client, the client
// the environment, and the environment was given the emulator. The desktop source and the program
// folder are global, so they are reset for the next test.
void DeviceManagerDlgTest::cleanup()
{
    m_dialog.reset();
    CClient::Uninstance();
    m_env.reset();
    m_sim.reset();
    DesktopSize::setSource({});
    overrideProgramDir(QString());
    m_programDir.reset();
}

int DeviceManagerDlgTest::logCount(LogCode code) const
{
    return operationLogSinceStart(code).size();
}

void DeviceManagerDlgTest::fitsTheDesktop_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::newRow("1024 x 600") << QSize(1024, 600);
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void DeviceManagerDlgTest::fitsTheDesktop()
{
    // Centred on the desktop and no larger; 1115 x 648 where that fits and holds the
    // contents, wider when the font needs more; both tables show every column whole,
    // side by side or one above the other.
    QFETCH(QSize, desktop);
    startEmulator(0);
    // Must come before the dialog is built, since its size is read right after construction,
    // without showing it.
    DesktopSize::setSource([desktop] { return desktop; });
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    const QSize dialog = m_dialog->size();
    QVERIFY2(dialog.width() <= desktop.width() && dialog.height() <= desktop.height(),
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // Reads in two ways. A dialog narrower than 1115 must be exactly as wide as the desktop: at
    // 1024, min(max(1115, 1024), 1024) = 1024. A wider one only has to stay within the desktop,
    // because the width the contents need depends on the font.
    QCOMPARE(dialog.width(), qMin(qMax(1115, dialog.width()), desktop.width()));
    QCOMPARE(dialog.height(), qMin(648, desktop.height()));
    QCOMPARE(m_dialog->pos(), QPoint((desktop.width() - dialog.width()) / 2,
                                     (desktop.height() - dialog.height()) / 2));
    auto* left = child<QGroupBox>("groupBox");
    auto* right = child<QGroupBox>("groupBox_2");
    QCOMPARE(left->size(), right->size());
    // Holds for both layouts, so this test need not know which of them the font led to.
    QVERIFY(!left->geometry().intersects(right->geometry()));
    m_dialog->show();
    // Column widths, view sizes and scroll bar ranges are settled only once the window is laid out
    // and shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    for (const char* name : {"UsableDevices", "ExistingDevices"}) {
        auto* table = child<QTableView>(name);
        // The 18 pixels are the same difference between group and table that the plain layout
        // rules use (505 and 487).
        QCOMPARE(table->width(), left->width() - 18);
        // No column lies beyond the table's view; the stretched last one keeps its width.
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
        // The last column takes the space that is left, which could also be too little; it must
        // not fall below what its heading asks for.
        QVERIFY(table->columnWidth(4) >= table->horizontalHeader()->sectionSizeHint(4));
    }
}

// The message names the list by its place on the screen, so each button appears with a desktop
// that gives the layout in question: 1920 x 1080 side by side, 1024 wide one above the other.
void DeviceManagerDlgTest::commandWithoutSelectionNamesTheList_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    const QString left = QStringLiteral("Please select one item in the left!");
    const QString right = QStringLiteral("Please select one item in the right!");
    const QString above = QStringLiteral("Please select one item in the list above!");
    const QString below = QStringLiteral("Please select one item in the list below!");
    QTest::newRow("side by side: Add names the left") << QSize(1920, 1080) << "AddBtn" << left;
    QTest::newRow("side by side: Remove names the right")
        << QSize(1920, 1080) << "RemoveBtn" << right;
    QTest::newRow("stacked at 1024 x 768: Add names the list above")
        << QSize(1024, 768) << "AddBtn" << above;
    QTest::newRow("stacked: Remove names the list below")
        << QSize(1024, 768) << "RemoveBtn" << below;
    QTest::newRow("stacked: Channel Info names the list below")
        << QSize(1024, 600) << "StatusBtn" << below;
    QTest::newRow("stacked: Modify IP names the list below")
        << QSize(1024, 600) << "ModifyIPBtn" << below;
}

void DeviceManagerDlgTest::commandWithoutSelectionNamesTheList()
{
    // A command without a selected row sends the user to the list by where it stands.
    QFETCH(QSize, desktop);
    QFETCH(QString, button);
    QFETCH(QString, text);
    startEmulator(0);
    DesktopSize::setSource([desktop] { return desktop; });
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    const QRect found = child<QGroupBox>("groupBox")->geometry();
    const QRect added = child<QGroupBox>("groupBox_2")->geometry();
    // Only the texts for the stacked layout contain the word "list", so the expected text also
    // tells which layout to check. Checked before the click, so a wrong layout shows up as that
    // and not as a wrong text.
    if (text.contains(QLatin1String("list")))
        QVERIFY(found.bottom() < added.top());
    else
        QVERIFY(found.right() < added.left());
    // Both tables are empty here, so no row can be current and the command has to ask for one.
    child<QPushButton>(qPrintable(button))->click();
    QCOMPARE(toast(), text);
}

void DeviceManagerDlgTest::rightsShowControls_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("autoBox");
    QTest::addColumn<bool>("modifyButton");
    // 0x3FFF sets bits 0 to 13. Clearing bit 5 gives 0x3FDF, clearing bit 7 gives 0x3F7F, and
    // clearing both gives 0x3F5F.
    QTest::newRow("every right") << 0x3FFF << true << true;
    QTest::newRow("without 5 AutoBulidNet") << (0x3FFF & ~(1 << 5)) << false << true;
    QTest::newRow("without 7 ModifyIP") << (0x3FFF & ~(1 << 7)) << true << false;
    QTest::newRow("without 5 and 7") << (0x3FFF & ~(1 << 5) & ~(1 << 7)) << false << false;
}

void DeviceManagerDlgTest::rightsShowControls()
{
    QFETCH(int, mask);
    QFETCH(bool, autoBox);
    QFETCH(bool, modifyButton);
    startEmulator(0);
    QVERIFY(CClient::Instance()->addUser("guard", "g", mask) > 0);
    // The second login replaces admin before the dialog is built, so the dialog is built under the
    // mask of this row.
    QCOMPARE(Telvo_Client_UserLogin("guard", "g", 0), int(TELVO_OK));
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    // isVisible() is true only while the window itself is shown, so show() has to come first.
    QCOMPARE(child<QCheckBox>("AutoModifyIPcheckBox")->isVisible(), autoBox);
    QCOMPARE(child<QPushButton>("ModifyIPBtn")->isVisible(), modifyButton);
    // These buttons do not depend on the two rights under test and must be there in every row.
    for (const char* name : {"ReSearchBtn", "AddBtn", "AddAllBtn", "RemoveBtn", "RemoveAll",
                             "AddManualBtn", "StatusBtn", "ExitBtn"})
        QVERIFY2(child<QPushButton>(name)->isVisible(), name);
    QVERIFY(!child<QPushButton>("RefreshBtn")->isVisible());
}

void DeviceManagerDlgTest::addOneOrAll_data()
{
    // 1: LAN row 0's device was added since the list showed it; 36: 36 others are added
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("all");          // "Add All", else "Add" of LAN row 0
    QTest::addColumn<QString>("text");      // toast, empty: none
    QTest::addColumn<QStringList>("lan");   // serials left in the LAN list
    QTest::addColumn<int>("devices");       // devices afterwards
    QTest::addColumn<bool>("storeRefuses"); // the library's device store takes no write
    // Takes the serials from lanHit, the same source as the rows the test feeds in, so the
    // expected list cannot drift from them.
    const auto serial = [](int n) { return QString::fromLatin1(lanHit(n).serial); };
    QTest::newRow("add one") << 0 << false << "Equipment added successfully!"
                             << QStringList{serial(2), serial(3)} << 1 << false;
    // No device is expected in the model although the library has one: the test adds it straight
    // to the library, and the model is not told.
    QTest::newRow("add one that exists")
        << 1 << false << "Device is exist!" << QStringList{serial(1), serial(2), serial(3)} << 0
        << false;
    QTest::newRow("add one at 36 devices")
        << 36 << false << "Only supports 36 channels!"
        << QStringList{serial(1), serial(2), serial(3)} << 36 << false;
    // Three rows are listed and the first is already in the library. It leaves the list without
    // being added again, so the model ends with the other 2.
    QTest::newRow("add all: an existing one is dropped")
        << 1 << true << "" << QStringList{} << 2 << false;
    // "Add All" shows no message even when nothing could be added; the unchanged list is the only
    // sign.
    QTest::newRow("add all at 36 devices: the loop ends")
        << 36 << true << "" << QStringList{serial(1), serial(2), serial(3)} << 36 << false;
    QTest::newRow("add one the store refuses (0)")
        << 0 << false << "Failed" << QStringList{serial(1), serial(2), serial(3)} << 0 << true;
    // A refused device keeps its row, and the run must end instead of trying the same row for
    // ever.
    QTest::newRow("add all the store refuses (0): the loop ends, rows stay")
        << 0 << true << "" << QStringList{serial(1), serial(2), serial(3)} << 0 << true;
}

void DeviceManagerDlgTest::addOneOrAll()
{
    QFETCH(int, before);
    QFETCH(bool, all);
    QFETCH(QString, text);
    QFETCH(QStringList, lan);
    QFETCH(int, devices);
    QFETCH(bool, storeRefuses);
    startEmulator(0);
    CClient* client = CClient::Instance();
    // Runs for the 36 devices only; a single existing device is added further down in another way.
    for (int i = 0; before > 1 && i < before; ++i) {
        // Numbers 50 to 85 keep these devices apart from the LAN rows 1 to 3, so the limit and not
        // a duplicate causes the refusal.
        const Telvo_LanDeviceInfo r = lanHit(50 + i);
        QVERIFY(client->addDevice(lanKey(r), "admin", "", 0, r.serial) > 0);
    }
    // Hands the hits to the client as if a search had found them, so the order and content of the
    // list are known.
    for (int n = 1; n <= 3; ++n)
        client->onSearchDeviceInfo(lanHit(n), QString::number(n));
    if (before == 1) {
        // Added since the search listed it, by a way that passes the lists by (a search
        // leaves out the client's own devices): the list still shows it.
        const Telvo_LanDeviceInfo r = lanHit(1);
        QVERIFY(Telvo_Client_AddDeviceByID(lanKey(r).toUtf8().constData(), "admin", "", 0, r.serial,
                                           0) > 0);
    }
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    auto* left = child<QTableView>("UsableDevices");
    std::unique_ptr<StoreRefusal> refusal;
    // Comes after the devices above were added, since those writes have to succeed.
    if (storeRefuses) {
        refusal = std::make_unique<StoreRefusal>(QStringLiteral("TelvoDevices.db"),
                                                 QStringLiteral("devices"));
        QVERIFY2(refusal->isActive(), qPrintable(refusal->errorString()));
    }
    if (all) {
        child<QPushButton>("AddAllBtn")->click();
    } else {
        left->setCurrentIndex(left->model()->index(0, 1));
        child<QPushButton>("AddBtn")->click();
    }
    refusal.reset();
    QCOMPARE(toast(), text);
    QStringList left_;
    for (int row = 0; row < client->lanModel()->rowCount(); ++row)
        left_ << client->lanModel()->item(row, CClient::LanCloudId)->text();
    // Compares the order too: the rows left over must stay in the order in which they were found.
    QCOMPARE(left_, lan);
    QCOMPARE(client->deviceModel()->rowCount(), devices);
}

// Whatever way a removal ends, it shows one message and gives the buttons back; the rows cover an
// answer from the library, a refusal at the call, a key that is not there and an empty list.
void DeviceManagerDlgTest::removal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text"); // the one toast the removal shows
    QTest::addColumn<int>("rowsAfter");
    QTest::newRow("success") << "success"
                             << "Remove Device Success!" << 0;
    QTest::newRow("the library answers failed (0)") << "answer-failed"
                                                    << "Failed" << 1;
    QTest::newRow("refused at once (-1): the library's text") << "unknown-key"
                                                              << "Invalid Param" << 1;
    QTest::newRow("a row without a key") << "no-key"
                                         << "Failed" << 1;
    QTest::newRow("Remove All on an empty list") << "all-empty"
                                                 << "Remove Device Success!" << 0;
}

void DeviceManagerDlgTest::removal()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, rowsAfter);
    startEmulator(0);
    CClient* client = CClient::Instance();
    const Telvo_LanDeviceInfo r = lanHit(1);
    if (kind == "success" || kind == "answer-failed")
        QVERIFY(client->addDevice(lanKey(r), "admin", "", 0, r.serial) > 0);
    if (kind == "unknown-key" || kind == "no-key") {
        // A row whose key the library does not know, or one without a key.
        QList<QStandardItem*> row;
        // Each column gets an item, because item() returns null for a cell without one and the
        // callers read cells directly.
        for (int c = 0; c < CClient::DevColumnCount; ++c)
            row << new QStandardItem;
        // The key is held in a data role of the cloud ID column, not in the visible text. For
        // "no-key" the role stays unset and reads as an empty string.
        if (kind == "unknown-key")
            row[CClient::DevCloudId]->setData(QStringLiteral("ffffffffffff_000000000000"),
                                              CClient::kRoleData1);
        client->deviceModel()->appendRow(row);
    }
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    auto* right = child<QTableView>("ExistingDevices");
    // Both spies have to be connected before the click: a refusal at the call may be answered
    // before click() returns.
    QSignalSpy answers(client, &CClient::updateDeviceManagerBtnEnabled);
    QSignalSpy toasts(FancyMessageBox::instance(), &FancyMessageBox::messageShown);
    if (kind == "all-empty") {
        child<QPushButton>("RemoveAll")->click();
        // Sent without a question; the buttons wait for the answer.
        QVERIFY(!child<QPushButton>("AddBtn")->isEnabled());
        QVERIFY(m_dialog->isRemovalPending());
    } else {
        right->setCurrentIndex(right->model()->index(0, 1));
        child<QPushButton>("RemoveBtn")->click();
        if (kind == "answer-failed") {
            // The removal is under way at this point, so the buttons must be locked until an
            // answer comes.
            QVERIFY(!child<QPushButton>("RemoveAll")->isEnabled());
            // Plays the library's answer by calling the client directly, with a result of 0, in
            // the same turn of the event loop as the click.
            client->onUpdateRemoveDeviceResult(1, 0, false);
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(answers.count() >= 1, 30000);
    QCOMPARE(toast(), text);
    // The text alone would not show a second message carrying the same words.
    QCOMPARE(toasts.count(), 1);
    QVERIFY(!m_dialog->isRemovalPending());
    for (const char* name : {"AddBtn", "AddAllBtn", "RemoveBtn", "RemoveAll"})
        QVERIFY2(child<QPushButton>(name)->isEnabled(), name);
    // Looked at without waiting: the library does know this device, so its own answer to the
    // request may still take the row away later.
    if (kind == "answer-failed")
        QCOMPARE(client->deviceModel()->rowCount(), 1);
    else
        QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->rowCount(), rowsAfter, 30000);
}

void DeviceManagerDlgTest::roundRobinRefusesAddingAndRemoving()
{
    startEmulator(0);
    CClient* client = CClient::Instance();
    client->onSearchDeviceInfo(lanHit(1), "1");
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    // Replaces the question whether a round robin is running, so no live view is needed to get
    // that answer.
    m_dialog->setRoundRobinQuery([] { return true; });
    m_dialog->show();
    auto* left = child<QTableView>("UsableDevices");
    // With a row selected, the Add button cannot be refused for want of a selection, so the
    // message has to come from the round robin.
    left->setCurrentIndex(left->model()->index(0, 1));
    for (const char* name : {"AddBtn", "AddAllBtn", "RemoveBtn", "RemoveAll"}) {
        // Cleared on each turn, otherwise the first button's message would pass for the three that
        // follow.
        FancyMessageBox::instance()->setText(QString());
        child<QPushButton>(name)->click();
        QCOMPARE(toast(),
                 QStringLiteral(
                     "Currently in the Round-Robin state, you can not add or remove devices!"));
    }
    QCOMPARE(client->lanModel()->rowCount(), 1);
    QCOMPARE(client->deviceModel()->rowCount(), 0);
    QVERIFY(!m_dialog->isRemovalPending());
}

void DeviceManagerDlgTest::channelInfoWithoutChangeSendsNothing()
{
    QVERIFY(showOneAddedDevice("operator").serial[0] != 0);
    CClient* client = CClient::Instance();
    QueuedSignalSpy updates(client, &CClient::updateDevice);
    // A value the dialog would not give: if the step never ran, the comparison with an empty text
    // fails.
    QString shownPassword = QStringLiteral("?");
    // Queued before the click, which blocks in the dialog's event loop. The step may capture
    // locals by reference because it runs while this function is still waiting in that click.
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        shownPassword = d->password();
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    child<QPushButton>("StatusBtn")->click();
    QCOMPARE(shownPassword, QString()); // the library hands out none
    // An edit would be reported by the library as it is made.
    QTest::qWait(50);
    QCOMPARE(updates.count(), 0); // no edit reached the library
    QCOMPARE(logCount(LogCode::DeviceNameModified) + logCount(LogCode::DeviceUserModified) +
                 logCount(LogCode::DevicePasswordModified),
             0);
}

void DeviceManagerDlgTest::channelInfoKeepsTextsLongerThanItsFields_data()
{
    // The fields take 31 characters; the library keeps longer names and logins (a LAN
    // answer, an earlier login). OK must not cut what the user did not touch.
    const QString longName = QStringLiteral("Warehouse-North-Entrance-Camera-Group-07");
    // Both texts are 40 characters long, 9 more than the fields take, so any text read back from a
    // field would come out cut.
    const QString longUser = QStringLiteral("installer.north-gate@site-07.example.org");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password"); // typed; null: the field left alone
    QTest::newRow("a long name, nothing changed") << longName << "admin" << QString();
    QTest::newRow("a long name, only a password typed") << longName << "admin"
                                                        << "Secret-1";
    QTest::newRow("a long login, nothing changed") << "Gate" << longUser << QString();
    QTest::newRow("a long login, only a password typed") << "Gate" << longUser << "Secret-1";
}

void DeviceManagerDlgTest::channelInfoKeepsTextsLongerThanItsFields()
{
    QFETCH(QString, name);
    QFETCH(QString, user);
    QFETCH(QString, password);
    // Guards the table itself: a row without an over-long text would test nothing here.
    QVERIFY(name.size() > 31 || user.size() > 31);
    const Telvo_LanDeviceInfo r = showOneAddedDevice(user, name);
    QVERIFY(r.serial[0] != 0);
    CClient* client = CClient::Instance();
    QCOMPARE(client->deviceModel()->item(0, CClient::DevName)->text(), name);
    bool stayedOpen = false;
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        // A null text means "do not touch the field"; an empty one would count as typing.
        if (!password.isNull())
            d->findChild<QLineEdit*>("m_passWord")->setText(password);
        d->findChild<QPushButton*>("OKBtn")->click();
        // OK is handled inside click(), so a dialog still visible here has refused the input.
        stayedOpen = d->isVisible();
        // Without this the modal loop would never end and the test would hang in the click below.
        if (stayedOpen)
            d->reject();
    });
    child<QPushButton>("StatusBtn")->click();

    QVERIFY(!stayedOpen);
    QCOMPARE(toast(), QString());
    DeviceInfoRecord record = {};
    // Asked of the library itself, as the table could show the right name while the stored one was
    // cut.
    Telvo_Client_GetDeviceByID(lanKey(r).toUtf8().constData(), &record);
    QCOMPARE(QString::fromUtf8(record.name), name);
    QCOMPARE(QString::fromUtf8(record.userName), user);
    QCOMPARE(client->deviceModel()->item(0, CClient::DevName)->text(), name);
    QCOMPARE(logCount(LogCode::DeviceNameModified), 0);
    QCOMPARE(logCount(LogCode::DeviceUserModified), 0);
    const QList<Telvo_LogInfo> passwordEntries =
        operationLogSinceStart(LogCode::DevicePasswordModified);
    // Only the password counts as a change: one entry if it was typed, none otherwise, and the
    // name and login entries stay at 0 in each row.
    QCOMPARE(passwordEntries.size(), password.isNull() ? 0 : 1);
    for (const Telvo_LogInfo& e : passwordEntries)
        QVERIFY(QByteArray(e.text).endsWith("Success"));
}

void DeviceManagerDlgTest::channelInfoNameShowsWhatTheLibraryKeeps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("renamed");   // false: the old name stays
    QTest::addColumn<int>("keptLength"); // characters of the name kept; -1 all typed
    QTest::newRow("a new name") << "Gate-2" << true << -1;
    QTest::newRow("an emptied name: the old one stays") << QString() << false << -1;
    // 31 characters of three bytes each: the library keeps 63 bytes of them.
    QTest::newRow("31 wide characters: cut as the library keeps them")
        << QString(31, QChar(0x76E3)) << true << 21;
}

void DeviceManagerDlgTest::channelInfoNameShowsWhatTheLibraryKeeps()
{
    QFETCH(QString, typed);
    QFETCH(bool, renamed);
    QFETCH(int, keptLength);
    const Telvo_LanDeviceInfo r = showOneAddedDevice("admin");
    QVERIFY(r.serial[0] != 0);
    CClient* client = CClient::Instance();
    // Read before the dialog opens, because the row with the emptied name expects exactly this
    // text back.
    const QString oldName = client->deviceModel()->item(0, CClient::DevName)->text();
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        d->findChild<QLineEdit*>("m_devName")->setText(typed);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    child<QPushButton>("StatusBtn")->click();

    DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(lanKey(r).toUtf8().constData(), &record);
    const QString kept = QString::fromUtf8(record.name);
    // Three cases: the old name, the whole typed text, or its first characters. For the wide ones
    // 63 bytes / 3 bytes each = 21 characters.
    const QString expected = !renamed ? oldName : keptLength < 0 ? typed : typed.left(keptLength);
    QCOMPARE(kept, expected);
    // The table must follow the library's stored name rather than the typed one, or the two would
    // differ after a cut.
    QCOMPARE(client->deviceModel()->item(0, CClient::DevName)->text(), kept);
    QCOMPARE(logCount(LogCode::DeviceNameModified), renamed ? 1 : 0);
}

void DeviceManagerDlgTest::channelInfoPasswordReachesTheDeviceOnly()
{
    const QString secret = QStringLiteral("Zebra-Tor-8812");
    // The device is added with an empty password while it expects the secret, so it first ends in
    // "Password Error"; only the edit below can bring it to "Logined".
    QTableView* right = showDeviceLockedOut(secret, "");
    QVERIFY(right);
    CClient* client = CClient::Instance();
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        d->findChild<QLineEdit*>("m_passWord")->setText(secret);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    // A double click on the row opens the same dialog as the Channel Info button. Sent as a
    // signal, it also returns only after the dialog has closed.
    emit right->doubleClicked(right->model()->index(0, 1));
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(0, CClient::DevStatus)->text(),
                              QStringLiteral("Logined"), 30000);
    QCOMPARE(logCount(LogCode::DevicePasswordModified), 1);
    // In clear nowhere: not in the operation log, not in the library's files.
    for (const Telvo_LogInfo& e : operationLogSinceStart())
        QVERIFY(!QByteArray(e.text).contains(secret.toUtf8()));
    m_dialog.reset();
    // The client is taken down before the files are read, so what it writes on closing is searched
    // as well. cleanup calls this again, so a second call has to be harmless. The environment
    // stays, as it names the folder.
    CClient::Uninstance();
    const QDir data(m_env->dataDir());
    for (const QString& name : data.entryList(QDir::Files)) {
        QFile f(data.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains(secret.toUtf8()), qPrintable(name));
    }
}

void DeviceManagerDlgTest::channelInfoNewLoginNeedsThePassword()
{
    const Telvo_LanDeviceInfo r = showOneAddedDevice("admin");
    QVERIFY(r.serial[0] != 0);
    CClient* client = CClient::Instance();
    bool stayedOpen = false;
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        // Changes the login and leaves the password alone: the old password belongs to the old
        // user, so OK has to ask for a new one.
        d->findChild<QLineEdit*>("m_userName")->setText("operator");
        d->findChild<QPushButton*>("OKBtn")->click();
        stayedOpen = d->isVisible();
        // OK was refused, so the dialog has to be closed here or the click below would not return.
        d->reject();
    });
    child<QPushButton>("StatusBtn")->click();
    QVERIFY(stayedOpen);
    QCOMPARE(toast(), QStringLiteral("Please enter the password again for the new user name!"));
    DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(lanKey(r).toUtf8().constData(), &record);
    // The refused OK must not have stored half of the change; the library still holds the old
    // login.
    QCOMPARE(QByteArray(record.userName), QByteArray("admin"));
    // The library refuses it too.
    QCOMPARE(client->editDevice(lanKey(r), "operator", QString(), QString()),
             int(TELVO_ERR_INVALID_PASSWORD));
}

void DeviceManagerDlgTest::channelInfoPasswordStandInGivesWayToTheFirstEdit_data()
{
    QTest::addColumn<QString>("keys"); // typed into the field; "<" Backspace, "^" Home
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("password");
    QTest::newRow("untouched: kept") << QString() << false << false << QString();
    QTest::newRow("one Backspace: empty") << "<" << false << true << QString();
    QTest::newRow("typed after it: the typed text") << "abc" << false << true << "abc";
    QTest::newRow("typed at its start: the typed text") << "^xy" << false << true << "xy";
    QTest::newRow("all selected and typed over") << "new" << true << true << "new";
    QTest::newRow("typed, then erased: empty") << "a<" << false << true << QString();
}

// Works on the dialog alone, with neither library nor emulator: the rule lies entirely in the
// field and the two functions that read it.
void DeviceManagerDlgTest::channelInfoPasswordStandInGivesWayToTheFirstEdit()
{
    QFETCH(QString, keys);
    QFETCH(bool, selectAll);
    QFETCH(bool, given);
    QFETCH(QString, password);
    CChannelStatusDlg dialog;
    dialog.setDeviceInfo(QStringLiteral("0123456789ABCDEF"), QStringLiteral("Gate"),
                         QStringLiteral("admin"), QString(), 0);
    dialog.showStoredPassword();
    dialog.show();
    // The keys go in as real events, so the window has to be on screen before the field is
    // clicked.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("m_passWord"));
    QVERIFY(field);
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    QVERIFY(!field->text().isEmpty()); // a kept password shows as one
    QTest::mouseClick(field, Qt::LeftButton);
    if (selectAll)
        field->selectAll();
    // Sent one at a time, so the field handles each key as an edit of its own, as it would for an
    // operator.
    for (const QChar key : keys) {
        if (key == QLatin1Char('<'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else if (key == QLatin1Char('^'))
            QTest::keyClick(field, Qt::Key_Home);
        else
            QTest::keyClicks(field, QString(key));
    }
    QCOMPARE(dialog.passwordGiven(), given);
    QCOMPARE(dialog.password(), password);
}

void DeviceManagerDlgTest::channelInfoClearedPasswordSetsAnEmptyOne()
{
    // A camera without a password, entered with a wrong one: the operator clears the
    // password in Channel Info, and the camera logs in.
    QTableView* right = showDeviceLockedOut(QString(), "wrong");
    QVERIFY(right);
    CClient* client = CClient::Instance();
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        auto* field = d->findChild<QLineEdit*>("m_passWord");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Backspace);
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    emit right->doubleClicked(right->model()->index(0, 1));
    // The device has no password, so reaching "Logined" shows that an empty one was really sent
    // and not skipped as "nothing typed".
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(0, CClient::DevStatus)->text(),
                              QStringLiteral("Logined"), 30000);
    QCOMPARE(logCount(LogCode::DevicePasswordModified), 1);
}

void DeviceManagerDlgTest::channelInfoPasswordOfADeviceSharingItsName()
{
    // Two recorders found on the LAN with their factory name, both added.
    startEmulator(0);
    CClient* client = CClient::Instance();
    const Telvo_LanDeviceInfo first = lanHit(1);
    const Telvo_LanDeviceInfo second = lanHit(2);
    // Same name, different keys. Devices are told apart by key, so both adds must succeed.
    QVERIFY(client->addDevice(lanKey(first), "admin", "", 0, "NVR") > 0);
    QVERIFY(client->addDevice(lanKey(second), "admin", "", 0, "NVR") > 0);
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    auto* right = child<QTableView>("ExistingDevices");
    // The second of the two is chosen: a lookup by name would find the first one instead.
    right->setCurrentIndex(right->model()->index(1, 1));
    QueuedSignalSpy updates(client, &CClient::updateDevice);
    whenModal<CChannelStatusDlg>([&](CChannelStatusDlg* d) {
        d->findChild<QLineEdit*>("m_passWord")->setText("Secret-1");
        d->findChild<QPushButton*>("OKBtn")->click();
    });
    child<QPushButton>("StatusBtn")->click();

    QCOMPARE(toast(), QString());
    // Waits for the signal because it arrives through the event loop, possibly after the click has
    // returned.
    QTRY_VERIFY(updates.count() > 0); // the edit reached the library
    const QList<Telvo_LogInfo> entries = operationLogSinceStart(LogCode::DevicePasswordModified);
    QCOMPARE(entries.size(), 1);
    QVERIFY(QByteArray(entries[0].text).endsWith("Success"));
    // The unchanged name must not be sent along as a rename, which would bring the other device's
    // equal name into play.
    QCOMPARE(logCount(LogCode::DeviceNameModified), 0);
    QCOMPARE(client->deviceModel()->item(1, CClient::DevName)->text(), QStringLiteral("NVR"));
}

void DeviceManagerDlgTest::autoModifyIpSwitch()
{
    startEmulator(0);
    // Set before the dialog exists; updateAutoModifyIPCheck below then carries the flag into the
    // check box.
    g_autoModifyIP = true;
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    m_dialog->updateAutoModifyIPCheck();
    QVERIFY(child<QCheckBox>("AutoModifyIPcheckBox")->isChecked());
    // While addresses are changed automatically, changing one by hand is locked; switching the box
    // off gives the button back.
    QVERIFY(!child<QPushButton>("ModifyIPBtn")->isEnabled());
    QCOMPARE(readUserSetting("Local/AutoModifyIP").toInt(), 1);
    // From here on the path runs the other way: the check box changes the global flag and the
    // stored user setting.
    child<QCheckBox>("AutoModifyIPcheckBox")->setChecked(false);
    QVERIFY(!g_autoModifyIP);
    QVERIFY(child<QPushButton>("ModifyIPBtn")->isEnabled());
    QCOMPARE(readUserSetting("Local/AutoModifyIP").toInt(), 0);
    // The flag is global and init does not touch it, so it has to leave this test switched off.
    g_autoModifyIP = false;
}

void DeviceManagerDlgTest::searchAgainListsTheEmulatorsDevices()
{
    startEmulator(3);
    CClient* client = CClient::Instance();
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    child<QPushButton>("ReSearchBtn")->click();
    QVERIFY(!child<QPushButton>("ReSearchBtn")->isEnabled());
    // Unusable for the search's 6 s: the one timer runs with that interval.
    const QList<QTimer*> timers =
        m_dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    // Direct children only, because the tables and other widgets inside the dialog may run timers
    // of their own.
    QCOMPARE(timers.size(), 1);
    QVERIFY(timers.first()->isActive());
    QCOMPARE(timers.first()->interval(), 6000);
    QTRY_COMPARE_WITH_TIMEOUT(client->lanModel()->rowCount(), 3, 30000);
    // The macro evaluates the whole expression again at each try, so the function is called anew
    // and sees the current rows. The status text must be spelled exactly as the program spells it.
    QTRY_VERIFY_WITH_TIMEOUT(
        [client] {
            for (int row = 0; row < client->lanModel()->rowCount(); ++row) {
                if (client->lanModel()->item(row, CClient::LanNetwork)->text() == "Testting")
                    return false;
            }
            return true;
        }(),
        30000);
    // The button comes back with the search timer's only tick.
    m_dialog->slotOnTimeOut();
    // The slot is called directly instead of waiting the 6 s; it must both free the button and
    // stop the timer.
    QVERIFY(child<QPushButton>("ReSearchBtn")->isEnabled());
    QVERIFY(!timers.first()->isActive());
}

void DeviceManagerDlgTest::deviceAddedByCloudIdIsItsLanRow()
{
    startEmulator(2);
    CClient* client = CClient::Instance();
    client->searchLanDevices(3000);
    QTRY_COMPARE_WITH_TIMEOUT(client->lanModel()->rowCount(), 2, 15000);
    // Gives the row of the device with this key, or -1 if it is not listed; the order in which the
    // two devices answer is not fixed.
    const int lanRow = client->lanRowOfDevice(m_sim->deviceKey(0));
    QVERIFY(lanRow >= 0);
    // Name and address are noted now, because the row leaves the LAN list as soon as the device is
    // added.
    const QString lanName = client->lanModel()->item(lanRow, CClient::LanName)->text();
    const QString address = client->lanModel()->item(lanRow, CClient::LanAddress)->text();

    // Added by its cloud ID, typed in small letters as the field allows.
    {
        CAddDeviceDlg add;
        QTest::keyClicks(add.findChild<QLineEdit*>("CloudID"), m_sim->serial(0).toLower());
        add.findChild<QLineEdit*>("UserName")->setText("admin");
        add.findChild<QPushButton*>("AcceptBtn")->click();
        // The dialog was never shown, so its result and not its visibility tells whether the add
        // went through.
        QCOMPARE(add.result(), int(QDialog::Accepted));
    }
    // One entry: its LAN row's name and address, and it has left the discovered list.
    QCOMPARE(client->deviceModel()->rowCount(), 1);
    QCOMPARE(client->deviceModel()->item(0, CClient::DevName)->text(), lanName);
    QCOMPARE(client->deviceModel()->item(0, CClient::DevAddress)->text(), address);
    QCOMPARE(client->lanModel()->rowCount(), 1);
    QCOMPARE(client->lanRowOfDevice(m_sim->deviceKey(0)), -1);
    Telvo_Client_ReadAllData(4, 0);
    QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(0, CClient::DevStatus)->text(),
                              QStringLiteral("Logined"), 15000);
    // Checked again after the login, since data read from the device could have replaced the name.
    QCOMPARE(client->deviceModel()->item(0, CClient::DevName)->text(), lanName);

    // "Modify IP" finds it on the LAN.
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    auto* right = child<QTableView>("ExistingDevices");
    right->setCurrentIndex(right->model()->index(0, 1));
    bool found = false;
    QString shownAddress;
    // The values are read while the dialog is open: isVisible() of the label means something only
    // then.
    whenModal<CModifyDeviceIP>([&](CModifyDeviceIP* d) {
        found = !d->findChild<QLabel*>("labelNotFound")->isVisible() &&
                d->findChild<QToolButton*>("toolButtonModify")->isEnabled();
        shownAddress = d->findChild<QLineEdit*>("lineEditIPAddress")->text();
        d->reject();
    });
    child<QPushButton>("ModifyIPBtn")->click();
    QVERIFY(found);
    QCOMPARE(shownAddress, m_sim->address(0));

    // Adding every found device adds only the other one; a new search finds both again
    // and offers neither; and the cloud ID cannot add it a second time.
    client->addLanDevices(-1);
    // One device was added by its ID and one from the list, so the total is 2; adding the first
    // again under another key would make 3.
    QCOMPARE(client->deviceModel()->rowCount(), 2);
    // Both devices answer this search, yet neither may be listed, because the client already has
    // them.
    QVERIFY(searchUntilAnswered(client, 2));
    QCOMPARE(client->lanModel()->rowCount(), 0);
    client->addLanDevices(-1);
    QCOMPARE(client->deviceModel()->rowCount(), 2);
    int count = 0;
    // The library is asked as well, so a double entry that the model does not show would still be
    // found.
    Telvo_Client_GetDeviceList(1, 0, &count);
    QCOMPARE(count, 2);
    CAddDeviceDlg again;
    // Typed this time as the emulator spells it, after small letters the first time; either way it
    // must lead to the same device.
    QTest::keyClicks(again.findChild<QLineEdit*>("CloudID"), m_sim->serial(0));
    again.findChild<QLineEdit*>("UserName")->setText("admin");
    again.findChild<QPushButton*>("AcceptBtn")->click();
    QCOMPARE(toast(), QStringLiteral("Device is exist!"));
    QCOMPARE(client->deviceModel()->rowCount(), 2);
}

void DeviceManagerDlgTest::closeEntryHoweverItCloses_data()
{
    QTest::addColumn<bool>("escape"); // else the desktop's close
    QTest::newRow("Esc") << true;
    QTest::newRow("closed by the desktop") << false;
}

// The closing entry is written once however the device manager closes: as by Exit.
void DeviceManagerDlgTest::closeEntryHoweverItCloses()
{
    QFETCH(bool, escape);
    startEmulator(0);
    m_dialog = std::make_unique<CDeviceManagerDlg>();
    m_dialog->show();
    if (escape) {
        QWidget* focus = m_dialog->focusWidget();
        // Sent to the widget that has the focus, as a real key press would be; the dialog itself
        // takes it if none has.
        QTest::keyClick(focus ? focus : m_dialog.get(), Qt::Key_Escape);
    } else {
        m_dialog->close();
    }
    QVERIFY(!m_dialog->isVisible());
    // Counted after the window has gone; more than 1 would mean that two ways of closing both
    // wrote the entry.
    QCOMPARE(logCount(LogCode::DeviceManagerClosed), 1);

    // The same dialog is opened a second time and closed by Exit, so the count must rise by
    // exactly one, to 2.
    m_dialog->show();
    QTest::mouseClick(child<QPushButton>("ExitBtn"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(logCount(LogCode::DeviceManagerClosed), 2);
}

// Needs a QApplication for the dialogs; whenModal also asks it for the active modal widget.
QTEST_MAIN(DeviceManagerDlgTest)
#include "tst_devicemanagerdlg.moc"
