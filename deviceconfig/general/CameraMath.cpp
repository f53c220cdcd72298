/*
 * Stateless conversions between camera values in microseconds and their text, with the clamping
 * and ordering of shutter values. The lower and upper exposure texts must be asked for with the
 * same pair of bounds, since each function looks at both to recognise the unset range.
 */
#include "CameraMath.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cameramath {

int shutterCount(int64_t stored, int room)
{
    return int(std::clamp<int64_t>(stored, 0, room));
}

std::vector<uint32_t> sortedShutters(std::vector<uint32_t> values)
{
    std::stable_sort(values.begin(), values.end(), std::greater<uint32_t>());
    return values;
}

QString shutterText(const QString& prefix, uint32_t microseconds)
{
    // Zero is answered before the division, which would give infinity, and casting that to an
    // integer is undefined.
    if (microseconds == 0)
        return prefix + QStringLiteral("_0");
    const auto denominator = static_cast<int64_t>(std::trunc(1000000.0 / double(microseconds)));
    return prefix + QStringLiteral("_1/") + QString::number(denominator);
}

namespace {

QString millisecondsText(int32_t microseconds)
{
    return QString::asprintf("%0.3f", double(microseconds) / 1000.0);
}

} // namespace

QString lowerBoundText(int32_t lowerUs, int32_t upperUs)
{
    return lowerUs == 0 && upperUs == 0 ? QStringLiteral("0") : millisecondsText(lowerUs);
}

QString upperBoundText(int32_t lowerUs, int32_t upperUs)
{
    return lowerUs == 0 && upperUs == 0 ? QStringLiteral("80.0") : millisecondsText(upperUs);
}

int32_t microsecondsFromText(const QString& milliseconds)
{
    bool ok = false;
    const double x = milliseconds.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return 0;
    // The small addition lifts products that binary fractions leave just under a whole number, so
    // 33.333 becomes about 33333.1 and truncates to 33333.
    const double us = std::trunc((x + 0.0001) * 1000.0);
    return int32_t(std::clamp(us, -2147483648.0, 2147483647.0));
}

int slowShutterIndex(uint32_t stored)
{
    // The shift drops the low bit: a stored 5 gives index 2, which slowShutterValue turns into 4.
    return int(stored >> 1);
}

uint32_t slowShutterValue(int index)
{
    return uint32_t(index) * 2;
}

} // namespace cameramath
