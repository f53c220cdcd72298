#include "EncodeRecord.h"

#include "telvo/wire/EncodeRecordLayout.h"

#include <QtEndian>

#include <algorithm>

namespace devsim {

using namespace kova::wire::encoderecord;

namespace {

constexpr int32_t kCodeD1 = 0;
constexpr int32_t kCodeHD1 = 1;
constexpr int32_t kCodeCIF = 3;
constexpr int32_t kCodeQCIF = 4;
constexpr int32_t kCode720P = 11;
constexpr int32_t kCompressionH264 = 7;
constexpr int32_t kFramesPerSecond = 25;

void putInt(QByteArray& r, int offset, int32_t value)
{
    if (offset >= 0 && offset + 4 <= r.size())
        qToLittleEndian(value, r.data() + offset);
}

void putByte(QByteArray& r, int offset, uint8_t value)
{
    if (offset >= 0 && offset < r.size())
        r[offset] = static_cast<char>(value);
}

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
    // What every channel streams, plus room for one channel at 720P.
    const int64_t perChannel =
        (resolutionPixels(kCodeD1) + resolutionPixels(kCodeCIF)) * kFramesPerSecond;
    const int64_t headroom =
        (resolutionPixels(kCode720P) - resolutionPixels(kCodeD1)) * kFramesPerSecond;
    putInt(r, kTotalBudget, static_cast<int32_t>(perChannel * channels + headroom));
    putInt(r, kFrameRateCapFlag, 0);
    putInt(r, kProfilesOffered, 0x7);
    putInt(r, kCompressionSupport + 4 * kCompressionH264, 1);
    for (int32_t code : {kCodeD1, kCodeHD1, kCodeCIF, kCode720P})
        putInt(r, kMainResolutionSupport + 4 * code, 1);
    for (int32_t code : {kCodeCIF, kCodeQCIF})
        putInt(r, kExtraResolutionSupport + 4 * code, 1);
    const int32_t extraBeside = (1 << kCodeCIF) | (1 << kCodeQCIF);
    for (int c = 0; c < channels; ++c) {
        for (int32_t main : {kCodeD1, kCodeHD1, kCodeCIF, kCode720P})
            putInt(r, extraMaskOffset(c, main), extraBeside);
        putStream(r, c, 0, {kCodeD1, 1536, 1});
        putStream(r, c, 1, {kCodeCIF, 384, 0});
        putInt(r, kStaticEncode + kStaticEncodeStride * c, 1);
    }
    return r;
}

BitRateChoices bitRateChoices(const uint8_t* part, size_t size)
{
    BitRateChoices out;
    const int64_t pixels = resolutionPixels(intAt(part, size, kPartResolution));
    const int64_t fps = std::clamp<int64_t>(intAt(part, size, kPartFrameRate), 0, 30);
    const int64_t quality = std::clamp<int64_t>(intAt(part, size, kPartQuality), 1, 6);
    const bool variable = intAt(part, size, kPartBitRateControl) != 0;
    if (pixels <= 0 || fps <= 0)
        return out;
    const int64_t nominal = pixels * fps * (quality + 2) / 39600;
    // A variable bit rate offers the upper half only: it stays below the value chosen.
    const int quarters[] = {1, 2, 3, 4, 6, 8};
    for (int q : quarters) {
        if (variable && q < 4)
            continue;
        const int64_t value = std::max<int64_t>(32, nominal * q / 4 / 32 * 32);
        if (out.values.isEmpty() || out.values.last() != value)
            out.values.append(static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)));
        if (q == 4)
            out.selected = out.values.last();
    }
    return out;
}

} // namespace devsim
