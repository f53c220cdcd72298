/*
 * Makes the default system and PTZ serial records, checks the ones a client sends, maps group
 * numbers to record types, and converts between device seconds (UTC, from 1970) and the wall clock
 * a system record shows. The zone and daylight-saving rules come from the record itself:
 * summerTime reads them for deviceWallTime on the way out and for recordClock on the way back.
 * stampClock writes the clock fields, so the zone and rules have to be in the record before it is
 * called.
 */
#include "GeneralRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/RecordLayouts.h"

#include <QDateTime>

#include <algorithm>
#include <optional>
#include <tuple>

namespace devsim {

using fields::inRange;
using fields::viewOf;
using kova::wire::Field;
using kova::wire::RecordView;
using namespace kova::layout;

namespace {

// Minutes west of UTC of the zones a client offers.
constexpr int kZones[] = {720,  660,  600,  540,  480,  420,  360,  300,  240,  210,  180,
                          120,  60,   0,    -60,  -120, -180, -210, -240, -270, -300, -330,
                          -345, -360, -390, -420, -480, -540, -570, -600, -660, -720, -780};

} // namespace

QByteArray defaultSystemRecord()
{
    QByteArray r(System::size, '\0');
    RecordView v(r.data(), static_cast<size_t>(r.size()));
    v.setInteger(System::zoneCapable, 1);
    v.setInteger(System::zoneMinutes, -60);
    const char* languages[] = {"English", "SimpChinese", "French", "German",
                               "Russian", "Spanish",     "Klingon"};
    v.setInteger(System::languageCount, 7);
    for (int i = 0; i < 7; ++i)
        v.setText(System::languageName(i), languages[i]);
    v.setInteger(System::videoStandardCount, 2);
    v.setText(System::videoStandardName(0), "PAL");
    v.setText(System::videoStandardName(1), "NTSC");
    v.setInteger(System::diskFull, 1);
    v.setInteger(System::standbyMinutes, 10);
    v.setInteger(System::dstOn, 1);
    const int year = QDate::currentDate().year();
    // Summer time runs from the last Sunday of March at 2:00 to the last Sunday of October at
    // 3:00. The end hour is on the summer clock, so both changes fall at 2:00 standard time.
    for (const auto& [at, month, hour] : {std::tuple<int, int, int>{System::dstBegin, 3, 2},
                                          std::tuple<int, int, int>{System::dstEnd, 10, 3}}) {
        v.setInteger(at + DstBlock::year, year);
        v.setInteger(at + DstBlock::month, month);
        v.setInteger(at + DstBlock::week, 5); // last
        v.setInteger(at + DstBlock::day, 0);  // Sunday
        v.setInteger(at + DstBlock::hour, hour);
    }
    // Comes last because it reads the zone and rules set above.
    stampClock(r, QDateTime::currentSecsSinceEpoch());
    return r;
}

bool systemSettingsValid(const QByteArray& next)
{
    const RecordView v = viewOf(next);
    // Refuses a date or time that does not exist, and with it a moment before 1970.
    if (recordClock(next) < 0)
        return false;
    const int zone = int(v.integer(System::zoneMinutes));
    if (std::find(std::begin(kZones), std::end(kZones), zone) == std::end(kZones))
        return false;
    // The count arrives in the client's record, so it is bounded by the table's room before use. A
    // count of 0 leaves the range 0 to -1, which no video standard fits.
    const int64_t standards =
        qBound<int64_t>(0, v.integer(System::videoStandardCount), System::videoStandardRoom);
    // The language is a client table id: one of the names the device offers.
    const int64_t language = v.integer(System::language);
    const int64_t languages =
        qBound<int64_t>(0, v.integer(System::languageCount), System::languageRoom);
    bool offered = false;
    // The bounds on the language sit in the loop condition so that languageTable is not indexed
    // with a bad id: the loop then does not run and the record is refused.
    for (int64_t i = 0; i < languages && language >= 0 && language < System::languageTableSize; ++i)
        offered =
            offered || v.text(System::languageName(int32_t(i))) == System::languageTable[language];
    return offered && inRange(v, System::dateFormat, 0, 2) &&
           inRange(v, System::dateSeparator, 0, 2) && inRange(v, System::timeFormat, 0, 1) &&
           inRange(v, System::diskFull, 0, 1) &&
           inRange(v, System::videoStandard, 0, standards - 1) &&
           inRange(v, System::standbyMinutes, 0, 60);
}

QByteArray defaultPtzSerialRecord()
{
    QByteArray r(PtzSerial::size, '\0');
    RecordView v(r.data(), static_cast<size_t>(r.size()));
    const char* names[] = {"PELCOD", "PELCOP", "DEVSIM-PTZ"};
    v.setInteger(PtzSerial::protocolCount, 3);
    for (int i = 0; i < 3; ++i)
        v.setText(PtzSerial::protocolName(i), names[i]);
    for (int c = 0; c < PtzSerial::entryCount; ++c) {
        const int at = PtzSerial::entryOf(c);
        v.setText(at + PtzSerial::protocol, names[0]);
        v.setInteger(at + PtzSerial::address, c + 1);
        v.setInteger(at + PtzSerial::baudRate, 9600);
        v.setInteger(at + PtzSerial::dataBits, 8);
        v.setInteger(at + PtzSerial::stopBits, 1);
        v.setInteger(at + PtzSerial::parity, 0);
    }
    return r;
}

bool ptzSerialEntriesValid(const QByteArray& stored, const QByteArray& next)
{
    const RecordView v = viewOf(next);
    const int64_t names =
        qBound<int64_t>(0, v.integer(PtzSerial::protocolCount), PtzSerial::protocolRoom);
    for (int c = 0; c < PtzSerial::entryCount; ++c) {
        const int at = PtzSerial::entryOf(c);
        // An entry the client left alone passes unchecked, so a stored one that the rules below
        // would refuse does not block a change to another.
        if (stored.mid(at, PtzSerial::entrySize) == next.mid(at, PtzSerial::entrySize))
            continue;
        const std::string name = v.text(at + PtzSerial::protocol);
        bool listed = false;
        for (int64_t i = 0; i < names && !listed; ++i)
            listed = v.text(PtzSerial::protocolName(int32_t(i))) == name;
        const int64_t baud = v.integer(at + PtzSerial::baudRate);
        if (!listed ||
            std::find(std::begin(PtzSerial::baudRates), std::end(PtzSerial::baudRates), baud) ==
                std::end(PtzSerial::baudRates) ||
            !inRange(v, at + PtzSerial::dataBits, 5, 8) ||
            !inRange(v, at + PtzSerial::stopBits, 1, 2) ||
            !inRange(v, at + PtzSerial::parity, 0, 4))
            return false;
    }
    return true;
}

std::vector<kova::wire::ConfigType> restoredTypes(int group)
{
    using T = kova::wire::ConfigType;
    switch (group) {
    case 0: // general: the system record
        return {T::System};
    case 1: // encode
        return {T::EncodeMedia};
    case 3: // network services
        return {T::NetDAS,  T::NetTavoCloud, T::NetEmail, T::NetFTP,
                T::NetDDNS, T::NetPPOE,      T::NetRTSP,  T::NetIPFiliter};
    case 4: // common network settings
        return {T::NetTCPIP};
    case 5: // alarms
        return {T::ExceptionHandling, T::VDMotionDetect, T::VDBlindDetect,
                T::VDVideoLoss,       T::AlarmInput,     T::AlarmOutput};
    case 6: // serial lines (PTZ)
        return {T::PTZ};
    case 9: // camera parameters
        return {T::CameraParam};
    default: // record, users and display keep no record here
        return {};
    }
}

namespace {

constexpr qint64 kHour = 3600;

// The wall time (seconds, as if at UTC) a daylight-saving rule names in `year`;
// none for a rule that names no day. The rule's own year is not read: the
// rules come back every year.
std::optional<qint64> ruleMoment(const RecordView& v, int32_t at, int year)
{
    auto get = [&v, at](Field f) { return v.integer(at + f); };
    const int64_t month = get(DstBlock::month), week = get(DstBlock::week),
                  day = get(DstBlock::day), hour = get(DstBlock::hour),
                  minute = get(DstBlock::minute);
    if (month < 1 || month > 12 || week < 0 || week > 5 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59)
        return std::nullopt;
    QDate date;
    // Week 0 means a fixed day of the month. Day 31 in a shorter month gives an invalid date and
    // so no moment.
    if (week == 0) {
        if (day >= 1 && day <= 31)
            date = QDate(year, int(month), int(day));
    } else if (day >= 0 && day <= 6) {
        // Week 1-4 counts from the month's first such weekday, 5 is its last.
        const QDate first(year, int(month), 1);
        // Qt numbers Sunday 7 and the rule 0, hence the % 7. Last Sunday of October 2024: the 1st
        // is a Tuesday (2), (0 - 2 + 7) % 7 = 5 leads to the 6th, and 28 more days to 3 November,
        // which the step back below turns into 27 October. One step is enough, since the first
        // such weekday is the 7th at the latest.
        date = first.addDays((int(day) - first.dayOfWeek() % 7 + 7) % 7 + (int(week) - 1) * 7);
        if (date.month() != first.month())
            date = date.addDays(-7);
    }
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(int(hour), int(minute)), Qt::UTC).toSecsSinceEpoch();
}

// True when the record's daylight saving is in force at a standard-time wall
// time. Summer time begins at the begin rule's time on the standard clock and
// ends at the end rule's on the summer clock; a begin after the end spans the
// new year (southern summers).
bool summerTime(const RecordView& v, qint64 standard)
{
    if (v.integer(System::dstOn) == 0)
        return false;
    const int year = QDateTime::fromSecsSinceEpoch(standard, Qt::UTC).date().year();
    const std::optional<qint64> begin = ruleMoment(v, System::dstBegin, year);
    const std::optional<qint64> end = ruleMoment(v, System::dstEnd, year);
    // A rule without a moment, or two rules at the same one, means no summer time even with dstOn
    // set.
    if (!begin || !end || *begin == *end)
        return false;
    // Moves the end to the standard clock, on which the argument is given: 3:00 summer time is
    // 2:00 standard.
    const qint64 to = *end - kHour;
    // With a begin in October and an end in April, November passes the first test of the second
    // case and January the other, so either one is enough.
    return *begin < *end ? standard >= *begin && standard < to
                         : standard >= *begin || standard < to;
}

} // namespace

QDateTime deviceWallTime(const QByteArray& systemRecord, qint64 deviceSeconds)
{
    // Without a full system record there is no zone to apply, so the time is given as UTC.
    if (systemRecord.size() != System::size)
        return QDateTime::fromSecsSinceEpoch(deviceSeconds, Qt::UTC);
    const RecordView v = viewOf(systemRecord);
    // Zone -60 adds an hour: noon UTC on 1 July becomes 13:00 standard and, under the default
    // rules, 14:00 wall time. The result is marked as UTC only to keep the host's own zone from
    // shifting it.
    const qint64 standard = deviceSeconds - v.integer(System::zoneMinutes) * 60;
    return QDateTime::fromSecsSinceEpoch(standard + (summerTime(v, standard) ? kHour : 0), Qt::UTC);
}

void stampClock(QByteArray& record, qint64 deviceSeconds)
{
    const QDateTime t = deviceWallTime(record, deviceSeconds);
    RecordView v(record.data(), static_cast<size_t>(record.size()));
    v.setInteger(System::year, t.date().year());
    v.setInteger(System::month, t.date().month());
    v.setInteger(System::day, t.date().day());
    v.setInteger(System::hour, t.time().hour());
    v.setInteger(System::minute, t.time().minute());
    v.setInteger(System::second, t.time().second());
}

qint64 recordClock(const QByteArray& record)
{
    const RecordView v = viewOf(record);
    auto part = [&v](Field f) {
        const int64_t x = v.integer(f);
        // Narrowing alone could wrap a huge value into a plausible date part.
        return x < -100000 || x > 100000 ? -1 : int(x);
    };
    const QDate date(part(System::year), part(System::month), part(System::day));
    const QTime time(part(System::hour), part(System::minute), part(System::second));
    if (!date.isValid() || !time.isValid())
        return -1;
    // The hour a summer-time end repeats is read as summer time.
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    // Undoes deviceWallTime. The hour comes off first because summerTime expects standard time:
    // under the default rules 14:00 in July is tried as 13:00, found in force and kept so. A time
    // in the skipped hour, such as 2:30 on the begin day, fails the test and counts as standard,
    // so stampClock would show it as 3:30.
    const qint64 standard = summerTime(v, wall - kHour) ? wall - kHour : wall;
    return standard + v.integer(System::zoneMinutes) * 60;
}

} // namespace devsim
