#pragma once

// Turns SIGINT, SIGTERM and SIGHUP into a quit of the event loop, so that a program
// ended from the terminal or by its caller still ends as it normally does: its
// destructors run, the processes it started are stopped and its temporary folders are
// removed. The signals come as TerminationRequests; the quit happens on the thread
// that made the object, in its event loop.
//
// Make one right after the application object, before anything that needs cleaning
// up: a signal that comes before the event loop runs ends the loop as soon as it
// starts. The default handlers come back when the object goes, so a second signal
// during the clean-up ends the program at once.

#include <QObject>

#include <functional>

namespace kova::platform {

class TerminationRequests;

class QuitOnSignal : public QObject
{
public:
    // onSignal runs in the event loop when a signal came; by default it quits the
    // application's event loop (every nested one with it).
    explicit QuitOnSignal(std::function<void()> onSignal = {}, QObject* parent = nullptr);

    // Whether a signal came (for loops that do not run the event loop).
    static bool signalled();
    // The last signal that came, 0 when none did.
    static int lastSignal();

private:
    TerminationRequests* m_requests;
};

} // namespace kova::platform
