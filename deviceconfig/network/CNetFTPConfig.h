// "FTP": the server the device uploads files to (record type 7).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class QCheckBox;

class CNetFTPConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetFTPConfig(QWidget* parent = nullptr);

public slots:
    void onCheckEnabledChanged(int state);
    // Ticked, "Anonymous" disables user name and password (both still saved).
    void onCheckAnonymousChanged(int state);

private:
    void* m_record = nullptr;
    QCheckBox* m_enable;
    QCheckBox* m_anonymous;
};
