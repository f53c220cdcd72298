#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the restart helper. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.restart.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcRestart()
{
    static const QLoggingCategory category("kova.restart", QtInfoMsg);
    return category;
}
