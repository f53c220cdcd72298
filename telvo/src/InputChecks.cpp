/*
 * Judges names, paths, keys, times and LAN records from outside, and cleans texts that are to be
 * kept rather than refused. Most text checks rest on decodeUtf8, which reads one code point at a
 * time and returns 0 for a bad sequence; each loop over it must handle that 0 or rule it out
 * beforehand, or it would not advance.
 */
#include "InputChecks.h"

#include "telvo/TelvoClient.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace telvo {

namespace {

bool hasControlCharacter(const std::string& s)
{
    // Read as unsigned: where char is signed, the bytes of non-ASCII letters would be negative and
    // count as below 0x20.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

// The code point of the UTF-8 sequence at s[i] and its length in bytes; 0 when
// the bytes there are no well-formed sequence (stray continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut short).
size_t decodeUtf8(const std::string& s, size_t i, uint32_t* cp)
{
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t length = 0;
    uint32_t value = 0;
    if (c < 0x80) {
        *cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2;
        value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        value = c & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which reads length - 1 further bytes.
    if (i + length > s.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80)
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 0x03 and becomes 0xC0 | 0x29 =
        // 0xE9.
        value = (value << 6) | (cc & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. C0 AF decodes to
    // 0x2F, below 0x80, and so cannot pass as a second spelling of "/".
    static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *cp = value;
    return length;
}

bool isC1Control(uint32_t cp)
{
    return cp >= 0x80 && cp <= 0x9F;
}

// Marks, embeddings, overrides and isolates that make text show in another
// order than it is stored.
bool isDirectionMark(uint32_t cp)
{
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

bool isSpace(uint32_t cp)
{
    // Includes U+200B and U+FEFF, which have no width: at the end of a name they would be
    // invisible.
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200B) ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
}

bool isDecimalPort(const std::string& s)
{
    // Five digits at most keep the value well within a long for strtol.
    if (s.empty() || s.size() > 5)
        return false;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
    }
    const long port = std::strtol(s.c_str(), nullptr, 10);
    return port >= 1 && port <= 65535;
}

bool onlyDigitsAndDots(const std::string& s)
{
    for (char c : s) {
        if ((c < '0' || c > '9') && c != '.')
            return false;
    }
    return true;
}

} // namespace

bool isIpv4Address(const std::string& s)
{
    in_addr a;
    return inet_pton(AF_INET, s.c_str(), &a) == 1;
}

bool isValidUtf8(const std::string& s)
{
    size_t i = 0;
    uint32_t cp = 0;
    while (i < s.size()) {
        const size_t length = decodeUtf8(s, i, &cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string validUtf8(const std::string& s)
{
    if (isValidUtf8(s))
        return s;
    static const char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD
    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    uint32_t cp = 0;
    while (i < s.size()) {
        const size_t length = decodeUtf8(s, i, &cp);
        if (length == 0) {
            out += kReplacement;
            // Moves on by one byte only, so a good character after a broken one survives: E2 82 41
            // gives two replacements and then "A".
            ++i;
        } else {
            out.append(s, i, length);
            i += length;
        }
    }
    return out;
}

std::string plainDeviceName(const std::string& name)
{
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    uint32_t cp = 0;
    while (i < name.size()) {
        const size_t length = decodeUtf8(name, i, &cp);
        // Bytes below 0x80 always decode, so a byte that fails here cannot be a C0 control or DEL
        // and is kept as it came.
        if (length == 0) {
            out += name[i]; // not UTF-8: no control character either
            ++i;
            continue;
        }
        if (cp < 0x20 || cp == 0x7F || isC1Control(cp))
            out += ' ';
        else
            out.append(name, i, length);
        i += length;
    }
    return out;
}

bool isValidUserName(const std::string& name, size_t maxBytes)
{
    if (name.empty() || name.size() > maxBytes || name == "." || name == "..")
        return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    if (hasControlCharacter(name) || !isValidUtf8(name))
        return false;
    std::vector<uint32_t> points;
    size_t i = 0;
    uint32_t cp = 0;
    while (i < name.size()) {
        // The length cannot be 0 because isValidUtf8 has passed the name. As the name is not empty
        // either, points holds at least one entry for front and back below.
        i += decodeUtf8(name, i, &cp);
        if (isC1Control(cp) || isDirectionMark(cp))
            return false;
        points.push_back(cp);
    }
    // "admin " beside "admin": names that differ only by spaces at the ends look alike.
    return !isSpace(points.front()) && !isSpace(points.back());
}

bool isAcceptableFolderPath(const std::string& path)
{
    if (path.empty() || path[0] != '/' || hasControlCharacter(path) || !isValidUtf8(path))
        return false;
    // Every part between slashes: "." and ".." would make the path another than it reads.
    size_t start = 1;
    // For "/a/.." the loop sees "a" and then "..", whose end is the end of the path; start then
    // passes the size and the loop stops.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        start = end + 1;
    }
    for (const char* system : {"/dev", "/proc", "/sys"}) {
        const size_t n = std::strlen(system);
        // The character after the match decides: "/dev" and "/dev/x" are refused, "/devices" is
        // not.
        if (path.compare(0, n, system) == 0 && (path.size() == n || path[n] == '/'))
            return false;
    }
    return true;
}

bool isValidDeviceKey(const std::string& key)
{
    if (key.empty() || hasControlCharacter(key) || !isValidUtf8(key))
        return false;
    // Tested before the colon, so that a MAC written with colons is not taken for an address with
    // a port.
    if (key.find('_') != std::string::npos)
        return key.front() != '_'; // serial_MAC: the serial is what finds the device
    const size_t colon = key.rfind(':');
    if (colon != std::string::npos)
        return isIpv4Address(key.substr(0, colon)) && isDecimalPort(key.substr(colon + 1));
    if (onlyDigitsAndDots(key))
        return isIpv4Address(key);
    return true; // a serial (cloud ID)
}

bool isValidLoginMode(int mode)
{
    return mode == 0 || mode == 1;
}

bool isValidDeviceTime(int64_t seconds)
{
    // 4294967295 is the last second accepted; the comparison is made in 64 bits, so larger values
    // do not wrap.
    return seconds >= 0 && seconds <= int64_t(UINT32_MAX);
}

namespace {

bool isKeyPart(const std::string& text, size_t fieldSize)
{
    // Strictly smaller, which leaves room for the terminating zero in the field.
    return text.size() < fieldSize && !hasControlCharacter(text);
}

} // namespace

bool isValidLanIdentity(const kova::wire::DeviceIdentity& d)
{
    // Name, mask and gateway need only be valid UTF-8; an empty one does not cost the device its
    // row.
    for (const std::string* text : {&d.serial, &d.mac, &d.name, &d.ip, &d.mask, &d.gateway}) {
        if (!isValidUtf8(*text))
            return false;
    }
    return !d.serial.empty() && isKeyPart(d.serial, sizeof(Telvo_LanDeviceInfo::serial)) &&
           isKeyPart(d.mac, sizeof(Telvo_LanDeviceInfo::mac)) && isIpv4Address(d.ip) &&
           d.tcpPort >= 1 && d.tcpPort <= 65535;
}

} // namespace telvo
