/*
 * Runs the emulator as a child process and records the device library's events in the test
 * process. The first start() picks the addresses and a port, writes any device names and launches
 * the program; its start-up report then supplies the serials, MACs, search port and control port,
 * and later starts pass the ports back so that the endpoints stay the same. Standard error
 * collects in one file across restarts. The recorder's callback() appends to a list that the
 * waiting methods search, with one mutex guarding it.
 */
#include "DevsimProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef KOVA_DEFAULT_PROGRAM_DIR
#define KOVA_DEFAULT_PROGRAM_DIR ""
#endif

namespace {

// A process that ends with the process that started it, however that one
// ends (SIGKILL and crashes included): the kernel sends it SIGKILL when its
// parent thread goes. Start it from a thread that lives as long as it should.
class BoundChildProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != m_parent) // the parent went before the line above
            ::_exit(127);
    }

private:
    // Taken in the parent when the object is built, before the fork; read in the child it would
    // give the child's own id.
    const pid_t m_parent = ::getpid();
};

} // namespace

DevsimProcess::DevsimProcess(const DevsimOptions& options) : m_options(options) {}

DevsimProcess::~DevsimProcess()
{
    stop();
}

QString DevsimProcess::executable()
{
    QString dir = qEnvironmentVariable("KOVA_PROGRAM_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(KOVA_DEFAULT_PROGRAM_DIR);
    return dir + QStringLiteral("/kova-devsim");
}

bool DevsimProcess::chooseEndpoints()
{
    // A random block of loopback addresses outside 127.0.0.x (where the run
    // script puts its devices), and ports the kernel says are free there. The
    // LAN search port is the emulator's own choice (read from its start-up
    // report): it binds every address, where a port found free here could be
    // taken by any other program's socket before the emulator binds it.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const quint32 a = 1 + QRandomGenerator::global()->bounded(254);
        const quint32 b = QRandomGenerator::global()->bounded(256);
        const quint32 c = QRandomGenerator::global()->bounded(200);
        m_firstAddress = (127u << 24) | (a << 16) | (b << 8) | (c + 2);
        QTcpServer probe;
        // Port 0 lets the kernel pick a free port. It has to be read before close(), and the probe
        // must close so that the emulator can bind it.
        if (!probe.listen(QHostAddress(m_firstAddress), 0))
            continue;
        m_port = probe.serverPort();
        probe.close();
        m_searchPort = m_options.searchPort;
        return true;
    }
    m_error = QStringLiteral("no free loopback endpoint found");
    return false;
}

bool DevsimProcess::start()
{
    if (isRunning())
        return true;
    if (!m_state.isValid()) {
        m_error = QStringLiteral("no temporary state folder");
        return false;
    }
    // A port of 0 means that no endpoint has been chosen yet. Later starts skip both steps and
    // keep their addresses and the names already in the state folder.
    if (m_port == 0 && (!chooseEndpoints() || !writeNames()))
        return false;
    const QString exe = executable();
    if (!QFileInfo(exe).isExecutable()) {
        m_error = QStringLiteral("kova-devsim not found at ") + exe;
        return false;
    }
    // On the first start the control port is passed as 0, and the emulator reports the one it
    // took; a restart passes the remembered number.
    QStringList args{
        QStringLiteral("--devices"),        QString::number(m_options.devices),
        QStringLiteral("--channels"),       QString::number(m_options.channels),
        QStringLiteral("--state"),          m_state.path(),
        QStringLiteral("--address"),        QHostAddress(m_firstAddress).toString(),
        QStringLiteral("--port"),           QString::number(m_port),
        QStringLiteral("--search-port"),    QString::number(m_searchPort),
        QStringLiteral("--control-port"),   QString::number(m_controlPort),
        QStringLiteral("--user"),           m_options.user,
        QStringLiteral("--password"),       m_options.password,
        QStringLiteral("--alarm-interval"), QString::number(m_options.alarmIntervalSec),
        QStringLiteral("--record-days"),    QString::number(m_options.recordDays)};
    if (!m_options.profile.isEmpty())
        args << QStringLiteral("--profile") << m_options.profile;
    // The tests' emulators share their encoded camera pictures (CTest names the folder):
    // a picture is encoded once for the whole run instead of once per test.
    const QString clipFolder = qEnvironmentVariable("KOVA_DEVSIM_CLIP_FOLDER");
    if (!clipFolder.isEmpty())
        args << QStringLiteral("--clip-folder") << clipFolder;
    m_process = std::make_unique<BoundChildProcess>();
    // Its messages go to a file, not to this process's standard error: a
    // test runner waits for every holder of a test's output to close it.
    // They are passed on when the emulator ends.
    m_process->setStandardErrorFile(errorLogPath(), QIODevice::Append);
    // Cleared so that an earlier run's ready and device lines are not taken for this one's.
    m_output.clear();
    m_process->start(exe, args);
    if (!m_process->waitForStarted(10000)) {
        m_error = QStringLiteral("kova-devsim did not start: ") + m_process->errorString();
        return false;
    }
    QDeadlineTimer deadline(30000);
    // Output is accumulated because the ready line may arrive in pieces. The 100 ms slices let the
    // loop notice a dead emulator or the 30 s limit even when nothing is printed.
    while (!m_output.contains("kova-devsim: ready")) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired()) {
            m_output += m_process->readAllStandardOutput();
            m_error = QStringLiteral("kova-devsim did not become ready: ") + output();
            kill();
            return false;
        }
        m_process->waitForReadyRead(100);
        m_output += m_process->readAllStandardOutput();
    }
    return parseReady();
}

bool DevsimProcess::writeNames()
{
    if (m_options.names.isEmpty())
        return true;
    // The emulator takes what the file holds and makes up the rest (serial, MAC).
    QJsonArray devices;
    for (const QString& name : m_options.names)
        devices.append(QJsonObject{{"name", name}});
    QFile file(m_state.filePath(QStringLiteral("devices.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(devices).toJson()) < 0) {
        m_error = QStringLiteral("cannot write the devices' names: ") + file.errorString();
        return false;
    }
    return true;
}

// Needs the complete start-up report, so it runs after the ready line. A device count other than
// the one asked for is a failure.
bool DevsimProcess::parseReady()
{
    m_serials.clear();
    m_macs.clear();
    static const QRegularExpression device(
        QStringLiteral("device (\\d+) serial (\\S+) mac (\\S+) name"));
    static const QRegularExpression control(QStringLiteral("control on [0-9.]+:(\\d+)"));
    static const QRegularExpression search(QStringLiteral("LAN search on [0-9.]+:(\\d+)"));
    auto it = device.globalMatch(output());
    while (it.hasNext()) {
        const auto m = it.next();
        m_serials << m.captured(2);
        m_macs << m.captured(3);
    }
    const auto c = control.match(output());
    const auto lan = search.match(output());
    if (!c.hasMatch() || !lan.hasMatch() || m_serials.size() != m_options.devices) {
        m_error = QStringLiteral("unexpected start-up output: ") + output();
        return false;
    }
    // Keep the control and search ports too, so a restarted emulator is reached the
    // same way.
    m_controlPort = static_cast<quint16>(c.captured(1).toUInt());
    m_searchPort = static_cast<quint16>(lan.captured(1).toUInt());
    return true;
}

// True when there was nothing to stop or the emulator exited with code 0; a crash, another exit
// code or the forced kill after 15 s gives false.
bool DevsimProcess::stop()
{
    if (!m_process)
        return true;
    if (m_process->state() == QProcess::Running) {
        // A suspended process leaves SIGTERM pending until it is continued; without the second
        // signal the wait below would run its full 15 s.
        m_process->terminate();
        ::kill(static_cast<pid_t>(m_process->processId()), SIGCONT); // in case it was suspended
        if (!m_process->waitForFinished(15000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    const bool clean =
        m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    m_output += m_process->readAllStandardOutput();
    m_process.reset();
    passOnErrorLog();
    return clean;
}

QString DevsimProcess::errorLogPath() const
{
    return m_state.filePath(QStringLiteral("devsim-stderr.log"));
}

void DevsimProcess::passOnErrorLog()
{
    QFile log(errorLogPath());
    // The file grows over restarts and the offset skips what was forwarded before: after 120 bytes
    // from one run and 30 from the next, the second call seeks to 120 and prints 30.
    if (!log.open(QIODevice::ReadOnly) || log.size() <= m_errorLogPassedOn)
        return;
    log.seek(m_errorLogPassedOn);
    const QByteArray text = log.readAll();
    m_errorLogPassedOn += text.size();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

void DevsimProcess::kill()
{
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished(5000);
    m_process.reset();
    passOnErrorLog();
}

void DevsimProcess::suspend()
{
    if (m_process)
        ::kill(static_cast<pid_t>(m_process->processId()), SIGSTOP);
}

void DevsimProcess::resume()
{
    if (m_process)
        ::kill(static_cast<pid_t>(m_process->processId()), SIGCONT);
}

bool DevsimProcess::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

QString DevsimProcess::address(int device) const
{
    return QHostAddress(m_firstAddress + static_cast<quint32>(device)).toString();
}

QString DevsimProcess::serial(int device) const
{
    // Empty for an index out of range or before a start-up report has been read.
    return m_serials.value(device);
}

QString DevsimProcess::mac(int device) const
{
    return m_macs.value(device);
}

QString DevsimProcess::deviceKey(int device) const
{
    return serial(device) + QLatin1Char('_') + mac(device);
}

QString DevsimProcess::addressKey(int device) const
{
    return address(device) + QLatin1Char(':') + QString::number(m_port);
}

devsim::ControlClient DevsimProcess::control() const
{
    return devsim::ControlClient(QStringLiteral("127.0.0.1"), m_controlPort);
}

TelvoTestEnvironment::TelvoTestEnvironment(const DevsimProcess* sim, int requestTimeoutMs)
{
    qputenv("TELVO_DATA_DIR", m_data.path().toUtf8());
    qputenv("TELVO_SEARCH_ADDRESSES", "127.255.255.255");
    qputenv("TELVO_SEARCH_PORT", QByteArray::number(sim ? sim->searchPort() : 1));
    qputenv("TELVO_REQUEST_TIMEOUT_MS", QByteArray::number(requestTimeoutMs));
}

// Copies what the pointers refer to before returning. The event decides which copy is made,
// because data and data2 are pointers for some events and plain numbers for others.
void TelvoEventRecorder::callback(int type, int subtype, long device, int window, int value,
                                  void* data, intptr_t data2, int extra, void* user)
{
    auto* self = static_cast<TelvoEventRecorder*>(user);
    TelvoEvent e;
    e.type = type;
    e.subtype = subtype;
    e.device = device;
    e.window = window;
    e.value = value;
    e.dataValue = reinterpret_cast<intptr_t>(data);
    e.data2 = data2;
    e.extra = extra;
    if (e.type == int(EventType::LanSearch) && data) {
        // Copied by length, so zero bytes inside the record survive; the text cases below end at
        // the first zero.
        e.data = QByteArray(static_cast<const char*>(data), 264);
        if (data2)
            e.text2 = QByteArray(reinterpret_cast<const char*>(data2));
    } else if (e.is(DeviceEvent::State) && data) {
        e.data = QByteArray(static_cast<const char*>(data));
    } else if (e.is(DeviceEvent::AddressProposal) && data) {
        e.data = QByteArray(static_cast<const char*>(data), 264); // the proposed address
    } else if ((e.is(WindowEvent::CaptureWritten) || e.is(MessageEvent::Text)) && data) {
        e.data = QByteArray(static_cast<const char*>(data)); // a path or a message
    } else if (e.is(WindowEvent::ConversionProgress) && data) {
        e.data = QByteArray(static_cast<const char*>(data)); // a record's source and target
        if (data2)
            e.text2 = QByteArray(reinterpret_cast<const char*>(data2));
    } else if ((e.is(ConfigEvent::BitRates) || e.is(ConfigEvent::BitRateValues)) && data) {
        e.data = QByteArray(static_cast<const char*>(data), 7 * 4); // the bit-rate list
    } else if ((e.is(ConfigEvent::Record) || e.is(ConfigEvent::DeviceLog)) && data && data2 > 0) {
        // Here data2 is the length of data in bytes, not a pointer as for a search hit.
        e.data = QByteArray(static_cast<const char*>(data), static_cast<int>(data2));
    }
    {
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_events.push_back(e);
    }
    self->m_changed.notify_all();
}

bool TelvoEventRecorder::waitFor(const Predicate& match, int timeoutMs, TelvoEvent* found)
{
    return waitForCount(match, 1, timeoutMs, found);
}

// Rescans the list from its start at each wake-up, so earlier events count too: with n = 2 and the
// events A, B, A, where A matches, the third is the one found. n must be at least 1. The predicate
// runs with the mutex held and must not call this recorder, which would deadlock.
bool TelvoEventRecorder::waitForCount(const Predicate& match, int n, int timeoutMs,
                                      TelvoEvent* found)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // One fixed deadline, so wake-ups by events that do not match do not extend the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto check = [&] {
        int seen = 0;
        for (const TelvoEvent& e : m_events) {
            if (match(e) && ++seen == n) {
                if (found)
                    *found = e;
                return true;
            }
        }
        return false;
    };
    while (!check()) {
        // An event can be stored just as the time runs out, so the list is searched once more
        // before giving up.
        if (m_changed.wait_until(lock, until) == std::cv_status::timeout)
            return check();
    }
    return true;
}

int TelvoEventRecorder::count(const Predicate& match) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const TelvoEvent& e : m_events)
        n += match(e) ? 1 : 0;
    return n;
}

std::vector<TelvoEvent> TelvoEventRecorder::events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

// Earlier events no longer satisfy a wait after this. Call it before the action whose events are
// awaited, or they may be dropped too.
void TelvoEventRecorder::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}
