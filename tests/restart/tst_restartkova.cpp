// The real RestartKova against a stand-in for KOVA, in a program directory of the test's
// own. The stand-in has a name of its own (RestartKova is told it), as the named system
// objects have keys of their own: a KOVA running elsewhere on the machine, or another
// test's, does not disturb these tests.

#include "platform/ProgramNames.h"
#include "platform/UserRuntimeFolder.h"
#include "tests/common/SpecialFiles.h"
#include "tests/common/TestProgramDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>

class tst_RestartKova : public QObject
{
    Q_OBJECT
private slots:
    void noMainProgramRunning_data();
    void noMainProgramRunning();
    void waitsForTheEndAndStartsOnceWhileASecondHelperEndsAtOnce();
    void givesUpPastItsLimit();
    void lockLeftByAKilledHelperDoesNotBlock();
    void waitsForKovaUnlessToldAnotherName_data();
    void waitsForKovaUnlessToldAnotherName();

private:
    // RestartKova and the stand-in for the main program under mainName (the test's own
    // name when empty) in dir, beside the built libraries.
    bool prepare(TestProgramDir& dir, const QString& mainName = QString());
};

namespace {

constexpr int kTimeoutMs = 60000;

// The stand-in's name in this directory: KOVA followed by the directory's own suffix.
QString mainProgramName(const TestProgramDir& dir)
{
    return QStringLiteral("KOVA") + dir.suffix();
}

// The directory's environment, with RestartKova told the stand-in's name.
QProcessEnvironment helperEnvironment(const TestProgramDir& dir)
{
    QProcessEnvironment environment = dir.environment();
    environment.insert(QStringLiteral("KOVA_RESTART_MAIN_PROGRAM"), mainProgramName(dir));
    return environment;
}

QStringList logLines(const TestProgramDir& dir)
{
    QFile log(dir.filePath(QStringLiteral("standin.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// "started <pid> <arguments>"
qint64 pidOf(const QString& line)
{
    return line.section(QLatin1Char(' '), 1, 1).toLongLong();
}

// Ended processes that nobody has reaped yet count as ended.
bool processRuns(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z' &&
           text.at(close + 2) != 'X';
}

void stopStandIns(const TestProgramDir& dir)
{
    QFile stop(dir.filePath(QStringLiteral("standin.stop")));
    stop.open(QIODevice::WriteOnly);
    for (const QString& line : logLines(dir))
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pidOf(line)), kTimeoutMs);
}

// Whether a process holds the lock of RestartKova's guard, looked up in the system's
// list of locks (/proc/locks) without taking it: a probe that took it for a moment could
// be what a starting RestartKova finds.
bool waitingHelperHoldsItsGuard(const TestProgramDir& dir)
{
    const kova::platform::UserRuntimeFolder folder;
    struct stat st;
    const QByteArray lockFile =
        QFile::encodeName(folder.path() + QLatin1Char('/') +
                          QString::fromLatin1(kova::platform::kRestartGuardName) + dir.suffix());
    if (::stat(lockFile.constData(), &st) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    // "1: FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF": major:minor:inode, in hex for
    // the device numbers.
    const QByteArray file = QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0') + ':' +
                            QByteArray::number(qulonglong(st.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields.at(1) == "FLOCK" && fields.at(5) == file)
            return true;
    }
    return false;
}

} // namespace

bool tst_RestartKova::prepare(TestProgramDir& dir, const QString& mainName)
{
    const QString built = TestProgramDir::builtProgramDir();
    return dir.isValid() &&
           dir.addProgram(built + QStringLiteral("/RestartKova"), QStringLiteral("RestartKova")) &&
           dir.addProgram(QCoreApplication::applicationDirPath() +
                              QStringLiteral("/restart_standin"),
                          mainName.isEmpty() ? mainProgramName(dir) : mainName) &&
           dir.linkProgramData();
}

void tst_RestartKova::noMainProgramRunning_data()
{
    QTest::addColumn<QVariant>("status"); // invalid: the key is absent
    QTest::addColumn<QString>("entry");   // Config.ini: "" a plain file, "FIFO", "link"
    QTest::addColumn<bool>("started");

    QTest::newRow("status absent: started") << QVariant() << "" << true;
    QTest::newRow("0 started: started") << QVariant(0) << "" << true;
    QTest::newRow("3 ended: started") << QVariant(3) << "" << true;
    QTest::newRow("unknown status: started") << QVariant(9) << "" << true;
    QTest::newRow("1 logging in: ends at once") << QVariant(1) << "" << false;
    QTest::newRow("2 running: ends at once") << QVariant(2) << "" << false;
    // Not read: as without the key.
    QTest::newRow("settings a FIFO no one writes: started") << QVariant() << "FIFO" << true;
    QTest::newRow("settings a link to a file saying 2: started") << QVariant(2) << "link" << true;
}

void tst_RestartKova::noMainProgramRunning()
{
    QFETCH(QVariant, status);
    QFETCH(QString, entry);
    QFETCH(bool, started);

    TestProgramDir dir;
    QVERIFY(prepare(dir));
    if (status.isValid())
        dir.writeSetting(QStringLiteral("Login/ClientStatus"), status);
    const QString settings = dir.filePath(QStringLiteral("Config.ini"));
    if (entry == QLatin1String("link")) {
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.ini"));
        QVERIFY(QFile::rename(settings, elsewhere) && specialfiles::makeLink(elsewhere, settings));
    } else if (entry == QLatin1String("FIFO")) {
        QVERIFY(specialfiles::makeFifo(settings));
    }
    // Should the helper wait on the FIFO after all, it is let go when the test ends.
    const specialfiles::FifoRelease release(settings);

    ProgramRun helper;
    helper.start(dir.filePath(QStringLiteral("RestartKova")),
                 {dir.filePath(QStringLiteral("RestartKova"))}, helperEnvironment(dir));
    QVERIFY(helper.process().waitForFinished(kTimeoutMs));
    QCOMPARE(helper.process().exitCode(), 0);

    if (started) {
        QTRY_COMPARE_WITH_TIMEOUT(logLines(dir).size(), 1, kTimeoutMs);
        // Started with its own path as its one argument.
        QVERIFY(
            logLines(dir).at(0).endsWith(QLatin1Char(' ') + dir.filePath(mainProgramName(dir))));
        QVERIFY(helper.output().contains(QStringLiteral("Restart :")));
    } else {
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("standin.log"))));
        QVERIFY(!helper.output().contains(QStringLiteral("Restart :")));
    }
    // RestartKova never writes the settings file.
    QVERIFY(entry != QLatin1String("FIFO") || specialfiles::isFifo(settings));
    if (entry != QLatin1String("FIFO"))
        QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")),
                 status.isValid() ? QVariant(status.toString()) : QVariant());
    stopStandIns(dir);
}

void tst_RestartKova::waitsForTheEndAndStartsOnceWhileASecondHelperEndsAtOnce()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir));
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), 3);

    ProgramRun mainProgram;
    mainProgram.start(dir.filePath(mainProgramName(dir)), {}, dir.environment());
    QTRY_COMPARE_WITH_TIMEOUT(logLines(dir).size(), 1, kTimeoutMs);

    ProgramRun waiting;
    waiting.start(dir.filePath(QStringLiteral("RestartKova")), {}, helperEnvironment(dir));
    QTRY_VERIFY_WITH_TIMEOUT(waitingHelperHoldsItsGuard(dir), kTimeoutMs);

    ProgramRun second;
    second.start(dir.filePath(QStringLiteral("RestartKova")), {}, helperEnvironment(dir));
    QVERIFY(second.process().waitForFinished(kTimeoutMs));
    QCOMPARE(second.process().exitCode(), 0);
    QVERIFY(!second.output().contains(QStringLiteral("Restart :")));

    // Still waiting: the main program runs, nothing was started.
    QCOMPARE(waiting.process().state(), QProcess::Running);
    QCOMPARE(logLines(dir).size(), 1);

    // The main program ends; RestartKova starts it again, once.
    QFile stop(dir.filePath(QStringLiteral("standin.stop")));
    QVERIFY(stop.open(QIODevice::WriteOnly));
    stop.close();
    QVERIFY(mainProgram.process().waitForFinished(kTimeoutMs));
    QVERIFY(waiting.process().waitForFinished(kTimeoutMs));
    QCOMPARE(waiting.process().exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(logLines(dir).size(), 2, kTimeoutMs);
    stopStandIns(dir);
    QCOMPARE(logLines(dir).size(), 2);
    QVERIFY(logLines(dir).at(1).endsWith(QLatin1Char(' ') + dir.filePath(mainProgramName(dir))));
}

void tst_RestartKova::givesUpPastItsLimit()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir));
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), 3);

    ProgramRun mainProgram;
    mainProgram.start(dir.filePath(mainProgramName(dir)), {}, dir.environment());
    QTRY_COMPARE_WITH_TIMEOUT(logLines(dir).size(), 1, kTimeoutMs);

    QProcessEnvironment environment = helperEnvironment(dir);
    environment.insert(QStringLiteral("KOVA_RESTART_WAIT_LIMIT_MS"), QStringLiteral("300"));
    ProgramRun helper;
    helper.start(dir.filePath(QStringLiteral("RestartKova")), {}, environment);
    QVERIFY(helper.process().waitForFinished(kTimeoutMs));
    QCOMPARE(helper.process().exitCode(), 0);

    QCOMPARE(mainProgram.process().state(), QProcess::Running);
    QCOMPARE(logLines(dir).size(), 1);
    QVERIFY(!helper.output().contains(QStringLiteral("Restart :")));
    stopStandIns(dir);
    QCOMPARE(logLines(dir).size(), 1);
}

void tst_RestartKova::lockLeftByAKilledHelperDoesNotBlock()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir));
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), 3);

    // A RestartKova killed while it waited leaves its guard's lock file behind.
    QProcess killed;
    killed.start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper"),
                 {QStringLiteral("guard"),
                  QString::fromLatin1(kova::platform::kRestartGuardName) + dir.suffix(),
                  QStringLiteral("die")});
    QVERIFY(killed.waitForFinished(kTimeoutMs));
    QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
    QVERIFY(QFile::exists(kova::platform::UserRuntimeFolder().path() + QLatin1Char('/') +
                          QString::fromLatin1(kova::platform::kRestartGuardName) + dir.suffix()));

    ProgramRun helper;
    helper.start(dir.filePath(QStringLiteral("RestartKova")), {}, helperEnvironment(dir));
    QVERIFY(helper.process().waitForFinished(kTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(logLines(dir).size(), 1, kTimeoutMs);
    stopStandIns(dir);
}

void tst_RestartKova::waitsForKovaUnlessToldAnotherName_data()
{
    QTest::addColumn<QVariant>("told"); // invalid: KOVA_RESTART_MAIN_PROGRAM is not set

    QTest::newRow("not told") << QVariant();
    QTest::newRow("told an empty name") << QVariant(QString());
    QTest::newRow("told a path") << QVariant(QStringLiteral("../KOVA"));
    QTest::newRow("told a directory") << QVariant(QStringLiteral(".."));
}

// Without a plain file name to wait for, RestartKova waits for KOVA: with a program of
// that name running it gives up past its limit and starts nothing. (Another KOVA of the
// same user only makes it wait the same way; another account's is not waited for.)
void tst_RestartKova::waitsForKovaUnlessToldAnotherName()
{
    QFETCH(QVariant, told);

    TestProgramDir dir;
    QVERIFY(prepare(dir, QStringLiteral("KOVA")));
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), 3);

    ProgramRun mainProgram;
    mainProgram.start(dir.filePath(QStringLiteral("KOVA")), {}, dir.environment());
    QTRY_COMPARE_WITH_TIMEOUT(logLines(dir).size(), 1, kTimeoutMs);

    QProcessEnvironment environment = dir.environment();
    environment.remove(QStringLiteral("KOVA_RESTART_MAIN_PROGRAM"));
    if (told.isValid())
        environment.insert(QStringLiteral("KOVA_RESTART_MAIN_PROGRAM"), told.toString());
    environment.insert(QStringLiteral("KOVA_RESTART_WAIT_LIMIT_MS"), QStringLiteral("300"));
    ProgramRun helper;
    helper.start(dir.filePath(QStringLiteral("RestartKova")), {}, environment);
    QVERIFY(helper.process().waitForFinished(kTimeoutMs));
    QCOMPARE(helper.process().exitCode(), 0);

    QVERIFY(!helper.output().contains(QStringLiteral("Restart :")));
    QCOMPARE(mainProgram.process().state(), QProcess::Running);
    stopStandIns(dir);
    QCOMPARE(logLines(dir).size(), 1);
}

QTEST_GUILESS_MAIN(tst_RestartKova)
#include "tst_restartkova.moc"
