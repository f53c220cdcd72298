#include "WindowManagerRun.h"

#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

QString openboxProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("openbox"));
}

} // namespace

WindowManagerRun::~WindowManagerRun()
{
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
    // The manager runs once it frames a new window.
    QWidget probe;
    probe.setGeometry(100, 100, 200, 100);
    probe.show();
    const bool framed =
        QTest::qWaitFor([&probe] { return !probe.windowHandle()->frameMargins().isNull(); }, 15000);
    probe.hide();
    if (!framed)
        m_error = QStringLiteral("openbox framed no window within 15 s");
    return framed;
}
