#include "GeneralPages.h"

#include "CCameraParamConfig.h"
#include "CPTZConfig.h"
#include "CResumeDefaultConfig.h"
#include "CSystemConfig.h"
#include "deviceconfig/PageRegistry.h"

void registerGeneralPages()
{
    PageRegistry::add({35, "CSystemConfig", [](QWidget* p) { return new CSystemConfig(p); }});
    PageRegistry::add(
        {36, "CResumeDefaultConfig", [](QWidget* p) { return new CResumeDefaultConfig(p); }});
    PageRegistry::add({40, "CPTZConfig", [](QWidget* p) { return new CPTZConfig(p); }});
    PageRegistry::add(
        {41, "CCameraParamConfig", [](QWidget* p) { return new CCameraParamConfig(p); }});
}
