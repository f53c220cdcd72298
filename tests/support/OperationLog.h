// The program's operation log as the tests read it. A test may run past midnight, so
// it reads every entry since the day the test program began, not only today's.
#pragma once

#include "telvo/TelvoClient.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>

// The day the test program began.
QDate testProgramFirstDay();

// The entries since that day, oldest first; code 0: every code.
inline QList<Telvo_LogInfo> operationLogSinceStart(int code = 0)
{
    const qint64 from = QDateTime(testProgramFirstDay(), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 to = QDateTime(QDate::currentDate(), QTime(23, 59, 59)).toSecsSinceEpoch();
    QVector<Telvo_LogInfo> buffer(4096);
    const int n =
        Telvo_Client_QueryLocalLogInfoByKey(-1, 0, code, from, to, buffer.data(), buffer.size());
    QList<Telvo_LogInfo> entries;
    for (int i = 0; i < qMin(n, buffer.size()); ++i)
        entries << buffer[i];
    return entries;
}

// The texts of those entries, oldest first.
inline QStringList operationLogTextsSinceStart(int code = 0)
{
    QStringList texts;
    for (const Telvo_LogInfo& e : operationLogSinceStart(code))
        texts << QString::fromUtf8(e.text);
    return texts;
}
