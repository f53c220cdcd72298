#include "GeneralRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/RecordLayouts.h"

#include <QDateTime>

#include <algorithm>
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
    for (const auto& [at, month, hour] : {std::tuple<int, int, int>{System::dstBegin, 3, 2},
                                          std::tuple<int, int, int>{System::dstEnd, 10, 3}}) {
        v.setInteger(at + DstBlock::year, year);
        v.setInteger(at + DstBlock::month, month);
        v.setInteger(at + DstBlock::week, 5); // last
        v.setInteger(at + DstBlock::day, 0);  // Sunday
        v.setInteger(at + DstBlock::hour, hour);
    }
    stampClock(r, QDateTime::currentSecsSinceEpoch());
    return r;
}

bool systemSettingsValid(const QByteArray& next)
{
    const RecordView v = viewOf(next);
    if (recordClock(next) < 0)
        return false;
    const int zone = int(v.integer(System::zoneMinutes));
    if (std::find(std::begin(kZones), std::end(kZones), zone) == std::end(kZones))
        return false;
    const int64_t standards =
        qBound<int64_t>(0, v.integer(System::videoStandardCount), System::videoStandardRoom);
    // The language is a client table id: one of the names the device offers.
    const int64_t language = v.integer(System::language);
    const int64_t languages =
        qBound<int64_t>(0, v.integer(System::languageCount), System::languageRoom);
    bool offered = false;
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

std::vector<int> restoredTypes(int group)
{
    switch (group) {
    case 0: // general: the system record
        return {35};
    case 1: // encode
        return {37};
    case 3: // network services
        return {3, 4, 5, 7, 8, 9, 10, 11};
    case 4: // common network settings
        return {2};
    case 5: // alarms
        return {42, 43, 44, 45, 46, 47};
    case 6: // serial lines (PTZ)
        return {40};
    case 9: // camera parameters
        return {41};
    default: // record, users and display keep no record here
        return {};
    }
}

void stampClock(QByteArray& record, qint64 deviceSeconds)
{
    RecordView v(record.data(), static_cast<size_t>(record.size()));
    const QDateTime t = QDateTime::fromSecsSinceEpoch(deviceSeconds, Qt::UTC);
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
        return x < -100000 || x > 100000 ? -1 : int(x);
    };
    const QDate date(part(System::year), part(System::month), part(System::day));
    const QTime time(part(System::hour), part(System::minute), part(System::second));
    if (!date.isValid() || !time.isValid())
        return -1;
    return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
}

} // namespace devsim
