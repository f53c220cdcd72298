#include "ControlServer.h"

#include "DevsimControl.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace devsim {

// The listening socket and the connections, on the control thread.
class ControlConnections : public QObject
{
public:
    using Runner = std::function<void(const ControlCommand&,
                                      const std::function<void(const ControlServer::Answer&)>&)>;

    ControlConnections(Runner runner, const QStringList& binaryCommands)
        : m_runner(std::move(runner)), m_binaryCommands(binaryCommands)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &ControlConnections::onConnection);
    }

    bool listen(const QHostAddress& address, quint16 port, quint16* chosen, QString* error)
    {
        if (!m_server.listen(address, port)) {
            *error = m_server.errorString();
            return false;
        }
        *chosen = m_server.serverPort();
        return true;
    }

private:
    static QByteArray line(const QJsonObject& answer)
    {
        return QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
    }

    static QByteArray line(const ControlReply& reply)
    {
        return reply.data.isNull() ? line(reply.json) : lineWithData(reply.json, reply.data) + '\n';
    }

    // The command of a line; a binary command's "data" is taken from the text as it is,
    // not parsed as a JSON string of megabytes.
    bool parse(const QByteArray& text, ControlCommand* command) const
    {
        QByteArray rest = text;
        for (const QString& name : m_binaryCommands) {
            if (text.contains("\"cmd\":\"" + name.toUtf8() + '"')) {
                rest = takeData(text, &command->data);
                break;
            }
        }
        const QJsonDocument doc = QJsonDocument::fromJson(rest);
        if (!doc.isObject())
            return false;
        command->json = doc.object();
        const bool binary =
            m_binaryCommands.contains(command->json.value(QLatin1String("cmd")).toString());
        if (!binary && !command->data.isNull())
            return false; // a line that only looked like a binary command
        if (binary && command->data.isNull() && command->json.contains(QLatin1String("data"))) {
            command->data = QByteArray::fromBase64(
                command->json.value(QLatin1String("data")).toString().toLatin1());
            command->json.remove(QLatin1String("data"));
        }
        return true;
    }

    void onConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        }
    }

    void onReadyRead(QTcpSocket* socket)
    {
        while (socket->canReadLine()) {
            const QByteArray text = socket->readLine().trimmed();
            ControlCommand command;
            if (text.isEmpty() || !parse(text, &command)) {
                socket->write(
                    line(QJsonObject{{"ok", false},
                                     {"error", text.isEmpty() ? QStringLiteral("empty line")
                                                              : QStringLiteral("not JSON")}}));
                continue;
            }
            // The answer is built and written here, on this thread.
            QPointer<QTcpSocket> asker(socket);
            m_runner(command, [this, asker](const ControlServer::Answer& answer) {
                QMetaObject::invokeMethod(
                    this,
                    [asker, answer] {
                        if (asker)
                            asker->write(line(answer()));
                    },
                    Qt::QueuedConnection);
            });
        }
        // The longest line is a put-record of the largest record (1.3 MB, in
        // base64); refuse to buffer more than that.
        if (socket->bytesAvailable() > 4 * 1024 * 1024)
            socket->abort();
    }

    Runner m_runner;
    const QStringList m_binaryCommands;
    QTcpServer m_server{this};
};

ControlServer::ControlServer(Handler handler, const QStringList& binaryCommands, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    m_thread.setObjectName(QStringLiteral("devsim-control"));
    m_connections = new ControlConnections(
        [this](const ControlCommand& command, const std::function<void(const Answer&)>& reply) {
            run(command, reply);
        },
        binaryCommands);
    m_connections->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_connections, &QObject::deleteLater);
    m_thread.start();
}

ControlServer::~ControlServer()
{
    m_thread.quit();
    m_thread.wait();
}

bool ControlServer::listen(const QHostAddress& address, quint16 port)
{
    bool listening = false;
    QMetaObject::invokeMethod(
        m_connections, [&] { listening = m_connections->listen(address, port, &m_port, &m_error); },
        Qt::BlockingQueuedConnection);
    return listening;
}

// Called on the control thread; the command runs on this object's thread. Commands
// still queued there when the server goes are dropped with it.
void ControlServer::run(const ControlCommand& command,
                        const std::function<void(const Answer&)>& reply)
{
    QMetaObject::invokeMethod(
        this, [this, command, reply] { reply(m_handler(command)); }, Qt::QueuedConnection);
}

} // namespace devsim
