#pragma once

// For the readability check of screen tests: the row numbers the time line paints
// beside its rows, with their fonts and rooms.

#include "ReadabilityCheck.h"

#include "timeline/CTimeBar.h"
#include "timeline/TimeLineMath.h"

#include <QScrollBar>

inline QVector<TextRoom> timeBarRowNumberRooms(const QWidget* widget)
{

    const auto* bar = qobject_cast<const CTimeBar*>(widget);
    QVector<TextRoom> rooms;
    if (!bar)
        return rooms;
    QFont font = bar->font();
    font.setPointSize(10);
    const int top = bar->viewport()->y() + timeline::kAxisBand - bar->verticalScrollBar()->value();
    for (int i = 0; i < bar->itemCount(); ++i) {
        const QRect room(bar->viewport()->x(), top + i * timeline::kRowHeight, 20,
                         timeline::kRowHeight);
        if (room.top() >= bar->viewport()->y() + timeline::kAxisBand &&
            room.bottom() <= bar->viewport()->geometry().bottom())
            rooms.append({QString::number(i + 1), font, room});
    }
    return rooms;
}
