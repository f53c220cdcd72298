#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the local tools. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.tools.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcTools()
{
    static const QLoggingCategory category("kova.tools", QtInfoMsg);
    return category;
}
