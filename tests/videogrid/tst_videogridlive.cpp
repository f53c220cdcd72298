// The live grid end to end: a CVideoWnd of 40 play windows hands its panes'
// handles to the real device library, 16 emulated cameras play into a
// 16-pane page, and grabbing the grid shows 16 distinct pictures, each the
// picture of its own camera, each moving. A relayout to 4 panes leaves the
// hidden 12 undecoded, and going back to 16 brings their video again.
#include "../telvo/TelvoTestHelpers.h"

#include "videogrid/CVideoFrame.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QtTest>

#include <array>
#include <memory>

namespace {

constexpr int kCameras = 16;
constexpr int kExtraStream = 1;

int gray(QRgb p)
{
    return qGray(p);
}

// Mean absolute grey difference of two pictures of the same size.
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(gray(p[col]) - gray(q[col]));
    }
    return double(sum) / (qint64(x.width()) * x.height());
}

// Tells the cameras apart by the one part of their pictures that is theirs
// alone and does not move: the device name in the caption strip along the
// top (left part; the running time sits on the right). The pixels where the
// cameras' own pictures differ there are found from the pictures themselves.
class CameraIdentifier
{
public:
    CameraIdentifier(const QVector<QImage>& references, QSize size)
    {
        for (const QImage& r : references)
            m_refs << r.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        const int rows = size.height() * 6 / 100;
        const int cols = size.width() * 2 / 3;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < cols; ++x) {
                int lo = 255, hi = 0;
                for (const QImage& r : m_refs) {
                    lo = std::min(lo, gray(r.pixel(x, y)));
                    hi = std::max(hi, gray(r.pixel(x, y)));
                }
                if (hi - lo > 60)
                    m_mask << QPoint(x, y);
            }
        }
    }

    int maskSize() const { return m_mask.size(); }

    // The camera whose picture the shown one is, or -1 when no camera's
    // picture stands out clearly from the others'.
    int identify(const QImage& shown, QString* why) const
    {
        const QImage s = shown.convertToFormat(QImage::Format_RGB32);
        QVector<double> score;
        for (const QImage& r : m_refs) {
            double sum = 0;
            for (const QPoint& p : m_mask)
                sum += std::abs(gray(s.pixel(p)) - gray(r.pixel(p)));
            score << sum / std::max(1, m_mask.size());
        }
        int best = 0;
        for (int i = 1; i < score.size(); ++i)
            best = score[i] < score[best] ? i : best;
        double second = 1e9;
        for (int i = 0; i < score.size(); ++i)
            second = i != best ? std::min(second, score[i]) : second;
        *why = QStringLiteral("best %1 (%2), next %3").arg(best).arg(score[best]).arg(second);
        return score[best] * 1.5 < second ? best : -1;
    }

private:
    QVector<QImage> m_refs;
    QVector<QPoint> m_mask;
};

} // namespace

class TestVideoGridLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPaneShowsItsOwnCamera();
    void everyPaneMoves();
    void panesHiddenByARelayoutDecodeNothing();

private:
    CVideoFrame* surface(int window) const
    {
        return m_grid->windowAt(window)->pane()->videoSurface();
    }
    // The part of a grab of the whole grid where window's video surface lies.
    QImage paneOf(const QImage& gridGrab, int window) const
    {
        const QRect r(surface(window)->mapTo(m_grid.get(), QPoint(0, 0)), surface(window)->size());
        return gridGrab.copy(r).convertToFormat(QImage::Format_RGB32);
    }
    QImage grabGrid() const { return m_grid->grab().toImage(); }
    bool waitForPictures(int first, int last, int more, int timeoutMs = 30000);

    DevsimProcess m_sim{DevsimOptions(kCameras, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    TelvoEventRecorder m_events;
    std::unique_ptr<CVideoWnd> m_grid;
};

void TestVideoGridLive::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    std::array<long, kCameras> devices{};
    for (int i = 0; i < kCameras; ++i) {
        devices[size_t(i)] = addDevice(m_sim, i);
        QVERIFY(devices[size_t(i)] > 0);
    }
    QCOMPARE(Telvo_Client_ReadAllData(kCameras, 0), int(TELVO_OK));

    // Live view's grid: 40 windows, a page of 16 shown.
    m_grid = std::make_unique<CVideoWnd>();
    m_grid->setupWindows(0, 40, 5, false);
    m_grid->SetShowWndNum(kCameras);
    m_grid->resize(1280, 1024);
    m_grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    for (int i = 0; i < kCameras; ++i)
        QVERIFY(m_events.waitFor(loginState(devices[size_t(i)], TELVO_LOGIN_OK), 30000));
    for (int i = 0; i < 40; ++i)
        QCOMPARE(Telvo_Client_CreatePlayWindow(i, m_grid->getWndHandle(i), 0), int(TELVO_OK));
    for (int i = 0; i < kCameras; ++i)
        QCOMPARE(Telvo_Client_StartPreview(i, kExtraStream), int(TELVO_OK));
    QVERIFY(waitForPictures(0, kCameras - 1, 5));
}

void TestVideoGridLive::cleanupTestCase()
{
    Telvo_Client_UnInit();
    m_grid.reset();
}

bool TestVideoGridLive::waitForPictures(int first, int last, int more, int timeoutMs)
{
    std::vector<uint64_t> target;
    for (int w = first; w <= last; ++w)
        target.push_back(windowStats(w).framesPresented + uint64_t(more));
    return QTest::qWaitFor(
        [&] {
            for (int w = first; w <= last; ++w) {
                if (windowStats(w).framesPresented < target[size_t(w - first)])
                    return false;
            }
            return true;
        },
        timeoutMs);
}

void TestVideoGridLive::everyPaneShowsItsOwnCamera()
{
    QVector<QImage> references;
    for (int i = 0; i < kCameras; ++i) {
        QImage r;
        QVERIFY(r.loadFromData(m_sim.control().picturePng(i, 0, kExtraStream), "PNG"));
        QCOMPARE(r.size(), QSize(352, 288));
        references << r;
    }
    const QImage grab = grabGrid();
    for (int w = 0; w < kCameras; ++w) {
        const QSize paneSize = surface(w)->size();
        QVERIFY(paneSize.width() > 200 && paneSize.height() > 150);
        const QImage shown = paneOf(grab, w);
        QCOMPARE(shown.size(), paneSize);
        // Nothing of the grid covers the video: the grab shows exactly the
        // picture the library delivered, at the surface's own size.
        const QImage delivered = surface(w)->currentFrame().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(delivered.size(), paneSize);
        QVERIFY2(shown == delivered, qPrintable(QStringLiteral("window %1").arg(w)));
        QVERIFY(colorShare(shown, CVideoFrame::backgroundColor()) < 0.05);
        const double agreement = blockAgreement(shown, references[w]);
        QVERIFY2(agreement > 0.8,
                 qPrintable(QStringLiteral("window %1: %2").arg(w).arg(agreement)));
        // At the pane's size, the cameras' names differ in a few dozen pixels.
        const CameraIdentifier cameras(references, paneSize);
        QVERIFY2(cameras.maskSize() > 20, qPrintable(QString::number(cameras.maskSize())));
        QString why;
        const int camera = cameras.identify(shown, &why);
        QVERIFY2(camera == w, qPrintable(QStringLiteral("window %1: %2").arg(w).arg(why)));
    }
}

void TestVideoGridLive::everyPaneMoves()
{
    // The running time, the sweeping bar and the moving detail change a
    // visible part of the picture between two grabs five frames apart. The
    // camera's clip repeats every two seconds, though, and on a loaded machine
    // a pane may present five frames in several seconds and show the very
    // same frame of the clip again: a pane gets a few more looks, five frames
    // apart each, before it counts as frozen. A frozen pane never changes.
    constexpr int kLooks = 4;
    QImage before = grabGrid();
    for (int round = 0; round < 3; ++round) {
        QVector<double> change(kCameras, 0.0);
        QImage after;
        for (int look = 0; look < kLooks; ++look) {
            QVERIFY(waitForPictures(0, kCameras - 1, 5));
            after = grabGrid();
            bool allMoved = true;
            for (int w = 0; w < kCameras; ++w) {
                if (change[w] <= 1.0)
                    change[w] = meanDifference(paneOf(before, w), paneOf(after, w));
                allMoved = allMoved && change[w] > 1.0;
            }
            if (allMoved)
                break;
        }
        for (int w = 0; w < kCameras; ++w) {
            QVERIFY2(
                change[w] > 1.0,
                qPrintable(
                    QStringLiteral("window %1, round %2: %3").arg(w).arg(round).arg(change[w])));
        }
        before = after;
    }
}

void TestVideoGridLive::panesHiddenByARelayoutDecodeNothing()
{
    m_grid->SetShowWndNum(4);
    for (int w = 0; w < kCameras; ++w)
        QCOMPARE(m_grid->windowAt(w)->isVisible(), w < 4);
    // Once each hidden window's decoder has seen it hidden, its decoding stops.
    for (int w = 4; w < kCameras; ++w) {
        const uint64_t skipped = windowStats(w).packetsSkippedHidden;
        QVERIFY(
            QTest::qWaitFor([&] { return windowStats(w).packetsSkippedHidden > skipped; }, 30000));
    }
    std::vector<Telvo_DebugWindowStats> before;
    for (int w = 0; w < kCameras; ++w)
        before.push_back(windowStats(w));
    QVERIFY(waitForPictures(0, 3, 25));
    for (int w = 4; w < kCameras; ++w) {
        const Telvo_DebugWindowStats now = windowStats(w);
        QVERIFY2(now.videoPackets > before[size_t(w)].videoPackets + 10,
                 qPrintable(QStringLiteral("window %1 still receives").arg(w)));
        QCOMPARE(now.framesDecoded, before[size_t(w)].framesDecoded);
    }
    // The four shown panes get pictures of their new, larger size.
    for (int w = 0; w < 4; ++w) {
        QTRY_COMPARE_WITH_TIMEOUT(surface(w)->currentFrame().size(), surface(w)->size(), 30000);
        QVERIFY(colorShare(paneOf(grabGrid(), w), CVideoFrame::backgroundColor()) < 0.05);
    }

    // Back to 16: every pane plays again, from its next key frame.
    m_grid->SetShowWndNum(kCameras);
    QVERIFY(waitForPictures(0, kCameras - 1, 3));
    QTRY_VERIFY_WITH_TIMEOUT(
        surface(kCameras - 1)->currentFrame().size() == surface(kCameras - 1)->size(), 30000);
    const QImage again = grabGrid();
    for (int w = 0; w < kCameras; ++w)
        QVERIFY(colorShare(paneOf(again, w), CVideoFrame::backgroundColor()) < 0.05);
}

QTEST_MAIN(TestVideoGridLive)
#include "tst_videogridlive.moc"
