// The arithmetic of the week schedule dialog, apart from its widgets: the
// correction of typed times, the begin/end rule and the time line's geometry.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QStringList>

#include <array>

namespace alarmperiod {

// Sections 1-4 of a day are edited; each has begin hour, begin minute, end
// hour and end minute, in this order, in a list of 16 field texts.
constexpr int kEditedSections = 4;
constexpr int kFieldsPerSection = 4;

// Corrects the fields in list order: an empty field becomes "0", an hour of
// 25 or more "24" with its minute "0", a minute of 60 or more "59", and an
// hour of 24 sets its minute to "0". Returns the corrected list.
QStringList normalisedFields(QStringList fields);

// A section's times in minutes of the day; a section whose begin lies after
// its end is refused (begin = end is allowed). Wide enough for any hour a
// device may send.
qint64 minutesOf(int hour, int minute);
bool beginAfterEnd(int beginHour, int beginMinute, int endHour, int endMinute);

struct Section
{
    int enable = 0, beginHour = 0, beginMinute = 0, endHour = 0, endMinute = 0;
};
// Section s (0..5) of day d (0..6) of a 1176-byte schedule (reserved words untouched).
Section section(const QByteArray& schedule, int day, int s);
void setSection(QByteArray& schedule, int day, int s, const Section& value);

// The time line inside the placeholder rectangle (dialog coordinates).
struct Geometry
{
    int left = 0, right = 0, top = 0, bottom = 0, width = 0;
    std::array<int, 8> rowBounds{}; // 7 rows; the last takes the remainder
    std::array<int, 11> columns{};  // a tick every two hours
};
Geometry geometry(const QRect& placeholder);

// The bar of a section: x of its begin and end, clipped to the time line.
// False when the section is not drawn (unchecked, its begin pixel after its
// end pixel, or nothing of it on the line).
bool barEnds(const Geometry& g, const Section& s, int* xBegin, int* xEnd);

// The combo index of today: 0 Sunday .. 6 Saturday, from QDate::dayOfWeek (1 Monday .. 7 Sunday).
int dayIndex(int dayOfWeek);

} // namespace alarmperiod
