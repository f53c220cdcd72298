#include "AlarmPages.h"

#include "CVDBlindDetect.h"
#include "CVDMotionDetect.h"
#include "CVDVideoLoss.h"
#include "deviceconfig/PageRegistry.h"

void registerAlarmPages()
{
    PageRegistry::add({43, "CVDMotionDetect", [](QWidget* p) { return new CVDMotionDetect(p); }});
    PageRegistry::add({44, "CVDBlindDetect", [](QWidget* p) { return new CVDBlindDetect(p); }});
    PageRegistry::add({45, "CVDVideoLoss", [](QWidget* p) { return new CVDVideoLoss(p); }});
}
