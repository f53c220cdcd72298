#pragma once

#include <QByteArray>

#include <algorithm>

// A configuration answer reaches its receiver as a QByteArray copy. A receiver takes it
// into its own record buffer only when the answer is for the device and channel it
// asked, and holds exactly the record size it expects: a late answer for another
// device, or a record of another size, never overwrites what the page shows.
inline bool takeAnsweredRecord(const QByteArray& record, long device, int channel,
                               long wantedDevice, int wantedChannel, char* buffer, int size)
{
    if (!buffer || size <= 0 || device != wantedDevice || channel != wantedChannel ||
        record.size() != size)
        return false;
    std::copy(record.constBegin(), record.constEnd(), buffer);
    return true;
}
