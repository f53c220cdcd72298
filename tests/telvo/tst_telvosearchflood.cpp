// The LAN search against a hostile LAN: answers that cannot be devices,
// answers to nobody's search, and a flood of distinct devices from several
// threads. A logged-in device must go on being served throughout, the search
// table stays bounded, and the library stops at once. The flood answers from
// loopback with loopback addresses and ends by itself.
#include "SearchFlooder.h"
#include "TelvoTestHelpers.h"

#include <QtTest>

#include <climits>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of live heap bytes (its runtime has it; GCC
// ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);
#endif

namespace {

using kova::wire::DeviceIdentity;

// Bytes of heap in use by this process (not memory kept back by the
// allocator or the address sanitizer's quarantine of freed blocks).
qint64 heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    return qint64(mallinfo2().uordblks);
#endif
}

TelvoEventRecorder::Predicate searchHit(const QByteArray& serial)
{
    return [serial](const TelvoEvent& e) {
        return e.is(LanSearchEvent::Hit) && e.data.size() >= int(sizeof(Telvo_LanDeviceInfo)) &&
               QByteArray(
                   reinterpret_cast<const Telvo_LanDeviceInfo*>(e.data.constData())->serial) ==
                   serial;
    };
}

bool isSearchHit(const TelvoEvent& e)
{
    return e.is(LanSearchEvent::Hit);
}

} // namespace

class TelvoSearchFloodTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersThatCannotBeDevicesAreDropped_data();
    void answersThatCannotBeDevicesAreDropped();
    void floodLeavesDevicesServedAndMemoryBounded();

private:
    bool configGetWorks(int timeoutMs);

    DevsimProcess m_sim{DevsimOptions(1, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    SearchFlooder m_flood;
    TelvoEventRecorder m_events;
    long m_device = 0;
};

void TelvoSearchFloodTest::initTestCase()
{
    QVERIFY(m_flood.isOpen());
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim, 3000);
    m_flood.pointLibraryHere();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    m_device = addDevice(m_sim, 0);
    QVERIFY(m_device > 0);
    QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK)));
}

void TelvoSearchFloodTest::cleanupTestCase()
{
    m_flood.stop();
    Telvo_Client_UnInit();
}

bool TelvoSearchFloodTest::configGetWorks(int timeoutMs)
{
    const int before =
        m_events.count(configAnswer(m_device, ConfigEvent::Record, ConfigType::NetDAS));
    Telvo_Client_GetDeviceConfig(m_device, 0, 3, nullptr, 0, -1);
    TelvoEvent e;
    return m_events.waitForCount(configAnswer(m_device, ConfigEvent::Record, ConfigType::NetDAS),
                                 before + 1, timeoutMs, &e) &&
           e.extra == TELVO_OK && e.data.size() == 264;
}

void TelvoSearchFloodTest::answersThatCannotBeDevicesAreDropped_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("searchIdDelta");
    QTest::addColumn<bool>("shown");

    QTest::newRow("a good answer") << QByteArray() << QByteArray() << 0 << true;
    QTest::newRow("name of invalid UTF-8")
        << QByteArray("name") << QByteArray("Cam\xff\xfe") << 0 << false;
    QTest::newRow("MAC of invalid UTF-8")
        << QByteArray("mac") << QByteArray("\xc0\x80") << 0 << false;
    QTest::newRow("IP 300.1.1.1") << QByteArray("ip") << QByteArray("300.1.1.1") << 0 << false;
    QTest::newRow("IP that is a name")
        << QByteArray("ip") << QByteArray("camera.local") << 0 << false;
    QTest::newRow("no IP") << QByteArray("ip") << QByteArray() << 0 << false;
    QTest::newRow("port -1") << QByteArray("port") << QByteArray("-1") << 0 << false;
    QTest::newRow("port 0") << QByteArray("port") << QByteArray("0") << 0 << false;
    QTest::newRow("port 65536") << QByteArray("port") << QByteArray("65536") << 0 << false;
    QTest::newRow("no serial") << QByteArray("serial") << QByteArray() << 0 << false;
    QTest::newRow("serial of 63 characters")
        << QByteArray("serial") << QByteArray(63, 'S') << 0 << true;
    QTest::newRow("serial of 80 characters, more than its field holds")
        << QByteArray("serial") << QByteArray(80, 'S') << 0 << false;
    QTest::newRow("serial with a control character") << QByteArray("serial")
                                                     << QByteArray("AB\x01"
                                                                   "CD")
                                                     << 0 << false;
    QTest::newRow("MAC of 40 characters, more than its field holds")
        << QByteArray("mac") << QByteArray(40, 'M') << 0 << false;
    QTest::newRow("answer to another search") << QByteArray() << QByteArray() << 2 << false;
}

void TelvoSearchFloodTest::answersThatCannotBeDevicesAreDropped()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, value);
    QFETCH(int, searchIdDelta);
    QFETCH(bool, shown);

    static uint64_t next = 1u << 30;
    DeviceIdentity probe = SearchFlooder::floodDevice(next++);
    if (field == "name")
        probe.name = value.toStdString();
    else if (field == "mac")
        probe.mac = value.toStdString();
    else if (field == "ip")
        probe.ip = value.toStdString();
    else if (field == "port")
        probe.tcpPort = value.toInt();
    else if (field == "serial")
        probe.serial = value.toStdString();
    const DeviceIdentity marker = SearchFlooder::floodDevice(next++);

    Telvo_DebugGuardStats before = {};
    QCOMPARE(Telvo_Debug_GetGuardStats(&before), 1);
    int count = 0;
    QCOMPARE(Telvo_Client_SearchDevice(0, &count, 0, 3000), int(TELVO_OK));
    QVERIFY(m_flood.waitForRequest(5000));
    QVERIFY(m_flood.answer(probe, searchIdDelta));
    QVERIFY(m_flood.answer(marker));
    // The marker comes after the probe: once it is in, the probe was handled.
    QVERIFY(m_events.waitFor(searchHit(QByteArray::fromStdString(marker.serial)), 5000));
    const bool probeShown =
        probe.serial.empty()
            ? false
            : m_events.count(searchHit(QByteArray::fromStdString(probe.serial))) > 0;
    QCOMPARE(probeShown, shown);
    Telvo_DebugGuardStats after = {};
    Telvo_Debug_GetGuardStats(&after);
    const uint64_t refused = (after.searchAnswersInvalid - before.searchAnswersInvalid) +
                             (after.searchAnswersIgnored - before.searchAnswersIgnored);
    QCOMPARE(refused, shown ? uint64_t(0) : uint64_t(1));
    Telvo_LanDeviceInfo record = {};
    QCOMPARE(Telvo_Client_GetLanDeviceInfo((probe.serial + "_" + probe.mac).c_str(), &record) > 0,
             shown);
}

void TelvoSearchFloodTest::floodLeavesDevicesServedAndMemoryBounded()
{
    QVERIFY(configGetWorks(5000));
    // The search listens for 3 s; once the flooder has its request, every hit
    // recorded is one of this search.
    int count = 0;
    QCOMPARE(Telvo_Client_SearchDevice(0, &count, 0, 3000), int(TELVO_OK));
    QVERIFY(m_flood.waitForRequest(5000));
    m_events.clear();
    const qint64 heapBefore = heapInUse();
    Telvo_DebugGuardStats before = {};
    Telvo_Debug_GetGuardStats(&before);

    // Three threads answer as fast as they can for 5 s (at most 3 million
    // answers), each answer a new device.
    m_flood.start(3, 5000, 3000000);
    // Configuration requests are answered all along: one after the other through the
    // flood's first four seconds.
    QElapsedTimer flooding;
    flooding.start();
    for (int i = 0; flooding.elapsed() < 4000; ++i)
        QVERIFY2(configGetWorks(2500), qPrintable(QStringLiteral("request %1").arg(i)));
    QCOMPARE(m_events.count(offline(m_device)), 0);

    // The flood still runs: stopping the network thread takes one turn of its loop.
    QElapsedTimer stopping;
    stopping.start();
    QCOMPARE(Telvo_Client_StopAllThread(), int(TELVO_OK));
    const qint64 stopMs = stopping.elapsed();
    const uint64_t sent = m_flood.answersSent();
    m_flood.stop();
    QVERIFY2(stopMs < 1000, qPrintable(QString::number(stopMs)));

    Telvo_DebugGuardStats after = {};
    Telvo_Debug_GetGuardStats(&after);
    const int hits = m_events.count(isSearchHit);
    const qint64 heapGrowth = heapInUse() - heapBefore;
    qInfo("flood: %llu answers sent, %d devices shown, %llu over the bound, %llu outside the "
          "search, heap %+lld kB",
          static_cast<unsigned long long>(sent), hits,
          static_cast<unsigned long long>(after.searchAnswersOverLimit -
                                          before.searchAnswersOverLimit),
          static_cast<unsigned long long>(after.searchAnswersIgnored - before.searchAnswersIgnored),
          heapGrowth / 1024);
    QVERIFY(sent > 4096);
    QVERIFY(hits > 0);
    QVERIFY2(hits <= 4096, qPrintable(QString::number(hits)));
    // The flood outlived the search: the rest was dropped unread.
    QVERIFY(after.searchAnswersIgnored > before.searchAnswersIgnored);
    QVERIFY(after.searchAnswersOverLimit > before.searchAnswersOverLimit || hits < 4096);
    // Bounded: a few thousand records (and their events kept by this test),
    // not one per answer.
    QVERIFY2(heapGrowth < 32 * 1024 * 1024, qPrintable(QString::number(heapGrowth)));

    // The device comes back with the network thread.
    m_events.clear();
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    QCOMPARE(Telvo_Client_ReadAllData(4, 0), int(TELVO_OK));
    QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK), 30000));
}

QTEST_GUILESS_MAIN(TelvoSearchFloodTest)
#include "tst_telvosearchflood.moc"
