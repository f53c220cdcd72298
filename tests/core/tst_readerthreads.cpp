// The main window's reader threads: readings reach the GUI thread queued, stopping
// wakes them at once, and the record-state reader polls the channels on show.
#include "core/CRecordStateReader.h"
#include "core/CSysInfoReader.h"

#include "platform/CpuTimes.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

using kova::platform::CpuTimes;

namespace {

// Processor times in a given order, then nothing.
class ScriptedCpuTimes : public kova::platform::CpuTimesSource
{
public:
    explicit ScriptedCpuTimes(QVector<std::optional<CpuTimes>> samples,
                              std::atomic<int>* reads = nullptr)
        : m_samples(std::move(samples)), m_reads(reads)
    {
    }
    std::optional<CpuTimes> read() override
    {
        if (m_reads)
            ++*m_reads;
        return m_next < m_samples.size() ? m_samples.at(m_next++) : std::nullopt;
    }

private:
    QVector<std::optional<CpuTimes>> m_samples;
    int m_next = 0;
    std::atomic<int>* m_reads = nullptr;
};

constexpr int kHour = 3600 * 1000;

} // namespace

class ReaderThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    void cpuReadingsArriveOnTheGuiThread();
    void stopWakesASleepingReader();
    void pollChannels_data();
    void pollChannels();
    void recordStateReaderFollowsTheLayout();
    void recordStateReaderPassesOnFirstAnswersAndChanges();
    void deletingTheParentStopsTheReaders();
};

void ReaderThreadsTest::cpuReadingsArriveOnTheGuiThread()
{
    CSysInfoReader reader(std::make_unique<ScriptedCpuTimes>(QVector<std::optional<CpuTimes>>{
                              CpuTimes{0, 0}, CpuTimes{25, 100},      // 75 %
                              CpuTimes{100, 100}, CpuTimes{100, 100}, // no time passed
                              std::nullopt, CpuTimes{1, 2}}),         // no first sample
                          5, 5);
    QVector<int> readings;
    bool allOnGuiThread = true;
    // Readings still queued when the test ends go with the receiver.
    QObject receiver;
    connect(&reader, &CSysInfoReader::cpuPercent, &receiver, [&](int percent) {
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == thread();
        readings << percent;
    });
    reader.startReading();
    QTRY_VERIFY(readings.size() >= 3);
    reader.stopReading();
    QVERIFY(!reader.isRunning());
    QVERIFY(allOnGuiThread);
    QCOMPARE(readings.mid(0, 3), (QVector<int>{75, -1, -1}));
}

void ReaderThreadsTest::stopWakesASleepingReader()
{
    // Pauses of an hour: stopping must not wait for them (a hang fails the test by its
    // time-out).
    std::atomic<int> cpuReads{0};
    CSysInfoReader cpu(
        std::make_unique<ScriptedCpuTimes>(QVector<std::optional<CpuTimes>>{}, &cpuReads), kHour,
        kHour);
    std::atomic<int> polls{0};
    CRecordStateReader record(
        [&polls](int) {
            ++polls;
            return 0;
        },
        kHour);

    cpu.startReading();
    record.startReading();
    QTRY_VERIFY(cpuReads.load() == 1 && polls.load() == 4); // both asleep now
    record.stopReading();
    cpu.stopReading();
    QVERIFY(cpu.isFinished());
    QVERIFY(record.isFinished());
    QCOMPARE(cpuReads.load(), 1); // woken in the gap between the samples: no second read

    // A stopped reader starts again.
    cpu.startReading();
    QTRY_COMPARE(cpuReads.load(), 2);
    cpu.stopReading();
}

void ReaderThreadsTest::pollChannels_data()
{
    QTest::addColumn<bool>("roundRobin");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QVector<int>>("channels");

    QTest::newRow("4 windows") << false << 4 << QVector<int>{0, 1, 2, 3};
    QVector<int> all;
    for (int c = 0; c < 36; ++c)
        all << c;
    QTest::newRow("36 windows") << false << 36 << all;
    QTest::newRow("round robin over one window: still 36..39")
        << true << 4 << QVector<int>{36, 37, 38, 39};
    QTest::newRow("round robin with a 36-window layout")
        << true << 36 << QVector<int>{36, 37, 38, 39};
}

void ReaderThreadsTest::pollChannels()
{
    QFETCH(bool, roundRobin);
    QFETCH(int, windows);
    QTEST(recordPollChannels(roundRobin, windows), "channels");
}

void ReaderThreadsTest::recordStateReaderFollowsTheLayout()
{
    QMutex mutex;
    QVector<int> polled;
    CRecordStateReader reader(
        [&](int channel) {
            QMutexLocker locker(&mutex);
            polled << channel;
            return 0;
        },
        5);
    QSignalSpy changes(&reader, &CRecordStateReader::changeRecordState);
    const auto lastPoll = [&](int size) {
        QMutexLocker locker(&mutex);
        return polled.size() >= size ? polled.mid(polled.size() - size) : QVector<int>();
    };

    reader.setWindowCount(9);
    reader.startReading();
    QTRY_COMPARE(lastPoll(9), (QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    reader.setRoundRobinRunning(true);
    QTRY_COMPARE(lastPoll(5), (QVector<int>{39, 36, 37, 38, 39}));
    reader.stopReading();
}

void ReaderThreadsTest::recordStateReaderPassesOnFirstAnswersAndChanges()
{
    QMutex mutex;
    QVector<int> recording(40, 0);
    recording[1] = 1;
    CRecordStateReader reader(
        [&](int channel) {
            QMutexLocker locker(&mutex);
            return recording.value(channel);
        },
        5);
    // Changes come from the reader's thread, queued to this one.
    QVector<QPair<int, bool>> changes;
    QObject receiver;
    connect(&reader, &CRecordStateReader::changeRecordState, &receiver,
            [&](int channel, bool recording) {
                changes.append({channel, recording});
            });
    const auto passedOn = [&] {
        QStringList out;
        for (const QPair<int, bool>& c : changes)
            out << QStringLiteral("%1:%2").arg(c.first).arg(c.second ? 1 : 0);
        return out.join(QLatin1Char(' '));
    };

    reader.setWindowCount(4);
    reader.startReading();
    // Every shown channel's state once, recording or not (a button may show either).
    QTRY_COMPARE(passedOn(), QStringLiteral("0:0 1:1 2:0 3:0"));
    // Ten more polls (one every 5 ms) that must pass on nothing.
    QTest::qWait(50);
    QCOMPARE(changes.count(), 4); // unchanged answers are not repeated
    {
        QMutexLocker locker(&mutex);
        recording[2] = 1;
        recording[1] = 0;
    }
    // Both changes, in whichever order the reader's round met them.
    const auto laterChanges = [&] {
        QStringList later = passedOn().split(QLatin1Char(' ')).mid(4);
        later.sort();
        return later.join(QLatin1Char(' '));
    };
    QTRY_COMPARE(laterChanges(), QStringLiteral("1:0 2:1"));
    QCOMPARE(passedOn().left(15), QStringLiteral("0:0 1:1 2:0 3:0"));
    // A new layout shows every channel's state again.
    changes.clear();
    reader.setWindowCount(6);
    QTRY_COMPARE(passedOn(), QStringLiteral("0:0 1:0 2:1 3:0 4:0 5:0"));
    reader.stopReading();
}

void ReaderThreadsTest::deletingTheParentStopsTheReaders()
{
    auto* owner = new QObject;
    std::atomic<int> polls{0};
    auto* record = new CRecordStateReader(
        [&polls](int) {
            ++polls;
            return 0;
        },
        kHour, owner);
    auto* cpu =
        new CSysInfoReader(std::make_unique<ScriptedCpuTimes>(QVector<std::optional<CpuTimes>>{}),
                           kHour, kHour, owner);
    record->startReading();
    cpu->startReading();
    QTRY_VERIFY(polls.load() > 0);
    delete owner; // waits for both threads
    QVERIFY(polls.load() > 0);
}

QTEST_GUILESS_MAIN(ReaderThreadsTest)
#include "tst_readerthreads.moc"
