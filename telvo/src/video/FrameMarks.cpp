#include "FrameMarks.h"

#include <cstring>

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

FrameMarkWalk walkFrameMarks(int64_t fileBytes, const ReadAt& readAt)
{
    FrameMarkWalk w;
    FrameMark mark{};
    uint32_t size = 0;
    w.marked = fileBytes >= int64_t(kFrameMarkSize) && readAt(0, mark.data(), mark.size()) &&
               parseFrameMark(mark.data(), &size);
    if (!w.marked) {
        w.wholeBytes = fileBytes;
        return w;
    }
    int64_t at = 0;
    for (;;) {
        if (at == fileBytes) {
            w.wholeBytes = at;
            break;
        }
        const bool markWhole =
            fileBytes - at >= int64_t(kFrameMarkSize) && readAt(at, mark.data(), mark.size());
        if (markWhole && !parseFrameMark(mark.data(), &size)) {
            // Damage inside the file rather than a cut end: nothing is cut off.
            w.wholeBytes = fileBytes;
            break;
        }
        const int64_t end = at + int64_t(kFrameMarkSize) + int64_t(size);
        if (!markWhole || end > fileBytes) {
            w.wholeBytes = at; // the last frame was cut short
            break;
        }
        ++w.frames;
        at = end;
    }
    return w;
}

} // namespace telvo
