// The emulated recorder's overlay record (configuration type 38): titles and
// privacy masks over a channel's video, its default, what a set's masks must
// hold, and the device clock and formats every answer carries.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace devsim {

// Channel c: both titles shown (the channel title near the bottom left, the
// time near the top right), "CAM <c+1>" as title text and name, mask 0 on,
// transparency 175, record and alarm status shown.
QByteArray defaultOverlayRecord(int channel);

// An enabled mask has edges in 0..8192 with right beyond left and bottom
// beyond top; the bitmap fits its area (the title text and positions:
// SetRules.h). False refuses the set.
bool overlayMasksValid(const QByteArray& next);
// The clock and formats are the device's: the stored record keeps its own.
// The set keeps the device's read-only fields (clock and formats) from `stored`.
QByteArray overlayAsStored(const QByteArray& stored, const QByteArray& next);
// True when the channel name is longer than the device takes (result -40).
bool overlayNameTooLong(const QByteArray& record, int limitBytes);

// Writes the device clock (seconds since 1970) as the system record shows it
// (deviceWallTime) and that record's date order, separator and time format
// into an answer.
void stampOverlayClock(QByteArray& record, qint64 deviceSeconds, const QByteArray& systemRecord);

} // namespace devsim
