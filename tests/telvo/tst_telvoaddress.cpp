// Address change and automatic address over the LAN search channel, against the
// emulator: the device moves and the library follows it; a wrong account, a silent
// device and a refused address each give their one answer; the automatic address
// answers as scripted; the automatic correction brings a device moved outside the
// client's network back, and leaves it alone when switched off. The device's TCP/IP
// record always says where it is, and setting it moves the device. A new address the
// library cannot store is no success: its record keeps what the next start will have.
#include "StoreRefusal.h"
#include "TelvoTestHelpers.h"
#include "devsim/RecordFieldEdits.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/RecordView.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QtTest>

#include <climits>
#include <cstring>
#include <memory>

namespace {

// Looks the device up by its place in the emulator's status list. A missing device or key yields
// an empty string, so a comparison with a real address fails instead of crashing.
QString statusAddress(const DevsimProcess& sim, int device)
{
    const QJsonArray devices = sim.control().status().value("devices").toArray();
    return devices.at(device).toObject().value("address").toString();
}

// True once a TCP connection is made within two seconds. Nothing is sent over it, and the socket
// closes as the function returns, so the check leaves no session behind.
bool listens(const QString& ip, quint16 port)
{
    QTcpSocket s;
    s.connectToHost(ip, port);
    return s.waitForConnected(2000);
}

// An address of the emulator's own /24.
QString inBlock(const DevsimProcess& sim, int host)
{
    const quint32 base = QHostAddress(sim.address(0)).toIPv4Address() & ~0xffu;
    return QHostAddress(base + quint32(host)).toString();
}

Telvo_ModifyIPRequest request(const QString& ip, const QString& mask, const QString& gateway,
                              const char* user, const char* password, int tcpPort)
{
    Telvo_ModifyIPRequest r;
    // The zeroing and the "sizeof - 1" limits below belong together: strncpy adds no terminator
    // when it cuts a long text, so the last byte of each field has to be zero already.
    std::memset(&r, 0, sizeof r);
    // The user name goes in twice, here into the LAN part and below as the account the request is
    // made with.
    std::strncpy(r.lan.name, user, sizeof r.lan.name - 1);
    std::strncpy(r.lan.ip, ip.toLatin1().constData(), sizeof r.lan.ip - 1);
    std::strncpy(r.lan.mask, mask.toLatin1().constData(), sizeof r.lan.mask - 1);
    std::strncpy(r.lan.gateway, gateway.toLatin1().constData(), sizeof r.lan.gateway - 1);
    r.lan.tcpPort = tcpPort;
    std::strncpy(r.userName, user, sizeof r.userName - 1);
    std::strncpy(r.password, password, sizeof r.password - 1);
    return r;
}

// Where the device's TCP/IP record puts it: "address/mask:port".
QString recordedAddress(const DevsimProcess& sim, int device)
{
    using namespace kova::layout;
    const QByteArray r = sim.control().record(device, 0, ConfigType::NetTCPIP);
    // A record of another size is not read at all. The text returned instead matches no expected
    // address, so the caller's comparison fails and shows the reason.
    if (r.size() != Tcpip::size)
        return QStringLiteral("no TCP/IP record");
    const kova::wire::RecordView v = devsim::fields::viewOf(r);
    const auto address = [&v](kova::wire::Field f) {
        return QHostAddress(devsim::fields::addressAt(v, f)).toString();
    };
    return QStringLiteral("%1/%2:%3")
        .arg(address(Tcpip::address), address(Tcpip::mask))
        .arg(v.integer(Tcpip::tcpPort));
}

// Matches the kind of event and the device but not the value, so a refusal or a failure is found
// and counted just like a success. Both arguments are captured by value because the predicate is
// used after this call returns.
TelvoEventRecorder::Predicate answer(DeviceEvent event, long device)
{
    return [event, device](const TelvoEvent& e) { return e.is(event) && e.device == device; };
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each data row, so every row
// starts with its own emulator and a newly initialised library. A device moved by one row is back
// in place for the next.
class TelvoAddressTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void deviceMovesAndTheLibraryFollows();
    void tcpipSetPlacesTheDevice_data();
    void tcpipSetPlacesTheDevice();
    void refusedChanges_data();
    void refusedChanges();
    void addressTheStoreRefusesFails();
    void automaticAddress_data();
    void automaticAddress();
    void correctionBringsAMovedDeviceBack_data();
    void correctionBringsAMovedDeviceBack();

private:
    // What came of an address change: the call's result, the device's answer (INT_MIN
    // when none came in time) and how many answers came.
    struct AddressChange
    {
        int call = 0;
        // INT_MIN is none of the results the tests expect. With 0 here, a missing answer would
        // pass for the silent device's answer of 0.
        int answer = INT_MIN;
        int answers = 0;
    };

    long addAndLogIn(int device);
    AddressChange changeAddress(long id, const Telvo_ModifyIPRequest& r);
    // The request that moves device 1 to `to` in the emulator's block, with its password.
    Telvo_ModifyIPRequest moveTo(const QString& to) const;

    // The order matters: the environment is built with a pointer to the emulator, so it is
    // declared after it and destroyed before it.
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // The library gets this recorder's address as its callback context, so it must exist until
    // Telvo_Client_UnInit() has been called.
    TelvoEventRecorder m_events;
};

void TelvoAddressTest::init()
{
    m_sim = std::make_unique<DevsimProcess>(DevsimOptions(3, 1).withPassword("Gate-42"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    // The client's own network: the emulator's /24.
    qputenv("TELVO_CLIENT_NETWORK", (inBlock(*m_sim, 0) + "/24").toLatin1());
    // The recorder outlives a single row, as Qt Test uses one object for all of them. Left
    // uncleared, an event of the previous row could satisfy a wait in this one.
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
}

void TelvoAddressTest::cleanup()
{
    // Torn down in reverse order of init(): first the library, which calls into the recorder, then
    // the environment, and last the emulator that the environment points to.
    Telvo_Client_UnInit();
    qunsetenv("TELVO_CLIENT_NETWORK");
    m_env.reset();
    m_sim.reset();
}

long TelvoAddressTest::addAndLogIn(int device)
{
    const long id = addDevice(*m_sim, device, "Gate-42");
    // Returns 0 both when the device was not added and when its login was not reported in time.
    // Callers therefore need only check for an id above 0.
    if (id <= 0 || !m_events.waitFor(loginState(id, TELVO_LOGIN_OK)))
        return 0;
    return id;
}

TelvoAddressTest::AddressChange TelvoAddressTest::changeAddress(long id,
                                                                const Telvo_ModifyIPRequest& r)
{
    AddressChange change;
    // Cleared before the call, not after it, since the answer may arrive while the call is still
    // returning. It also keeps the answer of an earlier change from being taken for this one's.
    m_events.clear();
    change.call = Telvo_Client_ModifyDeviceIP(id, &r);
    TelvoEvent done;
    // The 15 seconds must outlast the library's own deadline for a silent device, because that
    // case expects a reported 0 and not a missing answer.
    if (m_events.waitFor(answer(DeviceEvent::AddressChanged, id), 15000, &done))
        change.answer = done.value;
    change.answers = m_events.count(answer(DeviceEvent::AddressChanged, id));
    return change;
}

Telvo_ModifyIPRequest TelvoAddressTest::moveTo(const QString& to) const
{
    // The port is the one the device already uses, so the request changes where the device is but
    // not the port it listens on.
    return request(to, "255.255.255.0", inBlock(*m_sim, 1), "admin", "Gate-42", m_sim->port());
}

void TelvoAddressTest::deviceMovesAndTheLibraryFollows()
{
    const long id = addAndLogIn(1);
    QVERIFY(id > 0);
    const QString from = m_sim->address(1);
    const QString to = inBlock(*m_sim, 250);
    const AddressChange change = changeAddress(id, moveTo(to));
    QCOMPARE(change.call, int(TELVO_OK));
    QCOMPARE(change.answer, 1);
    QCOMPARE(change.answers, 1);

    // The move is checked from three sides: the emulator's status, real connections to the new and
    // the old address, and the record the library gives out.
    QCOMPARE(statusAddress(*m_sim, 1), to);
    QVERIFY(listens(to, m_sim->port()));
    QVERIFY(!listens(from, m_sim->port()));
    Telvo_DeviceInfoRecord record = {};
    QCOMPARE(Telvo_Client_GetDeviceInfo(id, &record), int(TELVO_OK));
    QCOMPARE(QByteArray(record.ip), to.toLatin1());
    // changeAddress() emptied the recorder first, so this login cannot be the one from
    // addAndLogIn(). It came after the change was asked for.
    QVERIFY(m_events.waitFor(loginState(id, TELVO_LOGIN_OK)));
    // The emulator saw the new address and no password.
    const QJsonArray requests = m_sim->control().requests(1);
    // Without this flag the loop would also pass on a list that holds no address change at all.
    bool seen = false;
    for (const QJsonValue& v : requests) {
        const QJsonObject o = v.toObject();
        if (o.value("op").toString() == "modify-ip") {
            seen = true;
            QCOMPARE(o.value("ip").toString(), to);
            QCOMPARE(o.value("from").toString(), from);
            // Searches the whole request as text, so the password would be found under any key.
            QVERIFY(!QJsonDocument(o).toJson().contains("Gate-42"));
        }
    }
    QVERIFY(seen);
    // The device's own TCP/IP record says where it is now.
    const QString recorded = to + "/255.255.255.0:" + QString::number(m_sim->port());
    QCOMPARE(recordedAddress(*m_sim, 1), recorded);
    // A restarted emulator keeps the device where it was moved.
    QVERIFY(m_sim->stop());
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    QCOMPARE(statusAddress(*m_sim, 1), to);
    QCOMPARE(recordedAddress(*m_sim, 1), recorded);
}

void TelvoAddressTest::tcpipSetPlacesTheDevice_data()
{
    QTest::addColumn<int>("host"); // of the emulator's /24; 0: the device's own
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("moves");
    QTest::newRow("new address: the device moves there") << 240 << "255.0.0.0" << true;
    QTest::newRow("new mask alone: the device stays") << 0 << "255.255.255.0" << false;
}

void TelvoAddressTest::tcpipSetPlacesTheDevice()
{
    QFETCH(int, host);
    QFETCH(QString, mask);
    QFETCH(bool, moves);
    const long id = addAndLogIn(1);
    QVERIFY(id > 0);
    const QString from = m_sim->address(1);
    const QString to = host > 0 ? inBlock(*m_sim, host) : from;
    // The record is read, two fields are changed and all of it is sent back, so the other fields,
    // the port among them, keep the device's own values.
    QByteArray record = m_sim->control().record(1, 0, ConfigType::NetTCPIP);
    QCOMPARE(record.size(), int(kova::layout::Tcpip::size));
    // The view writes straight into the byte array's buffer, and that same array is sent below.
    // The array must not be resized while the view is in use.
    kova::wire::RecordView view(record.data(), size_t(record.size()));
    devsim::fields::setAddress(view, kova::layout::Tcpip::address, to);
    devsim::fields::setAddress(view, kova::layout::Tcpip::mask, mask);

    m_events.clear();
    Telvo_Client_SetDeviceConfig(id, 0, 2, record.constData(), record.size());
    TelvoEvent saved;
    QVERIFY(m_events.waitFor(configAnswer(id, ConfigEvent::Saved, ConfigType::NetTCPIP), 15000,
                             &saved));
    QCOMPARE(int(saved.dataValue), int(TELVO_OK));

    // Polled, because the Saved answer does not by itself mean that the emulator's status already
    // shows the new address.
    QTRY_COMPARE_WITH_TIMEOUT(statusAddress(*m_sim, 1), to, 5000);
    QCOMPARE(recordedAddress(*m_sim, 1), to + "/" + mask + ":" + QString::number(m_sim->port()));
    QVERIFY(listens(to, m_sim->port()));
    if (moves) {
        QVERIFY(!listens(from, m_sim->port()));
        // The client still knows the old address: the device is lost to it.
        QVERIFY(m_events.waitFor(offline(id), 15000));
    } else {
        // Where it listens did not change: the client's connection stays.
        const QJsonObject device =
            m_sim->control().status().value("devices").toArray().at(1).toObject();
        QCOMPARE(device.value("loggedIn").toInt(), 1);
    }
}

void TelvoAddressTest::refusedChanges_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("silent"); // the device does not answer
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("reachesDevice");
    // Differs from the right password only in the case of its first letter, so a comparison that
    // ignores case would let this change through.
    QTest::newRow("wrong password") << "gate-42"
                                    << "255.255.255.0" << false << -1 << true;
    QTest::newRow("no answer: 0 after the deadline") << "Gate-42"
                                                     << "255.255.255.0" << true << 0 << true;
    // The mask's one bits are not in a single run: 255, then 0, then 255 again. This row and the
    // wrong password both end in -1, and only the reachesDevice column tells a refusal by the
    // library from one by the device.
    QTest::newRow("mask 255.0.255.0: refused by the library")
        << "Gate-42"
        << "255.0.255.0" << false << -1 << false;
}

void TelvoAddressTest::refusedChanges()
{
    QFETCH(QString, password);
    QFETCH(QString, mask);
    QFETCH(bool, silent);
    QFETCH(int, result);
    QFETCH(bool, reachesDevice);
    const long id = addAndLogIn(1);
    QVERIFY(id > 0);
    if (silent) {
        devsim::ScriptedAnswer s;
        s.op = "modify-ip";
        s.noAnswer = true;
        QVERIFY(m_sim->control().script(1, s));
    }
    // Drops what the emulator logged up to here, so the count below covers this one change.
    QVERIFY(m_sim->control().clearRequests(1));
    const QString to = inBlock(*m_sim, 250);
    const Telvo_ModifyIPRequest r = request(to, mask, inBlock(*m_sim, 1), "admin",
                                            password.toLatin1().constData(), m_sim->port());
    const AddressChange change = changeAddress(id, r);
    QCOMPARE(change.answer, result);
    QCOMPARE(change.answers, 1);
    QCOMPARE(statusAddress(*m_sim, 1), m_sim->address(1));
    // The silent row also expects exactly one request, so a request repeated before the deadline
    // would fail here.
    QCOMPARE(m_sim->control().requestCount(1, "modify-ip"), reachesDevice ? 1 : 0);
    // Starts zeroed, so if the library fills in nothing, the address stays empty and the
    // comparison fails.
    Telvo_DeviceInfoRecord record = {};
    Telvo_Client_GetDeviceInfo(id, &record);
    QCOMPARE(QByteArray(record.ip), m_sim->address(1).toLatin1());
}

void TelvoAddressTest::addressTheStoreRefusesFails()
{
    const long id = addAndLogIn(1);
    QVERIFY(id > 0);
    const QString from = m_sim->address(1);
    const QString to = inBlock(*m_sim, 250);
    const Telvo_ModifyIPRequest r = moveTo(to);
    // Asks the library and not the database file. Only after a restart does the answer show what
    // was really stored.
    const auto storedAddress = [id] {
        Telvo_DeviceInfoRecord record = {};
        Telvo_Client_GetDeviceInfo(id, &record);
        return QString::fromLatin1(record.ip);
    };
    const auto restartLibrary = [this] {
        Telvo_Client_UnInit();
        return Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events);
    };
    {
        // The refusal is confined to this block. It must be gone before the change is asked for
        // again below, which has to be stored.
        StoreRefusal refusal(QStringLiteral("TelvoDevices.db"), QStringLiteral("devices"));
        QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
        const AddressChange change = changeAddress(id, r);
        QCOMPARE(change.call, int(TELVO_OK));
        // The call itself succeeded, since it only reports that the request was accepted. The
        // failure to store comes later, as the event's value.
        QCOMPARE(change.answer, int(TELVO_ERR_FAILED));
        QCOMPARE(change.answers, 1);
        // The device did move; the library says now what it will say after a start.
        QCOMPARE(statusAddress(*m_sim, 1), to);
        QCOMPARE(storedAddress(), from);
    }
    QCOMPARE(restartLibrary(), int(TELVO_OK));
    // The same id has to name the device after the restart, as the rest of the test goes on using
    // it.
    QCOMPARE(storedAddress(), from);
    // Asked again once the store takes it, the change is done and kept.
    const AddressChange again = changeAddress(id, r);
    // The device already stands at the new address while the library still holds the old one, so
    // this request asks for the address the device has and must succeed all the same.
    QCOMPARE(again.call, int(TELVO_OK));
    QCOMPARE(again.answer, 1);
    QCOMPARE(storedAddress(), to);
    QCOMPARE(restartLibrary(), int(TELVO_OK));
    QCOMPARE(storedAddress(), to);
}

void TelvoAddressTest::automaticAddress_data()
{
    QTest::addColumn<int>("scripted");
    QTest::newRow("a proposal") << 1;
    QTest::newRow("none") << 0;
    QTest::newRow("failed") << -1;
}

void TelvoAddressTest::automaticAddress()
{
    QFETCH(int, scripted);
    const long id = addAndLogIn(0);
    QVERIFY(id > 0);
    devsim::ScriptedAnswer s;
    s.op = "auto-address";
    s.hasResult = true;
    s.result = scripted;
    QVERIFY(m_sim->control().script(0, s));
    Telvo_LanDeviceInfo untouched;
    // Filled with a byte that is neither zero nor likely in an address text, so that even a
    // library that merely cleared the record would be noticed in the loop at the end.
    std::memset(&untouched, 0x5a, sizeof untouched);
    m_events.clear();
    QCOMPARE(Telvo_Client_GetAutoGetAddress(id, &untouched), int(TELVO_OK));
    TelvoEvent done;
    QVERIFY(m_events.waitFor(answer(DeviceEvent::AddressProposal, id), 15000, &done));
    QCOMPARE(done.value, scripted);
    QCOMPARE(m_events.count(answer(DeviceEvent::AddressProposal, id)), 1);
    if (scripted == 1) {
        // The size is checked before the copy, which reads a whole structure out of the event's
        // bytes.
        QCOMPARE(done.data.size(), int(sizeof(Telvo_LanDeviceInfo)));
        Telvo_LanDeviceInfo proposal;
        std::memcpy(&proposal, done.data.constData(), sizeof proposal);
        quint32 proposed = QHostAddress(QString::fromLatin1(proposal.ip)).toIPv4Address();
        // Which host is proposed is left open. Only the first three octets are compared, by
        // masking off the last one on both sides.
        QCOMPARE(proposed & ~0xffu, QHostAddress(m_sim->address(0)).toIPv4Address() & ~0xffu);
        QCOMPARE(QByteArray(proposal.mask), QByteArray("255.255.255.0"));
    }
    // The caller's record is never written by the library.
    for (size_t i = 0; i < sizeof untouched; ++i)
        QCOMPARE(int(reinterpret_cast<const uint8_t*>(&untouched)[i]), 0x5a);
    // Nothing moved.
    QCOMPARE(statusAddress(*m_sim, 0), m_sim->address(0));
}

void TelvoAddressTest::correctionBringsAMovedDeviceBack_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("padded"); // the device proposes "127.045.003.009"
    QTest::newRow("correction on") << true << false;
    QTest::newRow("correction on, a proposal of three digits a group") << true << true;
    QTest::newRow("correction off") << false << false;
}

void TelvoAddressTest::correctionBringsAMovedDeviceBack()
{
    QFETCH(bool, on);
    QFETCH(bool, padded);
    const long id = addAndLogIn(0);
    QVERIFY(id > 0);
    if (padded) {
        devsim::ScriptedAnswer s;
        s.op = "auto-address";
        s.paddedAddress = true;
        QVERIFY(m_sim->control().script(0, s));
    }
    // Moved from outside to a loopback address outside the client's /24.
    const quint32 first = QHostAddress(m_sim->address(0)).toIPv4Address();
    const QString outside = QHostAddress(first ^ (1u << 16)).toString();
    QVERIFY(m_sim->control().setAddress(0, outside, "255.255.255.0"));
    QVERIFY(m_events.waitFor(offline(id)));
    QVERIFY(m_sim->control().clearRequests(0));

    // Set before the search starts, because the search hit is what sets off a correction.
    Telvo_Client_SetAutoModifyIP(on ? 1 : 0);
    m_events.clear();
    int count = 0;
    Telvo_Client_SearchDevice(0, &count, 0, 3000);
    // Awaited with the correction on and off alike. Without a hit, the row with the correction off
    // would prove nothing.
    QVERIFY(m_events.waitFor([](const TelvoEvent& e) { return e.is(LanSearchEvent::Hit); }));
    if (on) {
        // Waits only for the device to leave the outside address, since the test cannot know which
        // one it will propose. The time has to cover the proposal and the address change that
        // follows it.
        QTRY_VERIFY_WITH_TIMEOUT(statusAddress(*m_sim, 0) != outside, 30000);
        const quint32 now = QHostAddress(statusAddress(*m_sim, 0)).toIPv4Address();
        // Also shows that padded groups are read as decimal: 045 taken as octal would be 37 and
        // put the device outside this network.
        QCOMPARE(now & ~0xffu, first & ~0xffu);
        QVERIFY(m_events.waitFor(loginState(id, TELVO_LOGIN_OK)));
        // One proposal and one change: a correction that was started twice, for example by a
        // repeated hit, would show in these counts.
        QCOMPARE(m_sim->control().requestCount(0, "auto-address"), 1);
        QCOMPARE(m_sim->control().requestCount(0, "modify-ip"), 1);
    } else {
        // A correction is sent as the search hit arrives (see above): none came.
        QTest::qWait(1000);
        QCOMPARE(statusAddress(*m_sim, 0), outside);
        QCOMPARE(m_sim->control().requestCount(0, "auto-address"), 0);
        QCOMPARE(m_sim->control().requestCount(0, "modify-ip"), 0);
    }
}

// This main creates an application object, which the sockets and the polling waits above need for
// their event handling.
QTEST_MAIN(TelvoAddressTest)
#include "tst_telvoaddress.moc"
