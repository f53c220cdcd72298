#include "CameraRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/ImageRecordLayouts.h"

#include <algorithm>
#include <vector>

namespace devsim {

using fields::inRange;
using fields::viewOf;
using kova::wire::Field;
using kova::wire::RecordView;
namespace Camera = kova::layout::CameraParam;

namespace {

std::vector<int64_t> shutters(const RecordView& v)
{
    const int64_t n = std::clamp<int64_t>(v.integer(Camera::shutterCount), 0, Camera::shutterRoom);
    std::vector<int64_t> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back(v.integer(Camera::shutter(i)));
    return out;
}

} // namespace

QByteArray defaultCameraParamRecord()
{
    QByteArray r(Camera::size, '\0');
    RecordView v(r.data(), static_cast<size_t>(r.size()));
    v.setInteger(Camera::wideDynamicUpper, 50);
    v.setInteger(Camera::aeReference, 50);
    v.setInteger(Camera::agc, 1);
    v.setInteger(Camera::agcUpper, 60);
    v.setInteger(Camera::exposureLower, 0);
    v.setInteger(Camera::exposureUpper, 40000);
    v.setInteger(Camera::slowShutter, 2);
    v.setInteger(Camera::irCut, 1);
    v.setInteger(Camera::dncThreshold, 30);
    v.setInteger(Camera::aeSensitivity, 5);
    v.setInteger(Camera::dayNtLevel, 3);
    v.setInteger(Camera::nightNtLevel, 3);
    const uint32_t listed[] = {10000, 40000, 1000, 20000, 100, 2000};
    v.setInteger(Camera::shutterCount, 6);
    for (int32_t i = 0; i < 6; ++i)
        v.setInteger(Camera::shutter(i), listed[i]);
    return r;
}

bool cameraParamSetAllowed(const QByteArray& stored, const QByteArray& next)
{
    if (stored.size() != Camera::size || next.size() != Camera::size)
        return false;
    const RecordView before = viewOf(stored);
    const RecordView after = viewOf(next);
    if (before.integer(Camera::shutterCount) != after.integer(Camera::shutterCount))
        return false;
    std::vector<int64_t> a = shutters(before);
    std::vector<int64_t> b = shutters(after);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const int64_t slow = after.integer(Camera::slowShutter);
    return a == b && (slow == 0 || slow == 2 || slow == 4 || slow == 6) &&
           inRange(after, Camera::dncThreshold, 10, 50) &&
           inRange(after, Camera::aeSensitivity, 1, 10) &&
           inRange(after, Camera::dayNtLevel, 0, 5) && inRange(after, Camera::nightNtLevel, 0, 5);
}

} // namespace devsim
