// The arithmetic of the local settings pages: scheduled restart, language codes, day
// bits of a record plan, user names and the snapshot folder's length.
#include "localsettings/LocalSettingsLogic.h"

#include <QTest>

using namespace kova::localsettings;

// Qt Test runs the private slots as tests. A slot with the suffix _data fills a table first, and
// the test of the same name then runs once for each row, so the column names and types must match
// its QFETCH lines.
class LocalSettingsLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void rebootDay_data();
    void rebootDay();
    void times();
    void language_data();
    void language();
    void dayBits_data();
    void dayBits();
    void userNames_data();
    void userNames();
    void snapshotPath();
    void driveCells_data();
    void driveCells();
    void streamTabWindow_data();
    void streamTabWindow();
};

void LocalSettingsLogicTest::rebootDay_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("storedAgain");
    QTest::newRow("0 off, every day shown, stays 0") << 0 << false << 0 << 0;
    QTest::newRow("8 every day, stored 8, never 0") << 8 << true << 0 << 8;
    QTest::newRow("1 Monday") << 1 << true << 1 << 1;
    QTest::newRow("7 Sunday") << 7 << true << 7 << 7;
    // 12 is outside the known values: it counts as enabled, shows index 0 and is stored back as 8,
    // so this row does not return to its starting value.
    QTest::newRow("out of range shows every day") << 12 << true << 0 << 8;
}

void LocalSettingsLogicTest::rebootDay()
{
    QFETCH(int, stored);
    QFETCH(bool, enabled);
    QFETCH(int, index);
    QFETCH(int, storedAgain);
    QCOMPARE(rebootEnabled(stored), enabled);
    QCOMPARE(rebootDayIndex(stored), index);
    // Index 0 stands for both 0 (off) and 8 (every day), so the enabled flag has to go along with
    // the index to tell them apart.
    QCOMPARE(rebootDayToStore(enabled, index), storedAgain);
}

void LocalSettingsLogicTest::times()
{
    QCOMPARE(timeOfDaySeconds(10800), QTime(3, 0));
    QCOMPARE(timeOfDaySeconds(3725), QTime(1, 2, 5));
    // 3725 is 01:02:05. Only hours and minutes are counted back: 3600 + 2 * 60 = 3720.
    QCOMPARE(secondsOfTimeEdit(timeOfDaySeconds(3725)), 3720); // seconds dropped
    QCOMPARE(secondsOfTimeEdit(QTime(1, 30)), 5400);
}

void LocalSettingsLogicTest::language_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");
    QTest::newRow("zh_CN") << "zh_CN" << 0;
    QTest::newRow("en_us") << "en_us" << 1;
    QTest::newRow("capitals") << "EN_US" << 1;
    QTest::newRow("unknown") << "fr_FR" << -1;
    QTest::newRow("empty") << "" << -1;
}

void LocalSettingsLogicTest::language()
{
    QFETCH(QString, code);
    QFETCH(int, index);
    QCOMPARE(languageIndexOf(code), index);
    // An unknown code gives -1, which has no code to turn back into. Indexes are compared, not
    // texts, because "EN_US" may come back in other letter case.
    if (index >= 0)
        QCOMPARE(languageIndexOf(languageCode(index)), index);
}

void LocalSettingsLogicTest::dayBits_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("day"); // 0 = "Every Day", 1..7 Monday..Sunday
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("after");
    QTest::newRow("every day on") << 1 << 0 << true << 255;
    // Day n is bit n, and bit 0 is "Every Day". Switching it on sets all eight bits, but switching
    // it off leaves the week days: 255 - 1 = 254.
    QTest::newRow("every day off clears only bit 0") << 255 << 0 << false << 254;
    QTest::newRow("Monday on") << 0 << 1 << true << 0x02;
    QTest::newRow("Sunday on") << 0 << 7 << true << 0x80;
    // 0x7E holds Monday to Saturday. Adding Sunday's 0x80 gives 0xFE, and with all seven days set
    // bit 0 joins them: 0xFF.
    QTest::newRow("seventh day makes 255") << 0x7E << 7 << true << 255;
    // Wednesday is 0x08: 0xFF loses it and bit 0, which leaves 0xF6.
    QTest::newRow("unchecking a day clears bit 0") << 255 << 3 << false << 0xF6;
    QTest::newRow("unchecking from the default 1") << 1 << 2 << false << 0;
}

void LocalSettingsLogicTest::dayBits()
{
    QFETCH(int, days);
    QFETCH(int, day);
    QFETCH(bool, checked);
    QFETCH(int, after);
    const uint16_t result = day == 0 ? daysAfterEveryDay(uint16_t(days), checked)
                                     : daysAfterWeekDay(uint16_t(days), day, checked);
    QCOMPARE(int(result), after);
}

void LocalSettingsLogicTest::userNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "operator" << true;
    QTest::newRow("31 characters") << QString(31, QLatin1Char('a')) << true;
    QTest::newRow("32 characters") << QString(32, QLatin1Char('a')) << false;
    // This character takes three bytes in UTF-8, so a name can be refused for its bytes while its
    // character count is still well under 32.
    QTest::newRow("21 three-byte characters: 63 bytes") << QString(21, QChar(0x4E2D)) << true;
    QTest::newRow("22 three-byte characters: 66 bytes") << QString(22, QChar(0x4E2D)) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("control character") << QStringLiteral("a\tb") << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("leading dot") << ".hidden" << false;
    QTest::newRow("dot inside") << "a.b" << true;
}

void LocalSettingsLogicTest::userNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // An empty problem text means the name is accepted. The wording of a refusal is not checked.
    QCOMPARE(userNameProblem(name).isEmpty(), accepted);
}

void LocalSettingsLogicTest::snapshotPath()
{
    // The slash counts too: 1 + 199 = 200 bytes is the longest path that fits.
    QVERIFY(snapshotPathFits(QLatin1Char('/') + QString(199, QLatin1Char('a'))));
    QVERIFY(!snapshotPathFits(QLatin1Char('/') + QString(200, QLatin1Char('a'))));
    QVERIFY(!snapshotPathFits(QLatin1Char('/') + QString(67, QChar(0x4E2D)))); // 202 bytes
}

void LocalSettingsLogicTest::driveCells_data()
{
    QTest::addColumn<QVector<int>>("widths");
    // In a cell x is the place within the row and y is the row.
    QTest::addColumn<QVector<QPoint>>("cells");
    // A row of 100 with a spacing of 10, at most three a row.
    QTest::newRow("none") << QVector<int>{} << QVector<QPoint>{};
    // The spacing lies only between boxes: 20 + 10 + 30 + 10 + 30 = 100. One pixel more, as in the
    // 31 row below, no longer fits.
    QTest::newRow("three fit exactly")
        << QVector<int>{20, 30, 30} << QVector<QPoint>{{0, 0}, {1, 0}, {2, 0}};
    QTest::newRow("the fourth starts a row: at most three")
        << QVector<int>{10, 10, 10, 10} << QVector<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}};
    QTest::newRow("one more pixel goes to the next row")
        << QVector<int>{20, 30, 31} << QVector<QPoint>{{0, 0}, {1, 0}, {0, 1}};
    QTest::newRow("a box wider than the row has a row of its own")
        << QVector<int>{40, 150, 40} << QVector<QPoint>{{0, 0}, {0, 1}, {0, 2}};
}

void LocalSettingsLogicTest::driveCells()
{
    QFETCH(QVector<int>, widths);
    QFETCH(QVector<QPoint>, cells);
    // The full name is needed: inside the class, plain driveCells would find the test slot instead
    // of the function under test.
    QCOMPARE(kova::localsettings::driveCells(widths, 100, 10, 3), cells);
}

void LocalSettingsLogicTest::streamTabWindow_data()
{
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("shown");
    QTest::newRow("a device plays in the current window") << 2 << 4 << 2;
    QTest::newRow("the last channel") << 3 << 4 << 3;
    // Windows count from 0, so with 4 channels the last valid one is 3, and 4 falls back to the
    // first.
    QTest::newRow("no device in the current window: the first") << 4 << 4 << 0;
    QTest::newRow("no current window: the first") << -1 << 4 << 0;
    // With no channels even 0 is out of range, so the answer is -1 and not the first channel.
    QTest::newRow("no channel at all") << 0 << 0 << -1;
}

void LocalSettingsLogicTest::streamTabWindow()
{
    QFETCH(int, live);
    QFETCH(int, channels);
    QFETCH(int, shown);
    QCOMPARE(kova::localsettings::streamTabWindow(live, channels), shown);
}

QTEST_GUILESS_MAIN(LocalSettingsLogicTest)
#include "tst_localsettingslogic.moc"
