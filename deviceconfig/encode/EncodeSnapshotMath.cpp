/*
 * Answers from constant tables what the snapshot page offers: a size's name and pixel count, the
 * sizes a mask allows, and the intervals of a device kind. A size code is both the row number in
 * the table and the bit number in the mask, so the rows must keep their order. The size filter
 * gets its pixel counts through the same lookup as the names, so both follow one video standard.
 */
#include "EncodeSnapshotMath.h"

namespace kova::encode {

namespace {

struct SizeRow
{
    const char* name576;
    int64_t pixels576;
    const char* name480;
    int64_t pixels480;
};

// The 576-line and 480-line names of sizes 0-4; 5-18 are the same in both.
const SizeRow kSizes[kSnapshotSizes] = {
    {"D1(704x576)", 405504, "D1(704x480)", 337920},
    {"HD1(704x288)", 202752, "HD1(704x240)", 168960},
    {"BCIF(352x576)", 202752, "BCIF(352x480)", 168960},
    {"CIF(352x288)", 101376, "CIF(352x240)", 84480},
    {"QCIF(176x144)", 25344, "QCIF(176x120)", 21120},
    {"VGA(640x480)", 307200, nullptr, 0},
    {"QVGA(320x240)", 76800, nullptr, 0},
    {"SVCD(480x480)", 230400, nullptr, 0},
    {"QQVGA(160x128)", 20480, nullptr, 0},
    {"ND1(240*192)", 46080, nullptr, 0},
    {"960H(928*576)", 533376, nullptr, 0},
    {"720P(1280*720)", 921600, nullptr, 0},
    {"1.3M(1280*960)", 1228800, nullptr, 0},
    {"UXGA(1600*1200)", 1920000, nullptr, 0},
    {"1080P(1920*1080)", 2073600, nullptr, 0},
    {"WUXGA(1920*1200)", 2304000, nullptr, 0},
    {"2.5M(480x480)", 2635776, nullptr, 0},
    {"3M(160x128)", 3145728, nullptr, 0},
    {"5M(2592*1944)", 5271552, nullptr, 0},
};

} // namespace

SnapshotSize snapshotSize(int code, int videoStandard)
{
    if (code < 0 || code >= kSnapshotSizes)
        return {"", 0};
    const SizeRow& row = kSizes[code];
    if (videoStandard != 0 && row.name480)
        return {row.name480, row.pixels480};
    return {row.name576, row.pixels576};
}

QVector<int> offeredSnapshotSizes(uint32_t mask, uint32_t fallback, int stored, int videoStandard)
{
    // If the fallback is 0 as well, no bit passes the loop and the list stays empty.
    if (mask == 0)
        mask = fallback;
    const bool storedKnown = stored >= 0 && stored < kSnapshotSizes;
    // An unknown stored code gives 0 pixels here, which would shut out each size; storedKnown
    // keeps that limit out of the test.
    const int64_t limit = snapshotSize(stored, videoStandard).pixels;
    QVector<int> codes;
    for (int k = 0; k < kSnapshotSizes; ++k) {
        // With stored size 3 and standard 0 the limit is 101376, so of the mask's bits only 3, 4,
        // 6, 8 and 9 can pass.
        if ((mask & (1u << k)) && (!storedKnown || snapshotSize(k, videoStandard).pixels <= limit))
            codes << k;
    }
    return codes;
}

QVector<SnapshotInterval> snapshotIntervals(int deviceKind)
{
    // Texts of the recorder's list: "5".."120" and "300".."3600".
    static const QVector<SnapshotInterval> recorder = [] {
        // The list below keeps bare pointers into these byte arrays, so they must be static and
        // stay unchanged. "300" gives the code -300.
        static const QVector<QByteArray> texts = [] {
            QVector<QByteArray> t;
            for (int s = 5; s <= 120; ++s)
                t << QByteArray::number(s);
            for (int s = 300; s <= 3600; s += 300)
                t << QByteArray::number(s);
            return t;
        }();
        QVector<SnapshotInterval> list;
        for (const QByteArray& t : texts)
            list.push_back({t.constData(), -t.toInt()});
        return list;
    }();
    static const QVector<SnapshotInterval> other = {{"0.5", 2}, {"1", 1},  {"2", -2},
                                                    {"3", -3},  {"4", -4}, {"5", -5}};
    return deviceKind == 2 ? recorder : other;
}

} // namespace kova::encode
