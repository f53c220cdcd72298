// The week schedule dialog: the field corrections and the begin/end rule as
// tables, the dialog over a schedule whose every byte carries a pattern (so
// that sections 5-6 and the reserved words show any stray write), and the
// time line's geometry.
#include "deviceconfig/alarm/AlarmPeriodMath.h"
#include "deviceconfig/alarm/CAlarmPeriod.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QValidator>

using namespace alarmperiod;
// QTest keeps table values in a QVariant, so addColumn<Section> and QFETCH need Section known to
// the meta-type system. The macro has to stand at global scope, ahead of the first function that
// uses such a column.
Q_DECLARE_METATYPE(alarmperiod::Section)
namespace WS = kova::layout::WeekSchedule;

// The dialog is never shown: the tests reach its widgets by object name with findChild, set texts,
// boxes and the combo, click the buttons, and compare the bytes of period() with a schedule built
// through setSection. Renaming a widget in the dialog makes findChild return null here. Apart from
// the class, the correction rule and the bar geometry are tested as plain functions, without a
// dialog.
class TstAlarmPeriod : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void typedFields_data();
    void typedFields();
    void negativeTimeRefused();
    void beginAfterEndRestoresStoredTimes();
    void beginEqualsEndStored();
    void allDaysEditAndOk();
    void cancelRestoresLoaded();
    void untouchedSectionsGoBackAsReceived_data();
    void untouchedSectionsGoBackAsReceived();
    void todayFromClock_data();
    void todayFromClock();
    void geometryAndBars_data();
    void geometryAndBars();

private:
    // The same bytes on each call, so a test can load one copy and edit another into the expected
    // result.
    static QByteArray patterned();
    // Tells which message the box holds, not whether it is on screen; a test that cares about that
    // asks isHidden().
    QString lastToast() const { return FancyMessageBox::instance()->text(); }
};

void TstAlarmPeriod::initTestCase()
{
    FancyMessageBox::instance();
}

// Every byte a pattern, with section 1 of each day a valid 01:02-03:04.
QByteArray TstAlarmPeriod::patterned()
{
    // The pattern goes in first and the sections over it. The other way round, the pattern would
    // overwrite the valid times.
    QByteArray s(WS::size, '\0');
    // Since 7 is odd, 256 neighbouring bytes all differ (3, 10, 17, ...), so a word written or
    // copied to the wrong offset is unlikely to match what was there.
    for (int i = 0; i < s.size(); ++i)
        s[i] = char((i * 7 + 3) & 0xff);
    // Section k + 1 gets its own hours: 01:02-03:04, 02:02-04:04, 03:02-05:04 and 04:02-06:04, all
    // switched on. A mix-up of two sections therefore shows, while the seven days hold the same
    // times.
    for (int d = 0; d < 7; ++d)
        for (int k = 0; k < 4; ++k)
            setSection(s, d, k, {1, 1 + k, 2, 3 + k, 4});
    return s;
}

// Each list is begin hour, begin minute, end hour, end minute. A minute depends on its hour after
// correction: 30:15 first becomes hour 24, and hour 24 allows minute 0 only, so the 15 is dropped.
// The other pair must stay as typed.
void TstAlarmPeriod::typedFields_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("hour 30 -> 24, its minute 0")
        << QStringList{"30", "15", "1", "2"} << QStringList{"24", "0", "1", "2"};
    QTest::newRow("hour 25 -> 24, its minute 0")
        << QStringList{"25", "15", "1", "2"} << QStringList{"24", "0", "1", "2"};
    QTest::newRow("the last minute of the day unchanged")
        << QStringList{"23", "59", "24", "0"} << QStringList{"23", "59", "24", "0"};
    QTest::newRow("minute 60 -> 59")
        << QStringList{"1", "60", "2", "0"} << QStringList{"1", "59", "2", "0"};
    QTest::newRow("empty -> 0") << QStringList{"", "5", "2", ""} << QStringList{"0", "5", "2", "0"};
    QTest::newRow("hour 24 with minute 30 -> minute 0")
        << QStringList{"1", "0", "24", "30"} << QStringList{"1", "0", "24", "0"};
    QTest::newRow("normal values unchanged")
        << QStringList{"8", "0", "17", "30"} << QStringList{"8", "0", "17", "30"};
}

void TstAlarmPeriod::typedFields()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(normalisedFields(typed), expected);
}

// "-9" is two characters long and so passes the length limit; only the validator can stop it. It
// must answer Invalid, because a line edit still lets Intermediate text be typed.
void TstAlarmPeriod::negativeTimeRefused()
{
    CAlarmPeriod dialog(nullptr);
    auto* hour = dialog.findChild<QLineEdit*>("lineEditBeginHour1");
    QVERIFY(hour);
    QString text = "-9";
    int pos = 0;
    QCOMPARE(hour->validator()->validate(text, pos), QValidator::Invalid);
    QCOMPARE(hour->maxLength(), 2);
}

void TstAlarmPeriod::beginAfterEndRestoresStoredTimes()
{
    CAlarmPeriod dialog(nullptr);
    // A fixed clock settles which day the form shows, and so which day's words an edit reaches.
    dialog.setClock([] { return QDate(2024, 6, 3); }); // a Monday
    const QByteArray loaded = patterned();
    dialog.setPeriod(loaded);
    dialog.setPeriod(loaded); // loading twice shows no toast of its own
    FancyMessageBox::instance()->hide();

    // Only the hour changes, so the stored minute 4 makes the end 00:04, before the begin at
    // 01:02. The refused edit must leave no trace in the field or in the bytes.
    auto* endHour = dialog.findChild<QLineEdit*>("lineEditEndHour1");
    endHour->setText("0"); // 01:02 - 00:04
    QCOMPARE(lastToast(), QString("The BeginTime must before the EndTime!"));
    QCOMPARE(endHour->text(), QString("3")); // stored value back
    QCOMPARE(dialog.period(), loaded);
}

// The rule refuses a begin after its end but accepts an equal one. The first half goes from 01:02
// over 03:02 to 03:04, which equals the stored end.
void TstAlarmPeriod::beginEqualsEndStored()
{
    CAlarmPeriod dialog(nullptr);
    dialog.setClock([] { return QDate(2024, 6, 3); }); // Monday
    dialog.setPeriod(patterned());
    QByteArray expected = patterned();
    dialog.findChild<QLineEdit*>("lineEditBeginHour1")->setText("3");
    dialog.findChild<QLineEdit*>("lineEditBeginMinter1")->setText("4");
    // Reading the section, changing two members and writing it back keeps the enable and the end
    // as they were in the pattern.
    Section monday = section(expected, 1, 0);
    monday.beginHour = 3;
    monday.beginMinute = 4;
    setSection(expected, 1, 0, monday);
    QCOMPARE(dialog.period(), expected);

    // Monday, section 1 on, 08:00-17:30: the five words and nothing else.
    dialog.setPeriod(patterned());
    // The end is typed before the begin because the rule is applied at each change of a field.
    // With the end at 17:30, a begin of 08:02 and then 08:00 is valid; typed first, 08:02 would
    // lie after the stored end 03:04 and be put back.
    expected = patterned();
    for (auto [name, text] : {std::pair{"lineEditEndHour1", "17"},
                              {"lineEditEndMinter1", "30"},
                              {"lineEditBeginHour1", "8"},
                              {"lineEditBeginMinter1", "0"}})
        dialog.findChild<QLineEdit*>(name)->setText(text);
    setSection(expected, 1, 0, {1, 8, 0, 17, 30});
    QSignalSpy confirmed(&dialog, &CAlarmPeriod::getAlarmPeriod);
    dialog.findChild<QToolButton*>("toolButtonOK")->click();
    QCOMPARE(confirmed.count(), 1);
    QCOMPARE(dialog.period(), expected);
}

// Under "All days" an edit and OK reach differently far: the edit changes one section in each day,
// while OK makes sections 1-4 of every day equal to Sunday's.
void TstAlarmPeriod::allDaysEditAndOk()
{
    CAlarmPeriod dialog(nullptr);
    dialog.setClock([] { return QDate(2024, 6, 3); });
    QByteArray loaded = patterned();
    // Without one day that differs, the two steps could not be told apart. Wednesday's section 2
    // has to survive the edit and then be replaced by Sunday's 02:02-04:04 on OK.
    setSection(loaded, 3, 1, {0, 5, 0, 6, 0}); // Wednesday differs from Sunday
    dialog.setPeriod(loaded);
    auto* week = dialog.findChild<QComboBox*>("comboBoxWeek");
    week->setCurrentIndex(7);
    // The form shows Sunday.
    QCOMPARE(dialog.findChild<QLineEdit*>("lineEditBeginHour2")->text(), QString("2"));
    dialog.findChild<QCheckBox*>("checkBoxTime4")->setChecked(false);
    QByteArray expected = loaded;
    // A toggled box writes its section's state into every day; the other
    // sections keep each day's own (Wednesday's section 2 stays off).
    for (int d = 0; d < 7; ++d) {
        // Starts from the day's own section, so that only its enable changes in the expected
        // bytes.
        Section s = section(loaded, d, 3);
        s.enable = 0;
        setSection(expected, d, 3, s);
    }
    QCOMPARE(dialog.period(), expected);

    // OK with "All days" copies Sunday's sections 1-4 to every day.
    dialog.findChild<QToolButton*>("toolButtonOK")->click();
    // Starts at Monday, as Sunday is the source of the copy.
    for (int d = 1; d < 7; ++d)
        for (int k = 0; k < 4; ++k) {
            const Section a = section(dialog.period(), 0, k), b = section(dialog.period(), d, k);
            QCOMPARE(b.enable, a.enable);
            QCOMPARE(b.beginHour, a.beginHour);
            QCOMPARE(b.endMinute, a.endMinute);
        }
    // Sections 5 and 6 and the reserved words are as loaded.
    for (int d = 0; d < 7; ++d) {
        // Index 4 is section 5. A section takes 28 bytes, so 56 bytes from here cover sections 5
        // and 6.
        const int at = WS::section(d, 4);
        QCOMPARE(dialog.period().mid(at, 56), loaded.mid(at, 56));
        for (int k = 0; k < 4; ++k) {
            // Within a section the words at 0, 4, 8, 16 and 20 hold enable, begin and end. Those
            // at 12 and 24 are the reserved ones, which OK must not copy along with Sunday's
            // times.
            const int s = WS::section(d, k);
            QCOMPARE(dialog.period().mid(s + 12, 4), loaded.mid(s + 12, 4));
            QCOMPARE(dialog.period().mid(s + 24, 4), loaded.mid(s + 24, 4));
        }
    }
}

void TstAlarmPeriod::cancelRestoresLoaded()
{
    CAlarmPeriod dialog(nullptr);
    // No clock is set: section 1 is on in all seven days, so unticking it is a real change
    // whichever day comes up.
    dialog.setPeriod(patterned());
    QSignalSpy confirmed(&dialog, &CAlarmPeriod::getAlarmPeriod);
    dialog.findChild<QCheckBox*>("checkBoxTime1")->setChecked(false);
    // The edit is in period() before any button is clicked, so Cancel has something to undo.
    QVERIFY(dialog.period() != patterned());
    dialog.findChild<QToolButton*>("toolButtonCancel")->click();
    QCOMPARE(dialog.period(), patterned());
    QCOMPARE(confirmed.count(), 0);
}

void TstAlarmPeriod::untouchedSectionsGoBackAsReceived_data()
{
    // Monday's sections 2-4 hold what the dialog would never write: an
    // enable of 7, hours and minutes out of range, a begin after its end.
    // An edit of section 1 changes section 1's words only.
    QTest::addColumn<int>("day"); // the combo's index: 1 Monday, 7 "All days"
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Section>("section1");
    QTest::newRow("Monday: end hour typed") << 1 << "lineEditEndHour1"
                                            << "9" << Section{1, 1, 2, 9, 4};
    // End hour 30 becomes 24, which turns the stored end minute 4 into 0. The begin 01:02 is valid
    // and stays.
    QTest::newRow("Monday: hour 30 typed, only its own minute corrected")
        << 1 << "lineEditEndHour1"
        << "30" << Section{1, 1, 2, 24, 0};
    // The text stays empty because a check box row does not use it. Switching a section off keeps
    // its times.
    QTest::newRow("Monday: box unticked") << 1 << "checkBoxTime1"
                                          << "" << Section{0, 1, 2, 3, 4};
    QTest::newRow("All days: end hour typed") << 7 << "lineEditEndHour1"
                                              << "9" << Section{1, 1, 2, 9, 4};
}

void TstAlarmPeriod::untouchedSectionsGoBackAsReceived()
{
    QFETCH(int, day);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(Section, section1);
    QByteArray loaded = patterned();
    for (int d = 0; d < 7; ++d) {
        setSection(loaded, d, 1, {7, 99, 99, 30, 75});
        setSection(loaded, d, 2, {1, 12, 0, 5, 0});
        setSection(loaded, d, 3, {-1, -5, 61, 25, 60});
    }
    CAlarmPeriod dialog(nullptr);
    dialog.setClock([] { return QDate(2024, 6, 3); }); // Monday
    dialog.setPeriod(loaded);
    dialog.findChild<QComboBox*>("comboBoxWeek")->setCurrentIndex(day);
    // Hidden only after loading and choosing the day, so that the check below speaks of the edit
    // alone.
    FancyMessageBox::instance()->hide();
    // findChild matches type and name together, so a line edit's name gives null here and the else
    // branch types the text.
    if (auto* box = dialog.findChild<QCheckBox*>(field))
        box->setChecked(false);
    else
        dialog.findChild<QLineEdit*>(field)->setText(text);
    QVERIFY(FancyMessageBox::instance()->isHidden()); // no toast for the untouched sections
    dialog.findChild<QToolButton*>("toolButtonOK")->click();

    // All days start with the same section 1, so one expected value serves both for Monday alone
    // and for "All days". Everything else must come back byte for byte, invalid values included.
    QByteArray expected = loaded;
    for (int d = 0; d < 7; ++d)
        if (day == 7 || d == day)
            setSection(expected, d, 0, section1);
    // Under "All days" OK copies Sunday's four sections (as received) to every day.
    QCOMPARE(dialog.period().toHex(' '), expected.toHex(' '));
}

void TstAlarmPeriod::todayFromClock_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("index");
    // The combo starts its week at Sunday with 0, whereas QDate::dayOfWeek() gives 7 for Sunday;
    // this row catches an index taken over without conversion.
    QTest::newRow("Sunday") << QDate(2024, 6, 2) << 0;
    QTest::newRow("Monday") << QDate(2024, 6, 3) << 1;
    QTest::newRow("Saturday") << QDate(2024, 6, 8) << 6;
}

void TstAlarmPeriod::todayFromClock()
{
    QFETCH(QDate, today);
    QFETCH(int, index);
    CAlarmPeriod dialog(nullptr);
    dialog.setClock([today] { return today; });
    dialog.setPeriod(patterned());
    QCOMPARE(dialog.findChild<QComboBox*>("comboBoxWeek")->currentIndex(), index);
}

// A time lies at 120 + minute * 441 / 1440, rounded down: 10:00 is minute 600, 183.75 becomes 183,
// so x is 303. For rows that are not drawn the two x values are placeholders and are not compared.
void TstAlarmPeriod::geometryAndBars_data()
{
    QTest::addColumn<Section>("section");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("xBegin");
    QTest::addColumn<int>("xEnd");
    // Time line at x 120, width 441.
    QTest::newRow("full day: full width") << Section{1, 0, 0, 24, 0} << true << 120 << 561;
    QTest::newRow("10:00-10:00: one pixel") << Section{1, 10, 0, 10, 0} << true << 303 << 303;
    QTest::newRow("00:00-00:00: the first pixel") << Section{1, 0, 0, 0, 0} << true << 120 << 120;
    QTest::newRow("23:59-24:00: the last minute, up to the right end")
        << Section{1, 23, 59, 24, 0} << true << 560 << 561;
    QTest::newRow("24:00-24:00: the last pixel") << Section{1, 24, 0, 24, 0} << true << 561 << 561;
    QTest::newRow("12:00-10:00: not drawn") << Section{1, 12, 0, 10, 0} << false << 0 << 0;
    QTest::newRow("unchecked: not drawn") << Section{0, 0, 0, 24, 0} << false << 0 << 0;
    // Hours no day has, as a device may send them.
    QTest::newRow("begin before the day: from the left edge")
        << Section{1, -5, 0, 10, 0} << true << 120 << 303;
    // From here on, hour * 60 no longer fits in 32 bits (2147483647 * 60 is about 1.3e11). A
    // product that wrapped round could fall back inside the day and draw a bar that is not there.
    QTest::newRow("hours past the day: not drawn")
        << Section{1, 115985583, 0, 115985583, 30} << false << 0 << 0;
    QTest::newRow("largest hours: not drawn")
        << Section{1, 2147483647, 59, 2147483647, 59} << false << 0 << 0;
    // The begin is held at the left edge and the end at the right one. The smallest int is written
    // as a subtraction because 2147483648 itself does not fit in an int.
    QTest::newRow("smallest to largest hour: the whole line")
        << Section{1, -2147483647 - 1, 0, 2147483647, 0} << true << 120 << 561;
}

void TstAlarmPeriod::geometryAndBars()
{
    QFETCH(Section, section);
    QFETCH(bool, drawn);
    QFETCH(int, xBegin);
    QFETCH(int, xEnd);
    const Geometry g = geometry(QRect(120, 200, 441, 171));
    // Left plus width, one more than QRect::right() would give (560), so that 24:00 has a place of
    // its own.
    QCOMPARE(g.right, 561);
    // 171 / 7 is 24 whole pixels a row, so the last row begins at 344 and is 27 pixels high.
    QCOMPARE(g.rowBounds[1], 224);
    QCOMPARE(g.rowBounds[7], 371); // the last row takes the remainder
    // 36 pixels in, where 02:00 falls: 120 * 441 / 1440 is 36.75, rounded down.
    QCOMPARE(g.columns[0], 156);
    int xb = 0, xe = 0;
    QCOMPARE(barEnds(g, section, &xb, &xe), drawn);
    if (drawn) {
        QCOMPARE(xb, xBegin);
        QCOMPARE(xe, xEnd);
    }
}

QTEST_MAIN(TstAlarmPeriod)
#include "tst_alarmperiod.moc"
