// Bounded text handling for the fixed character arrays of the records.
#pragma once

#include <cstddef>
#include <string>

namespace telvo {

// Copies src into dst[capacity]: cut on a UTF-8 character boundary so that it
// fits with its terminator, the rest of the array zeroed.
void copyText(char* dst, size_t capacity, const std::string& src);

template <size_t N> void copyText(char (&dst)[N], const std::string& src)
{
    copyText(dst, N, src);
}

// Reads a text field that may lack its terminator: at most capacity bytes.
std::string readText(const char* src, size_t capacity);

template <size_t N> std::string readText(const char (&src)[N])
{
    return readText(src, N);
}

// Whether two texts are equal when ASCII letters are compared without case
// (serial numbers, MAC addresses).
bool equalIgnoringCase(const std::string& a, const std::string& b);

// A caller's C string, NULL read as empty.
inline std::string fromC(const char* s)
{
    return s ? std::string(s) : std::string();
}

// Length of the longest prefix of s, at most maxBytes, that ends on a UTF-8
// character boundary.
size_t utf8Prefix(const std::string& s, size_t maxBytes);

} // namespace telvo
