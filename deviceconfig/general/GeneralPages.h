// Registers the general dialog's pages with the framework's page registry.
#ifndef KOVA_DEVICECONFIG_GENERAL_GENERAL_PAGES_H
#define KOVA_DEVICECONFIG_GENERAL_GENERAL_PAGES_H

void registerGeneralPages();

#endif
