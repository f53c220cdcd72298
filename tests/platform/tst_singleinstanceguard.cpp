#include "platform/SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSystemSemaphore>
#include <QUuid>
#include <QtTest>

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

private:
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

void tst_SingleInstanceGuard::segmentOfAKilledHolderDoesNotBlock()
{
    QProcess holder;
    holder.start(helper(),
                 {QStringLiteral("guard"), m_semaphoreKey, m_memoryKey, QStringLiteral("die")});
    QVERIFY(holder.waitForFinished(30000));
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    QVERIFY(holder.readAllStandardOutput().contains("held"));

    SingleInstanceGuard guard(m_semaphoreKey, m_memoryKey);
    QVERIFY(guard.tryAcquire());
}

QTEST_GUILESS_MAIN(tst_SingleInstanceGuard)
#include "tst_singleinstanceguard.moc"
