/*
 * Runs a background loop that decides when the client restarts and when device clocks are
 * synchronised, then queues the work to the GUI thread. A single thread object is kept in a
 * global, and its loop asks CheckSchedule about both jobs. The schedule values are globals that
 * loadScheduleSettings fills and the loop reads afresh on each pass.
 */
#include "core/CCheckThread.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"

#include <QCoreApplication>

#include <QMetaObject>
#include <functional>

namespace {

CCheckThread* g_checkThread = nullptr;

// Local/retime when the user never set it: 03:00.
constexpr int kDefaultRebootTime = 3 * 60 * 60;

} // namespace

// m_started calls m_clock, which works because the header declares m_clock first and members are
// initialised in declaration order.
CCheckThread::CCheckThread(CClient* client, Clock clock, int periodMs)
    : m_client(client), m_clock(std::move(clock)), m_periodMs(periodMs), m_started(m_clock())
{
    setObjectName(QStringLiteral("CCheckThread"));
}

CCheckThread::~CCheckThread()
{
    // The flag must drop before the wait, or run() would never leave its loop.
    m_running = false;
    wait();
}

void CCheckThread::run()
{
    requestLanSearch();
    CheckSchedule schedule(m_started);
    while (m_running) {
        checkOnce(schedule);
        QThread::msleep(static_cast<unsigned long>(m_periodMs));
    }
}

void CCheckThread::checkOnce(CheckSchedule& schedule)
{
    const QDateTime now = m_clock();
    if (schedule.restartDue(g_rebootDay, g_rebootTime, now))
        requestRestart();
    if (schedule.syncDue(g_deviceTimeRevise != 0, g_deviceTimeReviseTime, now))
        requestDeviceTimeSync();
}

void CCheckThread::requestLanSearch()
{
    // The search empties the LAN model: CClient runs it on its own thread.
    if (m_client)
        m_client->requestLanSearch(kLanSearchTimeoutMs);
}

void CCheckThread::runOnClientThread(std::function<void(CClient*)> action)
{
    CClient* client = m_client;
    if (!client)
        return;
    // With client as the context object, Qt runs the lambda in that object's thread and drops it
    // if the client is destroyed first.
    QMetaObject::invokeMethod(
        client, [client, action = std::move(action)] { action(client); }, Qt::QueuedConnection);
}

void CCheckThread::requestRestart()
{
    runOnClientThread([](CClient* client) {
        // The next start logs the same user in without the dialog.
        writeGlobalSetting(QStringLiteral("Login/AutoLoginTemp"), 1);
        client->writeLocalLog(-1, -1, telvo::LogCode::ClientRestart, 1, QString(), QString(), -1);
        QCoreApplication::exit(kRestartExitCode);
    });
}

void CCheckThread::requestDeviceTimeSync()
{
    runOnClientThread([](CClient* client) {
        const int count = client->deviceCount();
        for (int window = 0; window < count; ++window)
            client->setDeviceTime(window, TELVO_DEVICE_TIME_NOW);
    });
}

void startCheckThread()
{
    if (g_checkThread)
        return;
    g_checkThread = new CCheckThread(CClient::Instance());
    // Must precede start(): the flag is false after construction, and run() could otherwise end
    // right after the LAN search.
    g_checkThread->setRunning(true);
    g_checkThread->start(QThread::InheritPriority);
}

void stopCheckThread()
{
    if (!g_checkThread)
        return;
    g_checkThread->setRunning(false);
    // Can block for about one period, because a sleeping loop sees the flag only when it wakes.
    g_checkThread->wait();
    delete g_checkThread;
    g_checkThread = nullptr;
}

CCheckThread* checkThread()
{
    return g_checkThread;
}

void loadScheduleSettings()
{
    g_rebootDay = readUserSetting(QStringLiteral("Local/reboot"), 0).toInt();
    g_rebootTime = readUserSetting(QStringLiteral("Local/retime"), kDefaultRebootTime).toInt();
    deviceTimeRevise();
    deviceTimeReviseTime();
}

#include "moc_CCheckThread.cpp"
