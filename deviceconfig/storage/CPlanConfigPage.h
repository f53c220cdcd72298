// What the record plan page (type 33) and the snapshot plan page (type 34)
// share: the mode, the pre-record time and the week's six sections a day with
// their General, Detect and Alarm ticks, bound by one table over the record's
// offsets (PlanLayout.h). A mode click goes into the record at once and
// enables the section rows for "Auto" only. Sections 5 and 6 stay hidden but
// travel through every fill and save. No dialog places these pages yet: a host
// adds them as tabs and calls onSaveConfig from its Apply and OK.
#pragma once

#include "deviceconfig/CConfigPageBase.h"
#include "telvo/wire/PlanLayout.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimeEdit;
class QToolButton;

class CPlanConfigPage : public CConfigPageBase
{
    Q_OBJECT
public:
    static constexpr int kSections = 6;
    static constexpr int kShownSections = 4;

    QLabel* labelPreRecord;
    QLineEdit* lineEditPreRecord;
    QLabel* labelMode;
    QRadioButton* radioButtonAuto;
    QRadioButton* radioButtonManual;
    QRadioButton* radioButtonClosed;
    QLabel* labelWeek;
    QComboBox* comboBoxWeek;
    QLabel* labelGeneral;
    QLabel* labelDetect;
    QLabel* labelAlarm;
    QList<QLabel*> labelTimeSections;
    QList<QTimeEdit*> timeEditBeginTimes;
    QList<QTimeEdit*> timeEditEndTimes;
    // Three a section: General, Detect, Alarm.
    QList<QCheckBox*> checkBoxTypes;
    QToolButton* toolButtonApply;
    QToolButton* toolButtonOK;
    QToolButton* toolButtonCancel;

    // Whether the section rows are enabled (mode "Auto").
    bool sectionsEnabled() const;

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onWeekChanged(int index);
    void onModeChanged();
    void onOK();
    void onApply();

protected:
    // Builds the shared form: `header` is where the page puts what only it has.
    // Texts are translated in `context`, the page's class.
    CPlanConfigPage(QWidget* parent, kova::wire::ConfigType type,
                    const kova::layout::PlanFields& fields, const char* context,
                    const char* secondsText);
    // The shared rows of the table, after the page's own.
    void bindPlan();
    QGridLayout* header() const { return m_header; }
    QLabel* label(const char* objectName, const char* text);
    QString text(const char* source) const;
    kova::wire::RecordView record() const;

private:
    void setSectionsEnabled(bool enabled);

    kova::layout::PlanFields m_fields;
    const char* m_context;
    void* m_record = nullptr;
    QGridLayout* m_header;
};

// Type 33: the device's record plan, with "Reduce", "SD", "USB" and the record length.
class CRecordConfig : public CPlanConfigPage
{
    Q_OBJECT
public:
    explicit CRecordConfig(QWidget* parent = nullptr);

    QCheckBox* checkBoxEnableReduce;
    QCheckBox* checkBoxEnableSD;
    QCheckBox* checkBoxEnableUSB;
    QLineEdit* lineEditRecordLen;

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
};

// Type 34: the device's snapshot plan.
class CSnapConfig : public CPlanConfigPage
{
    Q_OBJECT
public:
    explicit CSnapConfig(QWidget* parent = nullptr);

    QLabel* labelSnap;
    QToolButton* toolButtonSnapSetting;

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
};
