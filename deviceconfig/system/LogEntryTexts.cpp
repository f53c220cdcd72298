/*
 * Turns the numbers and data text of a log entry into display strings by table lookup.
 * translateLogEntry sets the type's name first, then branches on the type to the table or rule for
 * its subtypes. Subtypes are used as array indexes, so the order of each table is the mapping
 * itself and entries can't be sorted or removed freely. A subtype with no entry leaves the event
 * and remark empty but keeps the type name. logEntryTimeText stands apart and formats the entry's
 * time; nothing here keeps state between calls.
 */
#include "LogEntryTexts.h"

#include "core/TimeTexts.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// Free functions have no class context for translation, so it is given here. It must equal the
// context in the QT_TRANSLATE_NOOP marks below, or the lookup misses and the source text comes
// back untranslated.
QString tr(const char* text)
{
    return QCoreApplication::translate("CLogInfoDevice", text);
}

// How fromTable builds the remark: Bracketed gives "[event]" followed by the entry's data,
// EventAlone gives the event's text again and drops the data.
enum class Form { Bracketed, EventAlone };

struct Event
{
    // Source text, only marked for translation here. It is translated at each lookup, so the
    // language installed at that moment applies.
    const char* text;
    Form form;
};

// Indexed by type - 1, since types start at 1: type 4 gives "AlarmEvent". A new name also needs a
// higher limit and a case of its own in translateLogEntry.
const char* const kTypeNames[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"),
};

// Indexed by the subtype of type 1. Positions 1 ("Time Changed") and 4 ("NTP") are also tested by
// number in translateLogEntry, so moving them would break the replacement of their data texts.
const Event kSystem[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Shut Down"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Time Changed"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Time"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Recover Time"), Form::EventAlone},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "NTP"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Log"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Reboot"), Form::EventAlone},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Upgrade"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Update"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Time"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Nat Server"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Save System State"), Form::Bracketed},
};

// Indexed by the subtype of type 3; subtype 2, "Disk Over", is the one entry whose remark leaves
// the data out.
const Event kStorage[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Driver"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "ClearDriver"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Over"), Form::EventAlone},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Changed"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Error"), Form::Bracketed},
};

// Indexed by the subtype of type 6. "Logout" is the one entry whose remark leaves the data out.
const Event kUser[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Login"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Logout"), Form::EventAlone},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Restore"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add User"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify User"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete User"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Password"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add Group"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete Group"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Group"), Form::Bracketed},
};

// Indexed by the subtype of type 7, 0 to 2.
const Event kFile[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access Error"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Search"), Form::Bracketed},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access"), Form::Bracketed},
};

// Indexed by the subtype of type 5. These are plain strings because that case builds its remark in
// its own way and needs no Form.
const char* const kRecord[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Manual Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Timing Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Close Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Unknow"),
};

// Indexed by the whole part of an alarm subtype divided by 12.
const char* const kAlarmStates[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Start"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Stop"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Latch"),
};

// Kinds 0-5 name a channel, 6-11 do not.
const char* const kAlarmKinds[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Net"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Manual"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Motion Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Blind Detect"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Split"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Net Abort"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Not Exist"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "IP Conflict"),
};
// Kinds below this get the word "Channel" at the end of their remark. A single limit is enough
// only while the channel kinds stand first in kAlarmKinds.
constexpr int kChannelKinds = 6;

// Pairs a word found in the log data with the text shown for it. The keyword is compared as it
// stands and must not be translated or respaced.
struct Keyword
{
    const char* keyword;
    const char* display; // translated
};

// Searched in this order; the first exact match wins.
const Keyword kConfigKeywords[] = {
    {"NetCommon", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetCommon")},
    {"NetDNS", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetDNS")},
    {"MotionDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "MotionDetect")},
    {"Record", QT_TRANSLATE_NOOP("CLogInfoDevice", "Record")},
    {"GUISet", QT_TRANSLATE_NOOP("CLogInfoDevice", "GUI")},
    {"Play", QT_TRANSLATE_NOOP("CLogInfoDevice", "Play Back")},
    {"VideoWidget", QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Widget")},
    {"VideoColor", QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Color")},
    {"OSDInfo", QT_TRANSLATE_NOOP("CLogInfoDevice", "OSD Info")},
    {"NetDHCP", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetDHCP")},
    {"General", QT_TRANSLATE_NOOP("CLogInfoDevice", "General")},
    {"Location", QT_TRANSLATE_NOOP("CLogInfoDevice", "Location")},
    {"BlindDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "Blind Detect")},
    {"LossDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect")},
    {"AlarmOut", QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Out")},
    {"LocalAlarm", QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm")},
    {"EncodeStaticParamV2", QT_TRANSLATE_NOOP("CLogInfoDevice", "EncodeStaticParamV2")},
    {"Encode", QT_TRANSLATE_NOOP("CLogInfoDevice", "Encode")},
    {"NetDDNS", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetDDNS")},
    {"NetEmail", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetEmail")},
    {"NetNTP", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetNTP")},
    {"NetPPPoE", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetPPPoE")},
    {"Wifi", QT_TRANSLATE_NOOP("CLogInfoDevice", "Wifi")},
    {"Nat", QT_TRANSLATE_NOOP("CLogInfoDevice", "Nat")},
    {"RS485", QT_TRANSLATE_NOOP("CLogInfoDevice", "RS485")},
    {"Param", QT_TRANSLATE_NOOP("CLogInfoDevice", "Param")},
    {"ClearDriver", QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Driver")},
    {"StorageNotExist", QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageNotExist")},
    {"NetIPConflict", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetIP Conflict")},
    {"StorageLowSpace", QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space")},
    {"Snapshot", QT_TRANSLATE_NOOP("CLogInfoDevice", "Snapshot")},
    {"RemoteDeviceV3", QT_TRANSLATE_NOOP("CLogInfoDevice", "RemoteDeviceV3")},
    {"Analyze", QT_TRANSLATE_NOOP("CLogInfoDevice", "Analyze")},
    {"StorageFailure", QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure")},
    {"Net3G", QT_TRANSLATE_NOOP("CLogInfoDevice", "Net3G")},
    {"AlarmServer", QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmServer")},
    {"DecodeParam", QT_TRANSLATE_NOOP("CLogInfoDevice", "DecodeParam")},
    {"Correspondent", QT_TRANSLATE_NOOP("CLogInfoDevice", "Correspondent")},
    {"NetAlarm", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetAlarm")},
    {"PTZAlarmProtocol", QT_TRANSLATE_NOOP("CLogInfoDevice", "PTZAlarmProtocol")},
    {"AccountManual", QT_TRANSLATE_NOOP("CLogInfoDevice", "AccountManual")},
    {"ExUserMap", QT_TRANSLATE_NOOP("CLogInfoDevice", "ExUserMap")},
    {"Guide", QT_TRANSLATE_NOOP("CLogInfoDevice", "Guide")},
    {"TimeZone", QT_TRANSLATE_NOOP("CLogInfoDevice", "TimeZone")},
    {"DeviceService", QT_TRANSLATE_NOOP("CLogInfoDevice", "Device Service")},
    {"VideoOut", QT_TRANSLATE_NOOP("CLogInfoDevice", "VideoOut")},
    {"CarPlate", QT_TRANSLATE_NOOP("CLogInfoDevice", "CarPlate")},
    {"EncodeStaticParam", QT_TRANSLATE_NOOP("CLogInfoDevice", "EncodeStaticParam")},
    {"ParameterEx", QT_TRANSLATE_NOOP("CLogInfoDevice", "ParameterEx")},
    {"NetAbort", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetAbort")},
    {"ParamEx", QT_TRANSLATE_NOOP("CLogInfoDevice", "ParamEx")},
    {"FtpAutoUpload", QT_TRANSLATE_NOOP("CLogInfoDevice", "FtpAutoUpload")},
    {"TranCommData", QT_TRANSLATE_NOOP("CLogInfoDevice", "TranCommData")},
};

// Taking the array by reference lets N follow the table's length, so the range check needs no
// change when an entry is added. A subtype outside the table returns with the event and remark
// still empty. With kUser, subtype 0 and data "admin" give the event "Login" and the remark
// "[Login]admin".
template <size_t N>
void fromTable(const Event (&table)[N], int subType, const QString& data, LogEntryTexts& out)
{
    if (subType < 0 || subType >= int(N))
        return;
    out.eventText = tr(table[subType].text);
    out.remarkText = table[subType].form == Form::EventAlone
                         ? out.eventText
                         : QStringLiteral("[") + out.eventText + QStringLiteral("]") + data;
}

// Compares the whole text, case included, so "Encode" does not catch "EncodeStaticParam" and
// "GUISet" becomes "GUI". A word not in the table is returned as it came, so the remark still
// shows it.
QString configDisplay(const QString& data)
{
    for (const Keyword& k : kConfigKeywords)
        if (data == QLatin1String(k.keyword))
            return tr(k.display);
    return data;
}

} // namespace

LogEntryTexts translateLogEntry(int type, int subType, const QString& text)
{
    LogEntryTexts out;
    // Guards the index type - 1 below: type 0 or 8 returns all three texts empty.
    if (type < 1 || type > 7)
        return out;
    // Set before the subtype is looked at, so an entry with an unknown subtype still shows its
    // type.
    out.typeText = tr(kTypeNames[type - 1]);
    switch (type) {
    case 1: {
        // A copy, because two fixed words are replaced by translated texts, each only under its
        // own subtype. Subtype 1 with "TimeChanged" gives the remark "[Time Changed]Check Time";
        // other data passes through unchanged.
        QString data = text;
        if (subType == 1 && data == QLatin1String("TimeChanged"))
            data = tr(QT_TRANSLATE_NOOP("CLogInfoDevice", "Check Time"));
        else if (subType == 4 && data == QLatin1String("ServerError"))
            data = tr(QT_TRANSLATE_NOOP("CLogInfoDevice", "Server Error"));
        fromTable(kSystem, subType, data, out);
        break;
    }
    case 2:
        // Subtype 0 is the only one with texts. Its data is looked up as a keyword: "Play" gives
        // "[Save Config]Play Back".
        if (subType == 0) {
            out.eventText = tr(QT_TRANSLATE_NOOP("CLogInfoDevice", "Save Config"));
            out.remarkText =
                QStringLiteral("[") + out.eventText + QStringLiteral("]") + configDisplay(text);
        }
        break;
    case 3:
        fromTable(kStorage, subType, text, out);
        break;
    case 4: {
        // An alarm subtype packs two numbers as state * 12 + kind. Subtype 15 is state 1 and kind
        // 3, so with the text "2" the remark is "[Event Stop]Motion Detect2 Channel".
        const int state = subType / 12; // truncates toward zero
        const int kind = subType - 12 * state;
        // The remainder is negative for a subtype such as -1 (state 0, kind -1), and this test
        // keeps it from indexing the table.
        if (kind < 0 || kind >= int(std::size(kAlarmKinds)))
            break;
        // A state outside the table still shows the alarm, with empty brackets: subtype 36 is
        // state 3 and kind 0, and its remark starts "[]Local Alarm".
        const QString stateText = state >= 0 && state < int(std::size(kAlarmStates))
                                      ? tr(kAlarmStates[state])
                                      : QString();
        out.eventText = tr(kAlarmKinds[kind]);
        out.remarkText =
            QStringLiteral("[") + stateText + QStringLiteral("]") + out.eventText + text;
        // Added after the entry's text, so that the word follows whatever the text names.
        if (kind < kChannelKinds)
            out.remarkText +=
                QStringLiteral(" ") + tr(QT_TRANSLATE_NOOP("CLogInfoDevice", "Channel"));
        break;
    }
    case 5:
        if (subType >= 0 && subType < int(std::size(kRecord))) {
            out.eventText = tr(kRecord[subType]);
            // The brackets hold the fixed word "Record" and the event follows them, the reverse of
            // fromTable; the entry's own text is not used. Subtype 1 gives "[Record]Timing
            // Record".
            out.remarkText = QStringLiteral("[") +
                             tr(QT_TRANSLATE_NOOP("CLogInfoDevice", "Record")) +
                             QStringLiteral("]") + out.eventText;
        }
        break;
    case 6:
        fromTable(kUser, subType, text, out);
        break;
    case 7:
        fromTable(kFile, subType, text, out);
        break;
    }
    return out;
}

QString logEntryTimeText(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Date and time are tested separately before they are joined, so month 13, day 0, 30 February
    // or hour 24 each give "Unknown" instead of a formatted text.
    if (!date.isValid() || !time.isValid())
        return QCoreApplication::translate("CLogInfoDevice", "Unknown");
    return timeText(QDateTime(date, time), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}
