#pragma once

#include "core/CClient.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The "Alarm Settings" tab: per channel and alarm kind, how the client reacts to a
// device alarm (enabled, sound and its file, maximising the channel's window). One
// AlarmSettings record per channel, kept by the device library. Needs right 4.
class CAlarmSettings : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmSettings(QWidget* parent = nullptr);

    // The default sound file of a kind: <program>/sound/<language>/<file>.
    static QString defaultSoundPath(int kind);
    // The record of the shown channel, as edited.
    const AlarmSettings& record() const { return m_record; }

signals:
    // Emitted for every channel stored (after the library took it).
    void setAlarmSetting(int channel, AlarmSettings settings);

public slots:
    void onUpdateDevices();
    void onCurrentChannel(int row);
    void onCurrentType(int index);
    void onEnableChanged(int state);
    void onSoundEnableChanged(int state);
    void onMaxWndChanged(int state);
    void onCatchPictureEnableChanged(int state);
    void onSoundFileChanged(const QString& text);
    void onBrowseSoundFile();
    void onApply();
    void onAllApply();
    void onCatchPicNumChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void loadChannelList();
    void resetRecord();
    int currentKind() const; // -1 when no valid kind is chosen
    // Stores the shown entries for a channel; the library's result.
    int store(int channel);

    QListWidget* listWidget = nullptr;
    QComboBox* comboBoxAlarmType = nullptr;
    QCheckBox* checkBoxAlarmEnable = nullptr;
    QCheckBox* checkBoxAlarmSound = nullptr;
    QLineEdit* lineEditSoundFile = nullptr;
    QToolButton* toolButtonBrowse = nullptr;
    QCheckBox* checkBoxMaxWindow = nullptr;
    QLabel* labelCatchPicture = nullptr;
    QCheckBox* checkBoxCatchPicture = nullptr;
    QComboBox* comboBoxCatchPicNum = nullptr;
    QWidget* grabRow = nullptr;
    QPushButton* pushButtonApply = nullptr;
    QPushButton* pushButtonAllApply = nullptr;

    AlarmSettings m_record{};
    int m_channel = 0;
    int m_channelCount = 0;
    bool m_customFile = false;
};
