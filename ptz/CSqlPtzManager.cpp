/*
 * Keeps PTZ presets and tour points in an SQLite file of the logged-in user. instance() creates
 * the shared object on first use and opens the file; the methods then reach the connection by its
 * name. Row statements go through prepare and execute, which log failures; the writing methods
 * also report them to the user and through storeFailed, while the reading ones leave their results
 * empty or unchanged. Rows travel as Telvo_PTZPresetInfo, read by rowFromQuery by column position
 * and written by bindRow by name, so the table layouts and both helpers have to agree.
 */
#include "ptz/CSqlPtzManager.h"

#include "core/Settings.h"
#include "platform/PrivateFiles.h"
#include "ptz/PtzLogging.h"
#include "telvo/TelvoClient.h"
#include "widgets/FancyMessageBox.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cstring>

namespace {

// rowFromQuery reads "select *" by position, so the column order here is fixed. A store made
// earlier keeps its layout, because creating an existing table fails; a column added here would
// not appear in it.
const char* const kCreatePresetTable =
    "create table ptzPresetInfo(id INTEGER primary key AUTOINCREMENT,DeviceID int,ChannelID "
    "int,PtzType int,PtzPresetNo int,PtzPresetName varchar(64),Time int)";
const char* const kCreateTourTable =
    "create table ptzTourInfo(id INTEGER primary key AUTOINCREMENT, DeviceID int,ChannelID "
    "int,PtzType int,PtzPresetNo int,PtzPresetName varchar(64),Time int)";

// The id is left out so that SQLite numbers the row itself. The text follows the table name
// directly, and its placeholders must match those bound in bindRow.
const char* const kInsertColumns = "(DeviceID,ChannelID,PtzType,PtzPresetNo,PtzPresetName,Time)"
                                   "VALUES (:DeviceID,:ChannelID,:PtzType,:PtzPresetNo,"
                                   ":PtzPresetName,:Time)";

QString tableName(int table)
{
    return table == CSqlPtzManager::PresetTable ? QStringLiteral("ptzPresetInfo")
                                                : QStringLiteral("ptzTourInfo");
}

// Columns by position: 0 id, 1 DeviceID, 2 ChannelID, 3 PtzType, 4 PtzPresetNo,
// 5 PtzPresetName, 6 Time.
Telvo_PTZPresetInfo rowFromQuery(const QSqlQuery& query, bool withId)
{
    Telvo_PTZPresetInfo row;
    row.id = withId ? query.value(0).toInt() : 0;
    row.DeviceID = static_cast<int32_t>(query.value(1).toLongLong());
    row.ChannelID = query.value(2).toInt();
    row.PtzType = query.value(3).toInt();
    row.PtzPresetNo = query.value(4).toInt();
    setPresetName(row, query.value(5).toString());
    row.Time = query.value(6).toInt();
    return row;
}

void bindRow(QSqlQuery& query, const Telvo_PTZPresetInfo& row)
{
    query.bindValue(QStringLiteral(":DeviceID"), int(row.DeviceID));
    query.bindValue(QStringLiteral(":ChannelID"), int(row.ChannelID));
    query.bindValue(QStringLiteral(":PtzType"), int(row.PtzType));
    query.bindValue(QStringLiteral(":PtzPresetNo"), int(row.PtzPresetNo));
    query.bindValue(QStringLiteral(":PtzPresetName"), presetName(row));
    query.bindValue(QStringLiteral(":Time"), int(row.Time));
}

CSqlPtzManager* g_ptzManager = nullptr;

} // namespace

CSqlPtzManager* CSqlPtzManager::instance()
{
    // The path is settled by whoever is logged in at the first call. Later calls return the same
    // object, also when opening failed; a new one is made only after this one has been destroyed.
    if (!g_ptzManager) {
        g_ptzManager = new CSqlPtzManager(defaultDatabasePath(), QStringLiteral("ptzs"));
        g_ptzManager->openDatabase();
    }
    return g_ptzManager;
}

CSqlPtzManager::CSqlPtzManager(const QString& filePath, const QString& connectionName,
                               QObject* parent)
    : QObject(parent), m_filePath(filePath), m_connectionName(connectionName)
{
}

CSqlPtzManager::~CSqlPtzManager()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        // Passing false keeps Qt from opening a closed connection just to close it. The temporary
        // handle is gone by the next statement, as it must be: Qt wants no handle or query in use
        // when a connection is removed.
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    if (g_ptzManager == this)
        g_ptzManager = nullptr;
}

QString CSqlPtzManager::defaultDatabasePath()
{
    Telvo_UserInfo user;
    std::memset(&user, 0, sizeof(user));
    if (Telvo_Client_GetLoginedUser(&user) <= 0)
        return QString();
    const QString name =
        QString::fromLocal8Bit(user.userName, int(strnlen(user.userName, sizeof(user.userName))));
    const QString dir = userDir(name);
    // An empty folder must stay an empty path, which openDatabase refuses; joined, it would become
    // "/ptzs.db" in the root.
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/ptzs.db");
}

int CSqlPtzManager::openDatabase()
{
    // Holds the text of what failed; still empty at the end, it means the store is open. The file
    // is prepared before SQLite opens it, as SQLite would otherwise create it with default rights.
    QString problem;
    if (m_filePath.isEmpty()) {
        problem = QStringLiteral("no logged-in user names the store's folder");
    } else if (const kova::platform::FolderProblem folder =
                   kova::platform::makePrivateFolders(QFileInfo(m_filePath).absolutePath());
               folder != kova::platform::FolderProblem::None) {
        problem = kova::platform::folderRefusal(QFileInfo(m_filePath).absolutePath(), folder);
    } else if (!kova::platform::preparePrivateFile(m_filePath)) {
        // The store is the user's alone; SQLite gives its journal the same rights.
        problem = QStringLiteral("cannot make the store private: ") + m_filePath;
    } else {
        // A connection already registered under the name is reused, because adding the name again
        // would replace it.
        QSqlDatabase db =
            QSqlDatabase::contains(m_connectionName)
                ? QSqlDatabase::database(m_connectionName, false)
                : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(m_filePath);
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            // Present from an earlier start: the create statements fail and change nothing.
            QSqlQuery(db).exec(QString::fromLatin1(kCreatePresetTable));
            QSqlQuery(db).exec(QString::fromLatin1(kCreateTourTable));
            // SQLite opens lazily: only a read shows whether the file is a usable store.
            QSqlQuery probe(db);
            if (!probe.exec(QStringLiteral("select count(*) from ptzPresetInfo")) ||
                !probe.exec(QStringLiteral("select count(*) from ptzTourInfo")))
                problem = probe.lastError().text();
        }
        if (!problem.isEmpty())
            db.close();
    }
    if (!problem.isEmpty()) {
        m_open = false;
        qCWarning(lcPtz) << "PTZ store" << m_filePath << "cannot be opened:" << problem;
        QMessageBox::critical(
            nullptr, tr("Cannot open database"),
            tr("Unable to establish a database connection.\nThis example needs SQLite support. "
               "Please read the Qt SQL driver documentation for information how to build "
               "it.\n\nClick Cancel to exit."),
            QMessageBox::Cancel);
        return -2;
    }
    m_open = true;
    return 1;
}

bool CSqlPtzManager::prepare(QSqlQuery& query, const QString& statement)
{
    if (query.prepare(statement))
        return true;
    qCWarning(lcPtz) << "PTZ store: cannot prepare" << statement << query.lastError().text();
    return false;
}

bool CSqlPtzManager::execute(QSqlQuery& query)
{
    if (query.exec())
        return true;
    qCWarning(lcPtz) << "PTZ store:" << query.lastQuery() << query.lastError().text();
    return false;
}

void CSqlPtzManager::reportWriteFailure(const QString& error)
{
    const QString reason = error.trimmed().isEmpty() ? tr("the store is not open") : error;
    const QString text = tr("The PTZ presets and tours could not be saved: %1").arg(reason);
    FancyMessageBox::showText(text);
    emit storeFailed(text);
}

bool CSqlPtzManager::selectDeviceRows(QSqlQuery& query, int table, long device)
{
    // A table name cannot be a bound value, so it comes from tableName's two constants, while the
    // device is bound. Ordering by id gives the order of insertion, which for a tour is the order
    // its points were added.
    if (!prepare(query, QStringLiteral("select * from %1 where DeviceID = :id order by id")
                            .arg(tableName(table))))
        return false;
    query.bindValue(QStringLiteral(":id"), qlonglong(device));
    return execute(query);
}

void CSqlPtzManager::queryAll(long device, int table)
{
    if (table != PresetTable && table != TourTable)
        return;
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (!selectDeviceRows(query, table, device))
        return;
    while (query.next())
        emit queryPtzInfoResult(rowFromQuery(query, false));
}

bool CSqlPtzManager::queryPresets(long device, int table, int presetNo, Telvo_PTZPresetInfo* out)
{
    if (table != PresetTable || !out)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (!prepare(query, QStringLiteral("select * from ptzPresetInfo where DeviceID = :id and "
                                       "PtzPresetNo = :No order by id")))
        return false;
    query.bindValue(QStringLiteral(":id"), qlonglong(device));
    query.bindValue(QStringLiteral(":No"), presetNo);
    // With several rows for one number, the lowest id wins. The result is written only after a row
    // was found, so on false the caller's record keeps its old contents.
    if (!execute(query) || !query.next())
        return false;
    *out = rowFromQuery(query, false);
    return true;
}

bool CSqlPtzManager::queryTours(long device, int table, Telvo_PTZPresetList* out)
{
    if ((table != PresetTable && table != TourTable) || !out)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (!selectDeviceRows(query, table, device))
        return true; // nothing to append: the caller lists no row
    // Rows are appended from out->count on, so callers pass a fresh list. The capacity is tested
    // first: a full list ends the loop and further rows are left out. deviceId and channelId end
    // up as those of the last row read; with none they stay as passed.
    while (out->count < Telvo_PTZPresetList::kCapacity && query.next()) {
        const Telvo_PTZPresetInfo row = rowFromQuery(query, table == TourTable);
        out->records[out->count++] = row;
        out->deviceId = row.DeviceID;
        out->channelId = row.ChannelID;
    }
    return true;
}

bool CSqlPtzManager::savePtzInfo(const Telvo_PTZPresetInfo& row)
{
    if (row.PtzType != PresetTable && row.PtzType != TourTable)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    Telvo_PTZPresetInfo stored;
    bool prepared = false;
    // This check keeps a preset to one row per device and number: saving number 4 a second time
    // just renames the row, leaving its channel and time. A tour point is always inserted, so one
    // preset can occur in a tour several times.
    if (row.PtzType == PresetTable &&
        queryPresets(row.DeviceID, PresetTable, row.PtzPresetNo, &stored)) {
        prepared = prepare(query, QStringLiteral("update ptzPresetInfo set PtzPresetName = :name "
                                                 "where DeviceID = :id and PtzPresetNo = :No"));
        query.bindValue(QStringLiteral(":name"), presetName(row));
        query.bindValue(QStringLiteral(":id"), int(row.DeviceID));
        query.bindValue(QStringLiteral(":No"), int(row.PtzPresetNo));
    } else {
        prepared = prepare(query, QStringLiteral("INSERT INTO ") + tableName(row.PtzType) +
                                      QString::fromLatin1(kInsertColumns));
        bindRow(query, row);
    }
    if (prepared && execute(query))
        return true;
    reportWriteFailure(query.lastError().text());
    return false;
}

bool CSqlPtzManager::renameTourPreset(const Telvo_PTZPresetInfo& row)
{
    // Tour rows carry their own copy of the preset name, so a rename has to reach every point on
    // that preset. Touching no row still counts as success.
    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (prepare(query, QStringLiteral("update ptzTourInfo set PtzPresetName = :name where "
                                      "DeviceID = :id and PtzPresetNo = :No"))) {
        query.bindValue(QStringLiteral(":name"), presetName(row));
        query.bindValue(QStringLiteral(":id"), int(row.DeviceID));
        query.bindValue(QStringLiteral(":No"), int(row.PtzPresetNo));
        if (execute(query))
            return true;
    }
    reportWriteFailure(query.lastError().text());
    return false;
}

bool CSqlPtzManager::deletePtzInfo(long device, int rowId, int table, int presetNo)
{
    QString statement;
    // The order of the tests matters: for tours, preset number -1 clears the device's whole tour
    // whatever the row id is, so it is tested before row id -1, which removes all points on one
    // preset. Row 7 with preset 4 removes that single point, and only if the device and preset
    // match too.
    if (table == PresetTable)
        statement = QStringLiteral(
            "delete from ptzPresetInfo where DeviceID = :id and PtzPresetNo = :presetNo");
    else if (table == TourTable && presetNo == -1)
        statement = QStringLiteral("delete from ptzTourInfo where DeviceID = :id");
    else if (table == TourTable && rowId == -1)
        statement = QStringLiteral(
            "delete from ptzTourInfo where DeviceID = :id and PtzPresetNo = :presetNo");
    else if (table == TourTable)
        statement = QStringLiteral("delete from ptzTourInfo where id = :No and DeviceID = :id and "
                                   "PtzPresetNo = :presetNo");
    else
        return false;

    QSqlQuery query(QSqlDatabase::database(m_connectionName));
    if (prepare(query, statement)) {
        query.bindValue(QStringLiteral(":id"), qlonglong(device));
        // Only placeholders the chosen statement holds are bound. The search for ":No" does not
        // hit ":presetNo", because the colon must stand directly before the N.
        if (statement.contains(QLatin1String(":presetNo")))
            query.bindValue(QStringLiteral(":presetNo"), presetNo);
        if (statement.contains(QLatin1String(":No")))
            query.bindValue(QStringLiteral(":No"), rowId);
        if (execute(query))
            return true;
    }
    reportWriteFailure(query.lastError().text());
    return false;
}

#include "moc_CSqlPtzManager.cpp"
