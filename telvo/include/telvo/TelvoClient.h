/*
 * TelvoClient - the device library KOVA talks to.
 *
 * One C interface for the whole program. Conventions:
 *  - Every function may be called from any thread. Functions that need the
 *    network (connecting, logging in to a device, configuration get/set,
 *    searches, PTZ, talk, reboot ...) return at once and answer later through
 *    the event callback given to Telvo_Client_Init. Synchronous functions answer
 *    from the library's own state.
 *  - The event callback runs on a thread of the library. The library never holds
 *    an internal lock while it calls it, so the callback may call back into the
 *    library. A `data` pointer handed to the callback is valid only for the
 *    duration of that call: receivers copy what they keep.
 *  - Results: > 0 success, 0 or negative failure (TELVO_ERR_* below).
 *  - Play windows: live 0..39 (36..39 only for round robin), playback 0..24.
 *  - Devices: the library's id (`long`, 0 none, stable across runs) or the
 *    device key "<serial>_<MAC>".
 *  - Texts: NUL-terminated, UTF-8. Text fields of records are always
 *    terminated and cut on a character boundary by the library.
 *  - Times: seconds since 1970 (UTC) as int64_t; dates: int yyyymmdd.
 *  - Records: fixed-size plain structures owned by the caller, except the
 *    record array of Telvo_Client_QureyRecordByDate.
 *
 * Threads: the library runs its own network thread (plain POSIX, no Qt event
 * loop), so it works the same with or without a QCoreApplication/QApplication
 * in the process. The callback runs on that thread. Telvo_Client_UnInit and
 * Telvo_Client_StopAllThread must not be called from inside the callback
 * (they wait for that thread and refuse with TELVO_ERR_FAILED there).
 * Live video is decoded (FFmpeg) by a few worker threads of the library,
 * recordings are written by a thread of their own, and sound and talk run on
 * a Qt thread of the library. A file call of the recording thread that has
 * not come back for 5 s (a network share that stopped answering) is not waited
 * for at the end (Telvo_Client_UnInit, Telvo_Client_StopAllThread, the process's
 * exit): the thread is left in it, and a library so ended is never freed.
 *
 * Drawing: Telvo_Client_CreatePlayWindow takes the native handle of a widget
 * (QWidget::winId()) and is called on the GUI thread. The library finds the
 * widget with QWidget::find and delivers every finished picture to it by
 * invoking its slot presentFrame(QImage) on the GUI thread (an owning RGB32
 * image scaled to the widget's size; at most one pending per window, a newer
 * one replacing it), and clearFrame() when the window's video stops. It
 * watches the widget's size and visibility from the GUI thread: a hidden
 * window (or one of size 0) is not decoded at all. Without a QApplication in
 * the process nothing is drawn and nothing decoded. Sound and talk need a
 * QCoreApplication and an audio device; without them they fail cleanly.
 *
 * Environment, read once by Telvo_Client_Init (all optional):
 *  TELVO_DATA_DIR            folder of the library's SQLite files
 *                            (TelvoDevices.db, TelvoUsers.db, TelvoLog.db,
 *                            TelvoLocal.db, TelvoPictures.db); default: the directory of the
 *                            executable of the process.
 *  TELVO_SEARCH_PORT         UDP port of the LAN search; default 34569.
 *  TELVO_SEARCH_ADDRESSES    comma-separated addresses the search request is
 *                            sent to; default 127.255.255.255 (the devices on
 *                            this machine). A LAN installation adds its
 *                            broadcast address, e.g.
 *                            "255.255.255.255,127.255.255.255".
 *  TELVO_REQUEST_TIMEOUT_MS  how long a device request (configuration, time,
 *                            reboot) may stay unanswered; default 10000.
 *  TELVO_PLAYBACK_STALL_MS   how long a playback may bring no picture before
 *                            it ends with event 2/16; default 10000.
 *  TELVO_INITIAL_ADMIN_PASSWORD  password of the account "admin" that the
 *                            first run creates; default empty.
 *  TELVO_CLIENT_NETWORK      the client's own network "a.b.c.d/n" for the
 *                            automatic address correction; default: the
 *                            networks of the machine's interfaces.
 *
 * Events (callback arguments type/subtype: device, window, value, data, data2, extra):
 *  0/0  LAN search hit: 0, -1, 0, Telvo_LanDeviceInfo*, order number as a
 *       decimal ASCII text (char*), 0.
 *  1/1  device details changed: device.
 *  1/2  device removed: device, its former window, ok (1/0). The devices
 *       after it move up one window (see 2/11).
 *  1/3  all devices removed: 0, -1, ok (1/0).
 *  1/4  connection state changed: device, window, login state
 *       (Telvo_LoginState), UTF-8 reason text (char*), 0, number of failed
 *       attempts in a row. Sent once per change, not per attempt. After
 *       TELVO_LOGIN_PASSWORD_ERROR, _USER_ERROR, _PERMISSION_DENIED,
 *       _USER_LOCKED or _BLACKLIST the library does not try again until the
 *       device is edited (Telvo_Client_EditDeviceByID).
 *  1/6  talk started: device, window, result (TELVO_ERR_OPEN_CHANNEL: no
 *       microphone, the device was not asked).
 *  1/7  talk stopped: device, window, result.
 *  1/8  reboot answered: device, window, result.
 *  1/12 devices of two windows exchanged: first window, second window, result
 *       (see 2/11).
 *  1/13 automatic address answered: device, -1, result, Telvo_LanDeviceInfo*
 *       with the proposal when result is 1.
 *  1/14 address change answered: device, -1, result.
 *  1/15 after 2/9: 0, second window, first window (the program starts talk
 *       again where it wants it: the library ended it in both windows).
 *  2/0  preview started: device, window, 0 (or the device's refusal), NULL,
 *       0, stream (0 main, 1 extra).
 *  2/1  a window's video stopped (stop, close, device offline): 0, window,
 *       window.
 *  2/2  PTZ command answered: device, 1 done / 0 failed, the command code,
 *       result as (void*)(intptr_t), 0, window.
 *  2/3  capture written: device, window, result, the picture's path (char*),
 *       0, the kind given to Telvo_Client_CapturePicture.
 *  2/8  picture size of a window's stream: window, width, height.
 *  2/9  after 1/12: first window, second window, login state of the device
 *       now in the first window.
 *  2/11 sound of a window closed by the library (its video stopped): 0,
 *       window, 0, (void*)0, 0, 0. A window a device left (1/2, 1/12) has
 *       its sound closed, and this event sent, before that event.
 *  2/13 round robin put a device into a window: device, the device's own
 *       window, 0, the round-robin window as (void*)(intptr_t), 0, login
 *       state.
 *  2/14 recording state: device, window, window, NULL, 0, 1 recording / 0
 *       stopped. 0 as well for every recording window while a file call of
 *       the recorder has not come back for 5 s (its disk does not answer;
 *       with one 6/1), and 1 again when it comes back and the file goes on.
 *  2/15 a playback reached the end of its range or of the recordings: device,
 *       window, window; the window stops.
 *  2/16 a playback ended with an error: device, window, window, NULL, 0,
 *       reason (TELVO_PLAYBACK_NO_PICTURE: no picture for
 *       TELVO_PLAYBACK_STALL_MS, e.g. the device stopped sending or sends
 *       nothing that decodes; TELVO_ERR_OFFLINE: the device went offline or
 *       was not online at the start; TELVO_ERR_TIMEOUT: the device did not
 *       answer the start; another result code below 0: the device's answer to
 *       the start); the window stops. A start the device refuses because
 *       nothing is recorded there (TELVO_ERR_FAILED) stops the window without
 *       this event.
 *  6/1  message for the user (ASCII char*), e.g. recording stopped because
 *       the record disks are full or a record disk does not answer, a device's
 *       record list cut because its record search did not end (once a login;
 *       a search takes at most 262,144 records, and a full answer must move
 *       it forward), or
 *       recordings not in the record list because the data folder cannot be
 *       written (once, until they are: they are entered when it can, without
 *       a restart).
 *  8/0  pictures deleted: 0, -1, 1 all deleted / 0 not all (only pictures of
 *       the store are deleted).
 *  3/0  device time set: device, window, result, NULL, 0, 1 success / 0 failure.
 *  3/1  firmware upgrade: device, window, progress, stage, code, 0. Stage and
 *       code are integers carried in the two pointer slots (data and data2),
 *       never addresses: stage 4 sending (progress 0-99, rising, each value
 *       once), 5 the device applies it (its progress), then exactly one
 *       final event: stage 1 done (the device restarts with it), or stage 0
 *       failed with code -10008 file missing or unreadable, -11805 not a
 *       firmware, -11806 damaged, -11804 too large, -2 unknown device, -1 not
 *       connected (also: connection lost or no answer), or the device's own
 *       refusal (-11811 .. -11804).
 *  3/2  configuration record: device, channel, configuration type, record
 *       (valid during the call), record length, result. A failure has
 *       result <= 0 and no record.
 *  3/6  device log (Telvo_Client_QueryDeviceLogInfo): device, window, the
 *       number of entries in this answer, Telvo_LogInfo* (valid during the
 *       call; code = log type 1-7, state = subtype, time in local time; the six
 *       time fields 0, an unknown time, when the device's lies outside
 *       1970-2106),
 *       once per entry; after the entries and 3/7 the end of the answer:
 *       value 0 and no entry. A refused, timed-out or lost query ends with
 *       a negative value (the result; TELVO_ERR_UNKNOWN when the device
 *       answered a plain failure) instead, without 3/7.
 *  3/7  device log paging: device, 1 when a previous page exists (else 0),
 *       1 when a next page exists (else 0).
 *  3/4  configuration saved: device, channel, configuration type, result as
 *       (void*)(intptr_t).
 *  3/8  configuration request failed (after its 3/2 or 3/4): device, library
 *       detail code, configuration type, NULL, operation (0 get, 1 set),
 *       result code.
 *  7/k  alarm of kind k (Telvo_AlarmKind): the device's play window (in the
 *       device argument), the device's own channel, time (seconds since
 *       1970), state as (void*)(intptr_t) (0 begins, otherwise ends), the
 *       device id, 0.
 * Every Telvo_Client_GetDeviceConfig / SetDeviceConfig call is answered by
 * exactly one 3/2 or 3/4 event, also when the call itself returns an error
 * (device unknown or offline), so a caller that waits for the event never
 * waits in vain.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define TELVO_API __declspec(dllimport)
#elif defined(TELVO_BUILDING_LIBRARY)
#define TELVO_API __attribute__((visibility("default")))
#else
#define TELVO_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Result codes ------------------------------------------------------ */
enum Telvo_Result {
    TELVO_OK = 1,
    TELVO_ERR_FAILED = 0,
    TELVO_ERR_INVALID_PARAM = -1, /* also: device exists already (add), name used (edit) */
    TELVO_ERR_DEVICE_NOT_EXIST = -2,
    TELVO_ERR_OFFLINE = -3,
    TELVO_ERR_TIMEOUT = -4,
    TELVO_ERR_CONNECT_SERVER = -5,
    TELVO_ERR_GROUP_NOT_EXIST = -6,
    TELVO_ERR_INVALID_PASSWORD = -7,
    TELVO_ERR_USER_NOT_EXIST = -8,
    TELVO_ERR_UNKNOWN = -9, /* failed, no reason given, where 0 means something else (3/6) */
    TELVO_ERR_OPEN_CHANNEL = -10,
    TELVO_ERR_DEVICE_NAME_EXISTS = -12,
    TELVO_ERR_PERMISSION_DENIED = -15, /* adding, editing, removing users: not the administrator */
    TELVO_ERR_NOT_SUPPORTED = -25,
    TELVO_ERR_USER_LOCKED = -27,
    TELVO_ERR_IN_BLACKLIST = -28,
    TELVO_ERR_CHANNEL_LIMIT = -100, /* Telvo_Client_AddDeviceByID: 36 devices already */
    TELVO_OK_AFTER_REBOOT = -100    /* configuration set: saved, effective after reboot */
};

/* Login state of a device (DeviceInfoRecord::loginState, status event 1/4). */
enum Telvo_LoginState {
    TELVO_LOGIN_NONE = 0,
    TELVO_LOGIN_OK = 1,
    TELVO_LOGIN_NOT_FOUND = -3,
    TELVO_LOGIN_TIMEOUT = -4,
    TELVO_LOGIN_PASSWORD_ERROR = -7,
    TELVO_LOGIN_USER_ERROR = -8,
    TELVO_LOGIN_PERMISSION_DENIED = -15,
    TELVO_LOGIN_USER_LOCKED = -27,
    TELVO_LOGIN_BLACKLIST = -28
};

enum {
    TELVO_MAX_DEVICES = 36,
    TELVO_MAX_LIVE_WINDOWS = 40,
    TELVO_GRID_WINDOWS = 36,
    TELVO_MAX_PLAYBACK_WINDOWS = 25,
    TELVO_DEFAULT_PORT = 34567
};

/* Event types (the callback's `type`) and the subtypes of each, as listed
 * under "Events" above. */
enum Telvo_EventType {
    TELVO_EVENT_LAN_SEARCH = 0,
    TELVO_EVENT_DEVICE = 1,
    TELVO_EVENT_WINDOW = 2,
    TELVO_EVENT_CONFIG = 3,
    TELVO_EVENT_MESSAGE = 6,
    TELVO_EVENT_ALARM = 7, /* the subtype is the alarm kind (Telvo_AlarmKind) */
    TELVO_EVENT_PICTURES = 8
};

/* Subtypes of TELVO_EVENT_DEVICE. */
enum Telvo_DeviceEvent {
    TELVO_DEVICE_LIST_CHANGED = 0,
    TELVO_DEVICE_CHANGED = 1,
    TELVO_DEVICE_REMOVED = 2,
    TELVO_DEVICE_ALL_REMOVED = 3,
    TELVO_DEVICE_STATE = 4,
    TELVO_DEVICE_TALK_STARTED = 6,
    TELVO_DEVICE_TALK_STOPPED = 7,
    TELVO_DEVICE_REBOOTED = 8,
    TELVO_DEVICE_WINDOWS_EXCHANGED = 12,
    TELVO_DEVICE_ADDRESS_PROPOSAL = 13,
    TELVO_DEVICE_ADDRESS_CHANGED = 14,
    TELVO_DEVICE_TALK_AFTER_EXCHANGE = 15
};

/* Subtypes of TELVO_EVENT_WINDOW. */
enum Telvo_WindowEvent {
    TELVO_WINDOW_PREVIEW_STARTED = 0,
    TELVO_WINDOW_VIDEO_STOPPED = 1,
    TELVO_WINDOW_PTZ_ANSWERED = 2,
    TELVO_WINDOW_CAPTURE_WRITTEN = 3,
    TELVO_WINDOW_PICTURE_SIZE = 8,
    TELVO_WINDOW_EXCHANGED_STATE = 9,
    TELVO_WINDOW_PLAYBACK_STATE = 10,
    TELVO_WINDOW_SOUND_CLOSED = 11,
    TELVO_WINDOW_CONVERSION_PROGRESS = 12,
    TELVO_WINDOW_ROUND_ROBIN = 13,
    TELVO_WINDOW_RECORDING = 14,
    TELVO_WINDOW_PLAYBACK_END = 15,
    TELVO_WINDOW_PLAYBACK_FAILED = 16
};

/* Subtypes of TELVO_EVENT_CONFIG. */
enum Telvo_ConfigEvent {
    TELVO_CONFIG_TIME_SET = 0,
    TELVO_CONFIG_UPGRADE = 1,
    TELVO_CONFIG_RECORD = 2,
    TELVO_CONFIG_BIT_RATES = 3,
    TELVO_CONFIG_SAVED = 4,
    TELVO_CONFIG_BIT_RATE_VALUES = 5,
    TELVO_CONFIG_DEVICE_LOG = 6,
    TELVO_CONFIG_DEVICE_LOG_PAGES = 7,
    TELVO_CONFIG_REQUEST_FAILED = 8
};

/* Subtypes of TELVO_EVENT_MESSAGE and TELVO_EVENT_PICTURES. */
enum { TELVO_MESSAGE_TEXT = 1 };
enum { TELVO_PICTURES_DELETED = 0 };

/* Alarm kinds (event type 7). */
enum Telvo_AlarmKind {
    TELVO_ALARM_VIDEO_LOSS = 0,
    TELVO_ALARM_SENSOR = 1,
    TELVO_ALARM_MOTION = 2,
    TELVO_ALARM_VIDEO_ANALYSE = 3,
    TELVO_ALARM_VIDEO_BLIND = 4,
    TELVO_ALARM_DISK_FULL = 5,
    TELVO_ALARM_DISK_ERROR = 6
};

/* PTZ command codes of a tour (Telvo_Client_SendPTZCommand; the value of event 2/2). */
enum { TELVO_PTZ_TOUR_START = 28, TELVO_PTZ_TOUR_STOP = 29 };

/* The window of a bit-rate answer (event 3/5) to a request whose caller is not 0. */
enum { TELVO_BIT_RATE_WINDOW = 65, TELVO_BIT_RATE_WINDOW_FRAME_CHANGED = 66 };

/* Why a playback ended with an error (event 2/16, extra): this, or a result
 * code below 0 (TELVO_ERR_OFFLINE, TELVO_ERR_TIMEOUT, ...). */
enum { TELVO_PLAYBACK_NO_PICTURE = 1 };

/* Operation-log entries of alarms carry the code TELVO_LOG_ALARM_CODE_BASE +
 * alarm kind (no other log code reaches that range). */
enum { TELVO_LOG_ALARM_CODE_BASE = 300 };

/* Local user rights (Telvo_Client_GetUserRightByType, Telvo_UserInfo::rightMask bit i). */
enum Telvo_UserRight {
    TELVO_RIGHT_MONITOR = 0,
    TELVO_RIGHT_PLAYBACK = 1,
    TELVO_RIGHT_PTZ = 2,
    TELVO_RIGHT_DEVICE_MANAGER = 3,
    TELVO_RIGHT_ALARM_LINK = 4,
    TELVO_RIGHT_AUTO_BUILD_NET = 5,
    TELVO_RIGHT_DEVICE_CONFIG = 6,
    TELVO_RIGHT_MODIFY_IP = 7,
    TELVO_RIGHT_CATCH_PICTURE = 8,
    TELVO_RIGHT_STREAM_SETTING = 9,
    TELVO_RIGHT_COLOR = 10,
    TELVO_RIGHT_RECORD = 11,
    TELVO_RIGHT_AUDIO = 12,
    TELVO_RIGHT_ROUND_ROBIN = 13,
    TELVO_RIGHT_COUNT = 14
};

/* ---- Records (little-endian, natural alignment gives the wire offsets) -- */

/* One LAN search hit. */
typedef struct Telvo_LanDeviceInfo
{
    char name[64];       /*   0 */
    char ip[16];         /*  64 dotted text */
    char mask[16];       /*  80 */
    char gateway[16];    /*  96 */
    char serial[64];     /* 112 serial number = cloud ID */
    char mac[32];        /* 176 */
    int32_t tcpPort;     /* 208 34567 by default */
    int32_t reserved212; /* 212 */
    int32_t httpPort;    /* 216 */
    int32_t reserved220[5];
    uint8_t flag; /* 240 */
    uint8_t reserved241[3];
    int32_t deviceKind; /* 244 0 has cloud ID, 1 none, 5 kind with its own default account */
    int32_t reserved248[4];
} Telvo_LanDeviceInfo;

/* One added device (Telvo_Client_GetDeviceByID, Telvo_Client_GetDeviceInfo,
 * Telvo_Client_GetFirstDevice/GetNextDevice). The library never fills the
 * password field. */
typedef struct Telvo_DeviceInfoRecord
{
    int32_t deviceId;        /*   0 */
    int32_t window;          /*   4 play window of the device */
    char name[64];           /*   8 */
    char ip[16];             /*  72 */
    char userName[64];       /*  88 */
    char password[64];       /* 152 always empty when handed out */
    char mac[32];            /* 216 */
    char serial[64];         /* 248 */
    int32_t port;            /* 312 */
    int32_t localChannels;   /* 316 */
    int32_t ipChannels;      /* 320 */
    int32_t alarmInputs;     /* 324 */
    int32_t alarmOutputs;    /* 328 */
    int32_t loginState;      /* 332 Telvo_LoginState */
    int32_t reserved336;     /* 336 */
    int32_t onlineState;     /* 340 > 0 online */
    int32_t deviceKind;      /* 344 kind of the device tables (2 offers encode and alarm pages) */
    int32_t protocolKind;    /* 348 0 cloud ID, 1 none; non-zero marks an ONVIF device */
    int32_t reserved352[3];  /* 352 */
    int32_t extra[2];        /* 364 */
    uint8_t reserved372[56]; /* 372 */
} Telvo_DeviceInfoRecord;
typedef Telvo_DeviceInfoRecord DeviceInfoRecord;

/* One operation-log entry (local log) or device-log entry. */
typedef struct Telvo_LogInfo
{
    int32_t reserved0;
    int32_t code;  /*   4 */
    int32_t year;  /*   8 */
    int32_t month; /*  12 */
    int32_t day;   /*  16 */
    int32_t reserved20;
    int32_t hour;   /*  24 */
    int32_t minute; /*  28 */
    int32_t second; /*  32 */
    int32_t reserved36;
    int32_t window; /*  40 */
    int32_t reserved44;
    char deviceName[64]; /*  48 */
    char userName[64];   /* 112 */
    int32_t number;      /* 176 */
    char text[64];       /* 180 */
    int32_t state;       /* 244 */
} Telvo_LogInfo;

/* One client (local) user. The library never hands out a password. */
typedef struct Telvo_UserInfo
{
    int32_t userId;      /*   0 */
    char userName[64];   /*   4 */
    char password[64];   /*  68 empty in every record the library fills */
    int32_t reserved132; /* 132 */
    int32_t userKind;    /* 136 0 administrator, 1 added user */
    int32_t rightMask;   /* 140 bit i = Telvo_UserRight i */
} Telvo_UserInfo;

/* One record file. */
typedef struct Telvo_RecordInfo
{
    int32_t reserved0;
    int32_t reserved4;
    int32_t channel;    /*   8 */
    int32_t source;     /*  12 0 = on this PC */
    int32_t recordType; /*  16 0 all, 1 IO alarm, 2 motion, 3 regular, 5 manual */
    int32_t sizeKB;     /*  20 -1: unknown (a device's size its length cannot hold) */
    char path[256];     /*  24 */
    int64_t begin;      /* 280 */
    int64_t end;        /* 288 */
} Telvo_RecordInfo;

/* Record plan of one channel for recording on the PC. */
typedef struct Telvo_RecordPlan
{
    int32_t channel;     /* 0; -1 = every channel */
    uint8_t enable;      /* 4 */
    uint8_t reserved5;   /* 5 */
    uint16_t mode;       /* 6 default 1 */
    int32_t startSecond; /* 8 default 0 */
    int32_t endSecond;   /* 12 default 86399 */
} Telvo_RecordPlan;

/* Request of Telvo_Client_ModifyDeviceIP: the LAN record with the new
 * address, the login name (also written at offset 0) and the device password. */
typedef struct Telvo_ModifyIPRequest
{
    Telvo_LanDeviceInfo lan; /*   0 */
    char userName[64];       /* 264 */
    char password[64];       /* 328 */
    uint8_t reserved392[36]; /* 392 */
} Telvo_ModifyIPRequest;

/* Floating-window position of a play window; x, y in 8192ths of the desktop. */
typedef struct Telvo_WndPosInfo
{
    int32_t window;
    int32_t reserved4;
    int32_t x;
    int32_t y;
    int32_t lock; /* low byte: 0 may float, 1 may not */
} Telvo_WndPosInfo;

/* Colour of a play window, each 1..128 (64 neutral); all zero = device default. */
typedef struct Telvo_ColorInfo
{
    int32_t brightness;
    int32_t contrast;
    int32_t saturation;
    int32_t hue;
} Telvo_ColorInfo;

/* Local alarm reactions of one channel. */
enum { TELVO_ALARM_KINDS = 7, TELVO_PATH_MAX = 260, TELVO_MAX_RECORD_PATHS = 26 };
typedef struct Telvo_AlarmEntry
{
    int32_t kind;
    uint8_t enable;                 /* default 0 */
    uint8_t playSound;              /* default 1 */
    uint8_t maximize;               /* default 0 */
    uint8_t snapshot;               /* default 0 */
    int32_t value8;                 /* default 0 */
    int32_t value12;                /* default 1 */
    char soundFile[TELVO_PATH_MAX]; /* default empty */
} Telvo_AlarmEntry;
typedef struct Telvo_AlarmSettings
{
    int32_t channel;
    int32_t reserved4;
    Telvo_AlarmEntry entries[TELVO_ALARM_KINDS];
} Telvo_AlarmSettings;

/* Local record storage settings. */
typedef struct Telvo_RecordSettings
{
    int32_t reserveMB;   /* default 5000 */
    int32_t packMinutes; /* default 10 */
    uint8_t flag;        /* 1: a full disk gives up its earliest recordings; default 0 */
    uint8_t reserved9[3];
    int32_t pathCount; /* entries used in paths */
    char paths[TELVO_MAX_RECORD_PATHS][TELVO_PATH_MAX];
} Telvo_RecordSettings;

/* One picture of the local picture store. */
typedef struct Telvo_PictureInfo
{
    int32_t id;    /*   0 */
    int32_t year;  /*   4 */
    int32_t month; /*   8 */
    int32_t day;   /*  12 */
    int32_t reserved16;
    int32_t hour;   /*  20 */
    int32_t minute; /*  24 */
    int32_t second; /*  28 */
    int32_t reserved32;
    int32_t channel;     /*  36 */
    int32_t kind;        /*  40 */
    char deviceName[64]; /*  44 */
    char reserved108[72];
    char path[256]; /* 180 */
} Telvo_PictureInfo;

/* Map position of a window's device; x, y in 8192ths of the map. */
typedef struct Telvo_DeviceMapPosition
{
    int32_t window;
    int32_t x;
    int32_t y;
} Telvo_DeviceMapPosition;

/* ---- Callbacks --------------------------------------------------------- */

/* type, subtype, device (for alarms: the channel), window, value, data (text,
 * record or int in pointer form), data2 (int or a second text pointer), extra,
 * user (the value given to Telvo_Client_Init). */
typedef void (*Telvo_EventCallback)(int type, int subtype, long device, int window, int value,
                                    void* data, intptr_t data2, int extra, void* user);

/* Playback position: (window, recorded time in seconds since 1970, user); only
 * times inside the range the playback was asked for are reported. */
typedef void (*Telvo_PlaybackPosCallback)(long first, long second, void* user);

/* ---- Lifetime ---------------------------------------------------------- */
/* Returns TELVO_ERR_FAILED when the library cannot start: a store in the data
 * folder (or the folder itself) does not open, being damaged or not writable.
 * Nothing in the folder is changed then. */
TELVO_API int Telvo_Client_Init(int reserved, Telvo_EventCallback callback, void* user);
/* After a Telvo_Client_Init that failed: fills path (pathSize bytes, cut to fit)
 * with the store file or folder that did not open and returns TELVO_OK; 0 (path
 * empty) when the last start worked or none failed for that reason. */
TELVO_API int Telvo_Client_GetInitFailure(char* path, int pathSize);
TELVO_API int Telvo_Client_UnInit(void);
TELVO_API int Telvo_Client_StopAllThread(void);

/* ---- Devices ----------------------------------------------------------- */
/* Returns the new device count (> 0), TELVO_ERR_INVALID_PARAM when the device
 * exists already (the same key, or, where one of the two keys is a cloud ID, a
 * key of the same serial number: one device is one entry however it is added)
 * or the key is no key (a port outside
 * 1-65535, a dotted address that is none, control characters, invalid UTF-8),
 * TELVO_ERR_CHANNEL_LIMIT when 36 devices exist. A cloud ID (a key without a
 * MAC address) that the last LAN search found takes that device's address and,
 * when no name but the ID is given, its name; otherwise a device named by its
 * ID takes its own name at its first login. A device's name, given here or by
 * Telvo_Client_EditDeviceByID or told by the device (LAN search, login), is kept
 * as one line: each control character (C0, DEL, C1) becomes a space. */
TELVO_API int Telvo_Client_AddDeviceByID(const char* key, const char* user, const char* password,
                                         int kind, const char* name, int reserved);
/* password NULL keeps the device's password; a new user name needs the password
 * (TELVO_ERR_INVALID_PASSWORD without it), as only a key made of both is kept.
 * New credentials, or any edit of a device not logged in, log in anew; a new
 * name alone leaves a logged-in device's connection and video as they are. */
TELVO_API int Telvo_Client_EditDeviceByID(const char* key, const char* user, const char* password,
                                          const char* name, int reserved);
/* Answered by event 1/2 (device, window, ok). */
TELVO_API int Telvo_Client_RemoveDeviceByID(const char* key, int window);
/* Answered by event 1/3 (ok). */
TELVO_API int Telvo_Client_RemoveAllDevice(void);
/* Keys: "<serial>_<MAC>" (LAN search), "<serial>_000000000000" or a bare
 * serial (cloud ID: the library finds the device by a LAN search for its
 * serial), or an address "a.b.c.d" / "a.b.c.d:port". A key names the device
 * added with it, else (one of the two keys a cloud ID) the device of its serial
 * number. */
TELVO_API int Telvo_Client_GetDeviceByID(const char* key, Telvo_DeviceInfoRecord* record);
/* 1 filled; 0 when the library has no such device (the record is left as it was). */
TELVO_API int Telvo_Client_GetDeviceInfo(long device, Telvo_DeviceInfoRecord* record);
/* 0 when no device plays in the window. */
TELVO_API long Telvo_Client_GetDeviceIDByWnd(int window);
TELVO_API int Telvo_Client_GetFirstDevice(Telvo_DeviceInfoRecord* record);
TELVO_API int Telvo_Client_GetNextDevice(Telvo_DeviceInfoRecord* record);
/* Connections to the stored devices start with the first call of
 * Telvo_Client_ReadAllData (or of Telvo_Client_AddDeviceByID). */

/* Writes the number of devices (= play windows in use) to *count. */
TELVO_API int Telvo_Client_GetDeviceList(int kind, int reserved, int* count);
/* LAN search: hits arrive as event 0, one per device. *count receives the
 * number of devices known from the previous search. */
TELVO_API int Telvo_Client_SearchDevice(int reserved, int* count, int reserved2, int timeoutMs);
/* The last search's record of the device a key names (that key, else, for a
 * cloud ID, its serial number); TELVO_ERR_FAILED when the search found none. */
TELVO_API int Telvo_Client_GetLanDeviceInfo(const char* key, Telvo_LanDeviceInfo* record);
/* Connection delay in ms; -2 timeout, -1 failure. Blocks up to its deadline:
 * not for the GUI thread. */
TELVO_API int Telvo_Client_TestIP(const char* ip);
/* Asks the device, over the LAN search channel (by serial and MAC), to take
 * the request's address, mask, gateway and ports; authenticated with the
 * request's user name and password (only a key made of them is sent). Answered
 * exactly once by event 1/14: device, -1, result: > 0 done (the stored address
 * follows and the device is connected there), 0 no such device answered before
 * the deadline, or the new address could not be stored (the device moved; its
 * record keeps the old address), -1 wrong user or password, or an address that
 * is not complete and consistent (contiguous mask, host neither network nor
 * broadcast, gateway in the subnet, TCP port 1..65535). */
TELVO_API int Telvo_Client_ModifyDeviceIP(long device, const Telvo_ModifyIPRequest* request);
/* Asks the device for an automatic address, with its stored account. Answered
 * exactly once by event 1/13: device, -1, result (1 a proposal, 0 none, -1
 * failed), with a proposal the Telvo_LanDeviceInfo holding it (valid during the
 * call). The record argument is not written. */
TELVO_API int Telvo_Client_GetAutoGetAddress(long device, Telvo_LanDeviceInfo* record);
/* 1: devices a search finds outside the client's network (TELVO_CLIENT_NETWORK,
 * "a.b.c.d/n", else the interfaces' networks) are readdressed to their automatic
 * address, once per device and search; each attempt is logged (entry 25).
 * 0: no device is changed. */
TELVO_API int Telvo_Client_SetAutoModifyIP(int on);
/* Answered by event 1/8. */
TELVO_API int Telvo_Client_RebootDevice(long device, int reserved);
/* The time that stands for the PC's present time. */
#define TELVO_DEVICE_TIME_NOW 0
/* time: seconds since 1970 (TELVO_DEVICE_TIME_NOW: now), 1970 to 2106; other
 * times are refused with TELVO_ERR_INVALID_PARAM. Answered by event 3/0. */
TELVO_API int Telvo_Client_SetDeviceTime(long device, int64_t time);
/* Returns at once; the file (path in the local 8-bit encoding) is read and
 * checked off the calling thread before anything is sent, then reported by
 * events 3/1. TELVO_ERR_FAILED, without events, while the device's previous
 * upgrade has not ended. */
TELVO_API int Telvo_Client_SetDeviceUpGrade(int window, long device, const char* path);
TELVO_API int Telvo_Client_SetDeviceResiveTimeEnable(int on);
TELVO_API int Telvo_Client_ReadAllData(int windowCount, int lowConfigMode);
/* keep 0: the windows' stream types, proportions and colours go back to
 * their defaults (positions stay), at once when no play window is made yet,
 * otherwise at the next start; 1: they are kept across starts. */
TELVO_API int Telvo_Client_SetWndStatus(int keep);

/* ---- Play windows ------------------------------------------------------ */
/* A live window plays by itself once it has a handle, a device (device i in
 * window i; windows 36..39 in round robin) that is online, a stream type of
 * 0 or 1, lies in the decode range and was not stopped; it resumes when its
 * device comes back. Window settings (stream, proportion, colour, position)
 * are stored; see Telvo_Client_SetWndStatus. Their setters, SetWndStatus and
 * SetRoundRobinTime answer TELVO_ERR_FAILED when the store refuses the value:
 * it applies until the library ends, and is not there at the next start. */
/* handle: the native window handle (QWidget::winId()) of the play window.
 * mode 0 live window 0..39, 1 playback window 0..24. GUI thread. */
TELVO_API int Telvo_Client_CreatePlayWindow(int window, void* handle, int mode);
/* stream: 0 main, 1 extra; also becomes the window's stream type. */
TELVO_API int Telvo_Client_StartPreview(int window, int stream);
/* Every window; stream 0/1 for all of them, other values keep each window's type. */
TELVO_API int Telvo_Client_StartPreviewAll(int all, int stream);
/* Until the next StartPreview of the window. */
TELVO_API int Telvo_Client_StopPreview(int window);
/* Live windows outside firstWindow..lastWindow do not play (-1, -1: none). */
TELVO_API int Telvo_Client_ChangedDecodePort(int mode, int firstWindow, int lastWindow);
/* Answered by events 1/12, 2/9 and 1/15. */
TELVO_API int Telvo_Client_ChangedDeviceByWnd(int windowA, int windowB);
/* Digital zoom: the part of the picture shown, corners in 8192ths of the
 * picture (right and bottom exclusive, up to 8192); enable 0 shows it whole. */
TELVO_API int Telvo_Client_SetDisplayRegion(int window, int left, int top, int right, int bottom,
                                            int enable);
TELVO_API int Telvo_Client_SetWndPosInfo(int window, Telvo_WndPosInfo record);
/* 0 when nothing was stored for the window (the record is left as it was). */
TELVO_API int Telvo_Client_GetWndPosInfo(int window, Telvo_WndPosInfo* record);
/* Kept for the program (0 auto, 1 original, 2 4:3, 3 16:9); the grid shapes
 * the picture's frame, the library fills the frame it gets. */
TELVO_API int Telvo_Client_SetWndProportionType(int window, int type);
TELVO_API int Telvo_Client_GetWndProportionType(int window);
/* 0 main, 1 extra, 2 closed. Default: main for windows 0..3 and 36..39, else extra. */
TELVO_API int Telvo_Client_SetWndStreamType(int window, int stream);
TELVO_API int Telvo_Client_GetWndStreamType(int window);
/* 0 not playing, 2 opening, 1 playing, -1 the device refused the stream. */
TELVO_API int Telvo_Client_GetWndPlayState(int window);
/* Applied to the window's drawing; zero or all 64 is the picture as sent. */
TELVO_API int Telvo_Client_SetColorInfo(int window, const Telvo_ColorInfo* color);
/* A window never adjusted answers the device's default, 64 each. */
TELVO_API int Telvo_Client_GetColorInfo(int window, Telvo_ColorInfo* color);
/* windows: 1, 4 or 9 round-robin windows from 36 on (only 36..39 have play
 * windows); TELVO_ERR_FAILED when fewer devices exist; -1 ends round robin.
 * The devices move on every round-robin period (event 2/13). */
TELVO_API int Telvo_Client_RoundRobin(int windows);
TELVO_API int Telvo_Client_StopAllPreviewForRobin(void);
/* Seconds, 10..60, default 10. */
TELVO_API int Telvo_Client_GetRoundRobinTime(void);
TELVO_API int Telvo_Client_SetRoundRobinTime(int seconds);

/* ---- Playback ---------------------------------------------------------- */
TELVO_API int Telvo_Client_PlaybackByTime(int window, int channel, int64_t from, int64_t to,
                                          Telvo_PlaybackPosCallback callback, void* user, int mode);
TELVO_API int Telvo_Client_StopPlayback(int window, int flag);
TELVO_API int Telvo_Client_PausePlayback(int window, int pause);
TELVO_API int Telvo_Client_FastPlayback(int window);
TELVO_API int Telvo_Client_SlowPlayback(int window);
TELVO_API int Telvo_Client_GetPlayBackWndStatus(int window);
TELVO_API int Telvo_Client_GetPlayBackWndSoundStatus(int window);
TELVO_API int Telvo_Client_SetIsPlaySoundStatusOfPlayBackLocalFile(int window, int on);
TELVO_API int Telvo_Client_SetPlaybackSoundVolume(int window, int volume);
/* path: a buffer of pathSize bytes that receives the picture's path. */
TELVO_API int Telvo_Client_CapturePicturePlayback(int window, char* path, int pathSize);
TELVO_API int Telvo_Client_CountRecordByDate(int date);
/* *records: an array owned by the library, valid until the calling thread's
 * next call of this function. Returns the count. */
TELVO_API int Telvo_Client_QureyRecordByDate(int date, const Telvo_RecordInfo** records);
/* Backup of a record (flag 0: its H.264 stream as it is) or an AVI copy of it
 * (flag 1: stream copy, 25 fps). from: a record file of this PC, or the path
 * field of a device's record ("device://<begin>-<end>/<device key>"), which is
 * downloaded. One job runs at a time, the others wait; the result grows in a
 * temporary file beside `to` and replaces `to` when complete. Progress as event
 * 2/12 (-2 waiting, 0..999 per mille, 1000 done, -1 failed). Refused at once
 * (TELVO_ERR_INVALID_PARAM): a missing source, `to` equal to it, a folder of
 * `to` that does not exist, another flag; TELVO_ERR_FAILED while that source
 * or target has a job. */
TELVO_API int Telvo_Client_ChangedRecordFormatFromH264ToAVI(int channel, const char* from,
                                                            const char* to, int flag);
/* Cancels the waiting or running job of `file` (its source) and removes what it
 * wrote; TELVO_ERR_FAILED when there is none. */
TELVO_API int Telvo_Client_CancelChangdRecordFormat(int channel, const char* file);
/* set 0: fills path (pathSize bytes) with the folder recording goes to now:
 * the first record path that exists, can be written and has more free space
 * than the reserve, else the folder used without a record path
 * (TELVO_ERR_INVALID_PARAM and an empty text when it does not fit). set 1:
 * takes the folder used without a record path (default: the data folder's
 * "Record"); it must be absolute and is made when missing:
 * TELVO_ERR_INVALID_PARAM for an empty or relative path, one with a "." or
 * ".." part, control characters or invalid UTF-8, or one in /dev, /proc or
 * /sys; TELVO_ERR_FAILED when it cannot be made or written. */
TELVO_API int Telvo_Client_RecordPath(char* path, int pathSize, int set);

/* ---- Recording on the PC ----------------------------------------------- */
TELVO_API int Telvo_Client_GetRecordPlan(int channel, Telvo_RecordPlan* plan);
TELVO_API int Telvo_Client_SetRecordPlan(const Telvo_RecordPlan* plan);
TELVO_API int Telvo_Client_GetRecordSettings(Telvo_RecordSettings* settings);
/* Recording on the PC: a window (channel 0..39) whose plan is enabled and
 * whose time of day has come records its device's main stream as an H.264
 * elementary stream (Annex B) into "<path>/KovaRecord/<yyyymmdd>/W<nn>_<hhmmss>.h264"
 * on the first record path that can be written with more than reserveMB free
 * (no path: the data folder's "Record"), a new file every packMinutes. Events
 * 2/14. A disk with no more than reserveMB free is full: with flag 1 the
 * earliest recordings of this PC on it are deleted (files and entries) until
 * it is not; otherwise, or when they would not be enough, a full disk ends
 * every recording (2/14, 6/1) until plans or settings are set again. A disk
 * that cannot be written is passed over, and so is a path that is missing or
 * no longer on the file system it was on when the paths were given (its disk
 * was unmounted; a disk mounted there again counts): a file being written
 * there ends within a second. Without another, recording ends the same way,
 * with a 6/1 that says the disks are missing or cannot be written.
 * Only "KovaRecord" is made in a path, never the path itself. */
TELVO_API int Telvo_Client_SetRecordSettings(const Telvo_RecordSettings* settings);
/* Any thread. 0 while the recorder's disk does not answer (2/14). */
TELVO_API int Telvo_Client_isRecording(int channel);
/* -1 when nothing is stored for the channel (the record is left as it was). */
TELVO_API int Telvo_Client_GetAlarmSettings(int channel, Telvo_AlarmSettings* settings);
TELVO_API int Telvo_Client_SetAlarmSettings(int channel, const Telvo_AlarmSettings* settings);

/* ---- Capture ----------------------------------------------------------- */
/* Writes the window's newest picture, at the stream's size, as a JPEG file
 * in the capture folder; answered by 2/3 (kind returns with it).
 * TELVO_ERR_FAILED at once when the window has no picture. */
TELVO_API int Telvo_Client_CapturePicture(int window, int reserved, int reserved2, int kind);
/* set 0: fills path (pathSize bytes) with the capture folder (default: the
 * data folder's "Capture"); set 1: takes it (under 256 bytes), on the same
 * terms as the record folder of Telvo_Client_RecordPath. */
TELVO_API int Telvo_Client_SetCapturePath(char* path, int pathSize, int set);
/* Records a picture in the picture store (channel = window + 1; the round-robin
 * windows from TELVO_GRID_WINDOWS on are channels 1 to 4), at the time its file
 * was written (now when the file cannot be read). */
TELVO_API int Telvo_Client_SaveCatchImagePicInfo(int window, long device, const char* path,
                                                 int kind);
/* channel 0 every channel; type 0 every kind, 1 live, 2 playback.
 * Fills up to capacity records; returns the number of matching pictures. */
TELVO_API int Telvo_Client_QueryLocalPicInfoByKey(int channel, int64_t from, int64_t to,
                                                  Telvo_PictureInfo* pictures, int capacity,
                                                  int type);
/* Answered by event 8/0. */
TELVO_API int Telvo_Client_DeleteImagePicture(const char* const* paths, int count);

/* ---- Sound and talk ---------------------------------------------------- */
/* The window's G.711 audio on the default output device; TELVO_ERR_FAILED
 * when there is none (or no device in the window). */
TELVO_API int Telvo_Client_OpenSound(int window);
TELVO_API int Telvo_Client_CloseSound(int window);
/* volume 0..100 */
TELVO_API int Telvo_Client_SetSoundVolume(int window, int volume, int flag);
/* Answered by events 1/6 and 1/7; TELVO_ERR_FAILED at once (and 1/6) without
 * a microphone or without an online device. Talk whose device goes offline
 * ends, with event 1/7 (TELVO_OK). */
TELVO_API int Telvo_Client_StartTalk(int window);
TELVO_API int Telvo_Client_StopTalk(int window);

/* ---- PTZ ---------------------------------------------------------------- */
/* To the device of the window, answered by 2/2. Codes 0..13 move (param1 0
 * starts, 1 stops; speed 1..8), 17/18/19 set/clear/go to preset param1,
 * 26 add tour point (preset param1, dwell param2 s), 27 delete the point of
 * preset param1, 28/29 start/stop the tour, 30 clear it (see PROTOCOL.md). */
TELVO_API int Telvo_Client_SendPTZCommand(int window, int code, int speed, int param1, int param2);

/* ---- Device configuration ---------------------------------------------- */
/* Answered by event 3/2 with the device's record in `data` (valid during the
 * callback) and its length in data2; a record whose length is not its type's
 * comes as a failure (TELVO_ERR_FAILED) without a record. `buffer` is not written asynchronously:
 * the library keeps no pointer to it. */
TELVO_API int Telvo_Client_GetDeviceConfig(long device, int channel, int type, char* buffer,
                                           int size, int extra);
/* Answered by event 3/4. */
TELVO_API int Telvo_Client_SetDeviceConfig(long device, int channel, int type, const char* buffer,
                                           int size);
TELVO_API int Telvo_Client_DevGetConfig(int window, int type, char* buffer, int size);
TELVO_API int Telvo_Client_DevSetConfig(int window, int type, const char* buffer, int size);
/* Encode record (types 37 and 64): a get that succeeds is followed by two
 * events 3/3 (value = the type, extra = stream 0 and 1) with the bit-rate
 * choices of the streams: channel 0's for type 64, the fetched channel's for
 * type 37. The frame-changed request also sends the stream's previous part
 * (132 bytes at previousStream); its `reserved` argument names no block: the
 * part is the channel's for caller 0, channel 0's otherwise.
 * The bit-rate requests send the stream part of recordChannel (read from the
 * caller's whole encode record during the call) to the device; each call is
 * answered by exactly one event 3/5: window 65 (66 for the frame-changed
 * request) when caller is not 0, else the channel; value = stream; data =
 * seven ints (up to six choices in Kb/s, 0 after the last, then the one to
 * select), a copy valid during the callback; extra = the one to select. The
 * list is empty when the device is offline or refuses. `answer` is never
 * written. */
TELVO_API int Telvo_Client_GetDeviceEncodeConfigBitRateValue(long device, int channel,
                                                             const char* encodeRecord,
                                                             int recordChannel, int stream,
                                                             int* answer, int caller);
TELVO_API int Telvo_Client_GetDeviceEncodeConfigBitRateValueByFrameChanged(
    long device, int channel, const char* encodeRecord, int reserved, const char* previousStream,
    int stream, int* answer, int caller);
TELVO_API int Telvo_Client_DeleteDeviceConfigSession(long device);

/* ---- Client users ------------------------------------------------------ */
/* mode 0: log the user in (1, TELVO_ERR_INVALID_PASSWORD, TELVO_ERR_USER_NOT_EXIST).
 * mode 1: only check the password; the logged-in user does not change. Pages
 * that must confirm a user's present password use this mode: no record ever
 * carries a password. The first run has the user "admin" holding every right
 * (password: see TELVO_INITIAL_ADMIN_PASSWORD, default empty). Other modes:
 * TELVO_ERR_INVALID_PARAM. */
TELVO_API int Telvo_Client_UserLogin(const char* name, const char* password, int mode);
TELVO_API int Telvo_Client_GetLoginedUser(Telvo_UserInfo* user);
TELVO_API int Telvo_Client_GetFirstUser(Telvo_UserInfo* user);
TELVO_API int Telvo_Client_GetNextUser(Telvo_UserInfo* user);
/* Adding, editing and removing users need the administrator account (userKind 0)
 * to be logged in; otherwise they answer TELVO_ERR_PERMISSION_DENIED. */
/* Returns the new user id (> 0). Names are UTF-8 of 1 to 31 characters
 * without control, format or other invisible characters (zero-width space and
 * joiners, soft hyphen, word joiner, direction marks ...), spaces at either
 * end, "/" or "\", a leading dot; and a name that looks like another user's
 * (the same after NFKC normalisation and case folding, or of the same
 * confusable skeleton: "ADMIN", "ａｄｍｉｎ" or "admіn" with a Cyrillic і beside
 * "admin") counts as taken. Others are refused with TELVO_ERR_INVALID_PARAM. */
TELVO_API int Telvo_Client_AddUser(const char* name, const char* password, int rightMask);
/* password NULL keeps the present password (the rights page, which has no
 * password to pass); "" sets an empty one. -1 when newName is taken or not a
 * name (see AddUser), and when no other user would keep every right. */
TELVO_API int Telvo_Client_EditUser(const char* name, const char* newName, const char* password,
                                    int rightMask);
/* The administrator account (userKind 0) cannot be removed (result 0). */
TELVO_API int Telvo_Client_RemoveUser(const char* name);
TELVO_API int Telvo_Client_AddDeviceToUser(const char* name, int device);
TELVO_API int Telvo_Client_RemoveDeviceFromUser(const char* name, int device);
TELVO_API int Telvo_Client_GetUserInfoByName(const char* name, Telvo_UserInfo* user);
TELVO_API int Telvo_Client_CheckUserExist(const char* name);
/* Whether Telvo_Client_AddUser would take the name: 1 when it would;
 * TELVO_ERR_INVALID_PARAM when it refuses it, with the name of the user it
 * looks like in `resembled` (resembledSize bytes, cut on a character boundary),
 * or an empty text there when the name breaks the rules of a name instead. */
TELVO_API int Telvo_Client_CheckUserName(const char* name, char* resembled, int resembledSize);
/* Whether the logged-in user holds the right (Telvo_UserRight). */
TELVO_API int Telvo_Client_GetUserRightByType(int right);

/* ---- Logs and map ------------------------------------------------------ */
TELVO_API int Telvo_Client_WriteLocalLogInfo(const Telvo_LogInfo* entry);
/* channel -1: every window. kind 0: every entry, code <= 0 every code, else
 * only that code. kind 1: alarm entries, code the alarm kind (-1 every kind).
 * Fills up to capacity entries (oldest first); returns the number of matching
 * entries (no extra entry is counted: all of them are real). */
TELVO_API int Telvo_Client_QueryLocalLogInfoByKey(int channel, int kind, int code, int64_t from,
                                                  int64_t to, Telvo_LogInfo* entries, int capacity);
/* Fills up to capacity entries and, when textFile is not NULL, writes them to
 * that text file; returns the number of matching entries, negative on error. */
TELVO_API int Telvo_Client_BackupLocalLogInfoByKey(int64_t from, int64_t to, Telvo_LogInfo* entries,
                                                   int capacity, const char* textFile);
/* index 0, 1, 2: keep the operation log 30, 60 or 90 days. */
TELVO_API int Telvo_Client_SetSaveLogTime(int index);
/* Asks the device for one page of its log: type 0 every type, 1-7 one
 * type; begin and end (seconds since 1970, inclusive); mode 0 a new search,
 * 1 the previous page, 2 the next page of the last search on this
 * connection. TELVO_ERR_INVALID_PARAM for another type or mode or an end
 * before the begin. The answer arrives as events 3/6 and 3/7. */
TELVO_API int Telvo_Client_QueryDeviceLogInfo(long device, int reserved, int type, int64_t begin,
                                              int64_t end, int mode);
/* Map positions of the play windows 0..35, kept in the local store across starts
 * (x and y as given). Get answers 1 and fills x and y only for a stored window;
 * TELVO_ERR_FAILED when none is stored, TELVO_ERR_INVALID_PARAM for another window. */
TELVO_API int Telvo_Client_SetDevicePosInMap(Telvo_DeviceMapPosition position);
TELVO_API int Telvo_Client_GetDevicePosInMapByWndID(int window, Telvo_DeviceMapPosition* position);

#ifdef __cplusplus
} /* extern "C" */

static_assert(sizeof(Telvo_LanDeviceInfo) == 264, "LAN record size");
static_assert(offsetof(Telvo_LanDeviceInfo, tcpPort) == 208, "LAN record layout");
static_assert(offsetof(Telvo_LanDeviceInfo, flag) == 240, "LAN record layout");
static_assert(offsetof(Telvo_LanDeviceInfo, deviceKind) == 244, "LAN record layout");
static_assert(sizeof(Telvo_ModifyIPRequest) == 428, "modify-address request size");
static_assert(offsetof(Telvo_ModifyIPRequest, password) == 328, "modify-address request layout");
static_assert(sizeof(Telvo_DeviceInfoRecord) == 428, "device record size");
static_assert(offsetof(Telvo_DeviceInfoRecord, port) == 312, "device record layout");
static_assert(offsetof(Telvo_DeviceInfoRecord, loginState) == 332, "device record layout");
static_assert(offsetof(Telvo_DeviceInfoRecord, onlineState) == 340, "device record layout");
static_assert(offsetof(Telvo_DeviceInfoRecord, protocolKind) == 348, "device record layout");
static_assert(sizeof(Telvo_LogInfo) == 248, "log record size");
static_assert(offsetof(Telvo_LogInfo, text) == 180, "log record layout");
static_assert(offsetof(Telvo_LogInfo, state) == 244, "log record layout");
static_assert(sizeof(Telvo_UserInfo) == 144, "user record size");
static_assert(offsetof(Telvo_UserInfo, rightMask) == 140, "user record layout");
static_assert(sizeof(Telvo_RecordInfo) == 296, "record-file record size");
static_assert(offsetof(Telvo_RecordInfo, begin) == 280, "record-file record layout");
static_assert(sizeof(Telvo_RecordPlan) == 16, "record plan size");
static_assert(offsetof(Telvo_RecordPlan, mode) == 6, "record plan layout");
static_assert(sizeof(Telvo_WndPosInfo) == 20, "window position size");
static_assert(sizeof(Telvo_ColorInfo) == 16, "colour record size");
static_assert(offsetof(Telvo_PictureInfo, channel) == 36, "picture record layout");
static_assert(offsetof(Telvo_PictureInfo, deviceName) == 44, "picture record layout");
static_assert(offsetof(Telvo_PictureInfo, path) == 180, "picture record layout");
#endif
