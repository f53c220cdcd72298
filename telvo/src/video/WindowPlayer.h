// The decode side of one live play window. The network thread hands it the
// received video (pushVideo); a decode worker decodes it, keeps the newest
// picture for a capture, scales it to what the window shows and delivers it.
//
// The queue is bounded: when full, the oldest packet goes, and decoding then
// waits for the next key frame (a picture decoded without its references
// would be broken). A window that is not shown costs no decoding: its packets
// are counted and dropped, and decoding resumes at a key frame once it shows.
#pragma once

#include "DecodePool.h"
#include "FrameScaler.h"
#include "MediaPacket.h"
#include "PlayStats.h"
#include "SurfaceLink.h"
#include "VideoDecoder.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

struct AVFrame;

namespace telvo {

class WindowPlayer : public std::enable_shared_from_this<WindowPlayer>
{
public:
    static constexpr size_t kMaxQueuedPackets = 50; // two seconds at 25 frames per second
    // ... and at most this many bytes: a device sending huge frames cannot
    // make a window hold hundreds of megabytes.
    static constexpr size_t kMaxQueuedBytes = 8 * 1024 * 1024;

    // Reports the picture size of a stream when it changes (decode thread).
    using SizeReport = std::function<void(int window, int width, int height)>;

    WindowPlayer(int window, DecodePool& pool, PlayStats& stats, SizeReport onSize);
    ~WindowPlayer();

    int window() const { return m_window; }
    void setSurface(std::shared_ptr<SurfaceLink> surface);

    // Network thread: a stream begins, delivers, ends.
    void beginStream();
    void pushVideo(const MediaPacketPtr& packet);
    void endStream();
    bool streaming() const;
    // Whether a picture was decoded since the stream began.
    bool hasPicture() const;
    // Counts pictures decoded, and packets that were not decoded because the window
    // is not shown (nothing can be said of their pictures): a stream whose count
    // stands still brings no picture.
    uint64_t progress() const { return m_progress.load(std::memory_order_relaxed); }

    void setRegion(const DisplayRegion& region);
    void setColor(const Telvo_ColorInfo& color);

    // A new reference to the newest decoded picture (full size); null when
    // there is none. Free it with av_frame_free.
    AVFrame* newestPicture() const;

private:
    void decodeQueued(); // a decode worker
    void showPicture(const AVFrame* picture, uint64_t generation, int64_t sentUs,
                     uint64_t statsEpoch);

    struct QueuedPacket
    {
        MediaPacketPtr packet;
        uint64_t statsEpoch = 0; // when it was counted as sent
    };

    const int m_window;
    DecodePool& m_pool;
    PlayStats& m_stats;
    SizeReport m_onSize;

    mutable std::mutex m_mutex; // guards what follows
    std::shared_ptr<SurfaceLink> m_surface;
    std::deque<QueuedPacket> m_queue;
    size_t m_queuedBytes = 0;
    bool m_scheduled = false;
    bool m_streaming = false;
    uint64_t m_generation = 1;
    DisplayRegion m_region;
    Telvo_ColorInfo m_color{};
    AVFrame* m_newest = nullptr; // newest decoded picture of this generation
    bool m_hasPicture = false;
    std::atomic<uint64_t> m_progress{0};

    // The worker's own (one worker at a time).
    VideoDecoder m_decoder;
    FrameScaler m_scaler;
    AVFrame* m_work = nullptr;
    uint64_t m_decoderGeneration = 0;
    bool m_needKeyFrame = true;
    int m_lastWidth = 0;
    int m_lastHeight = 0;
    CostSampler m_timing; // which decodings and scalings are timed
};

} // namespace telvo
