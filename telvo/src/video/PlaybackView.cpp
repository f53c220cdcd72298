/*
 * Plays recordings in windows, from a record file on this PC when one covers the start, else from
 * the device. The calls play, stop, pause and changeSpeed set the window's status or speed at once
 * and post the rest to the engine. The slots, which tie a window to its device, stream id and
 * asked range, are touched only in posted or scheduled work and in the media sink's calls. Both
 * sources meet in deliver, which feeds the player and reports positions. Scheduled work carries
 * the stream id and gives up when the slot holds another.
 */
#include "PlaybackView.h"

#include "../DayRecords.h"
#include "../DeviceConnection.h"
#include "SurfaceLink.h"
#include "telvo/wire/PlaybackMessages.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace telvo {

using kova::wire::MediaFrame;
using kova::wire::MediaKind;

PlaybackView::PlaybackView(DeviceRegistry& registry, NetEngine& engine, EventSink& events,
                           LocalStore& local, DecodePool& pool)
    : m_registry(registry), m_engine(engine), m_events(events), m_local(local), m_pool(pool)
{
    // changeSpeed only doubles or halves this value, so it must not start at zero.
    for (auto& s : m_speed)
        s = kova::wire::PlaybackNormal;
}

PlaybackView::~PlaybackView() = default;

// Makes the window's player on first use and never returns null. The lock is needed because both
// the program's calls and the engine's work come here. The window must have been checked already;
// it indexes the array directly.
std::shared_ptr<WindowPlayer> PlaybackView::player(int window)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_players[size_t(window)])
        m_players[size_t(window)] =
            std::make_shared<WindowPlayer>(window, m_pool, m_stats, [](int, int, int) {});
    return m_players[size_t(window)];
}

// A null handle takes the surface away but keeps the player, so a stream under way is not ended by
// it.
int PlaybackView::createWindow(int window, void* handle)
{
    if (!valid(window))
        return TELVO_ERR_INVALID_PARAM;
    player(window)->setSurface(handle ? SurfaceLink::create(window, handle, &m_stats) : nullptr);
    return TELVO_OK;
}

int PlaybackView::play(int window, int channel, int64_t from, int64_t to,
                       Telvo_PlaybackPosCallback callback, void* user)
{
    if (!valid(window) || from >= to || from < 0)
        return TELVO_ERR_INVALID_PARAM;
    const long device = m_registry.idByWindow(channel);
    if (device <= 0)
        return TELVO_ERR_INVALID_PARAM;
    uint32_t id = m_nextId.fetch_add(1);
    // Zero marks a free slot, so it must not be given out as a stream id.
    if (!isPlaybackStream(id) || id == 0) { // wrapped: start the numbering again
        m_nextId = kFirstStreamId + 1;
        id = kFirstStreamId;
    }
    const int speed = m_speed[size_t(window)].load();
    // Set before the post: the posted work may fail and set Stopped, which a later store of
    // Playing would overwrite.
    m_status[size_t(window)] = Playing;
    std::shared_ptr<WindowPlayer> p = player(window);
    const bool posted =
        m_engine.post([this, window, device, channel, id, from, to, speed, callback, user, p] {
            // Ends what the window played before, while the slot still has the old device and id.
            // It leaves m_status alone, so the Playing set above stays.
            endSlot(window, true);
            Slot& s = m_slots[size_t(window)];
            s.device = device;
            s.id = id;
            s.callback = callback;
            s.user = user;
            s.channel = channel;
            s.from = from;
            s.to = to;
            p->beginStream();
            // Tried before the connection is looked up, so a recording on this PC plays with the
            // device offline too.
            if (startLocal(window, from, speed, true)) {
                startWatch(window, id);
                return;
            }
            DeviceConnection* c = m_engine.onlineConnection(device);
            if (!c) {
                stopWithError(window, false, TELVO_ERR_OFFLINE);
                return;
            }
            c->startPlayback(0, from, to, id, speed);
            startWatch(window, id);
        });
    if (!posted) {
        m_status[size_t(window)] = Stopped;
        return TELVO_ERR_FAILED;
    }
    return TELVO_OK;
}

// Frees the slot without touching the status or emitting an event; that is left to the caller. A
// free slot returns early, so ending twice does no harm. The device is told first, since resetting
// the slot loses the stream id. The reset also lets go of a local source.
void PlaybackView::endSlot(int window, bool tellDevice)
{
    Slot& s = m_slots[size_t(window)];
    if (s.id == 0)
        return;
    if (tellDevice && !s.local) {
        if (DeviceConnection* c = m_engine.onlineConnection(s.device))
            c->stopStream(s.id);
    }
    s = Slot();
    player(window)->endStream();
}

int PlaybackView::stop(int window, int flag)
{
    if (!valid(window))
        return TELVO_ERR_INVALID_PARAM;
    m_status[size_t(window)] = Stopped;
    // The Stop button also ends a changed speed, and says so as a speed change does; a
    // restart keeps it.
    const bool speedEnded =
        flag == 1 &&
        m_speed[size_t(window)].exchange(kova::wire::PlaybackNormal) != kova::wire::PlaybackNormal;
    m_engine.post([this, window, speedEnded] {
        // Read before endSlot, which clears the slot; the event below still needs it.
        const long device = m_slots[size_t(window)].device;
        endSlot(window, true);
        if (speedEnded)
            m_events.emit(WindowEvent::PlaybackState, device, window, kova::wire::PlaybackNormal);
    });
    return TELVO_OK;
}

int PlaybackView::pause(int window, bool pause)
{
    if (!valid(window))
        return TELVO_ERR_INVALID_PARAM;
    // The exchange lets through only Playing to Paused and Paused to Playing, so a stopped window
    // or a repeated call fails here and nothing is posted.
    int expected = pause ? Playing : Paused;
    if (!m_status[size_t(window)].compare_exchange_strong(expected, pause ? Paused : Playing))
        return TELVO_ERR_FAILED; // nothing plays, or it is paused already
    m_engine.post([this, window, pause] {
        const Slot& s = m_slots[size_t(window)];
        if (s.id == 0)
            return;
        if (s.local)
            s.local->setPaused(pause);
        else if (DeviceConnection* c = m_engine.onlineConnection(s.device))
            c->controlPlayback(s.id, pause ? kova::wire::PlaybackPause : kova::wire::PlaybackResume,
                               0);
    });
    return TELVO_OK;
}

int PlaybackView::changeSpeed(int window, bool faster)
{
    if (!valid(window))
        return TELVO_ERR_INVALID_PARAM;
    // At either limit the speed stays as it is, but it is still sent and reported. It is kept per
    // window and used by the next play. In a local file, 0x800 moves the recorded time on by 80 ms
    // for every 40 ms gone by.
    int speed = m_speed[size_t(window)].load();
    if (faster && speed < kova::wire::PlaybackFastest)
        speed *= 2;
    else if (!faster && speed > kova::wire::PlaybackSlowest)
        speed /= 2;
    m_speed[size_t(window)] = speed;
    m_engine.post([this, window, speed] {
        const Slot& s = m_slots[size_t(window)];
        if (s.local) {
            s.local->setSpeed(speed);
        } else if (s.id != 0) {
            if (DeviceConnection* c = m_engine.onlineConnection(s.device))
                c->controlPlayback(s.id, kova::wire::PlaybackSetSpeed, speed);
        }
        m_events.emit(WindowEvent::PlaybackState, s.device, window, speed);
    });
    return TELVO_OK;
}

int PlaybackView::status(int window) const
{
    return valid(window) ? m_status[size_t(window)].load() : Stopped;
}

int PlaybackView::soundStatus(int window) const
{
    return valid(window) && m_sound[size_t(window)].load() ? 1 : 0;
}

int PlaybackView::setSound(int window, bool on)
{
    if (!valid(window))
        return TELVO_ERR_INVALID_PARAM;
    // The flag is set only once the output is open, as deliver passes audio on by the flag alone.
    // Local files yield only video frames in stepLocal, so sound comes from device streams.
    if (on) {
        const int r = m_audio.openSound(window);
        if (r <= 0)
            return TELVO_ERR_FAILED; // no output device
    } else {
        m_audio.closeSound(window);
    }
    m_sound[size_t(window)] = on;
    return TELVO_OK;
}

int PlaybackView::setVolume(int window, int volume)
{
    if (window != -1 && !valid(window))
        return TELVO_ERR_INVALID_PARAM;
    if (volume < 0 || volume > 100)
        return TELVO_ERR_INVALID_PARAM;
    // Past the checks above, a negative window can only be -1, which means all playback windows.
    if (window >= 0) {
        m_audio.setVolume(window, volume);
        return TELVO_OK;
    }
    for (int w = 0; w < TELVO_MAX_PLAYBACK_WINDOWS; ++w)
        m_audio.setVolume(w, volume);
    return TELVO_OK;
}

int PlaybackView::volume(int window) const
{
    return valid(window) ? m_audio.volume(window) : -1;
}

AVFrame* PlaybackView::newestPicture(int window)
{
    if (!valid(window))
        return nullptr;
    return player(window)->newestPicture();
}

// Shuts only the sound output; slots and their scheduled work are not touched here.
void PlaybackView::shutdown()
{
    m_audio.shutdown();
}

// Both must match. Frames or answers still arriving for a playback that was replaced carry its old
// id and so find no slot.
int PlaybackView::findSlot(long device, uint32_t streamId) const
{
    for (int w = 0; w < TELVO_MAX_PLAYBACK_WINDOWS; ++w) {
        const Slot& s = m_slots[size_t(w)];
        if (s.id == streamId && s.device == device)
            return w;
    }
    return -1;
}

void PlaybackView::deviceOffline(long device)
{
    for (int w = 0; w < TELVO_MAX_PLAYBACK_WINDOWS; ++w) {
        const Slot& s = m_slots[size_t(w)];
        // A window playing a local file needs no connection and goes on. The others end without a
        // stop message, as the connection is gone.
        if (s.id != 0 && s.device == device && !s.local)
            stopWithError(w, false, TELVO_ERR_OFFLINE);
    }
}

void PlaybackView::streamAnswered(long device, uint32_t streamId, int result)
{
    const int w = findSlot(device, streamId);
    if (w < 0 || result > 0)
        return;
    // Refused because nothing is recorded there: the window stops, as at the end of
    // the recordings. Any other failure (no answer, an error of the device) is told.
    if (result == TELVO_ERR_FAILED) {
        endSlot(w, false);
        m_status[size_t(w)] = Stopped;
        return;
    }
    stopWithError(w, false, result);
}

void PlaybackView::stopWithError(int window, bool tellDevice, int reason)
{
    const long device = m_slots[size_t(window)].device;
    endSlot(window, tellDevice);
    m_status[size_t(window)] = Stopped;
    m_events.emit(WindowEvent::PlaybackFailed, device, window, window, nullptr, 0, reason);
}

void PlaybackView::playbackEnded(long device, uint32_t streamId, int64_t)
{
    const int w = findSlot(device, streamId);
    if (w < 0)
        return;
    // stepLocal comes here too, with the local source already let go. Passing false matters then:
    // endSlot would otherwise take the slot for a device stream and send a stop for an id the
    // device was never given.
    endSlot(w, false);
    m_status[size_t(w)] = Stopped;
    // 2/15: the record ended; the program reads the value as the window.
    m_events.emit(WindowEvent::PlaybackEnd, device, w, w);
}

void PlaybackView::mediaFrame(long device, const MediaFrame& frame)
{
    const int w = findSlot(device, frame.streamId);
    if (w < 0 || m_slots[size_t(w)].local) {
        m_engine.guard().foreignMediaFrames.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    deliver(w, frame);
}

// Must run on the engine's thread, because the packet pool serves a single thread. The frame's
// bytes are copied, so they need to last only for this call. Audio returns early: positions come
// from video frames alone.
void PlaybackView::deliver(int w, const MediaFrame& frame)
{
    if (frame.kind == static_cast<uint8_t>(MediaKind::Audio)) {
        if (m_sound[size_t(w)].load())
            m_audio.play(w, frame.data, frame.size);
        return;
    }
    if (frame.kind != static_cast<uint8_t>(MediaKind::Video))
        return;
    const MediaPacketPtr packet =
        m_packets.copyOf(frame.data, frame.size, (frame.flags & kova::wire::MediaKeyFrame) != 0,
                         frame.timestampUs, frame.sentUs);
    if (packet)
        player(w)->pushVideo(packet);

    // A playback's media time is the recorded time; one outside the asked range is
    // not a position of this playback (a device's clock gone wrong, a damaged stream).
    Slot& s = m_slots[size_t(w)];
    // Whole seconds, both ends of the range included: 1700000000040000 us gives 1700000000. The
    // picture has already gone to the player, so a frame out of range is still shown and only its
    // position is held back.
    const int64_t second = frame.timestampUs / 1000000;
    if (second < s.from || second > s.to) {
        m_engine.guard().positionsOutOfRange.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const int64_t now = nowMs();
    // Reports each change of second, and repeats the same second after kPositionEveryMs, as in
    // slow playback, where a recorded second lasts longer.
    if (s.callback && (second != s.lastSecond || now - s.lastReportMs >= kPositionEveryMs)) {
        s.lastSecond = second;
        s.lastReportMs = now;
        s.callback(w, static_cast<long>(second), s.user);
    }
}

int64_t PlaybackView::nowMs() const
{
    return static_cast<const EngineContext&>(m_engine).nowMs();
}

// Takes the player's progress as it is now, so the stall time counts from here and not from an
// earlier stream's pictures.
void PlaybackView::startWatch(int window, uint32_t id)
{
    Slot& s = m_slots[size_t(window)];
    s.progressSeen = player(window)->progress();
    s.progressMs = nowMs();
    m_engine.schedule(kWatchEveryMs, [this, window, id] { watch(window, id); });
}

void PlaybackView::watch(int window, uint32_t id)
{
    Slot& s = m_slots[size_t(window)];
    if (s.id != id)
        return; // stopped, ended or replaced
    const int64_t now = nowMs();
    const uint64_t progress = player(window)->progress();
    // A pause brings no picture by design: the stall time counts from the resume.
    if (progress != s.progressSeen || m_status[size_t(window)].load() == Paused) {
        s.progressSeen = progress;
        s.progressMs = now;
    } else if (now - s.progressMs >= m_engine.playbackStallMs()) {
        // The device may still be sending, so it is told to stop. Returning without scheduling
        // again ends the watch.
        stopWithError(window, true, TELVO_PLAYBACK_NO_PICTURE);
        return;
    }
    m_engine.schedule(kWatchEveryMs, [this, window, id] { watch(window, id); });
}

bool PlaybackView::startLocal(int window, int64_t from, int speed, bool mustCover)
{
    Slot& s = m_slots[size_t(window)];
    const std::map<std::string, int> windows = m_registry.windowsByKey();
    for (const LocalStore::RecordFile& f : m_local.recordFiles(from, s.to)) {
        // A file ending exactly at the start has nothing left to play. stepLocal relies on this to
        // get past the file it has just finished.
        if (recordFileWindow(f, windows) != s.channel || f.end <= from)
            continue;
        // A file that covers the start plays in place of the device; after a
        // file the next one follows, over the gap.
        if (mustCover && f.begin > from)
            break;
        auto source = std::make_shared<LocalRecordSource>(f.path, f.begin, from, s.to, speed);
        if (!source->open())
            continue; // gone from the disk: the device may still have it
        // Set before the step is scheduled, because stepLocal gives up when the slot has no
        // source.
        s.local = source;
        s.localEnd = f.end;
        const uint32_t id = s.id;
        m_engine.schedule(0, [this, window, id] { stepLocal(window, id); });
        return true;
    }
    return false;
}

void PlaybackView::stepLocal(int window, uint32_t id)
{
    Slot& s = m_slots[size_t(window)];
    if (s.id != id || !s.local)
        return; // stopped or replaced
    const bool more = s.local->step(
        nowMs(), [this, window, id](const uint8_t* data, size_t size, bool key, int64_t timeUs) {
            MediaFrame frame;
            frame.streamId = id;
            frame.kind = static_cast<uint8_t>(MediaKind::Video);
            frame.flags = key ? kova::wire::MediaKeyFrame : 0;
            frame.timestampUs = timeUs;
            frame.data = data;
            frame.size = size;
            // Goes straight to deliver, since mediaFrame counts frames for a window with a local
            // source as foreign.
            deliver(window, frame);
        });
    if (!more) {
        // At least the file's end, or startLocal could pick the same file again. With files 1000
        // to 1600 and 1700 to 2300 and a range up to 2000, the first yields 1600, the second
        // starts at 1700, and its end, 2300, lies past the range, so playback ends.
        const int64_t reached = std::max(s.localEnd, s.local->position());
        const int speed = m_speed[size_t(window)].load();
        const long device = s.device;
        // The next file of this PC, over the gap; else the end.
        s.local.reset();
        // The slot keeps its id over the change of file, so the watch begun in play goes on, and
        // the speed is the one last set.
        if (reached < s.to && startLocal(window, reached, speed, false))
            return;
        playbackEnded(device, id, reached);
        return;
    }
    m_engine.schedule(kLocalStepMs, [this, window, id] { stepLocal(window, id); });
}

} // namespace telvo
