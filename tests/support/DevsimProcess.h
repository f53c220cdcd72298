// Test support: a kova-devsim process of a test's own, and a recorder of the
// device library's events.
//
// DevsimProcess starts kova-devsim on addresses and ports nobody else uses
// (a random 127.a.b.x block, a free TCP port, a free UDP search port, a free
// control port) with a state folder of its own, waits until it is ready and
// drives its control interface. Tests running side by side (ctest -j) never
// meet. Typical use:
//
//     DevsimProcess sim(DevsimOptions(2, 4)); // 2 devices of 4 channels
//     QVERIFY2(sim.start(), qPrintable(sim.errorString()));
//     TelvoTestEnvironment env(sim);        // data folder, search port, ...
//     TelvoEventRecorder events;
//     Telvo_Client_Init(0, &TelvoEventRecorder::callback, &events);
//     Telvo_Client_AddDeviceByID(sim.deviceKey(0).toUtf8(), "admin", "", 0, "", 0);
//     Telvo_Client_ReadAllData(4, 0);
//     QVERIFY(events.waitFor([](const TelvoEvent& e) { return e.is(DeviceEvent::State) && e.value
//     == 1; })); sim.control().script(0, answer);      // script the device's next answers
//     sim.stop(); sim.start();              // same addresses, ports and state again
//
// The executable is found through KOVA_PROGRAM_DIR (set by kova_add_qtest)
// or the build's program directory.
//
// The emulator ends with the process that started it, however that ends (a
// crashed test does not leave it running), and holds none of that process's
// output: its standard error goes to a file in the state folder and is
// passed on to the test's standard error when the emulator stops.
#pragma once

#include "control/DevsimControl.h"
#include "core/ConfigTypeMeta.h"
#include "telvo/TelvoEvents.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct DevsimOptions
{
    DevsimOptions(int deviceCount = 1, int channelCount = 1)
        : devices(deviceCount), channels(channelCount)
    {
    }
    DevsimOptions& withPassword(const QString& p)
    {
        password = p;
        return *this;
    }
    // kind:local:ip:inputs:outputs per device, comma-separated (kova-devsim --profile).
    DevsimOptions& withProfile(const QString& p)
    {
        profile = p;
        return *this;
    }

    // The names the devices give themselves, from device 0 on (the emulator's
    // identity file in its state folder, written before the first start).
    DevsimOptions& withNames(const QStringList& n)
    {
        names = n;
        return *this;
    }

    int devices = 1;
    int channels = 1;
    QString user = QStringLiteral("admin");
    QString password;
    int alarmIntervalSec = 0;
    QString profile;
    // Days of made-up recordings per channel before the start (--record-days).
    int recordDays = 0;
    // 0: a free port of its own; else share this LAN-search port (e.g. with
    // another emulator, as two recorders on one LAN share it).
    quint16 searchPort = 0;
    QStringList names;
};

class DevsimProcess
{
public:
    explicit DevsimProcess(const DevsimOptions& options = DevsimOptions());
    ~DevsimProcess();
    DevsimProcess(const DevsimProcess&) = delete;
    DevsimProcess& operator=(const DevsimProcess&) = delete;

    // Starts the emulator and waits (up to 30 s) for its "ready" line. The
    // first start chooses addresses and ports; later starts reuse them and
    // the state folder, like a restarted device.
    bool start();
    // SIGTERM, then waits for the process to end.
    bool stop();
    // SIGKILL: the devices vanish without closing anything.
    void kill();
    // SIGSTOP / SIGCONT: the devices stay connected but fall silent.
    void suspend();
    void resume();
    bool isRunning() const;
    // The emulator's process id, 0 when it does not run.
    qint64 processId() const { return m_process ? m_process->processId() : 0; }
    QString errorString() const { return m_error; }

    int deviceCount() const { return m_options.devices; }
    QString address(int device) const;
    quint16 port() const { return m_port; }
    quint16 searchPort() const { return m_searchPort; }
    QString serial(int device) const;
    QString mac(int device) const;
    // "<serial>_<MAC>", as a LAN search reports the device.
    QString deviceKey(int device) const;
    // "a.b.c.d:port".
    QString addressKey(int device) const;
    QString stateDir() const { return m_state.path(); }
    // The last lines the emulator printed.
    QString output() const { return QString::fromUtf8(m_output); }

    devsim::ControlClient control() const;
    static QString executable();

private:
    bool chooseEndpoints();
    bool writeNames();
    bool parseReady();
    QString errorLogPath() const;
    void passOnErrorLog(); // what the emulator printed to its standard error

    DevsimOptions m_options;
    QTemporaryDir m_state;
    std::unique_ptr<QProcess> m_process;
    QString m_error;
    QByteArray m_output;
    qint64 m_errorLogPassedOn = 0;
    quint32 m_firstAddress = 0;
    quint16 m_port = 0;
    quint16 m_searchPort = 0;
    quint16 m_controlPort = 0;
    QStringList m_serials;
    QStringList m_macs;
};

// Points the device library at a test's own data folder and emulator.
// Construct before Telvo_Client_Init.
class TelvoTestEnvironment
{
public:
    explicit TelvoTestEnvironment(const DevsimProcess* sim = nullptr, int requestTimeoutMs = 3000);
    QString dataDir() const { return m_data.path(); }

private:
    QTemporaryDir m_data;
};

// The configuration types and the library's events by name, as the tests use them.
using kova::wire::ConfigType;
using telvo::AlarmKind;
using telvo::ConfigEvent;
using telvo::DeviceEvent;
using telvo::EventType;
using telvo::LanSearchEvent;
using telvo::MessageEvent;
using telvo::PicturesEvent;
using telvo::WindowEvent;

// One library event with its data copied (valid after the callback).
struct TelvoEvent
{
    int type = 0;
    int subtype = 0;
    long device = 0;
    int window = 0;
    int value = 0;
    intptr_t dataValue = 0; // data as an integer (results, alarm state)
    // The record or text the data pointer carried: a search hit, a state's reason, an
    // address proposal, a capture's path, a configuration record, a bit-rate list, a
    // device-log entry, a message, a conversion's source.
    QByteArray data;
    intptr_t data2 = 0;
    QByteArray text2; // text carried in data2 (a search hit's order, a conversion's target)
    int extra = 0;
    bool is(telvo::Event event) const { return telvo::Event::of(type, subtype) == event; }
};

// Collects the library's events; pass &TelvoEventRecorder::callback and the
// recorder to Telvo_Client_Init. Thread-safe.
class TelvoEventRecorder
{
public:
    static void callback(int type, int subtype, long device, int window, int value, void* data,
                         intptr_t data2, int extra, void* user);

    using Predicate = std::function<bool(const TelvoEvent&)>;
    // Waits until an event matching the predicate has arrived (also one that
    // arrived before the call); returns it, or nullptr-like empty on timeout.
    bool waitFor(const Predicate& match, int timeoutMs = 30000, TelvoEvent* found = nullptr);
    // Waits until n events match; *found receives the n-th.
    bool waitForCount(const Predicate& match, int n, int timeoutMs = 30000,
                      TelvoEvent* found = nullptr);
    int count(const Predicate& match) const;
    std::vector<TelvoEvent> events() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<TelvoEvent> m_events;
};
