#pragma once

#include "platform/InstanceLock.h"

#include <QSharedMemory>
#include <QString>
#include <QSystemSemaphore>

#include <memory>

namespace kova::platform {

// Keeps a program to one running instance on the machine: a system semaphore orders
// the check of instances started at the same moment, and a one-byte shared memory
// segment marks the instance that runs.
//
// On this platform a segment outlives a process that was killed. Before creating the
// segment the guard attaches to a segment that is already there and detaches again:
// the system removes a segment when its last user detaches, so a segment that nobody
// holds any more goes away, while one that a running instance holds stays. A create
// refused for a segment that is there looks once more, as the segment may be a killed
// instance's that answers to a key file made anew.
//
// Only the account that made a segment can attach to it or drop it, so a segment left
// by another account's instance would keep every other account out until the machine
// restarts. An instance lock, which the system lets go of at any end of its holder,
// says whether an instance still runs: while one holds it no other instance starts,
// and when nothing holds it a segment this account cannot reach is taken as left over.
class SingleInstanceGuard
{
public:
    // The names are used as they are given (callers pass them through
    // systemObjectName()).
    SingleInstanceGuard(const QString& semaphoreKey, const QString& sharedMemoryKey);
    ~SingleInstanceGuard();

    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Takes the semaphore, creates the segment and releases the semaphore again (with a
    // count of 2, as both programs have always done). Returns true when this process
    // now holds the segment, false when another instance holds it.
    bool tryAcquire();

    bool isHolder() const { return m_holder; }

    // Lets go of the segment and the semaphore; the next start can take them.
    void release();

private:
    void dropStaleSegment();
    // Drops a stale segment, then creates the segment; true when this guard holds it.
    bool createSegment();

    QString m_semaphoreKey;
    QString m_sharedMemoryKey;
    std::unique_ptr<QSystemSemaphore> m_semaphore;
    std::unique_ptr<QSharedMemory> m_sharedMemory;
    InstanceLock m_instanceLock;
    // The last look found a segment it could not attach to.
    bool m_segmentOfAnotherAccount = false;
    bool m_holder = false;
};

} // namespace kova::platform
