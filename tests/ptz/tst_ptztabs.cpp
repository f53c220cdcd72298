// The preset and tour tabs of the PTZ panel over the program's own store
// (User/<user>/ptzs.db of a program folder of the test's own), with the real device
// library logged in. Tour start and stop reports arrive through CClient's signal, as the
// library's thread sends them.
#include "DevsimProcess.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "ptz/CPtzCtrlPanel.h"
#include "ptz/CPtzPresetWidget.h"
#include "ptz/CPtzTourWidget.h"
#include "ptz/CSqlPtzManager.h"
#include "ptz/TourStateStore.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Works the preset and tour tabs over a real store file in a temporary folder, and compares the
// commands a tab emits, the rows it shows and the rows the store holds. A test takes an unused
// device number from freshDevice(), so rows left behind by others stay out of its tables. Tests
// that look at tour buttons or points also take an unused window, because the button state is kept
// per window. Rows are stored before setChannel(), which loads them into the tabs. The device
// numbers belong to no real device, so tour reports are emitted by the test itself.
Telvo_PTZPresetInfo storeRow(long device, int type, int presetNo, const QString& name, int time = 0)
{
    Telvo_PTZPresetInfo r;
    r.DeviceID = int32_t(device);
    // 0 makes the row a preset, 1 makes it a point of the tour.
    r.PtzType = type;
    r.PtzPresetNo = presetNo;
    r.Time = time;
    setPresetName(r, name);
    return r;
}

// One digit per button in the order Clear, Add, Delete, Start, Stop, so "11110" is everything but
// Stop. A failed comparison then shows at a glance which button differs.
QString stateText(const TourButtonState& s)
{
    QString text;
    for (bool on : s.enabled)
        text += on ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Returns the texts from top to bottom, so one comparison covers the number of rows, their order
// and their content.
QStringList column(const QStandardItemModel* model, int col)
{
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->index(r, col).data().toString();
    return texts;
}

// Goes by the highlighted row and not by the view's current index;
// tourDeleteAfterTabTakesNothing() depends on the two being different. Returns -1 when nothing is
// highlighted.
int selectedRow(const QTableView* table)
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Emits the report the way the library's callback does: from a thread of its own.
void reportFromLibraryThread(long device, int code, int done)
{
    QThread* thread =
        QThread::create([=] { emit CClient::Instance()->updatePtzStatus(device, code, done); });
    thread->start();
    // Waits for the thread to finish, as it must before it is deleted. On return the signal has
    // been emitted, but a slot in the main thread has yet to run and needs the event loop.
    thread->wait();
    delete thread;
}

} // namespace

class tst_PtzTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void storeLivesInTheUsersFolder();
    void presetAdd_data();
    void presetAdd();
    void presetDeleteReselects_data();
    void presetDeleteReselects();
    void presetNameByteLimit_data();
    void presetNameByteLimit();
    void tourButtonStates_data();
    void tourButtonStates();
    void tourIntervalTyped_data();
    void tourIntervalTyped();
    void tourDeleteTakesTheRowTheKeyboardChose_data();
    void tourDeleteTakesTheRowTheKeyboardChose();
    void tourDeleteAfterTabTakesNothing();

private:
    // Increments first, so the first device is 1001 and no number is handed out twice.
    long freshDevice() { return ++m_lastDevice; }
    void clickRow(QTableView* table, int row);

    QTemporaryDir m_programDir;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    CPtzCtrlPanel* m_panel = nullptr;
    CSqlPtzManager* m_store = nullptr;
    long m_lastDevice = 1000;
    // Starts at -1 so that the first increment gives window 0. Each row of the tour tests uses up
    // one window, and the QVERIFY on 36 stops the run from leaving the range that keeps a state.
    // The present rows need 22, windows 0 to 21.
    int m_lastWindow = -1;
};

void tst_PtzTabs::initTestCase()
{
    QVERIFY(m_programDir.isValid());
    // Comes before the store is first used, so that its file is created in the temporary folder
    // and not beside the program.
    overrideProgramDir(m_programDir.path());
    // The pad's images: the skin beside the built program.
    QVERIFY(QFile::link(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QStringLiteral("/skin"),
                        m_programDir.filePath(QStringLiteral("skin"))));
    // Names are kept in the local 8-bit encoding; the program runs in a UTF-8 locale.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    m_env = std::make_unique<TelvoTestEnvironment>();
    CClient::Instance();
    FancyMessageBox::instance();
    // The store's path contains the name of the user logged in, so the login comes before the
    // panel and the store are made.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    m_panel = new CPtzCtrlPanel;
    m_store = CSqlPtzManager::instance();
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel));
}

void tst_PtzTabs::cleanupTestCase()
{
    // The panel uses the store and the client, so it is the first to go.
    delete m_panel;
    delete m_store;
    CClient::Uninstance();
    overrideProgramDir(QString());
}

// The model index must exist and be laid out, or the rectangle is invalid and the click would land
// nowhere useful.
void tst_PtzTabs::clickRow(QTableView* table, int row)
{
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QVERIFY(cell.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

void tst_PtzTabs::storeLivesInTheUsersFolder()
{
    // The folder User/admin did not exist: the store made it before opening the file.
    QVERIFY(m_store->isOpen());
    QCOMPARE(m_store->filePath(), m_programDir.filePath(QStringLiteral("User/admin/ptzs.db")));
    QVERIFY(QFile::exists(m_store->filePath()));
}

void tst_PtzTabs::presetAdd_data()
{
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("storedBefore"); // preset and a tour point stored as "Old"
    QTest::addColumn<QString>("rowNumber");
    QTest::addColumn<int>("boxAfter");
    // Adding moves the box on to the next number, ready for another preset: index 0 is listed as
    // "1" and the box then stands at 1.
    QTest::newRow("first number") << 0 << "Gate" << false << "1" << 1;
    QTest::newRow("tenth, empty name") << 9 << "" << false << "10" << 10;
    // Index 254 has no successor, so the box stays where it is.
    QTest::newRow("last number keeps the box") << 254 << "Roof" << false << "255" << 254;
    // The number is already listed, so the table must still have one row afterwards, now with the
    // new name.
    QTest::newRow("listed number is renamed") << 4 << "New" << true << "5" << 5;
}

void tst_PtzTabs::presetAdd()
{
    QFETCH(int, boxIndex);
    QFETCH(QString, name);
    QFETCH(bool, storedBefore);
    QFETCH(QString, rowNumber);
    QFETCH(int, boxAfter);

    const long device = freshDevice();
    if (storedBefore) {
        QVERIFY(m_store->savePtzInfo(storeRow(device, 0, boxIndex, QStringLiteral("Old"))));
        QVERIFY(m_store->savePtzInfo(storeRow(device, 1, boxIndex, QStringLiteral("Old"), 10)));
    }
    m_panel->setChannel(2, device);
    CPtzPresetWidget* tab = m_panel->presetTab();
    // Binding to a device puts the box back at the first number, whatever the row before had left
    // in it.
    QCOMPARE(tab->presetBox()->currentIndex(), 0);
    tab->presetBox()->setCurrentIndex(boxIndex);
    tab->nameEdit()->setText(name);

    // Created after the channel is bound, so that it records only what the click sends.
    QSignalSpy commands(tab, &CPtzPresetWidget::ptzControl);
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);

    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelSetPreset), 1}));
    QCOMPARE(column(tab->model(), 0), QStringList{rowNumber});
    QCOMPARE(column(tab->model(), 1), QStringList{name});
    // The role holds the index counted from zero, while the first column shows the number counted
    // from one.
    QCOMPARE(tab->model()->index(0, 0).data(CPtzPresetWidget::PresetNoRole).toInt(), boxIndex);
    QCOMPARE(tab->model()->index(0, 0).data(CPtzPresetWidget::DeviceIdRole).toInt(), int(device));
    QCOMPARE(tab->presetBox()->currentIndex(), boxAfter);

    auto tour = std::make_unique<Telvo_PTZPresetList>();
    m_store->queryTours(device, 1, tour.get());
    // Adding a preset must not create a tour point. Where one was stored before, it has to carry
    // the new name too: "Old" becomes "New" in the tour as well.
    QCOMPARE(tour->count, storedBefore ? 1 : 0);
    if (storedBefore)
        QCOMPARE(presetName(tour->records[0]), name);
}

// The table shows numbers one higher than the indexes, so presets 1, 3 and 5 are listed as 2, 4
// and 6. After a deletion the same row position is selected, which now holds the following preset,
// or the row above if the last was removed. Deleting row 1 leaves "2" and "6" with row 1 selected
// and the box at 5; deleting row 2 leaves row 1 selected and the box at 3. With no row left the
// selection is -1 and the box returns to 0.
void tst_PtzTabs::presetDeleteReselects_data()
{
    QTest::addColumn<QList<int>>("presets"); // preset indexes listed
    QTest::addColumn<int>("clicked");        // table row clicked, which also sets the box
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<int>("boxAfter");
    QTest::newRow("last of three") << QList<int>{1, 3, 5} << 2 << QStringList{"2", "4"} << 1 << 3;
    QTest::newRow("middle of three") << QList<int>{1, 3, 5} << 1 << QStringList{"2", "6"} << 1 << 5;
    QTest::newRow("first of three") << QList<int>{1, 3, 5} << 0 << QStringList{"4", "6"} << 0 << 3;
    QTest::newRow("the only one") << QList<int>{7} << 0 << QStringList{} << -1 << 0;
}

void tst_PtzTabs::presetDeleteReselects()
{
    QFETCH(QList<int>, presets);
    QFETCH(int, clicked);
    QFETCH(QStringList, rowsAfter);
    QFETCH(int, selectedAfter);
    QFETCH(int, boxAfter);

    const long device = freshDevice();
    for (int index : presets) {
        QVERIFY(m_store->savePtzInfo(storeRow(device, 0, index, QStringLiteral("p"))));
        // Every preset also gets a tour point, so that the end of the test can see which points go
        // with the deleted preset.
        QVERIFY(m_store->savePtzInfo(storeRow(device, 1, index, QStringLiteral("p"), 5)));
    }
    m_panel->setChannel(3, device);
    CPtzPresetWidget* tab = m_panel->presetTab();
    clickRow(tab->table(), clicked);
    // Clicking a row has to move the box to that row's preset.
    QCOMPARE(tab->presetIndex(), presets.at(clicked));

    QSignalSpy commands(tab, &CPtzPresetWidget::ptzControl);
    QTest::mouseClick(tab->deleteButton(), Qt::LeftButton);

    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelClearPreset), 1}));
    QCOMPARE(column(tab->model(), 0), rowsAfter);
    QCOMPARE(selectedRow(tab->table()), selectedAfter);
    QCOMPARE(tab->presetIndex(), boxAfter);
    // The tour points of the removed preset went with it.
    auto tour = std::make_unique<Telvo_PTZPresetList>();
    m_store->queryTours(device, 1, tour.get());
    // One point less, and the loop below makes sure that it was the right one.
    QCOMPARE(tour->count, presets.size() - 1);
    for (int i = 0; i < tour->count; ++i)
        QVERIFY(tour->records[i].PtzPresetNo != presets.at(clicked));
}

void tst_PtzTabs::presetNameByteLimit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("30 ASCII bytes") << QString(30, QLatin1Char('a')) << true;
    QTest::newRow("31 ASCII bytes") << QString(31, QLatin1Char('a')) << false;
    QTest::newRow("15 Cyrillic letters, 30 bytes") << QString(15, QChar(0x0416)) << true;
    // Sixteen letters are well under 30 characters, so this row fails if the limit counts
    // characters instead of bytes. Each of these letters takes two bytes in UTF-8, which
    // initTestCase() sets as the codec.
    QTest::newRow("16 Cyrillic letters, 32 bytes") << QString(16, QChar(0x0416)) << false;
}

void tst_PtzTabs::presetNameByteLimit()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    m_panel->setChannel(0, freshDevice());
    QLineEdit* field = m_panel->presetTab()->nameEdit();
    // Gives the field a known text to return to when the next one is refused.
    field->setText(QStringLiteral("Before"));
    FancyMessageBox::instance()->setText(QString());

    field->setText(text);

    // A text that is too long is refused as a whole and not cut to fit: the earlier text comes
    // back.
    QCOMPARE(field->text(), accepted ? text : QStringLiteral("Before"));
    QCOMPARE(FancyMessageBox::instance()->text(),
             accepted ? QString() : QStringLiteral("Not more than 30 characters"));

    // Typing one byte more than the limit is refused the same way.
    field->setText(QString(30, QLatin1Char('b')));
    // The field is exactly full at this point, so a single key is enough to pass the limit.
    QTest::keyClicks(field, QStringLiteral("c"));
    QCOMPARE(field->text(), QString(30, QLatin1Char('b')));
}

// The expected strings follow a few rules. An empty tour leaves Clear and Add enabled, stored
// points add Delete and Start, and a running tour leaves nothing but Stop. Points without any
// preset leave only Clear. A start reported for another device, or one that failed, changes
// nothing.
void tst_PtzTabs::tourButtonStates_data()
{
    QTest::addColumn<bool>("withPresets"); // presets 0 "Gate" and 2 "Yard"
    QTest::addColumn<int>("storedPoints"); // tour points stored before binding
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("buttons"); // Clear, Add, Delete, Start, Stop
    QTest::addColumn<int>("pointsAfter");

    QTest::newRow("bind, no preset, empty tour") << false << 0 << "bind"
                                                 << "11000" << 0;
    QTest::newRow("bind, no preset, stray points") << false << 1 << "bind"
                                                   << "10000" << 1;
    QTest::newRow("add without a preset sends nothing") << false << 0 << "add"
                                                        << "11000" << 0;
    QTest::newRow("bind, presets, empty tour") << true << 0 << "bind"
                                               << "11000" << 0;
    QTest::newRow("bind, presets and points") << true << 2 << "bind"
                                              << "11110" << 2;
    QTest::newRow("add a point") << true << 0 << "add"
                                 << "11110" << 1;
    QTest::newRow("start reported") << true << 2 << "start"
                                    << "00001" << 2;
    QTest::newRow("start reported, panel reopened") << true << 2 << "start+reopen"
                                                    << "00001" << 2;
    QTest::newRow("stop reported after start") << true << 2 << "start+stop"
                                               << "11110" << 2;
    QTest::newRow("start of another device") << true << 2 << "start-other"
                                             << "11110" << 2;
    QTest::newRow("start that failed") << true << 2 << "start-failed"
                                       << "11110" << 2;
    QTest::newRow("delete the last of three points") << true << 3 << "delete-last"
                                                     << "11110" << 2;
    QTest::newRow("delete the only point") << true << 1 << "delete-last"
                                           << "11000" << 0;
    QTest::newRow("clear") << true << 2 << "clear"
                           << "11000" << 0;
}

void tst_PtzTabs::tourButtonStates()
{
    QFETCH(bool, withPresets);
    QFETCH(int, storedPoints);
    QFETCH(QString, action);
    QFETCH(QString, buttons);
    QFETCH(int, pointsAfter);

    const long device = freshDevice();
    // The increment comes before the range check, so a row added later can't silently use a window
    // that keeps no state.
    const int window = ++m_lastWindow; // every row a window never written
    QVERIFY(window < 36);
    if (withPresets) {
        QVERIFY(m_store->savePtzInfo(storeRow(device, 0, 0, QStringLiteral("Gate"))));
        QVERIFY(m_store->savePtzInfo(storeRow(device, 0, 2, QStringLiteral("Yard"))));
    }
    // All points use the same preset. A tour may visit a preset more than once, so each save adds
    // a point, whereas saving a preset again renames it.
    for (int i = 0; i < storedPoints; ++i)
        QVERIFY(m_store->savePtzInfo(storeRow(device, 1, 2, QStringLiteral("Yard"), 8)));

    // Comes after the rows are stored, because binding is what reads them and works out the button
    // states.
    m_panel->setChannel(window, device);
    m_panel->tabs()->setCurrentIndex(1);
    CPtzTourWidget* tab = m_panel->tourTab();
    QSignalSpy commands(tab, &CPtzTourWidget::ptzControl);

    if (action == QLatin1String("add")) {
        // Without presets the box is empty and this sets index -1, no selection. Add must then
        // send no command.
        tab->presetBox()->setCurrentIndex(tab->presetBox()->count() - 1);
        tab->intervalEdit()->setText(QStringLiteral("15"));
        QTest::mouseClick(tab->addButton(), Qt::LeftButton);
        QCOMPARE(commands.count(), withPresets ? 1 : 0);
        if (withPresets) {
            QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelAddTourPoint), 1}));
            // The chosen preset has index 2, which the table shows as number 3.
            QCOMPARE(column(tab->model(), 0), QStringList{"3"});
            QCOMPARE(column(tab->model(), 1), QStringList{"Yard"});
            QCOMPARE(column(tab->model(), 2), QStringList{"15"});
        }
    } else if (action.startsWith(QLatin1String("start"))) {
        QTest::mouseClick(tab->startButton(), Qt::LeftButton);
        QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelStartTour), 1}));
        QCOMPARE(stateText(tab->shownState()), QStringLiteral("11110")); // until the report
        // The panel isn't bound to device + 500, so a report from it has to leave the buttons
        // alone.
        const long reporter = action == QLatin1String("start-other") ? device + 500 : device;
        reportFromLibraryThread(reporter, 28, action == QLatin1String("start-failed") ? 0 : 1);
        // Rows where nothing may change expect the same state as before the report, so the
        // comparison at the end would pass without waiting. Running the queued report here makes
        // sure those rows have really seen it.
        QCoreApplication::sendPostedEvents(); // the report, queued from the library's thread
        QCoreApplication::processEvents();
        if (action == QLatin1String("start+stop")) {
            // Stop is disabled until the start report has been handled, and a click on a disabled
            // button does nothing.
            QTRY_COMPARE(stateText(tab->shownState()), QStringLiteral("00001"));
            QTest::mouseClick(tab->stopButton(), Qt::LeftButton);
            QCOMPARE(commands.last(), (QList<QVariant>{int(PanelStopTour), 0}));
            reportFromLibraryThread(device, 29, 1);
        } else if (action == QLatin1String("start+reopen")) {
            QTRY_COMPARE(stateText(tab->shownState()), QStringLiteral("00001"));
            m_panel->hide();
            // Binding to another window and device in between makes the panel drop what it shows,
            // so the running state seen after the return has to come from the state kept for the
            // window.
            m_panel->setChannel(36, device + 1); // a round-robin window keeps no state
            m_panel->setChannel(window, device);
            m_panel->show();
        }
    } else if (action == QLatin1String("delete-last")) {
        const int last = tab->model()->rowCount() - 1;
        const QRect cell = tab->table()->visualRect(tab->model()->index(last, 0));
        QTest::mouseClick(tab->table()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(tab->deleteButton(), Qt::LeftButton);
        // The command carries the point's preset index, 2 for "Yard", and not its row in the
        // table.
        QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelDeleteTourPoint), 2}));
        // The selection moves up by one, from row 2 to row 1 with three points; with a single
        // point nothing is left to select.
        QCOMPARE(selectedRow(tab->table()), last > 0 ? last - 1 : -1);
    } else if (action == QLatin1String("clear")) {
        QTest::mouseClick(tab->clearButton(), Qt::LeftButton);
        QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelClearTour), 1}));
    }

    QTRY_COMPARE(stateText(tab->shownState()), buttons);
    // The state kept for the window has to agree with the buttons on screen, since a reopened
    // panel starts from it.
    QCOMPARE(stateText(readTourState(window)), buttons);
    QCOMPARE(tab->model()->rowCount(), pointsAfter);
    auto tour = std::make_unique<Telvo_PTZPresetList>();
    m_store->queryTours(device, 1, tour.get());
    QCOMPARE(tour->count, pointsAfter);
}

void tst_PtzTabs::tourIntervalTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the field after typing and Add
    QTest::addColumn<int>("stored");    // the point's stop time

    QTest::newRow("nothing, raised to the shortest") << ""
                                                     << "3" << 3;
    QTest::newRow("below the shortest, raised") << "2"
                                                << "3" << 3;
    QTest::newRow("the longest") << "120"
                                 << "120" << 120;
    // The first two keys give 99, and a third would make 999, above the longest time of 120. Only
    // that key is refused, and 99 is what gets stored.
    QTest::newRow("past the longest, its last digit refused") << "999"
                                                              << "99" << 99;
    QTest::newRow("past the longest, 500") << "500"
                                           << "50" << 50;
}

void tst_PtzTabs::tourIntervalTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    const long device = freshDevice();
    QVERIFY(m_store->savePtzInfo(storeRow(device, 0, 2, QStringLiteral("Yard"))));
    const int window = ++m_lastWindow;
    QVERIFY(window < 36);
    m_panel->setChannel(window, device);
    m_panel->tabs()->setCurrentIndex(1);
    CPtzTourWidget* tab = m_panel->tourTab();
    // The box lists only the presets that exist, so preset 2 is its first entry here.
    tab->presetBox()->setCurrentIndex(0);
    tab->intervalEdit()->clear();
    // Sends one key at a time, because the upper limit acts on the single keystroke. The lower
    // limit can't work that way, since "1" has to be allowed on the way to "15"; it is applied
    // when Add is clicked.
    QTest::keyClicks(tab->intervalEdit(), typed);
    QTest::mouseClick(tab->addButton(), Qt::LeftButton);

    QCOMPARE(tab->intervalEdit()->text(), shown);
    QCOMPARE(column(tab->model(), 2), QStringList{QString::number(stored)});
    auto tour = std::make_unique<Telvo_PTZPresetList>();
    m_store->queryTours(device, 1, tour.get());
    QCOMPARE(tour->count, 1);
    QCOMPARE(tour->records[0].Time, stored);
}

void tst_PtzTabs::tourDeleteTakesTheRowTheKeyboardChose_data()
{
    QTest::addColumn<int>("clicked"); // 0 "Gate" (preset 0), 1 "Yard" (preset 2)
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("deletedPreset");
    QTest::addColumn<QString>("left");
    // The click lands on Gate but the arrow key moves on to Yard, so preset 2 has to go and Gate
    // has to stay.
    QTest::newRow("click Gate, Down to Yard") << 0 << int(Qt::Key_Down) << 2 << "Gate";
    QTest::newRow("click Yard, Up to Gate") << 1 << int(Qt::Key_Up) << 0 << "Yard";
}

void tst_PtzTabs::tourDeleteTakesTheRowTheKeyboardChose()
{
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, deletedPreset);
    QFETCH(QString, left);

    const long device = freshDevice();
    const int window = ++m_lastWindow;
    QVERIFY(window < 36);
    QVERIFY(m_store->savePtzInfo(storeRow(device, 0, 0, QStringLiteral("Gate"))));
    QVERIFY(m_store->savePtzInfo(storeRow(device, 0, 2, QStringLiteral("Yard"))));
    QVERIFY(m_store->savePtzInfo(storeRow(device, 1, 0, QStringLiteral("Gate"), 8)));
    QVERIFY(m_store->savePtzInfo(storeRow(device, 1, 2, QStringLiteral("Yard"), 8)));
    m_panel->setChannel(window, device);
    m_panel->tabs()->setCurrentIndex(1);
    CPtzTourWidget* tab = m_panel->tourTab();
    // Confirms the order of the rows, on which the row numbers and arrow keys in the data depend.
    QCOMPARE(column(tab->model(), 1), (QStringList{"Gate", "Yard"}));

    clickRow(tab->table(), clicked);
    QTest::keyClick(tab->table(), Qt::Key(key));
    // With two rows the key always leads to the other one: 0 becomes 1 and 1 becomes 0. A tab that
    // remembered the clicked row would delete the wrong point from here on.
    QCOMPARE(selectedRow(tab->table()), 1 - clicked);
    QSignalSpy commands(tab, &CPtzTourWidget::ptzControl);
    QTest::mouseClick(tab->deleteButton(), Qt::LeftButton);

    // The camera is told of the highlighted point, and that point is the one gone.
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0), (QList<QVariant>{int(PanelDeleteTourPoint), deletedPreset}));
    QCOMPARE(column(tab->model(), 1), QStringList{left});
    auto tour = std::make_unique<Telvo_PTZPresetList>();
    m_store->queryTours(device, 1, tour.get());
    QCOMPARE(tour->count, 1);
    QCOMPARE(presetName(tour->records[0]), left);

    // The point highlighted after the deletion is the one the next Delete takes.
    QCOMPARE(selectedRow(tab->table()), 0);
    QTest::mouseClick(tab->deleteButton(), Qt::LeftButton);
    QCOMPARE(commands.count(), 2);
    // The two presets are 0 and 2, so 2 minus the one already deleted gives the other.
    QCOMPARE(commands.at(1), (QList<QVariant>{int(PanelDeleteTourPoint), 2 - deletedPreset}));
    QCOMPARE(tab->model()->rowCount(), 0);
}

// Tab into the table makes its first row current without highlighting it: Delete then
// has no point to take.
void tst_PtzTabs::tourDeleteAfterTabTakesNothing()
{
    const long device = freshDevice();
    const int window = ++m_lastWindow;
    QVERIFY(window < 36);
    QVERIFY(m_store->savePtzInfo(storeRow(device, 0, 0, QStringLiteral("Gate"))));
    QVERIFY(m_store->savePtzInfo(storeRow(device, 1, 0, QStringLiteral("Gate"), 8)));
    m_panel->setChannel(window, device);
    m_panel->tabs()->setCurrentIndex(1);
    CPtzTourWidget* tab = m_panel->tourTab();
    QCOMPARE(column(tab->model(), 1), QStringList{"Gate"});

    // What the view does when Tab brings the focus to it.
    tab->table()->selectionModel()->setCurrentIndex(tab->model()->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
    // Confirms the situation under test: row 0 is current but not highlighted.
    QCOMPARE(selectedRow(tab->table()), -1);
    QSignalSpy commands(tab, &CPtzTourWidget::ptzControl);
    QTest::mouseClick(tab->deleteButton(), Qt::LeftButton);
    // Neither a command nor a change in the table may follow, or the camera and the list would
    // lose a point that the user never saw marked.
    QCOMPARE(commands.count(), 0);
    QCOMPARE(column(tab->model(), 1), QStringList{"Gate"});
}

QTEST_MAIN(tst_PtzTabs)
#include "tst_ptztabs.moc"
