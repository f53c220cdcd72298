/*
 * Checks how one shared event filter gets tool buttons painted: which style option it builds from
 * a button, and that the painting still runs through the button's style. The option checks hand a
 * button straight to optionFor and need no painting. The paint check installs the shared instance
 * on a button and grabs it, so that a recording style receives the resulting option. The instance
 * is destroyed after each test function, so none inherits it from the one before.
 */
#include "videogrid/CToolButtonPainter.h"

#include <QAction>
#include <QProxyStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Records what the filter asks the style to paint.
class RecordingStyle : public QProxyStyle
{
public:
    int toolButtonPaints = 0;
    QStyleOptionToolButton last;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        if (control == CC_ToolButton) {
            // The style interface makes this method const, so the record is written through a
            // cast.
            auto* self = const_cast<RecordingStyle*>(this);
            ++self->toolButtonPaints;
            self->last = *qstyleoption_cast<const QStyleOptionToolButton*>(option);
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

} // namespace

class TestToolButtonPainter : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CToolButtonPainter::destroyInstance(); }
    void oneSharedInstance();
    void optionStates_data();
    void optionStates();
    void paintsThroughTheStyle();
    void textOnlyWithoutIcon();
};

void TestToolButtonPainter::oneSharedInstance()
{
    CToolButtonPainter* a = CToolButtonPainter::instance();
    QCOMPARE(CToolButtonPainter::instance(), a);
    CToolButtonPainter::destroyInstance();
    // Only non-null is checked, because a new instance may land at the address of the destroyed
    // one.
    QVERIFY(CToolButtonPainter::instance());
}

void TestToolButtonPainter::optionStates_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("active");
    // Down clears both raised and active, while checked clears raised, keeps active and adds on.
    // The last row combines the two.
    QTest::newRow("idle") << false << false << true << false << true;
    QTest::newRow("pressed") << true << false << false << false << false;
    QTest::newRow("checked") << false << true << false << true << true;
    QTest::newRow("pressed and checked") << true << true << false << true << false;
}

void TestToolButtonPainter::optionStates()
{
    QFETCH(bool, down);
    QFETCH(bool, checked);
    QFETCH(bool, raised);
    QFETCH(bool, on);
    QFETCH(bool, active);
    QToolButton button;
    // setChecked has no effect on a button that is not checkable, so this comes first.
    button.setCheckable(true);
    button.setChecked(checked);
    button.setDown(down);
    const QStyleOptionToolButton option = CToolButtonPainter::optionFor(&button);
    QVERIFY(option.state & QStyle::State_Sunken); // always sunken
    QCOMPARE(bool(option.state & QStyle::State_Raised), raised);
    QCOMPARE(bool(option.state & QStyle::State_On), on);
    QCOMPARE(bool(option.activeSubControls & QStyle::SC_ToolButton), active);
    QCOMPARE(option.subControls & QStyle::SC_ToolButton, QStyle::SC_ToolButton);
}

void TestToolButtonPainter::paintsThroughTheStyle()
{
    auto* style = new RecordingStyle;
    QToolButton button;
    // setStyle does not take ownership, hence the delete at the end.
    button.setStyle(style);
    button.setIcon(QIcon(QPixmap(16, 16)));
    button.installEventFilter(CToolButtonPainter::instance());
    button.resize(20, 20);
    // grab paints the button without showing it, and that paint event passes the filter.
    button.grab();
    QVERIFY(style->toolButtonPaints >= 1);
    QVERIFY(style->last.state & QStyle::State_Sunken);
    QCOMPARE(style->last.toolButtonStyle, Qt::ToolButtonIconOnly);
    delete style;
}

void TestToolButtonPainter::textOnlyWithoutIcon()
{
    QToolButton button;
    button.setText(QStringLiteral("PTZ"));
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Without an icon, the requested text beside icon becomes text only.
    QCOMPARE(CToolButtonPainter::optionFor(&button).toolButtonStyle, Qt::ToolButtonTextOnly);
    QToolButton empty;
    empty.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // With neither text nor icon the result is icon only.
    QCOMPARE(CToolButtonPainter::optionFor(&empty).toolButtonStyle, Qt::ToolButtonIconOnly);
    QToolButton low;
    auto* action = new QAction(QIcon(QPixmap(8, 8)), QStringLiteral("Low"), &low);
    // Low priority drops the text although text and icon both exist.
    action->setPriority(QAction::LowPriority);
    low.setDefaultAction(action);
    low.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QCOMPARE(CToolButtonPainter::optionFor(&low).toolButtonStyle, Qt::ToolButtonIconOnly);
}

QTEST_MAIN(TestToolButtonPainter)
#include "tst_toolbuttonpainter.moc"
