// The exported C functions: each checks its arguments, then hands the work
// to the started library's stores (synchronous) or its network thread
// (asynchronous, answered by events).
#include "DayRecords.h"
#include "FileModes.h"
#include "InputChecks.h"
#include "Library.h"
#include "TelvoLogging.h"
#include "Text.h"
#include "telvo/wire/DeviceLogMessages.h"

#include "video/CaptureWriter.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <QtGlobal>

#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>

using telvo::ConfigEvent;
using telvo::DeviceEvent;
using telvo::Event;
using telvo::fromC;
using telvo::Library;
using telvo::MessageEvent;
using telvo::PicturesEvent;
using telvo::WindowEvent;

namespace {

// The shared pointer keeps the library alive for the rest of the caller's function, even when
// another thread runs Telvo_Client_UnInit meanwhile and takes it out of Library::current().
std::shared_ptr<Library> lib()
{
    return Library::current();
}

// What the last Telvo_Client_Init could not open; empty after a start that worked.
std::mutex g_initFailureMutex;
// Kept outside the Library object, because a library that failed to open never becomes the current
// one and is gone when Telvo_Client_Init returns. Read and written under g_initFailureMutex.
std::string g_initFailure;

void setInitFailure(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_initFailureMutex);
    g_initFailure = path;
}

// Reports a failure through the network thread, so that the callback is
// never called on the caller's own thread (nor from inside the call).
void postEvent(const std::shared_ptr<Library>& l, Event event, long device, int window, int value,
               intptr_t data = 0, intptr_t data2 = 0, int extra = 0)
{
    // The closure holds the plain pointer, so a queued event does not prolong the library's life.
    // data travels as an integer and is turned back into a pointer only on the network thread;
    // whatever it points to must still exist by then.
    Library* raw = l.get();
    l->engine.post([raw, event, device, window, value, data, data2, extra] {
        raw->events.emit(event, device, window, value, reinterpret_cast<void*>(data), data2, extra);
    });
}

void startConnections(const std::shared_ptr<Library>& l)
{
    // exchange() hands back the old value, so of several threads arriving together only the one
    // that saw false connects the devices. Telvo_Client_Init clears the flag when it restarts
    // stopped threads, which lets this work once more.
    if (!l->connectionsStarted.exchange(true))
        l->engine.connectAll();
}

bool validDevice(long device)
{
    // Device numbers travel as long but have to fit a positive 32-bit integer: 2147483647 passes,
    // while 0, negative values and 2147483648 do not. Callers test this before they look the
    // number up in the registry.
    return device > 0 && device <= INT32_MAX;
}

std::string capturePath(Library& l)
{
    return l.local.text("capture_path", l.env.dataDir + "/Capture");
}

// Who hears why a capture folder is refused: the operator who chooses the folder,
// or only the program's log when a capture finds it unusable (the capture's own
// failure message, "Capture Failed!", is what the operator sees then).
enum class FolderRefusalReport { TellOperator, LogOnly };

// The capture folder, made where missing; one that is not this user's alone is
// refused, and why is told as report says.
bool captureFolderUsable(Library& l, const std::string& folder, FolderRefusalReport report)
{
    const telvo::FolderProblem problem = telvo::makeFolders(folder, telvo::kMediaFolderMode);
    if (problem == telvo::FolderProblem::None)
        return true;
    const std::string text = telvo::folderRefusal("The capture folder", folder, problem);
    if (report == FolderRefusalReport::LogOnly)
        qCWarning(lcTelvo, "%s", text.c_str());
    else
        l.engine.post([&l, text] {
            // The text belongs to the closure and the event carries a pointer into it, so the
            // pointer is good only until the closure is destroyed. A receiver that wants the text
            // later has to copy it.
            l.events.emit(MessageEvent::Text, 0, -1, 0, const_cast<char*>(text.c_str()));
        });
    return false;
}

// "W01_20240131_235959_123.jpg": window number and local time.
std::string captureName(int window)
{
    // Seconds and milliseconds come from one clock reading, so they cannot disagree. Windows count
    // from 0 and the name from 1: window 0 gives W01. 123456789 ns divided by 1000000 gives the
    // 123 at the end. Two captures of a window within one millisecond get the same name here.
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm local;
    localtime_r(&ts.tv_sec, &local);
    char name[64];
    std::snprintf(name, sizeof(name), "W%02d_%04d%02d%02d_%02d%02d%02d_%03ld.jpg", window + 1,
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, ts.tv_nsec / 1000000);
    return name;
}

} // namespace

// Declares l in the function that uses it, so it can stand only once in a scope and before the
// first use of l. The argument is what the function returns when no library is started; functions
// that return a count, a state or an id mostly pass 0 instead of an error code.
#define TELVO_LIB_OR(failure)                                                                      \
    const std::shared_ptr<Library> l = lib();                                                      \
    if (!l)                                                                                        \
        return failure;

#define TELVO_NOT_YET return TELVO_ERR_NOT_SUPPORTED

extern "C" {

// ---- Lifetime -----------------------------------------------------------

int Telvo_Client_Init(int, Telvo_EventCallback callback, void* user)
{
    // A second Init does not open a second library: it replaces the callback and its user pointer,
    // and starts the threads only if they were stopped. The stores stay open throughout.
    if (std::shared_ptr<Library> running = lib()) {
        running->events.set(callback, user);
        // After Telvo_Client_StopAllThread the network thread starts again.
        if (!running->engine.running()) {
            // Cleared before the threads run again, so that the next startConnections() connects
            // the devices anew instead of taking them for connected.
            running->connectionsStarted = false;
            if (!running->restartThreads())
                return TELVO_ERR_FAILED;
        }
        return TELVO_OK;
    }
    auto library = std::make_shared<Library>(telvo::Environment::fromProcess());
    // The callback is in place before open() runs, so it is already known to whatever starts
    // there.
    library->events.set(callback, user);
    const bool opened = library->open();
    // Written on both outcomes: a start that works wipes the path an earlier failed one left
    // behind.
    setInitFailure(opened ? std::string() : library->unopenedPath());
    if (!opened)
        return TELVO_ERR_FAILED;
    // Published only once it is open, so the other functions never get hold of a half-opened
    // library through lib(). When opening failed, the local pointer is the one that lets go of it.
    Library::setCurrent(library);
    return TELVO_OK;
}

// Works without a started library, since it is meant for the time after a failed start. 0 means no
// failure is recorded, TELVO_OK that path now holds what could not be opened. The lock is held
// over both the copy and the test, so the two belong to the same start.
int Telvo_Client_GetInitFailure(char* path, int pathSize)
{
    if (!path || pathSize <= 0)
        return TELVO_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> lock(g_initFailureMutex);
    telvo::copyText(path, static_cast<size_t>(pathSize), g_initFailure);
    return g_initFailure.empty() ? 0 : TELVO_OK;
}

int Telvo_Client_UnInit(void)
{
    std::shared_ptr<Library> l = lib();
    if (!l)
        return TELVO_OK;
    // Stopping from inside an event callback would have the network thread wait for its own end.
    // It is refused before anything is changed, so the library goes on as before.
    if (l->engine.onEngineThread())
        return TELVO_ERR_FAILED;
    // The order matters: first new calls no longer find the library, then the callback is removed,
    // and only then are the threads stopped. Events still raised while the threads wind down
    // therefore find no callback. A call already under way keeps its own shared pointer.
    Library::setCurrent(nullptr);
    l->events.set(nullptr, nullptr);
    if (!l->stopThreads())
        Library::keepForever(l); // its recorder is still in a call on a silent disk
    return TELVO_OK;
}

int Telvo_Client_StopAllThread(void)
{
    TELVO_LIB_OR(TELVO_OK)
    if (l->engine.onEngineThread())
        return TELVO_ERR_FAILED;
    // Unlike Telvo_Client_UnInit this leaves the library current with its callback set, so
    // functions that only read or write the stores can still be called. Telvo_Client_Init brings
    // the threads back.
    l->stopThreads();
    return TELVO_OK;
}

// ---- Devices --------------------------------------------------------------

int Telvo_Client_AddDeviceByID(const char* key, const char* user, const char* password, int kind,
                               const char* name, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!telvo::isValidDeviceKey(fromC(key)))
        return TELVO_ERR_INVALID_PARAM;
    long id = 0;
    std::string deviceName = fromC(name);
    // A device added by its cloud ID that the last LAN search found is that device:
    // its name (when none but the ID was given) and its address come from the search.
    const telvo::DeviceKey parsed = telvo::DeviceKey::parse(fromC(key));
    // Zeroed first, so that its text fields read as empty and its port as 0 when no search result
    // fills it.
    Telvo_LanDeviceInfo lan;
    std::memset(&lan, 0, sizeof lan);
    const bool onLan =
        !parsed.isAddress && parsed.mac.empty() && l->engine.lanRecord(parsed.serial, &lan);
    // A name equal to the ID counts as no name: key "ab12" with name "AB12" takes the name the
    // search reported, while "Front door" is kept.
    if (onLan && (deviceName.empty() || telvo::equalIgnoringCase(deviceName, parsed.serial)))
        deviceName = telvo::readText(lan.name);
    const int r = l->registry.add(fromC(key), fromC(user), fromC(password), kind, deviceName, &id);
    if (r > 0) {
        // The address is stored before the connection is started below, so that the first attempt
        // can already use it.
        if (onLan)
            l->registry.setAddress(id, telvo::readText(lan.ip), lan.tcpPort,
                                   telvo::readText(lan.mac));
        // With connections already running only the new device is connected. Otherwise
        // startConnections() connects all devices, and the new one is in the registry by then.
        // Without this choice the first device added would leave the others waiting for
        // Telvo_Client_ReadAllData.
        if (l->connectionsStarted.load())
            l->engine.connectDevice(id, false);
        else
            startConnections(l);
        l->live.devicesChanged();
    }
    return r;
}

int Telvo_Client_EditDeviceByID(const char* key, const char* user, const char* password,
                                const char* name, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    long id = 0;
    // password is passed on as the caller's pointer, not through fromC() as the other texts are,
    // so that edit() can tell a null from an empty password. loginChanged reports back whether a
    // new login is needed.
    bool loginChanged = false;
    const int r =
        l->registry.edit(fromC(key), fromC(user), password, fromC(name), &id, &loginChanged);
    if (r > 0) {
        // A new name alone leaves a working connection alone: its video and the
        // recordings made of it run on. New credentials, or a device not logged in
        // (a refused login waits for an edit), log in anew.
        const std::optional<telvo::DeviceEntry> device = l->registry.entry(id);
        const bool loggedIn = device && device->online && device->loginState == TELVO_LOGIN_OK;
        if (loginChanged || !loggedIn)
            l->engine.connectDevice(id, true);
        postEvent(l, DeviceEvent::Changed, id, l->registry.windowOf(id), 0);
    }
    return r;
}

int Telvo_Client_RemoveDeviceByID(const char* key, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    long id = 0;
    int window = -1;
    // The id and the window are handed out by the removal itself, because afterwards the key no
    // longer leads to them. With a result of 0 or less nothing was removed: no connection is
    // dropped and no event is sent.
    const int r = l->registry.removeByKey(fromC(key), &id, &window);
    if (r <= 0)
        return r;
    l->engine.dropDevice(id, TELVO_ERR_DEVICE_NOT_EXIST);
    // The devices after it move up one window; the program hears of it (1/2) after
    // the windows they left closed their sound.
    Library* raw = l.get();
    l->live.devicesChanged(
        [raw, id, window] { raw->events.emit(DeviceEvent::Removed, id, window, 1); });
    return TELVO_OK;
}

int Telvo_Client_RemoveAllDevice(void)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    for (long id : l->registry.removeAll())
        l->engine.dropDevice(id, TELVO_ERR_DEVICE_NOT_EXIST);
    // The value is 1 only if the registry is empty when counted, so a device that could not be
    // removed, or one added by another thread in between, makes it 0. The return value is TELVO_OK
    // either way.
    postEvent(l, DeviceEvent::AllRemoved, 0, -1, l->registry.count() == 0 ? 1 : 0);
    l->live.devicesChanged();
    return TELVO_OK;
}

int Telvo_Client_GetDeviceByID(const char* key, Telvo_DeviceInfoRecord* record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->registry.recordByKey(fromC(key), record);
}

int Telvo_Client_GetDeviceInfo(long device, Telvo_DeviceInfoRecord* record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->registry.recordById(device, record);
}

long Telvo_Client_GetDeviceIDByWnd(int window)
{
    TELVO_LIB_OR(0)
    return l->registry.idByWindow(window);
}

int Telvo_Client_GetFirstDevice(Telvo_DeviceInfoRecord* record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->registry.first(record);
}

int Telvo_Client_GetNextDevice(Telvo_DeviceInfoRecord* record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->registry.next(record);
}

// Despite its name it delivers only the number of devices; the records are fetched with
// Telvo_Client_GetFirstDevice and Telvo_Client_GetNextDevice.
int Telvo_Client_GetDeviceList(int, int, int* count)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (count)
        *count = l->registry.count();
    return TELVO_OK;
}

// count receives the result of the search before this one, read before the new search starts. The
// call does not wait for the new search, so its devices are not in that number.
int Telvo_Client_SearchDevice(int, int* count, int, int timeoutMs)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (count)
        *count = l->engine.lastSearchCount();
    l->engine.startSearch(timeoutMs);
    return TELVO_OK;
}

int Telvo_Client_GetLanDeviceInfo(const char* key, Telvo_LanDeviceInfo* record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!record)
        return TELVO_ERR_INVALID_PARAM;
    return l->engine.lanRecord(fromC(key), record) ? TELVO_OK : TELVO_ERR_FAILED;
}

int Telvo_Client_TestIP(const char* ip)
{
    const std::string address = fromC(ip);
    // Also usable before Telvo_Client_Init, then with the default port. With a library, a port
    // that the LAN search found for this address takes its place; 0 from lanPortOf() means none is
    // known.
    int port = TELVO_DEFAULT_PORT;
    if (std::shared_ptr<Library> l = lib()) {
        if (const int known = l->engine.lanPortOf(address))
            port = known;
    }
    return telvo::measureConnectDelay(address, port, 3000);
}

int Telvo_Client_ModifyDeviceIP(long device, const Telvo_ModifyIPRequest* request)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!request) {
        // The null request is answered by an event as well as by the return value, so a program
        // that waits for the event is not left waiting.
        postEvent(l, DeviceEvent::AddressChanged, device, -1, TELVO_ERR_INVALID_PARAM);
        return TELVO_ERR_INVALID_PARAM;
    }
    return l->addressing.modifyAddress(device, *request);
}

int Telvo_Client_GetAutoGetAddress(long device, Telvo_LanDeviceInfo*)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    // The proposal comes with the answer (event 1/13): the library never writes
    // into the caller's record from its own thread.
    return l->addressing.askAutoAddress(device);
}

int Telvo_Client_SetAutoModifyIP(int on)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    l->addressing.setAutoCorrection(on != 0);
    return TELVO_OK;
}

// An unknown device is refused in the return value alone, without an event. TELVO_OK means that
// the request was handed to the engine, not that the device has restarted.
int Telvo_Client_RebootDevice(long device, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!validDevice(device) || !l->registry.entry(device))
        return TELVO_ERR_DEVICE_NOT_EXIST;
    l->engine.reboot(device);
    return TELVO_OK;
}

int Telvo_Client_SetDeviceTime(long device, int64_t time)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!validDevice(device) || !l->registry.entry(device))
        return TELVO_ERR_DEVICE_NOT_EXIST;
    if (!telvo::isValidDeviceTime(time))
        return TELVO_ERR_INVALID_PARAM;
    // The "now" value passes the check above and is replaced here by the PC's clock, read at the
    // time of the call. Time the request spends on its way to the device is not added.
    l->engine.setTime(device,
                      time == TELVO_DEVICE_TIME_NOW ? static_cast<int64_t>(::time(nullptr)) : time);
    return TELVO_OK;
}

// A null path becomes an empty one and takes the same way as a file that cannot be used. The
// decoders are handed along for the engine's use during the upgrade.
int Telvo_Client_SetDeviceUpGrade(int window, long device, const char* path)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    // Everything else, an unknown device and a bad file included, is answered
    // by the events 3/1, which always end with one final stage.
    const bool started = l->engine.upgrade(device, window, path ? path : "", l->decoders);
    return started ? TELVO_OK : TELVO_ERR_FAILED;
}

int Telvo_Client_SetDeviceResiveTimeEnable(int on)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    l->engine.setTimeSyncOnLogin(on != 0);
    return TELVO_OK;
}

// Starts the connections the first time it is called. Further calls change nothing until
// Telvo_Client_Init has restarted stopped threads.
int Telvo_Client_ReadAllData(int, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    startConnections(l);
    return TELVO_OK;
}

int Telvo_Client_SetWndStatus(int keep)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setKeepWindowState(keep != 0);
}

// ---- Play windows -------------------------------------------------------

int Telvo_Client_CreatePlayWindow(int window, void* handle, int mode)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (mode == 1)
        return l->playback.createWindow(window, handle);
    return l->live.createWindow(window, handle, mode);
}

int Telvo_Client_StartPreview(int window, int stream)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.startPreview(window, stream);
}

int Telvo_Client_StartPreviewAll(int all, int stream)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.startPreviewAll(all, stream);
}

int Telvo_Client_StopPreview(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.stopPreview(window);
}

int Telvo_Client_ChangedDecodePort(int, int firstWindow, int lastWindow)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setDecodeRange(firstWindow, lastWindow);
}

int Telvo_Client_ChangedDeviceByWnd(int windowA, int windowB)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    const int r = l->registry.swapWindows(windowA, windowB);
    if (r <= 0) {
        // A refused exchange is reported with value 0 and a done one with 1. In both the event's
        // device argument carries windowA, not a device number.
        postEvent(l, DeviceEvent::WindowsExchanged, windowA, windowB, 0);
        return r;
    }
    Telvo_DeviceInfoRecord record;
    std::memset(&record, 0, sizeof(record));
    // The exchange is already done, so this reads the device that came from windowB. If windowA
    // now has none, the zeroed record leaves the state at 0.
    l->registry.recordById(l->registry.idByWindow(windowA), &record);
    const int state = record.loginState;
    // The windows close their sound (2/11), then the program hears of the exchange
    // (1/12, 2/9); the windows' streams follow their new devices; then 1/15.
    Library* raw = l.get();
    // The events are handed over as a closure instead of being posted here, because their place is
    // between two steps of the live view's own work. It captures numbers and the plain library
    // pointer, nothing from this stack frame by reference.
    l->live.windowsExchanged(windowA, windowB, [raw, windowA, windowB, state] {
        raw->events.emit(DeviceEvent::WindowsExchanged, windowA, windowB, 1);
        raw->events.emit(WindowEvent::ExchangedState, windowA, windowB, state);
    });
    return r;
}

int Telvo_Client_SetDisplayRegion(int window, int left, int top, int right, int bottom, int enable)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setRegion(window, left, top, right, bottom, enable);
}

int Telvo_Client_SetWndPosInfo(int window, Telvo_WndPosInfo record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setPosition(window, record);
}

int Telvo_Client_GetWndPosInfo(int window, Telvo_WndPosInfo* record)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.position(window, record);
}

int Telvo_Client_SetWndProportionType(int window, int type)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setProportion(window, type);
}

int Telvo_Client_GetWndProportionType(int window)
{
    TELVO_LIB_OR(0)
    return l->live.proportion(window);
}

int Telvo_Client_SetWndStreamType(int window, int stream)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setStreamType(window, stream);
}

int Telvo_Client_GetWndStreamType(int window)
{
    TELVO_LIB_OR(0)
    return l->live.streamType(window);
}

// Without a started library the answer is 0, not an error code; the getters for proportion, stream
// type and round-robin time do the same.
int Telvo_Client_GetWndPlayState(int window)
{
    TELVO_LIB_OR(0)
    return l->live.playState(window);
}

// The null test is made here because setColor() takes the record by reference. The getter below
// passes its pointer on unchanged.
int Telvo_Client_SetColorInfo(int window, const Telvo_ColorInfo* color)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return color ? l->live.setColor(window, *color) : TELVO_ERR_INVALID_PARAM;
}

int Telvo_Client_GetColorInfo(int window, Telvo_ColorInfo* color)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.color(window, color);
}

int Telvo_Client_RoundRobin(int windows)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.roundRobin(windows);
}

int Telvo_Client_StopAllPreviewForRobin(void)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.stopRobinPreviews();
}

int Telvo_Client_GetRoundRobinTime(void)
{
    TELVO_LIB_OR(0)
    return l->live.robinTime();
}

int Telvo_Client_SetRoundRobinTime(int seconds)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setRobinTime(seconds);
}

// ---- Playback -------------------------------------------------------------

int Telvo_Client_PlaybackByTime(int window, int channel, int64_t from, int64_t to,
                                Telvo_PlaybackPosCallback callback, void* user, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.play(window, channel, from, to, callback, user);
}
int Telvo_Client_StopPlayback(int window, int flag)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.stop(window, flag);
}
int Telvo_Client_PausePlayback(int window, int pause)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.pause(window, pause != 0);
}
int Telvo_Client_FastPlayback(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.changeSpeed(window, true);
}
int Telvo_Client_SlowPlayback(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.changeSpeed(window, false);
}
int Telvo_Client_GetPlayBackWndStatus(int window)
{
    TELVO_LIB_OR(0)
    return l->playback.status(window);
}
int Telvo_Client_GetPlayBackWndSoundStatus(int window)
{
    TELVO_LIB_OR(0)
    return l->playback.soundStatus(window);
}
int Telvo_Client_SetIsPlaySoundStatusOfPlayBackLocalFile(int window, int on)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.setSound(window, on != 0);
}
int Telvo_Client_SetPlaybackSoundVolume(int window, int volume)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->playback.setVolume(window, volume);
}
// Returns 1 or 0, not the TELVO_ codes. The picture is written on the caller's thread and the path
// is filled in before the return, whereas Telvo_Client_CapturePicture works in the background and
// answers by an event.
int Telvo_Client_CapturePicturePlayback(int window, char* path, int pathSize)
{
    TELVO_LIB_OR(0)
    if (!path || pathSize <= 0)
        return 0;
    // The frame belongs to this function from here on, so each way out below has to pass
    // av_frame_free().
    AVFrame* picture = l->playback.newestPicture(window);
    if (!picture)
        return 0; // nothing shown in the window
    const std::string folder = capturePath(*l);
    // The length is tested before the folder is made or a file written, so a buffer too small
    // leaves nothing behind on the disk. A path of 60 characters needs a pathSize of at least 64:
    // 60 + 3 for the suffix is 63, and one more byte ends the text.
    std::string file = folder + "/" + captureName(window);
    // Room for a free name's "_NN" too.
    bool ok = file.size() + 3 < static_cast<size_t>(pathSize) &&
              captureFolderUsable(*l, folder, FolderRefusalReport::LogOnly) &&
              telvo::writePicture(picture, &file);
    av_frame_free(&picture);
    if (!ok)
        return 0;
    // Copied only now, because writePicture() gets the address of file and may settle on another
    // free name.
    telvo::copyText(path, static_cast<size_t>(pathSize), file);
    return 1;
}
// The date is turned into a range of times by dayRange(), and a date it does not accept ends the
// call before any record is looked up. Telvo_Client_QureyRecordByDate uses the same range.
int Telvo_Client_CountRecordByDate(int date)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    int64_t from = 0, to = 0;
    if (!telvo::dayRange(date, &from, &to))
        return TELVO_ERR_INVALID_PARAM;
    return telvo::countOfDay(*l, from, to);
}
int Telvo_Client_QureyRecordByDate(int date, const Telvo_RecordInfo** records)
{
    // The caller's array stays valid until this thread asks again.
    thread_local std::vector<Telvo_RecordInfo> day;
    // Set to null ahead of all the checks, so the caller never keeps an old array after a failed
    // call or a day without records.
    if (records)
        *records = nullptr;
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    int64_t from = 0, to = 0;
    if (!telvo::dayRange(date, &from, &to))
        return TELVO_ERR_INVALID_PARAM;
    // Replaces this thread's earlier answer, which makes the pointer from its last call invalid.
    // Other threads have vectors of their own and are not affected.
    day = telvo::recordsOfDay(*l, from, to);
    if (records && !day.empty())
        *records = day.data();
    return static_cast<int>(day.size());
}
int Telvo_Client_ChangedRecordFormatFromH264ToAVI(int channel, const char* from, const char* to,
                                                  int flag)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!from || !to)
        return TELVO_ERR_INVALID_PARAM;
    return l->backup.start(channel, from, to, flag);
}
int Telvo_Client_CancelChangdRecordFormat(int, const char* file)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!file)
        return TELVO_ERR_INVALID_PARAM;
    return l->backup.cancel(file);
}

// ---- Recording on the PC --------------------------------------------------

int Telvo_Client_GetRecordPlan(int channel, Telvo_RecordPlan* plan)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->local.recordPlan(channel, plan);
}

int Telvo_Client_SetRecordPlan(const Telvo_RecordPlan* plan)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!plan)
        return TELVO_ERR_INVALID_PARAM;
    // The recorder is told to look at its plans again even if the store refused the new one, and
    // the caller gets the store's result. Telvo_Client_SetRecordSettings keeps the same order:
    // store first, so that the recorder finds the new values.
    const int r = l->local.setRecordPlan(*plan);
    l->recorder.plansChanged();
    return r;
}

int Telvo_Client_GetRecordSettings(Telvo_RecordSettings* settings)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->local.recordSettings(settings);
}

int Telvo_Client_SetRecordSettings(const Telvo_RecordSettings* settings)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!settings)
        return TELVO_ERR_INVALID_PARAM;
    const int r = l->local.setRecordSettings(*settings);
    l->recorder.plansChanged();
    return r;
}

int Telvo_Client_isRecording(int channel)
{
    TELVO_LIB_OR(0)
    return l->recorder.isRecording(channel) ? 1 : 0;
}

int Telvo_Client_GetAlarmSettings(int channel, Telvo_AlarmSettings* settings)
{
    TELVO_LIB_OR(-1)
    return l->local.alarmSettings(channel, settings);
}

int Telvo_Client_SetAlarmSettings(int channel, const Telvo_AlarmSettings* settings)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return settings ? l->local.setAlarmSettings(channel, *settings) : TELVO_ERR_INVALID_PARAM;
}

// ---- Capture --------------------------------------------------------------

int Telvo_Client_CapturePicture(int window, int, int, int kind)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    std::shared_ptr<telvo::WindowPlayer> player = l->live.player(window);
    AVFrame* picture = player ? player->newestPicture() : nullptr;
    if (!picture)
        return TELVO_ERR_FAILED; // the window has no video
    // Read at the moment of the capture, so the event names the device the picture came from even
    // if the windows are exchanged before the file is written.
    const long device = l->live.deviceOfWindow(window);
    const std::string folder = capturePath(*l);
    // A folder that cannot be used fails the capture as a failed write does: the
    // window has video, so the answer comes as the capture's event.
    const bool usable = captureFolderUsable(*l, folder, FolderRefusalReport::LogOnly);
    Library* raw = l.get();
    // The name, and with it the time of capture, is fixed here and not when the decoder thread
    // gets to the job. The closure is mutable because writePicture() may change path. From here on
    // the closure is responsible for the frame.
    l->decoders.post([raw, picture, usable, path = folder + "/" + captureName(window), device,
                      window, kind]() mutable {
        AVFrame* p = picture;
        const bool ok = usable && telvo::writePicture(p, &path);
        // Freed whether or not the file was written, and also when the folder was unusable and
        // writePicture() was never called.
        av_frame_free(&p);
        // A second closure takes the result to the network thread, where callbacks are made. It
        // carries its own copy of path, since the event points into that text and the decoder's
        // closure may be gone by then.
        raw->engine.post([raw, ok, path, device, window, kind] {
            // 2/3: device, window, result, the picture's path, 0, the kind.
            raw->events.emit(WindowEvent::CaptureWritten, device, window,
                             ok ? TELVO_OK : TELVO_ERR_FAILED, const_cast<char*>(path.c_str()), 0,
                             kind);
        });
    });
    return TELVO_OK;
}

int Telvo_Client_SetCapturePath(char* path, int pathSize, int set)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!path)
        return TELVO_ERR_INVALID_PARAM;
    // With set 0 the buffer receives the present folder, so its size must be given. With set 1 it
    // holds the new folder; other values are refused.
    if (set == 0) {
        if (pathSize <= 0)
            return TELVO_ERR_INVALID_PARAM;
        telvo::copyText(path, static_cast<size_t>(pathSize), capturePath(*l));
        return TELVO_OK;
    }
    if (set != 1)
        return TELVO_ERR_INVALID_PARAM;
    // When setting, a size of 0 or less is taken as 256, so here the path has to end within 256
    // bytes. A text of 255 characters is the longest accepted.
    const std::string folder =
        telvo::readText(path, static_cast<size_t>(pathSize > 0 ? pathSize : 256));
    if (folder.size() >= 256 || !telvo::isAcceptableFolderPath(folder))
        return TELVO_ERR_INVALID_PARAM;
    // The folder is made and checked before it is stored, so a refused one leaves the earlier
    // setting in force.
    if (!captureFolderUsable(*l, folder, FolderRefusalReport::TellOperator))
        return TELVO_ERR_FAILED;
    return l->local.setText("capture_path", folder) ? TELVO_OK : TELVO_ERR_FAILED;
}

// Window 0 is stored as channel 1, and the first window past the grid, TELVO_GRID_WINDOWS, as
// channel 1 too. A negative window becomes channel 0. For a device number of 0 or less, the zeroed
// record gives an empty device name.
int Telvo_Client_SaveCatchImagePicInfo(int window, long device, const char* path, int kind)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    Telvo_DeviceInfoRecord record;
    std::memset(&record, 0, sizeof(record));
    if (device > 0)
        l->registry.recordById(device, &record);
    const std::string picture = fromC(path);
    // The round-robin windows read as channels 1 to 4, as the capture dialog names
    // them: the image manager lists and searches channels 1 to 36.
    const int channel = window < 0                     ? 0
                        : window >= TELVO_GRID_WINDOWS ? window - TELVO_GRID_WINDOWS + 1
                                                       : window + 1;
    return l->pictures.add(channel, telvo::readText(record.name), picture, kind,
                           telvo::pictureTakenAt(picture, static_cast<int64_t>(::time(nullptr))));
}

int Telvo_Client_QueryLocalPicInfoByKey(int channel, int64_t from, int64_t to,
                                        Telvo_PictureInfo* pictures, int capacity, int type)
{
    // Without an array the capacity is forced to 0, so a caller's stray capacity cannot lead to
    // writes through null. The local log's query and backup do the same.
    TELVO_LIB_OR(0)
    return l->pictures.query(channel, from, to, pictures, pictures ? capacity : 0, type);
}

int Telvo_Client_DeleteImagePicture(const char* const* paths, int count)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if ((!paths && count > 0) || count < 0)
        return TELVO_ERR_INVALID_PARAM;
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.push_back(fromC(paths[i]));
    const int removed = l->pictures.remove(list);
    // Repeated paths are counted once, since a picture can be removed only once: for a, a, b the
    // goal is 2, and 2 removed gives the event's value 1. An empty list also gives 1. The return
    // value is TELVO_OK even when some pictures stayed, so only the event tells.
    const size_t distinct = std::set<std::string>(list.begin(), list.end()).size();
    postEvent(l, PicturesEvent::Deleted, 0, -1, size_t(removed) == distinct ? 1 : 0);
    return TELVO_OK;
}

// ---- Sound and talk -------------------------------------------------------

int Telvo_Client_OpenSound(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.openSound(window);
}

int Telvo_Client_CloseSound(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.closeSound(window);
}

int Telvo_Client_SetSoundVolume(int window, int volume, int)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.setSoundVolume(window, volume);
}

int Telvo_Client_StartTalk(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.startTalk(window);
}

int Telvo_Client_StopTalk(int window)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.stopTalk(window);
}

// ---- PTZ ------------------------------------------------------------------

int Telvo_Client_SendPTZCommand(int window, int code, int speed, int param1, int param2)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->live.sendPtz(window, code, speed, param1, param2);
}

// ---- Device configuration ---------------------------------------------------

int Telvo_Client_GetDeviceConfig(long device, int channel, int type, char*, int, int extra)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    int result = TELVO_OK;
    if (!validDevice(device) || !l->registry.entry(device))
        result = TELVO_ERR_DEVICE_NOT_EXIST;
    else if (!l->registry.entry(device)->online)
        result = TELVO_ERR_OFFLINE;
    // The network thread answers in every case, with the failure when the
    // request cannot go out.
    l->engine.configGet(device, channel, kova::wire::configTypeOf(type), extra);
    return result;
}

int Telvo_Client_SetDeviceConfig(long device, int channel, int type, const char* buffer, int size)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!buffer || size < 0 || static_cast<uint32_t>(size) > kova::wire::kMaxPayload - 64) {
        // This path never reaches the engine, so it posts the answers itself: one that the save
        // failed, and one that the request failed, with the error in the window argument and again
        // in the last one. A size of 0 with a valid buffer is not refused and sends an empty
        // record.
        postEvent(l, ConfigEvent::Saved, device, channel, type, TELVO_ERR_INVALID_PARAM);
        postEvent(l, ConfigEvent::RequestFailed, device, TELVO_ERR_INVALID_PARAM, type, 0, 1,
                  TELVO_ERR_INVALID_PARAM);
        return TELVO_ERR_INVALID_PARAM;
    }
    int result = TELVO_OK;
    if (!validDevice(device) || !l->registry.entry(device))
        result = TELVO_ERR_DEVICE_NOT_EXIST;
    else if (!l->registry.entry(device)->online)
        result = TELVO_ERR_OFFLINE;
    // The record is copied now: the caller's buffer is free again on return.
    std::vector<uint8_t> record(reinterpret_cast<const uint8_t*>(buffer),
                                reinterpret_cast<const uint8_t*>(buffer) + size);
    // The record is moved into the engine and is empty here afterwards. As with reading a
    // configuration, the call is made even if result already holds a failure.
    l->engine.configSet(device, channel, kova::wire::configTypeOf(type), std::move(record));
    return result;
}

int Telvo_Client_DevGetConfig(int window, int type, char* buffer, int size)
{
    // A shorthand for the device bound to the window, with channel 0. The device number goes
    // through the checks of Telvo_Client_GetDeviceConfig, so a number of 0 comes back as
    // TELVO_ERR_DEVICE_NOT_EXIST.
    return Telvo_Client_GetDeviceConfig(Telvo_Client_GetDeviceIDByWnd(window), 0, type, buffer,
                                        size, -1);
}

int Telvo_Client_DevSetConfig(int window, int type, const char* buffer, int size)
{
    return Telvo_Client_SetDeviceConfig(Telvo_Client_GetDeviceIDByWnd(window), 0, type, buffer,
                                        size);
}

int Telvo_Client_DeleteDeviceConfigSession(long)
{
    // Every request stands on its own: there is no session to end.
    return TELVO_OK;
}

// ---- Client users -----------------------------------------------------------

int Telvo_Client_UserLogin(const char* name, const char* password, int mode)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!telvo::isValidLoginMode(mode))
        return TELVO_ERR_INVALID_PARAM;
    return l->users.login(fromC(name), fromC(password), mode);
}

int Telvo_Client_GetLoginedUser(Telvo_UserInfo* user)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.loggedInUser(user);
}

int Telvo_Client_GetFirstUser(Telvo_UserInfo* user)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.firstUser(user);
}

int Telvo_Client_GetNextUser(Telvo_UserInfo* user)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.nextUser(user);
}

int Telvo_Client_AddUser(const char* name, const char* password, int rightMask)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.addUser(fromC(name), fromC(password), rightMask);
}

int Telvo_Client_EditUser(const char* name, const char* newName, const char* password,
                          int rightMask)
{
    // The password goes on as the caller's pointer while the names pass through fromC(), so
    // editUser() can tell null from an empty text.
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.editUser(fromC(name), fromC(newName), password, rightMask);
}

int Telvo_Client_RemoveUser(const char* name)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.removeUser(fromC(name));
}

int Telvo_Client_AddDeviceToUser(const char* name, int device)
{
    // Only assigning asks whether the device exists. Taking one away below does not, so an
    // assignment can still be removed after its device has left the registry.
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!l->registry.entry(device))
        return TELVO_ERR_DEVICE_NOT_EXIST;
    return l->users.assignDevice(fromC(name), device, true);
}

int Telvo_Client_RemoveDeviceFromUser(const char* name, int device)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.assignDevice(fromC(name), device, false);
}

int Telvo_Client_GetUserInfoByName(const char* name, Telvo_UserInfo* user)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->users.userByName(fromC(name), user);
}

int Telvo_Client_CheckUserExist(const char* name)
{
    TELVO_LIB_OR(0)
    return l->users.userExists(fromC(name));
}

int Telvo_Client_CheckUserName(const char* name, char* resembled, int resembledSize)
{
    // Emptied before the library check, so the buffer holds valid text on each return, early
    // failures included. It is optional: with null or no size the name is still checked.
    if (resembled && resembledSize > 0)
        resembled[0] = '\0';
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!name)
        return TELVO_ERR_INVALID_PARAM;
    std::string other;
    // The similar name found is copied out whatever the result is; it stays empty if checkName()
    // names none.
    const int result = l->users.checkName(name, &other);
    if (resembled && resembledSize > 0)
        telvo::copyText(resembled, static_cast<size_t>(resembledSize), other);
    return result;
}

int Telvo_Client_GetUserRightByType(int right)
{
    TELVO_LIB_OR(0)
    return l->users.loggedInHasRight(right);
}

// ---- Logs and map -------------------------------------------------------------

int Telvo_Client_WriteLocalLogInfo(const Telvo_LogInfo* entry)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return entry ? l->log.write(*entry) : TELVO_ERR_INVALID_PARAM;
}

int Telvo_Client_QueryLocalLogInfoByKey(int channel, int kind, int code, int64_t from, int64_t to,
                                        Telvo_LogInfo* entries, int capacity)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->log.query(channel, kind, code, from, to, entries, entries ? capacity : 0);
}

int Telvo_Client_BackupLocalLogInfoByKey(int64_t from, int64_t to, Telvo_LogInfo* entries,
                                         int capacity, const char* textFile)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->log.backup(from, to, entries, entries ? capacity : 0, textFile);
}

int Telvo_Client_SetSaveLogTime(int index)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    return l->log.setKeepIndex(index);
}

int Telvo_Client_QueryDeviceLogInfo(long device, int, int type, int64_t begin, int64_t end,
                                    int mode)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!validDevice(device) || !l->registry.entry(device))
        return TELVO_ERR_DEVICE_NOT_EXIST;
    // The type and the mode must lie within the protocol's ranges, both ends included. A begin
    // equal to end is accepted, only a reversed range is refused. These refusals come as return
    // values without an event, and TELVO_OK means that the query was handed to the engine.
    if (type < kova::wire::LogAll || type > kova::wire::kMaxDeviceLogType ||
        mode < kova::wire::LogNewSearch || mode > kova::wire::LogNextPage || end < begin)
        return TELVO_ERR_INVALID_PARAM;
    l->engine.queryDeviceLog(device, type, begin, end, mode);
    return TELVO_OK;
}

namespace {

// Map positions are kept per play window of the grid.
std::string mapPositionKey(int window)
{
    // Window 5 gives "map_position_5". Setting and getting both build the key here, so a change to
    // it would lose sight of positions already stored.
    return "map_position_" + std::to_string(window);
}

} // namespace

int Telvo_Client_SetDevicePosInMap(Telvo_DeviceMapPosition position)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (position.window < 0 || position.window >= TELVO_GRID_WINDOWS)
        return TELVO_ERR_INVALID_PARAM;
    // Stored as x in bytes 0 to 3 and y in bytes 4 to 7, lowest byte first, whatever the machine's
    // own order. x = 300 is 0x12C and becomes 2C 01 00 00. The cast to unsigned keeps the bits of
    // a negative value, so -1 becomes four times FF.
    uint8_t bytes[8];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = uint8_t(uint32_t(position.x) >> (8 * i));
        bytes[4 + i] = uint8_t(uint32_t(position.y) >> (8 * i));
    }
    return l->local.setValue(mapPositionKey(position.window), bytes, sizeof bytes)
               ? TELVO_OK
               : TELVO_ERR_FAILED;
}

int Telvo_Client_GetDevicePosInMapByWndID(int window, Telvo_DeviceMapPosition* position)
{
    TELVO_LIB_OR(TELVO_ERR_FAILED)
    if (!position || window < 0 || window >= TELVO_GRID_WINDOWS)
        return TELVO_ERR_INVALID_PARAM;
    std::vector<uint8_t> bytes;
    // Exactly 8 bytes are required, because the loop below reads up to index 7. A position never
    // set, or a value of another length, fails here and leaves the caller's record untouched.
    if (!l->local.value(mapPositionKey(window), &bytes) || bytes.size() != 8)
        return TELVO_ERR_FAILED;
    uint32_t x = 0, y = 0;
    for (int i = 0; i < 4; ++i) {
        x |= uint32_t(bytes[size_t(i)]) << (8 * i);
        y |= uint32_t(bytes[size_t(4 + i)]) << (8 * i);
    }
    // The stored bytes hold no window number, so it is filled in from the argument.
    position->window = window;
    // The cast back to signed restores negative positions: FF FF FF FF reads as -1 again.
    position->x = int32_t(x);
    position->y = int32_t(y);
    return TELVO_OK;
}

} // extern "C"
