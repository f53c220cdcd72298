// The two models of the device manager: LAN search results and the client's devices.
// Everything here runs on the GUI thread (library answers arrive through CClient's own
// queued signals).
#include "CClient.h"

#include "CIPTest.h"
#include "ClientTexts.h"
#include "Settings.h"
#include "core/CoreLogging.h"

#include <QMetaObject>
#include <QStandardItemModel>
#include <QThread>

#include <cstring>

namespace {

constexpr int kRole1 = CClient::kRoleData1;
constexpr int kRole2 = CClient::kRoleData2;

QStandardItem* centredItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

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
    const int underscore = key.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return true;
    for (const QChar c : key.midRef(underscore + 1)) {
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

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
    QStandardItem* item = model->item(row, column);
    if (!item) {
        item = centredItem();
        model->setItem(row, column, item);
    }
    return item;
}

void setAddressCell(QStandardItemModel* model, int row, const QString& ip, int port)
{
    QStandardItem* item = cell(model, row, CClient::DevAddress);
    item->setText(addressText(ip, port));
    item->setData(ip, kRole1);
    item->setData(port, kRole2);
    item->setTextAlignment(Qt::AlignCenter);
}

void setCellText(QStandardItemModel* model, int row, int column, const QString& text)
{
    QStandardItem* item = cell(model, row, column);
    item->setText(text);
    item->setTextAlignment(Qt::AlignCenter);
}

QString itemData(QStandardItemModel* model, int row, int column, int role)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->data(role).toString() : QString();
}

} // namespace

// ---- LAN search -------------------------------------------------------------------

int CClient::searchLanDevices(int timeoutMs)
{
    // The search empties the LAN model, which only the GUI thread may touch: a call from
    // another thread (the schedule thread) is handed over to it.
    if (QThread::currentThread() != thread()) {
        requestLanSearch(timeoutMs);
        return 0;
    }
    m_lanHits->clear(); // hits of the last search not shown yet
    m_lanModel->removeRows(0, m_lanModel->rowCount());
    // Emptying the queue ends the tests of the old rows; an address test still under
    // way ends by itself (its answer finds no row). Waiting for it here would hold the
    // GUI for up to the test's time-out.
    CIPTest::instance()->clearQueue();
    int count = 0;
    Telvo_Client_SearchDevice(0, &count, 0, timeoutMs);
    return count;
}

void CClient::requestLanSearch(int timeoutMs)
{
    QMetaObject::invokeMethod(
        this, [this, timeoutMs] { searchLanDevices(timeoutMs); }, Qt::QueuedConnection);
}

void CClient::queueNetworkTest(const QString& address, const QString& rowKey)
{
    CIPTest* test = CIPTest::instance();
    test->addAddress(address, rowKey);
    test->startTest();
}

void CClient::onSearchDeviceInfo(Telvo_LanDeviceInfo record, QString orderText)
{
    insertLanHits({LanHitQueue::Hit{record, orderText}});
}

void CClient::insertLanHits(const QVector<LanHitQueue::Hit>& hits)
{
    int firstMoved = m_lanModel->rowCount();
    for (const LanHitQueue::Hit& hit : hits) {
        const Telvo_LanDeviceInfo& record = hit.record;
        const QString key = lanDeviceKey(record);
        const int row = lanRowForOrder(hit.orderText.toUInt());
        const QString ip = libraryText(record.ip, int(sizeof record.ip));
        const QString serial = libraryText(record.serial, int(sizeof record.serial));

        QStandardItem* number = centredItem();
        number->setData(record.deviceKind, kRole1);
        number->setData(hit.orderText, kRole2);
        QStandardItem* cloud = centredItem(cloudIdText(record.deviceKind, serial));
        cloud->setData(key, kRole1);
        QStandardItem* address = centredItem(addressText(ip, record.tcpPort));
        address->setData(ip, kRole1);
        address->setData(record.tcpPort, kRole2);
        QStandardItem* network = centredItem(tr("Testting"));
        network->setData(-1, kRole1);
        m_lanModel->insertRow(row, {number,
                                    centredItem(libraryText(record.name, int(sizeof record.name))),
                                    cloud, address, network});
        firstMoved = qMin(firstMoved, row);
        queueNetworkTest(ip, key);
    }
    // Rows before the first insertion kept their numbers.
    renumberLanRows(firstMoved);
}

int CClient::lanRowForOrder(uint order) const
{
    // The first row whose order number is not below the new one: the rows are
    // kept in ascending order, so a binary search finds it (a row back from the
    // device list counts as 0).
    int low = 0;
    int high = m_lanModel->rowCount();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (itemData(m_lanModel, mid, LanNo, kRole2).toUInt() >= order)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

void CClient::renumberLanRows(int fromRow)
{
    for (int row = qMax(0, fromRow); row < m_lanModel->rowCount(); ++row)
        setCellText(m_lanModel, row, LanNo, QString::number(row + 1));
}

void CClient::renumberDeviceRows(int fromRow)
{
    for (int row = qMax(0, fromRow); row < m_deviceModel->rowCount(); ++row)
        setCellText(m_deviceModel, row, DevChannel, QString::number(row + 1));
}

void CClient::testDevicesNetwork()
{
    CIPTest* test = CIPTest::instance();
    test->clearQueue();
    for (int row = 0; row < m_lanModel->rowCount(); ++row) {
        if (m_lanModel->item(row, LanCloudId) && m_lanModel->item(row, LanAddress))
            test->addAddress(itemData(m_lanModel, row, LanAddress, kRole1),
                             itemData(m_lanModel, row, LanCloudId, kRole1));
        QStandardItem* network = cell(m_lanModel, row, LanNetwork);
        network->setText(tr("Testting"));
        network->setData(-1, kRole1);
        network->setTextAlignment(Qt::AlignCenter);
    }
    test->startTest();
}

void CClient::onNetwork(int delayMs, QString, QString rowKey)
{
    for (int row = 0; row < m_lanModel->rowCount(); ++row) {
        if (itemData(m_lanModel, row, LanCloudId, kRole1) == rowKey) {
            setCellText(m_lanModel, row, LanNetwork, networkQualityText(delayMs));
            return;
        }
    }
}

// ---- Adding ---------------------------------------------------------------------------

QString CClient::deviceAccountUser(int kind) const
{
    if (kind == 0 || kind == 1)
        return QStringLiteral("admin");
    if (kind == 5)
        return readGlobalSetting(QStringLiteral("Device/Kind5User"), QStringLiteral("abc"))
            .toString();
    return QString();
}

QString CClient::deviceAccountPassword(int kind) const
{
    if (kind == 5)
        return readGlobalSetting(QStringLiteral("Device/Kind5Password"), QStringLiteral("736"))
            .toString();
    return QString();
}

int CClient::addLanDevices(int row)
{
    const bool all = row < 0;
    if (all) {
        writeLocalLog(-1, -1, 23, 1);
        row = 0;
    }
    if (row >= m_lanModel->rowCount())
        return 0;

    do {
        // The key decides whether a row can be added: the cloud-ID cell is empty for
        // devices of kinds other than 0 and 1, which are devices all the same.
        const QString key = itemData(m_lanModel, row, LanCloudId, kRole1);
        if (key.isEmpty()) {
            if (!all)
                return 0;
            break;
        }
        const int kind =
            m_lanModel->item(row, LanNo) ? m_lanModel->item(row, LanNo)->data(kRole1).toInt() : 0;
        const QString lanName =
            m_lanModel->item(row, LanName) ? m_lanModel->item(row, LanName)->text() : QString();
        // An added device takes its LAN row over (addDevice): the row leaves the list.
        const int result =
            addDevice(key, deviceAccountUser(kind), deviceAccountPassword(kind), kind, lanName);
        if (result > 0) {
            // The new device row is the list's last; the log names the device it holds.
            const int deviceRow = m_deviceModel->rowCount() - 1;
            DeviceInfoRecord record;
            std::memset(&record, 0, sizeof record);
            Telvo_Client_GetDeviceByID(key.toUtf8().constData(), &record);
            writeLocalLog(record.deviceId > 0 ? long(record.deviceId) : -1, deviceRow, 21, 1,
                          itemData(m_deviceModel, deviceRow, DevName, Qt::DisplayRole));
            continue;
        }
        if (!all)
            return result;
        if (result == TELVO_ERR_INVALID_PARAM) {
            // Added before (by this row's key or by its serial number, a cloud ID):
            // never a second time.
            qCDebug(lcClient) << "Repeated";
            m_lanModel->removeRow(row);
        } else {
            break;
        }
    } while (all && m_lanModel->rowCount() > 0);

    renumberLanRows();
    return 1;
}

// ---- Removing -------------------------------------------------------------------------

int CClient::removeDeviceRow(int row)
{
    if (row < 0) {
        removeAllDevices();
        return 1;
    }
    const QString key = itemData(m_deviceModel, row, DevCloudId, kRole1);
    if (key.isEmpty()) {
        m_lastRemovalResult = TELVO_ERR_FAILED;
        emit updateDeviceManagerBtnEnabled(true, false);
        m_deviceListIdle = true;
        return 0;
    }
    const int result = removeDevice(key, row);
    // No answer comes for a request that was not sent: the buttons must not stay off.
    if (result <= 0) {
        m_lastRemovalResult = result;
        emit updateDeviceManagerBtnEnabled(true, false);
        m_deviceListIdle = true;
    }
    return result;
}

void CClient::removeAllDevices()
{
    writeLocalLog(-1, -1, 24, 1);
    Telvo_Client_RemoveAllDevice();
}

void CClient::appendLanRowFromDeviceRow(int deviceRow)
{
    QStandardItem* number = centredItem(QString::number(m_lanModel->rowCount() + 1));
    number->setData(m_deviceModel->item(deviceRow, DevChannel)
                        ? m_deviceModel->item(deviceRow, DevChannel)->data(kRole1)
                        : QVariant(0),
                    kRole1);
    QList<QStandardItem*> items{number};
    for (int column = DevName; column <= DevAddress; ++column) {
        const QStandardItem* source = m_deviceModel->item(deviceRow, column);
        items << (source ? source->clone() : centredItem());
    }
    QStandardItem* network = centredItem(tr("Testting"));
    network->setData(-1, kRole1);
    items << network;
    m_lanModel->appendRow(items);
    queueNetworkTest(itemData(m_deviceModel, deviceRow, DevAddress, kRole1),
                     itemData(m_deviceModel, deviceRow, DevCloudId, kRole1));
}

void CClient::onUpdateRemoveDeviceResult(long device, int window, bool ok)
{
    m_lastRemovalResult = ok ? TELVO_OK : TELVO_ERR_FAILED;
    if (window < 0 || window >= m_deviceModel->rowCount() ||
        itemData(m_deviceModel, window, DevCloudId, kRole1).isEmpty()) {
        emit updateDeviceManagerBtnEnabled(true, ok);
        return;
    }
    m_deviceListIdle = false;
    if (ok) {
        appendLanRowFromDeviceRow(window);
        writeLocalLog(device, window, 22, 1,
                      itemData(m_deviceModel, window, DevName, Qt::DisplayRole));
        m_deviceModel->removeRow(window);
        emit updateChannelStatus(window, QString());
        renumberDeviceRows(window);
    }
    m_deviceListIdle = true;
    // The second value tells the device manager whether the device is gone: a failed
    // removal must not read as a success.
    emit updateDeviceManagerBtnEnabled(true, ok);
}

void CClient::onUpdateRemoveAllDeviceResult(bool ok)
{
    m_lastRemovalResult = ok ? TELVO_OK : TELVO_ERR_FAILED;
    m_deviceListIdle = false;
    if (ok) {
        for (int window = 0; m_deviceModel->rowCount() > 0; ++window) {
            appendLanRowFromDeviceRow(0);
            // The library has forgotten the device already: the entry names it by the
            // row's name.
            writeLocalLog(-1, window, 22, 1, itemData(m_deviceModel, 0, DevName, Qt::DisplayRole));
            m_deviceModel->removeRow(0);
            if (window < kGridWindows)
                m_tourStates[size_t(window)].set = false;
            emit updateChannelStatus(window, QString());
        }
    }
    m_deviceListIdle = true;
    emit updateDeviceManagerBtnEnabled(true, ok);
}

// ---- Rows after library changes -----------------------------------------------------------

void CClient::onUpdateChangedDevicesByWndStatus(int windowA, int windowB, int result)
{
    if (result <= 0)
        return;
    for (int window : {windowA, windowB}) {
        if (window >= 0 && window < kGridWindows)
            m_tourStates[size_t(window)].set = false;
    }
    const int rows = m_deviceModel->rowCount();
    if (windowA < 0 || windowA >= rows || windowB < 0 || windowB >= rows)
        return;

    const QString keyA = itemData(m_deviceModel, windowA, DevCloudId, kRole1);
    const QString keyB = itemData(m_deviceModel, windowB, DevCloudId, kRole1);
    cell(m_deviceModel, windowA, DevCloudId)->setData(keyB, kRole1);
    cell(m_deviceModel, windowB, DevCloudId)->setData(keyA, kRole1);

    for (int window : {windowA, windowB}) {
        DeviceInfoRecord record;
        std::memset(&record, 0, sizeof record);
        Telvo_Client_GetDeviceInfo(Telvo_Client_GetDeviceIDByWnd(window), &record);
        cell(m_deviceModel, window, DevChannel)->setData(record.protocolKind, kRole1);
        setCellText(m_deviceModel, window, DevName,
                    libraryText(record.name, int(sizeof record.name)));
        setCellText(m_deviceModel, window, DevCloudId,
                    cloudIdText(record.protocolKind,
                                libraryText(record.serial, int(sizeof record.serial))));
        setCellText(m_deviceModel, window, DevAddress,
                    addressText(libraryText(record.ip, int(sizeof record.ip)), record.port));
        setCellText(m_deviceModel, window, DevStatus,
                    loginStateText(record.loginState, LoginTextTable::WindowMessage));
    }
}

int CClient::findDeviceRowBySerial(const QString& serial) const
{
    // A cloud ID may be typed in either case; the device reports its own.
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        if (serialOfDeviceKey(itemData(m_deviceModel, row, DevCloudId, kRole1))
                .compare(serial, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int CClient::deviceRowOf(long device, DeviceInfoRecord& record) const
{
    std::memset(&record, 0, sizeof record);
    if (Telvo_Client_GetDeviceInfo(device, &record) == 0)
        return -1;
    return findDeviceRowBySerial(libraryText(record.serial, int(sizeof record.serial)));
}

void CClient::onUpdateDeviceStatus(long device, int channel, int state, QString text, int n)
{
    if (!m_deviceListIdle)
        return;
    DeviceInfoRecord record;
    const int row = deviceRowOf(device, record);
    if (row < 0)
        return;
    const QString stateText = loginStateText(state, LoginTextTable::DeviceStatus);
    setCellText(m_deviceModel, row, DevStatus, stateText);
    emit updateChannelStatus(row, state == TELVO_LOGIN_OK ? QString() : stateText);
    emit updateDeviceStateForUpgradeDlg(row, state);
    if (state == TELVO_LOGIN_OK || (state == TELVO_LOGIN_NOT_FOUND && channel == 2)) {
        setCellText(m_deviceModel, row, DevName, libraryText(record.name, int(sizeof record.name)));
        setAddressCell(m_deviceModel, row, libraryText(record.ip, int(sizeof record.ip)),
                       record.port);
    }
    if (state == TELVO_LOGIN_OK)
        writeLocalLog(device, row, 5, 1, QString(), QString::number(n));
    else
        writeLocalLog(device, row, 6, 0, text, QString::number(n));
}

void CClient::onUpdateDevice(long device)
{
    DeviceInfoRecord record;
    const int row = deviceRowOf(device, record);
    if (row < 0)
        return;
    setAddressCell(m_deviceModel, row, libraryText(record.ip, int(sizeof record.ip)), record.port);
}

void CClient::onUpdateModifyDeviceIPResultOnTableView(long device, int result)
{
    if (!m_deviceListIdle || result <= 0)
        return;
    DeviceInfoRecord record;
    const int row = deviceRowOf(device, record);
    if (row < 0)
        return;
    const QString text = tr("Not Find");
    setCellText(m_deviceModel, row, DevStatus, text);
    emit updateChannelStatus(row, text);
    emit updateDeviceStateForUpgradeDlg(row, TELVO_LOGIN_NOT_FOUND);
    setCellText(m_deviceModel, row, DevName, libraryText(record.name, int(sizeof record.name)));
    setAddressCell(m_deviceModel, row, libraryText(record.ip, int(sizeof record.ip)), record.port);
}

// ---- Device table rows -------------------------------------------------------------------

int CClient::addDevice(const QString& key, const QString& user, const QString& password, int value,
                       const QString& serial)
{
    const int result = Telvo_Client_AddDeviceByID(
        key.toUtf8().constData(), user.toUtf8().constData(), password.toUtf8().constData(), value,
        serial.toUtf8().constData(), 0);
    if (result <= 0)
        return result;
    QStandardItem* number = centredItem(QString::number(m_deviceModel->rowCount() + 1));
    number->setData(value, kRole1);
    QStandardItem* cloud = centredItem(value == 1 ? tr("Unavailable") : serialOfDeviceKey(key));
    cloud->setData(key, kRole1);
    m_deviceModel->appendRow({number, centredItem(), cloud, centredItem(), centredItem()});
    takeOverLanRow(m_deviceModel->rowCount() - 1, key);
    return result;
}

int CClient::lanRowOfDevice(const QString& key) const
{
    for (int row = 0; row < m_lanModel->rowCount(); ++row) {
        if (itemData(m_lanModel, row, LanCloudId, kRole1) == key)
            return row;
    }
    // A cloud ID is the device of the LAN row with its serial number.
    const QString serial = serialOfDeviceKey(key);
    if (serial.isEmpty() || !isCloudIdKey(key))
        return -1;
    for (int row = 0; row < m_lanModel->rowCount(); ++row) {
        if (serialOfDeviceKey(itemData(m_lanModel, row, LanCloudId, kRole1))
                .compare(serial, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void CClient::takeOverLanRow(int deviceRow, const QString& key)
{
    // The name the library gave the device (its LAN name when it knew the device),
    // else the LAN row's.
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    const bool known = Telvo_Client_GetDeviceByID(key.toUtf8().constData(), &record) == 1;
    const int lanRow = lanRowOfDevice(key);
    QString name = known ? libraryText(record.name, int(sizeof record.name)) : QString();
    if (name.isEmpty() && lanRow >= 0 && m_lanModel->item(lanRow, LanName))
        name = m_lanModel->item(lanRow, LanName)->text();
    setCellText(m_deviceModel, deviceRow, DevName, name);
    if (lanRow < 0)
        return;
    // One device is one entry: a device added by any path leaves the discovered list.
    if (const QStandardItem* lanAddress = m_lanModel->item(lanRow, LanAddress))
        setAddressCell(m_deviceModel, deviceRow, lanAddress->data(kRole1).toString(),
                       lanAddress->data(kRole2).toInt());
    m_lanModel->removeRow(lanRow);
    renumberLanRows(lanRow);
}

void CClient::fillDeviceModelFromStore()
{
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    int more = Telvo_Client_GetFirstDevice(&record) > 0;
    if (more)
        m_hasDevices = true;
    while (more) {
        const QString serial = libraryText(record.serial, int(sizeof record.serial));
        const QString ip = libraryText(record.ip, int(sizeof record.ip));
        QStandardItem* number = centredItem(QString::number(m_deviceModel->rowCount() + 1));
        number->setData(record.protocolKind, kRole1);
        QStandardItem* cloud = centredItem(record.protocolKind == 1 ? tr("Unavailable") : serial);
        cloud->setData(recordKey(record), kRole1);
        QStandardItem* address = centredItem(addressText(ip, record.port));
        address->setData(ip, kRole1);
        address->setData(record.port, kRole2);
        m_deviceModel->appendRow({number,
                                  centredItem(libraryText(record.name, int(sizeof record.name))),
                                  cloud, address, centredItem(tr("Connecting"))});
        // The library finds the next device from the one in the record: keep it.
        more = Telvo_Client_GetNextDevice(&record) > 0;
    }
}
