// Layouts of the camera image records: the camera parameters (type 41) and
// the title and mask overlay (type 38), shared by the general dialog's pages,
// the emulator's defaults and the tests.
#pragma once

#include "RecordView.h"

namespace kova::layout {

using wire::Field;

// Type 41, the exposure and image settings of the channel's camera (10036 bytes).
namespace CameraParam {
constexpr int32_t size = 10036;
constexpr Field wideDynamicUpper = wire::u32(4);
constexpr Field wideDynamic = wire::u32(8); // 0 off, 1 on
constexpr Field videoProfile = wire::u32(12);
constexpr Field scene = wire::u32(7300); // 0 auto, 1 indoor, 2 outdoor
constexpr Field dayNight = wire::u32(7304);
constexpr Field aeReference = wire::u32(7308);
constexpr Field autoIris = wire::u32(7312);
constexpr Field backlight = wire::u32(7316);
constexpr Field exposureMode = wire::u32(7320);  // 0 automatic, k the k-th shutter of the list
constexpr Field exposureLower = wire::i32(7324); // microseconds
constexpr Field exposureUpper = wire::i32(7328);
constexpr Field agcUpper = wire::u32(7332);
constexpr Field agc = wire::u32(7336);
constexpr Field flip = wire::u32(7340);
constexpr Field mirror = wire::u32(7344);
constexpr Field antiFlashing = wire::u32(7348);
constexpr Field slowShutter = wire::u32(7352); // 0 none, 2 low, 4 middle, 6 strong
constexpr Field irCut = wire::u32(7356);
constexpr Field dncThreshold = wire::u32(7360);  // 10..50
constexpr Field aeSensitivity = wire::u32(7364); // 1..10
constexpr Field dayNtLevel = wire::u32(7368);    // 0..5
constexpr Field nightNtLevel = wire::u32(7372);  // 0..5
constexpr Field irSwap = wire::u32(7376);
constexpr Field shutterCount = wire::i32(9860);
constexpr int32_t shutters = 9864; // exposure times in microseconds
constexpr int32_t shutterRoom = 43;
constexpr Field shutter(int32_t i)
{
    return wire::u32(shutters + 4 * i);
}
} // namespace CameraParam

// Type 38, the titles and privacy masks drawn over a channel's video (85112
// bytes). Positions are in 1/8192 of the picture's width and height.
namespace Overlay {
constexpr int32_t size = 85112;
// Entries of 28 bytes from +8: 0-3 the masks, 8 the channel title, 9 the time title.
constexpr int32_t entrySize = 28;
constexpr int32_t maskCount = 4;
constexpr int32_t entry(int32_t i)
{
    return 8 + entrySize * i;
}
constexpr int32_t channelTitle = entry(8);
constexpr int32_t timeTitle = entry(9);
// Inside an entry.
constexpr Field left = wire::i32(8);
constexpr Field top = wire::i32(12);
constexpr Field right = wire::i32(16); // masks: exclusive
constexpr Field bottom = wire::i32(20);
constexpr Field shown = wire::u8(25);
constexpr Field titleText = wire::text(288, 64); // the device's own
constexpr int32_t nameRoom = 64;                 // bytes before the terminating zero
constexpr Field channelName = wire::text(11528, nameRoom + 1);
constexpr Field transparency = wire::u32(13576); // 128..255
constexpr Field alarmStatus = wire::u8(13582);
constexpr Field recordStatus = wire::u8(13583);
constexpr Field antiShake = wire::u8(13590);
constexpr Field bitmapWidth = wire::i32(39424);
constexpr Field bitmapHeight = wire::i32(39428);
constexpr int32_t bitmapBits = 39432;
constexpr int32_t bitmapRoom = 84916 - bitmapBits; // bytes
// The device's clock and formats, read-only.
constexpr Field year = wire::i32(84916);
constexpr Field month = wire::i32(84920);
constexpr Field day = wire::i32(84924);
constexpr Field hour = wire::i32(84932);
constexpr Field minute = wire::i32(84936);
constexpr Field second = wire::i32(84940);
constexpr Field dateOrder = wire::i32(85040);     // 0 y-m-d, 1 m-d-y, 2 d-m-y
constexpr Field dateSeparator = wire::i32(85044); // 0 ".", 1 "-", 2 "/"
constexpr Field timeFormat = wire::i32(85048);    // 0 24-hour, 1 12-hour
constexpr int32_t unit = 8192;
} // namespace Overlay

} // namespace kova::layout
