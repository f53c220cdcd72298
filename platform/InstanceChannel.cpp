#include "platform/InstanceChannel.h"

#include "platform/PlatformLogging.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

namespace kova::platform {

namespace {

const QByteArray kQueryWindow = "window?\n";
const QByteArray kRaiseWindow = "raise\n";
const QByteArray kAnswerWindow = "window\n";
const QByteArray kAnswerNoWindow = "none\n";
const QByteArray kAnswerRaised = "raised\n";
const QByteArray kAnswerUnknown = "?\n";
constexpr int kMaxRequestLength = 64;

QByteArray ask(const QString& socketName, const QByteArray& request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(instanceSocketPath(socketName));
    if (!socket.waitForConnected(timeoutMs))
        return QByteArray();
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return QByteArray();
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return QByteArray();
    }
    return socket.readLine(kMaxRequestLength);
}

} // namespace

QString instanceSocketPath(const QString& socketName)
{
#ifdef Q_OS_UNIX
    // sun_path holds 108 bytes with the terminating zero.
    constexpr int kMaxSocketPathBytes = 107;
    const QString inTemporaryFolder = QDir::tempPath() + QLatin1Char('/') + socketName;
    if (QFile::encodeName(inTemporaryFolder).size() <= kMaxSocketPathBytes)
        return inTemporaryFolder;
    return QStringLiteral("/tmp/") + socketName;
#else
    return socketName;
#endif
}

InstanceServer::InstanceServer(const QString& socketName, QObject* parent)
    : QObject(parent), m_socketName(instanceSocketPath(socketName))
{
    m_thread.setObjectName(QStringLiteral("InstanceServer"));
}

InstanceServer::~InstanceServer()
{
    stop();
}

bool InstanceServer::start()
{
    if (m_server)
        return true;
    m_thread.start();

    bool listening = false;
    auto* server = new QLocalServer;
    server->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        server,
        [this, server, &listening] {
            QLocalServer::removeServer(m_socketName);
            listening = server->listen(m_socketName);
            if (!listening) {
                qCWarning(lcPlatform) << "Instance server: cannot listen on" << m_socketName << ":"
                                      << server->errorString();
                return;
            }
            connect(server, &QLocalServer::newConnection, server, [this, server] {
                while (QLocalSocket* socket = server->nextPendingConnection())
                    serve(socket);
            });
        },
        Qt::BlockingQueuedConnection);
    m_server = server;
    if (!listening) {
        stop();
        return false;
    }
    return true;
}

void InstanceServer::serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        while (socket->canReadLine())
            socket->write(answer(socket->readLine(kMaxRequestLength)));
        if (socket->bytesAvailable() > kMaxRequestLength)
            socket->abort();
    });
}

QByteArray InstanceServer::answer(const QByteArray& request)
{
    if (request == kQueryWindow)
        return m_mainWindowPresent ? kAnswerWindow : kAnswerNoWindow;
    if (request == kRaiseWindow && m_mainWindowPresent) {
        emit raiseRequested();
        return kAnswerRaised;
    }
    return kAnswerUnknown;
}

void InstanceServer::stop()
{
    if (m_server) {
        QLocalServer* server = m_server;
        m_server = nullptr;
        QMetaObject::invokeMethod(
            server,
            [server] {
                server->close();
                delete server;
            },
            Qt::BlockingQueuedConnection);
    }
    m_thread.quit();
    m_thread.wait();
}

namespace RunningInstance {

bool findMainWindow(const QString& socketName, int timeoutMs)
{
    return ask(socketName, kQueryWindow, timeoutMs) == kAnswerWindow;
}

bool raiseMainWindow(const QString& socketName, int timeoutMs)
{
    return ask(socketName, kRaiseWindow, timeoutMs) == kAnswerRaised;
}

} // namespace RunningInstance

} // namespace kova::platform

#include "moc_InstanceChannel.cpp"
