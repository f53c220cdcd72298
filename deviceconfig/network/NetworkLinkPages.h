// Registers the network pages that no dialog opens, of the PMS server (22),
// Wi-Fi (19), VPN (31), 3G (16), network keyboard (28), local platform (29),
// phone (24), multimedia message (25) and SPVMN (30), with the page registry:
// the page harness and the tests host them from there. Call once at start-up,
// beside registerNetworkPages(); further calls do nothing.
#pragma once

void registerNetworkLinkPages();
