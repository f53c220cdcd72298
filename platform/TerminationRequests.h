#pragma once

#include <QObject>

class QSocketNotifier;

namespace kova::platform {

// Requests of the system to end the program: on Linux the signals SIGTERM (a service
// stop, the end of a session), SIGINT (Ctrl+C) and SIGHUP (the terminal or session gone).
// Instead of ending the process where it stands, each becomes the signal `requested` on
// the thread of this object, from its event loop, so the program can take its normal
// way out. The signal handler itself only writes the signal's number to a pipe (an
// async-signal-safe call); a signal that comes before an event loop runs waits there.
// One object at a time; its end gives the signals their default actions back.
class TerminationRequests : public QObject
{
    Q_OBJECT

public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

    // Whether the handlers are in place.
    bool isActive() const { return m_notifier != nullptr; }
    // The last signal that came while an object was in place, 0 when none did; for
    // loops that do not run the event loop.
    static int lastSignal();

signals:
    void requested(int signalNumber);

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kova::platform
