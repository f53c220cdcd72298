// The device list's plain rules: fitting the manager to the desktop, cloud IDs, the
// texts of failed adds, and the address dialog's checks and request bytes.
#include "devicelist/DeviceListLogic.h"

#include <QtTest>

#include <cstring>

using namespace DeviceListLogic;

// Checks plain functions that take values and return values, so there is no init or cleanup and no
// row depends on another. The tables hold the expected numbers; the test functions only pass a row
// in and compare.
class DeviceListLogicTest : public QObject
{
    Q_OBJECT

private slots:
    void managerFitsTheDesktop_data();
    void managerFitsTheDesktop();
    void cloudId_data();
    void cloudId();
    void addFailureTexts_data();
    void addFailureTexts();
    void addressChecks_data();
    void addressChecks();
    void requestBytes();
    void portsOutOfRangeKeepTheLoadedOnes_data();
    void portsOutOfRangeKeepTheLoadedOnes();
    void recordFieldsStayInBounds();
};

// The full size adds up as 2 x 505 for the groups + 89 for the middle + 16 = 1115. A table is 18
// narrower than its group. A shortfall in width or height is halved: side by side, each group
// gives up half of the missing width, and group and table both lose half of the missing height.
void DeviceListLogicTest::managerFitsTheDesktop_data()
{
    QTest::addColumn<QSize>("desktop");
    // What the contents need across: the widest table and the middle buttons.
    QTest::addColumn<int>("neededTable");
    QTest::addColumn<int>("neededMiddle");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<int>("groupWidth");
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<int>("groupHeight");
    QTest::addColumn<int>("tableHeight");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("stacked");
    QTest::newRow("exactly 1115 x 648") << QSize(1115, 648) << 0 << 0 << QSize(1115, 648) << 505
                                        << 487 << 559 << 494 << QPoint(0, 0) << false;
    // Centring rounds down: (1920 - 1115) / 2 = 402 and (1080 - 648) / 2 = 216.
    QTest::newRow("1920 x 1080: full size, centred")
        << QSize(1920, 1080) << 0 << 0 << QSize(1115, 648) << 505 << 487 << 559 << 494
        << QPoint(402, 216) << false;
    // Short by 91 across and 48 down: 91 / 2 = 45 off each group's width (505 to 460) and 48 / 2 =
    // 24 off the heights (559 to 535).
    QTest::newRow("1024 x 600: 45 narrower, 24 lower")
        << QSize(1024, 600) << 0 << 0 << QSize(1024, 600) << 460 << 442 << 535 << 470
        << QPoint(0, 0) << false;
    QTest::newRow("1024 x 700: only narrower")
        << QSize(1024, 700) << 0 << 0 << QSize(1024, 648) << 460 << 442 << 559 << 494
        << QPoint(0, 26) << false;
    // One pixel short each way: 1 / 2 = 0, so the dialog shrinks but the groups and tables keep
    // their full size.
    QTest::newRow("odd shortfall rounds down") << QSize(1114, 647) << 0 << 0 << QSize(1114, 647)
                                               << 505 << 487 << 559 << 494 << QPoint(0, 0) << false;
    // These contents need 2 x (480 + 18) + 89 + 16 = 1101, less than 1115, so the full size
    // stands.
    QTest::newRow("contents that fit the full size keep it")
        << QSize(1920, 1080) << 480 << 89 << QSize(1115, 648) << 505 << 487 << 559 << 494
        << QPoint(402, 216) << false;
    // 2 x (560 + 18) + 100 + 16 = 1272
    QTest::newRow("wider contents widen the dialog")
        << QSize(1920, 1080) << 560 << 100 << QSize(1272, 648) << 578 << 560 << 559 << 494
        << QPoint(324, 216) << false;
    // Exactly the 1272 that the contents need, the last width before shrinking starts; the dialog
    // touches both edges, hence x = 0.
    QTest::newRow("wider contents on a desktop just wide enough")
        << QSize(1272, 1024) << 560 << 100 << QSize(1272, 648) << 578 << 560 << 559 << 494
        << QPoint(0, 188) << false;
    // Shrunk by (1272 - 1200) / 2 = 36 the tables would hold 524 of 560: one above the
    // other, as wide as the dialog less its margins.
    QTest::newRow("tables too narrow when shrunk: stacked")
        << QSize(1200, 1024) << 560 << 100 << QSize(1200, 648) << 1192 << 1174 << 559 << 494
        << QPoint(0, 188) << true;
    // Full width 2 x 505 + 120 + 16 = 1146; at 1024 the tables would hold 426 of 430.
    QTest::newRow("1024 x 700, tables a little too narrow: stacked")
        << QSize(1024, 700) << 430 << 120 << QSize(1024, 648) << 1016 << 998 << 559 << 494
        << QPoint(0, 26) << true;
}

void DeviceListLogicTest::managerFitsTheDesktop()
{
    QFETCH(QSize, desktop);
    QFETCH(int, neededTable);
    QFETCH(int, neededMiddle);
    QFETCH(QSize, dialog);
    QFETCH(int, groupWidth);
    QFETCH(int, tableWidth);
    QFETCH(int, groupHeight);
    QFETCH(int, tableHeight);
    QFETCH(QPoint, position);
    QFETCH(bool, stacked);
    // A need of 0 in a row means the contents set no minimum, so only the desktop decides.
    ManagerNeeds needs;
    needs.tableWidth = neededTable;
    needs.middleWidth = neededMiddle;
    const ManagerGeometry g = fitManager(desktop, needs);
    // Compared member by member, so a failure names the measure that is off.
    QCOMPARE(g.dialog, dialog);
    QCOMPARE(g.groupWidth, groupWidth);
    QCOMPARE(g.tableWidth, tableWidth);
    QCOMPARE(g.groupHeight, groupHeight);
    QCOMPARE(g.tableHeight, tableHeight);
    QCOMPARE(g.position, position);
    QCOMPARE(g.stacked, stacked);
}

void DeviceListLogicTest::cloudId_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("valid");
    QTest::newRow("9 digits") << "123456789" << false;
    QTest::newRow("10 digits") << "123456789a" << true;
    QTest::newRow("11 digits") << "123456789ab" << false;
    QTest::newRow("12 digits") << "123456789abC" << true;
    QTest::newRow("14 digits") << "123456789abcde" << false;
    QTest::newRow("16 digits") << "0123456789ABCDEF" << true;
    // The length is right, so only the final G can make this ID invalid.
    QTest::newRow("16 with a non-hex character") << "0123456789ABCDEG" << false;
    QTest::newRow("empty") << "" << false;
}

void DeviceListLogicTest::cloudId()
{
    QFETCH(QString, serial);
    QFETCH(bool, valid);
    QCOMPARE(validCloudId(serial), valid);
    // The key adds 13 characters, an underscore and twelve zeros, so 10 digits become 23. Refused
    // IDs are not turned into keys here.
    if (valid)
        QCOMPARE(cloudDeviceKey(serial).size(), serial.size() + 13);
}

void DeviceListLogicTest::addFailureTexts_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("channel limit") << -100 << "Only supports 36 channels!";
    QTest::newRow("already exists") << -1 << "Device is exist!";
    QTest::newRow("offline") << -3 << "Offline";
    QTest::newRow("timeout") << -4 << "Timeout";
    // 0 is a failure as well: an add counts as done only when its result is greater than 0.
    QTest::newRow("failed (0) reads \"Failed\"") << 0 << "Failed";
}

void DeviceListLogicTest::addFailureTexts()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QCOMPARE(addFailureText(result, "CDeviceManagerDlg"), text);
}

void DeviceListLogicTest::addressChecks_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("problem");
    // Kept as int, so the enum needs no meta type declaration for the test table.
    const auto none = int(AddressProblem::None);
    const auto incomplete = int(AddressProblem::IncompleteAddress);
    QTest::newRow("complete") << "127.0.0.22"
                              << "255.255.255.0"
                              << "127.0.0.1" << none;
    // The trailing blank stands for an unfilled place of the field's input mask and must not count
    // as an incomplete address.
    QTest::newRow("input mask blanks") << "127.0.0.22 "
                                       << "255.255.255.0"
                                       << "127.0.0.1" << none;
    QTest::newRow("incomplete address") << "127.0.0."
                                        << "255.255.255.0"
                                        << "127.0.0.1" << incomplete;
    // Some address parsers, inet_aton for one, read three groups as a short form; here four are
    // required.
    QTest::newRow("three groups") << "127.0.22"
                                  << "255.255.255.0"
                                  << "127.0.0.1" << incomplete;
    QTest::newRow("256 in a group") << "127.0.0.256"
                                    << "255.255.255.0"
                                    << "127.0.0.1" << incomplete;
    // Three dots are what an address field with an input mask returns when nothing was typed.
    QTest::newRow("empty gateway") << "127.0.0.22"
                                   << "255.255.255.0"
                                   << "..." << incomplete;
    // The one bits of a mask must be unbroken from the left; here a zero group stands between two
    // full ones.
    QTest::newRow("mask 255.0.255.0") << "127.0.0.22"
                                      << "255.0.255.0"
                                      << "127.0.0.1" << int(AddressProblem::BadMask);
    QTest::newRow("mask all zero") << "127.0.0.22"
                                   << "0.0.0.0"
                                   << "127.0.0.1" << int(AddressProblem::BadMask);
    // All 32 bits are taken by the network, so no bit is left for a host.
    QTest::newRow("mask without hosts") << "127.0.0.22"
                                        << "255.255.255.255"
                                        << "127.0.0.1" << int(AddressProblem::BadMask);
    // The host part under this mask is the last group: all zero bits name the network, all one
    // bits (the next row) are the broadcast address.
    QTest::newRow("network address") << "127.0.0.0"
                                     << "255.255.255.0"
                                     << "127.0.0.1" << int(AddressProblem::HostNotUsable);
    QTest::newRow("broadcast address") << "127.0.0.255"
                                       << "255.255.255.0"
                                       << "127.0.0.1" << int(AddressProblem::HostNotUsable);
    QTest::newRow("gateway outside") << "127.0.0.22"
                                     << "255.255.255.0"
                                     << "127.0.1.1" << int(AddressProblem::GatewayOutside);
    // Inside the subnet but not a host; it is reported with the same value as a gateway outside.
    QTest::newRow("gateway is broadcast") << "127.0.0.22"
                                          << "255.255.255.0"
                                          << "127.0.0.255" << int(AddressProblem::GatewayOutside);
    QTest::newRow("wide subnet") << "127.1.2.3"
                                 << "255.0.0.0"
                                 << "127.0.0.1" << none;
}

void DeviceListLogicTest::addressChecks()
{
    QFETCH(QString, ip);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(int, problem);
    AddressInput input;
    input.ip = ip;
    input.mask = mask;
    input.gateway = gateway;
    QCOMPARE(int(checkAddress(input)), problem);
}

namespace {

// A record with its fields set to recognisable values, the reserved ones included, so requestBytes
// can tell bytes carried over from bytes set to zero. The memset also settles bytes that no field
// covers, which a comparison byte by byte needs.
Telvo_LanDeviceInfo fixtureRecord()
{
    Telvo_LanDeviceInfo r;
    std::memset(&r, 0, sizeof r);
    std::strcpy(r.name, "Front door recorder");
    std::strcpy(r.ip, "127.0.0.12");
    std::strcpy(r.mask, "255.255.255.0");
    std::strcpy(r.gateway, "127.0.0.1");
    std::strcpy(r.serial, "0011223344556677");
    std::strcpy(r.mac, "00:12:34:56:78:9a");
    r.tcpPort = 34567;
    r.reserved212 = 0x12345678;
    r.httpPort = 80;
    r.reserved220[2] = 77;
    r.flag = 0x5a;
    r.deviceKind = 5;
    r.reserved248[3] = -9;
    return r;
}

} // namespace

// The request is the loaded record with some fields replaced, followed by the login: user at 264,
// password at 328, then 36 zero bytes, which makes 264 + 64 + 64 + 36 = 428. The offsets are
// written out as numbers on purpose of the check: moving a field in the request must fail here.
void DeviceListLogicTest::requestBytes()
{
    const Telvo_LanDeviceInfo loaded = fixtureRecord();
    AddressInput input;
    input.ip = "127.0.0.22";
    input.mask = "255.255.255.0";
    input.gateway = "127.0.0.1";
    input.httpPort = "8080";
    input.tcpPort = "34568";
    input.user = "admin";
    input.password = "Gate-42";
    const QByteArray r = modifyRequest(loaded, input);
    QCOMPARE(r.size(), 428);
    // The user name takes the first 64 bytes, where the loaded record has the device's name, and
    // appears again at 264.
    QCOMPARE(readText(r, 0, 64), QStringLiteral("admin"));
    QCOMPARE(readText(r, 64, 16), QStringLiteral("127.0.0.22"));
    QCOMPARE(readText(r, 80, 16), QStringLiteral("255.255.255.0"));
    QCOMPARE(readText(r, 96, 16), QStringLiteral("127.0.0.1"));
    QCOMPARE(readInt32(r, 208), 34568);
    QCOMPARE(readInt32(r, 216), 8080);
    QCOMPARE(readText(r, 264, 64), QStringLiteral("admin"));
    QCOMPARE(readText(r, 328, 64), QStringLiteral("Gate-42"));
    QCOMPARE(r.mid(392), QByteArray(36, '\0'));
    // The old name is gone completely, not just overwritten at its start.
    QCOMPARE(r.mid(5, 59), QByteArray(59, '\0'));
    // Everything else of the loaded record goes through unchanged.
    const QByteArray lan = bytesOf(loaded);
    // These three ranges go around the two replaced ports: 208 to 211 holds the TCP port and 216
    // to 219 the HTTP port.
    QCOMPARE(r.mid(112, 96), lan.mid(112, 96));
    QCOMPARE(r.mid(212, 4), lan.mid(212, 4));
    QCOMPARE(r.mid(220, 44), lan.mid(220, 44));
    // Over-long texts are cut with a final zero.
    input.password = QString(100, QLatin1Char('p'));
    const QByteArray cut = modifyRequest(loaded, input);
    QCOMPARE(readText(cut, 328, 64).size(), 63);
    // 391 is the last byte of the password field (328 + 63), so 63 of the 100 characters fit in
    // front of the zero.
    QCOMPARE(cut.at(391), '\0');
}

// 34567 is the port in fixtureRecord. A typed port is sent only from 1 to 65535; 0 and 65536 lie
// just outside on either side, and text that is no number is treated the same way.
void DeviceListLogicTest::portsOutOfRangeKeepTheLoadedOnes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("sent");
    QTest::newRow("in range") << "34568" << 34568;
    QTest::newRow("0") << "0" << 34567;
    QTest::newRow("65536") << "65536" << 34567;
    QTest::newRow("not a number") << "port" << 34567;
    QTest::newRow("empty") << "" << 34567;
}

void DeviceListLogicTest::portsOutOfRangeKeepTheLoadedOnes()
{
    QFETCH(QString, typed);
    QFETCH(int, sent);
    AddressInput input;
    input.ip = "127.0.0.22";
    input.tcpPort = typed;
    QCOMPARE(readInt32(modifyRequest(fixtureRecord(), input), 208), sent);
}

// Writes that do not fit are dropped whole: 10 + 16 = 26 and 18 + 4 = 22 both pass the end of the
// 20 bytes, and not even the part that would fit is written. Reads outside give an empty text or
// 0.
void DeviceListLogicTest::recordFieldsStayInBounds()
{
    QByteArray record(20, 'x');
    writeText(record, 10, 16, "too far");
    writeInt32(record, 18, 7);
    QCOMPARE(record, QByteArray(20, 'x'));
    QCOMPARE(readText(record, 10, 16), QString());
    QCOMPARE(readInt32(record, -1), 0);
    // A text without a final zero in its field reads up to the field's end only.
    QCOMPARE(readText(record, 0, 4), QStringLiteral("xxxx"));
}

// No QApplication is needed: the functions under test use only values such as QSize and QString.
QTEST_GUILESS_MAIN(DeviceListLogicTest)
#include "tst_devicelistlogic.moc"
