// "DDNS": one registration per dynamic-DNS service the device offers (record
// type 8); the type list chooses the entry the fields show.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;
class QComboBox;

class CNetDDNSConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetDDNSConfig(QWidget* parent = nullptr);

public slots:
    // Shows that service's stored entry; edits of the previous one are dropped.
    void onSelectDDNS(int index);
    void onCheckEnabledChanged(int state);

private:
    void* m_record = nullptr;
    QComboBox* m_types;
    QCheckBox* m_enable;
};
