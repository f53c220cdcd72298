#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the PTZ panel and its store. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.ptz.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcPtz()
{
    static const QLoggingCategory category("kova.ptz", QtInfoMsg);
    return category;
}
