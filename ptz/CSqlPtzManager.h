#pragma once

#include "ptz/PtzPresetInfo.h"

#include <QObject>
#include <QString>

class QSqlQuery;

// The PTZ store: the presets and tour points the operator defines in the PTZ panel, per
// device, in one SQLite file per local user (User/<user>/ptzs.db). The device keeps
// the camera positions; the store keeps what the client lists about them.
//
// Tables: ptzPresetInfo holds at most one row per (DeviceID, PtzPresetNo); ptzTourInfo
// holds the tour points of each device in insertion order (the same preset any number
// of times). Table argument 0 means presets, 1 tour points.
//
// Every statement binds its values; no outside text ever becomes part of SQL.
// A store that cannot be opened shows a message box once; a statement that fails later
// shows a fading message and changes nothing.
class CSqlPtzManager : public QObject
{
    Q_OBJECT
public:
    enum Table { PresetTable = 0, TourTable = 1 };

    // The program's store, created and opened on the first call, for the user logged in
    // to the device library at that moment. Lives until the process ends.
    static CSqlPtzManager* instance();

    // A store on the given file under a connection of its own; opened by openDatabase().
    CSqlPtzManager(const QString& filePath, const QString& connectionName,
                   QObject* parent = nullptr);
    ~CSqlPtzManager() override;

    // <program dir>/User/<logged-in user>/ptzs.db; empty when the library names no user
    // or a name that cannot be a folder name.
    static QString defaultDatabasePath();

    // Creates the folder, opens the file and creates the two tables when missing.
    // 1 on success; -2 (after the message box) when the store cannot be used.
    int openDatabase();
    bool isOpen() const { return m_open; }
    QString filePath() const { return m_filePath; }
    QString connectionName() const { return m_connectionName; }

    // Emits queryPtzInfoResult for each row of the device, synchronously (id stays 0).
    void queryAll(long device, int table);
    // The preset row of the device with that preset index (presets only; id stays 0).
    bool queryPresets(long device, int table, int presetNo, Telvo_PTZPresetInfo* out);
    // Appends the device's rows to out (up to its capacity); tour points carry their id.
    bool queryTours(long device, int table, Telvo_PTZPresetList* out);
    // A preset row is inserted, or renames the stored preset of that number; a tour point
    // is appended. Returns whether the store took it.
    bool savePtzInfo(const Telvo_PTZPresetInfo& row);
    // Every tour point of the row's preset takes the row's name.
    bool renameTourPreset(const Telvo_PTZPresetInfo& row);
    // Presets (table 0): the preset presetNo. Tour (table 1): presetNo -1 the whole tour,
    // rowId -1 every point of presetNo, else exactly the point rowId.
    bool deletePtzInfo(long device, int rowId, int table, int presetNo);

signals:
    void queryPtzInfoResult(Telvo_PTZPresetInfo row);
    // A statement failed; the text says what could not be done.
    void storeFailed(const QString& text);

private:
    bool prepare(QSqlQuery& query, const QString& statement);
    bool execute(QSqlQuery& query);
    bool selectDeviceRows(QSqlQuery& query, int table, long device);
    void reportWriteFailure(const QString& error);

    QString m_filePath;
    QString m_connectionName;
    bool m_open = false;
};
