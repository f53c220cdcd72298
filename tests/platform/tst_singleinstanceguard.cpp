#include "platform/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSharedMemory>
#include <QStandardPaths>
#include <QSystemSemaphore>
#include <QUuid>
#include <QtTest>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

using kova::platform::SingleInstanceGuard;

class tst_SingleInstanceGuard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void secondGuardFindsTheFirst();
    void releasedGuardCanBeTakenAgain();
    void runningHolderInAnotherProcessKeepsTheGuard();
    void segmentOfAKilledHolderDoesNotBlock();
    void segmentOfAKilledHolderWithoutItsKeyFileDoesNotBlock();
    void holderOfAnotherAccount_data();
    void holderOfAnotherAccount();

private:
    // The helper's guard command run as another account (root only).
    QStringList asAccount(int id, const QString& holderEnd) const;
    // Starts a helper that takes the guard and dies holding it; returns what failed.
    QString holderKilledHoldingTheGuard();
    QString helper() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/platform_helper");
    }
    QString m_semaphoreKey;
    QString m_memoryKey;
};

void tst_SingleInstanceGuard::init()
{
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    m_semaphoreKey = QStringLiteral("tst guard semaphore ") + unique;
    m_memoryKey = QStringLiteral("tst guard memory ") + unique;
}

void tst_SingleInstanceGuard::cleanup()
{
    {
        SingleInstanceGuard guard(m_semaphoreKey, m_memoryKey);
        guard.tryAcquire();
    }
    QSystemSemaphore semaphore(m_semaphoreKey, 1, QSystemSemaphore::Create);
}

void tst_SingleInstanceGuard::secondGuardFindsTheFirst()
{
    SingleInstanceGuard first(m_semaphoreKey, m_memoryKey);
    SingleInstanceGuard second(m_semaphoreKey, m_memoryKey);
    QVERIFY(first.tryAcquire());
    QVERIFY(!second.tryAcquire());
    QVERIFY(first.isHolder());
    QVERIFY(!second.isHolder());
}

void tst_SingleInstanceGuard::releasedGuardCanBeTakenAgain()
{
    SingleInstanceGuard first(m_semaphoreKey, m_memoryKey);
    SingleInstanceGuard second(m_semaphoreKey, m_memoryKey);
    QVERIFY(first.tryAcquire());
    first.release();
    QVERIFY(second.tryAcquire());
}

void tst_SingleInstanceGuard::runningHolderInAnotherProcessKeepsTheGuard()
{
    QProcess holder;
    holder.start(helper(),
                 {QStringLiteral("guard"), m_semaphoreKey, m_memoryKey, QStringLiteral("hold")});
    QVERIFY(holder.waitForStarted());
    QByteArray output;
    while (!output.contains("ready") && holder.waitForReadyRead(30000))
        output += holder.readAllStandardOutput();
    QVERIFY(output.contains("ready"));

    // The stale-segment clean-up must not take a segment that a live process holds.
    SingleInstanceGuard guard(m_semaphoreKey, m_memoryKey);
    QVERIFY(!guard.tryAcquire());
    QVERIFY(!guard.tryAcquire());

    holder.closeWriteChannel();
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitCode(), 0);
    QVERIFY(guard.tryAcquire());
}

QString tst_SingleInstanceGuard::holderKilledHoldingTheGuard()
{
    QProcess holder;
    holder.start(helper(),
                 {QStringLiteral("guard"), m_semaphoreKey, m_memoryKey, QStringLiteral("die")});
    if (!holder.waitForFinished(30000))
        return QStringLiteral("the holder did not end");
    if (holder.exitStatus() != QProcess::CrashExit)
        return QStringLiteral("the holder was not killed");
    if (!holder.readAllStandardOutput().contains("held"))
        return QStringLiteral("the holder did not hold the guard");
    return {};
}

void tst_SingleInstanceGuard::segmentOfAKilledHolderDoesNotBlock()
{
    const QString failure = holderKilledHoldingTheGuard();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    SingleInstanceGuard guard(m_semaphoreKey, m_memoryKey);
    QVERIFY(guard.tryAcquire());
}

// The killed holder's key file is deleted, as a cleaned temporary folder does. The
// guard's new key file takes the freed inode where the file system hands it out again
// (ext4 does), and with it the dead segment's key.
void tst_SingleInstanceGuard::segmentOfAKilledHolderWithoutItsKeyFileDoesNotBlock()
{
    const QString failure = holderKilledHoldingTheGuard();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QString keyFile = QSharedMemory(m_memoryKey).nativeKey();
    const key_t deadKey = ftok(QFile::encodeName(keyFile).constData(), 'Q');
    QVERIFY(deadKey != -1);
    QVERIFY(QFile::remove(keyFile));

    SingleInstanceGuard guard(m_semaphoreKey, m_memoryKey);
    const bool taken = guard.tryAcquire();
    if (ftok(QFile::encodeName(keyFile).constData(), 'Q') != deadKey) {
        const int dead = shmget(deadKey, 0, 0);
        if (dead != -1)
            shmctl(dead, IPC_RMID, nullptr);
        QSKIP("the new key file did not take the old one's inode on this file system");
    }
    QVERIFY(taken);
}

QStringList tst_SingleInstanceGuard::asAccount(int id, const QString& holderEnd) const
{
    const QString account = QString::number(id);
    return {QStringLiteral("--reuid=") + account,
            QStringLiteral("--regid=") + account,
            QStringLiteral("--clear-groups"),
            helper(),
            QStringLiteral("guard"),
            m_semaphoreKey,
            m_memoryKey,
            holderEnd};
}

// Only the account that made a segment can drop it: a segment left by another account's
// instance, which the desktop session's end or a crash ended, must not keep this account
// out until the machine restarts; a running one must.
void tst_SingleInstanceGuard::holderOfAnotherAccount_data()
{
    QTest::addColumn<bool>("holderRuns");
    QTest::addColumn<QByteArray>("nextStartSays");
    QTest::newRow("ended") << false << QByteArray("held");
    QTest::newRow("running") << true << QByteArray("taken");
}

void tst_SingleInstanceGuard::holderOfAnotherAccount()
{
    QFETCH(bool, holderRuns);
    QFETCH(QByteArray, nextStartSays);
    if (geteuid() != 0)
        QSKIP("starting programs as other accounts needs root");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        QSKIP("setpriv is missing");

    constexpr int kFirstAccount = 60101;
    constexpr int kSecondAccount = 60102;
    QProcess holder;
    holder.start(setpriv, asAccount(kFirstAccount,
                                    holderRuns ? QStringLiteral("hold") : QStringLiteral("die")));
    QVERIFY(holder.waitForStarted());
    QByteArray output;
    while (!output.contains(holderRuns ? "ready" : "held") && holder.waitForReadyRead(30000))
        output += holder.readAllStandardOutput();
    if (output.isEmpty())
        QSKIP("the helper cannot run as another account from this folder");
    QVERIFY2(output.contains(holderRuns ? "ready" : "held"), output.constData());
    if (!holderRuns)
        QVERIFY(holder.waitForFinished(30000));

    QProcess nextStart;
    nextStart.start(setpriv, asAccount(kSecondAccount, QStringLiteral("die")));
    QVERIFY(nextStart.waitForFinished(30000));
    const QByteArray said = nextStart.readAllStandardOutput();

    holder.closeWriteChannel();
    QVERIFY(holderRuns ? holder.waitForFinished(30000) : true);
    QVERIFY2(said.contains(nextStartSays), said.constData());
}

QTEST_GUILESS_MAIN(tst_SingleInstanceGuard)
#include "tst_singleinstanceguard.moc"
