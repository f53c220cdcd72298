// Record all / record none against the real device library, over drives and free space
// given by the test: which disks the settings get, the flag, the plans and the message.
#include "core/RecordControl.h"

#include "DevsimProcess.h"
#include "platform/RecordDrives.h"
#include "telvo/TelvoClient.h"

#include <QMap>
#include <QtTest>

#include <memory>

using FreeSpace = QMap<QString, qint64>;
// Lets the type serve as a test data column. The alias keeps the comma of QMap<QString, qint64>
// out of the macro, which would read it as a second argument. The macro has to stand outside the
// unnamed namespace and before the first use.
Q_DECLARE_METATYPE(FreeSpace)

namespace {

// Drives as a mount table names them (the system drive and pseudo file systems left
// out by the platform's rules), with the free space the test gives each.
class TableDrives : public kova::platform::RecordDriveSource
{
public:
    TableDrives(const QByteArray& table, const FreeSpace& free) : m_table(table), m_free(free) {}
    QStringList writableDrives() const override
    {
        // Only the table is invented: the platform's own parser and rules choose the drives, so
        // these tests cover them too.
        return kova::platform::recordDriveCandidates(kova::platform::parseMountTable(m_table));
    }
    std::optional<qint64> freeMegabytes(const QString& path) const override
    {
        // A path without an entry stands for free space that cannot be read, which is not the same
        // answer as 0. The lookup is by exact text.
        if (!m_free.contains(path))
            return std::nullopt;
        return m_free.value(path);
    }

private:
    QByteArray m_table;
    FreeSpace m_free;
};

} // namespace

class RecordControlTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordAll_data();
    void recordAll();
    void recordNoneSwitchesEveryChannelOff();
    void refusedCallsReportFailure();
    void pathsThatDoNotFitAreLeftOut();

private:
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void RecordControlTest::init()
{
    // The environment has to exist before the library starts, and cleanup() takes the two down in
    // the reverse order.
    m_env = std::make_unique<TelvoTestEnvironment>();
    // The cast is needed because QCOMPARE accepts only two values of the same type.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void RecordControlTest::cleanup()
{
    Telvo_Client_UnInit();
    m_env.reset();
}

void RecordControlTest::recordAll_data()
{
    QTest::addColumn<QByteArray>("mounts");
    QTest::addColumn<FreeSpace>("free");
    // When false, the test leaves the library's settings as they are after its start and ignores
    // the next four columns.
    QTest::addColumn<bool>("stored"); // settings stored before the command
    QTest::addColumn<int>("reserve");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<int>("expectedReserve");
    QTest::addColumn<int>("expectedMinutes");
    QTest::addColumn<bool>("expectedFlag");
    QTest::addColumn<QStringList>("expectedPaths");
    QTest::addColumn<QString>("message");

    const QByteArray twoDisks = "/dev/sda1 / ext4 rw 0 0\n"
                                "proc /proc proc rw 0 0\n"
                                "/dev/sdb1 /media/a ext4 rw 0 0\n"
                                "/dev/sdc1 /media/b xfs rw 0 0\n";
    const QString ok = "Open All Channels to Record!";
    const QString noDisk =
        "No writable record disk found: recording goes to the program's data folder!";
    const QString noSpace = "No record disk is writable with enough free space to record on!";
    // The system drive has ample space here, so when it is missing from the expected paths, the
    // reason is the drive rules and not a lack of room.
    const FreeSpace plenty{{"/media/a", 80000}, {"/media/b", 90000}, {"/", 50000}};

    QTest::newRow("no disk listed: every writable drive but the system drive")
        << twoDisks << plenty << false << 0 << 0 << false << QStringList() << 5000 << 10 << true
        << QStringList{"/media/a", "/media/b"} << ok;
    // Finding no disk is not a failure: the command still succeeds, and only the flag and the
    // message tell of it.
    QTest::newRow("only the system drive: empty list, flag set, says so")
        << QByteArray("/dev/sda1 / ext4 rw 0 0\ntmpfs /run tmpfs rw 0 0\n") << plenty << false << 0
        << 0 << false << QStringList() << 5000 << 10 << true << QStringList() << noDisk;
    QTest::newRow("listed disk, 4,999 MB free under a 5,000 MB reserve: flag, says so")
        << twoDisks << FreeSpace{{"/media/a", 4999}} << true << 5000 << 10 << false
        << QStringList{"/media/a"} << 5000 << 10 << true << QStringList{"/media/a"} << noSpace;
    // Together with the row above this fixes the limit: free space equal to the reserve is enough,
    // one megabyte less is not.
    QTest::newRow("listed disk, 5,000 MB free under a 5,000 MB reserve: no flag")
        << twoDisks << FreeSpace{{"/media/a", 5000}} << true << 5000 << 10 << false
        << QStringList{"/media/a"} << 5000 << 10 << false << QStringList{"/media/a"} << ok;
    // The second path has a trailing slash that the mount table lacks. It must still be recognised
    // as the drive with 9,000 MB free, and is written back with its slash.
    QTest::newRow("one listed disk short of space, the other fine: flag, still usable")
        << twoDisks << FreeSpace{{"/media/a", 100}, {"/media/b", 9000}} << true << 5000 << 10
        << false << QStringList{"/media/a", "/media/b/"} << 5000 << 10 << true
        << QStringList{"/media/a", "/media/b/"} << ok;
    // The drive is not in the mount table, so it does not set the flag, unlike the mounted drive
    // in the next row whose free space is unknown. Both end with the same message.
    QTest::newRow("listed disk that is gone is not checked, but nothing can record")
        << twoDisks << plenty << true << 5000 << 10 << false << QStringList{"/media/gone"} << 5000
        << 10 << false << QStringList{"/media/gone"} << noSpace;
    QTest::newRow("free space that cannot be read counts as none")
        << twoDisks << FreeSpace() << true << 5000 << 10 << false << QStringList{"/media/b"} << 5000
        << 10 << true << QStringList{"/media/b"} << noSpace;
    QTest::newRow("reserve 0 and minutes -3 from the library become 5000 and 10")
        << twoDisks << plenty << true << 0 << -3 << false << QStringList{"/media/a"} << 5000 << 10
        << false << QStringList{"/media/a"} << ok;
    // 90,000 MB free against a reserve of 2,000 gives no reason for the flag, yet the command does
    // not clear one that is already set.
    QTest::newRow("flag already set: kept")
        << twoDisks << plenty << true << 2000 << 30 << true << QStringList{"/media/b"} << 2000 << 30
        << true << QStringList{"/media/b"} << ok;
}

void RecordControlTest::recordAll()
{
    QFETCH(QByteArray, mounts);
    QFETCH(FreeSpace, free);
    QFETCH(bool, stored);
    if (stored) {
        QFETCH(int, reserve);
        QFETCH(int, minutes);
        QFETCH(bool, flag);
        QFETCH(QStringList, paths);
        Telvo_RecordSettings settings = {};
        settings.reserveMB = reserve;
        settings.packMinutes = minutes;
        settings.flag = flag ? 1 : 0;
        // The result must be true here: a path left out would make the later comparison of paths
        // meaningless.
        QVERIFY(setRecordPaths(settings, paths));
        QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    }

    const RecordCommandResult result = runRecordAll(TableDrives(mounts, free));
    QVERIFY(result.ok);
    QTEST(result.message, "message");

    // Read back from the library rather than taken from the result, to prove that the command
    // stored the settings.
    Telvo_RecordSettings written = {};
    QCOMPARE(Telvo_Client_GetRecordSettings(&written), int(TELVO_OK));
    QTEST(int(written.reserveMB), "expectedReserve");
    QTEST(int(written.packMinutes), "expectedMinutes");
    QTEST(written.flag != 0, "expectedFlag");
    QTEST(recordPaths(written), "expectedPaths");

    for (int channel = 0; channel < kRecordChannels; ++channel) {
        Telvo_RecordPlan plan = {};
        QCOMPARE(Telvo_Client_GetRecordPlan(channel, &plan), int(TELVO_OK));
        QCOMPARE(int(plan.enable), 1);
        QCOMPARE(int(plan.mode), 255);
        QCOMPARE(plan.startSecond, 0);
        // The last second of a day, 24 * 3600 - 1, so with start 0 the plan covers the whole day.
        QCOMPARE(plan.endSecond, 86399);
    }
}

void RecordControlTest::recordNoneSwitchesEveryChannelOff()
{
    const TableDrives drives("/dev/sdb1 /media/a ext4 rw 0 0\n", {{"/media/a", 90000}});
    // Recording is switched on first; otherwise the plans could be off without the command having
    // done anything.
    QVERIFY(runRecordAll(drives).ok);
    Telvo_RecordSettings before = {};
    QCOMPARE(Telvo_Client_GetRecordSettings(&before), int(TELVO_OK));

    const RecordCommandResult result = runRecordNone();
    QVERIFY(result.ok);
    QCOMPARE(result.message, QStringLiteral("Close All Channels to Record!"));
    for (int channel = 0; channel < kRecordChannels; ++channel) {
        Telvo_RecordPlan plan = {};
        QCOMPARE(Telvo_Client_GetRecordPlan(channel, &plan), int(TELVO_OK));
        QCOMPARE(int(plan.enable), 0);
        // Switching off clears only the enable field; the mode stays as record all wrote it.
        QCOMPARE(int(plan.mode), 255);
    }
    Telvo_RecordSettings after = {};
    QCOMPARE(Telvo_Client_GetRecordSettings(&after), int(TELVO_OK));
    // Record none changes the plans alone: the disks and the flag must stay as they were.
    QCOMPARE(recordPaths(after), recordPaths(before));
    QCOMPARE(after.flag, before.flag);
}

void RecordControlTest::refusedCallsReportFailure()
{
    // A library that is not running refuses every call (result 0).
    Telvo_Client_UnInit();
    const TableDrives drives("/dev/sdb1 /media/a ext4 rw 0 0\n", {{"/media/a", 90000}});
    const RecordCommandResult all = runRecordAll(drives);
    QVERIFY(!all.ok);
    QCOMPARE(all.message, QStringLiteral("Failed to open all channels to record!"));
    const RecordCommandResult none = runRecordNone();
    QVERIFY(!none.ok);
    QCOMPARE(none.message, QStringLiteral("Failed to close all channels to record!"));
    // Started again so that cleanup() finds a running library, as it does after the other tests.
    QCOMPARE(Telvo_Client_Init(0, nullptr, nullptr), int(TELVO_OK));
}

void RecordControlTest::pathsThatDoNotFitAreLeftOut()
{
    Telvo_RecordSettings settings = defaultRecordSettings();
    // The prefix comes on top of TELVO_PATH_MAX characters, so the path is too long whatever the
    // limit is.
    const QString tooLong = "/media/" + QString(TELVO_PATH_MAX, QLatin1Char('x'));
    // False means that something was left out, not that nothing was stored: the long path is
    // skipped and "/media/b" moves up to second place.
    QVERIFY(!setRecordPaths(settings, {"/media/a", tooLong, "/media/b"}));
    QCOMPARE(recordPaths(settings), (QStringList{"/media/a", "/media/b"}));

    QStringList many;
    for (int i = 0; i < TELVO_MAX_RECORD_PATHS + 3; ++i)
        many << QStringLiteral("/media/d%1").arg(i);
    QVERIFY(!setRecordPaths(settings, many));
    // The first paths are kept in order and the last three dropped. The two paths stored above are
    // gone as well, so the call replaces the list and does not add to it.
    QCOMPARE(recordPaths(settings), many.mid(0, TELVO_MAX_RECORD_PATHS));
}

QTEST_GUILESS_MAIN(RecordControlTest)
#include "tst_recordcontrol.moc"
