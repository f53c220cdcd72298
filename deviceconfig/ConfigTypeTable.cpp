/*
 * Answers size and delivery questions about a configuration type from the wire library's type
 * table, with a few types singled out by code.
 */
#include "ConfigTypeTable.h"

namespace configtypes {

using kova::wire::ConfigKind;

int arrivalSize(ConfigType type)
{
    // Tested before the table lookup, so the size the table lists cannot restrict it.
    if (type == ConfigType::LogInfoDevice)
        return 0; // the device log passes with any length
    const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
    if (info.kind == ConfigKind::Stored || info.kind == ConfigKind::ReadOnly)
        return int(info.size);
    return 0;
}

int recordSize(ConfigType type)
{
    const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
    return info.kind == ConfigKind::None ? 0 : int(info.size);
}

bool hasNoRequester(ConfigType type)
{
    return type == ConfigType::WifiSearchResult || type == ConfigType::Unrequested ||
           type == ConfigType::DigRemoteChannel;
}

} // namespace configtypes
