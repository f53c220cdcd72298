// Splitting a recorded H.264 stream into access units: the same units however
// the bytes arrive, three- and four-byte start codes, parameter sets kept
// with the key frame that follows them.
#include "LocalRecordSource.h"

#include <QtTest>

using telvo::AccessUnitSplitter;

namespace {

using Units = QVector<QPair<QByteArray, bool>>;

// SPS, PPS and an IDR slice (one unit), then two frames of two slices each.
QByteArray sample()
{
    QByteArray b;
    b += QByteArray::fromHex("00000001"
                             "6742c01e"
                             "aa"); // SPS
    b += QByteArray::fromHex("00000001"
                             "68ce3880"); // PPS
    b += QByteArray::fromHex("000001"
                             "6588"
                             "112233"); // IDR, first slice
    b += QByteArray::fromHex("000001"
                             "6500"
                             "445566"); // IDR, second slice
    b += QByteArray::fromHex("00000001"
                             "419a"
                             "0000aa"); // P, first slice
    b += QByteArray::fromHex("000001"
                             "4100"
                             "bb"); // P, second slice
    b += QByteArray::fromHex("00000001"
                             "41"
                             "9b"
                             "cc"); // P, first slice
    return b;
}

Units split(const QByteArray& bytes, int chunk)
{
    Units units;
    AccessUnitSplitter splitter;
    const auto take = [&units](const uint8_t* d, size_t n, bool key) {
        units.append({QByteArray(reinterpret_cast<const char*>(d), int(n)), key});
    };
    for (int i = 0; i < bytes.size(); i += chunk)
        splitter.feed(reinterpret_cast<const uint8_t*>(bytes.constData()) + i,
                      size_t(qMin(chunk, bytes.size() - i)), take);
    splitter.finish(take);
    return units;
}

} // namespace

class AccessUnitsTest : public QObject
{
    Q_OBJECT

private slots:
    void sameUnitsInAnyChunks_data();
    void sameUnitsInAnyChunks();
    void damagedRunIsDroppedAndSplittingGoesOn();
    void bytesOfNoNalUnitAreNoFrame_data();
    void bytesOfNoNalUnitAreNoFrame();
};

void AccessUnitsTest::sameUnitsInAnyChunks_data()
{
    QTest::addColumn<int>("chunk");
    QTest::newRow("whole") << 4096;
    QTest::newRow("byte by byte") << 1;
    QTest::newRow("split inside start codes") << 3;
    QTest::newRow("seven") << 7;
}

void AccessUnitsTest::sameUnitsInAnyChunks()
{
    QFETCH(int, chunk);
    const QByteArray bytes = sample();
    const Units units = split(bytes, chunk);
    QCOMPARE(units.size(), 3);
    QVERIFY(units[0].second);
    QVERIFY(!units[1].second && !units[2].second);
    QVERIFY(units[0].first.startsWith(QByteArray::fromHex("0000000167")));
    QVERIFY(units[1].first.startsWith(QByteArray::fromHex("00000001419a")));
    QVERIFY(units[2].first.startsWith(QByteArray::fromHex("00000001419b")));
    // Nothing lost, nothing added.
    QCOMPARE(units[0].first + units[1].first + units[2].first, bytes);
}

void AccessUnitsTest::damagedRunIsDroppedAndSplittingGoesOn()
{
    // What a crash can leave in a file: a run of zeros, which holds no start code,
    // after the last frame's first bytes; then the recording goes on.
    const QByteArray bytes = sample() + QByteArray(5 * 1024 * 1024, '\0') + sample();
    const Units units = split(bytes, 256 * 1024);
    for (const auto& u : units)
        QVERIFY(size_t(u.first.size()) <= AccessUnitSplitter::kMaxUnitBytes);
    // The frame the zeros followed is lost; the ones before and after are whole.
    const Units whole = split(sample(), 4096);
    QCOMPARE(units.size(), 5);
    QCOMPARE(units.mid(0, 2), whole.mid(0, 2));
    QCOMPARE(units.mid(2), whole);
}

void AccessUnitsTest::bytesOfNoNalUnitAreNoFrame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames"); // the first frames of sample() that come out whole
    // Read as a NAL header, 01 is a slice and 85 that of a key frame.
    QTest::newRow("no start code") << QByteArray::fromHex("0101") << 0;
    QTest::newRow("no start code, a key frame's header") << QByteArray::fromHex("4185") << 0;
    // After a run of zeros a crash left, the last bytes hold no start code.
    QTest::newRow("after a damaged run")
        << sample() + QByteArray(3 * 1024 * 1024, '\0') + QByteArray::fromHex("0765") << 2;
}

void AccessUnitsTest::bytesOfNoNalUnitAreNoFrame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);
    QCOMPARE(split(bytes, 256 * 1024), split(sample(), 4096).mid(0, frames));
}

QTEST_APPLESS_MAIN(AccessUnitsTest)
#include "tst_accessunits.moc"
