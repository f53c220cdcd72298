/*
 * Decides and carries out what a start does when another instance holds the guard. The caller
 * first tries takesGuardFromEndingInstance, which may still win the guard; if that returns false,
 * handleSecondStart looks for the main window through the instance socket, reads the client status
 * and has secondStartAction turn both into one action. That mapping has no side effects of its
 * own.
 */
#include "app/SecondStart.h"

#include "app/AppLogging.h"
#include "app/StartUp.h"
#include "core/Settings.h"
#include "platform/InstanceChannel.h"
#include "platform/ProgramNames.h"
#include "platform/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QThread>

SecondStartAction secondStartAction(bool mainWindowFound, int clientStatus)
{
    // Without a window the status is ignored, so the -1 that handleSecondStart passes in that case
    // never reaches the switch.
    if (!mainWindowFound)
        return SecondStartAction::ShowRunningMessage;
    switch (clientStatus) {
    case ClientStarted:
        return SecondStartAction::ShowRunningMessage;
    case ClientRunning:
        return SecondStartAction::RaiseWindow;
    case ClientEnded:
        return SecondStartAction::StartRestartHelper;
    case ClientLoggingIn:
    // A status this switch does not know counts as logging in: the running instance is left alone.
    default:
        return SecondStartAction::Nothing;
    }
}

namespace {

// How long a start waits for an ending instance to let go of the guard.
constexpr int kEndingInstanceWaitMs = 3000;
constexpr int kGuardRetryMs = 50;

QString mainInstanceSocketName()
{
    using namespace kova::platform;
    return systemObjectName(QString::fromLatin1(kMainInstanceSocketName));
}

} // namespace

bool takesGuardFromEndingInstance(kova::platform::SingleInstanceGuard& guard)
{
    using namespace kova::platform;
    if (clientStatus() != ClientEnded || RunningInstance::findMainWindow(mainInstanceSocketName()))
        return false;
    qCInfo(lcApp) << "Second start: waiting for the ending instance to let go";
    QElapsedTimer waited;
    waited.start();
    // The guard is tried before the clock is read, so at least one attempt is made. With 50 ms
    // between tries, 3000 ms allow about 60 of them, and the calling thread is blocked meanwhile.
    do {
        if (guard.tryAcquire()) {
            qCInfo(lcApp) << "Second start: the ending instance let go; starting";
            return true;
        }
        QThread::msleep(kGuardRetryMs);
    } while (waited.elapsed() < kEndingInstanceWaitMs);
    return false;
}

int handleSecondStart(const QString& dir)
{
    using namespace kova::platform;
    const QString socketName = mainInstanceSocketName();
    const bool mainWindowFound = RunningInstance::findMainWindow(socketName);
    const int status = mainWindowFound ? clientStatus() : -1;

    switch (secondStartAction(mainWindowFound, status)) {
    case SecondStartAction::ShowRunningMessage: {
        const QString text =
            QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                        QCoreApplication::translate("SecondStart", "is runnig"));
        qCInfo(lcApp).noquote() << "Second start:" << text;
        QMessageBox::information(nullptr, QString(), text, QMessageBox::Ok);
        break;
    }
    case SecondStartAction::RaiseWindow:
        qCInfo(lcApp) << "Second start: raising the running main window";
        if (!RunningInstance::raiseMainWindow(socketName))
            qCWarning(lcApp) << "Second start: the running instance did not answer";
        break;
    case SecondStartAction::StartRestartHelper:
        startRestartHelper(dir);
        break;
    case SecondStartAction::Nothing:
        qCInfo(lcApp) << "Second start: the running instance is logging in";
        break;
    }
    // The result is 0 for each action, even when the running instance did not answer.
    return 0;
}
