#include "InputChecks.h"

#include <arpa/inet.h>
#include <cstdlib>

namespace telvo {

namespace {

bool hasControlCharacter(const std::string& s)
{
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7F)
            return true;
    }
    return false;
}

bool isDecimalPort(const std::string& s)
{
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
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int length = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<size_t>(length) > s.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static const uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(length);
    }
    return true;
}

bool isValidUserName(const std::string& name, size_t maxBytes)
{
    if (name.empty() || name.size() > maxBytes || name == "." || name == "..")
        return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    return !hasControlCharacter(name) && isValidUtf8(name);
}

bool isValidDeviceKey(const std::string& key)
{
    if (key.empty() || hasControlCharacter(key) || !isValidUtf8(key))
        return false;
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
    return seconds >= 0 && seconds <= int64_t(UINT32_MAX);
}

bool isValidLanIdentity(const kova::wire::DeviceIdentity& d)
{
    for (const std::string* text : {&d.serial, &d.mac, &d.name, &d.ip, &d.mask, &d.gateway}) {
        if (!isValidUtf8(*text))
            return false;
    }
    return !d.serial.empty() && isIpv4Address(d.ip) && d.tcpPort >= 1 && d.tcpPort <= 65535;
}

} // namespace telvo
