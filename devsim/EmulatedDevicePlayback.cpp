// Playback of a device's recordings: the channel's video streamed from a
// recorded time at a speed, over the gaps between recordings, to the end of
// the asked range.
#include "EmulatedDevice.h"

#include <QDateTime>

namespace devsim {

using namespace kova::wire;

// Makes no checks of its own: handlePlaybackStart calls it once the id, range and speed have
// passed, or a script has set the result to ResultOk.
void DeviceSession::addPlayback(quint32 id, int channel, qint64 from, qint64 to, int speed)
{
    OutStream st;
    st.id = id;
    st.channel = channel;
    st.stream = 0; // recordings are of the main stream
    st.startMs = -1;
    st.playback = true;
    // The position counts milliseconds while the end of the range stays in seconds: a start at
    // second 100 gives 100000, and seekRecorded divides by 1000 before it compares the two.
    st.positionMs = from * 1000;
    st.to = to;
    st.speed = speed;
    m_streams.append(st);
}

bool DeviceSession::controlPlayback(quint32 id, int action, int value)
{
    for (OutStream& st : m_streams) {
        // A live stream or an ended playback with this id is passed over, so the client gets a
        // refusal instead of a success without effect.
        if (st.id != id || !st.playback || st.ended)
            continue;
        switch (action) {
        case PlaybackPause:
            st.paused = true;
            return true;
        case PlaybackResume:
            st.paused = false;
            return true;
        case PlaybackSetSpeed:
            // A refused speed leaves the stream at the speed it had.
            if (!isPlaybackSpeed(value))
                return false;
            st.speed = value;
            return true;
        default:
            return false;
        }
    }
    return false;
}

// Tells whether there is video to send at the stream's position, and moves the position over a gap
// first. recordedEnd keeps the end of the recording being played, so the store is searched again
// only when the position reaches that end or the end of the range.
bool DeviceSession::seekRecorded(OutStream& st)
{
    const qint64 second = st.positionMs / 1000;
    if (second < st.recordedEnd && second < st.to)
        return true;
    const std::vector<WireRecord> found = m_device->recordings().search(
        st.channel, second, st.to, QDateTime::currentSecsSinceEpoch());
    if (found.empty())
        return false;
    const WireRecord& next = found.front();
    st.recordedEnd = next.end;
    // With the position at second 160 and a next recording from 200 to 260, playback jumps to
    // 200000 ms. A recording that already covers second 160 leaves position and frame index alone,
    // so adjoining recordings play on without a jump.
    if (next.begin > second) {
        // Over the gap: the next recording starts with a key frame.
        st.positionMs = next.begin * 1000;
        st.index = 0;
    }
    return true;
}

void DeviceSession::endPlayback(OutStream& st)
{
    st.ended = true;
    PlaybackEnd end;
    end.streamId = st.id;
    end.time = st.positionMs / 1000;
    // The notice answers no request, so it goes out under request id 0 and the client knows the
    // playback by its stream id.
    sendFrame(MessageType::PlaybackEnd, 0, encode(end));
    m_device->logRequest(
        QStringLiteral("playback-end"), st.channel, -1, 0, ResultOk,
        QJsonObject{{"time", static_cast<qint64>(end.time)}, {"framesSent", st.sent}});
}

int EmulatedDevice::recordedRangeResult(DeviceSession* session, int channel, qint64 from, qint64 to,
                                        quint32 streamId)
{
    if (channel < 0 || channel >= identity().channels || to <= from || streamId == 0 ||
        session->hasStream(streamId))
        return ResultInvalidParam;
    // Nothing recorded in the range: nothing to send.
    return m_recordings.search(channel, from, to, QDateTime::currentSecsSinceEpoch()).empty()
               ? ResultFailed
               : ResultOk;
}

void EmulatedDevice::handlePlaybackStart(DeviceSession* session, const FrameView& frame)
{
    const QString op = QStringLiteral("playback-start");
    PlaybackStartRequest req;
    if (!decodeRequest(session, frame, op, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(op, -1, scripted);
    ResultResponse resp;
    resp.result = isPlaybackSpeed(req.speed)
                      ? recordedRangeResult(session, req.channel, req.from, req.to, req.streamId)
                      : ResultInvalidParam;
    // The scripted result is applied before the stream is added, so a scripted failure also keeps
    // the playback from starting.
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    if (resp.result == ResultOk)
        session->addPlayback(req.streamId, req.channel, req.from, req.to, req.speed);
    logRequest(op, req.channel, -1, 0, resp.result,
               QJsonObject{{"from", static_cast<qint64>(req.from)},
                           {"to", static_cast<qint64>(req.to)},
                           {"speed", req.speed},
                           {"id", static_cast<qint64>(req.streamId)}});
    answer(session, MessageType::PlaybackStartResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void EmulatedDevice::handlePlaybackControl(DeviceSession* session, const FrameView& frame)
{
    const QString op = QStringLiteral("playback-control");
    PlaybackControlRequest req;
    if (!decodeRequest(session, frame, op, req))
        return;
    ResultResponse resp;
    // One code covers an unknown or ended id, an unknown action and an unsupported speed.
    resp.result = session->controlPlayback(req.streamId, req.action, req.value)
                      ? ResultOk
                      : ResultInvalidParam;
    logRequest(op, -1, req.action, 0, resp.result,
               QJsonObject{{"value", req.value}, {"id", static_cast<qint64>(req.streamId)}});
    answer(session, MessageType::PlaybackControlResponse, frame.requestId, encode(resp), nullptr);
}

} // namespace devsim
