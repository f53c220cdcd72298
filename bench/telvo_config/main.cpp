// Benchmark: configuration get round trip (call to answer event) for every
// configuration type, median per type, and the CPU time a get costs the
// client (this process: the library and its caller) and the emulator, with
// the client's share of the two: the round trip of a big record measures the
// emulator as much as the client.
#include "DevsimProcess.h"
#include "platform/QuitOnSignal.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ConfigTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

// CPU time of every thread of a process so far, in ms (the scheduler's
// nanosecond count, /proc/<pid>/task/<tid>/schedstat).
double processCpuMs(qint64 pid)
{
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    double ns = 0;
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + QLatin1Char('/') + tid + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            ns += f.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

} // namespace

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
    if (!events.waitFor([](const TelvoEvent& e) {
            return e.is(DeviceEvent::State) && e.value == TELVO_LOGIN_OK;
        })) {
        out << "device did not log in\n";
        return 1;
    }
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(0), &record);
    const long device = record.deviceId;
    std::vector<double> allMedians;
    double worst = 0;
    int worstType = -1;
    // Records of 100 kB and more, summed.
    double bigClientMs = 0, bigEmulatorMs = 0;
    int bigGets = 0;
    for (kova::wire::ConfigType config : kova::wire::recordTypes()) {
        const int type = kova::wire::code(config);
        std::vector<double> times;
        const double client0 = processCpuMs(getpid());
        const double emulator0 = processCpuMs(sim.processId());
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
                    [type](const TelvoEvent& ev) {
                        return ev.is(ConfigEvent::Record) && ev.value == type;
                    },
                    10000, &e) ||
                e.extra != TELVO_OK) {
                out << "type " << type << ": no answer\n";
                return 1;
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double clientMs = (processCpuMs(getpid()) - client0) / rounds;
        const double emulatorMs = (processCpuMs(sim.processId()) - emulator0) / rounds;
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        allMedians.push_back(median);
        if (median > worst) {
            worst = median;
            worstType = type;
        }
        const size_t bytes = kova::wire::configType(config).size;
        out << "type " << type << " (" << bytes << " bytes): median " << median
            << " ms; CPU per get: client " << clientMs << " ms, emulator " << emulatorMs
            << " ms, client's share "
            << (clientMs + emulatorMs > 0 ? 100 * clientMs / (clientMs + emulatorMs) : 0) << " %\n";
        if (bytes >= 100000) {
            bigClientMs += clientMs;
            bigEmulatorMs += emulatorMs;
            ++bigGets;
        }
    }
    std::sort(allMedians.begin(), allMedians.end());
    out << "configuration get round trip: median of type medians "
        << allMedians[allMedians.size() / 2] << " ms, slowest type " << worstType << " at " << worst
        << " ms, " << rounds << " rounds per type, " << QThread::idealThreadCount() << " cores\n";
    if (bigGets > 0 && bigClientMs + bigEmulatorMs > 0)
        out << "records of 100 kB and more (" << bigGets << " types): CPU per get: client "
            << bigClientMs / bigGets << " ms, emulator " << bigEmulatorMs / bigGets
            << " ms: client's share " << 100 * bigClientMs / (bigClientMs + bigEmulatorMs)
            << " %\n";
    Telvo_Client_UnInit();
    return 0;
}
