// Download of a device's recordings: every recorded frame of a channel between
// two times, sent as fast as the client reads them, over the gaps between
// recordings, then DownloadEnd.
#include "EmulatedDevice.h"

#include "telvo/wire/DownloadMessages.h"

namespace devsim {

using namespace kova::wire;

namespace {

// What a download may keep queued for its client, and send per tick at most.
constexpr qint64 kDownloadWindowBytes = 1024 * 1024;
constexpr int kDownloadFramesPerTick = 250;

} // namespace

void DeviceSession::addDownload(quint32 id, int channel, qint64 from, qint64 to)
{
    OutStream st;
    st.id = id;
    st.channel = channel;
    st.stream = 0; // recordings are of the main stream
    st.download = true;
    st.positionMs = from * 1000;
    st.to = to;
    m_streams.append(st);
}

void DeviceSession::sendDownloadFrames(OutStream& st, qint64 nowMs)
{
    for (int n = 0; n < kDownloadFramesPerTick && !st.ended; ++n) {
        if (m_socket->state() != QAbstractSocket::ConnectedState ||
            m_socket->bytesToWrite() >= kDownloadWindowBytes)
            return;
        const qint64 before = st.sent;
        sendStreamFrame(st, nowMs);
        if (st.sent == before)
            return; // no clip yet, or the end
    }
}

void DeviceSession::endDownload(OutStream& st)
{
    st.ended = true;
    DownloadEnd end;
    end.streamId = st.id;
    end.time = st.positionMs / 1000;
    end.frames = static_cast<uint32_t>(st.sent);
    sendFrame(MessageType::DownloadEnd, 0, encode(end));
    m_device->logRequest(
        QStringLiteral("download-end"), st.channel, -1, 0, ResultOk,
        QJsonObject{{"time", static_cast<qint64>(end.time)}, {"framesSent", st.sent}});
}

void EmulatedDevice::handleDownloadStart(DeviceSession* session, const FrameView& frame)
{
    const QString op = QStringLiteral("download-start");
    DownloadStartRequest req;
    if (!decodeRequest(session, frame, op, req))
        return;
    ScriptedAnswer scripted;
    const bool isScripted = takeScript(op, -1, scripted);
    ResultResponse resp;
    resp.result = recordedRangeResult(session, req.channel, req.from, req.to, req.streamId);
    if (isScripted && scripted.hasResult)
        resp.result = scripted.result;
    if (resp.result == ResultOk)
        session->addDownload(req.streamId, req.channel, req.from, req.to);
    logRequest(op, req.channel, -1, 0, resp.result,
               QJsonObject{{"from", static_cast<qint64>(req.from)},
                           {"to", static_cast<qint64>(req.to)},
                           {"id", static_cast<qint64>(req.streamId)}});
    answer(session, MessageType::DownloadStartResponse, frame.requestId, encode(resp),
           isScripted ? &scripted : nullptr);
}

void DeviceSession::sendForeignDownloadEnds()
{
    // A client numbers its downloads from 0x40000000.
    constexpr quint32 kFirstDownloadId = 0x40000000u;
    for (quint32 id = kFirstDownloadId; id < kFirstDownloadId + 64; ++id) {
        if (hasStream(id))
            continue;
        DownloadEnd end;
        end.streamId = id;
        sendFrame(MessageType::DownloadEnd, 0, encode(end));
    }
}

void EmulatedDevice::sendForeignDownloadEnds()
{
    for (const auto& s : m_sessions) {
        if (s && s->loggedIn())
            s->sendForeignDownloadEnds();
    }
}

} // namespace devsim
