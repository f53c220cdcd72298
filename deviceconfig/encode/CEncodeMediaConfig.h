// "Media" (type 37): the main and extra stream of the bound channel —
// compression, resolution, quality, frame rate, CBR or VBR, bit rate,
// I-frame interval, video and audio — and the main profile. A change of a
// setting that bears on the bit rate is written into the record at once and
// the device is asked for the bit rates it allows; a main-resolution change
// then fits the extra stream into the device's encoding capacity
// (EncodeMediaMath.h). Fill and save go through the kit's table; a bit rate
// is written only when the user picked it or changed that stream.
#pragma once

#include "deviceconfig/CConfigPageBase.h"
#include "localsettings/EncodeStreamControls.h"

#include <QByteArray>

class QCheckBox;
class QComboBox;
class QLabel;

namespace kova::encode {
class EncodeRecordView;
}

class CEncodeMediaConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CEncodeMediaConfig(QWidget* parent = nullptr);

    using StreamControls = kova::encode::StreamControls;

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onSaveConfig() override;
    void onUpdateQualifiedRate(int stream, char* values);
    void onUpdateEncodeBitRateValue(int stream, char* values, int wanted);
    void onChangeCurrentIndexResolutionMain(int index);
    void onChangeCurrentIndexQualityMain(int index);
    void onChangeCurrentIndexFPSMain(int index);
    void onChangeCurrentIndexStreamCtrlMain(int index);
    void onChangeCurrentIndexResolutionExtra(int index);
    void onChangeCurrentIndexQualityExtra(int index);
    void onChangeCurrentIndexFPSExtra(int index);
    void onChangeCurrentIndexStreamCtrlExtra(int index);
    void onExtraVideoCheckStateChanged(int state);

signals:
    void getCodeStearmValue(char* record, int channel, int stream, int* scratch);
    void getCodeStreamValueByFrameChanged(char* record, int zero, char* previous, int stream,
                                          int* scratch);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void buildTable();
    void bindStream(RecordBinding& streams, int stream);
    void bindProfile(RecordBinding& f);
    kova::encode::EncodeRecordView record() const;
    StreamControls& controls(int stream) { return stream == 0 ? m_main : m_extra; }
    void resolutionChanged(int stream, int index);
    void frameRateChanged(int stream, int index);
    void streamControlChanged(int stream, int index);
    void qualityChanged(int stream, int index);
    void ask(int stream);
    void fillBitRateCombo(QComboBox* combo, const int32_t* values, int wanted);
    void adjustExtraStream();
    void setExtraStreamVisible(bool visible);

    void* m_record = nullptr;
    StreamControls m_main;
    StreamControls m_extra;
    QLabel* m_profileLabel = nullptr;
    QComboBox* m_profile = nullptr;
    QByteArray m_channelBlockCopy;
    int m_currentChannel = 0;
    bool m_profileVisible = false;
    bool m_mainResolutionChanged = false;
    bool m_configLoaded = false;
    bool m_firstRateFill = true;
    bool m_extraAdjusting = false;
    bool m_savedExtraAudio = false;
    int m_scratch[32] = {};
};
