// Little-endian fields written into an emulated device's record at byte
// offsets. A field that does not fit in the record is left out.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace devsim {

inline void putInt(QByteArray& r, int offset, int32_t value)
{
    if (offset >= 0 && offset + 4 <= r.size())
        qToLittleEndian(value, r.data() + offset);
}

inline void putByte(QByteArray& r, int offset, uint8_t value)
{
    if (offset >= 0 && offset < r.size())
        r[offset] = static_cast<char>(value);
}

} // namespace devsim
