// An address typed into a line edit where text that is not an address counts
// as 0.0.0.0, without a message.
#pragma once

#include "deviceconfig/RecordBinding.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cstdint>
#include <vector>

// The dotted text of a four-byte field; empty for any other length.
inline QString dottedAddress(const kova::wire::RecordView& record, kova::wire::Field field)
{
    const std::vector<uint8_t> b = record.bytes(field);
    return b.size() == 4 ? QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3])
                         : QString();
}

// The octets of `text`, or 0.0.0.0 when it is not an address.
inline void addressOrZero(const QString& text, uint8_t out[4])
{
    if (!binding::parseIPv4(text, out))
        std::fill(out, out + 4, uint8_t(0));
}

// An address edit shown from `from` and, once edited, written into `to`.
inline binding::Custom addressOrZeroRow(QLineEdit* edit, kova::wire::Field from,
                                        kova::wire::Field to)
{
    return {[edit, from](const binding::Scope& s) {
                const QSignalBlocker block(edit);
                edit->setText(dottedAddress(s.record, from));
            },
            [edit] { return QVariant(edit->text()); },
            {},
            [edit, to](kova::wire::RecordView& r, const binding::Scope&) {
                uint8_t b[4];
                addressOrZero(edit->text(), b);
                r.setBytes(to, b, 4);
            },
            {from, to}};
}
