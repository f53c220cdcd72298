// The system pages of the configuration window (the device log), registered
// with the framework's page registry at start-up.
#ifndef KOVA_DEVICECONFIG_SYSTEM_SYSTEM_PAGES_H
#define KOVA_DEVICECONFIG_SYSTEM_SYSTEM_PAGES_H

void registerSystemPages();

#endif
