// "PTZ" (type 40): the serial line to the PTZ head of the bound channel:
// protocol (from the device's list), address, baud rate, data bits, stop bits
// and parity. Only the channel's entry is edited; a channel the record has no
// entry for (32 or more) is refused at save.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class CPTZConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CPTZConfig(QWidget* parent = nullptr);

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;

private:
    void* m_record = nullptr;
};
