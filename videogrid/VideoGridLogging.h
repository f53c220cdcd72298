#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the video grid and its play windows. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.videogrid.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcVideoGrid()
{
    static const QLoggingCategory category("kova.videogrid", QtInfoMsg);
    return category;
}
