#include "CDeviceConfigPanel.h"

#include "CButtonPanel.h"
#include "CurrentDevice.h"
#include "core/DeviceLookup.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"

#include <QVBoxLayout>

#include <cstring>

namespace {
constexpr int kFunctionIds[] = {18, 21, 26, 19, 28, 33, 31};
constexpr int kDropOut = 34;
constexpr int kEncode = 21;
constexpr int kDisk = 28;
} // namespace

CDeviceConfigPanel::CDeviceConfigPanel(QWidget* parent)
    : CConfigPageBase(parent), m_buttons(new CButtonPanel(this))
{
    setConfigType(ConfigType::DeviceAbility, &m_ability, kova::layout::Ability::size);
    currentDevice() = CurrentDevice();
    currentDevice().ability = buffer();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttons);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(m_buttons, &CButtonPanel::btnClicked, this, &CDeviceConfigPanel::functionSelected);
}

CDeviceConfigPanel::~CDeviceConfigPanel()
{
    // CurrentDevice never points into a panel that is gone.
    if (currentDevice().ability == buffer())
        currentDevice().ability = nullptr;
}

int CDeviceConfigPanel::addButton(int area, const QString& text, const QString& whatsThis,
                                  QIcon icon, int id)
{
    if (area != 3)
        return -1;
    return m_buttons->addButton(text, whatsThis, icon, id, QSize(80, 85));
}

void CDeviceConfigPanel::setButtonHidden(int area, int id, bool hidden)
{
    if (area == 3)
        m_buttons->setButtonHidden(id, hidden);
}

void CDeviceConfigPanel::enableFunctionButtons(bool functions, bool dropOut)
{
    for (int id : kFunctionIds)
        m_buttons->setButtonEnabled(id, functions);
    m_buttons->setButtonEnabled(kDropOut, dropOut);
}

void CDeviceConfigPanel::onBindDeviceChannel(long device, int channel)
{
    // Until the ability record of a real device arrives its functions stay off;
    // with no device bound there is nothing to configure.
    enableFunctionButtons(false, true);
    m_device = device;
    m_channel = channel;
    if (device <= 0)
        return;
    Telvo_DeviceInfoRecord info;
    devicelookup::readDevice(device, info);
    m_buttons->setEnabled(info.protocolKind == 0);
    const CurrentDevice& current = currentDevice();
    if (device == current.deviceId && channel == current.channel)
        return;
    describe(device, channel, info);
}

void CDeviceConfigPanel::showEvent(QShowEvent* event)
{
    // The window is shown again without a new binding when it opens on the
    // same device; the library renews the device's description at each login
    // (a new firmware may bring other channels), so it is read again here,
    // before the ability record is asked for.
    if (m_device > 0) {
        Telvo_DeviceInfoRecord info;
        if (devicelookup::readDevice(m_device, info))
            describe(m_device, m_channel, info);
    }
    CConfigPageBase::showEvent(event);
}

void CDeviceConfigPanel::describe(long device, int channel, const Telvo_DeviceInfoRecord& info)
{
    CurrentDevice& current = currentDevice();
    current.channel = channel;
    current.ipChannels = info.ipChannels;
    current.alarmOutputs = info.alarmOutputs;
    current.localChannels = info.localChannels;
    current.alarmInputs = info.alarmInputs;
    current.deviceId = device;
    current.deviceKind = info.deviceKind;
    std::memcpy(current.serial, info.serial, sizeof current.serial);
}

void CDeviceConfigPanel::onUpdateConfig(ConfigType type, long device, int result)
{
    if (type != ConfigType::DeviceAbility || device != currentDevice().deviceId)
        return;
    enableFunctionButtons(result > 0, true);
    m_buttons->setEnabled(true);
    m_buttons->setButtonEnabled(kEncode, currentDevice().deviceKind == 2);
    m_buttons->setButtonEnabled(kDisk, !DeviceAbility::has(kova::layout::Ability::noDisk));
    setReady();
}

#include "moc_CDeviceConfigPanel.cpp"
