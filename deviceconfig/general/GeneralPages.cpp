/*
 * Fills PageRegistry with one entry per general page, pairing a record type and a class name with
 * a factory. The factories capture nothing and create a page only when called with its parent. The
 * overlay factory also wires its page to the dialog around it.
 */
#include "GeneralPages.h"

#include "CCameraParamConfig.h"
#include "CEncodeOverlayConfig.h"
#include "CPTZConfig.h"
#include "CResumeDefaultConfig.h"
#include "CSystemConfig.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerGeneralPages()
{
    PageRegistry::add(
        {ConfigType::System, "CSystemConfig", [](QWidget* p) { return new CSystemConfig(p); }});
    PageRegistry::add({ConfigType::ResumeDefault, "CResumeDefaultConfig",
                       [](QWidget* p) { return new CResumeDefaultConfig(p); }});
    PageRegistry::add(
        {ConfigType::PTZ, "CPTZConfig", [](QWidget* p) { return new CPTZConfig(p); }});
    PageRegistry::add({ConfigType::CameraParam, "CCameraParamConfig",
                       [](QWidget* p) { return new CCameraParamConfig(p); }});
    // The overlay page's second record goes out through the general dialog.
    PageRegistry::add({ConfigType::EncodeOverlay, "CEncodeOverlayConfig", [](QWidget* p) {
                           auto* page = new CEncodeOverlayConfig(p);
                           // The dialog is looked up as the parent's window when the factory runs,
                           // so the parent must already sit inside it by then. With a null parent
                           // or another kind of window the page is still returned, only without
                           // this connection.
                           if (auto* host =
                                   qobject_cast<CGeneralConfig*>(p ? p->window() : nullptr))
                               QObject::connect(page, &CEncodeOverlayConfig::saveBuf, host,
                                                &CGeneralConfig::saveBuf);
                           return page;
                       }});
}
