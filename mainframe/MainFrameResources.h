#pragma once

// Registers the main window's compiled-in images (":/Resources/editback.png").
// Static libraries drop resources nobody references, so the widgets that use
// them call this; it is cheap after the first call.
void ensureMainFrameResources();
