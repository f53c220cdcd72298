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

FancyToolButton* buttonAt(FancyActionBar& bar, int i)
{
    return qobject_cast<FancyToolButton*>(bar.actionsLayout()->itemAt(i)->widget());
}

// The button painted on a transparent image (no window background).
QImage paintedAlone(QWidget& button)
{
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The brightest opaque pixel in the bottom band: the subtitle's colour.
int brightestBelow(const QImage& image, int top)
{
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
    const int line = qRound(QFontMetricsF(bold).height());
    QCOMPARE(button.sizeHint().width(), 90); // a narrow subtitle still gives 70 + 20
    QVERIFY(qAbs(button.sizeHint().height() - (38 + 10 + line + 2)) <= 1);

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
    QCOMPARE(button.sizeHint().width(), 64);
}

void TestFancyActionBar::hidingTheActionHidesTheButton()
{
    FancyActionBar bar;
    QAction action(squareIcon(), QStringLiteral("Playback"), nullptr);
    bar.appendAction(&action);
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
    QCOMPARE(QCoreApplication::sendEvent(&button, &enter), false);
    QTRY_COMPARE_WITH_TIMEOUT(button.fader(), 1.0f, 10000);
    QEvent leave(QEvent::Leave);
    QCOMPARE(QCoreApplication::sendEvent(&button, &leave), false);
    QTRY_COMPARE_WITH_TIMEOUT(button.fader(), 0.0f, 10000);
    // The animations delete themselves once they stop.
    QTRY_COMPARE_WITH_TIMEOUT(button.findChildren<QObject*>().size(), 0, 10000);
}

void TestFancyActionBar::disabledTitledButtonPaintsGrey()
{
    FancyToolButton button;
    QAction action(squareIcon(), QString(), nullptr);
    action.setProperty("titledAction", true);
    action.setProperty("subtitle", QStringLiteral("RecordAll"));
    button.setDefaultAction(&action);
    button.resize(110, 110);
    const int enabledText = brightestBelow(paintedAlone(button), 86);
    action.setEnabled(false);
    button.setFader(1.0f); // no hover band on a disabled button
    const QImage disabled = paintedAlone(button);
    const int disabledText = brightestBelow(disabled, 86);
    QCOMPARE(enabledText, 255);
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

QTEST_MAIN(TestFancyActionBar)
#include "tst_fancyactionbar.moc"
