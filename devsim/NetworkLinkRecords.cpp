/*
 * Builds the starting contents of the link-related configuration records and carries out the PMS
 * count clear. networkLinkDefaultRecord writes through a RecordView straight into the caller's
 * bytes, so fields it does not name keep what the caller put there. The list-shaped parts, access
 * points and keyboard names, are laid out by local helpers. clearPmsCount goes through the
 * ConfigStore instead: it takes a record out, changes one field and puts it back.
 */
#include "NetworkLinkRecords.h"

#include "RecordFieldEdits.h"

#include "telvo/wire/NetworkLinkLayouts.h"
#include "telvo/wire/RecordView.h"

namespace devsim {

using namespace kova::layout;
using kova::wire::Field;
using kova::wire::RecordView;
using namespace fields;

namespace {

// Entry i starts at firstPoint + pointSize * i, and the WifiPoint offsets count from that start.
// For i = 2 this writes "kova-guest", level 4 and the text "channel 11" (1 + 5 * 2).
void accessPoints(RecordView& r)
{
    struct Point
    {
        const char* ssid;
        int level;
        const char* encryption;
        const char* auth;
    };
    // The second row has the ssid, encryption and authentication of the NetWifi default below, so
    // the configured network is among the search results; keep the two in step.
    static const Point points[] = {
        {"kova-lab", 5, "AES", "WPA2PSK"}, {"kova-wep", 3, "WEP", "SHARED"},
        {"kova-guest", 4, "NONE", "OPEN"}, {"kova-store", 2, "TKIP", "WPAPSK"},
        {"kova-far", 0, "AES", "WPA2PSK"},
    };
    // The count and the loop bound are both written out as 5 and must follow the number of rows: a
    // larger bound would read past the array.
    r.setInteger(WifiSearch::count, 5);
    for (int i = 0; i < 5; ++i) {
        const int32_t at = WifiSearch::firstPoint + WifiSearch::pointSize * i;
        setText(r, at + WifiPoint::ssid, points[i].ssid);
        r.setInteger(at + WifiPoint::level, points[i].level);
        setText(r, at + WifiPoint::text, QByteArray("channel ") + QByteArray::number(1 + 5 * i));
        setText(r, at + WifiPoint::encryption, points[i].encryption);
        setText(r, at + WifiPoint::authMode, points[i].auth);
    }
}

void keyboardNames(RecordView& r)
{
    static const char* const transfers[] = {"TCP", "UDP"};
    static const char* const protocols[] = {"PELCO-K", "NETIP", "KBD-1"};
    r.setInteger(Keyboard::transferCount, 2);
    // Each name has its own slot, nameSize apart, written as a 32-byte text field: "UDP" (k = 1)
    // goes to transferNames + nameSize.
    for (int k = 0; k < 2; ++k)
        setText(r, kova::wire::text(Keyboard::transferNames + Keyboard::nameSize * k, 32),
                transfers[k]);
    r.setInteger(Keyboard::protocolCount, 3);
    for (int k = 0; k < 3; ++k)
        setText(r, kova::wire::text(Keyboard::protocolNames + Keyboard::nameSize * k, 32),
                protocols[k]);
}

} // namespace

bool networkLinkDefaultRecord(kova::wire::ConfigType type, const DeviceIdentityData& d,
                              QByteArray& record)
{
    RecordView r(record.data(), size_t(record.size()));
    switch (type) {
    case kova::wire::ConfigType::NetPMS:
        r.setInteger(Pms::showCount, 1);
        r.setInteger(Pms::enabled, 1);
        setText(r, Pms::server, "127.0.0.1");
        r.setInteger(Pms::port, 9000);
        setText(r, Pms::boxId, "BOX-" + d.serial.toLatin1());
        r.setInteger(Pms::count, 3);
        return true;
    case kova::wire::ConfigType::NetWifi:
        r.setInteger(Wifi::dhcpAvailable, 1);
        r.setInteger(Wifi::enabled, 1);
        setText(r, Wifi::ssid, "kova-wep");
        setText(r, Wifi::encryption, "WEP");
        setText(r, Wifi::authMode, "SHARED");
        r.setInteger(Wifi::keyType, 0);
        setText(r, Wifi::key, "0a1b2c3d4e");
        setAddress(r, Wifi::address, "127.0.19.2");
        setAddress(r, Wifi::mask, "255.255.255.0");
        setAddress(r, Wifi::gateway, "127.0.19.1");
        return true;
    case kova::wire::ConfigType::WifiSearchResult:
        accessPoints(r);
        return true;
    case kova::wire::ConfigType::NetVPN:
        r.setInteger(Vpn::byName, 1);
        r.setInteger(Vpn::enabled, 1);
        setAddress(r, Vpn::address, "127.0.31.2");
        setText(r, Vpn::user, "vpnuser");
        setAddress(r, Vpn::serverAddress, "127.0.31.1");
        setText(r, Vpn::serverName, "vpn.kova.test");
        r.setInteger(Vpn::port, 1723);
        return true;
    case kova::wire::ConfigType::Net3G:
        r.setInteger(Mobile3g::enabled, 0);
        r.setInteger(Mobile3g::networkType, 2);
        setText(r, Mobile3g::accessPoint, "kova.apn");
        setText(r, Mobile3g::dialNumber, "*99#");
        setText(r, Mobile3g::user, "card");
        setAddress(r, Mobile3g::address, "127.0.16.2");
        return true;
    case kova::wire::ConfigType::NetKeyBoard:
        r.setInteger(Keyboard::enabled, 1);
        // The chosen transfer and protocol are stored as text, not as list positions, so they must
        // be spelt as in the lists keyboardNames writes.
        setText(r, Keyboard::transfer, "TCP");
        r.setInteger(Keyboard::port, 8000);
        setText(r, Keyboard::protocol, "NETIP");
        r.setInteger(Keyboard::address, 1);
        keyboardNames(r);
        return true;
    case kova::wire::ConfigType::NetLocalSDKPlatform:
        r.setInteger(LocalPlatform::enabled, 1);
        r.setInteger(LocalPlatform::isp, 1);
        setText(r, LocalPlatform::service, "kova");
        setText(r, LocalPlatform::id, "0001");
        setText(r, LocalPlatform::user, "platform");
        setAddress(r, LocalPlatform::server, "127.0.29.1");
        r.setInteger(LocalPlatform::port, 5060);
        return true;
    case kova::wire::ConfigType::NetPhone:
        r.setInteger(Phone::enabled, 1);
        setText(r, Phone::number1, "5550100");
        setText(r, Phone::number2, "5550101");
        r.setInteger(Phone::sendTimes, 3);
        return true;
    case kova::wire::ConfigType::NetPhoneMultiMediaMsg:
        r.setInteger(Mms::enabled, 1);
        setText(r, Mms::number1, "5550100");
        setText(r, Mms::gatewayDomain, "mms.kova.test");
        r.setInteger(Mms::gatewayPort, 80);
        setText(r, Mms::mmscDomain, "mmsc.kova.test");
        r.setInteger(Mms::mmscPort, 8080);
        return true;
    case kova::wire::ConfigType::NetSPVMN:
        // Fills every byte, whatever the record's size: 3, 10, 17 and so on, reaching 255 at i =
        // 36 and wrapping to 6 at i = 37. As 7 is odd, no value repeats within 256 bytes.
        for (int i = 0; i < record.size(); ++i)
            record[i] = char((i * 7 + 3) & 0xff);
        return true;
    default:
        return false;
    }
}

int clearPmsCount(ConfigStore& store, int channel, const QByteArray& request)
{
    QByteArray pms = store.record(channel, kova::wire::ConfigType::NetPMS);
    // The request must match in length and content: a 4-byte 1 is refused. The stored record's
    // size is tested before the view writes to it.
    if (request != QByteArray(Pms::clearSize, '\0') || pms.size() != Pms::size)
        return -1;
    RecordView r(pms.data(), size_t(pms.size()));
    r.setInteger(Pms::count, 0);
    // pms is a separate value, so the store keeps the old count until this put; a failed put also
    // answers -1.
    return store.put(channel, kova::wire::ConfigType::NetPMS, pms) ? 1 : -1;
}

} // namespace devsim
