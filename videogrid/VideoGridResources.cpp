/*
 * Registers the compiled-in images once, even when several threads call together.
 */
#include "VideoGridResources.h"

#include <QtGlobal>

#include <mutex>

static void initVideoGridResources()
{
    Q_INIT_RESOURCE(videogrid);
}

void ensureVideoGridResources()
{
    static std::once_flag once;
    std::call_once(once, initVideoGridResources);
}
