/*
 * Builds, checks and completes a channel's overlay record. The default leaves the clock and
 * formats at zero, because stampOverlayClock writes them from the device time and the system
 * record. overlayAsStored keeps a set from changing those same fields by copying them back from
 * the stored record. overlayMasksValid and overlayNameTooLong only read a record and leave the
 * refusal to their caller.
 */
#include "OverlayRecords.h"

#include "GeneralRecords.h"
#include "RecordFieldEdits.h"

#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/RecordLayouts.h"

#include <QDateTime>

#include <string>

namespace devsim {

using fields::inRange;
using fields::viewOf;
using kova::wire::Field;
using kova::wire::RecordView;
namespace Overlay = kova::layout::Overlay;

namespace {

// The clock and formats: from year to the time format.
constexpr int kReadOnlyFrom = Overlay::year.offset;
// One past the last read-only byte, as the time format takes 4 bytes. Whatever the layout places
// between year and this point is kept from the stored record too.
constexpr int kReadOnlyEnd = Overlay::timeFormat.offset + 4;

} // namespace

QByteArray defaultOverlayRecord(int channel)
{
    QByteArray r(Overlay::size, '\0');
    RecordView v(r.data(), static_cast<size_t>(r.size()));
    const std::string name = "CAM " + std::to_string(channel + 1);
    v.setText(Overlay::titleText, name);
    v.setText(Overlay::channelName, name);
    // Titles and masks share the offsets of left, top and shown within an entry, so one helper
    // serves both; right and bottom are set separately for the mask.
    const auto place = [&v](int32_t entry, int left, int top) {
        v.setInteger(entry + Overlay::left, left);
        v.setInteger(entry + Overlay::top, top);
        v.setInteger(entry + Overlay::shown, 1);
    };
    place(Overlay::channelTitle, 400, 7200);
    place(Overlay::timeTitle, 4400, 400);
    const int32_t mask = Overlay::entry(0);
    place(mask, 1024, 2048);
    v.setInteger(mask + Overlay::right, 2560);
    v.setInteger(mask + Overlay::bottom, 3584);
    v.setInteger(Overlay::transparency, 175);
    v.setInteger(Overlay::recordStatus, 1);
    v.setInteger(Overlay::alarmStatus, 1);
    return r; // the clock and formats are written into every answer
}

bool overlayMasksValid(const QByteArray& next)
{
    const RecordView v = viewOf(next);
    for (int32_t i = 0; i < Overlay::maskCount; ++i) {
        const int32_t at = Overlay::entry(i);
        // A mask that is switched off is not checked, so its edges may hold any values.
        if (v.integer(at + Overlay::shown) == 0)
            continue;
        for (Field f : {Overlay::left, Overlay::top, Overlay::right, Overlay::bottom})
            if (!inRange(v, at + f, 0, Overlay::unit))
                return false;
        // Equal edges are refused as well: left 100 with right 100 would have no width.
        if (v.integer(at + Overlay::right) <= v.integer(at + Overlay::left) ||
            v.integer(at + Overlay::bottom) <= v.integer(at + Overlay::top))
            return false;
    }
    // The size is counted at one bit per pixel: 64 by 16 takes 64 * 16 / 8 = 128 bytes. The signs
    // are tested first, since two negative sides would give a positive product.
    const int64_t w = v.integer(Overlay::bitmapWidth), h = v.integer(Overlay::bitmapHeight);
    return w >= 0 && h >= 0 && w * h / 8 <= Overlay::bitmapRoom;
}

QByteArray overlayAsStored(const QByteArray& stored, const QByteArray& next)
{
    QByteArray kept = next;
    // With no stored record of the same size there is nothing to copy from, and next is returned
    // unchanged. Otherwise equal lengths are swapped, so later fields do not move.
    if (stored.size() == next.size() && next.size() >= kReadOnlyEnd)
        kept.replace(kReadOnlyFrom, kReadOnlyEnd - kReadOnlyFrom,
                     stored.mid(kReadOnlyFrom, kReadOnlyEnd - kReadOnlyFrom));
    return kept;
}

bool overlayNameTooLong(const QByteArray& record, int limitBytes)
{
    // A name of exactly limitBytes is accepted; the first refused length is limitBytes + 1.
    return int(viewOf(record).text(Overlay::channelName).size()) > limitBytes;
}

void stampOverlayClock(QByteArray& record, qint64 deviceSeconds, const QByteArray& systemRecord)
{
    namespace System = kova::layout::System;
    RecordView v(record.data(), static_cast<size_t>(record.size()));
    const QDateTime t = deviceWallTime(systemRecord, deviceSeconds);
    v.setInteger(Overlay::year, t.date().year());
    v.setInteger(Overlay::month, t.date().month());
    v.setInteger(Overlay::day, t.date().day());
    v.setInteger(Overlay::hour, t.time().hour());
    v.setInteger(Overlay::minute, t.time().minute());
    v.setInteger(Overlay::second, t.time().second());
    // For a system record of another size the date and time are still written, but the three
    // format fields stay as they were.
    if (systemRecord.size() == System::size) {
        const RecordView s = viewOf(systemRecord);
        v.setInteger(Overlay::dateOrder, s.integer(System::dateFormat));
        v.setInteger(Overlay::dateSeparator, s.integer(System::dateSeparator));
        v.setInteger(Overlay::timeFormat, s.integer(System::timeFormat));
    }
}

} // namespace devsim
