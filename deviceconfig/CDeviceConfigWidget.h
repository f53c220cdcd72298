// The device configuration window: a row of function buttons bound to one play
// window, device and channel, and the one switchboard between the
// configuration pages and the device library. It is modal: a title bar above the
// buttons names it, and the bar's close control ("titleCloseButton") leaves it as
// "Drop Out" does.
//
// Pages ask for their record with getConfig(type, buffer, size); the window
// remembers each request (requester, type, buffer, size) of the present
// binding and, when the answer arrives, copies the record into the
// requester's buffer only after the device, channel and size checks, then
// emits updateConfig. A rebinding, or a requester destroyed, drops its
// requests, so a late answer never lands in a page. Of a requester's requests
// of one type only the latest is answered: a page shown again before its
// answer came is filled once.
#pragma once

#include "core/ConfigTypeMeta.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QVector>

class CDeviceConfigPanel;
class QToolButton;
class CGeneralConfig;
class CEncodeConfig;
class CVideoDetectConfig;
class CNetworkConfig;
class CDiskSettingConfig;
class CUserManagerHost;
class CSystemInfoConfig;

class CDeviceConfigWidget : public QDialog
{
    Q_OBJECT
public:
    enum FunctionId {
        General = 18,
        Network = 19,
        NetworkTcpIpOnly = 20,
        Encode = 21,
        Alarm = 26,
        Disk = 28,
        System = 31,
        User = 33,
        DropOut = 34,
    };

    explicit CDeviceConfigWidget(QWidget* parent = nullptr);
    ~CDeviceConfigWidget() override;

    long boundDevice() const { return m_device; }
    int boundChannel() const { return m_channel; }
    // Grows with every change of binding; a page's record belongs to one.
    quint64 bindingGeneration() const { return m_generation; }
    CDeviceConfigPanel* panel() const { return m_panel; }
    // Requests waiting for their answer.
    int pendingRequests() const { return m_pending.size(); }
    // The host of a function id, null until first opened.
    QDialog* host(int id) const;
    // The alarm-source argument of a type-46 request for the bound device and channel.
    int alarmSourceForRequest() const;
    // Links a network dialog's relays (access-point search, PMS clear, mail
    // test) to this window: done for the window's own dialog when it is
    // created, and by hosts of a single network page.
    void wireNetworkRelays(CNetworkConfig* dialog);

signals:
    void updateConfig(kova::wire::ConfigType type, long device, int channel);
    void updateEncodeBitRateValue(int stream, char* data, int value);
    void updateQualifiedRate(int stream, char* data);
    void emitbindDeviceChannel(long device, int channel);
    void notifySaveConfigResult(kova::wire::ConfigType type, int result);
    void notifyUpdateConfigResult(kova::wire::ConfigType type, int result);
    void getSeviceWifiDevices(char* data);
    void updateCapturePic(QString path);
    void updateNetPMSClearPhoneInfoNum(int result);
    void updateUserManagerResult(long device, int channel, kova::wire::ConfigType type, int result);
    void updateUserManagerConfig(kova::wire::ConfigType type, long device, int channel);
    void updateUserManagerInfo(long device, int channel, kova::wire::ConfigType type, char* data,
                               int result);
    void updateNetEmailTestResult(long device, int channel, int result);
    void updateDigRemoteChannelConfig(long device, int channel, kova::wire::ConfigType type,
                                      char* data, int result);
    void updateSaveOpertionStorageInfoResult(long device, int channel, kova::wire::ConfigType type,
                                             int result);
    void clearLogInfo();

public slots:
    void onFunctionSelected(int id);
    void onReturnMainPanel() {}
    void onGetDeviceConfig(kova::wire::ConfigType type, char* buffer, int size);
    void onSaveDeviceConfig(kova::wire::ConfigType type, char* buffer, int size);
    void onDeviceConfigUpdate(long device, int channel, kova::wire::ConfigType type,
                              QByteArray record, int length, int result);
    void onDeviceConfigSaved(long device, int channel, kova::wire::ConfigType type, int result);
    void onBindDeviceChannel(int window, long device, int channel);
    void onDeviceConfigGetEncodeBitRateValue(long device, int channel, int stream, QByteArray data,
                                             int value);
    void onUpdateCurrentConfigPage() {}
    void ongetCodeStearmValue(char* a, int b, int c, int* d);
    void ongetCodeStearmValueByFrameChanged(char* a, int b, char* c, int d, int* e);
    // Fetches the access points the device sees (type 20) into `buffer`; the
    // answer comes back as getSeviceWifiDevices(buffer).
    void onSearchWifiDevices(char* buffer);
    void onClearPboneInfoNum(kova::wire::ConfigType type, char* buffer, int size);
    void onCatchPicture();
    void onCapturePictureByDeviceConfig(long device, int channel, int kind, QString path);
    void onSaveBuf(kova::wire::ConfigType type, char* buffer, int size);
    void onUpdateQualifiedRate(long device, int channel, int stream, QByteArray data);
    void onSetDeviceConfigWidgetSize(int mode);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Request
    {
        QPointer<QObject> requester;
        bool named = false; // false: asked by a direct call, not a signal
        kova::wire::ConfigType type = kova::wire::ConfigType::DeviceAbility;
        char* buffer = nullptr;
        int size = 0;
        // Its requester asked for the type again: the answer is used up unseen.
        bool superseded = false;
    };
    // Removes and returns the oldest live request of `type` (false: none).
    bool takeRequest(kova::wire::ConfigType type, Request& request);
    void addButtons();
    QDialog* openHost(int id);
    bool askReboot();

    CDeviceConfigPanel* m_panel;
    QToolButton* m_closeButton = nullptr; // the title bar's: leaves as Drop Out does
    long m_device = 0;
    int m_channel = 0;
    int m_window = -1;
    // Pictures asked of the bound play window and not yet reported: only
    // those reach the pages (a capture of the live view is not theirs).
    int m_picturesAsked = 0;
    bool m_everBound = false;
    quint64 m_generation = 1;
    QVector<Request> m_pending;
    QByteArray m_ownRecord;   // answers of types without a requester
    QByteArray m_relayBuffer; // bit-rate lists and qualified rates relayed to the encode host

    CGeneralConfig* m_general = nullptr;
    CEncodeConfig* m_encode = nullptr;
    CVideoDetectConfig* m_alarm = nullptr;
    CNetworkConfig* m_network = nullptr;
    CDiskSettingConfig* m_disk = nullptr;
    CUserManagerHost* m_user = nullptr;
    CSystemInfoConfig* m_system = nullptr;
};
