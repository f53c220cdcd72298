// Pictures put straight onto the play windows' native X11 windows (Xvfb):
// what the X server shows is the library's picture in the right colours; the
// widget takes the newest picture when it paints; a window that does not allow
// it, or a window that changed its size, still gets every picture; the shared
// memory goes back when the windows go.
// Offscreen there is no X server: the test skips.
#include "ScreenFixture.h"
#include "TwoLiveWindows.h"

#include <QtTest>

namespace {

QColor meanPictureColor(const QImage& image)
{
    qint64 r = 0, g = 0, b = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            r += qRed(line[x]);
            g += qGreen(line[x]);
            b += qBlue(line[x]);
        }
    }
    const qint64 n = qMax<qint64>(1, qint64(image.width()) * image.height());
    return QColor(int(r / n), int(g / n), int(b / n));
}

} // namespace

class DirectPresentScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverShowsTheLibrarysPicture();
    void aRepaintTakesTheNewestPicture();
    void windowThatDoesNotAllowItGetsEveryPicture();
    void resizedWindowTakesPicturesStraightAgain();
    void sharedMemoryGoesBackWithTheWindows();

private:
    ScreenFixture m_screen{ScreenSkin::Plain};
    bool waitForKept(TestPlaySurface& surface, int more);

    TwoLiveWindows m_live;
};

void DirectPresentScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    m_live.open();
}

void DirectPresentScreenTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

bool DirectPresentScreenTest::waitForKept(TestPlaySurface& surface, int more)
{
    const int target = surface.keptCount() + more;
    return QTest::qWaitFor([&] { return surface.keptCount() >= target; }, 30000);
}

void DirectPresentScreenTest::serverShowsTheLibrarysPicture()
{
    TestPlaySurface& surface = *m_live.surface[0];
    QVERIFY(waitForKept(surface, 3));
    const int presented = surface.presentedCount(), kept = surface.keptCount();
    QVERIFY(waitForKept(surface, 10));
    // No picture went the widget's way.
    QCOMPARE(surface.presentedCount() - presented, surface.keptCount() - kept);

    surface.repaint(); // the widget takes the newest picture when it paints
    const QImage picture = surface.lastFrame();
    const QImage shown = shownByServer(&surface);
    QCOMPARE(shown.size(), picture.size());
    // The server may show a picture or two later than the one last kept.
    const double agreement = blockAgreement(shown, picture);
    QVERIFY2(agreement > 0.8, qPrintable(QString::number(agreement)));
    QVERIFY(colorShare(shown, TestPlaySurface::background()) < 0.05);
    // Red and blue where they belong: the emulator's picture is not grey.
    const QColor a = meanPictureColor(shown), b = meanPictureColor(picture);
    QVERIFY2(qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12 &&
                 qAbs(a.blue() - b.blue()) < 12,
             qPrintable(QStringLiteral("%1 against %2").arg(a.name(), b.name())));
    QVERIFY(qAbs(b.red() - b.blue()) > 4);
}

void DirectPresentScreenTest::aRepaintTakesTheNewestPicture()
{
    // Between the batches that hand the widgets their pictures now and then, a
    // paint takes the picture last put onto the window.
    TestPlaySurface& surface = *m_live.surface[0];
    QVERIFY(waitForKept(surface, 3));
    int takenByPaint = 0;
    for (int i = 0; i < 8; ++i) {
        QTest::qWait(60);
        const int kept = surface.keptCount();
        surface.repaint();
        takenByPaint += surface.keptCount() - kept;
    }
    QVERIFY2(takenByPaint >= 2, qPrintable(QString::number(takenByPaint)));
}

void DirectPresentScreenTest::windowThatDoesNotAllowItGetsEveryPicture()
{
    TestPlaySurface& surface = *m_live.surface[1];
    QVERIFY(waitForKept(surface, 3));
    surface.setProperty("directPresentation", false);
    const int kept = surface.keptCount();
    const int presented = surface.presentedCount();
    QVERIFY(QTest::qWaitFor([&] { return surface.presentedCount() >= presented + 10; }, 30000));
    // At most the one picture on its way when the property changed.
    QVERIFY(surface.keptCount() <= kept + 1);
    const double agreement = blockAgreement(shownByServer(&surface), surface.lastFrame());
    QVERIFY2(agreement > 0.8, qPrintable(QString::number(agreement)));

    surface.setProperty("directPresentation", true);
    QVERIFY(waitForKept(surface, 5));
}

void DirectPresentScreenTest::resizedWindowTakesPicturesStraightAgain()
{
    TestPlaySurface& surface = *m_live.surface[0];
    surface.resize(300, 200);
    QVERIFY(QTest::qWaitFor([&] { return surface.lastFrame().size() == QSize(300, 200); }, 30000));
    QVERIFY(waitForKept(surface, 10));
    QCOMPARE(surface.lastFrame().size(), QSize(300, 200));
    surface.repaint();
    const QImage shown = shownByServer(&surface);
    QCOMPARE(shown.size(), QSize(300, 200));
    const double agreement = blockAgreement(shown, surface.lastFrame());
    QVERIFY2(agreement > 0.8, qPrintable(QString::number(agreement)));
}

void DirectPresentScreenTest::sharedMemoryGoesBackWithTheWindows()
{
    // Each window's scaler keeps a few pictures; a window holds the last.
    QVERIFY(Telvo_Debug_SharedPictureBlocks() > 0);
    Telvo_Client_UnInit();
    for (TestPlaySurface*& surface : m_live.surface) {
        delete surface;
        surface = nullptr;
    }
    QCOMPARE(Telvo_Debug_SharedPictureBlocks(), 0);
}

QTEST_MAIN(DirectPresentScreenTest)
#include "tst_directpresentscreen.moc"
