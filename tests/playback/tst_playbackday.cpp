// What a time-line row shows for a day: the channel's recordings clipped to the day,
// and the alarm marks that start inside one of them, whatever order they come in.
#include "playback/PlaybackDay.h"

#include <QtTest>

// Feeds playbackday::rowSegments a table of recordings, motion alarms and sensor alarms, and
// compares the segments it returns for channel 1. Times are plain seconds from the day's start, so
// the day runs from 0 to 86399. Segments are compared as text in the order returned, so a wrong
// order fails as well as a wrong span. The metatype declaration lets lists of RecordSpan serve as
// table columns.
Q_DECLARE_METATYPE(RecordSpan)

using playbackday::Segment;

namespace {

RecordSpan span(int channel, qint64 start, qint64 end)
{
    RecordSpan s;
    s.channel = channel;
    s.start = start;
    s.end = end;
    return s;
}

// "k:start-end" per segment, in drawing order.
QStringList describe(const QVector<Segment>& segments)
{
    QStringList out;
    for (const Segment& s : segments)
        out << QStringLiteral("%1:%2-%3").arg(s.kind).arg(s.start).arg(s.end);
    return out;
}

} // namespace

class PlaybackDayTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with row() by the _data suffix, so the two must be renamed together.
    void row_data();
    void row();
};

void PlaybackDayTest::row_data()
{
    QTest::addColumn<QList<RecordSpan>>("records");
    QTest::addColumn<QList<RecordSpan>>("motion");
    QTest::addColumn<QList<RecordSpan>>("sensor");
    // Expected order is records, then motion, then sensor, although sensor has the lower kind
    // number.
    QTest::addColumn<QStringList>("segments"); // kind 0 record, 1 sensor, 2 motion

    // Channel 1 records 100-200 and 500-600; channel 2 records 150-400.
    const QList<RecordSpan> day{span(1, 500, 600), span(2, 150, 400), span(1, 100, 200)};
    QTest::newRow("records sorted, other channel left out")
        << day << QList<RecordSpan>() << QList<RecordSpan>()
        << QStringList{"0:100-200", "0:500-600"};
    // The alarm's start alone decides: 99-102 reaches into 100-200 but is dropped, while 200 still
    // counts as inside.
    QTest::newRow("unsorted alarms: inside, at an end, a second after, before the start")
        << day
        << QList<RecordSpan>{span(1, 550, 553), span(1, 201, 204), span(1, 200, 203),
                             span(1, 99, 102), span(1, 120, 123)}
        << QList<RecordSpan>()
        << QStringList{"0:100-200", "0:500-600", "2:120-123", "2:200-203", "2:550-553"};
    QTest::newRow("an alarm keeps its 3 s past the recording's end")
        << day << QList<RecordSpan>() << QList<RecordSpan>{span(1, 600, 603)}
        << QStringList{"0:100-200", "0:500-600", "1:600-603"};
    // The sensor alarm at 150 follows a motion alarm at 510, so its search has to begin again at
    // the first recording.
    QTest::newRow("motion and sensor both, each swept on its own")
        << day << QList<RecordSpan>{span(1, 510, 513)}
        << QList<RecordSpan>{span(1, 150, 153), span(1, 520, 523)}
        << QStringList{"0:100-200", "0:500-600", "2:510-513", "1:150-153", "1:520-523"};
    QTest::newRow("across midnight clipped, the day before dropped, a day later dropped")
        << QList<RecordSpan>{span(1, -300, 60), span(1, -900, -10), span(1, 86000, 90000),
                             span(1, 86400, 87000)}
        << QList<RecordSpan>{span(1, 86396, 86399)} << QList<RecordSpan>()
        << QStringList{"0:0-60", "0:86000-86399", "2:86396-86399"};
    // Alarms are cut at the day's end too: 86399-86402 becomes a segment whose start and end are
    // equal.
    QTest::newRow("the day's last second")
        << QList<RecordSpan>{span(1, 86000, 86399)} << QList<RecordSpan>{span(1, 86399, 86402)}
        << QList<RecordSpan>() << QStringList{"0:86000-86399", "2:86399-86399"};
    QTest::newRow("no recordings: no alarm marks either")
        << QList<RecordSpan>{span(2, 0, 1000)} << QList<RecordSpan>{span(1, 10, 13)}
        << QList<RecordSpan>{span(1, 20, 23)} << QStringList();
    // The low 32 bits of these powers of two are zero, so narrowing before clipping would turn
    // 10-86399 into 10-0.
    QTest::newRow("64-bit times far outside the day")
        << QList<RecordSpan>{span(1, -(qint64(1) << 40), -(qint64(1) << 39)),
                             span(1, 10, qint64(1) << 40)}
        << QList<RecordSpan>() << QList<RecordSpan>() << QStringList{"0:10-86399"};
}

void PlaybackDayTest::row()
{
    QFETCH(QList<RecordSpan>, records);
    QFETCH(QList<RecordSpan>, motion);
    QFETCH(QList<RecordSpan>, sensor);
    QFETCH(QStringList, segments);
    // Motion goes before sensor; both have the same type, so the compiler would accept a swap.
    QCOMPARE(describe(playbackday::rowSegments(records, 1, motion, sensor)), segments);
}

QTEST_APPLESS_MAIN(PlaybackDayTest)
#include "tst_playbackday.moc"
