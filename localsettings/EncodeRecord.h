#pragma once

#include "telvo/wire/EncodeRecordLayout.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>

// The encode record of a device (configuration codes 37 and 64) as plain functions on
// a byte buffer: every field through a bounds-checked offset, the value tables that
// turn record codes into list texts, the mappings between records and list positions,
// and the extra-stream budget rule. Nothing here needs widgets.
namespace kova::encode {

namespace layout = kova::wire::encoderecord;

enum Stream { MainStream = 0, ExtraStream = 1 };

// A view of one record buffer. Reads outside the buffer give 0, writes outside it do
// nothing, so a short or hostile record can never be read or written out of bounds.
class EncodeRecordView
{
public:
    // A record in a byte array, written through it (a shared copy detaches).
    explicit EncodeRecordView(QByteArray& record) : m_array(&record) {}
    // A record in a page's buffer of `size` bytes.
    EncodeRecordView(char* data, int size) : m_data(data), m_size(data ? size : 0) {}

    bool isWhole() const { return size() == layout::kRecordSize; }
    int32_t intAt(int offset) const;
    void setIntAt(int offset, int32_t value);
    uint8_t byteAt(int offset) const;
    void setByteAt(int offset, uint8_t value);

    // Fields of a stream part of a channel.
    int32_t streamInt(int channel, Stream stream, int field) const;
    void setStreamInt(int channel, Stream stream, int field, int32_t value);
    bool streamFlag(int channel, Stream stream, int field) const;
    void setStreamFlag(int channel, Stream stream, int field, bool on);

    // The channel count of the budget rule, bounded to the channels the record holds.
    int channelCount() const;
    int highestFrameRate(Stream stream) const;
    // Whether the support table entry of a code is set (compression or resolution).
    bool compressionSupported(int code) const;
    bool resolutionSupported(Stream stream, int code) const;

    // The 396-byte stream block of a channel (the previous block).
    QByteArray streamBlock(int channel) const;

private:
    int size() const { return m_array ? m_array->size() : m_size; }
    const char* readable() const { return m_array ? m_array->constData() : m_data; }
    char* writable() { return m_array ? m_array->data() : m_data; }

    QByteArray* m_array = nullptr;
    char* m_data = nullptr;
    int m_size = 0;
};

// ---- Value tables ----

struct ResolutionEntry
{
    const char* name; // up to 63 characters
    int64_t pixels;
    uint32_t extraMask; // the client's extra resolutions beside this main resolution
};
const ResolutionEntry& resolutionEntry(int code); // codes outside 0..31: an empty entry
int64_t resolutionPixels(int code);
QString resolutionName(int code);
QString compressionName(int code); // "H.264"; empty outside 0..8
QStringList qualityNames();        // "Worst" .. "Best"
QStringList bitRateControlNames(); // "CBR", "VBR"

// ---- Record <-> list mappings ----

// Codes whose support entry is set, ascending: the items of a list, in order.
QVector<int> supportedCompressions(const EncodeRecordView& record);
QVector<int> supportedResolutions(const EncodeRecordView& record, Stream stream);
// The list position of a code, -1 when the list does not hold it.
int positionOfCode(const QVector<int>& codes, int code);
// The code of a list position, -1 for a position past the list (nothing changes).
int codeAtPosition(const QVector<int>& codes, int position);
// Frame-rate position: min(stored, highest) - 1.
int frameRatePosition(int storedFrameRate, int highestFrameRate);
// A device's highest frame rate is shown as a list "1".."n": n is kept to 1..60.
constexpr int kMaxListedFrameRate = 60;
int listedFrameRates(int highest);
inline int qualityPosition(int stored)
{
    return stored - 1;
}
inline int iFramePosition(int stored)
{
    return stored - 2;
}

// ---- Extra-stream budget rule ----

struct ExtraFit
{
    bool applied = false;    // false: the budget was below 1 and nothing changed
    int limitCode = -1;      // the largest extra resolution the budget allows; -1 none
    int frameRateLimit = -1; // the highest extra frame rate; -1 none
    int64_t extraBudget = 0;
    // The budget applied, yet not even a frame of the extra resolution fits:
    // the record was left unchanged.
    bool failed() const { return applied && limitCode < 0; }
};

// Runs the rule on channel c after its main resolution changed: may lower the extra
// resolution of c and rewrites the extra support table; a failed fit changes
// nothing. All sums in 64 bits.
ExtraFit applyExtraBudgetRule(EncodeRecordView& record, int channel);

} // namespace kova::encode
