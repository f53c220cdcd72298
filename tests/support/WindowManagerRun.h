// A window manager (openbox) on the test's X server, for the checks of what a user sees
// under one: it stacks, raises and focuses the program's windows as a desktop does,
// which a bare X server never does.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <thread>

class WindowManagerRun
{
public:
    WindowManagerRun() = default;
    WindowManagerRun(const WindowManagerRun&) = delete;
    WindowManagerRun& operator=(const WindowManagerRun&) = delete;
    // Ends the manager; the program's windows stay, unmanaged.
    ~WindowManagerRun();

    // Whether openbox is installed (scripts/setup-debian.sh installs it).
    static bool available();
    // Starts openbox with a home folder of its own and waits until it frames a new
    // window; false, with errorString(), when it did not.
    bool start();
    QString errorString() const { return m_error; }
    // Holds the manager still for ms milliseconds from now, as on a busy desktop: it
    // handles nothing of what happens meanwhile until then. Returns at once.
    void stallFor(int ms);

private:
    void endStall();

    QTemporaryDir m_home;
    QProcess m_process;
    QString m_error;
    std::thread m_stall;
};
