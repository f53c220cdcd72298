/*
 * Registers the main window's compiled-in images once per process, whichever thread asks first.
 */
#include "MainFrameResources.h"

#include <QtGlobal>

#include <mutex>

static void initMainFrameResources()
{
    Q_INIT_RESOURCE(mainframe);
}

void ensureMainFrameResources()
{
    static std::once_flag once;
    std::call_once(once, initMainFrameResources);
}
