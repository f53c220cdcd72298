// Firmware upgrades through the real library and a real emulator: every
// start ends with exactly one final 3/1 event, whatever goes wrong; a
// taken firmware restarts the device with its new version.
#include "DeviceLogin.h"
#include "TelvoTestHelpers.h"

#include "telvo/wire/FirmwareImage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kova::wire;

namespace {

// One 3/1 event reduced to what the tests compare; upgradeSteps fills it from the event's
// dataValue, value and data2, in that order.
struct UpgradeStep
{
    int stage = 0;
    // Percent sent while the stage is StageSending; eventSequence expects 0 here on a failure.
    int value = 0;
    int code = 0;
};

// What a file case puts at the path handed to the library.
enum class FileKind { Good, Missing, Directory, Text, OtherHardware, Damaged };
// Which device the upgrade is for.
enum class Target { Online, Refused, Unknown };

// A repeatable pattern: 3, 10, 17 and so on, wrapping at 256, so index 36 gives 255 and index 37
// gives 6. The same size gives the same bytes on every run.
std::vector<uint8_t> payloadOf(size_t size)
{
    std::vector<uint8_t> p(size);
    for (size_t i = 0; i < size; ++i)
        p[i] = uint8_t(i * 7 + 3);
    return p;
}

// Whether the library has the device logged in, waiting for it a while.
bool waitOnline(long device)
{
    return waitLoggedIn(device, 20000);
}

} // namespace

// QTest columns and QFETCH carry these enums through QVariant, which needs the metatype. The macro
// has to stand at global scope, hence outside the unnamed namespace.
Q_DECLARE_METATYPE(FileKind)
Q_DECLARE_METATYPE(Target)

class TelvoUpgradeTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    TelvoUpgradeTest() : LibraryFixture(DevsimOptions(2, 1)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs the slots in this order against one emulator and one library start, so a test
    // may find the device still coming back from the previous one; each therefore begins with
    // waitOnline.
    void eventSequence_data();
    void eventSequence();
    void successRestartsWithNewVersion();
    void secondStartWhileRunningIsRefused();

private:
    QString makeFile(FileKind kind, const QString& version = QStringLiteral("V2.0.0"));
    QVector<UpgradeStep> upgradeSteps(long device, int window);
    QByteArray systemVersion(long device);

    QTemporaryDir m_files;
    long m_device = 0;
    long m_refused = 0;
};

void TelvoUpgradeTest::initTestCase()
{
    // The assignment inside the condition is meant: an id of 0 ends the setup here.
    if (!startLibrary() || !(m_device = addLoggedIn(0)))
        return;
    // The wrong password gives a device the library knows but has not logged in. It keeps its own
    // id, so a start for it fails as not connected (-1) rather than as unknown (-2).
    m_refused = addDevice(m_sim, 1, "not-the-password");
    QVERIFY(m_refused > 0);
    QVERIFY(m_events.waitFor(offline(m_refused)));
}

void TelvoUpgradeTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

QString TelvoUpgradeTest::makeFile(FileKind kind, const QString& version)
{
    // One name per kind, so Good is fw-0.bin whatever its version. Opening it for writing empties
    // it first, so a second Good file replaces the earlier one under the same path.
    const QString path = m_files.filePath(QStringLiteral("fw-%1.bin").arg(int(kind)));
    std::vector<uint8_t> bytes;
    switch (kind) {
    case FileKind::Missing:
        return m_files.filePath(QStringLiteral("absent.bin"));
    case FileKind::Directory:
        return m_files.path();
    case FileKind::Text: {
        const QByteArray text = "this is a text file renamed to .bin\n";
        bytes.assign(text.begin(), text.end());
        bytes.resize(200, 'x');
        break;
    }
    case FileKind::Good:
        bytes = buildFirmware(kEmulatedHardwareId, version.toStdString(), payloadOf(100000));
        break;
    case FileKind::OtherHardware:
        // Well formed apart from the hardware id, so the refusal comes from the device, not from a
        // check of the file.
        bytes = buildFirmware(kEmulatedHardwareId + 1, version.toStdString(), payloadOf(1000));
        break;
    case FileKind::Damaged:
        bytes = buildFirmware(kEmulatedHardwareId, version.toStdString(), payloadOf(1000));
        // Flips one bit after the image is built, past the header and within the 1000 payload
        // bytes. The header still describes the undamaged payload.
        bytes[kFirmwareHeaderSize + 500] ^= 0x40;
        break;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return path;
}

// The 3/1 events of one upgrade, up to and including its final one.
QVector<UpgradeStep> TelvoUpgradeTest::upgradeSteps(long device, int window)
{
    // Stages 0 and 1 end an upgrade; the other stages are progress and do not stop the wait.
    const auto isFinal = [device](const TelvoEvent& e) {
        return e.is(ConfigEvent::Upgrade) && e.device == device &&
               (e.dataValue == 0 || e.dataValue == 1);
    };
    QVector<UpgradeStep> steps;
    if (!m_events.waitFor(isFinal, 20000))
        return steps;
    // Goes through everything recorded, not just up to the final event, so a late step would be
    // appended behind it. Callers must clear the recorder before a start, or the steps of an
    // earlier upgrade are counted too.
    for (const TelvoEvent& e : m_events.events()) {
        if (e.is(ConfigEvent::Upgrade) && e.device == device) {
            // An event for the wrong window empties the result, just as a timeout does; the
            // callers' isEmpty checks fail on both.
            if (e.window != window)
                return {};
            steps.append({int(e.dataValue), e.value, int(e.data2)});
        }
    }
    return steps;
}

QByteArray TelvoUpgradeTest::systemVersion(long device)
{
    // Drops what was recorded, so that an earlier answer is not taken for this one. Read any
    // events still needed before calling this.
    m_events.clear();
    std::vector<char> buffer(440);
    if (Telvo_Client_GetDeviceConfig(device, 0, 1, buffer.data(), int(buffer.size()), -1) !=
        TELVO_OK)
        return QByteArray();
    TelvoEvent answer;
    if (!m_events.waitFor(configAnswer(device, ConfigEvent::Record, ConfigType::SystemVersion),
                          10000, &answer) ||
        answer.extra <= 0)
        return QByteArray();
    // Going through constData() ends the text at the first zero byte, so padding after the version
    // does not spoil the comparison.
    return QByteArray(answer.data.constData());
}

void TelvoUpgradeTest::eventSequence_data()
{
    QTest::addColumn<FileKind>("file");
    QTest::addColumn<Target>("target");
    QTest::addColumn<QJsonArray>("script"); // scripted answers of the emulated device
    QTest::addColumn<bool>("sends");        // stage-4 events before the end
    QTest::addColumn<int>("code");

    const QJsonArray none;
    QTest::newRow("missing file") << FileKind::Missing << Target::Online << none << false << -10008;
    QTest::newRow("directory") << FileKind::Directory << Target::Online << none << false << -10008;
    QTest::newRow("text file, not a container")
        << FileKind::Text << Target::Online << none << false << -11805;
    QTest::newRow("damaged payload: refused before sending")
        << FileKind::Damaged << Target::Online << none << false << -11806;
    QTest::newRow("other hardware: the device refuses")
        << FileKind::OtherHardware << Target::Online << none << false << -11807;
    QTest::newRow("device not connected")
        << FileKind::Good << Target::Refused << none << false << -1;
    QTest::newRow("unknown device") << FileKind::Good << Target::Unknown << none << false << -2;
    // The first piece is answered and the second closes the connection, so at least one sending
    // step comes before the failure.
    QTest::newRow("connection dropped mid-transfer")
        << FileKind::Good << Target::Online
        << QJsonArray{QJsonObject{{"op", "upgrade-data"}, {"count", 1}},
                      QJsonObject{{"op", "upgrade-data"}, {"close", true}}}
        << true << -1;
    QTest::newRow("device fails applying it")
        << FileKind::Good << Target::Online
        << QJsonArray{QJsonObject{{"op", "upgrade-apply"}, {"result", -11806}}} << true << -11806;
}

void TelvoUpgradeTest::eventSequence()
{
    QFETCH(FileKind, file);
    QFETCH(Target, target);
    QFETCH(QJsonArray, script);
    QFETCH(bool, sends);
    QFETCH(int, code);

    QVERIFY(waitOnline(m_device));
    for (const QJsonValue& v : script)
        QVERIFY(m_sim.control().script(0, devsim::ScriptedAnswer::fromJson(v.toObject())));
    const long device = target == Target::Online    ? m_device
                        : target == Target::Refused ? m_refused
                                                    : 9999;
    const QString path = makeFile(file);
    QVERIFY(!path.isEmpty());
    m_events.clear();
    // The start is accepted even for an absent file or an unknown device; the reason for the
    // failure comes only in the final event.
    QCOMPARE(Telvo_Client_SetDeviceUpGrade(3, device, QFile::encodeName(path).constData()),
             int(TELVO_OK));
    const QVector<UpgradeStep> steps = upgradeSteps(device, 3);
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last().stage, int(StageFailed));
    QCOMPARE(steps.last().code, code);
    QCOMPARE(steps.last().value, 0);
    bool sent = false;
    // Leaves out the last step, checked above. With a single step, as for a missing file, the body
    // does not run and `sent` stays false.
    for (int i = 0; i + 1 < steps.size(); ++i) {
        QVERIFY(steps[i].stage == StageSending || steps[i].stage == StageApplying);
        sent = sent || steps[i].stage == StageSending;
    }
    QCOMPARE(sent, sends);
    // Nothing more arrives for that start (a late step would follow the failure at once).
    QTest::qWait(300);
    // The final event is already recorded, so this counts the same list again; a larger size means
    // a step came after the end.
    QCOMPARE(upgradeSteps(device, 3).size(), steps.size());
}

void TelvoUpgradeTest::successRestartsWithNewVersion()
{
    QVERIFY(waitOnline(m_device));
    const QString path = makeFile(FileKind::Good, QStringLiteral("V2.0.0"));
    m_events.clear();
    QCOMPARE(Telvo_Client_SetDeviceUpGrade(0, m_device, QFile::encodeName(path).constData()),
             int(TELVO_OK));
    const QVector<UpgradeStep> steps = upgradeSteps(m_device, 0);
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last().stage, int(StageDone));
    // Starts below 0 so that a first step of 0 percent passes. Each step must then be higher than
    // the one before: 49 after 24 passes, a second 49 fails.
    int lastPercent = -1;
    int applying = 0;
    for (int i = 0; i + 1 < steps.size(); ++i) {
        if (steps[i].stage == StageSending) {
            QVERIFY2(applying == 0, "sending after applying began");
            QVERIFY(steps[i].value > lastPercent && steps[i].value <= 99);
            lastPercent = steps[i].value;
        } else {
            QCOMPARE(steps[i].stage, int(StageApplying));
            ++applying;
        }
    }
    QCOMPARE(lastPercent, 99);
    QVERIFY(applying > 0);
    // The device restarts: it goes away and comes back with the new version.
    QVERIFY(m_events.waitFor(offline(m_device), 10000));
    m_events.clear();
    // Means the new session only because the offline event was seen first; before that, the old
    // login would satisfy it at once.
    QVERIFY(waitOnline(m_device));
    QCOMPARE(systemVersion(m_device), QByteArray("V2.0.0"));
    const QJsonArray requests = m_sim.control().requests(0);
    int begins = 0;
    for (const QJsonValue& v : requests)
        begins += v.toObject().value("op").toString() == QLatin1String("upgrade-begin");
    // A lower bound, since the emulator's request list is not cleared here and may hold begins
    // from earlier rows.
    QVERIFY(begins >= 1);
}

void TelvoUpgradeTest::secondStartWhileRunningIsRefused()
{
    QVERIFY(waitOnline(m_device));
    // A slow device: every piece answered late.
    devsim::ScriptedAnswer slow;
    slow.op = QStringLiteral("upgrade-data");
    slow.delayMs = 150;
    // Four answers held back 150 ms each keep the first upgrade running while the second start is
    // made.
    slow.count = 4; // every piece of the 100000-byte payload
    QVERIFY(m_sim.control().script(0, slow));
    devsim::ScriptedAnswer refuse;
    refuse.op = QStringLiteral("upgrade-apply");
    refuse.hasResult = true;
    // Ends the first upgrade in a failure, so the device does not restart with new firmware. No
    // other case here uses this code, so finding it last ties the end to this answer.
    refuse.result = -11810;
    QVERIFY(m_sim.control().script(0, refuse));
    const QByteArray path = QFile::encodeName(makeFile(FileKind::Good));
    m_events.clear();
    QCOMPARE(Telvo_Client_SetDeviceUpGrade(0, m_device, path.constData()), int(TELVO_OK));
    // Refused by the return value, while the first upgrade goes on; the count of finals below
    // shows that the refusal added no end of its own.
    QCOMPARE(Telvo_Client_SetDeviceUpGrade(0, m_device, path.constData()), int(TELVO_ERR_FAILED));
    const QVector<UpgradeStep> steps = upgradeSteps(m_device, 0);
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last().code, -11810);
    int finals = 0;
    for (const UpgradeStep& s : steps)
        finals += s.stage == StageFailed || s.stage == StageDone;
    QCOMPARE(finals, 1);
}

QTEST_GUILESS_MAIN(TelvoUpgradeTest)
#include "tst_telvoupgrade.moc"
