/*
 * Plays device streams in a fixed set of windows by comparing what each window should show with
 * what it shows now. Calls from the program change settings under m_mutex and post work to the
 * engine; the posted work, the timer and the MediaSink callbacks own m_slots, m_routes and
 * m_online, which have no lock and must stay on the network thread. reconcile() is the centre: it
 * gives streams their ids, enters them in m_routes and starts or stops them, and mediaFrame() uses
 * those routes to feed the player, the audio and the recorder. Play states and round-robin devices
 * are atomics, so that calls can read them from other threads. A call that returns TELVO_OK has
 * often only queued its work, and the outcome follows as an event.
 */
#include "LiveView.h"

#include <algorithm>
#include <cstring>

namespace telvo {

using kova::wire::MediaFrame;
using kova::wire::MediaKind;

namespace {

// These values go out through playState(). reconcile() sets opening, the first video packet turns
// it into playing, a failed answer sets refused, and endDisplay() returns it to idle.
constexpr int kPlayIdle = 0;
constexpr int kPlayPlaying = 1;
constexpr int kPlayOpening = 2;
constexpr int kPlayRefused = -1;

std::string windowKey(int window)
{
    return "window/" + std::to_string(window);
}

} // namespace

LiveView::LiveView(DeviceRegistry& registry, NetEngine& engine, EventSink& events,
                   LocalStore& store, PlayStats& stats, DecodePool& pool, Recorder& recorder,
                   AudioService& audio)
    : m_registry(registry), m_engine(engine), m_events(events), m_store(store), m_stats(stats),
      m_pool(pool), m_recorder(recorder), m_audio(audio)
{
    for (auto& s : m_playState)
        s = kPlayIdle;
    for (auto& d : m_robinDevices)
        d = 0;
    // Each window starts with a valid stream type, because load() replaces only the windows it
    // finds in the store.
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w)
        m_windows[w].stored.streamType = defaultStreamType(w);
}

LiveView::~LiveView() = default;

// Call it before windows are made: it fills the settings only, and neither asks for a reconcile
// nor passes stored colours to players that exist already.
void LiveView::load()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        std::vector<uint8_t> v;
        StoredWindow stored;
        // The record is the raw bytes of StoredWindow, so its size is the only check of the
        // layout. After a change of the struct's size the old entries are ignored and the defaults
        // stay; a reordering that keeps the size would be read wrongly.
        if (m_store.value(windowKey(w), &v) && v.size() == sizeof(stored)) {
            std::memcpy(&stored, v.data(), sizeof(stored));
            // The range test relies on kStreamMain being the lowest and kStreamClosed the highest
            // stream type.
            if (stored.streamType < kStreamMain || stored.streamType > kStreamClosed)
                stored.streamType = defaultStreamType(w);
            m_windows[w].stored = stored;
        }
    }
    std::vector<uint8_t> t;
    if (m_store.value("robin_seconds", &t) && t.size() == sizeof(int32_t)) {
        int32_t s = 0;
        std::memcpy(&s, t.data(), sizeof(s));
        // Held to the range setRobinTime() accepts: a stored 5 becomes 10 and a stored 90 becomes
        // 60.
        m_robinSeconds = std::max(10, std::min(int(s), 60));
    }
}

bool LiveView::saveWindow(int window)
{
    const StoredWindow& s = m_windows[window].stored;
    // Only the stored part is written. The stopped flag, the handle and the region last for the
    // session and are not kept.
    return m_store.setValue(windowKey(window), &s, sizeof(s));
}

uint32_t LiveView::nextId()
{
    uint32_t id = m_nextId++;
    // Zero marks an empty StreamSlot, so the counter skips it: after 0xFFFFFFFF the next id is 1.
    // Called on the network thread only, as m_nextId has no lock.
    if (m_nextId == 0)
        m_nextId = 1;
    return id;
}

// ---- The program's calls ----------------------------------------------------

int LiveView::createWindow(int window, void* handle, int mode)
{
    if (mode != 0)
        return TELVO_ERR_INVALID_PARAM; // playback windows belong to the playback
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    std::shared_ptr<WindowPlayer> p;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows[window].handle = handle;
        m_windows[window].mode = 0;
        if (!m_players[window]) {
            std::weak_ptr<WindowPlayer> none;
            m_players[window] = std::make_shared<WindowPlayer>(
                window, m_pool, m_stats, [this](int w, int width, int height) {
                    // The picture size of a window changed: 2/8 (window,
                    // width, height), sent from the network thread.
                    m_engine.post([this, w, width, height] {
                        m_events.emit(WindowEvent::PictureSize, w, width, height);
                    });
                });
            const StoredWindow& s = m_windows[window].stored;
            // A new player knows nothing of the stored colour, so it is handed over here; later
            // changes reach it through setColor().
            m_players[window]->setColor(s.color);
        }
        p = m_players[window];
    }
    // The player is called on a shared pointer taken under the lock, after the lock is released,
    // so m_mutex is not held while the surface is made.
    p->setSurface(SurfaceLink::create(window, handle, &m_stats));
    askReconcile(window);
    return TELVO_OK;
}

std::shared_ptr<WindowPlayer> LiveView::player(int window)
{
    if (!validLive(window))
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_players[window];
}

// Clears an earlier stopPreview() and stores the stream for the next start. kStreamClosed is
// refused here, while setStreamType() takes it. The return value says nothing of the store or of
// the stream: that result comes with the PreviewStarted event.
int LiveView::startPreview(int window, int stream)
{
    if (!validLive(window) || (stream != kStreamMain && stream != kStreamExtra))
        return TELVO_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows[window].stopped = false;
        m_windows[window].stored.streamType = stream;
        saveWindow(window);
    }
    askReconcile(window);
    return TELVO_OK;
}

int LiveView::startPreviewAll(int all, int stream)
{
    (void)all; // every window: the program passes -1
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
            m_windows[w].stopped = false;
            // With another value for the stream, each window resumes with the type it already has,
            // and nothing is written to the store.
            if (stream == kStreamMain || stream == kStreamExtra) {
                m_windows[w].stored.streamType = stream;
                saveWindow(w);
            }
        }
    }
    askReconcileAll();
    return TELVO_OK;
}

int LiveView::stopPreview(int window)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The stream type is left alone, so a stop does not outlast the session. Setting a stream
        // type does not lift it; startPreview() or startPreviewAll() does.
        m_windows[window].stopped = true;
    }
    askReconcile(window);
    return TELVO_OK;
}

// Both ends are included, and the values are only compared with window numbers, never used as an
// index. With first above last no window qualifies and all displays end. Recording does not depend
// on this range.
int LiveView::setDecodeRange(int first, int last)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_firstDecode = first;
        m_lastDecode = last;
    }
    askReconcileAll();
    return TELVO_OK;
}

// kStreamClosed is a valid choice: it ends the display but leaves the recorder its own main
// stream. The new type applies even when the store fails, and only the return value tells of that.
int LiveView::setStreamType(int window, int stream)
{
    if (!validLive(window) || stream < kStreamMain || stream > kStreamClosed)
        return TELVO_ERR_INVALID_PARAM;
    bool saved = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows[window].stored.streamType = stream;
        saved = saveWindow(window);
    }
    askReconcile(window);
    return saved ? TELVO_OK : TELVO_ERR_FAILED;
}

int LiveView::streamType(int window)
{
    if (!validLive(window))
        return kStreamClosed;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_windows[window].stored.streamType;
}

int LiveView::setProportion(int window, int type)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The grid shapes the picture's frame by this type; the library keeps
    // it for the next start.
    m_windows[window].stored.proportion = type;
    return saveWindow(window) ? TELVO_OK : TELVO_ERR_FAILED;
}

int LiveView::proportion(int window)
{
    if (!validLive(window))
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_windows[window].stored.proportion;
}

int LiveView::setColor(int window, const Telvo_ColorInfo& color)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    // Both limits count: 0 and 128 pass, 129 is refused. One bad value rejects the whole record
    // before anything is stored or drawn.
    auto inRange = [](int v) { return v >= 0 && v <= 128; };
    if (!inRange(color.brightness) || !inRange(color.contrast) || !inRange(color.saturation) ||
        !inRange(color.hue))
        return TELVO_ERR_INVALID_PARAM;
    std::shared_ptr<WindowPlayer> p;
    bool saved = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows[window].stored.color = color;
        saved = saveWindow(window);
        p = m_players[window];
    }
    // Drawn all the same: the colour dialog's sliders show it while they move.
    if (p)
        p->setColor(color);
    return saved ? TELVO_OK : TELVO_ERR_FAILED;
}

int LiveView::color(int window, Telvo_ColorInfo* out)
{
    if (!validLive(window) || !out)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Telvo_ColorInfo& stored = m_windows[window].stored.color;
    // A window never adjusted keeps the all-zero record, which draws the picture as
    // sent: it reads as the device's default, 64 each.
    if (stored.brightness == 0 && stored.contrast == 0 && stored.saturation == 0 && stored.hue == 0)
        *out = Telvo_ColorInfo{64, 64, 64, 64};
    else
        *out = stored;
    return TELVO_OK;
}

int LiveView::setRegion(int window, int left, int top, int right, int bottom, int enable)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    // When the region is switched off, the coordinates are ignored and the player gets a default
    // DisplayRegion.
    DisplayRegion r;
    if (enable) {
        // The rectangle must lie within 0 to 8192 and have an area: 0, 0, 4096, 4096 is accepted,
        // while left equal to right is refused. A refusal leaves the earlier region in force.
        if (left < 0 || top < 0 || right > 8192 || bottom > 8192 || right <= left || bottom <= top)
            return TELVO_ERR_INVALID_PARAM;
        r.left = left;
        r.top = top;
        r.right = right;
        r.bottom = bottom;
    }
    std::shared_ptr<WindowPlayer> p;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_windows[window].region = r;
        m_windows[window].regionOn = enable != 0;
        p = m_players[window];
    }
    if (p)
        p->setRegion(r);
    return TELVO_OK;
}

int LiveView::setPosition(int window, const Telvo_WndPosInfo& position)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_windows[window].stored.position = position;
    // The window number in the caller's record is overwritten, so the stored position always names
    // the window it was stored for.
    m_windows[window].stored.position.window = window;
    m_windows[window].stored.hasPosition = 1;
    return saveWindow(window) ? TELVO_OK : TELVO_ERR_FAILED;
}

int LiveView::position(int window, Telvo_WndPosInfo* out)
{
    if (!validLive(window) || !out)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_windows[window].stored.hasPosition)
        return TELVO_ERR_FAILED; // nothing stored: the record is left as it was
    *out = m_windows[window].stored.position;
    return TELVO_OK;
}

int LiveView::playState(int window)
{
    if (!validLive(window))
        return kPlayIdle;
    // A state read as opening can already be out of date, so the player is asked as well: once it
    // has a picture, the window counts as playing. m_playState itself is not changed here.
    const int state = m_playState[window].load();
    if (state == kPlayOpening) {
        std::shared_ptr<WindowPlayer> p = player(window);
        if (p && p->hasPicture())
            return kPlayPlaying;
    }
    return state;
}

int LiveView::setKeepWindowState(bool keep)
{
    bool saved = m_store.setValue("keep_windows", &keep, sizeof(keep));
    if (keep)
        return saved ? TELVO_OK : TELVO_ERR_FAILED;
    // Without it every start begins with the default streams, proportion
    // and colour; floating positions stay. The program says so at its start,
    // before it makes its windows. Said while windows are made (the operator
    // turned keeping off), it leaves alone what they show: the defaults come
    // at the next start.
    std::lock_guard<std::mutex> lock(m_mutex);
    // A player is made by createWindow() and never removed here, so one existing player is enough
    // to show that the program is past its start.
    const bool windowsMade = std::any_of(m_players.begin(), m_players.end(),
                                         [](const auto& player) { return player != nullptr; });
    if (!windowsMade) {
        for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
            StoredWindow& s = m_windows[w].stored;
            s.streamType = defaultStreamType(w);
            s.proportion = 0;
            s.color = Telvo_ColorInfo{};
            // saveWindow() stands first in the condition, so every window is written even after an
            // earlier one failed; one failure still makes the whole call fail.
            saved = saveWindow(w) && saved;
        }
    }
    return saved ? TELVO_OK : TELVO_ERR_FAILED;
}

// ---- Round robin -------------------------------------------------------------

int LiveView::roundRobin(int windows)
{
    if (windows < 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_robinCount = 0;
        ++m_robinGeneration;
    } else {
        if (windows != 1 && windows != 4 && windows != 9)
            return TELVO_ERR_INVALID_PARAM;
        // Fewer devices than windows: refused.
        if (m_registry.count() < windows)
            return TELVO_ERR_FAILED;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_robinCount = windows;
        ++m_robinGeneration;
    }
    uint64_t generation = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        generation = m_robinGeneration;
    }
    // The offset belongs to the network thread, so it is reset there. After a negative count
    // robinAssign() empties the windows, and robinStep() returns at once because the count is 0.
    m_engine.post([this, generation] {
        m_robinOffset = 0;
        robinAssign();
        robinStep(generation);
    });
    return TELVO_OK;
}

int LiveView::stopRobinPreviews()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_robinCount = 0;
        ++m_robinGeneration;
    }
    // With the count at 0, robinAssign() gives every round-robin window device 0, which ends its
    // talk and video. No timer has to be cancelled, since the raised generation turns the pending
    // one away.
    m_engine.post([this] { robinAssign(); });
    return TELVO_OK;
}

int LiveView::robinTime()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_robinSeconds;
}

int LiveView::setRobinTime(int seconds)
{
    if (seconds < 10 || seconds > 60)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A timer already running keeps its old delay; robinStep() reads the new period when it sets
    // the next one.
    m_robinSeconds = seconds;
    // A fixed-width copy is stored because load() accepts only a value of exactly sizeof(int32_t)
    // bytes.
    const int32_t s = seconds;
    return m_store.setValue("robin_seconds", &s, sizeof(s)) ? TELVO_OK : TELVO_ERR_FAILED;
}

// Sets one timer, whose handler moves the round robin on and calls this method again. The
// generation is checked before the timer is set and when it fires, so at a new start or a stop the
// old chain ends without touching the offset.
void LiveView::robinStep(uint64_t generation)
{
    int seconds = 10;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_robinGeneration || m_robinCount == 0)
            return;
        seconds = m_robinSeconds;
    }
    m_engine.schedule(seconds * 1000, [this, generation] {
        int count = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (generation != m_robinGeneration)
                return;
            count = m_robinCount;
        }
        const int devices = m_registry.count();
        // Moves on by a whole page and wraps. With 5 devices and 4 windows the offset goes 0, 4,
        // 3, 2. The test keeps an empty registry from causing a division by zero.
        if (devices > 0)
            m_robinOffset = (m_robinOffset + count) % devices;
        robinAssign();
        robinStep(generation);
    });
}

// Works out the device of every round-robin window from the count and the offset, and acts only
// where it differs from before. Windows at or beyond the count get device 0, which means none.
void LiveView::robinAssign()
{
    int count = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        count = m_robinCount;
    }
    const std::vector<long> ids = m_registry.ids();
    for (int j = 0; j < kRobinWindows; ++j) {
        long device = 0;
        if (j < count && !ids.empty())
            device = ids[size_t((m_robinOffset + j) % int(ids.size()))];
        const int window = kFirstRobinWindow + j;
        const long before = m_robinDevices[size_t(j)].load();
        // An unchanged window keeps its stream without a break. With 4 devices in 4 windows the
        // offset returns to 0 each time, so no picture restarts.
        if (device == before)
            continue;
        // Talk belongs to the device that leaves the window, also when round
        // robin ends: it stops, and the program hears so (1/7).
        if (endTalk(window))
            m_events.emit(DeviceEvent::TalkStopped, before, window, TELVO_OK);
        // The new device has to be stored before reconcile() runs, because reconcile() reads it
        // back through deviceFor().
        m_robinDevices[size_t(j)].store(device);
        reconcile(window);
        if (device != 0) {
            Telvo_DeviceInfoRecord record;
            // Zeroed first, so that loginState is 0 if the registry leaves the record untouched.
            std::memset(&record, 0, sizeof(record));
            m_registry.recordById(device, &record);
            // 2/13: the device, its own window, its state, the round-robin window.
            m_events.emit(WindowEvent::RoundRobin, device, m_registry.windowOf(device), 0,
                          reinterpret_cast<void*>(static_cast<intptr_t>(window)), 0,
                          record.loginState);
        }
    }
}

// ---- PTZ, talk and sound -------------------------------------------------------

int LiveView::sendPtz(int window, int code, int speed, int param1, int param2)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    const long device = deviceOfWindow(window);
    if (device == 0)
        return TELVO_ERR_DEVICE_NOT_EXIST;
    const std::optional<DeviceEntry> e = m_registry.entry(device);
    if (!e)
        return TELVO_ERR_DEVICE_NOT_EXIST;
    if (!e->online)
        return TELVO_ERR_OFFLINE;
    // The device can go offline between the check above and this work, so the connection is looked
    // up again on the network thread. The caller already has its return value by then, hence the
    // event with TELVO_ERR_OFFLINE.
    const bool posted = m_engine.post([this, device, window, code, speed, param1, param2] {
        if (DeviceConnection* c = m_engine.onlineConnection(device))
            c->ptz(0, code, speed, param1, param2, window);
        else
            m_events.emit(WindowEvent::PtzAnswered, device, 0, code,
                          reinterpret_cast<void*>(static_cast<intptr_t>(TELVO_ERR_OFFLINE)), 0,
                          window);
    });
    return posted ? TELVO_OK : TELVO_ERR_FAILED;
}

// TELVO_OK means that the microphone runs and the request is queued; the device's own answer
// arrives in talkAnswered(). Any refusal after the window check returns TELVO_ERR_FAILED and sends
// the precise reason with a TalkStarted event.
int LiveView::startTalk(int window)
{
    if (!validLive(window))
        return TELVO_ERR_FAILED;
    const long device = deviceOfWindow(window);
    const std::optional<DeviceEntry> e = device ? m_registry.entry(device) : std::nullopt;
    auto refuse = [this, device, window](int result) {
        m_engine.post([this, device, window, result] {
            m_events.emit(DeviceEvent::TalkStarted, device, window, result);
        });
        return TELVO_ERR_FAILED;
    };
    if (!e)
        return refuse(TELVO_ERR_DEVICE_NOT_EXIST);
    if (!e->online)
        return refuse(TELVO_ERR_OFFLINE);
    // One fixed id per window: window 0 gives 0x80000001 and window 3 gives 0x80000004. The top
    // bit keeps it apart from the stream ids, which count up from 1, and it is never 0, the mark
    // for no talk.
    const uint32_t talkId = 0x80000000u | (static_cast<uint32_t>(window) + 1);
    // The microphone first: without one there is nothing to say.
    const int mic =
        m_audio.startCapture(window, [this, device, talkId](std::vector<uint8_t> block) {
            // The block moves into shared storage, so it stays alive until the posted work has run
            // and copying that work copies only a pointer. The connection is looked up for each
            // block, and blocks for a device that has gone offline are dropped.
            auto data = std::make_shared<std::vector<uint8_t>>(std::move(block));
            m_engine.post([this, device, talkId, data] {
                if (DeviceConnection* c = m_engine.onlineConnection(device))
                    c->sendTalkAudio(talkId, data->data(), data->size());
            });
        });
    if (mic <= 0)
        return refuse(TELVO_ERR_OPEN_CHANNEL);
    // The slot is filled before the request goes out, so that an answer or a loss of the device
    // finds the talk it has to end.
    m_engine.post([this, device, window, talkId] {
        LiveSlot& slot = m_slots[size_t(window)];
        slot.talkId = talkId;
        slot.talkDevice = device;
        if (DeviceConnection* c = m_engine.onlineConnection(device))
            c->startTalk(0, talkId, window);
        else
            talkAnswered(device, talkId, window, true, TELVO_ERR_OFFLINE);
    });
    return TELVO_OK;
}

int LiveView::stopTalk(int window)
{
    if (!validLive(window))
        return TELVO_ERR_FAILED;
    // The microphone stops at once on the caller's thread; telling the device waits for the
    // network thread.
    m_audio.stopCapture(window);
    const bool posted = m_engine.post([this, window] {
        LiveSlot& slot = m_slots[size_t(window)];
        const uint32_t talkId = slot.talkId;
        const long device = slot.talkDevice;
        // Cleared before the device is told, so a second stop finds no talk and takes the branch
        // that only sends the event.
        slot.talkId = 0;
        slot.talkDevice = 0;
        DeviceConnection* c = talkId ? m_engine.onlineConnection(device) : nullptr;
        if (c)
            c->stopTalk(talkId, window);
        else
            m_events.emit(DeviceEvent::TalkStopped, device, window, TELVO_OK); // nothing was open
    });
    return posted ? TELVO_OK : TELVO_ERR_FAILED;
}

void LiveView::talkAnswered(long device, uint32_t, int window, bool start, int result)
{
    // A result of 0 or less is a failure. The capture was started before the device was asked, so
    // a failed start has to end it here.
    if (start && result <= 0 && validLive(window)) {
        m_audio.stopCapture(window);
        m_slots[size_t(window)].talkId = 0;
    }
    m_events.emit(start ? DeviceEvent::TalkStarted : DeviceEvent::TalkStopped, device, window,
                  result);
}

// Callers send the event themselves, since they know what to report: robinAssign() and
// devicesChanged() send TalkStopped when this returns true, and windowsExchanged() sends
// TalkAfterExchange.
bool LiveView::endTalk(int window)
{
    LiveSlot& slot = m_slots[size_t(window)];
    if (slot.talkId == 0)
        return false;
    m_audio.stopCapture(window);
    if (DeviceConnection* c = m_engine.onlineConnection(slot.talkDevice))
        c->stopTalk(slot.talkId, -1);
    slot.talkId = 0;
    slot.talkDevice = 0;
    return true;
}

int LiveView::openSound(int window)
{
    if (!validLive(window) || deviceOfWindow(window) == 0)
        return TELVO_ERR_FAILED;
    return m_audio.openSound(window) > 0 ? TELVO_OK : TELVO_ERR_FAILED;
}

int LiveView::closeSound(int window)
{
    if (!validLive(window))
        return TELVO_ERR_FAILED;
    m_audio.closeSound(window);
    return TELVO_OK;
}

int LiveView::setSoundVolume(int window, int volume)
{
    if (!validLive(window))
        return TELVO_ERR_INVALID_PARAM;
    m_audio.setVolume(window, volume);
    return TELVO_OK;
}

// ---- Devices and windows ---------------------------------------------------------

long LiveView::deviceOfWindow(int window)
{
    if (!validLive(window))
        return 0;
    // Grid windows get their device from the registry, round-robin windows from what robinAssign()
    // last stored. The subtraction turns a window number into an index, so the first round-robin
    // window reads entry 0.
    if (window < kFirstRobinWindow)
        return m_registry.idByWindow(window);
    // Read on the network thread; a snapshot is good enough for the callers.
    return m_robinDevices[size_t(window - kFirstRobinWindow)].load();
}

void LiveView::devicesChanged(std::function<void()> announce)
{
    m_engine.post([this, announce = std::move(announce)] {
        // This must come before reconcileAll(): it finds the moved devices by comparing the old
        // slots with the registry, and reconciling would overwrite those slots.
        endSoundOfMovedDevices();
        if (announce)
            announce();
        // A removal moves the devices after it up a window. Talk belongs to the
        // device: a window whose device moved away stops talking and says so (1/7),
        // or it would go on talking to a camera another window now shows.
        for (int w = 0; w < kFirstRobinWindow; ++w) {
            const long talking = m_slots[size_t(w)].talkDevice;
            if (talking != 0 && deviceFor(w) != talking && endTalk(w))
                m_events.emit(DeviceEvent::TalkStopped, talking, w, TELVO_OK);
        }
        reconcileAll();
    });
}

void LiveView::windowsExchanged(int a, int b, const std::function<void()>& announce)
{
    // Talk belongs to the device that was in the window: it ends, and the
    // program starts it again where it wants (event 1/15).
    m_engine.post([this, a, b, announce] {
        endSoundOfMovedDevices();
        announce();
        for (int w : {a, b}) {
            if (validLive(w))
                endTalk(w);
        }
        reconcileAll();
        // Sent after every exchange, whether or not either window was talking.
        m_events.emit(DeviceEvent::TalkAfterExchange, 0, b, a);
    });
}

void LiveView::askReconcile(int window)
{
    m_engine.post([this, window] { reconcile(window); });
}

void LiveView::askReconcileAll()
{
    m_engine.post([this] { reconcileAll(); });
}

void LiveView::reconcileAll()
{
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w)
        reconcile(w);
}

long LiveView::deviceFor(int window)
{
    return deviceOfWindow(window);
}

// Clears the display slot, so a caller that still needs the old stream must copy it first, as
// reconcile() does. It does not tell the device to stop; that is left to the caller. VideoStopped
// is sent only if the player was streaming.
void LiveView::endDisplay(int window, LiveSlot& slot)
{
    slot.display = StreamSlot();
    m_playState[size_t(window)] = kPlayIdle;
    std::shared_ptr<WindowPlayer> p = player(window);
    if (p && p->streaming()) {
        p->endStream();
        m_events.emit(WindowEvent::VideoStopped, 0, window, window); // closeVideo(window)
    }
    endSound(window);
}

void LiveView::endSound(int window)
{
    if (m_audio.soundOpen(window)) {
        m_audio.closeSound(window);
        // 2/11: the window's sound is closed.
        m_events.emit(WindowEvent::SoundClosed, 0, window, 0, nullptr, 0, 0);
    }
}

void LiveView::endSoundOfMovedDevices()
{
    // The sound goes with the video the window shows, which reconcile() ends for
    // these windows anyway. Closed first, its event reaches the program while the
    // window still holds what belonged to the device that left.
    for (int w = 0; w < kFirstRobinWindow; ++w) {
        const StreamSlot& shown = m_slots[size_t(w)].display;
        // An empty slot is skipped: nothing is shown there that could have moved.
        if (shown.active() && shown.device != deviceFor(w))
            endSound(w);
    }
}

// Works out the wanted display and record streams, keeps those that still fit, stops the rest and
// starts the new ones. Running it again with nothing changed does nothing, so callers may ask for
// it freely after any change.
void LiveView::reconcile(int window)
{
    if (!validLive(window))
        return;
    bool hasWindow = false, inRange = false, stopped = false;
    int type = kStreamClosed;
    std::shared_ptr<WindowPlayer> p;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const WindowSettings& s = m_windows[size_t(window)];
        hasWindow = s.mode == 0 && m_players[size_t(window)] != nullptr;
        inRange = window >= m_firstDecode && window <= m_lastDecode;
        stopped = s.stopped;
        type = s.stored.streamType;
        p = m_players[size_t(window)];
    }
    const long device = deviceFor(window);
    // Uses this class's own list, kept by deviceOnline() and deviceOffline(), and not the
    // registry's flag, so it agrees with the callbacks seen so far on this thread.
    const bool online = device != 0 && m_online.count(device) > 0;
    const bool wantDisplay =
        online && hasWindow && inRange && !stopped && (type == kStreamMain || type == kStreamExtra);
    // Recording needs only an online device and the recorder's wish. It goes on in a window that
    // is stopped, outside the decode range or without a player.
    const bool wantRecord = online && m_recorder.wantsStream(window);

    LiveSlot& slot = m_slots[size_t(window)];
    // A copy, because endDisplay() and the assignments below change the slot while the old ids are
    // still needed.
    const LiveSlot old = slot;
    StreamSlot display;
    if (wantDisplay) {
        // The stream is kept only for the same device and type. Otherwise the slot gets id 0 for
        // now, and a real id is drawn further down.
        if (old.display.active() && old.display.device == device && old.display.type == type)
            display = old.display;
        else
            display = StreamSlot{0, type, device};
    }
    StreamSlot record;
    if (wantRecord) {
        // The display may still have id 0 here; the record slot then takes the same new id below.
        // If extra stream 5 is shown while main stream 6 is recorded, a switch to main opens
        // stream 7 for both and stops 5 and 6.
        if (wantDisplay && type == kStreamMain)
            record = display; // one stream serves both
        else if (old.record.active() && old.record.device == device &&
                 old.record.type == kStreamMain && old.record.id != old.display.id)
            record = old.record;
        else
            record = StreamSlot{0, kStreamMain, device};
    }
    if (wantDisplay && !display.active())
        display.id = nextId();
    if (wantRecord && !record.active())
        record.id = (wantDisplay && type == kStreamMain) ? display.id : nextId();

    // Stop what is no longer needed.
    for (const StreamSlot& s : {old.display, old.record}) {
        if (!s.active() || s.id == display.id || s.id == record.id)
            continue;
        if (m_routes.erase(s.id) == 0)
            continue; // stopped already (both slots held it)
        if (DeviceConnection* c = m_engine.onlineConnection(s.device))
            c->stopStream(s.id);
    }
    // The recorder hears of an end only when no stream follows. A change from one record stream to
    // another is not reported here.
    if (old.record.active() && !record.active())
        m_recorder.streamEnded(window);
    const bool displayChanged = old.display.id != display.id;
    // The old display ends before the new slot is stored, because endDisplay() empties the slot,
    // and before beginStream(), so the player finishes one stream before it begins the next.
    if (displayChanged && old.display.active())
        endDisplay(window, slot);
    slot.display = display;
    slot.record = record;
    if (displayChanged && display.active()) {
        if (p)
            p->beginStream();
        m_playState[size_t(window)] = kPlayOpening;
    }
    // Start what is new.
    for (const StreamSlot& s : {display, record}) {
        // A stream with a route is already running. This skips the streams that were kept, and
        // also the second slot when display and record share one id, so a shared stream is
        // requested once.
        if (!s.active() || m_routes.count(s.id))
            continue;
        // The route is entered before the request, so that an answer or a frame for the new id
        // finds its window.
        m_routes[s.id] = window;
        if (DeviceConnection* c = m_engine.onlineConnection(s.device))
            c->startStream(0, s.type, s.id);
    }
}

void LiveView::deviceOnline(long device)
{
    // Entered first, because reconcile() opens streams only for devices in this set.
    m_online.insert(device);
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        if (deviceFor(w) == device)
            reconcile(w);
    }
}

// Clears the windows directly and sends no stop requests. The slots are left empty, so when the
// device returns, reconcile() opens streams with fresh ids.
void LiveView::deviceOffline(long device)
{
    m_online.erase(device);
    for (int w = 0; w < TELVO_MAX_LIVE_WINDOWS; ++w) {
        LiveSlot& slot = m_slots[size_t(w)];
        if (slot.talkDevice == device) {
            // Talk ended with its device; the program hears so (1/7), or the window
            // would stay "talking" and talk to the next device put into it.
            m_audio.stopCapture(w);
            slot.talkId = 0;
            slot.talkDevice = 0;
            m_events.emit(DeviceEvent::TalkStopped, device, w, TELVO_OK);
        }
        if (slot.display.device != device && slot.record.device != device)
            continue;
        // The ids are read before the slots are cleared. If both slots share one id, the second
        // erase finds nothing and does no harm.
        m_routes.erase(slot.display.id);
        m_routes.erase(slot.record.id);
        if (slot.record.active())
            m_recorder.streamEnded(w);
        slot.record = StreamSlot();
        if (slot.display.active())
            endDisplay(w, slot);
        slot.display = StreamSlot();
    }
}

void LiveView::streamAnswered(long device, uint32_t streamId, int result)
{
    // An answer without a route belongs to a stream that has since been stopped, and is dropped.
    auto it = m_routes.find(streamId);
    if (it == m_routes.end())
        return;
    const int window = it->second;
    LiveSlot& slot = m_slots[size_t(window)];
    // Only the display stream is reported to the program; the answer to a separate record stream
    // passes without an event. A positive result leaves the state at opening until video arrives.
    if (slot.display.id == streamId && slot.display.device == device) {
        // 2/0: value 0 when the preview started, else the result; extra the stream.
        m_events.emit(WindowEvent::PreviewStarted, device, window, result > 0 ? 0 : result, nullptr,
                      0, slot.display.type);
        if (result <= 0)
            m_playState[size_t(window)] = kPlayRefused;
    }
}

void LiveView::mediaFrame(long device, const MediaFrame& frame)
{
    auto it = m_routes.find(frame.streamId);
    if (it == m_routes.end())
        return; // a stream stopped a moment ago
    const int window = it->second;
    const LiveSlot& slot = m_slots[size_t(window)];
    // Stream ids are ours, but any device can send any id: a frame counts
    // only on the connection that opened its stream.
    const bool toDisplay = slot.display.id == frame.streamId && slot.display.device == device;
    const bool toRecord = slot.record.id == frame.streamId && slot.record.device == device;
    if (!toDisplay && !toRecord) {
        m_engine.guard().foreignMediaFrames.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Audio goes only to the sound output, and only from the displayed stream. It is counted for
    // the window in either case and is not passed to the recorder.
    if (frame.kind == static_cast<uint8_t>(MediaKind::Audio)) {
        m_stats.window(window).audioPackets.fetch_add(1, std::memory_order_relaxed);
        if (toDisplay)
            m_audio.play(window, frame.data, frame.size);
        return;
    }
    if (frame.kind != static_cast<uint8_t>(MediaKind::Video))
        return;
    // One packet is made and handed to both the player and the recorder, so a stream that serves
    // both is copied once. Without a packet the frame is dropped.
    const MediaPacketPtr packet =
        m_packets.copyOf(frame.data, frame.size, (frame.flags & kova::wire::MediaKeyFrame) != 0,
                         frame.timestampUs, frame.sentUs);
    if (!packet)
        return;
    if (toDisplay) {
        // Only opening turns into playing, so a late frame does not overwrite a refused state.
        if (m_playState[size_t(window)].load() == kPlayOpening)
            m_playState[size_t(window)] = kPlayPlaying;
        if (std::shared_ptr<WindowPlayer> p = player(window))
            p->pushVideo(packet);
    }
    // Independent of the display test: a shared stream passes both and is shown and recorded,
    // while a separate record stream comes only here.
    if (toRecord)
        m_recorder.write(window, device, packet);
}

} // namespace telvo
