// Relayout of the live grid between 1 and 36 panes, and maximise/restore of
// one pane, 1,000 times each: median and 95th percentile per change (the
// change and the event processing that follows it: layout and paint), and the
// growth of heap, native windows and widgets over the run.
//
//   bench_videogrid [changes] [settle seconds]   (QT_QPA_PLATFORM defaults to offscreen)
//
// Heap is compared after a settle period: widgets styled by style sheets leave
// cache keys in Qt's pixmap cache that Qt itself drops every 30 seconds, so
// the heap saw-tooths while painting; what stays after Qt's flush is growth.
#include "videogrid/CVideoWnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Counts
{
    long heapKiB = 0;
    int nativeWindows = 0;
    int widgets = 0;
};

// Lets Qt's pixmap cache drop the keys of pixmaps it no longer holds (its own
// timer, every 30 s), then counts. The cache itself stays full to its limit
// before and after, so the two counts compare.
Counts settleAndCount(int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000LL)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return Counts{long(mallinfo2().uordblks / 1024), QGuiApplication::allWindows().size(),
                  QApplication::allWidgets().size()};
}

double timeChange(const std::function<void()>& change)
{
    QElapsedTimer timer;
    timer.start();
    change();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

struct Times
{
    std::vector<double> even; // changes 0, 2, 4 ...
    std::vector<double> odd;  // changes 1, 3, 5 ...
};

Times run(int changes, const std::function<void(int)>& change)
{
    Times t;
    for (int i = 0; i < changes; ++i)
        (i % 2 == 0 ? t.even : t.odd).push_back(timeChange([&] { change(i); }));
    return t;
}

double percentile(std::vector<double> v, int p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * std::size_t(p) / 100)];
}

void report(const char* name, const char* evenName, const char* oddName, const Times& t,
            const Counts& before, const Counts& after)
{
    std::vector<double> all = t.even;
    all.insert(all.end(), t.odd.begin(), t.odd.end());
    const double median = percentile(all, 50);
    std::printf("%s\n", name);
    std::printf("  all changes      median %6.2f ms   p95 %6.2f ms\n", median, percentile(all, 95));
    std::printf("  %-16s median %6.2f ms   p95 %6.2f ms\n", evenName, percentile(t.even, 50),
                percentile(t.even, 95));
    std::printf("  %-16s median %6.2f ms   p95 %6.2f ms\n", oddName, percentile(t.odd, 50),
                percentile(t.odd, 95));
    std::printf("  heap %+ld KiB after settling, native windows %d -> %d, widgets %d -> %d\n",
                after.heapKiB - before.heapKiB, before.nativeWindows, after.nativeWindows,
                before.widgets, after.widgets);
    const bool steady = after.nativeWindows == before.nativeWindows &&
                        after.widgets == before.widgets && after.heapKiB - before.heapKiB < 1024;
    std::printf("  %s (target: median under 5 ms, no growth)\n",
                median < 5.0 && steady ? "ok" : "OVER TARGET");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int changes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    const int settle = argc > 2 ? std::max(0, std::atoi(argv[2])) : 35;

    CVideoWnd grid;
    grid.resize(1600, 900);
    grid.setupWindows(0, 40, 5, false);
    grid.SetShowWndNum(36);
    grid.show();
    std::printf("live grid of 40 windows at 1600 x 900, %d changes each, platform %s\n", changes,
                qPrintable(QGuiApplication::platformName()));

    // Warm up both paths once so first-time allocations are not counted.
    run(50, [&](int i) { grid.SetShowWndNum(i % 2 == 0 ? 1 : 36); });
    grid.SetShowWndNum(36);
    void* handle = grid.getWndHandle(5);
    run(50, [&](int) { grid.slot_dbWndClick(handle); });

    const Counts start = settleAndCount(settle);
    const Times relayout = run(changes, [&](int i) { grid.SetShowWndNum(i % 2 == 0 ? 1 : 36); });
    const Counts afterRelayout = settleAndCount(settle);
    report("relayout 1 <-> 36", "36 -> 1", "1 -> 36", relayout, start, afterRelayout);

    grid.SetShowWndNum(36);
    const Times maximise = run(changes, [&](int) { grid.slot_dbWndClick(handle); });
    const Counts afterMaximise = settleAndCount(settle);
    report("maximise / restore one of 36", "maximise", "restore", maximise, afterRelayout,
           afterMaximise);
    return 0;
}
