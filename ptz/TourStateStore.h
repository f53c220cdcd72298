#pragma once

#include "ptz/PtzPanelLogic.h"

// The tour tab's button state per play window, kept by CClient for windows 0..35 (the
// grid's windows). The round-robin windows 36..39 keep none: they read the defaults and
// a write to them is dropped.
TourButtonState readTourState(int window);
void writeTourState(int window, const TourButtonState& state);
