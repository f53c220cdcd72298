// The record search messages: round trips, and answers whose record count does not
// match their bytes, or exceeds what an answer holds, are refused before anything is
// reserved.
#include "telvo/wire/RecordMessages.h"
#include "telvo/wire/WireMessages.h"

#include <QtTest>

using namespace kova::wire;

using Bytes = std::vector<uint8_t>;
// Makes Bytes known to Qt's metatype system, by which addColumn and QFETCH store and find the row
// values.
Q_DECLARE_METATYPE(Bytes)

class RecordMessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void refusesBrokenAnswers_data();
    void refusesBrokenAnswers();
};

void RecordMessagesTest::roundTrip()
{
    RecordSearchRequest req;
    req.channel = 3;
    // The two ends lie on either side of 2147483647, so both a small and a large time are tried.
    req.from = 1700000000;
    req.to = 4102444800; // after 2038
    RecordSearchRequest req2;
    const Bytes reqBytes = encode(req);
    QVERIFY(decode(reqBytes.data(), reqBytes.size(), req2));
    QCOMPARE(req2.channel, 3);
    QCOMPARE(req2.from, req.from);
    QCOMPARE(req2.to, req.to);

    RecordSearchResponse resp;
    resp.result = ResultOk;
    resp.records = {{0, RecordRegular, 1700000000, 1700000600, 60000},
                    {1, RecordMotionAlarm, 4102444800, 4102445400, 1}};
    const Bytes bytes = encode(resp);
    // The 8 bytes ahead of the records are a 32-bit result and a 32-bit record count.
    QCOMPARE(bytes.size(), 8 + 2 * kWireRecordSize);
    RecordSearchResponse back;
    QVERIFY(decode(bytes.data(), bytes.size(), back));
    QCOMPARE(back.result, int32_t(ResultOk));
    QVERIFY(back.records == resp.records);

    RecordSearchResponse full;
    full.result = ResultOk;
    full.records.assign(kMaxRecordsPerAnswer, resp.records.front());
    const Bytes fullBytes = encode(full);
    // back still holds two records from the decode above. Getting exactly the maximum shows that
    // decode replaces the list instead of adding to it, and that the limit itself is still
    // accepted.
    QVERIFY(decode(fullBytes.data(), fullBytes.size(), back));
    QCOMPARE(back.records.size(), kMaxRecordsPerAnswer);

    RecordSearchResponse empty;
    const Bytes emptyBytes = encode(empty);
    // Here the old list is a full one, so decoding an answer without records must also clear it.
    QVERIFY(decode(emptyBytes.data(), emptyBytes.size(), back));
    QVERIFY(back.records.empty());
}

void RecordMessagesTest::refusesBrokenAnswers_data()
{
    RecordSearchResponse one;
    one.result = ResultOk;
    one.records = {{0, RecordRegular, 10, 20, 1}};
    // The first four rows are copies of this valid answer with one defect each, so a refusal can
    // be put down to that defect.
    const Bytes good = encode(one);

    QTest::addColumn<Bytes>("bytes");
    Bytes countTooHigh = good;
    // The count sits in bytes 4 to 7 with the lowest byte first, so writing byte 4 turns 1 into 2.
    countTooHigh[4] = 2;
    QTest::newRow("count says 2, one record follows") << countTooHigh;
    Bytes countHuge = good;
    // Multiplying this count by the record size in 32 bits would wrap round, so a length check
    // done that way could be fooled into a small number.
    countHuge[4] = countHuge[5] = countHuge[6] = countHuge[7] = 0xff;
    QTest::newRow("count 4294967295") << countHuge;
    Bytes extra = good;
    extra.push_back(0);
    QTest::newRow("a byte left over") << extra;
    Bytes cut = good;
    cut.pop_back();
    QTest::newRow("a byte missing") << cut;
    // Four bytes hold the result and end just where the count should begin.
    QTest::newRow("no count") << Bytes{1, 0, 0, 0};
    RecordSearchResponse overfull;
    overfull.result = ResultOk;
    // Count and bytes both come from encode, so this row aims at the limit itself; roundTrip
    // covers the accepted side of it with exactly kMaxRecordsPerAnswer.
    overfull.records.assign(kMaxRecordsPerAnswer + 1, one.records.front());
    QTest::newRow("one record more than an answer holds") << encode(overfull);
}

void RecordMessagesTest::refusesBrokenAnswers()
{
    QFETCH(Bytes, bytes);
    RecordSearchResponse m;
    QVERIFY(!decode(bytes.data(), bytes.size(), m));
}

QTEST_APPLESS_MAIN(RecordMessagesTest)
#include "tst_recordmessages.moc"
