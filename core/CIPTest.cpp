#include "CIPTest.h"

#include "telvo/TelvoClient.h"

#include <QMutexLocker>

namespace {
CIPTest* g_ipTest = nullptr;
}

CIPTest* CIPTest::instance()
{
    if (!g_ipTest)
        g_ipTest = new CIPTest;
    return g_ipTest;
}

void CIPTest::destroyInstance()
{
    delete g_ipTest;
    g_ipTest = nullptr;
}

CIPTest::CIPTest()
{
    setObjectName(QStringLiteral("CIPTest"));
}

CIPTest::~CIPTest()
{
    stopTest();
}

void CIPTest::addAddress(const QString& address, const QString& rowKey)
{
    QMutexLocker lock(&m_mutex);
    m_queue.insert(address, rowKey);
}

void CIPTest::clearQueue()
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

int CIPTest::queuedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

void CIPTest::startTest()
{
    {
        QMutexLocker lock(&m_mutex);
        // Still in its loop: the thread looks at the queue under this mutex before it
        // leaves, so it will find what was just added.
        if (m_running.load())
            return;
        m_running.store(true);
    }
    // The thread may be between leaving its loop and ending: let it end, then start
    // it again, so that nothing queued meanwhile is left untested.
    if (isRunning())
        wait();
    start(QThread::InheritPriority);
}

void CIPTest::stopTest()
{
    m_running.store(false);
    wait();
}

bool CIPTest::takeFirst(QString* address, QString* rowKey)
{
    QMutexLocker lock(&m_mutex);
    if (!m_running.load() || m_queue.isEmpty()) {
        m_running.store(false);
        return false;
    }
    auto first = m_queue.begin();
    *address = first.key();
    *rowKey = first.value();
    // Taken out now: an address added again while it is being tested is tested again.
    m_queue.erase(first);
    return true;
}

void CIPTest::run()
{
    QString address;
    QString rowKey;
    while (takeFirst(&address, &rowKey)) {
        const int delay = Telvo_Client_TestIP(address.toLatin1().constData());
        emit IPDelay(delay, address, rowKey);
    }
}

#include "moc_CIPTest.cpp"
