/*
 * Writes and reads the fixed 64-byte preset name, converting between QString and the local 8-bit
 * encoding.
 */
#include "ptz/PtzPresetInfo.h"

#include <cstring>

void setPresetName(Telvo_PTZPresetInfo& row, const QString& name)
{
    std::memset(row.PtzPresetName, 0, sizeof(row.PtzPresetName));
    // Cut whole characters until the encoded text fits with its terminator.
    QString text = name;
    QByteArray bytes = text.toLocal8Bit();
    while (bytes.size() >= int(sizeof(row.PtzPresetName))) {
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = text.toLocal8Bit();
    }
    // The copy brings no terminator; the zero fill above supplies it, so the text may take at most
    // 63 bytes.
    std::memcpy(row.PtzPresetName, bytes.constData(), size_t(bytes.size()));
}

QString presetName(const Telvo_PTZPresetInfo& row)
{
    return QString::fromLocal8Bit(row.PtzPresetName,
                                  int(strnlen(row.PtzPresetName, sizeof(row.PtzPresetName))));
}
