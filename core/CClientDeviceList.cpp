// The device manager's requests and the library's answers that change its two lists
// (DeviceListModels): LAN search results and the client's devices. Everything here runs
// on the GUI thread (library answers arrive through CClient's own queued signals).
#include "CClient.h"

#include "CIPTest.h"
#include "ClientTexts.h"
#include "DeviceListModels.h"
#include "Settings.h"
#include "core/CoreLogging.h"

#include <QMetaObject>
#include <QStandardItemModel>
#include <QThread>

#include <cstring>

using telvo::LogCode;

QStandardItemModel* CClient::lanModel() const
{
    return m_models->lan();
}

QStandardItemModel* CClient::deviceModel() const
{
    return m_models->devices();
}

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
    m_models->clearLan();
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
    for (const DeviceListModels::NetworkTest& test : m_models->insertLanHits(hits))
        queueNetworkTest(test.address, test.rowKey);
}

void CClient::testDevicesNetwork()
{
    CIPTest* test = CIPTest::instance();
    test->clearQueue();
    for (const DeviceListModels::NetworkTest& row : m_models->markLanRowsTesting())
        test->addAddress(row.address, row.rowKey);
    test->startTest();
}

void CClient::onNetwork(int delayMs, QString, QString rowKey)
{
    m_models->setLanNetworkDelay(rowKey, delayMs);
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
        writeLocalLog(-1, -1, LogCode::AllDevicesAdded, 1);
        row = 0;
    }
    if (row >= lanModel()->rowCount())
        return 0;

    do {
        // The key decides whether a row can be added: the cloud-ID cell is empty for
        // devices of kinds other than 0 and 1, which are devices all the same.
        const QString key = m_models->lanKey(row);
        if (key.isEmpty()) {
            if (!all)
                return 0;
            break;
        }
        const int kind = m_models->lanKind(row);
        const QString lanName = m_models->lanName(row);
        // An added device takes its LAN row over (addDevice): the row leaves the list.
        const int result =
            addDevice(key, deviceAccountUser(kind), deviceAccountPassword(kind), kind, lanName);
        if (result > 0) {
            // The new device row is the list's last; the log names the device it holds.
            const int deviceRow = deviceModel()->rowCount() - 1;
            DeviceInfoRecord record;
            std::memset(&record, 0, sizeof record);
            Telvo_Client_GetDeviceByID(key.toUtf8().constData(), &record);
            writeLocalLog(record.deviceId > 0 ? long(record.deviceId) : -1, deviceRow,
                          LogCode::DeviceAdded, 1, m_models->deviceName(deviceRow));
            continue;
        }
        if (!all)
            return result;
        if (result == TELVO_ERR_INVALID_PARAM) {
            // Added before (by this row's key or by its serial number, a cloud ID):
            // never a second time.
            qCDebug(lcClient) << "Repeated";
            m_models->removeLanRow(row);
        } else {
            break;
        }
    } while (all && lanModel()->rowCount() > 0);

    m_models->renumberLanRows();
    return 1;
}

// ---- Removing -------------------------------------------------------------------------

int CClient::removeDeviceRow(int row)
{
    if (row < 0) {
        removeAllDevices();
        return 1;
    }
    const QString key = m_models->deviceKey(row);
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
    writeLocalLog(-1, -1, LogCode::AllDevicesDeleted, 1);
    Telvo_Client_RemoveAllDevice();
}

void CClient::appendLanRowFromDeviceRow(int deviceRow)
{
    const DeviceListModels::NetworkTest test = m_models->appendLanRowFromDeviceRow(deviceRow);
    if (!test.rowKey.isEmpty())
        queueNetworkTest(test.address, test.rowKey);
}

void CClient::onUpdateRemoveDeviceResult(long device, int window, bool ok)
{
    m_lastRemovalResult = ok ? TELVO_OK : TELVO_ERR_FAILED;
    if (window < 0 || window >= deviceModel()->rowCount() ||
        m_models->deviceKey(window).isEmpty()) {
        emit updateDeviceManagerBtnEnabled(true, ok);
        return;
    }
    m_deviceListIdle = false;
    if (ok) {
        appendLanRowFromDeviceRow(window);
        writeLocalLog(device, window, LogCode::DeviceDeleted, 1, m_models->deviceName(window));
        m_models->removeDeviceRow(window);
        m_models->renumberDeviceRows(window);
        // The devices after it moved up one window, and the last window is empty now.
        const int devices = deviceModel()->rowCount();
        for (int moved = window; moved < devices; ++moved)
            showDeviceStateInWindow(moved, deviceRecordInWindow(moved).loginState);
        emit updateChannelStatus(devices, QString());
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
        for (int window = 0; deviceModel()->rowCount() > 0; ++window) {
            appendLanRowFromDeviceRow(0);
            // The library has forgotten the device already: the entry names it by the
            // row's name.
            writeLocalLog(-1, window, LogCode::DeviceDeleted, 1, m_models->deviceName(0));
            m_models->removeDeviceRow(0);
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
    const int rows = deviceModel()->rowCount();
    if (windowA < 0 || windowA >= rows || windowB < 0 || windowB >= rows)
        return;

    m_models->swapDeviceKeys(windowA, windowB);
    for (int window : {windowA, windowB}) {
        const DeviceInfoRecord record = deviceRecordInWindow(window);
        m_models->fillDeviceRowFromRecord(window, record);
        showDeviceStateInWindow(window, record.loginState);
    }
}

int CClient::findDeviceRowBySerial(const QString& serial) const
{
    return m_models->deviceRowBySerial(serial);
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
    m_models->setDeviceStatus(row, stateText);
    emit updateChannelStatus(row, state == TELVO_LOGIN_OK ? QString() : stateText);
    emit updateDeviceStateForUpgradeDlg(row, state);
    if (state == TELVO_LOGIN_OK || (state == TELVO_LOGIN_NOT_FOUND && channel == 2)) {
        m_models->setDeviceName(row, libraryText(record.name, int(sizeof record.name)));
        m_models->setDeviceAddress(row, libraryText(record.ip, int(sizeof record.ip)), record.port);
    }
    if (state == TELVO_LOGIN_OK)
        writeLocalLog(device, row, LogCode::DeviceConnected, 1, QString(), QString::number(n));
    else
        writeLocalLog(device, row, LogCode::DeviceConnectFailed, 0, text, QString::number(n));
}

void CClient::onUpdateDevice(long device)
{
    DeviceInfoRecord record;
    const int row = deviceRowOf(device, record);
    if (row < 0)
        return;
    m_models->setDeviceAddress(row, libraryText(record.ip, int(sizeof record.ip)), record.port);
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
    m_models->setDeviceStatus(row, text);
    emit updateChannelStatus(row, text);
    emit updateDeviceStateForUpgradeDlg(row, TELVO_LOGIN_NOT_FOUND);
    m_models->setDeviceName(row, libraryText(record.name, int(sizeof record.name)));
    m_models->setDeviceAddress(row, libraryText(record.ip, int(sizeof record.ip)), record.port);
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
    m_models->appendAddedDevice(key, value);
    takeOverLanRow(deviceModel()->rowCount() - 1, key);
    return result;
}

int CClient::lanRowOfDevice(const QString& key) const
{
    return m_models->lanRowOfDevice(key);
}

void CClient::takeOverLanRow(int deviceRow, const QString& key)
{
    // The name the library gave the device (its LAN name when it knew the device),
    // else the LAN row's.
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    const bool known = Telvo_Client_GetDeviceByID(key.toUtf8().constData(), &record) == 1;
    const int lanRow = m_models->lanRowOfDevice(key);
    QString name = known ? libraryText(record.name, int(sizeof record.name)) : QString();
    if (name.isEmpty() && lanRow >= 0)
        name = m_models->lanName(lanRow);
    m_models->setDeviceName(deviceRow, name);
    // One device is one entry: a device added by any path leaves the discovered list.
    m_models->takeOverLanRow(deviceRow, lanRow);
}

void CClient::fillDeviceModelFromStore()
{
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    int more = Telvo_Client_GetFirstDevice(&record) > 0;
    if (more)
        m_hasDevices = true;
    while (more) {
        m_models->appendStoredDevice(record);
        // The library finds the next device from the one in the record: keep it.
        more = Telvo_Client_GetNextDevice(&record) > 0;
    }
}
