/*
 * Runs the connection to one device as a state machine, driven from outside by onPollEvents() and
 * onTimer(). beginConnect() locates or dials the device, handleHello() answers its greeting with a
 * login, and an accepted login makes it Online. Requests then go through sendRequest(), which
 * files a Pending under an id until an answer, a timeout or a lost connection takes it out and its
 * outcome is handled. fail() closes the socket, answers what is pending and sets the wait before
 * the next attempt. Sending can end in fail(), so code after a send must allow for a changed
 * state.
 */
#include "DeviceConnection.h"

#include "DeviceTexts.h"
#include "PingSchedule.h"
#include "TelvoLogging.h"

#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/DownloadMessages.h"
#include "telvo/wire/EncodeRecordLayout.h"
#include "telvo/wire/PlaybackMessages.h"

#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace telvo {

using namespace kova::wire;

namespace {

constexpr size_t kReadChunk = 256 * 1024;

// The seven ints of a bit-rate answer: up to six choices, 0 after the last,
// then the one to select; all 0 for a failed or refused request.
std::array<int32_t, 7> bitRateValues(const BitRateResponse* r)
{
    std::array<int32_t, 7> values{};
    if (r && r->result > 0) {
        for (size_t i = 0; i < r->values.size() && i < kMaxBitRates; ++i)
            values[i] = r->values[i];
        values[6] = r->selected;
    }
    return values;
}
// Equals 32 full chunks. It ends the wakeup of a device that sends without pause, so the caller
// gets back to its other work; bytes still in the socket make poll report it again.
constexpr size_t kMaxReadPerWakeup = 8 * 1024 * 1024;

// These results lead handleLoginResponse() to the Refused state, which does not retry; a failed
// login with another result is tried again after a wait.
bool isCredentialsRefusal(int result)
{
    return result == TELVO_LOGIN_PASSWORD_ERROR || result == TELVO_LOGIN_USER_ERROR ||
           result == TELVO_LOGIN_PERMISSION_DENIED || result == TELVO_LOGIN_USER_LOCKED ||
           result == TELVO_LOGIN_BLACKLIST;
}

const char* refusalText(int result)
{
    switch (result) {
    case TELVO_LOGIN_PASSWORD_ERROR:
        return "password refused";
    case TELVO_LOGIN_USER_ERROR:
        return "user refused";
    case TELVO_LOGIN_PERMISSION_DENIED:
        return "permission denied";
    case TELVO_LOGIN_USER_LOCKED:
        return "user locked";
    case TELVO_LOGIN_BLACKLIST:
        return "in blacklist";
    default:
        return "login refused";
    }
}

// A fetched record has the fixed size of its type; types without a fixed
// size (commands, types this version does not know) take any.
bool hasRecordSize(ConfigType type, size_t size)
{
    const uint32_t expected = kova::wire::configType(type).size;
    return expected == 0 || size == expected;
}

} // namespace

DeviceConnection::DeviceConnection(long id, EngineContext& context) : m_id(id), m_ctx(context) {}

// Requests still pending get no answer here, unlike in shutdown(); the media side of an online
// device is still told that it went offline.
DeviceConnection::~DeviceConnection()
{
    closeSocket();
}

// Works from any state, Refused and Backoff included, and clears m_failures so that the next wait
// is the shortest. closeSocket() has left Online by the time the pending requests are answered, so
// a request made in reply is refused at once instead of being queued for a closed connection.
void DeviceConnection::start()
{
    if (m_state == State::Locating)
        m_ctx.stopLocating(m_id);
    closeSocket();
    failAllPending(TELVO_ERR_OFFLINE);
    m_failures = 0;
    beginConnect();
}

void DeviceConnection::shutdown(int result)
{
    if (m_state == State::Locating)
        m_ctx.stopLocating(m_id);
    closeSocket();
    failAllPending(result);
    m_state = State::Idle;
}

// Leaves m_state alone unless it was Online; the callers set the next state. It changes before
// deviceOffline() is called, so a stream that the media side stops or starts during that call
// sends nothing.
void DeviceConnection::closeSocket()
{
    if (m_state == State::Online) {
        // Streams end with the connection; the live view restarts them when
        // the device is back.
        m_state = State::Idle;
        m_ctx.media().deviceOffline(m_id);
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // Tells readAvailable() that the connection it was reading has gone. The decoder and the
    // unsent bytes are cleared as well, or a new connection would begin with the rest of an old
    // frame.
    ++m_attempt;
    m_decoder.reset();
    m_out.clear();
    m_outStart = 0;
}

void DeviceConnection::beginConnect()
{
    const std::optional<DeviceEntry> entry = m_ctx.registry().entry(m_id);
    if (!entry) {
        m_state = State::Idle;
        return;
    }
    // Copied anew for each attempt, so edited credentials take effect with the next connection and
    // handleHello() uses a pair read together.
    m_user = entry->user;
    m_loginKey = entry->loginKey;
    // Without an address the device is searched for first; onLocated() stores what was found in
    // the registry and comes back here.
    if (entry->ip.empty()) {
        m_state = State::Locating;
        m_stateDeadline = m_ctx.nowMs() + kLocateTimeoutMs;
        m_ctx.startLocating(m_id);
        return;
    }
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(entry->port));
    if (inet_pton(AF_INET, entry->ip.c_str(), &addr.sin_addr) != 1) {
        fail(TELVO_LOGIN_NOT_FOUND, "invalid address", TELVO_ERR_OFFLINE);
        return;
    }
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        fail(TELVO_LOGIN_NOT_FOUND, "no socket", TELVO_ERR_OFFLINE);
        return;
    }
    const int one = 1;
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    m_state = State::Connecting;
    m_stateDeadline = m_ctx.nowMs() + kConnectTimeoutMs;
    // On a non-blocking socket connect usually gives EINPROGRESS; the outcome then arrives as
    // POLLOUT in onPollEvents(). An immediate success takes the same step through onConnected().
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0) {
        onConnected();
    } else if (errno != EINPROGRESS) {
        fail(TELVO_LOGIN_NOT_FOUND, std::strerror(errno), TELVO_ERR_OFFLINE);
    }
}

void DeviceConnection::onConnected()
{
    m_state = State::AwaitHello;
    const int64_t now = m_ctx.nowMs();
    // One deadline covers both the greeting and the login answer, as handleHello() does not renew
    // it. Nothing is sent here because the device speaks first.
    m_stateDeadline = now + kLoginTimeoutMs;
    m_lastReceive = now;
    m_lastSend = now;
}

// Ends an attempt or a connection that is to be tried again. loginState goes to the registry and
// the state event, requestResult to the requests still waiting. Callers return right after it, as
// the socket is closed and the decoder and send buffer are cleared.
void DeviceConnection::fail(int loginState, const char* reason, int requestResult)
{
    if (m_state == State::Locating)
        m_ctx.stopLocating(m_id);
    closeSocket();
    failAllPending(requestResult);
    ++m_failures;
    // The first failure waits kFirstBackoffMs, the second twice that, the third four times, up to
    // kMaxBackoffMs; the loop stops at the cap however high m_failures climbs.
    int backoff = kFirstBackoffMs;
    for (int i = 1; i < m_failures && backoff < kMaxBackoffMs; ++i)
        backoff *= 2;
    if (backoff > kMaxBackoffMs)
        backoff = kMaxBackoffMs;
    // +-20 % so that many devices lost at once do not come back in step.
    const int jitter =
        static_cast<int>(m_ctx.random() % static_cast<uint32_t>(backoff / 5 * 2 + 1));
    m_state = State::Backoff;
    // For a backoff of 1000 the jitter is 0 to 400, so the wait is 1000 - 200 plus the jitter,
    // that is 800 to 1200 ms.
    m_stateDeadline = m_ctx.nowMs() + backoff - backoff / 5 + jitter;
    qCDebug(lcTelvo, "device %ld: %s (failure %d, next attempt in %d ms)", m_id,
            reason ? reason : "", m_failures, int(m_stateDeadline - m_ctx.nowMs()));
    reportState(loginState, reason);
}

// The registry hears of each outcome, the program of changes: three attempts in a row that find no
// device give one event, and a timeout after them gives another. Without a window nothing is noted
// as reported, so the state is still news once there is one.
void DeviceConnection::reportState(int loginState, const char* reason)
{
    const bool online = loginState == TELVO_LOGIN_OK;
    const int window = m_ctx.registry().setConnectionState(m_id, loginState, online);
    if (window < 0)
        return;
    // One event per change of state, not per attempt: a device that stays
    // away does not flood the program (and its log) every few seconds.
    if (m_reportedOnce && loginState == m_reportedState)
        return;
    m_reportedOnce = true;
    m_reportedState = loginState;
    std::string text = reason ? reason : "";
    m_ctx.events().emit(DeviceEvent::State, m_id, window, loginState,
                        const_cast<char*>(text.c_str()), 0, m_failures);
}

short DeviceConnection::pollEvents() const
{
    if (m_fd < 0)
        return 0;
    if (m_state == State::Connecting)
        return POLLOUT;
    // POLLOUT is asked for while bytes wait: a socket with room in its buffer reports it at once,
    // and asking without need would keep poll from sleeping.
    return static_cast<short>(POLLIN | (m_out.size() > m_outStart ? POLLOUT : 0));
}

void DeviceConnection::onPollEvents(short revents)
{
    if (m_fd < 0 || revents == 0)
        return;
    if (m_state == State::Connecting) {
        int err = 0;
        socklen_t len = sizeof(err);
        getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err == 0 && !(revents & (POLLERR | POLLHUP)))
            onConnected();
        else
            fail(TELVO_LOGIN_NOT_FOUND, std::strerror(err ? err : ECONNREFUSED), TELVO_ERR_OFFLINE);
        return;
    }
    // A hang-up is read too: the last bytes the device sent can still be handled before recv
    // reports the end.
    if (revents & (POLLIN | POLLHUP | POLLERR))
        readAvailable();
    // Reading may have closed the socket, so m_fd is looked at again.
    if (m_fd >= 0 && (revents & POLLOUT))
        flush();
}

void DeviceConnection::readAvailable()
{
    if (m_readBuffer.size() != kReadChunk)
        m_readBuffer.resize(kReadChunk);
    // Compared after each frame, because m_fd alone cannot show a reconnect: a new socket can get
    // the number of the old one.
    const int attempt = m_attempt;
    size_t total = 0;
    m_readInBulk = false;
    while (total < kMaxReadPerWakeup) {
        const ssize_t n = ::recv(m_fd, m_readBuffer.data(), m_readBuffer.size(), 0);
        if (n == 0) {
            fail(TELVO_LOGIN_NOT_FOUND, "connection closed by the device", TELVO_ERR_OFFLINE);
            return;
        }
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return;
            fail(TELVO_LOGIN_NOT_FOUND, std::strerror(errno), TELVO_ERR_OFFLINE);
            return;
        }
        total += static_cast<size_t>(n);
        m_readInBulk = m_readInBulk || static_cast<size_t>(n) == m_readBuffer.size();
        m_decoder.feed(m_readBuffer.data(), static_cast<size_t>(n));
        for (;;) {
            FrameView frame;
            const FrameDecoder::Status s = m_decoder.next(frame);
            if (s == FrameDecoder::Status::NeedMore)
                break;
            if (s == FrameDecoder::Status::Error) {
                // Built before fail(), which resets the decoder that holds the error text.
                const std::string reason = "protocol error: " + m_decoder.error();
                fail(TELVO_LOGIN_NOT_FOUND, reason.c_str(), TELVO_ERR_CONNECT_SERVER);
                return;
            }
            // Only whole frames are a sign of life: a peer that drips bytes
            // or stops inside a frame is as good as gone.
            m_lastReceive = m_ctx.nowMs();
            handleFrame(frame);
            // Handling the frame may have ended this connection or begun another. The decoder has
            // then been reset, so neither it nor the socket may be read on behalf of the old
            // connection.
            if (m_attempt != attempt || m_fd < 0)
                return;
            // Handling may take a while (a full record search answer written to the
            // index): the device's silence counts from here, not from its frame, as
            // what it sent meanwhile waits unread.
            m_lastReceive = m_ctx.nowMs();
        }
        // A stream socket hands over all it holds, up to the buffer: after a
        // short read it is empty, and the next poll tells when more comes
        // (asking again now would only answer "try again").
        if (static_cast<size_t>(n) < m_readBuffer.size())
            return;
    }
}

// A break out of the switch ends the connection, as for a message that comes in the wrong state or
// does not decode. True does not mean that the connection lives on, since handleHello() or
// handleAnswer() may have called fail(); readAvailable() looks at m_attempt for that.
bool DeviceConnection::handleFrame(const FrameView& f)
{
    switch (static_cast<MessageType>(f.type)) {
    case MessageType::Ping:
        send(MessageType::Pong, f.requestId, {});
        return true;
    case MessageType::Pong:
        return true;
    case MessageType::Hello:
        if (m_state != State::AwaitHello)
            break;
        handleHello(f);
        return true;
    case MessageType::LoginResponse:
        if (m_state != State::AwaitLogin)
            break;
        handleLoginResponse(f);
        return true;
    case MessageType::AlarmEvent: {
        if (m_state != State::Online)
            break;
        AlarmEvent alarm;
        if (!decode(f.payload, f.size, alarm))
            break;
        const int window = m_ctx.registry().windowOf(m_id);
        if (window < 0)
            return true;
        // Alarm events name the device's play window where others name the
        // device: the program keeps its alarm reactions per window.
        m_ctx.events().emit(static_cast<AlarmKind>(alarm.kind), window, alarm.channel,
                            static_cast<int>(alarm.time),
                            reinterpret_cast<void*>(static_cast<intptr_t>(alarm.state)), m_id, 0);
        return true;
    }
    case MessageType::MediaFrame: {
        if (m_state != State::Online)
            break;
        kova::wire::MediaFrame media;
        if (!decode(f.payload, f.size, media))
            break;
        m_ctx.media().mediaFrame(m_id, media);
        return true;
    }
    case MessageType::PlaybackEnd: {
        if (m_state != State::Online)
            break;
        kova::wire::PlaybackEnd end;
        if (!decode(f.payload, f.size, end))
            break;
        m_ctx.media().playbackEnded(m_id, end.streamId, end.time);
        return true;
    }
    case MessageType::DownloadEnd: {
        if (m_state != State::Online)
            break;
        kova::wire::DownloadEnd end;
        if (!decode(f.payload, f.size, end))
            break;
        m_ctx.media().downloadEnded(m_id, end.streamId, end.time, end.frames);
        return true;
    }
    case MessageType::UpgradeStatus:
        if (m_state != State::Online)
            break;
        handleUpgradeStatus(f);
        return true;
    case MessageType::UpgradeBeginResponse:
    case MessageType::UpgradeDataResponse:
    case MessageType::PlaybackStartResponse:
    case MessageType::PlaybackControlResponse:
    case MessageType::DownloadStartResponse:
    case MessageType::ConfigGetResponse:
    case MessageType::ConfigSetResponse:
    case MessageType::BitRateResponse:
    case MessageType::SetTimeResponse:
    case MessageType::RebootResponse:
    case MessageType::StreamStartResponse:
    case MessageType::StreamStopResponse:
    case MessageType::PtzResponse:
    case MessageType::TalkStartResponse:
    case MessageType::TalkStopResponse:
    case MessageType::RecordSearchResponse:
    case MessageType::DeviceLogResponse:
    case MessageType::ErrorResponse:
        if (m_state != State::Online)
            break;
        handleAnswer(f);
        return true;
    default:
        // A message this version does not know: a newer device may send it.
        if (!isKnownMessageType(f.type))
            return true;
        break;
    }
    fail(TELVO_LOGIN_NOT_FOUND, "unexpected or malformed message", TELVO_ERR_CONNECT_SERVER);
    return false;
}

void DeviceConnection::handleHello(const FrameView& f)
{
    Hello hello;
    if (!decode(f.payload, f.size, hello)) {
        fail(TELVO_LOGIN_NOT_FOUND, "malformed greeting", TELVO_ERR_CONNECT_SERVER);
        return;
    }
    // The digest is an HMAC-SHA256 over the nonce followed by the user name, keyed with the login
    // key; the order must match what the device computes, and the key itself is not sent.
    std::vector<uint8_t> message(hello.nonce.begin(), hello.nonce.end());
    message.insert(message.end(), m_user.begin(), m_user.end());
    LoginRequest login;
    login.user = m_user;
    login.digest =
        crypto::hmacSha256(m_loginKey.data(), m_loginKey.size(), message.data(), message.size());
    // Set before sending: send() can end in fail(), and a later assignment would overwrite Backoff
    // and so lose the retry.
    m_state = State::AwaitLogin;
    send(MessageType::LoginRequest, 0, encode(login));
}

void DeviceConnection::handleLoginResponse(const FrameView& f)
{
    LoginResponse response;
    if (!decode(f.payload, f.size, response)) {
        fail(TELVO_LOGIN_NOT_FOUND, "malformed login answer", TELVO_ERR_CONNECT_SERVER);
        return;
    }
    if (response.result == TELVO_OK) {
        // Online comes first, as sendRequest() refuses requests in other states and the calls
        // below may make some.
        m_state = State::Online;
        m_failures = 0;
        m_ctx.registry().setIdentity(m_id, response.identity);
        reportState(TELVO_LOGIN_OK, "Logined");
        m_ctx.media().deviceOnline(m_id);
        // Fill the record index from the device's history, then keep it fresh.
        m_lastRecordSearch = m_ctx.nowMs();
        startHistory(static_cast<int64_t>(::time(nullptr)));
        if (m_ctx.timeSyncOnLogin()) {
            // Sent with id 0 and no Pending, so the device's answer finds no entry in
            // handleAnswer() and is dropped; setTime() is the way that reports back.
            SetTimeRequest req;
            req.time = static_cast<int64_t>(::time(nullptr));
            send(MessageType::SetTimeRequest, 0, encode(req));
        }
        return;
    }
    if (isCredentialsRefusal(response.result)) {
        // Trying the same credentials again would only lock the account on
        // the device: wait until the device is edited.
        closeSocket();
        // onTimer() does nothing in this state; start() leaves it. No request is waiting here, as
        // sendRequest() queues them while Online and not before.
        m_state = State::Refused;
        reportState(response.result, refusalText(response.result));
        return;
    }
    fail(TELVO_LOGIN_NOT_FOUND, "login failed", TELVO_ERR_OFFLINE);
}

// Pairs an answer with its request by id, then checks that the message type fits the operation; a
// mismatch ends the connection. On a decode error here the entry stays in m_pending, so that
// fail() answers it with the rest. After a good decode it is erased before the outcome is
// reported, so it cannot be answered twice.
void DeviceConnection::handleAnswer(const FrameView& f)
{
    auto it = m_pending.find(f.requestId);
    if (it == m_pending.end())
        return; // answered already (timed out)
    const Pending p = it->second;
    const auto type = static_cast<MessageType>(f.type);
    if (p.op == Op::DeviceLog && type == MessageType::DeviceLogResponse) {
        m_pending.erase(it);
        handleDeviceLogAnswer(f);
        return;
    }
    if (p.op == Op::RecordSearch && type == MessageType::RecordSearchResponse) {
        m_pending.erase(it);
        handleRecordSearchAnswer(p, f);
        return;
    }
    if (p.op == Op::ConfigGet && type == MessageType::ConfigGetResponse) {
        ConfigGetResponse r;
        if (!decode(f.payload, f.size, r)) {
            fail(TELVO_LOGIN_NOT_FOUND, "malformed configuration answer", TELVO_ERR_CONNECT_SERVER);
            return;
        }
        m_pending.erase(it);
        if (r.result > 0 && !hasRecordSize(p.config, r.size)) {
            // A record of another size is not this type's record: the
            // program would read it by the wrong layout.
            m_ctx.guard().wrongSizeRecords.fetch_add(1, std::memory_order_relaxed);
            answer(p, TELVO_ERR_FAILED, nullptr, 0);
            return;
        }
        if (r.result > 0 && p.config == ConfigType::SystemVersion) {
            // The device's version and names: texts the program shows as they are.
            std::vector<uint8_t> record(r.record, r.record + r.size);
            repairSystemInfoTexts(record);
            answer(p, r.result, record.data(), record.size());
        } else {
            answer(p, r.result, r.result > 0 ? r.record : nullptr, r.result > 0 ? r.size : 0);
        }
        // The encode record comes with the bit-rate choices of both streams:
        // the stream settings' of its first block, the encode page's of the
        // fetched channel's block.
        const bool encodePage = p.config == ConfigType::EncodeMedia;
        // The state is looked at again because answer() has just handed control elsewhere. The
        // exact size is needed since the parts are read at fixed offsets.
        if ((p.config == ConfigType::StreamSettings || encodePage) && r.result > 0 &&
            r.size == static_cast<size_t>(encoderecord::kRecordSize) && m_state == State::Online) {
            // Fetching the encode page of channel 3 asks for the choices of block 3; stream
            // settings use block 0 whatever the channel. The range check keeps the offsets inside
            // the record.
            const int block = encodePage ? p.channel : 0;
            if (block >= 0 && block < encoderecord::kMaxChannels) {
                for (int stream = 0; stream < 2; ++stream)
                    requestBitRate(Op::QualifiedBitRate, p.channel, stream,
                                   r.record + encoderecord::streamPartOffset(block, stream),
                                   p.channel, p.config);
            }
        }
        return;
    }
    if ((p.op == Op::UpgradeBegin && type == MessageType::UpgradeBeginResponse) ||
        (p.op == Op::UpgradeData && type == MessageType::UpgradeDataResponse)) {
        ResultResponse r;
        if (!decode(f.payload, f.size, r)) {
            fail(TELVO_LOGIN_NOT_FOUND, "malformed upgrade answer", TELVO_ERR_CONNECT_SERVER);
            return;
        }
        m_pending.erase(it);
        onUpgradeAnswer(p, r.result);
        return;
    }
    if ((p.op == Op::BitRate || p.op == Op::QualifiedBitRate) &&
        type == MessageType::BitRateResponse) {
        BitRateResponse r;
        if (!decode(f.payload, f.size, r)) {
            fail(TELVO_LOGIN_NOT_FOUND, "malformed bit-rate answer", TELVO_ERR_CONNECT_SERVER);
            return;
        }
        m_pending.erase(it);
        answerBitRate(p, &r);
        return;
    }
    // ErrorResponse may answer any operation, the other types just their own. For the bit-rate,
    // log and search operations it is how a refusal without data reaches answer().
    const bool resultAnswer =
        type == MessageType::ErrorResponse ||
        (p.op == Op::ConfigSet && type == MessageType::ConfigSetResponse) ||
        (p.op == Op::SetTime && type == MessageType::SetTimeResponse) ||
        (p.op == Op::Reboot && type == MessageType::RebootResponse) ||
        (p.op == Op::StreamStart && type == MessageType::StreamStartResponse) ||
        (p.op == Op::StreamStop && type == MessageType::StreamStopResponse) ||
        (p.op == Op::Ptz && type == MessageType::PtzResponse) ||
        (p.op == Op::TalkStart && type == MessageType::TalkStartResponse) ||
        (p.op == Op::TalkStop && type == MessageType::TalkStopResponse) ||
        (p.op == Op::PlaybackStart && type == MessageType::PlaybackStartResponse) ||
        (p.op == Op::PlaybackControl && type == MessageType::PlaybackControlResponse) ||
        (p.op == Op::DownloadStart && type == MessageType::DownloadStartResponse);
    ResultResponse r;
    if (!resultAnswer || !decode(f.payload, f.size, r)) {
        fail(TELVO_LOGIN_NOT_FOUND, "malformed answer", TELVO_ERR_CONNECT_SERVER);
        return;
    }
    m_pending.erase(it);
    // A device that answers a get with a bare result has no record to give.
    answer(p, r.result > 0 && p.op == Op::ConfigGet ? TELVO_ERR_FAILED : r.result, nullptr, 0);
}

// Turns the outcome of a request into what its operation owes the program or the media side.
// Timeouts and lost connections come through here as well as device answers; a null record of size
// 0 means that there is no data.
void DeviceConnection::answer(const Pending& p, int result, const uint8_t* record, size_t size)
{
    EventSink& ev = m_ctx.events();
    switch (p.op) {
    case Op::ConfigGet:
        // A failed get gives two events: Record with no data, then RequestFailed. A failed save
        // does the same with Saved first.
        ev.emit(ConfigEvent::Record, m_id, p.channel, code(p.config), const_cast<uint8_t*>(record),
                static_cast<intptr_t>(size), result);
        if (result <= 0)
            ev.emit(ConfigEvent::RequestFailed, m_id, result, code(p.config), nullptr, 0, result);
        break;
    case Op::ConfigSet:
        ev.emit(ConfigEvent::Saved, m_id, p.channel, code(p.config),
                reinterpret_cast<void*>(static_cast<intptr_t>(result)), 0, 0);
        // TELVO_OK_AFTER_REBOOT counts as saved, so it raises no failure event.
        if (result <= 0 && result != TELVO_OK_AFTER_REBOOT)
            ev.emit(ConfigEvent::RequestFailed, m_id, result, code(p.config), nullptr, 1, result);
        break;
    case Op::BitRate:
    case Op::QualifiedBitRate:
        answerBitRate(p, nullptr);
        break;
    case Op::SetTime:
        ev.emit(ConfigEvent::TimeSet, m_id, m_ctx.registry().windowOf(m_id), result, nullptr, 0,
                result > 0 ? 1 : 0);
        break;
    case Op::Reboot:
        ev.emit(DeviceEvent::Rebooted, m_id, m_ctx.registry().windowOf(m_id), result);
        break;
    case Op::StreamStart:
    case Op::PlaybackStart:
    case Op::DownloadStart:
        m_ctx.media().streamAnswered(m_id, p.mediaId, result);
        break;
    case Op::StreamStop:
    case Op::PlaybackControl:
        break;
    case Op::Ptz:
        // 1 done / 0 failed where the program reads it, the code, the result.
        ev.emit(WindowEvent::PtzAnswered, m_id, result > 0 ? 1 : 0, p.type,
                reinterpret_cast<void*>(static_cast<intptr_t>(result)), 0, p.window);
        break;
    case Op::TalkStart:
    case Op::TalkStop:
        m_ctx.media().talkAnswered(m_id, p.mediaId, p.window, p.op == Op::TalkStart, result);
        break;
    case Op::DeviceLog:
        endDeviceLog(result);
        break;
    case Op::UpgradeBegin:
    case Op::UpgradeData:
    case Op::UpgradeApply:
        // A positive result that gets here came without the upgrade's own answer message, so it
        // counts as failed.
        onUpgradeAnswer(p, result > 0 ? TELVO_ERR_FAILED : result);
        break;
    case Op::RecordSearch:
        // A device without recordings, or one that did not answer: the index keeps what
        // it has and the next refresh asks again.
        if (p.history)
            m_history.asking = false;
        break;
    }
}

// The map is emptied before the first answer: a handler may make new requests, and the loop must
// not run over a map that changes. Ids are in rising order, so requests are answered in the order
// they were sent, save across a wrap of the ids.
void DeviceConnection::failAllPending(int result)
{
    std::map<uint32_t, Pending> pending;
    pending.swap(m_pending);
    for (const auto& entry : pending)
        answer(entry.second, result, nullptr, 0);
}

uint32_t DeviceConnection::sendRequest(Op op, int channel, int type, MessageType msg,
                                       const std::vector<uint8_t>& payload)
{
    Pending p;
    p.op = op;
    p.channel = channel;
    p.type = type;
    return sendRequest(p, msg, payload);
}

// When the device is not online the request is answered before this returns, so callers must be
// ready for the answer during the call. The deadline is set here; one already in `request` is
// ignored.
uint32_t DeviceConnection::sendRequest(const Pending& request, MessageType msg,
                                       const std::vector<uint8_t>& payload)
{
    if (m_state != State::Online) {
        answer(request, TELVO_ERR_OFFLINE, nullptr, 0);
        return 0;
    }
    const uint32_t id = m_nextRequestId++;
    // Id 0 is used for messages sent without a Pending, so the counter goes from 4294967295 to 1.
    if (m_nextRequestId == 0)
        m_nextRequestId = 1;
    Pending p = request;
    p.deadline = m_ctx.nowMs() + m_ctx.requestTimeoutMs();
    // Entered before sending: if send() ends the connection, failAllPending() finds the request
    // and answers it.
    m_pending[id] = p;
    send(msg, id, payload);
    return id;
}

void DeviceConnection::startStream(int channel, int stream, uint32_t streamId)
{
    StreamStartRequest req;
    req.channel = channel;
    req.stream = stream;
    req.streamId = streamId;
    Pending p;
    p.op = Op::StreamStart;
    p.channel = channel;
    p.mediaId = streamId;
    sendRequest(p, MessageType::StreamStartRequest, encode(req));
}

void DeviceConnection::stopStream(uint32_t streamId)
{
    if (m_state != State::Online)
        return; // the stream ended with the connection
    StreamStopRequest req;
    req.streamId = streamId;
    Pending p;
    p.op = Op::StreamStop;
    p.mediaId = streamId;
    sendRequest(p, MessageType::StreamStopRequest, encode(req));
}

void DeviceConnection::ptz(int channel, int code, int speed, int param1, int param2, int window)
{
    PtzRequest req;
    req.channel = channel;
    req.code = code;
    req.speed = speed;
    req.param1 = param1;
    req.param2 = param2;
    Pending p;
    p.op = Op::Ptz;
    p.channel = channel;
    p.type = code;
    p.window = window;
    sendRequest(p, MessageType::PtzRequest, encode(req));
}

void DeviceConnection::startTalk(int channel, uint32_t talkId, int window)
{
    TalkStartRequest req;
    req.channel = channel;
    req.talkId = talkId;
    Pending p;
    p.op = Op::TalkStart;
    p.channel = channel;
    p.mediaId = talkId;
    p.window = window;
    sendRequest(p, MessageType::TalkStartRequest, encode(req));
}

// Unlike stopStream() this goes to sendRequest() even when the device is offline, so that the
// media side still gets its talkAnswered() call.
void DeviceConnection::stopTalk(uint32_t talkId, int window)
{
    TalkStopRequest req;
    req.talkId = talkId;
    Pending p;
    p.op = Op::TalkStop;
    p.mediaId = talkId;
    p.window = window;
    sendRequest(p, MessageType::TalkStopRequest, encode(req));
}

// Audio gets no Pending and is not kept for later: what comes while the device is offline is
// dropped.
void DeviceConnection::sendTalkAudio(uint32_t talkId, const uint8_t* data, size_t size)
{
    if (m_state != State::Online)
        return;
    kova::wire::MediaFrame frame;
    frame.streamId = talkId;
    frame.kind = static_cast<uint8_t>(MediaKind::Audio);
    frame.data = data;
    frame.size = size;
    send(MessageType::MediaFrame, 0, encode(frame));
}

void DeviceConnection::configGet(int channel, ConfigType type, int extra)
{
    ConfigGetRequest req;
    req.channel = channel;
    req.type = code(type);
    req.extra = extra;
    Pending p;
    p.op = Op::ConfigGet;
    p.channel = channel;
    p.config = type;
    sendRequest(p, MessageType::ConfigGetRequest, encode(req));
}

void DeviceConnection::configSet(int channel, ConfigType type, std::vector<uint8_t> record)
{
    ConfigSetRequest req;
    req.channel = channel;
    req.type = code(type);
    req.record = record.data();
    req.size = record.size();
    Pending p;
    p.op = Op::ConfigSet;
    p.channel = channel;
    p.config = type;
    sendRequest(p, MessageType::ConfigSetRequest, encode(req));
}

void emitBitRates(EventSink& events, long device, int window, int stream, const BitRateResponse* r)
{
    std::array<int32_t, 7> values = bitRateValues(r);
    events.emit(ConfigEvent::BitRateValues, device, window, stream, values.data(), 0, values[6]);
}

void DeviceConnection::bitRate(int channel, int stream, const std::array<uint8_t, 132>& part,
                               int window)
{
    requestBitRate(Op::BitRate, channel, stream, part.data(), window, ConfigType::StreamSettings);
}

void DeviceConnection::bitRateFrameChanged(int channel, int stream,
                                           const std::array<uint8_t, 132>& part,
                                           const std::array<uint8_t, 132>& previous, int window)
{
    BitRateFrameChangedRequest req;
    req.channel = channel;
    req.stream = stream;
    req.part = part;
    req.previous = previous;
    sendBitRate(Op::BitRate, channel, stream, window, ConfigType::StreamSettings,
                MessageType::BitRateFrameChangedRequest, encode(req));
}

// Reads req.part.size() bytes from `part`, so the caller must have that many; handleAnswer()
// checks the record's size before it passes a pointer into it.
void DeviceConnection::requestBitRate(Op op, int channel, int stream, const uint8_t* part,
                                      int window, ConfigType type)
{
    BitRateRequest req;
    req.channel = channel;
    req.stream = stream;
    std::copy(part, part + req.part.size(), req.part.begin());
    sendBitRate(op, channel, stream, window, type, MessageType::BitRateRequest, encode(req));
}

void DeviceConnection::sendBitRate(Op op, int channel, int stream, int window, ConfigType type,
                                   MessageType message, const std::vector<uint8_t>& payload)
{
    Pending p;
    p.op = op;
    p.channel = channel;
    p.config = type;
    p.stream = stream;
    p.window = window;
    sendRequest(p, message, payload);
}

// Op::BitRate reports to the window that asked; Op::QualifiedBitRate reports by channel and record
// type, as it follows a fetched record. A null `r` stands for a failed request and gives zeros.
void DeviceConnection::answerBitRate(const Pending& p, const BitRateResponse* r)
{
    if (p.op == Op::BitRate) {
        emitBitRates(m_ctx.events(), m_id, p.window, p.stream, r);
        return;
    }
    // 3/3: the channel, value the record's type, the seven ints, extra = the stream.
    std::array<int32_t, 7> values = bitRateValues(r);
    m_ctx.events().emit(ConfigEvent::BitRates, m_id, p.channel, code(p.config), values.data(), 0,
                        p.stream);
}

void DeviceConnection::setTime(int64_t time)
{
    SetTimeRequest req;
    req.time = time;
    sendRequest(Op::SetTime, 0, 0, MessageType::SetTimeRequest, encode(req));
}

void DeviceConnection::reboot()
{
    sendRequest(Op::Reboot, 0, 0, MessageType::RebootRequest, {});
}

// Adds the frame behind bytes still unsent, so frames leave whole and in order, and tries to send
// at once. What the socket does not take waits for POLLOUT.
void DeviceConnection::send(MessageType type, uint32_t requestId,
                            const std::vector<uint8_t>& payload)
{
    if (m_fd < 0)
        return;
    appendFrame(m_out, type, requestId, payload.data(), payload.size());
    m_lastSend = m_ctx.nowMs();
    flush();
}

void DeviceConnection::flush()
{
    // MSG_NOSIGNAL makes a lost connection an error here instead of a SIGPIPE, which by default
    // ends the process. Of 1000 bytes the socket may take 600: m_outStart is then 600 and the next
    // round offers the last 400.
    while (m_fd >= 0 && m_outStart < m_out.size()) {
        const ssize_t n =
            ::send(m_fd, m_out.data() + m_outStart, m_out.size() - m_outStart, MSG_NOSIGNAL);
        if (n > 0) {
            m_outStart += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        fail(TELVO_LOGIN_NOT_FOUND, "connection lost while sending", TELVO_ERR_OFFLINE);
        return;
    }
    if (m_outStart == m_out.size()) {
        m_out.clear();
        m_outStart = 0;
    }
}

// An answer that comes after the search has timed out finds another state and is ignored. The
// address goes through the registry, where beginConnect() reads it.
void DeviceConnection::onLocated(const DeviceIdentity& identity)
{
    if (m_state != State::Locating)
        return;
    m_ctx.stopLocating(m_id);
    m_ctx.registry().setAddress(m_id, identity.ip, identity.tcpPort, identity.mac);
    beginConnect();
}

// Gives the earliest time onTimer() has work: when Online, the moment the device counts as gone,
// the next ping or the first request timeout. The record refresh has no time of its own here and
// is looked at when onTimer() runs for one of the others.
int64_t DeviceConnection::nextDeadline() const
{
    switch (m_state) {
    case State::Idle:
    case State::Refused:
        return INT64_MAX;
    case State::Online: {
        int64_t d = std::min(m_lastReceive + kDeadAfterMs, nextPingAt(m_lastSend, kPingEveryMs));
        for (const auto& entry : m_pending)
            d = std::min(d, entry.second.deadline);
        return d;
    }
    default:
        return m_stateDeadline;
    }
}

// Each step compares the clock with its own limit, so a call that comes early changes nothing.
void DeviceConnection::onTimer()
{
    const int64_t now = m_ctx.nowMs();
    switch (m_state) {
    case State::Idle:
    case State::Refused:
        return;
    case State::Locating:
        if (now >= m_stateDeadline)
            fail(TELVO_LOGIN_NOT_FOUND, "device not found", TELVO_ERR_OFFLINE);
        return;
    case State::Connecting:
        if (now >= m_stateDeadline)
            fail(TELVO_LOGIN_TIMEOUT, "connect timeout", TELVO_ERR_TIMEOUT);
        return;
    case State::AwaitHello:
    case State::AwaitLogin:
        if (now >= m_stateDeadline)
            fail(TELVO_LOGIN_TIMEOUT, "login timeout", TELVO_ERR_TIMEOUT);
        return;
    case State::Backoff:
        if (now >= m_stateDeadline)
            beginConnect();
        return;
    case State::Online:
        break;
    }
    // Checked before the request timeouts, so the requests of a silent device are answered as
    // offline by fail() and not one by one as timed out.
    if (now - m_lastReceive >= kDeadAfterMs) {
        fail(TELVO_LOGIN_TIMEOUT, "device stopped answering", TELVO_ERR_OFFLINE);
        return;
    }
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (now >= it->second.deadline) {
            const Pending p = it->second;
            it = m_pending.erase(it);
            answer(p, TELVO_ERR_TIMEOUT, nullptr, 0);
        } else {
            ++it;
        }
    }
    // The search covers three days, from two before now to one after, which still takes in a
    // device whose clock runs up to a day ahead. m_lastRecordSearch moves first, so the next
    // refresh is a full interval away even when this search gets no answer.
    if (now - m_lastRecordSearch >= kRecordRefreshMs) {
        m_lastRecordSearch = now;
        const int64_t seconds = static_cast<int64_t>(::time(nullptr));
        searchRecords(seconds - 2 * 86400, seconds + 86400);
        askHistory();
    }
    // Comes last, so that a search just sent can put the ping off by moving m_lastSend. If a step
    // above closed the socket, send() returns at once.
    if (now >= nextPingAt(m_lastSend, kPingEveryMs))
        send(MessageType::Ping, 0, {});
}

} // namespace telvo
