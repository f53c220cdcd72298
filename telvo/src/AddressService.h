// Address change, automatic address and automatic address correction, over the
// LAN search channel: a device is named by its serial number and MAC address, so
// one whose address the client cannot reach is still readdressed.
//
// Every request is answered exactly once, on the network thread:
//  1/14 (Telvo_Client_ModifyDeviceIP): > 0 done, 0 no such device answered
//       before the deadline or the store refused the new address (the device
//       moved, its record keeps the old address), -1 wrong user or password (or
//       an address refused).
//  1/13 (Telvo_Client_GetAutoGetAddress): 1 a proposal (the event's data is a
//       Telvo_LanDeviceInfo with the proposed address, valid during the call),
//       0 none, -1 failed.
// After a change the device's stored address follows and it is connected there.
//
// Automatic correction (Telvo_Client_SetAutoModifyIP(1)): a device that a search
// finds outside the client's network is asked for an automatic address and
// readdressed there, once per device and search, with the stored account of an
// added device, else the default account of kinds 0 and 1 ("admin", empty
// password). Each attempt is written to the operation log (entry 25). The client's
// network is TELVO_CLIENT_NETWORK ("a.b.c.d/n") when set, else the networks of
// this machine's interfaces.
#pragma once

#include "Crypto.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/AddressMessages.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace telvo {

class DeviceRegistry;
class EventSink;
class NetEngine;
class OperationLog;

class AddressService
{
public:
    AddressService(NetEngine& engine, DeviceRegistry& registry, EventSink& events,
                   OperationLog& log);

    // Any thread. Return TELVO_OK when sent; the answer is always the event.
    int modifyAddress(long device, const Telvo_ModifyIPRequest& request);
    int askAutoAddress(long device);
    void setAutoCorrection(bool on) { m_autoCorrect.store(on); }

    // Network thread: an address answer arrived on the search socket.
    void onDatagram(const kova::wire::FrameView& frame);
    // Network thread: a search hit (the search it answered).
    void onSearchHit(const kova::wire::DeviceIdentity& device, uint32_t searchId);

    // The client's networks as (address, mask) pairs.
    static std::vector<std::pair<uint32_t, uint32_t>> clientNetworks();

private:
    // What to do with an answer.
    struct Pending
    {
        enum class Kind { Modify, AutoAddress, CorrectAsk, CorrectChange } kind = Kind::Modify;
        long device = 0; // 0: a device of the search, not added
        std::string serial;
        std::string mac;
        std::string user;
        crypto::Digest key{};
        std::string oldIp;
        std::string newIp;
        std::string newMask;
        std::string newGateway;
        int tcpPort = 0;
        int httpPort = 0;
        Telvo_LanDeviceInfo lan{};

        // Takes the new address in the form a connection reads ("192.168.1.10" for
        // "192.168.001.010"), as it is sent and kept; false when it is no address.
        bool takeNewAddress(const std::string& ip, const std::string& mask,
                            const std::string& gateway);
    };

    void send(uint32_t id, Pending pending);
    void sendChange(uint32_t id, const Pending& p);
    void sendAsk(uint32_t id, const Pending& p);
    void expire(uint32_t id);
    void finish(uint32_t id, const Pending& p, int result,
                const kova::wire::AutoAddressResponse* proposal);
    // false when the store refused the new address of a device.
    bool applyNewAddress(const Pending& p);
    void logAttempt(const Pending& p, bool ok);
    bool outsideClientNetwork(const std::string& ip) const;

    NetEngine& m_engine;
    DeviceRegistry& m_registry;
    EventSink& m_events;
    OperationLog& m_log;
    std::atomic<bool> m_autoCorrect{false};
    std::atomic<uint32_t> m_nextId{1};
    // Network thread only.
    std::map<uint32_t, Pending> m_pending;
    uint32_t m_correctionSearch = 0;
    std::set<std::string> m_correctedThisSearch;
    std::vector<std::pair<uint32_t, uint32_t>> m_networks;
};

} // namespace telvo
