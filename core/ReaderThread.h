#pragma once

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

// A worker thread that loops until told to stop. Its pauses wake at once when it is
// stopped, so stopReading() returns within one loop step's work, not after a sleep.
// It touches no widget: it reports through its own signals, which reach receivers in
// the GUI thread queued.
class ReaderThread : public QThread
{
    Q_OBJECT
public:
    explicit ReaderThread(QObject* parent = nullptr);
    // Stops and waits for the thread.
    ~ReaderThread() override;

    // Sets the running flag and starts the thread at the caller's priority.
    void startReading();
    // Clears the running flag, wakes the thread and waits for it to end.
    void stopReading();
    bool isReading() const { return m_running.load(); }

protected:
    // Sleeps up to `ms` milliseconds; false when the reader was stopped meanwhile.
    bool pause(int ms);

private:
    std::atomic<bool> m_running{false};
    QMutex m_mutex;
    QWaitCondition m_wake;
};
