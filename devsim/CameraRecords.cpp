/*
 * Builds the default camera parameter record and decides whether a new record keeps the shutters
 * of the stored one. Both work on raw bytes through a RecordView, with the fields placed by the
 * CameraLayout constants. The check reads both shutter lists with shutters() and compares them
 * without regard to order.
 */
#include "CameraRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/ImageRecordLayouts.h"

#include <algorithm>
#include <vector>

namespace devsim {

using fields::viewOf;
using kova::wire::RecordView;
namespace CameraLayout = kova::layout::CameraParam;

namespace {

std::vector<int64_t> shutters(const RecordView& v)
{
    // The count comes out of the record, so it is clamped: -1 gives an empty list, and a count
    // above shutterRoom reads no entry beyond the room.
    const int64_t n =
        std::clamp<int64_t>(v.integer(CameraLayout::shutterCount), 0, CameraLayout::shutterRoom);
    std::vector<int64_t> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(v.integer(CameraLayout::shutter(i)));
    return out;
}

} // namespace

QByteArray defaultCameraParamRecord()
{
    QByteArray r(CameraLayout::size, '\0');
    RecordView v(r.data(), static_cast<size_t>(r.size()));
    v.setInteger(CameraLayout::wideDynamicUpper, 50);
    v.setInteger(CameraLayout::aeReference, 50);
    v.setInteger(CameraLayout::agc, 1);
    v.setInteger(CameraLayout::agcUpper, 60);
    v.setInteger(CameraLayout::exposureLower, 0);
    v.setInteger(CameraLayout::exposureUpper, 40000);
    v.setInteger(CameraLayout::slowShutter, 2);
    v.setInteger(CameraLayout::irCut, 1);
    v.setInteger(CameraLayout::dncThreshold, 30);
    v.setInteger(CameraLayout::aeSensitivity, 5);
    v.setInteger(CameraLayout::dayNtLevel, 3);
    v.setInteger(CameraLayout::nightNtLevel, 3);
    const uint32_t listed[] = {10000, 40000, 1000, 20000, 100, 2000};
    v.setInteger(CameraLayout::shutterCount, 6);
    for (int32_t i = 0; i < 6; ++i)
        v.setInteger(CameraLayout::shutter(i), listed[i]);
    return r;
}

bool cameraShuttersValid(const QByteArray& stored, const QByteArray& next)
{
    const RecordView before = viewOf(stored);
    const RecordView after = viewOf(next);
    std::vector<int64_t> a = shutters(before);
    std::vector<int64_t> b = shutters(after);
    // Sorting keeps repeats, so 100, 100, 1000 does not match 100, 1000, 1000, while a mere
    // reordering does match.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const int64_t slow = after.integer(CameraLayout::slowShutter);
    return a == b && (slow == 0 || slow == 2 || slow == 4 || slow == 6);
}

} // namespace devsim
