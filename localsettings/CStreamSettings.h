#pragma once

#include "core/ConfigTypeMeta.h"
#include "localsettings/EncodeStreamControls.h"
#include <QByteArray>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QToolButton;

// The "Stream Channel" tab: the main and extra stream encoding of the device that plays
// in a live window. The device's whole encode record is fetched under code 64, shown
// field by field, the bit rates the device offers are asked after every change, and
// the record is stored back whole, a stream's bit rate only when the user chose it or
// changed that stream. Needs right 9 (StreamSetting): without it nothing is fetched,
// enabled or stored.
class CStreamSettings : public QWidget
{
    Q_OBJECT
public:
    explicit CStreamSettings(QWidget* parent = nullptr);

    // Selects the channel of a live window (the flag is not used).
    void setChannel(int window, bool flag);
    int currentWindow() const { return m_window; }
    // The window the tab shows the next time it is brought up (setChannel(currentWindow()));
    // nothing is fetched now.
    void setCurrentWindow(int window) { m_window = window; }
    // Forgets the shown record, so the next setChannel fetches again.
    void clearLoaded() { m_loaded = false; }
    bool isLoaded() const { return m_loaded; }
    const QByteArray& record() const { return m_record; }

signals:
    // The library's result of every fetch answer for the shown device.
    void getStreamConfigResult(int result);

public slots:
    void onChannelChanged(int row);
    void onResponseGetConfig(long device, int channel, kova::wire::ConfigType type,
                             const QByteArray& record, int size, int result);
    void onResponseSetConfig(long device, int channel, kova::wire::ConfigType type, int result);
    void onUpdateQualifiedRate(long device, int channel, int stream, const QByteArray& values);
    void onUpdateEncodeBitRateValue(long device, int window, int stream, const QByteArray& values,
                                    int wanted);
    void onBtnOK();
    void setConfig();
    void onBtnCancel();
    void getConfig();
    void onChangeCurrentIndexResolutionMain(int position);
    void onChangeCurrentIndexQualityMain(int position);
    void onChangeCurrentIndexFPSMain(int position);
    void onChangeCurrentIndexStreamCtrlMain(int position);
    void onChangeCurrentIndexResolutionExtra(int position);
    void onChangeCurrentIndexQualityExtra(int position);
    void onChangeCurrentIndexFPSExtra(int position);
    void onChangeCurrentIndexStreamCtrlExtra(int position);
    void onChangeCurrentIndexCompressionMain(int position);
    void onExtraVideoCheckStateChanged(int state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    using StreamControls = kova::encode::StreamControls;

    void buildForm();
    void setWorkingControlsEnabled(bool enabled);
    void fillFromRecord();
    void requestBitRates(int stream);
    void requestBitRatesAfterFrameChange(int stream);
    void fillBitRates(int stream, const QByteArray& values, int wanted);
    void refreshExtraStream();
    void onResolutionChanged(int stream, int position);
    void onQualityChanged(int stream, int position);
    void onFrameRateChanged(int stream, int position);
    void onControlChanged(int stream, int position);
    StreamControls& controls(int stream) { return stream == 0 ? m_main : m_extra; }

    QListWidget* listWidget = nullptr;
    StreamControls m_main;
    StreamControls m_extra;
    QComboBox* comboBoxCompressionMain = nullptr;
    QLabel* labelStaticEncode = nullptr;
    QComboBox* comboBoxStaticEncodeMain = nullptr;
    QToolButton* toolButtonOk = nullptr;
    QToolButton* toolButtonCancel = nullptr;

    QByteArray m_record;
    QByteArray m_previousBlock;
    int m_answer[32] = {};
    int m_window = -1;
    long m_device = 0;
    bool m_permitted = false;
    bool m_awaitingRecord = false;
    bool m_loaded = false;
    bool m_firstFill = false;
    bool m_extraRefreshPending = false;
    bool m_rebuilding = false;
    bool m_extraAudioRemembered = false;
};
