// bench_timeline: the playback time line with a heavy day: 4 rows of 1,440 one-minute
// recordings and 2,000 alarm marks each, in a 3,840 px wide viewport, at zoom level 0
// and at level 4 scrolled to mid-day. Per level: full repaints (a row-count change:
// the rows are drawn again), then the cursor moved 25 times a second for 5 s as the
// player does; then the wheel zooms 0 -> 4 -> 0 over 12:00. Prints the median and 95th
// percentile of each, and memory (RSS) over the rounds.
//
// Usage: bench_timeline [rounds] [repaints]   (default 3, 200); offscreen platform.
#include "GeneratedDay.h"

#include "timeline/CTimeBar.h"
#include "timeline/CTimeCanvas.h"
#include "timeline/TimeLineMath.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kViewportWidth = 3840;
constexpr int kRows = 4;
constexpr int kFiles = 1440;
constexpr int kAlarms = 2000;
constexpr int kCursorMovesPerSecond = 25;
constexpr int kCursorSeconds = 5;

double percentile(std::vector<double> v, int p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(double(p) / 100.0 * double(v.size())));
    return v[i];
}

// "VmRSS" or "VmHWM" of this process in MB.
double statusMb(const char* key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0).toDouble() /
                   1024.0;
    return 0.0;
}

void report(const char* what, const std::vector<double>& ms)
{
    std::printf("  %-34s median %6.3f ms   p95 %6.3f ms   (%zu)\n", what, percentile(ms, 50),
                percentile(ms, 95), ms.size());
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

void wheel(CTimeBar& bar, int canvasX, int delta)
{
    QWheelEvent event(QPointF(canvasX, 60), bar.canvas()->mapToGlobal(QPoint(canvasX, 60)),
                      QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(bar.canvas(), &event);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = std::max(1, app.arguments().value(1, QStringLiteral("3")).toInt());
    const int repaints = std::max(1, app.arguments().value(2, QStringLiteral("200")).toInt());

    CTimeBar bar;
    bar.setStyleSheet(QStringLiteral("CTimeBar{border:0px;}"));
    bar.setItemCount(kRows);
    bar.resize(kViewportWidth, 148);
    generatedday::setColors(&bar, kRows);
    generatedday::fill(&bar, kRows, kFiles, kAlarms);
    bar.show();
    settle();
    std::printf("bench_timeline: %d rows x (%d recordings + %d alarms), viewport %d px, %d "
                "cores, %d rounds\n",
                kRows, kFiles, kAlarms, bar.viewport()->width(), QThread::idealThreadCount(),
                rounds);
    std::printf("  RSS after set-up %.1f MB\n", statusMb("VmRSS:"));

    std::vector<double> rssAfterRound;
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d\n", round + 1);
        for (int level : {0, 4}) {
            bar.setZoom(level);
            const int scroll = timeline::maxHorizontalScroll(level, bar.viewport()->width()) / 2;
            bar.horizontalScrollBar()->setValue(scroll);
            settle();

            std::vector<double> full;
            QElapsedTimer timer;
            for (int i = 0; i < repaints; ++i) {
                timer.start();
                bar.setItemCount(kRows);
                bar.repaint();
                full.push_back(timer.nsecsElapsed() / 1e6);
                settle();
            }

            // The cursor walks the visible band as the player's position reports would.
            const int vw = bar.viewport()->width();
            const double from = timeline::visibleStartTime(level, vw, scroll);
            const double to = timeline::visibleEndTime(level, vw, scroll);
            const int moves = kCursorMovesPerSecond * kCursorSeconds;
            std::vector<double> cursor;
            QElapsedTimer clock;
            clock.start();
            for (int i = 0; i < moves; ++i) {
                timer.start();
                bar.setPlayTime(int(from + (to - from) * i / moves));
                QApplication::processEvents();
                cursor.push_back(timer.nsecsElapsed() / 1e6);
                const qint64 due = qint64(i + 1) * 1000 / kCursorMovesPerSecond;
                if (clock.elapsed() < due)
                    QThread::msleep(ulong(due - clock.elapsed()));
            }
            std::printf(" level %d (scroll %d)\n", level, scroll);
            report("full repaint", full);
            report("cursor move (25/s)", cursor);
        }

        // Wheel over 12:00 from level 0 to 4 and back.
        bar.setZoom(0);
        bar.horizontalScrollBar()->setValue(0);
        settle();
        std::vector<double> zoom;
        QElapsedTimer timer;
        for (int delta : {120, 120, 120, 120, -120, -120, -120, -120}) {
            const int vw = bar.viewport()->width();
            const int pointer =
                int(timeline::plotXOfTime(43200, timeline::plotWidth(bar.zoomLevel(), vw)));
            timer.start();
            wheel(bar, pointer, delta);
            bar.repaint();
            zoom.push_back(timer.nsecsElapsed() / 1e6);
            settle();
        }
        report("wheel zoom step 0->4->0", zoom);
        rssAfterRound.push_back(statusMb("VmRSS:"));
        std::printf("  RSS after round %.1f MB\n", rssAfterRound.back());
    }
    std::printf("memory: RSS first round %.1f MB, last round %.1f MB, peak %.1f MB\n",
                rssAfterRound.front(), rssAfterRound.back(), statusMb("VmHWM:"));
    return 0;
}
