// The host dialogs the configuration window opens. The alarm and network hosts
// create their pages through the page registry; the pages of the general,
// encode, storage, user and system hosts come with their work, and until then
// each of those is its frame, tab row and buttons, with the signals and slots
// the window links to.
#pragma once

#include "CConfigHostDialog.h"
#include "core/ConfigTypeMeta.h"

// The general configuration dialog "General Config": the system tab, for a
// recorder the camera parameters, PTZ and overlay tabs, and the
// restore-defaults tab, each offered when its page is registered
// (PageRegistry). Bringing the overlay page to the front asks for a picture
// of the bound play window (catchPicture); rebuilding the tabs never does.
class CGeneralConfig : public CConfigHostDialog
{
    Q_OBJECT
public:
    explicit CGeneralConfig(QWidget* parent);
signals:
    void catchPicture();
    void updateCapturePic(QString path);
    void saveBuf(kova::wire::ConfigType type, char* buffer, int size);

protected:
    void rebuildTabs() override;

private:
    void onTabChanged(int index);
};

// The encode dialog "Encode Config": the "Media" tab (type 37, registered by
// deviceconfig/encode). It relays the page's bit-rate questions to the
// configuration window and the library's answers back to the page.
class CEncodeConfig : public CConfigHostDialog
{
    Q_OBJECT
public:
    explicit CEncodeConfig(QWidget* parent);
signals:
    // Answers: the stream, the library's list (read at once) and the rate to select.
    void updateEncodeBitRateValue(int stream, char* values, int wanted);
    void updateQualifiedRate(int stream, char* values);
    // Questions: the page's record, the channel block, the stream, a scratch array.
    void getCodeStearmValue(char* record, int channel, int stream, int* scratch);
    void getCodeStreamValueByFrameChanged(char* record, int zero, char* previous, int stream,
                                          int* scratch);
};

// The alarm configuration dialog "Alarm Config": motion, blind, video loss,
// alarm input, alarm output and exception tabs, each offered when the bound
// device has it and its page is registered (PageRegistry). Pictures a page
// asks for are relayed through catchPicture / updateCapturePic.
class CVideoDetectConfig : public CConfigHostDialog
{
    Q_OBJECT
public:
    explicit CVideoDetectConfig(QWidget* parent);
signals:
    void catchPicture();
    void updateCapturePic(QString path);
};

// "NetWork Config": "TCP/IP" always, then in mode 19 the pages the device's
// abilities allow. Pages come from the page registry (deviceconfig/network
// registers them); the e-mail page connects itself to the mail-test relay.
class CNetworkConfig : public CConfigHostDialog
{
    Q_OBJECT
public:
    explicit CNetworkConfig(QWidget* parent);
    // The frame with the registered page of `pageType` as its only tab, under
    // the page's class name (the page harness; no menu opens it).
    CNetworkConfig(QWidget* parent, kova::wire::ConfigType pageType);
    // 19: every network tab; 20: the TCP/IP tab only. Set before each exec().
    int mode = 19;

protected:
    void rebuildTabs() override;

signals:
    // Emitted by Cancel.
    void returnToMainPanel();
    void getSeviceWifiDevices(char* data);
    void updateNetPMSClearPhoneInfoNum(int result);
    void updateNetEmailTestResult(long device, int channel, int result);
    void emitSearchWifiDevices(char* data);
    void emitclearPhoneInfoNum(kova::wire::ConfigType type, char* buffer, int size);
};

class CDiskSettingConfig : public CConfigHostDialog
{
    Q_OBJECT
public:
    explicit CDiskSettingConfig(QWidget* parent);
signals:
    void updateSaveOpertionStorageInfoResult(long device, int channel, kova::wire::ConfigType type,
                                             int result);
    void getConfigByRefush(kova::wire::ConfigType type, char* buffer, int size);
};

class CSystemInfoConfig : public CConfigHostDialog
{
    Q_OBJECT
public:
    explicit CSystemInfoConfig(QWidget* parent);
signals:
    void clearLogInfo();
};
