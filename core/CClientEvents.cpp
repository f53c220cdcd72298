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

#include <QCoreApplication>
#include <QDateTime>

#include <cstring>

namespace {

// The longest text an event may carry in a data pointer (paths and upgrade texts).
constexpr int kMaxEventTextBytes = 4096;

QString eventText(const void* data)
{
    return libraryText(static_cast<const char*>(data), kMaxEventTextBytes);
}

QString eventAscii(const void* data)
{
    if (!data)
        return QString();
    const char* text = static_cast<const char*>(data);
    return QString::fromLatin1(text, int(qstrnlen(text, kMaxEventTextBytes)));
}

QByteArray eventBytes(const void* data, qint64 size)
{
    if (!data || size <= 0 || size > (qint64(1) << 30))
        return QByteArray();
    return QByteArray(static_cast<const char*>(data), int(size));
}

int pointerInt(const void* data)
{
    return int(reinterpret_cast<intptr_t>(data));
}

} // namespace

void CClient::onLibraryEvent(int type, int subtype, long device, int window, int value, void* data,
                             intptr_t data2, int extra, void* user)
{
    if (auto* client = static_cast<CClient*>(user))
        client->dispatchEvent(type, subtype, device, window, value, data, data2, extra);
}

void CClient::onPlaybackPos(long first, long second, void* user)
{
    if (auto* client = static_cast<CClient*>(user))
        emit client->playbackTimePos(first, second);
}

void CClient::dispatchEvent(int type, int subtype, long device, int window, int value, void* data,
                            intptr_t data2, int extra)
{
    switch (type) {
    case TELVO_EVENT_LAN_SEARCH: {
        if (!data)
            return;
        Telvo_LanDeviceInfo record;
        std::memcpy(&record, data, sizeof record);
        emit sig_onSearchDeviceInfo(record, eventAscii(reinterpret_cast<const void*>(data2)));
        return;
    }
    case TELVO_EVENT_DEVICE:
        switch (subtype) {
        case TELVO_DEVICE_LIST_CHANGED:
            emit updateDevices();
            return;
        case TELVO_DEVICE_CHANGED:
            emit updateDevice(device);
            return;
        case TELVO_DEVICE_REMOVED:
            emit updateRemoveDeviceResult(device, window, value != 0);
            return;
        case TELVO_DEVICE_ALL_REMOVED:
            emit updateRemoveAllDeviceResult(value != 0);
            return;
        case TELVO_DEVICE_STATE:
            emit updateDeviceStatus(device, window, value, eventText(data), extra);
            return;
        case TELVO_DEVICE_TALK_STARTED:
            emit updateTalkResult(device, window, 0, value);
            return;
        case TELVO_DEVICE_TALK_STOPPED:
            emit updateTalkResult(device, window, 1, value);
            return;
        case TELVO_DEVICE_REBOOTED:
            // The answer's result, not the device's window.
            emit updateRebootDeviceResult(device, value);
            return;
        case TELVO_DEVICE_WINDOWS_EXCHANGED:
            emit updateChangedDevicesByWndStatus(int(device), window, value);
            return;
        case TELVO_DEVICE_ADDRESS_PROPOSAL:
            storeAddressProposal(device, value, data);
            emit updateGetAutoGetAddressInfo(device, value);
            return;
        case TELVO_DEVICE_ADDRESS_CHANGED:
            emit updateModifyDeviceIPResult(device, value);
            emit updateModifyDeviceIPResultOnTableView(device, value);
            return;
        case TELVO_DEVICE_TALK_AFTER_EXCHANGE:
            emit updateTalkStatusByChangedDevice(value, window);
            return;
        default:
            return;
        }
    case TELVO_EVENT_WINDOW:
        switch (subtype) {
        case TELVO_WINDOW_PREVIEW_STARTED:
            writeLocalLog(device, window, extra == 0 ? 201 : 202, value == 0 ? 1 : 0, QString(),
                          QString(), -1);
            return;
        case TELVO_WINDOW_VIDEO_STOPPED:
            emit closeVideo(value);
            return;
        case TELVO_WINDOW_PTZ_ANSWERED:
            if (value == 28 || value == 29)
                emit updatePtzStatus(device, value, window);
            return;
        case TELVO_WINDOW_CAPTURE_WRITTEN:
            dispatchCapture(device, window, value, static_cast<const char*>(data), extra);
            return;
        case TELVO_WINDOW_PICTURE_SIZE:
            emit resolutionChanged(int(device), window, value);
            return;
        case TELVO_WINDOW_EXCHANGED_STATE:
            emit updateDeviceStatusByChangedWnd(int(device), window, value);
            return;
        case TELVO_WINDOW_PLAYBACK_STATE:
            emit updatePlayBackStatue(value);
            return;
        case TELVO_WINDOW_SOUND_CLOSED: {
            if (value != 0)
                return;
            const bool open = data != nullptr;
            raiseAlarmTip(window);
            if (window >= 0 && window < kGridWindows)
                m_soundFlags[size_t(window)].store(open);
            emit updateAudioStatus(window, open);
            UpdateWndMessage(window, extra != 0);
            return;
        }
        case TELVO_WINDOW_CONVERSION_PROGRESS:
            emit sig_updateConverFilePos(value, eventText(data),
                                         eventText(reinterpret_cast<const void*>(data2)));
            return;
        case TELVO_WINDOW_ROUND_ROBIN:
            emit updateDeviceStatusUnderRoundRobin(device, window, extra, QString(),
                                                   pointerInt(data));
            return;
        case TELVO_WINDOW_RECORDING:
            if (value >= 0 && value < kGridWindows)
                m_recordFlags[size_t(value)].store(extra != 0);
            emit updateRecordState(device, window, value, extra);
            return;
        case TELVO_WINDOW_PLAYBACK_END:
            emit playbackFileEnd(device, window, value);
            return;
        case TELVO_WINDOW_PLAYBACK_FAILED:
            emit playbackFailed(device, window, extra);
            return;
        default:
            return;
        }
    case TELVO_EVENT_CONFIG:
        switch (subtype) {
        case TELVO_CONFIG_TIME_SET:
            emit deviceUpgradeSysTime(extra);
            return;
        case TELVO_CONFIG_UPGRADE:
            // Stage and result code are integers in the pointer slots.
            emit deviceUpgradeDate(device, window, value, pointerInt(data), int(data2), extra);
            return;
        case TELVO_CONFIG_RECORD: {
            // A failed request carries no record: the receiver still gets its answer.
            const QByteArray record = eventBytes(data, qint64(data2));
            if (value == 64)
                emit deviceConfigUpdatedbyStream(device, window, 64, record, record.size(), extra);
            else
                emit deviceConfigUpdated(device, window, value, record, record.size(), extra);
            return;
        }
        case TELVO_CONFIG_BIT_RATES: {
            const QByteArray values = eventBytes(data, kBitRateListBytes);
            if (value == 64)
                emit getQualifiedRatebyStream(device, window, extra, values);
            else
                emit getQualifiedRate(device, window, extra, values);
            return;
        }
        case TELVO_CONFIG_SAVED:
            if (value == 64)
                emit deviceConfigSavedByStream(device, window, 64, pointerInt(data));
            else
                emit deviceConfigSaved(device, window, value, pointerInt(data));
            return;
        case TELVO_CONFIG_BIT_RATE_VALUES: {
            const QByteArray values = eventBytes(data, kBitRateListBytes);
            if (window == 65 || window == 66)
                emit deviceConfigGetEncodeBitRateValueByStream(device, window, value, values,
                                                               extra);
            else
                emit deviceConfigGetEncodeBitRateValue(device, window, value, values, extra);
            return;
        }
        case TELVO_CONFIG_DEVICE_LOG:
            if (value > 0) {
                if (!data)
                    return;
                Telvo_LogInfo entry;
                std::memcpy(&entry, data, sizeof entry);
                emit deviceLogInfoSearch(value, entry);
            } else {
                emit deviceLogInfoSearchState(value);
            }
            return;
        case TELVO_CONFIG_DEVICE_LOG_PAGES:
            emit emitgetBtnState(device, window, value);
            return;
        case TELVO_CONFIG_REQUEST_FAILED:
            emit saveConfigErrorValue(device, value, extra, window, int(data2));
            return;
        default:
            return;
        }
    case TELVO_EVENT_MESSAGE:
        if (subtype == TELVO_MESSAGE_TEXT && data) {
            // Shown to the operator and kept in the program's log (a recording that
            // stopped, a folder refused).
            const QString text = eventText(data);
            qCWarning(lcClient).noquote() << "Library:" << text;
            OperatorNotice::post(text);
        }
        return;
    case TELVO_EVENT_ALARM:
        dispatchAlarm(subtype, int(device), value, data == nullptr);
        return;
    case TELVO_EVENT_PICTURES:
        if (subtype == TELVO_PICTURES_DELETED)
            emit updateDeletePicResult(value);
        return;
    default:
        return;
    }
}

void CClient::dispatchCapture(long device, int window, int value, const char* path, int kind)
{
    // A picture that could not be written comes back as TELVO_ERR_FAILED (0).
    if (value <= 0) {
        OperatorNotice::post(tr("Capture Failed!"));
        return;
    }
    const QString picture = eventText(path);
    switch (kind) {
    case 0:
        emit capturePicture(device, 0, window, picture);
        return;
    case 1:
        emit capturePictureByDeviceConfig(device, window, value, picture);
        return;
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
    if (!isAlarmKind(kind))
        return;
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

    const QDateTime when = QDateTime::fromSecsSinceEpoch(qint64(time));
    emit alarmTip(channel, kind, begins, when);
    if (Telvo_Client_isRecording(channel) > 0)
        writeAlarmLog(channel, kind, begins, when);
    if (!begins)
        return;
    if (entry.playSound) {
        QString path =
            programDir() + QStringLiteral("/sound/%1/%2").arg(g_language, alarmSoundFile(kind));
        const QString own = libraryText(entry.soundFile, int(sizeof entry.soundFile));
        if (!own.isEmpty())
            path = own;
        emit playSound(path);
    }
    if (entry.maximize)
        emit maximazeWindow(channel);
}
