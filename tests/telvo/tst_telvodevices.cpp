// The device list: windows in the order devices were added, removal moving
// the later ones down, the limit of 36, the list kept across a library
// restart; LAN search, add by cloud ID, TestIP and alarms from the device;
// a device's name with control characters kept as one line; a name two devices
// share.
#include "TelvoTestHelpers.h"

#include <QtTest>

#include <cstring>

// Drives the client library's C interface against two emulator processes that share one LAN search
// port, so a single search meets five devices. Before each test the library starts on a fresh data
// folder with m_events as its callback's context, and it is closed again afterwards. A test calls
// the interface, waits for the recorder to catch the matching event, then reads the device record
// back and compares it with what the emulator says of itself. The order matters: the first
// emulator must run before the second is configured, and the library must be closed before its
// data folder is replaced.
class TelvoDevicesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void devicesFillWindowsInOrderAndRemovalShifts();
    void thirtySeventhDeviceIsRefused();
    void listSurvivesLibraryRestart();
    void lanSearchFindsEveryEmulator();
    void cloudIdIsFoundBySearch();
    void aDeviceIsOneEntryWhateverItsKey_data();
    void aDeviceIsOneEntryWhateverItsKey();
    void cloudIdTakesTheSearchedDevicesNameAndAddress();
    void cloudIdIsNamedByItselfUntilTheDeviceTellsItsName();
    void aDevicesNameIsOneLine_data();
    void aDevicesNameIsOneLine();
    void testIpMeasuresRealConnections();
    void alarmArrivesAsEvent_data();
    void alarmArrivesAsEvent();
    void exchangingWindowsMovesDevices();
    void aNameSharedWithAnotherDeviceStillTakesEdits();

private:
    QList<long> windowIds();

    // The first argument is the number of devices: the tests address them by index 0 to 2, and the
    // search tests count on three from here plus two from the neighbour.
    DevsimProcess m_sim{DevsimOptions(3, 2)};
    // Built in initTestCase instead of here, because its options take the search port of m_sim
    // after that has started.
    std::unique_ptr<DevsimProcess> m_neighbour;
    // Replaced before each test, while the library is closed, so no running library loses its data
    // folder.
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // The library holds a pointer to this from Init to UnInit, so it is one member that outlives
    // every test and is emptied between them, not a local of the test functions.
    TelvoEventRecorder m_events;
};

namespace {

// The neighbour's first device names itself with a line break, tabs and other
// control characters (C0, DEL, C1): a name that would forge a line in the
// operation log or an exported file.
const QString kRogueName = QStringLiteral("Gate\n2024-01-01 00:00:00\tadmin\x7f\u0085\x1bX");
// Each control character becomes one space, and runs are not collapsed: the line break and the tab
// give one space each, while DEL, U+0085 and ESC in a row give the three spaces before the X.
const QString kRogueNameShown = QStringLiteral("Gate 2024-01-01 00:00:00 admin   X");

} // namespace

// The neighbour is given m_sim's search port, so m_sim has to be running first. Sharing the port
// is what lets one search call reach the devices of both processes.
void TelvoDevicesTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    DevsimOptions neighbour;
    neighbour.devices = 2;
    neighbour.searchPort = m_sim.searchPort();
    neighbour.names = QStringList{kRogueName};
    m_neighbour = std::make_unique<DevsimProcess>(neighbour);
    QVERIFY2(m_neighbour->start(), qPrintable(m_neighbour->errorString()));
}

void TelvoDevicesTest::init()
{
    // A fresh data folder, so every test starts with no device.
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
    m_events.clear();
    // The last argument comes back to the static callback as its context, which is how events
    // reach this object's recorder.
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
}

// QtTest calls this after a failed check too, when the test function has returned early, so the
// next init still meets a closed library.
void TelvoDevicesTest::cleanup()
{
    Telvo_Client_UnInit();
}

void TelvoDevicesTest::cleanupTestCase()
{
    QVERIFY(m_sim.stop());
    QVERIFY(m_neighbour->stop());
}

// Reads the number of devices first and then asks window by window, so the result is in window
// order and position w holds the ID of window w.
QList<long> TelvoDevicesTest::windowIds()
{
    QList<long> ids;
    // Starting at -1 makes the loop run zero times if the call leaves the count unwritten; the
    // list is then empty, not full of garbage.
    int count = -1;
    Telvo_Client_GetDeviceList(1, 0, &count);
    for (int w = 0; w < count; ++w)
        ids << Telvo_Client_GetDeviceIDByWnd(w);
    return ids;
}

// Adds three devices, removes the middle one, then walks and empties the list. The IDs collected
// while adding are the yardstick for each later check, since an ID stays with its device while its
// window changes.
void TelvoDevicesTest::devicesFillWindowsInOrderAndRemovalShifts()
{
    QList<long> ids;
    for (int i = 0; i < 3; ++i) {
        const QByteArray key = m_sim.addressKey(i).toUtf8();
        // On success the result is the number of devices now in the list, one more than the window
        // taken: 1, 2, 3 for windows 0, 1, 2.
        QCOMPARE(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0), i + 1);
        Telvo_DeviceInfoRecord r = {};
        QCOMPARE(Telvo_Client_GetDeviceByID(key.constData(), &r), int(TELVO_OK));
        QCOMPARE(r.window, i);
        ids << r.deviceId;
    }
    QCOMPARE(windowIds(), ids);
    const QByteArray first = m_sim.addressKey(0).toUtf8();
    // The same address a second time is refused and takes no window.
    QCOMPARE(Telvo_Client_AddDeviceByID(first.constData(), "admin", "", 0, "", 0),
             int(TELVO_ERR_INVALID_PARAM));

    const QByteArray middle = m_sim.addressKey(1).toUtf8();
    QCOMPARE(Telvo_Client_RemoveDeviceByID(middle.constData(), 1), int(TELVO_OK));
    TelvoEvent removed;
    // The removal is reported through the callback, so the test waits for the event and takes a
    // copy of it to check its fields.
    QVERIFY(m_events.waitFor([](const TelvoEvent& e) { return e.is(DeviceEvent::Removed); }, 15000,
                             &removed));
    // The event names the device by its ID and by the window it had before the removal; by now
    // another device may hold that window.
    QCOMPARE(removed.device, ids[1]);
    QCOMPARE(removed.window, 1);
    QCOMPARE(removed.value, 1);
    // The third device has moved from window 2 to window 1, with no gap left.
    QCOMPARE(windowIds(), (QList<long>{ids[0], ids[2]}));

    // The walk over the list follows the windows.
    Telvo_DeviceInfoRecord r = {};
    QCOMPARE(Telvo_Client_GetFirstDevice(&r), int(TELVO_OK));
    QCOMPARE(long(r.deviceId), ids[0]);
    QCOMPARE(Telvo_Client_GetNextDevice(&r), int(TELVO_OK));
    QCOMPARE(long(r.deviceId), ids[2]);
    QCOMPARE(r.window, 1);
    // After the second device the walk has reached its end, which is reported as a failure code
    // and not as an empty record.
    QCOMPARE(Telvo_Client_GetNextDevice(&r), int(TELVO_ERR_FAILED));
    // The key no longer names a device, so removing it twice is an error.
    QCOMPARE(Telvo_Client_RemoveDeviceByID(middle.constData(), 1), int(TELVO_ERR_INVALID_PARAM));

    QCOMPARE(Telvo_Client_RemoveAllDevice(), int(TELVO_OK));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(DeviceEvent::AllRemoved) && e.value == 1; }));
    QVERIFY(windowIds().isEmpty());
    // An empty window answers with ID 0, so 0 can't be the ID of a device.
    QCOMPARE(Telvo_Client_GetDeviceIDByWnd(0), 0L);
}

// Fills the list with addresses that differ only in their port. No login is waited for, because a
// device takes its window whether or not it can be reached.
void TelvoDevicesTest::thirtySeventhDeviceIsRefused()
{
    for (int i = 0; i < TELVO_MAX_DEVICES; ++i) {
        // Ports run upwards from 1000, so every key is new and none is refused as a duplicate.
        const QByteArray key = QByteArray("127.0.0.1:") + QByteArray::number(1000 + i);
        QCOMPARE(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0), i + 1);
    }
    // Port 999 was not used above, so the limit is the one reason left for a refusal, and it has
    // an error code of its own.
    QCOMPARE(Telvo_Client_AddDeviceByID("127.0.0.1:999", "admin", "", 0, "", 0),
             int(TELVO_ERR_CHANNEL_LIMIT));
}

// Adds two devices, closes and reopens the library on the same data folder, and expects the same
// IDs in the same windows before any new login.
void TelvoDevicesTest::listSurvivesLibraryRestart()
{
    QList<long> ids;
    for (int i = 0; i < 2; ++i) {
        const QByteArray key = m_sim.addressKey(i).toUtf8();
        const QByteArray name = "Gate " + QByteArray::number(i);
        QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, name.constData(), 0) >
                0);
        Telvo_DeviceInfoRecord r = {};
        Telvo_Client_GetDeviceByID(key.constData(), &r);
        ids << r.deviceId;
        // The serial and channel count checked after the restart are not passed to the add call,
        // so the test lets each device log in before the library is closed.
        QVERIFY(m_events.waitFor(loginState(r.deviceId, TELVO_LOGIN_OK)));
    }
    QCOMPARE(Telvo_Client_UnInit(), int(TELVO_OK));
    // Without this the logins recorded before the restart would satisfy the waits at the end of
    // the test.
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));

    QCOMPARE(windowIds(), ids);
    Telvo_DeviceInfoRecord r = {};
    QCOMPARE(Telvo_Client_GetDeviceInfo(ids[1], &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.name), QByteArray("Gate 1"));
    QCOMPARE(QByteArray(r.userName), QByteArray("admin"));
    QCOMPARE(QByteArray(r.ip), m_sim.address(1).toUtf8());
    QCOMPARE(QByteArray(r.serial), m_sim.serial(1).toUtf8());
    QCOMPARE(r.localChannels, 2);
    QCOMPARE(r.deviceKind, 2);
    QCOMPARE(r.password[0], '\0');
    // The stored devices connect once the program has read its data.
    Telvo_Client_ReadAllData(4, 0);
    QVERIFY(m_events.waitFor(loginState(ids[0], TELVO_LOGIN_OK)));
    QVERIFY(m_events.waitFor(loginState(ids[1], TELVO_LOGIN_OK)));
}

// Compares what one search reports with the keys of all five emulated devices, then uses one
// result to look up and add a device.
void TelvoDevicesTest::lanSearchFindsEveryEmulator()
{
    int known = -1;
    QCOMPARE(Telvo_Client_SearchDevice(0, &known, 0, 3000), int(TELVO_OK));
    QCOMPARE(known, 0);
    // Counts only search events that carry a record, since the loop below reads a record out of
    // each event it accepts.
    auto hit = [](const TelvoEvent& e) {
        return e.type == int(telvo::EventType::LanSearch) && !e.data.isEmpty();
    };
    // Three devices of m_sim and two of the neighbour.
    QVERIFY(m_events.waitForCount(hit, 5));
    QSet<QString> keys;
    QSet<QByteArray> orders;
    for (const TelvoEvent& e : m_events.events()) {
        if (!hit(e))
            continue;
        Telvo_LanDeviceInfo info;
        // The event carries the record as raw bytes; copying them into a local gives a properly
        // aligned object to read from.
        std::memcpy(&info, e.data.constData(), sizeof(info));
        // Serial, underscore and MAC address is the form deviceKey() returns, so the two sets can
        // be compared directly.
        keys << QString::fromUtf8(info.serial) + '_' + QString::fromUtf8(info.mac);
        // The running number of the result, as text. Answers may come in any order, so the numbers
        // are gathered in a set and only have to be 1 to 5 with none repeated or left out.
        orders << e.text2;
        QCOMPARE(info.deviceKind, 0);
    }
    QSet<QString> expected;
    for (int i = 0; i < 3; ++i)
        expected << m_sim.deviceKey(i);
    for (int i = 0; i < 2; ++i)
        expected << m_neighbour->deviceKey(i);
    QCOMPARE(keys, expected);
    QCOMPARE(orders, (QSet<QByteArray>{"1", "2", "3", "4", "5"}));

    Telvo_LanDeviceInfo info = {};
    // The temporary byte array lives until the end of the whole call, so passing its constData()
    // is valid here; a pointer kept for later would not be.
    QCOMPARE(Telvo_Client_GetLanDeviceInfo(m_sim.deviceKey(2).toUtf8().constData(), &info),
             int(TELVO_OK));
    QCOMPARE(QByteArray(info.ip), m_sim.address(2).toUtf8());
    QCOMPARE(info.tcpPort, int(m_sim.port()));
    // Added by the key the search gave, the device is reached at the address it gave.
    const QByteArray key = m_sim.deviceKey(2).toUtf8();
    QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, info.name, 0) > 0);
    Telvo_DeviceInfoRecord r = {};
    Telvo_Client_GetDeviceByID(key.constData(), &r);
    QVERIFY(m_events.waitFor(loginState(r.deviceId, TELVO_LOGIN_OK)));
}

// Adds a device by its serial alone. The test starts no search and passes no address, so the
// address and MAC address in the record have to be found by the library.
void TelvoDevicesTest::cloudIdIsFoundBySearch()
{
    // A cloud ID has the shape of a LAN key, with twelve zeros in the place of the MAC address.
    const QByteArray key = m_sim.serial(1).toUtf8() + "_000000000000";
    QCOMPARE(
        Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, m_sim.serial(1).toUtf8(), 0),
        1);
    Telvo_DeviceInfoRecord r = {};
    QCOMPARE(Telvo_Client_GetDeviceByID(key.constData(), &r), int(TELVO_OK));
    QVERIFY(m_events.waitFor(loginState(r.deviceId, TELVO_LOGIN_OK)));
    // Read again because the first copy was taken before the login, when the address need not have
    // been known yet.
    QCOMPARE(Telvo_Client_GetDeviceByID(key.constData(), &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.ip), m_sim.address(1).toUtf8());
    QCOMPARE(QByteArray(r.mac), m_sim.mac(1).toUtf8());
}

// Each row gives two spellings of a key, added one after the other, and whether the second must be
// recognised as the device already listed.
void TelvoDevicesTest::aDeviceIsOneEntryWhateverItsKey_data()
{
    // "<serial>", "<SERIAL>" and "<MAC>" stand for the device's values.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameDevice");
    QTest::newRow("cloud ID, then the LAN key") << "<serial>_000000000000"
                                                << "<serial>_<MAC>" << true;
    QTest::newRow("LAN key, then the cloud ID in small letters") << "<serial>_<MAC>"
                                                                 << "<SERIAL>_000000000000" << true;
    QTest::newRow("bare serial, then the cloud ID") << "<serial>"
                                                    << "<serial>_000000000000" << true;
    // Two LAN keys are two devices unless they are the same key.
    QTest::newRow("LAN keys of one serial and two MAC addresses")
        << "<serial>_<MAC>"
        << "<serial>_02:00:00:00:00:99" << false;
}

// Adds the first key and then the second, and checks the outcome in three ways: the result of the
// second call, the length of the list, and whether both keys lead to the same ID.
void TelvoDevicesTest::aDeviceIsOneEntryWhateverItsKey()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameDevice);
    // Replacing is case-sensitive, so the two serial placeholders stay apart: the small one gives
    // the serial as it is, the capital one gives it in lower case. The text is taken by value
    // because replace() changes it in place.
    const auto key = [this](QString text) {
        return text.replace("<serial>", m_sim.serial(1))
            .replace("<SERIAL>", m_sim.serial(1).toLower())
            .replace("<MAC>", m_sim.mac(1))
            .toUtf8();
    };
    QCOMPARE(Telvo_Client_AddDeviceByID(key(first), "admin", "", 0, "", 0), 1);
    // A duplicate is refused as an invalid parameter; a new device becomes the second in the list,
    // hence 2.
    QCOMPARE(Telvo_Client_AddDeviceByID(key(second), "admin", "", 0, "", 0),
             sameDevice ? int(TELVO_ERR_INVALID_PARAM) : 2);
    QCOMPARE(windowIds().size(), sameDevice ? 1 : 2);
    // Each key names its device.
    Telvo_DeviceInfoRecord a = {};
    Telvo_DeviceInfoRecord b = {};
    QCOMPARE(Telvo_Client_GetDeviceByID(key(first), &a), int(TELVO_OK));
    QCOMPARE(Telvo_Client_GetDeviceByID(key(second), &b), int(TELVO_OK));
    // Comparing the equality itself with the flag covers both kinds of row: equal IDs for one
    // device, different IDs for two.
    QCOMPARE(b.deviceId == a.deviceId, sameDevice);
    // Another device's serial names nothing.
    const QByteArray other = m_sim.serial(2).toUtf8() + "_000000000000";
    QCOMPARE(Telvo_Client_GetDeviceByID(other, &b), int(TELVO_ERR_DEVICE_NOT_EXIST));
}

// Searches first and adds afterwards, so that the record can be filled from the search result at
// the moment the device is added.
void TelvoDevicesTest::cloudIdTakesTheSearchedDevicesNameAndAddress()
{
    int known = 0;
    Telvo_Client_SearchDevice(0, &known, 0, 2000);
    // Waits for all five answers, because the one from device 1 may be the last to arrive.
    QVERIFY(m_events.waitForCount(
        [](const TelvoEvent& e) { return e.type == int(telvo::EventType::LanSearch); }, 5));
    Telvo_LanDeviceInfo lan = {};
    const QByteArray lanKey = m_sim.deviceKey(1).toUtf8();
    QVERIFY(Telvo_Client_GetLanDeviceInfo(lanKey, &lan) > 0);
    const QByteArray cloudKey = m_sim.serial(1).toUtf8() + "_000000000000";
    // The LAN record is found by the cloud ID too.
    Telvo_LanDeviceInfo bySerial = {};
    QVERIFY(Telvo_Client_GetLanDeviceInfo(cloudKey, &bySerial) > 0);
    QCOMPARE(QByteArray(bySerial.mac), QByteArray(lan.mac));

    // Added by its cloud ID with the ID as its name: the searched name and address at
    // once, before any login.
    QCOMPARE(Telvo_Client_AddDeviceByID(cloudKey, "admin", "", 0, m_sim.serial(1).toUtf8(), 0), 1);
    Telvo_DeviceInfoRecord r = {};
    // Read straight after adding, with no wait between, so the values can't depend on a login
    // having finished.
    QCOMPARE(Telvo_Client_GetDeviceByID(cloudKey, &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.name), QByteArray(lan.name));
    QCOMPARE(QByteArray(r.ip), m_sim.address(1).toUtf8());
    QCOMPARE(QByteArray(r.mac), m_sim.mac(1).toUtf8());
}

// The counterpart of the test before it: here the device is added with no search done, so its name
// starts as the serial and changes once the device has answered.
void TelvoDevicesTest::cloudIdIsNamedByItselfUntilTheDeviceTellsItsName()
{
    // No search has found the device: the ID is its name until its login.
    const QByteArray cloudKey = m_sim.serial(2).toUtf8() + "_000000000000";
    QCOMPARE(Telvo_Client_AddDeviceByID(cloudKey, "admin", "", 0, m_sim.serial(2).toUtf8(), 0), 1);
    Telvo_DeviceInfoRecord r = {};
    QCOMPARE(Telvo_Client_GetDeviceByID(cloudKey, &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.name), m_sim.serial(2).toUtf8());
    Telvo_Client_ReadAllData(4, 0);
    QVERIFY(m_events.waitFor(loginState(r.deviceId, TELVO_LOGIN_OK)));
    int known = 0;
    // The search runs only after the login; its result supplies the device's own name for the
    // comparison below.
    Telvo_Client_SearchDevice(0, &known, 0, 2000);
    Telvo_LanDeviceInfo lan = {};
    // Search answers arrive in the background, so the lookup is repeated until it succeeds or
    // QtTest's time limit ends it.
    QTRY_VERIFY(Telvo_Client_GetLanDeviceInfo(m_sim.deviceKey(2).toUtf8(), &lan) > 0);
    QCOMPARE(Telvo_Client_GetDeviceByID(cloudKey, &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.name), QByteArray(lan.name));
}

void TelvoDevicesTest::aDevicesNameIsOneLine_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("LAN search, added from its row") << "search";
    QTest::newRow("login, added by its cloud ID") << "login";
    QTest::newRow("given by the caller") << "caller";
}

// The same name with control characters enters by three routes: a search result, a login, and the
// caller's own argument. All three have to end in the same cleaned name in the device record.
void TelvoDevicesTest::aDevicesNameIsOneLine()
{
    QFETCH(QString, source);
    const QByteArray serial = m_neighbour->serial(0).toUtf8();
    const QByteArray cloudKey = serial + "_000000000000";
    Telvo_DeviceInfoRecord r = {};
    if (source == "search") {
        int known = 0;
        Telvo_Client_SearchDevice(0, &known, 0, 2000);
        Telvo_LanDeviceInfo lan = {};
        // Waits until the neighbour's first device is in the search results, so the add below can
        // take its name from there.
        QTRY_VERIFY(Telvo_Client_GetLanDeviceInfo(m_neighbour->deviceKey(0).toUtf8(), &lan) > 0);
        QCOMPARE(QString::fromUtf8(lan.name), kRogueNameShown);
        // Added by its cloud ID with the ID as its name: the name of the LAN row.
        QCOMPARE(Telvo_Client_AddDeviceByID(cloudKey, "admin", "", 0, serial, 0), 1);
    } else if (source == "login") {
        QCOMPARE(Telvo_Client_AddDeviceByID(cloudKey, "admin", "", 0, serial, 0), 1);
        QCOMPARE(Telvo_Client_GetDeviceByID(cloudKey, &r), int(TELVO_OK));
        Telvo_Client_ReadAllData(4, 0);
        // The name can only come from the device here, so the record is read after the login.
        QVERIFY(m_events.waitFor(loginState(r.deviceId, TELVO_LOGIN_OK)));
    } else {
        QCOMPARE(Telvo_Client_AddDeviceByID(cloudKey, "admin", "", 0, kRogueName.toUtf8(), 0), 1);
    }
    QCOMPARE(Telvo_Client_GetDeviceByID(cloudKey, &r), int(TELVO_OK));
    QCOMPARE(QString::fromUtf8(r.name), kRogueNameShown);
    if (source == "caller") {
        // An edit is a further way in for a name, so it is cleaned as well. CR and LF are two
        // characters and give two spaces, not one.
        QVERIFY(Telvo_Client_EditDeviceByID(cloudKey, "admin", nullptr, "Gate\r\n2", 0) > 0);
        QCOMPARE(Telvo_Client_GetDeviceByID(cloudKey, &r), int(TELVO_OK));
        QCOMPARE(QByteArray(r.name), QByteArray("Gate  2"));
    }
}

// A result of zero or more is a measurement, -1 means no connection. The address passed has no
// port, so the search has to have found the device first.
void TelvoDevicesTest::testIpMeasuresRealConnections()
{
    // The port of an address comes from the search.
    int known = 0;
    Telvo_Client_SearchDevice(0, &known, 0, 2000);
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.type == int(telvo::EventType::LanSearch); }));
    // Device 0 may be the last of the five to answer, so one result is not enough.
    QVERIFY(m_events.waitForCount(
        [](const TelvoEvent& e) { return e.type == int(telvo::EventType::LanSearch); }, 5));
    QVERIFY(Telvo_Client_TestIP(m_sim.address(0).toLatin1().constData()) >= 0);
    // Nothing listens there: refused at once.
    QCOMPARE(Telvo_Client_TestIP("127.0.0.1"), -1);
    // Text that can't be read as an address gives the same -1 as a refused connection.
    QCOMPARE(Telvo_Client_TestIP("not an address"), -1);
}

void TelvoDevicesTest::alarmArrivesAsEvent_data()
{
    QTest::addColumn<int>("kind");
    // 0 stands for the beginning of an alarm and 1 for its end, as the row names say.
    QTest::addColumn<int>("state");
    QTest::newRow("motion begins") << int(TELVO_ALARM_MOTION) << 0;
    QTest::newRow("sensor ends") << int(TELVO_ALARM_SENSOR) << 1;
    QTest::newRow("video loss begins") << int(TELVO_ALARM_VIDEO_LOSS) << 0;
}

void TelvoDevicesTest::alarmArrivesAsEvent()
{
    QFETCH(int, kind);
    QFETCH(int, state);
    // Two devices: the alarm names the window of the second.
    QVERIFY(addDevice(m_sim, 0) > 0);
    // Emulator device 2 is added second and so gets window 1. Index and window differ on purpose,
    // so mixing them up would fail the checks below.
    const long device = addDevice(m_sim, 2);
    QVERIFY(m_events.waitFor(loginState(device, TELVO_LOGIN_OK)));
    // Taken before the alarm is raised, as the lower bound for the time the event carries.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QVERIFY(m_sim.control().raiseAlarm(2, kind, 1, state));
    TelvoEvent e;
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& ev) { return ev.type == int(telvo::EventType::Alarm); }, 15000, &e));
    QCOMPARE(e.subtype, kind);
    QCOMPARE(e.device, 1L); // the window
    QCOMPARE(e.window, 1);  // the device's own channel
    QCOMPARE(e.dataValue, intptr_t(state));
    // The event's device field holds the window, so the device's ID travels in data2.
    QCOMPARE(long(e.data2), device);
    // The time counts whole seconds, so one second of slack on each side covers rounding between
    // the two processes.
    QVERIFY(e.value >= before - 1 && e.value <= QDateTime::currentSecsSinceEpoch() + 1);
}

// Swaps windows 0 and 1 and checks the new order as well as the two events that announce it.
void TelvoDevicesTest::exchangingWindowsMovesDevices()
{
    const long a = addDevice(m_sim, 0);
    const long b = addDevice(m_sim, 1);
    QCOMPARE(Telvo_Client_ChangedDeviceByWnd(0, 1), int(TELVO_OK));
    QCOMPARE(windowIds(), (QList<long>{b, a}));
    // The event puts the two exchanged windows in its device and window fields, so device is not
    // an ID here.
    QVERIFY(m_events.waitFor([](const TelvoEvent& e) {
        return e.is(DeviceEvent::WindowsExchanged) && e.device == 0 && e.window == 1 &&
               e.value == 1;
    }));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.is(WindowEvent::ExchangedState) && e.device == 0; }));
    // Only two devices are listed, so window 5 is empty and can't take part in an exchange.
    QVERIFY(Telvo_Client_ChangedDeviceByWnd(0, 5) <= 0);
}

// Names need not be unique when devices are added, but an edit may not take a name another device
// has. The test separates keeping a shared name, which is allowed, from changing to one, which is
// not.
void TelvoDevicesTest::aNameSharedWithAnotherDeviceStillTakesEdits()
{
    // Two recorders with their factory name, as found on the LAN, and a third of its own.
    const QByteArray first = m_sim.addressKey(0).toUtf8();
    const QByteArray second = m_sim.addressKey(1).toUtf8();
    const QByteArray yard = m_sim.addressKey(2).toUtf8();
    QCOMPARE(Telvo_Client_AddDeviceByID(first, "admin", "", 0, "NVR", 0), 1);
    QCOMPARE(Telvo_Client_AddDeviceByID(second, "admin", "", 0, "NVR", 0), 2);
    QCOMPARE(Telvo_Client_AddDeviceByID(yard, "admin", "", 0, "Yard", 0), 3);

    // A new password or login under the name it has is no rename.
    QVERIFY(Telvo_Client_EditDeviceByID(second, "admin", "Secret-1", "NVR", 0) > 0);
    // Changes the user name as well as the password while the shared name stays, and is checked by
    // reading the record back.
    QVERIFY(Telvo_Client_EditDeviceByID(second, "operator", "Secret-2", "NVR", 0) > 0);
    Telvo_DeviceInfoRecord r = {};
    QCOMPARE(Telvo_Client_GetDeviceByID(second, &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.name), QByteArray("NVR"));
    QCOMPARE(QByteArray(r.userName), QByteArray("operator"));

    // Taking another device's name is still refused, and changes nothing.
    QCOMPARE(Telvo_Client_EditDeviceByID(yard, "operator", "Secret-3", "NVR", 0),
             int(TELVO_ERR_INVALID_PARAM));
    // The refused edit also carried a new user name. Finding "admin" still there shows that no
    // part of the edit was stored.
    QCOMPARE(Telvo_Client_GetDeviceByID(yard, &r), int(TELVO_OK));
    QCOMPARE(QByteArray(r.name), QByteArray("Yard"));
    QCOMPARE(QByteArray(r.userName), QByteArray("admin"));
}

QTEST_GUILESS_MAIN(TelvoDevicesTest)
#include "tst_telvodevices.moc"
