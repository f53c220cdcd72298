// The network thread's media sink: playback streams go to the playback,
// downloads to the record backup, everything else to the live view; all hear
// of devices going.
#pragma once

#include "../RecordBackup.h"
#include "LiveView.h"
#include "PlaybackView.h"

namespace telvo {

// Holds no state of its own: a call is passed on at once, on the calling thread, to the objects it
// refers to, which must outlive it. Streams are told apart by id alone, the playback test before
// the download test, so an id that neither of them claims counts as live.
class MediaFanout : public MediaSink
{
public:
    MediaFanout(LiveView& live, PlaybackView& playback, RecordBackup& backup)
        : m_live(live), m_playback(playback), m_backup(backup)
    {
    }

    void deviceOnline(long device) override { m_live.deviceOnline(device); }
    void deviceOffline(long device) override
    {
        m_live.deviceOffline(device);
        m_playback.deviceOffline(device);
        m_backup.deviceOffline(device);
    }
    void mediaFrame(long device, const kova::wire::MediaFrame& frame) override
    {
        if (PlaybackView::isPlaybackStream(frame.streamId))
            m_playback.mediaFrame(device, frame);
        else if (RecordBackup::isDownloadStream(frame.streamId))
            m_backup.mediaFrame(device, frame);
        else
            m_live.mediaFrame(device, frame);
    }
    // Must route as mediaFrame does, with the same tests in the same order, or the answer for a
    // stream would reach a different object than its frames.
    void streamAnswered(long device, uint32_t streamId, int result) override
    {
        if (PlaybackView::isPlaybackStream(streamId))
            m_playback.streamAnswered(device, streamId, result);
        else if (RecordBackup::isDownloadStream(streamId))
            m_backup.streamAnswered(device, streamId, result);
        else
            m_live.streamAnswered(device, streamId, result);
    }
    void talkAnswered(long device, uint32_t talkId, int window, bool start, int result) override
    {
        m_live.talkAnswered(device, talkId, window, start, result);
    }
    void playbackEnded(long device, uint32_t streamId, int64_t time) override
    {
        m_playback.playbackEnded(device, streamId, time);
    }
    // The last two arguments stay unnamed because the backup is told only which device and stream
    // ended.
    void downloadEnded(long device, uint32_t streamId, int64_t, uint32_t) override
    {
        m_backup.downloadEnded(device, streamId);
    }

private:
    LiveView& m_live;
    PlaybackView& m_playback;
    RecordBackup& m_backup;
};

} // namespace telvo
