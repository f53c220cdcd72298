#include "GeneralPages.h"

#include "CSystemConfig.h"
#include "deviceconfig/PageRegistry.h"

void registerGeneralPages()
{
    PageRegistry::add({35, "CSystemConfig", [](QWidget* p) { return new CSystemConfig(p); }});
}
