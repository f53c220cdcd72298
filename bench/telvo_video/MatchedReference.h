// The live-video benchmark's reference: a bare program's way of showing the
// same streams, with nothing but decoding and scaling. Each stream has a
// decoder of its own, set up as the library sets up its decoders (one thread,
// low delay, fast flag); its frames come at the stream's frame rate at the
// moments the emulator sent them to the client, and each picture is scaled in the library's
// two passes (to the window's size in YUV 4:2:0, then to BGRA, both at the
// padded size and with the library's filter) into one of four images, as the
// library does. The streams are shared among as many threads as the library
// has decode workers, a stream always on the same thread. Of frames that are
// due together on one stream only the newest picture is scaled, as the
// library scales only the newest of a window's queue. Its decoding and
// scaling are timed as the library times them (one picture in eight, at
// random). No network, no windows, no GUI.
#pragma once

#include <QByteArray>
#include <QSize>

#include <cstdint>
#include <vector>

struct ReferenceStream
{
    std::vector<QByteArray> units; // the clip's access units, played from the first, looped
    uint64_t frames = 0;           // how many to play
    int64_t phaseUs = 0;           // when the first is due, after the start
    int64_t intervalUs = 40000;    // from one frame to the next
    QSize size;                    // the window's size
    int window = 0;                // the thread it runs on, as the library's workers are chosen
};

struct ReferenceFigures
{
    double wallSeconds = 0;   // from the first frame due to the last picture
    double cpuSeconds = 0;    // all its threads, from the first frame due on
    double decodeSeconds = 0; // ... of which decoding
    double scaleSeconds = 0;  // ... and scaling
    uint64_t decoded = 0;     // pictures
    uint64_t scaled = 0;
    double wakeUps = 0; // its threads' voluntary switches (rests ended)
    bool ok = false;
};

// Plays the streams on `threads` threads, paced; returns when all were played.
ReferenceFigures runMatchedReference(const std::vector<ReferenceStream>& streams, int threads);
