#include "core/ReaderThread.h"

ReaderThread::ReaderThread(QObject* parent) : QThread(parent) {}

ReaderThread::~ReaderThread()
{
    // Derived classes stop themselves first (their run() uses their members); this is
    // the last guard.
    stopReading();
}

void ReaderThread::startReading()
{
    if (isRunning())
        return;
    m_running = true;
    start(QThread::InheritPriority);
}

void ReaderThread::stopReading()
{
    {
        QMutexLocker locker(&m_mutex);
        m_running = false;
        m_wake.wakeAll();
    }
    wait();
}

bool ReaderThread::pause(int ms)
{
    QMutexLocker locker(&m_mutex);
    if (m_running && ms > 0)
        m_wake.wait(&m_mutex, static_cast<unsigned long>(ms));
    return m_running;
}

#include "moc_ReaderThread.cpp"
