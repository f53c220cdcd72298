#include "DecodePool.h"

#include <algorithm>
#include <pthread.h>

namespace telvo {

DecodePool::DecodePool(int threads)
{
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { run(); });
}

DecodePool::~DecodePool()
{
    stop();
}

int DecodePool::defaultThreadCount()
{
    const unsigned n = std::thread::hardware_concurrency();
    // Few threads: each decodes many windows in turn; more threads than
    // needed only cost CPU time in contention (and caches).
    return static_cast<int>(std::clamp(n == 0 ? 2u : n / 4, 2u, 4u));
}

void DecodePool::post(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DecodePool::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping && m_threads.empty())
            return;
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) {
        if (t.joinable())
            t.join();
    }
    m_threads.clear();
}

void DecodePool::run()
{
    pthread_setname_np(pthread_self(), "telvo-decode");
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

} // namespace telvo
