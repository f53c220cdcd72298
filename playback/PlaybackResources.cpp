/*
 * Registers the images once, however often asked, from a function outside any namespace, as
 * Q_INIT_RESOURCE needs.
 */
#include "PlaybackResources.h"

#include <QtGlobal>

#include <mutex>

static void initPlaybackResources()
{
    Q_INIT_RESOURCE(playback);
}

void ensurePlaybackResources()
{
    static std::once_flag once;
    std::call_once(once, initPlaybackResources);
}
