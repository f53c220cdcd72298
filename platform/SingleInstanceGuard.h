#pragma once

#include <QString>

namespace kova::platform {

// Keeps a program to one running instance per user: the instance that runs holds a lock
// on a file named after the guard in the user's runtime folder (UserRuntimeFolder).
//
// The system lets go of the lock at any end of its holder (a normal exit, a crash, a
// kill, the end of the desktop session), so nothing a killed instance leaves blocks the
// next start. The folder is the user's alone: another account's instance holds a lock
// of its own, in a folder of its own, and can neither take nor hold this user's.
class SingleInstanceGuard
{
public:
    // The name is used as it is given (callers pass it through systemObjectName()).
    explicit SingleInstanceGuard(const QString& name);
    ~SingleInstanceGuard();

    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // Returns true when this guard now holds the lock, false when another instance of
    // this user holds it. Without a runtime folder (no home folder either) nothing can
    // keep instances apart: the start goes on, and says so.
    bool tryAcquire();

    bool isHolder() const { return m_holder; }

    // Lets go of the lock; the next start can take it.
    void release();

private:
    QString m_name;
    int m_lock = -1;
    bool m_holder = false;
};

} // namespace kova::platform
