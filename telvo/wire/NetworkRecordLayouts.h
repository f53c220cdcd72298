// Layouts of the network configuration records (types 2 to 10), shared by the
// network pages, the emulator's defaults and the tests.
#pragma once

#include "RecordView.h"

namespace kova::layout {

using wire::Field;

// Type 2: the wired interface.
namespace Tcpip {
constexpr int32_t size = 2568;
constexpr Field dhcpAvailable = wire::u8(0);
constexpr Field address = wire::ipv4(68);
constexpr Field mask = wire::ipv4(72);
constexpr Field gateway = wire::ipv4(76);
constexpr Field httpPort = wire::i32(80);
constexpr Field tcpPort = wire::i32(84);
constexpr Field policy = wire::i32(108);
constexpr Field highSpeedDownload = wire::u8(112);
constexpr Field mac = wire::text(113, 35); // read-only
constexpr Field dhcpEnabled = wire::u8(148);
constexpr Field primaryDns = wire::ipv4(280);
constexpr Field secondaryDns = wire::ipv4(284);
} // namespace Tcpip

// Type 3: the DAS server connection.
namespace Das {
constexpr int32_t size = 264;
constexpr Field enabled = wire::u8(0);
constexpr Field server = wire::text(1, 64);
constexpr Field port = wire::u32(68);
constexpr Field user = wire::text(72, 64);
constexpr Field password = wire::text(136, 64);
constexpr Field serial = wire::text(200, 64);
} // namespace Das

// Type 4: the cloud service.
namespace Cloud {
constexpr int32_t size = 84;
constexpr Field enabled = wire::u8(0);
constexpr Field mtu = wire::u32(4);
constexpr int64_t mtuMin = 100;
constexpr int64_t mtuMax = 1400;
} // namespace Cloud

// Types 5 (mail settings) and 6 (the mail test, same layout).
namespace Email {
constexpr int32_t size = 716;
constexpr Field enabled = wire::u8(0);
constexpr Field server = wire::text(4, 64);
constexpr Field port = wire::u32(72);
constexpr Field user = wire::text(76, 64);
constexpr Field password = wire::text(140, 64);
constexpr Field safeConnection = wire::u8(208);
constexpr Field sender = wire::text(209, 64);
// The recipient area holds 320 bytes; the page writes its first 32 only.
constexpr Field recipientArea = wire::text(273, 320);
constexpr Field recipient = wire::text(273, 32);
constexpr Field subject = wire::text(593, 64);
} // namespace Email

// Type 7: FTP upload.
namespace Ftp {
constexpr int32_t size = 472;
constexpr Field enabled = wire::u8(0);
constexpr Field server = wire::text(4, 64);
constexpr Field port = wire::u32(72);
constexpr Field user = wire::text(76, 64);
constexpr Field password = wire::text(140, 64);
constexpr Field anonymous = wire::u8(204);
constexpr Field remotePath = wire::text(208, 260);
constexpr Field maxFileMegabytes = wire::u32(468);
} // namespace Ftp

// Type 8: DDNS, one entry per service the device offers.
namespace Ddns {
constexpr int32_t size = 2004;
constexpr int32_t maxServices = 5;
constexpr Field count = wire::i32(0);
constexpr int32_t names = 4;
constexpr int32_t nameSize = 64;
constexpr Field name(int32_t i)
{
    return wire::text(names + nameSize * i, nameSize);
}
constexpr int32_t entries = 324;
constexpr int32_t entrySize = 336;
// Within an entry.
constexpr Field enabled = wire::u8(0);
constexpr Field domain = wire::text(66, 64);
constexpr Field user = wire::text(204, 64);
constexpr Field password = wire::text(268, 64);
} // namespace Ddns

// Type 9: PPPoE.
namespace Pppoe {
constexpr int32_t size = 212;
constexpr Field enabled = wire::u8(0);
constexpr Field user = wire::text(76, 64);
constexpr Field password = wire::text(140, 64);
constexpr Field address = wire::ipv4(208);
} // namespace Pppoe

// Type 10: RTSP.
namespace Rtsp {
constexpr int32_t size = 412;
constexpr Field enabled = wire::u8(0);
constexpr Field port = wire::u32(72);
} // namespace Rtsp

} // namespace kova::layout
