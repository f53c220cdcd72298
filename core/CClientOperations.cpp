// CClient's requests to the device library: Qt values in, the library's plain values
// out, the library's result back.
#include "CClient.h"

#include "ClientTexts.h"
#include "DayClock.h"
#include "DeviceLookup.h"
#include "ProgramValues.h"
#include "Settings.h"

#include <QFile>

#include <cstring>

namespace {

// Packs a date into the decimal form the record queries take: 7 March 2024 becomes 20240000 + 300
// + 7 = 20240307.
int dateNumber(const QDate& day)
{
    return day.year() * 10000 + day.month() * 100 + day.day();
}

} // namespace

// ---- Live view and windows ------------------------------------------------------------

int CClient::startPreview(int window, int stream, int all)
{
    // Window -1 stands for the whole grid. The all argument is passed on in that case and ignored
    // for a single window.
    if (window == -1)
        return Telvo_Client_StartPreviewAll(all, stream);
    return Telvo_Client_StartPreview(window, stream);
}

int CClient::stopPreview(int window)
{
    // A negative window is answered with 0 without a call, so -1 does not mean the whole grid here
    // as it does in startPreview.
    if (window < 0)
        return 0;
    return Telvo_Client_StopPreview(window);
}

int CClient::captureWindowPicture(int window, int kind)
{
    // This returns the library's answer to the request. The path of a written picture comes with
    // the CaptureWritten event, which dispatchCapture handles.
    return Telvo_Client_CapturePicture(window, 0, 0, kind);
}

bool CClient::setSoundOpen(int window, bool open)
{
    if (window < 0)
        return false;
    // Holds the state after the call, not the success. Opening needs a positive answer to count as
    // open; closing with an answer below 1 means the sound is still open. A failed close thus
    // stores true and returns false, because the state is not the one asked for.
    bool flag = false;
    if (open)
        flag = Telvo_Client_OpenSound(window) > 0;
    else
        flag = Telvo_Client_CloseSound(window) < 1;
    // A window beyond the grid still gets its request but has no flag to update.
    if (window < kGridWindows)
        m_soundFlags[size_t(window)].store(flag);
    return flag == open;
}

int CClient::setSoundVolume(int window, int volume)
{
    // Window -1 sets the volume of the whole grid one by one. Another number outside the grid
    // makes no call, and the answer is 1 in that case too.
    if (window == -1) {
        for (int i = 0; i < kGridWindows; ++i)
            Telvo_Client_SetSoundVolume(i, volume, 1);
    } else if (window >= 0 && window < kGridWindows) {
        Telvo_Client_SetSoundVolume(window, volume, 1);
    }
    return 1;
}

int CClient::setTalk(int window, bool start)
{
    return start ? Telvo_Client_StartTalk(window) : Telvo_Client_StopTalk(window);
}

int CClient::setDisplayRegion(int window, int left, int top, int right, int bottom, int enable)
{
    return Telvo_Client_SetDisplayRegion(window, left, top, right, bottom, enable);
}

int CClient::changeDeviceByWnd(int windowA, int windowB)
{
    Telvo_Client_ChangedDeviceByWnd(windowA, windowB);
    return 0;
}

int CClient::setWndProportionType(int window, int type)
{
    Telvo_Client_SetWndProportionType(window, type);
    return 1;
}

int CClient::setWndPosInfo(int window, int v0, int v1, int v2, int v3, int v4)
{
    Telvo_WndPosInfo record;
    // The record has a window field of its own, filled from v0, while the window argument goes to
    // the library separately. The two may differ, so do not merge them.
    record.window = v0;
    record.reserved4 = v1;
    record.x = v2;
    record.y = v3;
    record.lock = v4;
    return Telvo_Client_SetWndPosInfo(window, record);
}

int CClient::recordPlan(int channel, bool enable)
{
    // Starting values for a channel whose plan the library does not fill in: mode 1 over the whole
    // day, from second 0 to the last one. A stored plan overwrites them in the next call.
    Telvo_RecordPlan plan;
    std::memset(&plan, 0, sizeof plan);
    plan.mode = 1;
    plan.startSecond = 0;
    plan.endSecond = dayclock::kLastSecond;
    Telvo_Client_GetRecordPlan(channel, &plan);
    // Set after the plan has been read, because the read could otherwise put the old values back.
    // The rest of the stored plan, such as its times, goes back unchanged.
    plan.channel = channel;
    plan.enable = enable ? 1 : 0;
    // The library's answer, so that a refused plan is not reported as switched.
    return Telvo_Client_SetRecordPlan(&plan);
}

bool CClient::recordSettings()
{
    // The defaults matter only as a filled structure for the library; the answer depends on
    // pathCount, which stays 0 if nothing is read. True means that at least one recording path is
    // set.
    Telvo_RecordSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.reserveMB = 5000;
    settings.packMinutes = 10;
    Telvo_Client_GetRecordSettings(&settings);
    return settings.pathCount > 0;
}

// Emits the tip with kind 0 as an ending and the present time. Unlike dispatchAlarm it asks for no
// settings, writes no log entry and plays no sound.
int CClient::raiseAlarmTip(int channel)
{
    emit alarmTip(channel, 0, false, QDateTime::currentDateTime());
    return 1;
}

// ---- Devices ----------------------------------------------------------------------------

int CClient::editDevice(const QString& key, const QString& user, const QString& password,
                        const QString& name)
{
    // The library hands out no device password: a null one means "keep it", an empty
    // one sets an empty password.
    const QByteArray pass = password.toUtf8();
    // The temporary byte arrays live until the end of this statement, so their pointers hold for
    // the call and no longer. The password pointer is null only for a null QString; for an empty
    // one it points at an empty text.
    return Telvo_Client_EditDeviceByID(key.toUtf8().constData(), user.toUtf8().constData(),
                                       password.isNull() ? nullptr : pass.constData(),
                                       name.toUtf8().constData(), 0);
}

int CClient::removeDevice(const QString& key, int value)
{
    return Telvo_Client_RemoveDeviceByID(key.toUtf8().constData(), value);
}

int CClient::setDeviceTime(int window, qint64 time)
{
    // The device is looked up from the window at the time of the call, so the request goes to
    // whatever device the window shows now.
    return Telvo_Client_SetDeviceTime(Telvo_Client_GetDeviceIDByWnd(window), time);
}

int CClient::deviceCount() const
{
    return devicelookup::deviceCount();
}

int CClient::upgradeDevice(int window, const QString& file)
{
    // The path is encoded the way Qt encodes file names for the system, not as fixed UTF-8 like
    // the names elsewhere in these requests.
    return Telvo_Client_SetDeviceUpGrade(window, Telvo_Client_GetDeviceIDByWnd(window),
                                         QFile::encodeName(file).constData());
}

int CClient::setDevicePosInMap(int window, int x, int y)
{
    Telvo_DeviceMapPosition position;
    position.window = window;
    position.x = x;
    position.y = y;
    return Telvo_Client_SetDevicePosInMap(position);
}

int CClient::queryDeviceLog(long device, int reserved, int type, const QDateTime& from,
                            const QDateTime& to, int mode)
{
    // Both times go out as whole seconds since 1970 in UTC. What the library finds comes back
    // through the DeviceLog event, with deviceLogInfoSearch for an entry and
    // deviceLogInfoSearchState for the state.
    return Telvo_Client_QueryDeviceLogInfo(device, reserved, type, from.toSecsSinceEpoch(),
                                           to.toSecsSinceEpoch(), mode);
}

void CClient::loadStartupData()
{
    // The order counts: the two switches are set before the library reads its data, and the device
    // model is filled last, from what has been read. A setting that is not stored counts as off.
    Telvo_Client_SetAutoModifyIP(
        readUserSetting(QStringLiteral("Local/AutoModifyIP"), false).toBool() ? 1 : 0);
    Telvo_Client_SetWndStatus(
        readUserSetting(QStringLiteral("Local/wndStatus"), false).toBool() ? 1 : 0);
    Telvo_Client_ReadAllData(loadWndNum(), lowConfigMode() ? 1 : 0);
    Telvo_Client_SetDeviceResiveTimeEnable(deviceTimeRevise());
    fillDeviceModelFromStore();
}

int CClient::devGetConfig(int window, kova::wire::ConfigType type, char* buffer)
{
    return Telvo_Client_DevGetConfig(window, kova::wire::code(type), buffer, 4);
}

// ---- Client users -------------------------------------------------------------------------

int CClient::userLogin(const QString& name, const QString& password, int mode)
{
    return Telvo_Client_UserLogin(name.toUtf8().constData(), password.toUtf8().constData(), mode);
}

int CClient::addUser(const QString& name, const QString& password, int rights)
{
    const int result =
        Telvo_Client_AddUser(name.toUtf8().constData(), password.toUtf8().constData(), rights);
    // A positive result is the new user's id. The record is put together here and announced with
    // the same signal listUsers uses, so a receiver can add the user without reading the list
    // again.
    if (result > 0) {
        Telvo_UserInfo user;
        std::memset(&user, 0, sizeof user);
        user.userId = result;
        copyTextField(user.userName, int(sizeof user.userName), name);
        // The password stays with the library: records never carry it.
        user.userKind = 1;
        user.rightMask = rights;
        emit userAdded(user);
    }
    return result;
}

int CClient::editUser(const QString& name, const QString& newName, const QString& password,
                      int rights)
{
    // A null password keeps the present one (the rights page has none to pass).
    const QByteArray pass = password.toUtf8();
    // As in editDevice, a null QString and an empty one differ: null passes no password at all,
    // empty passes an empty text.
    return Telvo_Client_EditUser(name.toUtf8().constData(), newName.toUtf8().constData(),
                                 password.isNull() ? nullptr : pass.constData(), rights);
}

int CClient::removeUser(const QString& name)
{
    return Telvo_Client_RemoveUser(name.toUtf8().constData());
}

int CClient::userInfoByName(const QString& name, Telvo_UserInfo& record)
{
    // The library's answer: an unknown name must not read as found, with the record
    // left as it was.
    return Telvo_Client_GetUserInfoByName(name.toUtf8().constData(), &record);
}

int CClient::listUsers()
{
    // Goes through the users with the library's first and next calls and emits a signal for each.
    // The answer is 1 if at least one was read and 0 if there was none; it is not the number of
    // users.
    Telvo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    int read = 0;
    for (int more = Telvo_Client_GetFirstUser(&user); more > 0;
         more = Telvo_Client_GetNextUser(&user)) {
        emit userAdded(user);
        ++read;
        // Cleared before the next read, so that a field the library leaves alone does not carry
        // over from the previous user.
        std::memset(&user, 0, sizeof user);
    }
    return read > 0 ? 1 : 0;
}

QString CClient::loginedUser()
{
    // Zeroed so that the name reads as an empty text when the library fills in nothing.
    Telvo_UserInfo user;
    std::memset(&user, 0, sizeof user);
    Telvo_Client_GetLoginedUser(&user);
    return libraryText(user.userName, int(sizeof user.userName));
}

int CClient::addDeviceToUser(const QString& name, int device)
{
    return Telvo_Client_AddDeviceToUser(name.toUtf8().constData(), device);
}

int CClient::removeDeviceFromUser(const QString& name, int device)
{
    return Telvo_Client_RemoveDeviceFromUser(name.toUtf8().constData(), device);
}

// ---- Playback, records and pictures --------------------------------------------------------

int CClient::countRecordByDate(const QDate& day)
{
    return Telvo_Client_CountRecordByDate(dateNumber(day));
}

int CClient::queryRecordByDate(int channel, const QDate& day)
{
    // The library sets this pointer to an array of its own. Nothing is released here, and the
    // matching records are handed to the signal before the method returns.
    const Telvo_RecordInfo* records = nullptr;
    const int count = Telvo_Client_QureyRecordByDate(dateNumber(day), &records);
    if (count > 0 && records) {
        for (int i = 0; i < count; ++i) {
            if (records[i].channel == channel)
                emit sig_queryRecordResult(records[i]);
        }
    }
    // Counts the day's records on every channel, not the signals sent: with five records, two of
    // them on this channel, two signals go out and 5 is returned.
    return count;
}

int CClient::queryRecordList(const QDate& day, QList<RecordSpan>& list)
{
    const Telvo_RecordInfo* records = nullptr;
    const int count = Telvo_Client_QureyRecordByDate(dateNumber(day), &records);
    if (count <= 0 || !records)
        return count;
    // clockSpans relates a record's begin and end to this day and may return several parts, so the
    // list can grow by a number other than the count returned. Spans are appended; what the list
    // held before stays.
    for (int i = 0; i < count; ++i) {
        for (const dayclock::ClockSpan& part :
             dayclock::clockSpans(records[i].begin, records[i].end, day)) {
            RecordSpan span;
            span.channel = records[i].channel;
            span.start = part.start;
            span.end = part.end;
            list.append(span);
        }
    }
    return count;
}

int CClient::playbackByTime(int channel, const QDateTime& from, const QDateTime& to, int window,
                            int mode)
{
    // The client itself goes along as the user value, which is how onPlaybackPos finds its way
    // back. The library takes the window before the channel, the reverse of this method's order.
    return Telvo_Client_PlaybackByTime(window, channel, from.toSecsSinceEpoch(),
                                       to.toSecsSinceEpoch(), &CClient::onPlaybackPos, this, mode);
}

int CClient::playbackDayFromTime(int channel, const QDateTime& from, int window, int mode)
{
    // Plays to the end of the day on which from lies, whatever its time: a start at 22:15 ends at
    // that same day's last second.
    const QDateTime to = QDateTime::fromSecsSinceEpoch(dayclock::dayEnd(from.date()));
    return playbackByTime(channel, from, to, window, mode);
}

int CClient::convertRecordToAvi(int channel, const QString& from, const QString& to, int flag)
{
    return Telvo_Client_ChangedRecordFormatFromH264ToAVI(channel, from.toUtf8().constData(),
                                                         to.toUtf8().constData(), flag);
}

int CClient::cancelRecordConvert(int channel, const QString& file)
{
    return Telvo_Client_CancelChangdRecordFormat(channel, file.toUtf8().constData());
}

int CClient::saveCapturedPicture(long device, int channel, const QString& path, int kind)
{
    // The library wants the channel before the device. dispatchCapture calls this from the
    // library's thread, so it must not touch widgets.
    return Telvo_Client_SaveCatchImagePicInfo(channel, device, path.toUtf8().constData(), kind);
}

int CClient::queryLocalPictures(int channel, const QDate& day, QVector<Telvo_PictureInfo>& pictures,
                                bool wholeMonth, int type)
{
    QDate first = day;
    QDate last = day;
    // The given day only picks the month: 15 February 2024 gives the range from 1 to 29 February.
    if (wholeMonth) {
        first = QDate(day.year(), day.month(), 1);
        last = QDate(day.year(), day.month(), day.daysInMonth());
    }
    const qint64 from = dayclock::dayStart(first);
    const qint64 to = dayclock::dayEnd(last);
    // Cleared before the first query, so a count of 0 or an error leaves the caller with an empty
    // list and not with old pictures.
    pictures.clear();
    // The same two steps as readEntries: first the number without a buffer, then the records. Zero
    // or a negative answer is returned as it came.
    const int count = Telvo_Client_QueryLocalPicInfoByKey(channel, from, to, nullptr, 0, type);
    if (count <= 0)
        return count;
    pictures.resize(count);
    std::memset(pictures.data(), 0, sizeof(Telvo_PictureInfo) * size_t(count));
    const int again =
        Telvo_Client_QueryLocalPicInfoByKey(channel, from, to, pictures.data(), count, type);
    // Pictures stored or deleted between the two calls: keep what was filled.
    pictures.resize(qBound(0, again, count));
    // The number actually kept, which can be lower than the first count; readDay returns the first
    // count instead.
    return pictures.size();
}

int CClient::deleteImagePictures(const QStringList& paths)
{
    // The byte arrays own the texts and the second list holds only pointers into them. Texts must
    // therefore be complete before the first pointer is taken, and stay unchanged until the
    // library call has returned.
    QVector<QByteArray> texts;
    texts.reserve(paths.size());
    for (const QString& path : paths)
        texts.append(path.toUtf8());
    QVector<const char*> list;
    list.reserve(texts.size());
    for (const QByteArray& text : texts)
        list.append(text.constData());
    return Telvo_Client_DeleteImagePicture(list.constData(), list.size());
}

int CClient::onSetAlarmSetting(int channel, AlarmSettings settings)
{
    // The settings came in by value, so the library gets the address of this method's own copy and
    // cannot alter the caller's. dispatchAlarm asks the library again at each alarm, so no cached
    // settings need refreshing here.
    return Telvo_Client_SetAlarmSettings(channel, &settings);
}
