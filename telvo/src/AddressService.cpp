/*
 * Sends signed requests that ask devices for an address proposal or tell them to take a new one.
 * The public calls build a Pending record and pass it to send, which posts to the network thread,
 * sends the datagram and files the record in m_pending under its request id. Then either
 * onDatagram matches an answer to that id or expire gives up at the deadline. Both take the record
 * out of the map and end in finish, which emits an event, writes a log entry or starts a follow-up
 * change. onSearchHit, already on the network thread, feeds the same path for automatic
 * correction.
 */
#include "AddressService.h"

#include "DeviceRegistry.h"
#include "EventSink.h"
#include "NetEngine.h"
#include "OperationLog.h"
#include "Text.h"
#include "telvo/TelvoLogCodes.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace telvo {

using namespace kova::wire;

namespace {

std::array<uint8_t, kNonceSize> freshNonce()
{
    std::array<uint8_t, kNonceSize> nonce{};
    crypto::randomBytes(nonce.data(), nonce.size());
    return nonce;
}

// Must run after every other field is filled in, because the digest covers what signedBytes makes
// of the message at this moment.
template <typename Request> void sign(Request& m, const crypto::Digest& key)
{
    const std::vector<uint8_t> bytes = signedBytes(m);
    m.digest = crypto::hmacSha256(key.data(), key.size(), bytes.data(), bytes.size());
}

// "a.b.c.d/n"; false when it is not one.
bool parseNetwork(const char* text, uint32_t* address, uint32_t* mask)
{
    if (!text || !*text)
        return false;
    const std::string s(text);
    const size_t slash = s.find('/');
    if (slash == std::string::npos || !parseIPv4(s.substr(0, slash), address))
        return false;
    char* end = nullptr;
    const long bits = std::strtol(s.c_str() + slash + 1, &end, 10);
    if (*end != '\0' || bits < 1 || bits > 32)
        return false;
    *mask = bits == 32 ? 0xffffffffu : ~(0xffffffffu >> bits);
    *address &= *mask;
    return true;
}

} // namespace

// The client's networks are read once, here; a later change of interfaces or environment is not
// noticed.
AddressService::AddressService(NetEngine& engine, DeviceRegistry& registry, EventSink& events,
                               OperationLog& log)
    : m_engine(engine), m_registry(registry), m_events(events), m_log(log),
      m_networks(clientNetworks())
{
}

std::vector<std::pair<uint32_t, uint32_t>> AddressService::clientNetworks()
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    uint32_t address = 0, mask = 0;
    // A variable that is unset or does not parse falls through to the interfaces.
    if (parseNetwork(std::getenv("TELVO_CLIENT_NETWORK"), &address, &mask)) {
        out.emplace_back(address, mask);
        return out;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs also lists interfaces without an address, and other address families, whose
        // entries must not be read as sockaddr_in.
        if (!i->ifa_addr || !i->ifa_netmask || i->ifa_addr->sa_family != AF_INET)
            continue;
        const uint32_t a = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr);
        const uint32_t m = ntohl(reinterpret_cast<sockaddr_in*>(i->ifa_netmask)->sin_addr.s_addr);
        out.emplace_back(a & m, m);
    }
    freeifaddrs(list);
    return out;
}

bool AddressService::outsideClientNetwork(const std::string& ip) const
{
    uint32_t a = 0;
    if (!parseIPv4(ip, &a))
        return false;
    for (const auto& [network, mask] : m_networks) {
        if ((a & mask) == network)
            return false;
    }
    return !m_networks.empty();
}

// The three fields are overwritten even when the check fails, so after false the record must not
// be sent.
bool AddressService::Pending::takeNewAddress(const std::string& ip, const std::string& mask,
                                             const std::string& gateway)
{
    newIp = plainIPv4(ip);
    newMask = plainIPv4(mask);
    newGateway = plainIPv4(gateway);
    return checkAddress(newIp, newMask, newGateway) == AddressCheck::Ok;
}

// Checks the request on the calling thread and sends it only when everything passes. A refusal is
// reported twice: by the return value and by an event.
int AddressService::modifyAddress(long device, const Telvo_ModifyIPRequest& request)
{
    Pending p;
    p.kind = Pending::Kind::Modify;
    p.device = device;
    const bool addressOk = p.takeNewAddress(readText(request.lan.ip), readText(request.lan.mask),
                                            readText(request.lan.gateway));
    p.tcpPort = request.lan.tcpPort;
    p.httpPort = request.lan.httpPort;
    p.user = readText(request.userName);
    p.lan = request.lan;
    const std::optional<DeviceEntry> entry = device > 0 ? m_registry.entry(device) : std::nullopt;
    const bool portsOk =
        p.tcpPort >= 1 && p.tcpPort <= 65535 && p.httpPort >= 0 && p.httpPort <= 65535;
    // 1 means go on; any other value is the result the event will carry. The missing device is
    // tested first, so it wins over bad parameters.
    int refusal = 0;
    if (!entry || entry->serial.empty() || entry->mac.empty())
        refusal = 0; // nobody to ask: "no such device"
    else if (!addressOk || !portsOk || p.user.empty())
        refusal = TELVO_ERR_INVALID_PARAM;
    else
        refusal = 1;
    if (refusal != 1) {
        const int result = refusal;
        // Posted instead of emitted here, so that a refusal reaches the callback on the network
        // thread like a real answer.
        m_engine.post([this, device, result] {
            m_events.emit(DeviceEvent::AddressChanged, device, -1, result);
        });
        return result == 0 ? TELVO_ERR_DEVICE_NOT_EXIST : TELVO_ERR_INVALID_PARAM;
    }
    p.serial = entry->serial;
    p.mac = entry->mac;
    p.oldIp = entry->ip;
    // The key is made at once; the password goes no further than this call.
    p.key = crypto::deviceLoginKey(p.user, readText(request.password));
    send(m_nextId.fetch_add(1), std::move(p));
    return TELVO_OK;
}

// Takes user and key from the stored entry, so the caller supplies no password.
int AddressService::askAutoAddress(long device)
{
    const std::optional<DeviceEntry> entry = device > 0 ? m_registry.entry(device) : std::nullopt;
    if (!entry || entry->serial.empty() || entry->mac.empty()) {
        m_engine.post(
            [this, device] { m_events.emit(DeviceEvent::AddressProposal, device, -1, 0); });
        return TELVO_ERR_DEVICE_NOT_EXIST;
    }
    Pending p;
    p.kind = Pending::Kind::AutoAddress;
    p.device = device;
    p.serial = entry->serial;
    p.mac = entry->mac;
    p.user = entry->user;
    p.key = entry->loginKey;
    p.oldIp = entry->ip;
    send(m_nextId.fetch_add(1), std::move(p));
    return TELVO_OK;
}

void AddressService::send(uint32_t id, Pending pending)
{
    // The request goes out before the record is filed, since the move empties pending. No answer
    // can slip in between, because onDatagram runs on this same thread. The lambda is mutable so
    // that its captured record can be moved on.
    m_engine.post([this, id, pending = std::move(pending)]() mutable {
        if (pending.kind == Pending::Kind::Modify || pending.kind == Pending::Kind::CorrectChange)
            sendChange(id, pending);
        else
            sendAsk(id, pending);
        m_pending[id] = std::move(pending);
        m_engine.schedule(m_engine.requestTimeout(), [this, id] { expire(id); });
    });
}

void AddressService::sendChange(uint32_t id, const Pending& p)
{
    AddressChangeRequest m;
    m.serial = p.serial;
    m.mac = p.mac;
    m.user = p.user;
    m.nonce = freshNonce();
    m.ip = p.newIp;
    m.mask = p.newMask;
    m.gateway = p.newGateway;
    m.tcpPort = p.tcpPort;
    m.httpPort = p.httpPort;
    sign(m, p.key);
    m_engine.sendDatagram(frameOf(MessageType::AddressChangeRequest, id, m));
}

void AddressService::sendAsk(uint32_t id, const Pending& p)
{
    AutoAddressRequest m;
    m.serial = p.serial;
    m.mac = p.mac;
    m.user = p.user;
    m.nonce = freshNonce();
    sign(m, p.key);
    m_engine.sendDatagram(frameOf(MessageType::AutoAddressRequest, id, m));
}

void AddressService::expire(uint32_t id)
{
    // The timer is not cancelled when an answer arrives, so a missing id is the normal case of a
    // request already finished.
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    const Pending p = std::move(it->second);
    m_pending.erase(it);
    // Silence until the deadline counts as result 0, with no proposal.
    finish(id, p, 0, nullptr);
}

void AddressService::onDatagram(const FrameView& frame)
{
    // Late or repeated answers find no record and are dropped.
    auto it = m_pending.find(frame.requestId);
    if (it == m_pending.end())
        return;
    const Pending& p = it->second;
    const bool change = p.kind == Pending::Kind::Modify || p.kind == Pending::Kind::CorrectChange;
    int result = 0;
    AutoAddressResponse proposal;
    if (change) {
        AddressChangeResponse m;
        // An answer of the wrong type, or from another device, leaves the record in place, so the
        // right one can still arrive before the deadline.
        if (frame.type != static_cast<uint16_t>(MessageType::AddressChangeResponse) ||
            !decode(frame.payload, frame.size, m) || !equalIgnoringCase(m.serial, p.serial) ||
            !equalIgnoringCase(m.mac, p.mac))
            return;
        // Reduces the device's number to 1, 0 or -1; 7 becomes 1 and -3 becomes -1.
        result = m.result > 0 ? 1 : (m.result == 0 ? 0 : -1);
    } else {
        if (frame.type != static_cast<uint16_t>(MessageType::AutoAddressResponse) ||
            !decode(frame.payload, frame.size, proposal) ||
            !equalIgnoringCase(proposal.serial, p.serial) ||
            !equalIgnoringCase(proposal.mac, p.mac))
            return;
        // Only 1 and 0 are kept as they are; a 2, for example, ends as -1.
        result = proposal.result;
        if (result == 1 &&
            checkAddress(proposal.ip, proposal.mask, proposal.gateway) != AddressCheck::Ok)
            result = 0; // nothing usable was proposed
        if (result != 1 && result != 0)
            result = -1;
    }
    // The record leaves the map before finish runs, so a duplicate answer cannot finish it twice.
    // From here p refers to an erased element and only done may be used.
    const Pending done = std::move(it->second);
    m_pending.erase(it);
    finish(frame.requestId, done, result, change ? nullptr : &proposal);
}

// Ends one request according to its kind. proposal is null for changes and after a timeout.
void AddressService::finish(uint32_t, const Pending& p, int result,
                            const AutoAddressResponse* proposal)
{
    switch (p.kind) {
    case Pending::Kind::Modify:
        if (result > 0 && !applyNewAddress(p))
            result = TELVO_ERR_FAILED;
        m_events.emit(DeviceEvent::AddressChanged, p.device, -1, result);
        return;
    case Pending::Kind::AutoAddress: {
        if (result == 1 && proposal) {
            Telvo_LanDeviceInfo record;
            std::memset(&record, 0, sizeof(record));
            // Starts from what the engine holds about the device, so the proposal replaces only
            // the three address fields. Without such a record the rest stays zero apart from the
            // default port.
            if (!m_engine.lanRecord(p.serial + "_" + p.mac, &record))
                record.tcpPort = TELVO_DEFAULT_PORT;
            copyText(record.ip, proposal->ip);
            copyText(record.mask, proposal->mask);
            copyText(record.gateway, proposal->gateway);
            m_events.emit(DeviceEvent::AddressProposal, p.device, -1, 1, &record);
            return;
        }
        m_events.emit(DeviceEvent::AddressProposal, p.device, -1, result);
        return;
    }
    case Pending::Kind::CorrectAsk:
        if (result == 1 && proposal) {
            // The copy keeps account, ports and old address for the second step, which gets a
            // request id and deadline of its own. If the proposal is refused, the log entry is
            // written from p, which has no new address.
            Pending next = p;
            next.kind = Pending::Kind::CorrectChange;
            if (next.takeNewAddress(proposal->ip, proposal->mask, proposal->gateway)) {
                send(m_nextId.fetch_add(1), std::move(next));
                return;
            }
        }
        logAttempt(p, false);
        return;
    case Pending::Kind::CorrectChange:
        // The new address is stored only after the device has accepted it.
        logAttempt(p, result > 0 && applyNewAddress(p));
        return;
    }
}

// For a device that was never added no entry matches, so the result is true.
bool AddressService::applyNewAddress(const Pending& p)
{
    m_engine.updateLanAddress(p.serial + "_" + p.mac, p.newIp, p.newMask, p.newGateway);
    // Every added device of that serial follows (normally one). An address the store
    // refuses is not taken: the next start would not know it, so the change fails now
    // and the record says what the next start will (the device, found by serial and
    // MAC address, can be readdressed again).
    bool kept = true;
    for (long id : m_registry.ids()) {
        const std::optional<DeviceEntry> e = m_registry.entry(id);
        if (!e || !equalIgnoringCase(e->serial, p.serial))
            continue;
        // setAddress stands before kept so that it is called for every matching entry, even after
        // one was refused. A port of 0 keeps the stored one.
        kept =
            m_registry.setAddress(id, p.newIp, p.tcpPort > 0 ? p.tcpPort : e->port, p.mac, true) &&
            kept;
        m_engine.connectDevice(id, true);
    }
    return kept;
}

void AddressService::logAttempt(const Pending& p, bool ok)
{
    Telvo_LogInfo entry;
    std::memset(&entry, 0, sizeof(entry));
    entry.code = int32_t(LogCode::DeviceIpModified);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 mean January 2024.
    entry.year = local.tm_year + 1900;
    entry.month = local.tm_mon + 1;
    entry.day = local.tm_mday;
    entry.hour = local.tm_hour;
    entry.minute = local.tm_min;
    entry.second = local.tm_sec;
    entry.window = -1;
    copyText(entry.deviceName, readText(p.lan.name));
    const std::string text = "Modify device ip(" + p.oldIp + " -> " +
                             (p.newIp.empty() ? std::string("?") : p.newIp) + ")" +
                             (ok ? "Success" : "Failed");
    copyText(entry.text, text);
    m_log.write(entry);
}

void AddressService::onSearchHit(const DeviceIdentity& device, uint32_t searchId)
{
    if (!m_autoCorrect.load())
        return;
    // A new search id starts a fresh set, so a device can be tried again in the next search.
    if (searchId != m_correctionSearch) {
        m_correctionSearch = searchId;
        m_correctedThisSearch.clear();
    }
    if (!outsideClientNetwork(device.ip))
        return;
    const std::string key = device.serial + "_" + device.mac;
    // Entered before the outcome is known: further hits of the same search do not repeat even a
    // failed attempt.
    if (!m_correctedThisSearch.insert(key).second)
        return;
    Pending p;
    p.kind = Pending::Kind::CorrectAsk;
    p.serial = device.serial;
    p.mac = device.mac;
    p.oldIp = device.ip;
    // The ports found by the search are sent back in the change request, so only the address is
    // meant to change.
    p.tcpPort = device.tcpPort;
    p.httpPort = device.httpPort;
    copyText(p.lan.name, device.name);
    bool haveAccount = false;
    // The first added entry with this serial supplies the account and the device id.
    for (long id : m_registry.ids()) {
        const std::optional<DeviceEntry> e = m_registry.entry(id);
        if (e && equalIgnoringCase(e->serial, device.serial)) {
            p.device = id;
            p.user = e->user;
            p.key = e->loginKey;
            haveAccount = true;
            break;
        }
    }
    if (!haveAccount && (device.lanKind == 0 || device.lanKind == 1)) {
        p.user = "admin";
        p.key = crypto::deviceLoginKey(p.user, "");
        haveAccount = true;
    }
    if (!haveAccount) {
        logAttempt(p, false);
        return;
    }
    // Does directly what send would post, as this is already the network thread.
    const uint32_t id = m_nextId.fetch_add(1);
    sendAsk(id, p);
    m_pending[id] = std::move(p);
    m_engine.schedule(m_engine.requestTimeout(), [this, id] { expire(id); });
}

} // namespace telvo
