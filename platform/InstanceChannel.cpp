/*
 * Carries one-line text requests from a second start to the running instance over a local socket.
 * start() opens the runtime folder, puts the server object on its own thread and waits until it
 * listens. On that thread serve() then reads lines and answer() picks each reply, using an atomic
 * flag set from outside. stop() takes this down in reverse and also cleans up after a failed
 * listen.
 */
#include "platform/InstanceChannel.h"

#include "platform/PlatformLogging.h"
#include "platform/UserRuntimeFolder.h"

#include <QDebug>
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

// Each failure returns an empty array, which equals none of the answers, so callers see it as
// "no".
QByteArray ask(const QString& socketName, const QByteArray& request, int timeoutMs)
{
    const UserRuntimeFolder folder;
    if (!folder.isOpen())
        return QByteArray();
    QLocalSocket socket;
    socket.connectToServer(folder.entryPath(socketName));
    if (!socket.waitForConnected(timeoutMs))
        return QByteArray();
    // Checked before the write, so another account's server receives no request.
    if (!peerIsThisUser(int(socket.socketDescriptor()))) {
        qCWarning(lcPlatform).noquote()
            << "Second start: the socket" << socketName << "in" << folder.path()
            << "is served by another account; not asked";
        return QByteArray();
    }
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return QByteArray();
    // An answer may arrive in parts; the loop waits until its newline is there.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return QByteArray();
    }
    return socket.readLine(kMaxRequestLength);
}

} // namespace

InstanceServer::InstanceServer(const QString& socketName, QObject* parent)
    : QObject(parent), m_socketName(socketName)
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
    m_folder = std::make_unique<UserRuntimeFolder>();
    if (!m_folder->isOpen()) {
        qCWarning(lcPlatform).noquote()
            << "Instance server: no runtime folder of the user's own:" << m_folder->problem();
        m_folder.reset();
        return false;
    }
    const QString path = m_folder->entryPath(m_socketName);
    m_thread.start();

    bool listening = false;
    // It has no parent, because an object with a parent cannot move to another thread.
    auto* server = new QLocalServer;
    server->moveToThread(&m_thread);
    // Blocks until the lambda has run on m_thread, which keeps the captured references valid;
    // calling start() from that thread would deadlock.
    QMetaObject::invokeMethod(
        server,
        [this, server, &path, &listening] {
            QLocalServer::removeServer(path);
            listening = server->listen(path);
            if (!listening) {
                qCWarning(lcPlatform).noquote()
                    << "Instance server: cannot listen on" << m_socketName << "in"
                    << m_folder->path() << ":" << server->errorString();
                return;
            }
            connect(server, &QLocalServer::newConnection, server, [this, server] {
                while (QLocalSocket* socket = server->nextPendingConnection())
                    serve(socket);
            });
        },
        Qt::BlockingQueuedConnection);
    // Set even when listening failed, so that stop() deletes the server on its own thread.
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
        // No newline within 64 bytes drops the client, so its input cannot pile up.
        if (socket->bytesAvailable() > kMaxRequestLength)
            socket->abort();
    });
}

QByteArray InstanceServer::answer(const QByteArray& request)
{
    if (request == kQueryWindow)
        return m_mainWindowPresent ? kAnswerWindow : kAnswerNoWindow;
    // Before the window is present, a raise request gets "?", and raiseMainWindow() returns false.
    if (request == kRaiseWindow && m_mainWindowPresent) {
        emit raiseRequested();
        return kAnswerRaised;
    }
    return kAnswerUnknown;
}

// The server must go while its thread's event loop still runs, so quit() comes after. A repeated
// call finds m_server null and skips the deletion.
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
    m_folder.reset();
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
