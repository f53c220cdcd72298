// The real KOVA when its device library cannot open the program's data: it names the
// file, offers no login and no main window, ends when told, and leaves the file as it
// was.
#include "tests/common/TestProgramDir.h"

#include <QFile>
#include <QtTest>

class tst_KovaStart : public QObject
{
    Q_OBJECT
private slots:
    void storeThatWillNotOpenIsNamedAndKept();
};

void tst_KovaStart::storeThatWillNotOpenIsNamedAndKept()
{
    TestProgramDir dir;
    QVERIFY(dir.isValid() && dir.linkProgramData());
    QVERIFY(dir.addProgram(TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA"),
                           QStringLiteral("KOVA")));
    dir.writeSetting(QStringLiteral("Mode/TestMode"), 1024);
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

QTEST_GUILESS_MAIN(tst_KovaStart)
#include "tst_kovastart.moc"
