/*
 * Ties each right's number to its name and to its bit in an int mask: maskOf packs flags into a
 * mask, holds tests one bit.
 */
#include "UserRightType.h"

#include <QtGlobal>

namespace UserRights {

namespace {

// Entries keep the order of UserRightType, since storedName indexes by right; the macro only marks
// the text for translation.
const char* const kNames[UserRightCount] = {
    QT_TRANSLATE_NOOP("CAccountRightSetting", "MonitorProj"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "Playback"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "PTZ"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "DeviceManger"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "AlarmLink"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "AutoBulidNet"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "DeviceConfig"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "ModifyIP"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "CatchPicture"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "StreamSetting"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "Color"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "Record"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "Audio"),
    QT_TRANSLATE_NOOP("CAccountRightSetting", "RoundRobin"),
};

} // namespace

const char* storedName(int right)
{
    return right >= 0 && right < UserRightCount ? kNames[right] : "";
}

bool holds(int mask, int right)
{
    // The range test comes first, so the shift count stays within 0..13.
    return right >= 0 && right < UserRightCount && (mask & (1 << right)) != 0;
}

int maskOf(const QVector<bool>& checked)
{
    int mask = 0;
    // Flags missing from a short list leave their bits 0: {true, false, true} gives 1 + 4 = 5.
    for (int right = 0; right < UserRightCount && right < checked.size(); ++right) {
        if (checked[right])
            mask |= 1 << right;
    }
    return mask;
}

} // namespace UserRights
