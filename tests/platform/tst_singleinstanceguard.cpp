// One instance per user: a guard held in this user's runtime folder keeps a second
// instance of this user out, lets go at any end of its holder, and neither blocks nor is
// blocked by another account's instance, or by what another account put in its place.
#include "platform/SingleInstanceGuard.h"
#include "platform/UserRuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using kova::platform::SingleInstanceGuard;
using kova::platform::UserRuntimeFolder;

class tst_SingleInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondGuardFindsTheFirst();
    void releasedGuardCanBeTakenAgain();
    void runningHolderInAnotherProcessKeepsTheGuard();
    void lockOfAKilledHolderDoesNotBlock();
    void somethingElseInTheLockFilesPlace_data();
    void somethingElseInTheLockFilesPlace();
    void holderOfAnotherAccount_data();
    void holderOfAnotherAccount();

private:
    // Starts the helper with the guard command, as another account when `account` is
    // not 0 (root only), in `environment`.
    void startHelper(QProcess& helper, int account, const QString& holderEnd,
                     const QProcessEnvironment& environment) const;
    // Reads the helper's output until it holds `text` or the helper ends.
    static QByteArray waitFor(QProcess& helper, const char* text);
    QString helper() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper");
    }
    QString lockFile() const { return UserRuntimeFolder().path() + QLatin1Char('/') + m_name; }
    QString m_name;
};

namespace {

constexpr int kFirstAccount = 60101;
constexpr int kSecondAccount = 60102;

// A folder of `account`'s own in base (root only for another account).
QString folderOf(const QTemporaryDir& base, const QString& name, int account, int mode)
{
    const QString path = base.filePath(name);
    if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0 ||
        ::chown(QFile::encodeName(path).constData(), uid_t(account), gid_t(account)) != 0)
        return QString();
    return path;
}

} // namespace

void tst_SingleInstanceGuard::init()
{
    m_name = QStringLiteral("tst guard ") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void tst_SingleInstanceGuard::cleanup()
{
    QFile::remove(lockFile());
}

void tst_SingleInstanceGuard::startHelper(QProcess& helper, int account, const QString& holderEnd,
                                          const QProcessEnvironment& environment) const
{
    QStringList arguments = {QStringLiteral("guard"), m_name, holderEnd};
    helper.setProcessEnvironment(environment);
    if (account == 0) {
        helper.start(this->helper(), arguments);
        return;
    }
    const QString id = QString::number(account);
    arguments = QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                            QStringLiteral("--clear-groups"), this->helper()} +
                arguments;
    helper.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")), arguments);
}

QByteArray tst_SingleInstanceGuard::waitFor(QProcess& helper, const char* text)
{
    QByteArray output;
    while (!output.contains(text) && (helper.waitForReadyRead(30000) || helper.bytesAvailable()))
        output += helper.readAllStandardOutput();
    return output;
}

void tst_SingleInstanceGuard::secondGuardFindsTheFirst()
{
    SingleInstanceGuard first(m_name);
    SingleInstanceGuard second(m_name);
    QVERIFY(first.tryAcquire());
    QVERIFY(!second.tryAcquire());
    QVERIFY(first.isHolder());
    QVERIFY(!second.isHolder());
}

void tst_SingleInstanceGuard::releasedGuardCanBeTakenAgain()
{
    SingleInstanceGuard first(m_name);
    SingleInstanceGuard second(m_name);
    QVERIFY(first.tryAcquire());
    first.release();
    QVERIFY(second.tryAcquire());
}

void tst_SingleInstanceGuard::runningHolderInAnotherProcessKeepsTheGuard()
{
    QProcess holder;
    startHelper(holder, 0, QStringLiteral("hold"), QProcessEnvironment::systemEnvironment());
    QVERIFY(waitFor(holder, "ready").contains("ready"));

    SingleInstanceGuard guard(m_name);
    QVERIFY(!guard.tryAcquire());
    QVERIFY(!guard.tryAcquire());

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
    QVERIFY(guard.tryAcquire());
}

void tst_SingleInstanceGuard::lockOfAKilledHolderDoesNotBlock()
{
    QProcess holder;
    startHelper(holder, 0, QStringLiteral("die"), QProcessEnvironment::systemEnvironment());
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    QVERIFY(holder.readAllStandardOutput().contains("held"));
    // The killed holder's file is still there; its lock went with it.
    QVERIFY(QFile::exists(lockFile()));

    SingleInstanceGuard guard(m_name);
    QVERIFY(guard.tryAcquire());
}

// What lies where the lock file goes is used only when it is a plain file of this user;
// anything else is put aside, and what a link points at is left alone.
void tst_SingleInstanceGuard::somethingElseInTheLockFilesPlace_data()
{
    QTest::addColumn<QString>("thing");
    QTest::addColumn<bool>("needsRoot");
    QTest::newRow("a link to another file") << "link" << false;
    QTest::newRow("a link to nowhere") << "dangling" << false;
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("a file of another account") << "foreign" << true;
}

void tst_SingleInstanceGuard::somethingElseInTheLockFilesPlace()
{
    QFETCH(QString, thing);
    QFETCH(bool, needsRoot);
    if (needsRoot && ::geteuid() != 0)
        QSKIP("a file of another account needs root to make");

    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    const QByteArray targetBytes = "the user's file";
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(targetBytes);
    }
    const QByteArray place = QFile::encodeName(lockFile());
    if (thing == QLatin1String("link"))
        QVERIFY(QFile::link(target, lockFile()));
    else if (thing == QLatin1String("dangling"))
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("missing")), lockFile()));
    else if (thing == QLatin1String("fifo"))
        QVERIFY(::mkfifo(place.constData(), 0600) == 0);
    else if (thing == QLatin1String("foreign"))
        QVERIFY(QFile(lockFile()).open(QIODevice::WriteOnly) &&
                ::chown(place.constData(), kFirstAccount, kFirstAccount) == 0);

    SingleInstanceGuard guard(m_name);
    QVERIFY(guard.tryAcquire());
    struct stat st;
    QVERIFY(::lstat(place.constData(), &st) == 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    QVERIFY(!QFile::exists(elsewhere.filePath(QStringLiteral("missing"))));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), targetBytes);

    // And it guards as a lock of its own does.
    SingleInstanceGuard second(m_name);
    QVERIFY(!second.tryAcquire());
}

// Another account's instance, running or ended, never keeps this user's from starting:
// with a runtime folder of its own, or with this user's runtime folder named as its own
// (which it cannot use: it takes the folder in its cache folder). Nor does a lock that
// another account holds on purpose in a runtime folder every account can write to, where
// it was first: such a folder is not used.
void tst_SingleInstanceGuard::holderOfAnotherAccount_data()
{
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("holderEnd"); // the helper's: hold, die; or "plant" a lock

    QTest::newRow("running, in its own runtime folder") << "own"
                                                        << "hold";
    QTest::newRow("ended, in its own runtime folder") << "own"
                                                      << "die";
    QTest::newRow("running, given this user's runtime folder") << "this user's"
                                                               << "hold";
    QTest::newRow("ended, given this user's runtime folder") << "this user's"
                                                             << "die";
    QTest::newRow("a lock held in a runtime folder open to all") << "shared"
                                                                 << "plant";
}

void tst_SingleInstanceGuard::holderOfAnotherAccount()
{
    QFETCH(QString, runtime);
    QFETCH(QString, holderEnd);
    if (::geteuid() != 0)
        QSKIP("starting programs as other accounts needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is missing");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
    const QString shared = folderOf(base, QStringLiteral("shared"), 0, 01777);
    const QString theirHome = folderOf(base, QStringLiteral("their-home"), kFirstAccount, 0700);
    const QString ourHome = folderOf(base, QStringLiteral("our-home"), 0, 0700);
    QVERIFY(!shared.isEmpty() && !theirHome.isEmpty() && !ourHome.isEmpty());

    QProcessEnvironment theirs = QProcessEnvironment::systemEnvironment();
    theirs.insert(QStringLiteral("HOME"), theirHome);
    theirs.remove(QStringLiteral("XDG_CACHE_HOME"));
    if (runtime == QLatin1String("own"))
        theirs.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                      folderOf(base, QStringLiteral("their-runtime"), kFirstAccount, 0700));
    // "this user's": the variable as this test has it.

    QProcess holder;
    const bool running = holderEnd != QLatin1String("die");
    if (holderEnd == QLatin1String("plant")) {
        holder.setProcessEnvironment(theirs);
        const QString id = QString::number(kFirstAccount);
        holder.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                     {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                      QStringLiteral("--clear-groups"), helper(), QStringLiteral("lock"),
                      shared + QLatin1Char('/') + m_name});
    } else {
        startHelper(holder, kFirstAccount, holderEnd, theirs);
    }
    const QByteArray said = waitFor(holder, running ? "ready" : "held");
    if (said.isEmpty())
        QSKIP("the helper cannot run as another account from this folder");
    QVERIFY2(said.contains(running ? "ready" : "held"), said.constData());
    if (!running)
        QVERIFY(holder.waitForFinished(30000));

    // This user's next start, in a process of its own.
    QProcessEnvironment ours = QProcessEnvironment::systemEnvironment();
    ours.insert(QStringLiteral("HOME"), ourHome);
    ours.remove(QStringLiteral("XDG_CACHE_HOME"));
    if (runtime == QLatin1String("shared"))
        ours.insert(QStringLiteral("XDG_RUNTIME_DIR"), shared);
    QProcess start;
    startHelper(start, 0, QStringLiteral("die"), ours);
    QVERIFY(start.waitForFinished(30000));
    const QByteArray ourStart = start.readAllStandardOutput();

    holder.closeWriteChannel();
    QVERIFY(running ? holder.waitForFinished(30000) : true);
    QVERIFY2(ourStart.contains("held"), ourStart.constData());
}

QTEST_GUILESS_MAIN(tst_SingleInstanceGuard)
#include "tst_singleinstanceguard.moc"
