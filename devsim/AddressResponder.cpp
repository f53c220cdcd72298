/*
 * Plays the device side of the address-change and automatic-address exchange. handle() decodes a
 * frame by its type, and the matching handler finds the device, takes its scripted answer if there
 * is one, settles the result, logs it and passes the framed response to answer(). A scripted
 * result replaces the one the checks gave. The device list is held by reference, so it must
 * outlive the responder, and a request for an unknown device gets no reply.
 */
#include "AddressResponder.h"

#include "EmulatedDevice.h"

#include <QJsonObject>
#include <QSet>
#include <QTimer>

namespace devsim {

using namespace kova::wire;

namespace {

QByteArray bytesOf(const std::array<uint8_t, kDigestSize>& digest)
{
    return QByteArray(reinterpret_cast<const char*>(digest.data()), int(digest.size()));
}

// Sends now, later or never, as the script says.
void answer(const ScriptedAnswer* script, const AddressResponder::Reply& reply,
            std::vector<uint8_t> frame)
{
    if (script && script->noAnswer)
        return;
    // The lambda keeps its own copies of the callback and the frame, because it runs after the
    // handler has returned. Whatever the callback refers to must still exist when the delay ends.
    if (script && script->delayMs > 0) {
        QTimer::singleShot(script->delayMs, [reply, frame] { reply(frame); });
        return;
    }
    reply(frame);
}

} // namespace

// Serial and MAC must both match, ignoring case; the first such device wins.
EmulatedDevice* AddressResponder::find(const std::string& serial, const std::string& mac) const
{
    for (EmulatedDevice* d : m_devices) {
        if (d->identity().serial.compare(QString::fromStdString(serial), Qt::CaseInsensitive) ==
                0 &&
            d->identity().mac.compare(QString::fromStdString(mac), Qt::CaseInsensitive) == 0)
            return d;
    }
    return nullptr;
}

QString AddressResponder::freeAddress() const
{
    QSet<quint32> used;
    for (EmulatedDevice* d : m_devices)
        used.insert(QHostAddress(d->identity().ip).toIPv4Address());
    // Clearing the low byte gives the /24 of the home address. With devices on .2 and .3 the loop
    // returns .4. Host 1 is left out because onAsk names it as the gateway. Nothing is reserved,
    // so a second call gives the same address until a device has moved.
    const quint32 base = QHostAddress(m_home).toIPv4Address() & ~0xffu;
    for (quint32 host = 2; host <= 254; ++host) {
        if (!used.contains(base + host))
            return QHostAddress(base + host).toString();
    }
    return QString();
}

bool AddressResponder::handle(const FrameView& frame, const Reply& reply)
{
    if (frame.type == static_cast<uint16_t>(MessageType::AddressChangeRequest)) {
        AddressChangeRequest m;
        if (decode(frame.payload, frame.size, m))
            onChange(frame.requestId, m, reply);
        // True even when decoding failed: the frame was of this kind, so it counts as handled, but
        // a malformed one gets no answer.
        return true;
    }
    if (frame.type == static_cast<uint16_t>(MessageType::AutoAddressRequest)) {
        AutoAddressRequest m;
        if (decode(frame.payload, frame.size, m))
            onAsk(frame.requestId, m, reply);
        return true;
    }
    return false;
}

void AddressResponder::onChange(uint32_t id, const AddressChangeRequest& m, const Reply& reply)
{
    EmulatedDevice* device = find(m.serial, m.mac);
    if (!device)
        return; // not one of ours: another device on the LAN answers
    ScriptedAnswer scripted;
    const bool isScripted = device->takeScript(QStringLiteral("modify-ip"), -1, scripted);
    if (isScripted && scripted.noAnswer) {
        // A device that does not hear the request does not move either.
        device->logRequest(QStringLiteral("modify-ip"), -1, -1, 0, 0,
                           QJsonObject{{"ip", QString::fromStdString(m.ip)}, {"answered", false}});
        return;
    }
    int result = ResultOk;
    // The digest is checked first, over the signed bytes of the request, and only then the address
    // and port. Both failures give the same result code.
    if (!device->checkDigest(QString::fromStdString(m.user), signedBytes(m), bytesOf(m.digest)))
        result = ResultInvalidParam;
    else if (checkAddress(m.ip, m.mask, m.gateway) != AddressCheck::Ok || m.tcpPort < 1 ||
             m.tcpPort > 65535)
        result = ResultInvalidParam;
    // Has to stand before the move: a scripted failure leaves the device where it is, and a
    // scripted ResultOk moves it even when the checks above refused the request.
    if (isScripted && scripted.hasResult)
        result = scripted.result;
    // Read before moveTo changes the identity, so that the log can show where the device came
    // from.
    const QString oldIp = device->identity().ip;
    if (result == ResultOk) {
        device->moveTo(QString::fromStdString(m.ip), QString::fromStdString(m.mask),
                       QString::fromStdString(m.gateway), m.tcpPort);
    }
    device->logRequest(QStringLiteral("modify-ip"), -1, -1, 0, result,
                       QJsonObject{{"user", QString::fromStdString(m.user)},
                                   {"from", oldIp},
                                   {"ip", QString::fromStdString(m.ip)},
                                   {"mask", QString::fromStdString(m.mask)},
                                   {"gateway", QString::fromStdString(m.gateway)},
                                   {"tcpPort", m.tcpPort}});
    AddressChangeResponse r;
    r.serial = m.serial;
    r.mac = m.mac;
    r.result = result;
    // A scripted delay holds back only this reply; the move and the log entry have already
    // happened.
    answer(isScripted ? &scripted : nullptr, reply,
           frameOf(MessageType::AddressChangeResponse, id, r));
}

void AddressResponder::onAsk(uint32_t id, const AutoAddressRequest& m, const Reply& reply)
{
    EmulatedDevice* device = find(m.serial, m.mac);
    if (!device)
        return;
    ScriptedAnswer scripted;
    const bool isScripted = device->takeScript(QStringLiteral("auto-address"), -1, scripted);
    AutoAddressResponse r;
    r.serial = m.serial;
    r.mac = m.mac;
    r.result = ResultOk;
    if (!device->checkDigest(QString::fromStdString(m.user), signedBytes(m), bytesOf(m.digest)))
        r.result = -1;
    if (isScripted && scripted.hasResult)
        r.result = scripted.result;
    // Only a successful result carries an address; otherwise ip, mask and gateway stay empty in
    // the response.
    if (r.result == ResultOk) {
        const QString ip = freeAddress();
        if (ip.isEmpty()) {
            // With hosts 2 to 254 all in use, the result becomes 0 and no address is filled in.
            r.result = 0;
        } else {
            const quint32 base = QHostAddress(ip).toIPv4Address() & ~0xffu;
            r.ip = ip.toStdString();
            r.mask = "255.255.255.0";
            r.gateway = QHostAddress(base + 1).toString().toStdString();
            if (isScripted && scripted.paddedAddress) {
                // As some devices write addresses: "127.045.003.009".
                const auto padded = [](quint32 a) {
                    return QStringLiteral("%1.%2.%3.%4")
                        .arg(a >> 24, 3, 10, QLatin1Char('0'))
                        .arg((a >> 16) & 0xff, 3, 10, QLatin1Char('0'))
                        .arg((a >> 8) & 0xff, 3, 10, QLatin1Char('0'))
                        .arg(a & 0xff, 3, 10, QLatin1Char('0'))
                        .toStdString();
                };
                // Each number is filled up with zeros to three digits, so 9 becomes "009". The
                // mask stays in its plain form, and the log entry below shows the padded proposal.
                r.ip = padded(QHostAddress(ip).toIPv4Address());
                r.gateway = padded(base + 1);
            }
        }
    }
    device->logRequest(QStringLiteral("auto-address"), -1, -1, 0, r.result,
                       QJsonObject{{"user", QString::fromStdString(m.user)},
                                   {"proposal", QString::fromStdString(r.ip)}});
    // A scripted noAnswer takes effect here, after the logging, since a proposal changes nothing
    // in the device. onChange has to leave earlier, before its move.
    answer(isScripted ? &scripted : nullptr, reply,
           frameOf(MessageType::AutoAddressResponse, id, r));
}

} // namespace devsim
