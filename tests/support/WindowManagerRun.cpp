#include "WindowManagerRun.h"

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
    // The manager runs once it frames a new window. Its first start on a machine
    // builds the font caches, which takes long on a busy machine.
    QWidget probe;
    probe.setGeometry(100, 100, 200, 100);
    probe.show();
    const bool framed =
        QTest::qWaitFor([&probe] { return !probe.windowHandle()->frameMargins().isNull(); }, 60000);
    probe.hide();
    if (!framed)
        m_error = QStringLiteral("openbox framed no window within 60 s");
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
