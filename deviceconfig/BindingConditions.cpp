// Counts, conditions and save rules of the record-binding kit.
#include "RecordBinding.h"

#include "CurrentDevice.h"

#include <algorithm>

namespace binding {

using kova::wire::Field;

Count countOf(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field); };
}

Count countOf(Field a, Field b)
{
    return [a, b](const Scope& s) { return s.record.integer(a) + s.record.integer(b); };
}

Count entryCountOf(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field.shifted(s.base)); };
}

Count fixedCount(int64_t n)
{
    return [n](const Scope&) { return n; };
}

Count deviceChannels()
{
    return [](const Scope&) {
        return int64_t(currentDevice().localChannels) + int64_t(currentDevice().ipChannels);
    };
}

Count deviceAlarmOutputs()
{
    return [](const Scope&) { return int64_t(currentDevice().alarmOutputs); };
}

Count atMost(Count count, int64_t room)
{
    return [count = std::move(count), room](const Scope& s) {
        return std::min<int64_t>(count ? count(s) : 0, room);
    };
}

int clampedCount(const Count& count, const Scope& scope)
{
    const int64_t n = count ? count(scope) : 0;
    return int(std::clamp<int64_t>(n, 0, kMaxListItems));
}

Condition nonZero(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field) != 0; };
}

Condition countAbove(Count count, int64_t n)
{
    return [count, n](const Scope& s) { return count(s) > n; };
}

Condition deviceKindIs(int kind)
{
    return [kind](const Scope&) { return currentDevice().deviceKind == kind; };
}

Condition deviceKindIsNot(int kind)
{
    return [kind](const Scope&) { return currentDevice().deviceKind != kind; };
}

Condition abilityNonZero(Field abilityByte)
{
    return [abilityByte](const Scope&) { return DeviceAbility::has(abilityByte); };
}

Condition allOf(Condition a, Condition b)
{
    return [a, b](const Scope& s) { return a(s) && b(s); };
}

Derive nonZeroFlag()
{
    return [](int64_t v) { return int64_t(v != 0 ? 1 : 0); };
}

Derive constant(int64_t value)
{
    return [value](int64_t) { return value; };
}

} // namespace binding
