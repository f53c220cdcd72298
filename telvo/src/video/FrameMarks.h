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
    // Whole frames followed from the first (marked files): up to the file's end, up
    // to a frame cut short, or up to a damaged mark.
    int64_t frames = 0;
    // Bytes up to the end of the last frame followed.
    int64_t followedBytes = 0;
    // The bytes the file keeps: fewer than the file's only when its end is a frame
    // (or mark) cut short while it was written.
    int64_t wholeBytes = 0;
    // A mark inside the file is damaged: the frames after it are not followed, and
    // nothing is cut off.
    bool damaged = false;
};

// Reads `size` bytes at `offset` into `out`; false when they cannot be read.
using ReadAt = std::function<bool(int64_t offset, uint8_t* out, size_t size)>;

// Follows the marks of a file from its first byte. A file whose first bytes are no
// mark is unmarked and whole. The walk ends at the file's end, at damage (or bytes
// that cannot be read), or at an end cut short. Only the last cuts bytes off, and
// only when nothing after the last whole frame can be a frame: no further mark
// follows it, and what follows is the beginning of a mark, or a mark alone, or a
// mark whose size and the bytes left after it differ in more than one hexadecimal
// digit (a damaged byte of a size changes one digit). A damaged byte in any mark
// thus loses no frame after it.
FrameMarkWalk walkFrameMarks(int64_t fileBytes, const ReadAt& readAt);

} // namespace telvo
