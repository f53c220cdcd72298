/*
 * Builds the encode and snapshot records a device starts with, decides whether a record sent by a
 * client is taken, and works out the bit rates for one stream part. A record is a flat byte array
 * addressed through layout offsets, and nothing is kept between calls. The tables, masks and pixel
 * budget that defaultEncodeRecord writes are the words encodeSetAllowed later reads, so a change
 * to one side has to match the other.
 */
#include "EncodeRecord.h"

#include "RecordBytes.h"

#include "telvo/wire/EncodeRecordLayout.h"

#include <QtEndian>

#include <algorithm>
#include <utility>

namespace devsim {

using namespace kova::wire::encoderecord;

namespace {

// A code serves as table index and bit number alike: CIF is word 3 of a support table and bit 3
// (value 8) of an extra mask.
constexpr int32_t kCodeD1 = 0;
constexpr int32_t kCodeHD1 = 1;
constexpr int32_t kCodeCIF = 3;
constexpr int32_t kCodeQCIF = 4;
constexpr int32_t kCode720P = 11;
constexpr int32_t kCompressionH264 = 7;
constexpr int32_t kFramesPerSecond = 25;

// Yields 0 for a word that does not lie wholly inside the part, so a short part reads as zeros
// instead of running past its end.
int32_t intAt(const uint8_t* part, size_t size, int32_t offset)
{
    if (offset < 0 || static_cast<size_t>(offset) + 4 > size)
        return 0;
    return qFromLittleEndian<int32_t>(part + offset);
}

struct StreamDefaults
{
    int32_t resolution;
    int32_t bitRate;
    uint8_t audio;
};

void putStream(QByteArray& r, int channel, int stream, const StreamDefaults& d)
{
    const int part = streamPartOffset(channel, stream);
    putInt(r, part + kPartCompression, kCompressionH264);
    putInt(r, part + kPartResolution, d.resolution);
    putInt(r, part + kPartBitRateControl, 0);
    putInt(r, part + kPartQuality, 4);
    putInt(r, part + kPartFrameRate, kFramesPerSecond);
    putInt(r, part + kPartBitRate, d.bitRate);
    putInt(r, part + kPartIFrameInterval, 12);
    putByte(r, part + kPartVideoEnabled, 1);
    putByte(r, part + kPartAudioEnabled, d.audio);
}

} // namespace

QByteArray defaultEncodeRecord(int channels)
{
    channels = std::clamp(channels, 0, int(kMaxChannels));
    QByteArray r(kRecordSize, '\0');
    putInt(r, kChannelCount, channels);
    putInt(r, kMainFrameRateMax, kFramesPerSecond);
    putInt(r, kExtraFrameRateMax, kFramesPerSecond);
    // What every channel streams, with room for one channel at the largest
    // main resolution (720P) beside the smallest extra one (QCIF).
    const int64_t perChannel =
        (resolutionPixels(kCodeD1) + resolutionPixels(kCodeCIF)) * kFramesPerSecond;
    const int64_t largest =
        (resolutionPixels(kCode720P) + resolutionPixels(kCodeQCIF)) * kFramesPerSecond;
    // With 4 channels this is 3 x (D1 + CIF) + 1 x (720P + QCIF), all at 25 frames. With 0
    // channels max() keeps the first term from going negative. encodeSetAllowed reads the word
    // back as unsigned.
    putInt(r, kTotalBudget, static_cast<int32_t>(perChannel * std::max(channels - 1, 0) + largest));
    putInt(r, kFrameRateCapFlag, 0);
    // Profiles by the mask, not per channel; no channel has a limit of its own.
    putByte(r, kPerChannelProfile, 0);
    putInt(r, kProfilesOffered, 0x7);
    putInt(r, kCompressionSupport + 4 * kCompressionH264, 1);
    putInt(r, kExtraCompressionSupport + 4 * kCompressionH264, 1);
    for (int32_t code : {kCodeD1, kCodeHD1, kCodeCIF, kCode720P})
        putInt(r, kMainResolutionSupport + 4 * code, 1);
    for (int32_t code : {kCodeCIF, kCodeQCIF})
        putInt(r, kExtraResolutionSupport + 4 * code, 1);
    const int32_t extraBeside = (1 << kCodeCIF) | (1 << kCodeQCIF);
    for (int c = 0; c < channels; ++c) {
        for (int32_t main : {kCodeD1, kCodeHD1, kCodeCIF})
            putInt(r, extraMaskOffset(c, main), extraBeside);
        // resolutionOffered applies this mask: beside 720P only bit 4 is set, so a client that
        // raises the main stream to 720P has to bring an enabled extra stream down from CIF to
        // QCIF.
        putInt(r, extraMaskOffset(c, kCode720P), 1 << kCodeQCIF);
        // Bit rates as the device's own choices select them (value(4)).
        putStream(r, c, 0, {kCodeD1, 1536, 1});
        putStream(r, c, 1, {kCodeCIF, 384, 0});
        putInt(r, kStaticEncode + kStaticEncodeStride * c, 1);
    }
    return r;
}

QByteArray defaultSnapshotRecord(int channels, int kind)
{
    QByteArray r = defaultEncodeRecord(channels);
    putInt(r, kSnapshotResolutions, 0x1f); // D1, HD1, BCIF, CIF, QCIF
    putInt(r, kSnapshotFallback, 0x0f);
    const int first = streamPartOffset(0, 0);
    putInt(r, first + kPartResolution, kCodeCIF);
    putInt(r, first + kPartQuality, 4);
    putInt(r, first + kPartFrameRate, snapshotIntervals(kind).first());
    return r;
}

QVector<int32_t> snapshotIntervals(int kind)
{
    QVector<int32_t> codes;
    if (kind == 2) {
        // Kind 2 gives -5 to -120 in steps of one second, then -300 to -3600 in steps of five
        // minutes. The order matters, since defaultSnapshotRecord starts with the first entry.
        for (int32_t s = 5; s <= 120; ++s)
            codes << -s;
        for (int32_t s = 300; s <= 3600; s += 300)
            codes << -s;
    } else {
        codes << 2 << 1 << -2 << -3 << -4 << -5;
    }
    return codes;
}

namespace {

int32_t recordInt(const QByteArray& r, int offset)
{
    return intAt(reinterpret_cast<const uint8_t*>(r.constData()), size_t(r.size()), offset);
}

bool sameBytes(const QByteArray& a, const QByteArray& b, int from, int to)
{
    return a.mid(from, to - from) == b.mid(from, to - from);
}

bool inRange(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v <= hi;
}

// Whether a stream's resolution is one the device offers: the main
// resolutions of its table; an extra resolution allowed beside the channel's
// main one (the extra flags are the client's view of the channel it edits).
bool resolutionOffered(const QByteArray& r, int channel, int stream, int32_t resolution)
{
    // Has to come before the table read and the shift, since the code comes from the client and is
    // used in both.
    if (!inRange(resolution, 0, kResolutionCodes - 1))
        return false;
    if (stream == 0)
        return recordInt(r, kMainResolutionSupport + 4 * resolution) != 0;
    // The main resolution picks the mask, and it is read even when the main stream is disabled.
    const int32_t main = recordInt(r, streamPartOffset(channel, 0) + kPartResolution);
    return inRange(main, 0, kResolutionCodes - 1) &&
           (uint32_t(recordInt(r, extraMaskOffset(channel, main))) & (1u << resolution)) != 0;
}

// The words of one enabled stream against what the record offers.
bool streamAcceptable(const QByteArray& r, int channel, int stream)
{
    const int part = streamPartOffset(channel, stream);
    const int compressionTable = stream == 0 ? kCompressionSupport : kExtraCompressionSupport;
    const int32_t compression = recordInt(r, part + kPartCompression);
    const int32_t highest = recordInt(r, stream == 0 ? kMainFrameRateMax : kExtraFrameRateMax);
    return inRange(compression, 0, kCompressionCodes - 1) &&
           recordInt(r, compressionTable + 4 * compression) != 0 &&
           resolutionOffered(r, channel, stream, recordInt(r, part + kPartResolution)) &&
           inRange(recordInt(r, part + kPartBitRateControl), 0, 1) &&
           inRange(recordInt(r, part + kPartQuality), 1, 6) &&
           inRange(recordInt(r, part + kPartFrameRate), 1, highest) &&
           recordInt(r, part + kPartBitRate) > 0 &&
           inRange(recordInt(r, part + kPartIFrameInterval), 2, 12);
}

} // namespace

bool encodeSetAllowed(const QByteArray& stored, const QByteArray& wanted)
{
    // What the device can do is its own: the client may rewrite only the
    // extra-resolution flags (the budget rule's result).
    const std::pair<int, int> capabilities[] = {
        {kPerChannelProfile, kExtraSumFlag + 1},
        {kChannelCount, kChannelCount + 4},
        {kMainFrameRateMax, kExtraFrameRateMax + 4},
        {kTotalBudget, channelCapOffset(kMaxChannels)},
        {kExtraMasks, extraMaskOffset(kMaxChannels, 0)},
        {kFrameRateCapFlag, kFrameRateCapFlag + 4},
        {kProfilesOffered, kProfilesOffered + 4},
        {kMainResolutionSupport, kExtraResolutionSupport},
        {kCompressionSupport, kExtraCompressionSupport + 4 * kCompressionCodes},
    };
    // Once these ranges match, reading the limits from the wanted record below is as good as
    // reading them from the stored one. Each range stops just before its second offset.
    for (const auto& [from, to] : capabilities) {
        if (!sameBytes(stored, wanted, from, to))
            return false;
    }
    const int channels = std::clamp(recordInt(wanted, kChannelCount), 0, int(kMaxChannels));
    int64_t load = 0;
    for (int c = 0; c < channels; ++c) {
        for (int stream = 0; stream < 2; ++stream) {
            const int part = streamPartOffset(c, stream);
            // A disabled stream may hold any words: it is not checked and adds nothing to the
            // load.
            if (wanted.at(part + kPartVideoEnabled) == 0)
                continue;
            if (!streamAcceptable(wanted, c, stream))
                return false;
            load += resolutionPixels(recordInt(wanted, part + kPartResolution)) *
                    int64_t(recordInt(wanted, part + kPartFrameRate));
        }
    }
    // The budget goes through uint32_t so that one above 2^31 - 1 does not turn negative. A load
    // equal to it still passes.
    return load <= int64_t(uint32_t(recordInt(wanted, kTotalBudget)));
}

bool snapshotSetAllowed(const QByteArray& wanted, int kind)
{
    const int first = streamPartOffset(0, 0);
    const int32_t resolution = recordInt(wanted, first + kPartResolution);
    // The interval has to be an exact code of the kind: kind 2 takes -300 but not -200.
    return inRange(resolution, 0, kSnapshotSizes - 1) &&
           inRange(recordInt(wanted, first + kPartQuality), 1, 6) &&
           snapshotIntervals(kind).contains(recordInt(wanted, first + kPartFrameRate));
}

BitRateChoices bitRateChoices(const uint8_t* part, size_t size)
{
    BitRateChoices out;
    const int64_t pixels = resolutionPixels(intAt(part, size, kPartResolution));
    // A missing or negative rate becomes 0 and leads to the empty list below, while a missing
    // quality is raised to 1.
    const int64_t fps = std::clamp<int64_t>(intAt(part, size, kPartFrameRate), 0, 30);
    const int64_t quality = std::clamp<int64_t>(intAt(part, size, kPartQuality), 1, 6);
    const bool variable = intAt(part, size, kPartBitRateControl) != 0;
    if (pixels <= 0 || fps <= 0)
        return out;
    // A picture of 405504 pixels at 25 frames and quality 4 gives 405504 * 25 * 6 / 39600 = 1536,
    // and so the choices 384, 768, 1152, 1536, 2304 and 3072.
    const int64_t nominal = pixels * fps * (quality + 2) / 39600;
    // A variable bit rate offers the upper half only: it stays below the value chosen.
    const int quarters[] = {1, 2, 3, 4, 6, 8};
    for (int q : quarters) {
        if (variable && q < 4)
            continue;
        // Rounds down to a multiple of 32, but not below 32. Low rates can fall together: a
        // nominal 40 gives 32 for the first five factors and 64 for the last, so the list is 32
        // and 64. The factors rise, so comparing with the last entry is enough to drop repeats.
        const int64_t value = std::max<int64_t>(32, nominal * q / 4 / 32 * 32);
        if (out.values.isEmpty() || out.values.last() != value)
            out.values.append(static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)));
        // Read from the list because the value may have been a repeat that was not appended.
        if (q == 4)
            out.selected = out.values.last();
    }
    return out;
}

} // namespace devsim
