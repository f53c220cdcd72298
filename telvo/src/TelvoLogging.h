#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the device library: why a device connection ended, at the debug
// level (the program hears of each change of a device's state through its events).
// Debug lines are off unless QT_LOGGING_RULES turns them on ("kova.telvo.debug=true",
// or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcTelvo()
{
    static const QLoggingCategory category("kova.telvo", QtInfoMsg);
    return category;
}
