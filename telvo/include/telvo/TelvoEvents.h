// The library's events by name, for C++: the type and subtype of the event
// callback (Telvo_EventCallback) as enums the compiler checks. Each subtype
// enum belongs to one event type, so an Event made from it carries both:
//
//     events.emit(telvo::WindowEvent::Recording, device, window, window, ...);
//     if (telvo::Event::of(type, subtype) == telvo::DeviceEvent::State) ...
//
// The numbers themselves are the C interface's (TelvoClient.h); this header
// only names them.
#pragma once

#include "telvo/TelvoClient.h"

namespace telvo {

enum class EventType : int {
    LanSearch = TELVO_EVENT_LAN_SEARCH,
    Device = TELVO_EVENT_DEVICE,
    Window = TELVO_EVENT_WINDOW,
    Config = TELVO_EVENT_CONFIG,
    Message = TELVO_EVENT_MESSAGE,
    Alarm = TELVO_EVENT_ALARM,
    Pictures = TELVO_EVENT_PICTURES,
};

enum class LanSearchEvent : int {
    Hit = 0,
};

enum class DeviceEvent : int {
    ListChanged = TELVO_DEVICE_LIST_CHANGED,
    Changed = TELVO_DEVICE_CHANGED,
    Removed = TELVO_DEVICE_REMOVED,
    AllRemoved = TELVO_DEVICE_ALL_REMOVED,
    State = TELVO_DEVICE_STATE,
    TalkStarted = TELVO_DEVICE_TALK_STARTED,
    TalkStopped = TELVO_DEVICE_TALK_STOPPED,
    Rebooted = TELVO_DEVICE_REBOOTED,
    WindowsExchanged = TELVO_DEVICE_WINDOWS_EXCHANGED,
    AddressProposal = TELVO_DEVICE_ADDRESS_PROPOSAL,
    AddressChanged = TELVO_DEVICE_ADDRESS_CHANGED,
    TalkAfterExchange = TELVO_DEVICE_TALK_AFTER_EXCHANGE,
};

enum class WindowEvent : int {
    PreviewStarted = TELVO_WINDOW_PREVIEW_STARTED,
    VideoStopped = TELVO_WINDOW_VIDEO_STOPPED,
    PtzAnswered = TELVO_WINDOW_PTZ_ANSWERED,
    CaptureWritten = TELVO_WINDOW_CAPTURE_WRITTEN,
    PictureSize = TELVO_WINDOW_PICTURE_SIZE,
    ExchangedState = TELVO_WINDOW_EXCHANGED_STATE,
    PlaybackState = TELVO_WINDOW_PLAYBACK_STATE,
    SoundClosed = TELVO_WINDOW_SOUND_CLOSED,
    ConversionProgress = TELVO_WINDOW_CONVERSION_PROGRESS,
    RoundRobin = TELVO_WINDOW_ROUND_ROBIN,
    Recording = TELVO_WINDOW_RECORDING,
    PlaybackEnd = TELVO_WINDOW_PLAYBACK_END,
    PlaybackFailed = TELVO_WINDOW_PLAYBACK_FAILED,
};

enum class ConfigEvent : int {
    TimeSet = TELVO_CONFIG_TIME_SET,
    Upgrade = TELVO_CONFIG_UPGRADE,
    Record = TELVO_CONFIG_RECORD,
    BitRates = TELVO_CONFIG_BIT_RATES,
    Saved = TELVO_CONFIG_SAVED,
    BitRateValues = TELVO_CONFIG_BIT_RATE_VALUES,
    DeviceLog = TELVO_CONFIG_DEVICE_LOG,
    DeviceLogPages = TELVO_CONFIG_DEVICE_LOG_PAGES,
    RequestFailed = TELVO_CONFIG_REQUEST_FAILED,
};

enum class MessageEvent : int {
    Text = TELVO_MESSAGE_TEXT,
};

enum class PicturesEvent : int {
    Deleted = TELVO_PICTURES_DELETED,
};

// The subtype of an alarm event is the alarm's kind.
enum class AlarmKind : int {
    VideoLoss = TELVO_ALARM_VIDEO_LOSS,
    Sensor = TELVO_ALARM_SENSOR,
    Motion = TELVO_ALARM_MOTION,
    VideoAnalyse = TELVO_ALARM_VIDEO_ANALYSE,
    VideoBlind = TELVO_ALARM_VIDEO_BLIND,
    DiskFull = TELVO_ALARM_DISK_FULL,
    DiskError = TELVO_ALARM_DISK_ERROR,
};

// One event: a type and a subtype of that type.
class Event
{
public:
    constexpr Event(LanSearchEvent s) : m_type(EventType::LanSearch), m_subtype(int(s)) {}
    constexpr Event(DeviceEvent s) : m_type(EventType::Device), m_subtype(int(s)) {}
    constexpr Event(WindowEvent s) : m_type(EventType::Window), m_subtype(int(s)) {}
    constexpr Event(ConfigEvent s) : m_type(EventType::Config), m_subtype(int(s)) {}
    constexpr Event(MessageEvent s) : m_type(EventType::Message), m_subtype(int(s)) {}
    constexpr Event(PicturesEvent s) : m_type(EventType::Pictures), m_subtype(int(s)) {}
    constexpr Event(AlarmKind s) : m_type(EventType::Alarm), m_subtype(int(s)) {}

    // The event of the callback's two numbers, whatever they are: an unknown
    // pair compares equal to no named event.
    static constexpr Event of(int type, int subtype)
    {
        return Event(static_cast<EventType>(type), subtype);
    }

    constexpr EventType type() const { return m_type; }
    constexpr int subtype() const { return m_subtype; }
    // The two numbers the callback carries.
    constexpr int typeCode() const { return int(m_type); }

    friend constexpr bool operator==(Event a, Event b)
    {
        return a.m_type == b.m_type && a.m_subtype == b.m_subtype;
    }
    friend constexpr bool operator!=(Event a, Event b) { return !(a == b); }

private:
    constexpr Event(EventType type, int subtype) : m_type(type), m_subtype(subtype) {}

    EventType m_type;
    int m_subtype;
};

} // namespace telvo
