#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the local settings. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.localsettings.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcLocalSettings()
{
    static const QLoggingCategory category("kova.localsettings", QtInfoMsg);
    return category;
}
