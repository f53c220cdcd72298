/*
 * Checks the widget that video is shown on, and the small alarm tip. Pictures reach the surface in
 * two ways, as the address and size of a raw pixel buffer or as a ready image, and in both cases a
 * grab shows what a repaint would draw. The checks follow each call directly, without running the
 * event loop, so the calls have to take effect at once.
 */
#include "videogrid/CAlarmTipWidget.h"
#include "videogrid/CVideoFrame.h"

#include <QtTest>

#include <vector>

class TestVideoFrame : public QObject
{
    Q_OBJECT
private slots:
    void isANativeSurface();
    void freshSurfaceShowsTheBackground();
    void smallerFrameReusesTheBuffer();
    void badFramesAreIgnored();
    void bufferPictureIsPainted();
    void textOrNoNativeWindowKeepsTheLibraryOff();
    void keptPictureIsWhatARepaintDraws();
    void alarmTipShowsAndHidesOnce();
};

void TestVideoFrame::isANativeSurface()
{
    CVideoFrame frame;
    QVERIFY(frame.testAttribute(Qt::WA_NativeWindow));
    QVERIFY(frame.testAttribute(Qt::WA_OpaquePaintEvent));
    QVERIFY(frame.testAttribute(Qt::WA_NoSystemBackground));
    QVERIFY(frame.winId() != 0);
    // The id must lead back to this very widget, since a native handle is all that outside code
    // gets.
    QCOMPARE(QWidget::find(frame.winId()), &frame);
}

void TestVideoFrame::freshSurfaceShowsTheBackground()
{
    CVideoFrame frame;
    frame.resize(64, 48);
    // Room for a 480 x 320 picture, 460800 bytes, is there before any frame arrives.
    QCOMPARE(frame.bufferCapacity(), std::size_t(480 * 320 * 3));
    const QImage shot = frame.grab().toImage();
    QCOMPARE(QColor(shot.pixel(32, 24)), CVideoFrame::backgroundColor());
}

void TestVideoFrame::smallerFrameReusesTheBuffer()
{
    CVideoFrame frame;
    std::vector<uchar> big(640 * 480 * 3, 7);
    emit frame.sig_DataBufferChange(ulong(big.data()), 640, 480);
    QCOMPARE(frame.bufferCapacity(), big.size());
    QCOMPARE(frame.bufferFrameSize(), QSize(640, 480));
    std::vector<uchar> small(100 * 50 * 3, 9);
    frame.slot_BufferChange(ulong(small.data()), 100, 50);
    // The small frame needs 15000 bytes, but the 921600 of the first one stay allocated; only the
    // frame size changes.
    QCOMPARE(frame.bufferCapacity(), big.size());
    QCOMPARE(frame.bufferFrameSize(), QSize(100, 50));
}

void TestVideoFrame::badFramesAreIgnored()
{
    CVideoFrame frame;
    std::vector<uchar> data(16 * 16 * 3, 1);
    frame.slot_BufferChange(0, 16, 16);
    frame.slot_BufferChange(ulong(data.data()), -16, 16);
    frame.slot_BufferChange(ulong(data.data()), 16, 0);
    // The product is 3 * 2^40 bytes, far beyond 32 bits, while the source holds 768. The size must
    // be refused before anything is copied.
    frame.slot_BufferChange(ulong(data.data()), 1 << 20, 1 << 20); // would overflow
    QCOMPARE(frame.bufferFrameSize(), QSize(480, 320));
    QCOMPARE(frame.bufferCapacity(), std::size_t(480 * 320 * 3));
}

void TestVideoFrame::bufferPictureIsPainted()
{
    CVideoFrame frame;
    frame.resize(32, 32);
    std::vector<uchar> red(8 * 8 * 3, 0);
    // Sets the first byte of each three-byte pixel, so the red expected below also fixes the byte
    // order.
    for (std::size_t i = 0; i < red.size(); i += 3)
        red[i] = 255;
    frame.slot_BufferChange(ulong(red.data()), 8, 8);
    // Pixel (16, 16) lies outside an unscaled 8 x 8 picture in the corner, so the picture has to
    // be scaled or moved to reach it.
    QCOMPARE(QColor(frame.grab().toImage().pixel(16, 16)), QColor(255, 0, 0));
    frame.clearFrame();
    QCOMPARE(QColor(frame.grab().toImage().pixel(16, 16)), CVideoFrame::backgroundColor());
}

void TestVideoFrame::textOrNoNativeWindowKeepsTheLibraryOff()
{
    // The library puts pictures onto the native window only while nothing
    // is drawn over them and there is a window of its own to put them on.
    QWidget pane;
    auto* frame = new CVideoFrame(&pane);
    frame->winId();
    QVERIFY(frame->property("directPresentation").toBool());
    frame->setOverlayText(QStringLiteral("Offline"));
    QVERIFY(!frame->property("directPresentation").toBool());
    frame->setOverlayText(QString());
    QVERIFY(frame->property("directPresentation").toBool());
    frame->dropNativeWindow(); // the pane floats
    QVERIFY(!frame->property("directPresentation").toBool());
    frame->makeNativeWindow();
    QVERIFY(frame->property("directPresentation").toBool());
}

void TestVideoFrame::keptPictureIsWhatARepaintDraws()
{
    CVideoFrame frame;
    frame.resize(32, 32);
    QImage green(32, 32, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    // The call goes by name through the meta-object, so renaming keepFrame or changing its
    // parameter makes this fail at run time, not at compile time.
    QVERIFY(QMetaObject::invokeMethod(&frame, "keepFrame", Q_ARG(QImage, green)));
    QCOMPARE(frame.currentFrame(), green);
    QCOMPARE(QColor(frame.grab().toImage().pixel(16, 16)), QColor(0, 200, 0));
}

void TestVideoFrame::alarmTipShowsAndHidesOnce()
{
    QWidget pane;
    auto* tip = new CAlarmTipWidget(&pane);
    pane.show();
    QCOMPARE(tip->size(), QSize(9, 9));
    // Showing a parent also shows children that were not explicitly hidden, so the tip must have
    // hidden itself.
    QVERIFY(!tip->isVisible());
    tip->showTip();
    tip->showTip();
    QVERIFY(tip->isVisible());
    QVERIFY(tip->isTipShown());
    tip->hideTip();
    // One hide undoes two shows: the calls are not counted.
    QVERIFY(!tip->isVisible());
    tip->hideTip();
    QVERIFY(!tip->isTipShown());
}

QTEST_MAIN(TestVideoFrame)
#include "tst_videoframe.moc"
