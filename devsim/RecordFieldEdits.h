// Small edits and checks of record fields shared by the emulator's record
// defaults and refusal rules.
#pragma once

#include "telvo/wire/RecordView.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QtEndian>

namespace devsim::fields {

// A read-only view of a record (RecordView takes a writable pointer; nothing is
// written through this one).
inline kova::wire::RecordView viewOf(const QByteArray& r)
{
    return kova::wire::RecordView(const_cast<char*>(r.constData()), static_cast<size_t>(r.size()));
}

// True when the field's integer lies in [lo, hi].
inline bool inRange(const kova::wire::RecordView& v, kova::wire::Field f, int64_t lo, int64_t hi)
{
    const int64_t x = v.integer(f);
    return x >= lo && x <= hi;
}

// A text and its terminating zero (cut to the field's length less one).
inline void setText(kova::wire::RecordView& r, kova::wire::Field f, const QByteArray& text)
{
    r.setBytes(f, text.constData(), size_t(qMin(text.size(), f.length - 1)));
}

// An IPv4 field from "a.b.c.d" (octets in dotted order).
inline void setAddress(kova::wire::RecordView& r, kova::wire::Field f, const QString& address)
{
    uint8_t b[4];
    qToBigEndian(QHostAddress(address).toIPv4Address(), b);
    r.setBytes(f, b, 4);
}

// An IPv4 field as a host-order number (first octet in the top byte); 0 when
// the field is not in the record.
inline quint32 addressAt(const kova::wire::RecordView& r, kova::wire::Field f)
{
    const std::vector<uint8_t> b = r.bytes(f);
    return b.size() == 4 ? qFromBigEndian<quint32>(b.data()) : 0;
}

inline bool usablePort(int64_t port)
{
    return port >= 1 && port <= 65535;
}

// True when the field's bytes are the same in both records.
inline bool sameBytes(const QByteArray& a, const QByteArray& b, kova::wire::Field f)
{
    return a.mid(f.offset, f.length) == b.mid(f.offset, f.length);
}

} // namespace devsim::fields
