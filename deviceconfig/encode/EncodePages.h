// The encode pages: "Media" (type 37) of the encode dialog and the snapshot
// encoding page (type 39), which no dialog shows yet.
#pragma once

// Registers the encode pages with the page registry (once, at start-up).
void registerEncodePages();
