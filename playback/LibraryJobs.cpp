/*
 * Keeps one job per source: a new start replaces the old entry, and a final report removes it.
 */
#include "LibraryJobs.h"

void LibraryJobs::started(const QString& source, int operation, const QString& target)
{
    m_jobs.insert(source, Job{operation, -2, target});
}

void LibraryJobs::reported(const QString& source, int value, const QString& target)
{
    const auto it = m_jobs.find(source);
    if (it == m_jobs.end())
        return;
    if (value == -1 || value >= 1000) {
        m_jobs.erase(it);
        return;
    }
    it->state = value;
    it->target = target;
}

const LibraryJobs::Job* LibraryJobs::find(const QString& source) const
{
    // The pointer leads into the hash, so use it before the next change to the jobs.
    const auto it = m_jobs.constFind(source);
    return it == m_jobs.constEnd() ? nullptr : &it.value();
}
