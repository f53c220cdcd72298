// The playback messages: 64-bit times survive the round trip, a payload one
// byte short or long is refused, and only the seven speeds are speeds.
#include "telvo/wire/PlaybackMessages.h"

#include <QtTest>

using namespace kova::wire;

// Qt Test runs these private slots as tests, except that a slot ending in _data fills the table
// for its namesake: speeds() runs once per row of speeds_data().
class PlaybackMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void refusesWrongLengths();
    void speeds_data();
    void speeds();
};

void PlaybackMessagesTest::roundTrip()
{
    PlaybackStartRequest start;
    start.channel = 2;
    // Both times exceed 2147483647. A field cut to signed 32 bits would turn 4102444800 into
    // -192522496 and fail the comparison below.
    start.from = 4102444800; // after 2038
    start.to = 4102531199;
    // The top bit is set, so an id that loses its highest bit on the way does not compare equal.
    start.streamId = 0x80000001u;
    start.speed = PlaybackFastest;
    std::vector<uint8_t> bytes = encode(start);
    PlaybackStartRequest start2;
    QVERIFY(decode(bytes.data(), bytes.size(), start2));
    QCOMPARE(start2.channel, start.channel);
    QCOMPARE(start2.from, start.from);
    QCOMPARE(start2.to, start.to);
    QCOMPARE(start2.streamId, start.streamId);
    QCOMPARE(start2.speed, start.speed);

    PlaybackControlRequest control{7, PlaybackSetSpeed, PlaybackSlowest};
    bytes = encode(control);
    PlaybackControlRequest control2;
    QVERIFY(decode(bytes.data(), bytes.size(), control2));
    QCOMPARE(control2.streamId, 7u);
    QCOMPARE(control2.action, int32_t(PlaybackSetSpeed));
    QCOMPARE(control2.value, int32_t(PlaybackSlowest));

    PlaybackEnd end{9, 4102444800};
    bytes = encode(end);
    PlaybackEnd end2;
    QVERIFY(decode(bytes.data(), bytes.size(), end2));
    QCOMPARE(end2.streamId, 9u);
    QCOMPARE(end2.time, int64_t(4102444800));
}

void PlaybackMessagesTest::refusesWrongLengths()
{
    // Default values are enough here, since the cases vary the length alone. Each buffer is first
    // offered with a size one too small, then really grown by one byte.
    std::vector<uint8_t> start = encode(PlaybackStartRequest());
    std::vector<uint8_t> control = encode(PlaybackControlRequest());
    std::vector<uint8_t> end = encode(PlaybackEnd());
    PlaybackStartRequest s;
    PlaybackControlRequest c;
    PlaybackEnd e;
    QVERIFY(!decode(start.data(), start.size() - 1, s));
    QVERIFY(!decode(control.data(), control.size() - 1, c));
    QVERIFY(!decode(end.data(), end.size() - 1, e));
    start.push_back(0);
    control.push_back(0);
    end.push_back(0);
    QVERIFY(!decode(start.data(), start.size(), s));
    QVERIFY(!decode(control.data(), control.size(), c));
    QVERIFY(!decode(end.data(), end.size(), e));
}

void PlaybackMessagesTest::speeds_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("valid");
    // Normal speed is 0x400 = 1024, so 0x80 is 128 / 1024 = 1/8 and 0x2000 is 8192 / 1024 = 8.
    QTest::newRow("eighth") << 0x80 << true;
    QTest::newRow("normal") << 0x400 << true;
    QTest::newRow("eight times") << 0x2000 << true;
    // 0x40 and 0x4000 carry the doubling one step past either end, so a power-of-two test without
    // limits would accept them.
    QTest::newRow("below the slowest") << 0x40 << false;
    QTest::newRow("beyond the fastest") << 0x4000 << false;
    // 0x500 is 1.25 times normal and lies inside the limits, so a range test alone would accept
    // it.
    QTest::newRow("between two steps") << 0x500 << false;
    QTest::newRow("zero") << 0 << false;
    // A test of the magnitude alone would take this for normal speed.
    QTest::newRow("negative") << -0x400 << false;
}

void PlaybackMessagesTest::speeds()
{
    QFETCH(int, speed);
    QFETCH(bool, valid);
    QCOMPARE(isPlaybackSpeed(speed), valid);
}

QTEST_APPLESS_MAIN(PlaybackMessagesTest)
#include "tst_playbackmessages.moc"
