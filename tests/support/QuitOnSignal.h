// Turns SIGINT, SIGTERM and SIGHUP into a quit of the event loop, so that a
// harness or benchmark ended from the terminal still runs its destructors:
// its emulator is stopped and its temporary folders are removed. The signal
// handler only writes a byte to a pipe; the quit happens on the GUI thread.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class QuitOnSignal : public QObject
{
public:
    // onSignal runs on the GUI thread when a signal came; by default it quits
    // the application's event loop.
    explicit QuitOnSignal(std::function<void()> onSignal = {}, QObject* parent = nullptr);
    ~QuitOnSignal() override;

    // Whether a signal came (for loops that do not run the event loop).
    static bool signalled();

private:
    void onReadable();

    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
