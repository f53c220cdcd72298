#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>

#include <atomic>

// Measures the network delay to the devices of the LAN list, one address after the
// other, off the GUI thread (Telvo_Client_TestIP blocks until its answer or deadline).
//
// The queue maps an address to the row key of its LAN row, in ascending address order,
// one entry per address (a second add replaces the row key). Every queue access holds
// the mutex. Each delay is reported by IPDelay, which reaches CClient::onNetwork queued.
class CIPTest : public QThread
{
    Q_OBJECT
public:
    // The single test thread, created on the first call (by CClient's constructor).
    static CIPTest* instance();
    // Deletes the thread object if it exists (CClient's destructor); waits for a test
    // under way to return.
    static void destroyInstance();

    ~CIPTest() override;

    // Callable from any thread.
    void addAddress(const QString& address, const QString& rowKey);
    void clearQueue();
    int queuedCount() const;
    // Starts the thread unless it runs; a test queued while the thread is finishing is
    // still run, because the thread is started again once it has ended.
    void startTest();
    // Clears the running flag and waits for the thread to end.
    void stopTest();
    bool isTesting() const { return m_running.load(); }

signals:
    void IPDelay(int delayMs, QString address, QString rowKey);

protected:
    void run() override;

private:
    CIPTest();
    bool takeFirst(QString* address, QString* rowKey);

    mutable QMutex m_mutex;
    QMap<QString, QString> m_queue;
    std::atomic<bool> m_running{false};
};
