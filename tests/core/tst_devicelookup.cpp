// The device questions the windows ask through core, against the real device library
// and the emulator: the device of a play window, a device's record by id or key, whether
// a window's device is online, the number of devices. A record the library does not
// fill reads as all zero, whatever the caller's variable held before.
#include "LibraryFixture.h"

#include "core/DeviceLookup.h"

#include <QtTest>

#include <cstring>

namespace {

// A record as a caller's uninitialised variable may hold it.
Telvo_DeviceInfoRecord garbage()
{
    Telvo_DeviceInfoRecord record;
    std::memset(&record, 0xA5, sizeof record);
    return record;
}

bool allZero(const Telvo_DeviceInfoRecord& record)
{
    const Telvo_DeviceInfoRecord zero{};
    return std::memcmp(&record, &zero, sizeof record) == 0;
}

} // namespace

class DeviceLookupTest : public QObject, private LibraryFixture
{
    Q_OBJECT
public:
    // Three recorders: two logged in, the third added with a wrong password.
    DeviceLookupTest() : LibraryFixture(DevsimOptions(3, 1)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowDevice_data();
    void windowDevice();
    void deviceByKey();
    void deviceCount();

private:
    long m_devices[3] = {};
};

void DeviceLookupTest::initTestCase()
{
    if (!startLibrary())
        return;
    m_devices[0] = addLoggedIn(0);
    m_devices[1] = addLoggedIn(1);
    m_devices[2] = addDevice(m_sim, 2, "wrong password");
    QVERIFY(m_devices[2] > 0);
    QVERIFY(m_events.waitFor(loginState(m_devices[2], TELVO_LOGIN_PASSWORD_ERROR)));
}

void DeviceLookupTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void DeviceLookupTest::windowDevice_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("device"); // index into m_devices, -1 none
    QTest::addColumn<bool>("online");
    QTest::newRow("first window, logged in") << 0 << 0 << true;
    QTest::newRow("second window, logged in") << 1 << 1 << true;
    QTest::newRow("third window, refused login") << 2 << 2 << false;
    QTest::newRow("window without a device") << 3 << -1 << false;
    QTest::newRow("no window") << -1 << -1 << false;
}

void DeviceLookupTest::windowDevice()
{
    QFETCH(int, window);
    QFETCH(int, device);
    QFETCH(bool, online);
    const long expected = device < 0 ? 0 : m_devices[device];
    QCOMPARE(devicelookup::deviceOfWindow(window), expected);

    Telvo_DeviceInfoRecord record = garbage();
    QCOMPARE(devicelookup::readWindowDevice(window, record), device >= 0);
    if (device >= 0)
        QCOMPARE(long(record.deviceId), expected);
    else
        QVERIFY(allZero(record));

    record = garbage();
    QCOMPARE(devicelookup::windowDeviceOnline(window, record), online);
    QCOMPARE(long(record.deviceId), expected);
}

void DeviceLookupTest::deviceByKey()
{
    Telvo_DeviceInfoRecord record = garbage();
    QVERIFY(devicelookup::readDeviceByKey(m_sim.addressKey(1), record));
    QCOMPARE(long(record.deviceId), m_devices[1]);

    record = garbage();
    QVERIFY(!devicelookup::readDeviceByKey(QStringLiteral("NOSUCHSERIAL_000000000000"), record));
    QVERIFY(allZero(record));

    record = garbage();
    QVERIFY(devicelookup::readDevice(m_devices[2], record));
    QCOMPARE(long(record.deviceId), m_devices[2]);
    record = garbage();
    QVERIFY(!devicelookup::readDevice(m_devices[2] + 1000, record));
    QVERIFY(allZero(record));
}

void DeviceLookupTest::deviceCount()
{
    QCOMPARE(devicelookup::deviceCount(), 3);
}

QTEST_GUILESS_MAIN(DeviceLookupTest)
#include "tst_devicelookup.moc"
