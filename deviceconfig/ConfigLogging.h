#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the device configuration pages. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.config.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcConfig()
{
    static const QLoggingCategory category("kova.config", QtInfoMsg);
    return category;
}
