// The client's operation log (stored by the library) and the configuration error log
// errorconfig.txt.
#include "CClient.h"

#include "ClientTexts.h"
#include "DayClock.h"
#include "OperationLogTexts.h"
#include "ProgramValues.h"
#include "Settings.h"
#include "TimeTexts.h"
#include "core/CoreLogging.h"
#include "platform/PrivateFiles.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QTextStream>

#include <cstring>

using telvo::LogCode;

namespace {

// Writes the date and clock time as the QDateTime shows them, in its own time zone. Milliseconds
// are dropped.
void fillDateTime(Telvo_LogInfo& entry, const QDateTime& when)
{
    const QDate date = when.date();
    const QTime time = when.time();
    entry.year = date.year();
    entry.month = date.month();
    entry.day = date.day();
    entry.hour = time.hour();
    entry.minute = time.minute();
    entry.second = time.second();
}

// Reads every matching entry: the first call counts them, the second fills them.
template <typename Query> QVector<Telvo_LogInfo> readEntries(Query query, int* result)
{
    QVector<Telvo_LogInfo> entries;
    // A null buffer with capacity 0 asks for the number alone. The caller gets this first answer
    // as it is, so a negative one reaches it together with an empty list.
    const int count = query(nullptr, 0);
    *result = count;
    if (count <= 0)
        return entries;
    entries.resize(count);
    std::memset(entries.data(), 0, sizeof(Telvo_LogInfo) * size_t(count));
    const int again = query(entries.data(), count);
    // The log can change between the two calls. With a count of 10, a second answer of 7 leaves 7
    // entries, 12 is cut to the 10 that had room, and -1 leaves none.
    entries.resize(qBound(0, again, count));
    return entries;
}

// The entries of a day (00:00:00 to 23:59:59 local time) into the list, replacing its
// contents; returns the library's count.
template <typename Call> int readDay(const QDate& day, QList<Telvo_LogInfo>* list, Call call)
{
    const qint64 from = dayclock::dayStart(day);
    const qint64 to = dayclock::dayEnd(day);
    int result = 0;
    const QVector<Telvo_LogInfo> entries = readEntries(
        [&](Telvo_LogInfo* buffer, int capacity) { return call(from, to, buffer, capacity); },
        &result);
    *list = entries.toList();
    // This is the count of the first call; the list may be shorter if entries vanished before the
    // second. On a failure the list has already been replaced by an empty one.
    return result;
}

} // namespace

// Gathers the parts for operationLogText and adds the current user, which is read at the time of
// the call.
QString CClient::localLogText(long, int window, LogCode code, int flag, int result,
                              const QString& a, const QString& b, const QString& deviceAddress)
{
    LogTextParts parts;
    parts.window = window;
    parts.flag = flag;
    parts.result = result;
    parts.a = a;
    parts.b = b;
    parts.deviceAddress = deviceAddress;
    parts.user = g_currentUser;
    return operationLogText(code, parts);
}

void CClient::writeLocalLog(long device, int window, LogCode code, int result, const QString& a,
                            const QString& b, int flag)
{
    // Zeroed first, so that without a device (an id of 0 or less), or when the library fills in
    // nothing, name and address are empty texts and the login state is 0.
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (device > 0)
        Telvo_Client_GetDeviceInfo(device, &record);
    const QString address = libraryText(record.ip, int(sizeof record.ip));
    const QString text = localLogText(device, window, code, flag, result, a, b, address);

    Telvo_LogInfo entry;
    std::memset(&entry, 0, sizeof entry);
    entry.code = int32_t(code);
    fillDateTime(entry, QDateTime::currentDateTime());
    // The window count's entry names no window: its window argument is the count.
    entry.window = code == LogCode::WindowCountChanged ? -1 : window;
    copyTextField(entry.deviceName, int(sizeof entry.deviceName),
                  libraryText(record.name, int(sizeof record.name)));
    copyTextField(entry.userName, int(sizeof entry.userName), g_currentUser);
    const bool connection =
        code == LogCode::DeviceConnected || code == LogCode::DeviceConnectFailed;
    // For the two connection codes b carries a number as text: "12" is stored as 12, and a text
    // that is no number as 0.
    entry.number = connection ? b.toInt() : 0;
    copyTextField(entry.text, int(sizeof entry.text), text);
    const bool preview = code == LogCode::PreviewMainStream || code == LogCode::PreviewSubStream;
    // Preview entries keep their result as the state, the others the device's login state. It
    // matters later: queryLocalLogList makes no mark for an entry whose state is 0.
    entry.state = preview ? result : record.loginState;
    Telvo_Client_WriteLocalLogInfo(&entry);
}

void CClient::writeAlarmLog(int channel, int kind, bool begins, const QDateTime& when)
{
    // The kind is added to the code base below, so an unknown one would be stored under a code
    // that is no alarm's.
    if (!isAlarmKind(kind))
        return;
    Telvo_LogInfo entry;
    std::memset(&entry, 0, sizeof entry);
    entry.code = TELVO_LOG_ALARM_CODE_BASE + kind;
    fillDateTime(entry, when);
    // Alarm entries keep their channel in the window field; queryLocalLogList reads it back from
    // there as the span's channel.
    entry.window = channel;
    copyTextField(entry.userName, int(sizeof entry.userName), g_currentUser);
    copyTextField(entry.text, int(sizeof entry.text), alarmLogText(kind, begins));
    // The time line marks the beginnings of alarms.
    entry.state = begins ? 1 : 0;
    Telvo_Client_WriteLocalLogInfo(&entry);
}

int CClient::queryLocalLog(const QDate& day, QList<Telvo_LogInfo>& list)
{
    return readDay(day, &list, [](qint64 from, qint64 to, Telvo_LogInfo* buffer, int capacity) {
        return Telvo_Client_QueryLocalLogInfoByKey(-1, 0, 0, from, to, buffer, capacity);
    });
}

int CClient::backupLocalLog(const QDate& day, QList<Telvo_LogInfo>& list)
{
    // readDay runs this call twice when the first one finds entries: once without a buffer for the
    // count, once to fill it.
    return readDay(day, &list, [](qint64 from, qint64 to, Telvo_LogInfo* buffer, int capacity) {
        return Telvo_Client_BackupLocalLogInfoByKey(from, to, buffer, capacity, nullptr);
    });
}

// Turns a day's log entries into short marks for one channel and key. The marks are appended, so a
// caller that wants a fresh list has to clear it first.
void CClient::queryLocalLogList(int channel, int key, const QDate& day, QList<RecordSpan>& list)
{
    const qint64 from = dayclock::dayStart(day);
    const qint64 to = dayclock::dayEnd(day);
    int result = 0;
    // Every entry the library returns is a real one: all of them become marks.
    const QVector<Telvo_LogInfo> entries = readEntries(
        [&](Telvo_LogInfo* buffer, int capacity) {
            return Telvo_Client_QueryLocalLogInfoByKey(channel, 1, key, from, to, buffer, capacity);
        },
        &result);
    for (const Telvo_LogInfo& entry : entries) {
        // Among the alarm entries this leaves out the endings, which writeAlarmLog stores with
        // state 0.
        if (entry.state == 0)
            continue;
        RecordSpan span;
        span.channel = entry.window;
        // Seconds since midnight: 13:05:09 gives 46800 + 300 + 9 = 47109, and the mark ends at
        // 47112. The fixed three seconds give a single moment some width.
        span.start = qint64(entry.hour) * 3600 + entry.minute * 60 + entry.second;
        span.end = span.start + 3;
        list.append(span);
    }
}

// ---- errorconfig.txt ------------------------------------------------------------------

void CClient::onSaveConfigErrorValue(long device, kova::wire::ConfigType configType,
                                     int clientError, int libraryError, int operation)
{
    // The account operations and the table read after them report their own failures.
    using kova::wire::code;
    using kova::wire::ConfigType;
    // A test on the numeric range of the codes, so it relies on the types numbered from AddUser to
    // UserManagerInfo all being account operations. A new type placed between them would be left
    // out of the file as well.
    const bool accounts = code(configType) >= code(ConfigType::AddUser) &&
                          code(configType) <= code(ConfigType::UserManagerInfo);
    // The comparison is between translated texts. It works only while this literal, spelling
    // included, yields the same string as errorText.
    if (errorText(clientError) == tr("Unknow Error") || accounts)
        return;
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    // A device the library does not know gets no line, since there would be no name to write.
    if (Telvo_Client_GetDeviceInfo(device, &record) == 0)
        return;

    const QString path = programDir() + QStringLiteral("/errorconfig.txt");
    if (!QFile::exists(path))
        qCDebug(lcClient) << "Open File Fialed";
    // A link, a pipe or another account's file under the name is refused, not written
    // through.
    QFile file;
    if (!kova::platform::openPrivateFileToAppend(&file, path)) {
        qCWarning(lcClient) << "CClient: cannot write" << path;
        return;
    }
    // The line number is raised only once the file is open, so refused writes leave no gap. The
    // device name is joined with + and not through arg(), so a "%1" inside it stays plain text.
    const QString line =
        QStringLiteral("%1   ").arg(m_errorLogLine++) +
        timeText(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
        QStringLiteral("   DeviceID:%1   ").arg(device) + QStringLiteral("DeviceName:") +
        libraryText(record.name, int(sizeof record.name)) + QStringLiteral("    ") +
        (operation == 0 ? QStringLiteral("GetConfig") : QStringLiteral("SetConfig")) +
        QStringLiteral("     ConfigType:%1    Client Error Value:%2     Telvo Erroe Value:%3")
            .arg(kova::wire::code(configType))
            .arg(clientError)
            .arg(libraryError) +
        QLatin1Char('\n');
    file.write(line.toUtf8());
}
