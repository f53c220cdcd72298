/*
 * Turns the address requests and answers into payload bytes and back, builds the bytes their
 * digests cover, and checks IPv4 settings. Encoding and signing share one field writer per
 * request, so what is signed cannot drift from what is sent; each decode reads the same order by
 * hand and must change with its writer. Computing and comparing the digest is left to the caller,
 * as is calling checkAddress: decode accepts any text as an address.
 */
#include "AddressMessages.h"

namespace kova::wire {

namespace {

// Every field of a change request but the digest.
void writeChangeFields(PayloadWriter& w, const AddressChangeRequest& m)
{
    // The order is the wire format and the signed format at once: moving a field here changes the
    // digest as well as the payload.
    w.text(m.serial);
    w.text(m.mac);
    w.text(m.user);
    w.raw(m.nonce.data(), m.nonce.size());
    w.text(m.ip);
    w.text(m.mask);
    w.text(m.gateway);
    w.i32(m.tcpPort);
    w.i32(m.httpPort);
}

void writeAutoFields(PayloadWriter& w, const AutoAddressRequest& m)
{
    w.text(m.serial);
    w.text(m.mac);
    w.text(m.user);
    w.raw(m.nonce.data(), m.nonce.size());
}

std::vector<uint8_t> labelled(const char* label, std::vector<uint8_t> fields)
{
    // The label goes in without a terminator or length, so "telvo-modify-ip" adds exactly 15
    // bytes. Differing labels keep a digest made for one kind of request from matching the other.
    std::vector<uint8_t> out(label, label + std::char_traits<char>::length(label));
    out.insert(out.end(), fields.begin(), fields.end());
    return out;
}

} // namespace

std::vector<uint8_t> encode(const AddressChangeRequest& m)
{
    PayloadWriter w;
    writeChangeFields(w, m);
    w.raw(m.digest.data(), m.digest.size());
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, AddressChangeRequest& m)
{
    PayloadReader r(p, n);
    // Stops at the first field that fails, so after false the message may be partly filled and
    // must not be used. atEnd refuses a payload with bytes left over.
    return r.text(m.serial) && r.text(m.mac) && r.text(m.user) &&
           r.raw(m.nonce.data(), m.nonce.size()) && r.text(m.ip) && r.text(m.mask) &&
           r.text(m.gateway) && r.i32(m.tcpPort) && r.i32(m.httpPort) &&
           r.raw(m.digest.data(), m.digest.size()) && r.atEnd();
}

std::vector<uint8_t> encode(const AddressChangeResponse& m)
{
    PayloadWriter w;
    w.text(m.serial);
    w.text(m.mac);
    w.i32(m.result);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, AddressChangeResponse& m)
{
    PayloadReader r(p, n);
    return r.text(m.serial) && r.text(m.mac) && r.i32(m.result) && r.atEnd();
}

std::vector<uint8_t> encode(const AutoAddressRequest& m)
{
    PayloadWriter w;
    writeAutoFields(w, m);
    w.raw(m.digest.data(), m.digest.size());
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, AutoAddressRequest& m)
{
    PayloadReader r(p, n);
    return r.text(m.serial) && r.text(m.mac) && r.text(m.user) &&
           r.raw(m.nonce.data(), m.nonce.size()) && r.raw(m.digest.data(), m.digest.size()) &&
           r.atEnd();
}

std::vector<uint8_t> encode(const AutoAddressResponse& m)
{
    PayloadWriter w;
    w.text(m.serial);
    w.text(m.mac);
    w.i32(m.result);
    // The address texts are written whatever the result is, since decode expects them in every
    // answer.
    w.text(m.ip);
    w.text(m.mask);
    w.text(m.gateway);
    return std::move(w.data());
}

bool decode(const uint8_t* p, size_t n, AutoAddressResponse& m)
{
    PayloadReader r(p, n);
    return r.text(m.serial) && r.text(m.mac) && r.i32(m.result) && r.text(m.ip) && r.text(m.mask) &&
           r.text(m.gateway) && r.atEnd();
}

bool parseIPv4(const std::string& text, uint32_t* address)
{
    uint32_t value = 0;
    int groups = 0;
    size_t i = 0;
    while (groups < 4) {
        size_t digits = 0;
        uint32_t n = 0;
        // Reads up to four digits so that a group such as "1234" is seen as too long below; n
        // stays at most 9999 and cannot overflow.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            n = n * 10 + uint32_t(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || n > 255)
            return false;
        value = (value << 8) | n;
        ++groups;
        if (groups < 4) {
            if (i >= text.size() || text[i] != '.')
                return false;
            ++i;
        }
    }
    // Anything after the fourth group, even a space, refuses the text. The output is written on
    // success alone, and may be null when just the check is wanted.
    if (i != text.size())
        return false;
    if (address)
        *address = value;
    return true;
}

std::string plainIPv4(const std::string& text)
{
    uint32_t a = 0;
    if (!parseIPv4(text, &a))
        return {};
    return std::to_string(a >> 24) + '.' + std::to_string((a >> 16) & 0xff) + '.' +
           std::to_string((a >> 8) & 0xff) + '.' + std::to_string(a & 0xff);
}

AddressCheck checkAddress(const std::string& ip, const std::string& mask,
                          const std::string& gateway)
{
    uint32_t a = 0, m = 0, g = 0;
    if (!parseIPv4(ip, &a) || !parseIPv4(mask, &m) || !parseIPv4(gateway, &g))
        return AddressCheck::Incomplete;
    const uint32_t hosts = ~m;
    if (m == 0 || (hosts & (hosts + 1)) != 0 || hosts < 3)
        return AddressCheck::BadMask;
    const auto usable = [hosts](uint32_t x) {
        const uint32_t host = x & hosts;
        return host != 0 && host != hosts;
    };
    if (!usable(a))
        return AddressCheck::HostNotUsable;
    if ((g & m) != (a & m) || !usable(g))
        return AddressCheck::GatewayOutside;
    return AddressCheck::Ok;
}

std::vector<uint8_t> signedBytes(const AddressChangeRequest& m)
{
    // The digest field is left out because it is computed over these bytes.
    PayloadWriter w;
    writeChangeFields(w, m);
    return labelled("telvo-modify-ip", std::move(w.data()));
}

std::vector<uint8_t> signedBytes(const AutoAddressRequest& m)
{
    PayloadWriter w;
    writeAutoFields(w, m);
    return labelled("telvo-auto-address", std::move(w.data()));
}

} // namespace kova::wire
