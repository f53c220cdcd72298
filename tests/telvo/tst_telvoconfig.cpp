// Configuration records through the real library and a real emulator: every
// type comes back at its exact size, a set comes back as set, and a
// restarted emulator still has it.
#include "TelvoTestHelpers.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"
#include "telvo/wire/RecordView.h"

#include <QSet>
#include <QtTest>

using kova::wire::code;
using kova::wire::ConfigKind;
using kova::wire::configType;

namespace {

// The pattern a set may carry: the motion, blind and video-loss records keep the
// device's own capability header and region grid, which a device never lets a
// client change.
QByteArray settablePattern(ConfigType type, int size, const QByteArray& deviceRecord)
{
    QByteArray r = patternRecord(size, code(configType(type).storageType));
    // The network, PTZ, camera and encode records are checked whole by the
    // device (addresses, ports, counts, lists, names it owns; capabilities,
    // streams, capacity): they go round as the device holds them.
    static const QList<ConfigType> kCheckedWhole = {ConfigType::NetTCPIP,
                                                    ConfigType::NetDAS,
                                                    ConfigType::NetTavoCloud,
                                                    ConfigType::NetEmail,
                                                    ConfigType::NetFTP,
                                                    ConfigType::NetDDNS,
                                                    ConfigType::NetRTSP,
                                                    ConfigType::NetIPFiliter,
                                                    ConfigType::NetNTP,
                                                    ConfigType::NetARSP,
                                                    ConfigType::Net3G,
                                                    ConfigType::NetMobile,
                                                    ConfigType::NetUPNP,
                                                    ConfigType::NetWifi,
                                                    ConfigType::NetAlarmCenter,
                                                    ConfigType::NetPMS,
                                                    ConfigType::NetPhone,
                                                    ConfigType::NetPhoneMultiMediaMsg,
                                                    ConfigType::NetDomainServerSet,
                                                    ConfigType::NetVantor,
                                                    ConfigType::NetKeyBoard,
                                                    ConfigType::NetLocalSDKPlatform,
                                                    ConfigType::NetSPVMN,
                                                    ConfigType::NetVPN,
                                                    ConfigType::EncodeMedia,
                                                    ConfigType::EncodeSnapShot,
                                                    ConfigType::PTZ,
                                                    ConfigType::CameraParam,
                                                    ConfigType::StreamSettings};
    if (kCheckedWhole.contains(type))
        return deviceRecord;
    if (deviceRecord.size() != r.size())
        return r;
    // The alarm input, output and exception records keep their headers.
    if (type == ConfigType::ExceptionHandling || type == ConfigType::AlarmInput ||
        type == ConfigType::AlarmOutput) {
        const int header = type == ConfigType::AlarmInput ? 28 : 16;
        r.replace(0, header, deviceRecord.left(header));
        return r;
    }
    if (type != ConfigType::VDMotionDetect && type != ConfigType::VDBlindDetect &&
        type != ConfigType::VDVideoLoss)
        return r;
    using namespace kova::layout;
    r.replace(0, AlarmCaps::size, deviceRecord.left(AlarmCaps::size));
    if (type == ConfigType::VDMotionDetect) {
        const kova::wire::RecordView from(const_cast<char*>(deviceRecord.constData()),
                                          static_cast<size_t>(deviceRecord.size()));
        kova::wire::RecordView to(r.data(), static_cast<size_t>(r.size()));
        for (const kova::wire::Field f :
             {Motion::regionRowCount, Motion::regionColumnCount, Motion::regionValid})
            to.setInteger(f, from.integer(f));
    }
    return r;
}

} // namespace

class TelvoConfigTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    TelvoConfigTest() : LibraryFixture(DevsimOptions(1, 2)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void roundTrip_data();
    void roundTrip();
    void keptAfterEmulatorRestart_data();
    void keptAfterEmulatorRestart();
    void refusals_data();
    void refusals();
    void answerOfAnotherLengthIsRefused();

private:
    // Sends a get and returns its 3/2 event.
    TelvoEvent get(int channel, ConfigType type);
    TelvoEvent set(int channel, ConfigType type, const QByteArray& record);
    void recordTable();

    long m_device = 0;
    bool m_restarted = false;
};

void TelvoConfigTest::initTestCase()
{
    if (startLibrary())
        m_device = addLoggedIn(0);
}

void TelvoConfigTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

TelvoEvent TelvoConfigTest::get(int channel, ConfigType type)
{
    m_events.clear();
    QByteArray buffer(8, '\0');
    Telvo_Client_GetDeviceConfig(m_device, channel, code(type), buffer.data(), buffer.size(), -1);
    TelvoEvent e;
    m_events.waitFor(
        [&](const TelvoEvent& ev) {
            return configAnswer(m_device, ConfigEvent::Record, type)(ev) && ev.window == channel;
        },
        15000, &e);
    return e;
}

TelvoEvent TelvoConfigTest::set(int channel, ConfigType type, const QByteArray& record)
{
    m_events.clear();
    Telvo_Client_SetDeviceConfig(m_device, channel, code(type), record.constData(), record.size());
    TelvoEvent e;
    m_events.waitFor(
        [&](const TelvoEvent& ev) {
            return configAnswer(m_device, ConfigEvent::Saved, type)(ev) && ev.window == channel;
        },
        15000, &e);
    return e;
}

void TelvoConfigTest::recordTable()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("settable");
    for (ConfigType type : kova::wire::recordTypes()) {
        const auto info = configType(type);
        QTest::addRow("type %d, %u bytes%s", code(type), info.size,
                      info.kind == ConfigKind::ReadOnly ? ", read-only" : "")
            << type
            << static_cast<int>(info.size)
            // A set of the disk record is a storage command, not a new record
            // (tst_telvodisks); the system settings and the overlay carry the
            // device's running clock and restoring defaults keeps no flags
            // (tst_generalpages, tst_overlaypage).
            << (info.kind == ConfigKind::Stored && type != ConfigType::Disk &&
                type != ConfigType::System && type != ConfigType::ResumeDefault &&
                type != ConfigType::EncodeOverlay);
    }
}

void TelvoConfigTest::roundTrip_data()
{
    recordTable();
}

void TelvoConfigTest::roundTrip()
{
    QFETCH(ConfigType, type);
    QFETCH(int, size);
    QFETCH(bool, settable);

    const TelvoEvent first = get(0, type);
    QCOMPARE(first.extra, int(TELVO_OK));
    QCOMPARE(first.data2, intptr_t(size));
    QCOMPARE(first.data.size(), size);
    if (!settable)
        return;

    // Types that share one record (the stream settings and the encode page,
    // the user table and its re-read) share the pattern too.
    const QByteArray record = settablePattern(type, size, first.data);
    QCOMPARE(set(0, type, record).dataValue, intptr_t(TELVO_OK));
    const TelvoEvent again = get(0, type);
    QCOMPARE(again.extra, int(TELVO_OK));
    QVERIFY(again.data == record);
    // The other channel keeps its own record.
    if (record != first.data)
        QVERIFY(get(1, type).data != record);
    // What the device holds is what was sent.
    QVERIFY(m_sim.control().record(0, 0, type) == record);
}

void TelvoConfigTest::keptAfterEmulatorRestart_data()
{
    recordTable();
}

void TelvoConfigTest::keptAfterEmulatorRestart()
{
    QFETCH(ConfigType, type);
    QFETCH(int, size);
    QFETCH(bool, settable);
    if (!m_restarted) {
        m_events.clear();
        QVERIFY(m_sim.stop());
        QVERIFY(m_events.waitFor(offline(m_device)));
        QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
        // The library logs in again by itself.
        QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK), 30000));
        m_restarted = true;
    }
    const TelvoEvent e = get(0, type);
    QCOMPARE(e.extra, int(TELVO_OK));
    QCOMPARE(e.data.size(), size);
    if (settable)
        QVERIFY(e.data == settablePattern(type, size, e.data));
}

void TelvoConfigTest::refusals_data()
{
    QTest::addColumn<bool>("isSet");
    QTest::addColumn<int>("channel");
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("result");
    // 12: a wire code between two named types, which no type has.
    QTest::newRow("get of a type without a record")
        << false << 0 << kova::wire::configTypeOf(12) << 0 << int(TELVO_ERR_NOT_SUPPORTED);
    QTest::newRow("get of a channel the device lacks")
        << false << 7 << ConfigType::NetTCPIP << 0 << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("set of a record of the wrong size")
        << true << 0 << ConfigType::EncodeMedia << 100 << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("set of a read-only record")
        << true << 0 << ConfigType::SystemVersion << 440 << int(TELVO_ERR_NOT_SUPPORTED);
}

void TelvoConfigTest::refusals()
{
    QFETCH(bool, isSet);
    QFETCH(int, channel);
    QFETCH(ConfigType, type);
    QFETCH(int, size);
    QFETCH(int, result);
    const TelvoEvent e = isSet ? set(channel, type, QByteArray(size, '\1')) : get(channel, type);
    QCOMPARE(isSet ? int(e.dataValue) : e.extra, result);
    if (!isSet)
        QVERIFY(e.data.isEmpty());
    // Every failure is also reported as a configuration error.
    TelvoEvent error;
    QVERIFY(m_events.waitFor(configError(m_device, type, isSet ? 1 : 0), 15000, &error));
    QCOMPARE(error.extra, result);
}

void TelvoConfigTest::answerOfAnotherLengthIsRefused()
{
    devsim::ScriptedAnswer shorter;
    shorter.op = QStringLiteral("config-get");
    shorter.type = code(ConfigType::VDMotionDetect);
    shorter.lengthDelta = -1;
    QVERIFY(m_sim.control().script(0, shorter));
    // Not this type's record: a failure, and nothing a page could misread.
    const TelvoEvent e = get(0, ConfigType::VDMotionDetect);
    QCOMPARE(e.extra, int(TELVO_ERR_FAILED));
    QVERIFY(e.data.isEmpty());
    QCOMPARE(e.data2, intptr_t(0));
}

QTEST_GUILESS_MAIN(TelvoConfigTest)
#include "tst_telvoconfig.moc"
