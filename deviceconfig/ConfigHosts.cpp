#include "ConfigHosts.h"

#include "CConfigPageBase.h"
#include "CurrentDevice.h"
#include "PageRegistry.h"
#include "telvo/wire/RecordLayouts.h"

#include <QToolButton>

CGeneralConfig::CGeneralConfig(QWidget* parent) : CConfigHostDialog(parent, tr("General")) {}

CEncodeConfig::CEncodeConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Encode")) {}

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent)
    : CConfigHostDialog(parent, tr("Alarm Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    // A tab is offered when the device has it and a page serves its type.
    auto tab = [this](const QString& caption, int type, std::function<bool()> shown) {
        addTab({caption,
                [this, type](QWidget* parent) {
                    CConfigPageBase* page = PageRegistry::create(type, parent);
                    if (page) {
                        connect(page, &CConfigPageBase::catchPicture, this,
                                &CVideoDetectConfig::catchPicture);
                        connect(this, &CVideoDetectConfig::updateCapturePic, page,
                                &CConfigPageBase::onUpdateCapturePic);
                    }
                    return page;
                },
                [type, shown] { return PageRegistry::isRegistered(type) && shown(); }});
    };
    using namespace kova::layout;
    auto kind2 = [] { return currentDevice().deviceKind == 2; };
    tab(tr("Motion Detect"), 43, [] { return DeviceAbility::has(Ability::motionDetect); });
    tab(tr("Blind Detect"), 44, [] { return DeviceAbility::has(Ability::blindDetect); });
    tab(tr("Video Loss"), 45, [] { return DeviceAbility::has(Ability::videoLoss); });
    tab(tr("Alarm Input"), 46, [kind2] {
        return (DeviceAbility::has(Ability::alarmOutput) ||
                DeviceAbility::has(Ability::alarmInput)) &&
               kind2() && currentDevice().alarmInputs > 0;
    });
    tab(tr("Alarm Output"), 47, [kind2] {
        return DeviceAbility::has(Ability::alarmOutput) && kind2() &&
               currentDevice().alarmOutputs > 0;
    });
    tab(tr("Exception Handing"), 42, kind2);
}

CNetworkConfig::CNetworkConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Network")) {}

CDiskSettingConfig::CDiskSettingConfig(QWidget* parent)
    : CConfigHostDialog(parent, tr("Disk Config"))
{
    setMinimumSize(800, 500);
    resize(800, 500);
    // One tab; a command is sent by its own button, so only Cancel shows.
    addTab({tr("Disk"), [](QWidget* p) { return PageRegistry::create(32, p); },
            [] { return PageRegistry::isRegistered(32); }});
    applyButton()->hide();
    okButton()->hide();
}

CUserManagerConfig::CUserManagerConfig(QWidget* parent) : CConfigHostDialog(parent, tr("User")) {}

CSystemInfoConfig::CSystemInfoConfig(QWidget* parent)
    : CConfigHostDialog(parent, tr("System Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    // The pages neither save nor fetch records: only Cancel shows.
    addTab({tr("Device Log"), [](QWidget* p) { return PageRegistry::create(63, p); },
            [] { return PageRegistry::isRegistered(63); }});
    addTab({tr("System Version"), [](QWidget* p) { return PageRegistry::create(1, p); },
            [] { return PageRegistry::isRegistered(1); }});
    applyButton()->hide();
    okButton()->hide();
}
