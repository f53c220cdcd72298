#include "app/SecondStart.h"

#include "app/StartUp.h"
#include "core/Settings.h"
#include "platform/InstanceChannel.h"
#include "platform/ProgramNames.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>

SecondStartAction secondStartAction(bool mainWindowFound, int clientStatus)
{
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
    default:
        return SecondStartAction::Nothing;
    }
}

int handleSecondStart(const QString& dir)
{
    using namespace kova::platform;
    const QString socketName = systemObjectName(QString::fromLatin1(kMainInstanceSocketName));
    const bool mainWindowFound = RunningInstance::findMainWindow(socketName);
    const int status = mainWindowFound ? clientStatus() : -1;

    switch (secondStartAction(mainWindowFound, status)) {
    case SecondStartAction::ShowRunningMessage: {
        const QString text =
            QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(),
                                        QCoreApplication::translate("SecondStart", "is runnig"));
        qInfo().noquote() << "Second start:" << text;
        QMessageBox::information(nullptr, QString(), text, QMessageBox::Ok);
        break;
    }
    case SecondStartAction::RaiseWindow:
        qInfo() << "Second start: raising the running main window";
        if (!RunningInstance::raiseMainWindow(socketName))
            qWarning() << "Second start: the running instance did not answer";
        break;
    case SecondStartAction::StartRestartHelper:
        startRestartHelper(dir);
        break;
    case SecondStartAction::Nothing:
        qInfo() << "Second start: the running instance is logging in";
        break;
    }
    return 0;
}
