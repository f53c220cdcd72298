// The general dialog and its system page: time-zone items both ways, the
// device's language names against the table, index fields and counts that do
// not fit, the clock an untouched save writes, the dialog's tabs by device
// kind, and the system record through library and emulator (the device clock
// shown in the device's zone and following the save, refused values are not
// stored).
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/general/CDSTSettingDlg.h"
#include "deviceconfig/general/CPTZConfig.h"
#include "deviceconfig/general/CResumeDefaultConfig.h"
#include "deviceconfig/general/CSystemConfig.h"
#include "deviceconfig/general/SystemMath.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "GeneralPagesTestSupport.h"
#include "TimeZoneForTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <functional>
#include <memory>

namespace System = kova::layout::System;
using kova::wire::RecordView;

namespace {

// A system record: a pattern in every byte, then valid values in the fields the
// page shows, then `setup`.
QByteArray systemRecord(const RecordSetup& setup = {})
{
    QByteArray r(System::size, '\0');
    // Byte 0 becomes 5, byte 1 becomes 36, byte 9 wraps to 28. As 31 is odd, 256 neighbouring
    // bytes all differ, so a byte written to a wrong place or cleared by a save shows up in a
    // comparison.
    for (int i = 0; i < r.size(); ++i)
        r[i] = char((i * 31 + 5) & 0xff);
    // The view writes straight into r's buffer, so r must not be resized or copied and changed
    // while v is in use.
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(System::zoneCapable, 1);
    v.setInteger(System::zoneSuppressed, 0);
    v.setInteger(System::zoneMinutes, -60);
    v.setInteger(System::languageCount, 3);
    v.setText(System::languageName(0), "English");
    v.setText(System::languageName(1), "French");
    v.setText(System::languageName(2), "German");
    // The language is stored as an id, not as a position in the name list: 7 selects French, the
    // second name. The video standard below is a position, so 1 selects NTSC.
    v.setInteger(System::language, 7);
    v.setInteger(System::videoStandardCount, 2);
    v.setText(System::videoStandardName(0), "PAL");
    v.setText(System::videoStandardName(1), "NTSC");
    v.setInteger(System::videoStandard, 1);
    // The first pair names its type because the element type of the list is deduced from it; the
    // braces after it carry no type of their own.
    for (const auto& [f, x] : {std::pair{System::year, 2024},
                               {System::month, 5},
                               {System::day, 17},
                               {System::hour, 13},
                               {System::minute, 45},
                               {System::second, 10},
                               {System::dateFormat, 0},
                               {System::dateSeparator, 1},
                               {System::timeFormat, 0},
                               {System::diskFull, 1},
                               {System::standbyMinutes, 10},
                               {System::dstOn, 1}})
        v.setInteger(f, x);
    // Runs last, so a test overrides just the fields it cares about. An empty setup must be
    // skipped, as an empty function cannot be called.
    if (setup)
        setup(v);
    return r;
}

// Gives the byte offsets as text, so a failed QCOMPARE of two lists prints where the records
// differ. The comparison stops at the shorter array: a difference in length alone is not reported.
QStringList differingOffsets(const QByteArray& a, const QByteArray& b)
{
    QStringList out;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << QString::number(i);
    return out;
}

// The view takes a mutable pointer, hence the cast; nothing is written through it, so a buffer
// shared with another QByteArray stays unchanged.
int field(const QByteArray& r, kova::wire::Field f)
{
    return int(RecordView(const_cast<char*>(r.constData()), size_t(r.size())).integer(f));
}

// A daylight-saving rule: month, week (0: by date), day, hour.
using Rule = std::array<int, 4>;

// The device's zone (minutes west of UTC) and daylight saving: on from `begin`
// to `end` when `begin` names a month.
RecordSetup deviceZone(int minutesWest, const Rule& begin = {}, const Rule& end = {},
                       bool dstOn = true)
{
    // Captures by value, because the setup is kept in a data row and runs long after the arguments
    // are gone.
    return [=](RecordView& v) {
        namespace Dst = kova::layout::DstBlock;
        v.setInteger(System::zoneMinutes, minutesWest);
        // A begin rule with month 0 switches summer time off whatever dstOn says, so
        // deviceZone(-60) is plain UTC+01:00 all year.
        v.setInteger(System::dstOn, dstOn && begin[0] != 0 ? 1 : 0);
        for (const auto& [at, rule] : {std::pair{System::dstBegin, begin}, {System::dstEnd, end}}) {
            v.setInteger(at + Dst::year, 2020); // not read: the rules come back every year
            v.setInteger(at + Dst::month, rule[0]);
            v.setInteger(at + Dst::week, rule[1]);
            v.setInteger(at + Dst::day, rule[2]);
            v.setInteger(at + Dst::hour, rule[3]);
            v.setInteger(at + Dst::minute, 0);
        }
    };
}

// A day as a POSIX TZ rule's Julian day (1-365, 29 February never counted).
int julianDay(const QDate& d)
{
    // 1 March is day 61 of 2024 and day 60 of 2025; the subtraction makes it 60 in both. 29
    // February itself would also give 60, so callers must move that date first.
    return d.dayOfYear() - (QDate::isLeapYear(d.year()) && d.month() > 2 ? 1 : 0);
}

} // namespace

// Two kinds of test share this class. Page tests fill a page's binding from a made-up record,
// change controls, save into the same bytes and compare. Emulator tests show a page, wait for its
// answer, save, and read the record back from the emulator, which the first of them starts and the
// rest reuse. currentDevice() is global: tests that move the channel away from 0 put it back,
// since the slots run one after another in one process.
class TstGeneralPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void timeZoneItemsBothWays();
    void storedZones_data();
    void storedZones();
    void languages_data();
    void languages();
    void valuesWithNoItemGoBackAsReceived_data();
    void valuesWithNoItemGoBackAsReceived();
    void clockToSave_data();
    void clockToSave();
    void untouchedSaveMovesTheClockOn();
    void secondUntouchedSaveMovesTheClockOn();
    void timeZoneRowFollowsTheRecord();
    void tabs_data();
    void tabs();
    void deviceClockFollowsTheSave();
    void pageShowsTheDeviceZonesTime_data();
    void pageShowsTheDeviceZonesTime();
    void emulatorRefuses_data();
    void emulatorRefuses();
    void restoreBoxes_data();
    void restoreBoxes();
    void restoreThroughTheEmulator();
    void ptzEntryOfTheChannel_data();
    void ptzEntryOfTheChannel();
    void ptzLists_data();
    void ptzLists();
    void ptzAddress_data();
    void ptzAddress();
    void ptzThroughTheEmulator();
    void dstDialog_data();
    void dstDialog();
    void dstDateThenWeekRestoresWeekdays();
    void dstModesKeepFieldsBesideTheirLabels();
    void dayWithoutLocalMidnight_data();
    void dayWithoutLocalMidnight();
    void dstSettingThroughTheEmulator();

private:
    void startEmulator();

    // Members are destroyed from the last to the first: the window goes before the library
    // environment, that before the emulator process, and the program directory outlives them all.
    // Keep this order when adding members.
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    long m_device = 0;
};

void TstGeneralPages::initTestCase()
{
    // Queued connections and QSignalSpy look argument types up at run time and can carry a char*
    // only once it is registered.
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
}

void TstGeneralPages::timeZoneItemsBothWays()
{
    const auto& items = systemmath::timeZones();
    QCOMPARE(int(items.size()), 33);
    for (size_t i = 0; i < items.size(); ++i) {
        const int minutes = systemmath::minutesFromHhmm(items[i].hhmm);
        QCOMPARE(systemmath::hhmmFromMinutes(minutes), items[i].hhmm);
        // This also proves that no two items stand for the same minutes, as the lookup could
        // return only one of their positions.
        QCOMPARE(systemmath::timeZoneIndex(minutes), int(i));
    }
}

// Minutes count west of UTC, so their sign is the opposite of the caption's: -330 is -(5 * 60 +
// 30) and reads UTC+05:30, while 210 reads UTC-03:30. The last two rows match no item and expect
// an empty caption.
void TstGeneralPages::storedZones_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("caption");
    QTest::newRow("-330 UTC+05:30") << -330 << "[UTC+05:30]";
    QTest::newRow("210 UTC-03:30") << 210 << "[UTC-03:30]";
    QTest::newRow("-345 UTC+05:45") << -345 << "[UTC+05:45]";
    QTest::newRow("180 UTC-03:00") << 180 << "[UTC-03:00]";
    QTest::newRow("720 UTC-12:00") << 720 << "[UTC-12:00]";
    QTest::newRow("999 no item") << 999 << QString();
    QTest::newRow("-100000 no item") << -100000 << QString();
}

// The item shown for stored minutes; an untouched save writes them back.
void TstGeneralPages::storedZones()
{
    QFETCH(int, minutes);
    QFETCH(QString, caption);
    CSystemConfig page;
    auto* zone = child<QComboBox>(page, "comboBoxTimeZone");
    zone->setCurrentIndex(5); // an earlier selection must not survive
    QByteArray record =
        systemRecord([minutes](RecordView& v) { v.setInteger(System::zoneMinutes, minutes); });
    // Both arrays share one buffer until record.data() is called for the save. That call detaches
    // record, so received keeps the bytes as they were before it.
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    QCOMPARE(zone->currentText(), caption);
    // save() writes into the bytes it is given and returns an error text, empty on success. With
    // 999 minutes nothing is selected, yet the comparison below expects 999 to be still there.
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(differingOffsets(received, record), QStringList());

    // Choosing an item writes its minutes.
    zone->setCurrentIndex(zone->findText("[UTC-03:00]"));
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(field(record, System::zoneMinutes), 180);
}

// Each row gives the names in the record, the count field, the stored id, and then the items and
// the selection expected. The count need not agree with the number of names, which is what the
// last rows are about.
void TstGeneralPages::languages_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::newRow("exact names, French stored")
        << QStringList{"English", "French", "German"} << 3 << 7
        << QStringList{"English", "French", "German"} << "French";
    // Names are matched with their case, so "english" finds nothing, and neither does "Klingon".
    // Only Dutch, whose id is 31, becomes an item.
    QTest::newRow("other case and unknown left out")
        << QStringList{"english", "Klingon", "Dutch"} << 3 << 31 << QStringList{"Dutch"} << "Dutch";
    // Id 8 belongs to neither of the two names, so nothing is selected; the save must nevertheless
    // write 8 back.
    QTest::newRow("stored id with no item: no selection")
        << QStringList{"English", "French"} << 2 << 8 << QStringList{"English", "French"}
        << QString();
    QTest::newRow("none known: empty list")
        << QStringList{"english"} << 1 << 0 << QStringList{} << QString();
    // The count is cut to the room for names in the record. The slots after "Thai" are empty and
    // add no items, so two remain.
    QTest::newRow("count 200 reads the 128 names only")
        << QStringList{"English", "Thai"} << 200 << 19 << QStringList{"English", "Thai"} << "Thai";
    // A negative count is treated like 0, although the first slot holds a known name.
    QTest::newRow("count -3: empty list")
        << QStringList{"English"} << -3 << 0 << QStringList{} << QString();
}

void TstGeneralPages::languages()
{
    QFETCH(QStringList, names);
    QFETCH(int, count);
    QFETCH(int, stored);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    CSystemConfig page;
    // systemRecord() calls the setup before it returns, so capturing the fetched values by
    // reference is enough here.
    QByteArray record = systemRecord([&](RecordView& v) {
        v.setInteger(System::languageCount, count);
        // Clears the byte pattern from all the slots first. With a count above the number of names
        // the page reads further slots, and they must hold no stray text.
        for (int i = 0; i < System::languageRoom; ++i)
            v.setText(System::languageName(i), "");
        for (int i = 0; i < names.size(); ++i)
            v.setText(System::languageName(i), names.at(i).toStdString());
        // Past the names: the video-standard count, which must not be read as a name.
        v.setText(System::languageName(System::languageRoom - 1), "");
        v.setInteger(System::language, stored);
    });
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    auto* language = child<QComboBox>(page, "comboBoxLanguage");
    QCOMPARE(itemTexts(language), items);
    QCOMPARE(language->currentText(), current);
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // Checked apart from the whole record, so a lost id is named by its value and not just by a
    // byte offset.
    QCOMPARE(field(record, System::language), stored);
    QCOMPARE(differingOffsets(received, record), QStringList());
}

void TstGeneralPages::valuesWithNoItemGoBackAsReceived_data()
{
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("items");
    // Makes a setup that writes one field. The field and value are captured by copy because the
    // row uses them only after this function has returned.
    auto set = [](kova::wire::Field f, int x) {
        return RecordSetup([f, x](RecordView& v) { v.setInteger(f, x); });
    };
    QTest::newRow("date format 9") << set(System::dateFormat, 9) << "comboBoxDateFormat"
                                   << QStringList{"YYMMDD", "MMDDYY", "DDMMYY"};
    QTest::newRow("separator -1") << set(System::dateSeparator, -1) << "comboBoxDateSeparator"
                                  << QStringList{".", "-", "/"};
    QTest::newRow("time format 2")
        << set(System::timeFormat, 2) << "comboBoxTimeFormat" << QStringList{"24H", "12H"};
    QTest::newRow("disk full 5") << set(System::diskFull, 5) << "comboBoxDiskFull"
                                 << QStringList{"StopRecord", "OverWrite"};
    // Two standards have the positions 0 and 1, so 2 is the first value past the end and selects
    // nothing.
    QTest::newRow("video standard 2 of 2")
        << set(System::videoStandard, 2) << "comboBoxVideoStandard" << QStringList{"PAL", "NTSC"};
    // The record has room for three names, so a count of 9 is cut to 3. The third slot is filled
    // in because it would hold pattern bytes otherwise, and position 2 is then a real item.
    QTest::newRow("video standard count 9: the 3 names of the record")
        << RecordSetup([](RecordView& v) {
               v.setInteger(System::videoStandardCount, 9);
               v.setText(System::videoStandardName(2), "SECAM");
               v.setInteger(System::videoStandard, 2);
           })
        << "comboBoxVideoStandard" << QStringList{"PAL", "NTSC", "SECAM"};
}

void TstGeneralPages::valuesWithNoItemGoBackAsReceived()
{
    QFETCH(RecordSetup, setup);
    QFETCH(QString, control);
    QFETCH(QStringList, items);
    CSystemConfig page;
    QByteArray record = systemRecord(setup);
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    // The temporary Latin-1 copy lives to the end of the whole statement, so its pointer is valid
    // during the lookup.
    QCOMPARE(itemTexts(child<QComboBox>(page, control.toLatin1().constData())), items);
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(differingOffsets(received, record), QStringList());
}

// taken is the device time the page counts from, shownWhenTaken what the fields showed for it, and
// shown what they show at the save. While the last two are equal and taken is valid, the result is
// taken plus the whole seconds elapsed; otherwise it is shown, with no time added.
void TstGeneralPages::clockToSave_data()
{
    QTest::addColumn<QDateTime>("taken");
    QTest::addColumn<QDateTime>("shownWhenTaken");
    QTest::addColumn<QDateTime>("shown");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QDateTime>("saved");
    // In UTC, so no clock change of the computer's zone can shift the sums.
    const QDateTime t(QDate(2024, 12, 31), QTime(23, 59, 40), Qt::UTC);
    // 30500 ms count as 30 s, which takes 23:59:40 on 31 December to 00:00:10 on 1 January. In the
    // next row 400 ms count as no second at all.
    QTest::newRow("untouched after 30 s: fetched + 30 s, across the year")
        << t << t << t << qint64(30500) << t.addSecs(30);
    QTest::newRow("untouched at once: fetched") << t << t << t << qint64(400) << t;
    QTest::newRow("date edited: as edited")
        << t << t << t.addDays(-3) << qint64(30000) << t.addDays(-3);
    QTest::newRow("time edited: as edited")
        << t << t << t.addSecs(-3600) << qint64(30000) << t.addSecs(-3600);
    // With nothing valid to count from, the shown time is used and the 30 s are left out, although
    // the fields are untouched.
    QTest::newRow("answer without a valid time: as shown")
        << QDateTime() << t << t << qint64(30000) << t;
    // After a save the base is 30 s ahead of the fields. The count starts at the base: 30 s plus
    // 60 s gives t + 90 s, where counting from the fields would give t + 60 s.
    QTest::newRow("untouched after a save 30 s on: the saved time + 60 s")
        << t.addSecs(30) << t << t << qint64(60000) << t.addSecs(90);
    // The fields now equal the base, but they differ from what they showed when it was taken. That
    // comparison decides, so this is an edit and the 60 s are not added.
    QTest::newRow("edited to the saved time after a save: as edited")
        << t.addSecs(30) << t << t.addSecs(30) << qint64(60000) << t.addSecs(30);
}

void TstGeneralPages::clockToSave()
{
    QFETCH(QDateTime, taken);
    QFETCH(QDateTime, shownWhenTaken);
    QFETCH(QDateTime, shown);
    QFETCH(qint64, elapsedMs);
    QFETCH(QDateTime, saved);
    QCOMPARE(systemmath::clockToSave(taken, shownWhenTaken, shown, elapsedMs), saved);
}

// The page with an injected clock: an untouched save 30 s after the answer
// writes the answer's time + 30 s and no other byte; an edited date is kept.
void TstGeneralPages::untouchedSaveMovesTheClockOn()
{
    CSystemConfig page;
    qint64 elapsed = 0;
    // The page reads its clock through this reference, so setting elapsed lets time pass without
    // waiting.
    page.setElapsedClock([&elapsed] { return elapsed; });
    QByteArray record = systemRecord();
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    // 30000 ms after the fill: the record's 13:45:10 must be saved as 13:45:40.
    elapsed = 30000;
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(systemRecordClock(record), systemRecordClock(received).addSecs(30));
    const QStringList changed = differingOffsets(received, record);
    // The clock fields lie together from the year to the second, and end() is the first byte after
    // the second. A changed byte outside that range means that the save touched another setting.
    for (const QString& at : changed)
        QVERIFY2(at.toInt() >= System::year.offset && at.toInt() < System::second.end(),
                 qPrintable(at));

    // Starts again from the bytes as received, since the first save has moved the clock in record.
    record = received;
    page.binding().fill(record.constData(), record.size());
    child<QDateEdit>(page, "dateEditSystem")->setDate(QDate(2023, 1, 2));
    elapsed = 30000;
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // Only the date was edited, but that makes the whole clock an edited one: the time stays at
    // the 13:45:10 shown and does not move on.
    QCOMPARE(systemRecordClock(record), QDateTime(QDate(2023, 1, 2), QTime(13, 45, 10), Qt::UTC));
}

// A second save, a minute after an untouched first one, for another field: the
// fields still show the answer's time, and the clock moves on from the answer
// by the whole 90 s, not back to the time the first save wrote.
void TstGeneralPages::secondUntouchedSaveMovesTheClockOn()
{
    CSystemConfig page;
    qint64 elapsed = 0;
    page.setElapsedClock([&elapsed] { return elapsed; });
    QByteArray record = systemRecord();
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    elapsed = 30000;
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // Time since the fill, not since the first save. The expected clock is 13:45:10 + 90 s =
    // 13:46:40; adding 90 s to the 13:45:40 already saved would run 30 s ahead.
    elapsed = 90000;
    auto* format = child<QComboBox>(page, "comboBoxDateFormat");
    // Steps to the next item and wraps at the end, so the choice changes whatever the record had
    // selected.
    format->setCurrentIndex((format->currentIndex() + 1) % format->count());
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(systemRecordClock(record), systemRecordClock(received).addSecs(90));
    QCOMPARE(field(record, System::dateFormat), format->currentIndex());
}

// The time-zone row is decided by bytes 0 and 1, also for a page not on screen.
void TstGeneralPages::timeZoneRowFollowsTheRecord()
{
    CSystemConfig page;
    // Each row is capable, suppressed, and whether the time zone is shown. The first combination
    // comes again at the end to prove that the row returns after having been hidden on the same
    // page.
    for (const auto& [capable, suppressed, shown] :
         {std::tuple{1, 0, true}, {0, 0, false}, {1, 1, false}, {1, 0, true}}) {
        // C++17 lambdas cannot capture structured bindings directly, hence the renamed copies.
        QByteArray record =
            systemRecord([capable = capable, suppressed = suppressed](RecordView& v) {
                v.setInteger(System::zoneCapable, capable);
                v.setInteger(System::zoneSuppressed, suppressed);
            });
        page.binding().fill(record.constData(), record.size());
        // isHidden() tells what was set on the widget itself. isVisible() would be false for all
        // of them, as the page is never shown.
        QCOMPARE(!child<QComboBox>(page, "comboBoxTimeZone")->isHidden(), shown);
        QCOMPARE(!child<QWidget>(page, "labelTimeZone")->isHidden(), shown);
    }
}

// Kind 2 gets all five tabs, kind 1 just the first and the last. Both rows keep those two, which
// is why tabs() can follow their pages from one kind to the other.
void TstGeneralPages::tabs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("recorder") << 2
                              << QStringList{"General", "CameraParam", "PTZ", "Overlay",
                                             "Resume Default"};
    QTest::newRow("camera") << 1 << QStringList{"General", "Resume Default"};
}

// Tabs by device kind (bare pages stand in for the pages not registered here);
// pages are created once and kept over openings and kinds.
void TstGeneralPages::tabs()
{
    QFETCH(int, kind);
    QFETCH(QStringList, tabs);
    // The lambda copies type because the registry keeps it after the loop. The bare pages remain
    // registered for later tests too, which construct the real pages directly and do not ask the
    // registry for them.
    for (ConfigType type : {ConfigType::ResumeDefault, ConfigType::EncodeOverlay, ConfigType::PTZ,
                            ConfigType::CameraParam})
        PageRegistry::add(
            {type, "CBarePage", [type](QWidget* p) { return new CBarePage(type, p); }});
    CGeneralConfig dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("General Config"));
    // The first opening is as a recorder, with all tabs. The pages of its first and last tab are
    // remembered and compared by address after the second opening, so a page made anew would be
    // noticed.
    currentDevice().deviceKind = 2;
    dialog.show();
    QWidget* system = dialog.tabs()->widget(0);
    QWidget* last = dialog.tabs()->widget(dialog.tabs()->count() - 1);
    dialog.hide();
    currentDevice().deviceKind = kind;
    dialog.show();
    QStringList captions;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        captions << dialog.tabs()->tabText(i);
    QCOMPARE(captions, tabs);
    QCOMPARE(dialog.tabs()->currentIndex(), 0);
    QVERIFY(qobject_cast<CSystemConfig*>(dialog.tabs()->widget(0)));
    QCOMPARE(dialog.tabs()->widget(0), system);
    QCOMPARE(dialog.tabs()->widget(dialog.tabs()->count() - 1), last);
    // Searches all descendants, so a second system page would be found even if it was in no tab.
    QCOMPARE(dialog.findChildren<CSystemConfig*>().size(), 1);
}

// Starts the emulator on the first call and keeps it for the tests that follow. A failed QVERIFY
// leaves only this helper, not its caller, so each caller must check currentTestFailed() before it
// goes on.
void TstGeneralPages::startEmulator()
{
    if (m_sim)
        return;
    const QString failed =
        startBoundConfigWindow(DevsimOptions(1, 1), 5000, m_sim, m_env, m_device, m_window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

// Through library and emulator: a save 30 s after the answer (injected) moves
// the device clock 30 s on; the next answer carries the moved clock, and an
// untouched save right after it does not set the clock back. The device is at
// UTC+01:00 without summer time: it shows and takes its clock an hour ahead of UTC.
void TstGeneralPages::deviceClockFollowsTheSave()
{
    startEmulator();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::System, systemRecord([](RecordView& v) {
                                           v.setInteger(System::language, 0);
                                           // deviceZone() returns a setup, which is applied at
                                           // once to the same view. Without a begin rule it leaves
                                           // summer time off, so the zone is a fixed hour ahead of
                                           // UTC.
                                           deviceZone(-60)(v);
                                       })));
    // Comes after the record is put, because the made-up record carries a clock of 17 May 2024.
    QCOMPARE(Telvo_Client_SetDeviceTime(m_device, TELVO_DEVICE_TIME_NOW), int(TELVO_OK));
    // The device's wall clock written as if it were UTC: 3600 s ahead, matching the -60 minutes of
    // its zone. The computer's own zone then plays no part in the comparisons.
    const auto deviceNow = [] { return QDateTime::currentDateTimeUtc().addSecs(3600); };
    CSystemConfig page;
    qint64 elapsed = 0;
    page.setElapsedClock([&elapsed] { return elapsed; });
    page.show();
    // The answer arrives through the event loop; until the page is loaded and enabled its fields
    // do not show the device's values.
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    auto* date = child<QDateEdit>(page, "dateEditSystem");
    auto* time = child<QTimeEdit>(page, "timeEditSystem");
    const QDateTime now = deviceNow();
    // 3 s of tolerance cover the time between the sync, the answer and this comparison.
    QVERIFY(qAbs(QDateTime(date->date(), time->time(), Qt::UTC).secsTo(now)) <= 3);

    // Hardly any real time has passed, so the device clock found after the save can be 30 s ahead
    // only through the injected clock.
    elapsed = 30000;
    // Created before the save so that it catches the answer. The argument at position 3 is the
    // result: 1 for stored, -1 for refused.
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    QVERIFY(qAbs(systemRecordClock(m_sim->control().record(0, 0, ConfigType::System))
                     .secsTo(now.addSecs(30))) <= 3);

    page.hide();
    // Set back before the page is shown again, so that the new answer is counted from 0 and not
    // from the earlier 30000.
    elapsed = 0;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled(), 30000);
    const QDateTime shown(date->date(), time->time(), Qt::UTC);
    // The device still runs 30 s ahead from the first save, so the 30 s are added to the present
    // time here.
    QVERIFY2(qAbs(shown.secsTo(deviceNow().addSecs(30))) <= 3,
             qPrintable(shown.toString(Qt::ISODate)));
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 30000);
    // Compared with "not earlier" instead of a tolerance: a save that went back even one second
    // would fail.
    QVERIFY(systemRecordClock(m_sim->control().record(0, 0, ConfigType::System)) >= shown);

    // A time typed and saved is the device's clock from then on: a save a minute
    // later for another field moves it on by that minute, never back to the time typed.
    const QDateTime typed(date->date(), QTime(10, 0, 0), Qt::UTC);
    time->setTime(typed.time());
    // One second on the injected clock. As the time was typed, the record must hold 10:00:00 and
    // not 10:00:01.
    elapsed = 1000;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 3, 30000);
    QCOMPARE(systemRecordClock(m_sim->control().record(0, 0, ConfigType::System)), typed);
    // The typed time was saved at 1000, so 61000 is 60 s later and the clock must read 10:01:00.
    // Counting from the fetch would add 61 s.
    elapsed = 61000;
    auto* format = child<QComboBox>(page, "comboBoxDateFormat");
    format->setCurrentIndex((format->currentIndex() + 1) % format->count());
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 4, 30000);
    QCOMPARE(systemRecordClock(m_sim->control().record(0, 0, ConfigType::System)),
             typed.addSecs(60));
    // The device took the typed time as its own zone's: UTC 09:00 and a minute.
    const qint64 deviceClock = m_sim->control().deviceClock(0);
    // typed holds the device's wall clock labelled as UTC. Adding 60 s and taking off the zone's
    // 3600 s gives 09:01:00, which the device's UTC clock must match.
    QVERIFY2(qAbs(typed.addSecs(60 - 3600).secsTo(
                 QDateTime::fromSecsSinceEpoch(deviceClock, Qt::UTC))) <= 3,
             qPrintable(QString::number(deviceClock)));
}

// Each row describes one zone twice: as a POSIX TZ string for the PC and as record fields for the
// device. Both count west of UTC, so "CST-8" goes with -480 minutes. In the rules, M3.5.0/2 and
// {3, 5, 0, 2} both say month 3, week 5 for the last, weekday 0 for Sunday, 2 o'clock. If the two
// descriptions disagree, the test fails whatever the page does.
void TstGeneralPages::pageShowsTheDeviceZonesTime_data()
{
    QTest::addColumn<QByteArray>("pcZone");
    QTest::addColumn<RecordSetup>("device");
    QTest::newRow("UTC+08:00") << QByteArray("CST-8") << deviceZone(-480);
    QTest::newRow("UTC+05:30") << QByteArray("IST-5:30") << deviceZone(-330);
    QTest::newRow("UTC-03:30") << QByteArray("<-0330>3:30") << deviceZone(210);
    QTest::newRow("UTC+01:00, summer time last Sunday of March to last of October")
        << QByteArray("CET-1CEST,M3.5.0/2,M10.5.0/3")
        << deviceZone(-60, {3, 5, 0, 2}, {10, 5, 0, 3});
    // Begins in October and ends in April, so the end comes earlier in the calendar year than the
    // begin. Code that looks only for dates between begin and end would get this zone wrong.
    QTest::newRow("UTC+10:00, summer time over the new year, first Sundays")
        << QByteArray("AEST-10AEDT,M10.1.0/2,M4.1.0/3")
        << deviceZone(-600, {10, 1, 0, 2}, {4, 1, 0, 3});
    // The rules stay in the record but are switched off, so the PC's string has no summer time
    // either: the rules alone must not move the clock.
    QTest::newRow("UTC+10:00, the same rules with summer time off")
        << QByteArray("AEST-10") << deviceZone(-600, {10, 1, 0, 2}, {4, 1, 0, 3}, false);
    // Summer time by date, from three days ago to three days on: in force now.
    QDate begin = QDate::currentDate().addDays(-3), end = QDate::currentDate().addDays(3);
    // A Julian day of a TZ rule cannot name 29 February. Begin moves a day earlier and end a day
    // later, so today stays within the period.
    if (begin.month() == 2 && begin.day() == 29)
        begin = begin.addDays(-1);
    if (end.month() == 2 && end.day() == 29)
        end = end.addDays(1);
    // Week 0 marks a rule by date. If today were 15 June, begin would be 12 June or J163 and end
    // 18 June or J169, in leap years too; both change at 1 o'clock.
    QTest::newRow("UTC-05:00, summer time by date around today")
        << QStringLiteral("<-05>5<-04>,J%1/1,J%2/1")
               .arg(julianDay(begin))
               .arg(julianDay(end))
               .toLatin1()
        << deviceZone(300, {begin.month(), 0, begin.day(), 1}, {end.month(), 0, end.day(), 1});
}

// Through library and emulator, with the PC in the device's zone: after a time
// sync ("Adjusting timing") the page shows the PC's own time, and an untouched
// save leaves the device clock where the sync put it.
void TstGeneralPages::pageShowsTheDeviceZonesTime()
{
    QFETCH(QByteArray, pcZone);
    QFETCH(RecordSetup, device);
    startEmulator();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(
        m_sim->control().putRecord(0, 0, ConfigType::System, systemRecord([&device](RecordView& v) {
                                       v.setInteger(System::language, 0);
                                       device(v);
                                   })));
    // A named object, so the zone stays in force to the end of the test. It must be set before the
    // sync and before the page is made, since both are to run with the PC in the device's zone.
    const TimeZoneForTest pc(pcZone);
    QCOMPARE(Telvo_Client_SetDeviceTime(m_device, TELVO_DEVICE_TIME_NOW), int(TELVO_OK));
    // The emulator's clock is read as UTC seconds, so this waits for the sync itself and is
    // independent of the zones under test.
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(m_sim->control().deviceClock(0) - QDateTime::currentSecsSinceEpoch()) <= 2, 30000);

    CSystemConfig page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    const QDateTime now = QDateTime::currentDateTime();
    // The PC's date and time are labelled as UTC, like the fields below. Subtracting the two then
    // compares what a user would read, without any conversion between zones.
    const QDateTime onPc(now.date(), now.time(), Qt::UTC);
    const QDateTime shown(child<QDateEdit>(page, "dateEditSystem")->date(),
                          child<QTimeEdit>(page, "timeEditSystem")->time(), Qt::UTC);
    QVERIFY2(qAbs(shown.secsTo(onPc)) <= 3, qPrintable(shown.toString(Qt::ISODate) + " shown, " +
                                                       onPc.toString(Qt::ISODate) + " on the PC"));

    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    // Both sides are UTC seconds. If the page showed the right time but the save was taken in
    // another zone or with summer time misjudged, the difference would be about an hour or more.
    const qint64 behind = QDateTime::currentSecsSinceEpoch() - m_sim->control().deviceClock(0);
    QVERIFY2(qAbs(behind) <= 3, qPrintable(QString::number(behind) + " s behind"));
}

// A result of 1 means stored, -1 refused. Each refused value lies just outside what the record
// offers or the page lists: date format 3 where the items are 0 to 2, standard 2 where two are
// named, a language id that none of the three names has.
void TstGeneralPages::emulatorRefuses_data()
{
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<int>("result");
    auto set = [](kova::wire::Field f, int x) {
        return RecordSetup([f, x](RecordView& v) { v.setInteger(f, x); });
    };
    QTest::newRow("valid: stored") << set(System::language, 8) << 1;
    QTest::newRow("UTC-03:00: stored") << set(System::zoneMinutes, 180) << 1;
    QTest::newRow("unknown zone 999") << set(System::zoneMinutes, 999) << -1;
    QTest::newRow("standby 61") << set(System::standbyMinutes, 61) << -1;
    QTest::newRow("date format 3") << set(System::dateFormat, 3) << -1;
    QTest::newRow("video standard 2 of 2") << set(System::videoStandard, 2) << -1;
    QTest::newRow("language not offered") << set(System::language, 5) << -1;
}

// A record put with a value the device does not take, saved untouched: the set
// is refused and nothing is stored.
void TstGeneralPages::emulatorRefuses()
{
    QFETCH(RecordSetup, setup);
    QFETCH(int, result);
    startEmulator();
    if (QTest::currentTestFailed())
        return;
    // putRecord() places the bytes in the emulator even where a save with the same value is
    // refused, which is how the page comes to load them.
    const QByteArray put = systemRecord(setup);
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::System, put));
    CSystemConfig page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), result);
    const QByteArray stored = m_sim->control().record(0, 0, ConfigType::System);
    // A stored save also moves the clock on, so the whole record is compared just for refusals,
    // where not one byte may change.
    if (result != 1)
        QCOMPARE(stored, put);
}

namespace {

// The eleven boxes in record order after "AllDefault".
const char* const kRestoreBoxes[] = {"AllDefault",    "GeneralConfig", "EncodeConfig",
                                     "RecordConfig",  "NetService",    "NetCommonConfig",
                                     "AlarmConfig",   "CommConfig",    "UserManager",
                                     "DisplayConfig", "CameraPara"};

QCheckBox* restoreBox(QWidget& page, const QString& name)
{
    return child<QCheckBox>(page, ("checkBox" + name).toLatin1().constData());
}

} // namespace

// Position i in the states is box i of kRestoreBoxes. AllDefault has no byte of its own; group i
// goes to byte 2 + i of the record. AlarmConfig is box 6, so it is character 6 of the states,
// entry 5 of the flags and byte 8 of the record.
void TstGeneralPages::restoreBoxes_data()
{
    QTest::addColumn<QByteArray>("support"); // bytes 0-2
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("boxes");    // 11 states, AllDefault first
    QTest::addColumn<QByteArray>("flags"); // bytes 3-12 written
    const QByteArray all("\1\1\1", 3);
    QTest::newRow("AllDefault ticks all ten")
        << all << QStringList{"AllDefault"} << "11111111111" << QByteArray(10, '\1');
    // Unticking a group takes AllDefault with it, because not everything is chosen any more, but
    // leaves the other nine groups ticked.
    QTest::newRow("AllDefault, then RecordConfig off: only AllDefault follows")
        << all << QStringList{"AllDefault", "RecordConfig"} << "01101111111"
        << QByteArray("\1\1\0\1\1\1\1\1\1\1", 10);
    // Empty flags mean that the save leaves bytes 3 to 12 as they were.
    QTest::newRow("AllDefault twice: all off")
        << all << QStringList{"AllDefault", "AllDefault"} << "00000000000" << QByteArray();
    QTest::newRow("ticking the ten groups ticks AllDefault")
        << all << QStringList{"GeneralConfig",   "EncodeConfig", "RecordConfig", "NetService",
                              "NetCommonConfig", "AlarmConfig",  "CommConfig",   "UserManager",
                              "DisplayConfig",   "CameraPara"}
        << "11111111111" << QByteArray(10, '\1');
    // The length is passed because the literal starts with a zero byte; without it the array would
    // end there and be empty.
    QTest::newRow("one group: its byte only") << all << QStringList{"AlarmConfig"} << "00000010000"
                                              << QByteArray("\0\0\0\0\0\1\0\0\0\0", 10);
    // AllDefault ticks the hidden boxes as well, so their bytes are written although the user
    // never sees them.
    QTest::newRow("nothing offered, AllDefault: hidden groups sent too")
        << QByteArray(3, '\0') << QStringList{"AllDefault"} << "11111111111"
        << QByteArray(10, '\1');
}

// Click sequences: the boxes' states and the bytes a save writes; nothing
// ticked writes nothing (the page then refuses to send).
void TstGeneralPages::restoreBoxes()
{
    QFETCH(QByteArray, support);
    QFETCH(QStringList, clicks);
    QFETCH(QString, boxes);
    QFETCH(QByteArray, flags);
    CResumeDefaultConfig page;
    // Three support bytes and ten flags, 13 bytes in all. Byte 0 decides about CommConfig, byte 1
    // about CameraPara and byte 2 about EncodeConfig.
    QByteArray record = support + QByteArray(10, '\0');
    page.binding().fill(record.constData(), record.size());
    QCOMPARE(restoreBox(page, "CommConfig")->isHidden(), support.at(0) == 0);
    QCOMPARE(restoreBox(page, "CameraPara")->isHidden(), support.at(1) == 0);
    QCOMPARE(restoreBox(page, "EncodeConfig")->isHidden(), support.at(2) == 0);
    // click() acts as a user's click does, toggling the box and emitting its signals. It also
    // works on hidden boxes, which the row without support needs.
    for (const QString& name : clicks)
        restoreBox(page, name)->click();
    QString states;
    for (const char* name : kRestoreBoxes)
        states += restoreBox(page, name)->isChecked() ? '1' : '0';
    QCOMPARE(states, boxes);
    const QByteArray received = record;
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(record.left(3), support);
    // With nothing ticked the save still succeeds here; that nothing is then sent is checked in
    // restoreThroughTheEmulator().
    QCOMPARE(record.mid(3), flags.isEmpty() ? received.mid(3) : flags);

    // A new answer unticks everything.
    page.binding().fill(received.constData(), received.size());
    for (const char* name : kRestoreBoxes)
        QVERIFY(!restoreBox(page, name)->isChecked());
}

// Through library and emulator: with nothing ticked the page tells the user
// and sends nothing; "General" restores the system record, and the flags are
// not kept.
void TstGeneralPages::restoreThroughTheEmulator()
{
    startEmulator();
    if (QTest::currentTestFailed())
        return;
    // -330 minutes differ from the -60 that the restore brings back, so the comparison at the end
    // can tell a restored record from an untouched one.
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::System, systemRecord([](RecordView& v) {
                                           v.setInteger(System::zoneMinutes, -330);
                                           v.setInteger(System::language, 0);
                                       })));
    CResumeDefaultConfig page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    QVERIFY(!restoreBox(page, "CameraPara")->isHidden());
    // The message box is one shared instance. Emptying it first makes sure that the text found
    // below comes from this save and not from an earlier test.
    FancyMessageBox::instance()->setText(QString());
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    // Can be checked without waiting, since the page decides about sending within onSaveConfig().
    QCOMPARE(sent.count(), 0);
    QCOMPARE(FancyMessageBox::instance()->text(),
             QString("Please select the items you want to restore default!"));

    restoreBox(page, "GeneralConfig")->click();
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    QCOMPARE(field(m_sim->control().record(0, 0, ConfigType::System), System::zoneMinutes), -60);
    const QByteArray flags = m_sim->control().record(0, 0, ConfigType::ResumeDefault);
    // The support bytes remain and the flags read as zero: the device acts on them once, and the
    // next opening must not find "General" still chosen.
    QCOMPARE(flags, QByteArray("\1\1\1", 3) + QByteArray(10, '\0'));
}

namespace {

namespace Ptz = kova::layout::PtzSerial;

// A PTZ record: a pattern everywhere, `names` as the protocol list, channel c
// on the first name, address c + 1, 9600, 8, 1, none.
QByteArray ptzRecord(const QStringList& names, int count = -1)
{
    // A count of -1 stands for "as many as there are names". An explicit count may disagree with
    // the list, which ptzLists() uses.
    QByteArray r(Ptz::size, '\0');
    for (int i = 0; i < r.size(); ++i)
        r[i] = char((i * 17 + 3) & 0xff);
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(Ptz::protocolCount, count < 0 ? names.size() : count);
    for (int i = 0; i < names.size(); ++i)
        v.setText(Ptz::protocolName(i), names.at(i).toStdString());
    for (int c = 0; c < Ptz::entryCount; ++c) {
        const int at = Ptz::entryOf(c);
        // value(0) gives an empty string for an empty list, where at(0) would not be allowed.
        v.setText(at + Ptz::protocol, names.value(0).toStdString());
        // A different address in each entry, so a page that reads the wrong channel's entry shows
        // the wrong number.
        v.setInteger(at + Ptz::address, c + 1);
        v.setInteger(at + Ptz::baudRate, 9600);
        v.setInteger(at + Ptz::dataBits, 8);
        v.setInteger(at + Ptz::stopBits, 1);
        v.setInteger(at + Ptz::parity, 0);
    }
    return r;
}

} // namespace

// The first channel, one in the middle, and 31, the last one before the 32 that
// ptzThroughTheEmulator() expects to be refused.
void TstGeneralPages::ptzEntryOfTheChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::newRow("channel 0") << 0;
    QTest::newRow("channel 7") << 7;
    QTest::newRow("channel 31") << 31;
}

// Baud 4800 and protocol "B": only the channel's entry changes, at its
// baud-rate and name bytes.
void TstGeneralPages::ptzEntryOfTheChannel()
{
    QFETCH(int, channel);
    // Set before the page is made and filled, as the channel decides which entry the page shows.
    currentDevice().channel = channel;
    CPTZConfig page;
    QByteArray record = ptzRecord({"A", "B", "C"});
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    QCOMPARE(child<QLineEdit>(page, "lineEditAddress")->text(), QString::number(channel + 1));
    child<QComboBox>(page, "comboBoxBaudRate")->setCurrentIndex(2);
    child<QComboBox>(page, "comboBoxProtocol")->setCurrentIndex(1);
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // Put back before the remaining comparisons, since a failed one returns from the function at
    // once.
    currentDevice().channel = 0;
    const int at = Ptz::entryOf(channel);
    // "A" to "B" changes the entry's first byte. 9600 is 0x2580 and 4800 is 0x12C0, stored low
    // byte first, so of the four baud-rate bytes at 56 to 59 just 56 and 57 change.
    QCOMPARE(
        differingOffsets(received, record),
        (QStringList{QString::number(at), QString::number(at + 56), QString::number(at + 57)}));
    QCOMPARE(field(record, at + Ptz::baudRate), 4800);
    QCOMPARE(record.mid(at, 2), QByteArray("B\0", 2));
}

void TstGeneralPages::ptzLists_data()
{
    // The row with 300 leaves its items empty because ptzLists() compares only the number of items
    // for it.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("count 0: empty list") << 0 << QStringList{};
    QTest::newRow("count 2") << 2 << QStringList{"A", "B"};
    QTest::newRow("count 300: the record's 260") << 300 << QStringList{};
}

// Protocol lists, values no item stands for kept, and a channel with no entry.
void TstGeneralPages::ptzLists()
{
    QFETCH(int, count);
    QFETCH(QStringList, items);
    currentDevice().channel = 0;
    CPTZConfig page;
    QByteArray record = ptzRecord({"A", "B", "C"}, count);
    {
        // The view has a block of its own because record is copied right after it. The save then
        // detaches record to a new buffer, and a view still in use would point to the old one.
        RecordView v(record.data(), size_t(record.size()));
        const int at = Ptz::entryOf(0);
        // No item stands for "Z", 14400, 9, 3 or 7, so all five boxes must end up without a
        // selection.
        v.setText(at + Ptz::protocol, "Z");
        v.setInteger(at + Ptz::baudRate, 14400);
        v.setInteger(at + Ptz::dataBits, 9);
        v.setInteger(at + Ptz::stopBits, 3);
        v.setInteger(at + Ptz::parity, 7);
    }
    const QByteArray received = record;
    page.binding().fill(record.constData(), record.size());
    page.binding().fill(record.constData(), record.size()); // shown twice: each name once
    auto* protocol = child<QComboBox>(page, "comboBoxProtocol");
    // The slots after "C" hold pattern bytes, whose texts are not worth predicting, so the number
    // of items is compared with the record's room instead.
    if (count == 300)
        QCOMPARE(protocol->count(), Ptz::protocolRoom);
    else
        QCOMPARE(itemTexts(protocol), items);
    for (const char* name : {"comboBoxProtocol", "comboBoxBaudRate", "comboBoxDataBits",
                             "comboBoxStopBits", "comboBoxPartity"})
        QCOMPARE(child<QComboBox>(page, name)->currentIndex(), -1);
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // The save must write back the five values that no item stands for. Writing the selection
    // alone would lose them, as each box is at -1.
    QCOMPARE(differingOffsets(received, record), QStringList());
}

// A text that is not wholly a number saves 0: "12ab" is not cut to 12. Just the untouched row
// keeps the received 77.
void TstGeneralPages::ptzAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("saved");
    QTest::newRow("untouched: as received") << QString() << 77;
    QTest::newRow("9999") << "9999" << 9999;
    QTest::newRow("12ab saves 0") << "12ab" << 0;
    QTest::newRow("emptied saves 0") << "" << 0;
}

void TstGeneralPages::ptzAddress()
{
    QFETCH(QString, typed);
    QFETCH(int, saved);
    currentDevice().channel = 3;
    CPTZConfig page;
    QByteArray record = ptzRecord({"A", "B"}, 2);
    const int at = Ptz::entryOf(3);
    // A temporary view is enough, as it writes into record's buffer directly.
    RecordView(record.data(), size_t(record.size())).setInteger(at + Ptz::address, 77);
    page.binding().fill(record.constData(), record.size());
    auto* address = child<QLineEdit>(page, "lineEditAddress");
    QCOMPARE(address->text(), QStringLiteral("77"));
    // A null and an empty QString compare equal, so typed cannot tell "untouched" from "emptied";
    // the row's name does.
    if (QTest::currentDataTag() != QByteArray("untouched: as received"))
        address->setText(typed);
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // integer() gives 64 bits and QCOMPARE wants the same type on both sides, hence the cast.
    QCOMPARE(RecordView(record.data(), size_t(record.size())).integer(at + Ptz::address),
             int64_t(saved));
    currentDevice().channel = 0;
}

// Through library and emulator: baud 4800 stored at bytes 1604-1607 only; a
// channel of 32 is refused with a toast and nothing is sent.
void TstGeneralPages::ptzThroughTheEmulator()
{
    startEmulator();
    if (QTest::currentTestFailed())
        return;
    currentDevice().deviceKind = 2;
    CPTZConfig page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    QCOMPARE(child<QComboBox>(page, "comboBoxBaudRate")->currentText(), QString("9600"));
    // Taken from the emulator and not from the page, so the comparison after the save shows what
    // really changed in the device.
    const QByteArray before = m_sim->control().record(0, 0, ConfigType::PTZ);
    child<QComboBox>(page, "comboBoxBaudRate")->setCurrentIndex(2);
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    // The same two low bytes as in ptzEntryOfTheChannel(), now for channel 0, whose entry starts
    // at 1604 - 56 = 1548. The upper two bytes are zero for both rates.
    QCOMPARE(differingOffsets(before, m_sim->control().record(0, 0, ConfigType::PTZ)),
             (QStringList{"1604", "1605"}));

    // Changed after the page has loaded, so the save itself has to check the channel; it cannot
    // rely on the one it was filled for.
    currentDevice().channel = 32;
    FancyMessageBox::instance()->setText(QString());
    QSignalSpy sent(&page, &CConfigPageBase::saveConfig);
    page.onSaveConfig();
    // Put back before the checks, so that a failed one cannot leave channel 32 to the tests that
    // follow.
    currentDevice().channel = 0;
    QCOMPARE(sent.count(), 0);
    QVERIFY(!FancyMessageBox::instance()->text().isEmpty());
}

// Lets DstRule be a column type of the data tables. It has to stand at global scope and before the
// first use in addColumn() and QFETCH.
Q_DECLARE_METATYPE(DstRule)

void TstGeneralPages::dstDialog_data()
{
    QTest::addColumn<DstRule>("begin");
    QTest::addColumn<DstRule>("end");
    QTest::addColumn<bool>("weekMode");
    QTest::addColumn<QDate>("beginDate");
    QTest::addColumn<QDate>("endDate");
    QTest::addColumn<DstRule>("beginOk"); // after OK
    QTest::addColumn<DstRule>("endOk");
    // The fields are year, month, week, day, hour, minute. With a week from 1 to 5 the day is a
    // weekday counted from Sunday as 0; with week 0 it is the day of the month.
    const DstRule b{2026, 3, 2, 0, 2, 0}, e{2026, 10, 5, 0, 3, 0};
    // In week mode the hidden date fields are still set, to the first day of each rule's month.
    QTest::newRow("weeks 2 and 5: unchanged")
        << b << e << true << QDate(2026, 3, 1) << QDate(2026, 10, 1) << b << e;
    // One rule with week 0 is enough to put both by date. The end's day 2 was a weekday and is now
    // read as 2 September, and its week comes back as 0.
    QTest::newRow("begin week 0, end week 3: both by date")
        << DstRule{2026, 4, 0, 12, 1, 30} << DstRule{2026, 9, 3, 2, 2, 0} << false
        << QDate(2026, 4, 12) << QDate(2026, 9, 2) << DstRule{2026, 4, 0, 12, 1, 30}
        << DstRule{2026, 9, 0, 2, 2, 0};
    // Neither 30 February nor month 13 exists, so the dates fall back to 1 May and 1 October of
    // the injected year. The hours stay as given.
    QTest::newRow("2016-02-30 and an invalid end: 1 May and 1 October")
        << DstRule{2016, 2, 0, 30, 1, 0} << DstRule{2026, 13, 0, 1, 1, 0} << false
        << QDate(2026, 5, 1) << QDate(2026, 10, 1) << DstRule{2026, 5, 0, 1, 1, 0}
        << DstRule{2026, 10, 0, 1, 1, 0};
    // Dates outside the injected year go to its nearest end: 10 March 2020 becomes 1 January 2026
    // and 10 March 2030 becomes 31 December 2026.
    QTest::newRow("earlier and later years: pulled into this year")
        << DstRule{2020, 3, 0, 10, 0, 0} << DstRule{2030, 3, 0, 10, 0, 0} << false
        << QDate(2026, 1, 1) << QDate(2026, 12, 31) << DstRule{2026, 1, 0, 1, 0, 0}
        << DstRule{2026, 12, 0, 31, 0, 0};
    // The weekday is limited to 6. The hidden date is pulled to 1 January because 2019 lies before
    // this year, yet the rule keeps month 3, since week mode takes the month from its own box.
    QTest::newRow("weekday 9 is Saturday; week mode takes this year")
        << DstRule{2019, 3, 5, 9, 2, 0} << e << true << QDate(2026, 1, 1) << QDate(2026, 10, 1)
        << DstRule{2026, 3, 5, 6, 2, 0} << e;
    // Day 0 is raised to 1 for both rules. The end has week 5, but the begin puts the dialog by
    // date, so its Sunday 0 turns into 1 October.
    QTest::newRow("day 0 by date is the 1st")
        << DstRule{2026, 7, 0, 0, 4, 5} << e << false << QDate(2026, 7, 1) << QDate(2026, 10, 1)
        << DstRule{2026, 7, 0, 1, 4, 5} << DstRule{2026, 10, 0, 1, 3, 0};
}

// Rules -> the dialog's mode, items and dates (today injected), and OK -> rules.
void TstGeneralPages::dstDialog()
{
    QFETCH(DstRule, begin);
    QFETCH(DstRule, end);
    QFETCH(bool, weekMode);
    QFETCH(QDate, beginDate);
    QFETCH(QDate, endDate);
    QFETCH(DstRule, beginOk);
    QFETCH(DstRule, endOk);
    // The day is passed in so that the expected 2026 dates hold in whatever year the test runs.
    CDSTSettingDlg dialog(nullptr, QDate(2026, 6, 15));
    dialog.setDSTTime(&begin, &end);
    QCOMPARE(child<QRadioButton>(dialog, "radioButtonWeek")->isChecked(), weekMode);
    QCOMPARE(child<QDateEdit>(dialog, "dateEditBegin")->isHidden(), weekMode);
    QCOMPARE(child<QComboBox>(dialog, "comboBoxBeginWeek")->isHidden(), !weekMode);
    if (weekMode) {
        // The items start at week 1, so week 2 is index 1 and week 5, the last, is index 4.
        QCOMPARE(child<QComboBox>(dialog, "comboBoxBeginWeek")->currentIndex(), begin.week - 1);
        QCOMPARE(child<QComboBox>(dialog, "comboBoxEndWeek")->currentIndex(), end.week - 1);
        QCOMPARE(child<QComboBox>(dialog, "comboBoxBeginWeekday")->currentIndex(),
                 qMin(begin.day, 6));
    }
    QCOMPARE(child<QDateEdit>(dialog, "dateEditBegin")->date(), beginDate);
    QCOMPARE(child<QDateEdit>(dialog, "dateEditEnd")->date(), endDate);
    DstRule gotBegin, gotEnd;
    // Read without closing the dialog; these are the rules that OK would hand back.
    dialog.getDSTTime(&gotBegin, &gotEnd);
    QVERIFY(gotBegin == beginOk);
    QVERIFY(gotEnd == endOk);
}

void TstGeneralPages::dstDateThenWeekRestoresWeekdays()
{
    CDSTSettingDlg dialog(nullptr, QDate(2026, 6, 15));
    const DstRule begin{2026, 3, 5, 0, 2, 0}, end{2026, 10, 5, 3, 3, 0};
    dialog.setDSTTime(&begin, &end);
    // A choice that has not been confirmed. Going to dates and back must drop it and take the
    // weekday from the rules given to setDSTTime(): 0 for the begin and not 4, and still 3 for the
    // end.
    child<QComboBox>(dialog, "comboBoxBeginWeekday")->setCurrentIndex(4);
    child<QRadioButton>(dialog, "radioButtonDate")->click();
    QVERIFY(!child<QDateEdit>(dialog, "dateEditBegin")->isHidden());
    child<QRadioButton>(dialog, "radioButtonWeek")->click();
    QCOMPARE(child<QComboBox>(dialog, "comboBoxBeginWeekday")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(dialog, "comboBoxEndWeekday")->currentIndex(), 3);
}

// Switching to dates and back: the dialog does not widen, and each row's
// first field follows its label's text, in either mode.
void TstGeneralPages::dstModesKeepFieldsBesideTheirLabels()
{
    CDSTSettingDlg dialog(nullptr, QDate(2026, 6, 15));
    const DstRule begin{2026, 3, 5, 0, 2, 0}, end{2026, 10, 5, 0, 3, 0};
    dialog.setDSTTime(&begin, &end);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Measured in week mode, the mode the rules open with, and used as the limit for each switch
    // below.
    const int weekWidth = dialog.width();
    // Measures from the end of the label's text, not of the label widget, which a layout may
    // stretch. A label that is not found gives -1, which fails the range check below.
    const auto gapAfterLabel = [&dialog](const QString& caption, const char* field) {
        const QLabel* label = labelShowing(&dialog, caption);
        if (!label)
            return -1;
        const int textEnd = label->mapTo(&dialog, QPoint(0, 0)).x() +
                            label->fontMetrics().horizontalAdvance(caption);
        return child<QWidget>(dialog, field)->mapTo(&dialog, QPoint(0, 0)).x() - textEnd;
    };
    // Dates come a second time, to catch a layout that is right only on the first switch.
    for (const char* mode : {"radioButtonDate", "radioButtonWeek", "radioButtonDate"}) {
        QTest::mouseClick(child<QRadioButton>(dialog, mode), Qt::LeftButton);
        // Layout changes are posted as events, so without this the old positions would be
        // measured.
        QCoreApplication::processEvents();
        const bool byDate = qstrcmp(mode, "radioButtonDate") == 0;
        QVERIFY2(dialog.width() <= weekWidth, mode);
        const int beginGap =
            gapAfterLabel(QStringLiteral("Begin"), byDate ? "dateEditBegin" : "comboBoxBeginMonth");
        const int endGap =
            gapAfterLabel(QStringLiteral("End"), byDate ? "dateEditEnd" : "comboBoxEndMonth");
        // Below 0 the field would cover the text; above 40 pixels it would have drifted away from
        // its label.
        QVERIFY2(beginGap >= 0 && beginGap <= 40, qPrintable(QString::number(beginGap)));
        QVERIFY2(endGap >= 0 && endGap <= 40, qPrintable(QString::number(endGap)));
    }
}

// "Setting" on the system page: Cancel still sets both years to the device's
// year; OK on week rules ("Last") keeps their month, week, day, hour and
// minute, takes the year of the dialog's date fields (this computer's year,
// which on New Year's Eve need not be the device's), and the next save stores
// them.
void TstGeneralPages::dstSettingThroughTheEmulator()
{
    startEmulator();
    if (QTest::currentTestFailed())
        return;
    namespace Dst = kova::layout::DstBlock;
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::System, systemRecord([](RecordView& v) {
                                           v.setInteger(System::language, 0);
                                           // Both rules say the last Sunday at 02:30, in March and
                                           // in October. Their year 2020 is old on purpose, so
                                           // that setting the year is visible in both rounds.
                                           for (int at : {System::dstBegin, System::dstEnd}) {
                                               v.setInteger(at + Dst::year, 2020);
                                               v.setInteger(at + Dst::month,
                                                            at == System::dstBegin ? 3 : 10);
                                               v.setInteger(at + Dst::week, 5);
                                               v.setInteger(at + Dst::day, 0);
                                               v.setInteger(at + Dst::hour, 2);
                                               v.setInteger(at + Dst::minute, 30);
                                           }
                                       })));
    const QByteArray put = m_sim->control().record(0, 0, ConfigType::System);
    CSystemConfig page;
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    // Copied from the page's own buffer before the dialog is opened, as the year that Cancel must
    // put into both rules.
    const int deviceYear = field(QByteArray(page.buffer(), page.recordSize()), System::year);
    int acceptedYear = 0;
    // Cancel goes first. Both rounds use the same page, so the OK round starts from the rules that
    // Cancel has left.
    for (const bool accept : {false, true}) {
        // The dialog runs its own event loop inside click() below. The zero timer fires in that
        // loop and closes it, so click() can return.
        auto link = connect(&page, &CSystemConfig::dstDialogOpened, this, [accept](QDialog* d) {
            QTimer::singleShot(0, d, accept ? &QDialog::accept : &QDialog::reject);
        });
        // Read before and after the dialog, because the year may turn between the two; either one
        // is then right.
        const int yearBefore = QDate::currentDate().year();
        child<QToolButton>(page, "toolButtonDstSetting")->click();
        const int yearAfter = QDate::currentDate().year();
        // Otherwise the next round would have two handlers, and the dialog would be rejected as
        // well as accepted.
        disconnect(link);
        const QByteArray now(page.buffer(), page.recordSize());
        for (int at : {System::dstBegin, System::dstEnd}) {
            const int year = field(now, at + Dst::year);
            if (accept)
                QVERIFY2(year == yearBefore || year == yearAfter,
                         qPrintable(QString::number(year)));
            else
                QCOMPARE(year, deviceYear);
            // The year takes the rule's first 4 bytes. The next 20 are month, week, day, hour and
            // minute with 4 bytes each, and they must not change in either round.
            QCOMPARE(now.mid(at + 4, 20), put.mid(at + 4, 20));
        }
        // Each round overwrites this, so after the loop it holds the year from OK, which the save
        // has to store.
        acceptedYear = field(now, System::dstBegin + Dst::year);
    }
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    const QByteArray stored = m_sim->control().record(0, 0, ConfigType::System);
    QCOMPARE(field(stored, System::dstBegin + Dst::year), acceptedYear);
    QCOMPARE(stored.mid(System::dstBegin + 4, 20), put.mid(System::dstBegin + 4, 20));
    QCOMPARE(stored.mid(System::dstEnd + 4, 20), put.mid(System::dstEnd + 4, 20));
}

void TstGeneralPages::dayWithoutLocalMidnight_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("day"); // the clocks go from 00:00 to 01:00
    QTest::newRow("Azores") << QByteArray("Atlantic/Azores") << QDate(2025, 3, 30);
    QTest::newRow("Chile") << QByteArray("America/Santiago") << QDate(2025, 9, 7);
    QTest::newRow("Egypt") << QByteArray("Africa/Cairo") << QDate(2025, 4, 25);
}

// A day without a local midnight, in the computer's zone: the summer-time dialog and
// the system page show it, and write it back, as that day, not the day before.
void TstGeneralPages::dayWithoutLocalMidnight()
{
    QFETCH(QByteArray, zone);
    QFETCH(QDate, day);
    const TimeZoneForTest inZone(zone);
    // Checks the ground the test stands on: if the system's zone data had a midnight on that day,
    // the test would pass without having tried anything.
    QVERIFY2(!QDateTime(day, QTime(0, 0)).isValid(), "the zone's midnight exists that day");

    const DstRule begin{day.year(), day.month(), 0, day.day(), 0, 0};
    // An ordinary date, there only because the dialog takes two rules.
    const DstRule end{day.year(), 10, 0, 26, 1, 0};
    // Given the year of the day under test, so the begin date is not pulled into another year.
    CDSTSettingDlg dialog(nullptr, QDate(day.year(), 6, 15));
    dialog.setDSTTime(&begin, &end);
    QCOMPARE(child<QDateEdit>(dialog, "dateEditBegin")->date(), day);
    DstRule gotBegin, gotEnd;
    dialog.getDSTTime(&gotBegin, &gotEnd);
    QVERIFY(gotBegin == begin);

    CSystemConfig page;
    QByteArray record = systemRecord([day](RecordView& v) {
        v.setInteger(System::year, day.year());
        v.setInteger(System::month, day.month());
        v.setInteger(System::day, day.day());
    });
    page.binding().fill(record.constData(), record.size());
    QCOMPARE(child<QDateEdit>(page, "dateEditSystem")->date(), day);
    // The date field is left alone. The time makes the save write an edited clock, whose date must
    // still be the one shown.
    child<QTimeEdit>(page, "timeEditSystem")->setTime(QTime(14, 0, 0)); // the time only
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    // Compared in UTC, where 14:00 on that day exists once and no clock change applies.
    QCOMPARE(systemRecordClock(record), QDateTime(day, QTime(14, 0, 0), Qt::UTC));
}

QTEST_MAIN(TstGeneralPages)
#include "tst_generalpages.moc"
