// The "Record Setting" tab against the real library: day bits, the time span, copy and
// paste, Apply read back from the library, Restore Default and the offered drives.
#include "BoxAnswerer.h"
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"
#include "StoreRefusal.h"

#include "core/Settings.h"
#include "localsettings/CRecordSettings.h"
#include "platform/RecordDrives.h"
#include "tests/common/PlantedFiles.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

#include <cstring>

using telvo::LogCode;

namespace {

// Checks that what the record tab shows, what its Apply button stores and what the recorder then
// does agree. The tests drive the tab through its slots and child widgets, then read the library
// directly through libraryPlan() and librarySettings(), so a wrong display cannot hide a wrong
// store. Drives come from a source that each test can replace, and a new source is followed by a
// show, as that is when the tab lists them. The tab is new for each test, but the library's plans
// and settings live on from one test to the next, so the order of the tests matters.
class GivenDrives : public kova::platform::RecordDriveSource
{
public:
    QStringList drives;
    QStringList writableDrives() const override { return drives; }
    // The same figure for every path, well above the 6000 MB that a test reserves at most, so free
    // space does not get in the way of a choice.
    std::optional<qint64> freeMegabytes(const QString&) const override { return 100000; }
};

Telvo_RecordPlan libraryPlan(int channel)
{
    // Zeroed first, so that a field the library does not write reads as 0 and not as leftover
    // memory. The result of the call is not passed on.
    Telvo_RecordPlan p;
    std::memset(&p, 0, sizeof p);
    Telvo_Client_GetRecordPlan(channel, &p);
    return p;
}

// The folder the library records to now, as Record Setting offers it.
QString folderInUse()
{
    char folder[TELVO_PATH_MAX] = {};
    // An empty string stands for a failed call, so callers that need the folder have to check for
    // it.
    if (Telvo_Client_RecordPath(folder, sizeof folder, 0) != TELVO_OK)
        return QString();
    return QString::fromUtf8(folder);
}

QCheckBox* driveBox(QWidget* tab, const QString& drive)
{
    for (QCheckBox* box : tab->findChildren<QCheckBox*>()) {
        // Hidden boxes are passed over, so a box that is no longer shown cannot be taken for the
        // drive's current one. The result is null when the drive is not offered.
        if (box->isVisible() && box->property(CRecordSettings::kDriveProperty).toString() == drive)
            return box;
    }
    return nullptr;
}

Telvo_RecordSettings librarySettings()
{
    Telvo_RecordSettings s;
    std::memset(&s, 0, sizeof s);
    Telvo_Client_GetRecordSettings(&s);
    return s;
}

} // namespace

// Qt Test runs the slots in the order declared here. restoreDefault() counts on settings that
// applyStoresExactlyWhatIsShown() left in the library, and drivesNinePerRow() allows for the empty
// path list that follows.
class RecordSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before each test and also before each data row, so no row sees edits that the row
    // before made in the tab.
    void init();
    void dayBits_data();
    void dayBits();
    void spanRefusals();
    void copyToOthers();
    void applyStoresExactlyWhatIsShown();
    void refusedStoreIsNoSuccess_data();
    void refusedStoreIsNoSuccess();
    void restoreDefault();
    void drivesNinePerRow();
    void longDriveNamesKeepTheTabWidth();
    void planRecordsOnlyInsideItsSpan();
    void folderInUseIsOfferedWithoutADrive();
    void driveWithAForeignRecordFolderIsRefused_data();
    void driveWithAForeignRecordFolderIsRefused();
    void planOfAChannelNoLongerListedIsNotSentBack(); // last: it changes the device list

private:
    // Two channels have to be listed: copyToOthers() copies from the second to the first, and the
    // last test takes the second away.
    MainFrameFixture m_fixture{2, 4};
    QTemporaryDir m_drives;
    GivenDrives m_source;
    // Declared after m_source and so destroyed before it, because the tab is given a plain pointer
    // to the source.
    std::unique_ptr<CRecordSettings> m_tab;
};

void RecordSettingsTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // Real folders in a temporary directory, so the drives offered exist on the disk. The Apply
    // test picks the second one.
    for (int i = 0; i < 2; ++i) {
        const QString d = m_drives.path() + QStringLiteral("/drive%1").arg(i);
        QDir().mkpath(d);
        m_source.drives << d;
    }
}

void RecordSettingsTest::init()
{
    m_tab = std::make_unique<CRecordSettings>();
    // Set before the first show, so the tab lists these folders and not the PC's own drives.
    m_tab->setRecordDriveSource(&m_source);
    m_tab->show();
    // The toast is shared by all tests; a text left from an earlier one could pass for the answer
    // a test waits for.
    MainFrameFixture::clearToast();
}

void RecordSettingsTest::dayBits_data()
{
    QTest::addColumn<QList<int>>("clicks"); // 0 every day, 1..7 Monday..Sunday; negative: off
    QTest::addColumn<int>("days");
    QTest::newRow("every day") << QList<int>{0} << 255;
    // Turning "every day" off cannot be written as -0, so -100 stands for it. It clears bit 0
    // alone: 255 becomes 254.
    QTest::newRow("every day off leaves 254") << QList<int>{0, -100} << 254;
    // Monday to Sunday set bits 1 to 7, which makes 254; with the seventh day the tab adds bit 0
    // itself, giving 255.
    QTest::newRow("seventh day makes 255") << QList<int>{1, 2, 3, 4, 5, 6, 7} << 255;
    // Wednesday off takes away its own bit 3 (8) and bit 0 (1): 255 - 8 - 1 = 246, which is 0xF6.
    QTest::newRow("unchecking a day clears bit 0") << QList<int>{0, -3} << 0xF6;
}

void RecordSettingsTest::dayBits()
{
    QFETCH(QList<int>, clicks);
    // Clearing the seven days also clears bit 0, so each row starts from 0 whatever plan the
    // library held.
    QFETCH(int, days);
    // The day slots act on the channel chosen here, so a channel has to be chosen first.
    m_tab->onCurrentChannel(0);
    // Start from no day at all.
    for (int d = 1; d <= 7; ++d)
        QMetaObject::invokeMethod(m_tab.get(),
                                  QStringLiteral("on%1").arg(QLocale::c().dayName(d)).toUtf8(),
                                  Q_ARG(bool, false));
    for (int click : clicks) {
        const bool on = click >= 0;
        const int day = click == -100 ? 0 : qAbs(click);
        if (day == 0)
            m_tab->onEveryDay(on);
        else
            QMetaObject::invokeMethod(
                m_tab.get(), QStringLiteral("on%1").arg(QLocale::c().dayName(day)).toUtf8(),
                Q_ARG(bool, on));
    }
    QCOMPARE(int(m_tab->plan(0).mode), days);
    // The "all" box is ticked for exactly 255; seven days without bit 0, as in 254, leave it
    // clear.
    QCOMPARE(child<QCheckBox>(m_tab.get(), "m_ckbAll")->isChecked(), days == 255);
}

void RecordSettingsTest::spanRefusals()
{
    m_tab->onCurrentChannel(0);
    auto* start = child<QTimeEdit>(m_tab.get(), "m_teStart");
    auto* end = child<QTimeEdit>(m_tab.get(), "m_teEnd");
    // The end goes first and becomes the limit for the start: 10:00 is 36000 seconds after
    // midnight.
    end->setTime(QTime(10, 0));
    start->setTime(QTime(10, 0)); // equal: accepted
    QCOMPARE(m_tab->plan(0).startSecond, 36000);
    // One second past the end is refused, and both the field and the plan fall back to 10:00.
    start->setTime(QTime(10, 0, 1));
    QCOMPARE(MainFrameFixture::toastText(),
             QStringLiteral("The BeginTime must be before the EndTime!"));
    QCOMPARE(start->time(), QTime(10, 0));
    QCOMPARE(m_tab->plan(0).startSecond, 36000);
    // The same limit from the other side: 9:59:59 lies one second before the start, so the plan
    // keeps its end of 36000.
    end->setTime(QTime(9, 59, 59));
    QCOMPARE(MainFrameFixture::toastText(),
             QStringLiteral("The EndTime must be after the BeginTime!"));
    QCOMPARE(m_tab->plan(0).endSecond, 36000);
}

void RecordSettingsTest::copyToOthers()
{
    // The tab is new and nothing has been copied yet, so pasting to all channels has to ask for a
    // copy first.
    m_tab->onCopyAll();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Please select a plan to copy first!"));
    m_tab->onCurrentChannel(1);
    m_tab->onEnabled(true);
    m_tab->onEveryDay(true);
    child<QTimeEdit>(m_tab.get(), "m_teStart")->setTime(QTime(1, 0));
    // Taken before the paste, to prove below that the first channel's plan really changed and did
    // not hold these values already.
    const Telvo_RecordPlan before0 = m_tab->plan(0);
    m_tab->onCopy();
    m_tab->onCopyAll();
    const Telvo_RecordPlan p0 = m_tab->plan(0);
    // Everything but the channel number is copied. A copied number would make the first channel's
    // plan address the second channel.
    QCOMPARE(p0.channel, 0);
    QCOMPARE(int(p0.enable), 1);
    QCOMPARE(int(p0.mode), 255);
    QCOMPARE(p0.startSecond, 3600);
    QVERIFY(std::memcmp(&before0, &p0, sizeof p0) != 0);
    QCOMPARE(m_tab->plan(1).channel, 1); // the source keeps its own channel
}

void RecordSettingsTest::applyStoresExactlyWhatIsShown()
{
    m_tab->onCurrentChannel(0);
    m_tab->onEnabled(true);
    // This clears bit 0 only. The 0x04 expected below therefore also needs a stored plan without
    // other day bits.
    m_tab->onEveryDay(false);
    m_tab->onTuesday(true);
    // The end is set before the start, because a start later than the current end is refused.
    child<QTimeEdit>(m_tab.get(), "m_teEnd")->setTime(QTime(20, 0));
    child<QTimeEdit>(m_tab.get(), "m_teStart")->setTime(QTime(8, 30));
    child<QSpinBox>(m_tab.get(), "m_sbLeaveSpace")->setValue(6000);
    child<QSpinBox>(m_tab.get(), "m_sbPackageTime")->setValue(5); // the bound's minimum
    child<QRadioButton>(m_tab.get(), "m_rbStopRec")->setChecked(true);
    // Only the second drive is ticked, so the store must hold one path, and that path must not
    // simply be the first one offered.
    for (QCheckBox* box : m_tab->findChildren<QCheckBox*>()) {
        if (box->property(CRecordSettings::kDriveProperty).toString() == m_source.drives[1])
            box->setChecked(true);
    }
    // The log grows over the whole run, so the entries are counted before and after: one Apply
    // writes exactly one entry.
    const int before = logTexts(LogCode::RecordSettingChanged).size();
    child<QPushButton>(m_tab.get(), "m_btnApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Sucess!"));
    QCOMPARE(logTexts(LogCode::RecordSettingChanged).size(), before + 1);
    QVERIFY(hasLogEntry(LogCode::RecordSettingChanged, logText(LogCode::RecordSettingChanged, 1)));
    const Telvo_RecordPlan p = libraryPlan(0);
    QCOMPARE(int(p.enable), 1);
    // Tuesday is bit 2, so the value is 4.
    QCOMPARE(int(p.mode), 0x04);
    // 8:30 is 28800 + 1800 = 30600 seconds after midnight, and 20:00 below is 72000.
    QCOMPARE(p.startSecond, 8 * 3600 + 1800);
    QCOMPARE(p.endSecond, 20 * 3600);
    const Telvo_RecordSettings s = librarySettings();
    QCOMPARE(s.reserveMB, 6000);
    QCOMPARE(s.packMinutes, 5);
    // The "stop recording" choice is stored as 0; restoreDefault() expects 1 together with the
    // "recover" button.
    QCOMPARE(int(s.flag), 0);
    QCOMPARE(s.pathCount, 1);
    QCOMPARE(QString::fromUtf8(s.paths[0]), m_source.drives[1]);

    // Shown again, the tab reads what the library holds.
    m_tab->hide();
    m_tab->show();
    bool checked = false;
    for (QCheckBox* box : m_tab->findChildren<QCheckBox*>()) {
        // Only the boxes on show count; the tick has to come from the settings read again and not
        // from the click above.
        if (box->isVisible() &&
            box->property(CRecordSettings::kDriveProperty).toString() == m_source.drives[1])
            checked = box->isChecked();
    }
    QVERIFY(checked);
}

void RecordSettingsTest::refusedStoreIsNoSuccess_data()
{
    // Apply stores plans and storage settings in separate tables, so each is refused in turn: one
    // failing part must be enough to deny success.
    QTest::addColumn<QString>("table"); // the library's table that takes no write
    QTest::newRow("the plans (result 0)") << "record_plans";
    QTest::newRow("the storage settings (result 0)") << "record_settings";
}

void RecordSettingsTest::refusedStoreIsNoSuccess()
{
    QFETCH(QString, table);
    m_tab->onCurrentChannel(0);
    m_tab->onEnabled(true);
    const int before = logTexts(LogCode::RecordSettingChanged).size();
    {
        StoreRefusal refusal(QStringLiteral("TelvoLocal.db"), table);
        QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
        child<QPushButton>(m_tab.get(), "m_btnApply")->click();
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Failed"));
    // A failed Apply is logged as well, with one entry just like a successful one.
    QCOMPARE(logTexts(LogCode::RecordSettingChanged).size(), before + 1);
}

void RecordSettingsTest::restoreDefault()
{
    {
        BoxAnswerer no(QMessageBox::No);
        m_tab->onDefault();
        QCOMPARE(no.texts(), QStringList{QStringLiteral("Do you want to delete the record plan?")});
    }
    // The Apply test left 6000 MB and one path behind. Finding either of them shows that No kept
    // the settings, and that the defaults checked below are not there already.
    QVERIFY(librarySettings().pathCount > 0 || librarySettings().reserveMB != 5000);
    BoxAnswerer yes(QMessageBox::Yes);
    m_tab->onDefault();
    const Telvo_RecordPlan p = libraryPlan(0);
    QCOMPARE(int(p.enable), 0);
    QCOMPARE(int(p.mode), 255);
    QCOMPARE(p.startSecond, 0);
    // The last second of the day, 23:59:59, so the default span covers the whole day.
    QCOMPARE(p.endSecond, 86399);
    const Telvo_RecordSettings s = librarySettings();
    QCOMPARE(s.reserveMB, 5000);
    QCOMPARE(s.packMinutes, 10);
    QCOMPARE(int(s.flag), 1);
    QCOMPARE(s.pathCount, 0);
    QVERIFY(child<QRadioButton>(m_tab.get(), "m_rbRecover")->isChecked());
}

void RecordSettingsTest::drivesNinePerRow()
{
    // Names as short as drive letters: nine of them fit a row.
    GivenDrives ten;
    for (int i = 0; i < 10; ++i)
        ten.drives << QStringLiteral("/d%1").arg(i);
    // The tab lists drives when it is shown, so the new source takes effect through the hide and
    // show that follow.
    m_tab->setRecordDriveSource(&ten);
    m_tab->hide();
    m_tab->show();
    auto* grid = child<QGroupBox>(m_tab.get(), "gridGroupBox");
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    QVERIFY(layout);
    // Without a drive in the settings, the folder in use is offered beside them.
    QCOMPARE(layout->count(), librarySettings().pathCount == 0 ? 11 : 10);
    int row = -1, column = -1, span = 0;
    // Counted from 0, the tenth drive has index 9: with nine in a row it lands in row 1, column 0.
    // Both spans go into one variable, as neither is looked at.
    layout->getItemPosition(layout->indexOf(driveBox(m_tab.get(), QStringLiteral("/d9"))), &row,
                            &column, &span, &span);
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);
    // The tab outlives this test's own source, so it gets the shared one back before that source
    // is gone.
    m_tab->setRecordDriveSource(&m_source);
}

void RecordSettingsTest::longDriveNamesKeepTheTabWidth()
{
    // Mount points of long names (a deep folder, a disk's long label) are shown
    // shortened in their middle and take rows of their own, so that the tab, and the
    // settings dialog with it, keeps the width it has with short ones.
    const int shortWidth = m_tab->minimumSizeHint().width();
    GivenDrives deep;
    // The long part is the same for all three paths and only the last digit differs, so a name cut
    // at its end could not be told from the others.
    const QString folder = QStringLiteral("/media/operator/") + QString(40, QLatin1Char('x'));
    for (int i = 0; i < 3; ++i)
        deep.drives << folder + QStringLiteral("/archive-disk-with-a-long-label-%1").arg(i);
    m_tab->setRecordDriveSource(&deep);
    m_tab->hide();
    m_tab->show();
    QVERIFY2(m_tab->minimumSizeHint().width() <= shortWidth,
             qPrintable(QStringLiteral("%1 wide, %2 with short names")
                            .arg(m_tab->minimumSizeHint().width())
                            .arg(shortWidth)));
    auto* grid = child<QGroupBox>(m_tab.get(), "gridGroupBox");
    auto* layout = qobject_cast<QGridLayout*>(grid->layout());
    QVERIFY(layout);
    QSet<QString> shown;
    for (QCheckBox* box : grid->findChildren<QCheckBox*>()) {
        if (!box->isVisible())
            continue;
        const QString drive = box->property(CRecordSettings::kDriveProperty).toString();
        // The folder in use may be offered as well, and its name need not be long enough to be
        // shortened.
        if (drive == folderInUse())
            continue;
        shown << drive;
        // The full path stays within reach in the tool tip, as the text shows only part of it.
        QCOMPARE(box->toolTip(), drive);
        // U+2026 is the ellipsis that stands for the part cut out; the last character has to
        // survive the cut.
        QVERIFY2(box->text().contains(QChar(0x2026)), qPrintable(box->text()));
        QVERIFY(box->text().endsWith(drive.right(1)));
    }
    // Compared as sets, so a long-named drive that is not shown at all fails too, whatever the
    // order of the rows.
    QCOMPARE(shown, QSet<QString>(deep.drives.cbegin(), deep.drives.cend()));
    m_tab->setRecordDriveSource(&m_source);
}

void RecordSettingsTest::folderInUseIsOfferedWithoutADrive()
{
    // A PC without a record drive: the tab offers the folder recordings go to (the
    // program's own), so that the tip after a window's record button leads to a choice.
    const Telvo_RecordSettings before = librarySettings();
    // A guard, so the library gets its settings back even when a check below returns early.
    const auto restore = qScopeGuard([&before] { Telvo_Client_SetRecordSettings(&before); });
    Telvo_RecordSettings none = before;
    none.pathCount = 0;
    QCOMPARE(Telvo_Client_SetRecordSettings(&none), int(TELVO_OK));
    const QString inUse = folderInUse();
    QVERIFY(!inUse.isEmpty());
    GivenDrives noDrive;
    m_tab->setRecordDriveSource(&noDrive);
    // Declared after noDrive and so run before noDrive is destroyed; the tab never keeps a pointer
    // to a source that is gone.
    const auto back = qScopeGuard([this] { m_tab->setRecordDriveSource(&m_source); });
    m_tab->hide();
    m_tab->show();
    QCheckBox* box = driveBox(m_tab.get(), inUse);
    QVERIFY(box);
    // The folder in use is the only entry, as the source offers no drive and no path is stored.
    QCOMPARE(child<QGroupBox>(m_tab.get(), "gridGroupBox")->layout()->count(), 1);
    box->setChecked(true);
    child<QPushButton>(m_tab.get(), "m_btnApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Sucess!"));
    // Choosing the folder has to store it as a real path; before, the list was empty and the
    // library fell back to it.
    const Telvo_RecordSettings chosen = librarySettings();
    QCOMPARE(chosen.pathCount, 1);
    QCOMPARE(QString::fromUtf8(chosen.paths[0]), inUse);
}

void RecordSettingsTest::driveWithAForeignRecordFolderIsRefused_data()
{
    planted::addFolderRows();
}

void RecordSettingsTest::driveWithAForeignRecordFolderIsRefused()
{
    // Another account made the drive's record folder before (or opened it): the choice
    // is refused with the folder and why, and the settings stay as they were.
    QFETCH(int, plant);
    QTemporaryDir drive;
    QTemporaryDir elsewhere;
    // The folder inside the drive that recordings would go to; it is planted before the tab sees
    // the drive.
    const QString records = drive.filePath(QStringLiteral("KovaRecord"));
    planted::Scene scene(elsewhere.path(), records);
    // The row decides what is planted, and a case that cannot be set up here is skipped and not
    // failed.
    PLANT_OR_SKIP(scene, planted::Case(plant), QString());
    GivenDrives one;
    one.drives << drive.path();
    m_tab->setRecordDriveSource(&one);
    const auto back = qScopeGuard([this] { m_tab->setRecordDriveSource(&m_source); });
    m_tab->hide();
    m_tab->show();
    const Telvo_RecordSettings before = librarySettings();
    QCheckBox* box = driveBox(m_tab.get(), drive.path());
    QVERIFY(box);
    box->setChecked(true);
    child<QPushButton>(m_tab.get(), "m_btnApply")->click();
    const QString told = MainFrameFixture::toastText();
    // The message has to name the full folder, so that the operator knows which one to look at.
    QVERIFY2(told.contains(records) && told.contains(QStringLiteral("cannot be used")),
             qPrintable(told));
    const Telvo_RecordSettings after = librarySettings();
    QCOMPARE(after.pathCount, before.pathCount);
    QVERIFY(scene.operatorUntouched());
}

void RecordSettingsTest::planRecordsOnlyInsideItsSpan()
{
    const QTime now = QTime::currentTime();
    // Begin and end lie up to 7 seconds ahead and a QTime wraps at midnight: from 23:59:58 the end
    // would be 00:00:05, before the begin.
    if (now > QTime(23, 59, 0))
        QSKIP("the span would cross midnight");
    // A drive of the test's own, with no space kept free.
    writeUserSetting(QStringLiteral("Record/MinLeaveSpace"), 0);
    QTemporaryDir drive;
    GivenDrives one;
    one.drives << drive.path();
    // A new tab, because the one from init() was built before the setting above was changed.
    m_tab = std::make_unique<CRecordSettings>();
    m_tab->setRecordDriveSource(&one);
    m_tab->show();
    child<QSpinBox>(m_tab.get(), "m_sbLeaveSpace")->setValue(0);
    for (QCheckBox* box : m_tab->findChildren<QCheckBox*>()) {
        if (box->property(CRecordSettings::kDriveProperty).toString() == drive.path())
            box->setChecked(true);
    }
    // The span lies a little ahead, leaving time to fill in the tab and press Apply before it
    // begins.
    const QTime begin = now.addSecs(3);
    const QTime end = now.addSecs(7);
    m_tab->onCurrentChannel(0);
    m_tab->onEnabled(true);
    m_tab->onEveryDay(true);
    child<QTimeEdit>(m_tab.get(), "m_teEnd")->setTime(end);
    child<QTimeEdit>(m_tab.get(), "m_teStart")->setTime(begin);
    // Declared before the listener, so the list still exists for as long as the connection can
    // write to it.
    QList<QTime> changes;
    QObject listener; // takes the connection with it when this test ends
    connect(CClient::Instance(), &CClient::updateRecordState, &listener,
            [&changes](long, int window, int, int) {
                // Only the first window counts; the first change is taken as the start of the
                // recording and the second as its stop.
                if (window == 0)
                    changes << QTime::currentTime();
            });
    child<QPushButton>(m_tab.get(), "m_btnApply")->click();
    QTRY_VERIFY_WITH_TIMEOUT(changes.size() >= 2, 30000);
    // The plan holds whole seconds, while begin also has milliseconds: a begin of 10:00:03.700 is
    // stored as 10:00:03, so a start up to one second early is right.
    QVERIFY2(changes[0] >= begin.addMSecs(-1000),
             qPrintable(changes[0].toString() + QStringLiteral(" before ") + begin.toString()));
    QVERIFY(changes[1] >= end && changes[1] <= end.addSecs(3));
    // Searched through all subfolders, so the test does not depend on how the recorder arranges
    // its files below the drive.
    QDirIterator files(drive.path(), {QStringLiteral("*.h264")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QVERIFY(files.hasNext());
    files.next();
    const QString file = files.filePath();
    const QDateTime written = QFileInfo(file).lastModified();
    QVERIFY2(written.time() <= end.addSecs(3),
             qPrintable(written.toString(Qt::ISODateWithMs) + QStringLiteral(" after ") +
                        end.toString()));
    // Nothing is written after the span (the recorder looks at its plans every second).
    QTest::qWait(1500);
    // The wait is longer than one look of the recorder at its plans, so a recording that went on
    // would have changed the file's time.
    QCOMPARE(QFileInfo(file).lastModified(), written);
    // Switched off in the library directly, so that this plan does not record on during the next
    // test.
    Telvo_RecordPlan off = m_tab->plan(0);
    off.enable = 0;
    Telvo_Client_SetRecordPlan(&off);
    writeUserSetting(QStringLiteral("Record/MinLeaveSpace"), 5000);
}

void RecordSettingsTest::planOfAChannelNoLongerListedIsNotSentBack()
{
    const int channel = 1;
    // Stored as off first, so the copy the tab loads differs from what the library holds later.
    Telvo_RecordPlan off = libraryPlan(channel);
    off.enable = 0;
    QVERIFY(Telvo_Client_SetRecordPlan(&off) > 0);
    // The tab shows, and so holds, the second channel's plan.
    m_tab->hide();
    m_tab->show();
    m_tab->onCurrentChannel(channel);

    // The second device leaves the client: one channel is listed. Record all, from
    // the main window, then switches every channel's plan on.
    const QByteArray key = m_fixture.sim().deviceKey(channel).toUtf8();
    QCOMPARE(Telvo_Client_RemoveDeviceByID(key.constData(), channel), int(TELVO_OK));
    // Puts the plan and the device back however the test ends; the key and the plan are captured
    // by reference and outlive the guard.
    const auto restore = qScopeGuard([&] {
        Telvo_Client_SetRecordPlan(&off);
        Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0);
    });
    // Changed behind the tab's back: the library now says on, while the tab last read off.
    Telvo_RecordPlan on = off;
    on.enable = 1;
    QVERIFY(Telvo_Client_SetRecordPlan(&on) > 0);

    m_tab->hide();
    m_tab->show();
    // Only the first channel is listed any more, so Apply has nothing to say about the second.
    QCOMPARE(m_tab->findChild<QListWidget*>()->count(), 1);
    child<QPushButton>(m_tab.get(), "m_btnApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Sucess!"));
    // Had Apply sent back the plan it read earlier, this would be 0 and the change made elsewhere
    // would be lost.
    QCOMPARE(int(libraryPlan(channel).enable), 1);
}

QTEST_MAIN(RecordSettingsTest)
#include "tst_recordsettings.moc"
