// Fields of a configuration record and a bounds-checked view over its bytes.
//
// A record is a fixed-size block of little-endian bytes. Code never casts a
// packed struct over it: it names each field once (offset, type, width) and
// reads or writes it through a RecordView, which refuses every access that
// does not lie wholly inside the record. Layouts of the records are named
// constants of such fields (RecordLayouts.h), shared by the client's pages,
// the emulator and the tests.
//
//     constexpr Field enabled = u8(20);
//     constexpr int32_t linkage = 164;
//     RecordView view(record.data(), record.size());
//     int64_t on = view.integer(enabled);          // 0 when out of bounds
//     view.setInteger(linkage + Linkage::interval, 30);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kova::wire {

enum class FieldType : uint8_t { U8, U16, I32, U32, Bytes, Text, IPv4 };

struct Field
{
    int32_t offset = 0;
    FieldType type = FieldType::U8;
    int32_t length = 1; // bytes the field takes

    constexpr int64_t end() const { return int64_t(offset) + length; }
    constexpr bool isInteger() const { return type != FieldType::Bytes && type != FieldType::Text; }
    // The same field moved by `by` bytes (an entry of a table, a block in a record).
    constexpr Field shifted(int64_t by) const { return Field{int32_t(offset + by), type, length}; }
};

constexpr Field u8(int32_t offset)
{
    return {offset, FieldType::U8, 1};
}
constexpr Field u16(int32_t offset)
{
    return {offset, FieldType::U16, 2};
}
constexpr Field i32(int32_t offset)
{
    return {offset, FieldType::I32, 4};
}
constexpr Field u32(int32_t offset)
{
    return {offset, FieldType::U32, 4};
}
// Four address bytes, first octet first.
constexpr Field ipv4(int32_t offset)
{
    return {offset, FieldType::IPv4, 4};
}
constexpr Field bytes(int32_t offset, int32_t length)
{
    return {offset, FieldType::Bytes, length};
}
// A text of at most `length` bytes, zero-padded (no terminator when full).
constexpr Field text(int32_t offset, int32_t length)
{
    return {offset, FieldType::Text, length};
}

// A field of a block placed at `base` in its record: Motion::linkage + Linkage::interval.
constexpr Field operator+(int32_t base, Field field)
{
    return field.shifted(base);
}

class RecordView
{
public:
    RecordView(uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    RecordView(char* data, size_t size) : m_data(reinterpret_cast<uint8_t*>(data)), m_size(size) {}

    size_t size() const { return m_size; }
    const uint8_t* data() const { return m_data; }
    // True when the whole field lies inside the record.
    bool contains(Field field) const;

    // Integer fields (U8 ... U32, IPv4 as its little-endian u32); `fallback`
    // when the field is not inside the record.
    int64_t integer(Field field, int64_t fallback = 0) const;
    // The field's bytes (empty when out of bounds).
    std::vector<uint8_t> bytes(Field field) const;
    // A text field up to its first zero byte.
    std::string text(Field field) const;

    // Writes; false (and nothing written) when the field is not inside the record.
    bool setInteger(Field field, int64_t value);
    // Copies at most the field's length and zero-fills the rest of the field.
    bool setBytes(Field field, const void* source, size_t length);
    bool setText(Field field, const std::string& value)
    {
        return setBytes(field, value.data(), value.size());
    }

private:
    uint8_t* m_data;
    size_t m_size;
};

} // namespace kova::wire
