#pragma once

#include "ConfigTypeMeta.h"
#include "LanHitQueue.h"
#include "telvo/TelvoClient.h"
#include "telvo/TelvoLogCodes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>

class DeviceListModels;
class QStandardItemModel;

// The local alarm reactions of one channel, as the library stores them.
using AlarmSettings = Telvo_AlarmSettings;

// One span of the time line: a record file or an alarm mark, in seconds of the day.
struct RecordSpan
{
    int channel = 0;
    qint64 start = 0;
    qint64 end = 0;
};

Q_DECLARE_METATYPE(Telvo_RecordInfo)
Q_DECLARE_METATYPE(Telvo_LogInfo)
Q_DECLARE_METATYPE(Telvo_AlarmSettings)
Q_DECLARE_METATYPE(Telvo_LanDeviceInfo)
Q_DECLARE_METATYPE(Telvo_UserInfo)

// The client facade: the one process-wide object that starts the device library with
// its event callback and ends it.
//
// It owns the two item models of the device manager (LAN search results and the
// client's devices, kept by DeviceListModels) and decides when their rows change, keeps
// the per-window state the library does not keep, wraps the library's operations that
// several windows share or that change that state, and is the only path by which
// library events reach the rest of the program: every event becomes one of the signals
// below.
//
// It is not the only caller of the library: the device questions every window asks
// (the device of a window, a device's record, the number of devices, the user's rights)
// are in DeviceLookup.h and RightsGate.h, and the windows of mainframe/, deviceconfig/,
// devicelist/, localsettings/, playback/, ptz/ and tools/ make the calls that are their
// own work, such as a page's configuration request or the playback controls.
// docs/architecture.md lists them; tests/boundaries/LibraryCalls.cmake keeps every
// other folder off the library.
//
// Threads: the object and both models belong to the GUI thread. The event callback runs
// on a library thread and only emits signals there (besides the atomic record and sound
// flags and log writes); signals that change the models come back into this object's
// own slots, queued to the GUI thread. Records travel as values or QByteArray copies
// that the receiver owns: nothing points into a library buffer after the callback
// returned.
class CClient : public QObject
{
    Q_OBJECT
public:
    // Windows of the grid that carry per-window state (record, sound, tour buttons).
    static constexpr int kGridWindows = 36;
    // Bytes of the PTZ tours tab's button state per window: Clear, Add, Delete, Start, Stop.
    static constexpr int kTourButtons = 5;
    // Size of the bit-rate lists of events 3/3 and 3/5: seven ints.
    static constexpr int kBitRateListBytes = 7 * 4;
    // Roles of the model items besides the display text.
    static constexpr int kRoleData1 = Qt::UserRole + 1; // 33
    static constexpr int kRoleData2 = Qt::UserRole + 2; // 34
    // Column numbers of the two models.
    enum LanColumn { LanNo = 0, LanName, LanCloudId, LanAddress, LanNetwork, LanColumnCount };
    enum DeviceColumn {
        DevChannel = 0,
        DevName,
        DevCloudId,
        DevAddress,
        DevStatus,
        DevColumnCount
    };

    // The single client, created (and the library started) on the first call, which
    // must come from the GUI thread.
    static CClient* Instance();
    // Deletes the client (ending the library) if it exists; harmless when it does not.
    static void Uninstance();
    // Whether the library started with the client. When it did not, nothing it keeps
    // can be used: the store file (or data folder) that would not open is named.
    bool libraryStarted() const { return m_libraryStarted; }
    QString libraryUnopenedPath() const;

    // The library's event callback (registered with Telvo_Client_Init) and the position
    // callback of a time playback. Both run on library threads; `user` is the client.
    static void onLibraryEvent(int type, int subtype, long device, int window, int value,
                               void* data, intptr_t data2, int extra, void* user);
    static void onPlaybackPos(long first, long second, void* user);

    QStandardItemModel* lanModel() const;
    QStandardItemModel* deviceModel() const;

    // ---- Per-window state (grid windows 0..35; other windows read as unset) ----
    bool wndFlag(int window) const; // recording on the PC
    bool soundFlag(int window) const;
    // Five bytes out; an unset window first becomes 1, 1, 1, 1, 0.
    void getWndTourState(int window, unsigned char* state);
    int setWndTourState(int window, const unsigned char* state);
    bool hasDevices() const { return m_hasDevices; }

    // ---- Texts ----
    // The result table: 0 ("failed") has no text of its own there.
    static QString errorText(int code);
    // What a window shows of a request's result: the table's text, and "Failed" for 0.
    static QString resultText(int code);
    // Shows "No Power -- <right>" (or "Power -- ...") as a fading message.
    static void rightName(int right, bool held);
    // Window status text of grid window 0..35 from its device's record; clearNext also
    // empties the next window's text.
    void UpdateWndMessage(int window, bool clearNext);

    // ---- Operation log ----
    // Callable from any thread.
    void writeLocalLog(long device, int window, telvo::LogCode code, int result,
                       const QString& a = QString(), const QString& b = QString(), int flag = -1);
    static QString localLogText(long device, int window, telvo::LogCode code, int flag, int result,
                                const QString& a, const QString& b, const QString& deviceAddress);
    // The alarm entry of a recording channel (text "Motion Detect Happening" etc.).
    void writeAlarmLog(int channel, int kind, bool begins, const QDateTime& when);
    // The day's entries (00:00:00 to 23:59:59 local time), oldest first. Both replace
    // the list's contents and return the library's count (0 or less: none).
    int queryLocalLog(const QDate& day, QList<Telvo_LogInfo>& list);
    int backupLocalLog(const QDate& day, QList<Telvo_LogInfo>& list);

    // ---- Device list and LAN search ----
    // Empties the LAN list and starts a search; returns the library's count. Called off
    // the GUI thread (the schedule thread), the search is handed to the GUI thread and
    // 0 is returned.
    Q_INVOKABLE int searchLanDevices(int timeoutMs);
    // From any thread: runs searchLanDevices on the GUI thread.
    void requestLanSearch(int timeoutMs);
    void testDevicesNetwork();
    int addLanDevices(int row);
    int removeDeviceRow(int row);
    void removeAllDevices();
    // The result of the last removal: what the library returned when it refused the
    // request at once, else what its answer reported (1 removed, 0 failed). Valid
    // when updateDeviceManagerBtnEnabled is emitted.
    int lastRemovalResult() const { return m_lastRemovalResult; }
    // Telvo_Client_GetDeviceList: the number of devices (= play windows in use).
    int deviceCount() const;
    // The address a device proposed in its last automatic-address answer (event
    // 1/13), copied when the answer arrived; false when it sent none.
    bool autoAddressProposal(long device, Telvo_LanDeviceInfo* out) const;

    // ---- Live view and windows ----
    int startPreview(int window, int stream, int all);
    int stopPreview(int window);
    int captureWindowPicture(int window, int kind);
    bool setSoundOpen(int window, bool open);
    int setSoundVolume(int window, int volume);
    int setTalk(int window, bool start);
    int setDisplayRegion(int window, int left, int top, int right, int bottom, int enable);
    int changeDeviceByWnd(int windowA, int windowB);
    int setWndProportionType(int window, int type);
    int setWndPosInfo(int window, int v0, int v1, int v2, int v3, int v4);
    int recordPlan(int channel, bool enable);
    bool recordSettings();
    int raiseAlarmTip(int channel);

    // ---- Devices ----
    // A device added (result above 0) takes over its LAN row (lanRowOfDevice): the row
    // leaves the LAN list and gives the new row its address.
    int addDevice(const QString& key, const QString& user, const QString& password, int value,
                  const QString& serial);
    // The LAN row of a device: the row of its key, else, for a cloud ID (a key without
    // a MAC address), the row of its serial number (case ignored); -1 when none.
    int lanRowOfDevice(const QString& key) const;
    // A null password keeps the device's; an empty one sets an empty password.
    int editDevice(const QString& key, const QString& user, const QString& password,
                   const QString& name);
    int removeDevice(const QString& key, int value = -1);
    // time: seconds since 1970, or TELVO_DEVICE_TIME_NOW for the PC's present time.
    int setDeviceTime(int window, qint64 time);
    int upgradeDevice(int window, const QString& file);
    int setDevicePosInMap(int window, int x, int y);
    int queryDeviceLog(long device, int reserved, int type, const QDateTime& from,
                       const QDateTime& to, int mode);
    void loadStartupData();
    // Telvo_Client_DevGetConfig with its size argument 4 (buffer of at least 4 bytes).
    int devGetConfig(int window, kova::wire::ConfigType type, char* buffer);

    // ---- Client users ----
    int userLogin(const QString& name, const QString& password, int mode);
    int addUser(const QString& name, const QString& password, int rights);
    int editUser(const QString& name, const QString& newName, const QString& password, int rights);
    int removeUser(const QString& name);
    // The library's result: 1 found (record filled), below 1 not found.
    int userInfoByName(const QString& name, Telvo_UserInfo& record);
    int listUsers();
    QString loginedUser();
    int addDeviceToUser(const QString& name, int device);
    int removeDeviceFromUser(const QString& name, int device);

    // ---- Playback, records and pictures ----
    int countRecordByDate(const QDate& day);
    int queryRecordByDate(int channel, const QDate& day);
    int queryRecordList(const QDate& day, QList<RecordSpan>& list);
    void queryLocalLogList(int channel, int key, const QDate& day, QList<RecordSpan>& list);
    int playbackByTime(int channel, const QDateTime& from, const QDateTime& to, int window,
                       int mode);
    int playbackDayFromTime(int channel, const QDateTime& from, int window, int mode);
    int convertRecordToAvi(int channel, const QString& from, const QString& to, int flag);
    int cancelRecordConvert(int channel, const QString& file);
    int saveCapturedPicture(long device, int channel, const QString& path, int kind);
    // Pictures of the store taken on the day (or in its whole month) from 00:00:00 to
    // 23:59:59 local time; channel 0 all, type 0 all, 1 live, 2 playback. Replaces the
    // list's contents; returns the number found (0 or less: none).
    int queryLocalPictures(int channel, const QDate& day, QVector<Telvo_PictureInfo>& pictures,
                           bool wholeMonth, int type);
    // Asks the library to delete these pictures of the store, records and files; the
    // library keeps its own copy of the paths. The answer comes as
    // updateDeletePicResult; a result of 0 or less means the library refused at once
    // and no answer will come.
    int deleteImagePictures(const QStringList& paths);

signals:
    void updateDevices();                                                             // 1
    void updateDevice(long device);                                                   // 2
    void updateDeviceStatus(long device, int window, int state, QString text, int n); // 3
    void updateChannelStatus(int window, QString text);                               // 4
    void alarmTip(int channel, int kind, bool begins, QDateTime when);                // 5
    void playSound(QString path);                                                     // 6
    void maximazeWindow(int channel);                                                 // 7
    void responseGetConfig(int channel, kova::wire::ConfigType type, QByteArray record,
                           int size);                                              // 8
    void responseSetConfig(int channel, kova::wire::ConfigType type, int result);  // 9
    void resolutionChanged(int window, int width, int height);                     // 10
    void closeVideo(int window);                                                   // 11
    void updatePtzStatus(long device, int command, int window);                    // 12
    void updateDeviceStatusByChangedWnd(int windowA, int windowB, int state);      // 13
    void updatePlayBackStatue(int state);                                          // 14
    void capturePicture(long device, int zero, int window, QString path);          // 15
    void imageCapturePicture(long device, int window, int result, QString path);   // 16
    void getQualifiedRate(long device, int window, int stream, QByteArray values); // 17
    void deviceConfigUpdated(long device, int window, kova::wire::ConfigType type,
                             QByteArray record, int size, int extra); // 18
    void deviceUpgradeDate(long device, int window, int value, int stage, int code,
                           long extra);                                                       // 19
    void deviceUpgradeSysTime(long result);                                                   // 20
    void deviceConfigSaved(long device, int window, kova::wire::ConfigType type, int result); // 21
    void deviceConfigGetEncodeBitRateValue(long device, int window, int stream, QByteArray values,
                                           int wanted);                                   // 22
    void capturePictureByDeviceConfig(long device, int window, int result, QString path); // 23
    void deviceLogInfoSearch(int count, Telvo_LogInfo entry);                             // 24
    void deviceLogInfoSearchState(int count);                                             // 25
    void emitgetBtnState(long device, int window, int value);                             // 26
    void updateAudioStatus(int window, bool open);                                        // 27
    void deviceConfigUpdatedbyStream(long device, int window, kova::wire::ConfigType type,
                                     QByteArray record, int size, int extra);              // 28
    void getQualifiedRatebyStream(long device, int window, int stream, QByteArray values); // 29
    void deviceConfigGetEncodeBitRateValueByStream(long device, int window, int stream,
                                                   QByteArray values, int wanted); // 30
    void deviceConfigSavedByStream(long device, int window, kova::wire::ConfigType type,
                                   int result); // 31
    void userAdded(Telvo_UserInfo user);        // 32
    void updateUserInfo(Telvo_UserInfo user);   // 33
    void updateDeviceStatusUnderRoundRobin(long device, int channel, int state, QString text,
                                           int window);                         // 34
    void updateRecordState(long device, int window, int value, int extra);      // 35
    void updateDeviceStateForUpgradeDlg(int row, int state);                    // 36
    void updateRemoveDeviceResult(long device, int window, bool ok);            // 37
    void updateRemoveAllDeviceResult(bool ok);                                  // 38
    void updateDeviceManagerBtnEnabled(bool enabled, bool removed);             // 39
    void updateChangedDevicesByWndStatus(int windowA, int windowB, int result); // 40
    void updateRebootDeviceResult(long device, int result);                     // 41
    void updateGetAutoGetAddressInfo(long device, int result);                  // 42
    void updateModifyDeviceIPResult(long device, int result);                   // 43
    void updateModifyDeviceIPResultOnTableView(long device, int result);        // 44
    void updateTalkResult(long device, int window, int stopped, int result);    // 45
    void updateDeletePicResult(int result);                                     // 46
    void updateTalkStatusByChangedDevice(int firstWindow, int secondWindow);    // 47
    void playbackTimePos(long first, long second);                              // 48
    void playbackFileEnd(long device, int window, int value);                   // 49
    void sig_queryRecordResult(Telvo_RecordInfo record);                        // 50
    void sig_updateConverFilePos(int pos, QString from, QString to);            // 51
    void saveConfigErrorValue(long device, kova::wire::ConfigType configType, int clientError,
                              int libraryError, int operation);                 // 52
    void sig_onSearchDeviceInfo(Telvo_LanDeviceInfo record, QString orderText); // 53
    // A playback window stopped with an error (the library's 2/16); reason
    // TELVO_PLAYBACK_NO_PICTURE: no picture came for the library's stall time.
    void playbackFailed(long device, int window, int reason);

public slots:
    void onNetwork(int delayMs, QString address, QString rowKey);                        // 1
    void onUpdateDevice(long device);                                                    // 2
    void onUpdateDeviceStatus(long device, int channel, int state, QString text, int n); // 3
    void onUpdateDeviceStatusUnderRoundRobin(long device, int channel, int state, QString text,
                                             int window);                       // 4
    void onUpdateDeviceStatusByChangedWnd(int windowA, int windowB, int state); // 5
    void onUpdateDeviceStatusChangedWndByWnd(int window, int unused);           // 6
    void onSaveConfigErrorValue(long device, kova::wire::ConfigType configType, int clientError,
                                int libraryError, int operation); // 7
    int onSetAlarmSetting(int channel, AlarmSettings settings);   // 8: the library's result
    void onSearchDeviceInfo(Telvo_LanDeviceInfo record, QString orderText);       // 9
    void onUpdateRemoveDeviceResult(long device, int window, bool ok);            // 10
    void onUpdateRemoveAllDeviceResult(bool ok);                                  // 11
    void onUpdateChangedDevicesByWndStatus(int windowA, int windowB, int result); // 12
    void onUpdateModifyDeviceIPResultOnTableView(long device, int result);        // 13

private:
    explicit CClient(QObject* parent = nullptr);
    ~CClient() override;

    // The handler of each library event (CClientEvents.cpp).
    struct EventArgs;
    struct EventRoutes;
    void dispatchEvent(int type, int subtype, long device, int window, int value, void* data,
                       intptr_t data2, int extra);
    void dispatchCapture(long device, int window, int value, const char* path, int kind);
    void dispatchAlarm(int kind, int channel, int time, bool begins);
    // Keeps a copy of the proposal of an automatic-address answer (library thread).
    void storeAddressProposal(long device, int result, const void* record);

    int findDeviceRowBySerial(const QString& serial) const;
    // Fills a new device row with the device's name and, from its LAN row, its address,
    // and takes that row out of the LAN list.
    void takeOverLanRow(int deviceRow, const QString& key);
    // The device model's row of a device, -1 when the library or the model does not know
    // it; record receives the library's record of the device.
    int deviceRowOf(long device, DeviceInfoRecord& record) const;
    void appendLanRowFromDeviceRow(int deviceRow);
    // The library's record of the device in a window (zeroed when there is none).
    static DeviceInfoRecord deviceRecordInWindow(int window);
    // After devices changed windows: the window's status text for the login state of the
    // device now in it.
    void showDeviceStateInWindow(int window, int loginState);
    // Search hits into the LAN model, each at its place in the order (GUI thread).
    void insertLanHits(const QVector<LanHitQueue::Hit>& hits);
    void queueNetworkTest(const QString& address, const QString& rowKey);
    void fillDeviceModelFromStore();
    QString deviceAccountUser(int kind) const;
    QString deviceAccountPassword(int kind) const;

    static CClient* s_instance;

    DeviceListModels* m_models = nullptr;
    LanHitQueue* m_lanHits = nullptr;
    // Written by the library thread, read by the GUI: atomic.
    std::array<std::atomic<bool>, kGridWindows> m_recordFlags;
    std::array<std::atomic<bool>, kGridWindows> m_soundFlags;
    struct TourState
    {
        bool set = false;
        unsigned char buttons[kTourButtons] = {1, 1, 1, 1, 0};
    };
    std::array<TourState, kGridWindows> m_tourStates;
    int m_errorLogLine = 1;
    // Automatic-address proposals by device; written on the library's thread.
    mutable QMutex m_proposalMutex;
    QMap<long, Telvo_LanDeviceInfo> m_addressProposals;
    bool m_hasDevices = false;
    bool m_deviceListIdle = true;
    bool m_libraryStarted = false;
    int m_lastRemovalResult = 1;
};
