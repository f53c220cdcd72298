// The frame marks of record files written on this PC.
//
// Every access unit the recorder writes begins with a frame mark: an SEI NAL
// unit of unregistered user data (decoders pass it by) holding the library's
// identifier and, as 8 hexadecimal digits, the size of the rest of the access
// unit. A reader therefore knows where each frame ends, and a file cut short
// by a crash or a full disk is whole up to the end of its last whole frame.
// Files written before the marks have none; they count as whole.
//
// Plain C++ on bytes (no files, no Qt): RecordFiles reads files with it, and
// the fuzz target of recorded media (telvo/wire/fuzz) reads its input with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace telvo {

constexpr size_t kFrameMarkSize = 32;
using FrameMark = std::array<uint8_t, kFrameMarkSize>;

// The mark that goes in front of an access unit of `size` bytes (below 4 GiB).
FrameMark frameMark(uint32_t size);

// The frame size the kFrameMarkSize bytes at `mark` hold; false when they are no mark.
bool parseFrameMark(const uint8_t* mark, uint32_t* size);

// What the marks of a file of fileBytes bytes say.
struct FrameMarkWalk
{
    bool marked = false; // its frames carry marks
    int64_t frames = 0;  // whole frames (marked files)
    // Bytes up to the end of the last whole frame: fewer than the file's only
    // when its last frame was cut short.
    int64_t wholeBytes = 0;
};

// Reads `size` bytes at `offset` into `out`; false when they cannot be read.
using ReadAt = std::function<bool(int64_t offset, uint8_t* out, size_t size)>;

// Follows the marks of a file from its first byte. Damage inside the file (a
// whole mark that is none) cuts nothing off; a file whose first bytes are no
// mark is unmarked and whole.
FrameMarkWalk walkFrameMarks(int64_t fileBytes, const ReadAt& readAt);

} // namespace telvo
