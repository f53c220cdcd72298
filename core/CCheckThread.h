#pragma once

#include "core/CheckSchedule.h"

#include <QDateTime>
#include <QThread>

#include <atomic>
#include <functional>

class CClient;

// The schedule thread: runs while the main window is open. When it starts it asks for
// one search of devices on the local network; then, twice a second, it checks the
// scheduled restart of the client (exit code 774) and the daily synchronisation of
// the devices' clocks (see CheckSchedule).
//
// The thread only decides. What it does goes to CClient's thread (the GUI thread) as
// queued calls, so no model, widget or settings mirror of the GUI is touched from
// here: the LAN search empties the LAN model, the restart writes the settings file and
// the operation log and ends the event loop.
class CCheckThread : public QThread
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int kLanSearchTimeoutMs = 6000;
    static constexpr int kCheckPeriodMs = 500;

    // Made on the GUI thread, with the CClient that receives the thread's requests.
    // The clock and the period may be replaced for tests.
    explicit CCheckThread(CClient* client, Clock clock = &QDateTime::currentDateTime,
                          int periodMs = kCheckPeriodMs);
    // Stops the loop and waits for the thread.
    ~CCheckThread() override;

    void setRunning(bool running) { m_running = running; }

protected:
    void run() override;

private:
    void checkOnce(CheckSchedule& schedule);
    // Everything the thread decides is done on CClient's (the GUI) thread.
    void runOnClientThread(std::function<void(CClient*)> action);
    void requestLanSearch();
    void requestRestart();
    void requestDeviceTimeSync();

    CClient* m_client = nullptr;
    Clock m_clock;
    int m_periodMs = kCheckPeriodMs;
    QDateTime m_started;
    std::atomic<bool> m_running{false};
};

// The one schedule thread of the program. startCheckThread() makes and starts it when
// it does not exist (the main window's first show); stopCheckThread() stops and
// deletes it (main window closed, restart). GUI thread only.
void startCheckThread();
void stopCheckThread();
CCheckThread* checkThread();

// The current user's schedule settings into the values the thread reads: restart day
// (Local/reboot), restart time (Local/retime), time synchronisation on
// (Local/revise) and its time (Local/revisetime). Called after every login, so the
// schedules hold from the start of a run.
void loadScheduleSettings();
