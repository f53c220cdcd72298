#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the main window. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.mainframe.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcMainFrame()
{
    static const QLoggingCategory category("kova.mainframe", QtInfoMsg);
    return category;
}
