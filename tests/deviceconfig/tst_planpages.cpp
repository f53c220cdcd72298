// The record plan (type 33) and snapshot plan (type 34) pages over their
// records, one table for both: (record, user action) -> record written and
// the day shown. Today is fixed to Tuesday. Every byte no row names carries a
// pattern, and every section's enable word and words 3 and 6 too, so that a
// stray write shows.
#include "ByteDifferences.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/storage/CPlanConfigPage.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/PlanLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>

#include <functional>
#include <memory>

using namespace kova::layout;
using kova::wire::ConfigType;
using kova::wire::RecordView;

namespace {

// Week days count from Sunday as 0, so 2 is Tuesday, and index 7 of the week combo stands for All
// days. makePlan gives the days different times, so a form that opens on the wrong day shows other
// values.
constexpr int kTuesday = 2;
constexpr long kDevice = 7;

using PlanSetup = std::function<void(RecordView&, const PlanFields&)>;
using PlanAction = std::function<void(CPlanConfigPage&)>;

// Lets one set of rows serve both pages. A type other than Record gets the snapshot plan's fields,
// so pass one of the two plan types.
const PlanFields& fieldsOf(ConfigType type)
{
    return type == ConfigType::Record ? RecordPlan::fields : SnapPlan::fields;
}

// The result counts from the start of the record, not of the schedule. Adding a TimeSection word
// such as beginHour or enable to it gives that word of the section.
int32_t sectionAt(const PlanFields& f, int day, int s)
{
    return f.schedule.offset + WeekSchedule::section(day, s);
}

// The type masks lie in a table of their own, apart from the section's time words, so copying a
// day's schedule bytes does not bring its masks along.
kova::wire::Field maskAt(const PlanFields& f, int day, int s)
{
    return kova::wire::u32(f.types.offset + SectionTypes::at(day, s));
}

// Touches two words of the section. Its enable word and its other words keep the pattern, which is
// what the later byte comparison relies on.
void setTime(RecordView& v, const PlanFields& f, int day, int s, kova::wire::Field hour,
             kova::wire::Field minute, int h, int m)
{
    v.setInteger(sectionAt(f, day, s) + hour, h);
    v.setInteger(sectionAt(f, day, s) + minute, m);
}

void setBegin(RecordView& v, const PlanFields& f, int day, int s, int h, int m)
{
    setTime(v, f, day, s, TimeSection::beginHour, TimeSection::beginMinute, h, m);
}

// Hour and minute are plain integers because an end of 24:00 is legal in the record, while a QTime
// cannot hold it.
void setEnd(RecordView& v, const PlanFields& f, int day, int s, int h, int m)
{
    setTime(v, f, day, s, TimeSection::endHour, TimeSection::endMinute, h, m);
}

// Pattern everywhere, then valid times (different every day) and masks.
QByteArray makePlan(ConfigType type)
{
    const PlanFields& f = fieldsOf(type);
    QByteArray r(f.size, '\0');
    for (int i = 0; i < f.size; ++i)
        r[i] = char((i * 31 + 11) & 0xff);
    // The view writes straight into the bytes of r, so r has to keep its storage for as long as v
    // is used.
    RecordView v(r.data(), size_t(r.size()));
    for (int d = 0; d < WeekSchedule::days; ++d)
        for (int s = 0; s < WeekSchedule::sections; ++s) {
            // The times differ from day to day: section 1 of Tuesday (d = 2, s = 1) runs from 3:05
            // to 5:07, that of Wednesday from 4:05 to 6:07. The hour modulo 23 keeps generated
            // ends below 23:00, so 23:59 and 24:00 occur just where a row sets them.
            setBegin(v, f, d, s, (d + s) % 24, 5 * s);
            setEnd(v, f, d, s, (d + 2 * s + 1) % 23, 7 * s);
            // Stays within the three bits that have check boxes; section 1 of Tuesday gets 3. The
            // rows about a further bit put it in themselves.
            v.setInteger(maskAt(f, d, s), (d + s) % 8);
        }
    // Auto is the mode in which the section rows are enabled, and it differs from what the Close
    // and Manual checks set.
    v.setInteger(f.mode, PlanAuto);
    v.setInteger(f.preRecordSeconds, 10);
    if (type == ConfigType::Record) {
        // With these flags at 1 the alarm, SD and USB controls start out shown. A test that needs
        // one hidden clears its flag after this.
        for (const auto field :
             {RecordPlan::alarmSupported, RecordPlan::sdSupported, RecordPlan::usbSupported,
              RecordPlan::reduceEnabled, RecordPlan::sdEnabled, RecordPlan::usbEnabled})
            v.setInteger(field, 1);
        v.setInteger(RecordPlan::recordLengthMinutes, 30);
    }
    return r;
}

// Every day made equal to Sunday (schedule and masks).
void allDaysLikeSunday(RecordView& v, const PlanFields& f)
{
    for (int d = 1; d < WeekSchedule::days; ++d) {
        // The copy takes the whole day, enable words and unnamed words too. The page opens on All
        // days for such a record, and one differing enable word is enough to make it open on today
        // instead.
        const std::vector<uint8_t> day =
            v.bytes(kova::wire::bytes(sectionAt(f, 0, 0), WeekSchedule::daySize));
        v.setBytes(kova::wire::bytes(sectionAt(f, d, 0), WeekSchedule::daySize), day.data(),
                   day.size());
        for (int s = 0; s < WeekSchedule::sections; ++s)
            v.setInteger(maskAt(f, d, s), v.integer(maskAt(f, 0, s)));
    }
}

// Every day's times and masks made Sunday's, the other words of a section left.
void timesAndMasksLikeSunday(RecordView& v, const PlanFields& f)
{
    for (int d = 1; d < WeekSchedule::days; ++d) {
        for (int s = 0; s < WeekSchedule::sections; ++s) {
            // This is what a save under All days is expected to do to a record whose days differ:
            // the four time words and the mask become Sunday's, while each day's enable word and
            // remaining words stay its own.
            for (const kova::wire::Field word : {TimeSection::beginHour, TimeSection::beginMinute,
                                                 TimeSection::endHour, TimeSection::endMinute})
                v.setInteger(sectionAt(f, d, s) + word, v.integer(sectionAt(f, 0, s) + word));
            v.setInteger(maskAt(f, d, s), v.integer(maskAt(f, 0, s)));
        }
    }
}

} // namespace

// QTest needs both types known to the meta-type system before addColumn and QFETCH can carry them.
// The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(PlanSetup)
Q_DECLARE_METATYPE(PlanAction)

class TstPlanPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveWritesWhatTheFormShows_data();
    void saveWritesWhatTheFormShows();
    void formAfterTheFill();
};

void TstPlanPages::initTestCase()
{
    registerAllConfigPages();
    // Without a fixed day the form would open on the clock's day and the expected day of each row
    // would depend on when the test runs. It has to be set before the first fill.
    binding::setWeekSectionsToday([] { return kTuesday; });
    // onUpdateConfig takes a record for the bound device and channel, so these two must match what
    // the tests pass to it; formAfterTheFill shows that device 8 leaves the form as it was.
    currentDevice().deviceId = kDevice;
    currentDevice().channel = 0;
}

// Each row gives the change made to the record before the fill, the user's action, the combo index
// expected right after the fill (before the action), and the changes the save must make. What
// expect does not change must come back as received.
void TstPlanPages::saveWritesWhatTheFormShows_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<PlanSetup>("setup");
    QTest::addColumn<PlanAction>("action");
    QTest::addColumn<int>("shownDay");
    QTest::addColumn<PlanSetup>("expect"); // applied to the record as received

    // Empty functions mean "leave this step out"; the test asks for that before each call, since
    // calling an empty std::function throws.
    const PlanSetup none;
    const PlanAction untouched;
    for (ConfigType type : {ConfigType::Record, ConfigType::Snap}) {
        const QByteArray name = type == ConfigType::Record ? "record" : "snapshot";
        QTest::addRow("%s: untouched, days differ: today shown, nothing written", name.data())
            << type << none << untouched << kTuesday << none;
        // Boxes are numbered three to a section, so box 3 is the first kind of section 1. Its
        // received mask is 3; toggling that box gives 2, which is the exclusive or with 1 below.
        QTest::addRow("%s: one section edited: only its words", name.data())
            << type << none << PlanAction([](CPlanConfigPage& p) {
                   p.timeEditBeginTimes[1]->setTime(QTime(7, 30));
                   p.checkBoxTypes[3]->setChecked(!p.checkBoxTypes[3]->isChecked());
               })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setBegin(v, f, kTuesday, 1, 7, 30);
                   v.setInteger(maskAt(f, kTuesday, 1), v.integer(maskAt(f, kTuesday, 1)) ^ 1);
               });
        QTest::addRow("%s: every day alike: All days", name.data())
            << type << PlanSetup(allDaysLikeSunday) << untouched << 7 << none;
        // The form shows no enable word, yet the days count as different when one is. Opening on
        // All days here would hide that difference from the user.
        QTest::addRow("%s: one enable word differs: today", name.data())
            << type << PlanSetup([](RecordView& v, const PlanFields& f) {
                   allDaysLikeSunday(v, f);
                   v.setInteger(sectionAt(f, 5, 2) + TimeSection::enable, 77);
               })
            << untouched << kTuesday << none;
        QTest::addRow("%s: 24:00 of one day, untouched: goes back as 24:00", name.data())
            << type << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setEnd(v, f, kTuesday, 0, 24, 0);
               })
            << untouched << kTuesday << none;
        // The form shows the end as 23:59. Editing the begin must not send that shown end back in
        // place of the stored 24:00.
        QTest::addRow("%s: 24:00 of one day, its begin edited: the end stays", name.data())
            << type << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setEnd(v, f, kTuesday, 0, 24, 0);
               })
            << PlanAction([](CPlanConfigPage& p) { p.timeEditBeginTimes[0]->setTime(QTime(4, 4)); })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setBegin(v, f, kTuesday, 0, 4, 4);
               });
        QTest::addRow("%s: 24:00 of one day, end set to 22:00", name.data())
            << type << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setEnd(v, f, kTuesday, 0, 24, 0);
               })
            << PlanAction([](CPlanConfigPage& p) { p.timeEditEndTimes[0]->setTime(QTime(22, 0)); })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setEnd(v, f, kTuesday, 0, 22, 0);
               });
        // Sunday's end is set before the copy so that it reaches the other days and they stay
        // alike. The other way round, the page would open on Tuesday.
        QTest::addRow("%s: 24:00 under All days saved as 24:00 in every day", name.data())
            << type << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setEnd(v, f, 0, 0, 24, 0);
                   allDaysLikeSunday(v, f);
               })
            << PlanAction([](CPlanConfigPage& p) { p.timeEditBeginTimes[2]->setTime(QTime(6, 0)); })
            << 7 << PlanSetup([](RecordView& v, const PlanFields& f) {
                   for (int d = 0; d < WeekSchedule::days; ++d)
                       setBegin(v, f, d, 2, 6, 0);
               });
        QTest::addRow("%s: day switches store each day into its own", name.data())
            << type << none << PlanAction([](CPlanConfigPage& p) {
                   p.comboBoxWeek->setCurrentIndex(0);
                   p.timeEditBeginTimes[0]->setTime(QTime(1, 0));
                   p.comboBoxWeek->setCurrentIndex(1);
                   p.timeEditBeginTimes[0]->setTime(QTime(2, 0));
                   p.comboBoxWeek->setCurrentIndex(kTuesday);
               })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setBegin(v, f, 0, 0, 1, 0);
                   setBegin(v, f, 1, 0, 2, 0);
               });
        // Leaving All days for a single day keeps the edit for the whole week: 5:00 must land in
        // seven days, not just in Wednesday, although Wednesday is what is shown at the save.
        QTest::addRow("%s: All days then Wednesday copies into all seven", name.data())
            << type << PlanSetup(allDaysLikeSunday) << PlanAction([](CPlanConfigPage& p) {
                   p.timeEditBeginTimes[0]->setTime(QTime(5, 0));
                   p.comboBoxWeek->setCurrentIndex(3);
                   QCOMPARE(p.timeEditBeginTimes[0]->time(), QTime(5, 0));
               })
            << 7 << PlanSetup([](RecordView& v, const PlanFields& f) {
                   for (int d = 0; d < WeekSchedule::days; ++d)
                       setBegin(v, f, d, 0, 5, 0);
               });
        QTest::addRow("%s: days differ, All days saved untouched: every day as shown", name.data())
            << type << none
            << PlanAction([](CPlanConfigPage& p) { p.comboBoxWeek->setCurrentIndex(7); })
            << kTuesday << PlanSetup(timesAndMasksLikeSunday);
        QTest::addRow("%s: days differ, All days with one begin edited", name.data())
            << type << none << PlanAction([](CPlanConfigPage& p) {
                   p.comboBoxWeek->setCurrentIndex(7);
                   p.timeEditBeginTimes[0]->setTime(QTime(5, 0));
               })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   timesAndMasksLikeSunday(v, f);
                   for (int d = 0; d < WeekSchedule::days; ++d)
                       setBegin(v, f, d, 0, 5, 0);
               });
        // Sunday's section 1 is 1:05 to 3:07 and Wednesday's 4:05 to 6:07 in the record, so the
        // comparison tells whether the switch kept the All days values or reloaded Wednesday's
        // own.
        QTest::addRow("%s: days differ, All days then Wednesday shows what All days showed",
                      name.data())
            << type << none << PlanAction([](CPlanConfigPage& p) {
                   p.comboBoxWeek->setCurrentIndex(7);
                   const QTime sundayBegin = p.timeEditBeginTimes[1]->time();
                   const QTime sundayEnd = p.timeEditEndTimes[1]->time();
                   p.comboBoxWeek->setCurrentIndex(3);
                   QCOMPARE(p.timeEditBeginTimes[1]->time(), sundayBegin);
                   QCOMPARE(p.timeEditEndTimes[1]->time(), sundayEnd);
               })
            << kTuesday << PlanSetup(timesAndMasksLikeSunday);
        QTest::addRow("%s: days differ, All days keeps a day's own 24:00 for 23:59", name.data())
            << type << PlanSetup([](RecordView& v, const PlanFields& f) {
                   setEnd(v, f, 0, 0, 23, 59);
                   setEnd(v, f, 4, 0, 24, 0);
               })
            << PlanAction([](CPlanConfigPage& p) { p.comboBoxWeek->setCurrentIndex(7); })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   // The order matters: the copy first puts Sunday's 23:59 into the other days,
                   // then the loop replaces it there.
                   timesAndMasksLikeSunday(v, f);
                   // The 23:59 shown goes as 24:00 into the other days; Sunday keeps its
                   // own 23:59, Thursday its 24:00.
                   for (int d = 1; d < WeekSchedule::days; ++d)
                       setEnd(v, f, d, 0, 24, 0);
               });
        QTest::addRow("%s: Close writes the mode at once", name.data())
            << type << none << PlanAction([type](CPlanConfigPage& p) {
                   p.radioButtonClosed->click();
                   // Reads the page's buffer before save has been called, which is what "at once"
                   // means here.
                   const RecordView v(p.buffer(), size_t(p.recordSize()));
                   QCOMPARE(v.integer(fieldsOf(type).mode), int64_t(PlanClosed));
                   QVERIFY(!p.sectionsEnabled());
               })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   v.setInteger(f.mode, PlanClosed);
               });
        QTest::addRow("%s: an emptied pre-record time is saved as 0", name.data())
            << type << none << PlanAction([](CPlanConfigPage& p) { p.lineEditPreRecord->clear(); })
            << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
                   v.setInteger(f.preRecordSeconds, 0);
               });
    }
    QTest::newRow("record: hidden Alarm ticks are written")
        << ConfigType::Record << PlanSetup([](RecordView& v, const PlanFields& f) {
               v.setInteger(RecordPlan::alarmSupported, 0);
               v.setInteger(maskAt(f, kTuesday, 0), 0);
           })
        << PlanAction([](CPlanConfigPage& p) {
               // The page is not shown on screen in these tests, so isVisible would be false for
               // its controls in either case; isHidden tells whether a control was hidden on its
               // own account. Box 2 is the alarm kind of section 0.
               QVERIFY(p.labelAlarm->isHidden());
               QVERIFY(p.checkBoxTypes[2]->isHidden());
               p.checkBoxTypes[2]->setChecked(true);
           })
        << kTuesday << PlanSetup([](RecordView& v, const PlanFields& f) {
               v.setInteger(maskAt(f, kTuesday, 0), SectionTypes::alarm);
           });
    QTest::newRow("record: a length of 200 survives an untouched save")
        << ConfigType::Record << PlanSetup([](RecordView& v, const PlanFields&) {
               v.setInteger(RecordPlan::recordLengthMinutes, 200);
           })
        << PlanAction([](CPlanConfigPage& p) {
               QCOMPARE(p.findChild<QLineEdit*>("lineEditRecordLen")->text(),
                        QStringLiteral("200"));
           })
        << kTuesday << none;
    QTest::newRow("record: a mask bit 8 is kept while only the section's time is edited")
        << ConfigType::Record << PlanSetup([](RecordView& v, const PlanFields& f) {
               v.setInteger(maskAt(f, kTuesday, 0), 8 | SectionTypes::detect);
           })
        << PlanAction([](CPlanConfigPage& p) {
               QVERIFY(!p.checkBoxTypes[0]->isChecked());
               QVERIFY(p.checkBoxTypes[1]->isChecked());
               p.timeEditBeginTimes[0]->setTime(QTime(3, 3));
           })
        << kTuesday
        << PlanSetup([](RecordView& v, const PlanFields& f) { setBegin(v, f, kTuesday, 0, 3, 3); });
    // Counterpart of the row above: once a box changes, the mask is rebuilt from the section's
    // boxes, and a bit without a box has nothing to carry it over.
    QTest::newRow("record: a mask bit 8 is dropped when a box of its section is ticked")
        << ConfigType::Record << PlanSetup([](RecordView& v, const PlanFields& f) {
               v.setInteger(maskAt(f, kTuesday, 0), 8 | SectionTypes::detect);
           })
        << PlanAction([](CPlanConfigPage& p) { p.checkBoxTypes[0]->setChecked(true); }) << kTuesday
        << PlanSetup([](RecordView& v, const PlanFields& f) {
               v.setInteger(maskAt(f, kTuesday, 0), SectionTypes::general | SectionTypes::detect);
           });
}

void TstPlanPages::saveWritesWhatTheFormShows()
{
    QFETCH(ConfigType, type);
    QFETCH(PlanSetup, setup);
    QFETCH(PlanAction, action);
    QFETCH(int, shownDay);
    QFETCH(PlanSetup, expect);
    const PlanFields& f = fieldsOf(type);
    // The page has no parent, so the unique_ptr owns it. The cast reaches the members that both
    // plan pages share.
    std::unique_ptr<CConfigPageBase> made(PageRegistry::create(type, nullptr));
    auto* page = qobject_cast<CPlanConfigPage*>(made.get());
    QVERIFY(page);
    QCOMPARE(page->recordSize(), f.size);

    QByteArray received = makePlan(type);
    RecordView in(received.data(), size_t(received.size()));
    if (setup)
        setup(in, f);
    // The page fills its form from its own buffer, so the bytes must be in place before
    // onUpdateConfig. The size compared above makes the copy fit.
    std::copy(received.constBegin(), received.constEnd(), page->buffer());
    page->onUpdateConfig(type, kDevice, 0);
    QCOMPARE(page->comboBoxWeek->currentIndex(), shownDay);
    if (action)
        action(*page);
    // A QCOMPARE or QVERIFY failing inside an action returns from the lambda alone, so the test
    // has to stop here itself.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(page->binding().save(page->buffer(), page->recordSize()), QString());

    // Starts from the received bytes with setup applied, not from makePlan's, so that setup's
    // values are not mistaken for writes of the page.
    QByteArray expected = received;
    RecordView out(expected.data(), size_t(expected.size()));
    if (expect)
        expect(out, f);
    const QByteArray written(page->buffer(), page->recordSize());
    QCOMPARE(byteDifferences(expected, written), QStringList());
}

void TstPlanPages::formAfterTheFill()
{
    // What the form shows of a record: 24:00 as 23:59, the ticks by bit, the
    // mode, sections 5 and 6 hidden, the support flags hiding for good.
    CRecordConfig page;
    QByteArray r = makePlan(ConfigType::Record);
    RecordView v(r.data(), size_t(r.size()));
    // Minutes after 24:00 make no difference to what is shown: 24:30 also appears as 23:59.
    setEnd(v, RecordPlan::fields, kTuesday, 0, 24, 30);
    v.setInteger(maskAt(RecordPlan::fields, kTuesday, 0), 7);
    v.setInteger(RecordPlan::mode, PlanManual);
    v.setInteger(RecordPlan::sdSupported, 0);
    std::copy(r.constBegin(), r.constEnd(), page.buffer());
    page.onUpdateConfig(ConfigType::Record, kDevice, 0);
    QCOMPARE(page.comboBoxWeek->count(), 8);
    QCOMPARE(page.comboBoxWeek->itemText(7), QStringLiteral("All days"));
    QCOMPARE(page.timeEditEndTimes[0]->time(), QTime(23, 59));
    for (int k = 0; k < 3; ++k)
        QVERIFY(page.checkBoxTypes[k]->isChecked());
    QVERIFY(page.radioButtonManual->isChecked());
    QVERIFY(!page.sectionsEnabled());
    // Index 4 is the fifth section, and box 17 is the third kind of the sixth one (3 * 5 + 2).
    QVERIFY(page.labelTimeSections[4]->isHidden());
    QVERIFY(page.checkBoxTypes[17]->isHidden());
    QVERIFY(page.checkBoxEnableSD->isHidden());
    QVERIFY(!page.checkBoxEnableUSB->isHidden());

    // Another type, device or channel does not refill; a later record with
    // the flag set does not show SD again; mode 9 ticks nothing, leaves the rows.
    v.setInteger(RecordPlan::sdSupported, 1);
    v.setInteger(RecordPlan::mode, 9);
    std::copy(r.constBegin(), r.constEnd(), page.buffer());
    // The buffer already holds mode 9, so Manual still being ticked proves that the call for
    // device 8 did not read it.
    page.onUpdateConfig(ConfigType::Record, kDevice + 1, 0);
    QVERIFY(page.radioButtonManual->isChecked());
    page.onUpdateConfig(ConfigType::Record, kDevice, 0);
    QVERIFY(page.checkBoxEnableSD->isHidden());
    QVERIFY(!page.radioButtonManual->isChecked() && !page.radioButtonAuto->isChecked() &&
            !page.radioButtonClosed->isChecked());
    // Manual had disabled the rows and mode 9 does not change that; choosing a known mode brings
    // them back.
    QVERIFY(!page.sectionsEnabled());
    page.radioButtonAuto->click();
    QVERIFY(page.sectionsEnabled());
}

QTEST_MAIN(TstPlanPages)
#include "tst_planpages.moc"
