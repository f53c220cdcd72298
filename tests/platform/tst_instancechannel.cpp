#include "platform/InstanceChannel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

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
    void temporaryFolderTooDeepForASocket();

private:
    QString m_name;
};

void tst_InstanceChannel::init()
{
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
    QVERIFY(!RunningInstance::findMainWindow(m_name));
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
    connect(&server, &InstanceServer::raiseRequested, this, [&] {
        QCOMPARE(QThread::currentThread(), thread());
        ++raisedInThisThread;
    });
    QVERIFY(RunningInstance::raiseMainWindow(m_name));
    QTRY_COMPARE_WITH_TIMEOUT(raisedInThisThread, 1, 30000);
}

void tst_InstanceChannel::answersWhileTheOwnerThreadIsBusy()
{
    // This thread runs no event loop while it asks: the server answers from its own.
    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);
    for (int i = 0; i < 3; ++i)
        QVERIFY(RunningInstance::findMainWindow(m_name));
}

void tst_InstanceChannel::socketOfAKilledInstanceIsReplaced()
{
    // A killed instance leaves its socket file behind, which would keep listen() from
    // binding the name again.
    QFile leftOver(instanceSocketPath(m_name));
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.close();

    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);
    QVERIFY(RunningInstance::findMainWindow(m_name));
}

void tst_InstanceChannel::temporaryFolderTooDeepForASocket()
{
    // A socket's path must fit 107 bytes; a temporary folder this deep leaves no room
    // for the name, and listen() would fail there.
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString deep = base.path() + QStringLiteral("/a-temporary-folder-deeper-than-a-socket-"
                                                      "path-may-reach-on-this-system");
    QVERIFY(QDir().mkpath(deep));
    QVERIFY(QFile::encodeName(deep + QLatin1Char('/') + m_name).size() > 107);
    const QByteArray oldTemporaryFolder = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemporaryFolder); });
    qputenv("TMPDIR", QFile::encodeName(deep));
    QCOMPARE(QDir::tempPath(), deep);

    InstanceServer server(m_name);
    QVERIFY(server.start());
    server.setMainWindowPresent(true);
    QVERIFY(RunningInstance::findMainWindow(m_name));
    QVERIFY(RunningInstance::raiseMainWindow(m_name));
}

QTEST_GUILESS_MAIN(tst_InstanceChannel)
#include "tst_instancechannel.moc"
