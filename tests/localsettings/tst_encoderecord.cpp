// The encode record's plain functions on a fixture record: zeroed, with only the
// fields a case needs set at their offsets.
#include "EncodeRecordFixture.h"
#include "localsettings/EncodeRecord.h"

#include <QTest>

using namespace kova::encode;
using namespace kova::encode::fixture;

class EncodeRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void viewNeverLeavesTheBuffer();
    void listsFollowTheSupportTables();
    void positions_data();
    void positions();
    void budgetRule_data();
    void budgetRule();
    void budgetRuleBoundsAHostileChannelCount();
};

void EncodeRecordTest::viewNeverLeavesTheBuffer()
{
    // Filled with a non-zero byte, so a read that touched the buffer could not give 0 and a stray
    // write of 5 or 9 would show.
    QByteArray shortRecord(100, '\x11');
    EncodeRecordView view(shortRecord);
    QVERIFY(!view.isWhole());
    // An int at 98 needs bytes 98 to 101 and the buffer ends at 99: a value that is only partly
    // inside counts as outside and reads as 0.
    QCOMPARE(view.intAt(98), 0);
    QCOMPARE(view.intAt(-4), 0);
    view.setIntAt(layout::kTotalBudget, 5);
    view.setStreamInt(0, MainStream, layout::kPartResolution, 9);
    // Channel 40 is refused for its number; the line above it has a valid channel, whose block
    // lies beyond these 100 bytes.
    view.setStreamInt(40, MainStream, layout::kPartResolution, 9);
    QCOMPARE(shortRecord, QByteArray(100, '\x11'));
    // A block keeps its full size even when the record is too short to hold it, so code that
    // indexes into it needs no check of its own.
    QCOMPARE(view.streamBlock(0).size(), int(layout::kStreamBlockSize));
}

void EncodeRecordTest::listsFollowTheSupportTables()
{
    RecordBuilder b;
    EncodeRecordView none(b.record());
    QVERIFY(supportedCompressions(none).isEmpty()); // no compression support: empty list
    b.supports(layout::kCompressionSupport, {7, 8})
        .supports(layout::kMainResolutionSupport, {D1, CIF, RES1})
        .supports(layout::kExtraResolutionSupport, {CIF, QCIF});
    EncodeRecordView r(b.record());
    QCOMPARE(supportedCompressions(r), (QVector<int>{7, 8}));
    QCOMPARE(compressionName(7), QStringLiteral("H.264"));
    QCOMPARE(supportedResolutions(r, MainStream), (QVector<int>{D1, CIF, RES1}));
    QCOMPARE(supportedResolutions(r, ExtraStream), (QVector<int>{CIF, QCIF}));
    QCOMPARE(resolutionName(RES1), QStringLiteral("RES1"));
    // A code can be offered and have a name and still have no pixel count, so callers must be
    // ready for 0 here.
    QCOMPARE(resolutionPixels(RES1), 0);
    // Positions count from 0 in the order of the list; past its end the answer is -1, which is no
    // code.
    QCOMPARE(codeAtPosition(supportedResolutions(r, MainStream), 1), int(CIF));
    QCOMPARE(codeAtPosition(supportedResolutions(r, MainStream), 3), -1); // past the list
}

void EncodeRecordTest::positions_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("position");
    // The list of rates starts at 1, so a rate sits one below its value: 12 is at position 11.
    QTest::newRow("within") << 12 << 25 << 11;
    QTest::newRow("the highest") << 25 << 25 << 24;
    // A stored rate of 30 is first brought down to the highest offered, 25, and so selects
    // position 24 instead of one that does not exist.
    QTest::newRow("above the highest: the last offered") << 30 << 25 << 24;
}

void EncodeRecordTest::positions()
{
    QFETCH(int, stored);
    QFETCH(int, highest);
    QFETCH(int, position);
    QCOMPARE(frameRatePosition(stored, highest), position);
    QCOMPARE(qualityPosition(4), 3);
    // The I-frame list is two below its value, 12 at position 10, where rates and quality are one
    // below. These two checks do not depend on the row.
    QCOMPARE(iFramePosition(12), 10);
}

void EncodeRecordTest::budgetRule_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<int>("limitCode");
    QTest::addColumn<int>("frameRateLimit");
    QTest::addColumn<int>("extraAfter");
    QTest::addColumn<QVector<int>>("extraSupport");

    // The resolutions the device allows for the extra stream beside a D1 main stream. The fixture
    // sets no list of extra resolutions, so where a row below expects {CIF, QCIF}, the rule itself
    // has written it into the record, except in the row that sets the list.
    const uint32_t beside = bits({CIF, QCIF});
    // One channel, D1 main at 25, CIF extra: 10,137,600 for the main stream.
    auto oneChannel = [&](int budget) {
        RecordBuilder b;
        b.channels(1).budget(budget).deviceMask(0, D1, beside);
        b.stream(0, MainStream, D1, 25).stream(0, ExtraStream, CIF, 25);
        return b;
    };
    {
        // Leaves 2,534,400 for the extra stream, which is CIF's 101,376 pixels at exactly 25
        // pictures a second.
        RecordBuilder b = oneChannel(10137600 + 101376 * 25);
        QTest::newRow("room for CIF at 25")
            << b.record() << true << 15 << 25 << int(CIF) << QVector<int>{CIF, QCIF};
    }
    {
        // Room for 100 CIF pictures a second, so it is the flag that sets the frame rate limit
        // here and not the budget.
        RecordBuilder b = oneChannel(10137600 + 101376 * 100);
        QTest::newRow("cap flag 0: 25 at most")
            << b.record() << true << 24 << 25 << int(CIF) << QVector<int>{CIF, QCIF};
        b.frameRateCap30(true);
        QTest::newRow("cap flag set: 30 at most")
            << b.record() << true << 24 << 30 << int(CIF) << QVector<int>{CIF, QCIF};
    }
    {
        // 50,000 is less than one CIF picture of 101,376. The rule still counts as applied, but
        // both limits are -1 and the extra stream keeps its resolution.
        RecordBuilder b = oneChannel(10137600 + 50000);
        b.supports(layout::kExtraResolutionSupport, {CIF, QCIF});
        QTest::newRow("no fit: no limit, offered resolutions kept")
            << b.record() << true << -1 << -1 << int(CIF) << QVector<int>{CIF, QCIF};
    }
    {
        // The main stream uses up the whole budget and 0 is left. The rule writes nothing, so the
        // list stays empty; the two -1 are not compared in this row.
        RecordBuilder b = oneChannel(10137600);
        QTest::newRow("budget below 1: nothing changes")
            << b.record() << false << -1 << -1 << int(CIF) << QVector<int>{};
    }
    {
        // The device allows only QCIF beside D1: the extra stream is lowered.
        RecordBuilder b = oneChannel(10137600 + 101376 * 25);
        b.deviceMask(0, D1, bits({QCIF}));
        QTest::newRow("device mask lowers the extra resolution")
            << b.record() << true << 15 << 25 << int(QCIF) << QVector<int>{QCIF};
    }
    {
        // The channel's cap bounds what the others leave.
        RecordBuilder b = oneChannel(400000000);
        // The budget is ample, but the cap leaves 100,000. At QCIF's 25,344 pixels that is 3.9,
        // rounded down to 3 pictures a second, and CIF drops out of the list although the mask
        // allows it.
        b.cap(0, 10137600 + 100000).stream(0, ExtraStream, QCIF, 25);
        QTest::newRow("cap") << b.record() << true << int(QVGA) << 3 << int(QCIF)
                             << QVector<int>{QCIF};
    }
    {
        // Another channel's streams use the budget.
        RecordBuilder b = oneChannel(2 * 10137600 + 101376 * 25 + 101376 * 10);
        b.channels(2).stream(1, MainStream, D1, 25).stream(1, ExtraStream, CIF, 10);
        QTest::newRow("other channels count")
            << b.record() << true << 15 << 25 << int(CIF) << QVector<int>{CIF, QCIF};
    }
    {
        // Shared flag with 0 channels: the share step is skipped.
        RecordBuilder b = oneChannel(10137600 + 101376 * 25);
        // The share is a division by the channel count, which 0 would break; the results are those
        // of the first row.
        b.channels(0).sharedExtra(true);
        QTest::newRow("shared flag, 0 channels")
            << b.record() << true << 15 << 25 << int(CIF) << QVector<int>{CIF, QCIF};
    }
    {
        // Shared flag: the extra stream gets at most total / channels.
        RecordBuilder b = oneChannel(10137600 + 101376 * 25);
        // The share of 1,267,200 gives 12.5 CIF pictures a second, rounded down to 12. The seven
        // other channels are zeroed and use nothing themselves.
        b.channels(8).sharedExtra(true).extraSum(true);
        // total 12,672,000 less the extra sum 2,534,400, over 8 channels: 1,267,200
        QTest::newRow("shared flag: even share")
            << b.record() << true << 12 << 12 << int(CIF) << QVector<int>{CIF, QCIF};
    }
    {
        RecordBuilder b = oneChannel(10137600 + 101376 * 25);
        // The mask has 32 bits, so code 40 has none to look up. The code stays in the record as it
        // was, while the offered list is still written from the mask.
        b.stream(0, ExtraStream, 40, 25);
        QTest::newRow("extra code above 31")
            << b.record() << true << 15 << 25 << 40 << QVector<int>{CIF, QCIF};
    }
}

void EncodeRecordTest::budgetRule()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, applied);
    QFETCH(int, limitCode);
    QFETCH(int, frameRateLimit);
    QFETCH(int, extraAfter);
    QFETCH(QVector<int>, extraSupport);
    // The rule changes the record through this view. QFETCH gave a copy, so the row's own data
    // stays as it was.
    EncodeRecordView r(record);
    const ExtraFit fit = applyExtraBudgetRule(r, 0);
    QCOMPARE(fit.applied, applied);
    if (applied) {
        QCOMPARE(fit.limitCode, limitCode);
        QCOMPARE(fit.frameRateLimit, frameRateLimit);
    }
    // The rule answers in two ways: the limits in its result, and the resolution and offered list
    // in the record, which are read back here.
    QCOMPARE(r.streamInt(0, ExtraStream, layout::kPartResolution), extraAfter);
    QCOMPARE(supportedResolutions(r, ExtraStream), extraSupport);
}

void EncodeRecordTest::budgetRuleBoundsAHostileChannelCount()
{
    RecordBuilder b;
    b.channels(INT32_MAX).budget(INT32_MAX);
    // Every channel the record can hold is filled, so the sum over the others is as large as these
    // streams can make it.
    for (int c = 0; c < layout::kMaxChannels; ++c)
        b.stream(c, MainStream, 23, 30).stream(c, ExtraStream, 23, 30);
    EncodeRecordView r(b.record());
    QCOMPARE(r.channelCount(), int(layout::kMaxChannels));
    // 31 channels of 12M at 30 fps twice: far beyond 32 bits, computed without overflow.
    const ExtraFit fit = applyExtraBudgetRule(r, 0);
    QVERIFY(!fit.applied);
    // About 22.3 billion is used against a budget of 2.1 billion. A sum wrapped to 32 bits could
    // come out positive and look like room to spare.
    QVERIFY(fit.extraBudget < 0);
}

// Plain functions on bytes: a core application is enough, and the test runs without a display.
QTEST_GUILESS_MAIN(EncodeRecordTest)
#include "tst_encoderecord.moc"
