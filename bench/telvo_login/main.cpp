// Benchmark: 36 devices of one emulator, time from adding them until every
// one is logged in (median of several runs).
#include "DevsimProcess.h"
#include "telvo/TelvoClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    DevsimProcess sim(DevsimOptions(TELVO_MAX_DEVICES, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        TelvoTestEnvironment env(&sim);
        TelvoEventRecorder events;
        Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < TELVO_MAX_DEVICES; ++i)
            Telvo_Client_AddDeviceByID(sim.addressKey(i).toUtf8().constData(), "admin", "", 0, "",
                                       0);
        const bool all = events.waitForCount(
            [](const TelvoEvent& e) { return e.is(1, 4) && e.value == TELVO_LOGIN_OK; },
            TELVO_MAX_DEVICES, 60000);
        const double ms = timer.nsecsElapsed() / 1e6;
        Telvo_Client_UnInit();
        if (!all) {
            out << "run " << run << ": not every device logged in\n";
            return 1;
        }
        times.push_back(ms);
        out << "run " << run << ": " << ms << " ms\n";
    }
    std::sort(times.begin(), times.end());
    out << "36 devices logged in: median " << times[times.size() / 2] << " ms over " << runs
        << " runs, " << QThread::idealThreadCount() << " cores\n";
    return 0;
}
