#include "NetworkLinkPages.h"

#include "CNetPMSConfig.h"
#include "CNetWifiConfig.h"
#include "DeviceLinkPages.h"
#include "deviceconfig/PageRegistry.h"

void registerNetworkLinkPages()
{
    PageRegistry::add({16, "CNet3GConfig", [](QWidget* p) { return new CNet3GConfig(p); }});
    PageRegistry::add({19, "CNetWifiConfig", [](QWidget* p) { return new CNetWifiConfig(p); }});
    PageRegistry::add({22, "CNetPMSConfig", [](QWidget* p) { return new CNetPMSConfig(p); }});
    PageRegistry::add({24, "CNetPhoneConfig", [](QWidget* p) { return new CNetPhoneConfig(p); }});
    PageRegistry::add({25, "CNetPhoneMultiMediaMsgConfig",
                       [](QWidget* p) { return new CNetPhoneMultiMediaMsgConfig(p); }});
    PageRegistry::add(
        {28, "CNetKeyBoardConfig", [](QWidget* p) { return new CNetKeyBoardConfig(p); }});
    PageRegistry::add({29, "CNetLocalSDKPlatformConfig",
                       [](QWidget* p) { return new CNetLocalSDKPlatformConfig(p); }});
    PageRegistry::add({30, "CNetSPVMNConfig", [](QWidget* p) { return new CNetSPVMNConfig(p); }});
    PageRegistry::add({31, "CNetVPNConfig", [](QWidget* p) { return new CNetVPNConfig(p); }});
}
