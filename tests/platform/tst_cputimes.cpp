// Processor load from two samples of the kernel's statistics.
#include "platform/CpuTimes.h"

#include <QTemporaryDir>
#include <QtTest>

using kova::platform::CpuTimes;

// Lets the optional be a test column and be fetched again with QFETCH; it has to stand before the
// first use of the type in either.
Q_DECLARE_METATYPE(std::optional<CpuTimes>)

class CpuTimesTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void load_data();
    void load();
    void readsTheFirstLineOfAFile();
};

void CpuTimesTest::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("idle");
    // The total is the sum of the first eight columns, 100 + 20 + 30 + 400 + 50 + 6 + 7 + 8 = 621.
    // The kernel already counts guest time in user and nice, so adding the last two (90 and 10)
    // would count it twice.
    QTest::addColumn<quint64>("total");

    // user nice system idle iowait irq softirq steal guest guest_nice
    QTest::newRow("full line: guest time not counted twice")
        << QByteArray("cpu  100 20 30 400 50 6 7 8 90 10\ncpu0 1 2 3 4\n") << true << quint64(450)
        << quint64(621);
    // Columns that are absent count as zero: idle is 80 and the total 10 + 0 + 10 + 80 = 100.
    QTest::newRow("old kernel with four columns")
        << QByteArray("cpu 10 0 10 80\n") << true << quint64(80) << quint64(100);
    // The label must be exactly "cpu"; "cpu0" would give the load of one processor only.
    QTest::newRow("per-processor line first is not the total")
        << QByteArray("cpu0 10 0 10 80\n") << false << quint64(0) << quint64(0);
    // Without a fourth column there is no idle time, so no load can be worked out.
    QTest::newRow("too few columns")
        << QByteArray("cpu 10 0 10\n") << false << quint64(0) << quint64(0);
    QTest::newRow("not a number") << QByteArray("cpu 10 x 10 80\n") << false << quint64(0)
                                  << quint64(0);
    QTest::newRow("empty") << QByteArray() << false << quint64(0) << quint64(0);
}

void CpuTimesTest::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    const std::optional<CpuTimes> times = kova::platform::parseProcStat(text);
    QCOMPARE(times.has_value(), valid);
    // A mismatch in the QCOMPARE above has already left the function, so times holds a value here.
    if (valid) {
        QTEST(times->idle, "idle");
        QTEST(times->total, "total");
    }
}

void CpuTimesTest::load_data()
{
    QTest::addColumn<std::optional<CpuTimes>>("first");
    QTest::addColumn<std::optional<CpuTimes>>("second");
    QTest::addColumn<int>("load");

    const auto t = [](quint64 idle, quint64 total) {
        return std::optional<CpuTimes>(CpuTimes{idle, total});
    };
    // The total grows by 400 and idle by 300, so 100 of 400 were busy: 25 percent.
    QTest::newRow("quarter busy") << t(1000, 2000) << t(1300, 2400) << 25;
    // Idle takes 1 of 3, which leaves 2 of 3 busy.
    QTest::newRow("truncated toward zero: 66.7 -> 66") << t(0, 0) << t(1, 3) << 66;
    QTest::newRow("all idle") << t(0, 0) << t(500, 500) << 0;
    QTest::newRow("all busy") << t(100, 200) << t(100, 300) << 100;
    // Two samples taken within one tick would mean a division by zero; -1 stands for an unknown
    // load.
    QTest::newRow("zero time difference is unknown") << t(100, 200) << t(100, 200) << -1;
    // The counters are unsigned, so a plain subtraction would wrap round to a huge difference
    // instead of a negative one.
    QTest::newRow("counters went backwards") << t(100, 500) << t(50, 400) << -1;
    QTest::newRow("first sample failed") << std::optional<CpuTimes>() << t(1, 2) << -1;
    QTest::newRow("second sample failed") << t(1, 2) << std::optional<CpuTimes>() << -1;
}

void CpuTimesTest::load()
{
    QFETCH(std::optional<CpuTimes>, first);
    QFETCH(std::optional<CpuTimes>, second);
    QTEST(kova::platform::cpuLoadPercent(first, second), "load");
}

void CpuTimesTest::readsTheFirstLineOfAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("stat");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("cpu  1 2 3 4 5 6 7 8 9 10\nintr 1 2 3\n");
    // Writes out QFile's buffer; before that the source might find an empty file.
    file.close();

    kova::platform::ProcStatCpuTimes source(path);
    const std::optional<CpuTimes> times = source.read();
    QVERIFY(times.has_value());
    // Columns four and five, 4 + 5.
    QCOMPARE(times->idle, quint64(9));
    // 1 to 8 add up to 36; with the two guest columns it would be 55.
    QCOMPARE(times->total, quint64(36));

    // A file that cannot be opened gives an empty optional, which cpuLoadPercent() turns into -1.
    QVERIFY(!kova::platform::ProcStatCpuTimes(dir.filePath("missing")).read().has_value());
    // The running system's own statistics are readable.
    QVERIFY(kova::platform::ProcStatCpuTimes().read().has_value());
}

QTEST_GUILESS_MAIN(CpuTimesTest)
#include "tst_cputimes.moc"
