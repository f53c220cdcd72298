/*
 * Video packets queue up on the network thread and are decoded in batches by one pool worker,
 * which keeps a reference to the newest picture, scales it for the surface and delivers it. Queue,
 * settings and newest picture sit behind one mutex, which is held just to copy or swap; decoding,
 * scaling and calls into the surface run outside it. A generation number ties the two sides
 * together: it rises when a stream begins or ends or packets are dropped, and the worker then
 * resets its decoder, waits for a key frame and discards a picture made under the old number.
 * Packets pushed before beginStream are not queued.
 */
#include "WindowPlayer.h"

#include "DirectPresenter.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <utility>

namespace telvo {

WindowPlayer::WindowPlayer(int window, DecodePool& pool, PlayStats& stats, SizeReport onSize)
    : m_window(window), m_pool(pool), m_stats(stats), m_onSize(std::move(onSize)),
      m_scaler(PixelBuffers::heap(), DirectPresenter::instance()), m_work(av_frame_alloc()),
      m_timing(uint32_t(window) + 1)
{
}

// A running task holds a strong reference, so this cannot overlap decodeQueued; the last reference
// may be that task's, and then the frames are freed on the worker. av_frame_free accepts the null
// that m_newest holds when there is no picture.
WindowPlayer::~WindowPlayer()
{
    av_frame_free(&m_newest);
    av_frame_free(&m_work);
}

void WindowPlayer::setSurface(std::shared_ptr<SurfaceLink> surface)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_surface = std::move(surface);
}

// Leaves m_scheduled alone: a task posted earlier may still be pending, and it will take the new
// stream's packets or find the queue empty. Clearing the flag here could put two workers on one
// decoder.
void WindowPlayer::beginStream()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    m_queue.clear();
    m_queuedBytes = 0;
    m_streaming = true;
    m_hasPicture = false;
    av_frame_free(&m_newest);
}

void WindowPlayer::endStream()
{
    // The surface is copied under the lock and cleared after it is released, so the surface's own
    // work does not hold up pushVideo. A second call finds m_streaming false and returns without
    // raising the generation or clearing again.
    std::shared_ptr<SurfaceLink> surface;
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_streaming)
            return;
        m_streaming = false;
        ++m_generation;
        generation = m_generation;
        m_queue.clear();
        m_queuedBytes = 0;
        m_hasPicture = false;
        av_frame_free(&m_newest);
        surface = m_surface;
    }
    if (surface)
        surface->clear(generation);
}

bool WindowPlayer::streaming() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_streaming;
}

bool WindowPlayer::hasPicture() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hasPicture;
}

void WindowPlayer::setRegion(const DisplayRegion& region)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_region = region;
}

void WindowPlayer::setColor(const Telvo_ColorInfo& color)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_color = color;
}

AVFrame* WindowPlayer::newestPicture() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The clone shares the pixel buffers by reference count, so it stays valid after the worker
    // replaces m_newest or the stream ends.
    return m_newest ? av_frame_clone(m_newest) : nullptr;
}

void WindowPlayer::pushVideo(const MediaPacketPtr& packet)
{
    WindowCounters& counters = m_stats.window(m_window);
    const uint64_t statsEpoch = m_stats.epoch(); // before counting: see PlayStats::reset
    // Counted before the streaming check, so a packet that arrives outside a stream shows in the
    // statistics although it is not queued.
    counters.videoPackets.fetch_add(1, std::memory_order_relaxed);
    counters.lastVideoSentUs.store(packet->sentUs, std::memory_order_relaxed);
    bool schedule = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_streaming)
            return;
        bool dropped = false;
        // Makes room from the oldest end. With 8,000,000 bytes waiting, a packet of 500,000 would
        // pass the limit of 8,388,608, so the front goes. The test for an empty queue ends the
        // loop and lets a single packet above the byte limit through.
        while (!m_queue.empty() && (m_queue.size() >= kMaxQueuedPackets ||
                                    m_queuedBytes + packet->size() > kMaxQueuedBytes)) {
            m_queuedBytes -= m_queue.front().packet->size();
            m_queue.pop_front();
            counters.packetsDropped.fetch_add(1, std::memory_order_relaxed);
            dropped = true;
        }
        // The decoder must not go on from a gap: the worker sees the
        // generation change and waits for a key frame.
        if (dropped)
            ++m_generation;
        m_queue.push_back({packet, statsEpoch});
        m_queuedBytes += packet->size();
        // At most one task is outstanding. The worker clears the flag under this same lock when it
        // finds the queue empty, so a new packet is either seen by the running worker or posts a
        // new task; none is left stranded.
        if (!m_scheduled) {
            m_scheduled = true;
            schedule = true;
        }
    }
    if (schedule) {
        // The task holds a weak reference, so waiting in the pool does not keep a closed window's
        // player alive.
        std::weak_ptr<WindowPlayer> weak = weak_from_this();
        m_pool.post(m_window, [weak] {
            if (auto self = weak.lock())
                self->decodeQueued();
        });
    }
}

void WindowPlayer::decodeQueued()
{
    WindowCounters& counters = m_stats.window(m_window);
    for (;;) {
        std::deque<QueuedPacket> batch;
        uint64_t generation = 0;
        std::shared_ptr<SurfaceLink> surface;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_queue.empty()) {
                m_scheduled = false;
                return;
            }
            // Takes the whole queue in one swap, with the generation and surface that belong to
            // it, so the network thread can refill the queue while this batch is decoded.
            batch.swap(m_queue);
            m_queuedBytes = 0;
            generation = m_generation;
            surface = m_surface;
        }
        // m_decoderGeneration starts at 0 and m_generation at 1, so the first batch takes this
        // path too.
        if (generation != m_decoderGeneration) {
            m_decoder.reset();
            m_decoderGeneration = generation;
            m_needKeyFrame = true;
        }
        int decoded = 0;
        int64_t sentUs = 0;
        uint64_t statsEpoch = 0;
        for (const QueuedPacket& queued : batch) {
            const MediaPacketPtr& packet = queued.packet;
            // Asked for each packet, so a window hidden in the middle of a batch stops costing
            // decoding at once. The skipped packets leave a gap in the references, hence the wait
            // for a key frame.
            if (!surface || !surface->shown()) {
                counters.packetsSkippedHidden.fetch_add(1, std::memory_order_relaxed);
                m_progress.fetch_add(1, std::memory_order_relaxed);
                m_needKeyFrame = true;
                continue;
            }
            // Shares the counter of hidden packets but leaves m_progress still: the window is
            // shown and yet has no picture to bring.
            if (m_needKeyFrame && !packet->key) {
                counters.packetsSkippedHidden.fetch_add(1, std::memory_order_relaxed);
                continue;
            }
            if (m_needKeyFrame)
                m_decoder.reset();
            m_needKeyFrame = false;
            // Just some decodings are timed; their CPU time is multiplied by kOneIn to stand for
            // the untimed ones as well.
            const bool timed = m_timing.next();
            const uint64_t decodeStart = timed ? threadCpuNs() : 0;
            const int pictures = m_decoder.decode(*packet, m_work);
            if (timed)
                counters.decodeCpuNs.fetch_add(CostSampler::kOneIn * (threadCpuNs() - decodeStart),
                                               std::memory_order_relaxed);
            if (pictures < 0) {
                counters.decodeErrors.fetch_add(1, std::memory_order_relaxed);
                continue;
            }
            counters.framesDecoded.fetch_add(static_cast<uint64_t>(pictures),
                                             std::memory_order_relaxed);
            if (pictures > 0) {
                decoded += pictures;
                // Follows the last packet that gave a picture, which is the one m_work holds:
                // decode leaves m_work unchanged when a later packet gives none.
                sentUs = packet->sentUs;
                statsEpoch = queued.statsEpoch;
            }
        }
        if (decoded > 0) {
            // Only the newest picture of the batch is shown; the older ones
            // count as replaced.
            if (decoded > 1)
                counters.framesReplaced.fetch_add(static_cast<uint64_t>(decoded - 1),
                                                  std::memory_order_relaxed);
            showPicture(m_work, generation, sentUs, statsEpoch);
        }
    }
}

void WindowPlayer::showPicture(const AVFrame* picture, uint64_t generation, int64_t sentUs,
                               uint64_t statsEpoch)
{
    DisplayRegion region;
    Telvo_ColorInfo color;
    std::shared_ptr<SurfaceLink> surface;
    // Made and let go outside the lock the network thread takes for each packet.
    AVFrame* newest = av_frame_clone(picture);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked under the lock that endStream takes, so a picture finished too late cannot bring
        // back m_newest or m_hasPicture after they were cleared.
        if (generation != m_generation) {
            av_frame_free(&newest);
            return; // the stream changed meanwhile
        }
        std::swap(m_newest, newest);
        m_hasPicture = true;
        m_progress.fetch_add(1, std::memory_order_relaxed);
        region = m_region;
        color = m_color;
        surface = m_surface;
    }
    av_frame_free(&newest); // the one before
    WindowCounters& counters = m_stats.window(m_window);
    // The last size outlives a stream: a new stream of the same size is not reported again. The
    // callback runs without the lock, so it may call back into this player.
    if (picture->width != m_lastWidth || picture->height != m_lastHeight) {
        m_lastWidth = picture->width;
        m_lastHeight = picture->height;
        counters.width = picture->width;
        counters.height = picture->height;
        if (m_onSize)
            m_onSize(m_window, picture->width, picture->height);
    }
    if (!surface)
        return;
    const QSize size = surface->size();
    const bool timed = m_timing.next();
    const uint64_t scaleStart = timed ? threadCpuNs() : 0;
    const QImage shown = m_scaler.scale(picture, size.width(), size.height(), region, color);
    if (timed)
        counters.scaleCpuNs.fetch_add(CostSampler::kOneIn * (threadCpuNs() - scaleStart),
                                      std::memory_order_relaxed);
    // A null image is not delivered. The stream may have ended during scaling, so the generation
    // travels with the image.
    if (!shown.isNull())
        surface->deliver(shown, generation, sentUs, statsEpoch);
}

} // namespace telvo
