#include "AllConfigPages.h"

#include "deviceconfig/alarm/AlarmPages.h"
#include "deviceconfig/alarmio/AlarmIoPages.h"
#include "deviceconfig/encode/EncodePages.h"
#include "deviceconfig/general/GeneralPages.h"
#include "deviceconfig/network/CarriedNetworkPages1.h"
#include "deviceconfig/network/CarriedNetworkPages2.h"
#include "deviceconfig/network/NetworkPages.h"
#include "deviceconfig/storage/StoragePages.h"
#include "deviceconfig/system/SystemPages.h"
#include "deviceconfig/users/CUserManagerConfig.h"

void registerAllConfigPages()
{
    registerAlarmPages();
    registerNetworkPages();
    registerCarriedNetworkPages1();
    registerCarriedNetworkPages2();
    registerAlarmIoPages();
    registerGeneralPages();
    registerEncodePages();
    registerStoragePages();
    registerSystemPages();
    registerUserManager();
}
