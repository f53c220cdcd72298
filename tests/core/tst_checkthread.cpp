// The schedule thread with a clock the test moves, against the real device library and
// the emulator: the LAN search at its start reaches the LAN model on the GUI thread,
// the daily time synchronisation sets every device's clock once a day, and the
// scheduled restart ends the event loop with 774 once, after writing the automatic
// login and the operation-log entry.
#include "DevsimProcess.h"
#include "OperationLog.h"
#include "QueuedSignalSpy.h"
#include "core/CCheckThread.h"
#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"

#include <QEventLoop>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <mutex>

using telvo::LogCode;

namespace {

// A clock the test sets; it counts how often the thread read it.
class TestClock
{
public:
    explicit TestClock(const QDateTime& now) : m_now(now) {}
    QDateTime operator()()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_reads;
        return m_now;
    }
    void set(const QDateTime& now)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now = now;
    }
    int reads() const { return m_reads; }
    // Waits until the thread has checked the schedules a few more times.
    bool waitForChecks(int checks)
    {
        const int target = m_reads + checks;
        return QTest::qWaitFor([&] { return m_reads >= target; }, 30000);
    }

private:
    std::mutex m_mutex;
    QDateTime m_now;
    std::atomic<int> m_reads{0};
};

constexpr int kTestPeriodMs = 10;

int minuteOfDay(const QDateTime& t)
{
    return (t.time().hour() * 60 + t.time().minute()) * 60;
}

// Runs the GUI thread's event loop until something ends it or the time is up (-1).
int runEventLoop(int timeoutMs)
{
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, [&loop] { loop.exit(-1); });
    return loop.exec();
}

} // namespace

class CheckThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void searchesAtStartAndSyncsDeviceTimeOnceADay();
    void scheduledRestartEndsTheEventLoopOnce();

private:
    std::unique_ptr<QTemporaryDir> m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
};

void CheckThreadTest::init()
{
    m_programDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_programDir->isValid());
    overrideProgramDir(m_programDir->path());
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(2, 1));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    g_rebootDay = 0;
    g_rebootTime = 0;
    g_deviceTimeRevise = 0;
    g_deviceTimeReviseTime = 0;
    CClient::Instance();
}

void CheckThreadTest::cleanup()
{
    CClient::Uninstance();
    m_env.reset();
    m_sim.reset();
    overrideProgramDir(QString());
    m_programDir.reset();
}

void CheckThreadTest::searchesAtStartAndSyncsDeviceTimeOnceADay()
{
    CClient* client = CClient::Instance();
    const QDateTime start(QDate(2026, 12, 7), QTime(10, 0));
    TestClock clock(start);
    CCheckThread thread(client, std::ref(clock), kTestPeriodMs);
    thread.setRunning(true);
    thread.start();

    // The search the thread asked for fills the LAN model on the GUI thread.
    QTRY_COMPARE_WITH_TIMEOUT(client->lanModel()->rowCount(), 2, 30000);
    QCOMPARE(client->addLanDevices(-1), 1);
    QCOMPARE(client->deviceModel()->rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        QTRY_COMPARE_WITH_TIMEOUT(client->deviceModel()->item(row, CClient::DevStatus)->text(),
                                  QStringLiteral("Logined"), 30000);

    QueuedSignalSpy timeSet(client, &CClient::deviceUpgradeSysTime); // the network thread's
    g_deviceTimeReviseTime = minuteOfDay(start) + 60;
    g_deviceTimeRevise = 1;
    QVERIFY(clock.waitForChecks(3));
    QCOMPARE(timeSet.count(), 0); // not the synchronisation minute yet

    clock.set(start.addSecs(60));
    QTRY_COMPARE_WITH_TIMEOUT(timeSet.count(), 2, 30000);
    QVERIFY(clock.waitForChecks(5)); // the same minute seen again and again
    clock.set(start.addSecs(100));
    QVERIFY(clock.waitForChecks(5));
    QTest::qWait(200); // answers of a second request would have come by now
    QCOMPARE(timeSet.count(), 2);
    for (const QList<QVariant>& answer : timeSet)
        QCOMPARE(answer.at(0).toInt(), 1); // each device answered: set

    clock.set(start.addDays(1).addSecs(60));
    QTRY_COMPARE_WITH_TIMEOUT(timeSet.count(), 4, 30000);

    thread.setRunning(false);
    thread.wait();
}

void CheckThreadTest::scheduledRestartEndsTheEventLoopOnce()
{
    CClient* client = CClient::Instance();
    const QDateTime start(QDate(2026, 12, 7), QTime(10, 0, 30));
    TestClock clock(start);
    g_rebootDay = 1; // Mondays; the 7th is one
    g_rebootTime = minuteOfDay(start) + 60;
    CCheckThread thread(client, std::ref(clock), kTestPeriodMs);
    thread.setRunning(true);
    thread.start();

    QVERIFY(clock.waitForChecks(3));
    QCOMPARE(runEventLoop(300), -1); // before the restart minute
    clock.set(start.addSecs(45));    // 10:01:15
    QCOMPARE(runEventLoop(10000), kRestartExitCode);

    QSettings settings(m_programDir->filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Login/AutoLoginTemp")).toInt(), 1);
    auto restartEntries = [] { return operationLogSinceStart(LogCode::ClientRestart).size(); };
    QCOMPARE(restartEntries(), 1);

    // The thread goes on until it is stopped; the rest of the minute asks nothing more.
    QVERIFY(clock.waitForChecks(5));
    QCOMPARE(runEventLoop(300), -1);
    QCOMPARE(restartEntries(), 1);

    thread.setRunning(false);
    thread.wait();
}

QTEST_MAIN(CheckThreadTest)
#include "tst_checkthread.moc"
