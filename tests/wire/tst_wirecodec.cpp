// The frame codec shared by the library and the emulator: broken headers are
// refused before anything is buffered, frames survive any split of the
// stream, and messages come back as they were encoded.
#include "telvo/wire/WireMessages.h"

#include <QtTest>

using namespace kova::wire;

namespace {

// Writes a frame header field by field, so that a test can put values in it that a proper sender
// would not. The fields take 2 + 1 + 1 + 2 + 2 + 4 + 4 = 16 bytes.
std::vector<uint8_t> header(uint16_t magic, uint8_t version, uint8_t flags, uint16_t type,
                            uint16_t reserved, uint32_t id, uint32_t length)
{
    PayloadWriter w;
    w.u16(magic);
    w.u8(version);
    w.u8(flags);
    w.u16(type);
    w.u16(reserved);
    w.u32(id);
    w.u32(length);
    return w.data();
}

} // namespace

class WireCodecTest : public QObject
{
    Q_OBJECT

private slots:
    void brokenHeadersAreRefused_data();
    void brokenHeadersAreRefused();
    void framesSurviveAnySplit();
    void messagesRoundTrip();
    void truncatedOrPaddedPayloadsAreRefused();
    void lengthsBeyondTheirBoundsAreRefused();
};

// Each row spoils one header field and leaves the others plausible, so a check that is dropped
// from the decoder shows up as its own failing row.
void WireCodecTest::brokenHeadersAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // QByteArray copies the bytes, so the temporary vector from header() may go away after the
    // call. Qt knows the type already, so it needs no metatype declaration.
    auto row = [](const char* name, const std::vector<uint8_t>& h) {
        QTest::newRow(name) << QByteArray(reinterpret_cast<const char*>(h.data()),
                                          static_cast<int>(h.size()));
    };
    row("wrong magic", header(0x1234, kVersion, 0, 0x10, 0, 1, 0));
    row("newer version", header(kMagic, kVersion + 1, 0, 0x10, 0, 1, 0));
    row("flags set", header(kMagic, kVersion, 1, 0x10, 0, 1, 0));
    row("reserved bits set", header(kMagic, kVersion, 0, 0x10, 7, 1, 0));
    // One more than kMaxPayload is the smallest length that has to be refused; the next row tries
    // the largest one the 32-bit field can hold.
    row("length over the bound", header(kMagic, kVersion, 0, 0x21, 0, 1, kMaxPayload + 1));
    row("length 4 GiB", header(kMagic, kVersion, 0, 0x21, 0, 1, 0xFFFFFFFFu));
}

void WireCodecTest::brokenHeadersAreRefused()
{
    QFETCH(QByteArray, bytes);
    FrameDecoder decoder;
    // Just the 16 header bytes are fed. The decoder must therefore report the error from the
    // header, without waiting for a payload.
    decoder.feed(reinterpret_cast<const uint8_t*>(bytes.constData()),
                 static_cast<size_t>(bytes.size()));
    FrameView f;
    QCOMPARE(decoder.next(f), FrameDecoder::Status::Error);
    QVERIFY(!decoder.error().empty());
    // Nothing of the announced payload was buffered, and nothing more is taken.
    QCOMPARE(decoder.pending(), size_t(bytes.size()));
    // An error is final for the decoder: after a broken header there is no telling where the next
    // frame starts, so further bytes must not bring it back to work.
    decoder.feed(reinterpret_cast<const uint8_t*>("more"), 4);
    QCOMPARE(decoder.next(f), FrameDecoder::Status::Error);
    std::string error;
    // The datagram path has its own entry point and must refuse the same headers as the stream
    // decoder.
    QVERIFY(!decodeDatagram(reinterpret_cast<const uint8_t*>(bytes.constData()),
                            static_cast<size_t>(bytes.size()), f, error));
}

// Puts a small frame and a large one into a single stream and feeds it in pieces of several sizes.
// Whatever the split, the same two frames must come out in order.
void WireCodecTest::framesSurviveAnySplit()
{
    ConfigGetRequest get;
    get.channel = 3;
    get.type = 37;
    std::vector<uint8_t> stream = frameOf(MessageType::ConfigGetRequest, 9, get);
    std::vector<uint8_t> record(5000);
    // The cast keeps the low byte, so i = 37 gives 259 - 256 = 3. Neighbouring bytes differ, which
    // makes a lost, doubled or shifted piece visible in the comparison.
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i * 7);
    ConfigGetResponse resp;
    resp.result = 1;
    // The response holds a pointer and a size, not a copy, so record has to stay alive and
    // unchanged until frameOf has written the bytes.
    resp.record = record.data();
    resp.size = record.size();
    const std::vector<uint8_t> second = frameOf(MessageType::ConfigGetResponse, 10, resp);
    stream.insert(stream.end(), second.begin(), second.end());

    // 1 and 3 cut through the headers, 16 ends right after the first header, 17 takes one byte
    // beyond it, 4096 cuts the large record, and the last size delivers both frames in one feed.
    for (size_t chunk :
         {size_t(1), size_t(3), size_t(16), size_t(17), size_t(4096), stream.size()}) {
        FrameDecoder decoder;
        std::vector<std::pair<uint16_t, uint32_t>> seen;
        std::vector<uint8_t> lastRecord;
        for (size_t pos = 0; pos < stream.size(); pos += chunk) {
            // The last piece is usually shorter than chunk, and std::min keeps the read inside the
            // stream.
            decoder.feed(stream.data() + pos, std::min(chunk, stream.size() - pos));
            FrameView f;
            // One feed can complete more than one frame, so next is called until it has no further
            // frame to give.
            while (decoder.next(f) == FrameDecoder::Status::Frame) {
                seen.emplace_back(f.type, f.requestId);
                ConfigGetResponse r;
                if (f.type == static_cast<uint16_t>(MessageType::ConfigGetResponse) &&
                    decode(f.payload, f.size, r))
                    lastRecord.assign(r.record, r.record + r.size);
            }
        }
        QCOMPARE(seen.size(), size_t(2));
        QCOMPARE(seen[0].second, 9u);
        QCOMPARE(seen[1].second, 10u);
        QVERIFY(lastRecord == record);
        // Nothing may stay behind once the last frame has been taken.
        QCOMPARE(decoder.pending(), size_t(0));
    }
}

void WireCodecTest::messagesRoundTrip()
{
    LoginResponse login;
    login.result = 1;
    login.identity.serial = "0123456789ABCDEF";
    login.identity.mac = "02:00:00:00:00:01";
    // The umlaut takes two bytes in UTF-8, so a text length counted in characters would cut the
    // name short.
    login.identity.name = "Tor Süd";
    login.identity.ip = "127.0.0.2";
    login.identity.localChannels = 16;
    login.identity.alarmOutputs = 2;
    const std::vector<uint8_t> p = encode(login);
    LoginResponse back;
    QVERIFY(decode(p.data(), p.size(), back));
    QCOMPARE(back.identity.name, login.identity.name);
    QCOMPARE(back.identity.localChannels, 16);
    // Encoding the decoded message again compares all the written fields at once, including those
    // not checked one by one above.
    QVERIFY(encode(back) == p);

    AlarmEvent alarm;
    alarm.kind = 2;
    alarm.channel = 3;
    alarm.state = 1;
    alarm.time = 4102444800LL; // past 2038
    const std::vector<uint8_t> a = encode(alarm);
    AlarmEvent alarmBack;
    QVERIFY(decode(a.data(), a.size(), alarmBack));
    QCOMPARE(alarmBack.time, alarm.time);

    LoginRequest req;
    // 300 is above kMaxText, so the decoded name must come back with exactly kMaxText bytes. The
    // writer has to shorten the text, because the reader refuses a longer one.
    req.user = std::string(300, 'u'); // cut to the bound when written
    const std::vector<uint8_t> r = encode(req);
    LoginRequest reqBack;
    QVERIFY(decode(r.data(), r.size(), reqBack));
    QCOMPARE(reqBack.user.size(), kMaxText);

    const std::vector<uint8_t> au{0, 0, 0, 1, 0x65, 0x88, 0x84};
    MediaFrame media;
    media.streamId = 7;
    media.flags = MediaKeyFrame;
    media.timestampUs = 40000;
    // The value needs far more than 32 bits, so a shortened field would not come back equal.
    media.sentUs = 1700000000123456LL;
    // media refers to the bytes of au without owning them, so au must outlive the encode call.
    media.data = au.data();
    media.size = au.size();
    const std::vector<uint8_t> m = encode(media);
    MediaFrame mediaBack;
    QVERIFY(decode(m.data(), m.size(), mediaBack));
    QCOMPARE(mediaBack.streamId, 7u);
    QCOMPARE(mediaBack.sentUs, media.sentUs);
    QVERIFY(std::equal(au.begin(), au.end(), mediaBack.data));
    // A media frame whose block claims more than it carries is refused.
    QVERIFY(!decode(m.data(), m.size() - 1, mediaBack));

    // The frame-changed bit-rate question carries both parts, each whole.
    BitRateFrameChangedRequest rate;
    rate.channel = 3;
    rate.stream = 1;
    // The two parts get different fill bytes, so swapping them in encode or decode would fail the
    // comparison.
    rate.part.fill(0x11);
    rate.previous.fill(0x22);
    const std::vector<uint8_t> b = encode(rate);
    BitRateFrameChangedRequest rateBack;
    QVERIFY(decode(b.data(), b.size(), rateBack));
    QVERIFY(rateBack.part == rate.part && rateBack.previous == rate.previous);
    QCOMPARE(rateBack.stream, 1);
    QVERIFY(!decode(b.data(), b.size() - 1, rateBack));
}

void WireCodecTest::truncatedOrPaddedPayloadsAreRefused()
{
    SearchResponse s;
    s.searchId = 5;
    s.identity.serial = "AB";
    std::vector<uint8_t> p = encode(s);
    SearchResponse back;
    // Tries each shorter length from 0 up to one byte missing. The cuts thus fall inside numbers,
    // text lengths and texts alike, and decode has to check what is left before it reads any of
    // them.
    for (size_t n = 0; n < p.size(); ++n)
        QVERIFY(!decode(p.data(), n, back));
    // One spare byte at the end must be refused too, so decode has to use up the payload exactly.
    p.push_back(0);
    QVERIFY(!decode(p.data(), p.size(), back));
}

void WireCodecTest::lengthsBeyondTheirBoundsAreRefused()
{
    // A text announcing more bytes than its bound, and a block announcing
    // more than the payload holds.
    PayloadWriter w;
    // The announced bytes really follow, and 32 more after them. The text is thus refused for its
    // length, not because the payload runs out inside it.
    w.u16(static_cast<uint16_t>(kMaxText + 1));
    w.raw(std::vector<uint8_t>(kMaxText + 1, 'x').data(), kMaxText + 1);
    w.raw(std::vector<uint8_t>(32).data(), 32);
    LoginRequest req;
    QVERIFY(!decode(w.data().data(), w.data().size(), req));

    PayloadWriter b;
    b.i32(1);
    // The block claims 1000 bytes while 10 follow, so a reader that trusted the length would run
    // 990 bytes past the end.
    b.u32(1000);
    b.raw(std::vector<uint8_t>(10).data(), 10);
    ConfigGetResponse resp;
    QVERIFY(!decode(b.data().data(), b.data().size(), resp));
}

QTEST_APPLESS_MAIN(WireCodecTest)
#include "tst_wirecodec.moc"
