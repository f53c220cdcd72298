#pragma once

#include "LanHitQueue.h"
#include "telvo/TelvoClient.h"

#include <QObject>
#include <QString>
#include <QVector>

class QStandardItemModel;

// The two item models of the device manager: the LAN search results and the client's
// devices, with the columns and item roles CClient names (LanColumn, DeviceColumn,
// kRoleData1/2). It only keeps their rows: cells, order, numbers and keys. CClient
// decides when rows change (library answers, the operator's requests), asks the library
// for what a row shows, and runs the network tests of the LAN rows. The texts are
// CClient's.
//
// Keys: a row's key ("<serial>_<MAC>", or a cloud ID without a MAC address) is the
// kRoleData1 of its cloud-ID cell.
//
// Threads: the GUI thread only.
class DeviceListModels : public QObject
{
    Q_OBJECT
public:
    // A LAN row whose network quality is to be tested: the address to test and the
    // row's key (the answer finds its row by the key).
    struct NetworkTest
    {
        QString address;
        QString rowKey;
    };

    explicit DeviceListModels(QObject* parent = nullptr);

    QStandardItemModel* lan() const { return m_lan; }
    QStandardItemModel* devices() const { return m_devices; }

    // ---- LAN search results ----
    void clearLan();
    // Each search hit at its place in the order (its order text, ascending), its network
    // shown as under test; the rows from the first insertion on are numbered again. A hit
    // of a device the client holds (deviceRowOfKey) is left out.
    // Returns the tests to run, one per hit listed, in the hits' order.
    QVector<NetworkTest> insertLanHits(const QVector<LanHitQueue::Hit>& hits);
    // Every row's network shown as under test; returns the tests of the rows that have
    // a key and an address.
    QVector<NetworkTest> markLanRowsTesting();
    // The network quality of the row with this key; nothing when no row has it.
    void setLanNetworkDelay(const QString& rowKey, int delayMs);
    QString lanKey(int row) const;
    // The device kind of a row (0 when the cell is missing).
    int lanKind(int row) const;
    QString lanName(int row) const;
    // The LAN row of a device: the row of its key, else, where one of the two keys is a
    // cloud ID (a key without a MAC address), the row of its serial number (case
    // ignored); -1 when none.
    int lanRowOfDevice(const QString& key) const;
    void removeLanRow(int row);
    void renumberLanRows(int fromRow = 0);
    // A removed device back in the LAN list, at its end, its network shown as under
    // test; returns its network test. A device the LAN list shows already (the last
    // search found it) is not listed twice: nothing is appended and the test is empty.
    NetworkTest appendLanRowFromDeviceRow(int deviceRow);

    // ---- The client's devices ----
    // A device the library just added, at the end: key, kind (value) and cloud ID; name,
    // address and status empty.
    void appendAddedDevice(const QString& key, int value);
    // A device of the library's store, at the end, shown as connecting.
    void appendStoredDevice(const DeviceInfoRecord& record);
    // The device row takes the LAN row's address; the LAN row leaves the list and the
    // rows after it are numbered again.
    void takeOverLanRow(int deviceRow, int lanRow);
    // The kind, name, cloud ID, address and status of a row from the library's record
    // (the key stays).
    void fillDeviceRowFromRecord(int row, const DeviceInfoRecord& record);
    QString deviceKey(int row) const;
    QString deviceName(int row) const;
    void setDeviceStatus(int row, const QString& text);
    void setDeviceName(int row, const QString& name);
    void setDeviceAddress(int row, const QString& ip, int port);
    void swapDeviceKeys(int rowA, int rowB);
    void removeDeviceRow(int row);
    void renumberDeviceRows(int fromRow);
    // The row of the device a key names: its own key, or, where one of the two keys is a
    // cloud ID, the same serial number (case ignored); -1 when none.
    int deviceRowOfKey(const QString& key) const;
    // The row whose key has this serial number (case ignored: a cloud ID may be typed
    // in either case); -1 when none.
    int deviceRowBySerial(const QString& serial) const;

private:
    int lanRowForOrder(uint order) const;

    QStandardItemModel* m_devices = nullptr;
    QStandardItemModel* m_lan = nullptr;
    // A device back from the client's list went to the end of the LAN list with order
    // 0, and the order numbers are no longer ascending: a new hit's place is then
    // looked for row by row.
    bool m_lanUnordered = false;
};
