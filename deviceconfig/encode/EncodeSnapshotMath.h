// The snapshot encoding page's tables: the 19 snapshot sizes by video
// standard, the sizes a record offers, and the interval choices by device kind.
#pragma once

#include <QVector>

#include <cstdint>

namespace kova::encode {

constexpr int kSnapshotSizes = 19;

struct SnapshotSize
{
    const char* name; // shown through translation as it is
    int64_t pixels;
};
// Size k for a video standard (0: 576 lines; non-zero: 480 lines); an empty
// entry outside 0..18.
SnapshotSize snapshotSize(int code, int videoStandard);

// The sizes offered: bit k of the mask (the fallback mask when the first is 0)
// and no more pixels than the stored size. A stored size outside the table
// offers every size of the mask.
QVector<int> offeredSnapshotSizes(uint32_t mask, uint32_t fallback, int stored, int videoStandard);

struct SnapshotInterval
{
    const char* text;
    int32_t code; // n > 0: n pictures a second; -s: one every s seconds
};
QVector<SnapshotInterval> snapshotIntervals(int deviceKind);

} // namespace kova::encode
