#include "GeneralPages.h"

#include "CCameraParamConfig.h"
#include "CEncodeOverlayConfig.h"
#include "CPTZConfig.h"
#include "CResumeDefaultConfig.h"
#include "CSystemConfig.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/PageRegistry.h"

void registerGeneralPages()
{
    PageRegistry::add({35, "CSystemConfig", [](QWidget* p) { return new CSystemConfig(p); }});
    PageRegistry::add(
        {36, "CResumeDefaultConfig", [](QWidget* p) { return new CResumeDefaultConfig(p); }});
    PageRegistry::add({40, "CPTZConfig", [](QWidget* p) { return new CPTZConfig(p); }});
    PageRegistry::add(
        {41, "CCameraParamConfig", [](QWidget* p) { return new CCameraParamConfig(p); }});
    // The overlay page's second record goes out through the general dialog.
    PageRegistry::add({38, "CEncodeOverlayConfig", [](QWidget* p) {
                           auto* page = new CEncodeOverlayConfig(p);
                           if (auto* host =
                                   qobject_cast<CGeneralConfig*>(p ? p->window() : nullptr))
                               QObject::connect(page, &CEncodeOverlayConfig::saveBuf, host,
                                                &CGeneralConfig::saveBuf);
                           return page;
                       }});
}
