// "Exception Handing" (type 42): how the device reacts to a missing, full or
// failed disk, an IP address conflict and a network break. One event is shown
// at a time, chosen among those the device supports; switching events reloads
// the form from the record (unsaved edits of the other event are dropped).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

struct PageButtons;
class QCheckBox;
class QComboBox;

class CExceptionHandling : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CExceptionHandling(QWidget* parent = nullptr);

signals:
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onEventSelected(int index);
    void onSelectRecordChannel(int index);
    void onEnableChannelRecord(int state);
    void onEnableFunction(int state);
    void onOK();
    void onApply() { onSaveConfig(); }

private:
    PageButtons buildForm();
    void bindRecord();

    void* m_record = nullptr;
    QComboBox* m_events;
    QComboBox* m_recordChannels;
    QCheckBox* m_enable;
    QCheckBox* m_enableRecord;
};
