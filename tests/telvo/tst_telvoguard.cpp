// The library against devices and callers that do not behave: connections
// that stop showing whole frames, records of the wrong size, input that must
// be refused, device times no clock holds, the last administrator's rights,
// and the modes of the files it creates. Devices are a real emulator whose
// faults are scripted through its control interface.
#include "TelvoTestHelpers.h"
#include "telvo/wire/WireMessages.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QTcpSocket>
#include <QtTest>

#include <climits>
#include <sys/stat.h>

namespace {

using namespace kova::wire;

// A client of the device protocol written from PROTOCOL.md alone, to ask the
// emulator what the library itself refuses to send.
class RawDeviceClient
{
public:
    // Runs the login exchange: the device opens with a nonce, the client answers with a digest
    // over it, and the device returns a result. False covers a failed connection, an undecodable
    // message and a refused login alike.
    bool login(const QString& address, quint16 port, const QString& user, const QString& password)
    {
        m_socket.connectToHost(address, port);
        if (!m_socket.waitForConnected(5000))
            return false;
        FrameView hello;
        Hello h;
        if (!nextFrame(hello) || hello.type != uint16_t(MessageType::Hello) ||
            !decode(hello.payload, hello.size, h))
            return false;
        // The salt contains the user name, so equal passwords of two users give different keys.
        // Rounds, salt and length must match the device's own or each login fails.
        const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(
            QCryptographicHash::Sha256, password.toUtf8(),
            QByteArray("telvo-device:") + user.toUtf8(), 10000, 32);
        const QByteArray nonce(reinterpret_cast<const char*>(h.nonce.data()), int(h.nonce.size()));
        // The nonce is part of the signed text, so the digest holds for this connection only, and
        // the password itself is not sent.
        const QByteArray digest = QMessageAuthenticationCode::hash(nonce + user.toUtf8(), key,
                                                                   QCryptographicHash::Sha256);
        LoginRequest req;
        req.user = user.toStdString();
        std::copy(digest.begin(), digest.end(), req.digest.begin());
        // Uses ID 1, the starting value of m_requestId; resultOf() counts up before sending, so
        // its first request has ID 2.
        send(MessageType::LoginRequest, 1, encode(req));
        FrameView answer;
        LoginResponse resp;
        return nextFrame(answer) && decode(answer.payload, answer.size, resp) &&
               resp.result == ResultOk;
    }

    // From now on nothing more is read from the device (the socket's buffer
    // takes one byte): the device's sending backs up.
    void stopReading() { m_socket.setReadBufferSize(1); }

    // The result of a request answered by a bare result; INT_MIN without one.
    int resultOf(MessageType type, const std::vector<uint8_t>& payload)
    {
        send(type, ++m_requestId, payload);
        FrameView answer;
        // Frames with other request IDs, such as video already on its way, are skipped until the
        // answer turns up or nextFrame() gives up.
        while (nextFrame(answer)) {
            ResultResponse r;
            if (answer.requestId == m_requestId && decode(answer.payload, answer.size, r))
                return r.result;
        }
        return INT_MIN;
    }

private:
    // Flushes at once because the test calls this client without returning to an event loop.
    void send(MessageType type, uint32_t requestId, const std::vector<uint8_t>& payload)
    {
        const std::vector<uint8_t> frame = encodeFrame(type, requestId, payload);
        m_socket.write(reinterpret_cast<const char*>(frame.data()), qint64(frame.size()));
        m_socket.flush();
    }

    // Asks the decoder before the socket, so two frames that came in one read are returned by two
    // calls without waiting. Ends with false on a decoding error or after five seconds without new
    // data.
    bool nextFrame(FrameView& frame)
    {
        for (;;) {
            const FrameDecoder::Status s = m_decoder.next(frame);
            if (s == FrameDecoder::Status::Frame)
                return true;
            if (s == FrameDecoder::Status::Error || !m_socket.waitForReadyRead(5000))
                return false;
            const QByteArray data = m_socket.readAll();
            m_decoder.feed(reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()));
        }
    }

    QTcpSocket m_socket;
    // Keeps bytes left over between calls, since a read may end in the middle of a frame.
    FrameDecoder m_decoder;
    uint32_t m_requestId = 1;
};

// An unknown device counts as offline, because the call then gives no positive result.
bool isOnline(long device)
{
    Telvo_DeviceInfoRecord record = {};
    return Telvo_Client_GetDeviceInfo(device, &record) > 0 && record.onlineState == 1;
}

// The mask drops the file type and keeps the permission bits together with set-user-ID,
// set-group-ID and sticky. A failed stat gives 0, which matches none of the expected modes.
mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

// One library session and two logged-in devices serve all tests here, so each test has to leave
// accounts and connections usable for the next. Faults are scripted through the emulator's control
// interface, and their effect is read from the recorded events or from the library's counters.
// Tests that need device 0 wait for it to be online first, since an earlier row may have cut its
// connection.
class TelvoGuardTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storesArePrivate_data();
    void storesArePrivate();
    void stalledConnectionGoesOfflineAndReconnects_data();
    void stalledConnectionGoesOfflineAndReconnects();
    void recordOfWrongSizeIsRefused_data();
    void recordOfWrongSizeIsRefused();
    void userNamesAreRefused_data();
    void userNamesAreRefused();
    void deviceKeysAreRefused_data();
    void deviceKeysAreRefused();
    void loginModesAreRefused_data();
    void loginModesAreRefused();
    void lastAdministratorKeepsRights();
    void deviceTimesOutsideClockAreRefused_data();
    void deviceTimesOutsideClockAreRefused();
    void emulatorControlRefusesWhatItDoesNotKnow_data();
    void emulatorControlRefusesWhatItDoesNotKnow();
    void scriptedLoginAnswerIsDelayedOrMalformed();
    void clientThatDoesNotReadLosesVideoNotTheConnection();

private:
    DevsimProcess m_sim{DevsimOptions(2, 1)};
    std::unique_ptr<TelvoTestEnvironment> m_env;
    QString m_dataDir;
    TelvoEventRecorder m_events;
    // m_a is emulator device 0, which takes the stream faults and odd records; m_b is device 1,
    // used for the login, time and video tests.
    long m_a = 0;
    long m_b = 0;
};

void TelvoGuardTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim, 3000);
    // A data folder the library has to create itself.
    m_dataDir = m_env->dataDir() + QStringLiteral("/new/Telvo");
    // Has to be set before Init, and replaces the folder of the environment object. Neither "new"
    // nor "Telvo" exists yet, so the library creates both levels.
    qputenv("TELVO_DATA_DIR", QFile::encodeName(m_dataDir));
    QCOMPARE(Telvo_Client_Init(0, &TelvoEventRecorder::callback, &m_events), int(TELVO_OK));
    // Accounts are managed by a logged-in administrator.
    QCOMPARE(Telvo_Client_UserLogin("admin", "", 0), int(TELVO_OK));
    m_a = addDevice(m_sim, 0);
    m_b = addDevice(m_sim, 1);
    QVERIFY(m_a > 0 && m_b > 0);
    QVERIFY(m_events.waitFor(loginState(m_a, TELVO_LOGIN_OK)));
    QVERIFY(m_events.waitFor(loginState(m_b, TELVO_LOGIN_OK)));
}

void TelvoGuardTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void TelvoGuardTest::storesArePrivate_data()
{
    QTest::addColumn<QString>("file");
    // Octal: 0700 and 0600 give access to the owner and to nobody else.
    QTest::addColumn<int>("mode");
    QTest::newRow("data folder") << QString() << 0700;
    QTest::newRow("devices and their login keys") << "TelvoDevices.db" << 0600;
    QTest::newRow("client users") << "TelvoUsers.db" << 0600;
    QTest::newRow("operation log") << "TelvoLog.db" << 0600;
    QTest::newRow("local settings") << "TelvoLocal.db" << 0600;
    QTest::newRow("picture index") << "TelvoPictures.db" << 0600;
}

void TelvoGuardTest::storesArePrivate()
{
    QFETCH(QString, file);
    QFETCH(int, mode);
    // An empty file name stands for the data folder itself.
    const QString path = file.isEmpty() ? m_dataDir : m_dataDir + QLatin1Char('/') + file;
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // Compares the whole mode, so a missing bit fails as well as one too many.
    QCOMPARE(int(modeOf(path)), mode);
}

void TelvoGuardTest::stalledConnectionGoesOfflineAndReconnects_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("silent") << "silent";
    QTest::newRow("one byte per second") << "drip";
    QTest::newRow("half a frame, then silence") << "half-frame";
    QTest::newRow("keep-alive answers withheld") << "no-pong";
}

// Each row breaks the stream in another way, but the outcome must be the same: offline by timeout,
// then a new login, with the other device left alone.
void TelvoGuardTest::stalledConnectionGoesOfflineAndReconnects()
{
    QFETCH(QString, fault);
    QVERIFY(QTest::qWaitFor([this] { return isOnline(m_a); }, 30000));
    // Drops the earlier login events, so the login awaited below has to be a new one.
    m_events.clear();
    QVERIFY(m_sim.control().streamFault(0, fault));
    // Keep-alive deadline 3.5 s (PROTOCOL.md), with room for a loaded machine.
    TelvoEvent lost;
    QVERIFY(m_events.waitFor(offline(m_a), 8000, &lost));
    // The reason matters too: the library must have given up on the connection by its deadline,
    // not seen it closed.
    QCOMPARE(lost.value, int(TELVO_LOGIN_TIMEOUT));
    // A new connection behaves again.
    QVERIFY(m_events.waitFor(loginState(m_a, TELVO_LOGIN_OK), 30000));
    // One stalled connection must not take the other device offline.
    QCOMPARE(m_events.count(offline(m_b)), 0);
}

void TelvoGuardTest::recordOfWrongSizeIsRefused_data()
{
    QTest::addColumn<int>("lengthDelta");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exact size: the record") << 0 << true;
    QTest::newRow("one byte more") << 1 << false;
    QTest::newRow("one byte less") << -1 << false;
    QTest::newRow("ten bytes more") << 10 << false;
    // The record is 264 bytes long, so this delta leaves nothing.
    QTest::newRow("empty") << -264 << false;
    QTest::newRow("a megabyte more") << 1000000 << false;
}

// Scripts the length of the next answer and asks for that record. A wrong length must give an
// answer without data, an error event and one more count in the guard statistics.
void TelvoGuardTest::recordOfWrongSizeIsRefused()
{
    QFETCH(int, lengthDelta);
    QFETCH(bool, accepted);
    QVERIFY(QTest::qWaitFor([this] { return isOnline(m_a); }, 30000));
    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("config-get");
    // The same type number as in the request below, so the scripted length meets that answer.
    answer.type = 3;
    answer.lengthDelta = lengthDelta;
    QVERIFY(m_sim.control().script(0, answer));
    Telvo_DebugGuardStats before = {};
    // The counter runs on through all rows, so it is read before and after and only the difference
    // is judged.
    QCOMPARE(Telvo_Debug_GetGuardStats(&before), 1);
    m_events.clear();
    Telvo_Client_GetDeviceConfig(m_a, 0, 3, nullptr, 0, -1);
    TelvoEvent e;
    QVERIFY(
        m_events.waitFor(configAnswer(m_a, ConfigEvent::Record, ConfigType::NetDAS), 10000, &e));
    Telvo_DebugGuardStats after = {};
    Telvo_Debug_GetGuardStats(&after);
    if (accepted) {
        QCOMPARE(e.extra, int(TELVO_OK));
        QCOMPARE(e.data.size(), 264);
        QCOMPARE(after.wrongSizeRecords, before.wrongSizeRecords);
    } else {
        QVERIFY2(e.extra <= 0, qPrintable(QString::number(e.extra)));
        // No part of a record of the wrong size is handed to the caller.
        QVERIFY(e.data.isEmpty());
        QVERIFY(m_events.waitFor(configError(m_a, ConfigType::NetDAS, 0), 5000));
        QCOMPARE(after.wrongSizeRecords, before.wrongSizeRecords + 1);
    }
}

void TelvoGuardTest::userNamesAreRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain name") << QByteArray("operator") << true;
    QTest::newRow("non-ASCII UTF-8") << QByteArray("J\xc3\xbcrgen") << true;
    QTest::newRow("..") << QByteArray("..") << false;
    QTest::newRow(".") << QByteArray(".") << false;
    QTest::newRow("/") << QByteArray("/") << false;
    QTest::newRow("containing /") << QByteArray("a/../b") << false;
    QTest::newRow("containing backslash") << QByteArray("a\\b") << false;
    QTest::newRow("tab") << QByteArray("a\tb") << false;
    QTest::newRow("newline") << QByteArray("a\nb") << false;
    QTest::newRow("escape") << QByteArray("a\x1b[31m") << false;
    QTest::newRow("invalid UTF-8") << QByteArray("a\xff\xfe") << false;
    // C0 AF is the forbidden two-byte spelling of 2F, the slash. A lax decoder would turn it into
    // the very character refused above.
    QTest::newRow("overlong UTF-8 slash") << QByteArray("a\xc0\xaf") << false;
    // C3 announces a second byte that never comes.
    QTest::newRow("cut UTF-8") << QByteArray("a\xc3") << false;
}

// Tries each name by both ways in, adding and renaming. Accounts made here are removed again, so
// that the next row can use the same names.
void TelvoGuardTest::userNamesAreRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, accepted);
    const int added = Telvo_Client_AddUser(name.constData(), "pw", 1);
    if (accepted) {
        QVERIFY(added > 0);
        QCOMPARE(Telvo_Client_RemoveUser(name.constData()), int(TELVO_OK));
        return;
    }
    QCOMPARE(added, int(TELVO_ERR_INVALID_PARAM));
    // Neither can an existing user be renamed to it.
    QVERIFY(Telvo_Client_AddUser("renamed-later", "pw", 1) > 0);
    QCOMPARE(Telvo_Client_EditUser("renamed-later", name.constData(), nullptr, 1),
             int(TELVO_ERR_INVALID_PARAM));
    // Removing the account under its old name works only if the refused rename left it alone.
    QCOMPARE(Telvo_Client_RemoveUser("renamed-later"), int(TELVO_OK));
}

void TelvoGuardTest::deviceKeysAreRefused_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::newRow("port 99999") << QByteArray("127.0.0.1:99999");
    QTest::newRow("port -1") << QByteArray("127.0.0.1:-1");
    QTest::newRow("port 0") << QByteArray("127.0.0.1:0");
    QTest::newRow("empty port") << QByteArray("127.0.0.1:");
    QTest::newRow("port with text") << QByteArray("127.0.0.1:80x");
    QTest::newRow("no address before the port") << QByteArray(":99999");
    // No port here: the address itself is wrong, as 300 doesn't fit in one part of an IPv4
    // address.
    QTest::newRow("300.1.1.1") << QByteArray("300.1.1.1");
    QTest::newRow("300.1.1.1 with port") << QByteArray("300.1.1.1:34567");
    QTest::newRow("control character") << QByteArray("SERIAL\n1");
    QTest::newRow("invalid UTF-8") << QByteArray("SERIAL\xff");
}

void TelvoGuardTest::deviceKeysAreRefused()
{
    QFETCH(QByteArray, key);
    QCOMPARE(Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0),
             int(TELVO_ERR_INVALID_PARAM));
    Telvo_DeviceInfoRecord record = {};
    // A refused key must not have left an entry behind.
    QVERIFY(Telvo_Client_GetDeviceByID(key.constData(), &record) <= 0);
}

void TelvoGuardTest::loginModesAreRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("result");
    QTest::newRow("0 logs in") << 0 << int(TELVO_OK);
    QTest::newRow("1 checks the password") << 1 << int(TELVO_OK);
    QTest::newRow("2") << 2 << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("-1") << -1 << int(TELVO_ERR_INVALID_PARAM);
    QTest::newRow("INT_MAX") << INT_MAX << int(TELVO_ERR_INVALID_PARAM);
}

// All rows use correct credentials, so the mode alone decides the result.
void TelvoGuardTest::loginModesAreRefused()
{
    QFETCH(int, mode);
    QFETCH(int, result);
    QCOMPARE(Telvo_Client_UserLogin("admin", "", mode), result);
}

// At least one account has to keep all rights. The test tries to break this with one administrator
// and then with two, and puts admin back at the end because later tests share the session.
void TelvoGuardTest::lastAdministratorKeepsRights()
{
    // Sets one bit for each right: with four rights it would be 16 - 1 = 15.
    constexpr int kAll = (1 << TELVO_RIGHT_COUNT) - 1;
    QCOMPARE(Telvo_Client_EditUser("admin", "", nullptr, 0), int(TELVO_ERR_INVALID_PARAM));
    // Lacking only the lowest bit is already too little for the last administrator.
    QCOMPARE(Telvo_Client_EditUser("admin", "", nullptr, kAll & ~1), int(TELVO_ERR_INVALID_PARAM));
    Telvo_UserInfo admin = {};
    QCOMPARE(Telvo_Client_GetUserInfoByName("admin", &admin), int(TELVO_OK));
    // Neither refused edit has changed the stored rights.
    QCOMPARE(admin.rightMask, kAll);

    // With a second administrator, either may give up the rights, not both.
    QVERIFY(Telvo_Client_AddUser("second-admin", "pw", kAll) > 0);
    // Allowed because second-admin still has all rights; the next line fails because admin no
    // longer does. The empty new name leaves the account's name as it is.
    QCOMPARE(Telvo_Client_EditUser("admin", "", nullptr, 1), int(TELVO_OK));
    QCOMPARE(Telvo_Client_EditUser("second-admin", "", nullptr, 1), int(TELVO_ERR_INVALID_PARAM));
    // Comes before the removal, so that second-admin is no longer the last administrator when it
    // goes.
    QCOMPARE(Telvo_Client_EditUser("admin", "", nullptr, kAll), int(TELVO_OK));
    QCOMPARE(Telvo_Client_RemoveUser("second-admin"), int(TELVO_OK));
}

void TelvoGuardTest::deviceTimesOutsideClockAreRefused_data()
{
    QTest::addColumn<qint64>("time");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1970-01-01 00:00:01") << qint64(1) << true;
    QTest::newRow("2024") << qint64(1717000000) << true;
    // The largest value of an unsigned 32-bit count of seconds, 4294967295.
    QTest::newRow("2106-02-07, last second") << qint64(UINT32_MAX) << true;
    // The cast comes before the addition, so the sum is made in 64 bits and gives 4294967296
    // instead of wrapping to 0.
    QTest::newRow("one second later") << qint64(UINT32_MAX) + 1 << false;
    QTest::newRow("before 1970") << qint64(-1) << false;
    QTest::newRow("INT64_MIN") << qint64(INT64_MIN) << false;
    QTest::newRow("INT64_MAX") << qint64(INT64_MAX) << false;
}

// Sends each time twice, through the library and through the raw client, because the library's own
// refusal would keep a bad time from ever reaching the emulator.
void TelvoGuardTest::deviceTimesOutsideClockAreRefused()
{
    QFETCH(qint64, time);
    QFETCH(bool, accepted);
    QCOMPARE(Telvo_Client_SetDeviceTime(m_b, time),
             accepted ? int(TELVO_OK) : int(TELVO_ERR_INVALID_PARAM));
    // The emulator refuses what the library would not send.
    RawDeviceClient raw;
    QVERIFY(raw.login(m_sim.address(1), m_sim.port(), QStringLiteral("admin"), QString()));
    SetTimeRequest req;
    req.time = time;
    QCOMPARE(raw.resultOf(MessageType::SetTimeRequest, encode(req)),
             accepted ? int(ResultOk) : int(ResultInvalidParam));
    // ... and its next alarm still carries a time.
    m_events.clear();
    QVERIFY(m_sim.control().raiseAlarm(1, 2, 0, 0));
    QVERIFY(m_events.waitFor(
        [](const TelvoEvent& e) { return e.type == int(telvo::EventType::Alarm); }, 10000));
}

void TelvoGuardTest::emulatorControlRefusesWhatItDoesNotKnow_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("empty line") << QByteArray("");
    QTest::newRow("blank line") << QByteArray("   ");
    QTest::newRow("unknown fault kind")
        << QByteArray(R"({"cmd":"stream-fault","device":0,"fault":"melt"})");
    QTest::newRow("fault kind missing") << QByteArray(R"({"cmd":"stream-fault","device":0})");
}

void TelvoGuardTest::emulatorControlRefusesWhatItDoesNotKnow()
{
    QFETCH(QByteArray, line);
    // Sends the line as it stands, which allows lines that are not JSON at all.
    const QJsonObject o = m_sim.control().callLine(line);
    // The default is true, so an answer without the "ok" field fails here and doesn't pass as a
    // refusal.
    QCOMPARE(o.value("ok").toBool(true), false);
    QVERIFY(!o.value("error").toString().isEmpty());
    // These two texts mean that the control connection failed. Ruling them out shows that the
    // emulator read the line and refused it.
    QVERIFY(!o.value("error").toString().startsWith(QLatin1String("control not reachable")));
    QVERIFY(!o.value("error").toString().startsWith(QLatin1String("no answer")));
}

void TelvoGuardTest::scriptedLoginAnswerIsDelayedOrMalformed()
{
    // Delayed: the login completes, late.
    devsim::ScriptedAnswer delayed;
    delayed.op = QStringLiteral("login");
    delayed.delayMs = 1500;
    QVERIFY(m_sim.control().script(1, delayed));
    m_events.clear();
    // Cutting the connection makes the library log in again, and that login meets the scripted
    // answer.
    QVERIFY(m_sim.control().dropConnections(1));
    QVERIFY(m_events.waitFor(offline(m_b), 10000));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(m_events.waitFor(loginState(m_b, TELVO_LOGIN_OK), 30000));
    // The clock starts when the test sees the device offline, and the new login may have begun by
    // then, so 100 ms of the 1500 are given away.
    QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));

    // Malformed: the library drops that connection and logs in on the next.
    devsim::ScriptedAnswer malformed;
    malformed.op = QStringLiteral("login");
    malformed.malformed = true;
    QVERIFY(m_sim.control().script(1, malformed));
    m_events.clear();
    QVERIFY(m_sim.control().dropConnections(1));
    QVERIFY(m_events.waitFor(offline(m_b), 10000));
    QVERIFY(m_events.waitFor(loginState(m_b, TELVO_LOGIN_OK), 30000));
    QVERIFY(m_sim.control().requestCount(1, QStringLiteral("login")) >= 2);
}

// Opens a stream on a raw connection and then stops reading. The device has to drop frames for
// this client while the stream stays open and its other client is still served.
void TelvoGuardTest::clientThatDoesNotReadLosesVideoNotTheConnection()
{
    RawDeviceClient raw;
    QVERIFY(raw.login(m_sim.address(1), m_sim.port(), QStringLiteral("admin"), QString()));
    StreamStartRequest start;
    start.channel = 0;
    start.stream = 0;
    // A number chosen by the client; the lambda below finds the stream in the emulator's list by
    // it.
    start.streamId = 7;
    QCOMPARE(raw.resultOf(MessageType::StreamStartRequest, encode(start)), int(ResultOk));
    // Comes after the stream's start has been answered, since resultOf() could not read a result
    // any more.
    raw.stopReading();
    // Frames of 1.9 MB fill every buffer between the two at once.
    QVERIFY(m_sim.control().streamFault(1, QStringLiteral("huge"), 40));
    // Returns -1 when the stream is no longer listed, so a closed stream can't be mistaken for one
    // that dropped frames.
    const auto droppedFrames = [this] {
        for (const QJsonValue& v : m_sim.control().streams(1)) {
            if (v.toObject().value("id").toInt() == 7)
                return v.toObject().value("framesDropped").toInt();
        }
        return -1;
    };
    QVERIFY2(QTest::qWaitFor([&] { return droppedFrames() > 25; }, 30000),
             qPrintable(QString::number(droppedFrames())));
    // The stream (and its connection) is still there, and the device serves
    // its other clients.
    QVERIFY(droppedFrames() > 0);
    QVERIFY(isOnline(m_b));
    m_events.clear();
    // Being listed as online could be out of date, so a full request and its answer show that the
    // device still serves the library.
    Telvo_Client_GetDeviceConfig(m_b, 0, 3, nullptr, 0, -1);
    TelvoEvent e;
    QVERIFY(
        m_events.waitFor(configAnswer(m_b, ConfigEvent::Record, ConfigType::NetDAS), 10000, &e));
    QCOMPARE(e.extra, int(TELVO_OK));
}

QTEST_GUILESS_MAIN(TelvoGuardTest)
#include "tst_telvoguard.moc"
