// The client's operation log (stored by the library) and the configuration error log
// errorconfig.txt.
#include "CClient.h"

#include "ClientTexts.h"
#include "DayClock.h"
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

namespace {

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
    const int count = query(nullptr, 0);
    *result = count;
    if (count <= 0)
        return entries;
    entries.resize(count);
    std::memset(entries.data(), 0, sizeof(Telvo_LogInfo) * size_t(count));
    const int again = query(entries.data(), count);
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
    return result;
}

} // namespace

QString CClient::localLogText(long, int window, int code, int flag, int result, const QString& a,
                              const QString& b, const QString& deviceAddress)
{
    const QString p =
        window >= 0 ? tr("window") + QString::number(window + 1) + QLatin1Char(',') : QString();
    const QString r = result == 1 ? tr("Success") : tr("Failed");
    const QString d = deviceAddress;
    const QString u = g_currentUser;
    const QString openClose = flag >= 1 ? tr("Open") : tr("Close");
    const QString w = QString::number(window);
    auto paren = [](const QString& inner) { return QLatin1Char('(') + inner + QLatin1Char(')'); };

    switch (code) {
    case 1:
        return u + tr("Login to this client");
    case 2:
        return u + tr("Logout to this client");
    case 3:
        return tr("The client system is min");
    case 4:
        return tr("show the client system");
    case 5:
        return p + tr("Connect device ") + paren(d) + r;
    case 6:
        return p + tr("Connect device ") + paren(d) + r + paren(a);
    case 7:
        return tr("Reboot this client!");
    case 20:
        return tr("Open device manager widget");
    case 21:
        return p + tr("add device") + paren(a) + QLatin1Char(',') + r;
    case 22:
        return p + tr("delete device") + paren(a) + QLatin1Char(',') + r;
    case 23:
        return tr("add all devices") + r;
    case 24:
        return tr("delete all devices") + r;
    case 25:
        // The address dialog passes the old address: by the time the answer is
        // logged the device record already holds the new one.
        if (!a.isEmpty())
            return p + tr("Modify device ip") + paren(a + QStringLiteral(" -> ") + b) + r;
        return p + tr("Modify device ip") + paren(d + b) + r;
    case 26:
        return p + tr("Modify device name") + paren(tr("farm ") + a + tr(" to ") + b) + r;
    case 27:
        return p + tr("Modify device user name") + paren(tr("farm ") + a + tr(" to ") + b) + r;
    case 28:
        return p + tr("Modify device pass") + r;
    case 29:
        if (result == 1)
            return p + tr("add device by cloud") + paren(a) + tr("Success");
        return tr("add device by cloud") + paren(a) + r + paren(b);
    case 39:
        return tr("Close device manager widget");
    case 40:
        if (result == 1)
            return p + tr("catch picture") + r;
        return p + tr("catch picture") + r + paren(b);
    case 60:
        return tr("Open the playback widget");
    case 61:
        return tr("Changed the play date");
    case 62:
        return tr("Changed play channel");
    case 63:
        return tr("Operate Playback file!") + paren(a);
    case 64:
        return tr("Backup the play file!");
    case 65:
        return tr("Backup the h264 play file to avi file!");
    case 66:
        return tr("playback channel") + w + QLatin1Char(',') + a + tr("audio");
    case 79:
        return tr("Close the playback widget");
    case 80:
        return tr("Changed the window num be ") + w + tr("Window");
    case 81:
        return tr("Turns the display by one");
    case 82:
        return tr("Turns the display by four");
    case 83:
        return tr("Floating wnd");
    case 100:
        return tr("Open the config widget");
    case 101:
        return tr("Changed the system config");
    case 102:
        return tr("Changed the record setting");
    case 103:
        return tr("Changed the stream setting");
    case 104:
        return tr("Changed the alarm setting");
    case 105:
        return tr("Add account");
    case 106:
        return tr("Modify account info");
    case 107:
        return tr("Delete account");
    case 108:
        return tr("Modify account right");
    case 179:
        return tr("Close the config widget");
    case 180:
        return tr("Start record of all devices");
    case 181:
        return tr("Stop record of all devices");
    case 182:
        return tr("Start auto build net");
    case 200:
        return p + tr("Changed wnd proportion info");
    case 201:
        return p + tr("start preview by main stream") + QLatin1Char(' ') + r;
    case 202:
        return p + tr("start preview by sub stream") + QLatin1Char(' ') + r;
    case 203:
        return p + tr("stop preview");
    case 204:
        return p + tr("start record");
    case 205:
        return p + tr("stop record");
    case 206:
        return p + tr("open sound");
    case 207:
        return p + tr("close sound");
    case 208:
        return p + tr("start talk");
    case 209:
        return p + tr("stop talk");
    case 210:
        return p + tr("ptz operation");
    case 211:
        return p + tr("changed video color");
    case 212:
        return p + tr("update device time");
    case 213:
        return p + tr("reboot device");
    case 214:
        return p + tr("device update") + paren(d);
    case 215:
        return p + tr("modify device ip") + paren(d);
    case 216:
        return p + tr("open device config") + paren(d);
    case 217:
        return p + tr("set the wnd floating property");
    case 218:
        return p + tr("Close current floating wnd!") + paren(QStringLiteral("Wnd_") + w);
    case 219:
        return tr("Rearrange floating wnds");
    case 220:
        return tr("Close all floating wnds");
    case 221:
        return tr("Show main wnd");
    case 222:
        return tr("Changed wnd by devices") +
               paren(tr("window") + a + tr("and") + tr("window") + b);
    case 241:
        return openClose + tr(" Image Manager Widget");
    case 242:
        return openClose + tr(" Digital Map Widget");
    case 243:
        return openClose + tr(" Client Log Widget");
    case 244:
        return openClose + tr(" Device Upgrade Widget");
    case 245:
        return openClose + tr(" About System Widget");
    default:
        return QString();
    }
}

void CClient::writeLocalLog(long device, int window, int code, int result, const QString& a,
                            const QString& b, int flag)
{
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (device > 0)
        Telvo_Client_GetDeviceInfo(device, &record);
    const QString address = libraryText(record.ip, int(sizeof record.ip));
    const QString text = localLogText(device, window, code, flag, result, a, b, address);

    Telvo_LogInfo entry;
    std::memset(&entry, 0, sizeof entry);
    entry.code = code;
    fillDateTime(entry, QDateTime::currentDateTime());
    entry.window = code == 80 ? -1 : window;
    copyTextField(entry.deviceName, int(sizeof entry.deviceName),
                  libraryText(record.name, int(sizeof record.name)));
    copyTextField(entry.userName, int(sizeof entry.userName), g_currentUser);
    entry.number = (code == 5 || code == 6) ? b.toInt() : 0;
    copyTextField(entry.text, int(sizeof entry.text), text);
    entry.state = (code == 201 || code == 202) ? result : record.loginState;
    Telvo_Client_WriteLocalLogInfo(&entry);
}

void CClient::writeAlarmLog(int channel, int kind, bool begins, const QDateTime& when)
{
    if (!isAlarmKind(kind))
        return;
    Telvo_LogInfo entry;
    std::memset(&entry, 0, sizeof entry);
    entry.code = TELVO_LOG_ALARM_CODE_BASE + kind;
    fillDateTime(entry, when);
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
    return readDay(day, &list, [](qint64 from, qint64 to, Telvo_LogInfo* buffer, int capacity) {
        return Telvo_Client_BackupLocalLogInfoByKey(from, to, buffer, capacity, nullptr);
    });
}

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
        if (entry.state == 0)
            continue;
        RecordSpan span;
        span.channel = entry.window;
        span.start = qint64(entry.hour) * 3600 + entry.minute * 60 + entry.second;
        span.end = span.start + 3;
        list.append(span);
    }
}

// ---- errorconfig.txt ------------------------------------------------------------------

void CClient::onSaveConfigErrorValue(long device, int configType, int clientError, int libraryError,
                                     int operation)
{
    if (errorText(clientError) == tr("Unknow Error") || (configType >= 51 && configType <= 58))
        return;
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (Telvo_Client_GetDeviceInfo(device, &record) == 0)
        return;

    const QString path = programDir() + QStringLiteral("/errorconfig.txt");
    if (!QFile::exists(path))
        qCDebug(lcClient) << "Open File Fialed";
    kova::platform::preparePrivateFile(path);
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        qCWarning(lcClient) << "CClient: cannot write" << path << file.errorString();
        return;
    }
    const QString line =
        QStringLiteral("%1   ").arg(m_errorLogLine++) +
        timeText(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
        QStringLiteral("   DeviceID:%1   ").arg(device) + QStringLiteral("DeviceName:") +
        libraryText(record.name, int(sizeof record.name)) + QStringLiteral("    ") +
        (operation == 0 ? QStringLiteral("GetConfig") : QStringLiteral("SetConfig")) +
        QStringLiteral("     ConfigType:%1    Client Error Value:%2     Telvo Erroe Value:%3")
            .arg(configType)
            .arg(clientError)
            .arg(libraryError) +
        QLatin1Char('\n');
    file.write(line.toUtf8());
}
