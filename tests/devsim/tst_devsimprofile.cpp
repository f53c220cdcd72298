// The emulator's device profiles: what each device tells the library about
// itself and the records built from it; records put through the control
// interface; control commands sent from a shell, numbers and flags typed as
// words.
#include "DevsimProcess.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace kova::layout;
using kova::wire::RecordView;

// Checks four emulated devices with different profiles, both through the library's client calls
// and through the emulator's control interface. initTestCase() starts one emulator for all tests,
// adds its devices and waits for their logins; the library reports to m_events, and the tests wait
// there for its answers. The tests share the records: putRecord() overwrites the ability record of
// device 0 and the motion record of its channel 1. deviceFollowsItsProfile() reads that ability
// record and therefore has to stay declared before it, as QtTest runs the slots in order of
// declaration.
class DevsimProfileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceFollowsItsProfile_data();
    void deviceFollowsItsProfile();
    void putRecord_data();
    void putRecord();
    void commandFromAShell();
    void badProfileIsRefused();
    void alarmRecordDefaults();
    void alarmSetKeepsDeviceFields_data();
    void alarmSetKeepsDeviceFields();

private:
    std::unique_ptr<DevsimProcess> m_sim;
    // Declared after m_sim, whose pointer it was given, so it is destroyed first.
    std::unique_ptr<TelvoTestEnvironment> m_env;
    // The library's callback gets a pointer to this member, so it has to live until
    // Telvo_Client_UnInit().
    TelvoEventRecorder m_events;
    // Library ids in emulator order: m_ids[1] is the device that the control interface calls 1.
    QList<long> m_ids;
};

void DevsimProfileTest::initTestCase()
{
    // kind:local:ip:inputs:outputs; device 3 takes the standard profile of --channels 2.
    m_sim = std::make_unique<DevsimProcess>(
        DevsimOptions(4, 2).withProfile("2:4:0:4:1,1:2:2:0:0,2:30:10:40:33"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get());
    // The callback is registered before the first device is added, so that no login event is
    // missed.
    Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events);
    for (int i = 0; i < 4; ++i) {
        const QByteArray key = m_sim->addressKey(i).toUtf8();
        QVERIFY(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0) > 0);
        Telvo_DeviceInfoRecord r = {};
        Telvo_Client_GetDeviceByID(key.constData(), &r);
        m_ids << r.deviceId;
    }
    Telvo_Client_ReadAllData(4, 0);
    // Waits for each device by its id, so the tests begin with all four logged in.
    for (long id : m_ids)
        QVERIFY(m_events.waitFor([id](const TelvoEvent& e) {
            return e.is(DeviceEvent::State) && e.device == id && e.value == TELVO_LOGIN_OK;
        }));
}

void DevsimProfileTest::cleanupTestCase()
{
    // Stops the library while m_events and the emulator, both members, still exist.
    Telvo_Client_UnInit();
}

void DevsimProfileTest::deviceFollowsItsProfile_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QList<int>>("info");         // kind, local, ip, inputs, outputs
    QTest::addColumn<QList<int>>("ability");      // bytes 9, 10, 99
    QTest::addColumn<QList<int>>("motionCounts"); // channel counts A, B, outputs
    // Channel count A follows the local channels and B the IP channels. The ability bytes are
    // flags, not counts: four alarm inputs still give 1.
    QTest::newRow("kind 2, 4 channels")
        << 0 << QList<int>{2, 4, 0, 4, 1} << QList<int>{1, 1, 0} << QList<int>{4, 0, 1};
    QTest::newRow("kind 1, IP channels, no alarms")
        << 1 << QList<int>{1, 2, 2, 0, 0} << QList<int>{0, 0, 0} << QList<int>{2, 2, 0};
    // The device information keeps the numbers as configured, while the records are cut: 30 local
    // channels stay 30, 10 IP channels become 2, which makes 32 together, and 33 outputs become
    // 32.
    QTest::newRow("more than the records hold")
        << 2 << QList<int>{2, 30, 10, 40, 33} << QList<int>{1, 1, 0} << QList<int>{30, 2, 32};
    // The list has three entries for four devices, so device 3 gets two local channels from the
    // emulator's channel option.
    QTest::newRow("past the list: the standard profile")
        << 3 << QList<int>{2, 2, 0, 2, 1} << QList<int>{1, 1, 0} << QList<int>{2, 0, 1};
}

void DevsimProfileTest::deviceFollowsItsProfile()
{
    QFETCH(int, device);
    QFETCH(QList<int>, info);
    QFETCH(QList<int>, ability);
    QFETCH(QList<int>, motionCounts);
    Telvo_DeviceInfoRecord r = {};
    QVERIFY(Telvo_Client_GetDeviceInfo(m_ids[device], &r) > 0);
    QCOMPARE(
        (QList<int>{r.deviceKind, r.localChannels, r.ipChannels, r.alarmInputs, r.alarmOutputs}),
        info);

    // Read from the emulator directly, so this half of the test does not go through the library.
    QByteArray a = m_sim->control().record(device, 0, ConfigType::DeviceAbility);
    RecordView av(a.data(), size_t(a.size()));
    QCOMPARE((QList<int>{int(av.integer(Ability::alarmOutput)),
                         int(av.integer(Ability::alarmInput)), int(av.integer(Ability::noDisk))}),
             ability);
    QCOMPARE(av.integer(Ability::motionDetect), 1);

    // The three alarm types begin with the same capability header, so one set of offsets serves
    // them all.
    for (ConfigType type :
         {ConfigType::VDMotionDetect, ConfigType::VDBlindDetect, ConfigType::VDVideoLoss}) {
        QByteArray m = m_sim->control().record(device, 0, type);
        RecordView mv(m.data(), size_t(m.size()));
        QCOMPARE((QList<int>{int(mv.integer(AlarmCaps::channelCountA)),
                             int(mv.integer(AlarmCaps::channelCountB)),
                             int(mv.integer(AlarmCaps::alarmOutputCount))}),
                 motionCounts);
    }
}

void DevsimProfileTest::putRecord_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("sizeDelta");
    QTest::addColumn<bool>("taken");
    QTest::newRow("type 0, read-only for a set, put as given")
        << 0 << ConfigType::DeviceAbility << 0 << true;
    QTest::newRow("stored type") << 1 << ConfigType::VDMotionDetect << 0 << true;
    QTest::newRow("one byte short") << 0 << ConfigType::VDMotionDetect << -1 << false;
    // Device 0 has four channels, numbered 0 to 3, so 4 is the first one missing.
    QTest::newRow("missing channel") << 4 << ConfigType::VDMotionDetect << 0 << false;
    QTest::newRow("type without a record") << 0 << kova::wire::configTypeOf(12) << 0 << false;
}

void DevsimProfileTest::putRecord()
{
    QFETCH(int, channel);
    QFETCH(ConfigType, type);
    QFETCH(int, sizeDelta);
    QFETCH(bool, taken);
    // Kept for the refused rows, where the record must read the same afterwards.
    const QByteArray before = m_sim->control().record(0, channel, type);
    // At least 8 bytes, so that a type without a record is still sent with content and is refused
    // for its type.
    QByteArray record(qMax(int(kova::wire::configType(type).size), 8) + sizeDelta, 0);
    // The step of 7 is odd, so the pattern 3, 10, 17 and so on repeats only after 256 bytes; a
    // shifted or shortened copy would show.
    for (int i = 0; i < record.size(); ++i)
        record[i] = char(i * 7 + 3);
    QCOMPARE(m_sim->control().putRecord(0, channel, type, record), taken);
    QCOMPARE(m_sim->control().record(0, channel, type), taken ? record : before);
}

void DevsimProfileTest::alarmRecordDefaults()
{
    for (ConfigType type :
         {ConfigType::VDMotionDetect, ConfigType::VDBlindDetect, ConfigType::VDVideoLoss}) {
        QByteArray m = m_sim->control().record(0, 0, type);
        RecordView v(m.data(), size_t(m.size()));
        // The linkage block has the same inner layout in each type but starts at a different
        // place, so its fields are read relative to this offset.
        const int at = type == ConfigType::VDMotionDetect  ? Motion::linkage
                       : type == ConfigType::VDBlindDetect ? Blind::linkage
                                                           : VideoLoss::linkage;
        QCOMPARE(v.integer(type == ConfigType::VDMotionDetect ? Motion::enabled : Blind::enabled),
                 1);
        QCOMPARE(v.integer(AlarmCaps::ptz), 1);
        QCOMPARE(v.integer(at + Linkage::ptzEnable), 1);
        QVERIFY(v.integer(at + Linkage::recordDelay) >= 10);
        QVERIFY(v.integer(at + Linkage::alarmOutDelay) >= 10);
        // The first time section of every day must be enabled from hour 0 to 24, so the default
        // schedule covers the whole week.
        for (int day = 0; day < 7; ++day) {
            // Three offsets add up: the linkage block in the record, the schedule in the block,
            // and the day's section 0 in the schedule.
            const int s = at + Linkage::schedule.offset + WeekSchedule::section(day, 0);
            QCOMPARE(v.integer(s + TimeSection::enable), 1);
            QCOMPARE(v.integer(s + TimeSection::beginHour), 0);
            QCOMPARE(v.integer(s + TimeSection::endHour), 24);
        }
        if (type == ConfigType::VDMotionDetect) {
            QCOMPARE(v.integer(Motion::regionRowCount), 18);
            QCOMPARE(v.integer(Motion::regionColumnCount), 22);
            QCOMPARE(v.integer(Motion::regionValid), 1);
            QVERIFY(v.integer(Motion::sensitivity) >= 1 && v.integer(Motion::sensitivity) <= 6);
        }
    }
}

void DevsimProfileTest::alarmSetKeepsDeviceFields_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("result");
    QTest::newRow("motion sensitivity: stored") << ConfigType::VDMotionDetect << 32 << 0;
    // The refused rows aim at fields the device owns: its capability header, the size of its
    // region grid and regionValid. A client may change settings, but not these.
    QTest::newRow("motion capability header: refused") << ConfigType::VDMotionDetect << 4 << -1;
    QTest::newRow("motion region rows: refused") << ConfigType::VDMotionDetect << 20 << -1;
    QTest::newRow("motion regionValid: refused") << ConfigType::VDMotionDetect << 1716 << -1;
    QTest::newRow("blind channel count: refused") << ConfigType::VDBlindDetect << 8 << -1;
    QTest::newRow("video loss enable: stored") << ConfigType::VDVideoLoss << 20 << 0;
}

void DevsimProfileTest::alarmSetKeepsDeviceFields()
{
    QFETCH(ConfigType, type);
    QFETCH(int, offset);
    QFETCH(int, result);
    // The test works relative to the present content, so it does not matter that putRecord() may
    // have left its pattern in this channel's motion record.
    const QByteArray before = m_sim->control().record(0, 1, type);
    QByteArray changed = before;
    // Flips the two lowest bits of one byte, which changes it whatever it held: 0 becomes 3, 1
    // becomes 2. All other bytes stay equal, so a refusal is due to this field alone.
    changed[offset] = char(changed[offset] ^ 0x03);
    // Removes the events of earlier rows, whose Saved event for the same type would otherwise end
    // the wait too early.
    m_events.clear();
    Telvo_Client_SetDeviceConfig(m_ids[0], 1, kova::wire::code(type), changed.constData(),
                                 changed.size());
    TelvoEvent saved;
    QVERIFY(m_events.waitFor(
        [type](const TelvoEvent& e) {
            return e.is(ConfigEvent::Saved) && e.value == kova::wire::code(type);
        },
        15000, &saved));
    // Negative values are kept and all others count as 0, so a stored row passes with any
    // non-negative value while a refused one needs exactly -1.
    QCOMPARE(int(saved.dataValue) < 0 ? int(saved.dataValue) : 0, result);
    // A refused set must leave the whole record as it was, not store the bytes around the refused
    // field.
    QCOMPARE(m_sim->control().record(0, 1, type), result == 0 ? changed : before);
}

void DevsimProfileTest::commandFromAShell()
{
    // The control port is the test emulator's own: find it in its output.
    const QString out = m_sim->output();
    const QRegularExpression re(QStringLiteral("control on [0-9.]+:(\\d+)"));
    const QRegularExpressionMatch m = re.match(out);
    QVERIFY2(m.hasMatch(), qPrintable(out));
    QProcess shell;
    // With a command after the port, the same executable acts as a client of the running emulator
    // and exits with the answer.
    shell.start(DevsimProcess::executable(),
                {"--control-port", m.captured(1), "record", "device=1", "channel=0", "type=0"});
    QVERIFY(shell.waitForFinished(10000));
    QCOMPARE(shell.exitCode(), 0);
    const QString answer = QString::fromUtf8(shell.readAllStandardOutput());
    QVERIFY2(answer.contains("\"ok\":true") && answer.contains("\"size\":139"), qPrintable(answer));
    // Kind 1 without alarms: bytes 9 and 10 are 0 (the dump's first line holds bytes 0-15).
    QVERIFY2(answer.contains("      0  01 01 01 01 01 01 01 01 01 00 00 01"), qPrintable(answer));

    // A flag given as true is one: the device leaves the next get of type 5 unanswered,
    // and the library gives up on it.
    shell.start(DevsimProcess::executable(), {"--control-port", m.captured(1), "script", "device=1",
                                              "op=config-get", "type=5", "noAnswer=true"});
    QVERIFY(shell.waitForFinished(10000));
    QCOMPARE(shell.exitCode(), 0);
    // Cleared before the request, so that only its own answer can match.
    m_events.clear();
    // The same device as device=1 in the script command above.
    const long device = m_ids[1];
    Telvo_Client_GetDeviceConfig(device, 0, 5, nullptr, 0, -1);
    TelvoEvent got;
    QVERIFY(m_events.waitFor(
        [device](const TelvoEvent& e) {
            return e.is(ConfigEvent::Record) && e.device == device && e.value == 5;
        },
        15000, &got));
    // The event arrives even though the device is silent: it carries an error code in extra and no
    // data.
    QVERIFY(got.extra != TELVO_OK);
    QVERIFY(got.data.isEmpty());
}

void DevsimProfileTest::badProfileIsRefused()
{
    QProcess p;
    // Three of the five numbers a profile entry needs. The program has to exit with code 2 and
    // name the option instead of filling in the rest.
    p.start(DevsimProcess::executable(), {"--profile", "2:4:0", "--control-port", "0"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains("--profile"));
}

QTEST_MAIN(DevsimProfileTest)
#include "tst_devsimprofile.moc"
