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
    // The decode worker's CPU time spent decoding, and scaling for the window:
    // estimates from the pictures a CostSampler picked.
    std::atomic<uint64_t> decodeCpuNs{0};
    std::atomic<uint64_t> scaleCpuNs{0};
    std::atomic<int> width{0}; // of the decoded picture
    std::atomic<int> height{0};
    std::atomic<int64_t> lastVideoSentUs{0}; // when the device sent the last video frame

    void reset();
};

// CPU time of the calling thread, in nanoseconds: a call into the kernel
// (about 1.5 us on a virtual machine).
uint64_t threadCpuNs();

// Which decodings and scalings are timed for the figures above: one in kOneIn,
// picked at random (a stream's pictures come in a cycle that a fixed step
// could keep meeting at the same point), each counted kOneIn times.
class CostSampler
{
public:
    static constexpr uint64_t kOneIn = 8;
    explicit CostSampler(uint32_t seed) : m_state(seed ? seed : 1) {}
    // Whether to time the next one.
    bool next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state % kOneIn == 0;
    }

private:
    uint32_t m_state; // xorshift32
};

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
