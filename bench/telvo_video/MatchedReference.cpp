/*
 * Plays H.264 streams directly through libavcodec and libswscale at the pace their specs set, and
 * measures the CPU time this takes as a reference. runMatchedReference opens one Stream for each
 * spec that has something to play, assigns it to a thread and gives all threads the same start
 * time. Each thread sleeps until a frame is due, decodes what has fallen due and scales only the
 * newest picture. A stream belongs to one thread and each thread fills its own figures, so there
 * are no locks; the totals are added up after the joins.
 */
#include "MatchedReference.h"

#include "DecodePool.h"
#include "FrameScaler.h"
#include "PlayStats.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <pthread.h>
#include <sys/resource.h>
#include <thread>

namespace {

int64_t nowNs(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The deadline is absolute, so a sleep interrupted by a signal is simply repeated without
// drifting, and a time already past returns at once.
void sleepUntil(int64_t monotonicNs)
{
    timespec t;
    t.tv_sec = time_t(monotonicNs / 1000000000);
    t.tv_nsec = long(monotonicNs % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

// Rounds a non-negative v up to a multiple of a: 1083 to a multiple of 8 is 1088, while 1088 stays
// as it is.
int alignUp(int v, int a)
{
    return (v + a - 1) / a * a;
}

// A block for libswscale to write, laid out as the library lays its own out: rows
// of `bytesPerRow` on kPixelAlignment boundaries, an even number of them, and
// kPixelSlack bytes behind for its vector stores.
struct Plane
{
    uint8_t* data = nullptr;
    int stride = 0;
};

// The caller owns the block and releases it with std::free. When the allocation fails the plane
// comes back with null data.
Plane allocatePlane(int bytesPerRow, int rows, int fill)
{
    Plane p;
    p.stride = alignUp(bytesPerRow, telvo::kPixelAlignment);
    const size_t bytes = size_t(p.stride) * size_t(alignUp(rows, 2)) + telvo::kPixelSlack;
    void* block = nullptr;
    if (posix_memalign(&block, telvo::kPixelAlignment, bytes) != 0)
        return {};
    // Filling the whole block also touches its memory now, which keeps first-use page faults out
    // of the measured run.
    std::memset(block, fill, bytes);
    p.data = static_cast<uint8_t*>(block);
    return p;
}

// Owns its decoder, packets, frames, scaling contexts and blocks, but only borrows the spec, which
// must outlive it.
struct Stream
{
    const ReferenceStream* spec = nullptr;
    AVCodecContext* decoder = nullptr;
    std::vector<AVPacket*> packets;
    AVFrame* scratch = nullptr;
    AVFrame* newest = nullptr;
    uint64_t next = 0; // the next frame to play
    // The two passes and their blocks.
    SwsContext* toYuv = nullptr;
    SwsContext* toRgb = nullptr;
    Plane yuv[3];
    Plane rgb[4];
    int nextImage = 0;
    telvo::CostSampler timing{1}; // the pictures timed, as the library picks them

    // Also runs for a stream whose open() stopped halfway: these free functions accept the null
    // pointers of whatever was not yet created.
    ~Stream()
    {
        for (AVPacket*& p : packets)
            av_packet_free(&p);
        avcodec_free_context(&decoder);
        av_frame_free(&scratch);
        av_frame_free(&newest);
        sws_freeContext(toYuv);
        sws_freeContext(toRgb);
        for (Plane& p : yuv)
            std::free(p.data);
        for (Plane& p : rgb)
            std::free(p.data);
    }

    bool open()
    {
        timing = telvo::CostSampler(uint32_t(spec->window) + 1);
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!decoder)
            return false;
        // With a single thread the decoding runs in the calling thread, so the thread CPU clock
        // read around decode() covers it.
        decoder->thread_count = 1;
        decoder->flags |= AV_CODEC_FLAG_LOW_DELAY;
        decoder->flags2 |= AV_CODEC_FLAG2_FAST;
        if (avcodec_open2(decoder, codec, nullptr) < 0)
            return false;
        scratch = av_frame_alloc();
        newest = av_frame_alloc();
        for (const QByteArray& unit : spec->units) {
            // The data is copied into a packet of libavcodec's own because the decoder may read
            // past the end of the data, and av_new_packet allocates the padding for that.
            AVPacket* p = av_packet_alloc();
            if (!p || av_new_packet(p, int(unit.size())) < 0)
                return false;
            std::memcpy(p->data, unit.constData(), size_t(unit.size()));
            packets.push_back(p);
        }
        // The blocks are padded beyond the picture: a width of 1366 becomes 1368 and a height of
        // 135 becomes 136. The first pass is set up for the unpadded size and the second reads the
        // padded one, so the extra columns and row start from the fill values given here.
        const int w = alignUp(spec->size.width(), 8), h = alignUp(spec->size.height(), 2);
        yuv[0] = allocatePlane(w, h, 16);
        yuv[1] = allocatePlane(w / 2, h / 2, 128);
        yuv[2] = allocatePlane(w / 2, h / 2, 128);
        for (Plane& p : rgb)
            p = allocatePlane(w * 4, h, 0);
        toRgb = sws_getContext(w, h, AV_PIX_FMT_YUV420P, w, h, AV_PIX_FMT_BGRA, SWS_FAST_BILINEAR,
                               nullptr, nullptr, nullptr);
        return scratch && newest && !packets.empty() && yuv[2].data && rgb[3].data && toRgb;
    }

    // Decodes one frame; the pictures it gave (the newest kept in `newest`).
    int decode(const AVPacket* packet)
    {
        avcodec_send_packet(decoder, packet);
        int pictures = 0;
        while (avcodec_receive_frame(decoder, scratch) == 0) {
            // av_frame_move_ref overwrites its destination without releasing it, so the previous
            // picture has to be unreferenced first or its buffers would leak.
            av_frame_unref(newest);
            av_frame_move_ref(newest, scratch);
            ++pictures;
        }
        return pictures;
    }

    bool scale()
    {
        // Created at the first picture, since the decoded size and pixel format are not known
        // before, and then reused.
        if (!toYuv)
            toYuv = sws_getContext(newest->width, newest->height, AVPixelFormat(newest->format),
                                   spec->size.width(), spec->size.height(), AV_PIX_FMT_YUV420P,
                                   SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
        if (!toYuv)
            return false;
        uint8_t* planes[4] = {yuv[0].data, yuv[1].data, yuv[2].data, nullptr};
        int strides[4] = {yuv[0].stride, yuv[1].stride, yuv[2].stride, 0};
        sws_scale(toYuv, newest->data, newest->linesize, 0, newest->height, planes, strides);
        Plane& out = rgb[nextImage];
        // Successive pictures go to different blocks in rotation: 0, 1, 2, 3, then 0 again.
        nextImage = (nextImage + 1) % 4;
        uint8_t* dst[4] = {out.data, nullptr, nullptr, nullptr};
        int dstStride[4] = {out.stride, 0, 0, 0};
        const int paddedHeight = alignUp(spec->size.height(), 2);
        return sws_scale(toRgb, planes, strides, 0, paddedHeight, dst, dstStride) > 0;
    }
};

// cpuNs is measured over the whole run, while decodeNs and scaleNs are estimates scaled up from
// the sampled calls.
struct ThreadFigures
{
    int64_t cpuNs = 0;
    int64_t decodeNs = 0;
    int64_t scaleNs = 0;
    int64_t endNs = 0;
    uint64_t decoded = 0;
    uint64_t scaled = 0;
    long wakeUps = 0;
};

// Counts how often the calling thread gave up the CPU by itself, as it does when it sleeps; play
// uses the difference as its number of wake-ups.
long voluntarySwitches()
{
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

constexpr int64_t kOneIn = telvo::CostSampler::kOneIn;

// Phase and interval are in microseconds. With a phase of 5,000 and an interval of 40,000, frame 3
// is due 125 ms after the start.
int64_t dueNs(const Stream& s, int64_t startNs)
{
    return startNs + (s.spec->phaseUs + int64_t(s.next) * s.spec->intervalUs) * 1000;
}

void play(const std::vector<Stream*>& streams, int64_t startNs, ThreadFigures* figures)
{
    pthread_setname_np(pthread_self(), "reference");
    sleepUntil(startNs);
    // The baselines are taken after the wait for the common start, so thread start-up is not
    // counted.
    const int64_t cpu0 = nowNs(CLOCK_THREAD_CPUTIME_ID);
    const long switches0 = voluntarySwitches();
    for (;;) {
        // The earliest due time among the unfinished streams; if it stays at INT64_MAX, all of
        // them have played their frames and the loop ends.
        int64_t due = INT64_MAX;
        for (const Stream* s : streams) {
            if (s->next < s->spec->frames)
                due = std::min(due, dueNs(*s, startNs));
        }
        if (due == INT64_MAX)
            break;
        sleepUntil(due);
        // Read once per pass, so a frame that falls due while the others are being decoded waits
        // for the next pass.
        const int64_t now = nowNs(CLOCK_MONOTONIC);
        for (Stream* s : streams) {
            int pictures = 0;
            // Late frames are all decoded, since later ones may refer to them, but only the last
            // picture is scaled. At 40 ms intervals, a thread that first wakes 100 ms late decodes
            // the frames due at 0, 40 and 80 ms and scales once.
            while (s->next < s->spec->frames && dueNs(*s, startNs) <= now) {
                // The units repeat when there are more frames than units: of 50 units, frame 119
                // plays unit 19.
                const AVPacket* packet = s->packets[s->next % s->packets.size()];
                const bool timed = s->timing.next();
                const int64_t t0 = timed ? nowNs(CLOCK_THREAD_CPUTIME_ID) : 0;
                pictures += s->decode(packet);
                if (timed)
                    figures->decodeNs += kOneIn * (nowNs(CLOCK_THREAD_CPUTIME_ID) - t0);
                ++s->next;
            }
            // Without a new picture, `newest` is still empty or holds one already scaled.
            if (pictures == 0)
                continue;
            figures->decoded += uint64_t(pictures);
            const bool timed = s->timing.next();
            const int64_t t0 = timed ? nowNs(CLOCK_THREAD_CPUTIME_ID) : 0;
            if (s->scale())
                ++figures->scaled;
            if (timed)
                figures->scaleNs += kOneIn * (nowNs(CLOCK_THREAD_CPUTIME_ID) - t0);
        }
    }
    figures->cpuNs = nowNs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
    figures->wakeUps = voluntarySwitches() - switches0;
    figures->endNs = nowNs(CLOCK_MONOTONIC);
}

} // namespace

ReferenceFigures runMatchedReference(const std::vector<ReferenceStream>& specs, int threads)
{
    ReferenceFigures result;
    threads = std::max(1, threads);
    std::vector<std::unique_ptr<Stream>> streams;
    std::vector<std::vector<Stream*>> byThread(static_cast<size_t>(threads));
    for (const ReferenceStream& spec : specs) {
        // A spec without units must be skipped, as play takes the frame number modulo their count.
        if (spec.frames == 0 || spec.units.empty())
            continue;
        auto s = std::make_unique<Stream>();
        s->spec = &spec;
        // No thread has been started yet, so returning is enough: the streams free themselves and
        // ok stays as it was.
        if (!s->open())
            return result;
        byThread[size_t(telvo::DecodePool::workerFor(spec.window, threads))].push_back(s.get());
        streams.push_back(std::move(s));
    }
    std::vector<ThreadFigures> figures(static_cast<size_t>(threads));
    // The threads are started before the first frame is due.
    const int64_t startNs = nowNs(CLOCK_MONOTONIC) + 50000000;
    std::vector<std::thread> workers;
    // std::thread copies its arguments, hence std::cref for the list. Both vectors have their
    // final size by now, so the references and pointers handed out stay valid until the joins.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(play, std::cref(byThread[size_t(t)]), startNs, &figures[size_t(t)]);
    for (std::thread& w : workers)
        w.join();
    // Wall time runs from the common start to the end of the last thread, while the CPU times are
    // sums over threads: four threads using 0.5 s each give 2 s.
    int64_t endNs = startNs;
    for (const ThreadFigures& f : figures) {
        result.cpuSeconds += f.cpuNs / 1e9;
        result.decodeSeconds += f.decodeNs / 1e9;
        result.scaleSeconds += f.scaleNs / 1e9;
        result.decoded += f.decoded;
        result.scaled += f.scaled;
        result.wakeUps += double(f.wakeUps);
        endNs = std::max(endNs, f.endNs);
    }
    result.wallSeconds = (endNs - startNs) / 1e9;
    result.ok = true;
    return result;
}
