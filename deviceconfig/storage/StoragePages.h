// The storage pages of the configuration window (the disk page), registered
// with the framework's page registry at start-up.
#ifndef KOVA_DEVICECONFIG_STORAGE_STORAGE_PAGES_H
#define KOVA_DEVICECONFIG_STORAGE_STORAGE_PAGES_H

void registerStoragePages();

#endif
