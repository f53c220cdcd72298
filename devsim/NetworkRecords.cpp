/*
 * Carries the device's address between its identity data and the TCP/IP record, builds the network
 * defaults and answers the mail test. putNetworkAddress and networkAddressOf are the two
 * directions over the same four fields, so a field added to one belongs in the other. The TCP/IP
 * default starts from putNetworkAddress and then adds the rest. The builder fills the caller's
 * bytes in place, while the mail test only reads its record.
 */
#include "NetworkRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/RecordView.h"

namespace devsim {

using namespace kova::layout;
using kova::wire::RecordView;
using namespace fields;

namespace {

constexpr int kConnectFailed = -5;

} // namespace

NetworkAddress networkAddressOf(const QByteArray& tcpipRecord)
{
    const RecordView r = viewOf(tcpipRecord);
    const auto address = [&r](kova::wire::Field f) {
        return QHostAddress(addressAt(r, f)).toString();
    };
    // The values are matched to NetworkAddress by position, so this order must stay that of its
    // members: ip, mask, gateway, port.
    return {address(Tcpip::address), address(Tcpip::mask), address(Tcpip::gateway),
            int(r.integer(Tcpip::tcpPort))};
}

void putNetworkAddress(const DeviceIdentityData& d, QByteArray& tcpipRecord)
{
    RecordView r(tcpipRecord.data(), size_t(tcpipRecord.size()));
    setAddress(r, Tcpip::address, d.ip);
    setAddress(r, Tcpip::mask, d.mask);
    setAddress(r, Tcpip::gateway, d.gateway);
    r.setInteger(Tcpip::tcpPort, d.port);
}

bool networkDefaultRecord(kova::wire::ConfigType type, const DeviceIdentityData& d,
                          QByteArray& record)
{
    RecordView r(record.data(), size_t(record.size()));
    switch (type) {
    case kova::wire::ConfigType::NetTCPIP:
        // This call opens a second view on the bytes r already points to. That works because
        // neither side resizes the record; a resize would leave r pointing at the old buffer.
        putNetworkAddress(d, record);
        r.setInteger(Tcpip::dhcpAvailable, 1);
        r.setInteger(Tcpip::httpPort, 80);
        r.setInteger(Tcpip::policy, 0);
        setText(r, Tcpip::mac, d.mac.toLatin1());
        setAddress(r, Tcpip::primaryDns, QStringLiteral("127.0.0.1"));
        setAddress(r, Tcpip::secondaryDns, QStringLiteral("127.0.0.1"));
        return true;
    case kova::wire::ConfigType::NetDAS:
        r.setInteger(Das::enabled, 0);
        setText(r, Das::serial, d.serial.toLatin1());
        setText(r, Das::server, "127.0.0.1");
        r.setInteger(Das::port, 7000);
        return true;
    case kova::wire::ConfigType::NetTavoCloud:
        r.setInteger(Cloud::enabled, 1);
        r.setInteger(Cloud::mtu, 1280);
        return true;
    case kova::wire::ConfigType::NetEmail:
        r.setInteger(Email::enabled, 0);
        setText(r, Email::server, "127.0.0.1");
        r.setInteger(Email::port, 25);
        setText(r, Email::recipient, "none");
        return true;
    case kova::wire::ConfigType::NetFTP:
        setText(r, Ftp::server, "127.0.0.1");
        r.setInteger(Ftp::port, 21);
        setText(r, Ftp::remotePath, "/upload");
        r.setInteger(Ftp::maxFileMegabytes, 100);
        return true;
    case kova::wire::ConfigType::NetDDNS: {
        static const char* const names[] = {"DevsimDNS", "LoopDyn", "LocalNames"};
        r.setInteger(Ddns::count, 3);
        for (int i = 0; i < 3; ++i) {
            setText(r, Ddns::name(i), names[i]);
            // The provider names and the entries are separate lists tied by index: for i = 2, name
            // 2 is "LocalNames" and entry 2 gets the domain "cam2.test".
            const int32_t entry = Ddns::entries + Ddns::entrySize * i;
            setText(r, entry + Ddns::domain, QByteArray("cam") + QByteArray::number(i) + ".test");
        }
        return true;
    }
    case kova::wire::ConfigType::NetPPOE:
        r.setInteger(Pppoe::enabled, 0);
        return true;
    case kova::wire::ConfigType::NetRTSP:
        r.setInteger(Rtsp::enabled, 1);
        r.setInteger(Rtsp::port, 554);
        return true;
    default:
        return false;
    }
}

// Judges the record alone, without contacting a server. The size is checked before any field is
// read, and an empty server name fails whatever the port is.
int mailTestResult(const QByteArray& record)
{
    const RecordView r = viewOf(record);
    if (record.size() != Email::size)
        return kConnectFailed;
    return !r.text(Email::server).empty() && usablePort(r.integer(Email::port)) ? 1
                                                                                : kConnectFailed;
}

} // namespace devsim
