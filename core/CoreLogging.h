#pragma once

#include <QLoggingCategory>

// Diagnostic lines of the client facade and its device list. Debug lines are off unless
// QT_LOGGING_RULES turns them on ("kova.client.debug=true", or "kova.*.debug=true" for all).
inline const QLoggingCategory& lcClient()
{
    static const QLoggingCategory category("kova.client", QtInfoMsg);
    return category;
}

// Diagnostic lines of the settings files and the remembered password.
inline const QLoggingCategory& lcSettings()
{
    static const QLoggingCategory category("kova.settings", QtInfoMsg);
    return category;
}
