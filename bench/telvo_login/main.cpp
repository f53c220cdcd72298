// Benchmark: 36 devices of one emulator, time from adding them until every
// one is logged in (median of several runs); then "hostile LAN": the
// configuration round trip of a logged-in device while three threads flood
// the library with search answers, against the same without the flood.
#include "DevsimProcess.h"
#include "SearchFlooder.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <vector>

namespace {

// The vector is taken by value, so sorting leaves the caller's order alone. With an even count the
// upper of the two middle values is returned: for 300 values, the one at index 150. An empty
// vector gives 0 instead of an index past the end.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Call-to-answer times of `count` gets of the 264-byte type 3, in ms.
std::vector<double> configRoundTrips(TelvoEventRecorder& events, long device, int count)
{
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        const auto answered = [device](const TelvoEvent& e) {
            return e.is(ConfigEvent::Record) && e.device == device && e.value == 3;
        };
        // Events are not cleared between gets, so earlier answers still match. Waiting for one
        // more than were there before ties the wait to this request: in the third round two
        // answers are already recorded and the wait is for the third.
        const int before = events.count(answered);
        QElapsedTimer timer;
        timer.start();
        Telvo_Client_GetDeviceConfig(device, 0, 3, nullptr, 0, -1);
        TelvoEvent e;
        // One unanswered or failed get discards all times measured so far; hostileLan takes the
        // empty result as failure.
        if (!events.waitForCount(answered, before + 1, 10000, &e) || e.extra != TELVO_OK)
            return {};
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

// Runs in a library session of its own, after main has closed those of the login runs. Its return
// value becomes the exit status of the program.
int hostileLan(QTextStream& out, const DevsimProcess& sim)
{
    SearchFlooder flood;
    TelvoTestEnvironment env(&sim);
    flood.pointLibraryHere();
    TelvoEventRecorder events;
    Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
    const QByteArray key = sim.addressKey(0).toUtf8();
    Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0);
    // Events name a device by its numeric id, not by the key it was added with, so the id is
    // looked up before the login event can be matched.
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceByID(key.constData(), &record);
    const long device = record.deviceId;
    if (!events.waitFor([device](const TelvoEvent& e) {
            return e.is(DeviceEvent::State) && e.device == device && e.value == TELVO_LOGIN_OK;
        })) {
        out << "hostile LAN: the device did not log in\n";
        Telvo_Client_UnInit();
        return 1;
    }
    const int requests = 300;
    // The quiet times come first, in the same session and from the same device, so that the flood
    // is the only intended difference between the two series.
    const std::vector<double> quiet = configRoundTrips(events, device, requests);
    // The flood answers a running search; it stops itself after 60 s.
    flood.start(3, 60000, 500000000);
    int count = 0;
    Telvo_Client_SearchDevice(0, &count, 0, 60000);
    QElapsedTimer floodTime;
    floodTime.start();
    // The flood is already running here. Only answers sent while the gets are timed count towards
    // the rate: 50,000 answers in 2 s are printed as 25,000 per second.
    const uint64_t sentBefore = flood.answersSent();
    const std::vector<double> flooded = configRoundTrips(events, device, requests);
    const double seconds = floodTime.nsecsElapsed() / 1e9;
    const uint64_t sent = flood.answersSent() - sentBefore;
    // The flood and the library are shut down before the results are looked at, so both returns
    // below leave neither running.
    flood.stop();
    Telvo_Client_UnInit();
    if (quiet.empty() || flooded.empty()) {
        out << "hostile LAN: a configuration request went unanswered\n";
        return 1;
    }
    // The ratio printed is flooded over quiet: 3 ms against 2 ms gives 1.5.
    const double a = median(quiet), b = median(flooded);
    out << "hostile LAN: configuration round trip median " << b << " ms under a flood of "
        << qRound64(sent / seconds) << " search answers/s from 3 threads, " << a
        << " ms without; ratio " << b / a << " (" << requests << " requests each)\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Ended by a signal, it stops after the run under way and cleans up.
    kova::platform::QuitOnSignal quitOnSignal;
    QTextStream out(stdout);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 5;
    DevsimProcess sim(DevsimOptions(TELVO_MAX_DEVICES, 1));
    if (!sim.start()) {
        out << "cannot start kova-devsim: " << sim.errorString() << "\n";
        return 1;
    }
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // Environment and recorder are new in each run, so the login count starts from zero and
        // every run has all devices to log in again.
        TelvoTestEnvironment env(&sim);
        TelvoEventRecorder events;
        Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < TELVO_MAX_DEVICES; ++i)
            Telvo_Client_AddDeviceByID(sim.addressKey(i).toUtf8().constData(), "admin", "", 0, "",
                                       0);
        const bool all = events.waitForCount(
            [](const TelvoEvent& e) {
                return e.is(DeviceEvent::State) && e.value == TELVO_LOGIN_OK;
            },
            TELVO_MAX_DEVICES, 60000);
        // Read before the library is shut down, so the time covers the add calls and the logins
        // but not the teardown.
        const double ms = timer.nsecsElapsed() / 1e6;
        Telvo_Client_UnInit();
        if (!all) {
            out << "run " << run << ": not every device logged in\n";
            return 1;
        }
        times.push_back(ms);
        out << "run " << run << ": " << ms << " ms\n";
        // Checked once the session is closed. A signal ends the program here without the summary
        // and without the flood measurement.
        if (kova::platform::QuitOnSignal::signalled())
            return 1;
    }
    std::sort(times.begin(), times.end());
    out << "36 devices logged in: median " << times[times.size() / 2] << " ms over " << runs
        << " runs, " << QThread::idealThreadCount() << " cores\n";
    return hostileLan(out, sim);
}
