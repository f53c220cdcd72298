/*
 * Declares a video window that sends the user's wishes out as signals tagged with its handle and
 * takes the resulting state back through overrides of the base class. The stream choice is held
 * twice, in the stream box and in m_streamType, and slot_onStreamChange keeps the two in step.
 */
#pragma once

#include "CVideoWidget.h"

class QComboBox;
class QToolButton;

// The live play window: a video window whose caption bar carries the window's
// controls: picture proportion, stream choice, stream settings, record, audio,
// PTZ, colour and talk.
class CMonitorWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CMonitorWidget(QWidget* grid, int windowNumber, int unused, int mode);

    // The constructor creates all of these controls as children of the caption bar, so the
    // pointers are borrowed: Qt deletes the controls with the bar, and callers must not.
    QComboBox* proportionBox() const { return m_proportionBox; }
    QComboBox* streamBox() const { return m_streamBox; }
    QToolButton* streamSettingButton() const { return m_streamSettingButton; }
    QToolButton* recordButton() const { return m_recordButton; }
    QToolButton* audioButton() const { return m_audioButton; }
    QToolButton* ptzButton() const { return m_ptzButton; }
    QToolButton* colorButton() const { return m_colorButton; }
    QToolButton* talkButton() const { return m_talkButton; }

    void setProportion(int type) override;
    void setActive(bool active, bool byMouse) override;
    // The index of the chosen stream entry: 0 main, 1 sub, 2 closed.
    int streamType() const override { return m_streamType; }
    // Selects the stream; `locked` also disables the stream choice, audio, PTZ,
    // colour and stream settings (round robin owns the window).
    void setStreamType(int type, bool locked) override;

public slots:
    void slot_onAudioClick();
    void slot_onRecordClick();
    // Stop and capture have no button in the caption bar; they send the same pair of signals as
    // record and audio.
    void slot_onStopClick();
    void slot_onCaptureClick();
    void slot_onStreamChange(int index);
    void slot_onPtzClick();
    void slot_onColorClick();
    void slot_onStreamSettingClick();
    void slot_onAlarmSettingClick();
    void slot_onTalkClick(bool checked);
    // Acts on audio, record and talk, and emits no request.
    void slot_setBtnCheck(Btn_Type_EX type, bool on) override;
    void slot_resetWnd() override;
    void slot_OnSetProtortion(int type);

signals:
    // Also emitted when setStreamType moves the box to another entry, not just on a user's choice.
    void sig_ChangeStream(void* handle, int type);
    void sig_StreamSetting(void* handle);
    void sig_AlarmSetting(void* handle);
    void sig_PtzSetting(void* handle);
    void sig_ColorSetting(void* handle);
    void sig_TalkSetting(void* handle, bool on);

private:
    QToolButton* makeButton(const QString& toolTip, const QString& iconOff, const QString& iconOn,
                            bool checkable, bool painted);
    void setControlsEnabled(bool enabled);

    QComboBox* m_proportionBox = nullptr;
    QComboBox* m_streamBox = nullptr;
    QToolButton* m_streamSettingButton = nullptr;
    QToolButton* m_recordButton = nullptr;
    QToolButton* m_audioButton = nullptr;
    QToolButton* m_ptzButton = nullptr;
    QToolButton* m_colorButton = nullptr;
    QToolButton* m_talkButton = nullptr;
    // Starts at 0 to agree with the first entry, which the box shows from the start.
    int m_streamType = 0;
};
