// Layouts of the camera image records: the camera parameters (type 41) and
// the title and mask overlay (type 38), shared by the general dialog's pages,
// the emulator's defaults and the tests.
#ifndef KOVA_WIRE_IMAGE_RECORD_LAYOUTS_H
#define KOVA_WIRE_IMAGE_RECORD_LAYOUTS_H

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

} // namespace kova::layout

#endif
