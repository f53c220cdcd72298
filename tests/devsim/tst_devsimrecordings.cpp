// The emulator's recordings: made-up days of history (gaps, segments across midnight,
// each record type), kept in the state folder across a restart, seeded by a test, and
// searched by overlap.
#include "DevsimProcess.h"

#include <QDateTime>
#include <QtTest>

namespace {

struct Rec
{
    int channel;
    int type;
    qint64 begin;
    qint64 end;
};

QVector<Rec> recs(const QJsonArray& a)
{
    QVector<Rec> out;
    for (const QJsonValue& v : a) {
        const QJsonObject o = v.toObject();
        out.append({o.value("channel").toInt(), o.value("type").toInt(),
                    o.value("begin").toVariant().toLongLong(),
                    o.value("end").toVariant().toLongLong()});
    }
    return out;
}

} // namespace

class DevsimRecordingsTest : public QObject
{
    Q_OBJECT

private slots:
    void historyOfDays();
    void seededAndSearchedByOverlap();
    void recordsWhileRunningMarkedByAlarms();
};

void DevsimRecordingsTest::historyOfDays()
{
    DevsimOptions options(1, 2);
    options.recordDays = 3;
    DevsimProcess sim(options);
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The made-up history begins before the start; what is recorded since after it.
    auto history = [started](const QVector<Rec>& list) {
        QVector<Rec> out;
        for (const Rec& r : list)
            if (r.begin < started)
                out.append(r);
        return out;
    };
    const QVector<Rec> all = history(recs(sim.control().recordings(0)));
    QVERIFY(all.size() > 20);
    QSet<int> types;
    bool acrossMidnight = false;
    bool gap = false;
    QVector<qint64> lastEnd(2, 0);
    for (int i = 0; i < all.size(); ++i) {
        const Rec& r = all.at(i);
        QVERIFY(r.channel == 0 || r.channel == 1);
        QVERIFY(r.end > r.begin);
        QVERIFY(r.begin >= now - 3 * 86400 - 60 && r.end <= now + 5);
        if (i > 0)
            QVERIFY(all.at(i - 1).begin <= r.begin);
        types.insert(r.type);
        acrossMidnight |= QDateTime::fromSecsSinceEpoch(r.begin).date() !=
                          QDateTime::fromSecsSinceEpoch(r.end - 1).date();
        gap |= lastEnd[r.channel] != 0 && r.begin > lastEnd[r.channel];
        lastEnd[r.channel] = r.end;
    }
    QCOMPARE(types, (QSet<int>{1, 2, 3}));
    QVERIFY(acrossMidnight);
    QVERIFY(gap);
    QCOMPARE(history(recs(sim.control().recordings(0, 1))).size() +
                 history(recs(sim.control().recordings(0, 0))).size(),
             all.size());

    // The same recordings after a restart, from the state folder.
    QVERIFY(sim.stop());
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    const QVector<Rec> again = history(recs(sim.control().recordings(0)));
    QCOMPARE(again.size(), all.size());
    QCOMPARE(again.last().begin, all.last().begin);
}

void DevsimRecordingsTest::seededAndSearchedByOverlap()
{
    DevsimProcess sim(DevsimOptions(1, 2));
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QVERIFY(sim.control().recordings(0).isEmpty());
    const qint64 day = QDateTime(QDate(2024, 3, 10), QTime(0, 0)).toSecsSinceEpoch();
    QVERIFY(sim.control().seedRecording(0, 0, day - 600, day + 600, 3));   // across midnight
    QVERIFY(sim.control().seedRecording(0, 0, day - 7200, day - 3600, 1)); // the day before
    QVERIFY(sim.control().seedRecording(0, 1, day + 3600, day + 4200, 2));
    QVERIFY(sim.control().seedRecording(0, 0, day + 86400 - 60, day + 86400 + 60, 3));
    QVERIFY(!sim.control().seedRecording(0, 5, day, day + 60)); // no such channel
    QVERIFY(!sim.control().seedRecording(0, 0, day + 60, day)); // ends before it begins

    const QVector<Rec> ofDay = recs(sim.control().recordings(0, -1, day, day + 86400));
    QCOMPARE(ofDay.size(), 3);
    QCOMPARE(ofDay.at(0).begin, day - 600);
    QCOMPARE(ofDay.at(1).channel, 1);
    QCOMPARE(ofDay.at(1).type, 2);
    QCOMPARE(ofDay.at(2).end, day + 86400 + 60);
    QCOMPARE(recs(sim.control().recordings(0, 0, day, day + 86400)).size(), 2);
    // A recording that ends exactly where the range begins does not overlap it, nor one
    // that begins exactly where it ends.
    QCOMPARE(recs(sim.control().recordings(0, 0, day - 3600, day - 600)).size(), 0);
    QCOMPARE(recs(sim.control().recordings(0, 0, day - 3600, day - 599)).size(), 1);
}

void DevsimRecordingsTest::recordsWhileRunningMarkedByAlarms()
{
    DevsimOptions options(1, 2);
    options.recordDays = 1;
    DevsimProcess sim(options);
    // The made-up recordings all begin a minute or more before the start.
    const qint64 started = QDateTime::currentSecsSinceEpoch();
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    // The segment being recorded on each channel: up to now, Regular.
    qint64 now = 0;
    auto open = [&](int channel) {
        now = QDateTime::currentSecsSinceEpoch();
        const QVector<Rec> latest = recs(sim.control().recordings(0, channel, now - 1, now + 60));
        return latest.isEmpty() ? Rec{-1, -1, 0, 0} : latest.last();
    };
    // Two seconds recorded since the start.
    QTRY_VERIFY_WITH_TIMEOUT(open(0).begin >= started && open(0).end - open(0).begin >= 2, 30000);
    const Rec recording = open(0);
    QCOMPARE(recording.type, 3);
    QVERIFY(recording.end - recording.begin >= 2);
    QVERIFY(recording.end >= now - 1);

    // A motion alarm marks channel 1's segment, a sensor alarm channel 0's; an alarm's
    // end changes nothing.
    QVERIFY(sim.control().raiseAlarm(0, 2, 1, 0));
    QVERIFY(sim.control().raiseAlarm(0, 1, 0, 0));
    QVERIFY(sim.control().raiseAlarm(0, 2, 0, 1));
    QCOMPARE(open(1).type, 2);
    QCOMPARE(open(0).type, 1);
}

QTEST_MAIN(DevsimRecordingsTest)
#include "tst_devsimrecordings.moc"
