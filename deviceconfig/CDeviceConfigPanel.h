// The function panel of the configuration window: the page of type 0 whose
// record is DeviceAbility. On binding, and at each showing, it refreshes
// CurrentDevice; on every ability answer it enables the function buttons.
#pragma once

#include "CConfigPageBase.h"

#include <QIcon>

class CButtonPanel;
struct Telvo_DeviceInfoRecord;

class CDeviceConfigPanel : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CDeviceConfigPanel(QWidget* parent = nullptr);
    ~CDeviceConfigPanel() override;

    // Only area 3 holds buttons (80 x 85); other areas add nothing and give -1.
    int addButton(int area, const QString& text, const QString& whatsThis, QIcon icon, int id);
    void setButtonHidden(int area, int id, bool hidden);
    void enableFunctionButtons(bool functions, bool dropOut);
    CButtonPanel* buttons() const { return m_buttons; }

signals:
    void functionSelected(int id);
    void setDeviceConfigWidgetSize(int mode);

public slots:
    void onBindDeviceChannel(long device, int channel);
    void onUpdateConfig(ConfigType type, long device, int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // CurrentDevice from what the library knows of the device now.
    void describe(long device, int channel, const Telvo_DeviceInfoRecord& info);

    CButtonPanel* m_buttons;
    long m_device = 0; // the device and channel bound to
    int m_channel = 0;
    void* m_ability = nullptr;
};
