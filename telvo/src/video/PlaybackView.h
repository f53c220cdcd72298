// Playback by time: which device's recordings play in which playback window
// (0..24), from when to when, at which speed, paused or not, with or without
// sound. A record file of this PC that covers the asked time plays in
// place of the device (and the files after it, over their gaps).
//
// The program's calls check their arguments, keep what the status queries
// answer and hand the work to the network thread; there alone the device is
// asked to stream, received video goes to the window's player, the recorded
// time goes to the position callback (at every new recorded second and at
// least every second, only times inside the asked range) and the end of the
// range is reported as 2/15. A new playback in a window replaces what played
// there. A playback stops with the error event 2/16 when its device goes
// offline or is not online at the start, when the device does not answer the
// start or answers it with an error, and when it brings no picture for the
// stall time (kPlaybackStallMs, a device that stopped sending or sends nothing
// that decodes). A start refused because nothing is recorded there stops the
// window without an error.
#pragma once

#include "../DeviceRegistry.h"
#include "../EventSink.h"
#include "../LocalStore.h"
#include "../NetEngine.h"
#include "AudioService.h"
#include "DecodePool.h"
#include "LocalRecordSource.h"
#include "MediaPacket.h"
#include "PlayStats.h"
#include "WindowPlayer.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace telvo {

class PlaybackView
{
public:
    // Playback streams are numbered from here on a connection, so that they
    // never meet the live view's ids.
    static constexpr uint32_t kFirstStreamId = 0x80000000u;
    static bool isPlaybackStream(uint32_t id) { return (id & kFirstStreamId) != 0; }
    static constexpr int kPositionEveryMs = 1000;
    static constexpr int kLocalStepMs = 20;
    // How often a playing window is checked for pictures.
    static constexpr int kWatchEveryMs = 250;

    // Window status.
    enum Status { Stopped = 0, Playing = 1, Paused = 2 };

    PlaybackView(DeviceRegistry& registry, NetEngine& engine, EventSink& events, LocalStore& local,
                 DecodePool& pool);
    ~PlaybackView();

    // The program's calls (any thread).
    int createWindow(int window, void* handle);
    // Plays the device of `channel` (a device's window) from `from` to `to`.
    int play(int window, int channel, int64_t from, int64_t to, Telvo_PlaybackPosCallback callback,
             void* user);
    int stop(int window, int flag);
    int pause(int window, bool pause);
    // One speed step up (faster) or down; the new speed comes back as 2/10.
    int changeSpeed(int window, bool faster);
    int status(int window) const;
    int soundStatus(int window) const;
    int setSound(int window, bool on);
    int setVolume(int window, int volume); // window -1: every playback window
    int volume(int window) const;          // -1 for a window out of range
    // The newest decoded picture of a window (free with av_frame_free); null when none.
    AVFrame* newestPicture(int window);
    // Stops every window and closes the sound.
    void shutdown();

    // Network thread (through the library's media sink).
    void deviceOffline(long device);
    void mediaFrame(long device, const kova::wire::MediaFrame& frame);
    void streamAnswered(long device, uint32_t streamId, int result);
    void playbackEnded(long device, uint32_t streamId, int64_t time);

    PlayStats& stats() { return m_stats; }

private:
    struct Slot
    {
        long device = 0;
        uint32_t id = 0; // 0: nothing plays
        Telvo_PlaybackPosCallback callback = nullptr;
        void* user = nullptr;
        int64_t lastSecond = -1;
        int64_t lastReportMs = 0;
        // A record file of this PC playing in place of the device.
        std::shared_ptr<LocalRecordSource> local;
        int channel = 0;
        int64_t from = 0; // the asked range: positions outside it are not reported
        int64_t to = 0;
        int64_t localEnd = 0; // end of the file playing
        // The player's progress when last seen changing, and when.
        uint64_t progressSeen = 0;
        int64_t progressMs = 0;
    };
    static bool valid(int window) { return window >= 0 && window < TELVO_MAX_PLAYBACK_WINDOWS; }
    std::shared_ptr<WindowPlayer> player(int window);
    // Network thread.
    void endSlot(int window, bool tellDevice);
    int findSlot(long device, uint32_t streamId) const;
    void deliver(int window, const kova::wire::MediaFrame& frame);
    // Starts the first local file of the slot's channel (its device's, as the day's
    // records list it) that overlaps [from, to) (that covers `from` when mustCover), if any.
    bool startLocal(int window, int64_t from, int speed, bool mustCover);
    void stepLocal(int window, uint32_t id);
    // Checks the window's playback `id` for pictures every kWatchEveryMs until it ends;
    // a playback without a picture for the stall time (pauses aside) ends with 2/16.
    void startWatch(int window, uint32_t id);
    void watch(int window, uint32_t id);
    // Stops the window and reports 2/16 with `reason`.
    void stopWithError(int window, bool tellDevice, int reason);
    int64_t nowMs() const;

    DeviceRegistry& m_registry;
    NetEngine& m_engine;
    EventSink& m_events;
    LocalStore& m_local;
    DecodePool& m_pool;
    PlayStats m_stats;
    AudioService m_audio;

    std::mutex m_mutex; // guards the players
    std::array<std::shared_ptr<WindowPlayer>, TELVO_MAX_PLAYBACK_WINDOWS> m_players;

    std::array<std::atomic<int>, TELVO_MAX_PLAYBACK_WINDOWS> m_status{};
    std::array<std::atomic<int>, TELVO_MAX_PLAYBACK_WINDOWS> m_speed{};
    std::array<std::atomic<bool>, TELVO_MAX_PLAYBACK_WINDOWS> m_sound{};
    std::atomic<uint32_t> m_nextId{kFirstStreamId};

    // Network thread only.
    std::array<Slot, TELVO_MAX_PLAYBACK_WINDOWS> m_slots;
    PacketPool m_packets;
};

} // namespace telvo
