// The emulated device's disks through the real library: the disk record at its
// size, each storage command of a saved record applied (or refused), a split
// waiting for the reboot, and every save's body in the request log.
#include "DeviceLogin.h"
#include "TelvoTestHelpers.h"
#include "telvo/wire/RecordLayouts.h"

#include <QtTest>

using namespace kova::layout;
using kova::wire::RecordView;

// Checks disk commands from both sides: the library fetches and saves the disk record, and the
// emulator's control interface shows what became of its disks. One login serves all tests, while
// init() puts the disks back to a known layout before each test and each data row. Expected values
// are therefore measured against that layout, not against what an earlier test left behind.
class TelvoDisksTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    // One device, which the tests address as index 0.
    TelvoDisksTest() : LibraryFixture(DevsimOptions(1, 1)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void recordShowsTheModel();
    void commands_data();
    void commands();
    void splitWaitsForTheReboot();

private:
    QByteArray fetch();
    int save(const QByteArray& record);
    QJsonArray disks();

    // The library's ID of the device, which differs from the emulator's index 0 used in control
    // calls. It stays 0 if the library did not start.
    long m_device = 0;
};

void TelvoDisksTest::initTestCase()
{
    if (startLibrary())
        m_device = addLoggedIn(0);
}

void TelvoDisksTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void TelvoDisksTest::init()
{
    // Two disks: 2000 GB and 1000 GB, each one read/write partition half full.
    const QJsonObject r = m_sim.control().call(
        {{"cmd", "disks"}, {"device", 0}, {"sizes", QJsonArray{2048000, 1024000}}});
    QVERIFY(r.value("ok").toBool());
    // Empties the request log, so that the save found by commands() belongs to the current row.
    m_sim.control().clearRequests(0);
}

// Asks for the disk record and waits for the answer. A timeout gives an empty array, so callers
// compare the size before they read fields.
QByteArray TelvoDisksTest::fetch()
{
    // An answer left from an earlier fetch would otherwise be taken for the new one.
    m_events.clear();
    Telvo_Client_GetDeviceConfig(m_device, 0, 32, nullptr, 0, -1);
    TelvoEvent e;
    if (!m_events.waitFor(configAnswer(m_device, ConfigEvent::Record, ConfigType::Disk), 15000, &e))
        return {};
    return e.data;
}

// Sends a whole record and returns the device's result for it, once the answer to the save has
// arrived.
int TelvoDisksTest::save(const QByteArray& record)
{
    m_events.clear();
    Telvo_Client_SetDeviceConfig(m_device, 0, 32, record.constData(), record.size());
    TelvoEvent e;
    if (!m_events.waitFor(configAnswer(m_device, ConfigEvent::Saved, ConfigType::Disk), 15000, &e))
        return 12345;
    return int(e.dataValue);
}

// The same command as in init() but without sizes, which reads the disks and leaves them as they
// are.
QJsonArray TelvoDisksTest::disks()
{
    return m_sim.control().call({{"cmd", "disks"}, {"device", 0}}).value("disks").toArray();
}

void TelvoDisksTest::recordShowsTheModel()
{
    QByteArray r = fetch();
    QCOMPARE(r.size(), int(Disk::size));
    const RecordView v(r.data(), size_t(r.size()));
    QCOMPARE(v.integer(Disk::diskCount), 2);
    QVERIFY(v.integer(Disk::snapshotFlag) != 0);
    QVERIFY(v.integer(Disk::operationsFlag) != 0);
    // Index 1 is the second disk: 1000 GB is 1000 * 1024 = 1024000 MB, and half of that, 512000,
    // is free.
    QCOMPARE(v.integer(DiskEntry::at(1) + DiskEntry::partitionCount), 1);
    QCOMPARE(v.integer(Partition::at(1, 0) + Partition::totalMb), 1024000);
    QCOMPARE(v.integer(Partition::at(1, 0) + Partition::freeMb), 512000);
    QVERIFY(v.integer(Partition::at(1, 0) + Partition::recordStart + StorageTime::year) > 2000);
}

void TelvoDisksTest::commands_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("result");
    // In the refused rows this is the value init() left, such as 512000 MB free, so they also show
    // that the disk was not touched.
    QTest::addColumn<QString>("field"); // of the second disk's partition after the save
    QTest::addColumn<int>("value");
    QTest::newRow("format: free = total") << 3 << 1 << 0 << 0 << 1 << "freeMb" << 1024000;
    QTest::newRow("set kind snapshot") << 0 << 1 << 0 << 4 << 1 << "kind" << 4;
    QTest::newRow("set kind read-only") << 0 << 1 << 0 << 1 << 1 << "kind" << 1;
    QTest::newRow("set kind 2 refused") << 0 << 1 << 0 << 2 << -1 << "kind" << 0;
    QTest::newRow("recover") << 1 << 1 << 0 << 0 << 1 << "status" << 0;
    QTest::newRow("slot past the disks") << 3 << 2 << 0 << 0 << -1 << "freeMb" << 512000;
    QTest::newRow("negative slot") << 3 << -1 << 0 << 0 << -1 << "freeMb" << 512000;
    QTest::newRow("partition past the disk") << 3 << 1 << 1 << 0 << -1 << "freeMb" << 512000;
    QTest::newRow("unknown action") << 7 << 1 << 0 << 0 << -1 << "freeMb" << 512000;
}

void TelvoDisksTest::commands()
{
    QFETCH(int, action);
    QFETCH(int, slot);
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(int, result);
    QFETCH(QString, field);
    QFETCH(int, value);
    QByteArray r = fetch();
    QCOMPARE(r.size(), int(Disk::size));
    // The view writes into r's own buffer, so each setInteger() below changes the record that
    // save(r) sends.
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(Disk::operation + StorageOperation::action, action);
    v.setInteger(Disk::operation + StorageOperation::diskSlot, slot);
    v.setInteger(Disk::operation + StorageOperation::partitionIndex, index);
    v.setInteger(Disk::operation + StorageOperation::newKind, kind);
    QCOMPARE(save(r), result);
    // Reads the second disk's first partition whatever slot the row names, so a command for a
    // wrong slot is caught if it lands here.
    const QJsonObject part =
        disks().at(1).toObject().value("partitions").toArray().at(0).toObject();
    QCOMPARE(part.value(field).toInt(), value);
    // The request log holds the save's body as sent.
    const QJsonArray requests = m_sim.control().requests(0);
    QJsonObject set;
    // Runs through the whole log and keeps the last save.
    for (const QJsonValue& q : requests)
        if (q.toObject().value("op").toString() == QLatin1String("config-set"))
            set = q.toObject();
    QCOMPARE(QByteArray::fromBase64(set.value("body").toString().toLatin1()), r);
}

void TelvoDisksTest::splitWaitsForTheReboot()
{
    QByteArray r = fetch();
    RecordView v(r.data(), size_t(r.size()));
    // Captures the view by reference: when v is later pointed at a new record, the same lambda
    // writes into that one.
    const auto split = [&](int recordMb, int pictureMb) {
        v.setInteger(Disk::operation + StorageOperation::action, StorageOperation::Split);
        v.setInteger(Disk::operation + StorageOperation::diskSlot, 1);
        v.setInteger(Disk::operation + StorageOperation::recordMb, recordMb);
        v.setInteger(Disk::operation + StorageOperation::pictureMb, pictureMb);
        return save(r);
    };
    // 1024000 - 2048 is 1021952, and adding 1024 gives 1022976, which is 1024 MB short of the
    // disk.
    QCOMPARE(split(1024000 - 2048, 1024), -1); // sizes miss the total
    // 1021952 + 2048 is exactly 1024000, so the split is taken. Its result is -100 and not 1,
    // because it only happens at the reboot.
    QCOMPARE(split(1024000 - 2048, 2048), -100);
    // Nothing changes before the reboot.
    QCOMPARE(disks().at(1).toObject().value("partitions").toArray().size(), 1);
    // The emulator's counters go on from test to test, so reboots and logins are compared with
    // their values from before the restart.
    const int reboots =
        m_sim.control().call({{"cmd", "reboots"}, {"device", 0}}).value("count").toInt();
    const int logins = m_sim.control().requestCount(0, QStringLiteral("login"));
    m_events.clear();
    Telvo_Client_RebootDevice(m_device, 0);
    QVERIFY(m_events.waitFor(
        [&](const TelvoEvent& e) { return e.is(DeviceEvent::Rebooted) && e.device == m_device; }));
    QCOMPARE(m_sim.control().call({{"cmd", "reboots"}, {"device", 0}}).value("count").toInt(),
             reboots + 1);
    const QJsonArray parts = disks().at(1).toObject().value("partitions").toArray();
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0).toObject().value("kind").toInt(), 0);
    QCOMPARE(parts.at(0).toObject().value("totalMb").toInt(), 1024000 - 2048);
    QCOMPARE(parts.at(1).toObject().value("kind").toInt(), 4);
    QCOMPARE(parts.at(1).toObject().value("totalMb").toInt(), 2048);
    // The restarted device drops its connection: the library logs in again before it
    // can ask anything more.
    const devsim::ControlClient control = m_sim.control();
    QTRY_VERIFY_WITH_TIMEOUT(control.requestCount(0, QStringLiteral("login")) > logins, 60000);
    QVERIFY(waitLoggedIn(m_device, 60000));

    // A disk with a read-only partition is not split.
    r = fetch();
    // The new fetch gave r another buffer, so the old view has to be replaced before anything is
    // written.
    v = RecordView(r.data(), size_t(r.size()));
    v.setInteger(Disk::operation + StorageOperation::action, StorageOperation::SetKind);
    v.setInteger(Disk::operation + StorageOperation::diskSlot, 1);
    v.setInteger(Disk::operation + StorageOperation::partitionIndex, 1);
    v.setInteger(Disk::operation + StorageOperation::newKind, Partition::ReadOnly);
    QCOMPARE(save(r), 1);
    // Partition 1, the picture part made by the split, is now read-only. The sizes below add up
    // (1019904 + 4096 = 1024000), so that partition is what the refusal is about.
    v.setInteger(Disk::operation + StorageOperation::partitionIndex, 0);
    QCOMPARE(split(1024000 - 4096, 4096), -1);
}

QTEST_GUILESS_MAIN(TelvoDisksTest)
#include "tst_telvodisks.moc"
