#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the program's start and end. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.app.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcApp()
{
    static const QLoggingCategory category("kova.app", QtInfoMsg);
    return category;
}
