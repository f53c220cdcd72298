#include "EncodePages.h"

#include "CEncodeMediaConfig.h"
#include "CEncodeSnapShotConfig.h"
#include "deviceconfig/PageRegistry.h"

void registerEncodePages()
{
    PageRegistry::add(
        {37, "CEncodeMediaConfig", [](QWidget* p) { return new CEncodeMediaConfig(p); }});
    PageRegistry::add(
        {39, "CEncodeSnapShotConfig", [](QWidget* p) { return new CEncodeSnapShotConfig(p); }});
}
