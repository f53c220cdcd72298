// Makes one table of the device library's own stores refuse every write while the
// object lives: triggers that abort each insert, update and delete, put into the library's
// SQLite file (in TELVO_DATA_DIR) through a connection of the test's own. The library
// itself runs unchanged and sees a write that failed, as on a full or damaged disk.
#pragma once

#include <QString>

class StoreRefusal
{
public:
    // file: the store's file name in the library's data folder, e.g. "TelvoLocal.db";
    // table: the table whose writes fail.
    StoreRefusal(const QString& file, const QString& table);
    ~StoreRefusal();
    StoreRefusal(const StoreRefusal&) = delete;
    StoreRefusal& operator=(const StoreRefusal&) = delete;

    bool isActive() const { return m_active; }
    QString errorString() const { return m_error; }

private:
    bool run(const QString& statement);

    QString m_connection;
    QString m_table;
    bool m_active = false;
    QString m_error;
};
