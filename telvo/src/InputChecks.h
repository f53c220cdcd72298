// Checks of what callers and peers hand the library: names that become
// folder names, device keys that become addresses, times a device must keep
// and the LAN records of a search. Each answers only "acceptable or not".
#pragma once

#include "telvo/wire/WireMessages.h"

#include <cstdint>
#include <string>

namespace telvo {

// A dotted IPv4 address ("a.b.c.d").
bool isIpv4Address(const std::string& s);

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates
// or code points over U+10FFFF.
bool isValidUtf8(const std::string& s);

// The text with every byte that is not part of well-formed UTF-8 replaced by
// U+FFFD (texts from devices, which the interface promises as UTF-8).
std::string validUtf8(const std::string& s);

// A device's name as the library keeps and reports it: every control
// character (C0, DEL and, in UTF-8, C1) replaced by a space, the rest as it
// is. Lists, logs and files show a device's name as one line of text.
std::string plainDeviceName(const std::string& name);

// A local user's name: UTF-8 without control characters (C0, DEL, C1) or
// characters that change the direction of text, without spaces at either
// end, not "." or "..", no "/" or "\" (it names the user's folder), 1 to
// maxBytes bytes.
bool isValidUserName(const std::string& name, size_t maxBytes);

// A folder the library is to write to (record or capture folder): an
// absolute path of UTF-8 without control characters, no "." or ".." part,
// and not in the system's device, process or kernel file systems (/dev,
// /proc, /sys).
bool isAcceptableFolderPath(const std::string& path);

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
// and a TCP port in 1-65535. The serial and the MAC name the row and the device
// added from it: each fits its field of the LAN record whole and holds no
// control character.
bool isValidLanIdentity(const kova::wire::DeviceIdentity& identity);

} // namespace telvo
