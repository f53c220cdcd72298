// The ARSP servers (record type 15): five entries; the type list names the
// entries in use ("NanRui" listed as "IPServer") and chooses the one the form
// shows. Edits of an entry are kept when another is chosen; one save sends them all.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;
class QComboBox;

class CNetARSPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetARSPConfig(QWidget* parent = nullptr);

public slots:
    void onchangedDDNSType(int index);
    void onstateChanged(int state);

private:
    void* m_record = nullptr;
    QComboBox* m_types;
    QCheckBox* m_enable;
};
