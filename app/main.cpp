// KOVA: start-up, single instance, exit and restart.

#include "app/AppLogging.h"
#include "app/SecondStart.h"
#include "app/StartUp.h"
#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CLoginDlg.h"
#include "mainframe/CMainFrame.h"
#include "platform/CrashFilter.h"
#include "platform/CrashFilterLock.h"
#include "platform/InstanceChannel.h"
#include "platform/KeyboardLock.h"
#include "platform/PrivateFiles.h"
#include "platform/ProgramNames.h"
#include "platform/SingleInstanceGuard.h"
#include "platform/TerminationRequests.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QDebug>

#include <memory>

using telvo::LogCode;

using namespace kova::platform;

namespace {
// Lets go of the single-instance guard, then of the server that second starts ask: a
// start in between either finds the window or runs by itself.
void leaveInstance(SingleInstanceGuard& guard, InstanceServer& server)
{
    guard.release();
    server.stop();
}

// Without its stores nothing can be done, not even a login: says which file, and ends
// without touching it. The exit code.
int endWithoutLibrary(SingleInstanceGuard& guard, InstanceServer& server)
{
    const QString path = CClient::Instance()->libraryUnopenedPath();
    qCWarning(lcApp).noquote() << "The device library cannot start:" << path;
    // Waits for OK (or for the program to be asked to end).
    libraryNotStartedBox(path)->exec();
    CClient::Uninstance();
    leaveInstance(guard, server);
    return kLibraryNotStartedExitCode;
}
} // namespace

int main(int argc, char** argv)
{
    // Settings, stores, records and pictures are the user's alone.
    keepNewFilesPrivate();
    // Every diagnostic line starts with the time.
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{message}"));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kMainApplicationName));

    // A stop asked by the system ends the program the way a close does: recording
    // stopped and its files entered, settings written. Until the main window is there
    // it ends the login (or, before any window, the first event loop).
    std::unique_ptr<CMainFrame> mainWindow;
    TerminationRequests termination;
    QObject::connect(&termination, &TerminationRequests::requested, &app,
                     [&mainWindow](int signalNumber) {
                         qCInfo(lcApp).noquote() << "Ending on signal" << signalNumber;
                         if (mainWindow)
                             mainWindow->endForSystem();
                         else
                             QCoreApplication::exit(kEndedBySystemExitCode);
                     });

    KeyboardLockFilter keyboardLock;
    app.installEventFilter(&keyboardLock);

    CrashFilter::install(kMainApplicationName);
    CrashFilter::lock();

    const QString dir = QCoreApplication::applicationDirPath();
    loadGlobalSettings();
    QCoreApplication::addLibraryPath(dir + QStringLiteral("/plugins"));
    Translators translators(dir, g_language);

    SingleInstanceGuard guard(systemObjectName(QString::fromLatin1(kMainGuardName)));
    if (!guard.tryAcquire() && !takesGuardFromEndingInstance(guard))
        return handleSecondStart(dir);

    setClientStatus(ClientStarted);
    // Second starts find the main window and ask to raise it through this server.
    InstanceServer instanceServer(systemObjectName(QString::fromLatin1(kMainInstanceSocketName)));
    instanceServer.start();

    applyStyleSheet();
    installSkinDirectory();

    // The toast is a GUI-thread widget; it exists before any other thread can post to it.
    FancyMessageBox::instance();

    // The client facade opens the device library before the status says "logging in".
    if (!CClient::Instance()->libraryStarted())
        return endWithoutLibrary(guard, instanceServer);
    setClientStatus(ClientLoggingIn);

    // A first login: anyone may log in. Automatic when the saved user may be; the
    // dialog otherwise, or when that fails (with the saved name and password in it).
    auto login = std::make_unique<CLoginDlg>();
    login->setIdentifyMode(true);
    const bool loggedIn = login->logInAutomatically() || login->exec() == QDialog::Accepted;
    if (!loggedIn) {
        qCDebug(lcApp).noquote() << "before CClient::Uninstance() ";
        CClient::Uninstance();
        qCDebug(lcApp).noquote() << "after CClient::Uninstance() ";
        login.reset();
        leaveInstance(guard, instanceServer);
        return 0;
    }
    qCInfo(lcApp).noquote() << "Logged in as" << g_currentUser;
    makeSettingsPrivate();

    CClient::Instance()->loadStartupData();
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::ClientLogin, 1);
    setClientStatus(ClientRunning);

    mainWindow = std::make_unique<CMainFrame>();
    QObject::connect(&instanceServer, &InstanceServer::raiseRequested, mainWindow.get(),
                     [window = mainWindow.get()] { raiseMainWindow(window); });
    if (g_testMode == kTestModeWindowed)
        mainWindow->show();
    else
        showFullScreenCovering(mainWindow.get());
    instanceServer.setMainWindowPresent(true);

    const int exitCode = QApplication::exec();
    setClientStatus(ClientEnded);

    const int result = finishRun(exitCode, mainWindow.get());

    mainWindow.reset();
    login.reset();
    leaveInstance(guard, instanceServer);
    return result;
}
