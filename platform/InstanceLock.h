#pragma once

#include <QByteArray>
#include <QString>

namespace kova::platform {

// A name only one process on the machine can hold at a time, and which the system
// lets go of at any end of that process: a normal exit, a crash, a kill, or the end
// of the desktop session. It is an abstract local socket bound under the name; it has
// no file, so it belongs to no account and leaves nothing behind.
class InstanceLock
{
public:
    enum class State {
        Taken,         // this lock now holds the name
        HeldElsewhere, // a running process holds it (or another lock of this process)
        Unavailable    // the system refused for another reason; nothing is known
    };

    explicit InstanceLock(const QString& name);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State take();
    void release();

private:
    QByteArray m_address;
    int m_socket = -1;
};

} // namespace kova::platform
