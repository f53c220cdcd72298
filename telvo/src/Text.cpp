/*
 * Moves text between std::string and fixed char arrays within their bounds, and compares text
 * without case.
 */
#include "Text.h"

#include <cctype>
#include <cstring>

namespace telvo {

size_t utf8Prefix(const std::string& s, size_t maxBytes)
{
    if (s.size() <= maxBytes)
        return s.size();
    // s[n] is the first byte left out. For "abc€" (6 bytes) and maxBytes 4, s[4] is a continuation
    // byte, so n drops to 3 and "abc" remains.
    size_t n = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so no character is split.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

void copyText(char* dst, size_t capacity, const std::string& src)
{
    if (!dst || capacity == 0)
        return;
    // One byte is kept for the terminator; a capacity of 0 would wrap around here, hence the
    // return above.
    const size_t n = utf8Prefix(src, capacity - 1);
    std::memcpy(dst, src.data(), n);
    std::memset(dst + n, 0, capacity - n);
}

std::string readText(const char* src, size_t capacity)
{
    if (!src)
        return std::string();
    size_t n = 0;
    while (n < capacity && src[n] != '\0')
        ++n;
    return std::string(src, n);
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace telvo
