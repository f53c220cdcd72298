// The alarm-centre servers (record type 21): five entries, one per protocol;
// the type list names the entries in use and chooses the one the form shows.
// Edits of an entry are kept when another is chosen; one save sends them all.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;
class QComboBox;

class CNetAlarmCenterConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetAlarmCenterConfig(QWidget* parent = nullptr);

public slots:
    void updateChangedType(int index);
    void onstateChanged(int state);

private:
    void* m_record = nullptr;
    QComboBox* m_types;
    QCheckBox* m_enable;
};
