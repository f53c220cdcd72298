#include "AlarmIoPages.h"

#include "CAlarmInputConfig.h"
#include "CAlarmOutputConfig.h"
#include "CExceptionHandling.h"
#include "deviceconfig/PageRegistry.h"

void registerAlarmIoPages()
{
    PageRegistry::add(
        {46, "CAlarmInputConfig", [](QWidget* p) { return new CAlarmInputConfig(p); }});
    PageRegistry::add(
        {47, "CAlarmOutputConfig", [](QWidget* p) { return new CAlarmOutputConfig(p); }});
    PageRegistry::add(
        {42, "CExceptionHandling", [](QWidget* p) { return new CExceptionHandling(p); }});
}
