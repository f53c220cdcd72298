// Plays a record file written on this PC (H.264 Annex B at 25 frames per
// second, the first frame at the file's begin time) as a paced stream of
// access units: the frames of the recorded time gone by since the last step,
// from the first key frame at or after the start, at a speed (0x400 the
// recorded pace), until the file or the asked range ends.
#pragma once

#include "telvo/wire/WireCodec.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace telvo {

// Splits an H.264 Annex B byte stream into access units.
class AccessUnitSplitter
{
public:
    // Adds bytes; complete access units go to `unit` (data, size, key frame).
    using Unit = std::function<void(const uint8_t*, size_t, bool)>;
    void feed(const uint8_t* data, size_t size, const Unit& unit);
    // A frame is never larger than a message carries it (the recorder writes what it
    // received); a NAL unit or access unit beyond these is a damaged file's.
    static constexpr size_t kMaxNalBytes = kova::wire::kMaxPayload;
    static constexpr size_t kMaxUnitBytes = 2 * kova::wire::kMaxPayload;
    // The last access unit, at the end of the stream.
    void finish(const Unit& unit);

private:
    void takeNal(size_t begin, size_t end, const Unit& unit);
    std::vector<uint8_t> m_buffer; // bytes not yet split
    size_t m_searchedTo = 0;       // the buffer holds no further start code before this
    std::vector<uint8_t> m_unit;   // the access unit being gathered
    bool m_unitHasSlice = false;
    bool m_unitKey = false;
};

class LocalRecordSource
{
public:
    static constexpr int kFrameMs = 40;
    static constexpr size_t kReadChunk = 256 * 1024;

    LocalRecordSource(std::string path, int64_t fileBegin, int64_t from, int64_t to, int speed);
    ~LocalRecordSource();
    LocalRecordSource(const LocalRecordSource&) = delete;
    LocalRecordSource& operator=(const LocalRecordSource&) = delete;

    bool open();
    void setPaused(bool paused) { m_paused = paused; }
    void setSpeed(int speed) { m_speed = speed; }
    // Hands the frames due by nowMs to `frame` (data, size, key, recorded time in µs);
    // false once the file or the range has ended.
    using Frame = std::function<void(const uint8_t*, size_t, bool, int64_t)>;
    bool step(int64_t nowMs, const Frame& frame);
    // Recorded time reached, seconds since 1970.
    int64_t position() const { return m_positionMs / 1000; }

private:
    bool readMore();

    const std::string m_path;
    const int64_t m_fileBeginMs;
    const int64_t m_fromMs;
    const int64_t m_toMs;
    int m_speed;
    bool m_paused = false;
    std::FILE* m_file = nullptr;
    bool m_eof = false;
    AccessUnitSplitter m_splitter;
    struct Pending
    {
        std::vector<uint8_t> data;
        bool key;
    };
    std::vector<Pending> m_ready; // split, not yet handed on
    size_t m_readyPos = 0;
    int64_t m_frameIndex = 0; // of the next frame of the file
    int64_t m_positionMs = 0; // recorded time gone by
    int64_t m_lastStepMs = -1;
    bool m_started = false; // a key frame at or after the start was handed on
};

} // namespace telvo
