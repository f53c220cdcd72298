/*
 * Adds three entries to the page registry, each pairing a config type and a class name with a
 * function that creates the page under a given parent.
 */
#include "AlarmIoPages.h"

#include "CAlarmInputConfig.h"
#include "CAlarmOutputConfig.h"
#include "CExceptionHandling.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerAlarmIoPages()
{
    PageRegistry::add({ConfigType::AlarmInput, "CAlarmInputConfig",
                       [](QWidget* p) { return new CAlarmInputConfig(p); }});
    PageRegistry::add({ConfigType::AlarmOutput, "CAlarmOutputConfig",
                       [](QWidget* p) { return new CAlarmOutputConfig(p); }});
    PageRegistry::add({ConfigType::ExceptionHandling, "CExceptionHandling",
                       [](QWidget* p) { return new CExceptionHandling(p); }});
}
