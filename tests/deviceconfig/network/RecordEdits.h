// What the network page tests write into and read from a record (the named
// controls they reach on a page: child in DeviceConfigTestSupport.h).
#pragma once

#include "telvo/wire/RecordView.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>

// Writes `text`, cut to the field's length, and zeros over the rest of `f`.
inline void setText(QByteArray& r, kova::wire::Field f, const QByteArray& text)
{
    r.replace(f.offset, f.length, QByteArray(f.length, '\0'));
    r.replace(f.offset, qMin(text.size(), f.length), text.left(f.length));
}

inline void setInteger(QByteArray& record, kova::wire::Field f, int64_t v)
{
    kova::wire::RecordView(record.data(), size_t(record.size())).setInteger(f, v);
}

inline int64_t integerOf(const QByteArray& record, kova::wire::Field f)
{
    QByteArray copy = record;
    return kova::wire::RecordView(copy.data(), size_t(copy.size())).integer(f);
}

// Columns of the tests' _data() tables: a change made to a record, and a field.
using RecordChange = std::function<void(QByteArray&)>;
Q_DECLARE_METATYPE(RecordChange)
Q_DECLARE_METATYPE(kova::wire::Field)
