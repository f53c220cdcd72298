// Playback and download requests of a device connection.
#include "DeviceConnection.h"

#include "telvo/wire/DownloadMessages.h"
#include "telvo/wire/PlaybackMessages.h"

namespace telvo {

using namespace kova::wire;

// Sends the request and returns without waiting. The Pending carries the channel and stream id, so
// whoever handles the answer can tell which playback it belongs to. There is no online check here,
// unlike in controlPlayback: a start has a caller waiting for its outcome, so an offline device is
// left to sendRequest.
void DeviceConnection::startPlayback(int channel, int64_t from, int64_t to, uint32_t streamId,
                                     int speed)
{
    PlaybackStartRequest req;
    req.channel = channel;
    req.from = from;
    req.to = to;
    req.streamId = streamId;
    req.speed = speed;
    Pending p;
    p.op = Op::PlaybackStart;
    p.channel = channel;
    p.mediaId = streamId;
    sendRequest(p, MessageType::PlaybackStartRequest, encode(req));
}

void DeviceConnection::controlPlayback(uint32_t streamId, int action, int value)
{
    if (!online())
        return; // the playback ended with the connection
    PlaybackControlRequest req;
    req.streamId = streamId;
    req.action = action;
    req.value = value;
    Pending p;
    p.op = Op::PlaybackControl;
    p.mediaId = streamId;
    sendRequest(p, MessageType::PlaybackControlRequest, encode(req));
}

// Follows the same path as startPlayback but has no speed. streamId goes out in the request and
// stays in the Pending as mediaId, which ties the answer to this download.
void DeviceConnection::startDownload(int channel, int64_t from, int64_t to, uint32_t streamId)
{
    DownloadStartRequest req;
    req.channel = channel;
    req.from = from;
    req.to = to;
    req.streamId = streamId;
    Pending p;
    p.op = Op::DownloadStart;
    p.channel = channel;
    p.mediaId = streamId;
    sendRequest(p, MessageType::DownloadStartRequest, encode(req));
}

} // namespace telvo
