#pragma once

// Registers the grid's compiled-in images (":/resources/images/...",
// ":/Resources/..."). Static libraries drop resources nobody references, so the
// widgets that use them call this; it is cheap after the first call.
void ensureVideoGridResources();
