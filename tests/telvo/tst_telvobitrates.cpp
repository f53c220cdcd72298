// The encode record's bit-rate answers and the record folder, through the real
// library and a real emulator.
#include "TelvoTestHelpers.h"
#include "telvo/wire/EncodeRecordLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstring>

namespace layout = kova::wire::encoderecord;

namespace {

// Reads four bytes as little-endian whatever the host's byte order. Nothing checks the range, so
// offset + 4 must not exceed b.size().
int32_t intAt(const QByteArray& b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

// Overwrites four bytes in place and never grows the array. The non-const data() call detaches b
// first, so another QByteArray sharing its bytes keeps the old ones.
void setIntAt(QByteArray& b, int offset, int32_t v)
{
    qToLittleEndian<qint32>(v, b.data() + offset);
}

// Unpacks an answer of seven 32-bit integers: the choices at bytes 0 to 23 and the one to select
// at byte 24. The event must carry at least 28 bytes.
QVector<int> valuesOf(const TelvoEvent& e)
{
    QVector<int> out;
    for (int i = 0; i < 7; ++i)
        out << intAt(e.data, i * 4);
    return out;
}

} // namespace

// The tests share one library session, one emulator and one event recorder. A test therefore
// clears the recorder before a request whose answer an earlier event could be mistaken for, and
// puts back what it changed, such as the folder in use or the stopped emulator.
class TelvoBitRatesTest : public QObject, private LibraryFixture
{
    Q_OBJECT

public:
    // One device with two channels; the test of code 64 expects that channel count in the record.
    TelvoBitRatesTest() : LibraryFixture(DevsimOptions(1, 2)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void getOfCode64IsFollowedByBothStreamsChoices();
    void choicesFollowTheStreamPartSent_data();
    void choicesFollowTheStreamPartSent();
    void eachRequestGetsExactlyOneAnswer_data();
    void eachRequestGetsExactlyOneAnswer();
    void offlineDeviceAnswersAnEmptyList();
    void recordPathReportsTheFolderInUse();
    void folderRefusals_data();
    void folderRefusals();

private:
    QByteArray fetchRecord();

    // Handle of the logged-in device that the tests use; it stays 0 when the library did not
    // start.
    long m_device = 0;
};

void TelvoBitRatesTest::initTestCase()
{
    if (startLibrary())
        m_device = addLoggedIn(0);
}

void TelvoBitRatesTest::cleanupTestCase()
{
    // Runs before the test object is destroyed, so the library is shut down while the inherited
    // recorder and emulator still exist.
    Telvo_Client_UnInit();
}

// Requests configuration code 64 and returns the bytes carried by the answering event, not those
// in the buffer passed in. A timeout gives an empty array, which callers catch by comparing the
// size with kRecordSize. Clearing happens before the request, so the bit-rate events that follow
// the answer stay recorded for the caller to wait on.
QByteArray TelvoBitRatesTest::fetchRecord()
{
    m_events.clear();
    QByteArray buffer(layout::kRecordSize, '\0');
    Telvo_Client_GetDeviceConfig(m_device, 0, 64, buffer.data(), buffer.size(), -1);
    TelvoEvent e;
    if (!m_events.waitFor(configAnswer(m_device, ConfigEvent::Record, ConfigType::StreamSettings),
                          15000, &e))
        return QByteArray();
    return e.data;
}

void TelvoBitRatesTest::getOfCode64IsFollowedByBothStreamsChoices()
{
    const QByteArray record = fetchRecord();
    QCOMPARE(record.size(), int(layout::kRecordSize));
    // The emulator's record: main D1 and extra CIF at 25 fps, as it streams.
    QCOMPARE(intAt(record, layout::kChannelCount), 2);
    QCOMPARE(intAt(record, layout::streamPartOffset(0, 0) + layout::kPartResolution), 0);
    QCOMPARE(intAt(record, layout::streamPartOffset(0, 1) + layout::kPartResolution), 3);
    QCOMPARE(intAt(record, layout::streamPartOffset(0, 0) + layout::kPartFrameRate), 25);
    QCOMPARE(intAt(record, layout::streamPartOffset(0, 0) + layout::kPartCompression), 7);
    // The choices come as a separate event per stream: value repeats the request code 64 and extra
    // holds the stream, 0 for main and 1 for extra.
    for (int stream = 0; stream < 2; ++stream) {
        TelvoEvent e;
        QVERIFY(m_events.waitFor(
            [&](const TelvoEvent& ev) {
                return ev.is(ConfigEvent::BitRates) && ev.device == m_device && ev.value == 64 &&
                       ev.extra == stream;
            },
            15000, &e));
        const QVector<int> values = valuesOf(e);
        // Without this check an empty list would pass the next one, since its selected 0 is also
        // found among its six zeros.
        QVERIFY(values[0] > 0);
        QVERIFY(values.mid(0, 6).contains(values[6]));
    }
}

void TelvoBitRatesTest::choicesFollowTheStreamPartSent_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("control");
    // Worked example: D1 is 704 x 576 = 405504 pixels, so 25 fps at quality 4 gives 405504 x 25 x
    // 6 / 39600 = 1536. The factors 1/4, 1/2, 3/4, 1, 3/2 and 2 then give 384, 768, 1152, 1536,
    // 2304 and 3072, and the nominal 1536 is selected.
    QTest::addColumn<QVector<int>>("expected"); // six choices, then the one to select
    // nominal = pixels x fps x (quality + 2) / 39600, choices nominal x 1/4 .. 2, by 32.
    QTest::newRow("D1 25 fps good CBR")
        << 0 << 25 << 4 << 0 << QVector<int>{384, 768, 1152, 1536, 2304, 3072, 1536};
    QTest::newRow("CIF 25 fps good CBR")
        << 3 << 25 << 4 << 0 << QVector<int>{96, 192, 288, 384, 576, 768, 384};
    // With control 1 the list keeps the factors 1, 3/2 and 2, moved to the front and padded with
    // zeros; the nominal value is still the one selected.
    QTest::newRow("D1 25 fps VBR: upper half")
        << 0 << 25 << 4 << 1 << QVector<int>{1536, 2304, 3072, 0, 0, 0, 1536};
    // QCIF is 176 x 144 pixels, so the nominal is 25344 x 1 x 3 / 39600 = 1.92. Even twice that is
    // below 32, so all six choices become 32 and the duplicates collapse into one entry.
    QTest::newRow("QCIF 1 fps worst: one value")
        << 4 << 1 << 1 << 0 << QVector<int>{32, 0, 0, 0, 0, 0, 32};
    QTest::newRow("reserved resolution: empty")
        << 26 << 25 << 4 << 0 << QVector<int>{0, 0, 0, 0, 0, 0, 0};
}

void TelvoBitRatesTest::choicesFollowTheStreamPartSent()
{
    QFETCH(int, resolution);
    QFETCH(int, frameRate);
    QFETCH(int, quality);
    QFETCH(int, control);
    QFETCH(QVector<int>, expected);
    QByteArray record(layout::kRecordSize, '\0');
    // The fields go into the extra stream's part, matching the stream argument 1 in the call
    // below. The main stream's part stays zero, so choices worked out from it would start from a
    // frame rate of 0.
    const int part = layout::streamPartOffset(0, 1);
    setIntAt(record, part + layout::kPartResolution, resolution);
    setIntAt(record, part + layout::kPartFrameRate, frameRate);
    setIntAt(record, part + layout::kPartQuality, quality);
    setIntAt(record, part + layout::kPartBitRateControl, control);
    m_events.clear();
    int answer[32];
    // A non-zero pattern makes a write of zeros visible too, which the empty list of the reserved
    // resolution could otherwise hide. Four such bytes form the 0x5a5a5a5a compared below.
    std::memset(answer, 0x5a, sizeof answer);
    Telvo_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, record.constData(), 0, 1, answer,
                                                   1);
    record.fill('\x7f'); // the library took its copy during the call
    TelvoEvent e;
    QVERIFY(m_events.waitFor(
        [&](const TelvoEvent& ev) {
            return ev.is(ConfigEvent::BitRateValues) && ev.device == m_device;
        },
        15000, &e));
    // The window number tells which call is answered: 65 for this one, 66 for the frame-changed
    // variant.
    QCOMPARE(e.window, 65);
    QCOMPARE(e.value, 1);
    QCOMPARE(valuesOf(e), expected);
    QCOMPARE(e.extra, expected[6]);
    // The caller's answer buffer is never written.
    for (int v : answer)
        QCOMPARE(v, 0x5a5a5a5a);
    // The newest request in the emulator's log must be the bit-rate one, which shows that the
    // question reached the device.
    const QJsonArray requests = m_sim.control().requests(0);
    QCOMPARE(requests.last().toObject().value("op").toString(), QStringLiteral("bit-rate"));
}

void TelvoBitRatesTest::eachRequestGetsExactlyOneAnswer_data()
{
    QTest::addColumn<bool>("frameChanged");
    QTest::addColumn<bool>("validRecord");
    QTest::addColumn<int>("window");
    QTest::newRow("plain") << false << true << 65;
    QTest::newRow("frame changed") << true << true << 66;
    QTest::newRow("no record: refused, still one empty answer") << false << false << 65;
}

void TelvoBitRatesTest::eachRequestGetsExactlyOneAnswer()
{
    QFETCH(bool, frameChanged);
    QFETCH(bool, validRecord);
    QFETCH(int, window);
    QByteArray record(layout::kRecordSize, '\0');
    setIntAt(record, layout::streamPartOffset(0, 0) + layout::kPartFrameRate, 25);
    setIntAt(record, layout::streamPartOffset(0, 0) + layout::kPartQuality, 4);
    const QByteArray previous(layout::kStreamPartSize, '\0');
    // A null pointer plays the missing record. The call must then return no positive number, yet
    // the empty answer still arrives as an event.
    const char* source = validRecord ? record.constData() : nullptr;
    m_events.clear();
    int answer[32] = {};
    const int r = frameChanged ? Telvo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(
                                     m_device, 0, source, 0, previous.constData(), 0, answer, 1)
                               : Telvo_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, source,
                                                                                0, 0, answer, 1);
    QCOMPARE(r > 0, validRecord);
    const auto isAnswer = [&](const TelvoEvent& ev) {
        return ev.is(ConfigEvent::BitRateValues) && ev.window == window;
    };
    QVERIFY(m_events.waitFor(isAnswer));
    // A second answer to the same request would follow the first at once.
    QTest::qWait(300);
    QCOMPARE(m_events.count(isAnswer), 1);
}

void TelvoBitRatesTest::offlineDeviceAnswersAnEmptyList()
{
    // Fetched while the device is still online, so that the call below has a full record and its
    // refusal comes from the lost connection.
    const QByteArray record = fetchRecord();
    QCOMPARE(record.size(), int(layout::kRecordSize));
    QVERIFY(m_sim.stop());
    // The library must have noticed the loss before the call, or the request could still be
    // accepted as online.
    QVERIFY(m_events.waitFor(offline(m_device)));
    m_events.clear();
    int answer[32] = {};
    QCOMPARE(Telvo_Client_GetDeviceEncodeConfigBitRateValue(m_device, 0, record.constData(), 0, 0,
                                                            answer, 1),
             int(TELVO_ERR_OFFLINE));
    TelvoEvent e;
    QVERIFY(m_events.waitFor([](const TelvoEvent& ev) { return ev.is(ConfigEvent::BitRateValues); },
                             15000, &e));
    QCOMPARE(valuesOf(e), QVector<int>(7, 0));
    // Later tests use the same device, so it has to be logged in again. The recorder was cleared
    // while the emulator was down, so the login awaited here is the new one.
    QVERIFY(m_sim.start());
    QVERIFY(m_events.waitFor(loginState(m_device, TELVO_LOGIN_OK), 30000));
}

// The last argument of Telvo_Client_RecordPath selects the direction: 0 reads the folder in use
// into the buffer, 1 sets it from the buffer.
void TelvoBitRatesTest::recordPathReportsTheFolderInUse()
{
    char path[256] = {};
    QCOMPARE(Telvo_Client_RecordPath(path, sizeof path, 0), int(TELVO_OK));
    QCOMPARE(QString::fromUtf8(path), m_env->dataDir() + QStringLiteral("/Record"));
    const QByteArray before(path);

    QTemporaryDir other;
    // Neither "made" nor "here" exists yet, so setting this path must create both levels.
    const QByteArray fallback = (other.path() + QStringLiteral("/made/here")).toUtf8();
    QByteArray setBuffer = fallback;
    setBuffer.append('\0');
    QCOMPARE(Telvo_Client_RecordPath(setBuffer.data(), setBuffer.size(), 1), int(TELVO_OK));
    QVERIFY(QFileInfo(QString::fromUtf8(fallback)).isDir());
    std::memset(path, 0, sizeof path);
    QCOMPARE(Telvo_Client_RecordPath(path, sizeof path, 0), int(TELVO_OK));
    QCOMPARE(QByteArray(path), fallback);

    // A usable record drive comes first.
    QTemporaryDir drive;
    Telvo_RecordSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.reserveMB = 0;
    settings.packMinutes = 10;
    settings.pathCount = 1;
    // The struct was zeroed and the copy stops one byte short of TELVO_PATH_MAX, so the path stays
    // terminated even if it is cut.
    std::strncpy(settings.paths[0], drive.path().toUtf8().constData(), TELVO_PATH_MAX - 1);
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));
    QCOMPARE(Telvo_Client_RecordPath(path, sizeof path, 0), int(TELVO_OK));
    QCOMPARE(QString::fromUtf8(path), drive.path());

    // A buffer too small is refused and left empty, never cut.
    char small[8];
    // Filled with 'x' so that the terminator found afterwards must have been written by the call.
    std::memset(small, 'x', sizeof small);
    QCOMPARE(Telvo_Client_RecordPath(small, sizeof small, 0), int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(small[0], '\0');
    // With no drive listed the folder set through Telvo_Client_RecordPath counts again. This has
    // to come before the temporary drive folder is deleted on return.
    settings.pathCount = 0;
    QCOMPARE(Telvo_Client_SetRecordSettings(&settings), int(TELVO_OK));

    // The folder in use is set back to what it was while this test's folders still exist.
    QByteArray restore = before;
    restore.append('\0');
    QCOMPARE(Telvo_Client_RecordPath(restore.data(), restore.size(), 1), int(TELVO_OK));
}

void TelvoBitRatesTest::folderRefusals_data()
{
    QTest::addColumn<QString>("function"); // "record" or "capture"
    // Raw bytes rather than a QString, because the invalid UTF-8 row would not survive a
    // conversion.
    QTest::addColumn<QByteArray>("path");  // <tmp> stands for a folder of the test's own
    QTest::addColumn<int>("result");

    // TELVO_ERR_INVALID_PARAM is expected where the path's form or place is refused,
    // TELVO_ERR_FAILED where the path is acceptable but the folder cannot be made.
    const struct
    {
        const char* name;
        QByteArray path;
        int result;
    } rows[] = {
        {"relative", "relative/folder", TELVO_ERR_INVALID_PARAM},
        {"empty", "", TELVO_ERR_INVALID_PARAM},
        {"the null device", "/dev/null", TELVO_ERR_INVALID_PARAM},
        {"a device folder", "/dev/shm/pictures", TELVO_ERR_INVALID_PARAM},
        {"the process file system", "/proc/self/x", TELVO_ERR_INVALID_PARAM},
        {"the kernel file system", "/sys/kernel/x", TELVO_ERR_INVALID_PARAM},
        {"invalid UTF-8", "<tmp>/caf\xe9", TELVO_ERR_INVALID_PARAM},
        {"control character", "<tmp>/a\nb", TELVO_ERR_INVALID_PARAM},
        {"climbing up", "<tmp>/../../etc", TELVO_ERR_INVALID_PARAM},
        {"a dot part", "<tmp>/./x", TELVO_ERR_INVALID_PARAM},
        {"below a plain file", "<tmp>/file/cannot", TELVO_ERR_FAILED},
        {"a new folder", "<tmp>/made/here", TELVO_OK},
        {"non-ASCII folder", "<tmp>/Aufnahmen-\xc3\xa4", TELVO_OK},
        {"a folder named like /dev elsewhere", "<tmp>/dev/null", TELVO_OK},
    };
    // Crosses 14 paths with both functions into 28 rows, named for example "record: relative".
    for (const char* function : {"record", "capture"}) {
        for (const auto& row : rows)
            QTest::addRow("%s: %s", function, row.name)
                << QString::fromLatin1(function) << row.path << row.result;
    }
}

void TelvoBitRatesTest::folderRefusals()
{
    QFETCH(QString, function);
    QFETCH(QByteArray, path);
    QFETCH(int, result);

    // A plain file where a folder must be made: even root cannot make it.
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    path.replace("<tmp>", QFile::encodeName(dir.path()));

    const bool record = function == QLatin1String("record");
    // Both functions take the same arguments, so one test body can check that they follow the same
    // rules.
    const auto call = [record](char* buffer, int size, int set) {
        return record ? Telvo_Client_RecordPath(buffer, size, set)
                      : Telvo_Client_SetCapturePath(buffer, size, set);
    };
    char before[256] = {};
    call(before, sizeof before, 0);
    QByteArray buffer = path;
    // The size passed on counts the terminator, so the "empty" row hands over one zero byte rather
    // than a size of 0.
    buffer.append('\0');
    QCOMPARE(call(buffer.data(), buffer.size(), 1), result);
    char after[256] = {};
    call(after, sizeof after, 0);
    if (result == TELVO_OK) {
        QCOMPARE(QByteArray(after), path);
        QVERIFY(QFileInfo(QFile::decodeName(path)).isDir());
        // The temporary folder is deleted on return, so the library is pointed back at the earlier
        // folder first.
        QByteArray restore(before);
        restore.append('\0');
        QCOMPARE(call(restore.data(), restore.size(), 1), int(TELVO_OK));
    } else {
        // A refused path must leave the folder in use as it was.
        QCOMPARE(QByteArray(after), QByteArray(before));
        // Nothing was made on the way.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("file")});
    }
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TelvoBitRatesTest)
#include "tst_telvobitrates.moc"
