#pragma once

#include <QFrame>
#include <QImage>

#include <vector>

// The video surface of a play window: a native child window whose window id
// is the handle the grid hands to the device library (Telvo_Client_CreatePlayWindow).
// Qt paints nothing over it but what is delivered here: the surface draws the
// last delivered picture scaled to its size, and nothing else covers it.
//
// Frame delivery contract (for the device library)
// ------------------------------------------------
// 1. Resolve the handle once, on the GUI thread (Telvo_Client_CreatePlayWindow
//    is called on the GUI thread):
//        QWidget* surface = QWidget::find(WId(reinterpret_cast<quintptr>(handle)));
//    The surface lives as long as its grid; keep it in a QPointer and, if the
//    library may outlive the grid, forget it on QObject::destroyed. The native
//    id itself changes when the pane floats or docks again; the widget does not.
// 2. Deliver a finished picture from any thread:
//        QMetaObject::invokeMethod(surface, "presentFrame", Qt::QueuedConnection,
//                                  Q_ARG(QImage, frame));
//    `frame` must own its pixels (a QImage the library created, or a copy() of
//    a decoder buffer that will be reused). Any QImage format works; RGB32 and
//    RGB888 draw fastest. The slot runs on the GUI thread, keeps only this
//    picture and schedules one repaint. Deliveries to a surface that has gone
//    are dropped by Qt. To keep the GUI's queue short, post a window's next
//    picture only after the previous one arrived (e.g. post a functor with
//    QMetaObject::invokeMethod(surface, lambda, Qt::QueuedConnection) that
//    invokes "presentFrame" directly and then clears the window's pending flag).
// 3. When a window's video stops: invoke "clearFrame" the same way; the
//    surface then shows its dark background again (and the pane's text, if any).
// 4. While the property directPresentation is true (the surface has its own
//    native window and shows no text over the picture), the library may put
//    a picture of the surface's size straight onto that window instead, and
//    then invokes "keepFrame" with it: the surface keeps the picture for its
//    own repaints without painting it again.
class CVideoFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool directPresentation READ directPresentation)
public:
    explicit CVideoFrame(QWidget* parent = nullptr);
    ~CVideoFrame() override;

    QImage currentFrame() const { return m_frame; }
    // Text that the pane shows over the picture (device state and the like).
    void setOverlayText(const QString& text);

    // The 24-bit frame buffer: bytes allocated, and the frame size it holds.
    std::size_t bufferCapacity() const { return m_buffer.size(); }
    QSize bufferFrameSize() const { return QSize(m_bufferWidth, m_bufferHeight); }

    bool directPresentation() const;

    static const QColor& backgroundColor();
    // While its pane floats the surface has no native window of its own (it is
    // painted through the floating window's); docked it gets a new one.
    void dropNativeWindow();
    void makeNativeWindow();

public slots:
    // The library's delivery of a finished picture (see the contract above).
    void presentFrame(const QImage& frame);
    // The library has put this picture onto the native window itself.
    void keepFrame(const QImage& frame);
    // Drops the picture; the surface shows its background again.
    void clearFrame();
    // Copies a packed 24-bit RGB frame of width x height from `address`.
    void slot_BufferChange(ulong address, int width, int height);

signals:
    void sig_DataBufferChange(ulong address, int width, int height);
    void sig_update();
    // A picture came while the surface had none (its first, or the first after a clear).
    void firstPicture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void noteBufferContent();

    QImage m_frame;
    QString m_overlayText;
    std::vector<uchar> m_buffer;
    int m_bufferWidth = 480;
    int m_bufferHeight = 320;
    // Whether the buffer's frame holds any non-zero byte; worked out when a
    // frame is copied in, not on every paint.
    bool m_bufferHasPicture = false;
};
