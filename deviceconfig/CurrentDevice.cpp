/*
 * Keeps one process-wide device record and reads single ability fields straight from the buffer it
 * points to.
 */
#include "CurrentDevice.h"

#include <cstring>

CurrentDevice& currentDevice()
{
    static CurrentDevice device;
    return device;
}

QString CurrentDevice::serialText() const
{
    // strnlen stops at 64 bytes, so a full array is read without a terminator.
    return QString::fromUtf8(serial, int(strnlen(serial, sizeof serial)));
}

uint8_t DeviceAbility::byte(kova::wire::Field field)
{
    const char* ability = currentDevice().ability;
    if (!ability)
        return 0;
    const kova::wire::RecordView view(const_cast<char*>(ability), size);
    return uint8_t(view.integer(field));
}
