// "Alarm Input" (type 46): one alarm source at a time, the device's local
// alarm inputs ("Local Alarm") or the alarm of the bound IP channel ("IPC
// Alarm"), with its enable switch, contact type, interval, linkage and week
// schedule. Switching the source reloads the form from the record (unsaved
// edits are dropped); a save writes only the entry shown.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <functional>
#include <vector>

class CAlarmPeriod;
struct LinkageNames;
struct LinkageShape;
struct PageButtons;
class QCheckBox;
class QComboBox;

class CAlarmInputConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CAlarmInputConfig(QWidget* parent = nullptr);
    CAlarmPeriod* periodDialog() const { return m_period; }

    // The sources a record offers for the bound channel, in the selector's
    // order: the local entry when the device has local alarm inputs, the IP
    // channel's entry when the channel is one of the record's 32 IP channels.
    static std::vector<binding::EntryChoice> sources(const binding::Scope& record, int channel);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onEnableCheckStatusChanged(int state);
    void onAlarmTypeSelected(int index);
    void onOK();
    void onApply() { onSaveConfig(); }

private:
    PageButtons buildForm(const LinkageNames& names);
    void bindRecord(LinkageShape shape);
    void connectControls(const PageButtons& buttons);
    // The record offset of the entry the selector shows (-1 none).
    int64_t currentEntry() const;
    // No source: nothing to edit, nothing to save.
    void clearForm();

    void* m_record = nullptr;
    CAlarmPeriod* m_period;
    QComboBox* m_source;
    QCheckBox* m_enable;
    // The schedule dialog's target: the entry it was opened for.
    int64_t m_scheduleEntry = -1;
    std::function<void(const QByteArray&)> m_applySchedule;
    // A schedule written into an entry not shown (the source was switched while the
    // dialog was open): the form takes it when that entry is shown again.
    int64_t m_asideEntry = -1;
    QByteArray m_asideSchedule;
};
