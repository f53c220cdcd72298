#include "AlarmIoPages.h"

#include "CAlarmOutputConfig.h"
#include "deviceconfig/PageRegistry.h"

void registerAlarmIoPages()
{
    PageRegistry::add(
        {47, "CAlarmOutputConfig", [](QWidget* p) { return new CAlarmOutputConfig(p); }});
}
