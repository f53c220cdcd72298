/*
 * Runs a set of emulated devices in one process and gives tests a control channel to steer and
 * inspect them. start() settles the identities, creates and opens the devices, then opens the
 * shared LAN search socket and the control port, and starts the timers last. From then on one
 * media timer drives all devices from one clock, and search datagrams are answered for each device
 * in turn. A control command is tried first as a data command, whose reply can be finished outside
 * this thread, and then as a plain JSON command passed through the store, device and media
 * handlers until one returns something.
 */
#include "Emulator.h"

#include <limits>

#include "telvo/wire/DeviceLogMessages.h"
#include "telvo/wire/WireMessages.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QSaveFile>

namespace devsim {

using namespace kova::wire;

namespace {

// Each pass adds one digit: the numbers 10 and 3 give "A3". Used for the serials of new devices.
QString randomHex(int digits)
{
    QString s;
    for (int i = 0; i < digits; ++i)
        s += QString::number(QRandomGenerator::global()->bounded(16), 16).toUpper();
    return s;
}

QString randomMac()
{
    // Locally administered, unicast.
    QStringList parts{QStringLiteral("02")};
    // Five random bytes follow the fixed first one, each padded to two digits, so 10 is written 0A
    // and the text keeps its length.
    for (int i = 0; i < 5; ++i)
        parts << QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(256), 2, 16,
                                          QChar('0'));
    return parts.join(':').toUpper();
}

// The result is not empty, which matters to the control handlers: they return an empty object for
// "not my command", so a failure counts as handled.
QJsonObject failure(const QString& error)
{
    return QJsonObject{{"ok", false}, {"error", error}};
}

// The last second a recording of the store may reach (2106, an unsigned 32-bit clock).
constexpr qint64 kLatestSeedTime = 0xFFFFFFFFll;

// Covers the faults that are applied to frames of a stream. Connection faults and "foreign-end"
// are picked out by mediaControl before it asks here.
bool isStreamFault(const QString& kind)
{
    static const QStringList kinds{"truncate",  "bitflip", "garbage", "huge",    "oversized",
                                   "malformed", "drop",    "stall",   "foreign", "time"};
    return kinds.contains(kind);
}

// Faults of the connections themselves; None for any other text.
LivenessFault livenessFault(const QString& kind)
{
    if (kind == QLatin1String("silent"))
        return LivenessFault::Silent;
    if (kind == QLatin1String("drip"))
        return LivenessFault::Drip;
    if (kind == QLatin1String("half-frame"))
        return LivenessFault::HalfFrame;
    if (kind == QLatin1String("no-pong"))
        return LivenessFault::NoPong;
    return LivenessFault::None;
}

} // namespace

// Only connects the signals. Nothing is bound and no timer runs until start(), so a new object can
// still be given up without side effects on the network.
Emulator::Emulator(const Options& options, QObject* parent) : QObject(parent), m_options(options)
{
    connect(&m_search, &QUdpSocket::readyRead, this, &Emulator::onSearchDatagrams);
    connect(&m_alarmTimer, &QTimer::timeout, this, &Emulator::onAlarmTick);
    connect(&m_mediaTimer, &QTimer::timeout, this, &Emulator::onMediaTick);
    // The media tick comes every 10 ms, too short a period for Qt's default coarse timer.
    m_mediaTimer.setTimerType(Qt::PreciseTimer);
}

// The devices are children of this object and are deleted by the QObject base after this body has
// run, so the wait takes place while they still exist.
Emulator::~Emulator()
{
    // Clip encodings report to their device: let them end first.
    ClipLibrary::waitForEncoders();
}

// Saved entries are matched to devices by their position in the array. A device beyond the saved
// list gets new random values, and the result is written back at once.
QList<DeviceIdentityData> Emulator::loadOrCreateIdentities()
{
    // Identities (serial, MAC, name) are kept in the state folder: a
    // restarted emulator serves the same devices.
    QJsonArray saved;
    // Without a state folder nothing is read or saved, and each run makes up new devices.
    const QString file = m_options.stateDir.isEmpty()
                             ? QString()
                             : m_options.stateDir + QStringLiteral("/devices.json");
    if (!file.isEmpty()) {
        QFile f(file);
        // A missing or unreadable file leaves the array empty, which has the same effect as a
        // first run.
        if (f.open(QIODevice::ReadOnly))
            saved = QJsonDocument::fromJson(f.readAll()).array();
    }
    // The address is taken as a number so that devices can be counted up from it: if the first
    // ends in .10, the third ends in .12.
    const quint32 base = QHostAddress(m_options.firstAddress).toIPv4Address();
    QList<DeviceIdentityData> out;
    for (int i = 0; i < m_options.devices; ++i) {
        DeviceIdentityData d;
        const QJsonObject o = i < saved.size() ? saved.at(i).toObject() : QJsonObject();
        // Each field falls back on its own, so an entry that lacks only its MAC still keeps its
        // serial, and with it the device's folder.
        d.serial = o.value("serial").toString(randomHex(16));
        d.mac = o.value("mac").toString(randomMac());
        d.name =
            o.value("name").toString(QStringLiteral("DevSim-%1").arg(i + 1, 2, 10, QChar('0')));
        d.ip = QHostAddress(base + static_cast<quint32>(i)).toString();
        // A device given a new address keeps it over a restart.
        const QHostAddress savedIp(o.value("ip").toString());
        if (savedIp.protocol() == QAbstractSocket::IPv4Protocol && savedIp.isLoopback()) {
            d.ip = savedIp.toString();
            // Mask and gateway are taken over only together with the saved address, as the three
            // belong to one setting.
            d.mask = o.value("mask").toString(d.mask);
            d.gateway = o.value("gateway").toString(d.gateway);
        }
        d.port = m_options.port;
        // Profiles go by position too, and devices past the end of the list get the standard one.
        // Nothing of the profile is saved, so channel and alarm counts follow the options on each
        // start.
        const DeviceProfile profile = i < m_options.profiles.size()
                                          ? m_options.profiles.at(i)
                                          : DeviceProfile::standard(m_options.channels);
        d.channels = profile.channels();
        d.kind = profile.kind;
        d.localChannels = profile.localChannels;
        d.ipChannels = profile.ipChannels;
        d.alarmInputs = profile.alarmInputs;
        d.alarmOutputs = profile.alarmOutputs;
        d.channelNameLimit = profile.channelNameLimit;
        out << d;
    }
    writeIdentities(out);
    return out;
}

// Stops at the first step that fails, leaves the reason in m_error and returns false. Devices set
// up before that stay in m_devices, owned by this object.
bool Emulator::start()
{
    const QHostAddress first(m_options.firstAddress);
    // Has to come before the identities are loaded, because the device addresses are computed from
    // the IPv4 number of this one.
    if (first.protocol() != QAbstractSocket::IPv4Protocol) {
        m_error = QStringLiteral("--address must be an IPv4 address");
        return false;
    }
    const QList<DeviceIdentityData> identities = loadOrCreateIdentities();
    for (const DeviceIdentityData& d : identities) {
        // The folder is named after the serial, not the position, so a device's data stays with
        // its identity.
        const QString folder = m_options.stateDir.isEmpty()
                                   ? QString()
                                   : m_options.stateDir + QLatin1Char('/') + d.serial;
        // A clip folder from the options is shared by all devices; otherwise each keeps its clips
        // in its own folder, or has no clip folder if no state is kept.
        const QString clips = !m_options.clipFolder.isEmpty() ? m_options.clipFolder
                              : folder.isEmpty()              ? QString()
                                                              : folder + QStringLiteral("/clips");
        // The current size of m_devices serves as the new device's index, and once more below for
        // its expected address. Both hold only because the device is appended at the end of the
        // loop.
        auto* device = new EmulatedDevice(m_devices.size(), d, m_options.user, m_options.password,
                                          folder, clips, this);
        // Without sizes in the options the device keeps the disks it was created with.
        if (!m_options.diskSizesMb.isEmpty())
            device->disks().reset(m_options.diskSizesMb);
        connect(device, &EmulatedDevice::addressChanged, this, &Emulator::saveIdentities);
        // A device counts as moved when its address differs from the first address plus its index.
        // For an unmoved one a failed listen() ends the start.
        const bool moved =
            d.ip !=
            QHostAddress(first.toIPv4Address() + static_cast<quint32>(m_devices.size())).toString();
        // A moved device that cannot listen where it was moved to stays
        // unreachable, as it was.
        if (!device->listen() && !moved) {
            m_error = QStringLiteral("cannot listen on %1:%2: %3")
                          .arg(d.ip)
                          .arg(d.port)
                          .arg(device->errorString());
            return false;
        }
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // One reading of the clock serves both calls, so the loaded past and the running recording
        // refer to the same second.
        device->recordings().load(m_options.recordDays, now);
        // A device with days of recordings goes on recording while it runs.
        if (m_options.recordDays > 0)
            device->recordings().startRecording(now);
        m_devices << device;
    }
    // The sharing flags let another program on this host use the search port at the same time.
    if (!m_search.bind(QHostAddress(m_options.searchAddress),
                       static_cast<quint16>(m_options.searchPort),
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        m_error = QStringLiteral("cannot bind the LAN search port %1: %2")
                      .arg(m_options.searchPort)
                      .arg(m_search.errorString());
        return false;
    }
    if (!m_control.listen(QHostAddress(m_options.controlAddress),
                          static_cast<quint16>(m_options.controlPort))) {
        m_error = QStringLiteral("cannot open the control port: %1").arg(m_control.errorString());
        return false;
    }
    if (m_options.alarmIntervalSec > 0)
        m_alarmTimer.start(m_options.alarmIntervalSec * 1000);
    // The clock must run before the timer, since onMediaTick reads it on its first call. Both
    // start last, when the devices and the control port are open.
    m_mediaClock.start();
    m_mediaTimer.start(10);
    return true;
}

// Runs whenever a device reports a changed address. It collects the identities of all devices, not
// just the changed one, because the file is a single array in which the position tells the device.
void Emulator::saveIdentities()
{
    QList<DeviceIdentityData> identities;
    for (EmulatedDevice* device : m_devices)
        identities << device->identity();
    writeIdentities(identities);
}

// Saves only what has to survive a restart. Port and profile are left out, since the options
// supply them each time.
void Emulator::writeIdentities(const QList<DeviceIdentityData>& identities) const
{
    if (m_options.stateDir.isEmpty())
        return;
    QJsonArray toSave;
    for (const DeviceIdentityData& d : identities)
        toSave.append(QJsonObject{{"serial", d.serial},
                                  {"mac", d.mac},
                                  {"name", d.name},
                                  {"ip", d.ip},
                                  {"mask", d.mask},
                                  {"gateway", d.gateway}});
    QDir().mkpath(m_options.stateDir);
    // QSaveFile writes to a temporary file and puts it in place on commit, so an interrupted write
    // leaves the previous identities intact.
    QSaveFile f(m_options.stateDir + QStringLiteral("/devices.json"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(toSave).toJson());
        f.commit();
    }
}

// The search and control ports are read from the sockets, not from the options, so with port 0 the
// report shows the number the system picked.
QStringList Emulator::listeningReport() const
{
    QStringList lines;
    for (EmulatedDevice* d : m_devices) {
        const DeviceIdentityData& id = d->identity();
        lines << QStringLiteral("device %1 serial %2 mac %3 name %4 listening on %5:%6")
                     .arg(d->index())
                     .arg(id.serial, id.mac, id.name, id.ip)
                     .arg(id.port);
    }
    lines << QStringLiteral("LAN search on %1:%2")
                 .arg(m_options.searchAddress)
                 .arg(m_search.localPort());
    lines << QStringLiteral("control on %1:%2")
                 .arg(m_options.controlAddress)
                 .arg(m_control.serverPort());
    return lines;
}

// Empties the socket on each signal, since several datagrams may be waiting when it arrives.
// Whatever does not decode is dropped without an answer.
void Emulator::onSearchDatagrams()
{
    while (m_search.hasPendingDatagrams()) {
        // Datagrams are cut at 4096 bytes; the decoder then judges what is left.
        const QNetworkDatagram dg = m_search.receiveDatagram(4096);
        const QByteArray data = dg.data();
        FrameView frame;
        std::string error;
        SearchRequest req;
        if (!decodeDatagram(reinterpret_cast<const uint8_t*>(data.constData()),
                            static_cast<size_t>(data.size()), frame, error))
            continue;
        const QHostAddress sender = dg.senderAddress();
        const quint16 senderPort = static_cast<quint16>(dg.senderPort());
        // Address messages get the first look, and a frame taken there goes no further. The
        // replies go back through the callback, which holds its own copies of the sender's address
        // and port.
        if (m_addresses.handle(frame, [this, sender, senderPort](const std::vector<uint8_t>& out) {
                m_search.writeDatagram(reinterpret_cast<const char*>(out.data()),
                                       static_cast<qint64>(out.size()), sender, senderPort);
            }))
            continue;
        if (frame.type != static_cast<uint16_t>(MessageType::SearchRequest) ||
            !decode(frame.payload, frame.size, req))
            continue;
        // One answer per device, as separate devices on a LAN would give.
        for (EmulatedDevice* d : m_devices) {
            SearchResponse resp;
            // The asker's id is sent back so that it can tell which search an answer belongs to.
            resp.searchId = req.searchId;
            resp.identity = d->wireIdentity();
            const std::vector<uint8_t> out = frameOf(MessageType::SearchResponse, 0, resp);
            // All answers leave from the one shared search socket, so a client has to tell the
            // devices apart by the identity inside, not by the sender's address.
            m_search.writeDatagram(reinterpret_cast<const char*>(out.data()),
                                   static_cast<qint64>(out.size()), dg.senderAddress(),
                                   static_cast<quint16>(dg.senderPort()));
        }
    }
}

// Handles commands whose whole reply is JSON. Only "status" works without a device. The others go
// to storeControl, then to the commands below, then to mediaControl, and a name that none of them
// knows ends as a failure.
QJsonObject Emulator::control(const QJsonObject& request)
{
    const QString cmd = request.value("cmd").toString();
    if (cmd == QLatin1String("status"))
        return status();
    // A missing or non-numeric index becomes -1 and is refused like one past the end.
    const int index = request.value("device").toInt(-1);
    if (index < 0 || index >= m_devices.size())
        return failure(QStringLiteral("no device %1").arg(index));
    EmulatedDevice* device = m_devices.at(index);
    const QJsonObject stored = storeControl(cmd, device, request);
    if (!stored.isEmpty())
        return stored;
    if (cmd == QLatin1String("reboots"))
        return QJsonObject{{"ok", true}, {"count", device->rebootCount()}};
    if (cmd == QLatin1String("clock"))
        return QJsonObject{{"ok", true}, {"seconds", double(device->clockSeconds())}};
    if (cmd == QLatin1String("clear-requests")) {
        device->clearRequests();
        return QJsonObject{{"ok", true}};
    }
    if (cmd == QLatin1String("script")) {
        // The request object itself is the script; its fields describe the answer the device is to
        // give later.
        device->script(ScriptedAnswer::fromJson(request));
        return QJsonObject{{"ok", true}};
    }
    if (cmd == QLatin1String("alarm")) {
        device->raiseAlarm(request.value("kind").toInt(), request.value("channel").toInt(),
                           request.value("state").toInt());
        return QJsonObject{{"ok", true}};
    }
    if (cmd == QLatin1String("set-password")) {
        // A request without a user applies to the user name the emulator was started with.
        device->setLogin(request.value("user").toString(m_options.user),
                         request.value("password").toString());
        return QJsonObject{{"ok", true}};
    }
    if (cmd == QLatin1String("users")) {
        QJsonObject o = device->accounts().toJson();
        o["ok"] = true;
        return o;
    }
    if (cmd == QLatin1String("check-login")) {
        // "ok" says that the command ran and "login" whether the password fits, so a wrong
        // password gives ok true and login false.
        return QJsonObject{
            {"ok", true},
            {"login", device->accounts().checkPassword(request.value("user").toString(),
                                                       request.value("password").toString())}};
    }
    if (cmd == QLatin1String("set-address")) {
        // Moves the device from outside, as its owner would on the device itself.
        const QHostAddress ip(request.value("ip").toString());
        // Matches loadOrCreateIdentities, which takes back only a saved loopback address; a device
        // moved elsewhere would not be found there after a restart.
        if (ip.protocol() != QAbstractSocket::IPv4Protocol || !ip.isLoopback())
            return failure(QStringLiteral("set-address takes a loopback IPv4 address"));
        const bool listening = device->moveTo(ip.toString(), request.value("mask").toString(),
                                              request.value("gateway").toString(), 0);
        // The move and the listening are reported apart: "ok" can be true while the device is not
        // reachable at its new address.
        return QJsonObject{{"ok", true}, {"listening", listening}};
    }
    if (cmd == QLatin1String("drop")) {
        device->dropSessions();
        return QJsonObject{{"ok", true}};
    }
    const QJsonObject media = mediaControl(cmd, device, request);
    if (!media.isEmpty())
        return media;
    return failure(QStringLiteral("unknown command %1").arg(cmd));
}

// Read from the devices at the moment of the call, so a moved address, an upgraded firmware
// version and the current session counts show up here.
QJsonObject Emulator::status() const
{
    QJsonArray devices;
    for (EmulatedDevice* d : m_devices) {
        const DeviceIdentityData& id = d->identity();
        devices.append(QJsonObject{{"index", d->index()},
                                   {"serial", id.serial},
                                   {"mac", id.mac},
                                   {"name", id.name},
                                   {"address", id.ip},
                                   {"port", id.port},
                                   {"channels", id.channels},
                                   {"kind", id.kind},
                                   {"localChannels", id.localChannels},
                                   {"ipChannels", id.ipChannels},
                                   {"alarmInputs", id.alarmInputs},
                                   {"alarmOutputs", id.alarmOutputs},
                                   {"sessions", d->sessionCount()},
                                   {"loggedIn", d->loggedInCount()},
                                   {"firmware", d->firmwareVersion()}});
    }
    return QJsonObject{
        {"ok", true}, {"devices", devices}, {"searchPort", static_cast<int>(m_search.localPort())}};
}

// The commands on a device's stores: recordings, log and disks. Empty for another
// command.
QJsonObject Emulator::storeControl(const QString& cmd, EmulatedDevice* device,
                                   const QJsonObject& request)
{
    if (cmd == QLatin1String("recordings")) {
        // Without bounds the range runs from 0 to the largest 64-bit number and so takes in the
        // whole store.
        const qint64 from = request.value("from").toVariant().toLongLong();
        const qint64 to = request.contains("to") ? request.value("to").toVariant().toLongLong()
                                                 : std::numeric_limits<qint64>::max();
        // Goes through listedRecordings and not the store itself, so the sizes are those a
        // client's search would show.
        return QJsonObject{{"ok", true},
                           {"recordings", RecordingStore::toJson(device->listedRecordings(
                                              request.value("channel").toInt(-1), from, to))}};
    }
    if (cmd == QLatin1String("seed-recording")) {
        kova::wire::WireRecord r;
        r.channel = request.value("channel").toInt(-1);
        r.type = request.value("type").toInt(kova::wire::RecordRegular);
        r.begin = jsonInt64(request.value("begin"));
        r.end = jsonInt64(request.value("end"));
        // The store keeps what a recorder can record; a rogue device's records are
        // scripted answers of the record search instead.
        r.sizeKb = request.value("sizeKb").toInt(RecordingStore::kStreamSize);
        // Accepts times from 0 to 4294967295 and either a real size or the marker for a size
        // worked out from the stream. The store can still refuse the record, with the same
        // message.
        if (r.begin < 0 || r.end > kLatestSeedTime || r.sizeKb < RecordingStore::kStreamSize)
            return failure(QStringLiteral("bad recording"));
        if (!device->recordings().add(r))
            return failure(QStringLiteral("bad recording"));
        return QJsonObject{{"ok", true}};
    }
    if (cmd == QLatin1String("log-add")) {
        const int type = request.value("type").toInt();
        if (type < 1 || type > kova::wire::kMaxDeviceLogType)
            return failure(QStringLiteral("log type 1 to 7"));
        kova::wire::DeviceLogEntry e;
        e.type = type;
        e.subtype = request.value("subtype").toInt();
        // The time arrives as a JSON number, a double, which holds whole seconds exactly far
        // beyond the times used here.
        e.time = request.contains("time") ? static_cast<int64_t>(request.value("time").toDouble())
                                          : QDateTime::currentSecsSinceEpoch();
        // Texts, or any bytes (base64) as a device that is not careful sends them.
        const auto bytesOrText = [&request](const char* raw, const char* text) {
            if (request.contains(QLatin1String(raw)))
                return QByteArray::fromBase64(
                           request.value(QLatin1String(raw)).toString().toLatin1())
                    .toStdString();
            return request.value(QLatin1String(text)).toString().toStdString();
        };
        e.user = bytesOrText("userBase64", "user");
        e.data = bytesOrText("dataBase64", "data");
        device->log().add(e);
        return QJsonObject{{"ok", true}, {"count", device->log().count()}};
    }
    // Serves for reading and for setting: without "sizes" it only reports, and with them the reply
    // already shows the new disks.
    if (cmd == QLatin1String("disks")) {
        if (request.contains("sizes")) {
            QVector<int> sizes;
            for (const QJsonValue& v : request.value("sizes").toArray())
                sizes.append(v.toInt());
            if (!device->disks().reset(sizes))
                return failure(QStringLiteral("at most 8 disks of at least 1 MB"));
        }
        return QJsonObject{{"ok", true}, {"disks", device->disks().toJson()}};
    }
    if (cmd == QLatin1String("log-count"))
        return QJsonObject{{"ok", true}, {"count", device->log().count()}};
    if (cmd == QLatin1String("log-page-size")) {
        device->log().setPageSize(request.value("size").toInt());
        return QJsonObject{{"ok", true}};
    }
    // An empty object tells control() to try the next group of commands.
    return {};
}

// Follows the same rule as storeControl: any reply, a failure too, means the command was known,
// and an empty object means it was not. The channel defaults to 0.
QJsonObject Emulator::mediaControl(const QString& cmd, EmulatedDevice* device,
                                   const QJsonObject& request)
{
    const int channel = request.value("channel").toInt(0);
    if (cmd == QLatin1String("streams"))
        return QJsonObject{{"ok", true}, {"streams", device->streamsJson()}};
    if (cmd == QLatin1String("ptz")) {
        Camera* camera = device->camera(channel);
        if (!camera)
            return failure(QStringLiteral("no channel %1").arg(channel));
        QJsonObject o = camera->toJson();
        o["ok"] = true;
        return o;
    }
    if (cmd == QLatin1String("talk"))
        return QJsonObject{{"ok", true}, {"bytes", device->talkBytes()}};
    if (cmd == QLatin1String("stream-fault")) {
        const QString kind = request.value("fault").toString();
        // The three groups of faults are tried in turn. Connection faults go to the device as a
        // setting, "foreign-end" is sent at once, and only the rest become a StreamFault.
        const LivenessFault liveness = livenessFault(kind);
        if (liveness != LivenessFault::None) {
            device->setLivenessFault(liveness);
            return QJsonObject{{"ok", true}};
        }
        if (kind == QLatin1String("foreign-end")) {
            device->sendForeignDownloadEnds();
            return QJsonObject{{"ok", true}};
        }
        if (!isStreamFault(kind))
            return failure(QStringLiteral("unknown fault %1").arg(kind));
        StreamFault fault;
        fault.kind = kind;
        // A count of 0 or less is raised to 1, so an accepted fault covers at least one frame.
        fault.frames = qMax(1, request.value("frames").toInt(1));
        // The end of a stall is given on the media clock, the same one that onMediaTick hands to
        // the devices: 500 ms asked at 12000 gives 12500. Wall-clock time could not be compared
        // with it.
        if (fault.kind == QLatin1String("stall"))
            fault.stallUntilMs = m_mediaClock.elapsed() + qMax(1, request.value("ms").toInt(1000));
        if (fault.kind == QLatin1String("time"))
            fault.timeUs = jsonInt64(request.value("us"));
        device->setStreamFault(fault);
        return QJsonObject{{"ok", true}};
    }
    return QJsonObject();
}

// Entry for commands that may carry data. dataControl gets them first and returns an empty
// function for names it does not know; these, and commands without a valid device, go on to the
// JSON version, which also words the error.
ControlServer::Answer Emulator::control(const ControlCommand& command)
{
    const QString cmd = command.json.value("cmd").toString();
    const int index = command.json.value("device").toInt(-1);
    if (index >= 0 && index < m_devices.size()) {
        if (ControlServer::Answer answer = dataControl(cmd, m_devices.at(index), command))
            return answer;
    }
    return ControlServer::answer(control(command.json));
}

// Only copies leave this thread: a record, the request log, a scene's description,
// a shared clip.
ControlServer::Answer Emulator::dataControl(const QString& cmd, EmulatedDevice* device,
                                            const ControlCommand& command)
{
    const QJsonObject& request = command.json;
    const int channel = request.value("channel").toInt(0);
    const int stream = request.value("stream").toInt(0);
    if (cmd == QLatin1String("record")) {
        const QByteArray r =
            device->record(channel, kova::wire::configTypeOf(request.value("type").toInt()));
        if (r.isEmpty())
            return ControlServer::answer(failure(QStringLiteral("no such record")));
        // The record is captured by value. Its bytes travel as the data part of the reply and the
        // JSON gives only their size.
        return [r] { return ControlReply{QJsonObject{{"ok", true}, {"size", r.size()}}, r}; };
    }
    if (cmd == QLatin1String("put-record")) {
        // Carried out right here, not in the returned function, because it changes the device.
        if (!device->putRecord(channel, kova::wire::configTypeOf(request.value("type").toInt()),
                               command.data))
            return ControlServer::answer(
                failure(QStringLiteral("record not taken (type, size or channel)")));
        return ControlServer::answer(QJsonObject{{"ok", true}});
    }
    if (cmd == QLatin1String("requests")) {
        // A snapshot: requests logged later do not show up in this reply, and turning a long log
        // into JSON is left to the returned function.
        const QVector<EmulatedDevice::LoggedRequest> requests = device->requests();
        return [requests] {
            return ControlReply{
                QJsonObject{{"ok", true}, {"requests", EmulatedDevice::requestsJson(requests)}},
                QByteArray()};
        };
    }
    if (cmd == QLatin1String("picture")) {
        // The picture the camera shows now, as the encoder gets it (PNG).
        Camera* camera = device->camera(channel);
        if (!camera)
            return ControlServer::answer(failure(QStringLiteral("no channel %1").arg(channel)));
        // Gathers everything the drawing needs as plain values, so the returned function does not
        // touch the device or its camera.
        SceneSpec spec;
        spec.deviceName = device->identity().name;
        spec.channel = channel;
        spec.stream = stream;
        const QSize size = ClipLibrary::streamSize(stream);
        spec.width = size.width();
        spec.height = size.height();
        spec.view = camera->viewKey();
        return [spec] {
            // Draws the first frame of the clip's loop. Drawing and PNG packing happen in the
            // returned function, so they do not hold up the media tick.
            const QImage image = SceneRenderer(spec).frame(0, ClipEncoder::kFrames);
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            return ControlReply{
                QJsonObject{{"ok", true}, {"png", QString::fromLatin1(png.toBase64())}},
                QByteArray()};
        };
    }
    if (cmd == QLatin1String("clip")) {
        // The encoded clip a stream sends in a loop (null while encoding).
        Camera* camera = device->camera(channel);
        if (!camera)
            return ControlServer::answer(failure(QStringLiteral("no channel %1").arg(channel)));
        // Asks for the clip of the camera's present view, so after a camera movement the answer
        // may be "not ready" again. That is no failure: the caller repeats the command until
        // "ready" is true.
        const ClipPtr clip = device->clips().clip(channel, stream, camera->viewKey());
        if (!clip)
            return ControlServer::answer(QJsonObject{{"ok", true}, {"ready", false}});
        // The captured pointer keeps the clip alive until the reply is built, even if the device
        // has moved on to another clip.
        return [clip] {
            QJsonArray frames;
            // Frames are encoded one by one, so the receiver keeps the frame boundaries.
            for (const ClipFrame& f : clip->frames)
                frames.append(QString::fromLatin1(f.data.toBase64()));
            return ControlReply{QJsonObject{{"ok", true},
                                            {"ready", true},
                                            {"width", clip->width},
                                            {"height", clip->height},
                                            {"fps", ClipEncoder::kFps},
                                            {"frames", frames}},
                                QByteArray()};
        };
    }
    // An empty function, which the caller tests for before it falls back on the JSON commands.
    return {};
}

// Passes on the time that really went by instead of assuming 10 ms: ticks at 1000 and 1035 give a
// step of 35, so a late timer does not slow the streams. All devices get the same time and step.
void Emulator::onMediaTick()
{
    const qint64 now = m_mediaClock.elapsed();
    const int dt = static_cast<int>(now - m_lastMediaTick);
    // Keeps the reading from the start of the tick, so the time the devices take below counts into
    // the next step.
    m_lastMediaTick = now;
    for (EmulatedDevice* d : m_devices)
        d->tick(now, dt);
}

void Emulator::onAlarmTick()
{
    // Motion on channel 0, beginning and ending in turn.
    for (EmulatedDevice* d : m_devices)
        d->raiseAlarm(2, 0, m_alarmState);
    // Switched once, after the loop, so that all devices get the same state in a tick. With an
    // interval of 10 seconds a motion lasts 10 seconds and a new one begins every 20.
    m_alarmState = m_alarmState == 0 ? 1 : 0;
}

} // namespace devsim

#include "moc_Emulator.cpp"
