// The PMS server page (record type 22): enable switch, server address and
// port, the device's box ID, and the "MaxSub" count with its Clear button,
// which sends the clear request (type 23) through the network dialog.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <array>

class QCheckBox;
class QLabel;
class QToolButton;

class CNetPMSConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CNetPMSConfig(QWidget* parent = nullptr);
    QLabel* maxSubLabel() const { return m_maxSub; }
    QToolButton* clearButton() const { return m_clear; }

signals:
    // The clear request: type 23, a 4-byte 0 held by the page (the library
    // copies it when it is sent).
    void emitclearPhoneInfoNum(kova::wire::ConfigType type, char* buffer, int size);

public slots:
    // The Enable box's slot by its form name: sets the box (the kit enables
    // the address, port and Clear with it).
    void onstateChanged(int state);
    void onbtnClear();
    void onUpdateNetPMSClearPhoneInfoNum(int result);

private:
    void showCount(qint64 count);

    void* m_record = nullptr;
    QCheckBox* m_enable;
    QLabel* m_maxSub;
    QToolButton* m_clear;
    std::array<char, 4> m_clearRequest = {{0, 0, 0, 0}};
};
