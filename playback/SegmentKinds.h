#pragma once

#include "timeline/CTimeBar.h"

#include <QColor>

// The kinds of time-line segment the playback dialog draws, and their colours.
namespace segmentkinds {

enum Kind { RecordKind = 0, SensorKind = 1, MotionKind = 2 };

inline QColor colour(int kind)
{
    switch (kind) {
    case SensorKind:
        return QColor::fromRgba(0xff1a27d7);
    case MotionKind:
        return QColor::fromRgba(0xffe60a12);
    default:
        return QColor::fromRgba(0xff1ed2a8);
    }
}

// The colours of the three kinds for rows 0 .. rows - 1.
inline void setColours(CTimeBar* bar, int rows)
{
    for (int row = 0; row < rows; ++row)
        for (int kind : {RecordKind, MotionKind, SensorKind})
            bar->setRowKindColor(row, kind, colour(kind));
}

} // namespace segmentkinds
