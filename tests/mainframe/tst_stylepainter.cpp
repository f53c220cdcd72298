/*
 * Checks the style painter's colour arithmetic by comparing numbers, and its drawing by painting
 * into images and reading single pixels back. The base colour lives in two globals: tests of the
 * derived colours set g_styleBaseColor directly to get known input, while others go through
 * setBaseColor(), which works it out from the requested colour. Drawn icons are followed through
 * the shared QPixmapCache. Because globals and cache outlive a test function, init() resets them
 * before each one.
 */
#include "mainframe/CStylePainter.h"

#include <QPainter>
#include <QPixmapCache>
#include <QtTest>

namespace {

// A window that only counts its paint events. The counter is public so that a test can set it back
// to 0 and watch for the next repaint.
class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The largest colour change between two neighbouring rows of column x.
int largestRowStep(const QImage& image, int x, int* at)
{
    // Only a strictly larger step replaces the best one, so the first of several equal steps wins.
    // In a column of one colour the result is 0 and *at keeps the caller's value.
    int best = 0;
    for (int y = 1; y < image.height(); ++y) {
        const QColor a = image.pixelColor(x, y - 1);
        const QColor b = image.pixelColor(x, y);
        // The differences of the three channels are added up: from (10, 20, 30) to (20, 25, 30)
        // the step is 15.
        const int step =
            qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
        if (step > best) {
            best = step;
            *at = y;
        }
    }
    return best;
}

// Both rectangles passed to the painter are the whole image, so a row number in the image is also
// a row of the gradient.
QImage horizontalPanel(int height)
{
    QImage image(40, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    CStylePainter::horizontalGradient(&p, image.rect(), image.rect());
    return image;
}

} // namespace

class TestStylePainter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void constants();
    void clampColorComponent_data();
    void clampColorComponent();
    void mergedColors();
    void setBaseColorRepaintsOnlyOnChange();
    void colourFamily();
    void highlightCapsAt255();
    void hardStepOnlyAtNavigationHeight_data();
    void hardStepOnlyAtNavigationHeight();
    void shadowedIconIsCachedPerHeightAndMode();
    void disabledIconIsGrey();
    void tintKeepsAlphaAndLightness();
    void panelPaletteIsWhite();
    void cornerImageStretchesTheMiddle();
};

// A requested colour left from an earlier test could make setBaseColor() take the same colour for
// no change, and a cached icon could make a first lookup succeed.
void TestStylePainter::init()
{
    QPixmapCache::clear();
    g_styleBaseColor = QColor();
    g_styleRequestedBaseColor = QColor();
}

void TestStylePainter::constants()
{
    QCOMPARE(CStylePainter::sidebarFontSize(), 10.0);
    QCOMPARE(CStylePainter::navigationWidgetHeight(), 24);
    QVERIFY(CStylePainter::usePixmapCache());
    QCOMPARE(CStylePainter::panelTextColor(true), QColor(Qt::black));
    QCOMPARE(CStylePainter::panelTextColor(false), QColor(Qt::white));
}

void TestStylePainter::clampColorComponent_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("rounds down") << 12.4f << 12;
    // 12.5 is exact as a float, so this row really tests the half, which goes up.
    QTest::newRow("rounds up") << 12.5f << 13;
    QTest::newRow("caps") << 300.0f << 255;
    QTest::newRow("floors") << -4.0f << 0;
}

void TestStylePainter::clampColorComponent()
{
    QFETCH(float, value);
    QFETCH(int, expected);
    QCOMPARE(CStylePainter::clampColorComponent(value), expected);
}

void TestStylePainter::mergedColors()
{
    const QColor m = CStylePainter::mergedColors(QColor(100, 0, 255, 77), QColor(200, 255, 0), 25);
    // Each product divided on its own: 200*75/100 + 100*25/100 and so on.
    QCOMPARE(m.red(), 175);
    // Each product is cut to a whole number: green is 255*75/100 = 191 and blue, from the first
    // colour alone, 255*25/100 = 63. Alpha is not mixed but taken from the first colour.
    QCOMPARE(m.green(), 191);
    QCOMPARE(m.blue(), 63);
    QCOMPARE(m.alpha(), 77);
}

void TestStylePainter::setBaseColorRepaintsOnlyOnChange()
{
    PaintCounter window;
    window.resize(50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.paints > 0);

    const QColor blue(40, 80, 160);
    // The paints that came with showing the window are discarded, so that the next one counted
    // comes from the colour change.
    window.paints = 0;
    CStylePainter::setBaseColor(blue);
    QVERIFY(g_styleBaseColor.isValid());
    QCOMPARE(g_styleRequestedBaseColor, blue);
    QTRY_VERIFY(window.paints > 0);

    const QColor derived = g_styleBaseColor;
    // For this blue the value is 160 / 3 + 64 = 117, and the saturation of 191 becomes 133.7,
    // rounded to 134.
    QCOMPARE(derived.value(), blue.value() / 3 + 64);
    QCOMPARE(derived.hsvSaturation(), qRound(blue.hsvSaturation() * 0.7));

    window.paints = 0;
    CStylePainter::setBaseColor(blue);
    // A repaint is posted, not done at once. The event queue is run twice so that an unwanted one
    // would have arrived before the count is compared with 0.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(window.paints, 0);
    QCOMPARE(g_styleBaseColor, derived);
}

void TestStylePainter::colourFamily()
{
    // Set directly, past the derivation in setBaseColor(). With saturation and value both at 100,
    // the expected numbers read as percentages of the base.
    g_styleBaseColor = QColor::fromHsv(210, 100, 100);
    QCOMPARE(CStylePainter::highlightColor(false).value(), 116);
    QCOMPARE(CStylePainter::shadowColor(false).value(), 70);
    QCOMPARE(CStylePainter::shadowColor(false).hsvSaturation(), 110);
    QCOMPARE(CStylePainter::borderColor(false).value(), 50);
    QCOMPARE(CStylePainter::highlightColor(false).hsvHue(), 210);
    QCOMPARE(CStylePainter::highlightColor(false).alpha(), 255);
    QCOMPARE(CStylePainter::baseColor(true), g_styleBaseColor.lighter(230));
}

void TestStylePainter::highlightCapsAt255()
{
    // In colourFamily() the highlight rises from 100 to 116; from 240 a like rise would pass 255,
    // the largest value QColor accepts.
    g_styleBaseColor = QColor::fromHsv(30, 50, 240);
    QCOMPARE(CStylePainter::highlightColor(false).value(), 255);
}

// The heights lie just below, at and just above navigationWidgetHeight(), which constants() fixes
// at 24. Only the exact height may give the hard step.
void TestStylePainter::hardStepOnlyAtNavigationHeight_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("hardStep");
    QTest::newRow("23 runs smoothly") << 23 << false;
    QTest::newRow("24 steps at 40 %") << 24 << true;
    QTest::newRow("25 runs smoothly") << 25 << false;
}

void TestStylePainter::hardStepOnlyAtNavigationHeight()
{
    QFETCH(int, height);
    QFETCH(bool, hardStep);
    CStylePainter::setBaseColor(QColor(60, 120, 200));
    int at = -1;
    // The row reported is the lower one of the pair, the first row past the step. With the step at
    // 9.2, the centre of row 8 (8.5) lies before it and that of row 9 (9.5) after it.
    const int step = largestRowStep(horizontalPanel(height), 5, &at);
    if (hardStep) {
        QVERIFY2(step > 30, qPrintable(QString::number(step)));
        // The gradient runs from row 0 to the bottom row 23: 40 % lies at 9.2.
        QCOMPARE(at, 9);
    } else {
        // The limits of 25 and 30 leave a gap, so a step in between fails in either case.
        QVERIFY2(step < 25, qPrintable(QString::number(step)));
    }
}

void TestStylePainter::shadowedIconIsCachedPerHeightAndMode()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    const QIcon icon(pixmap);
    QImage target(80, 80, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    const QRect r(8, 8, 32, 32);
    QPixmap cached;
    QVERIFY(!QPixmapCache::find(CStylePainter::iconCacheKey(icon, QIcon::Normal, r), &cached));
    CStylePainter::drawIconWithShadow(icon, r, &p, QIcon::Normal);
    QVERIFY(QPixmapCache::find(CStylePainter::iconCacheKey(icon, QIcon::Normal, r), &cached));
    // A pixmap's cacheKey() names its contents. Had the second call drawn the icon anew and stored
    // it again, the key would differ from this one.
    const qint64 first = cached.cacheKey();
    CStylePainter::drawIconWithShadow(icon, r, &p, QIcon::Normal);
    QVERIFY(QPixmapCache::find(CStylePainter::iconCacheKey(icon, QIcon::Normal, r), &cached));
    QCOMPARE(cached.cacheKey(), first); // taken from the cache the second time

    // Only the height changes, and that alone must lead to a new cache entry. The icon itself
    // stays 32 x 32, as QIcon does not enlarge a pixmap, so the cached picture is 32 + 2 * 3 = 38
    // on each side.
    const QRect taller(8, 8, 32, 40);
    QVERIFY(!QPixmapCache::find(CStylePainter::iconCacheKey(icon, QIcon::Normal, taller), &cached));
    CStylePainter::drawIconWithShadow(icon, taller, &p, QIcon::Normal);
    QVERIFY(QPixmapCache::find(CStylePainter::iconCacheKey(icon, QIcon::Normal, taller), &cached));
    // The picture grows by the shadow radius on every side.
    QCOMPARE(cached.size(), QSize(38, 38));
    // Painting has to be finished before the image is read. The point (24, 24) lies well inside
    // both icons, where solid red covers any shadow.
    p.end();
    QCOMPARE(QColor(target.pixel(24, 24)), QColor(Qt::red));
}

void TestStylePainter::disabledIconIsGrey()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0, 200, 0));
    const QIcon icon(pixmap);
    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter p(&target);
    CStylePainter::drawIconWithShadow(icon, QRect(12, 12, 16, 16), &p, QIcon::Disabled);
    p.end();
    const QColor c(target.pixel(20, 20));
    // These are the weights of Qt's qGray, (11 red + 16 green + 5 blue) / 32; a pure green leaves
    // only the middle term.
    QCOMPARE(c.red(), 100); // 16 * 200 / 32
    QCOMPARE(c.green(), 100);
    QCOMPARE(c.blue(), 100);
}

void TestStylePainter::tintKeepsAlphaAndLightness()
{
    // One opaque grey pixel and one fully transparent one. The grey has no hue of its own (QColor
    // gives -1), so the hue of 0 read later can only come from the red tint.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(128, 128, 128, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    CStylePainter::tintImage(image, QColor(255, 0, 0));
    const QColor tinted = image.pixelColor(0, 0);
    QCOMPARE(tinted.hslHue(), 0);
    QCOMPARE(tinted.lightness(), QColor(128, 128, 128).lightness());
    QCOMPARE(qAlpha(image.pixel(1, 0)), 0);
}

void TestStylePainter::panelPaletteIsWhite()
{
    const QPalette pal = CStylePainter::panelPalette(QPalette());
    QCOMPARE(pal.color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(pal.color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    // darker(200) halves the value, so text in an inactive window is a mid-grey instead of white.
    QCOMPARE(pal.color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::white).darker(200));
}

// The four borders of 3 keep the source's corners at their own size while the rest is stretched.
// Scaling the 9 x 9 image evenly to 30 x 30 would spread the red corner over about 10 pixels and
// turn (4, 4) red; here it has to be blue already.
void TestStylePainter::cornerImageStretchesTheMiddle()
{
    QImage source(9, 9, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            source.setPixel(i, j, qRgb(255, 0, 0)); // top-left corner red
    QImage target(30, 30, QImage::Format_ARGB32);
    target.fill(Qt::black);
    QPainter p(&target);
    CStylePainter::drawCornerImage(source, &p, target.rect(), 3, 3, 3, 3);
    p.end();
    QCOMPARE(QColor(target.pixel(1, 1)), QColor(255, 0, 0));
    QCOMPARE(QColor(target.pixel(4, 4)), QColor(Qt::blue));
    QCOMPARE(QColor(target.pixel(28, 28)), QColor(Qt::blue));
}

// Pixmaps and widgets need a running QApplication, which this macro creates before the first test.
QTEST_MAIN(TestStylePainter)
#include "tst_stylepainter.moc"
