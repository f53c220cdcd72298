// Live view: which device plays in which play window, with which stream.
//
// The program's calls change the windows' settings (under a lock) and ask
// the network thread to reconcile the window: there alone streams are
// started and stopped, received media is routed to the window's player (and
// to the recorder), devices going offline end their windows' video and
// devices coming back get it again. A window plays when it has a handle, a
// device that is online, a stream type of main or extra, lies in the decode
// range and was not stopped. Windows 36 to 39 play the devices of the round
// robin, which moves on every round-robin period.
#pragma once

#include "../DeviceRegistry.h"
#include "../EventSink.h"
#include "../LocalStore.h"
#include "../MediaSink.h"
#include "../NetEngine.h"
#include "AudioService.h"
#include "DecodePool.h"
#include "MediaPacket.h"
#include "PlayStats.h"
#include "Recorder.h"
#include "WindowPlayer.h"
#include "WindowSettings.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace telvo {

class LiveView : public MediaSink
{
public:
    LiveView(DeviceRegistry& registry, NetEngine& engine, EventSink& events, LocalStore& store,
             PlayStats& stats, DecodePool& pool, Recorder& recorder, AudioService& audio);
    ~LiveView() override;

    // Loads the stored window settings.
    void load();

    // The program's calls (any thread).
    int createWindow(int window, void* handle, int mode);
    int startPreview(int window, int stream);
    int startPreviewAll(int all, int stream);
    int stopPreview(int window);
    int setDecodeRange(int first, int last);
    int setStreamType(int window, int stream);
    int streamType(int window);
    int setProportion(int window, int type);
    int proportion(int window);
    int setColor(int window, const Telvo_ColorInfo& color);
    int color(int window, Telvo_ColorInfo* out);
    int setRegion(int window, int left, int top, int right, int bottom, int enable);
    int setPosition(int window, const Telvo_WndPosInfo& position);
    int position(int window, Telvo_WndPosInfo* out);
    int playState(int window);
    int setKeepWindowState(bool keep);
    int roundRobin(int windows);
    int stopRobinPreviews();
    int robinTime();
    int setRobinTime(int seconds);
    int sendPtz(int window, int code, int speed, int param1, int param2);
    int startTalk(int window);
    int stopTalk(int window);
    int openSound(int window);
    int closeSound(int window);
    int setSoundVolume(int window, int volume);
    // After devices were added, removed or exchanged between windows. `announce`
    // (network thread) tells the program of the change once the windows the devices
    // left have closed their sound (2/11): a window's sound event must not reach the
    // program after it moved the window's state to the arriving device.
    void devicesChanged(std::function<void()> announce = nullptr);
    void windowsExchanged(int a, int b, const std::function<void()>& announce);
    // The device playing in a window now (round robin included), 0 none.
    long deviceOfWindow(int window);
    std::shared_ptr<WindowPlayer> player(int window);

    // Network thread: the recorder's wish for a window changed.
    void reconcile(int window);

    // MediaSink (network thread).
    void deviceOnline(long device) override;
    void deviceOffline(long device) override;
    void mediaFrame(long device, const kova::wire::MediaFrame& frame) override;
    void streamAnswered(long device, uint32_t streamId, int result) override;
    void talkAnswered(long device, uint32_t talkId, int window, bool start, int result) override;

private:
    struct StreamSlot
    {
        uint32_t id = 0;
        int type = -1;
        long device = 0;
        bool active() const { return id != 0; }
    };
    struct LiveSlot
    {
        StreamSlot display;
        StreamSlot record;
        uint32_t talkId = 0;
        long talkDevice = 0;
    };

    static bool validLive(int window) { return window >= 0 && window < TELVO_MAX_LIVE_WINDOWS; }
    // m_mutex held. false when the store refused it: the window keeps the new state
    // for this session (the program shows it so), the caller reports the failure.
    bool saveWindow(int window);
    void askReconcile(int window);
    void askReconcileAll();
    void reconcileAll();
    long deviceFor(int window); // network thread
    void endDisplay(int window, LiveSlot& slot);
    void endSound(int window);
    // Network thread: closes the sound of each grid window whose device left it.
    void endSoundOfMovedDevices();
    // Network thread: ends the window's talk, if any, without a word to the
    // program; the device is told when it is still online. True when talk ran.
    bool endTalk(int window);
    void robinStep(uint64_t generation);
    void robinAssign();
    uint32_t nextId();

    DeviceRegistry& m_registry;
    NetEngine& m_engine;
    EventSink& m_events;
    LocalStore& m_store;
    PlayStats& m_stats;
    DecodePool& m_pool;
    Recorder& m_recorder;
    AudioService& m_audio;

    std::mutex m_mutex; // guards the settings below
    std::array<WindowSettings, TELVO_MAX_LIVE_WINDOWS> m_windows;
    std::array<std::shared_ptr<WindowPlayer>, TELVO_MAX_LIVE_WINDOWS> m_players;
    int m_firstDecode = 0;
    int m_lastDecode = TELVO_MAX_LIVE_WINDOWS - 1;
    int m_robinCount = 0; // windows of the round robin, 0 none
    int m_robinSeconds = 10;
    uint64_t m_robinGeneration = 0;
    std::array<std::atomic<int>, TELVO_MAX_LIVE_WINDOWS> m_playState{};

    // Network thread only.
    std::array<LiveSlot, TELVO_MAX_LIVE_WINDOWS> m_slots;
    std::map<uint32_t, int> m_routes; // stream id -> window
    PacketPool m_packets;
    std::set<long> m_online;
    std::array<std::atomic<long>, kRobinWindows> m_robinDevices{}; // written on the network thread
    int m_robinOffset = 0;
    uint32_t m_nextId = 1;
};

} // namespace telvo
