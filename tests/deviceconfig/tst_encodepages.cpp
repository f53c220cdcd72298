// The encode pages on fixture records: what the media page's selectors offer
// and select, the bit-rate list of an answer, the extra stream after a
// main-resolution change, the words a save writes (only what the user
// changed), and the snapshot page's tables and save.
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/encode/CEncodeMediaConfig.h"
#include "deviceconfig/encode/CEncodeSnapShotConfig.h"
#include "deviceconfig/encode/EncodeMediaMath.h"
#include "deviceconfig/encode/EncodeSnapshotMath.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "EncodeRecordFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using namespace kova::encode;
using namespace kova::encode::fixture;

namespace {

// Resolution codes for main streams. k720P is the same code as the fixture's AHD720P: choosing
// that item on the page has to store 11.
constexpr int k12M = 23;
constexpr int k720P = 11;

// A record of two channels whose channel 0 streams main D1 and extra CIF at
// 25, H.264, CBR, quality 4, 1536 and 384 Kb/s, I-frame 12.
RecordBuilder twoChannels()
{
    // The budget lies far above the load, so nothing is trimmed unless a test lowers it. D1 at 25
    // is 10137600 pixels a second and CIF at 25 is 2534400, which makes 25344000 for both channels
    // against 100000000.
    RecordBuilder b;
    b.channels(2).budget(100000000);
    b.set(layout::kMainFrameRateMax, 25).set(layout::kExtraFrameRateMax, 25);
    b.supports(layout::kCompressionSupport, {7, 8});
    // The extra stream offers less than the main one: H.264 only, where main has H.264 (7) and
    // H.265 (8). fillSelectors() uses the gap to store an extra compression that has no item.
    b.supports(layout::kExtraCompressionSupport, {7});
    b.supports(layout::kMainResolutionSupport, {D1, CIF, AHD720P});
    b.supports(layout::kExtraResolutionSupport, {CIF, QCIF});
    for (int c = 0; c < 2; ++c) {
        b.stream(c, MainStream, D1, 25).stream(c, ExtraStream, CIF, 25);
        EncodeRecordView& v = b.view();
        for (Stream s : {MainStream, ExtraStream}) {
            v.setStreamInt(c, s, layout::kPartCompression, 7);
            v.setStreamInt(c, s, layout::kPartQuality, 4);
            v.setStreamInt(c, s, layout::kPartBitRate, s == MainStream ? 1536 : 384);
            v.setStreamInt(c, s, layout::kPartIFrameInterval, 12);
        }
        // The mask says which extra resolutions the device allows beside a given main resolution.
        // It is set for each main resolution offered, because a main resolution without a mask
        // leaves the extra stream nothing to offer.
        for (int main : {D1, CIF, AHD720P})
            b.deviceMask(c, main, bits({CIF, QCIF}));
    }
    return b;
}

// The media page showing `record` for channel `channel` of device 0.
class MediaPage
{
public:
    explicit MediaPage(const QByteArray& record, int channel = 0)
    {
        // The current device is global state shared with the pages, so it has to name the channel
        // before the page is told that a record has come.
        currentDevice().deviceId = 0;
        currentDevice().channel = channel;
        // onUpdateConfig() gets no data, only type, device and channel, so the record must already
        // lie in the page's buffer. The whole array is copied, and the buffer must be at least
        // that long.
        std::memcpy(page.buffer(), record.constData(), size_t(record.size()));
        page.onUpdateConfig(ConfigType::EncodeMedia, 0, channel);
    }
    // A deep copy of the buffer, so a record taken before an action stays as it was while the page
    // goes on writing.
    QByteArray record() const { return QByteArray(page.buffer(), page.recordSize()); }
    QComboBox* combo(const char* name) { return child<QComboBox>(page, name); }
    // The table's save into the page's record (what Apply writes before sending).
    QString save() { return page.binding().save(page.buffer(), page.recordSize()); }
    // A bit-rate answer of up to six rates and the one to select.
    void answer(int stream, std::initializer_list<int32_t> rates, int32_t select, int wanted)
    {
        // Laid out as the device sends it: six rates, then the one to select. Unused places stay
        // 0, which ends the list, so {32, 64} gives two items. Callers may pass six rates at most,
        // since a seventh would land in the place of `select`.
        int32_t values[7] = {};
        int i = 0;
        for (int32_t r : rates)
            values[i++] = r;
        values[6] = select;
        // `wanted` is the rate to look for in the list; -1 means that the seventh value decides.
        page.onUpdateEncodeBitRateValue(stream, reinterpret_cast<char*>(values), wanted);
    }
    // Puts the global channel back, so a test that showed channel 1 or 32 does not hand it on to
    // the next one.
    ~MediaPage() { currentDevice().channel = 0; }

    CEncodeMediaConfig page;
};

// Offsets (from the record's start) where two records differ, as words of
// channel blocks where they lie in one: "c0 main word 2".
QStringList blockWordDifferences(const QByteArray& a, const QByteArray& b)
{
    // Compares in steps of 4 bytes, so a change of one byte is reported as its whole word, and
    // several changed bytes in a word count once. Both records are expected to have the same size.
    QStringList out;
    for (int i = 0; i < a.size(); i += 4) {
        if (a.mid(i, 4) == b.mid(i, 4))
            continue;
        // Each channel block holds the main part and then the extra part. Byte 40 of channel 0's
        // extra part becomes "c0 extra word 10". A word outside the blocks, such as a support
        // flag, is reported by its plain byte offset.
        const int inBlocks = i - layout::kStreamBlocks;
        if (inBlocks >= 0 && inBlocks < layout::kMaxChannels * layout::kStreamBlockSize) {
            const int c = inBlocks / layout::kStreamBlockSize;
            const int inBlock = inBlocks % layout::kStreamBlockSize;
            out << QStringLiteral("c%1 %2 word %3")
                       .arg(c)
                       .arg(inBlock < layout::kStreamPartSize ? "main" : "extra")
                       .arg((inBlock % layout::kStreamPartSize) / 4);
        } else {
            out << QString::number(i);
        }
    }
    return out;
}

} // namespace

// No device or library runs here: the tests play both by filling the page's buffer and calling its
// slots. Each builds its own record and page, so the current device and the message box are all
// they share.
class TstEncodePages : public QObject
{
    Q_OBJECT
private slots:
    void fillSelectors();
    void frameRates_data();
    void frameRates();
    void streamControlEnables_data();
    void streamControlEnables();
    void profiles_data();
    void profiles();
    void bitRateItems_data();
    void bitRateItems();
    void adjustment_data();
    void adjustment();
    void saveWritesWhatTheUserChanged_data();
    void saveWritesWhatTheUserChanged();
    void mainResolutionChangeFitsTheExtraStream();
    void channelPastTheBlocksIsRefused();
    void snapshotSizes_data();
    void snapshotSizes();
    void snapshotIntervals_data();
    void snapshotIntervals();
    void snapshotSaveKeepsUntouchedWords();
};

// Offered compressions and resolutions become the items; the stored ones are
// selected; an extra compression with no item shows the first one.
void TstEncodePages::fillSelectors()
{
    // The extra stream stores 8, which it does not offer. The page has to show its first item,
    // H.264, and still leave the 8 alone when nothing is touched.
    RecordBuilder b = twoChannels();
    b.view().setStreamInt(0, ExtraStream, layout::kPartCompression, 8);
    b.view().setStreamInt(0, MainStream, layout::kPartResolution, AHD720P);
    MediaPage m(b.record());
    QComboBox* main = m.combo("comboBoxCompressionMain");
    QCOMPARE(itemTexts(main), (QStringList{"H.264", "H.265"}));
    // The item data is the code that the record stores, not the position in the list: item 1
    // carries 8.
    QCOMPARE(main->itemData(1).toInt(), 8);
    QCOMPARE(main->currentIndex(), 0);
    QCOMPARE(itemTexts(m.combo("comboBoxCompressionExtra")), QStringList{"H.264"});
    QCOMPARE(m.combo("comboBoxCompressionExtra")->currentIndex(), 0);
    QCOMPARE(itemTexts(m.combo("comboBoxResolutionMain")),
             (QStringList{"D1", "CIF", "AHD-M/720P"}));
    QCOMPARE(m.combo("comboBoxResolutionMain")->currentText(), QString("AHD-M/720P"));
    QCOMPARE(itemTexts(m.combo("comboBoxResolutionExtra")), (QStringList{"CIF", "QCIF"}));
    QCOMPARE(m.combo("comboBoxResolutionExtra")->currentText(), QString("CIF"));
    QCOMPARE(m.combo("comboBoxQualityMain")->currentText(), QString("Good"));
    QCOMPARE(m.combo("comboBoxIFrameInterMain")->currentText(), QString("12"));
    // The rates are not part of what the record fills in. The list stays empty until the device
    // answers, although 1536 is stored.
    QVERIFY(m.combo("comboBoxBitRateMain")->count() == 0);
    // An untouched save writes nothing.
    const QByteArray before = m.record();
    QCOMPARE(m.save(), QString());
    // This also covers the extra compression: the page shows H.264 where the record has 8, and a
    // save must not write what is merely shown.
    QCOMPARE(m.record(), before);
}

void TstEncodePages::frameRates_data()
{
    // The list runs from 1 to `highest`, held between 1 and 60, and a stored rate past its end
    // selects the last item. With highest 25, a stored 30 shows 25; with highest 0, a single item
    // is left and a stored 25 shows 1.
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("current");
    QTest::newRow("stored 30 above the highest 25") << 25 << 30 << 25 << "25";
    QTest::newRow("stored 12 of 30") << 30 << 12 << 30 << "12";
    QTest::newRow("highest 0: one item") << 0 << 25 << 1 << "1";
    QTest::newRow("highest 1000: sixty items") << 1000 << 25 << 60 << "25";
}

void TstEncodePages::frameRates()
{
    QFETCH(int, highest);
    QFETCH(int, stored);
    QFETCH(int, listed);
    QFETCH(QString, current);
    RecordBuilder b = twoChannels();
    b.set(layout::kMainFrameRateMax, highest);
    b.view().setStreamInt(0, MainStream, layout::kPartFrameRate, stored);
    MediaPage m(b.record());
    QCOMPARE(m.combo("comboBoxFPSMain")->count(), listed);
    QCOMPARE(m.combo("comboBoxFPSMain")->currentText(), current);
}

void TstEncodePages::streamControlEnables_data()
{
    QTest::addColumn<int>("control");
    QTest::newRow("CBR") << 0;
    QTest::newRow("VBR") << 1;
}

// CBR: the bit rate is chosen, the quality greyed; VBR the reverse; a user's
// switch stores the word and asks the main stream's rates once.
void TstEncodePages::streamControlEnables()
{
    QFETCH(int, control);
    RecordBuilder b = twoChannels();
    b.view().setStreamInt(0, MainStream, layout::kPartBitRateControl, control);
    MediaPage m(b.record());
    QCOMPARE(m.combo("comboBoxBitRateMain")->isEnabled(), control == 0);
    QCOMPARE(m.combo("comboBoxQualityMain")->isEnabled(), control != 0);
    // Created after the page is filled, so only the question caused by the switch is counted.
    QSignalSpy asked(&m.page, &CEncodeMediaConfig::getCodeStearmValue);
    // Turns to the other mode: 1 - 0 is VBR and 1 - 1 is CBR. Both rows therefore end with the
    // opposite of the enables checked above.
    m.combo("comboBoxStreamCtrlMain")->setCurrentIndex(1 - control);
    QCOMPARE(m.combo("comboBoxBitRateMain")->isEnabled(), control != 0);
    QCOMPARE(m.combo("comboBoxQualityMain")->isEnabled(), control == 0);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(1).toInt(), 0);
    // Argument 2 of the signal is the stream, 0 for main.
    QCOMPARE(asked.at(0).at(2).toInt(), 0);
    // The word is read from the page's buffer without a save in between, so the switch itself has
    // to write it.
    QCOMPARE(EncodeRecordView(m.page.buffer(), m.page.recordSize())
                 .streamInt(0, MainStream, layout::kPartBitRateControl),
             1 - control);
}

void TstEncodePages::profiles_data()
{
    // Bits 1, 2 and 4 of the mask offer baseline, main and high profile; other bits offer nothing,
    // so mask 8 hides the selector like mask 0. The stored index 1 counts within the offered
    // items: mask 5 selects high profile, and mask 1 has no second item, so its first one is
    // taken.
    QTest::addColumn<bool>("perChannel");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");
    const QString b = "baseline", m = "main profile", h = "high profile";
    // The stored profile index is 1, the channel's profile 3.
    QTest::newRow("mask 0: hidden") << false << 0 << QStringList{} << -1;
    QTest::newRow("mask 1") << false << 1 << QStringList{b} << 0;
    QTest::newRow("mask 2") << false << 2 << QStringList{m} << 0;
    QTest::newRow("mask 3") << false << 3 << QStringList{b, m} << 1;
    QTest::newRow("mask 4") << false << 4 << QStringList{h} << 0;
    QTest::newRow("mask 5") << false << 5 << QStringList{b, h} << 1;
    QTest::newRow("mask 6") << false << 6 << QStringList{m, h} << 1;
    QTest::newRow("mask 7") << false << 7 << QStringList{b, m, h} << 1;
    QTest::newRow("mask 8: hidden") << false << 8 << QStringList{} << -1;
    // With the per-channel flag set, the mask of 0 is ignored and all three profiles are offered.
    // The selection comes from the channel's own block, which counts from 1, so profile 3 is item
    // 2.
    QTest::newRow("per channel: profile 3") << true << 0 << QStringList{b, m, h} << 2;
}

void TstEncodePages::profiles()
{
    QFETCH(bool, perChannel);
    QFETCH(int, mask);
    QFETCH(QStringList, names);
    QFETCH(int, index);
    RecordBuilder b = twoChannels();
    b.setByte(layout::kPerChannelProfile, perChannel ? 1 : 0);
    b.set(layout::kProfilesOffered, mask).set(layout::kSelectedProfile, 1);
    b.set(layout::kStaticEncode + layout::kStaticEncodeStride * 1, 3);
    // Channel 1 is shown, so that its static block lies one stride into the table and a page that
    // read the first block would be caught.
    MediaPage m(b.record(), 1);
    QComboBox* profile = m.combo("comboBoxStaticEncodeMain");
    QCOMPARE(itemTexts(profile), names);
    QCOMPARE(profile->currentIndex(), index);
    // The page itself is never shown, and isVisible() would be false for all its children.
    // isVisibleTo() tells whether the widget would appear if the page did.
    QCOMPARE(profile->isVisibleTo(&m.page), !names.isEmpty());
    QCOMPARE(child<QLabel>(m.page, "labelStaticEncode")->isVisibleTo(&m.page), !names.isEmpty());
    // With fewer than two items the first one is already current or missing, so choosing it would
    // be no change and would write nothing.
    if (names.size() < 2)
        return;
    // Choosing the first item writes profile 1 (code 51 per channel, 0 by
    // mask) into channel 1's static block and the index 0.
    const QByteArray before = m.record();
    profile->setCurrentIndex(0);
    QCOMPARE(m.save(), QString());
    EncodeRecordView r(m.page.buffer(), m.page.recordSize());
    const int block = layout::kStaticEncode + layout::kStaticEncodeStride * 1;
    // The block gets the item's position plus one, whatever its name: 1 is expected for mask 6 as
    // well, where the first item is main profile.
    QCOMPARE(r.intAt(block), 1);
    QCOMPARE(r.intAt(block + 4), perChannel ? 51 : 0);
    QCOMPARE(r.intAt(layout::kSelectedProfile), 0);
    // Per channel, three words change: the profile from 3 to 1, the code from 0 to 51 and the
    // selected index from 1 to 0. By mask, the code stays 0, so two are left.
    QCOMPARE(blockWordDifferences(before, m.record()).size(), perChannel ? 3 : 2);
}

void TstEncodePages::bitRateItems_data()
{
    // `values` is an answer as the device sends it, six rates and the one to select. The current
    // item is the first rate that is not below `wanted`; if there is none, it is item 0.
    QTest::addColumn<QVector<int>>("values");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("current");
    // The zeros end the list after three rates. For a wanted 1500, 512 and 1024 are too low and
    // 2048 is taken, index 2. For -1 the seventh value, 1024, takes its place and gives index 1.
    const QVector<int> three = {512, 1024, 2048, 0, 0, 0, 1024};
    QTest::newRow("wanted between: the next higher")
        << three << 1500 << QStringList{"512", "1024", "2048"} << 2;
    QTest::newRow("wanted listed") << three << 512 << QStringList{"512", "1024", "2048"} << 0;
    QTest::newRow("wanted above all: the first")
        << three << 4096 << QStringList{"512", "1024", "2048"} << 0;
    QTest::newRow("wanted -1: the seventh")
        << three << -1 << QStringList{"512", "1024", "2048"} << 1;
    // The list ends at the first value below 1, even when usable rates follow: 2048 and 4096 are
    // dropped here.
    QTest::newRow("early value below 1 ends the list")
        << QVector<int>{512, -3, 2048, 4096, 0, 0, 512} << -1 << QStringList{"512"} << 0;
    QTest::newRow("first below 1: empty")
        << QVector<int>{0, 1024, 0, 0, 0, 0, 0} << 1024 << QStringList{} << -1;
    // The seventh value is not a rate, so 7 is not listed. As the wanted rate it lies above all
    // six items, which brings back the first one.
    QTest::newRow("six at most") << QVector<int>{1, 2, 3, 4, 5, 6, 7} << 7
                                 << QStringList{"1", "2", "3", "4", "5", "6"} << 0;
}

void TstEncodePages::bitRateItems()
{
    QFETCH(QVector<int>, values);
    QFETCH(int, wanted);
    QFETCH(QStringList, texts);
    QFETCH(int, current);
    // The full name is needed: inside this class the plain name finds the test slot of the same
    // name, which hides the free function.
    const BitRateItems got = kova::encode::bitRateItems(values.constData(), wanted);
    QCOMPARE(got.texts, texts);
    QCOMPARE(got.current, current);
}

void TstEncodePages::adjustment_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("extraResolution");
    QTest::addColumn<QVector<int>>("offered");
    QTest::addColumn<int>("frameRates");
    QTest::addColumn<int>("frameRate");

    // Loads are counted in pixels a second: a D1 frame is 704 x 576 = 405504 pixels and a CIF
    // frame 352 x 288 = 101376. The budgets below are built from these, so each leaves the edited
    // extra stream an exact number of frames.
    const int d1At25 = 405504 * 25;
    const int cifAt25 = 101376 * 25;
    // Channel 0 changed its main stream to D1 at 25; channel 1 streams D1 + CIF.
    auto base = [&](int budget) {
        RecordBuilder b = twoChannels();
        b.budget(budget);
        return b;
    };
    {
        // The budget equals the load of both channels, so the extra stream just fits at 25. This
        // is the upper edge: nothing is cut when nothing is left over.
        RecordBuilder b = base(d1At25 * 2 + cifAt25 * 2);
        QTest::newRow("room for CIF at 25")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 25 << 25;
    }
    {
        // Channel 1's load leaves 10 CIF frames a second.
        RecordBuilder b = base(d1At25 * 2 + cifAt25 + 101376 * 10);
        // The channel's own D1 and the other channel's D1 and CIF are taken off first. What
        // remains is 1013760, which is 10 CIF frames, so the list ends at 10 and the stored 25
        // becomes 10.
        QTest::newRow("other channels' load: 10 fps")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 10 << 10;
    }
    {
        // The channel's own limit: D1 at 25 and 5 CIF frames.
        RecordBuilder b = base(500000000);
        // The total budget would allow far more, but the tighter of the two limits decides: after
        // D1 at 25, this channel has 5 CIF frames left.
        b.cap(0, d1At25 + 101376 * 5);
        QTest::newRow("channel limit: 5 fps")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 5 << 5;
    }
    {
        // An equal share per channel; channel count 0 leaves the share out.
        RecordBuilder b = base(500000000);
        // The share would divide by the channel count, so a count of 0 must be caught before the
        // division.
        b.sharedExtra(true).channels(0);
        QTest::newRow("share flag, N 0: no share")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 25 << 25;
    }
    {
        // Byte 7: both extra streams (2 x CIF at 25) count before the share.
        const int total = 2 * 101376 * 25 + 2 * 101376 * 3;
        // The total is 56 CIF frames a second. The two extra streams take 50, and the 6 left over
        // are shared by two channels, which gives 3. The main streams are switched off, since
        // their D1 load alone would pass the total, and a channel cap of 0 does not act as a
        // limit.
        RecordBuilder b = base(total);
        b.sharedExtra(true).extraSum(true).cap(0, 0);
        b.stream(0, MainStream, D1, 25, false).stream(1, MainStream, D1, 25, false);
        QTest::newRow("share flag with byte 7: 3 fps")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 3 << 3;
    }
    {
        // A main resolution word of 40 has no mask: nothing is offered, the word stays.
        RecordBuilder b = base(500000000);
        // The expected resolution -1 means that none was chosen. adjustment() then skips the check
        // of the stored word, while the frame rate must still be 25.
        b.stream(0, MainStream, 40, 25);
        QTest::newRow("main resolution word 40")
            << b.record() << false << -1 << QVector<int>{} << 25 << 25;
    }
    {
        // A reserved extra resolution (no pixels) is lifted to the largest one
        // a frame of which fits, and offered with CIF and QCIF.
        RecordBuilder b = base(d1At25 * 2 + cifAt25 * 2);
        b.stream(0, ExtraStream, RES1, 25);
        b.deviceMask(0, D1, bits({CIF, QCIF, RES1}));
        b.deviceMask(1, D1, bits({CIF, QCIF, RES1}));
        QTest::newRow("0-pixel extra resolution: the first offered")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 25 << 25;
    }
    {
        // 32 channels of 12M at 30 twice: far past 32 bits, nothing left.
        RecordBuilder b = base(INT32_MAX);
        b.channels(32);
        for (int c = 0; c < 32; ++c)
            b.stream(c, MainStream, k12M, 30).stream(c, ExtraStream, k12M, 30);
        QTest::newRow("12M x 30 fps x 32 channels: budget spent")
            << b.record() << false << int(CIF) << QVector<int>{CIF, QCIF} << 25 << 25;
    }
    {
        // Less than one CIF frame a second is left: the fit fails.
        RecordBuilder b = base(d1At25 * 2 + cifAt25 + 50000);
        // 50000 pixels a second are left, less than one CIF frame of 101376. A QCIF frame of 25344
        // would fit, but the fit does not step down from a resolution that is still allowed. After
        // a failure only the untouched record is checked, so the last four columns of this row are
        // not compared.
        QTest::newRow("failed fit: words and flags kept")
            << b.record() << true << int(CIF) << QVector<int>{CIF, QCIF} << 25 << 25;
    }
    {
        // Beside 720P the device allows QCIF only: the extra stream goes down.
        RecordBuilder b = base(921600 * 25 + d1At25 + cifAt25 + 25344 * 25);
        // The budget holds 720P at 25, the other channel's D1 and CIF, and 25 QCIF frames
        // (633600). CIF is not allowed beside 720P, so here the stored resolution has to give way,
        // and QCIF then fits at the full 25.
        b.stream(0, MainStream, k720P, 25);
        b.deviceMask(0, k720P, bits({QCIF}));
        QTest::newRow("720P: QCIF only")
            << b.record() << false << int(QCIF) << QVector<int>{QCIF} << 25 << 25;
    }
}

void TstEncodePages::adjustment()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, failed);
    QFETCH(int, extraResolution);
    QFETCH(QVector<int>, offered);
    QFETCH(int, frameRates);
    QFETCH(int, frameRate);
    // Kept before the view is made, because the adjustment writes through the view into `record`
    // itself.
    const QByteArray before = record;
    EncodeRecordView r(record);
    const ExtraAdjustment a = adjustExtraStream(r, 0);
    QCOMPARE(a.failed, failed);
    if (failed) {
        // A failed fit may not leave half of its work behind: the record has to be the same byte
        // for byte, flags included.
        QCOMPARE(record, before);
        return;
    }
    QCOMPARE(a.resolutions, offered);
    // The result is also read back from the record's own support flags, since the adjustment
    // stores the new offer there as well as returning it.
    QCOMPARE(supportedResolutions(r, ExtraStream), offered);
    QCOMPARE(a.frameRates, frameRates);
    QCOMPARE(a.frameRate, frameRate);
    QCOMPARE(a.resolution, extraResolution);
    // -1 stands for no resolution offered; the stored word then has no expected code to be
    // compared with.
    if (extraResolution >= 0)
        QCOMPARE(r.streamInt(0, ExtraStream, layout::kPartResolution), extraResolution);
    QCOMPARE(r.streamInt(0, ExtraStream, layout::kPartFrameRate), frameRate);
    // Control, quality and I-frame interval stay as they were.
    for (int word : {layout::kPartBitRateControl, layout::kPartQuality, layout::kPartIFrameInterval,
                     layout::kPartBitRate})
        QCOMPARE(r.streamInt(0, ExtraStream, word),
                 EncodeRecordView(const_cast<QByteArray&>(before)).streamInt(0, ExtraStream, word));
}

void TstEncodePages::saveWritesWhatTheUserChanged_data()
{
    // The action is matched by its text in the test. A text that matches no branch does nothing,
    // like the empty one of the first row, so a new row needs a branch of its own.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("changed");
    QTest::newRow("nothing") << "" << QStringList{};
    // The answer selects 1536, the rate already stored, so word 5 stays equal and only the control
    // word differs.
    QTest::newRow("main VBR: word 2, the preselected rate equal")
        << "main vbr" << QStringList{"c0 main word 2"};
    QTest::newRow("a rate picked: word 5") << "pick rate" << QStringList{"c0 main word 5"};
    QTest::newRow("empty list after a change: no rate written")
        << "empty list" << QStringList{"c0 main word 3"};
    QTest::newRow("extra video off: byte 40 of the extra block")
        << "extra video" << QStringList{"c0 extra word 10"};
    QTest::newRow("I-frame 2: word 6") << "iframe" << QStringList{"c0 main word 6"};
}

// The Apply of a filled page writes only the words its user changed; a rate
// list that arrives unasked changes nothing.
void TstEncodePages::saveWritesWhatTheUserChanged()
{
    QFETCH(QString, action);
    QFETCH(QStringList, changed);
    MediaPage m(twoChannels().record());
    // The qualified rates as the device sends them with the record.
    const int32_t rates[7] = {384, 768, 1152, 1536, 2304, 3072, 1536};
    // Seven values again, six rates and the selected one: 1536 picks the fourth item. The slot
    // takes a plain char*, hence the casts.
    m.page.onUpdateQualifiedRate(0, reinterpret_cast<char*>(const_cast<int32_t*>(rates)));
    QCOMPARE(m.combo("comboBoxBitRateMain")->currentText(), QString("1536"));
    // Taken after the rates have arrived, so the differences at the end come from the action and
    // the save alone.
    const QByteArray before = m.record();
    if (action == "main vbr") {
        m.combo("comboBoxStreamCtrlMain")->setCurrentIndex(1);
        // Plays the device's answer to the question that the switch has just asked. With -1 as the
        // wanted rate, the seventh value, 1536, becomes the current item.
        m.answer(0, {1536, 2304, 3072}, 1536, -1);
    } else if (action == "pick rate") {
        QComboBox* box = m.combo("comboBoxBitRateMain");
        box->setCurrentIndex(1);
        // QComboBox emits activated() only for a choice made by the user, not for
        // setCurrentIndex(). The test sends it by hand so that the page takes this as a pick and
        // writes 768 to word 5.
        emit box->activated(1);
    } else if (action == "empty list") {
        m.combo("comboBoxQualityMain")->setCurrentIndex(2);
        // With no rates there is no current item to take a value from. Word 5 has to keep its
        // 1536, and the changed quality, word 3, is the only difference.
        m.answer(0, {}, 0, -1);
    } else if (action == "extra video") {
        child<QCheckBox>(m.page, "checkBoxVideoExtra")->setChecked(false);
    } else if (action == "iframe") {
        m.combo("comboBoxIFrameInterMain")->setCurrentIndex(0);
    }
    QCOMPARE(m.save(), QString());
    QCOMPARE(blockWordDifferences(before, m.record()), changed);
}

// A main-resolution change asks the main rates once; their answer fits the
// extra stream (QCIF only beside 720P), refills its lists and asks its rates.
void TstEncodePages::mainResolutionChangeFitsTheExtraStream()
{
    RecordBuilder b = twoChannels();
    // Room for 720P at 25, channel 1's D1 and CIF at 25, and 25 QCIF frames. That is why the extra
    // frame-rate list still has 25 items after the fit.
    b.budget(921600 * 25 + 405504 * 25 + 101376 * 25 + 25344 * 25);
    b.deviceMask(0, k720P, bits({QCIF}));
    MediaPage m(b.record());
    QSignalSpy asked(&m.page, &CEncodeMediaConfig::getCodeStearmValue);
    m.combo("comboBoxResolutionMain")->setCurrentIndex(2); // 720P
    // Only the main stream is asked at this point. The extra stream waits for the answer, since
    // the fit is made when the main rates arrive.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(2).toInt(), 0);
    m.answer(0, {1024, 2048, 4096, 5120, 6144, 8192}, 4096, -1);
    QCOMPARE(itemTexts(m.combo("comboBoxBitRateMain")).size(), 6);
    QCOMPARE(itemTexts(m.combo("comboBoxResolutionExtra")), QStringList{"QCIF"});
    QCOMPARE(m.combo("comboBoxFPSExtra")->count(), 25);
    // The second question is a result of the first answer: the extra stream now has another
    // resolution, so the rates listed for it no longer apply.
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked.at(1).at(2).toInt(), 1);
    // A second answer does not adjust again.
    m.answer(1, {32, 64}, 64, -1);
    QCOMPARE(asked.count(), 2);
    // Read without a save: the change and the fit have already written their words into the page's
    // buffer.
    EncodeRecordView r(m.page.buffer(), m.page.recordSize());
    QCOMPARE(r.streamInt(0, MainStream, layout::kPartResolution), k720P);
    QCOMPARE(r.streamInt(0, ExtraStream, layout::kPartResolution), int(QCIF));
    // The fit also clears the CIF flag in the record. This is the change of the extra flags that a
    // device has to accept when the page is saved.
    QVERIFY(!r.resolutionSupported(ExtraStream, CIF));
}

// Channel 32 has no block in the record: a toast, nothing written or sent.
void TstEncodePages::channelPastTheBlocksIsRefused()
{
    FancyMessageBox::instance();
    const QByteArray record = twoChannels().record();
    // Blocks are numbered from 0, so channel 32 is the first one past the 32 that the record
    // holds. Computing its offset anyway would land in whatever follows the blocks.
    MediaPage m(record, 32);
    QSignalSpy sent(&m.page, &CConfigPageBase::saveConfig);
    // Gives the save something to write. Without a user's change, an unchanged record would prove
    // nothing about the refusal.
    m.combo("comboBoxIFrameInterMain")->setCurrentIndex(0);
    m.page.onSaveConfig();
    QCOMPARE(sent.count(), 0);
    QCOMPARE(m.record(), record);
    QCOMPARE(FancyMessageBox::instance()->text(),
             QString("This channel has no encode settings on the device"));
}

void TstEncodePages::snapshotSizes_data()
{
    // The standard picks the names: 288-line sizes for 0 and 240-line sizes for 1, so CIF reads
    // 352x288 or 352x240. Mask and fallback hold one bit for each code, from D1 at bit 0 to QCIF
    // at bit 4, and the fallback counts only when the mask is 0.
    QTest::addColumn<int>("standard");
    QTest::addColumn<uint32_t>("mask");
    QTest::addColumn<uint32_t>("fallback");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("current");
    const uint32_t d1ToQcif = 0x1f;
    // Sizes larger than the stored one are left out. The mask offers all five, but with CIF
    // stored, D1, HD1 and BCIF do not appear.
    QTest::newRow("standard 0, CIF stored: CIF and QCIF")
        << 0 << d1ToQcif << 0u << 3 << QStringList{"CIF(352x288)", "QCIF(176x144)"}
        << "CIF(352x288)";
    QTest::newRow("standard 1: 480-line names")
        << 1 << d1ToQcif << 0u << 0
        << QStringList{"D1(704x480)", "HD1(704x240)", "BCIF(352x480)", "CIF(352x240)",
                       "QCIF(176x120)"}
        << "D1(704x480)";
    QTest::newRow("mask 0: the fallback")
        << 0 << 0u << 0x18u << 3 << QStringList{"CIF(352x288)", "QCIF(176x144)"} << "CIF(352x288)";
    // Nothing in the mask is larger than the stored size, so nothing is left out. The stored code
    // has no item of its own, and the first one becomes current.
    QTest::newRow("stored 5M above the offered: all of the mask")
        << 0 << 0x18u << 0u << 18 << QStringList{"CIF(352x288)", "QCIF(176x144)"} << "CIF(352x288)";
    QTest::newRow("stored 30: all of the mask, the first current")
        << 0 << 0x18u << 0u << 30 << QStringList{"CIF(352x288)", "QCIF(176x144)"} << "CIF(352x288)";
}

void TstEncodePages::snapshotSizes()
{
    QFETCH(int, standard);
    QFETCH(uint32_t, mask);
    QFETCH(uint32_t, fallback);
    QFETCH(int, stored);
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    RecordBuilder b;
    // The page takes the standard from this word, the one the media record uses under the name of
    // a frame-rate flag.
    b.set(layout::kFrameRateCapFlag, standard)
        .set(layout::kSnapshotResolutions, int32_t(mask))
        .set(layout::kSnapshotFallback, int32_t(fallback));
    // The snapshot settings lie in the first channel's main block, so the builder needs no channel
    // count here.
    b.view().setStreamInt(0, MainStream, layout::kPartResolution, stored);
    CEncodeSnapShotConfig page;
    page.binding().fill(b.record().constData(), b.record().size());
    QComboBox* box = child<QComboBox>(page, "comboBoxResolution");
    QCOMPARE(itemTexts(box), names);
    QCOMPARE(box->currentText(), current);
}

void TstEncodePages::snapshotIntervals_data()
{
    // The device kind decides the list: 128 intervals for a recorder (2) and 6 for a camera (1). A
    // negative code is the interval itself, -3 showing "3"; a positive one is a fraction, 2
    // showing 1/2 as "0.5". A code without an item, such as 7, shows the first.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("current");
    QTest::newRow("recorder, -300: \"300\"") << 2 << -300 << 128 << "300";
    QTest::newRow("recorder, -3600: the last") << 2 << -3600 << 128 << "3600";
    QTest::newRow("camera, 2: \"0.5\"") << 1 << 2 << 6 << "0.5";
    QTest::newRow("camera, -3: \"3\"") << 1 << -3 << 6 << "3";
    QTest::newRow("camera, 7: the first") << 1 << 7 << 6 << "0.5";
}

void TstEncodePages::snapshotIntervals()
{
    QFETCH(int, kind);
    QFETCH(int, stored);
    QFETCH(int, count);
    QFETCH(QString, current);
    // Set before the page is created and filled, because the offered intervals depend on it. It is
    // global, so the end of the test puts it back to 0.
    currentDevice().deviceKind = kind;
    RecordBuilder b;
    b.view().setStreamInt(0, MainStream, layout::kPartFrameRate, stored);
    CEncodeSnapShotConfig page;
    page.binding().fill(b.record().constData(), b.record().size());
    QComboBox* box = child<QComboBox>(page, "comboBoxInterval");
    QCOMPARE(box->count(), count);
    QCOMPARE(box->currentText(), current);
    currentDevice().deviceKind = 0;
}

// Quality 7 shows "Worst" but goes back as 7; a changed interval writes its code.
void TstEncodePages::snapshotSaveKeepsUntouchedWords()
{
    // The index 116 used below exists only in the recorder's list; a camera's has six items.
    currentDevice().deviceKind = 2;
    RecordBuilder b;
    b.set(layout::kSnapshotResolutions, 0x1f);
    b.view().setStreamInt(0, MainStream, layout::kPartResolution, 3);
    b.view().setStreamInt(0, MainStream, layout::kPartQuality, 7);
    b.view().setStreamInt(0, MainStream, layout::kPartFrameRate, -5);
    // save() writes into this array, while the builder keeps the original to compare with.
    QByteArray record = b.record();
    CEncodeSnapShotConfig page;
    page.binding().fill(record.constData(), record.size());
    QCOMPARE(child<QComboBox>(page, "comboBoxQuality")->currentText(), QString("Worst"));
    // The first save follows no change. It must not turn the 7 into the code of the "Worst" item
    // that stands in for it.
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    QCOMPARE(record, b.record());
    child<QComboBox>(page, "comboBoxInterval")->setCurrentIndex(116); // "300"
    QCOMPARE(page.binding().save(record.data(), record.size()), QString());
    EncodeRecordView r(record);
    // The new interval goes back as a negative code, -300 for "300". The quality checked next has
    // to be 7 still, so a save that does write one word leaves the other untouched words alone.
    QCOMPARE(r.streamInt(0, MainStream, layout::kPartFrameRate), -300);
    QCOMPARE(r.streamInt(0, MainStream, layout::kPartQuality), 7);
    currentDevice().deviceKind = 0;
}

QTEST_MAIN(TstEncodePages)
#include "tst_encodepages.moc"
