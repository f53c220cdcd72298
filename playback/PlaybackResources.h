#pragma once

// Registers playback's compiled-in images (":/Resources/narrow.png" and
// ":/Resources/wide.png", the time line's zoom buttons). Static libraries drop
// resources nobody references, so the widgets that use them call this; it is cheap
// after the first call.
void ensurePlaybackResources();
