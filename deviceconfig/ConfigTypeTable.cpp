#include "ConfigTypeTable.h"

#include "telvo/wire/ConfigTypes.h"

namespace configtypes {

using kova::wire::ConfigKind;

int arrivalSize(int type)
{
    if (type == 63)
        return 0; // the device log passes with any length
    const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
    if (info.kind == ConfigKind::Stored || info.kind == ConfigKind::ReadOnly)
        return int(info.size);
    return 0;
}

int recordSize(int type)
{
    const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
    return info.kind == ConfigKind::None ? 0 : int(info.size);
}

bool hasNoRequester(int type)
{
    return type == 20 || type == 59 || type == 60;
}

} // namespace configtypes
