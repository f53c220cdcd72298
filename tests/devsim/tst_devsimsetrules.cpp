// Which sets of a stored record the emulated device takes, type by type: the
// bytes it keeps to itself, the ports an enabled setting needs, the addresses,
// ranges and lists it checks. A set the device refuses answers -1 and stores
// nothing; a set it takes is stored as sent.
#include "LibraryFixture.h"
#include "telvo/wire/EncodeRecordLayout.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/NetworkLinkLayouts.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/NetworkServiceLayouts.h"
#include "telvo/wire/RecordLayouts.h"
#include "telvo/wire/RecordView.h"

#include <QtTest>

using namespace kova::layout;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

// One field of the record as the device holds it, set to another value.
struct Edit
{
    // Carries the offset and width to write, so one row can mix whole integers with single bytes
    // of a text.
    Field field;
    // Kept at 64 bits so that one type holds both the unsigned address 0xFFFFFFFF and a negative
    // position such as -1.
    int64_t value;
};
using Edits = QVector<Edit>;

// Rows use this to change one character of a text or one byte of a header, which is enough to make
// the record differ without rewriting the whole field.
Field byte(int32_t offset)
{
    return kova::wire::u8(offset);
}

// A word of the first channel's main stream (the snapshot's first block).
Field mainStream(int32_t word)
{
    // The word is an offset within the block and is added to the block's own start, so the encode,
    // stream settings and snapshot rows can share the same kPart constants.
    return kova::wire::i32(kova::wire::encoderecord::streamPartOffset(0, 0) + word);
}

// The record without what changes on its own: the system record carries the device's
// clock, which may tick between two reads.
QByteArray withoutClock(ConfigType type, QByteArray record)
{
    // A record too short to hold the clock is returned as it came, so a bad read still shows up as
    // a difference in the comparison.
    if (type == ConfigType::System && record.size() >= System::second.end()) {
        // One span from the start of the year to the end of the second covers the clock. This
        // relies on the year coming first and the second last in the layout.
        const int length = int(System::second.end()) - System::year.offset;
        // The zeros take exactly as many bytes as they replace, so the size and each later offset
        // stay the same and the rest of the record is still compared.
        record.replace(System::year.offset, length, QByteArray(length, '\0'));
    }
    return record;
}

} // namespace

// QTest::addColumn and QFETCH carry Edits inside the test table, which needs the metatype. The
// macro has to stand at global scope, after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Edits)

class DevsimSetRulesTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    // The options go to the fixture's constructor because the emulator's shape has to be settled
    // before initTestCase starts anything. The test reads and writes only at indexes 0, 0.
    DevsimSetRulesTest() : LibraryFixture(DevsimOptions(1, 1)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setTakenOrRefused_data();
    void setTakenOrRefused();

private:
    // The library's handle for the logged-in device, not the emulator's index, which is the 0
    // passed to m_sim.control(). It stays 0 when the library does not start.
    long m_device = 0;
};

// Runs once before the first row, so all rows share one login and one emulator. That is why each
// row has to put the record back when it is done.
void DevsimSetRulesTest::initTestCase()
{
    // Without a started library no login is tried, and the check on m_device at the top of
    // setTakenOrRefused stops the row.
    if (startLibrary())
        m_device = addLoggedIn(0);
}

void DevsimSetRulesTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

// Each row lists edits to the record the device holds at that moment, sent together as one set. A
// field the row does not name keeps its stored value, so several rows depend on the emulator's
// initial records: "RTSP: enabled, port 0" changes only the port and needs RTSP to be on already.
// Changing those initial records can turn a row's outcome or leave it with nothing to change.
void DevsimSetRulesTest::setTakenOrRefused_data()
{
    // The column names must match the variable names in the QFETCH lines of setTakenOrRefused,
    // since QFETCH looks them up by that text.
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<bool>("taken");

    // The second entry of the list, which the rows below treat as in use. The first entry, at
    // AlarmCenter::entries itself, serves as the unused one.
    const int32_t alarmCenter1 = AlarmCenter::entries + AlarmCenter::entrySize;
    // Same arrangement as the alarm centre: entry 1 is in use and entry 0 is not. Field offsets
    // such as Arsp::port count from the start of an entry and must be added to this.
    const int32_t arsp1 = Arsp::entries + Arsp::entrySize;

    QTest::newRow("TCP/IP: HTTP port")
        << ConfigType::NetTCPIP << Edits{{Tcpip::httpPort, 8080}} << true;
    QTest::newRow("TCP/IP: DHCP availability is the device's")
        << ConfigType::NetTCPIP << Edits{{Tcpip::dhcpAvailable, 0}} << false;
    QTest::newRow("TCP/IP: MAC is the device's")
        << ConfigType::NetTCPIP << Edits{{byte(Tcpip::mac.offset), 'X'}} << false;
    QTest::newRow("TCP/IP: address 0.0.0.0")
        << ConfigType::NetTCPIP << Edits{{Tcpip::address, 0}} << false;
    QTest::newRow("TCP/IP: broadcast address")
        << ConfigType::NetTCPIP << Edits{{Tcpip::address, 0xFFFFFFFFll}} << false;
    QTest::newRow("TCP/IP: mask with a gap")
        << ConfigType::NetTCPIP << Edits{{Tcpip::mask, 0x00FF00FFll}} << false;
    QTest::newRow("TCP/IP: mask 255.255.255.0")
        << ConfigType::NetTCPIP << Edits{{Tcpip::mask, 0x00FFFFFFll}} << true;
    QTest::newRow("TCP/IP: TCP port 0")
        << ConfigType::NetTCPIP << Edits{{Tcpip::tcpPort, 0}} << false;
    // One more than 65535, the largest port that exists. The field is wide enough to hold it, so
    // the device has to check the range.
    QTest::newRow("TCP/IP: HTTP port 65536")
        << ConfigType::NetTCPIP << Edits{{Tcpip::httpPort, 65536}} << false;

    // Both edits travel in one set, so the device must judge the record as a whole: port 0 is
    // refused here and taken in the next row, where only the switch differs.
    QTest::newRow("DAS: enabled, port 0")
        << ConfigType::NetDAS << Edits{{Das::enabled, 1}, {Das::port, 0}} << false;
    QTest::newRow("DAS: off, port 0")
        << ConfigType::NetDAS << Edits{{Das::enabled, 0}, {Das::port, 0}} << true;

    QTest::newRow("cloud: MTU under the least")
        << ConfigType::NetTavoCloud << Edits{{Cloud::mtu, Cloud::mtuMin - 1}} << false;
    QTest::newRow("cloud: MTU over the most")
        << ConfigType::NetTavoCloud << Edits{{Cloud::mtu, Cloud::mtuMax + 1}} << false;
    QTest::newRow("cloud: MTU at the most")
        << ConfigType::NetTavoCloud << Edits{{Cloud::mtu, Cloud::mtuMax}} << true;
    // The switch decides whether the MTU is checked. The three rows above leave it as stored and
    // move only the MTU, to just outside and exactly on the limits.
    QTest::newRow("cloud: off, MTU 0")
        << ConfigType::NetTavoCloud << Edits{{Cloud::enabled, 0}, {Cloud::mtu, 0}} << true;

    QTest::newRow("mail: enabled, port 0")
        << ConfigType::NetEmail << Edits{{Email::enabled, 1}, {Email::port, 0}} << false;
    QTest::newRow("mail: off, port 0")
        << ConfigType::NetEmail << Edits{{Email::enabled, 0}, {Email::port, 0}} << true;

    QTest::newRow("FTP: enabled, port 70000")
        << ConfigType::NetFTP << Edits{{Ftp::enabled, 1}, {Ftp::port, 70000}} << false;
    QTest::newRow("FTP: enabled, port 2121")
        << ConfigType::NetFTP << Edits{{Ftp::enabled, 1}, {Ftp::port, 2121}} << true;

    QTest::newRow("DDNS: service count is the device's")
        << ConfigType::NetDDNS << Edits{{Ddns::count, 2}} << false;
    QTest::newRow("DDNS: service names are the device's")
        << ConfigType::NetDDNS << Edits{{byte(Ddns::name(1).offset), 'X'}} << false;
    // Ddns::domain counts from the start of an entry, so the second entry's start is added by
    // hand. Ddns::name(1) in the row above already gives the place within the record.
    QTest::newRow("DDNS: a domain")
        << ConfigType::NetDDNS
        << Edits{{byte(Ddns::entries + Ddns::entrySize + Ddns::domain.offset), 'X'}} << true;

    // Switched on with address 0, a combination other records refuse in their own way, to show
    // that this type has no such check.
    QTest::newRow("PPPoE: anything")
        << ConfigType::NetPPOE << Edits{{Pppoe::enabled, 1}, {Pppoe::address, 0}} << true;

    QTest::newRow("RTSP: enabled, port 0")
        << ConfigType::NetRTSP << Edits{{Rtsp::port, 0}} << false;
    QTest::newRow("RTSP: off, port 0")
        << ConfigType::NetRTSP << Edits{{Rtsp::enabled, 0}, {Rtsp::port, 0}} << true;

    // In the byte order of the mask rows this is 10.0.0.7. It goes into slot 1 and is refused
    // because the stored banned list already has it in another slot.
    QTest::newRow("IP filter: an address banned twice")
        << ConfigType::NetIPFiliter << Edits{{IpFilter::slot(IpFilter::banned, 1), 0x0700000A}}
        << false;
    // Reads 127.0.0.5. The trusted list is checked for repeats just as the banned list is.
    QTest::newRow("IP filter: an address trusted twice")
        << ConfigType::NetIPFiliter << Edits{{IpFilter::slot(IpFilter::trusted, 3), 0x0500007F}}
        << false;
    QTest::newRow("IP filter: banned and trusted")
        << ConfigType::NetIPFiliter << Edits{{IpFilter::slot(IpFilter::trusted, 1), 0x0700000A}}
        << true;

    QTest::newRow("NTP: enabled, port 0")
        << ConfigType::NetNTP << Edits{{Ntp::enabled, 1}, {Ntp::port, 0}} << false;
    // Only the port is edited, so this row needs NTP to be off in the stored record, while the row
    // above turns it on itself.
    QTest::newRow("NTP: off, port 0") << ConfigType::NetNTP << Edits{{Ntp::port, 0}} << true;

    QTest::newRow("ARSP: an entry's kind is the device's")
        << ConfigType::NetARSP << Edits{{byte(arsp1 + Arsp::kind.offset), 'X'}} << false;
    QTest::newRow("ARSP: entry in use, enabled, port 0")
        << ConfigType::NetARSP << Edits{{arsp1 + Arsp::port, 0}} << false;
    QTest::newRow("ARSP: entry in use, off, port 0")
        << ConfigType::NetARSP << Edits{{arsp1 + Arsp::enabled, 0}, {arsp1 + Arsp::port, 0}}
        << true;
    // The entry is switched on with port 0 and still taken, because the port rule applies only to
    // an entry in use. The same values on entry 1 are refused.
    QTest::newRow("ARSP: unused entry, enabled, port 0")
        << ConfigType::NetARSP
        << Edits{{Arsp::entries + Arsp::enabled, 1}, {Arsp::entries + Arsp::port, 0}} << true;

    QTest::newRow("3G: anything") << ConfigType::Net3G << Edits{{Mobile3g::networkType, 5}} << true;

    QTest::newRow("mobile: enabled, port 0")
        << ConfigType::NetMobile << Edits{{Mobile::port, 0}} << false;
    QTest::newRow("mobile: off, port 0")
        << ConfigType::NetMobile << Edits{{Mobile::enabled, 0}, {Mobile::port, 0}} << true;

    // The switch is the one part of this record shown to be settable. The row writes 0, so the
    // stored value must be something else.
    QTest::newRow("UPnP: the switch") << ConfigType::NetUPNP << Edits{{Upnp::enabled, 0}} << true;
    QTest::newRow("UPnP: mapping state is the device's")
        << ConfigType::NetUPNP << Edits{{Upnp::mapped, 0}} << false;
    QTest::newRow("UPnP: mapped ports are the device's")
        << ConfigType::NetUPNP << Edits{{Upnp::httpPort, 81}} << false;

    QTest::newRow("Wi-Fi: DHCP availability is the device's")
        << ConfigType::NetWifi << Edits{{Wifi::dhcpAvailable, 0}} << false;
    QTest::newRow("Wi-Fi: DHCP state is the device's")
        << ConfigType::NetWifi << Edits{{Wifi::dhcpOn, 1}} << false;
    QTest::newRow("Wi-Fi: a network name")
        << ConfigType::NetWifi << Edits{{byte(Wifi::ssid.offset), 'X'}} << true;

    QTest::newRow("alarm centre: a protocol name is the device's")
        << ConfigType::NetAlarmCenter
        << Edits{{byte(alarmCenter1 + AlarmCenter::protocol.offset), 'X'}} << false;
    QTest::newRow("alarm centre: entry in use, enabled, port 0")
        << ConfigType::NetAlarmCenter << Edits{{alarmCenter1 + AlarmCenter::port, 0}} << false;
    QTest::newRow("alarm centre: entry in use, enabled, port 9600")
        << ConfigType::NetAlarmCenter << Edits{{alarmCenter1 + AlarmCenter::port, 9600}} << true;
    // Counterpart of the ARSP case: being enabled is not enough to require a port, the entry must
    // also be in use.
    QTest::newRow("alarm centre: unused entry, enabled, port 0")
        << ConfigType::NetAlarmCenter
        << Edits{{AlarmCenter::entries + AlarmCenter::enabled, 1},
                 {AlarmCenter::entries + AlarmCenter::port, 0}}
        << true;

    QTest::newRow("PMS: display switch is the device's")
        << ConfigType::NetPMS << Edits{{Pms::showCount, 0}} << false;
    QTest::newRow("PMS: count is the device's")
        << ConfigType::NetPMS << Edits{{Pms::count, 7}} << false;
    QTest::newRow("PMS: enabled, port 0") << ConfigType::NetPMS << Edits{{Pms::port, 0}} << false;
    QTest::newRow("PMS: off, port 0")
        << ConfigType::NetPMS << Edits{{Pms::enabled, 0}, {Pms::port, 0}} << true;

    QTest::newRow("phone: anything")
        << ConfigType::NetPhone << Edits{{Phone::sendTimes, 9}} << true;

    // The two ports are broken one at a time, here and in the next row, so a device that checked
    // only one of them would fail a row.
    QTest::newRow("messages: enabled, gateway port 0")
        << ConfigType::NetPhoneMultiMediaMsg << Edits{{Mms::gatewayPort, 0}} << false;
    QTest::newRow("messages: enabled, MMSC port 70000")
        << ConfigType::NetPhoneMultiMediaMsg << Edits{{Mms::mmscPort, 70000}} << false;
    QTest::newRow("messages: off, ports 0")
        << ConfigType::NetPhoneMultiMediaMsg
        << Edits{{Mms::enabled, 0}, {Mms::gatewayPort, 0}, {Mms::mmscPort, 0}} << true;

    QTest::newRow("domain server: enabled, port 0")
        << ConfigType::NetDomainServerSet
        << Edits{{DomainServer::enabled, 1}, {DomainServer::port, 0}} << false;
    QTest::newRow("domain server: off, port 0")
        << ConfigType::NetDomainServerSet << Edits{{DomainServer::port, 0}} << true;

    // As with the messages record, each row breaks one port and leaves the other as stored, which
    // shows that both are checked while the switch is on.
    QTest::newRow("Vantor: enabled, main port 70000")
        << ConfigType::NetVantor << Edits{{Vantor::enabled, 1}, {Vantor::mainPort, 70000}} << false;
    QTest::newRow("Vantor: enabled, extra port 0")
        << ConfigType::NetVantor << Edits{{Vantor::enabled, 1}, {Vantor::extraPort, 0}} << false;
    QTest::newRow("Vantor: off, ports 0")
        << ConfigType::NetVantor << Edits{{Vantor::mainPort, 0}, {Vantor::extraPort, 0}} << true;

    QTest::newRow("keyboard: transfer count is the device's")
        << ConfigType::NetKeyBoard << Edits{{Keyboard::transferCount, 1}} << false;
    // A byte inside the list and not its first, so the device must compare the list further than
    // its beginning.
    QTest::newRow("keyboard: protocol list is the device's")
        << ConfigType::NetKeyBoard << Edits{{byte(Keyboard::protocolNames + 40), 'X'}} << false;
    QTest::newRow("keyboard: enabled, port 0")
        << ConfigType::NetKeyBoard << Edits{{Keyboard::port, 0}} << false;
    QTest::newRow("keyboard: port 7000")
        << ConfigType::NetKeyBoard << Edits{{Keyboard::port, 7000}} << true;

    QTest::newRow("platform: enabled, port 0")
        << ConfigType::NetLocalSDKPlatform << Edits{{LocalPlatform::port, 0}} << false;
    QTest::newRow("platform: off, port 0")
        << ConfigType::NetLocalSDKPlatform
        << Edits{{LocalPlatform::enabled, 0}, {LocalPlatform::port, 0}} << true;

    // One byte stands for the whole record. It must not be 0 in the stored record, or the row
    // would stop as changing nothing.
    QTest::newRow("SPVMN: any byte is the device's")
        << ConfigType::NetSPVMN << Edits{{byte(100), 0}} << false;

    QTest::newRow("VPN: mode is the device's")
        << ConfigType::NetVPN << Edits{{Vpn::byName, 0}} << false;
    // The mode is left as stored because the row above shows it cannot be set, so the port rule is
    // tested only for the mode the device is in.
    QTest::newRow("VPN: by name, enabled, port 70000")
        << ConfigType::NetVPN << Edits{{Vpn::port, 70000}} << false;
    QTest::newRow("VPN: by name, off, port 0")
        << ConfigType::NetVPN << Edits{{Vpn::enabled, 0}, {Vpn::port, 0}} << true;

    // The value only has to differ from the stored one; the refusal comes from the field being
    // changed at all.
    QTest::newRow("system: time-zone capability is the device's")
        << ConfigType::System << Edits{{System::zoneCapable, 0x5A}} << false;
    QTest::newRow("system: language count is the device's")
        << ConfigType::System << Edits{{System::languageCount, 1}} << false;
    // Together with the next row this places the upper limit somewhere from 30 to 60.
    QTest::newRow("system: standby 61")
        << ConfigType::System << Edits{{System::standbyMinutes, 61}} << false;
    QTest::newRow("system: standby 30")
        << ConfigType::System << Edits{{System::standbyMinutes, 30}} << true;

    QTest::newRow("restore defaults: offered groups are the device's")
        << ConfigType::ResumeDefault << Edits{{RestoreDefault::offersComm, 0x5A}} << false;

    namespace encode = kova::wire::encoderecord;
    QTest::newRow("encode: channel count is the device's")
        << ConfigType::EncodeMedia << Edits{{kova::wire::i32(encode::kChannelCount), 3}} << false;
    // With the next row this fixes the top of the range exactly: 7 is refused and 6 is taken.
    QTest::newRow("encode: main quality 7")
        << ConfigType::EncodeMedia << Edits{{mainStream(encode::kPartQuality), 7}} << false;
    QTest::newRow("encode: main quality 6")
        << ConfigType::EncodeMedia << Edits{{mainStream(encode::kPartQuality), 6}} << true;
    QTest::newRow("stream settings: main frame rate 31")
        << ConfigType::StreamSettings << Edits{{mainStream(encode::kPartFrameRate), 31}} << false;

    QTest::newRow("overlay: title text is the device's")
        << ConfigType::EncodeOverlay << Edits{{byte(Overlay::titleText.offset), 'X'}} << false;
    // Only the text itself is compared. A byte 60 places after its start lies beyond the text's
    // end and may change, so comparing a fixed length of bytes would wrongly refuse this set.
    QTest::newRow("overlay: bytes past the title text's end")
        << ConfigType::EncodeOverlay << Edits{{byte(Overlay::titleText.offset + 60), 'X'}} << true;
    // Overlay::unit is 8192, the full extent of the picture in overlay coordinates. A title's
    // position has to stay below it, so the unit itself is already too far.
    QTest::newRow("overlay: channel title at 8192")
        << ConfigType::EncodeOverlay
        << Edits{{Overlay::channelTitle + Overlay::left, Overlay::unit}} << false;
    QTest::newRow("overlay: time title at -1")
        << ConfigType::EncodeOverlay << Edits{{Overlay::timeTitle + Overlay::top, -1}} << false;
    // The stored left edge is 1024, so moving the right edge there leaves a mask of no width. The
    // next mask row sends the same edge with the mask hidden, and it is taken.
    QTest::newRow("overlay: shown mask, right at its left")
        << ConfigType::EncodeOverlay << Edits{{Overlay::entry(0) + Overlay::right, 1024}} << false;
    QTest::newRow("overlay: hidden mask, right at its left")
        << ConfigType::EncodeOverlay
        << Edits{{Overlay::entry(0) + Overlay::shown, 0},
                 {Overlay::entry(0) + Overlay::right, 1024}}
        << true;
    // Both sides change in one set, giving 4096 x 4096 = 16,777,216 pixels, so the size is judged
    // by the two values together.
    QTest::newRow("overlay: bitmap larger than its room")
        << ConfigType::EncodeOverlay
        << Edits{{Overlay::bitmapWidth, 4096}, {Overlay::bitmapHeight, 4096}} << false;
    QTest::newRow("overlay: transparency")
        << ConfigType::EncodeOverlay << Edits{{Overlay::transparency, 200}} << true;

    // The snapshot record uses the same stream block as the encode record, so mainStream finds its
    // quality and resolution too.
    QTest::newRow("snapshot: quality 7")
        << ConfigType::EncodeSnapShot << Edits{{mainStream(encode::kPartQuality), 7}} << false;
    QTest::newRow("snapshot: size 19")
        << ConfigType::EncodeSnapShot << Edits{{mainStream(encode::kPartResolution), 19}} << false;
    QTest::newRow("snapshot: quality 5")
        << ConfigType::EncodeSnapShot << Edits{{mainStream(encode::kPartQuality), 5}} << true;

    const int32_t serial0 = PtzSerial::entryOf(0);
    QTest::newRow("PTZ: protocol list is the device's")
        << ConfigType::PTZ << Edits{{PtzSerial::protocolCount, 2}} << false;
    // Overwriting the first letter makes a name that is not in the device's protocol list. The
    // protocol itself may be chosen, but only from that list.
    QTest::newRow("PTZ: unlisted protocol")
        << ConfigType::PTZ << Edits{{byte(serial0 + PtzSerial::protocol.offset), 'X'}} << false;
    QTest::newRow("PTZ: baud rate 12345")
        << ConfigType::PTZ << Edits{{serial0 + PtzSerial::baudRate, 12345}} << false;
    QTest::newRow("PTZ: 4 data bits")
        << ConfigType::PTZ << Edits{{serial0 + PtzSerial::dataBits, 4}} << false;
    QTest::newRow("PTZ: 7 data bits")
        << ConfigType::PTZ << Edits{{serial0 + PtzSerial::dataBits, 7}} << true;

    QTest::newRow("camera: DNC threshold 9")
        << ConfigType::CameraParam << Edits{{CameraParam::dncThreshold, 9}} << false;
    QTest::newRow("camera: DNC threshold 40")
        << ConfigType::CameraParam << Edits{{CameraParam::dncThreshold, 40}} << true;
    QTest::newRow("camera: slow shutter 3")
        << ConfigType::CameraParam << Edits{{CameraParam::slowShutter, 3}} << false;
    QTest::newRow("camera: slow shutter 6")
        << ConfigType::CameraParam << Edits{{CameraParam::slowShutter, 6}} << true;
    // The two values trade places, so the list holds the same shutters as before in another order,
    // and the set is taken.
    QTest::newRow("camera: shutters reordered")
        << ConfigType::CameraParam
        << Edits{{CameraParam::shutter(0), 40000}, {CameraParam::shutter(1), 10000}} << true;
    // Here 30000 replaces one value with no matching change elsewhere, so the list is no longer a
    // reordering of the stored one.
    QTest::newRow("camera: a shutter changed")
        << ConfigType::CameraParam << Edits{{CameraParam::shutter(0), 30000}} << false;
    QTest::newRow("camera: shutter count is the device's")
        << ConfigType::CameraParam << Edits{{CameraParam::shutterCount, 5}} << false;

    // The last byte of the header, followed in the next row by the first byte after it. The pair
    // fixes the boundary exactly: a guard one byte too short or too long fails one of them.
    QTest::newRow("alarm exceptions: header is the device's")
        << ConfigType::ExceptionHandling << Edits{{byte(Exception::headerSize - 1), 0x5A}} << false;
    QTest::newRow("alarm exceptions: first byte after the header")
        << ConfigType::ExceptionHandling << Edits{{byte(Exception::headerSize), 0x5A}} << true;

    QTest::newRow("motion: sensitivity")
        << ConfigType::VDMotionDetect << Edits{{Motion::sensitivity, 5}} << true;
    // AlarmCaps describes a header shared by the motion, blind and video loss records, so its
    // offsets are used directly with each of these types.
    QTest::newRow("motion: capability header is the device's")
        << ConfigType::VDMotionDetect << Edits{{AlarmCaps::ptz, 0}} << false;
    QTest::newRow("motion: region rows are the device's")
        << ConfigType::VDMotionDetect << Edits{{Motion::regionRowCount, 17}} << false;
    // The region's dimensions belong to the device like the header, although they lie in the
    // motion part of the record, where sensitivity can be set.
    QTest::newRow("motion: region columns are the device's")
        << ConfigType::VDMotionDetect << Edits{{Motion::regionColumnCount, 21}} << false;
    QTest::newRow("motion: regionValid is the device's")
        << ConfigType::VDMotionDetect << Edits{{Motion::regionValid, 0}} << false;
    QTest::newRow("blind: channel count is the device's")
        << ConfigType::VDBlindDetect << Edits{{AlarmCaps::channelCountA, 3}} << false;
    // Tests the end of the shared header from the settable side. Video loss repeats it for its own
    // type, because the rules are chosen by type.
    QTest::newRow("blind: first byte after the header")
        << ConfigType::VDBlindDetect << Edits{{byte(AlarmCaps::size), 0x5A}} << true;
    QTest::newRow("video loss: output count is the device's")
        << ConfigType::VDVideoLoss << Edits{{AlarmCaps::alarmOutputCount, 3}} << false;
    QTest::newRow("video loss: first byte after the header")
        << ConfigType::VDVideoLoss << Edits{{byte(AlarmCaps::size), 0x5A}} << true;

    QTest::newRow("alarm inputs: header is the device's")
        << ConfigType::AlarmInput << Edits{{byte(AlarmInput::headerSize - 1), 0x5A}} << false;
    // Uses this record's own header size rather than AlarmCaps::size, with the same pair of rows
    // on either side of the boundary.
    QTest::newRow("alarm inputs: first byte after the header")
        << ConfigType::AlarmInput << Edits{{byte(AlarmInput::headerSize), 0x5A}} << true;
    QTest::newRow("alarm outputs: output count is the device's")
        << ConfigType::AlarmOutput << Edits{{AlarmOutput::outputCount, 4}} << false;
    QTest::newRow("alarm outputs: a mode")
        << ConfigType::AlarmOutput << Edits{{AlarmOutput::mode(0), 1}} << true;
}

// Runs once per row: reads the stored record, edits a copy, sends it through the library, waits
// for the answer, then reads the record again and puts the first one back.
void DevsimSetRulesTest::setTakenOrRefused()
{
    QFETCH(ConfigType, type);
    QFETCH(Edits, edits);
    QFETCH(bool, taken);
    QVERIFY(m_device > 0);
    // Read through the emulator's control channel and not through the library, so what the device
    // really stores is known independently of the code that sends the set.
    const QByteArray before = m_sim.control().record(0, 0, type);
    QVERIFY(!before.isEmpty());
    QByteArray wanted = before;
    // Until now the two arrays share one buffer. The non-const data() call detaches wanted, so the
    // edits do not reach before. The view keeps the raw pointer, so wanted must not be resized
    // while it is in use.
    RecordView view(wanted.data(), size_t(wanted.size()));
    // The edits are applied in order to the same copy. One that cannot be written ends the row
    // before anything is sent.
    for (const Edit& e : edits)
        QVERIFY(view.setInteger(e.field, e.value));
    // Without this, a row whose value equals the stored one would prove nothing: the record would
    // match whether the device stored the set or ignored it.
    QVERIFY2(wanted != before, "the row changes nothing");

    // Many rows in a row use the same type, so a Saved event left from the previous one would
    // satisfy the wait below and give the wrong answer.
    m_events.clear();
    // The whole record is sent, not just the edited fields, which is why the device can notice a
    // change to the bytes it keeps. The verdict comes later, as an event.
    Telvo_Client_SetDeviceConfig(m_device, 0, kova::wire::code(type), wanted.constData(),
                                 wanted.size());
    TelvoEvent saved;
    QVERIFY(m_events.waitFor(
        [this, type](const TelvoEvent& e) {
            // Matches the device and the type as well as the kind of event, so other traffic from
            // the login cannot be taken for this answer.
            return e.is(ConfigEvent::Saved) && e.device == m_device &&
                   e.value == kova::wire::code(type);
        },
        15000, &saved));
    // A refusal also arrives as a Saved event, so the event alone does not mean success; dataValue
    // tells the two apart.
    QCOMPARE(int(saved.dataValue), taken ? int(TELVO_OK) : int(TELVO_ERR_INVALID_PARAM));
    // The whole record is compared, so a set stored in part after a refusal, or adjusted after
    // being taken, fails here. Both sides lose their clock first, because the second may have
    // moved on since the first read.
    QVERIFY(withoutClock(type, m_sim.control().record(0, 0, type)) ==
            withoutClock(type, taken ? wanted : before));
    // The next row starts from the device's own record.
    QVERIFY(m_sim.control().putRecord(0, 0, type, before));
}

// Creates a QCoreApplication, which gives the event loop without needing a display.
QTEST_GUILESS_MAIN(DevsimSetRulesTest)
#include "tst_devsimsetrules.moc"
