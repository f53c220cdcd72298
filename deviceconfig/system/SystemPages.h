// The system pages of the configuration window (the device log), registered
// with the framework's page registry at start-up.
#pragma once

void registerSystemPages();
