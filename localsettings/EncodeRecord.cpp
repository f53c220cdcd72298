/*
 * Reads and edits a device's encode record in place in its byte buffer, turns its codes into list
 * texts and positions, and fits a channel's extra stream into the budget the record states. The
 * stream accessors check the channel and then use the bounds-checked int and byte accessors; the
 * mappings and the budget rule build on these. Codes index the constant tables, while list
 * positions follow the support tables in the record. Since applyExtraBudgetRule() rewrites the
 * extra support table, positions worked out before it may no longer hold afterwards.
 */
#include "localsettings/EncodeRecord.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtEndian>

#include <algorithm>

namespace kova::encode {

namespace {

// Ceilings for fit.frameRateLimit: 30 applies when the record's kFrameRateCapFlag is set, 25
// otherwise.
constexpr int kMaxFrameRateCapped30 = 30;
constexpr int kMaxFrameRateCapped25 = 25;

// The client's resolution table; pixel counts are the device's (the record layout).
const ResolutionEntry kResolutions[layout::kResolutionCodes] = {
    {QT_TRANSLATE_NOOP("CStreamSettings", "D1"), layout::kResolutionPixels[0], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "HD1"), layout::kResolutionPixels[1], 26},
    {QT_TRANSLATE_NOOP("CStreamSettings", "BCIF"), layout::kResolutionPixels[2], 28},
    {QT_TRANSLATE_NOOP("CStreamSettings", "CIF"), layout::kResolutionPixels[3], 24},
    {QT_TRANSLATE_NOOP("CStreamSettings", "QCIF"), layout::kResolutionPixels[4], 16},
    {QT_TRANSLATE_NOOP("CStreamSettings", "VGA"), layout::kResolutionPixels[5], 96},
    {QT_TRANSLATE_NOOP("CStreamSettings", "QVGA"), layout::kResolutionPixels[6], 64},
    {QT_TRANSLATE_NOOP("CStreamSettings", "SVCD"), layout::kResolutionPixels[7], 128},
    {QT_TRANSLATE_NOOP("CStreamSettings", "QQVGA"), layout::kResolutionPixels[8], 256},
    {QT_TRANSLATE_NOOP("CStreamSettings", "ND1"), layout::kResolutionPixels[9], 512},
    {QT_TRANSLATE_NOOP("CStreamSettings", "AHD-L/960H"), layout::kResolutionPixels[10], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "AHD-M/720P"), layout::kResolutionPixels[11], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "960"), layout::kResolutionPixels[12], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "UXGA"), layout::kResolutionPixels[13], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "AHD-H/1080P"), layout::kResolutionPixels[14], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "WUXGA"), layout::kResolutionPixels[15], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "2.5M"), layout::kResolutionPixels[16], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "3M"), layout::kResolutionPixels[17], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "5M"), layout::kResolutionPixels[18], 27},
    {QT_TRANSLATE_NOOP("CStreamSettings", "1080N"), layout::kResolutionPixels[19], 1049},
    {QT_TRANSLATE_NOOP("CStreamSettings", "4M"), layout::kResolutionPixels[20], 2075},
    // No extra resolution is offered beside the largest main resolutions.
    {QT_TRANSLATE_NOOP("CStreamSettings", "6M"), layout::kResolutionPixels[21], 0},
    {QT_TRANSLATE_NOOP("CStreamSettings", "8M"), layout::kResolutionPixels[22], 0},
    {QT_TRANSLATE_NOOP("CStreamSettings", "12M"), layout::kResolutionPixels[23], 0},
    {QT_TRANSLATE_NOOP("CStreamSettings", "4K"), layout::kResolutionPixels[24], 0},
    {QT_TRANSLATE_NOOP("CStreamSettings", "720N"), layout::kResolutionPixels[25], 24},
    {"RES1", 0, 0},
    {"RES2", 0, 0},
    {"RES3", 0, 0},
    {"RES4", 0, 0},
    {"RES5", 0, 0},
    {"RES6", 0, 0},
};
// Stands in for codes outside the table, so callers get 0 pixels, an empty name and no extra
// resolutions without testing the code first.
const ResolutionEntry kNoResolution = {"", 0, 0};

// The index is the record's compression code, so the order must not change.
const char* const kCompressions[layout::kCompressionCodes] = {
    QT_TRANSLATE_NOOP("CStreamSettings", "DIVX MPEG4"),
    QT_TRANSLATE_NOOP("CStreamSettings", "MS MPEG4"),
    QT_TRANSLATE_NOOP("CStreamSettings", "MPEG2"),
    QT_TRANSLATE_NOOP("CStreamSettings", "MPEG1"),
    QT_TRANSLATE_NOOP("CStreamSettings", "H.263"),
    QT_TRANSLATE_NOOP("CStreamSettings", "MJPG"),
    QT_TRANSLATE_NOOP("CStreamSettings", "FCC MPEG4"),
    QT_TRANSLATE_NOOP("CStreamSettings", "H.264"),
    QT_TRANSLATE_NOOP("CStreamSettings", "H.265"),
};

// The context must match the one in the QT_TRANSLATE_NOOP marks, or the lookup falls back to the
// source text.
QString tr(const char* text)
{
    return QCoreApplication::translate("CStreamSettings", text);
}

bool validChannel(int channel)
{
    return channel >= 0 && channel < layout::kMaxChannels;
}

bool validCode(int code)
{
    return code >= 0 && code < layout::kResolutionCodes;
}

// The record's flags and budgets are read as the device wrote them: a negative
// value compared as unsigned ranks above every non-negative one.
bool unsignedLess(int64_t a, int64_t b)
{
    // With differing signs the negative side is the larger: (5, -1) gives true, (-1, 5) gives
    // false. With equal signs the plain comparison already agrees with the unsigned order.
    if ((a < 0) != (b < 0))
        return b < 0;
    return a < b;
}

// The code with the largest pixel count among the set bits (strictly larger
// replaces, scanning upwards); -1 when no bit is set.
int largestInMask(uint32_t mask)
{
    int best = -1;
    for (int code = 0; code < layout::kResolutionCodes; ++code) {
        if (!(mask & (1u << code)))
            continue;
        // The best < 0 test lets the first set bit in even when its code has 0 pixels; on a tie
        // the lower code stays.
        if (best < 0 || resolutionPixels(code) > resolutionPixels(best))
            best = code;
    }
    return best;
}

// The cost of a stream in pixels per second, the unit of the whole budget rule: 400,000 pixels at
// 25 frames cost 10,000,000. A stream with video off costs nothing, and neither does an unknown
// resolution code.
int64_t streamLoad(const EncodeRecordView& r, int channel, Stream stream)
{
    if (!r.streamFlag(channel, stream, layout::kPartVideoEnabled))
        return 0;
    return resolutionPixels(r.streamInt(channel, stream, layout::kPartResolution)) *
           int64_t(r.streamInt(channel, stream, layout::kPartFrameRate));
}

} // namespace

// ---- EncodeRecordView ----

int32_t EncodeRecordView::intAt(int offset) const
{
    // Subtracting from the size keeps offset + 4 from overflowing, and a buffer shorter than 4
    // bytes rejects every offset.
    if (offset < 0 || offset > size() - 4)
        return 0;
    return qFromLittleEndian<qint32>(readable() + offset);
}

void EncodeRecordView::setIntAt(int offset, int32_t value)
{
    if (offset < 0 || offset > size() - 4)
        return;
    // writable() detaches a shared array, so it is called only once the bounds check has passed.
    qToLittleEndian<qint32>(value, writable() + offset);
}

uint8_t EncodeRecordView::byteAt(int offset) const
{
    if (offset < 0 || offset >= size())
        return 0;
    return static_cast<uint8_t>(readable()[offset]);
}

void EncodeRecordView::setByteAt(int offset, uint8_t value)
{
    if (offset < 0 || offset >= size())
        return;
    writable()[offset] = static_cast<char>(value);
}

int32_t EncodeRecordView::streamInt(int channel, Stream stream, int field) const
{
    // The bounds check alone is not enough here: the offset worked out for a bad channel could
    // still fall inside the record, on another field.
    return validChannel(channel) ? intAt(layout::streamPartOffset(channel, stream) + field) : 0;
}

void EncodeRecordView::setStreamInt(int channel, Stream stream, int field, int32_t value)
{
    if (validChannel(channel))
        setIntAt(layout::streamPartOffset(channel, stream) + field, value);
}

bool EncodeRecordView::streamFlag(int channel, Stream stream, int field) const
{
    return validChannel(channel) && byteAt(layout::streamPartOffset(channel, stream) + field);
}

void EncodeRecordView::setStreamFlag(int channel, Stream stream, int field, bool on)
{
    if (validChannel(channel))
        setByteAt(layout::streamPartOffset(channel, stream) + field, on ? 1 : 0);
}

int EncodeRecordView::channelCount() const
{
    // The count comes from the device and bounds the loops of the budget rule, so a negative one
    // becomes 0 and an excessive one kMaxChannels.
    return std::clamp<int>(intAt(layout::kChannelCount), 0, layout::kMaxChannels);
}

int EncodeRecordView::highestFrameRate(Stream stream) const
{
    return intAt(stream == MainStream ? layout::kMainFrameRateMax : layout::kExtraFrameRateMax);
}

bool EncodeRecordView::compressionSupported(int code) const
{
    return code >= 0 && code < layout::kCompressionCodes &&
           intAt(layout::kCompressionSupport + 4 * code) != 0;
}

bool EncodeRecordView::resolutionSupported(Stream stream, int code) const
{
    const int table =
        stream == MainStream ? layout::kMainResolutionSupport : layout::kExtraResolutionSupport;
    return validCode(code) && intAt(table + 4 * code) != 0;
}

QByteArray EncodeRecordView::streamBlock(int channel) const
{
    const int offset = layout::streamPartOffset(channel, MainStream);
    // A bad channel or short record yields zeros of the full block size, so the result has the
    // same length in either case. Otherwise it is a copy, which later edits of the record do not
    // touch.
    if (!validChannel(channel) || offset + layout::kStreamBlockSize > size())
        return QByteArray(layout::kStreamBlockSize, '\0');
    return QByteArray(readable() + offset, layout::kStreamBlockSize);
}

// ---- Value tables ----

const ResolutionEntry& resolutionEntry(int code)
{
    return validCode(code) ? kResolutions[code] : kNoResolution;
}

int64_t resolutionPixels(int code)
{
    return resolutionEntry(code).pixels;
}

QString resolutionName(int code)
{
    return QString::fromLatin1(resolutionEntry(code).name);
}

QString compressionName(int code)
{
    return code >= 0 && code < layout::kCompressionCodes ? tr(kCompressions[code]) : QString();
}

QStringList qualityNames()
{
    // Position 0 is stored as 1, see qualityPosition(), so the order here is part of the record's
    // meaning.
    return {tr("Worst"), tr("Worse"), tr("General"), tr("Good"), tr("Better"), tr("Best")};
}

QStringList bitRateControlNames()
{
    return {tr("CBR"), tr("VBR")};
}

// ---- Mappings ----

QVector<int> supportedCompressions(const EncodeRecordView& record)
{
    QVector<int> codes;
    for (int code = 0; code < layout::kCompressionCodes; ++code) {
        if (record.compressionSupported(code))
            codes.append(code);
    }
    return codes;
}

// The result doubles as the position table for positionOfCode() and codeAtPosition(). With codes
// 1, 3 and 4 supported, code 3 sits at position 1 and position 3 gives -1. It has to be built
// again once the support table changes.
QVector<int> supportedResolutions(const EncodeRecordView& record, Stream stream)
{
    QVector<int> codes;
    for (int code = 0; code < layout::kResolutionCodes; ++code) {
        if (record.resolutionSupported(stream, code))
            codes.append(code);
    }
    return codes;
}

int positionOfCode(const QVector<int>& codes, int code)
{
    return codes.indexOf(code);
}

int codeAtPosition(const QVector<int>& codes, int position)
{
    return position >= 0 && position < codes.size() ? codes.at(position) : -1;
}

int frameRatePosition(int storedFrameRate, int highestFrameRate)
{
    // A stored 25 with a highest of 30 gives 24, the item "25"; a stored 60 gives 29, the last
    // item. A stored 0 gives -1, which selects nothing in a combo box.
    return std::min(storedFrameRate, highestFrameRate) - 1;
}

int listedFrameRates(int highest)
{
    // A reported 0 still gives a list of one item, and 200 gives 60.
    return std::clamp(highest, 1, kMaxListedFrameRate);
}

// ---- Budget rule ----

ExtraFit applyExtraBudgetRule(EncodeRecordView& r, int c)
{
    ExtraFit fit;
    if (!validChannel(c))
        return fit;
    const int count = r.channelCount();
    const int64_t total = r.intAt(layout::kTotalBudget);
    const int mainCode = r.streamInt(c, MainStream, layout::kPartResolution);

    // 1. What the other channels leave.
    int64_t remaining = total;
    for (int d = 0; d < count; ++d) {
        // Channel c is left out because its own main load is taken off in step 5. The result may
        // be negative when the others already exceed the total.
        if (d != c)
            remaining -= streamLoad(r, d, MainStream) + streamLoad(r, d, ExtraStream);
    }
    // 2. The channel's own cap.
    const uint32_t cap = static_cast<uint32_t>(r.intAt(layout::channelCapOffset(c)));
    // Being compared as unsigned, a negative remainder also takes the cap: with a cap of 1000,
    // both 1500 and -5 become 1000, while 700 stays.
    if (cap != 0 && !unsignedLess(remaining, cap))
        remaining = cap;
    // 3. The device's mask may lower the current extra resolution.
    const uint32_t deviceMask =
        validCode(mainCode) ? static_cast<uint32_t>(r.intAt(layout::extraMaskOffset(c, mainCode)))
                            : 0u;
    // An unknown main code leaves the mask empty and best at -1, so the extra resolution is not
    // lowered.
    const int best = largestInMask(deviceMask);
    const int extraCode = r.streamInt(c, ExtraStream, layout::kPartResolution);
    int e = extraCode;
    if (best >= 0 && resolutionPixels(best) < resolutionPixels(extraCode))
        e = best;
    // 4. Allowed beside this main resolution by both the device and the client.
    const uint32_t allowed = deviceMask & resolutionEntry(mainCode).extraMask;
    // 5. What the main stream leaves for the extra stream.
    int64_t extraBudget = remaining - streamLoad(r, c, MainStream);
    // 6. An even share of the budget per channel.
    if (r.intAt(layout::kSharedExtraFlag) != 0 && count > 0) {
        int64_t extraSum = 0;
        if (r.byteAt(layout::kExtraSumFlag) != 0) {
            // Channel c counts here too, with the resolution still stored in the record, as a
            // lowered e has not been written yet.
            for (int d = 0; d < count; ++d)
                extraSum += streamLoad(r, d, ExtraStream);
        }
        const int64_t left = total - extraSum;
        if (left >= 0) {
            const int64_t share = left / count;
            // With a total of 1000, an extra sum of 200 and 4 channels the share is 200, so a
            // budget of 300 drops to 200. A negative budget ranks above the share and is replaced
            // by it as well.
            if (unsignedLess(share, extraBudget))
                extraBudget = share;
        }
    }
    fit.extraBudget = extraBudget;
    // 7. The fit of the (possibly lowered) extra resolution.
    if (extraBudget < 1) {
        // A resolution lowered in step 3 is stored even without a budget, while applied stays
        // false and the support table is left alone.
        r.setStreamInt(c, ExtraStream, layout::kPartResolution, e);
        return fit;
    }
    // Set before the fit is tested, because failed() recognises a failure by applied being true
    // with limitCode still -1.
    fit.applied = true;
    const int64_t pixels = resolutionPixels(e);
    // A frame of the extra resolution alone exceeds the budget: nothing fits,
    // and the stream and the offered resolutions stay as they are.
    if (pixels > extraBudget)
        return fit;
    r.setStreamInt(c, ExtraStream, layout::kPartResolution, e);
    const int capRate =
        r.intAt(layout::kFrameRateCapFlag) != 0 ? kMaxFrameRateCapped30 : kMaxFrameRateCapped25;
    // Whole frames per second that the budget pays for: 2,000,000 over 100,000 pixels gives 20,
    // and 9,000,000 gives the ceiling. The earlier test ensures at least 1, and the pixels > 0
    // test avoids a division by zero.
    fit.frameRateLimit =
        pixels > 0 ? int(std::min<int64_t>(extraBudget / pixels, capRate)) : capRate;
    fit.limitCode = e;
    for (int code = 0; code < layout::kResolutionCodes; ++code) {
        const int64_t p = resolutionPixels(code);
        // Starting from e, the limit only moves to larger resolutions, each needing to fit the
        // budget at one frame per second.
        if (p <= extraBudget && p > resolutionPixels(fit.limitCode))
            fit.limitCode = code;
    }
    // 8. The extra support table as the budget leaves it.
    const int64_t limitPixels = fit.limitCode >= 0 ? resolutionPixels(fit.limitCode) : 0;
    for (int code = 0; code < layout::kResolutionCodes; ++code) {
        // Both masks and the size limit must agree. Beside D1 the client mask 27 has bits 0, 1, 3
        // and 4, so at most D1, HD1, CIF and QCIF remain. Each entry is rewritten, which also
        // clears codes supported before.
        const bool on = resolutionPixels(code) <= limitPixels && (allowed & (1u << code));
        r.setIntAt(layout::kExtraResolutionSupport + 4 * code, on ? 1 : 0);
    }
    return fit;
}

} // namespace kova::encode
