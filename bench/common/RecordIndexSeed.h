// A record index of months of recordings, for the benchmarks that start on one: the
// devices' back-to-back ten-minute recordings of the last `days` days up to last
// midnight, kept in the index of the started library as if each device's record
// search had answered them; and the start of the library on it (Telvo_Client_Init)
// with the month page the day picker asks for at once after it. The devices must be
// in the library's list for playback to count them.
#pragma once

#include "RecordDays.h"
#include "telvo/TelvoClient.h"
#include "telvo/src/TelvoDebug.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <vector>

// Recordings per day of each device: ten minutes each.
constexpr int kSeededRecordsPerDay = 144;

// Record types in turn, as a device's plan mixes them: regular, motion, IO alarm.
inline int seededRecordType(int day, int record)
{
    static const int kTypes[] = {3, 3, 3, 2, 1};
    return kTypes[(day + record) % 5];
}

// Into the started library's index.
inline bool seedRecordIndex(const QStringList& deviceKeys, int days)
{
    const QDate today = QDate::currentDate();
    const qint64 from = QDateTime(today.addDays(-days), QTime(0, 0)).toSecsSinceEpoch();
    const qint64 to = QDateTime(today, QTime(0, 0)).toSecsSinceEpoch();
    std::vector<Telvo_RecordInfo> records;
    for (int day = days; day >= 1; --day) {
        const qint64 midnight = QDateTime(today.addDays(-day), QTime(0, 0)).toSecsSinceEpoch();
        for (int i = 0; i < kSeededRecordsPerDay; ++i) {
            Telvo_RecordInfo r = {};
            r.source = 1;
            r.recordType = seededRecordType(day, i);
            r.sizeKB = 60000;
            r.begin = midnight + i * 600;
            r.end = midnight + (i + 1) * 600;
            records.push_back(r);
        }
    }
    for (const QString& key : deviceKeys) {
        if (Telvo_Debug_StoreDeviceRecords(key.toUtf8().constData(), from, to, records.data(),
                                           int(records.size())) != TELVO_OK)
            return false;
    }
    return true;
}

// The 42 day counts of the day picker's page of the month of `day`: six weeks from the
// Monday on or before the 1st. The ms they took; the days with records in `marked`.
inline double timeMonthPage(const QDate& day, int* marked)
{
    const QDate first(day.year(), day.month(), 1);
    const QDate pageStart = first.addDays(1 - first.dayOfWeek());
    QElapsedTimer t;
    t.start();
    *marked = 0;
    for (int i = 0; i < 42; ++i) {
        const QDate d = pageStart.addDays(i);
        *marked += Telvo_Client_CountRecordByDate(dateNumber(d)) > 0;
    }
    return t.nsecsElapsed() / 1e6;
}

// Starts the library `runs` times on the index in its data folder (ending the start
// before each, and not the last), timing Telvo_Client_Init and the month page of
// yesterday at once after it, and prints both: median, fastest, slowest.
inline void printStartOnIndex(QTextStream& out, int runs, Telvo_EventCallback callback, void* user)
{
    std::vector<double> init, monthPage;
    int marked = 0;
    for (int run = 0; run < runs; ++run) {
        Telvo_Client_UnInit();
        QElapsedTimer t;
        t.start();
        Telvo_Client_Init(0, callback, user);
        init.push_back(t.nsecsElapsed() / 1e6);
        monthPage.push_back(timeMonthPage(QDate::currentDate().addDays(-1), &marked));
    }
    const auto figures = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return QString("median %1 ms (fastest %2, slowest %3; %4 starts)")
            .arg(v[v.size() / 2], 0, 'f', 2)
            .arg(v.front(), 0, 'f', 2)
            .arg(v.back(), 0, 'f', 2)
            .arg(v.size());
    };
    out << "  Telvo_Client_Init: " << figures(init) << "; target <= 50 ms\n";
    out << "  month page at once after it (" << marked << " days marked): " << figures(monthPage)
        << "; target <= 10 ms\n";
    out.flush();
}
