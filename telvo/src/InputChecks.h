// Checks of what callers and peers hand the library: names that become
// folder names, device keys that become addresses, times a device must keep
// and the LAN records of a search. Each answers only "acceptable or not".
#ifndef TELVO_INPUT_CHECKS_H
#define TELVO_INPUT_CHECKS_H

#include "telvo/wire/WireMessages.h"

#include <cstdint>
#include <string>

namespace telvo {

// A dotted IPv4 address ("a.b.c.d").
bool isIpv4Address(const std::string& s);

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points over U+10FFFF.
bool isValidUtf8(const std::string& s);

// A local user's name: UTF-8 without control characters, not "." or "..",
// no "/" or "\" (it names the user's folder), 1 to maxBytes bytes.
bool isValidUserName(const std::string& name, size_t maxBytes);

// A device key: "a.b.c.d" or "a.b.c.d:port" (port 1-65535), a serial, or
// "serial_MAC". Refused: bad ports, dotted numbers that are no address,
// control characters and invalid UTF-8.
bool isValidDeviceKey(const std::string& key);

// The login modes of Telvo_Client_UserLogin: 0 log in, 1 check only.
bool isValidLoginMode(int mode);

// Seconds since 1970 that a device clock can hold: 1970 to 2106 (unsigned
// 32-bit seconds).
bool isValidDeviceTime(int64_t seconds);

// A LAN search answer worth a row: UTF-8 texts, a serial, an IPv4 address
// and a TCP port in 1-65535.
bool isValidLanIdentity(const kova::wire::DeviceIdentity& identity);

} // namespace telvo

#endif
