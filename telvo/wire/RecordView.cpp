/*
 * Reads and writes record fields byte by byte in little-endian order, whatever the host's own
 * order. Each access asks contains() first and touches no record bytes when it fails.
 */
#include "RecordView.h"

#include <algorithm>
#include <cstring>

namespace kova::wire {

bool RecordView::contains(Field field) const
{
    // end() is 64-bit, so a large offset plus length cannot wrap past this check.
    return m_data && field.offset >= 0 && field.length > 0 && field.end() <= int64_t(m_size);
}

int64_t RecordView::integer(Field field, int64_t fallback) const
{
    if (!contains(field) || !field.isInteger())
        return fallback;
    const uint8_t* p = m_data + field.offset;
    switch (field.type) {
    case FieldType::U8:
        return p[0];
    case FieldType::U16:
        return uint16_t(p[0] | (p[1] << 8));
    case FieldType::I32:
    case FieldType::U32:
    case FieldType::IPv4: {
        const uint32_t v =
            uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        // Bytes FF FF FF FF give -1 as I32 but 4294967295 as U32 or IPv4.
        return field.type == FieldType::I32 ? int64_t(int32_t(v)) : int64_t(v);
    }
    default:
        return fallback;
    }
}

std::vector<uint8_t> RecordView::bytes(Field field) const
{
    if (!contains(field))
        return {};
    return std::vector<uint8_t>(m_data + field.offset, m_data + field.end());
}

std::string RecordView::text(Field field) const
{
    if (!contains(field))
        return {};
    const char* p = reinterpret_cast<const char*>(m_data + field.offset);
    // The length limit matters because a full text field has no zero byte to stop at.
    return std::string(p, strnlen(p, size_t(field.length)));
}

bool RecordView::setInteger(Field field, int64_t value)
{
    if (!contains(field) || !field.isInteger())
        return false;
    uint8_t* p = m_data + field.offset;
    const uint64_t v = uint64_t(value);
    // Only the low bytes are kept, so 300 stored in a U8 becomes 44.
    for (int32_t i = 0; i < field.length; ++i)
        p[i] = uint8_t(v >> (8 * i));
    return true;
}

bool RecordView::setBytes(Field field, const void* source, size_t length)
{
    if (!contains(field))
        return false;
    const size_t n = std::min(length, size_t(field.length));
    uint8_t* p = m_data + field.offset;
    if (n)
        std::memcpy(p, source, n);
    // Clearing the tail keeps the end of a longer old value from showing after a shorter new one.
    std::memset(p + n, 0, size_t(field.length) - n);
    return true;
}

} // namespace kova::wire
