/*
 * Stateless functions behind the schedule dialog, used while it edits and paints. Typed texts are
 * corrected first, then compared as minutes, then written into the raw schedule bytes. For
 * painting, geometry() divides a rectangle into rows and ticks, and barEnds() maps a section onto
 * it. Times read from a schedule are not range-checked, so barEnds() does its own clipping.
 */
#include "AlarmPeriodMath.h"

#include "telvo/wire/RecordLayouts.h"

#include <algorithm>

namespace alarmperiod {

namespace TS = kova::layout::TimeSection;
using kova::layout::WeekSchedule::section;

QStringList normalisedFields(QStringList f)
{
    // The order matters, because a minute set along with its hour is what the next step reads:
    // "25", "70" becomes "24", "0" and not "24", "59".
    for (int i = 0; i < f.size(); ++i) {
        const bool hour = i % 2 == 0;
        const int value = f[i].toInt(); // not a number: 0
        if (f[i].isEmpty()) {
            f[i] = QStringLiteral("0");
        } else if (hour && value >= 25) {
            f[i] = QStringLiteral("24");
            if (i + 1 < f.size())
                f[i + 1] = QStringLiteral("0");
        } else if (!hour && value >= 60) {
            f[i] = QStringLiteral("59");
        } else if (hour && value == 24 && i + 1 < f.size()) {
            f[i + 1] = QStringLiteral("0");
        }
    }
    return f;
}

qint64 minutesOf(int hour, int minute)
{
    return qint64(hour) * 60 + minute;
}

bool beginAfterEnd(int beginHour, int beginMinute, int endHour, int endMinute)
{
    return minutesOf(beginHour, beginMinute) > minutesOf(endHour, endMinute);
}

Section section(const QByteArray& schedule, int day, int s)
{
    const kova::wire::RecordView v(const_cast<char*>(schedule.constData()),
                                   static_cast<size_t>(schedule.size()));
    const int at = kova::layout::WeekSchedule::section(day, s);
    return {int(v.integer(at + TS::enable)), int(v.integer(at + TS::beginHour)),
            int(v.integer(at + TS::beginMinute)), int(v.integer(at + TS::endHour)),
            int(v.integer(at + TS::endMinute))};
}

void setSection(QByteArray& schedule, int day, int s, const Section& value)
{
    // The non-const data() detaches bytes shared with other QByteArray copies, so a saved copy of
    // the schedule does not change along with this one.
    kova::wire::RecordView v(schedule.data(), static_cast<size_t>(schedule.size()));
    const int at = kova::layout::WeekSchedule::section(day, s);
    v.setInteger(at + TS::enable, value.enable);
    v.setInteger(at + TS::beginHour, value.beginHour);
    v.setInteger(at + TS::beginMinute, value.beginMinute);
    v.setInteger(at + TS::endHour, value.endHour);
    v.setInteger(at + TS::endMinute, value.endMinute);
}

Geometry geometry(const QRect& r)
{
    Geometry g;
    g.left = r.left();
    // Right and bottom lie one past QRect's inclusive edges. For the dialog's rectangle (120, 200,
    // 441 x 171) that is 561 and 371, with rows 171 / 7 = 24 high, the last 27, and ticks 441 / 12
    // = 36 apart.
    g.right = r.right() + 1;
    g.top = r.top();
    g.bottom = r.bottom() + 1;
    g.width = r.right() - r.left() + 1;
    const int h = (g.bottom - g.top) / 7;
    for (int k = 0; k < 7; ++k)
        g.rowBounds[size_t(k)] = g.top + k * h;
    g.rowBounds[7] = g.bottom;
    const int c = (g.right - g.left) / 12;
    for (int k = 1; k <= 11; ++k)
        g.columns[size_t(k - 1)] = g.left + k * c;
    return g;
}

bool barEnds(const Geometry& g, const Section& s, int* xBegin, int* xEnd)
{
    if (s.enable == 0)
        return false;
    const qint64 xb = g.left + minutesOf(s.beginHour, s.beginMinute) * g.width / 1440;
    const qint64 xe = g.left + minutesOf(s.endHour, s.endMinute) * g.width / 1440;
    if (xb > xe || xb > g.right || xe < g.left)
        return false;
    *xBegin = int(std::max<qint64>(xb, g.left));
    *xEnd = int(std::min<qint64>(xe, g.right));
    return true;
}

int dayIndex(int dayOfWeek)
{
    return dayOfWeek == 7 ? 0 : dayOfWeek;
}

} // namespace alarmperiod
