// The address messages of the LAN search channel (UDP): a device is asked, by
// its serial number and MAC address, to take a new address or to propose one.
// They travel over the search port, so a device whose address the client cannot
// reach is still readdressed. Each request is authenticated like the login:
// digest = HMAC-SHA256(key, label || nonce || fields) with the account's key,
// so no password crosses the wire. The frame's request id pairs the answer with
// its request.
#pragma once

#include "WireMessages.h"

namespace kova::wire {

struct AddressChangeRequest
{
    std::string serial;
    std::string mac;
    std::string user;
    std::array<uint8_t, kNonceSize> nonce{};
    std::string ip;
    std::string mask;
    std::string gateway;
    int32_t tcpPort = 0;
    int32_t httpPort = 0;
    std::array<uint8_t, kDigestSize> digest{};
};

// result: 1 done, -1 wrong user or password, or an address the device refuses.
struct AddressChangeResponse
{
    std::string serial;
    std::string mac;
    int32_t result = ResultFailed;
};

struct AutoAddressRequest
{
    std::string serial;
    std::string mac;
    std::string user;
    std::array<uint8_t, kNonceSize> nonce{};
    std::array<uint8_t, kDigestSize> digest{};
};

// result: 1 a proposal (ip, mask, gateway), 0 none, -1 failed (wrong account).
struct AutoAddressResponse
{
    std::string serial;
    std::string mac;
    int32_t result = ResultFailed;
    std::string ip;
    std::string mask;
    std::string gateway;
};

std::vector<uint8_t> encode(const AddressChangeRequest& m);
std::vector<uint8_t> encode(const AddressChangeResponse& m);
std::vector<uint8_t> encode(const AutoAddressRequest& m);
std::vector<uint8_t> encode(const AutoAddressResponse& m);
bool decode(const uint8_t* p, size_t n, AddressChangeRequest& m);
bool decode(const uint8_t* p, size_t n, AddressChangeResponse& m);
bool decode(const uint8_t* p, size_t n, AutoAddressRequest& m);
bool decode(const uint8_t* p, size_t n, AutoAddressResponse& m);

// Whether an address, subnet mask and gateway may be given to a device: each a
// complete dotted address (four numbers 0..255 of up to three digits), the mask
// contiguous with at least two host bits, the address neither the subnet's
// network nor its broadcast address, the gateway a host of the same subnet.
enum class AddressCheck { Ok, Incomplete, BadMask, HostNotUsable, GatewayOutside };
bool parseIPv4(const std::string& text, uint32_t* address);
// The address parseIPv4 reads, written plainly ("192.168.001.010" as "192.168.1.10"),
// the form every other reader of an address takes; empty for text it refuses.
std::string plainIPv4(const std::string& text);
AddressCheck checkAddress(const std::string& ip, const std::string& mask,
                          const std::string& gateway);

// The bytes the digest of a request covers (after the key): a label naming the
// request, then its fields in wire order (texts with their length).
std::vector<uint8_t> signedBytes(const AddressChangeRequest& m);
std::vector<uint8_t> signedBytes(const AutoAddressRequest& m);

} // namespace kova::wire
