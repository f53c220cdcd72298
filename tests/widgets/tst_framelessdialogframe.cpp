// The frameless-dialog frame: dragging by any empty area (the dialog itself or a
// child that lets presses through) but never by a child control, the rounded mask
// that follows every resize, and the dialog's place as the mouse tells it.
#include "widgets/FramelessDialogFrame.h"

#include <QApplication>
#include <QBitmap>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

namespace {

// A small dialog as the program's dialogs are built: labels, a field and a button.
class FramedDialog : public QDialog
{
public:
    FramedDialog() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    {
        setWindowTitle(QStringLiteral("Frame"));
        label = new QLabel(QStringLiteral("UserName:"), this);
        edit = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("OK"), this);
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(30, 60, 30, 60);
        grid->addWidget(label, 0, 0);
        grid->addWidget(edit, 0, 1);
        grid->addWidget(button, 1, 1);
        frame = new FramelessDialogFrame(this);
        resize(380, 250);
    }

    QLabel* label = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* button = nullptr;
    FramelessDialogFrame* frame = nullptr;
};

// The cursor moved to a screen position, delivered as the window system would: to
// the widget that took the press, and on to its parents while nobody accepts it.
void moveCursorTo(QWidget* target, const QPoint& globalPos, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, target->mapFromGlobal(globalPos), globalPos, Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

} // namespace

class FramelessDialogFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void maskFollowsResize_data();
    void maskFollowsResize();
    void titleBarIsPainted();
    void truePositionFromMouse();
};

void FramelessDialogFrameTest::drag_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");

    QTest::newRow("empty area, left button") << "dialog" << int(Qt::LeftButton) << true;
    QTest::newRow("title bar, left button") << "title" << int(Qt::LeftButton) << true;
    QTest::newRow("label") << "label" << int(Qt::LeftButton) << true;
    QTest::newRow("line edit") << "edit" << int(Qt::LeftButton) << false;
    QTest::newRow("button") << "button" << int(Qt::LeftButton) << false;
    QTest::newRow("empty area, right button") << "dialog" << int(Qt::RightButton) << false;
}

void FramelessDialogFrameTest::drag()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, moves);

    FramedDialog dialog;
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();

    QWidget* widget = &dialog;
    QPoint pos(10, 200); // below the form: nothing there
    if (target == QLatin1String("title"))
        pos = QPoint(190, 15);
    else if (target == QLatin1String("label"))
        widget = dialog.label, pos = QPoint(3, 3);
    else if (target == QLatin1String("edit"))
        widget = dialog.edit, pos = QPoint(5, 5);
    else if (target == QLatin1String("button"))
        widget = dialog.button, pos = QPoint(5, 5);
    QVERIFY(target == QLatin1String("dialog") || target == QLatin1String("title") ||
            widget != &dialog);
    if (widget == &dialog)
        QCOMPARE(dialog.childAt(pos), nullptr);

    const auto mouseButton = Qt::MouseButton(button);
    const QPoint pressedAt = widget->mapToGlobal(pos);
    QTest::mousePress(widget, mouseButton, Qt::NoModifier, pos);
    // The press moved nothing; the cursor now travels 40 right and 25 down.
    moveCursorTo(widget, pressedAt + QPoint(20, 10), mouseButton);
    moveCursorTo(widget, pressedAt + QPoint(40, 25), mouseButton);
    QTest::mouseRelease(widget, mouseButton, Qt::NoModifier,
                        widget->mapFromGlobal(pressedAt + QPoint(40, 25)));

    QCOMPARE(dialog.pos(), moves ? start + QPoint(40, 25) : start);
    QVERIFY(!dialog.frame->isDragging());

    // After the release, a move without the button moves nothing.
    const QPoint after = dialog.pos();
    moveCursorTo(widget, pressedAt, Qt::NoButton);
    QCOMPARE(dialog.pos(), after);
}

void FramelessDialogFrameTest::maskFollowsResize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("login dialog size") << QSize(380, 250);
    QTest::newRow("resized to 200 x 100") << QSize(200, 100);
}

void FramelessDialogFrameTest::maskFollowsResize()
{
    QFETCH(QSize, size);
    FramedDialog dialog;
    dialog.setMinimumSize(1, 1);
    dialog.resize(size);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(size); // a resize after the show as well

    const QRegion mask = dialog.mask();
    const int w = size.width();
    const int h = size.height();
    QCOMPARE(mask.boundingRect(), QRect(0, 0, w, h));
    // Each corner is cut round with radius 6; the edges between them are whole.
    for (const QPoint& corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                                 QPoint(w - 1, h - 1), QPoint(1, 1), QPoint(w - 2, h - 2)})
        QVERIFY2(
            !mask.contains(corner),
            qPrintable(
                QStringLiteral("corner %1,%2 is in the mask").arg(corner.x()).arg(corner.y())));
    for (const QPoint& inside : {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 1, h / 2),
                                 QPoint(w / 2, h - 1), QPoint(6, 6), QPoint(w - 7, h - 7)})
        QVERIFY2(mask.contains(inside),
                 qPrintable(QStringLiteral("%1,%2 is cut off").arg(inside.x()).arg(inside.y())));
}

void FramelessDialogFrameTest::titleBarIsPainted()
{
    FramedDialog dialog;
    dialog.setStyleSheet(QStringLiteral("QDialog { background: #f0f0f0; }"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.grab().toImage();
    // Dark gradient at the left end of the title bar, away from the title text.
    const QColor title = image.pixelColor(10, 18);
    QVERIFY2(title.value() < 0x40, qPrintable(title.name()));
    // The form below the bar has the dialog's own background.
    const QColor body = image.pixelColor(10, 200);
    QVERIFY2(body.value() > 0xc0, qPrintable(body.name()));
    // The title itself is white text somewhere in the bar's centre.
    bool white = false;
    for (int x = 150; x < 230 && !white; ++x)
        for (int y = 8; y < 30 && !white; ++y)
            white = image.pixelColor(x, y).value() > 0xe0;
    QVERIFY(white);
}

// A window manager that placed the dialog without telling Qt: Qt still holds the old
// place. The first mouse event after a show, as the X server reports it (window and
// screen positions), puts it right before any widget sees the event; later ones (a
// drag's events from before its last move ended) are not taken.
void FramelessDialogFrameTest::truePositionFromMouse()
{
    FramedDialog dialog;
    dialog.move(0, 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWindow* window = dialog.windowHandle();
    QVERIFY(window);
    auto sendMove = [window](const QPoint& inWindow, const QPoint& onScreen) {
        QMouseEvent move(QEvent::MouseMove, inWindow, inWindow, onScreen, Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
    };

    const QPoint truePlace(230, 147);
    sendMove(QPoint(40, 20), truePlace + QPoint(40, 20));
    QTRY_COMPARE(dialog.pos(), truePlace);
    // A popup opened now lies below its box: the dialog maps to the screen rightly.
    QCOMPARE(dialog.edit->mapToGlobal(QPoint(0, 0)), truePlace + dialog.edit->pos());

    sendMove(QPoint(40, 20), truePlace + QPoint(90, 20));
    QTest::qWait(50);
    QCOMPARE(dialog.pos(), truePlace);

    // Shown again, the dialog's place is taken again from the first event.
    dialog.hide();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint nextPlace(120, 80);
    sendMove(QPoint(5, 5), nextPlace + QPoint(5, 5));
    QTRY_COMPARE(dialog.pos(), nextPlace);
}

QTEST_MAIN(FramelessDialogFrameTest)
#include "tst_framelessdialogframe.moc"
