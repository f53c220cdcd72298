/*
 * Works out from the encode record what the media page may offer and select, without touching a
 * widget. The first three functions only read and return lists with the position to select;
 * adjustExtraStream also writes the extra stream's resolution and frame rate back into the record.
 */
#include "EncodeMediaMath.h"

#include <QtGlobal>

namespace kova::encode {

namespace {

// An answer holds up to six rates, followed at index 6 by the rate to prefer when the caller names
// none.
constexpr int kMaxBitRates = 6;

struct ProfileName
{
    const char* name;
    int code;
};
// The order carries meaning: position i is stored profile i + 1 in the per-channel form and bit i
// of the device's mask.
const ProfileName kProfiles[3] = {{"baseline", 51}, {"main profile", 41}, {"high profile", 40}};

} // namespace

QVector<int> offeredCompressions(const EncodeRecordView& record, Stream stream)
{
    if (stream == MainStream)
        return supportedCompressions(record);
    QVector<int> codes;
    // One 4-byte word per code; a non-zero word means the code is offered.
    for (int code = 0; code < layout::kCompressionCodes; ++code) {
        if (record.intAt(layout::kExtraCompressionSupport + 4 * code) != 0)
            codes.append(code);
    }
    return codes;
}

ProfileChoice profileChoice(const EncodeRecordView& record, int channel)
{
    ProfileChoice choice;
    if (record.byteAt(layout::kPerChannelProfile) != 0) {
        // The three fixed profiles; the channel's block stores profile 1-3.
        choice.visible = true;
        for (const ProfileName& p : kProfiles) {
            choice.items << QString::fromLatin1(p.name);
            choice.codes << p.code;
        }
        const int stored =
            record.intAt(layout::kStaticEncode + layout::kStaticEncodeStride * channel);
        // A stored 0 gives -1, which selects nothing.
        choice.index = stored - 1;
        return choice;
    }
    choice.byMask = true;
    const int mask = record.intAt(layout::kProfilesOffered);
    // Only bits 0 to 2 have a profile, so other values offer none and the choice stays invisible.
    if (mask < 1 || mask > 7)
        return choice;
    choice.visible = true;
    for (int bit = 0; bit < 3; ++bit) {
        // Mask 5 has bits 0 and 2 set and offers "baseline" and "high profile".
        if (mask & (1 << bit)) {
            choice.items << QString::fromLatin1(kProfiles[bit].name);
            choice.codes << 0;
        }
    }
    // One profile on offer is the one selected; of several the stored index.
    choice.index = choice.items.size() == 1 ? 0 : record.intAt(layout::kSelectedProfile);
    return choice;
}

BitRateItems bitRateItems(const int32_t* values, int wanted)
{
    BitRateItems items;
    if (!values)
        return items;
    if (wanted == -1)
        wanted = values[kMaxBitRates];
    // The first value below 1 ends the list. With 512, 768, 1024, 0 and a wanted rate of 700,
    // three items result and 768 is selected, being the first that reaches it; a wanted 2000 falls
    // back to the first item.
    for (int i = 0; i < kMaxBitRates && values[i] >= 1; ++i) {
        items.texts << QString::number(values[i]);
        if (items.current < 0 && values[i] >= wanted)
            items.current = i;
    }
    if (items.current < 0 && !items.texts.isEmpty())
        items.current = 0;
    return items;
}

ExtraAdjustment adjustExtraStream(EncodeRecordView& r, int channel)
{
    ExtraAdjustment out;
    // Read before the budget rule runs, since that works on the same record and may change the
    // stored rate.
    const int storedFrameRate = r.streamInt(channel, ExtraStream, layout::kPartFrameRate);
    const ExtraFit fit = applyExtraBudgetRule(r, channel);
    out.visible = r.streamFlag(channel, ExtraStream, layout::kPartVideoEnabled);
    out.failed = fit.failed();
    const int code = r.streamInt(channel, ExtraStream, layout::kPartResolution);
    out.resolutions = supportedResolutions(r, ExtraStream);
    out.frameRates =
        listedFrameRates(fit.applied ? fit.frameRateLimit : r.highestFrameRate(ExtraStream));
    // Returns before the writes below, reporting the stored values so that the caller can show its
    // message.
    if (out.failed) {
        out.resolution = code;
        out.frameRate = storedFrameRate;
        return out;
    }
    // The stored resolution stays when offered, else the first offered one.
    if (out.resolutions.contains(code))
        out.resolution = code;
    else if (!out.resolutions.isEmpty())
        out.resolution = out.resolutions.first();
    if (out.resolution >= 0)
        r.setStreamInt(channel, ExtraStream, layout::kPartResolution, out.resolution);
    // The stored frame rate stays when the list still holds it, else the highest.
    out.frameRate =
        storedFrameRate >= 1 && storedFrameRate < out.frameRates ? storedFrameRate : out.frameRates;
    // With a limit of 15, a stored 10 stays, while 25 or 0 becomes 15.
    r.setStreamInt(channel, ExtraStream, layout::kPartFrameRate, out.frameRate);
    return out;
}

} // namespace kova::encode
