// The one list of the configuration window's pages: registers every page
// folder's pages with the page registry and installs the "User Manager"
// dialog. Call before the configuration window opens; later calls change
// nothing.
#ifndef KOVA_DEVICECONFIG_ALL_CONFIG_PAGES_H
#define KOVA_DEVICECONFIG_ALL_CONFIG_PAGES_H

void registerAllConfigPages();

#endif
