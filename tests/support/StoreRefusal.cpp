/*
 * Blocks writes to one table by storing triggers in the SQLite file itself, where they also act on
 * the other connections that write to it. The constructor reports success only once all three
 * triggers exist; the destructor drops them, also after a partial setup.
 */
#include "StoreRefusal.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Numbers the connections, since Qt would replace an existing one of the same name.
QAtomicInt g_connections;

} // namespace

StoreRefusal::StoreRefusal(const QString& file, const QString& table)
    : m_connection(QStringLiteral("store-refusal-%1").arg(g_connections.fetchAndAddOrdered(1))),
      m_table(table)
{
    const QString dataDir = QString::fromLocal8Bit(qgetenv("TELVO_DATA_DIR"));
    const QString path = QDir(dataDir).filePath(file);
    if (dataDir.isEmpty() || !QFile::exists(path)) {
        m_error = QStringLiteral("no library store at %1").arg(path);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    for (const char* when : {"INSERT", "UPDATE", "DELETE"}) {
        // These are not TEMP triggers, which only this connection would see. They stay in the file
        // until dropped, and IF NOT EXISTS accepts ones left behind by an earlier run.
        if (!run(QStringLiteral("CREATE TRIGGER IF NOT EXISTS test_refuse_%1_%2 BEFORE %2 ON %1 "
                                "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
                     .arg(m_table, QLatin1String(when))))
            return;
    }
    m_active = true;
}

StoreRefusal::~StoreRefusal()
{
    if (QSqlDatabase::contains(m_connection)) {
        for (const char* when : {"INSERT", "UPDATE", "DELETE"})
            run(QStringLiteral("DROP TRIGGER IF EXISTS test_refuse_%1_%2")
                    .arg(m_table, QLatin1String(when)));
        QSqlDatabase::database(m_connection).close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool StoreRefusal::run(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(m_connection));
    if (query.exec(statement))
        return true;
    m_error = query.lastError().text();
    return false;
}
