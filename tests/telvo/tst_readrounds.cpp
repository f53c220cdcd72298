// When the network thread reads the device sockets: at every arrival while
// data comes at no more wake-ups a second than rounds make; in rounds once it
// comes more often, until a frame interval of rounds found nothing; never for
// a second after a download's read.
#include "ReadRounds.h"

#include <QtTest>

using telvo::ReadRounds;

namespace {

// Reads with data every `stepMs` from `fromMs` to `toMs`; the time after the last.
int64_t arrivals(ReadRounds& rounds, int64_t fromMs, int64_t toMs, int64_t stepMs)
{
    int64_t t = fromMs;
    for (; t < toMs; t += stepMs)
        rounds.read(t, ReadRounds::Read::Data);
    return t;
}

} // namespace

class ReadRoundsTest : public QObject
{
    Q_OBJECT

private slots:
    void roundsOnlyWhileDataComesOften_data();
    void roundsOnlyWhileDataComesOften();
    void quietRoundsEndTheRounds();
    void aDownloadEndsTheRounds();
};

void ReadRoundsTest::roundsOnlyWhileDataComesOften_data()
{
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<bool>("rounds");
    QTest::newRow("4 streams' frames one by one: 100 a second") << 10 << false;
    QTest::newRow("fewer than a round's worth: 50 a second") << 20 << false;
    QTest::newRow("many streams: 500 a second") << 2 << true;
    QTest::newRow("just more than a round's worth: 125 a second") << 8 << true;
}

void ReadRoundsTest::roundsOnlyWhileDataComesOften()
{
    QFETCH(int, stepMs);
    QFETCH(bool, rounds);
    ReadRounds r;
    // A whole second to judge by, then one more read.
    const int64_t t = arrivals(r, 0, 2000, stepMs);
    QCOMPARE(r.socketsFrom() > 0, rounds);
    if (rounds)
        QCOMPARE(r.socketsFrom(), t - stepMs + ReadRounds::kRoundMs);
}

void ReadRoundsTest::quietRoundsEndTheRounds()
{
    ReadRounds r;
    arrivals(r, 0, 2000, 2);
    QVERIFY(r.socketsFrom() > 0);
    // In rounds each read sets the next round, with data or (a while) without:
    // streams whose frames skip a round keep the rounds.
    for (int i = 0; i < 11; ++i) {
        const int64_t t = r.socketsFrom();
        r.read(t, i % 4 != 3 ? ReadRounds::Read::Data : ReadRounds::Read::Nothing);
        QCOMPARE(r.socketsFrom(), t + ReadRounds::kRoundMs);
    }
    // A frame interval of rounds with nothing: back to reading at every arrival.
    for (int i = 0; i < ReadRounds::kQuietRounds; ++i) {
        QVERIFY(r.socketsFrom() > 0);
        r.read(r.socketsFrom(), ReadRounds::Read::Nothing);
    }
    QCOMPARE(r.socketsFrom(), int64_t(0));
}

void ReadRoundsTest::aDownloadEndsTheRounds()
{
    ReadRounds r;
    arrivals(r, 0, 2000, 2);
    QVERIFY(r.socketsFrom() > 0);
    r.read(r.socketsFrom(), ReadRounds::Read::Bulk);
    QCOMPARE(r.socketsFrom(), int64_t(0));
    // However often data comes after it, no rounds until a whole second without a
    // download's read has been counted.
    arrivals(r, 2100, 4000, 2);
    QCOMPARE(r.socketsFrom(), int64_t(0));
    // A second later that second has been counted.
    r.read(4010, ReadRounds::Read::Data);
    QCOMPARE(r.socketsFrom(), 4010 + ReadRounds::kRoundMs);
}

QTEST_APPLESS_MAIN(ReadRoundsTest)
#include "tst_readrounds.moc"
