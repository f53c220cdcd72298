// Counts, conditions and save rules of the record-binding kit.
#include "RecordBinding.h"

#include "CurrentDevice.h"

#include <algorithm>

namespace binding {

using kova::wire::Field;

// The field is read as given, without adding the scope's base: inside an entry's child table it
// still addresses the record from its start. nonZero does the same.
Count countOf(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field); };
}

Count countOf(Field a, Field b)
{
    return [a, b](const Scope& s) { return s.record.integer(a) + s.record.integer(b); };
}

Count fixedCount(int64_t n)
{
    return [n](const Scope&) { return n; };
}

// Bounds the upper end alone: with room 16, 40 becomes 16 but -3 stays -3 until clampedCount lifts
// it to 0. A missing count gives 0.
Count atMost(Count count, int64_t room)
{
    return [count = std::move(count), room](const Scope& s) {
        return std::min<int64_t>(count ? count(s) : 0, room);
    };
}

int clampedCount(const Count& count, const Scope& scope)
{
    const int64_t n = count ? count(scope) : 0;
    // Clamped in 64 bits before narrowing, so a huge received count ends at kMaxListItems and
    // cannot wrap.
    return int(std::clamp<int64_t>(n, 0, kMaxListItems));
}

Condition nonZero(Field field)
{
    return [field](const Scope& s) { return s.record.integer(field) != 0; };
}

// The count must be set; it is called without the check that atMost and clampedCount make.
Condition countAbove(Count count, int64_t n)
{
    return [count, n](const Scope& s) { return count(s) > n; };
}

Condition deviceKindIsNot(int kind)
{
    // The device is looked up at each evaluation, so the answer follows the device current then.
    return [kind](const Scope&) { return currentDevice().deviceKind != kind; };
}

Condition allOf(Condition a, Condition b)
{
    return [a, b](const Scope& s) { return a(s) && b(s); };
}

Derive nonZeroFlag()
{
    return [](int64_t v) { return int64_t(v != 0 ? 1 : 0); };
}

} // namespace binding
