#pragma once

// Small helpers of the local settings tests: the log entries of the day and the
// widgets of a page by object name.
#include "MainFrameFixture.h"
#include "core/CClient.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <QWidget>

// Texts of today's operation-log entries of one code.
inline QStringList logTexts(telvo::LogCode code)
{
    return MainFrameFixture::logTexts(code);
}

// The text an entry of the local settings pages carries (no device, no window).
inline QString logText(telvo::LogCode code, int result, const QString& a = QString(),
                       const QString& b = QString(), int window = -1)
{
    return CClient::localLogText(-1, window, code, -1, result, a, b, QString());
}

template <typename T> T* child(QWidget* page, const char* name)
{
    return page->findChild<T*>(QString::fromLatin1(name));
}

// Whether today's log holds an entry of the code with the text (the library keeps the
// first 63 bytes of a text).
inline bool hasLogEntry(telvo::LogCode code, const QString& expected)
{
    for (const QString& text : logTexts(code)) {
        if (!text.isEmpty() && expected.startsWith(text))
            return true;
    }
    return false;
}
