// Recording on this PC as the tests set it up and read it back: the record settings
// and plans they give the device library, its records by day, and the record files on
// the disk.
#pragma once

#include "telvo/TelvoClient.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVector>

// Recording into the folders in their order, ten-minute files, keeping `reserveMB` free.
inline Telvo_RecordSettings recordSettingsInto(const QStringList& folders, int reserveMB = 1)
{
    Telvo_RecordSettings settings = {};
    settings.reserveMB = reserveMB;
    settings.packMinutes = 10;
    for (const QString& folder : folders) {
        if (settings.pathCount == TELVO_MAX_RECORD_PATHS)
            break;
        qstrncpy(settings.paths[settings.pathCount++], QFile::encodeName(folder).constData(),
                 sizeof settings.paths[0]);
    }
    return settings;
}

inline Telvo_RecordSettings recordSettingsInto(const QString& folder, int reserveMB = 1)
{
    return recordSettingsInto(QStringList{folder}, reserveMB);
}

// A window's record plan: all day, or off.
inline Telvo_RecordPlan recordPlanFor(int window, bool enable)
{
    Telvo_RecordPlan plan = {};
    plan.channel = window;
    plan.enable = enable ? 1 : 0;
    plan.mode = 255;
    plan.startSecond = 0;
    plan.endSecond = 86399;
    return plan;
}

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

// The record files under a folder (the recorder's day folders included), sorted.
inline QStringList recordFilesIn(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.h264")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Where the recorder puts a window's file (window 0 first) begun at `begin`, under a
// record folder: <folder>/KovaRecord/yyyyMMdd/W01_hhmmss.h264 for window 0.
inline QString recordFilePath(const QString& folder, int window, const QDateTime& begin)
{
    return folder + QStringLiteral("/KovaRecord/") + begin.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("/W%1_").arg(window + 1, 2, 10, QLatin1Char('0')) +
           begin.toString(QStringLiteral("hhmmss")) + QStringLiteral(".h264");
}

// Puts a record file there as a run leaves it: its bytes, last written at `lastWritten`.
// False when it cannot.
inline bool placeRecordFile(const QString& path, const QByteArray& bytes,
                            const QDateTime& lastWritten)
{
    QFile file(path);
    // Flushed before the time is set: bytes left for close() would set it again.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.flush() &&
           file.setFileTime(lastWritten, QFileDevice::FileModificationTime);
}
