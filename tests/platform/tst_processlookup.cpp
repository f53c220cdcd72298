/*
 * Starts copies of the helper program under names made for each test and checks which of them
 * findProcessByName reports, where 0 means not found. The random part of a name keeps other
 * running programs from matching. A helper counts as running once it has written output, and
 * closing its input ends it, so each test looks it up between those two points or after the end.
 */
#include "platform/ProcessLookup.h"

#include "tests/common/TestProgramDir.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using kova::platform::findProcessByName;

class tst_ProcessLookup : public QObject
{
    Q_OBJECT
private slots:
    void findsARunningProgramByItsExactName_data();
    void findsARunningProgramByItsExactName();
    void endedProgramIsNotFound();
    void programOfAnotherAccountIsNotFound();
};

namespace {

// Starts the helper under a name of the test's own, beside the libraries it was
// built with, and waits until it runs.
bool startNamedHelper(TestProgramDir& dir, const QString& name, QProcess& process)
{
    if (!dir.addProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper"),
                        name) ||
        !dir.linkProgramData())
        return false;
    process.start(dir.filePath(name), {QStringLiteral("wait")});
    // waitForStarted alone says only that the process was launched; the output shows that the
    // helper's own code runs under the new name.
    return process.waitForStarted() && process.waitForReadyRead(30000);
}

} // namespace

void tst_ProcessLookup::findsARunningProgramByItsExactName_data()
{
    // Holds a keyword for how to change the name, not the query itself, because the name is only
    // made when the test runs. A value that matches no branch there leaves the name as it is.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");

    QTest::newRow("exact name") << QString() << true;
    QTest::newRow("other letter case") << QStringLiteral("upper") << false;
    QTest::newRow("with a Windows suffix") << QStringLiteral(".exe") << false;
    // Drops the last of 23 characters ("lookup-" is 7, plus 16). The first 15 stay the same, so a
    // lookup that compared only the kernel's short name would wrongly match.
    QTest::newRow("a prefix of the name") << QStringLiteral("prefix") << false;
    QTest::newRow("empty name") << QStringLiteral("empty") << false;
}

void tst_ProcessLookup::findsARunningProgramByItsExactName()
{
    QFETCH(QString, asked);
    QFETCH(bool, found);

    TestProgramDir dir;
    QVERIFY(dir.isValid());
    // Longer than the kernel's 15-character process name, so the whole name counts.
    const QString name =
        QStringLiteral("lookup-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    QProcess process;
    QVERIFY(startNamedHelper(dir, name, process));

    QString query = name;
    if (asked == QLatin1String("upper"))
        query = name.toUpper();
    else if (asked == QLatin1String(".exe"))
        query = name + QStringLiteral(".exe");
    else if (asked == QLatin1String("prefix"))
        query = name.left(name.size() - 1);
    else if (asked == QLatin1String("empty"))
        query.clear();

    const qint64 pid = findProcessByName(query);
    if (found)
        QCOMPARE(pid, process.processId());
    else
        QCOMPARE(pid, qint64(0));

    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
}

void tst_ProcessLookup::endedProgramIsNotFound()
{
    TestProgramDir dir;
    QVERIFY(dir.isValid());
    const QString name =
        QStringLiteral("ended-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QProcess process;
    QVERIFY(startNamedHelper(dir, name, process));
    // Found while it runs, so the 0 at the end is due to the program ending and not to a name that
    // never matched.
    QVERIFY(findProcessByName(name) != 0);
    process.closeWriteChannel();
    // This also reaps the child; until then an ended process keeps its entry in the process table.
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(findProcessByName(name), qint64(0));
}

// RestartKova waits for the main program of its own user: a program of that name that
// another account runs is not found (its KOVA would keep this user's from restarting).
void tst_ProcessLookup::programOfAnotherAccountIsNotFound()
{
    if (::geteuid() != 0)
        QSKIP("starting programs as other accounts needs root");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv is missing");
    TestProgramDir dir;
    QVERIFY(dir.isValid());
    const QString name =
        QStringLiteral("theirs-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QVERIFY(
        dir.addProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper"),
                       name) &&
        dir.linkProgramData());
    // The other account must be able to enter this folder to run the copy, so everyone gets read
    // and search rights.
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    QProcess process;
    // setpriv changes the ids and then runs the helper in its own place, so closing this process's
    // input still reaches the helper.
    process.start(setpriv,
                  {QStringLiteral("--reuid=60105"), QStringLiteral("--regid=60105"),
                   QStringLiteral("--clear-groups"), dir.filePath(name), QStringLiteral("wait")});
    if (!process.waitForReadyRead(30000))
        QSKIP("the helper cannot run as another account from this folder");
    // The output has arrived, so the program is running under exactly this name, and only its
    // account can explain the 0.
    QCOMPARE(findProcessByName(name), qint64(0));
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(tst_ProcessLookup)
#include "tst_processlookup.moc"
