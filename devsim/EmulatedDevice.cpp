/*
 * Plays one emulated device to real TCP clients. A session per connection cuts the incoming bytes
 * into frames, answers pings and the login itself, and passes the requests of a logged-in client
 * to the device, which picks a handler by message type. Most handlers decode, take a scripted
 * answer if one waits, work out a result, let the script replace it, log the request and answer.
 * Video and audio take another path: the owner calls tick() regularly, which moves the cameras and
 * lets each logged-in session send the frames now due. Script, stream fault, clock offset and
 * address belong to the device and are shared by its sessions. Sessions delete themselves when
 * their socket closes, so the device holds them by QPointer and tests each before use.
 */
#include "EmulatedDevice.h"

#include "DevsimLogging.h"
#include "EncodeRecord.h"
#include "GeneralRecords.h"
#include "NetworkLinkRecords.h"
#include "NetworkRecords.h"
#include "OverlayRecords.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/G711.h"
#include "telvo/wire/NetworkLinkLayouts.h"
#include "telvo/wire/RecordLayouts.h"
#include "telvo/wire/UserTableLayout.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstring>

namespace devsim {

using namespace kova::wire;

namespace {

// The account table, read as itself and again after an operation.
bool isUserTable(ConfigType type)
{
    return type == ConfigType::UserManager || type == ConfigType::UserManagerInfo;
}

// At this many entries logRequest drops the oldest before it appends, so a long run does not grow
// the list without end.
constexpr int kMaxRequestLog = 2000;
// The device's system log: subtype 6 "Reboot".
constexpr int kRebootLogSubtype = 6;

// The name under which scripts and the request log know a message. A type without a case gets the
// wire library's name, which is then what a script must give to match it in handleRequest.
QString opName(MessageType type)
{
    switch (type) {
    case MessageType::LoginRequest:
        return QStringLiteral("login");
    case MessageType::ConfigGetRequest:
        return QStringLiteral("config-get");
    case MessageType::ConfigSetRequest:
        return QStringLiteral("config-set");
    case MessageType::SetTimeRequest:
        return QStringLiteral("set-time");
    case MessageType::RebootRequest:
        return QStringLiteral("reboot");
    default:
        return QString::fromLatin1(messageTypeName(static_cast<uint16_t>(type)));
    }
}

// A header no decoder accepts: wrong magic and an absurd length.
QByteArray malformedFrame()
{
    // The length sits in bytes 12 to 15 (see oversizedFrame), so with the 0xff fill it reads as
    // the largest 32-bit number.
    QByteArray b(16, '\xff');
    b[0] = 'X';
    b[1] = 'X';
    return b;
}

// A well-formed header announcing a payload over the protocol's bound.
QByteArray oversizedFrame()
{
    std::vector<uint8_t> h;
    // Laid out as a valid empty frame first, so that only the length is wrong afterwards.
    appendFrame(h, MessageType::MediaFrame, 0, nullptr, 0);
    const uint32_t length = kMaxPayload + 1;
    // Lowest byte first: a length of 0x01020304 would be stored as 04 03 02 01. No payload follows
    // the header.
    for (int i = 0; i < 4; ++i)
        h[12 + i] = static_cast<uint8_t>(length >> (8 * i));
    return QByteArray(reinterpret_cast<const char*>(h.data()), static_cast<int>(h.size()));
}

constexpr int kFrameMs = 40; // 25 frames per second
// Mu-law takes one byte a sample, so at 8000 samples a second a 40 ms frame carries 320 bytes.
constexpr int kAudioBytesPerFrame = kAudioSampleRate * kFrameMs / 1000;

// Wall-clock time, not a steady clock: clockUs adds the device's offset to it, and it jumps when
// the host's clock is set.
int64_t nowUs()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One second of audio: a short 880 Hz beep, then quiet.
QByteArray makeTone()
{
    // Each sample is overwritten below, the quiet ones too: in mu-law a zero byte is a loud
    // sample, not silence.
    QByteArray tone(kAudioSampleRate, '\0');
    for (int i = 0; i < kAudioSampleRate; ++i) {
        // The beep fills the first fifth of the second, which at 880 Hz is 176 whole waves, so it
        // ends near zero and does not click. The divisor 8000.0 must match kAudioSampleRate for
        // the pitch to hold.
        const double v =
            i < kAudioSampleRate / 5 ? 8000 * std::sin(2 * M_PI * 880 * i / 8000.0) : 0.0;
        tone[i] = static_cast<char>(linearToMuLaw(static_cast<int16_t>(v)));
    }
    return tone;
}

// The H.264 of one frame changed as the device's fault says.
QByteArray damaged(const QByteArray& au, const QString& kind)
{
    // Works on its own copy, so the clip's frame stays whole for the next time round. A kind
    // without a branch here returns the data unchanged.
    QByteArray out = au;
    if (kind == QLatin1String("truncate")) {
        out.truncate(qMax(1, out.size() / 2));
    } else if (kind == QLatin1String("bitflip")) {
        // Past the start code, one bit in about every 64 bytes.
        for (int i = 5; i < out.size(); i += 1 + QRandomGenerator::global()->bounded(128))
            out[i] = static_cast<char>(out[i] ^ (1 << QRandomGenerator::global()->bounded(8)));
    } else if (kind == QLatin1String("garbage")) {
        // The length stays the same; only the content, start code included, becomes random.
        for (int i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    } else if (kind == QLatin1String("huge")) {
        // 1,945,600 bytes. The real frame stays at the front and random bytes fill up the rest; a
        // longer frame would be cut to this size.
        out.resize(1900 * 1024);
        for (int i = au.size(); i < out.size(); ++i)
            out[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    }
    return out;
}

} // namespace

// ---- DeviceSession --------------------------------------------------------

DeviceSession::DeviceSession(QTcpSocket* socket, EmulatedDevice* device)
    : QObject(device), m_socket(socket), m_device(device)
{
    // The server owns the sockets it hands out. With the session as parent the socket lives
    // exactly as long as the session that uses it.
    socket->setParent(this);
    // Small frames such as answers leave at once instead of waiting to be joined with later ones.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, this, &DeviceSession::onReadyRead);
    // The session ends itself here; the device's QPointer to it turns null and is swept out at the
    // next tick or connection.
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // The login digest covers this nonce, so a digest made for another connection's nonce does not
    // match here.
    for (auto& b : m_nonce)
        b = static_cast<uint8_t>(QRandomGenerator::global()->bounded(256));
    Hello hello;
    hello.nonce = m_nonce;
    // Sent before anything is received, because the client needs the nonce to compute its login
    // digest.
    sendFrame(MessageType::Hello, 0, encode(hello));
    // A device keeps no half-open sessions of peers that never log in.
    QTimer::singleShot(kLoginTimeoutMs, this, [this] {
        // The session is the timer's context, so one that is already gone is not called.
        // m_loggedIn is set only when the login answer is delivered, so a scripted delay longer
        // than this limit ends in a drop too.
        if (!m_loggedIn) {
            drop();
        }
    });
}

// Header and payload go to write() as one block, which the HalfFrame fault relies on to cut within
// a frame.
void DeviceSession::sendFrame(MessageType type, quint32 requestId,
                              const std::vector<uint8_t>& payload)
{
    // Laid out once, in the block the socket then keeps until it is sent.
    QByteArray frame(static_cast<int>(kova::wire::kHeaderSize + payload.size()), Qt::Uninitialized);
    auto* bytes = reinterpret_cast<uint8_t*>(frame.data());
    kova::wire::writeFrameHeader(bytes, type, requestId, payload.size());
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!payload.empty())
        std::memcpy(bytes + kova::wire::kHeaderSize, payload.data(), payload.size());
    write(frame);
}

// For bytes that are no valid frame. They still pass through write(), so a liveness fault holds
// them back like the rest.
void DeviceSession::sendRaw(const QByteArray& bytes)
{
    write(bytes);
}

// sendFrame and sendRaw both end here, so a liveness fault acts on answers, media and events alike
// without their callers knowing of it.
void DeviceSession::write(const QByteArray& bytes)
{
    switch (m_liveness) {
    case LivenessFault::Silent:
        return;
    case LivenessFault::Drip:
        // The size is tested before the block is added, so the buffer can pass 1 MiB by one block.
        // Beyond that, whole blocks are left out until the drip has made room.
        if (m_drip.size() < 1024 * 1024)
            m_drip += bytes;
        return;
    case LivenessFault::HalfFrame:
        // One block is cut, for example 20 of 40 bytes, and then the session falls silent: the
        // client is left waiting for the rest of a frame. At least one byte goes out.
        m_socket->write(bytes.left(qMax(1, bytes.size() / 2)));
        m_liveness = LivenessFault::Silent;
        return;
    case LivenessFault::None:
    case LivenessFault::NoPong:
        break;
    }
    // Counts what is already queued, not the new block, so a single large frame on an idle
    // connection still passes.
    if (m_socket->bytesToWrite() > kMaxQueuedBytes) {
        // The client has not read for a long time: a device gives it up
        // rather than buffer without end.
        drop();
        return;
    }
    m_socket->write(bytes);
}

void DeviceSession::setLivenessFault(LivenessFault fault)
{
    m_liveness = fault;
    if (fault != LivenessFault::Drip)
        return;
    // A child of the session, so it stops with it. From here on write() only collects bytes and
    // the timer passes on one each second.
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &DeviceSession::dripOneByte);
    timer->start(1000);
}

void DeviceSession::dripOneByte()
{
    if (m_drip.isEmpty() || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Straight to the socket: through write() the byte would land at the end of m_drip again.
    m_socket->write(m_drip.left(1));
    m_drip.remove(0, 1);
}

// Ends the connection at once and throws away unsent bytes. It is called from inside the session's
// own methods, so deletion waits for the event loop, and callers must stop their work by checking
// the socket state.
void DeviceSession::drop()
{
    m_socket->abort();
    deleteLater();
}

// The gentle end: queued bytes still leave first, then the disconnected signal deletes the
// session.
void DeviceSession::close()
{
    m_socket->disconnectFromHost();
}

bool DeviceSession::hasStream(quint32 id) const
{
    for (const OutStream& st : m_streams) {
        if (st.id == id)
            return true;
    }
    return false;
}

// Takes the values unchecked; handleStreamStart has tested them, unless a script forced the result
// to Ok. No frame is sent before the next tick.
void DeviceSession::addStream(quint32 id, int channel, int stream)
{
    OutStream st;
    st.id = id;
    st.channel = channel;
    st.stream = stream;
    st.startMs = -1; // starts with the first frame it has
    m_streams.append(st);
}

// Returns the number of frames counted for the stream, dropped ones included, or -1 when the id is
// unknown; channel and stream are then left as the caller set them.
qint64 DeviceSession::removeStream(quint32 id, int* channel, int* stream)
{
    for (int i = 0; i < m_streams.size(); ++i) {
        if (m_streams[i].id == id) {
            *channel = m_streams[i].channel;
            *stream = m_streams[i].stream;
            // Read before removeAt, which destroys the entry.
            const qint64 sent = m_streams[i].sent;
            m_streams.removeAt(i);
            return sent;
        }
    }
    return -1;
}

QJsonArray DeviceSession::streamsJson() const
{
    QJsonArray out;
    for (const OutStream& st : m_streams) {
        // st.sent counts dropped frames too, because it drives the schedule. With 100 counted and
        // 30 dropped, framesSent is 70.
        QJsonObject o{{"id", static_cast<qint64>(st.id)},
                      {"channel", st.channel},
                      {"stream", st.stream},
                      {"framesSent", st.sent - st.dropped},
                      {"framesDropped", st.dropped},
                      {"view", st.view.text()}};
        if (st.playback) {
            o.insert("playback", true);
            o.insert("position", st.positionMs / 1000);
            o.insert("to", st.to);
            o.insert("speed", st.speed);
            o.insert("paused", st.paused);
        }
        if (st.download) {
            o.insert("download", true);
            o.insert("position", st.positionMs / 1000);
            o.insert("to", st.to);
        }
        out.append(o);
    }
    return out;
}

// Called once a tick. Each live or playback stream keeps a start time, and the frames it owes
// follow from the time passed since then, so an uneven tick does not change the average rate.
void DeviceSession::sendDueFrames(qint64 nowMs)
{
    StreamFault& fault = m_device->streamFault();
    // A stall holds back every stream of the session, downloads too. Afterwards the catch-up rule
    // below keeps a live stream from sending the missed frames in a burst.
    if (fault.stallUntilMs > nowMs)
        return;
    for (OutStream& st : m_streams) {
        // Downloads do not follow the 40 ms schedule, so they skip the arithmetic below.
        if (st.download) {
            sendDownloadFrames(st, nowMs);
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                return;
            continue;
        }
        if (st.paused || st.ended) {
            // Moves the start along while nothing is sent. With 50 frames sent it lies 2000 ms
            // back, so on resuming 2000 / 40 + 1 = 51 frames are due, which is one new frame.
            st.startMs = nowMs - st.sent * kFrameMs; // goes on from here when resumed
            continue;
        }
        if (st.startMs < 0)
            st.startMs = nowMs;
        // How many frames should have gone out by now, the first one at 0 ms: after 100 ms it is
        // 100 / 40 + 1 = 3. If the stream has sent 10 and 26 are due, the start moves to 400 ms
        // ago, which makes 11 due: one frame now and the normal pace after it.
        const qint64 due = (nowMs - st.startMs) / kFrameMs + 1;
        // After a pause (no clip yet, a stall) go on from now, without a burst.
        if (due - st.sent > 5)
            st.startMs = nowMs - st.sent * kFrameMs;
        // The due count is worked out anew each round, because sendStreamFrame moves startMs when
        // it has no clip yet.
        while (st.sent < (nowMs - st.startMs) / kFrameMs + 1) {
            // A call that sends and counts nothing (no clip, end of a recording) must leave the
            // loop, or it would run forever: without a clip one frame stays due each time.
            const qint64 before = st.sent;
            sendStreamFrame(st, nowMs);
            if (st.sent == before || m_socket->state() != QAbstractSocket::ConnectedState)
                break;
        }
        // The connection went away while sending; the session is about to be deleted, so its other
        // streams are left alone.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
    // Ended streams are removed only here, since removing one inside the loop above would break
    // its iteration. Going backwards keeps the indexes still to be visited valid.
    for (int i = m_streams.size() - 1; i >= 0; --i) {
        if (m_streams[i].ended)
            m_streams.removeAt(i);
    }
}

void DeviceSession::sendStreamFrame(OutStream& st, qint64 nowMs)
{
    // Null for a channel out of range, which a scripted Ok in handleStreamStart can let in; such a
    // stream asks for a clip of the default view.
    Camera* camera = m_device->camera(st.channel);
    const ViewKey view = camera ? camera->viewKey() : ViewKey();
    // Tested for every frame, so a camera move shows in the stream without a restart of it.
    if (!st.clip || view != st.view) {
        // A new view starts its own clip at its first (key) frame; until it
        // is encoded the old one goes on.
        if (ClipPtr c = m_device->clips().clip(st.channel, st.stream, view)) {
            st.clip = c;
            st.view = view;
            st.index = 0;
        }
    }
    if (!st.clip) {
        st.startMs = nowMs; // nothing to send yet
        return;
    }
    // When seekRecorded returns false the stream is brought to its end and nothing is counted as
    // sent, which also stops the loop in sendDueFrames.
    if (st.recorded() && !seekRecorded(st)) {
        if (st.download)
            endDownload(st);
        else
            endPlayback(st);
        return;
    }
    const ClipFrame& cf = st.clip->frames.at(st.index);
    // The clip repeats without end: after index 49 of a 50-frame clip comes 0. The index moves on
    // before the backlog test, so a dropped frame still uses up its place in the clip.
    st.index = (st.index + 1) % st.clip->frames.size();

    // A client that does not keep up loses video, not the connection: the
    // stream goes on at the next key frame once the backlog is gone.
    // A download is paced by the client's reading instead: it loses nothing.
    const bool backlog = !st.download && m_socket->bytesToWrite() > kMaxQueuedVideoBytes;
    // Stays set after the backlog is gone: the frames up to the next key frame build on ones the
    // client did not get.
    if (backlog)
        st.waitKey = true;
    if (st.waitKey) {
        if (backlog || !cf.key) {
            // A dropped frame counts as sent, so the schedule and the live timestamps keep up with
            // real time, and the loop in sendDueFrames moves on.
            ++st.sent;
            ++st.dropped;
            return;
        }
        st.waitKey = false;
    }

    StreamFault& fault = m_device->streamFault();
    QByteArray au = cf.data;
    // A playback's media time is the recorded time; a rogue device sends another.
    qint64 timeUs = st.recorded() ? st.positionMs * 1000 : st.sent * kFrameMs * 1000;
    // The fault belongs to the device, so its count is used up by whichever stream sends next,
    // across all sessions. Frames dropped for a backlog returned above and do not use it up.
    if (fault.frames > 0) {
        --fault.frames;
        if (fault.kind == QLatin1String("time")) {
            timeUs = fault.timeUs;
        } else if (fault.kind == QLatin1String("foreign")) {
            // The stream's own frame still follows below, unchanged.
            sendForeignFrames(st, au);
        } else if (fault.kind == QLatin1String("oversized")) {
            // A bare header goes out ahead of the normal frame. One is enough, so the remaining
            // count is cleared.
            sendRaw(oversizedFrame());
            fault.frames = 0;
        } else if (fault.kind == QLatin1String("malformed")) {
            sendRaw(malformedFrame());
            fault.frames = 0;
        } else if (fault.kind == QLatin1String("drop")) {
            // Cleared before the drop, or a client that connects again would lose its connection
            // at its next frame too.
            fault.frames = 0;
            drop();
            return;
        } else {
            // The remaining kinds change the H.264 bytes only; the frame around them stays well
            // formed.
            au = damaged(au, fault.kind);
        }
    }
    MediaFrame video;
    video.streamId = st.id;
    video.kind = static_cast<uint8_t>(MediaKind::Video);
    // The flag describes the clip's frame, even when its bytes were damaged above.
    video.flags = cf.key ? MediaKeyFrame : 0;
    // Live time counts from the stream's first frame, dropped ones included: with 75 frames
    // counted before it, a frame gets 75 * 40 * 1000 = 3,000,000, which is three seconds.
    video.timestampUs = timeUs;
    // The device's clock at sending, which follows the clock offset; timestampUs above is media
    // time instead.
    video.sentUs = m_device->clockUs();
    // Only a pointer into au, so au must stay unchanged until encode() has written the payload.
    video.data = reinterpret_cast<const uint8_t*>(au.constData());
    video.size = static_cast<size_t>(au.size());
    sendFrame(MessageType::MediaFrame, 0, encode(video));
    // One sent frame covers 40 ms of recording at normal speed and 80 ms at twice PlaybackNormal.
    // The widening to qint64 comes before the multiplication so that the product is not limited to
    // int.
    if (st.recorded())
        st.positionMs += qint64(kFrameMs) * st.speed / PlaybackNormal;
    // A download carries video only, so it counts the frame here and leaves before the audio.
    if (st.download) {
        ++st.sent;
        return;
    }

    const QByteArray& tone = m_device->audioTone();
    // The one-second tone repeats: with 320 bytes a frame and 8000 in the tone, frame 25 is at
    // 8000 % 8000 = 0 again and frame 26 at 320.
    const int offset = static_cast<int>((st.sent * kAudioBytesPerFrame) % tone.size());
    MediaFrame audio;
    audio.streamId = st.id;
    audio.kind = static_cast<uint8_t>(MediaKind::Audio);
    // The same time as the picture it goes with, so the two stay together, also under the time
    // fault.
    audio.timestampUs = video.timestampUs;
    audio.sentUs = video.sentUs;
    audio.data = reinterpret_cast<const uint8_t*>(tone.constData()) + offset;
    // Keeps the read inside the tone should its size not be a multiple of one frame's audio.
    audio.size = static_cast<size_t>(qMin(kAudioBytesPerFrame, tone.size() - offset));
    sendFrame(MessageType::MediaFrame, 0, encode(audio));
    ++st.sent;
}

void DeviceSession::sendForeignFrames(const OutStream& own, const QByteArray& au)
{
    // A rogue device: the frame again on every small stream id this
    // connection did not open (a client numbers its streams from 1).
    for (quint32 id = 1; id <= 64; ++id) {
        // Ids this session did open are left out, since a frame on them would not be foreign.
        if (hasStream(id))
            continue;
        MediaFrame video;
        video.streamId = id;
        video.kind = static_cast<uint8_t>(MediaKind::Video);
        video.flags = MediaKeyFrame;
        video.timestampUs = own.sent * kFrameMs * 1000;
        video.sentUs = m_device->clockUs();
        video.data = reinterpret_cast<const uint8_t*>(au.constData());
        video.size = static_cast<size_t>(au.size());
        sendFrame(MessageType::MediaFrame, 0, encode(video));
    }
}

// TCP keeps no frame borders: one read may bring part of a frame or several. The decoder keeps the
// remainder, and the loop takes out complete frames until it needs more bytes.
void DeviceSession::onReadyRead()
{
    const QByteArray data = m_socket->readAll();
    m_decoder.feed(reinterpret_cast<const uint8_t*>(data.constData()),
                   static_cast<size_t>(data.size()));
    for (;;) {
        FrameView frame;
        const FrameDecoder::Status s = m_decoder.next(frame);
        if (s == FrameDecoder::Status::NeedMore)
            return;
        if (s == FrameDecoder::Status::Error) {
            // After a bad header the start of the next frame is unknown, so the connection cannot
            // go on.
            drop();
            return;
        }
        handleFrame(frame);
        // A handler may have closed the connection; frames that arrived behind that request are
        // then ignored.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void DeviceSession::handleFrame(const FrameView& frame)
{
    const auto type = static_cast<MessageType>(frame.type);
    // Before the login test, so a client can check the link while it is not logged in yet.
    if (type == MessageType::Ping) {
        if (m_liveness != LivenessFault::NoPong)
            sendFrame(MessageType::Pong, frame.requestId, {});
        return;
    }
    if (type == MessageType::Pong)
        return;
    // The first real request has to be the login; another one ends the connection.
    if (!m_loggedIn) {
        if (type == MessageType::LoginRequest)
            handleLogin(frame);
        else
            m_socket->disconnectFromHost();
        return;
    }
    m_device->handleRequest(this, frame);
}

// A payload that cannot be decoded ends the connection without a script being used up or an entry
// being logged.
void DeviceSession::handleLogin(const FrameView& frame)
{
    LoginRequest req;
    if (!decode(frame.payload, frame.size, req)) {
        m_socket->disconnectFromHost();
        return;
    }
    ScriptedAnswer scripted;
    // Taken before the password is checked, so a failed attempt uses up a script as well.
    const bool isScripted = m_device->takeScript(QStringLiteral("login"), -1, scripted);
    LoginResponse resp;
    resp.result = m_device->checkLogin(
        QString::fromStdString(req.user),
        QByteArray(reinterpret_cast<const char*>(m_nonce.data()), static_cast<int>(m_nonce.size())),
        QByteArray(reinterpret_cast<const char*>(req.digest.data()),
                   static_cast<int>(req.digest.size())));
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    // Logged before the script may close or stay silent, so the attempt can be seen even when the
    // client hears nothing.
    m_device->logRequest(QStringLiteral("login"), 0, -1, static_cast<int>(frame.size), resp.result);
    if (isScripted && scripted.close) {
        m_socket->disconnectFromHost();
        return;
    }
    if (isScripted && scripted.noAnswer)
        return;
    // A refused client does not learn the device's identity.
    if (resp.result == ResultOk)
        resp.identity = m_device->wireIdentity();
    const bool malformed = isScripted && scripted.malformed;
    // Holds copies, since with a delay it runs after this method has returned and the request's
    // frame is no longer there.
    auto deliver = [this, resp, malformed, requestId = frame.requestId] {
        if (malformed) {
            sendRaw(malformedFrame());
            return;
        }
        // Only now do requests count as logged in. One that arrives during a scripted delay still
        // meets the test in handleFrame and closes the connection.
        m_loggedIn = resp.result == ResultOk;
        sendFrame(MessageType::LoginResponse, requestId, encode(resp));
    };
    if (isScripted && scripted.delayMs > 0)
        QTimer::singleShot(scripted.delayMs, this, deliver);
    else
        deliver();
}

// ---- EmulatedDevice ---------------------------------------------------------

EmulatedDevice::EmulatedDevice(int index, const DeviceIdentityData& identity, const QString& user,
                               const QString& password, const QString& stateFolder,
                               const QString& clipFolder, QObject* parent)
    : QObject(parent), m_index(index), m_identity(identity), m_store(identity, stateFolder),
      m_recordings(index, identity.channels, stateFolder), m_accounts(stateFolder, user, password),
      m_log(index, stateFolder), m_disks(index, stateFolder), m_cameras(identity.channels),
      m_clips(new ClipLibrary(identity.name, clipFolder, this)), m_tone(makeTone())
{
    // The name written into the device log for every client's actions; setLogin does not change
    // it.
    m_logUser = user;
    // The index in the file name lets several devices share one folder. Without a folder the path
    // stays empty.
    if (!stateFolder.isEmpty())
        m_firmwarePath = stateFolder + QStringLiteral("/firmware-%1.txt").arg(index);
    loadFirmwareVersion();
    m_store.load();
    // A kept TCP/IP record says where the device listens in this run.
    m_store.followAddress(m_identity);
    // Gives the "ms" of the request log and runs on through a reboot, while m_upSince starts again
    // there.
    m_clock.start();
    m_upSince.start();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Sessions that deleted themselves have left null pointers behind; they are swept out
        // before new ones are added.
        m_sessions.removeAll(QPointer<DeviceSession>());
        // One signal can stand for several waiting connections, so all of them are taken.
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            m_sessions.append(new DeviceSession(socket, this));
    });
}

// Binds the device's own address, not all interfaces, so devices with different addresses can use
// the same port on one host. False when the address cannot be bound.
bool EmulatedDevice::listen()
{
    return m_server.listen(QHostAddress(m_identity.ip), static_cast<quint16>(m_identity.port));
}

// Built from m_identity at each call, so a login after moveTo reports the new address.
DeviceIdentity EmulatedDevice::wireIdentity() const
{
    DeviceIdentity d;
    d.serial = m_identity.serial.toStdString();
    d.mac = m_identity.mac.toStdString();
    d.name = m_identity.name.toStdString();
    d.ip = m_identity.ip.toStdString();
    d.mask = m_identity.mask.toStdString();
    d.gateway = m_identity.gateway.toStdString();
    d.tcpPort = m_identity.port;
    d.httpPort = 80;
    d.lanKind = 0;
    d.deviceKind = m_identity.kind;
    d.localChannels = m_identity.localChannels;
    d.ipChannels = m_identity.ipChannels;
    d.alarmInputs = m_identity.alarmInputs;
    d.alarmOutputs = m_identity.alarmOutputs;
    return d;
}

// The device clock is the host's clock plus an offset. Setting it to one hour ahead stores 3600
// and the clock keeps running by itself.
qint64 EmulatedDevice::clockSeconds() const
{
    return QDateTime::currentSecsSinceEpoch() + m_timeOffset;
}

qint64 EmulatedDevice::clockUs() const
{
    return nowUs() + m_timeOffset * 1000000;
}

// The list can still hold deleted sessions and ended ones until the next sweep, so its size would
// count too many.
int EmulatedDevice::sessionCount() const
{
    int n = 0;
    for (const auto& s : m_sessions)
        n += (s && !s->ended()) ? 1 : 0;
    return n;
}

int EmulatedDevice::loggedInCount() const
{
    int n = 0;
    for (const auto& s : m_sessions)
        n += (s && !s->ended() && s->loggedIn()) ? 1 : 0;
    return n;
}

// Sessions that are already logged in stay so; the new password matters from the next login on.
void EmulatedDevice::setLogin(const QString& user, const QString& password)
{
    m_accounts.setPassword(user, password);
}

// The client proves the password without sending it: HMAC-SHA256 over the nonce bytes followed
// directly by the user name in UTF-8, keyed with the account's login key. An empty key means there
// is no such user.
int EmulatedDevice::checkLogin(const QString& user, const QByteArray& nonce,
                               const QByteArray& digest) const
{
    const QByteArray key = m_accounts.loginKey(user);
    if (key.isEmpty())
        return ResultUserError;
    const QByteArray expected =
        QMessageAuthenticationCode::hash(nonce + user.toUtf8(), key, QCryptographicHash::Sha256);
    return expected == digest ? ResultOk : ResultPasswordError;
}

// Accounts are not in the store but have one table for the whole device, so each channel from -1
// to the last gets the same bytes; with 4 channels that is -1 to 3. A table set by putRecord comes
// before the real one. The disk and version records are put in later, by handleConfigGet.
QByteArray EmulatedDevice::record(int channel, ConfigType type) const
{
    if (isUserTable(type)) {
        if (channel < -1 || channel >= m_identity.channels)
            return QByteArray();
        return m_putUserTable.isEmpty() ? m_accounts.table() : m_putUserTable;
    }
    return m_store.record(channel, type);
}

bool EmulatedDevice::putRecord(int channel, ConfigType type, const QByteArray& record)
{
    if (isUserTable(type)) {
        if (record.isEmpty()) { // back to the engine's own table
            m_putUserTable.clear();
            return true;
        }
        // The size must fit the table layout exactly, and the channel follows the same range as in
        // record().
        if (record.size() != kova::layout::UserTable::size || channel < -1 ||
            channel >= m_identity.channels)
            return false;
        m_putUserTable = record;
        return true;
    }
    if (type == ConfigType::SystemVersion) {
        // Answered as given (a version of any bytes) until an empty one ends it.
        if (!record.isEmpty() && record.size() != kova::layout::SystemInfo::size)
            return false;
        m_putSystemInfo = record;
        return true;
    }
    return m_store.put(channel, type, record);
}

// The first match in list order wins. A script with a negative type fits every type, and the
// operation "any" fits every operation. With a count of 2 it answers two requests and is then
// removed; a count of 0 still gives one answer. On false, out is left as it was.
bool EmulatedDevice::takeScript(const QString& op, int type, ScriptedAnswer& out)
{
    for (int i = 0; i < m_script.size(); ++i) {
        ScriptedAnswer& s = m_script[i];
        if ((s.op == op || s.op == QLatin1String("any")) && (s.type < 0 || s.type == type)) {
            // Copied before the count goes down, because removeAt destroys the entry s refers to.
            out = s;
            if (--s.count <= 0)
                m_script.removeAt(i);
            return true;
        }
    }
    return false;
}

void EmulatedDevice::logRequest(const QString& op, int channel, int type, int length, int result)
{
    logRequest(op, channel, type, length, result, QJsonObject());
}

void EmulatedDevice::logRequest(const QString& op, int channel, int type, int length, int result,
                                const QJsonObject& details, const QByteArray& body)
{
    qCDebug(lcDevsim).noquote() << m_identity.ip << op << "channel" << channel << "type" << type
                                << "bytes" << length << "result" << result;
    if (m_requests.size() >= kMaxRequestLog)
        m_requests.removeFirst();
    QJsonObject entry{{"op", op},         {"channel", channel}, {"type", type},
                      {"length", length}, {"result", result},   {"ms", m_clock.elapsed()}};
    // Inserted last, so a detail with the name of a standard field replaces that field.
    for (auto it = details.constBegin(); it != details.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    m_requests.append({entry, body});
}

QJsonArray EmulatedDevice::requestsJson(const QVector<LoggedRequest>& requests)
{
    QJsonArray out;
    for (const LoggedRequest& r : requests) {
        QJsonObject entry = r.entry;
        // A request logged without a body has a null one and gets no field; a body that is empty
        // but not null shows as an empty string.
        if (!r.body.isNull())
            entry.insert(QStringLiteral("body"), QString::fromLatin1(r.body.toBase64()));
        out.append(entry);
    }
    return out;
}

// Null for a channel out of range; callers use this as their range check.
Camera* EmulatedDevice::camera(int channel)
{
    return channel >= 0 && channel < m_cameras.size() ? &m_cameras[channel] : nullptr;
}

void EmulatedDevice::tick(qint64 nowMs, int dtMs)
{
    // Cameras move first, so the frames sent in this tick already ask for the new view.
    for (Camera& c : m_cameras)
        c.tick(dtMs);
    m_sessions.removeAll(QPointer<DeviceSession>());
    // A copy, so that the loop stays valid if the list changes while frames go out. The null test
    // is repeated for each entry.
    const QList<QPointer<DeviceSession>> sessions = m_sessions;
    for (const auto& s : sessions) {
        if (s && s->loggedIn())
            s->sendDueFrames(nowMs);
    }
    // An expired stall no longer holds anything back; resetting it to 0 marks that none is set.
    if (m_fault.stallUntilMs > 0 && m_fault.stallUntilMs <= nowMs)
        m_fault.stallUntilMs = 0;
}

QJsonArray EmulatedDevice::streamsJson() const
{
    QJsonArray out;
    for (const auto& s : m_sessions) {
        if (!s)
            continue;
        for (const QJsonValue& v : s->streamsJson())
            out.append(v);
    }
    return out;
}

// Sends an answer as the script says. Silence comes first, then the delay, then closing, then a
// malformed frame. The result is not looked at here: a handler puts a scripted result into the
// payload before it calls this.
void EmulatedDevice::answer(DeviceSession* session, MessageType type, quint32 requestId,
                            std::vector<uint8_t> payload, const ScriptedAnswer* scripted)
{
    // The delay timer belongs to the device, so the session can be gone when it fires; the
    // QPointer then reads null and the answer is discarded.
    QPointer<DeviceSession> target(session);
    auto deliver = [target, type, requestId, payload = std::move(payload),
                    scripted = scripted ? *scripted : ScriptedAnswer(),
                    isScripted = scripted != nullptr] {
        if (!target)
            return;
        if (isScripted && scripted.close) {
            target->close();
            return;
        }
        if (isScripted && scripted.malformed) {
            target->sendRaw(malformedFrame());
            return;
        }
        target->sendFrame(type, requestId, payload);
    };
    if (scripted && scripted->noAnswer)
        return;
    if (scripted && scripted->delayMs > 0)
        QTimer::singleShot(scripted->delayMs, this, deliver);
    else
        deliver();
}

void EmulatedDevice::handleRequest(DeviceSession* session, const FrameView& frame)
{
    using Handler = void (EmulatedDevice::*)(DeviceSession*, const FrameView&);
    struct Route
    {
        MessageType type;
        Handler handler;
    };
    // A new request type needs an entry here and a handler; without the entry it is answered with
    // ErrorResponse.
    static const Route routes[] = {
        {MessageType::RecordSearchRequest, &EmulatedDevice::handleRecordSearch},
        {MessageType::PlaybackStartRequest, &EmulatedDevice::handlePlaybackStart},
        {MessageType::PlaybackControlRequest, &EmulatedDevice::handlePlaybackControl},
        {MessageType::DownloadStartRequest, &EmulatedDevice::handleDownloadStart},
        {MessageType::DeviceLogRequest, &EmulatedDevice::handleDeviceLog},
        {MessageType::UpgradeBeginRequest, &EmulatedDevice::handleUpgradeBegin},
        {MessageType::UpgradeDataRequest, &EmulatedDevice::handleUpgradeData},
        {MessageType::ConfigGetRequest, &EmulatedDevice::handleConfigGet},
        {MessageType::ConfigSetRequest, &EmulatedDevice::handleConfigSet},
        {MessageType::BitRateRequest, &EmulatedDevice::handleBitRate},
        {MessageType::BitRateFrameChangedRequest, &EmulatedDevice::handleBitRate},
        {MessageType::SetTimeRequest, &EmulatedDevice::handleSetTime},
        {MessageType::RebootRequest, &EmulatedDevice::handleReboot},
        {MessageType::StreamStartRequest, &EmulatedDevice::handleStreamStart},
        {MessageType::StreamStopRequest, &EmulatedDevice::handleStreamStop},
        {MessageType::PtzRequest, &EmulatedDevice::handlePtz},
        {MessageType::TalkStartRequest, &EmulatedDevice::handleTalkStart},
        {MessageType::TalkStopRequest, &EmulatedDevice::handleTalkStop},
        {MessageType::MediaFrame, &EmulatedDevice::handleTalkAudio},
    };
    const auto type = static_cast<MessageType>(frame.type);
    for (const Route& route : routes) {
        if (route.type == type) {
            (this->*route.handler)(session, frame);
            return;
        }
    }
    // A request this device does not know.
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(opName(type), -1, scripted);
    ResultResponse resp;
    resp.result = ResultNotSupported;
    logRequest(opName(type), 0, -1, static_cast<int>(frame.size), resp.result);
    answer(session, MessageType::ErrorResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

// On false the handler returns at once and sends no answer of its own.
template <class Request>
bool EmulatedDevice::readRequest(DeviceSession* session, const FrameView& frame, Request& request)
{
    // A known request with a broken payload: a real device drops the peer.
    return decodeRequest(session, frame, opName(static_cast<MessageType>(frame.type)), request);
}

void EmulatedDevice::handleConfigGet(DeviceSession* session, const FrameView& frame)
{
    ConfigGetRequest req;
    if (!readRequest(session, frame, req))
        return;
    const ConfigType type = configTypeOf(req.type);
    const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("config-get"), req.type, scripted);
    // A copy: the clock stamps and the changed length below do not reach the stored record.
    QByteArray record = this->record(req.channel, type);
    const qint64 deviceClock = QDateTime::currentSecsSinceEpoch() + m_timeOffset;
    if (info.storageType == ConfigType::System && !record.isEmpty())
        stampClock(record, deviceClock);
    if (info.storageType == ConfigType::EncodeOverlay && !record.isEmpty())
        stampOverlayClock(record, deviceClock, this->record(0, ConfigType::System));
    // These two come from elsewhere than the store. The disk record is given for every channel,
    // while the version needs a stored record first, so a channel the store refuses stays refused.
    if (type == ConfigType::Disk)
        record = m_disks.record();
    else if (type == ConfigType::SystemVersion && !record.isEmpty())
        record = m_putSystemInfo.isEmpty() ? systemInfoRecord() : m_putSystemInfo;
    ConfigGetResponse resp;
    // An empty record means failure: a type of kind None is not supported, while for a known type
    // the channel must be wrong.
    resp.result =
        record.isEmpty()
            ? (info.kind == kova::wire::ConfigKind::None ? ResultNotSupported : ResultInvalidParam)
            : ResultOk;
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    // Makes the answer shorter or longer than its layout: a 100-byte record with -4 goes out with
    // 96 bytes, and the size does not go below 0.
    if (isScripted && scripted.lengthDelta != 0 && !record.isEmpty())
        record.resize(qMax(0, record.size() + scripted.lengthDelta));
    // A failure carries no record, also when only the script made it one.
    if (resp.result <= 0)
        record.clear();
    // Points into record, which therefore must not change again before encode() below.
    resp.record = reinterpret_cast<const uint8_t*>(record.constData());
    resp.size = static_cast<size_t>(record.size());
    logRequest(QStringLiteral("config-get"), req.channel, req.type, 0, resp.result);
    answer(session, MessageType::ConfigGetResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

// Carries out a set and returns the device's result code. Types with their own meaning are tried
// before the general rules by kind, and only what passes those reaches the store. The two log
// outputs are filled for a disk command alone.
int EmulatedDevice::configSetResult(const ConfigSetRequest& req, QString* storageCommand,
                                    int* storageSubtype)
{
    const ConfigType type = configTypeOf(req.type);
    const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
    const QByteArray body(reinterpret_cast<const char*>(req.record), static_cast<int>(req.size));
    if (type == ConfigType::NetEmailTest)
        return mailTestResult(body);
    if (kova::layout::isUserOperation(type)) {
        QByteArray operation = body;
        const int result = m_accounts.apply(req.type, operation);
        operation.fill('\0');
        // A table set by putRecord would hide the change just made, so a successful operation ends
        // it.
        if (result > 0)
            m_putUserTable.clear();
        return result;
    }
    if (type == ConfigType::Disk)
        return m_disks.apply(body, storageCommand, storageSubtype);
    if (type == ConfigType::NetPMSClearPhoneInfoNum)
        return clearPmsCount(m_store, req.channel, body);
    // The remaining commands are accepted and have no effect on the model.
    if (info.kind == kova::wire::ConfigKind::Command)
        return ResultOk;
    if (info.kind != kova::wire::ConfigKind::Stored)
        return ResultNotSupported;
    // Tested before storing, so a refused name leaves the old overlay in place.
    if (info.storageType == ConfigType::EncodeOverlay &&
        overlayNameTooLong(body, m_identity.channelNameLimit))
        return ResultNameTooLong;
    if (!m_store.store(req.channel, type, body))
        return ResultInvalidParam;
    // The system record's date and time set the device clock.
    if (info.storageType == ConfigType::System)
        m_timeOffset = recordClock(body) - QDateTime::currentSecsSinceEpoch();
    // After the record is stored. A new address or port takes effect only after the answer has
    // been sent.
    if (info.storageType == ConfigType::NetTCPIP)
        takeNetworkAddress(body);
    return ResultOk;
}

void EmulatedDevice::handleConfigSet(DeviceSession* session, const FrameView& frame)
{
    ConfigSetRequest req;
    if (!readRequest(session, frame, req))
        return;
    const ConfigType type = configTypeOf(req.type);
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("config-set"), req.type, scripted);
    ResultResponse resp;
    QString storageCommand;
    int storageSubtype = 0;
    // A scripted result takes the place of the whole operation: nothing is stored or applied. This
    // differs from the time and PTZ requests, where the action still happens.
    resp.result = isScripted && scripted.hasResult
                      ? scripted.result
                      : configSetResult(req, &storageCommand, &storageSubtype);
    // The log keeps the body as sent, except an account operation's passwords.
    const QByteArray logged = UserAccounts::withoutPasswords(
        req.type,
        QByteArray(reinterpret_cast<const char*>(req.record), static_cast<int>(req.size)));
    logRequest(QStringLiteral("config-set"), req.channel, req.type, static_cast<int>(req.size),
               resp.result, QJsonObject(), logged);
    // A split waiting for the reboot returns -100, a negative code for an accepted command, so it
    // has to be named here to be logged.
    if (type == ConfigType::Disk && (resp.result > 0 || resp.result == DiskModel::kAfterReboot))
        writeLog(kova::wire::LogStorage, storageSubtype, m_logUser, storageCommand);
    else if (resp.result > 0 && UserAccounts::logSubtype(req.type) >= 0)
        writeLog(kova::wire::LogUser, UserAccounts::logSubtype(req.type), m_logUser,
                 UserAccounts::subjectOf(req.type, logged));
    else if (resp.result > 0)
        writeLog(kova::wire::LogConfig, 0, m_logUser, QString::number(req.type));
    answer(session, MessageType::ConfigSetResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleBitRate(DeviceSession* session, const FrameView& frame)
{
    // A frame-rate change also carries the part as it was; the choices
    // follow the part as it is now.
    const bool frameChanged =
        static_cast<MessageType>(frame.type) == MessageType::BitRateFrameChangedRequest;
    BitRateRequest req;
    // Both request types are brought into one form, so the rest of the handler need not tell them
    // apart.
    if (frameChanged) {
        BitRateFrameChangedRequest changed;
        if (!readRequest(session, frame, changed))
            return;
        req.channel = changed.channel;
        req.stream = changed.stream;
        req.part = changed.part;
    } else if (!readRequest(session, frame, req)) {
        return;
    }
    ScriptedAnswer scripted;
    // The stream number serves as the type by which a script can pick its request.
    const bool isScripted = takeScript(QStringLiteral("bit-rate"), req.stream, scripted);
    BitRateResponse resp;
    if (req.channel < 0 || req.channel >= m_identity.channels || req.stream < 0 || req.stream > 1) {
        resp.result = ResultInvalidParam;
    } else {
        const BitRateChoices choices = bitRateChoices(req.part.data(), req.part.size());
        resp.result = ResultOk;
        resp.selected = choices.selected;
        resp.values.assign(choices.values.cbegin(), choices.values.cend());
    }
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    // A failed answer carries no choices, also when the script turned a good one into a failure.
    if (resp.result <= 0) {
        resp.values.clear();
        resp.selected = 0;
    }
    QJsonArray values;
    for (int32_t v : resp.values)
        values.append(v);
    logRequest(QStringLiteral("bit-rate"), req.channel, req.stream, static_cast<int>(frame.size),
               resp.result,
               {{"values", values}, {"selected", resp.selected}, {"frameChanged", frameChanged}});
    answer(session, MessageType::BitRateResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleSetTime(DeviceSession* session, const FrameView& frame)
{
    SetTimeRequest req;
    if (!readRequest(session, frame, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("set-time"), -1, scripted);
    // The clock holds unsigned 32-bit seconds: 1970 to 2106.
    const bool inRange = req.time >= 0 && req.time <= qint64(UINT32_MAX);
    // The clock moves before the script replaces the result, so a scripted failure leaves it
    // changed. The last time accepted is 4294967295.
    if (inRange)
        m_timeOffset = req.time - QDateTime::currentSecsSinceEpoch();
    ResultResponse resp;
    resp.result = inRange ? ResultOk : ResultInvalidParam;
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    logRequest(QStringLiteral("set-time"), 0, -1, static_cast<int>(frame.size), resp.result);
    answer(session, MessageType::SetTimeResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleReboot(DeviceSession* session, const FrameView& frame)
{
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("reboot"), -1, scripted);
    ResultResponse resp;
    resp.result = isScripted && scripted.hasResult ? scripted.result : ResultOk;
    logRequest(QStringLiteral("reboot"), 0, -1, 0, resp.result);
    // A scripted failure skips all of this: the pending splits keep waiting and the uptime runs
    // on.
    if (resp.result > 0) {
        ++m_reboots;
        m_disks.reboot();
        m_upSince.restart();
        writeLog(kova::wire::LogSystem, kRebootLogSubtype, m_logUser, QString());
    }
    answer(session, MessageType::RebootResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
    // The short wait lets the answer reach the client before its connection closes. The server
    // keeps listening, so clients can connect again right away.
    if (resp.result == ResultOk)
        QTimer::singleShot(200, this, &EmulatedDevice::dropSessions);
}

void EmulatedDevice::handleStreamStart(DeviceSession* session, const FrameView& frame)
{
    StreamStartRequest req;
    if (!readRequest(session, frame, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("stream-start"), req.stream, scripted);
    ResultResponse resp;
    // Stream ids are chosen by the client and need to be unique only within its session; 0 is
    // refused.
    resp.result = req.channel < 0 || req.channel >= m_identity.channels || req.stream < 0 ||
                          req.stream > 1 || req.streamId == 0 || session->hasStream(req.streamId)
                      ? ResultInvalidParam
                      : ResultOk;
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    // The stream exists from here on, so with a scripted delay its first frames can arrive before
    // this answer.
    if (resp.result == ResultOk)
        session->addStream(req.streamId, req.channel, req.stream);
    logRequest(QStringLiteral("stream-start"), req.channel, req.stream, 0, resp.result);
    answer(session, MessageType::StreamStartResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleStreamStop(DeviceSession* session, const FrameView& frame)
{
    StreamStopRequest req;
    if (!readRequest(session, frame, req))
        return;
    int channel = -1, stream = -1;
    // Stays at -1 for an unknown id; the log then shows channel and stream as -1 and framesSent as
    // -1, while the length is raised to 0.
    const qint64 sent = session->removeStream(req.streamId, &channel, &stream);
    ResultResponse resp;
    resp.result = sent >= 0 ? ResultOk : ResultInvalidParam;
    logRequest(QStringLiteral("stream-stop"), channel, stream,
               static_cast<int>(qMax<qint64>(0, sent)), resp.result,
               QJsonObject{{"framesSent", sent}});
    answer(session, MessageType::StreamStopResponse, frame.requestId, encode(resp), nullptr);
}

void EmulatedDevice::handlePtz(DeviceSession* session, const FrameView& frame)
{
    PtzRequest req;
    if (!readRequest(session, frame, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("ptz"), req.code, scripted);
    Camera* cam = camera(req.channel);
    ResultResponse resp;
    // The camera carries out the command even when a script then reports another result.
    resp.result = cam ? cam->command(req.code, req.speed, req.param1, req.param2)
                      : static_cast<int>(ResultInvalidParam);
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    logRequest(QStringLiteral("ptz"), req.channel, req.code, 0, resp.result,
               QJsonObject{{"code", req.code},
                           {"speed", req.speed},
                           {"param1", req.param1},
                           {"param2", req.param2}});
    answer(session, MessageType::PtzResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleTalkStart(DeviceSession* session, const FrameView& frame)
{
    TalkStartRequest req;
    if (!readRequest(session, frame, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(QStringLiteral("talk-start"), -1, scripted);
    ResultResponse resp;
    // The camera lookup serves as the channel check; a talk id of 0 is refused like a stream id of
    // 0.
    resp.result = camera(req.channel) && req.talkId != 0 ? ResultOk : ResultInvalidParam;
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    if (resp.result == ResultOk)
        session->addTalk(req.talkId);
    logRequest(QStringLiteral("talk-start"), req.channel, -1, 0, resp.result);
    answer(session, MessageType::TalkStartResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handleTalkStop(DeviceSession* session, const FrameView& frame)
{
    TalkStopRequest req;
    if (!readRequest(session, frame, req))
        return;
    ResultResponse resp;
    resp.result = session->removeTalk(req.talkId) ? ResultOk : ResultInvalidParam;
    logRequest(QStringLiteral("talk-stop"), 0, -1, 0, resp.result);
    answer(session, MessageType::TalkStopResponse, frame.requestId, encode(resp), nullptr);
}

void EmulatedDevice::handleTalkAudio(DeviceSession* session, const FrameView& frame)
{
    // The client's voice while it talks; nothing is answered.
    MediaFrame media;
    if (!readRequest(session, frame, media))
        return;
    // Sound on an id without an open talk is ignored and the connection stays; only a payload that
    // cannot be decoded counts as broken.
    if (session->isTalk(media.streamId))
        addTalkBytes(static_cast<qint64>(media.size));
}

void EmulatedDevice::raiseAlarm(int kind, int channel, int state)
{
    AlarmEvent alarm;
    alarm.kind = kind;
    alarm.channel = channel;
    alarm.state = state;
    // The event carries the device's clock, while the mark in the recordings below takes the
    // host's time. Only state 0 sets a mark.
    alarm.time = QDateTime::currentSecsSinceEpoch() + m_timeOffset;
    if (state == 0)
        m_recordings.markAlarm(channel, kind, QDateTime::currentSecsSinceEpoch());
    // Encoded once, since the same bytes go to each session. Clients not logged in get no events.
    const std::vector<uint8_t> payload = encode(alarm);
    for (const auto& s : m_sessions) {
        if (s && s->loggedIn())
            s->sendFrame(MessageType::AlarmEvent, 0, payload);
    }
}

// The same key and HMAC as in checkLogin, but over bytes the caller puts together. An unknown user
// has an empty key and fails here.
bool EmulatedDevice::checkDigest(const QString& user, const std::vector<uint8_t>& signedBytes,
                                 const QByteArray& digest) const
{
    const QByteArray key = m_accounts.loginKey(user);
    if (key.isEmpty())
        return false;
    const QByteArray message(reinterpret_cast<const char*>(signedBytes.data()),
                             static_cast<int>(signedBytes.size()));
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256) == digest;
}

// Takes the device to another address. An empty mask or gateway and a port of 0 keep the present
// value; the ip is always taken over.
bool EmulatedDevice::moveTo(const QString& ip, const QString& mask, const QString& gateway,
                            int port)
{
    // Closed first, so that no new client gets in at the old address while the sessions end.
    m_server.close();
    dropSessions();
    m_identity.ip = ip;
    if (!mask.isEmpty())
        m_identity.mask = mask;
    if (!gateway.isEmpty())
        m_identity.gateway = gateway;
    if (port > 0)
        m_identity.port = port;
    m_store.followAddress(m_identity);
    // Sent before listen(), so a receiver can read the new address but cannot connect to it yet.
    emit addressChanged();
    // An address that cannot be listened on leaves the device unreachable; it
    // still answers searches and address requests.
    return listen();
}

void EmulatedDevice::takeNetworkAddress(const QByteArray& tcpipRecord)
{
    const NetworkAddress to = networkAddressOf(tcpipRecord);
    // The same ip and port leave the listening socket as it is, so the connections stay and just
    // mask and gateway are taken over. If those are equal too, nothing is signalled.
    if (to.ip == m_identity.ip && to.port == m_identity.port) {
        if (to.mask == m_identity.mask && to.gateway == m_identity.gateway)
            return;
        m_identity.mask = to.mask;
        m_identity.gateway = to.gateway;
        m_store.followAddress(m_identity);
        emit addressChanged();
        return;
    }
    // Queued: the answer to the set leaves before the connections close.
    QTimer::singleShot(0, this, [this, to] { moveTo(to.ip, to.mask, to.gateway, to.port); });
}

// Reaches the sessions logged in at this moment; a client that logs in later is not affected.
void EmulatedDevice::setLivenessFault(LivenessFault fault)
{
    for (const auto& s : m_sessions) {
        if (s && s->loggedIn())
            s->setLivenessFault(fault);
    }
}

// Uses close(), not drop(), so answers already queued still leave. The sessions are deleted later
// from the event loop, which keeps this loop's pointers valid.
void EmulatedDevice::dropSessions()
{
    for (const auto& s : m_sessions) {
        if (s)
            s->close();
    }
}

} // namespace devsim

#include "moc_EmulatedDevice.cpp"
