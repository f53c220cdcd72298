// Stands in for KOVA in the RestartKova tests (the test names it "KOVA"): notes each
// start with its process id and arguments in standin.log beside it, then runs until a
// file standin.stop appears there.

#include "platform/ProgramPaths.h"

#include <QDateTime>
#include <QFile>
#include <QThread>

#include <unistd.h>

int main(int argc, char** argv)
{
    const QString dir = kova::platform::executableDir();
    QByteArray line = "started " + QByteArray::number(::getpid());
    for (int i = 1; i < argc; ++i)
        line += ' ' + QByteArray(argv[i]);
    QFile log(dir + QStringLiteral("/standin.log"));
    if (!log.open(QIODevice::Append))
        return 1;
    log.write(line + '\n');
    log.close();

    const qint64 giveUpAt = QDateTime::currentMSecsSinceEpoch() + 300000;
    while (!QFile::exists(dir + QStringLiteral("/standin.stop")) &&
           QDateTime::currentMSecsSinceEpoch() < giveUpAt)
        QThread::msleep(20);
    return 0;
}
