// The overlay page's texts: the time title's preview from the device's clock
// and formats, and the channel title as the one-bit bitmap the device draws.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace overlaytext {

struct DeviceClock
{
    int year, month, day, hour, minute, second;
    int dateOrder;     // 0 y-m-d, 1 m-d-y, 2 d-m-y; other: no date
    int dateSeparator; // 0 ".", 1 "-", 2 "/"; other: none
    int timeFormat;    // 0 24-hour, 1 12-hour; other: no time
};
// "2024-5-7 9:5:3": date, a blank, time; numbers without leading zeros.
QString timeTitle(const DeviceClock& clock);

struct TitleBitmap
{
    int width = 0; // pixels: twice the item's width
    int height = 0;
    QByteArray bits; // (width * height) / 8 bytes, MSB first, rows not byte-aligned
};
// The item's image (drawn with QWidget::render) scaled to twice its width:
// an opaque black pixel is a set bit.
TitleBitmap titleBitmap(const QImage& item);

} // namespace overlaytext
