// The pool the network thread takes its packets from: a packet nobody holds
// any more is made again without an allocation; a packet held by anyone (the
// decoder's queue, the recorder, libavcodec's own reference to the bytes)
// keeps its bytes; the padding libavcodec reads past a frame's end is zero
// also in a buffer a larger frame used before; and the pool holds a bounded
// amount of memory whatever comes.
#include "MediaPacket.h"

#include <QtTest>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <vector>

using telvo::MediaPacketPtr;
using telvo::PacketPool;

namespace {

QByteArray frameOf(int size, char fill)
{
    return QByteArray(size, fill);
}

MediaPacketPtr take(PacketPool& pool, const QByteArray& bytes, bool key = false)
{
    return pool.copyOf(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                       key, 7, 9);
}

bool holds(const MediaPacketPtr& p, const QByteArray& bytes)
{
    return p && p->size() == size_t(bytes.size()) &&
           memcmp(p->data(), bytes.constData(), size_t(bytes.size())) == 0;
}

} // namespace

class MediaPacketTest : public QObject
{
    Q_OBJECT

private slots:
    void letGoPacketsAreMadeAgain();
    void heldBytesAreNotWritten_data();
    void heldBytesAreNotWritten();
    void paddingIsZeroInAUsedBuffer();
    void poolHoldsBoundedMemory_data();
    void poolHoldsBoundedMemory();
};

void MediaPacketTest::letGoPacketsAreMadeAgain()
{
    PacketPool pool;
    const uint8_t* first = nullptr;
    {
        const MediaPacketPtr p = take(pool, frameOf(1000, 'a'), true);
        QVERIFY(holds(p, frameOf(1000, 'a')));
        QVERIFY(p->key);
        QVERIFY(p->packet->flags & AV_PKT_FLAG_KEY);
        QCOMPARE(p->timestampUs, 7);
        QCOMPARE(p->sentUs, 9);
        first = p->data();
    }
    const size_t held = pool.heldBytes();
    QVERIFY(held > 0);
    // A frame of another size of the same class, not a key frame: the same
    // buffer, with this frame's bytes and marks.
    const MediaPacketPtr again = take(pool, frameOf(1200, 'b'));
    QCOMPARE(again->data(), first);
    QVERIFY(holds(again, frameOf(1200, 'b')));
    QVERIFY(!again->key);
    QVERIFY(!(again->packet->flags & AV_PKT_FLAG_KEY));
    QCOMPARE(pool.heldBytes(), held);
}

void MediaPacketTest::heldBytesAreNotWritten_data()
{
    QTest::addColumn<bool>("byLibavcodec");
    QTest::newRow("the packet held (a queue, the recorder)") << false;
    QTest::newRow("only its bytes held (a reference libavcodec kept)") << true;
}

void MediaPacketTest::heldBytesAreNotWritten()
{
    QFETCH(bool, byLibavcodec);
    PacketPool pool;
    const QByteArray bytes = frameOf(3000, 'x');
    MediaPacketPtr held = take(pool, bytes);
    AVPacket* reference = av_packet_alloc();
    const auto freeReference = qScopeGuard([&] { av_packet_free(&reference); });
    QVERIFY(av_packet_ref(reference, held->packet) == 0);
    if (byLibavcodec)
        held.reset();
    else
        av_packet_unref(reference);
    for (int i = 0; i < 4; ++i) {
        const MediaPacketPtr other = take(pool, frameOf(3000, char('0' + i)));
        QVERIFY(holds(other, frameOf(3000, char('0' + i))));
    }
    if (byLibavcodec)
        QVERIFY(memcmp(reference->data, bytes.constData(), size_t(bytes.size())) == 0);
    else
        QVERIFY(holds(held, bytes));
}

void MediaPacketTest::paddingIsZeroInAUsedBuffer()
{
    PacketPool pool;
    take(pool, frameOf(2000, char(0xff))).reset();
    const MediaPacketPtr p = take(pool, frameOf(1100, 'c'));
    QVERIFY(holds(p, frameOf(1100, 'c')));
    const QByteArray zeros(AV_INPUT_BUFFER_PADDING_SIZE, '\0');
    QVERIFY(memcmp(p->data() + p->size(), zeros.constData(), size_t(zeros.size())) == 0);
}

void MediaPacketTest::poolHoldsBoundedMemory_data()
{
    QTest::addColumn<int>("frameSize");
    QTest::addColumn<int>("frames");
    // Held all at once: more than the pool keeps.
    QTest::newRow("many frames held, a queue that does not drain") << 100000 << 300;
    QTest::newRow("frames larger than a pooled buffer")
        << int(PacketPool::kMaxPooledPacket + 1) << 3;
}

void MediaPacketTest::poolHoldsBoundedMemory()
{
    QFETCH(int, frameSize);
    QFETCH(int, frames);
    PacketPool pool;
    std::vector<MediaPacketPtr> held;
    for (int i = 0; i < frames; ++i) {
        const QByteArray bytes = frameOf(frameSize, char('a' + i % 26));
        held.push_back(take(pool, bytes));
        QVERIFY(holds(held.back(), bytes));
        QVERIFY(pool.heldBytes() <= PacketPool::kMaxHeldBytes);
    }
    if (size_t(frameSize) > PacketPool::kMaxPooledPacket)
        QCOMPARE(pool.heldBytes(), size_t(0));
    // Let go, the frames come again from what the pool holds.
    const size_t before = pool.heldBytes();
    held.clear();
    for (int i = 0; i < frames; ++i)
        held.push_back(take(pool, frameOf(frameSize, 'z')));
    QCOMPARE(pool.heldBytes(), before);
}

QTEST_GUILESS_MAIN(MediaPacketTest)
#include "tst_mediapacket.moc"
