#pragma once

#include <QList>
#include <QObject>
#include <QVariant>

#include <type_traits>

// Records a signal's emissions like QSignalSpy, as a list of their arguments, but
// only ever on the thread that made it. QSignalSpy appends on the emitting thread,
// so a signal sent by a worker thread changes the list while the test reads it;
// here an emission from another thread is queued and recorded when the test's
// thread processes its events (QTRY_*, QTest::qWait).
class QueuedSignalSpy : public QList<QList<QVariant>>
{
public:
    template <typename Sender, typename Owner, typename... Args>
    QueuedSignalSpy(const Sender* sender, void (Owner::*signal)(Args...))
    {
        QObject::connect(sender, signal, &m_receiver, [this](const std::decay_t<Args>&... args) {
            append(QList<QVariant>{QVariant::fromValue(args)...});
        });
    }

private:
    // Emissions still queued when the spy goes are dropped with it.
    QObject m_receiver;
};
