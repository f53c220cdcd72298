// The library's event callback: every event becomes one of CClient's signals.
//
// The callback runs on a library thread, and a data pointer it receives is valid only
// during the call. So every record or text leaves here as a copy (a value type, a
// QString or a QByteArray) that the receivers own; nothing keeps the pointer.
#include "CClient.h"

#include "ClientTexts.h"
#include "OperatorNotice.h"
#include "ProgramValues.h"
#include "Settings.h"
#include "core/CoreLogging.h"
#include "telvo/TelvoEvents.h"
#include "telvo/wire/ConfigTypes.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstring>

using kova::wire::ConfigType;
using telvo::ConfigEvent;
using telvo::DeviceEvent;
using telvo::Event;
using telvo::EventType;
using telvo::LogCode;
using telvo::MessageEvent;
using telvo::PicturesEvent;
using telvo::WindowEvent;

namespace {

// The longest text an event may carry in a data pointer (paths and upgrade texts).
constexpr int kMaxEventTextBytes = 4096;

// The event gives no length with its texts, so the 4096-byte cap goes along with the pointer to
// bound the read.
QString eventText(const void* data)
{
    return libraryText(static_cast<const char*>(data), kMaxEventTextBytes);
}

// Reads the bytes as Latin-1 up to the first zero byte or the cap, whichever comes first: an
// unterminated run of 5000 bytes yields 4096 characters. A null pointer gives a null QString.
QString eventAscii(const void* data)
{
    if (!data)
        return QString();
    const char* text = static_cast<const char*>(data);
    return QString::fromLatin1(text, int(qstrnlen(text, kMaxEventTextBytes)));
}

// Makes a deep copy of a record whose length is known. A null pointer or a size of zero, below
// zero or above 1 GiB gives an empty array, so a caller tells "no record" by size() == 0. The
// upper limit also keeps the conversion to int exact, since 1073741824 still fits.
QByteArray eventBytes(const void* data, qint64 size)
{
    if (!data || size <= 0 || size > (qint64(1) << 30))
        return QByteArray();
    return QByteArray(static_cast<const char*>(data), int(size));
}

// For events that put a plain number in the pointer slot: the pointer is converted, not followed.
// A slot filled with -1 comes back as -1. The step through intptr_t is needed where a pointer is
// wider than an int.
int pointerInt(const void* data)
{
    return int(reinterpret_cast<intptr_t>(data));
}

// The configuration type an answer carries in its value.
ConfigType answerType(int value)
{
    return kova::wire::configTypeOf(value);
}

} // namespace

// Static entry point that turns the plain callback back into a member call. The user value has to
// be exactly the CClient pointer that was registered, because static_cast from void* checks
// nothing; a null one drops the event. Signals are emitted on the calling thread, so receivers
// living in another thread get them queued under Qt's automatic connection.
void CClient::onLibraryEvent(int type, int subtype, long device, int window, int value, void* data,
                             intptr_t data2, int extra, void* user)
{
    if (auto* client = static_cast<CClient*>(user))
        client->dispatchEvent(type, subtype, device, window, value, data, data2, extra);
}

// playbackByTime hands its own this over as the user value, so the client has to outlive a
// playback whose position can still be reported.
void CClient::onPlaybackPos(long first, long second, void* user)
{
    if (auto* client = static_cast<CClient*>(user))
        emit client->playbackTimePos(first, second);
}

// The arguments of one event besides its type.
struct CClient::EventArgs
{
    int subtype;
    long device;
    int window;
    // What this number means depends on the event: a result, a configuration type, a window or a
    // count, as the route that reads it decides.
    int value;
    // Depending on the event this points at a record or a text, holds an integer (see pointerInt),
    // or serves as a flag by being null or not. Check the event before reading through it.
    void* data;
    // Holds a record's length, a plain integer or a second text pointer, again depending on the
    // event.
    intptr_t data2;
    int extra;
};

// Which handler each event goes to. The library's events are listed under "Events" in
// TelvoClient.h; an event this table does not name is dropped.
struct CClient::EventRoutes
{
    using Handler = void (*)(CClient& client, const EventArgs& e);

    // One row of the table. The two constructors let a row be written either with one event or
    // with a whole type in the same brace form.
    struct Route
    {
        // One event.
        constexpr Route(Event event, Handler handler)
            : type(event.type()), subtype(event.subtype()), wholeType(false), handler(handler)
        {
        }
        // Every event of a type: the search hits, whatever their subtype, and the alarms,
        // whose subtype is their kind.
        constexpr Route(EventType type, Handler handler)
            : type(type), subtype(0), wholeType(true), handler(handler)
        {
        }
        bool matches(int eventType, int eventSubtype) const
        {
            // A row for a whole type skips the subtype test, so the 0 stored in its subtype does
            // not limit it to subtype 0. A row for one event needs both numbers to agree.
            return int(type) == eventType && (wholeType || subtype == eventSubtype);
        }

        EventType type;
        int subtype;
        bool wholeType;
        // A plain function pointer, so the lambdas in the table cannot capture; whatever they need
        // has to come in through the client and the arguments.
        Handler handler;
    };

    // dispatchEvent takes the first row that matches. A whole-type row placed before a row for one
    // event of the same type would hide the latter.
    static const Route kRoutes[];

    static void searchHit(CClient& c, const EventArgs& e);
    static void soundClosed(CClient& c, const EventArgs& e);
    static void configRecord(CClient& c, const EventArgs& e);
    static void configBitRates(CClient& c, const EventArgs& e);
    static void configSaved(CClient& c, const EventArgs& e);
    static void configBitRateValues(CClient& c, const EventArgs& e);
    static void deviceLog(CClient& c, const EventArgs& e);
    static void message(CClient& c, const EventArgs& e);
};

const CClient::EventRoutes::Route CClient::EventRoutes::kRoutes[] = {
    {EventType::LanSearch, &searchHit},
    {DeviceEvent::ListChanged, [](CClient& c, const EventArgs&) { emit c.updateDevices(); }},
    {DeviceEvent::Changed, [](CClient& c, const EventArgs& e) { emit c.updateDevice(e.device); }},
    {DeviceEvent::Removed,
     [](CClient& c, const EventArgs& e) {
         // The library's number becomes a bool here: anything but 0 is passed on as true.
         emit c.updateRemoveDeviceResult(e.device, e.window, e.value != 0);
     }},
    {DeviceEvent::AllRemoved,
     [](CClient& c, const EventArgs& e) { emit c.updateRemoveAllDeviceResult(e.value != 0); }},
    {DeviceEvent::State,
     [](CClient& c, const EventArgs& e) {
         // The text is turned into a QString while the callback is still running, so a queued
         // receiver does not depend on the library's buffer.
         emit c.updateDeviceStatus(e.device, e.window, e.value, eventText(e.data), e.extra);
     }},
    {DeviceEvent::TalkStarted,
     [](CClient& c, const EventArgs& e) { emit c.updateTalkResult(e.device, e.window, 0, e.value); }},
    {DeviceEvent::TalkStopped,
     [](CClient& c, const EventArgs& e) { emit c.updateTalkResult(e.device, e.window, 1, e.value); }},
    // The answer's result, not the device's window.
    {DeviceEvent::Rebooted,
     [](CClient& c, const EventArgs& e) { emit c.updateRebootDeviceResult(e.device, e.value); }},
    {DeviceEvent::WindowsExchanged,
     [](CClient& c, const EventArgs& e) {
         emit c.updateChangedDevicesByWndStatus(int(e.device), e.window, e.value);
     }},
    {DeviceEvent::AddressProposal,
     [](CClient& c, const EventArgs& e) {
         // The proposal is stored before the signal goes out, so a receiver that looks it up on
         // the signal finds it. The raw pointer is passed on, so storeAddressProposal has to take
         // its copy within this call.
         c.storeAddressProposal(e.device, e.value, e.data);
         emit c.updateGetAutoGetAddressInfo(e.device, e.value);
     }},
    {DeviceEvent::AddressChanged,
     [](CClient& c, const EventArgs& e) {
         emit c.updateModifyDeviceIPResult(e.device, e.value);
         emit c.updateModifyDeviceIPResultOnTableView(e.device, e.value);
     }},
    {DeviceEvent::TalkAfterExchange,
     [](CClient& c, const EventArgs& e) {
         // The value goes first and the window second, the reverse of the neighbouring routes.
         emit c.updateTalkStatusByChangedDevice(e.value, e.window);
     }},
    {WindowEvent::PreviewStarted,
     [](CClient& c, const EventArgs& e) {
         // An extra of 0 selects the main stream's log code, anything else the sub stream's. The
         // result is turned round for the log: an event value of 0 is written as 1, another value
         // as 0. writeLocalLog keeps that number as the entry's state for these two codes.
         const LogCode code = e.extra == 0 ? LogCode::PreviewMainStream : LogCode::PreviewSubStream;
         c.writeLocalLog(e.device, e.window, code, e.value == 0 ? 1 : 0, QString(), QString(), -1);
     }},
    {WindowEvent::VideoStopped, [](CClient& c, const EventArgs& e) { emit c.closeVideo(e.value); }},
    {WindowEvent::PtzAnswered,
     [](CClient& c, const EventArgs& e) {
         // Answers to PTZ commands other than starting or stopping a tour end here without a
         // signal.
         if (e.value == TELVO_PTZ_TOUR_START || e.value == TELVO_PTZ_TOUR_STOP)
             emit c.updatePtzStatus(e.device, e.value, e.window);
     }},
    {WindowEvent::CaptureWritten,
     [](CClient& c, const EventArgs& e) {
         // The path is still the library's pointer at this point; dispatchCapture makes the copy
         // before it emits or stores anything.
         c.dispatchCapture(e.device, e.window, e.value, static_cast<const char*>(e.data), e.extra);
     }},
    {WindowEvent::PictureSize,
     [](CClient& c, const EventArgs& e) {
         emit c.resolutionChanged(int(e.device), e.window, e.value);
     }},
    {WindowEvent::ExchangedState,
     [](CClient& c, const EventArgs& e) {
         emit c.updateDeviceStatusByChangedWnd(int(e.device), e.window, e.value);
     }},
    {WindowEvent::PlaybackState,
     [](CClient& c, const EventArgs& e) { emit c.updatePlayBackStatue(e.value); }},
    {WindowEvent::SoundClosed, &soundClosed},
    {WindowEvent::ConversionProgress,
     [](CClient& c, const EventArgs& e) {
         // Both pointer slots carry texts in this event, so the second one is cast back from its
         // integer form before it is copied.
         emit c.sig_updateConverFilePos(e.value, eventText(e.data),
                                        eventText(reinterpret_cast<const void*>(e.data2)));
     }},
    {WindowEvent::RoundRobin,
     [](CClient& c, const EventArgs& e) {
         emit c.updateDeviceStatusUnderRoundRobin(e.device, e.window, e.extra, QString(),
                                                  pointerInt(e.data));
     }},
    {WindowEvent::Recording,
     [](CClient& c, const EventArgs& e) {
         // In this event the value is the window number that indexes the flags, so it is checked
         // against the grid first. The flag is set before the signal, so a receiver reading it
         // sees the new state. A number outside the grid still reaches the signal but touches no
         // flag.
         if (e.value >= 0 && e.value < kGridWindows)
             c.m_recordFlags[size_t(e.value)].store(e.extra != 0);
         emit c.updateRecordState(e.device, e.window, e.value, e.extra);
     }},
    {WindowEvent::PlaybackEnd,
     [](CClient& c, const EventArgs& e) { emit c.playbackFileEnd(e.device, e.window, e.value); }},
    {WindowEvent::PlaybackFailed,
     [](CClient& c, const EventArgs& e) { emit c.playbackFailed(e.device, e.window, e.extra); }},
    {ConfigEvent::TimeSet,
     [](CClient& c, const EventArgs& e) { emit c.deviceUpgradeSysTime(e.extra); }},
    // Stage and result code are integers in the pointer slots.
    {ConfigEvent::Upgrade,
     [](CClient& c, const EventArgs& e) {
         emit c.deviceUpgradeDate(e.device, e.window, e.value, pointerInt(e.data), int(e.data2),
                                  e.extra);
     }},
    {ConfigEvent::Record, &configRecord},
    {ConfigEvent::BitRates, &configBitRates},
    {ConfigEvent::Saved, &configSaved},
    {ConfigEvent::BitRateValues, &configBitRateValues},
    {ConfigEvent::DeviceLog, &deviceLog},
    {ConfigEvent::DeviceLogPages,
     [](CClient& c, const EventArgs& e) { emit c.emitgetBtnState(e.device, e.window, e.value); }},
    {ConfigEvent::RequestFailed,
     [](CClient& c, const EventArgs& e) {
         // The values stand in the order onSaveConfigErrorValue takes them: extra is the client
         // error, window the library error and data2 the operation, where 0 means reading a
         // configuration.
         emit c.saveConfigErrorValue(e.device, answerType(e.value), e.extra, e.window,
                                     int(e.data2));
     }},
    {MessageEvent::Text, &message},
    {EventType::Alarm,
     [](CClient& c, const EventArgs& e) {
         // Here the subtype is the alarm's kind, the device slot is the channel and the value is
         // the time. A null data pointer marks the beginning of the alarm, a set one its end.
         c.dispatchAlarm(e.subtype, int(e.device), e.value, e.data == nullptr);
     }},
    {PicturesEvent::Deleted,
     [](CClient& c, const EventArgs& e) { emit c.updateDeletePicResult(e.value); }},
};

void CClient::EventRoutes::searchHit(CClient& c, const EventArgs& e)
{
    if (!e.data)
        return;
    // Copying with memcpy asks nothing of the pointer's alignment, and the signal then carries a
    // record of its own.
    Telvo_LanDeviceInfo record;
    std::memcpy(&record, e.data, sizeof record);
    emit c.sig_onSearchDeviceInfo(record, eventAscii(reinterpret_cast<const void*>(e.data2)));
}

void CClient::EventRoutes::soundClosed(CClient& c, const EventArgs& e)
{
    // A value other than 0 changes nothing: neither the flag nor the receivers hear of it.
    if (e.value != 0)
        return;
    // The pointer is used as a yes or no only and is not read: set means the sound is open.
    const bool open = e.data != nullptr;
    c.raiseAlarmTip(e.window);
    // setSoundOpen writes the same flags after a request; this is where a change reported by the
    // library reaches them. The range check guards the array, while the signal below goes out for
    // a window outside the grid too.
    if (e.window >= 0 && e.window < kGridWindows)
        c.m_soundFlags[size_t(e.window)].store(open);
    emit c.updateAudioStatus(e.window, open);
    c.UpdateWndMessage(e.window, e.extra != 0);
}

void CClient::EventRoutes::configRecord(CClient& c, const EventArgs& e)
{
    // A failed request carries no record: the receiver still gets its answer.
    const QByteArray record = eventBytes(e.data, qint64(e.data2));
    const ConfigType type = answerType(e.value);
    // The stream settings' own reading of the encode record is theirs, not the
    // configuration window's.
    if (type == ConfigType::StreamSettings)
        emit c.deviceConfigUpdatedbyStream(e.device, e.window, type, record, record.size(),
                                           e.extra);
    else
        emit c.deviceConfigUpdated(e.device, e.window, type, record, record.size(), e.extra);
}

void CClient::EventRoutes::configBitRates(CClient& c, const EventArgs& e)
{
    // The event brings no length for this list, so the fixed kBitRateListBytes is copied; the
    // library's buffer has to hold at least that many bytes. A null pointer gives an empty list.
    const QByteArray values = eventBytes(e.data, kBitRateListBytes);
    if (answerType(e.value) == ConfigType::StreamSettings)
        emit c.getQualifiedRatebyStream(e.device, e.window, e.extra, values);
    else
        emit c.getQualifiedRate(e.device, e.window, e.extra, values);
}

void CClient::EventRoutes::configSaved(CClient& c, const EventArgs& e)
{
    // The pointer slot holds the result of saving as a number, hence pointerInt below and no copy
    // of a record.
    const ConfigType type = answerType(e.value);
    if (type == ConfigType::StreamSettings)
        emit c.deviceConfigSavedByStream(e.device, e.window, type, pointerInt(e.data));
    else
        emit c.deviceConfigSaved(e.device, e.window, type, pointerInt(e.data));
}

void CClient::EventRoutes::configBitRateValues(CClient& c, const EventArgs& e)
{
    // Unlike the other configuration answers, the value is not read as a configuration type here.
    // The window field alone decides which signal is sent, and the value is passed on as it came.
    const QByteArray values = eventBytes(e.data, kBitRateListBytes);
    // The stream settings ask with a caller of their own: the answer names no window.
    if (e.window == TELVO_BIT_RATE_WINDOW || e.window == TELVO_BIT_RATE_WINDOW_FRAME_CHANGED)
        emit c.deviceConfigGetEncodeBitRateValueByStream(e.device, e.window, e.value, values,
                                                         e.extra);
    else
        emit c.deviceConfigGetEncodeBitRateValue(e.device, e.window, e.value, values, e.extra);
}

void CClient::EventRoutes::deviceLog(CClient& c, const EventArgs& e)
{
    // Zero or a negative value reports the state of the search and comes without an entry; a
    // positive one announces an entry in the data pointer.
    if (e.value <= 0) {
        emit c.deviceLogInfoSearchState(e.value);
        return;
    }
    if (!e.data)
        return;
    Telvo_LogInfo entry;
    std::memcpy(&entry, e.data, sizeof entry);
    emit c.deviceLogInfoSearch(e.value, entry);
}

void CClient::EventRoutes::message(CClient&, const EventArgs& e)
{
    if (!e.data)
        return;
    // Shown to the operator and kept in the program's log (a recording that stopped, a
    // folder refused).
    const QString text = eventText(e.data);
    qCWarning(lcClient).noquote() << "Library:" << text;
    OperatorNotice::post(text);
}

// Walks the table from the top and stops at the first match, so an event reaches at most one
// handler. The handler runs before the callback returns, which is why the pointers in args may
// still be read there.
void CClient::dispatchEvent(int type, int subtype, long device, int window, int value, void* data,
                            intptr_t data2, int extra)
{
    const EventArgs args{subtype, device, window, value, data, data2, extra};
    for (const EventRoutes::Route& route : EventRoutes::kRoutes) {
        if (route.matches(type, subtype)) {
            route.handler(*this, args);
            return;
        }
    }
}

void CClient::dispatchCapture(long device, int window, int value, const char* path, int kind)
{
    // A picture that could not be written comes back as TELVO_ERR_FAILED (0).
    if (value <= 0) {
        OperatorNotice::post(tr("Capture Failed!"));
        return;
    }
    // Copied once here, so the signals and the store call below work on a text the client owns.
    const QString picture = eventText(path);
    switch (kind) {
    case 0:
        emit capturePicture(device, 0, window, picture);
        return;
    case 1:
        emit capturePictureByDeviceConfig(device, window, value, picture);
        return;
    // These three kinds go to the picture store without a signal, under a number one higher: 3, 4
    // and 5 are stored as 4, 5 and 6.
    case 3:
    case 4:
    case 5:
        saveCapturedPicture(device, window, picture, kind + 1);
        return;
    default:
        return;
    }
}

void CClient::dispatchAlarm(int kind, int channel, int time, bool begins)
{
    // The kind comes from the event and indexes settings.entries further down, so it has to be
    // checked before anything else.
    if (!isAlarmKind(kind))
        return;
    // Defaults for what the library does not fill in. The enable fields start at 0, so if the
    // settings call leaves the structure alone, the alarm is dropped at the enable test below.
    AlarmSettings settings;
    std::memset(&settings, 0, sizeof settings);
    for (int i = 0; i < kAlarmKindCount; ++i) {
        settings.entries[i].kind = i;
        settings.entries[i].playSound = 1;
        settings.entries[i].value12 = 1;
    }
    Telvo_Client_GetAlarmSettings(channel, &settings);
    const Telvo_AlarmEntry& entry = settings.entries[kind];
    if (!entry.enable)
        return;

    // The event's time counts seconds since 1970 in UTC; 86400 is 2 January 1970, 00:00 UTC. The
    // QDateTime shows it in local time.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(time));
    emit alarmTip(channel, kind, begins, when);
    // The tip above is shown for an enabled alarm in either case; a log entry is written only
    // while the channel is recording.
    if (Telvo_Client_isRecording(channel) > 0)
        writeAlarmLog(channel, kind, begins, when);
    // The end of an alarm gets its tip and its log entry, but neither sound nor a maximized
    // window.
    if (!begins)
        return;
    if (entry.playSound) {
        // The two-argument arg() fills both places in one pass, so a percent sign in the language
        // name cannot be taken for a place marker.
        QString path =
            programDir() + QStringLiteral("/sound/%1/%2").arg(g_language, alarmSoundFile(kind));
        // A sound file set for this kind of alarm replaces the program's own one; an empty field
        // keeps the path built above.
        const QString own = libraryText(entry.soundFile, int(sizeof entry.soundFile));
        if (!own.isEmpty())
            path = own;
        emit playSound(path);
    }
    if (entry.maximize)
        emit maximazeWindow(channel);
}
