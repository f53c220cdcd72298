#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWindow>

class QBitmap;
class QPainter;
class QSize;
class QWidget;

// The frame that the program's frameless dialogs share: a dark title bar with the
// window title, a thin rounded border, a rounded window mask that follows every
// resize, and dragging the dialog by any empty area.
//
// A dialog attaches one in its constructor:
//     new FramelessDialogFrame(this);
// The frame watches the dialog's events: it paints before the dialog's own paint
// event, so a dialog may paint content of its own over it. A press that a child
// control takes (a line edit, a button) never drags; a press on the dialog itself or
// on a child that lets it through (a label, a plain container) does.
//
// There is no native hit-test on this platform, so dragging is done with the mouse
// events: the dialog follows the cursor while the left button is held.
//
// Under a window manager, Qt may not learn where a frameless dialog was put: openbox
// places it right but sends no notice, and Qt keeps (0, 0), so that popups (a calendar)
// open at the screen's corner and a drag makes the dialog jump there. Every mouse event
// carries the true place (its screen position less its position in the window): the
// first one after each show puts Qt right, before any widget sees it.
class FramelessDialogFrame : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTitleBarBottom = 35;
    static constexpr int kMaskRadius = 6;

    // Colours and shape; the defaults are the shared frame. A few dialogs differ
    // (a light gradient, no border, larger corners, no mask).
    struct Style
    {
        QColor gradientTop = QColor(0x3a, 0x3a, 0x3a);
        QColor gradientBottom = QColor(0x1a, 0x1a, 0x1a);
        int gradientHeight = kTitleBarBottom;
        bool roundedBorder = true;
        int maskRadius = kMaskRadius; // 0: no mask
        QColor background;            // valid: the whole dialog filled round first
        QColor title = Qt::white;     // a light title bar takes a dark title
    };

    explicit FramelessDialogFrame(QWidget* dialog);
    FramelessDialogFrame(QWidget* dialog, const Style& style);

    // The window mask of a frameless dialog of this size: every corner cut round
    // with the radius.
    static QBitmap roundedMask(const QSize& size, int radius);

    // Marks a widget painted light (the skin's "lightPanel" rules give its texts a dark
    // colour) and restyles what it already holds.
    static void markLightPanel(QWidget* panel);

    // Paints title bar, separator, border and title for the dialog.
    static void paintFrame(QPainter& painter, const QWidget* dialog, const Style& style);

    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleMouse(class QMouseEvent* event);
    void watchWindow();
    void takeTruePosition(const class QMouseEvent* event);

    QWidget* m_dialog = nullptr;
    Style m_style;
    bool m_dragging = false;
    QPoint m_pressOffset;       // cursor position less the dialog's top-left corner at the press
    QPointer<QWindow> m_window; // the dialog's native window, watched for mouse events
    bool m_positionChecked = false; // since the last show
};
