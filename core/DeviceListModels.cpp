/*
 * Keeps the rows of two item models, one for LAN search hits and one for the client's devices. A
 * hit enters through insertLanHits, which drops devices already held, places the row by its order
 * number and returns a network test; the answer comes back through setLanNetworkDelay, which finds
 * the row by its key. takeOverLanRow moves a LAN row's address into a device row, and
 * appendLanRowFromDeviceRow makes the way back. What the code needs later (key, kind, order,
 * address, port) lies in the cells' kRole1 and kRole2, apart from the shown text. Row numbers are
 * plain text, so a removal needs a renumbering call after it.
 */
#include "DeviceListModels.h"

#include "CClient.h"
#include "ClientTexts.h"

#include <QStandardItemModel>

namespace {

constexpr int kRole1 = CClient::kRoleData1;
constexpr int kRole2 = CClient::kRoleData2;

// The item has no owner yet: the model it is put into with setItem, insertRow or appendRow takes
// it over and deletes it with its row.
QStandardItem* centredItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// Has to give the same form as recordKey: insertLanHits looks this key up among the device rows,
// and with another form a device already held could be listed again.
QString lanDeviceKey(const Telvo_LanDeviceInfo& record)
{
    return QStringLiteral("%1_%2").arg(libraryText(record.serial, int(sizeof record.serial)),
                                       libraryText(record.mac, int(sizeof record.mac)));
}

QString recordKey(const DeviceInfoRecord& record)
{
    return QStringLiteral("%1_%2").arg(libraryText(record.serial, int(sizeof record.serial)),
                                       libraryText(record.mac, int(sizeof record.mac)));
}

// A key of a cloud ID names no MAC address: "<serial>", "<serial>_" or
// "<serial>_000000000000".
bool isCloudIdKey(const QString& key)
{
    // Without an underscore the whole key is a serial number, hence a cloud ID.
    const int underscore = key.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return true;
    // Zeros and separators alone count as no address. "AB12_00-00" runs through to true,
    // "AB12_001A" stops at the "1", and "AB12_" has nothing to loop over and is true as well.
    for (const QChar c : key.midRef(underscore + 1)) {
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

// Two keys name one device when they are equal, or, where one of them is a cloud ID
// (no MAC address), when their serial numbers are (case ignored), as the library
// tells a device added before.
bool sameDevice(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    // Two full keys that differ stay two devices, even when their serial numbers agree: only a key
    // without a MAC address is matched by serial number.
    if (!isCloudIdKey(a) && !isCloudIdKey(b))
        return false;
    const QString serial = serialOfDeviceKey(a);
    // An empty serial number matches nothing; otherwise a key without one would name every other
    // device that lacks one.
    return !serial.isEmpty() && serial.compare(serialOfDeviceKey(b), Qt::CaseInsensitive) == 0;
}

// Kind 0 shows the serial number and kind 1 a fixed text; for other kinds the cell is left empty.
// The key in the cell's kRole1 does not depend on this text.
QString cloudIdText(int kind, const QString& serial)
{
    if (kind == 0)
        return serial;
    if (kind == 1)
        return CClient::tr("Unavailable");
    return QString();
}

QString addressText(const QString& ip, int port)
{
    return QStringLiteral("%1:%2").arg(ip).arg(port);
}

// The item of a cell, created when the row lacks it.
QStandardItem* cell(QStandardItemModel* model, int row, int column)
{
    // item() gives null for a cell that was never filled, so a caller that writes goes through
    // here and a caller that only reads checks for null.
    QStandardItem* item = model->item(row, column);
    if (!item) {
        item = centredItem();
        model->setItem(row, column, item);
    }
    return item;
}

// Text and roles are written together: takeOverLanRow and the network tests read the address and
// port from the roles and never take the shown text apart.
void setAddressCell(QStandardItemModel* model, int row, const QString& ip, int port)
{
    QStandardItem* item = cell(model, row, CClient::DevAddress);
    item->setText(addressText(ip, port));
    item->setData(ip, kRole1);
    item->setData(port, kRole2);
    item->setTextAlignment(Qt::AlignCenter);
}

// Touches only text and alignment. The cell's kRole1 and kRole2 stay, which lets a row be
// renumbered without losing the kind and order kept in its number cell.
void setCellText(QStandardItemModel* model, int row, int column, const QString& text)
{
    QStandardItem* item = cell(model, row, column);
    item->setText(text);
    item->setTextAlignment(Qt::AlignCenter);
}

// A missing cell and a missing role both read as an empty string, which lanRowForOrder then turns
// into order 0.
QString itemData(QStandardItemModel* model, int row, int column, int role)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->data(role).toString() : QString();
}

// The network cell of a LAN row whose test is under way.
QStandardItem* testingNetworkItem()
{
    // The same text and -1 mark that markLanRowsTesting writes into rows already listed.
    QStandardItem* network = centredItem(CClient::tr("Testting"));
    network->setData(-1, kRole1);
    return network;
}

} // namespace

// Both models are children of this object and are deleted with it.
DeviceListModels::DeviceListModels(QObject* parent)
    : QObject(parent), m_devices(new QStandardItemModel(this)), m_lan(new QStandardItemModel(this))
{
    // The labels stand in the order in which insertLanHits lists a row's cells; a column moved in
    // one place has to move in the other.
    m_lan->setHorizontalHeaderLabels({CClient::tr("No."), CClient::tr("Name"),
                                      CClient::tr("ClounID"), CClient::tr("IP/Port"),
                                      CClient::tr("Network")});
    m_devices->setHorizontalHeaderLabels({CClient::tr("Channel"), CClient::tr("Name"),
                                          CClient::tr("ClounID"), CClient::tr("IP/Port"),
                                          CClient::tr("Status")});
}

// ---- LAN search results ---------------------------------------------------------------

void DeviceListModels::clearLan()
{
    // removeRows keeps the header labels, which the model's clear() would drop.
    m_lan->removeRows(0, m_lan->rowCount());
    // An empty list is in order again, so the next search can use the binary search.
    m_lanUnordered = false;
}

QVector<DeviceListModels::NetworkTest>
DeviceListModels::insertLanHits(const QVector<LanHitQueue::Hit>& hits)
{
    QVector<NetworkTest> tests;
    tests.reserve(hits.size());
    // Ends as the lowest row inserted at: hits landing at rows 3 and then 1 give 1. When no hit is
    // listed it stays at the row count, and the renumbering has nothing to do.
    int firstMoved = m_lan->rowCount();
    for (const LanHitQueue::Hit& hit : hits) {
        const Telvo_LanDeviceInfo& record = hit.record;
        const QString key = lanDeviceKey(record);
        // The list shows the devices found that are not yet the client's: a device
        // the client holds (added in this run or an earlier one) is not offered again.
        if (deviceRowOfKey(key) >= 0)
            continue;
        // An order text that is not a number counts as 0. A hit whose order equals that of a
        // listed row goes in front of that row.
        const int row = lanRowForOrder(hit.orderText.toUInt());
        const QString ip = libraryText(record.ip, int(sizeof record.ip));
        const QString serial = libraryText(record.serial, int(sizeof record.serial));

        // The number's text stays empty here, since the rows inserted after this one may still
        // shift it; renumberLanRows fills it in once all hits are placed. The kind and order go
        // into the roles.
        QStandardItem* number = centredItem();
        number->setData(record.deviceKind, kRole1);
        number->setData(hit.orderText, kRole2);
        QStandardItem* cloud = centredItem(cloudIdText(record.deviceKind, serial));
        cloud->setData(key, kRole1);
        QStandardItem* address = centredItem(addressText(ip, record.tcpPort));
        address->setData(ip, kRole1);
        address->setData(record.tcpPort, kRole2);
        m_lan->insertRow(row,
                         {number, centredItem(libraryText(record.name, int(sizeof record.name))),
                          cloud, address, testingNetworkItem()});
        firstMoved = qMin(firstMoved, row);
        tests.append({ip, key});
    }
    // Rows before the first insertion kept their numbers.
    renumberLanRows(firstMoved);
    return tests;
}

int DeviceListModels::lanRowForOrder(uint order) const
{
    // The first row whose order number is not below the new one (a row back from
    // the device list counts as 0). While the rows are in ascending order, a binary
    // search finds it.
    if (m_lanUnordered) {
        // With rows of order 0 at the end, halving could skip the right half, so the rows are
        // walked from the top.
        for (int row = 0; row < m_lan->rowCount(); ++row) {
            if (itemData(m_lan, row, CClient::LanNo, kRole2).toUInt() >= order)
                return row;
        }
        return m_lan->rowCount();
    }
    // With orders 10, 20, 30 and a new 20, mid is 1 and high becomes 1; then mid is 0 and low
    // becomes 1, the row returned. When all orders are lower, low ends at the row count and the
    // hit goes last.
    int low = 0;
    int high = m_lan->rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (itemData(m_lan, mid, CClient::LanNo, kRole2).toUInt() >= order)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

QVector<DeviceListModels::NetworkTest> DeviceListModels::markLanRowsTesting()
{
    QVector<NetworkTest> tests;
    for (int row = 0; row < m_lan->rowCount(); ++row) {
        // A row without a key or address cell gets no test, though its network cell is still
        // marked below.
        if (m_lan->item(row, CClient::LanCloudId) && m_lan->item(row, CClient::LanAddress))
            tests.append({itemData(m_lan, row, CClient::LanAddress, kRole1),
                          itemData(m_lan, row, CClient::LanCloudId, kRole1)});
        QStandardItem* network = cell(m_lan, row, CClient::LanNetwork);
        network->setText(CClient::tr("Testting"));
        network->setData(-1, kRole1);
        network->setTextAlignment(Qt::AlignCenter);
    }
    return tests;
}

void DeviceListModels::setLanNetworkDelay(const QString& rowKey, int delayMs)
{
    for (int row = 0; row < m_lan->rowCount(); ++row) {
        // Compares whole keys, not by sameDevice: the key is the one handed out in the
        // NetworkTest. The row may have left the list while the test ran, and the answer is then
        // dropped.
        if (lanKey(row) == rowKey) {
            setCellText(m_lan, row, CClient::LanNetwork, networkQualityText(delayMs));
            return;
        }
    }
}

QString DeviceListModels::lanKey(int row) const
{
    return itemData(m_lan, row, CClient::LanCloudId, kRole1);
}

int DeviceListModels::lanKind(int row) const
{
    const QStandardItem* number = m_lan->item(row, CClient::LanNo);
    return number ? number->data(kRole1).toInt() : 0;
}

QString DeviceListModels::lanName(int row) const
{
    const QStandardItem* name = m_lan->item(row, CClient::LanName);
    return name ? name->text() : QString();
}

int DeviceListModels::lanRowOfDevice(const QString& key) const
{
    // The whole list is searched for the equal key first, so that it wins over an earlier row
    // matching by serial number only. For "S1", a row "S1" at 3 is chosen before a row of serial
    // S1 with a MAC address at 0.
    for (int row = 0; row < m_lan->rowCount(); ++row) {
        if (lanKey(row) == key)
            return row;
    }
    // A cloud ID is the device of the LAN row with its serial number.
    for (int row = 0; row < m_lan->rowCount(); ++row) {
        if (sameDevice(lanKey(row), key))
            return row;
    }
    return -1;
}

void DeviceListModels::removeLanRow(int row)
{
    // The rows below keep their old numbers until renumberLanRows runs. Taking a row out cannot
    // break an ascending order, so m_lanUnordered stays as it is.
    m_lan->removeRow(row);
}

void DeviceListModels::renumberLanRows(int fromRow)
{
    // Row 0 shows "1"; a negative start is raised to 0.
    for (int row = qMax(0, fromRow); row < m_lan->rowCount(); ++row)
        setCellText(m_lan, row, CClient::LanNo, QString::number(row + 1));
}

// Reads the device row but does not remove it, so it has to be called while that row is still in
// the list; removeDeviceRow comes afterwards.
DeviceListModels::NetworkTest DeviceListModels::appendLanRowFromDeviceRow(int deviceRow)
{
    // A second row of the same device would keep "Testting": the test's answer finds
    // the first row of its key.
    if (lanRowOfDevice(deviceKey(deviceRow)) >= 0)
        return {};
    QStandardItem* number = centredItem(QString::number(m_lan->rowCount() + 1));
    const QStandardItem* channel = m_devices->item(deviceRow, CClient::DevChannel);
    // Only the kind is carried over. No order is set in kRole2, and the row therefore reads as
    // order 0 in lanRowForOrder.
    number->setData(channel ? channel->data(kRole1) : QVariant(0), kRole1);
    QList<QStandardItem*> items{number};
    // Clones are needed because an item belongs to one model only. The loop relies on name, cloud
    // ID and address being neighbouring columns, in the same order in both lists; a clone brings
    // its roles along, and with them the key, address and port.
    for (int column = CClient::DevName; column <= CClient::DevAddress; ++column) {
        const QStandardItem* source = m_devices->item(deviceRow, column);
        items << (source ? source->clone() : centredItem());
    }
    items << testingNetworkItem();
    m_lan->appendRow(items);
    m_lanUnordered = true;
    return {itemData(m_devices, deviceRow, CClient::DevAddress, kRole1), deviceKey(deviceRow)};
}

// ---- The client's devices -------------------------------------------------------------

void DeviceListModels::appendAddedDevice(const QString& key, int value)
{
    // The number is the row's place counted from 1, and the kind goes into its kRole1, where
    // appendLanRowFromDeviceRow looks for it.
    QStandardItem* number = centredItem(QString::number(m_devices->rowCount() + 1));
    number->setData(value, kRole1);
    QStandardItem* cloud =
        centredItem(value == 1 ? CClient::tr("Unavailable") : serialOfDeviceKey(key));
    // The key is kept even when the cell shows "Unavailable", since lookups go by the role and not
    // by the text.
    cloud->setData(key, kRole1);
    m_devices->appendRow({number, centredItem(), cloud, centredItem(), centredItem()});
}

void DeviceListModels::appendStoredDevice(const DeviceInfoRecord& record)
{
    const QString serial = libraryText(record.serial, int(sizeof record.serial));
    const QString ip = libraryText(record.ip, int(sizeof record.ip));
    QStandardItem* number = centredItem(QString::number(m_devices->rowCount() + 1));
    number->setData(record.protocolKind, kRole1);
    // Kind 1 shows the fixed text; the serial number is still held in the key.
    QStandardItem* cloud =
        centredItem(record.protocolKind == 1 ? CClient::tr("Unavailable") : serial);
    cloud->setData(recordKey(record), kRole1);
    QStandardItem* address = centredItem(addressText(ip, record.port));
    address->setData(ip, kRole1);
    address->setData(record.port, kRole2);
    m_devices->appendRow({number, centredItem(libraryText(record.name, int(sizeof record.name))),
                          cloud, address, centredItem(CClient::tr("Connecting"))});
}

void DeviceListModels::takeOverLanRow(int deviceRow, int lanRow)
{
    // A row outside the list changes nothing, so the -1 of lanRowOfDevice can be passed in as it
    // is.
    if (lanRow < 0 || lanRow >= m_lan->rowCount())
        return;
    // Has to come before removeRow, which deletes the LAN row's items.
    if (const QStandardItem* lanAddress = m_lan->item(lanRow, CClient::LanAddress))
        setAddressCell(m_devices, deviceRow, lanAddress->data(kRole1).toString(),
                       lanAddress->data(kRole2).toInt());
    m_lan->removeRow(lanRow);
    // After the removal, index lanRow holds the row that followed, the first one whose number is
    // off by one.
    renumberLanRows(lanRow);
}

void DeviceListModels::fillDeviceRowFromRecord(int row, const DeviceInfoRecord& record)
{
    // Only the role is set, so the channel number shown in this cell stays.
    cell(m_devices, row, CClient::DevChannel)->setData(record.protocolKind, kRole1);
    setCellText(m_devices, row, CClient::DevName,
                libraryText(record.name, int(sizeof record.name)));
    setCellText(
        m_devices, row, CClient::DevCloudId,
        cloudIdText(record.protocolKind, libraryText(record.serial, int(sizeof record.serial))));
    setCellText(m_devices, row, CClient::DevAddress,
                addressText(libraryText(record.ip, int(sizeof record.ip)), record.port));
    setCellText(m_devices, row, CClient::DevStatus,
                loginStateText(record.loginState, LoginTextTable::WindowMessage));
}

QString DeviceListModels::deviceKey(int row) const
{
    return itemData(m_devices, row, CClient::DevCloudId, kRole1);
}

QString DeviceListModels::deviceName(int row) const
{
    return itemData(m_devices, row, CClient::DevName, Qt::DisplayRole);
}

void DeviceListModels::setDeviceStatus(int row, const QString& text)
{
    setCellText(m_devices, row, CClient::DevStatus, text);
}

void DeviceListModels::setDeviceName(int row, const QString& name)
{
    setCellText(m_devices, row, CClient::DevName, name);
}

void DeviceListModels::setDeviceAddress(int row, const QString& ip, int port)
{
    setAddressCell(m_devices, row, ip, port);
}

void DeviceListModels::swapDeviceKeys(int rowA, int rowB)
{
    // Both keys are read before either is written, or the second row would get its own key back.
    // Only roles are exchanged here: the shown texts stay until something such as
    // fillDeviceRowFromRecord writes them.
    const QString keyA = deviceKey(rowA);
    const QString keyB = deviceKey(rowB);
    cell(m_devices, rowA, CClient::DevCloudId)->setData(keyB, kRole1);
    cell(m_devices, rowB, CClient::DevCloudId)->setData(keyA, kRole1);
    // The address a row keeps (for its way back to the LAN list and its network
    // test) is its device's, and moves with the key.
    QStandardItem* addressA = cell(m_devices, rowA, CClient::DevAddress);
    QStandardItem* addressB = cell(m_devices, rowB, CClient::DevAddress);
    for (int role : {kRole1, kRole2}) {
        const QVariant a = addressA->data(role);
        addressA->setData(addressB->data(role), role);
        addressB->setData(a, role);
    }
}

void DeviceListModels::removeDeviceRow(int row)
{
    // As in the LAN list, the rows below show their old numbers until renumberDeviceRows runs.
    m_devices->removeRow(row);
}

void DeviceListModels::renumberDeviceRows(int fromRow)
{
    for (int row = qMax(0, fromRow); row < m_devices->rowCount(); ++row)
        setCellText(m_devices, row, CClient::DevChannel, QString::number(row + 1));
}

int DeviceListModels::deviceRowOfKey(const QString& key) const
{
    for (int row = 0; row < m_devices->rowCount(); ++row) {
        // The first row that sameDevice accepts is taken, so a cloud ID finds the row of a full
        // key with its serial number.
        if (sameDevice(deviceKey(row), key))
            return row;
    }
    return -1;
}

int DeviceListModels::deviceRowBySerial(const QString& serial) const
{
    for (int row = 0; row < m_devices->rowCount(); ++row) {
        // The MAC address plays no part here; of two rows with the same serial number the upper
        // one is returned.
        if (serialOfDeviceKey(deviceKey(row)).compare(serial, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

#include "moc_DeviceListModels.cpp"
