// RestartKova: waits for the main program to end and starts it again.
//
// It runs without an application object or event loop, reads only Login/ClientStatus
// from the Config.ini beside it, and never stops or signals the main program.

#include "platform/ProgramNames.h"
#include "platform/ProgramPaths.h"
#include "restart/RestartWait.h"

#include <QtGlobal>

using namespace kova::platform;

namespace {

// Tests shorten the wait; the default is a minute.
std::chrono::milliseconds waitLimitFromEnvironment()
{
    bool valid = false;
    const qlonglong limit = qEnvironmentVariable("KOVA_RESTART_WAIT_LIMIT_MS").toLongLong(&valid);
    if (valid && limit >= 0)
        return std::chrono::milliseconds(limit);
    return std::chrono::seconds(60);
}

// The file name of the main program, searched and started. Tests name their stand-in
// for it through KOVA_RESTART_MAIN_PROGRAM so that no other program on the machine
// disturbs them; a name that is not a plain file name is not taken.
QString mainProgramNameFromEnvironment()
{
    const QString name = qEnvironmentVariable("KOVA_RESTART_MAIN_PROGRAM");
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return programFileName(QString::fromLatin1(kMainProgramWindowsName));
    return name;
}

} // namespace

int main(int, char**)
{
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss.zzz} %{message}"));

    RestartWait wait;
    wait.programDir = executableDir();
    wait.mainProgramName = mainProgramNameFromEnvironment();
    wait.guardName = systemObjectName(QString::fromLatin1(kRestartGuardName));
    wait.waitLimit = waitLimitFromEnvironment();
    wait.run();
    return 0;
}
