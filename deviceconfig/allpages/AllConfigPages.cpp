/*
 * Runs the registration functions of the page folders one after another, the user manager's dialog
 * last; a new folder takes part once its header is included and its call is added to the one
 * function here.
 */
#include "AllConfigPages.h"

#include "deviceconfig/alarm/AlarmPages.h"
#include "deviceconfig/alarmio/AlarmIoPages.h"
#include "deviceconfig/encode/EncodePages.h"
#include "deviceconfig/general/GeneralPages.h"
#include "deviceconfig/network/NetworkLinkPages.h"
#include "deviceconfig/network/NetworkPages.h"
#include "deviceconfig/network/NetworkServicePages.h"
#include "deviceconfig/storage/StoragePages.h"
#include "deviceconfig/system/SystemPages.h"
#include "deviceconfig/users/CUserManagerConfig.h"

void registerAllConfigPages()
{
    registerAlarmPages();
    registerNetworkPages();
    registerNetworkServicePages();
    registerNetworkLinkPages();
    registerAlarmIoPages();
    registerGeneralPages();
    registerEncodePages();
    registerStoragePages();
    registerSystemPages();
    registerUserManager();
}
