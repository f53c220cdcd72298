// The caption bar's controls paint from a picture cache: in every state they
// must look exactly as Qt's own controls do, also when a state comes back
// after another (a stale picture would show the earlier state).
#include "videogrid/CCaptionControls.h"
#include "videogrid/ControlPictures.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QtTest>

namespace {

// The Off picture is plain dark green and the On picture is red with a yellow square over pixels 4
// to 11 each way, so a picture cached for the wrong checked state differs at every pixel. Only
// Normal pictures are given; the disabled look is derived from them.
QIcon twoStateIcon()
{
    QPixmap off(16, 16), on(16, 16);
    off.fill(Qt::darkGreen);
    on.fill(Qt::red);
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the icon takes the pixmap.
    QPainter(&on).fillRect(4, 4, 8, 8, Qt::yellow);
    QIcon icon;
    icon.addPixmap(off, QIcon::Normal, QIcon::Off);
    icon.addPixmap(on, QIcon::Normal, QIcon::On);
    return icon;
}

// Renders the widget through its own paint code instead of reading the screen. Both sides get one
// pixel format because QImage equality depends on the format too.
QImage look(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestCaptionControls : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row, so no row can be served pictures left by an earlier one.
    void init() { kova::clearControlPictures(); }
    void toolButtonLooksLikeQts_data();
    void toolButtonLooksLikeQts();
    void comboBoxLooksLikeQts_data();
    void comboBoxLooksLikeQts();
};

void TestCaptionControls::toolButtonLooksLikeQts_data()
{
    QTest::addColumn<QString>("states"); // applied in turn: c checked, u unchecked, d disabled,
                                         // e enabled, p pressed, r released
    QTest::newRow("idle") << "";
    QTest::newRow("checked") << "c";
    QTest::newRow("checked and back") << "cu";
    QTest::newRow("disabled") << "d";
    // The checked state changes while the button is disabled, so enabling it must bring up a look
    // not painted before in this row.
    QTest::newRow("disabled, checked, enabled") << "dce";
    QTest::newRow("pressed") << "p";
    QTest::newRow("pressed and released") << "pr";
}

// Drives a cached and a plain button through the same states and compares them after each letter:
// "cu" compares idle, checked and unchecked.
void TestCaptionControls::toolButtonLooksLikeQts()
{
    QFETCH(QString, states);
    // As in a caption bar: a parent with a style sheet for its buttons.
    QWidget bar;
    bar.setStyleSheet(QStringLiteral("QToolButton{background:transparent;}"));
    auto* layout = new QHBoxLayout(&bar);
    auto* cached = new CCaptionToolButton(&bar);
    auto* plain = new QToolButton(&bar);
    for (QToolButton* b : {static_cast<QToolButton*>(cached), plain}) {
        b->setCheckable(true);
        b->setIcon(twoStateIcon());
        b->setFixedSize(18, 18);
        layout->addWidget(b);
    }
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QCOMPARE(look(cached), look(plain));
    for (const QChar s : states) {
        for (QToolButton* b : {static_cast<QToolButton*>(cached), plain}) {
            if (s == 'c' || s == 'u')
                b->setChecked(s == 'c');
            else if (s == 'd' || s == 'e')
                b->setEnabled(s == 'e');
            else
                b->setDown(s == 'p');
        }
        QCOMPARE(look(cached), look(plain));
    }
    // Without this check the comparisons would also pass if nothing was ever cached.
    QVERIFY(kova::controlPictureCount() > 0);
}

void TestCaptionControls::comboBoxLooksLikeQts_data()
{
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("first item") << QList<int>{0} << false;
    // Index 1 comes back after two other items, which would expose a stale text.
    QTest::newRow("other items in turn") << QList<int>{1, 2, 0, 1} << false;
    QTest::newRow("disabled") << QList<int>{2} << true;
}

void TestCaptionControls::comboBoxLooksLikeQts()
{
    QFETCH(QList<int>, indexes);
    QFETCH(bool, disabled);
    QWidget bar;
    auto* layout = new QHBoxLayout(&bar);
    auto* cached = new CCaptionComboBox(&bar);
    auto* plain = new QComboBox(&bar);
    for (QComboBox* c : {static_cast<QComboBox*>(cached), plain}) {
        c->addItems({QStringLiteral("MainStream"), QStringLiteral("SubStream"),
                     QStringLiteral("CloseStream")});
        c->setStyleSheet(
            QStringLiteral("QComboBox{background-color:transparent;color:rgb(23,226,11);}"));
        c->setFixedSize(80, 20);
        c->setEnabled(!disabled);
        layout->addWidget(c);
    }
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Index 0 is already current once the items are added, so the "first item" row compares the
    // initial look.
    for (int index : indexes) {
        cached->setCurrentIndex(index);
        plain->setCurrentIndex(index);
        QCOMPARE(look(cached), look(plain));
    }
}

QTEST_MAIN(TestCaptionControls)
#include "tst_captioncontrols.moc"
