#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the device emulator: every request a device answers, at the debug
// level. Debug lines are off unless QT_LOGGING_RULES turns them on
// ("kova.devsim.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcDevsim()
{
    static const QLoggingCategory category("kova.devsim", QtInfoMsg);
    return category;
}
