// Layouts of the network records of the PMS server (22, 23), Wi-Fi (19, 20),
// VPN (31), 3G (16), network keyboard (28), local platform (29), phone (24),
// multimedia message (25) and SPVMN (30), shared by their pages, the
// emulator's defaults and the tests.
#pragma once

#include "ConfigTypes.h"
#include "RecordView.h"

namespace kova::layout {

using wire::Field;

// Type 22: the PMS server. Byte 0 (display switch) and the count are the device's.
namespace Pms {
constexpr int32_t size = 232;
constexpr Field showCount = wire::u8(0);
constexpr Field enabled = wire::u8(4);
constexpr Field server = wire::text(5, 67);
constexpr Field port = wire::i32(72);
constexpr Field boxId = wire::text(76, 152);
constexpr Field count = wire::i32(228);
// Type 23: clears the count; the request is one 32-bit 0.
constexpr wire::ConfigType clearType = wire::ConfigType::NetPMSClearPhoneInfoNum;
constexpr int32_t clearSize = 4;
} // namespace Pms

// Type 19: the wireless connection. Bytes 0 and 1 are the device's.
namespace Wifi {
constexpr int32_t size = 420;
constexpr Field dhcpAvailable = wire::u8(0);
constexpr Field dhcpOn = wire::u8(1);
constexpr Field dhcpAddressLock = wire::u8(67); // read by the DHCP box only
constexpr Field enabled = wire::u8(136);
constexpr Field ssid = wire::text(137, 36);
constexpr Field pointFlags = wire::u32(176);
constexpr Field pointText = wire::text(180, 32);
constexpr Field encryption = wire::text(212, 32);
constexpr Field authMode = wire::text(244, 32);
constexpr Field keyType = wire::u32(276); // 0 hexadecimal, 1 ASCII
constexpr Field key = wire::text(280, 128);
constexpr Field address = wire::ipv4(408);
constexpr Field mask = wire::ipv4(412);
constexpr Field gateway = wire::ipv4(416);
} // namespace Wifi

// Type 20: the access points the device sees (read-only).
namespace WifiSearch {
constexpr int32_t size = 4484;
constexpr Field count = wire::i32(0);
constexpr int32_t firstPoint = 4;
constexpr int32_t pointSize = 140;
constexpr int32_t maxPoints = 32;
} // namespace WifiSearch

// One access point, at firstPoint + pointSize x i.
namespace WifiPoint {
constexpr Field ssid = wire::text(0, 36);
constexpr Field level = wire::i32(36);
constexpr Field text = wire::text(44, 32);
constexpr Field encryption = wire::text(76, 32);
constexpr Field authMode = wire::text(108, 32);
} // namespace WifiPoint

// Type 31: VPN. Byte 0 (server by name) is the device's.
namespace Vpn {
constexpr int32_t size = 212;
constexpr Field byName = wire::u8(0);
constexpr Field enabled = wire::u8(4);
constexpr Field address = wire::ipv4(8);
constexpr Field user = wire::text(12, 64);
constexpr Field password = wire::text(76, 64);
constexpr Field serverAddress = wire::ipv4(140);
constexpr Field serverName = wire::text(144, 64);
constexpr Field port = wire::i32(208);
} // namespace Vpn

// Type 16: mobile (3G) data connection.
namespace Mobile3g {
constexpr int32_t size = 268;
constexpr Field enabled = wire::u8(0);
constexpr Field networkType = wire::u32(4); // 0 AUTO .. 5 EVDO
constexpr Field accessPoint = wire::text(8, 64);
constexpr Field dialNumber = wire::text(72, 64);
constexpr Field user = wire::text(136, 64);
constexpr Field password = wire::text(200, 64);
constexpr Field address = wire::ipv4(264);
} // namespace Mobile3g

// Type 28: the network keyboard. Counts and name lists are the device's.
namespace Keyboard {
constexpr int32_t size = 2104;
constexpr Field enabled = wire::u8(0);
constexpr Field transfer = wire::text(1, 7);
constexpr Field port = wire::i32(8);
constexpr Field protocol = wire::text(12, 32);
constexpr Field address = wire::i32(44);
constexpr Field transferCount = wire::i32(48);
constexpr int32_t transferNames = 52;
constexpr Field protocolCount = wire::i32(1076);
constexpr int32_t protocolNames = 1080;
constexpr int32_t nameSize = 32;
constexpr int32_t maxNames = 32;
} // namespace Keyboard

// Type 29: the local platform access.
namespace LocalPlatform {
constexpr int32_t size = 144;
constexpr Field enabled = wire::i32(0);
constexpr Field isp = wire::i32(4); // 0 ISP_AUTO .. 5 ISP_USER
constexpr Field service = wire::text(8, 32);
constexpr Field id = wire::text(40, 32);
constexpr Field user = wire::text(72, 32);
constexpr Field password = wire::text(104, 32);
constexpr Field server = wire::ipv4(136);
constexpr Field port = wire::i32(140);
} // namespace LocalPlatform

// Type 24: phone numbers to send to.
namespace Phone {
constexpr int32_t size = 56;
constexpr Field enabled = wire::u8(0);
constexpr Field number1 = wire::text(1, 16);
constexpr Field number2 = wire::text(17, 16);
constexpr Field number3 = wire::text(33, 16);
constexpr Field sendTimes = wire::i32(52);
} // namespace Phone

// Type 25: multimedia messages. The gateway domain keeps bytes 89..91 as received.
namespace Mms {
constexpr int32_t size = 140;
constexpr Field enabled = wire::u8(0);
constexpr Field number1 = wire::text(1, 16);
constexpr Field number2 = wire::text(17, 16);
constexpr Field number3 = wire::text(33, 16);
constexpr Field gatewayDomain = wire::text(49, 40);
constexpr Field gatewayPort = wire::i32(92);
constexpr Field mmscDomain = wire::text(96, 40);
constexpr Field mmscPort = wire::i32(136);
} // namespace Mms

// Type 30: SPVMN platform; the client keeps it as received.
namespace Spvmn {
constexpr int32_t size = 4712;
} // namespace Spvmn

} // namespace kova::layout
