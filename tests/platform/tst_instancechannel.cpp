/*
 * Lets the two ends of the single-instance channel talk to each other within one process: an
 * InstanceServer plays the running program, and the RunningInstance calls play a second start that
 * looks for it. Both find each other by a name, which is also the name of a socket file in the
 * user's runtime folder. The server has to be started before it can be asked, and it answers yes
 * only after setMainWindowPresent(true). A raise request comes out at the server object as
 * raiseRequested. Tests that move the runtime folder change the environment before they create the
 * server and put it back at the end.
 */
#include "platform/InstanceChannel.h"
#include "platform/UserRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace kova::platform;

class tst_InstanceChannel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void noRunningInstanceFindsNoWindow();
    void windowIsFoundOnlyOnceItIsPresent();
    void raiseReachesTheRunningInstance();
    void answersWhileTheOwnerThreadIsBusy();
    void socketOfAKilledInstanceIsReplaced();
    void runtimeFolderTooDeepForASocketPath();
    void socketOfAnotherAccount_data();
    void socketOfAnotherAccount();

private:
    // Shared by server and client in a test, and new for each test function and data row.
    QString m_name;
};

void tst_InstanceChannel::init()
{
    // Id128 is plain hex digits without braces or dashes, so the name can be a file name. Twelve
    // of them keep it at 25 characters, as it has to fit into a socket path, yet make it unlikely
    // to meet another run's socket.
    m_name = QStringLiteral("tst-instance-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void tst_InstanceChannel::noRunningInstanceFindsNoWindow()
{
    QVERIFY(!RunningInstance::findMainWindow(m_name, 2000));
    QVERIFY(!RunningInstance::raiseMainWindow(m_name, 2000));
}

void tst_InstanceChannel::windowIsFoundOnlyOnceItIsPresent()
{
    InstanceServer server(m_name);
    QVERIFY(server.start());
    // The server does answer here, but without a window the answer counts as nothing found.
    QVERIFY(!RunningInstance::findMainWindow(m_name));
    // The spy has to be connected before the request, or it would miss a signal.
    QSignalSpy raised(&server, &InstanceServer::raiseRequested);
    QVERIFY(!RunningInstance::raiseMainWindow(m_name));
    QCOMPARE(raised.count(), 0);

    server.setMainWindowPresent(true);
    QVERIFY(RunningInstance::findMainWindow(m_name));
}

void tst_InstanceChannel::raiseReachesTheRunningInstance()
{
    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);

    int raisedInThisThread = 0;
    // With this object as context the lambda runs in the test's thread, although the server
    // answers from its own. The signal is then queued until this thread runs its event loop.
    connect(&server, &InstanceServer::raiseRequested, this, [&] {
        // On a mismatch QCOMPARE leaves only the lambda; the counter then stays at 0 and the wait
        // below fails as well.
        QCOMPARE(QThread::currentThread(), thread());
        ++raisedInThisThread;
    });
    QVERIFY(RunningInstance::raiseMainWindow(m_name));
    // A true result above does not mean that the signal has been delivered. This macro runs the
    // event loop until it has.
    QTRY_COMPARE_WITH_TIMEOUT(raisedInThisThread, 1, 30000);
}

void tst_InstanceChannel::answersWhileTheOwnerThreadIsBusy()
{
    // This thread runs no event loop while it asks: the server answers from its own.
    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);
    // Asking more than once shows that the server goes on listening after it has served a client.
    for (int i = 0; i < 3; ++i)
        QVERIFY(RunningInstance::findMainWindow(m_name));
}

void tst_InstanceChannel::socketOfAKilledInstanceIsReplaced()
{
    // A killed instance leaves its socket file behind, which would keep listen() from
    // binding the name again.
    QFile leftOver(UserRuntimeFolder().path() + QLatin1Char('/') + m_name);
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();

    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);
    QVERIFY(RunningInstance::findMainWindow(m_name));
}

void tst_InstanceChannel::runtimeFolderTooDeepForASocketPath()
{
    // A socket's path must fit 107 bytes; the socket is reached through the open folder.
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString deep = base.path() + QStringLiteral("/a-runtime-folder-deeper-than-a-socket-"
                                                      "path-may-reach-on-this-system");
    QVERIFY(QDir().mkpath(deep));
    // A runtime folder has to belong to its user alone, mode 0700.
    QVERIFY(QFile::setPermissions(deep, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Guards the test itself: with a shorter path it would pass without touching the limit.
    QVERIFY(QFile::encodeName(deep + QLatin1Char('/') + m_name).size() > 107);
    const QByteArray oldRuntimeFolder = qgetenv("XDG_RUNTIME_DIR");
    // Runs also when a failing QVERIFY returns early, so later tests do not inherit the deep
    // folder.
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", oldRuntimeFolder); });
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));

    InstanceServer server(m_name);
    QVERIFY(server.start());
    // Shows that the socket really lies in the deep folder and that the server did not move to
    // another one.
    QVERIFY(QFileInfo::exists(deep + QLatin1Char('/') + m_name));
    server.setMainWindowPresent(true);
    QVERIFY(RunningInstance::findMainWindow(m_name));
    QVERIFY(RunningInstance::raiseMainWindow(m_name));
}

// A socket another account serves where a second start might look is never asked, nor
// taken for this user's running instance: in a runtime folder every account can write
// to (not used), or left in this user's own folder in the cache folder while that
// folder was open to others (closed when used; the other end is not this user).
void tst_InstanceChannel::socketOfAnotherAccount_data()
{
    QTest::addColumn<bool>("inOwnFolderLeftOpen");
    QTest::newRow("in a runtime folder open to all") << false;
    QTest::newRow("in this user's own folder, left open") << true;
}

void tst_InstanceChannel::socketOfAnotherAccount()
{
    QFETCH(bool, inOwnFolderLeftOpen);
    // Only root may switch a child to another user id.
    if (::geteuid() != 0)
        QSKIP("starting programs as other accounts needs root");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv is missing");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    // QTemporaryDir makes its folder for the owner only. The other account must be able to pass
    // through it to reach its socket's place.
    QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther));
    const QString cache = base.filePath(QStringLiteral("cache"));
    // Has to be the same path that the channel chooses in the cache folder when there is no
    // runtime folder; otherwise the foreign socket would lie where nobody looks.
    const QString own = cache + QStringLiteral("/kova-runtime-") + QSysInfo::machineHostName();
    const QString shared = base.filePath(QStringLiteral("shared"));
    const QString folder = inOwnFolderLeftOpen ? own : shared;
    QVERIFY(QDir().mkpath(folder));
    // An explicit chmod(), because the umask limits what mkpath() grants. 01777 is the mode of
    // /tmp: all accounts may create files, but the sticky bit keeps them from deleting those of
    // others.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), inOwnFolderLeftOpen ? 0777 : 01777) ==
            0);

    const QByteArray oldRuntimeFolder = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldCacheFolder = qgetenv("XDG_CACHE_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", oldRuntimeFolder);
        qputenv("XDG_CACHE_HOME", oldCacheFolder);
    });
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache));
    // Without this variable the channel falls back to the folder under XDG_CACHE_HOME.
    if (inOwnFolderLeftOpen)
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shared));

    QProcess foreign;
    // The helper runs with another user and group id and without root's extra groups. It answers
    // "raised" to a raise request and "window" to any other, so a client that believed it would
    // report a running instance.
    foreign.start(setpriv,
                  {QStringLiteral("--reuid=60104"), QStringLiteral("--regid=60104"),
                   QStringLiteral("--clear-groups"),
                   QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper"),
                   QStringLiteral("answer"), folder + QLatin1Char('/') + m_name});
    QByteArray said;
    // Output may come in pieces, so it is collected until "ready" appears. The loop also ends when
    // the helper exits or stays silent for 30 seconds.
    while (!said.contains("ready") && foreign.waitForReadyRead(30000))
        said += foreign.readAllStandardOutput();
    // No output at all means that the helper never got going, which is the surroundings' doing;
    // any output without "ready" is a failure.
    if (said.isEmpty())
        QSKIP("the helper cannot run as another account from this folder");
    QVERIFY2(said.contains("ready"), said.constData());

    // The foreign socket is being served at this moment, so false here means that it was refused,
    // not that nobody was there.
    QVERIFY(!RunningInstance::findMainWindow(m_name, 2000));
    QVERIFY(!RunningInstance::raiseMainWindow(m_name, 2000));
    // This user's own instance takes the name, and is the one that answers.
    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);
    QVERIFY(RunningInstance::findMainWindow(m_name));

    // Closing its input ends the helper. This has to come after the last question, because on its
    // way out the helper tries to unlink its path, which may by now be that of this user's server.
    foreign.closeWriteChannel();
    QVERIFY(foreign.waitForFinished(30000));
    // Read after the helper has ended, so that no request it printed is missed.
    said += foreign.readAllStandardOutput();
    QVERIFY2(!said.contains("asked raise"), said.constData());
}

QTEST_GUILESS_MAIN(tst_InstanceChannel)
#include "tst_instancechannel.moc"
