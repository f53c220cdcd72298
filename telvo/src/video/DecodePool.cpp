/*
 * Runs posted jobs on a fixed set of threads, each with a queue, mutex and condition variable of
 * its own. Both post() overloads choose a worker, by turn or by key, and end in postTo(), which
 * queues the job and either wakes the worker or leaves that to the thread's outermost WakeBatch.
 * run() takes jobs first in, first out, and stop() lets the queues drain before joining.
 */
#include "DecodePool.h"

#include <algorithm>
#include <pthread.h>

namespace telvo {

namespace {

// The wake-ups the calling thread holds back (WakeBatch): the workers to
// wake once the outermost batch ends.
struct HeldWakeUps
{
    int depth = 0;
    std::vector<std::condition_variable*> workers;
};
thread_local HeldWakeUps t_held;

} // namespace

DecodePool::WakeBatch::WakeBatch()
{
    ++t_held.depth;
}

DecodePool::WakeBatch::~WakeBatch()
{
    if (--t_held.depth > 0)
        return;
    for (std::condition_variable* wake : t_held.workers)
        wake->notify_one();
    t_held.workers.clear();
}

DecodePool::DecodePool(int threads, std::function<void()> beforeRest)
    : m_beforeRest(std::move(beforeRest))
{
    // At least one worker, so that the modulo in post() never divides by zero.
    for (int i = 0; i < std::max(1, threads); ++i)
        m_workers.push_back(std::make_unique<Worker>());
    for (auto& worker : m_workers) {
        Worker* w = worker.get();
        w->thread = std::thread([this, w] { run(*w); });
    }
}

DecodePool::~DecodePool()
{
    stop();
}

int DecodePool::defaultThreadCount()
{
    // A quarter of the cores, kept within 2 to 4: 12 gives 3, 4 gives 2, 32 gives 4, and an
    // unknown count (0) gives 2.
    const unsigned n = std::thread::hardware_concurrency();
    // Few threads: each decodes many windows in turn; more threads than
    // needed only cost CPU time in contention (and caches).
    return static_cast<int>(std::clamp(n == 0 ? 2u : n / 4, 2u, 4u));
}

int DecodePool::workerFor(int affinity, int threads)
{
    if (threads <= 0)
        return 0;
    // The remainder keeps the sign of the left operand: -1 % 4 is -1, which becomes worker 3.
    const int r = affinity % threads;
    return r < 0 ? r + threads : r;
}

void DecodePool::post(std::function<void()> job)
{
    size_t next = 0;
    {
        std::lock_guard<std::mutex> lock(m_nextMutex);
        next = m_next++ % m_workers.size();
    }
    postTo(*m_workers[next], Job{std::move(job), false});
}

void DecodePool::post(int affinity, std::function<void()> job)
{
    postTo(*m_workers[size_t(workerFor(affinity, threadCount()))], Job{std::move(job), true});
}

void DecodePool::postTo(Worker& worker, Job job)
{
    {
        std::lock_guard<std::mutex> lock(worker.mutex);
        if (worker.stopping)
            return;
        worker.jobs.push_back(std::move(job));
    }
    if (t_held.depth == 0) {
        worker.wake.notify_one();
        return;
    }
    // A held worker is listed once, however many jobs it was given.
    if (std::find(t_held.workers.begin(), t_held.workers.end(), &worker.wake) ==
        t_held.workers.end())
        t_held.workers.push_back(&worker.wake);
}

void DecodePool::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_nextMutex);
        if (m_stopped)
            return;
        m_stopped = true;
    }
    for (auto& worker : m_workers) {
        {
            std::lock_guard<std::mutex> lock(worker->mutex);
            worker->stopping = true;
        }
        worker->wake.notify_all();
    }
    for (auto& worker : m_workers) {
        if (worker->thread.joinable())
            worker->thread.join();
    }
}

void DecodePool::run(Worker& worker)
{
    pthread_setname_np(pthread_self(), "telvo-decode");
    bool restDue = false; // jobs ran since the hook last did
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(worker.mutex);
            // Another worker in a window's job calls the hook when it runs out.
            if (restDue && worker.jobs.empty() && m_beforeRest && m_inWindowJobs.load() == 0) {
                // Unlocked so that other threads can queue jobs while the hook runs; the wait
                // below checks the queue first, so such a job is not missed.
                lock.unlock();
                m_beforeRest();
                lock.lock();
            }
            restDue = false;
            worker.wake.wait(lock, [&] { return worker.stopping || !worker.jobs.empty(); });
            // After the wait the queue is empty only when stopping, so queued jobs still run
            // first.
            if (worker.jobs.empty())
                return;
            job = std::move(worker.jobs.front());
            worker.jobs.pop_front();
            if (job.window)
                ++m_inWindowJobs;
        }
        job.run();
        if (job.window)
            --m_inWindowJobs;
        restDue = true;
    }
}

} // namespace telvo
