/*
 * Pure functions for Wi-Fi search results and address checks; they keep no state, so they can be
 * called in any order.
 */
#include "WifiSearchRules.h"

#include "telvo/wire/NetworkLinkLayouts.h"

#include <QtGlobal>

namespace wifi {

int listedCount(int64_t count)
{
    // The limit is applied in 64 bits before the cast, so a huge count cannot wrap to a small or
    // negative int.
    return int(qBound<int64_t>(0, count, kova::layout::WifiSearch::maxPoints));
}

const char* levelText(int64_t level)
{
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("CNetWifiConfig", "NoSignal"),
        QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryLow"),
        QT_TRANSLATE_NOOP("CNetWifiConfig", "Low"),
        QT_TRANSLATE_NOOP("CNetWifiConfig", "Good"),
        QT_TRANSLATE_NOOP("CNetWifiConfig", "VeryGood"),
        QT_TRANSLATE_NOOP("CNetWifiConfig", "Excellent"),
    };
    return level >= 0 && level <= 5 ? kTexts[level] : kTexts[0];
}

bool sameSubnet(const uint8_t address[4], const uint8_t mask[4], const uint8_t gateway[4])
{
    // Octets 20 and 200 under mask 128 give 0 and 128, so they differ; a zero mask octet matches
    // anything.
    for (int i = 0; i < 4; ++i)
        if ((address[i] & mask[i]) != (gateway[i] & mask[i]))
            return false;
    return true;
}

} // namespace wifi
