#pragma once

#include "telvo/TelvoClient.h"

#include <QFrame>
#include <QMap>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace kova::platform {
class RecordDriveSource;
}

// The "Record Setting" tab: the record plan of every channel (on or off, a daily span,
// week days) and the storage settings for recording on this PC (drives, space kept
// free, file length, what happens when the storage is full). Both live in the device
// library; edits stay in the tab until Apply. Needs right 11 (Record).
class CRecordSettings : public QFrame
{
    Q_OBJECT
public:
    // The property of a drive's check box that holds the drive's path (its text may
    // be shortened).
    static constexpr char kDriveProperty[] = "drive";

    explicit CRecordSettings(QWidget* parent = nullptr);
    ~CRecordSettings() override;

    // Where the record drives come from (not owned); the system's drives by default.
    void setRecordDriveSource(const kova::platform::RecordDriveSource* source);

    // For tests and the dialog: the plan the tab holds for a channel (default when none).
    Telvo_RecordPlan plan(int channel) const;

public slots:
    void onCurrentChannel(int row);
    void onApply();
    void onEnabled(bool checked);
    void onEveryDay(bool checked);
    void onMonday(bool checked);
    void onTuesday(bool checked);
    void onWednesday(bool checked);
    void onThursday(bool checked);
    void onFriday(bool checked);
    void onSaturday(bool checked);
    void onSunday(bool checked);
    void onBeginTime(const QTime& time);
    void onEndTime(const QTime& time);
    void onCopy();
    void onPaste();
    void onCopyAll();
    void onDefault();
    void onUpdateDevices();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    QGroupBox* buildStorageBox();
    QGroupBox* buildWhenFullBox();
    QGroupBox* buildPlanBox();
    QWidget* buildPlanPane(QWidget* parent);
    QHBoxLayout* buildButtonRow();
    void loadRecordDrives();
    // Without a record drive in the settings, the folder the library records to (the
    // program's own record folder); empty otherwise.
    static QString recordFolderInUse();
    void loadRecordSettings();
    void loadChannels();
    void setChildrenEnabled(bool enabled);
    void onWeekDay(int weekDay, bool checked);
    Telvo_RecordPlan& planOf(int channel, bool fetch);
    int channelCount() const;

    QGroupBox* gridGroupBox = nullptr;
    QGridLayout* gridLayout = nullptr;
    QSpinBox* m_sbLeaveSpace = nullptr;
    QSpinBox* m_sbPackageTime = nullptr;
    QLabel* labelReseveSpace = nullptr;
    QLabel* labelPacketTime = nullptr;
    QWidget* recordPathRow = nullptr;
    QRadioButton* m_rbRecover = nullptr;
    QRadioButton* m_rbStopRec = nullptr;
    QListWidget* listWidget = nullptr;
    QWidget* left = nullptr;
    QCheckBox* m_ckbEnable = nullptr;
    QCheckBox* m_ckbAll = nullptr;
    QCheckBox* m_dayBoxes[8] = {}; // 1 Monday .. 7 Sunday
    QTimeEdit* m_teStart = nullptr;
    QTimeEdit* m_teEnd = nullptr;
    QPushButton* m_btnCopy = nullptr;
    QPushButton* m_btnPaste = nullptr;
    QPushButton* m_btnCopyALL = nullptr;
    QPushButton* m_btnDefault = nullptr;
    QPushButton* m_btnApply = nullptr;

    QMap<int, Telvo_RecordPlan> m_plans;
    QMap<QString, QCheckBox*> m_drives;
    int m_currentChannel = 0;
    Telvo_RecordPlan m_clipboard{};
    bool m_haveCopy = false;
    bool m_updating = false;
    const kova::platform::RecordDriveSource* m_driveSource = nullptr;
};
