#include "platform/SingleInstanceGuard.h"

#include "platform/PlatformLogging.h"

#include <QDebug>

namespace kova::platform {

SingleInstanceGuard::SingleInstanceGuard(const QString& semaphoreKey,
                                         const QString& sharedMemoryKey)
    : m_semaphoreKey(semaphoreKey), m_sharedMemoryKey(sharedMemoryKey),
      m_instanceLock(semaphoreKey + QLatin1Char('\n') + sharedMemoryKey)
{
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    release();
}

bool SingleInstanceGuard::tryAcquire()
{
    if (m_holder)
        return true;

    m_semaphore = std::make_unique<QSystemSemaphore>(m_semaphoreKey, 1, QSystemSemaphore::Open);
    const bool semaphoreTaken = m_semaphore->acquire();
    if (!semaphoreTaken)
        qCWarning(lcPlatform) << "Single instance: semaphore" << m_semaphoreKey
                              << "unavailable:" << m_semaphore->errorString();

    const InstanceLock::State lock = m_instanceLock.take();
    if (lock != InstanceLock::State::HeldElsewhere) {
        m_holder = createSegment();
        if (!m_holder && m_sharedMemory->error() == QSharedMemory::AlreadyExists) {
            // The segment's key comes from its key file's inode. A killed instance's
            // segment whose key file was deleted (a cleaned temporary folder) is found by
            // no look before the create, which makes the key file anew; a new file can
            // take the old one's inode and so the old segment's key. Now that the file is
            // there, a stale segment can be dropped and the create tried once more.
            m_holder = createSegment();
        }
        if (!m_holder && lock == InstanceLock::State::Taken && m_segmentOfAnotherAccount) {
            // Only the account that made a segment can drop it. Nothing running holds the
            // lock, so the instance that made this one has ended (a crash, a kill, the end
            // of its desktop session).
            qCInfo(lcPlatform) << "Single instance: the segment" << m_sharedMemoryKey
                               << "was left by another account's instance that has ended";
            m_holder = true;
        }
        if (!m_holder && m_sharedMemory->error() != QSharedMemory::AlreadyExists)
            qCWarning(lcPlatform) << "Single instance: shared memory" << m_sharedMemoryKey
                                  << "unavailable:" << m_sharedMemory->errorString();
    }
    if (!m_holder)
        m_instanceLock.release();

    if (semaphoreTaken)
        m_semaphore->release(2);
    return m_holder;
}

bool SingleInstanceGuard::createSegment()
{
    dropStaleSegment();
    m_sharedMemory = std::make_unique<QSharedMemory>(m_sharedMemoryKey);
    return m_sharedMemory->create(1, QSharedMemory::ReadWrite);
}

void SingleInstanceGuard::dropStaleSegment()
{
    // Runs under the semaphore. Attaching adds a user to the segment, detaching
    // removes it; when no running instance holds the segment, the detach leaves it
    // without users and the system removes it.
    QSharedMemory probe(m_sharedMemoryKey);
    m_segmentOfAnotherAccount = false;
    if (probe.attach(QSharedMemory::ReadOnly))
        probe.detach();
    else
        m_segmentOfAnotherAccount = probe.error() != QSharedMemory::NotFound;
}

void SingleInstanceGuard::release()
{
    if (m_sharedMemory) {
        if (m_sharedMemory->isAttached())
            m_sharedMemory->detach();
        m_sharedMemory.reset();
    }
    m_instanceLock.release();
    m_semaphore.reset();
    m_holder = false;
}

} // namespace kova::platform
