// The operation log: writers on several threads at once, queries by time
// range and kind, the backup text file, and the keeping period, which a restart
// keeps.
#include "PlainDay.h"
#include "TelvoTestHelpers.h"

#include <QDateTime>
#include <QFile>
#include <QtTest>

#include <thread>

namespace {

// Splits the local date and time of t into the separate fields of a log entry. The device and user
// are the same for all entries, so the tests tell entries apart by time, code, window and text.
Telvo_LogInfo entry(const QDateTime& t, int code, int window, const QByteArray& text, int state = 1)
{
    Telvo_LogInfo e = {};
    e.code = code;
    e.year = t.date().year();
    e.month = t.date().month();
    e.day = t.date().day();
    e.hour = t.time().hour();
    e.minute = t.time().minute();
    e.second = t.time().second();
    e.window = window;
    // qstrncpy cuts a longer string to fit and still ends it with a zero byte.
    qstrncpy(e.deviceName, "DevSim-01", sizeof(e.deviceName));
    qstrncpy(e.userName, "admin", sizeof(e.userName));
    qstrncpy(e.text, text.constData(), sizeof(e.text));
    e.state = state;
    return e;
}

} // namespace

// Qt Test finds the private slots by name and runs them in the order declared. init, cleanup and
// the _data slot are not tests themselves: it calls them around the tests they belong to.
class TelvoLogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void concurrentWritersLoseNothing();
    void queryByRange_data();
    void queryByRange();
    void alarmEntriesByKind();
    void backupWritesTheTextFile();
    void oldEntriesGoAfterTheKeepingPeriod();
    void keepingPeriodHoldsAfterARestart();

private:
    // Made anew by init, while m_day is worked out once for the whole run.
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // Yesterday, or the latest plain day before it: the rows count seconds from its midnight.
    QDateTime m_day = QDateTime(plainDayOnOrBefore(QDate::currentDate().addDays(-1)), QTime(0, 0));
};

// Runs before every test and before each data row, so the counts start from an empty log. The
// environment has to exist before the library starts.
void TelvoLogTest::init()
{
    m_env = std::make_unique<TelvoTestEnvironment>();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void TelvoLogTest::cleanup()
{
    // The library is stopped while its environment still exists, the reverse of init.
    Telvo_Client_UnInit();
    m_env.reset();
}

void TelvoLogTest::concurrentWritersLoseNothing()
{
    constexpr int kThreads = 8;
    constexpr int kEach = 150;
    std::vector<std::thread> writers;
    // Counted here and checked after the joins: a failing QCOMPARE would only return from the
    // lambda, not end the test.
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it. The references stay good
        // because the threads are joined before this function returns.
        writers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const QByteArray text = QByteArray("writer ") + QByteArray::number(t) + " entry " +
                                        QByteArray::number(i);
                // Entry i of every writer falls on second i of the day, so eight entries share
                // each second and the order check below has to accept equal times. Code 200 + t
                // and window t set the writers apart.
                const Telvo_LogInfo e = entry(m_day.addSecs(i), 200 + t, t, text);
                if (Telvo_Client_WriteLocalLogInfo(&e) != TELVO_OK)
                    ++failures;
            }
        });
    }
    for (auto& w : writers)
        w.join();
    QCOMPARE(failures.load(), 0);
    const qint64 from = m_day.toSecsSinceEpoch();
    // 1210 places for the 1200 expected entries, so all of them are copied out for the order
    // check.
    std::vector<Telvo_LogInfo> all(kThreads * kEach + 10);
    // Window -1 takes every window and code 0 every code. 86399 is 24 * 3600 - 1, the last second
    // of the day.
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, from + 86399, all.data(),
                                                 static_cast<int>(all.size())),
             kThreads * kEach);
    for (int t = 0; t < kThreads; ++t) {
        // A null buffer with capacity 0 only counts.
        QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(t, 0, 200 + t, from, from + 86399, nullptr, 0),
                 kEach);
        QCOMPARE(
            Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 200 + t, from, from + 86399, nullptr, 0),
            kEach);
    }
    // Oldest first.
    for (size_t i = 1; i < static_cast<size_t>(kThreads * kEach); ++i)
        QVERIFY(QTime(all[i - 1].hour, all[i - 1].minute, all[i - 1].second) <=
                QTime(all[i].hour, all[i].minute, all[i].second));
}

// Column names and types must match the QFETCH lines of queryByRange, which runs once for each
// row.
void TelvoLogTest::queryByRange_data()
{
    QTest::addColumn<int>("fromSecond");
    QTest::addColumn<int>("toSecond");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("firstText");
    // Entries at 00:00:00, 06:00:00, 12:00:00 and 23:59:59.
    QTest::newRow("whole day") << 0 << 86399 << 4 << QByteArray("midnight");
    // 21600 is 6 * 3600 and 43200 is 12 * 3600, the exact seconds of two entries: both count.
    QTest::newRow("bounds are inclusive") << 21600 << 43200 << 2 << QByteArray("morning");
    // Seconds 1 to 21599 lie between the midnight and the 06:00:00 entries and touch neither.
    QTest::newRow("one second after an entry") << 1 << 21599 << 0 << QByteArray();
    QTest::newRow("last second of the day") << 86399 << 86399 << 1 << QByteArray("late");
    // A start after the end gives an empty result, not an error code.
    QTest::newRow("reversed range") << 43200 << 0 << 0 << QByteArray();
}

void TelvoLogTest::queryByRange()
{
    QFETCH(int, fromSecond);
    QFETCH(int, toSecond);
    QFETCH(int, count);
    QFETCH(QByteArray, firstText);
    // Seconds from midnight; the counts in the rows depend on these four.
    const QList<QPair<int, QByteArray>> at{
        {0, "midnight"}, {21600, "morning"}, {43200, "noon"}, {86399, "late"}};
    for (const auto& p : at) {
        const Telvo_LogInfo e = entry(m_day.addSecs(p.first), 5, 0, p.second);
        QCOMPARE(Telvo_Client_WriteLocalLogInfo(&e), int(TELVO_OK));
    }
    // Entries of the next day are outside every range.
    const Telvo_LogInfo next = entry(m_day.addDays(1), 5, 0, "tomorrow");
    QCOMPARE(Telvo_Client_WriteLocalLogInfo(&next), int(TELVO_OK));

    const qint64 day = m_day.toSecsSinceEpoch();
    Telvo_LogInfo out[8] = {};
    QCOMPARE(
        Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, day + fromSecond, day + toSecond, out, 8),
        count);
    // The rows that expect nothing have no first entry to look at. Otherwise out[0] is the oldest
    // in the range.
    if (count > 0) {
        QCOMPARE(QByteArray(out[0].text), firstText);
        QCOMPARE(QByteArray(out[0].userName), QByteArray("admin"));
        QCOMPARE(out[0].year, m_day.date().year());
    }
    // A small capacity still counts every entry but fills only what fits.
    Telvo_LogInfo one[1] = {};
    // The whole day row expects 4 here although there is one place. Code -1 takes every code, as 0
    // does above.
    QCOMPARE(
        Telvo_Client_QueryLocalLogInfoByKey(-1, 0, -1, day + fromSecond, day + toSecond, one, 1),
        count);
}

// An alarm is stored under TELVO_LOG_ALARM_CODE_BASE plus its kind. With 1 as second argument the
// query takes the bare kind, with 0 it takes the stored code.
void TelvoLogTest::alarmEntriesByKind()
{
    const qint64 day = m_day.toSecsSinceEpoch();
    const Telvo_LogInfo motion =
        entry(m_day.addSecs(100), TELVO_LOG_ALARM_CODE_BASE + TELVO_ALARM_MOTION, 3,
              "Motion Detect Happening", 1);
    const Telvo_LogInfo sensor =
        entry(m_day.addSecs(200), TELVO_LOG_ALARM_CODE_BASE + TELVO_ALARM_SENSOR, 3,
              "Sensor Happening", 1);
    const Telvo_LogInfo other = entry(m_day.addSecs(300), 2, 3, "admin Logout", 1);
    for (const Telvo_LogInfo* e : {&motion, &sensor, &other})
        QCOMPARE(Telvo_Client_WriteLocalLogInfo(e), int(TELVO_OK));
    Telvo_LogInfo out[4] = {};
    QCOMPARE(
        Telvo_Client_QueryLocalLogInfoByKey(3, 1, TELVO_ALARM_MOTION, day, day + 86399, out, 4), 1);
    QCOMPARE(out[0].hour * 3600 + out[0].minute * 60 + out[0].second, 100);
    QCOMPARE(out[0].state, 1);
    // Kind -1 takes both alarms but leaves out the logout entry, whose code 2 is no alarm code.
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(3, 1, -1, day, day + 86399, out, 4), 2);
    QCOMPARE(
        Telvo_Client_QueryLocalLogInfoByKey(4, 1, TELVO_ALARM_MOTION, day, day + 86399, out, 4), 0);
    // Without the alarm filter the alarms are counted along with the other entry: 3.
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, day, day + 86399, out, 4), 3);
}

void TelvoLogTest::backupWritesTheTextFile()
{
    // 3661 seconds are 1 h, 1 min and 1 s, so the file must say 01:01:01; 7322 gives 02:02:02.
    const Telvo_LogInfo a = entry(m_day.addSecs(3661), 21, 2, "window3,add device(Gate),Success");
    const Telvo_LogInfo b = entry(m_day.addSecs(7322), 1, -1, "admin Login to this client");
    QCOMPARE(Telvo_Client_WriteLocalLogInfo(&a), int(TELVO_OK));
    QCOMPARE(Telvo_Client_WriteLocalLogInfo(&b), int(TELVO_OK));
    const QString file = m_env->dataDir() + "/backup.txt";
    const qint64 day = m_day.toSecsSinceEpoch();
    // A file there before, open to everybody: replaced by a text only the user reads.
    QFile earlier(file);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier\n");
    earlier.close();
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::ReadOther));
    Telvo_LogInfo out[4] = {};
    QCOMPARE(
        Telvo_Client_BackupLocalLogInfoByKey(day, day + 86399, out, 4, file.toUtf8().constData()),
        2);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QVERIFY(lines.size() >= 3);
    const QByteArray date = m_day.date().toString(Qt::ISODate).toUtf8();
    // Tabs separate time, code, window, device, user and text; the state is not written. The
    // entries start at the second line of the file.
    QCOMPARE(lines[1],
             date + " 01:01:01\t21\t2\tDevSim-01\tadmin\twindow3,add device(Gate),Success");
    QCOMPARE(lines[2], date + " 02:02:02\t1\t-1\tDevSim-01\tadmin\tadmin Login to this client");
    QCOMPARE(QByteArray(out[1].text), QByteArray("admin Login to this client"));
    // The User flags tell what the user running the test may do, so they are masked out and the
    // owner, group and other bits are compared.
    QCOMPARE(f.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    // A new one, too.
    const QString fresh = m_env->dataDir() + "/fresh.txt";
    // The file is written in full even when no entries are asked back.
    QCOMPARE(Telvo_Client_BackupLocalLogInfoByKey(day, day + 86399, nullptr, 0,
                                                  fresh.toUtf8().constData()),
             2);
    QCOMPARE(QFile(fresh).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(Telvo_Client_BackupLocalLogInfoByKey(day, day + 86399, nullptr, 0,
                                                 "/nonexistent/dir/x.txt") < 0);
}

void TelvoLogTest::oldEntriesGoAfterTheKeepingPeriod()
{
    const QDateTime now = QDateTime::currentDateTime();
    const Telvo_LogInfo old = entry(now.addDays(-45), 3, 0, "old");
    const Telvo_LogInfo recent = entry(now.addDays(-20), 3, 0, "recent");
    // Set before writing, as the entry of 45 days ago is older than the 30 days a log starts with.
    QCOMPARE(Telvo_Client_SetSaveLogTime(1), int(TELVO_OK)); // 60 days
    QCOMPARE(Telvo_Client_WriteLocalLogInfo(&old), int(TELVO_OK));
    QCOMPARE(Telvo_Client_WriteLocalLogInfo(&recent), int(TELVO_OK));
    const qint64 from = now.addDays(-100).toSecsSinceEpoch();
    const qint64 to = now.toSecsSinceEpoch();
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, to, nullptr, 0), 2);
    QCOMPARE(Telvo_Client_SetSaveLogTime(0), int(TELVO_OK)); // 30 days
    // The shorter period takes effect at once, without a restart: 45 days is past 30, 20 is not.
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, to, nullptr, 0), 1);
    QCOMPARE(Telvo_Client_SetSaveLogTime(3), int(TELVO_ERR_INVALID_PARAM));
    const Telvo_LogInfo invalid = entry(now, 3, 0, "bad month");
    // Differs from a good entry in the month alone, so the refusal can only come from that.
    Telvo_LogInfo bad = invalid;
    bad.month = 13;
    QCOMPARE(Telvo_Client_WriteLocalLogInfo(&bad), int(TELVO_ERR_INVALID_PARAM));
}

void TelvoLogTest::keepingPeriodHoldsAfterARestart()
{
    const QDateTime now = QDateTime::currentDateTime();
    QCOMPARE(Telvo_Client_SetSaveLogTime(1), int(TELVO_OK)); // 60 days
    for (const int age : {75, 45, 20}) {
        const Telvo_LogInfo aged = entry(now.addDays(-age), 3, 0, "aged");
        QCOMPARE(Telvo_Client_WriteLocalLogInfo(&aged), int(TELVO_OK));
    }
    const qint64 from = now.addDays(-100).toSecsSinceEpoch();
    const qint64 to = now.toSecsSinceEpoch();
    // The entry of 75 days ago is still counted here, though past the 60 days: writing it did not
    // remove it.
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, to, nullptr, 0), 3);

    // The next start keeps 60 days, as set, and goes by them: not the 30 days a log
    // starts with.
    Telvo_Client_UnInit();
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
    // Only the 75 day entry has gone. With 30 days the one of 45 days would be missing too,
    // leaving 1.
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, to, nullptr, 0), 2);
    Telvo_LogInfo kept[2] = {};
    QCOMPARE(Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, to, kept, 2), 2);
    for (const Telvo_LogInfo& e : kept) {
        // The count alone would not show which two were kept, so their dates are checked as well.
        const QDate date(e.year, e.month, e.day);
        QVERIFY2(date == now.addDays(-45).date() || date == now.addDays(-20).date(),
                 qPrintable(date.toString()));
    }
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TelvoLogTest)
#include "tst_telvolog.moc"
