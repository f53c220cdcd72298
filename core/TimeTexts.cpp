/*
 * Formats dates and times through the C locale, so a pattern that asks for day or month names gets
 * them in English.
 */
#include "TimeTexts.h"

#include <QLocale>

QString timeText(const QDateTime& value, const QString& pattern)
{
    return QLocale::c().toString(value, pattern);
}

QString timeText(const QDate& value, const QString& pattern)
{
    return QLocale::c().toString(value, pattern);
}

QString timeText(const QTime& value, const QString& pattern)
{
    return QLocale::c().toString(value, pattern);
}
