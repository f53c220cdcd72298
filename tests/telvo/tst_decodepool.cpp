// The decode workers: a window's jobs always run on one worker, in the order
// they were posted, whatever else runs meanwhile; other jobs go to the
// workers in turn; stopping runs what was queued and drops what comes later;
// a worker calls the rest hook once it ran out of jobs, not after each job,
// and leaves it to another worker in the middle of a window's job; jobs
// posted in a wake batch wake a resting worker when the batch ends.
#include "DecodePool.h"

#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <map>
#include <set>
#include <thread>

using telvo::DecodePool;

class DecodePoolTest : public QObject
{
    Q_OBJECT

private slots:
    void windowStaysOnItsWorkerInOrder_data();
    void windowStaysOnItsWorkerInOrder();
    void otherJobsSpreadOverTheWorkers();
    void stopRunsQueuedJobsAndDropsLaterOnes();
    void restHookRunsOnceAfterEachBurst();
    void restHookWaitsForAWindowsJobElsewhere_data();
    void restHookWaitsForAWindowsJobElsewhere();
    void wakeBatchWakesWorkersAtItsEnd();
};

void DecodePoolTest::windowStaysOnItsWorkerInOrder_data()
{
    QTest::addColumn<int>("threads");
    QTest::addColumn<int>("windows");
    QTest::newRow("one worker") << 1 << 4;
    QTest::newRow("two workers, 40 windows") << 2 << 40;
    QTest::newRow("four workers, fewer windows") << 4 << 3;
}

void DecodePoolTest::windowStaysOnItsWorkerInOrder()
{
    QFETCH(int, threads);
    QFETCH(int, windows);
    std::mutex mutex;
    std::map<int, std::set<std::thread::id>> workersOf;
    std::map<int, std::vector<int>> orderOf;
    {
        DecodePool pool(threads);
        for (int job = 0; job < 50; ++job) {
            for (int w = 0; w < windows; ++w) {
                pool.post(w, [&, w, job] {
                    std::lock_guard<std::mutex> lock(mutex);
                    workersOf[w].insert(std::this_thread::get_id());
                    orderOf[w].push_back(job);
                });
            }
        }
        pool.stop();
    }
    std::set<std::thread::id> used;
    for (int w = 0; w < windows; ++w) {
        QCOMPARE(workersOf[w].size(), size_t(1));
        used.insert(*workersOf[w].begin());
        QCOMPARE(int(orderOf[w].size()), 50);
        QVERIFY(std::is_sorted(orderOf[w].begin(), orderOf[w].end()));
    }
    // The windows share out over the workers.
    QCOMPARE(int(used.size()), std::min(threads, windows));
}

void DecodePoolTest::otherJobsSpreadOverTheWorkers()
{
    std::mutex mutex;
    std::set<std::thread::id> used;
    DecodePool pool(3);
    for (int i = 0; i < 30; ++i) {
        pool.post([&] {
            std::lock_guard<std::mutex> lock(mutex);
            used.insert(std::this_thread::get_id());
        });
    }
    pool.stop();
    QCOMPARE(int(used.size()), 3);
}

void DecodePoolTest::stopRunsQueuedJobsAndDropsLaterOnes()
{
    std::atomic<int> ran{0};
    DecodePool pool(2);
    for (int i = 0; i < 20; ++i)
        pool.post(i, [&] { ++ran; });
    pool.stop();
    QCOMPARE(ran.load(), 20);
    pool.post(0, [&] { ++ran; });
    pool.post([&] { ++ran; });
    pool.stop();
    QCOMPARE(ran.load(), 20);
}

void DecodePoolTest::restHookRunsOnceAfterEachBurst()
{
    std::mutex mutex;
    std::condition_variable opened;
    bool gateOpen = false;
    std::vector<int> seen; // jobs by number, -1 for each call of the hook
    const auto note = [&](int what) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(what);
    };
    DecodePool pool(1, [&] { note(-1); });
    // The first job holds the worker until the burst is queued behind it.
    pool.post(0, [&] {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [&] { return gateOpen; });
        seen.push_back(0);
    });
    for (int job = 1; job <= 5; ++job)
        pool.post(0, [&, job] { note(job); });
    {
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
    }
    opened.notify_all();
    const auto seenSoFar = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    };
    QTRY_COMPARE(int(seenSoFar().size()), 7);
    QCOMPARE(seenSoFar(), (std::vector<int>{0, 1, 2, 3, 4, 5, -1}));

    // A later job is a burst of its own; stopping leaves nothing behind.
    pool.post(0, [&] { note(6); });
    pool.stop();
    QCOMPARE(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, -1, 6, -1}));
}

void DecodePoolTest::restHookWaitsForAWindowsJobElsewhere_data()
{
    QTest::addColumn<bool>("windowJob");
    QTest::newRow("the other worker decodes a window") << true;
    QTest::newRow("the other worker reads a file") << false;
}

void DecodePoolTest::restHookWaitsForAWindowsJobElsewhere()
{
    QFETCH(bool, windowJob);
    std::mutex mutex;
    std::condition_variable opened;
    bool started = false;
    bool gateOpen = false;
    std::vector<int> seen; // 1 the quick job, 2 the long one, -1 each call of the hook
    const auto note = [&](int what) {
        std::lock_guard<std::mutex> lock(mutex);
        seen.push_back(what);
    };
    const auto seenSoFar = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    };
    DecodePool pool(2, [&] { note(-1); });
    // Worker 1 is held in its job; worker 0 runs a window's job and rests.
    const std::function<void()> held = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        started = true;
        opened.notify_all();
        opened.wait(lock, [&] { return gateOpen; });
        seen.push_back(2);
    };
    if (windowJob) {
        pool.post(1, held);
    } else {
        pool.post([] {}); // the next job in turn goes to worker 1
        QTRY_COMPARE(seenSoFar(), (std::vector<int>{-1}));
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.clear();
        }
        pool.post(held);
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [&] { return started; });
    }
    pool.post(0, [&] { note(1); });
    if (windowJob) {
        // The hook comes once, after the long job: both workers' work in one go.
        QTest::qWait(200);
        QCOMPARE(seenSoFar(), (std::vector<int>{1}));
    } else {
        QTRY_COMPARE(seenSoFar(), (std::vector<int>{1, -1}));
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        gateOpen = true;
    }
    opened.notify_all();
    pool.stop();
    const std::vector<int> expected =
        windowJob ? std::vector<int>{1, 2, -1} : std::vector<int>{1, -1, 2, -1};
    QCOMPARE(seen, expected);
}

void DecodePoolTest::wakeBatchWakesWorkersAtItsEnd()
{
    std::atomic<int> ran{0};
    DecodePool pool(2);
    // Both workers ran a job and rest.
    pool.post(0, [&] { ++ran; });
    pool.post(1, [&] { ++ran; });
    QTRY_COMPARE(ran.load(), 2);
    QTest::qWait(100);
    ran = 0;
    {
        DecodePool::WakeBatch batch;
        for (int w = 0; w < 4; ++w)
            pool.post(w, [&] { ++ran; });
        // The workers rest: nothing has woken them yet.
        QTest::qWait(200);
        QCOMPARE(ran.load(), 0);
    }
    QTRY_COMPARE(ran.load(), 4);
    // Outside a batch, a job wakes its worker at once.
    pool.post(0, [&] { ++ran; });
    QTRY_COMPARE(ran.load(), 5);
}

QTEST_APPLESS_MAIN(DecodePoolTest)
#include "tst_decodepool.moc"
