// Benchmark: what a rest between pictures costs the decoder. One thread
// decodes the emulator's extra-stream clip (352x288, as the grid's windows
// play it) for 20 windows, each with a decoder of its own, the share of one
// decode worker with 40 windows on two workers. The same pictures are
// decoded in four patterns, taking turns over several rounds:
//   one window    one decoder, its pictures one after the other;
//   in a row      one picture after the other, no rest (as ffmpeg decodes a file);
//   paced         each picture at its own time, 2 ms apart (20 windows at 25
//                 pictures a second each): the thread rests between pictures,
//                 as a decode worker does when the pictures come one by one;
//   in bursts     the 20 windows' pictures one after the other every 40 ms,
//                 resting in between;
//   paced, spinning  as paced, but the thread waits for each picture's time
//                 by reading the clock instead of sleeping: it never rests,
//                 so this tells the cost of resting from the cost of the
//                 pacing itself (the spinning is not counted).
// Prints the thread's CPU time per picture of each pattern and its ratio to
// "in a row".
//
// Usage: bench_decode_rest [rounds (3)] [pictures per window and round (100)]
#include "ClipEncoder.h"
#include "MediaPacket.h"
#include "VideoDecoder.h"

#include <QGuiApplication>
#include <QTextStream>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kWindows = 20;
constexpr int64_t kFrameIntervalNs = 40000000; // 25 pictures a second

int64_t nowNs(clockid_t clock)
{
    timespec t;
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void spinUntil(int64_t monotonicNs)
{
    while (nowNs(CLOCK_MONOTONIC) < monotonicNs) {
    }
}

void sleepUntil(int64_t monotonicNs)
{
    timespec t;
    t.tv_sec = time_t(monotonicNs / 1000000000);
    t.tv_nsec = long(monotonicNs % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {
    }
}

enum class Pattern { OneWindow, InARow, Paced, InBursts, PacedSpinning };

// CPU microseconds per picture of decoding `pictures` pictures per window.
double decodeUs(const std::vector<telvo::MediaPacketPtr>& clip, int pictures, Pattern pattern)
{
    const int windows = pattern == Pattern::OneWindow ? 1 : kWindows;
    if (windows == 1)
        pictures *= kWindows;
    std::vector<std::unique_ptr<telvo::VideoDecoder>> decoders;
    for (int w = 0; w < windows; ++w)
        decoders.push_back(std::make_unique<telvo::VideoDecoder>());
    AVFrame* picture = av_frame_alloc();
    int64_t cpuNs = 0;
    int64_t decoded = 0;
    int64_t slot = nowNs(CLOCK_MONOTONIC);
    // Every window plays the clip from its key frame, looped.
    for (int i = 0; i < pictures; ++i) {
        for (int w = 0; w < windows; ++w) {
            if (pattern == Pattern::Paced || pattern == Pattern::PacedSpinning) {
                slot += kFrameIntervalNs / kWindows;
                if (pattern == Pattern::Paced)
                    sleepUntil(slot);
                else
                    spinUntil(slot);
            }
            const telvo::MediaPacket& packet = *clip[size_t(i) % clip.size()];
            const int64_t start = nowNs(CLOCK_THREAD_CPUTIME_ID);
            const int n = decoders[size_t(w)]->decode(packet, picture);
            cpuNs += nowNs(CLOCK_THREAD_CPUTIME_ID) - start;
            decoded += std::max(0, n);
        }
        if (pattern == Pattern::InBursts) {
            slot += kFrameIntervalNs;
            sleepUntil(slot);
        }
    }
    av_frame_free(&picture);
    return decoded ? cpuNs / 1e3 / double(decoded) : 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the clip encoder draws its pictures with QPainter
    av_log_set_level(AV_LOG_ERROR);
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(1);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int pictures = argc > 2 ? std::max(10, atoi(argv[2])) : 100;

    devsim::SceneSpec spec;
    spec.deviceName = QStringLiteral("bench");
    spec.stream = 1;
    spec.width = 352;
    spec.height = 288;
    devsim::EncodedClip encoded;
    QString error;
    if (!devsim::ClipEncoder::encode(spec, encoded, &error)) {
        out << "cannot encode the clip: " << error << "\n";
        return 1;
    }
    std::vector<telvo::MediaPacketPtr> clip;
    for (const devsim::ClipFrame& f : encoded.frames)
        clip.push_back(telvo::MediaPacket::copyOf(reinterpret_cast<const uint8_t*>(f.data.data()),
                                                  size_t(f.data.size()), f.key, 0, 0));
    out << kWindows << " windows of " << encoded.width << "x" << encoded.height << ", " << pictures
        << " pictures each, " << rounds << " rounds\n";

    const Pattern patterns[] = {Pattern::OneWindow, Pattern::InARow, Pattern::Paced,
                                Pattern::InBursts, Pattern::PacedSpinning};
    const char* names[] = {"one window, in a row", "in a row", "paced, 2 ms apart",
                           "in bursts of 20 every 40 ms", "paced, spinning instead of resting"};
    constexpr int kPatterns = 5;
    std::vector<double> us[kPatterns];
    for (int r = 0; r < rounds; ++r) {
        for (int p = 0; p < kPatterns; ++p)
            us[p].push_back(decodeUs(clip, pictures, patterns[p]));
        out << "round " << r + 1 << ":";
        for (int p = 0; p < kPatterns; ++p)
            out << " " << us[p].back();
        out << " us a picture\n";
        out.flush();
    }
    const double base = median(us[1]);
    out << "\nmedian CPU time per picture:\n";
    for (int p = 0; p < kPatterns; ++p)
        out << names[p] << ": " << median(us[p]) << " us, " << median(us[p]) / base << " x\n";
    return 0;
}
