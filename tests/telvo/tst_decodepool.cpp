// The decode workers: a window's jobs always run on one worker, in the order
// they were posted, whatever else runs meanwhile; other jobs go to the
// workers in turn; stopping runs what was queued and drops what comes later.
#include "DecodePool.h"

#include <QtTest>

#include <atomic>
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

QTEST_APPLESS_MAIN(DecodePoolTest)
#include "tst_decodepool.moc"
