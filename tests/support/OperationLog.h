// The program's operation log as the tests read it. A test may run past midnight, so
// it reads every entry since the day the test program began, not only today's.
#pragma once

#include "telvo/TelvoClient.h"
#include "telvo/TelvoLogCodes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVector>

// Log codes as columns of test tables.
Q_DECLARE_METATYPE(telvo::LogCode)

// The day the test program began.
QDate testProgramFirstDay();

// The entries of one code since that day (code 0: of every code), oldest first.
inline QList<Telvo_LogInfo> operationLogSinceStart(int32_t code = 0)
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

inline QList<Telvo_LogInfo> operationLogSinceStart(telvo::LogCode code)
{
    return operationLogSinceStart(int32_t(code));
}

// The texts of those entries, oldest first.
inline QStringList operationLogTextsSinceStart(int32_t code = 0)
{
    QStringList texts;
    for (const Telvo_LogInfo& e : operationLogSinceStart(code))
        texts << QString::fromUtf8(e.text);
    return texts;
}

inline QStringList operationLogTextsSinceStart(telvo::LogCode code)
{
    return operationLogTextsSinceStart(int32_t(code));
}
