// The emulated recorder's encode record (configuration types 37 and 64) and
// the bit-rate choices it offers for one stream part.
#pragma once

#include <QByteArray>
#include <QVector>

#include <cstdint>

namespace devsim {

// The record as the device starts: every channel streams main D1 and extra
// CIF, 25 frames per second, H.264, constant bit rate, quality "Good".
QByteArray defaultEncodeRecord(int channels);
// Whether a set of the encode record is taken: the capability tables unchanged
// (but the extra-resolution flags), every enabled stream's words among what
// the record offers (an extra resolution: allowed beside the channel's main
// one), and the enabled streams together within the capacity. Both records at
// the type's size (SetRules.h checks it first).
bool encodeSetAllowed(const QByteArray& stored, const QByteArray& wanted);

// The snapshot record (type 39, the encode record's layout): sizes D1 to QCIF
// offered, the first block at CIF, quality 4, the first interval of the kind.
constexpr int kSnapshotSizes = 19;
QByteArray defaultSnapshotRecord(int channels, int kind);
// Snapshot interval codes a device of the kind offers (n > 0: n a second;
// -s: one every s seconds).
QVector<int32_t> snapshotIntervals(int kind);
// A snapshot set (at the type's size) is taken when the first block's size,
// quality and interval are among those offered.
bool snapshotSetAllowed(const QByteArray& wanted, int kind);

struct BitRateChoices
{
    QVector<int32_t> values; // Kb/s, ascending, at most six
    int32_t selected = 0;    // the value to select; 0 with an empty list
};

// The choices for a 132-byte stream part (see PROTOCOL.md, "Bit-rate
// choices"); an empty list for a part that names no picture.
BitRateChoices bitRateChoices(const uint8_t* part, size_t size);

} // namespace devsim
