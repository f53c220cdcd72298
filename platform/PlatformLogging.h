#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the platform interfaces (single instance, secrets, shut-down).
// Debug lines are off unless QT_LOGGING_RULES turns them on ("kova.platform.debug=true",
// or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcPlatform()
{
    static const QLoggingCategory category("kova.platform", QtInfoMsg);
    return category;
}
