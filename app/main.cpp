// KOVA: start-up, single instance, exit and restart.

#include "app/SecondStart.h"
#include "app/StandInLoginStep.h"
#include "app/StandInMainWindow.h"
#include "app/StartUp.h"
#include "core/FancyMessageBox.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "platform/CrashFilter.h"
#include "platform/InstanceChannel.h"
#include "platform/KeyboardLock.h"
#include "platform/ProgramNames.h"
#include "platform/SingleInstanceGuard.h"

#include <QApplication>
#include <QDebug>

#include <memory>

using namespace kova::platform;

int main(int argc, char** argv)
{
    // Every diagnostic line starts with the time.
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{message}"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kMainApplicationName));

    KeyboardLockFilter keyboardLock;
    app.installEventFilter(&keyboardLock);

    CrashFilter::install(kMainApplicationName);
    CrashFilter::lock();

    const QString dir = QCoreApplication::applicationDirPath();
    loadGlobalSettings();
    QCoreApplication::addLibraryPath(dir + QStringLiteral("/plugins"));
    Translators translators(dir, g_language);

    SingleInstanceGuard guard(systemObjectName(QCoreApplication::applicationName()),
                              systemObjectName(QString::fromLatin1(kMainSharedMemoryName)));
    if (!guard.tryAcquire())
        return handleSecondStart(dir);

    setClientStatus(ClientStarted);
    // Second starts find the main window and ask to raise it through this server.
    InstanceServer instanceServer(systemObjectName(QString::fromLatin1(kMainInstanceSocketName)));
    instanceServer.start();

    applyStyleSheet(app);

    // The toast is a GUI-thread widget; it exists before any other thread can post to it.
    FancyMessageBox::instance();

    // The client facade goes here: CClient::Instance() opens the device library (and
    // builds the tables its event callback reads) before the status says "logging in".
    setClientStatus(ClientLoggingIn);

    // The login dialog replaces this stand-in (identify mode, automatic login, exec).
    StandInLoginStep login;
    if (!login.logIn()) {
        qDebug().noquote() << "before CClient::Uninstance() ";
        // CClient::Uninstance() goes here.
        qDebug().noquote() << "after CClient::Uninstance() ";
        guard.release();
        instanceServer.stop();
        return 0;
    }

    // CClient::Instance()->loadStartupData() and the "Login to this client" entry of the
    // operation log go here.
    setClientStatus(ClientRunning);

    // The main window replaces this stand-in.
    auto mainWindow = std::make_unique<StandInMainWindow>();
    QObject::connect(&instanceServer, &InstanceServer::raiseRequested, mainWindow.get(),
                     [window = mainWindow.get()] { raiseMainWindow(window); });
    if (g_testMode == kTestModeWindowed)
        mainWindow->show();
    else
        mainWindow->showFullScreen();
    instanceServer.setMainWindowPresent(true);

    const int exitCode = QApplication::exec();
    setClientStatus(ClientEnded);

    if (exitCode == kRestartExitCode) {
        // The main window's reader threads, the schedule thread and CClient are stopped
        // here (CClient::Uninstance ends the device library) before the new start.
        restartProgram();
    } else if (localShutdown()) {
        shutdownComputer();
    }

    mainWindow.reset();
    // Let go of the guard before the server, so a start in between either finds the
    // window or runs by itself.
    guard.release();
    instanceServer.stop();
    return exitCode == kRestartExitCode ? kRestartExitCode : 0;
}
