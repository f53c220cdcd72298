#include "FrameMarks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace telvo {

namespace {

// Start code, NAL header (SEI), payload type 5 (unregistered user data),
// payload size 24: the 16-byte identifier and 8 hexadecimal digits.
constexpr uint8_t kMarkHead[] = {0x00, 0x00, 0x00, 0x01, 0x06, 0x05, 0x18};
// The identifier: no zero bytes, so no start code can appear inside a mark.
constexpr char kMarkId[] = "KOVA-rec-frame-1";
constexpr size_t kIdOffset = sizeof(kMarkHead);
constexpr size_t kSizeOffset = kIdOffset + 16;
constexpr uint8_t kRbspStop = 0x80;

static_assert(sizeof(kMarkHead) + 16 + 8 + 1 == kFrameMarkSize, "mark layout");
static_assert(sizeof(kMarkId) == 17, "identifier of 16 bytes");

} // namespace

FrameMark frameMark(uint32_t size)
{
    FrameMark mark{};
    std::memcpy(mark.data(), kMarkHead, sizeof(kMarkHead));
    std::memcpy(mark.data() + kIdOffset, kMarkId, 16);
    static const char kDigits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < 8; ++i)
        mark[kSizeOffset + i] = static_cast<uint8_t>(kDigits[(size >> (28 - 4 * i)) & 0xF]);
    mark[kFrameMarkSize - 1] = kRbspStop;
    return mark;
}

bool parseFrameMark(const uint8_t* mark, uint32_t* size)
{
    if (std::memcmp(mark, kMarkHead, sizeof(kMarkHead)) != 0 ||
        std::memcmp(mark + kIdOffset, kMarkId, 16) != 0 || mark[kFrameMarkSize - 1] != kRbspStop)
        return false;
    uint32_t value = 0;
    for (size_t i = 0; i < 8; ++i) {
        const uint8_t c = mark[kSizeOffset + i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    *size = value;
    return true;
}

namespace {

// Bytes looked at per read when searching for a mark.
constexpr size_t kSearchChunk = 64 * 1024;

// The n bytes (fewer than a mark's) are the beginning of a mark of some size.
bool beginsMark(const uint8_t* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const uint8_t b = bytes[i];
        bool fits;
        if (i < kIdOffset)
            fits = b == kMarkHead[i];
        else if (i < kSizeOffset)
            fits = b == static_cast<uint8_t>(kMarkId[i - kIdOffset]);
        else if (i < kFrameMarkSize - 1)
            fits = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F');
        else
            fits = b == kRbspStop;
        if (!fits)
            return false;
    }
    return true;
}

enum class MarkSearch { Found, None, Unreadable };

// Whether a whole mark begins somewhere in [from, fileBytes).
MarkSearch markWithin(int64_t from, int64_t fileBytes, const ReadAt& readAt)
{
    std::vector<uint8_t> chunk;
    for (int64_t at = from; fileBytes - at >= int64_t(kFrameMarkSize);) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(fileBytes - at, kSearchChunk));
        chunk.resize(n);
        if (!readAt(at, chunk.data(), n))
            return MarkSearch::Unreadable;
        uint32_t size = 0;
        for (size_t i = 0; i + kFrameMarkSize <= n; ++i) {
            if (chunk[i] == 0 && parseFrameMark(chunk.data() + i, &size))
                return MarkSearch::Found;
        }
        // The next chunk begins where a mark could still begin whole.
        at += static_cast<int64_t>(n - kFrameMarkSize + 1);
    }
    return MarkSearch::None;
}

// How many of the 8 hexadecimal digits of two sizes differ.
int differingDigits(uint64_t a, uint64_t b)
{
    int count = 0;
    for (int i = 0; i < 8; ++i)
        count += ((a >> (4 * i)) & 0xF) != ((b >> (4 * i)) & 0xF);
    // A difference beyond 32 bits: more than any one digit.
    return (a >> 32) != (b >> 32) ? 9 : count;
}

} // namespace

FrameMarkWalk walkFrameMarks(int64_t fileBytes, const ReadAt& readAt)
{
    FrameMarkWalk w;
    FrameMark mark{};
    uint32_t size = 0;
    w.marked = fileBytes >= int64_t(kFrameMarkSize) && readAt(0, mark.data(), mark.size()) &&
               parseFrameMark(mark.data(), &size);
    w.wholeBytes = fileBytes;
    if (!w.marked) {
        w.followedBytes = fileBytes;
        return w;
    }
    // Where the walk stops, and whether the bytes from there on are cut off.
    const auto stop = [&w](int64_t at, bool cut) {
        w.followedBytes = at;
        if (cut)
            w.wholeBytes = at;
        else
            w.damaged = true;
    };
    int64_t at = 0;
    for (;;) {
        const int64_t left = fileBytes - at;
        if (left == 0) {
            w.followedBytes = at;
            return w;
        }
        const size_t markBytes = static_cast<size_t>(std::min<int64_t>(left, kFrameMarkSize));
        if (!readAt(at, mark.data(), markBytes)) {
            stop(at, false); // nothing is cut on what cannot be read
            return w;
        }
        if (markBytes < kFrameMarkSize) {
            // A mark cut short, or the frame before it longer than its mark said.
            stop(at, beginsMark(mark.data(), markBytes));
            return w;
        }
        if (!parseFrameMark(mark.data(), &size)) {
            stop(at, false);
            return w;
        }
        const int64_t frameBytes = left - int64_t(kFrameMarkSize);
        if (int64_t(size) <= frameBytes) {
            ++w.frames;
            at += int64_t(kFrameMarkSize) + int64_t(size);
            continue;
        }
        // The frame runs past the file's end: cut short while it was written, or its
        // size damaged.
        const bool cut = frameBytes == 0 || (differingDigits(size, uint64_t(frameBytes)) > 1 &&
                                             markWithin(at + int64_t(kFrameMarkSize), fileBytes,
                                                        readAt) == MarkSearch::None);
        stop(at, cut);
        return w;
    }
}

} // namespace telvo
