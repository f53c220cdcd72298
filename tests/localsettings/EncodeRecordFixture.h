// Encode records for tests: zeroed, with only the fields a case needs set at
// their offsets.
#pragma once

#include "localsettings/EncodeRecord.h"

#include <QByteArray>

#include <initializer_list>

namespace kova::encode::fixture {

// Builds zero-filled encode records for tests and lets a case set just the fields it needs. The
// setters write through a view built from the record and return the builder, so they can be
// chained; record() then gives the bytes and view() the typed access. The codes number the entries
// of a support table, and bits() turns a list of them into a mask.
enum Code { D1 = 0, HD1 = 1, CIF = 3, QCIF = 4, VGA = 5, QVGA = 6, AHD720P = 11, RES1 = 26 };

// A zeroed record with named fields set.
class RecordBuilder
{
public:
    RecordBuilder() : m_record(layout::kRecordSize, '\0'), m_view(m_record) {}

    RecordBuilder& channels(int n) { return set(layout::kChannelCount, n); }
    RecordBuilder& budget(int pixelsPerSecond)
    {
        return set(layout::kTotalBudget, pixelsPerSecond);
    }
    RecordBuilder& sharedExtra(bool on) { return set(layout::kSharedExtraFlag, on ? 1 : 0); }
    RecordBuilder& extraSum(bool on)
    {
        m_view.setByteAt(layout::kExtraSumFlag, on ? 1 : 0);
        return *this;
    }
    RecordBuilder& frameRateCap30(bool on) { return set(layout::kFrameRateCapFlag, on ? 1 : 0); }
    RecordBuilder& cap(int channel, int value)
    {
        return set(layout::channelCapOffset(channel), value);
    }
    RecordBuilder& deviceMask(int channel, int main, uint32_t mask)
    {
        return set(layout::extraMaskOffset(channel, main), int32_t(mask));
    }
    RecordBuilder& stream(int channel, Stream s, int resolution, int fps, bool video = true)
    {
        m_view.setStreamInt(channel, s, layout::kPartResolution, resolution);
        m_view.setStreamInt(channel, s, layout::kPartFrameRate, fps);
        m_view.setStreamFlag(channel, s, layout::kPartVideoEnabled, video);
        return *this;
    }
    // The table is a byte offset and each code has a four-byte entry in it: RES1 (26) is written
    // at table + 104. Codes not listed keep their zero.
    RecordBuilder& supports(int table, std::initializer_list<int> codes)
    {
        for (int code : codes)
            set(table + 4 * code, 1);
        return *this;
    }
    QByteArray& record() { return m_record; }

    RecordBuilder& set(int offset, int32_t value)
    {
        m_view.setIntAt(offset, value);
        return *this;
    }
    RecordBuilder& setByte(int offset, uint8_t value)
    {
        m_view.setByteAt(offset, value);
        return *this;
    }
    EncodeRecordView& view() { return m_view; }

private:
    QByteArray m_record;
    // Built from m_record, so it has to stay declared after it.
    EncodeRecordView m_view;
};

// D1 and CIF give 1 | 8 = 9. A code must lie in 0 to 31 for the shift.
inline uint32_t bits(std::initializer_list<int> codes)
{
    uint32_t m = 0;
    for (int c : codes)
        m |= 1u << c;
    return m;
}

} // namespace kova::encode::fixture
