// The decode workers: a few threads that decode, scale and deliver the
// windows' pictures. A window is handled by one worker at a time; other
// work (writing a captured picture) goes through the same queue.
#ifndef TELVO_DECODE_POOL_H
#define TELVO_DECODE_POOL_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace telvo {

class DecodePool
{
public:
    explicit DecodePool(int threads);
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    // Runs job on a worker; dropped once the pool stops.
    void post(std::function<void()> job);
    // Ends the workers after the jobs queued so far.
    void stop();

    static int defaultThreadCount();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    bool m_stopping = false;
};

} // namespace telvo

#endif
