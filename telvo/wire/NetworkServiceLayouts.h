// Layouts of the network service records that no dialog shows yet: UPnP (18),
// mobile service (17), NTP (14), alarm centre (21), Vantor platform (27),
// domain server (26), IP filter (11) and ARSP (15). Shared by their pages, the
// emulator's defaults and the tests.
#pragma once

#include "RecordView.h"

namespace kova::layout {

using wire::Field;

// Type 18: UPnP port mapping; the ports are what the router mapped (read-only).
namespace Upnp {
constexpr int32_t size = 16;
constexpr Field enabled = wire::u8(0);
constexpr Field mapped = wire::u8(1); // non-zero: the three ports are valid
constexpr Field httpPort = wire::u32(4);
constexpr Field tcpPort = wire::u32(8);
constexpr Field mobilePort = wire::u32(12);
} // namespace Upnp

// Type 17: the mobile-client service.
namespace Mobile {
constexpr int32_t size = 208;
constexpr Field enabled = wire::u8(0);
constexpr Field port = wire::i32(72);
} // namespace Mobile

// Type 14: time from an NTP server.
namespace Ntp {
constexpr int32_t size = 216;
constexpr Field enabled = wire::u8(0);
constexpr Field server = wire::text(4, 68); // dotted address as text
constexpr Field port = wire::i32(72);
constexpr Field intervalMinutes = wire::i32(208);
constexpr Field zone = wire::i32(212); // index into the page's 33 zones
constexpr int32_t zoneCount = 33;
} // namespace Ntp

// Type 21: alarm-centre servers, five entries, one per protocol; an entry
// named "NONE" is not in use.
namespace AlarmCenter {
constexpr int32_t size = 1380;
constexpr int32_t entries = 0;
constexpr int32_t entrySize = 276;
constexpr int32_t entryCount = 5;
// Within an entry.
constexpr Field enabled = wire::u8(0);
constexpr Field protocol = wire::text(1, 67); // read-only
constexpr Field server = wire::text(68, 68);
constexpr Field port = wire::i32(136);
constexpr Field alarmReport = wire::u8(272);
constexpr Field logReport = wire::u8(273);
} // namespace AlarmCenter

// Type 27: the Vantor platform, a main and an extra server.
namespace Vantor {
constexpr int32_t size = 140;
constexpr Field enabled = wire::u8(0);
constexpr Field mainServer = wire::text(1, 67);
constexpr Field mainPort = wire::i32(68);
constexpr Field extraServer = wire::text(72, 64);
constexpr Field extraPort = wire::i32(136);
constexpr int addressChars = 64; // what the address fields take
} // namespace Vantor

// Type 26: registration with a domain server.
namespace DomainServer {
constexpr int32_t size = 228;
constexpr Field enabled = wire::u8(0);
constexpr Field server = wire::text(8, 64);
constexpr Field port = wire::i32(72);
constexpr Field user = wire::text(76, 64);
constexpr Field password = wire::text(140, 64);
} // namespace DomainServer

// Type 11: the IP filter, a banned and a trust list of 64 addresses each; 0
// marks a free slot.
namespace IpFilter {
constexpr int32_t size = 516;
constexpr Field enabled = wire::u8(0);
constexpr int32_t slotCount = 64;
constexpr int32_t banned = 4;
constexpr int32_t trusted = 260;
constexpr Field bannedList = wire::bytes(banned, 4 * slotCount);
constexpr Field trustedList = wire::bytes(trusted, 4 * slotCount);
constexpr Field slot(int32_t list, int32_t i)
{
    return wire::ipv4(list + 4 * i);
}
} // namespace IpFilter

// Type 15: ARSP servers, five entries; an entry named "None" is not in use.
namespace Arsp {
constexpr int32_t size = 1720;
constexpr int32_t entries = 0;
constexpr int32_t entrySize = 344;
constexpr int32_t entryCount = 5;
// Within an entry.
constexpr Field enabled = wire::u8(0);
constexpr Field kind = wire::text(1, 67); // read-only
constexpr Field interval = wire::i32(68);
constexpr Field server = wire::text(136, 68);
constexpr Field port = wire::i32(204);
constexpr Field user = wire::text(208, 64);
constexpr Field password = wire::text(272, 72);
} // namespace Arsp

} // namespace kova::layout
