// A second start of the real KOVA, against a first instance that runs from a program
// directory of the test's own.

#include "tests/common/TestProgramDir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

#include <memory>

// Starts KOVA as real processes against a guard that is already taken, just being released, or
// left behind by a killed instance, and judges the outcome by printed output, exit state, settings
// and marker files. Every test first prepares a program directory of its own, whose settings,
// guard name suffix and scripts are shared by the instances started in it. The guard is held
// either by a real first KOVA or by the test process itself, which makes an instance without a
// main window. The Login/ClientStatus setting is then planted to steer what the second start does.
class tst_SecondStart : public QObject
{
    Q_OBJECT
private slots:
    void actsOnTheRunningInstanceByStatus_data();
    void actsOnTheRunningInstanceByStatus();
    void guardTakenWithoutMainWindowShowsMessage();
    void guardLetGoByAnEndingInstanceIsTaken();
    void startAfterAKilledInstanceRunsNormally();

private:
    bool prepare(TestProgramDir& dir);
    bool startFirstInstance(TestProgramDir& dir, ProgramRun& first);
};

// Must succeed before any KOVA is started in the directory, since the program and the settings it
// starts with are put there. False means that the directory, the program data, the program or the
// script could not be set up.
bool tst_SecondStart::prepare(TestProgramDir& dir)
{
    if (!dir.isValid() || !dir.linkProgramData())
        return false;
    if (!dir.addProgram(TestProgramDir::builtProgramDir() + QStringLiteral("/KOVA"),
                        QStringLiteral("KOVA")))
        return false;
    // Stands in for RestartKova: notes that it was started, and with what.
    if (!dir.writeScript(
            QStringLiteral("RestartKova"),
            "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/restart-started\"\n"))
        return false;
    dir.writeSetting(QStringLiteral("Mode/TestMode"), 1024);
    // The first run's "admin" (empty password) logs in without the dialog.
    dir.writeSetting(QStringLiteral("Login/AutoLogin"), true);
    dir.writeSetting(QStringLiteral("Login/Save"), true);
    dir.writeSetting(QStringLiteral("Login/User"), QStringLiteral("admin"));
    // Nothing here ends with a shut-down; should it, only a marker is made.
    dir.writeSetting(
        QStringLiteral("System/ShutdownCommand"),
        QStringList{QStringLiteral("touch"), dir.filePath(QStringLiteral("shutdown"))});
    return true;
}

// Waits until the main window text appears in the output. False means that the process ended first
// or the time ran out, and the caller then prints the output as the reason.
bool tst_SecondStart::startFirstInstance(TestProgramDir& dir, ProgramRun& first)
{
    first.start(dir.filePath(QStringLiteral("KOVA")), {}, dir.environment(), dir.path());
    QElapsedTimer timer;
    timer.start();
    while (!first.output().contains(kMainWindowShownText) &&
           timer.elapsed() < kMainProgramStartTimeoutMs) {
        // A process that has ended will not show a window any more, so the wait stops here instead
        // of using up the whole timeout.
        if (first.process().state() == QProcess::NotRunning)
            return false;
        // Returns as soon as output arrives, or after a second, so the conditions above are looked
        // at again at least about once a second.
        first.process().waitForReadyRead(1000);
    }
    return first.output().contains(kMainWindowShownText);
}

// Qt Test calls this before the test of the same name and runs that test once per row, with a
// fresh directory and first instance each time.
void tst_SecondStart::actsOnTheRunningInstanceByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("action");

    QTest::newRow("0 started: message") << 0 << "message";
    QTest::newRow("1 logging in: nothing") << 1 << "nothing";
    QTest::newRow("2 running: raise") << 2 << "raise";
    QTest::newRow("3 ended: RestartKova") << 3 << "restart";
    // 7 stands for a value outside 0 to 3, which must not fall into one of the actions above.
    QTest::newRow("unknown status: nothing") << 7 << "nothing";
}

void tst_SecondStart::actsOnTheRunningInstanceByStatus()
{
    QFETCH(int, status);
    QFETCH(QString, action);

    TestProgramDir dir;
    QVERIFY(prepare(dir));
    ProgramRun first;
    QVERIFY2(startFirstInstance(dir, first), qPrintable(first.output()));
    // The first instance must have reached status 2 before another value is planted; otherwise its
    // own write could replace the planted one.
    QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 2);

    // The first instance keeps running whatever is written here, so a row with 3 shows a second
    // start that believes the setting: it starts RestartKova although the guard's holder is alive.
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), status);
    ProgramRun second;
    second.start(dir.filePath(QStringLiteral("KOVA")), {}, dir.environment(), dir.path());

    if (action == QLatin1String("message")) {
        QTRY_VERIFY_WITH_TIMEOUT(second.output().contains(QStringLiteral("KOVA is runnig")),
                                 kMainProgramStartTimeoutMs);
        // The message box waits for the user; the second start opens no window of its own.
        QVERIFY(second.process().state() != QProcess::NotRunning);
        QVERIFY(!second.output().contains(kMainWindowShownText));
        second.process().terminate();
        QVERIFY(second.process().waitForFinished(30000));
    } else {
        // Without a message box nothing holds the second start, so it has to end by itself with
        // code 0.
        QVERIFY2(second.process().waitForFinished(kMainProgramStartTimeoutMs),
                 qPrintable(second.output()));
        QCOMPARE(second.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.process().exitCode(), 0);
        QVERIFY2(!second.output().contains(kMainWindowShownText), qPrintable(second.output()));
        QVERIFY(!second.output().contains(QStringLiteral("is runnig")));
    }

    const QString restartMarker = dir.filePath(QStringLiteral("restart-started"));
    if (action == QLatin1String("restart")) {
        // RestartKova is a process of its own and may write its marker after the second start has
        // ended, hence the polling.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(restartMarker), 30000);
        QFile marker(restartMarker);
        QVERIFY(marker.open(QIODevice::ReadOnly));
        // The script prints one argument per line, so equality after trimming means it got a
        // single argument: its own path in this directory.
        QCOMPARE(QString::fromLocal8Bit(marker.readAll()).trimmed(),
                 dir.filePath(QStringLiteral("RestartKova")));
        QVERIFY(second.output().contains(QStringLiteral("Restart :")));
    } else {
        QVERIFY(!QFile::exists(restartMarker));
    }

    if (action == QLatin1String("raise"))
        QTRY_VERIFY_WITH_TIMEOUT(first.output().contains(kMainWindowRaisedText), 30000);
    else
        QVERIFY(!first.output().contains(kMainWindowRaisedText));

    // The first instance ran on undisturbed.
    QVERIFY(first.process().state() == QProcess::Running);
    // Compared before the first instance is told to end, because a normal end changes the status
    // itself. With 7 planted, 7 must still be there.
    QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), status);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shutdown"))));
    first.process().terminate();
    QVERIFY(first.process().waitForFinished(30000));
}

void tst_SecondStart::guardTakenWithoutMainWindowShowsMessage()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir));
    // An instance that holds the guard but shows no main window yet (its login dialog
    // is open): whatever the status says, the second start shows the message.
    kova::platform::SingleInstanceGuard running(
        QString::fromLatin1(kova::platform::kMainGuardName) + dir.suffix());
    // The test process holds the guard under the name the started KOVA uses, but has no window
    // that could answer a request to raise it.
    QVERIFY(running.tryAcquire());
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), 2);

    ProgramRun second;
    second.start(dir.filePath(QStringLiteral("KOVA")), {}, dir.environment(), dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(second.output().contains(QStringLiteral("KOVA is runnig")),
                             kMainProgramStartTimeoutMs);
    QVERIFY(!second.output().contains(kMainWindowShownText));
    second.process().terminate();
    QVERIFY(second.process().waitForFinished(30000));
    // Still 2, so the second start left the holder's status alone.
    QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 2);
}

void tst_SecondStart::guardLetGoByAnEndingInstanceIsTaken()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir));
    // An instance at the end of its run: its window's server has stopped, and it lets
    // go of the guard only after the start found the guard taken.
    auto ending = std::make_unique<kova::platform::SingleInstanceGuard>(
        QString::fromLatin1(kova::platform::kMainGuardName) + dir.suffix());
    // Held through a pointer so that the guard can be released in the middle of the test, while
    // the next start is waiting.
    QVERIFY(ending->tryAcquire());
    dir.writeSetting(QStringLiteral("Login/ClientStatus"), 3);

    ProgramRun next;
    next.start(dir.filePath(QStringLiteral("KOVA")), {}, dir.environment(), dir.path());
    // The release must come after this text. Released earlier, the guard could be free at the
    // first try, and the waiting would not be tested.
    QTRY_VERIFY_WITH_TIMEOUT(
        next.output().contains(QStringLiteral("waiting for the ending instance")),
        kMainProgramStartTimeoutMs);
    ending.reset();
    QElapsedTimer timer;
    timer.start();
    while (!next.output().contains(kMainWindowShownText) &&
           next.process().state() != QProcess::NotRunning &&
           timer.elapsed() < kMainProgramStartTimeoutMs)
        next.process().waitForReadyRead(1000);
    // The same start that found the guard taken goes on to its own main window once the guard is
    // free.
    QVERIFY2(next.output().contains(kMainWindowShownText), qPrintable(next.output()));
    QVERIFY(!next.output().contains(QStringLiteral("is runnig")));
    // Status 3 leads to RestartKova when the holder stays, as in the table above; here the guard
    // came free, so no restart may happen.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("restart-started"))));
    next.process().terminate();
    QVERIFY(next.process().waitForFinished(30000));
}

void tst_SecondStart::startAfterAKilledInstanceRunsNormally()
{
    TestProgramDir dir;
    QVERIFY(prepare(dir));
    {
        ProgramRun killed;
        QVERIFY2(startFirstInstance(dir, killed), qPrintable(killed.output()));
        // A kill cannot be caught, so the instance gets no chance to tidy up or to change its
        // status, which the crash exit below confirms.
        killed.process().kill();
        QVERIFY(killed.process().waitForFinished(30000));
        QCOMPARE(killed.process().exitStatus(), QProcess::CrashExit);
    }
    // What the killed instance left: its lock file, its socket, status 2.
    QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 2);

    ProgramRun next;
    QVERIFY2(startFirstInstance(dir, next), qPrintable(next.output()));
    // What was left behind must not be taken for a running instance, even with status 2 still in
    // the settings.
    QVERIFY(!next.output().contains(QStringLiteral("Second start")));
    QCOMPARE(dir.setting(QStringLiteral("Login/ClientStatus")).toInt(), 2);

    // And it is the running instance now: a further start raises it.
    ProgramRun further;
    further.start(dir.filePath(QStringLiteral("KOVA")), {}, dir.environment(), dir.path());
    QVERIFY(further.process().waitForFinished(kMainProgramStartTimeoutMs));
    // The raise is reported by the instance that owns the window, possibly after the further start
    // has ended, so its output is polled.
    QTRY_VERIFY_WITH_TIMEOUT(next.output().contains(kMainWindowRaisedText), 30000);

    next.process().terminate();
    QVERIFY(next.process().waitForFinished(30000));
}

// The test itself needs no display, as the windows belong to the KOVA processes it starts.
QTEST_GUILESS_MAIN(tst_SecondStart)
#include "tst_secondstart.moc"
