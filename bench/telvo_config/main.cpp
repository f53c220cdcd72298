// Benchmark: configuration get round trip (call to answer event) for every
// configuration type, median per type.
#include "DevsimProcess.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ConfigTypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Ended by a signal, it stops after the request under way and cleans up.
    kova::platform::QuitOnSignal quitOnSignal;
    QTextStream out(stdout);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 21;
    DevsimProcess sim(DevsimOptions(1, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    TelvoTestEnvironment env(&sim, 10000);
    TelvoEventRecorder events;
    Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
    Telvo_Client_AddDeviceByID(sim.addressKey(0).toUtf8().constData(), "admin", "", 0, "", 0);
    if (!events.waitFor(
            [](const TelvoEvent& e) { return e.is(1, 4) && e.value == TELVO_LOGIN_OK; })) {
        out << "device did not log in\n";
        return 1;
    }
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(0), &record);
    const long device = record.deviceId;
    std::vector<double> allMedians;
    double worst = 0;
    int worstType = -1;
    for (int type : kova::wire::recordTypes()) {
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            if (kova::platform::QuitOnSignal::signalled()) {
                Telvo_Client_UnInit();
                return 1;
            }
            events.clear();
            QElapsedTimer timer;
            timer.start();
            Telvo_Client_GetDeviceConfig(device, 0, type, nullptr, 0, -1);
            TelvoEvent e;
            if (!events.waitFor(
                    [type](const TelvoEvent& ev) { return ev.is(3, 2) && ev.value == type; }, 10000,
                    &e) ||
                e.extra != TELVO_OK) {
                out << "type " << type << ": no answer\n";
                return 1;
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        allMedians.push_back(median);
        if (median > worst) {
            worst = median;
            worstType = type;
        }
        out << "type " << type << " (" << kova::wire::configType(type).size << " bytes): median "
            << median << " ms\n";
    }
    std::sort(allMedians.begin(), allMedians.end());
    out << "configuration get round trip: median of type medians "
        << allMedians[allMedians.size() / 2] << " ms, slowest type " << worstType << " at " << worst
        << " ms, " << rounds << " rounds per type, " << QThread::idealThreadCount() << " cores\n";
    Telvo_Client_UnInit();
    return 0;
}
