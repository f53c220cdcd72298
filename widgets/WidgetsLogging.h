#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the shared widgets. Debug lines are off unless QT_LOGGING_RULES
// turns them on ("kova.widgets.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcWidgets()
{
    static const QLoggingCategory category("kova.widgets", QtInfoMsg);
    return category;
}
