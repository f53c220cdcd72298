// Registers the network pages (types 2, 3, 4, 5, 7, 8, 9, 10) with the page
// registry, through which the network dialog, the round-trip test and the
// benchmark create them. Call once at start-up; further calls do nothing.
#pragma once

void registerNetworkPages();
