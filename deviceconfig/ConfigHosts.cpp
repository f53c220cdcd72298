/*
 * Defines the dialogs that hold the configuration pages as tabs. Each constructor hands the base
 * class a caption, a function that creates the page and, for many tabs, a condition for offering
 * it. Pages come from PageRegistry by record type, so these dialogs need not know the page
 * classes. The conditions read the current device and its abilities when they are called, which
 * lets one dialog serve different devices in turn. The general and alarm dialogs also pass picture
 * requests out and finished pictures in.
 */
#include "ConfigHosts.h"

#include "CConfigPageBase.h"
#include "CDeviceConfigWidget.h"
#include "CurrentDevice.h"
#include "PageRegistry.h"
#include "telvo/wire/RecordLayouts.h"

#include <QLayout>
#include <QTabWidget>
#include <QToolButton>

using kova::wire::ConfigType;

CGeneralConfig::CGeneralConfig(QWidget* parent) : CConfigHostDialog(parent, tr("General Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    // A tab is offered when a page serves its type; camera, PTZ and the
    // overlay belong to recorders (kind 2).
    auto tab = [this](const QString& caption, ConfigType type, std::function<bool()> shown) {
        // Both lambdas outlive this constructor, so they capture the type and the condition by
        // value. An empty condition means that registration alone decides.
        addTab({caption, [type](QWidget* parent) { return PageRegistry::create(type, parent); },
                [type, shown] { return PageRegistry::isRegistered(type) && (!shown || shown()); }});
    };
    auto kind2 = [] { return currentDevice().deviceKind == 2; };
    tab(tr("General"), ConfigType::System, {});
    tab(tr("CameraParam"), ConfigType::CameraParam, kind2);
    tab(tr("PTZ"), ConfigType::PTZ, kind2);
    // Added without the helper because this page also needs the captured picture. The connection
    // is made each time the page is created, and Qt drops it when the page is destroyed.
    addTab({tr("Overlay"),
            [this](QWidget* parent) {
                CConfigPageBase* page = PageRegistry::create(ConfigType::EncodeOverlay, parent);
                if (page) {
                    connect(this, &CGeneralConfig::updateCapturePic, page,
                            &CConfigPageBase::onUpdateCapturePic);
                }
                return page;
            },
            [kind2] { return PageRegistry::isRegistered(ConfigType::EncodeOverlay) && kind2(); }});
    tab(tr("Resume Default"), ConfigType::ResumeDefault, {});
    connect(tabs(), &QTabWidget::currentChanged, this, &CGeneralConfig::onTabChanged);
}

void CGeneralConfig::rebuildTabs()
{
    // Removing and adding tabs passes through every index: no picture for that.
    const QSignalBlocker quiet(tabs());
    CConfigHostDialog::rebuildTabs();
    // Still under the blocker, so going back to the first tab asks for no picture either.
    tabs()->setCurrentIndex(0);
}

void CGeneralConfig::onTabChanged(int index)
{
    // The cast gives null for an empty tab bar (index -1) and for a widget that is not a page, and
    // nothing is asked then. Only entering the overlay tab requests a picture.
    const auto* page = qobject_cast<CConfigPageBase*>(tabs()->widget(index));
    if (page && page->configType() == ConfigType::EncodeOverlay)
        emit catchPicture();
}

CEncodeConfig::CEncodeConfig(QWidget* parent) : CConfigHostDialog(parent, tr("Encode Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    // One tab; the page links itself to the bit-rate relays when created.
    addTab({tr("Media"),
            [](QWidget* p) { return PageRegistry::create(ConfigType::EncodeMedia, p); },
            [] { return PageRegistry::isRegistered(ConfigType::EncodeMedia); }});
}

CVideoDetectConfig::CVideoDetectConfig(QWidget* parent)
    : CConfigHostDialog(parent, tr("Alarm Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    // A tab is offered when the device has it and a page serves its type.
    auto tab = [this](const QString& caption, ConfigType type, std::function<bool()> shown) {
        // Here the pages ask for pictures themselves, and the dialog passes their signal on to the
        // window. A finished picture goes to all pages that exist, not just to the one that asked.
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
    tab(tr("Motion Detect"), ConfigType::VDMotionDetect,
        [] { return DeviceAbility::has(Ability::motionDetect); });
    tab(tr("Blind Detect"), ConfigType::VDBlindDetect,
        [] { return DeviceAbility::has(Ability::blindDetect); });
    tab(tr("Video Loss"), ConfigType::VDVideoLoss,
        [] { return DeviceAbility::has(Ability::videoLoss); });
    // Either alarm ability will do, but the device must also be of kind 2 and have inputs: with 4
    // inputs the tab can show, with 0 it cannot.
    tab(tr("Alarm Input"), ConfigType::AlarmInput, [kind2] {
        return (DeviceAbility::has(Ability::alarmOutput) ||
                DeviceAbility::has(Ability::alarmInput)) &&
               kind2() && currentDevice().alarmInputs > 0;
    });
    tab(tr("Alarm Output"), ConfigType::AlarmOutput, [kind2] {
        return DeviceAbility::has(Ability::alarmOutput) && kind2() &&
               currentDevice().alarmOutputs > 0;
    });
    tab(tr("Exception Handing"), ConfigType::ExceptionHandling, kind2);
}

namespace {

// A registered page, or a bare one where the network pages are not linked in.
std::function<CConfigPageBase*(QWidget*)> networkPage(ConfigType type)
{
    // The fallback means this function always returns a page, so a network tab never lacks its
    // content.
    return [type](QWidget* parent) {
        CConfigPageBase* page = PageRegistry::create(type, parent);
        return page ? page : new CBarePage(type, parent);
    };
}

} // namespace

CNetworkConfig::CNetworkConfig(QWidget* parent) : CConfigHostDialog(parent, tr("NetWork Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    using namespace kova::layout;
    // Has no condition tied to the mode, unlike the tabs below. With mode NetworkTcpIpOnly those
    // all drop out and this one remains.
    addTab({tr("TCP/IP"), networkPage(ConfigType::NetTCPIP), {}});
    const struct
    {
        const char* caption;
        ConfigType type;
        kova::wire::Field ability;
    } optional[] = {
        {QT_TR_NOOP("DAS"), ConfigType::NetDAS, Ability::das},
        {QT_TR_NOOP("Cloud"), ConfigType::NetTavoCloud, Ability::cloud},
        {QT_TR_NOOP("Email"), ConfigType::NetEmail, Ability::email},
        {QT_TR_NOOP("FTP"), ConfigType::NetFTP, Ability::ftp},
        {QT_TR_NOOP("DDNS"), ConfigType::NetDDNS, Ability::ddns},
        {QT_TR_NOOP("PPPOE"), ConfigType::NetPPOE, Ability::pppoe},
        {QT_TR_NOOP("RTSP"), ConfigType::NetRTSP, Ability::rtsp},
    };
    connect(cancelButton(), &QToolButton::clicked, this, &CNetworkConfig::returnToMainPanel);
    for (const auto& tab : optional) {
        // Copied out of the table because the condition runs long after this constructor has
        // ended, when the local table is gone.
        const kova::wire::Field ability = tab.ability;
        addTab({tr(tab.caption), networkPage(tab.type), [this, ability] {
                    return mode == CDeviceConfigWidget::Network && DeviceAbility::has(ability);
                }});
    }
}

// Makes a dialog for a single page type and does not consult the mode. The caption is the page's
// class name, untranslated. A type that is not registered leaves the dialog without tabs.
CNetworkConfig::CNetworkConfig(QWidget* parent, ConfigType pageType)
    : CConfigHostDialog(parent, tr("NetWork Config"))
{
    // Room for the tallest of these pages (Wi-Fi with its access-point list).
    setMinimumSize(700, 640);
    resize(700, 640);
    connect(cancelButton(), &QToolButton::clicked, this, &CNetworkConfig::returnToMainPanel);
    for (const PageRegistry::Entry& entry : PageRegistry::pages())
        if (entry.type == pageType)
            addTab({QString::fromLatin1(entry.pageClass), entry.create, {}});
}

// The same dialog may reopen with fewer tabs after a change of mode or device, so it starts again
// from the first one. No signal blocker is needed, as this class does not listen to tab changes.
void CNetworkConfig::rebuildTabs()
{
    CConfigHostDialog::rebuildTabs();
    tabs()->setCurrentIndex(0);
}

// The window links this dialog to its request slot and to the results of disk commands when it
// first opens it.
CDiskSettingConfig::CDiskSettingConfig(QWidget* parent)
    : CConfigHostDialog(parent, tr("Disk Config"))
{
    // Wider than the form's 700: the disk table beside its button column
    // shows every column whole.
    setMinimumSize(870, 500);
    resize(870, 500);
    // One tab; a command is sent by its own button, so only Cancel shows.
    addTab({tr("Disk"), [](QWidget* p) { return PageRegistry::create(ConfigType::Disk, p); },
            [] { return PageRegistry::isRegistered(ConfigType::Disk); }});
    applyButton()->hide();
    okButton()->hide();
}

CSystemInfoConfig::CSystemInfoConfig(QWidget* parent)
    : CConfigHostDialog(parent, tr("System Config"))
{
    setMinimumSize(700, 500);
    resize(700, 500);
    // The pages neither save nor fetch records: only Cancel shows.
    addTab({tr("Device Log"),
            [](QWidget* p) { return PageRegistry::create(ConfigType::LogInfoDevice, p); },
            [] { return PageRegistry::isRegistered(ConfigType::LogInfoDevice); }});
    // The condition asks the registry first, so an unregistered page gives no tab rather than an
    // empty one.
    addTab({tr("System Version"),
            [](QWidget* p) { return PageRegistry::create(ConfigType::SystemVersion, p); },
            [] { return PageRegistry::isRegistered(ConfigType::SystemVersion); }});
    applyButton()->hide();
    okButton()->hide();
}

#include "moc_ConfigHosts.cpp"
