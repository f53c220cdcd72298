#include "EmulatedDevice.h"

#include "telvo/wire/ConfigTypes.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QTimer>

namespace devsim {

using namespace kova::wire;

namespace {

constexpr int kMaxRequestLog = 2000;

QString opName(MessageType type)
{
    switch (type) {
    case MessageType::LoginRequest:
        return QStringLiteral("login");
    case MessageType::ConfigGetRequest:
        return QStringLiteral("config-get");
    case MessageType::ConfigSetRequest:
        return QStringLiteral("config-set");
    case MessageType::SetTimeRequest:
        return QStringLiteral("set-time");
    case MessageType::RebootRequest:
        return QStringLiteral("reboot");
    default:
        return QString::fromLatin1(messageTypeName(static_cast<uint16_t>(type)));
    }
}

// A header no decoder accepts: wrong magic and an absurd length.
QByteArray malformedFrame()
{
    QByteArray b(16, '\xff');
    b[0] = 'X';
    b[1] = 'X';
    return b;
}

} // namespace

// ---- DeviceSession --------------------------------------------------------

DeviceSession::DeviceSession(QTcpSocket* socket, EmulatedDevice* device)
    : QObject(device), m_socket(socket), m_device(device)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &DeviceSession::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    for (auto& b : m_nonce)
        b = static_cast<uint8_t>(QRandomGenerator::global()->bounded(256));
    Hello hello;
    hello.nonce = m_nonce;
    sendFrame(MessageType::Hello, 0, encode(hello));
}

void DeviceSession::sendFrame(MessageType type, quint32 requestId,
                              const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> frame;
    appendFrame(frame, type, requestId, payload.data(), payload.size());
    m_socket->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size()));
}

void DeviceSession::sendRaw(const QByteArray& bytes)
{
    m_socket->write(bytes);
}

void DeviceSession::close()
{
    m_socket->disconnectFromHost();
}

void DeviceSession::onReadyRead()
{
    const QByteArray data = m_socket->readAll();
    m_decoder.feed(reinterpret_cast<const uint8_t*>(data.constData()),
                   static_cast<size_t>(data.size()));
    for (;;) {
        FrameView frame;
        const FrameDecoder::Status s = m_decoder.next(frame);
        if (s == FrameDecoder::Status::NeedMore)
            return;
        if (s == FrameDecoder::Status::Error) {
            m_socket->abort();
            deleteLater();
            return;
        }
        handleFrame(frame);
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void DeviceSession::handleFrame(const FrameView& frame)
{
    const auto type = static_cast<MessageType>(frame.type);
    if (type == MessageType::Ping) {
        sendFrame(MessageType::Pong, frame.requestId, {});
        return;
    }
    if (type == MessageType::Pong)
        return;
    if (!m_loggedIn) {
        if (type == MessageType::LoginRequest)
            handleLogin(frame);
        else
            m_socket->disconnectFromHost();
        return;
    }
    m_device->handleRequest(this, frame);
}

void DeviceSession::handleLogin(const FrameView& frame)
{
    LoginRequest req;
    if (!decode(frame.payload, frame.size, req)) {
        m_socket->disconnectFromHost();
        return;
    }
    ScriptedAnswer scripted;
    const bool isScripted = m_device->takeScript(QStringLiteral("login"), -1, scripted);
    LoginResponse resp;
    resp.result = m_device->checkLogin(
        QString::fromStdString(req.user),
        QByteArray(reinterpret_cast<const char*>(m_nonce.data()), static_cast<int>(m_nonce.size())),
        QByteArray(reinterpret_cast<const char*>(req.digest.data()),
                   static_cast<int>(req.digest.size())));
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    m_device->logRequest(QStringLiteral("login"), 0, -1, static_cast<int>(frame.size), resp.result);
    if (isScripted && scripted.close) {
        m_socket->disconnectFromHost();
        return;
    }
    if (isScripted && scripted.noAnswer)
        return;
    m_loggedIn = resp.result == ResultOk;
    if (m_loggedIn)
        resp.identity = m_device->wireIdentity();
    sendFrame(MessageType::LoginResponse, frame.requestId, encode(resp));
}

// ---- EmulatedDevice ---------------------------------------------------------

EmulatedDevice::EmulatedDevice(int index, const DeviceIdentityData& identity, const QString& user,
                               const QString& password, const QString& stateFolder, QObject* parent)
    : QObject(parent), m_index(index), m_identity(identity), m_store(identity, stateFolder)
{
    m_store.load();
    setLogin(user, password);
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        m_sessions.removeAll(QPointer<DeviceSession>());
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            m_sessions.append(new DeviceSession(socket, this));
    });
}

bool EmulatedDevice::listen()
{
    return m_server.listen(QHostAddress(m_identity.ip), static_cast<quint16>(m_identity.port));
}

DeviceIdentity EmulatedDevice::wireIdentity() const
{
    DeviceIdentity d;
    d.serial = m_identity.serial.toStdString();
    d.mac = m_identity.mac.toStdString();
    d.name = m_identity.name.toStdString();
    d.ip = m_identity.ip.toStdString();
    d.mask = "255.0.0.0";
    d.gateway = "127.0.0.1";
    d.tcpPort = m_identity.port;
    d.httpPort = 80;
    d.lanKind = 0;
    d.deviceKind = 2;
    d.localChannels = m_identity.channels;
    d.ipChannels = 0;
    d.alarmInputs = m_identity.alarmInputs;
    d.alarmOutputs = m_identity.alarmOutputs;
    return d;
}

int EmulatedDevice::sessionCount() const
{
    int n = 0;
    for (const auto& s : m_sessions)
        n += s ? 1 : 0;
    return n;
}

int EmulatedDevice::loggedInCount() const
{
    int n = 0;
    for (const auto& s : m_sessions)
        n += (s && s->loggedIn()) ? 1 : 0;
    return n;
}

void EmulatedDevice::setLogin(const QString& user, const QString& password)
{
    m_user = user;
    // The same derivation as the library's (see PROTOCOL.md).
    m_loginKey =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                           QByteArray("telvo-device:") + user.toUtf8(), 10000, 32);
}

int EmulatedDevice::checkLogin(const QString& user, const QByteArray& nonce,
                               const QByteArray& digest) const
{
    if (user != m_user)
        return ResultUserError;
    const QByteArray expected = QMessageAuthenticationCode::hash(nonce + user.toUtf8(), m_loginKey,
                                                                 QCryptographicHash::Sha256);
    return expected == digest ? ResultOk : ResultPasswordError;
}

bool EmulatedDevice::takeScript(const QString& op, int type, ScriptedAnswer& out)
{
    for (int i = 0; i < m_script.size(); ++i) {
        ScriptedAnswer& s = m_script[i];
        if ((s.op == op || s.op == QLatin1String("any")) && (s.type < 0 || s.type == type)) {
            out = s;
            if (--s.count <= 0)
                m_script.removeAt(i);
            return true;
        }
    }
    return false;
}

void EmulatedDevice::logRequest(const QString& op, int channel, int type, int length, int result)
{
    if (m_requests.size() >= kMaxRequestLog)
        m_requests.removeFirst();
    m_requests.append(QJsonObject{{"op", op},
                                  {"channel", channel},
                                  {"type", type},
                                  {"length", length},
                                  {"result", result},
                                  {"ms", m_clock.elapsed()}});
}

void EmulatedDevice::answer(DeviceSession* session, MessageType type, quint32 requestId,
                            const std::vector<uint8_t>& payload, const ScriptedAnswer* scripted)
{
    QPointer<DeviceSession> target(session);
    auto deliver = [target, type, requestId, payload,
                    scripted = scripted ? *scripted : ScriptedAnswer(),
                    isScripted = scripted != nullptr] {
        if (!target)
            return;
        if (isScripted && scripted.close) {
            target->close();
            return;
        }
        if (isScripted && scripted.malformed) {
            target->sendRaw(malformedFrame());
            return;
        }
        target->sendFrame(type, requestId, payload);
    };
    if (scripted && scripted->noAnswer)
        return;
    if (scripted && scripted->delayMs > 0)
        QTimer::singleShot(scripted->delayMs, this, deliver);
    else
        deliver();
}

void EmulatedDevice::handleRequest(DeviceSession* session, const FrameView& frame)
{
    const auto type = static_cast<MessageType>(frame.type);
    ScriptedAnswer scripted;
    switch (type) {
    case MessageType::ConfigGetRequest: {
        ConfigGetRequest req;
        if (!decode(frame.payload, frame.size, req))
            break;
        const bool isScripted = takeScript(QStringLiteral("config-get"), req.type, scripted);
        QByteArray record = m_store.record(req.channel, req.type);
        ConfigGetResponse resp;
        resp.result = record.isEmpty()
                          ? (kova::wire::configType(req.type).kind == kova::wire::ConfigKind::None
                                 ? ResultNotSupported
                                 : ResultInvalidParam)
                          : ResultOk;
        if (isScripted && scripted.hasResult)
            resp.result = scripted.result;
        if (isScripted && scripted.lengthDelta != 0 && !record.isEmpty())
            record.resize(qMax(0, record.size() + scripted.lengthDelta));
        if (resp.result <= 0)
            record.clear();
        resp.record = reinterpret_cast<const uint8_t*>(record.constData());
        resp.size = static_cast<size_t>(record.size());
        logRequest(QStringLiteral("config-get"), req.channel, req.type, 0, resp.result);
        answer(session, MessageType::ConfigGetResponse, frame.requestId, encode(resp),
               isScripted ? &scripted : nullptr);
        return;
    }
    case MessageType::ConfigSetRequest: {
        ConfigSetRequest req;
        if (!decode(frame.payload, frame.size, req))
            break;
        const bool isScripted = takeScript(QStringLiteral("config-set"), req.type, scripted);
        const auto info = kova::wire::configType(req.type);
        ResultResponse resp;
        if (isScripted && scripted.hasResult) {
            resp.result = scripted.result;
        } else if (info.kind == kova::wire::ConfigKind::Command) {
            resp.result = ResultOk;
        } else if (info.kind != kova::wire::ConfigKind::Stored) {
            resp.result = ResultNotSupported;
        } else {
            const QByteArray record(reinterpret_cast<const char*>(req.record),
                                    static_cast<int>(req.size));
            resp.result =
                m_store.store(req.channel, req.type, record) ? ResultOk : ResultInvalidParam;
        }
        logRequest(QStringLiteral("config-set"), req.channel, req.type, static_cast<int>(req.size),
                   resp.result);
        answer(session, MessageType::ConfigSetResponse, frame.requestId, encode(resp),
               isScripted ? &scripted : nullptr);
        return;
    }
    case MessageType::SetTimeRequest: {
        SetTimeRequest req;
        if (!decode(frame.payload, frame.size, req))
            break;
        const bool isScripted = takeScript(QStringLiteral("set-time"), -1, scripted);
        m_timeOffset = req.time - QDateTime::currentSecsSinceEpoch();
        ResultResponse resp;
        resp.result = isScripted && scripted.hasResult ? scripted.result : ResultOk;
        logRequest(QStringLiteral("set-time"), 0, -1, static_cast<int>(frame.size), resp.result);
        answer(session, MessageType::SetTimeResponse, frame.requestId, encode(resp),
               isScripted ? &scripted : nullptr);
        return;
    }
    case MessageType::RebootRequest: {
        const bool isScripted = takeScript(QStringLiteral("reboot"), -1, scripted);
        ResultResponse resp;
        resp.result = isScripted && scripted.hasResult ? scripted.result : ResultOk;
        logRequest(QStringLiteral("reboot"), 0, -1, 0, resp.result);
        answer(session, MessageType::RebootResponse, frame.requestId, encode(resp),
               isScripted ? &scripted : nullptr);
        if (resp.result == ResultOk)
            QTimer::singleShot(200, this, &EmulatedDevice::dropSessions);
        return;
    }
    default: {
        // A request this device does not know.
        const bool isScripted = takeScript(opName(type), -1, scripted);
        ResultResponse resp;
        resp.result = ResultNotSupported;
        logRequest(opName(type), 0, -1, static_cast<int>(frame.size), resp.result);
        answer(session, MessageType::ErrorResponse, frame.requestId, encode(resp),
               isScripted ? &scripted : nullptr);
        return;
    }
    }
    // A known request with a broken payload: a real device would drop the peer.
    logRequest(opName(type), 0, -1, static_cast<int>(frame.size), ResultInvalidParam);
    session->close();
}

void EmulatedDevice::raiseAlarm(int kind, int channel, int state)
{
    AlarmEvent alarm;
    alarm.kind = kind;
    alarm.channel = channel;
    alarm.state = state;
    alarm.time = QDateTime::currentSecsSinceEpoch() + m_timeOffset;
    const std::vector<uint8_t> payload = encode(alarm);
    for (const auto& s : m_sessions) {
        if (s && s->loggedIn())
            s->sendFrame(MessageType::AlarmEvent, 0, payload);
    }
}

void EmulatedDevice::dropSessions()
{
    for (const auto& s : m_sessions) {
        if (s)
            s->close();
    }
}

} // namespace devsim
