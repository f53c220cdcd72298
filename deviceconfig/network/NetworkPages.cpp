#include "NetworkPages.h"

#include "CNetDDNSConfig.h"
#include "CNetEmailConfig.h"
#include "CNetFTPConfig.h"
#include "CNetTCPIPConfig.h"
#include "SimpleNetworkPages.h"
#include "deviceconfig/PageRegistry.h"

void registerNetworkPages()
{
    PageRegistry::add({2, "CNetTCPIPConfig", [](QWidget* p) { return new CNetTCPIPConfig(p); }});
    PageRegistry::add({3, "CNetDASConfig", [](QWidget* p) { return new CNetDASConfig(p); }});
    PageRegistry::add(
        {4, "CNetTavoCloudConfig", [](QWidget* p) { return new CNetTavoCloudConfig(p); }});
    PageRegistry::add({5, "CNetEmailConfig", [](QWidget* p) { return new CNetEmailConfig(p); }});
    PageRegistry::add({7, "CNetFTPConfig", [](QWidget* p) { return new CNetFTPConfig(p); }});
    PageRegistry::add({8, "CNetDDNSConfig", [](QWidget* p) { return new CNetDDNSConfig(p); }});
    PageRegistry::add({9, "CNetPPOEConfig", [](QWidget* p) { return new CNetPPOEConfig(p); }});
    PageRegistry::add({10, "CNetRTSPConfig", [](QWidget* p) { return new CNetRTSPConfig(p); }});
}
