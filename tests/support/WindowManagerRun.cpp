#include "WindowManagerRun.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <csignal>

namespace {

QString openboxProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("openbox"));
}

} // namespace

WindowManagerRun::~WindowManagerRun()
{
    endStall();
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool WindowManagerRun::available()
{
    return !openboxProgram().isEmpty();
}

bool WindowManagerRun::start()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(openboxProgram(), {QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted()) {
        m_error = m_process.errorString();
        return false;
    }
    // The manager runs once it frames a new window. In full test runs a probe was
    // seen to stay unframed for a whole minute, now and then: a probe not framed
    // within a few seconds is mapped anew, which asks the manager again.
    QWidget probe;
    probe.setGeometry(100, 100, 200, 100);
    QElapsedTimer waited;
    waited.start();
    bool framed = false;
    while (!framed && waited.elapsed() < 60000) {
        probe.show();
        framed = QTest::qWaitFor(
            [&probe] { return !probe.windowHandle()->frameMargins().isNull(); }, 3000);
        probe.hide();
    }
    if (!framed)
        m_error = m_process.state() == QProcess::NotRunning
                      ? QStringLiteral("openbox ended (exit code %1) before it framed a window")
                            .arg(m_process.exitCode())
                      : QStringLiteral("openbox framed no window within 60 s");
    return framed;
}

void WindowManagerRun::stallFor(int ms)
{
    endStall();
    const auto pid = pid_t(m_process.processId());
    if (pid <= 0)
        return;
    ::kill(pid, SIGSTOP);
    m_stall = std::thread([pid, ms] {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ::kill(pid, SIGCONT);
    });
}

void WindowManagerRun::endStall()
{
    if (m_stall.joinable())
        m_stall.join();
}
