// The control interface's connections, on a thread of their own. Reading a
// command line, parsing its JSON and writing the answer (megabytes of base64
// for the largest records) take no time from the emulated devices, whose
// sockets are served on the emulator's thread: a device keeps answering its
// client while a test reads or writes a record through the control interface.
//
// Each command runs on the thread that made the server (the handler is called
// there), one after the other in the order the lines came. The handler returns
// how to build the answer; that runs on the control thread, from copies the
// handler took (implicitly shared data, never references to the devices), and
// the answer goes back on the connection the command came on.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <functional>

namespace devsim {

class ControlConnections;

struct ControlCommand
{
    QJsonObject json;
    // For the commands named binary: their "data" field, decoded from base64 on the
    // control thread (and taken out of json).
    QByteArray data;
};

struct ControlReply
{
    QJsonObject json;
    QByteArray data; // when not null: sent in base64 as the answer's "data" field
};

class ControlServer : public QObject
{
public:
    using Answer = std::function<ControlReply()>;
    using Handler = std::function<Answer(const ControlCommand& command)>;

    // binaryCommands: the commands whose "data" field is base64 to decode.
    ControlServer(Handler handler, const QStringList& binaryCommands, QObject* parent = nullptr);
    ~ControlServer() override;

    // An answer that is ready.
    static Answer answer(const QJsonObject& ready)
    {
        return [ready] { return ControlReply{ready, QByteArray()}; };
    }

    // Opens the port (0: a free one); false with errorString().
    bool listen(const QHostAddress& address, quint16 port);
    quint16 serverPort() const { return m_port; }
    QString errorString() const { return m_error; }

private:
    void run(const ControlCommand& command, const std::function<void(const Answer&)>& reply);

    Handler m_handler;
    QThread m_thread;
    ControlConnections* m_connections = nullptr; // lives on m_thread
    quint16 m_port = 0;
    QString m_error;
};

} // namespace devsim
