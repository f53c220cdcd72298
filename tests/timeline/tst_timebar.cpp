// The time line widget on the offscreen platform: the cursor under the mouse, the
// player's position during and after a drag, a press dropped when the time line hides,
// the axis band, the painted rows, the
// anchored wheel zoom, and the axis that Qwt draws against the time line's own mapping.
#include "timeline/CTimeBar.h"
#include "timeline/CTimeCanvas.h"
#include "timeline/CTimePlot.h"
#include "timeline/CTimeWidget.h"
#include "timeline/TimeLineColors.h"
#include "timeline/TimeLineMath.h"
#include "timeline/TimeScaleDraw.h"

#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace timeline;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 148;

void sendMouse(QWidget* target, QEvent::Type type, int x, int y)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(x, y), target->mapToGlobal(QPoint(x, y)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Counts the layout requests a widget is sent.
class LayoutRequestCounter : public QObject
{
public:
    explicit LayoutRequestCounter(QObject* watched) : QObject(watched)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

class TimeBarTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pressMoveReleaseReportsOnce_data();
    void pressMoveReleaseReportsOnce();
    void playerIgnoredDuringDrag();
    void hiddenWhileHeldReportsNothing_data();
    void hiddenWhileHeldReportsNothing();
    void pressOnAxisBandMovesNothing_data();
    void pressOnAxisBandMovesNothing();
    void paintedPixels();
    void wheelZoomKeepsTimeUnderPointer_data();
    void wheelZoomKeepsTimeUnderPointer();
    void axisMatchesMapping_data();
    void axisMatchesMapping();
    void manyRowsScrollUnderFixedAxisAndCursor();
    void zoomKeepsCursorTime();
    void layoutComesToRest_data();
    void layoutComesToRest();

private:
    int viewportXOf(double seconds) const
    {
        return viewportXOfTime(seconds, m_bar->zoomLevel(), m_bar->viewport()->width(),
                               m_bar->horizontalScrollBar()->value());
    }

    std::unique_ptr<CTimeBar> m_bar;
};

void TimeBarTest::init()
{
    m_bar = std::make_unique<CTimeBar>();
    m_bar->setStyleSheet(QStringLiteral("CTimeBar{border:0px;}"));
    m_bar->setItemCount(4);
    m_bar->resize(kWidth, kHeight);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    QCOMPARE(m_bar->viewport()->width(), kWidth);
}

void TimeBarTest::cleanup()
{
    m_bar.reset();
}

void TimeBarTest::pressMoveReleaseReportsOnce_data()
{
    QTest::addColumn<int>("pressX");
    QTest::addColumn<int>("moveX");
    QTest::addColumn<int>("reported");

    QTest::newRow("click left of the band: 00:00") << 5 << 5 << 0;
    QTest::newRow("click right of the band: 24:00") << 995 << 995 << 86400;
    QTest::newRow("drag from 06:00 to 18:00") << 259 << 741 << 64800;
    QTest::newRow("drag past the right end: 24:00") << 500 << 1200 << 86400;
}

void TimeBarTest::pressMoveReleaseReportsOnce()
{
    QFETCH(int, pressX);
    QFETCH(int, moveX);
    QFETCH(int, reported);

    QSignalSpy released(m_bar.get(), &CTimeBar::posTheTime);
    CTimeCanvas* canvas = m_bar->canvas();
    sendMouse(canvas, QEvent::MouseButtonPress, pressX, 60);
    QVERIFY(m_bar->isDragging());
    sendMouse(canvas, QEvent::MouseMove, (pressX + moveX) / 2, 60);
    sendMouse(canvas, QEvent::MouseMove, moveX, 60);
    QCOMPARE(released.count(), 0);
    sendMouse(canvas, QEvent::MouseButtonRelease, moveX, 60);
    QCOMPARE(released.count(), 1);
    QVERIFY(qAbs(released.at(0).at(0).toInt() - reported) <= 90); // within one pixel
    QCOMPARE(m_bar->currentTime(), released.at(0).at(0).toInt());
    QVERIFY(!m_bar->isDragging());
}

void TimeBarTest::playerIgnoredDuringDrag()
{
    QSignalSpy played(m_bar.get(), &CTimeBar::posPlayTheTime);
    CTimeCanvas* canvas = m_bar->canvas();
    sendMouse(canvas, QEvent::MouseButtonPress, 500, 60);
    const int held = m_bar->currentTime();
    QVERIFY(qAbs(held - 43200) <= 90);
    m_bar->setPlayTime(1000);
    QCOMPARE(m_bar->currentTime(), held);
    QCOMPARE(played.count(), 0);

    // A receiver of the release that sets the play time at once is still ignored.
    connect(m_bar.get(), &CTimeBar::posTheTime, m_bar.get(), [this] { m_bar->setPlayTime(5); });
    sendMouse(canvas, QEvent::MouseButtonRelease, 500, 60);
    QCOMPARE(m_bar->currentTime(), held);

    m_bar->setPlayTime(7200);
    QCOMPARE(m_bar->currentTime(), 7200);
    QCOMPARE(played.count(), 1);
    QCOMPARE(played.at(0).at(0).toInt(), 7200);
}

void TimeBarTest::hiddenWhileHeldReportsNothing_data()
{
    QTest::addColumn<bool>("released"); // the release comes to the hidden canvas
    QTest::newRow("dragged and released after the hide") << true;
    QTest::newRow("never released") << false;
}

// The window goes while the mouse is held (Esc closes the dialog): the release, when
// it comes, still goes to the canvas that took the press.
void TimeBarTest::hiddenWhileHeldReportsNothing()
{
    QFETCH(bool, released);
    m_bar->setPlayTime(7200);
    QSignalSpy reported(m_bar.get(), &CTimeBar::posTheTime);
    CTimeCanvas* canvas = m_bar->canvas();
    sendMouse(canvas, QEvent::MouseButtonPress, 500, 60);
    QVERIFY(m_bar->isDragging());
    m_bar->hide();
    if (released) {
        sendMouse(canvas, QEvent::MouseMove, 700, 60);
        sendMouse(canvas, QEvent::MouseButtonRelease, 700, 60);
    }
    QCOMPARE(reported.count(), 0);
    QVERIFY(!m_bar->isDragging());
    // The press is forgotten: the cursor is where the player had it.
    QCOMPARE(m_bar->currentTime(), 7200);

    // Shown again, the cursor follows the player at once.
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
    m_bar->setPlayTime(3600);
    QCOMPARE(m_bar->currentTime(), 3600);
}

void TimeBarTest::pressOnAxisBandMovesNothing_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("moves");
    QTest::newRow("over the axis labels") << QPoint(500, 8) << false;
    QTest::newRow("over the end mask") << QPoint(8, 22) << false;
    QTest::newRow("over the rows (control)") << QPoint(500, 60) << true;
}

void TimeBarTest::pressOnAxisBandMovesNothing()
{
    QFETCH(QPoint, at);
    QFETCH(bool, moves);
    m_bar->setPlayTime(3600);
    QSignalSpy pressed(m_bar->canvas(), &CTimeCanvas::posTimepre);
    QSignalSpy released(m_bar.get(), &CTimeBar::posTheTime);
    QWindow* window = m_bar->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(pressed.count(), moves ? 1 : 0);
    QCOMPARE(released.count(), moves ? 1 : 0);
    QCOMPARE(m_bar->currentTime() != 3600, moves);
    QVERIFY(!m_bar->isDragging());
}

void TimeBarTest::paintedPixels()
{
    const QColor record(0, 200, 0);
    const QColor alarm(220, 0, 0);
    m_bar->setRowKindColor(0, 0, record);
    m_bar->setRowKindColor(0, 2, alarm);
    m_bar->addRecordSegment(0, 0, 3600, 7200);
    m_bar->addRecordSegment(0, 0, 10800, 14400);
    m_bar->addRecordSegment(0, 2, 7210, 7213); // an alarm mark over the recording's end
    m_bar->setRowKindColor(1, 0, record);
    m_bar->addRecordSegment(1, 0, 80000, 100000); // runs past midnight
    m_bar->setPlayTime(60000);
    const QImage shot = m_bar->grab().toImage();
    auto at = [&](double seconds, int row) {
        return shot.pixelColor(viewportXOf(seconds), kAxisBand + row * kRowHeight + 13);
    };
    QCOMPARE(at(5400, 0), record);
    QCOMPARE(at(9000, 0), colors::dayArea()); // the gap between the recordings
    QCOMPARE(at(7211.5, 0), alarm);
    QCOMPARE(at(86000, 1), record);
    // Nothing past the band: the right margin keeps the strip's colour.
    QCOMPARE(shot.pixelColor(kWidth - 10, kAxisBand + kRowHeight + 13), colors::band());
    QCOMPARE(shot.pixelColor(kWidth - kMargin, kAxisBand + kRowHeight + 13), colors::band());
    QCOMPARE(shot.pixelColor(5, kAxisBand + 40), colors::band());
    // The cursor: a white line.
    QCOMPARE(shot.pixelColor(viewportXOf(60000), kAxisBand + 60), QColor(Qt::white));

    // Cleared records leave empty rows; the colours stay for the next day.
    m_bar->clearRecords();
    m_bar->addRecordSegment(0, 0, 20000, 21000);
    m_bar->viewport()->update();
    const QImage again = m_bar->grab().toImage();
    QCOMPARE(again.pixelColor(viewportXOf(5400), kAxisBand + 13), colors::dayArea());
    QCOMPARE(again.pixelColor(viewportXOf(20500), kAxisBand + 13), record);
}

void TimeBarTest::wheelZoomKeepsTimeUnderPointer_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("pointerX"); // viewport x
    QTest::addColumn<int>("scroll");
    QTest::addColumn<int>("newLevel");
    QTest::addColumn<bool>("anchored");

    QTest::newRow("level 0 up over 12:00") << 0 << 120 << 500 << 0 << 1 << true;
    QTest::newRow("level 1 up near the left end") << 1 << 120 << 40 << 0 << 2 << true;
    QTest::newRow("level 3 up mid-day") << 3 << 120 << 300 << 5500 << 4 << true;
    QTest::newRow("level 4 up: stays 4") << 4 << 120 << 700 << 11500 << 4 << true;
    QTest::newRow("level 4 down") << 4 << -120 << 700 << 11500 << 3 << true;
    QTest::newRow("level 0 down: stays 0") << 0 << -120 << 300 << 0 << 0 << true;
    QTest::newRow("level 1 down: back to the whole day") << 1 << -120 << 600 << 700 << 0 << false;
}

void TimeBarTest::wheelZoomKeepsTimeUnderPointer()
{
    QFETCH(int, level);
    QFETCH(int, delta);
    QFETCH(int, pointerX);
    QFETCH(int, scroll);
    QFETCH(int, newLevel);
    QFETCH(bool, anchored);

    m_bar->setZoom(level);
    m_bar->horizontalScrollBar()->setValue(scroll);
    QCOMPARE(m_bar->horizontalScrollBar()->value(), scroll);
    const int canvasX = pointerX + scroll;
    const double before = timeAtPlotX(canvasX, m_bar->plot()->width());
    QSignalSpy zoomed(m_bar.get(), &CTimeBar::zoomChanged);

    QWheelEvent wheel(QPointF(canvasX, 60), m_bar->canvas()->mapToGlobal(QPoint(canvasX, 60)),
                      QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(m_bar->canvas(), &wheel);

    QCOMPARE(m_bar->zoomLevel(), newLevel);
    QCOMPARE(zoomed.count(), 1);
    QCOMPARE(zoomed.at(0).at(0).toInt(), newLevel);
    QCOMPARE(m_bar->plot()->width(), zoomFactor(newLevel) * kWidth);
    const int newScroll = m_bar->horizontalScrollBar()->value();
    QVERIFY(newScroll >= 0 && newScroll <= maxHorizontalScroll(newLevel, kWidth));
    if (anchored) {
        const double after = timeAtPlotX(pointerX + newScroll, m_bar->plot()->width());
        const double secondsPerPixel = 86400.0 / (m_bar->plot()->width() - 2 * kMargin);
        QVERIFY2(qAbs(after - before) <= secondsPerPixel,
                 qPrintable(
                     QStringLiteral("%1 s under the pointer became %2 s").arg(before).arg(after)));
    } else {
        QCOMPARE(newScroll, 0);
    }
}

void TimeBarTest::axisMatchesMapping_data()
{
    QTest::addColumn<int>("level");
    for (int level = 0; level < kZoomLevels; ++level)
        QTest::newRow(qPrintable(QStringLiteral("level %1").arg(level))) << level;
}

// Qwt lays out its axis by itself; the time line draws its rows and cursor with its own
// mapping. Both must put every time at the same pixel, with labels every step.
void TimeBarTest::axisMatchesMapping()
{
    QFETCH(int, level);
    m_bar->setZoom(level);
    CTimePlot* plot = m_bar->plot();
    plot->replot();
    QCOMPARE(plot->width(), zoomFactor(level) * kWidth);
    for (double t : {0.0, 300.0, 43200.0, 86100.0, 86400.0})
        QVERIFY2(qAbs(plot->transform(QwtPlot::xTop, t) - plotXOfTime(t, plot->width())) < 0.5,
                 qPrintable(QStringLiteral("t %1: Qwt %2, time line %3")
                                .arg(t)
                                .arg(plot->transform(QwtPlot::xTop, t))
                                .arg(plotXOfTime(t, plot->width()))));
    const QList<double> majors = plot->axisScaleDiv(QwtPlot::xTop).ticks(QwtScaleDiv::MajorTick);
    QCOMPARE(majors.size(), 86400 / axisStepSeconds(level) + 1);
    QCOMPARE(majors.at(1) - majors.at(0), double(axisStepSeconds(level)));
    QCOMPARE(plot->axisScaleDraw(QwtPlot::xTop)->label(86400).text(), QStringLiteral("00:00"));
}

void TimeBarTest::manyRowsScrollUnderFixedAxisAndCursor()
{
    m_bar->setItemCount(16);
    QCOMPARE(m_bar->canvas()->height(), 441);
    QScrollBar* vertical = m_bar->verticalScrollBar();
    QVERIFY(vertical->maximum() > 0);
    const QPoint plotBefore = m_bar->plot()->pos();
    vertical->setValue(100);
    QCOMPARE(m_bar->plot()->pos(), plotBefore);
    // The cursor stays at viewport y 25 while the canvas moves up.
    QCOMPARE(m_bar->canvas()
                 ->mapTo(m_bar->viewport(), QPoint(0, m_bar->canvas()->cursorRect().top() + 7))
                 .y(),
             kAxisBand);
    // Row 5's number now shows where row 1's did before scrolling further than a row.
    const QImage shot = m_bar->grab().toImage();
    QCOMPARE(shot.pixelColor(500, 10), colors::band()); // the axis band stays dark
}

void TimeBarTest::zoomKeepsCursorTime()
{
    m_bar->setPlayTime(30000);
    m_bar->setZoom(4);
    QCOMPARE(m_bar->currentTime(), 30000);
    QCOMPARE(m_bar->canvas()->width(), 24 * kWidth);
    QCOMPARE(m_bar->horizontalScrollBar()->maximum(), 23 * kWidth);
    // Unscrolled at level 4 the band shows 00:00 to about 01:00: the cursor is not drawn.
    QVERIFY(!cursorVisible(30000, 4, kWidth, 0));
    const QImage shot = m_bar->grab().toImage();
    for (int x = kMargin; x < kWidth - kMargin; x += 7)
        QVERIFY(shot.pixelColor(x, kAxisBand + 60) != QColor(Qt::white));
}

void TimeBarTest::layoutComesToRest_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fontRule");
    QTest::newRow("whole day") << 0 << kWidth << QString();
    QTest::newRow("whole day, the skin's 10 pt")
        << 0 << kWidth << QStringLiteral("QWidget{font-size:10pt}");
    QTest::newRow("zoomed in, the skin's 10 pt")
        << 3 << kWidth << QStringLiteral("QWidget{font-size:10pt}");
    QTest::newRow("narrow, a large font") << 0 << 400 << QStringLiteral("QWidget{font-size:16pt}");
}

// The plot's own layout and the axis geometry the time line sets must agree whatever
// the font: a layout that undoes the other's kept the GUI thread laying out the axis
// without end.
void TimeBarTest::layoutComesToRest()
{
    QFETCH(int, level);
    QFETCH(int, width);
    QFETCH(QString, fontRule);
    m_bar->setStyleSheet(QStringLiteral("CTimeBar{border:0px;}") + fontRule);
    m_bar->resize(width, kHeight);
    m_bar->setZoom(level);
    QTest::qWait(100);
    auto* counter = new LayoutRequestCounter(m_bar->plot());
    QTest::qWait(300);
    QCOMPARE(counter->count, 0);
    CTimePlot* plot = m_bar->plot();
    QCOMPARE(plot->axisWidget(QwtPlot::xTop)->geometry(),
             QRect(0, 0, plot->width(), plot->height()));
    for (double t : {0.0, 43200.0, 86400.0})
        QVERIFY(qAbs(plot->transform(QwtPlot::xTop, t) - plotXOfTime(t, plot->width())) < 0.5);
}

QTEST_MAIN(TimeBarTest)
#include "tst_timebar.moc"
