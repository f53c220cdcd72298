#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// A date or time after a numeric pattern ("yyyy-MM-dd hh:mm:ss"), always in the
// digits 0-9. Qt 5 formats a pattern with the system locale's digits, which in some
// languages are not ASCII: a file name, a log line or a label would then change with
// the machine it was written on, beside texts the program writes in ASCII.
QString timeText(const QDateTime& value, const QString& pattern);
QString timeText(const QDate& value, const QString& pattern);
QString timeText(const QTime& value, const QString& pattern);
