// The device library's records by day, as the tests read them.
#pragma once

#include "telvo/TelvoClient.h"

#include <QDate>
#include <QVector>

// A day as the library's record calls take it: yyyymmdd.
inline int dateNumber(const QDate& d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The records of this PC (not the devices') listed on the days from `first` to today,
// day by day: a test may run past midnight, and a recording that does is listed on
// each of its days.
inline QVector<Telvo_RecordInfo> localRecordsFrom(const QDate& first)
{
    QVector<Telvo_RecordInfo> local;
    for (QDate day = first; day <= QDate::currentDate(); day = day.addDays(1)) {
        const Telvo_RecordInfo* records = nullptr;
        const int n = Telvo_Client_QureyRecordByDate(dateNumber(day), &records);
        for (int i = 0; i < n; ++i)
            if (records[i].source == 0)
                local << records[i];
    }
    return local;
}
