/*
 * Feeds the page registry one entry per alarm page: the record type it edits, its class name and a
 * factory that builds the page under the parent widget it is given.
 */
#include "AlarmPages.h"

#include "CVDBlindDetect.h"
#include "CVDMotionDetect.h"
#include "CVDVideoLoss.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerAlarmPages()
{
    PageRegistry::add({ConfigType::VDMotionDetect, "CVDMotionDetect",
                       [](QWidget* p) { return new CVDMotionDetect(p); }});
    PageRegistry::add({ConfigType::VDBlindDetect, "CVDBlindDetect",
                       [](QWidget* p) { return new CVDBlindDetect(p); }});
    PageRegistry::add(
        {ConfigType::VDVideoLoss, "CVDVideoLoss", [](QWidget* p) { return new CVDVideoLoss(p); }});
}
