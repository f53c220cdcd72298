// The log an emulated device keeps: seeded with entries of every type, added
// to by what the device does, filtered by type and span and answered one
// page at a time. Kept in the device's state folder.
#pragma once

#include "telvo/wire/DeviceLogMessages.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace devsim {

class DeviceLog
{
public:
    static constexpr int kDefaultPageSize = 10;

    // stateFolder empty: nothing is kept on disk.
    DeviceLog(int deviceIndex, const QString& stateFolder);

    void add(const kova::wire::DeviceLogEntry& entry);
    int count() const { return m_entries.size(); }
    void setPageSize(int size) { m_pageSize = qBound(1, size, 256); }

    // Answers a query of one connection (session): mode 0 starts a search, 1
    // and 2 move its page. A move without a search, or past either end, is refused.
    kova::wire::DeviceLogResponse query(const void* session,
                                        const kova::wire::DeviceLogRequest& request);
    void forget(const void* session) { m_cursors.remove(session); }

private:
    struct Cursor
    {
        kova::wire::DeviceLogRequest search;
        int page = 0;
    };
    void seed();
    void load();
    void save() const;

    QString m_path;
    QVector<kova::wire::DeviceLogEntry> m_entries; // in the order the device wrote them
    QHash<const void*, Cursor> m_cursors;
    int m_pageSize = kDefaultPageSize;
};

} // namespace devsim
