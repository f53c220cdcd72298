// The emulated recorder's encode record (configuration types 37 and 64) and
// the bit-rate choices it offers for one stream part.
#ifndef KOVA_DEVSIM_ENCODE_RECORD_H
#define KOVA_DEVSIM_ENCODE_RECORD_H

#include <QByteArray>
#include <QVector>

#include <cstdint>

namespace devsim {

// The record as the device starts: every channel streams main D1 and extra
// CIF, 25 frames per second, H.264, constant bit rate, quality "Good".
QByteArray defaultEncodeRecord(int channels);

struct BitRateChoices
{
    QVector<int32_t> values; // Kb/s, ascending, at most six
    int32_t selected = 0;    // the value to select; 0 with an empty list
};

// The choices for a 132-byte stream part (see PROTOCOL.md, "Bit-rate
// choices"); an empty list for a part that names no picture.
BitRateChoices bitRateChoices(const uint8_t* part, size_t size);

} // namespace devsim

#endif
