#pragma once

#include <QString>
#include <QVector>

// The 14 rights of a local user. A right's number is its bit in the user's right
// mask and its row in the rights page's table; the name is what the table and the
// refusal message show (translated).
enum UserRightType {
    MonitorProj = 0,
    Playback = 1,
    PTZ = 2,
    DeviceManger = 3,
    AlarmLink = 4,
    AutoBulidNet = 5,
    DeviceConfig = 6,
    ModifyIP = 7,
    CatchPicture = 8,
    StreamSetting = 9,
    Color = 10,
    Record = 11,
    Audio = 12,
    RoundRobin = 13,
    UserRightCount = 14
};

namespace UserRights {

// The right's name as stored (untranslated), e.g. "DeviceManger" for 3; empty when
// the number is no right.
const char* storedName(int right);

// Whether the mask holds the right; bits 14 to 31 carry no right.
bool holds(int mask, int right);

// The mask that holds exactly the checked rights (one flag per right, in order);
// flags beyond the 14 rights are ignored.
int maskOf(const QVector<bool>& checked);

} // namespace UserRights
