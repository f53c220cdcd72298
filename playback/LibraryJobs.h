#pragma once

#include <QHash>
#include <QString>

// The library's backups and conversions that the record list started, by their source.
// The list's rows go whenever it is filled again while the jobs go on: a new row of a
// source that has a job takes the job's operation, state and target back from here.
// A job leaves when it is done, has failed or was cancelled.
class LibraryJobs
{
public:
    struct Job
    {
        int operation = 0; // the button that started it
        int state = -2;    // the last report: -2 waiting, 1 to 999 per mille
        QString target;
    };

    void started(const QString& source, int operation, const QString& target);
    // A report of the library (2/12) about any source; only the list's own jobs are kept.
    void reported(const QString& source, int value, const QString& target);
    void cancelled(const QString& source) { m_jobs.remove(source); }
    // Null when the source has no job of the list's.
    const Job* find(const QString& source) const;

private:
    QHash<QString, Job> m_jobs;
};
