/*
 * Adds the device log page and the system version page to the page registry, each with its type,
 * its name and a function that creates the page under a given parent.
 */
#include "SystemPages.h"

#include "CLogInfoDevice.h"
#include "CSystemVersion.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerSystemPages()
{
    PageRegistry::add({ConfigType::LogInfoDevice, "CLogInfoDevice", [](QWidget* parent) {
                           auto* page = new CLogInfoDevice(parent);
                           // "System Config" empties the log each time it has closed.
                           auto* host = qobject_cast<CSystemInfoConfig*>(parent ? parent->window()
                                                                                : nullptr);
                           // Null when there is no parent or its window is of another class; the
                           // page is then still created, just without the connection.
                           if (host)
                               QObject::connect(host, &CSystemInfoConfig::clearLogInfo, page,
                                                &CLogInfoDevice::onClearLogInfo);
                           return page;
                       }});
    PageRegistry::add({ConfigType::SystemVersion, "CSystemVersion",
                       [](QWidget* p) { return new CSystemVersion(p); }});
}
