#include "SystemPages.h"

#include "CLogInfoDevice.h"
#include "CSystemVersion.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/PageRegistry.h"

void registerSystemPages()
{
    PageRegistry::add({63, "CLogInfoDevice", [](QWidget* parent) {
                           auto* page = new CLogInfoDevice(parent);
                           // "System Config" empties the log each time it has closed.
                           auto* host = qobject_cast<CSystemInfoConfig*>(parent ? parent->window()
                                                                                : nullptr);
                           if (host)
                               QObject::connect(host, &CSystemInfoConfig::clearLogInfo, page,
                                                &CLogInfoDevice::onClearLogInfo);
                           return page;
                       }});
    PageRegistry::add({1, "CSystemVersion", [](QWidget* p) { return new CSystemVersion(p); }});
}
