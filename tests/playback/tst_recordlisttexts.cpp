// The texts of a record list row and how the length cell shows an operation state.
#include "playback/CItemOperationWidget.h"
#include "playback/RecordListTexts.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QtTest>

// Checks the strings a record list row shows and the pixels its length cell is painted with. Qt
// Test fills a table from each slot ending in _data, then runs the slot of the same name once per
// row, where QFETCH reads the columns by name, so names and types must agree in both. Most slots
// compare the result of a recordlist function with a literal text. The states slot also paints the
// delegate into an off-screen image and reads single pixels back.
class RecordListTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void length_data();
    void length();
    void size_data();
    void size();
    void types();
    void timesAfter2038();
    void proposedName();
    void states_data();
    void states();
    void saveDialogPath_data();
    void saveDialogPath();
};

void RecordListTextsTest::length_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    // Only the largest whole unit is shown and the rest is dropped: 3599 / 60 gives 59 minutes,
    // and 7260 / 3600 gives 2 hours without the odd minute.
    QTest::newRow("59 s") << qint64(59) << "59Seconds";
    QTest::newRow("60 s") << qint64(60) << "1Minutes";
    QTest::newRow("3599 s") << qint64(3599) << "59Minutes";
    QTest::newRow("3600 s") << qint64(3600) << "1Hours";
    QTest::newRow("7260 s") << qint64(7260) << "2Hours";
    QTest::newRow("end before begin") << qint64(-5) << "0Seconds";
    // The shift is made on a qint64 because an int would overflow. 8589934592 s / 3600 gives
    // 2386092 hours, which a length cut to 32 bits would miss.
    QTest::newRow("beyond 32 bits")
        << (qint64(1) << 33) << QString::number((qint64(1) << 33) / 3600) + "Hours";
}

void RecordListTextsTest::length()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    const qint64 begin = 1700000000;
    QCOMPARE(recordlist::lengthText(begin, begin + seconds), text);
}

void RecordListTextsTest::size_data()
{
    QTest::addColumn<qint64>("kb");
    QTest::addColumn<QString>("text");
    // A unit changes only above 1024, not at it: 1024 stays in KB, 1025 / 1024 rounds to 1.0MB,
    // and 1048576 KB is still 1024.0MB.
    QTest::newRow("1024 KB") << qint64(1024) << "1024KB";
    QTest::newRow("1025 KB") << qint64(1025) << "1.0MB";
    QTest::newRow("1048576 KB") << qint64(1048576) << "1024.0MB";
    QTest::newRow("1.5 GB") << qint64(1572864) << "1.5GB";
    QTest::newRow("no size") << qint64(0) << "0KB";
    // The library's size of a device's record whose size its length cannot hold.
    QTest::newRow("unknown") << qint64(-1) << "Unknown";
}

void RecordListTextsTest::size()
{
    QFETCH(qint64, kb);
    QFETCH(QString, text);
    QCOMPARE(recordlist::sizeText(kb), text);
    QCOMPARE(recordlist::lengthAndSizeText(0, 7260, kb), "2Hours," + text);
}

void RecordListTextsTest::types()
{
    // The position in the list is the type number, so the empty entries at 4 and 6 must stay to
    // keep "Manual" at 5.
    const QStringList expected{"All", "IOAlarm", "MotionAlarm", "Regular", "", "Manual", ""};
    for (int type = 0; type < expected.size(); ++type)
        QCOMPARE(recordlist::typeText(type), expected.at(type));
    QCOMPARE(recordlist::typeText(7), QString());
    QCOMPARE(recordlist::typeText(-1), QString());
}

void RecordListTextsTest::timesAfter2038()
{
    // The time is built in local time and lies beyond the largest signed 32-bit second count,
    // 2147483647, so a narrowed value would show a wrong date.
    const QDateTime when(QDate(2040, 3, 1), QTime(12, 30, 5));
    QCOMPARE(recordlist::timeText(when.toSecsSinceEpoch()), QStringLiteral("2040-03-01,12:30:05"));
    const qint64 begin = when.toSecsSinceEpoch();
    QCOMPARE(recordlist::lengthText(begin, begin + 600), QStringLiteral("10Minutes"));
}

void RecordListTextsTest::proposedName()
{
    const qint64 begin = QDateTime(QDate(2024, 1, 5), QTime(8, 30)).toSecsSinceEpoch();
    const qint64 end = QDateTime(QDate(2024, 1, 5), QTime(9, 0)).toSecsSinceEpoch();
    // The channel goes in counted from 0 and appears in the name counted from 1, so 2 becomes
    // Channel3.
    QCOMPARE(recordlist::proposedName(2, begin, end),
             QStringLiteral("Channel3_20240105083000_20240105090000"));
}

void RecordListTextsTest::states_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("barWidth"); // of a 206 px cell: 200 px of bar at 1000
    QTest::addColumn<QRgb>("probe");   // colour a few pixels into the cell
    const QRgb green = recordlist::progressColour().rgb();
    const QRgb yellow = QColor(Qt::yellow).rgb();
    const QRgb white = QColor(Qt::white).rgb();
    // A bar width of -1 makes the test skip the bar check, as these states fill the cell with
    // yellow instead.
    QTest::newRow("-2 waiting") << -2 << "10Minutes(Waiting)" << -1 << yellow;
    QTest::newRow("-1 failed") << -1 << "10Minutes(Failed)" << -1 << yellow;
    QTest::newRow("0 idle") << 0 << "10Minutes" << 0 << white;
    QTest::newRow("10 no percentage") << 10 << "10Minutes" << 2 << green;
    QTest::newRow("11 one percent") << 11 << "10Minutes(1%)" << 2 << green;
    // Both values are cut, not rounded: 999 * 200 / 1000 gives 199 px, and 99.9 percent reads 99%.
    QTest::newRow("999") << 999 << "10Minutes(99%)" << 199 << green;
    QTest::newRow("1500 full") << 1500 << "10Minutes(100%)" << 200 << green;
}

void RecordListTextsTest::states()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QFETCH(int, barWidth);
    QFETCH(QRgb, probe);
    QCOMPARE(recordlist::stateLook(state, "10Minutes").text, text);

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), "10Minutes");
    // The delegate takes the state from Qt::UserRole, apart from the display text.
    model.setData(model.index(0, 0), state, Qt::UserRole);
    QImage image(206, 25, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    CItemProcessbarDelegate delegate;
    delegate.paint(&painter, option, model.index(0, 0));
    // Painting has to be finished before the image is read.
    painter.end();
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), image.size());
    QCOMPARE(image.pixel(3, 3), probe);
    // The bar starts at x = 2, so a width of 2 ends at x = 3, which is also where the probe looks.
    if (barWidth >= 0) {
        // The bar ends where the state says: green up to it, white after it.
        QCOMPARE(image.pixel(2 + barWidth - 1, 20) == recordlist::progressColour().rgb(),
                 barWidth > 0);
        QCOMPARE(image.pixel(2 + barWidth + 1, 20), QColor(Qt::white).rgb());
    }
}

void RecordListTextsTest::saveDialogPath_data()
{
    QTest::addColumn<QString>("last"); // "@" stands for an existing folder
    QTest::addColumn<bool>("inLast");
    QTest::newRow("the last backup's folder") << "@" << true;
    QTest::newRow("nothing remembered: the default folder, not the root") << "" << false;
    QTest::newRow("the remembered folder is gone") << "/no/such/folder/of/kova" << false;
}

void RecordListTextsTest::saveDialogPath()
{
    QFETCH(QString, last);
    QFETCH(bool, inLast);
    QTemporaryDir lastFolder;
    QTemporaryDir defaultFolder;
    // The temporary path exists only at run time, so the table holds a marker that is replaced
    // here.
    if (last == QLatin1String("@"))
        last = lastFolder.path();
    const QString name = QStringLiteral("Channel3_20240105083000_20240105090000.H264");
    const QString path = recordlist::saveDialogPath(last, name, defaultFolder.path());
    QCOMPARE(path, QDir(inLast ? lastFolder.path() : defaultFolder.path()).filePath(name));
}

// The widget application it creates is needed for painting text.
QTEST_MAIN(RecordListTextsTest)
#include "tst_recordlisttexts.moc"
