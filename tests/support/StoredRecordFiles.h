// The record files of this PC that the library's local store holds, read straight from
// its file while no library has it open: what a run entered before it ended.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct StoredRecordFile
{
    qint64 begin = 0;
    qint64 end = 0;
    qint64 bytes = 0;
};

inline QMap<QString, StoredRecordFile> storedRecordFiles(const QString& dataDir)
{
    QMap<QString, StoredRecordFile> files;
    const QString connection = QStringLiteral("stored-%1").arg(QDateTime::currentMSecsSinceEpoch());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dataDir + QStringLiteral("/TelvoLocal.db"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT path, begin_time, end_time, bytes FROM record_files"));
            while (q.next())
                files.insert(
                    q.value(0).toString(),
                    {q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong()});
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return files;
}
