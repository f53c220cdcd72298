#include "PlayStats.h"

#include <ctime>
#include <initializer_list>

namespace telvo {

void WindowCounters::reset()
{
    for (auto* c : {&videoPackets, &audioPackets, &packetsDropped, &framesDecoded,
                    &packetsSkippedHidden, &decodeErrors, &framesDelivered, &framesPresented,
                    &framesReplaced, &recordedFrames, &decodeCpuNs, &scaleCpuNs})
        c->store(0);
    lastVideoSentUs.store(0);
}

uint64_t threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
}

void PlayStats::recordLatency(int64_t microseconds)
{
    int64_t ms = microseconds / 1000;
    if (ms < 0)
        ms = 0;
    if (ms >= kLatencyBuckets)
        ms = kLatencyBuckets - 1;
    m_latency[ms].fetch_add(1, std::memory_order_relaxed);
}

void PlayStats::reset()
{
    for (auto& w : m_windows)
        w.reset();
    for (auto& b : m_latency)
        b.store(0);
    // After the counters: a packet stamped with the new epoch is always
    // counted as sent in the new counters.
    m_epoch.fetch_add(1);
}

} // namespace telvo
