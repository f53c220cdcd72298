#include "GeneralPages.h"

#include "CResumeDefaultConfig.h"
#include "CSystemConfig.h"
#include "deviceconfig/PageRegistry.h"

void registerGeneralPages()
{
    PageRegistry::add({35, "CSystemConfig", [](QWidget* p) { return new CSystemConfig(p); }});
    PageRegistry::add(
        {36, "CResumeDefaultConfig", [](QWidget* p) { return new CResumeDefaultConfig(p); }});
}
