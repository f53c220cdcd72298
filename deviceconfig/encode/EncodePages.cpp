/*
 * Registers a factory for each of the two encode page types, so that the page registry can build
 * the page anew under a given widget.
 */
#include "EncodePages.h"

#include "CEncodeMediaConfig.h"
#include "CEncodeSnapShotConfig.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerEncodePages()
{
    PageRegistry::add({ConfigType::EncodeMedia, "CEncodeMediaConfig",
                       [](QWidget* p) { return new CEncodeMediaConfig(p); }});
    PageRegistry::add({ConfigType::EncodeSnapShot, "CEncodeSnapShotConfig",
                       [](QWidget* p) { return new CEncodeSnapShotConfig(p); }});
}
