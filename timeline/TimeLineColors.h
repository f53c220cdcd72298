#pragma once

#include <QColor>

// The time line's colours.
namespace timeline::colors {

inline QColor band()
{
    return QColor::fromRgba(0xff2d3f5b);
} // strip, left column, axis band
inline QColor dayArea()
{
    return QColor::fromRgba(0xff7593b9);
} // behind the rows
inline QColor separator()
{
    return QColor::fromRgba(0xffe6e6e6);
} // between rows
inline QColor cursorGlow()
{
    return QColor::fromRgba(0xff3c8cc8);
}

} // namespace timeline::colors
