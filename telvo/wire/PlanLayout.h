// A device's own record plan (configuration type 33, 1372 bytes) and snapshot
// plan (type 34, 1356 bytes): a mode, a pre-record time and a week of time
// sections, each section with a mask of the kinds that apply in it. Shared by
// the plan pages, the emulator and the tests.
#pragma once

#include "RecordLayouts.h"

namespace kova::layout {

// 7 days x 6 sections of one u32 mask each, in WeekSchedule's order.
namespace SectionTypes {
constexpr int32_t size = WeekSchedule::days * WeekSchedule::sections * 4; // 168
constexpr int32_t general = 1;
constexpr int32_t alarm = 2;
constexpr int32_t detect = 4;
constexpr int32_t at(int32_t day, int32_t s)
{
    return (day * WeekSchedule::sections + s) * 4;
}
} // namespace SectionTypes

// The plan mode (u32): 0 closed, 1 manual, 2 by the week's sections.
enum PlanMode { PlanClosed = 0, PlanManual = 1, PlanAuto = 2 };

// Where a plan record keeps what both plans have.
struct PlanFields
{
    int32_t size;
    Field preRecordSeconds;
    Field mode;
    Field schedule; // WeekSchedule::size bytes
    Field types;    // SectionTypes::size bytes
};

// Type 33.
namespace RecordPlan {
constexpr int32_t size = 1372;
constexpr Field alarmSupported = wire::u8(0);
constexpr Field sdSupported = wire::u8(1);
constexpr Field usbSupported = wire::u8(2);
constexpr Field preRecordSeconds = wire::u32(8);
constexpr Field reduceEnabled = wire::u8(12);
constexpr Field recordLengthMinutes = wire::u32(16);
constexpr Field mode = wire::u32(20);
constexpr Field schedule = wire::bytes(24, WeekSchedule::size);
constexpr Field types = wire::bytes(1200, SectionTypes::size);
constexpr Field usbEnabled = wire::u8(1369);
constexpr Field sdEnabled = wire::u8(1370);
constexpr PlanFields fields{size, preRecordSeconds, mode, schedule, types};
} // namespace RecordPlan

// Type 34.
namespace SnapPlan {
constexpr int32_t size = 1356;
constexpr Field preRecordSeconds = wire::u32(0);
constexpr Field mode = wire::u32(8);
constexpr Field schedule = wire::bytes(12, WeekSchedule::size);
constexpr Field types = wire::bytes(1188, SectionTypes::size);
constexpr PlanFields fields{size, preRecordSeconds, mode, schedule, types};
} // namespace SnapPlan

} // namespace kova::layout
