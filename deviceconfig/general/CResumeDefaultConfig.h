// "Resume Default" (type 36): the setting groups the device restores to their
// defaults. "AllDefault" ticks or unticks every group and is ticked exactly
// when all groups are; groups the device does not offer are hidden but still
// follow "AllDefault" and are sent.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <QList>

class QCheckBox;

class CResumeDefaultConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CResumeDefaultConfig(QWidget* parent = nullptr);

public slots:
    // Nothing ticked: tells the user and sends nothing.
    void onSaveConfig() override;
    void onStateChangedAllDefault(int state);
    void onGroupStateChanged(int state);

private:
    void setAllGroups(bool ticked);

    void* m_record = nullptr;
    QCheckBox* m_all = nullptr;
    QList<QCheckBox*> m_groups; // in record order, bytes 3..12
    bool m_itemsUpdating = false;
    bool m_allUpdating = false;
};
