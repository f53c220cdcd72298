/*
 * Gathers hits under a mutex and passes them to the handler in batches, through queued calls of
 * deliver. m_deliveryPosted is set while such a call is waiting, so a burst of add calls posts a
 * single event.
 */
#include "LanHitQueue.h"

#include <QMetaObject>
#include <QMutexLocker>

LanHitQueue::LanHitQueue(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
}

void LanHitQueue::add(const Telvo_LanDeviceInfo& record, const QString& orderText)
{
    QMutexLocker lock(&m_mutex);
    m_pending.append(Hit{record, orderText});
    if (m_deliveryPosted)
        return;
    m_deliveryPosted = true;
    QMetaObject::invokeMethod(this, &LanHitQueue::deliver, Qt::QueuedConnection);
}

void LanHitQueue::clear()
{
    QMutexLocker lock(&m_mutex);
    // The flag stays: a delivery already posted still runs, finds nothing and resets it.
    m_pending.clear();
}

void LanHitQueue::deliver()
{
    QVector<Hit> batch;
    {
        QMutexLocker lock(&m_mutex);
        // 300 waiting hits go out as 128, 128 and 44.
        const int n = qMin(kHitsPerTurn, m_pending.size());
        batch = m_pending.mid(0, n);
        m_pending.remove(0, n);
        // What is left goes in a later turn: other events come first.
        m_deliveryPosted = !m_pending.isEmpty();
        if (m_deliveryPosted)
            QMetaObject::invokeMethod(this, &LanHitQueue::deliver, Qt::QueuedConnection);
    }
    // Called with the mutex released, so add is not held up meanwhile and the handler may itself
    // call clear.
    if (!batch.isEmpty())
        m_handler(batch);
}

#include "moc_LanHitQueue.cpp"
