#include "restart/RestartWait.h"

#include "platform/PlainFile.h"
#include "platform/ProcessLookup.h"
#include "platform/SingleInstanceGuard.h"
#include "restart/RestartLogging.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QThread>

RestartWait::Outcome RestartWait::run() const
{
    // A settings file that may not be used (a FIFO would hold the helper for good) reads
    // as one without the key.
    const QString file = programDir + QStringLiteral("/Config.ini");
    const QSettings settings(kova::platform::isOwnPlainFileOrMissing(file) ? file : QString(),
                             QSettings::IniFormat);
    const int status = settings.value(QStringLiteral("Login/ClientStatus"), 0).toInt();
    // 1: the main program is logging in, 2: it runs. Neither needs a restart.
    if (status == 1 || status == 2)
        return Outcome::MainProgramActive;

    kova::platform::SingleInstanceGuard guard(guardName);
    if (!guard.tryAcquire())
        return Outcome::AnotherHelperWaits;

    // A monotonic clock: a change of the system time neither cuts the wait short nor
    // makes it endless.
    QElapsedTimer waited;
    waited.start();
    const QString program = programDir + QLatin1Char('/') + mainProgramName;
    while (kova::platform::findProcessByName(mainProgramName) != 0) {
        if (waited.elapsed() > waitLimit.count())
            return Outcome::GaveUp;
        QThread::msleep(static_cast<unsigned long>(pollInterval.count()));
    }
    qCDebug(lcRestart).noquote() << "Restart :" << program;
    return QProcess::startDetached(program, {program}) ? Outcome::Started : Outcome::StartFailed;
}
