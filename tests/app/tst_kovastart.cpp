// The real KOVA when its device library cannot open the program's data: it names the
// file, offers no login and no main window, ends when told, and leaves the file as it
// was. And when the key of the remembered password is a FIFO no one writes: the start
// goes on to the login without waiting on it, and ends when told.
#include "tests/common/SpecialFiles.h"
#include "tests/common/TestProgramDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// KOVA beside its program data in the directory, in the windowed test mode.
bool prepareKova(TestProgramDir& dir)
{
    if (!dir.isValid() || !dir.linkProgramData() ||
        !dir.addProgram(TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA"),
                        QStringLiteral("KOVA")))
        return false;
    dir.writeSetting(QStringLiteral("Mode/TestMode"), 1024);
    return true;
}

} // namespace

class tst_KovaStart : public QObject
{
    Q_OBJECT
private slots:
    void storeThatWillNotOpenIsNamedAndKept();
    void keyFileThatIsAFifoHoldsNothing();
};

void tst_KovaStart::storeThatWillNotOpenIsNamedAndKept()
{
    TestProgramDir dir;
    QVERIFY(prepareKova(dir));
    // The saved "admin" would log in without the dialog, were there a library.
    dir.writeSetting(QStringLiteral("Login/AutoLogin"), true);
    dir.writeSetting(QStringLiteral("Login/Save"), true);
    dir.writeSetting(QStringLiteral("Login/User"), QStringLiteral("admin"));

    const QString store = dir.filePath(QStringLiteral("TelvoUsers.db"));
    const QByteArray damaged(8192, char(0xA5));
    {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(damaged), qint64(damaged.size()));
    }

    QProcessEnvironment environment = dir.environment();
    environment.insert(QStringLiteral("TELVO_DATA_DIR"), dir.path());
    ProgramRun run;
    run.start(dir.filePath(QStringLiteral("KOVA")), {}, environment, dir.path());
    QTRY_VERIFY2_WITH_TIMEOUT(
        run.output().contains(QStringLiteral("The device library cannot start: ") + store),
        qPrintable(run.output()), kMainProgramStartTimeoutMs);
    // The message waits for the operator's OK; an end asked by the system ends it too.
    QTest::qWait(500);
    QVERIFY2(run.process().state() == QProcess::Running, qPrintable(run.output()));
    run.process().terminate();
    QVERIFY(run.process().waitForFinished(30000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 1);
    QVERIFY2(!run.output().contains(QStringLiteral("Logged in as")), qPrintable(run.output()));
    QVERIFY(!run.output().contains(kMainWindowShownText));

    QFile after(store);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QVERIFY(after.readAll() == damaged);
}

void tst_KovaStart::keyFileThatIsAFifoHoldsNothing()
{
    TestProgramDir dir;
    QVERIFY(prepareKova(dir));
    // A remembered password: the login dialog reads its key to fill it in.
    dir.writeSetting(QStringLiteral("Login/Save"), true);
    dir.writeSetting(QStringLiteral("Login/User"), QStringLiteral("admin"));
    dir.writeSetting(QStringLiteral("Login/Password"), QStringLiteral("0011223344556677"));
    dir.writeSetting(QStringLiteral("Login/PasswordKeyId"), QStringLiteral("0BADC0DE"));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home/KOVA"))));
    const QString key = dir.filePath(QStringLiteral("home/KOVA/password.key"));
    QVERIFY(specialfiles::makeFifo(key));
    // Should the start wait on the key after all, the program is ended when the test
    // ends, and the test fails below.
    const specialfiles::FifoRelease release(key);

    QProcessEnvironment environment = dir.environment();
    environment.insert(QStringLiteral("TELVO_DATA_DIR"), dir.path());
    ProgramRun run;
    run.start(dir.filePath(QStringLiteral("KOVA")), {}, environment, dir.path());
    // Past reading the key: the remembered password made with another key is forgotten
    // (a key in the FIFO's place is a new one).
    // (A wait of its own: QTRY would wait as long again to report a failure.)
    const bool pastTheKey = QTest::qWaitFor(
        [&dir] {
            return dir.setting(QStringLiteral("Login/ClientStatus")).toInt() == 1 &&
                   !dir.setting(QStringLiteral("Login/Password")).isValid();
        },
        kMainProgramStartTimeoutMs);
    QVERIFY2(pastTheKey, qPrintable(run.output()));
    QVERIFY2(run.process().state() == QProcess::Running, qPrintable(run.output()));
    run.process().terminate();
    QVERIFY2(run.process().waitForFinished(30000), qPrintable(run.output()));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY2(run.output().contains(QStringLiteral("Ending on signal")), qPrintable(run.output()));
    QVERIFY(!specialfiles::isFifo(key));
    QVERIFY(QFileInfo(key).isFile() && !QFileInfo(key).isSymLink());
}

QTEST_GUILESS_MAIN(tst_KovaStart)
#include "tst_kovastart.moc"
