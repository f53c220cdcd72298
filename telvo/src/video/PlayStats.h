// Counters of the live video path, per play window, and the latency of shown
// pictures from the device's send time. Read through TelvoDebug.h by the
// tests and the benchmark; cheap enough to keep always on.
#pragma once

#include "telvo/TelvoClient.h"

#include <atomic>
#include <cstdint>

namespace telvo {

struct WindowCounters
{
    std::atomic<uint64_t> videoPackets{0};
    std::atomic<uint64_t> audioPackets{0};
    std::atomic<uint64_t> packetsDropped{0}; // the queue was full
    std::atomic<uint64_t> framesDecoded{0};
    std::atomic<uint64_t> packetsSkippedHidden{0}; // not decoded: the window was not shown
    std::atomic<uint64_t> decodeErrors{0};
    std::atomic<uint64_t> framesDelivered{0}; // handed to the window
    std::atomic<uint64_t> framesPresented{0}; // drawn by the window
    std::atomic<uint64_t> framesReplaced{0};  // a newer picture came before it was drawn
    std::atomic<uint64_t> recordedFrames{0};
    std::atomic<uint64_t> decodeCpuNs{0}; // the decode worker's CPU time spent decoding
    std::atomic<uint64_t> scaleCpuNs{0};  // ... and scaling for the window
    std::atomic<int> width{0};            // of the decoded picture
    std::atomic<int> height{0};

    void reset();
};

// CPU time of the calling thread, in nanoseconds.
uint64_t threadCpuNs();

class PlayStats
{
public:
    static constexpr int kLatencyBuckets = 2001; // 1 ms each; the last holds 2 s and more

    WindowCounters& window(int w) { return m_windows[w]; }
    static bool validWindow(int w) { return w >= 0 && w < TELVO_MAX_LIVE_WINDOWS; }
    void recordLatency(int64_t microseconds);
    uint64_t latencyBucket(int ms) const { return m_latency[ms].load(); }
    void reset();

    // Counted since the last reset: a picture whose packet came before it is
    // not counted as shown (nor its latency), so shown never exceeds sent.
    // Stamp a packet with epoch() when counting it as sent.
    uint64_t epoch() const { return m_epoch.load(std::memory_order_relaxed); }
    bool current(uint64_t epoch) const { return epoch == this->epoch(); }

private:
    WindowCounters m_windows[TELVO_MAX_LIVE_WINDOWS];
    std::atomic<uint64_t> m_latency[kLatencyBuckets]{};
    std::atomic<uint64_t> m_epoch{1};
};

} // namespace telvo
