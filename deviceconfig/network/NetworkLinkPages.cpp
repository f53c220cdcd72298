/*
 * Enters network link pages in the page registry, each under its configuration type with its class
 * name and a function that builds it. Nothing is constructed during registration: a page comes
 * into being when its function is called, and the widget passed in becomes the constructor's
 * argument.
 */
#include "NetworkLinkPages.h"

#include "CNetPMSConfig.h"
#include "CNetWifiConfig.h"
#include "DeviceLinkPages.h"
#include "deviceconfig/PageRegistry.h"

using kova::wire::ConfigType;

void registerNetworkLinkPages()
{
    // The lambda captures nothing, so an entry depends on no object that must outlive this call. A
    // new page needs its own type, name and lambda here, and its header included above.
    PageRegistry::add(
        {ConfigType::Net3G, "CNet3GConfig", [](QWidget* p) { return new CNet3GConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetWifi, "CNetWifiConfig", [](QWidget* p) { return new CNetWifiConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetPMS, "CNetPMSConfig", [](QWidget* p) { return new CNetPMSConfig(p); }});
    PageRegistry::add({ConfigType::NetPhone, "CNetPhoneConfig",
                       [](QWidget* p) { return new CNetPhoneConfig(p); }});
    PageRegistry::add({ConfigType::NetPhoneMultiMediaMsg, "CNetPhoneMultiMediaMsgConfig",
                       [](QWidget* p) { return new CNetPhoneMultiMediaMsgConfig(p); }});
    PageRegistry::add({ConfigType::NetKeyBoard, "CNetKeyBoardConfig",
                       [](QWidget* p) { return new CNetKeyBoardConfig(p); }});
    PageRegistry::add({ConfigType::NetLocalSDKPlatform, "CNetLocalSDKPlatformConfig",
                       [](QWidget* p) { return new CNetLocalSDKPlatformConfig(p); }});
    PageRegistry::add({ConfigType::NetSPVMN, "CNetSPVMNConfig",
                       [](QWidget* p) { return new CNetSPVMNConfig(p); }});
    PageRegistry::add(
        {ConfigType::NetVPN, "CNetVPNConfig", [](QWidget* p) { return new CNetVPNConfig(p); }});
}
