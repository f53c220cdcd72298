// What the device library delivers to a play window through the documented
// contract (QWidget::find on the handle, a queued "presentFrame" with a QImage)
// is what the grid shows.
#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QPointer>
#include <QThread>
#include <QtTest>

namespace {

// With sixteen panes the base hues from frameFor lie about 22 degrees apart, far enough for near()
// to tell neighbours apart.
constexpr int kPanes = 16;

// A picture that differs per window: a background colour of its own and a
// white square in the top-left quarter, so orientation and scaling show too.
QImage frameFor(int window, int generation)
{
    QImage image(320, 240, QImage::Format_RGB32);
    // The window sets the base hue and the generation shifts it by 7: window 1 starts at 1 * 360 /
    // 16 = 22 and reaches 36 in generation 2. The shift makes a stale picture from the previous
    // round differ from the expected one. The modulo keeps the hue within fromHsv's range.
    image.fill(QColor::fromHsv((window * 360 / kPanes + generation * 7) % 360, 255, 220));
    for (int y = 20; y < 100; ++y)
        for (int x = 20; x < 140; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return image;
}

bool near(QRgb a, QRgb b)
{
    // A difference of 8 per channel is tolerated, since the sampled pixels have been through
    // scaling and painting. One channel further apart is enough to make two colours count as
    // different.
    return qAbs(qRed(a) - qRed(b)) <= 8 && qAbs(qGreen(a) - qGreen(b)) <= 8 &&
           qAbs(qBlue(a) - qBlue(b)) <= 8;
}

// The library's side of the contract, run on a thread of its own.
class FakeDecoderThread : public QThread
{
public:
    // The index is the pane number that run() hands to frameFor. The GUI thread fills the list
    // before start(), so no lock is needed.
    QVector<QPointer<QWidget>> surfaces;
    // Written by the GUI thread only between runs, after wait() has returned and before the next
    // start().
    int generation = 0;

protected:
    void run() override
    {
        // The pictures are built on this thread, but the queued calls run later in the GUI
        // thread's event loop. The end of run() therefore means the frames are posted, not that
        // they are shown.
        for (int i = 0; i < surfaces.size(); ++i)
            QMetaObject::invokeMethod(surfaces.at(i), "presentFrame", Qt::QueuedConnection,
                                      Q_ARG(QImage, frameFor(i, generation)));
    }
};

} // namespace

class TestFrameDelivery : public QObject
{
    Q_OBJECT
private slots:
    void gridShowsWhatEachPaneReceived();
    void closedVideoShowsTheBackgroundAgain();
};

void TestFrameDelivery::gridShowsWhatEachPaneReceived()
{
    CVideoWnd grid;
    grid.resize(1024, 768);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(kPanes);
    grid.show();
    // The window must be on screen before handles are resolved and the grid is grabbed.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    FakeDecoderThread decoder;
    for (int i = 0; i < kPanes; ++i) {
        // The library resolves each handle on the GUI thread, once.
        void* handle = grid.wndHandleAt(i);
        // QWidget::find maps a native window id back to the widget in this process, and gives null
        // for an unknown id.
        QWidget* surface = QWidget::find(WId(reinterpret_cast<quintptr>(handle)));
        QVERIFY(surface);
        decoder.surfaces.append(surface);
    }

    for (int generation = 0; generation < 3; ++generation) {
        decoder.generation = generation;
        decoder.start();
        QVERIFY(decoder.wait(30000));
        // The retry macro spins the event loop, which is what lets the queued presentFrame calls
        // run. The whole image is compared for all sixteen panes, so one late pane keeps the loop
        // waiting.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int i = 0; i < kPanes; ++i)
                    if (static_cast<CVideoFrame*>(decoder.surfaces.at(i).data())->currentFrame() !=
                        frameFor(i, generation))
                        return false;
                return true;
            }(),
            30000);

        const QImage shot = grid.grab().toImage();
        for (int i = 0; i < kPanes; ++i) {
            CVideoFrame* surface = grid.windowAt(i)->pane()->videoSurface();
            // The pane's rectangle is moved into grid coordinates because the screenshot covers
            // the whole grid.
            const QRect r(surface->mapTo(&grid, QPoint(0, 0)), surface->size());
            QVERIFY2(r.width() > 40 && r.height() > 40, "every pane has room for a picture");
            const QImage expected = frameFor(i, generation);
            // Three quarters across and down matches pixel (240, 180) of the 320 x 240 source,
            // which is plain background.
            const QPoint background(r.x() + r.width() * 3 / 4, r.y() + r.height() * 3 / 4);
            // The same fractions as source pixel (80, 60), the middle of the white square that
            // spans 20..139 by 20..99. A flipped or unscaled picture would miss it.
            const QPoint square(r.x() + r.width() * 80 / 320, r.y() + r.height() * 60 / 240);
            QVERIFY2(near(shot.pixel(background), expected.pixel(240, 180)),
                     qPrintable(QStringLiteral("pane %1 background").arg(i)));
            QVERIFY2(near(shot.pixel(square), qRgb(255, 255, 255)),
                     qPrintable(QStringLiteral("pane %1 square").arg(i)));
            // Neighbouring panes show different pictures.
            if (i > 0) {
                CVideoFrame* previous = grid.windowAt(i - 1)->pane()->videoSurface();
                const QPoint p = previous->mapTo(
                    &grid, QPoint(previous->width() * 3 / 4, previous->height() * 3 / 4));
                QVERIFY(!near(shot.pixel(p), shot.pixel(background)));
            }
        }
    }
}

void TestFrameDelivery::closedVideoShowsTheBackgroundAgain()
{
    CVideoWnd grid;
    grid.resize(640, 480);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(4);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    CVideoFrame* surface = grid.windowAt(1)->pane()->videoSurface();
    // A direct call has stored the frame by the time it returns, so no event loop is needed before
    // closing.
    QVERIFY(QMetaObject::invokeMethod(surface, "presentFrame", Qt::DirectConnection,
                                      Q_ARG(QImage, frameFor(1, 0))));
    grid.onCloseVideo(1);
    QVERIFY(surface->currentFrame().isNull());
    const QImage shot = grid.grab().toImage();
    // The centre corresponds to source pixel (160, 120), outside the white square, so a leftover
    // frame would show pane 1's hue here.
    const QPoint centre = surface->mapTo(&grid, surface->rect().center());
    QVERIFY(near(shot.pixel(centre), CVideoFrame::backgroundColor().rgb()));
}

// Supplies main() with an application object and runs the private slots as tests. The moc include
// below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrameDelivery)
#include "tst_framedelivery.moc"
