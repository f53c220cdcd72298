/*
 * Ties configuration types to the network pages that edit them, by adding one entry per page to
 * the page registry. An entry carries the type, the class name and a lambda that makes a new page
 * for a given parent, so code using the registry needs no page header.
 */
#include "NetworkPages.h"

#include "CNetDDNSConfig.h"
#include "CNetEmailConfig.h"
#include "CNetFTPConfig.h"
#include "CNetTCPIPConfig.h"
#include "SimpleNetworkPages.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerNetworkPages()
{
    // Type, name and constructed class must agree within an entry; the compiler does not notice a
    // type paired with another page's class.
    PageRegistry::add({ConfigType::NetTCPIP, "CNetTCPIPConfig",
                       [](QWidget* p) { return new CNetTCPIPConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetDAS, "CNetDASConfig", [](QWidget* p) { return new CNetDASConfig(p); }});
    PageRegistry::add({ConfigType::NetTavoCloud, "CNetTavoCloudConfig",
                       [](QWidget* p) { return new CNetTavoCloudConfig(p); }});
    PageRegistry::add({ConfigType::NetEmail, "CNetEmailConfig",
                       [](QWidget* p) { return new CNetEmailConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetFTP, "CNetFTPConfig", [](QWidget* p) { return new CNetFTPConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetDDNS, "CNetDDNSConfig", [](QWidget* p) { return new CNetDDNSConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetPPOE, "CNetPPOEConfig", [](QWidget* p) { return new CNetPPOEConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetRTSP, "CNetRTSPConfig", [](QWidget* p) { return new CNetRTSPConfig(p); }});
}
