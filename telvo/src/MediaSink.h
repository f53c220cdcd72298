// What the network thread reports to the live view: devices coming online
// and going offline, received media, and the answers of stream, PTZ and talk
// requests. Called on the network thread only.
#pragma once

#include "telvo/wire/WireMessages.h"

#include <cstdint>

namespace telvo {

class MediaSink
{
public:
    virtual ~MediaSink() = default;
    virtual void deviceOnline(long device) = 0;
    virtual void deviceOffline(long device) = 0;
    virtual void mediaFrame(long device, const kova::wire::MediaFrame& frame) = 0;
    virtual void streamAnswered(long device, uint32_t streamId, int result) = 0;
    virtual void talkAnswered(long device, uint32_t talkId, int window, bool start, int result) = 0;
    // A playback stream reached the end of its range (recorded time reached).
    virtual void playbackEnded(long /*device*/, uint32_t /*streamId*/, int64_t /*time*/) {}
    // A download sent its last frame (recorded time reached, video frames sent).
    virtual void downloadEnded(long /*device*/, uint32_t /*streamId*/, int64_t /*time*/,
                               uint32_t /*frames*/)
    {
    }
};

} // namespace telvo
