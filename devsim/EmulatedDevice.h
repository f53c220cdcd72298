// One emulated recorder: its identity and login, its listening socket, its
// sessions, its configuration records, the requests it received and the
// answers a test scripted for it.
#ifndef KOVA_DEVSIM_EMULATED_DEVICE_H
#define KOVA_DEVSIM_EMULATED_DEVICE_H

#include "ConfigStore.h"
#include "control/DevsimControl.h"
#include "telvo/wire/WireMessages.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace devsim {

class EmulatedDevice;

// One client connection of a device.
class DeviceSession : public QObject
{
    Q_OBJECT
public:
    DeviceSession(QTcpSocket* socket, EmulatedDevice* device);
    bool loggedIn() const { return m_loggedIn; }
    void sendFrame(kova::wire::MessageType type, quint32 requestId,
                   const std::vector<uint8_t>& payload);
    void sendRaw(const QByteArray& bytes);
    void close();

private:
    void onReadyRead();
    void handleFrame(const kova::wire::FrameView& frame);
    void handleLogin(const kova::wire::FrameView& frame);

    QTcpSocket* m_socket;
    EmulatedDevice* m_device;
    kova::wire::FrameDecoder m_decoder;
    std::array<uint8_t, kova::wire::kNonceSize> m_nonce{};
    bool m_loggedIn = false;
};

class EmulatedDevice : public QObject
{
    Q_OBJECT
public:
    EmulatedDevice(int index, const DeviceIdentityData& identity, const QString& user,
                   const QString& password, const QString& stateFolder, QObject* parent = nullptr);

    bool listen();
    QString errorString() const { return m_server.errorString(); }
    int index() const { return m_index; }
    const DeviceIdentityData& identity() const { return m_identity; }
    kova::wire::DeviceIdentity wireIdentity() const;
    ConfigStore& store() { return m_store; }
    int sessionCount() const;
    int loggedInCount() const;

    void setLogin(const QString& user, const QString& password);
    void script(const ScriptedAnswer& answer) { m_script.append(answer); }
    QJsonArray requests() const { return m_requests; }
    void clearRequests() { m_requests = QJsonArray(); }
    void raiseAlarm(int kind, int channel, int state);
    void dropSessions();

    // Used by the sessions.
    int checkLogin(const QString& user, const QByteArray& nonce, const QByteArray& digest) const;
    // The scripted answer for the next request of op, if any (consumed).
    bool takeScript(const QString& op, int type, ScriptedAnswer& out);
    void logRequest(const QString& op, int channel, int type, int length, int result);
    void handleRequest(DeviceSession* session, const kova::wire::FrameView& frame);

private:
    void answer(DeviceSession* session, kova::wire::MessageType type, quint32 requestId,
                const std::vector<uint8_t>& payload, const ScriptedAnswer* scripted);

    const int m_index;
    DeviceIdentityData m_identity;
    QString m_user;
    QByteArray m_loginKey;
    ConfigStore m_store;
    QTcpServer m_server;
    QList<QPointer<DeviceSession>> m_sessions;
    QList<ScriptedAnswer> m_script;
    QJsonArray m_requests;
    QElapsedTimer m_clock;
    qint64 m_timeOffset = 0;
};

} // namespace devsim

#endif
