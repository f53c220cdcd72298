// The channel title's bitmap: the item drawn by Qt into an image and read back
// row by row. Built from the page's own sources and run plain under valgrind as
// well, which sees Qt's writes into the image that AddressSanitizer cannot.
#include "deviceconfig/general/COverplayOSDWidget.h"
#include "deviceconfig/general/OverlayText.h"

#include <QtTest>

class TstOverlayBitmap : public QObject
{
    Q_OBJECT
private slots:
    void drawnTitle_data();
    void drawnTitle();
};

void TstOverlayBitmap::drawnTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("short") << "CAM 1";
    QTest::newRow("64 bytes") << QString(64, 'W');
    QTest::newRow("two-byte characters") << QString(10, QChar(0xE9));
    QTest::newRow("empty: no bitmap") << QString();
}

// Twice the item's width by its height, (2w x h) / 8 bytes, some bits set
// for a text, none outside the rows.
void TstOverlayBitmap::drawnTitle()
{
    QFETCH(QString, name);
    QWidget parent;
    parent.resize(600, 100);
    COverplayOSDWidget item(&parent, COverplayOSDWidget::ChannelTitle);
    const int width = 8 * name.toUtf8().size();
    item.resize(width, 24);
    item.setItem(0, 0, 600, 100, name);
    QImage image(item.size(), QImage::Format_ARGB32);
    if (!image.isNull()) {
        image.fill(Qt::white);
        item.render(&image);
    }
    const overlaytext::TitleBitmap b = overlaytext::titleBitmap(image);
    QCOMPARE(b.width, name.isEmpty() ? 0 : 2 * width);
    QCOMPARE(b.height, name.isEmpty() ? 0 : 24);
    QCOMPARE(b.bits.size(), b.width * b.height / 8);
    QCOMPARE(b.bits.count('\0') < b.bits.size(), !name.isEmpty());
}

QTEST_MAIN(TstOverlayBitmap)
#include "tst_overlaybitmap.moc"
