/*
 * Checks the action bar's tool buttons and the bar itself through what a caller can observe: size
 * hints, visibility, the hover fade, painted pixels and the point size chosen for titles. A button
 * takes its look from its default action's dynamic properties ("titledAction", "subtitle",
 * "heading"), so the size and paint tests set those and then ask the button again. Painting is
 * judged by grey and alpha values in an image rendered from the button alone, not against a stored
 * picture. No widget is shared between tests.
 */
#include "mainframe/FancyActionBar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>
#include <QtTest>

namespace {

QIcon squareIcon()
{
    QPixmap pixmap(48, 48);
    pixmap.fill(QColor(0, 160, 255));
    return QIcon(pixmap);
}

// Items sit in the layout in the order their actions were appended. The index must be in range,
// because itemAt() returns null past the end; the cast gives null for a widget of another type.
FancyToolButton* buttonAt(FancyActionBar& bar, int i)
{
    return qobject_cast<FancyToolButton*>(bar.actionsLayout()->itemAt(i)->widget());
}

// The button painted on a transparent image (no window background).
QImage paintedAlone(QWidget& button)
{
    QImage image(button.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the alpha checks need a known empty start.
    image.fill(Qt::transparent);
    // Empty flags drop the default window background, so a pixel the button does not paint itself
    // keeps alpha 0.
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The brightest opaque pixel in the bottom band: the subtitle's colour.
int brightestBelow(const QImage& image, int top)
{
    // Half-transparent pixels, such as smoothed glyph edges, are skipped; without any opaque pixel
    // the result is 0.
    int best = 0;
    for (int y = top; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                best = qMax(best, qGray(image.pixel(x, y)));
    return best;
}

} // namespace

class TestFancyActionBar : public QObject
{
    Q_OBJECT
private slots:
    void untitledButtonHasTheMinimumSize();
    void subtitleSetsTheWidth();
    void headingAddsALine();
    void hidingTheActionHidesTheButton();
    void hoverFadesIn();
    void disabledTitledButtonPaintsGrey();
    void barHintsAndOrder();
    void titlesShrinkToFitTheBar_data();
    void titlesShrinkToFitTheBar();
};

void TestFancyActionBar::untitledButtonHasTheMinimumSize()
{
    FancyToolButton button;
    QAction action(squareIcon(), QStringLiteral("Capture"), nullptr);
    action.setProperty("titledAction", false);
    button.setDefaultAction(&action);
    button.setIconSize(QSize(16, 16));
    QCOMPARE(button.sizeHint(), QSize(64, 38));
    QCOMPARE(button.minimumSizeHint(), QSize(8, 8));
}

void TestFancyActionBar::subtitleSetsTheWidth()
{
    FancyToolButton button;
    QAction action(squareIcon(), QString(), nullptr);
    action.setProperty("titledAction", true);
    action.setProperty("subtitle", QStringLiteral("Go"));
    button.setDefaultAction(&action);
    button.setIconSize(QSize(16, 16));
    QFont bold = button.font();
    bold.setPointSizeF(10);
    bold.setWeight(75);
    // The expected height is built from the button's own font at 10 points and weight 75. With a
    // line of 16 pixels, for example, it is 38 + 10 + 16 + 2 = 66; one pixel of rounding is
    // allowed.
    const int line = qRound(QFontMetricsF(bold).height());
    QCOMPARE(button.sizeHint().width(), 90); // a narrow subtitle still gives 70 + 20
    QVERIFY(qAbs(button.sizeHint().height() - (38 + 10 + line + 2)) <= 1);

    // The hint has to follow the property as it is now: a width kept from the first call would
    // still be 90.
    action.setProperty("subtitle", QStringLiteral("A considerably longer subtitle"));
    QVERIFY(button.sizeHint().width() > 90);
}

void TestFancyActionBar::headingAddsALine()
{
    FancyToolButton button;
    QAction action(squareIcon(), QString(), nullptr);
    action.setProperty("titledAction", true);
    button.setDefaultAction(&action);
    button.setIconSize(QSize(16, 16));
    const int plain = button.sizeHint().height();
    action.setProperty("heading", QStringLiteral("Live"));
    QVERIFY(button.sizeHint().height() > plain);
    // Without a subtitle the width stays at the 64 of an untitled button; the heading adds height
    // only.
    QCOMPARE(button.sizeHint().width(), 64);
}

void TestFancyActionBar::hidingTheActionHidesTheButton()
{
    FancyActionBar bar;
    QAction action(squareIcon(), QStringLiteral("Playback"), nullptr);
    bar.appendAction(&action);
    // isVisible() is true only when the parents are shown too, so the bar must be on show first.
    bar.show();
    FancyToolButton* button = buttonAt(bar, 0);
    QVERIFY(button->isVisible());
    action.setVisible(false);
    QVERIFY(!button->isVisible());
    action.setVisible(true);
    QVERIFY(button->isVisible());
}

void TestFancyActionBar::hoverFadesIn()
{
    FancyToolButton button;
    QEvent enter(QEvent::Enter);
    // The event goes straight to the button, so no pointer or shown window is needed. The false
    // result means the event is reported as not consumed, although the fade starts.
    QCOMPARE(QCoreApplication::sendEvent(&button, &enter), false);
    QTRY_COMPARE_WITH_TIMEOUT(button.fader(), 1.0f, 30000);
    QEvent leave(QEvent::Leave);
    QCOMPARE(QCoreApplication::sendEvent(&button, &leave), false);
    QTRY_COMPARE_WITH_TIMEOUT(button.fader(), 0.0f, 30000);
    // The animations delete themselves once they stop.
    QTRY_COMPARE_WITH_TIMEOUT(button.findChildren<QObject*>().size(), 0, 30000);
}

void TestFancyActionBar::disabledTitledButtonPaintsGrey()
{
    FancyToolButton button;
    QAction action(squareIcon(), QString(), nullptr);
    action.setProperty("titledAction", true);
    action.setProperty("subtitle", QStringLiteral("RecordAll"));
    button.setDefaultAction(&action);
    button.resize(110, 110);
    // Rows 86 to 109 of the 110 pixel high button form the band where the subtitle is looked for.
    const int enabledText = brightestBelow(paintedAlone(button), 86);
    action.setEnabled(false);
    button.setFader(1.0f); // no hover band on a disabled button
    const QImage disabled = paintedAlone(button);
    const int disabledText = brightestBelow(disabled, 86);
    QCOMPARE(enabledText, 255);
    // Dimmer than the 255 of the enabled text, yet bright enough to show that the text was still
    // painted.
    QVERIFY2(disabledText < 200 && disabledText > 60, qPrintable(QString::number(disabledText)));
    QCOMPARE(qAlpha(disabled.pixel(2, 2)), 0);
}

void TestFancyActionBar::barHintsAndOrder()
{
    FancyActionBar bar;
    QAction a(squareIcon(), QStringLiteral("A"), nullptr);
    QAction b(squareIcon(), QStringLiteral("B"), nullptr);
    bar.appendAction(&a);
    bar.appendAction(&b);
    QCOMPARE(bar.objectName(), QStringLiteral("actionbar"));
    QCOMPARE(bar.minimumSizeHint(), bar.sizeHint());
    QCOMPARE(buttonAt(bar, 0)->defaultAction(), &a);
    QCOMPARE(buttonAt(bar, 1)->defaultAction(), &b);
    QCOMPARE(bar.contentsMargins(), QMargins(0, 2, 0, 0));
}

void TestFancyActionBar::titlesShrinkToFitTheBar_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("fullSize");
    // With eight titles, 1400 pixels leave 175 for each including its padding, 600 leave 75, and
    // 100 leave 12.5.
    QTest::newRow("wide bar: 10 pt") << 1400 << true;
    QTest::newRow("bar of a 1024 px screen: smaller") << 600 << false;
    QTest::newRow("far too narrow: the smallest size") << 100 << false;
}

void TestFancyActionBar::titlesShrinkToFitTheBar()
{
    QFETCH(int, width);
    QFETCH(bool, fullSize);
    // The main window's eight titles.
    const QStringList titles{"DeviceManage", "Capture",   "Playback",   "Layout",
                             "Configure",    "RecordAll", "RecordNone", "AutoBuildNet"};
    const QFont base;
    const qreal size = FancyActionBar::fittingTitlePointSize(titles, base, width);
    // Compares two booleans: the size must be 10 when full size is expected, and must differ from
    // 10 otherwise.
    QCOMPARE(qFuzzyCompare(size, 10.0), fullSize);
    const auto needed = [&](qreal pointSize) {
        QFont bold = base;
        bold.setPointSizeF(pointSize);
        bold.setWeight(75);
        const QFontMetrics metrics(bold);
        int sum = 0;
        for (const QString& title : titles)
            sum += metrics.horizontalAdvance(title) + FancyActionBar::kTitlePadding;
        return sum;
    };
    // The smallest size is returned even if the titles are still too wide for the bar, so fitting
    // can be demanded only above it.
    if (size > FancyActionBar::kSmallestTitlePointSize) {
        QVERIFY2(needed(size) <= width, qPrintable(QString::number(size)));
        // The largest such size: half a point more would not fit.
        if (!fullSize)
            QVERIFY(needed(size + 0.5) > width);
    } else {
        QCOMPARE(size, FancyActionBar::kSmallestTitlePointSize);
    }
}

QTEST_MAIN(TestFancyActionBar)
#include "tst_fancyactionbar.moc"
