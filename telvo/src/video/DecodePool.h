// The decode workers: a few threads that decode, scale and deliver the
// windows' pictures. A window is always handled by the same worker (its
// decoder and scaler stay in that core's caches, and its jobs keep their
// order); other work (writing a captured picture, reading a firmware file)
// goes to the workers in turn. A worker that ran out of jobs calls the
// pool's rest hook before it sleeps: work a burst of jobs left half done
// (pictures not yet sent to the display server) is finished there once,
// not after every job; and while another worker is in the middle of a
// window's job, it leaves the hook to that one, which calls it when it runs
// out in turn (both workers' pictures then go out in one send).
//
// The network thread hands over what one wake-up brought in one go: while a
// WakeBatch lives on a thread, the jobs it posts wake their workers when the
// batch ends, each worker once.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace telvo {

class DecodePool
{
public:
    // beforeRest (may be empty) runs on a worker after its last queued job,
    // before it waits for more.
    explicit DecodePool(int threads, std::function<void()> beforeRest = {});
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // Runs job on a worker; dropped once the pool stops.
    void post(std::function<void()> job);
    // Runs job on the worker of `affinity` (a window): the same key always
    // goes to the same worker.
    void post(int affinity, std::function<void()> job);
    // Ends the workers after the jobs queued so far.
    void stop();

    int threadCount() const { return static_cast<int>(m_workers.size()); }

    // Holds the wake-ups of the jobs the calling thread posts, to any pool,
    // until it goes (batches on one thread may nest). A pool outlives the
    // batches its jobs were posted in.
    class WakeBatch
    {
    public:
        WakeBatch();
        ~WakeBatch();
        WakeBatch(const WakeBatch&) = delete;
        WakeBatch& operator=(const WakeBatch&) = delete;
    };
    // The worker a key's jobs run on.
    static int workerFor(int affinity, int threads);
    static int defaultThreadCount();

private:
    struct Job
    {
        std::function<void()> run;
        bool window = false; // a window's decoding, as opposed to other work
    };
    struct Worker
    {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Job> jobs;
        bool stopping = false;
        std::thread thread;
    };
    void run(Worker& worker);
    void postTo(Worker& worker, Job job);

    const std::function<void()> m_beforeRest;
    std::atomic<int> m_inWindowJobs{0}; // workers in the middle of a window's job
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::mutex m_nextMutex;
    size_t m_next = 0;
    bool m_stopped = false;
};

} // namespace telvo
