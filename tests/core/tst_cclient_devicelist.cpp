// The device manager's two models against the real library and the emulator: LAN rows
// in order of the search's order numbers, adding one or all (with devices that exist
// already, rows without a key, every device kind), the client's own devices not offered
// again by a later search (also after a restart), removing one or all (rows go back to
// the LAN list, the PTZ tour buttons of every window back to their defaults).
#include "DeviceListRows.h"
#include "OperationLog.h"
#include "core/CClient.h"
#include "core/Settings.h"
#include "widgets/FancyMessageBox.h"

#include "DevsimProcess.h"
#include "LanSearchWait.h"

#include <QStandardItemModel>
#include <QtTest>

#include <cstring>
#include <thread>

using telvo::LogCode;

namespace {

Telvo_LanDeviceInfo hit(const QString& name, int kind = 0)
{
    Telvo_LanDeviceInfo r;
    std::memset(&r, 0, sizeof r);
    std::strncpy(r.name, name.toUtf8().constData(), sizeof r.name - 1);
    std::strcpy(r.ip, "127.0.0.1");
    std::strncpy(r.serial, ("SN" + name).toUtf8().constData(), sizeof r.serial - 1);
    std::strcpy(r.mac, "00:00:00:00:00:01");
    r.tcpPort = 1;
    r.deviceKind = kind;
    return r;
}

QString text(QStandardItemModel* model, int row, int column)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->text() : QString();
}

QString data(QStandardItemModel* model, int row, int column, int role)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->data(role).toString() : QString();
}

QStringList column(QStandardItemModel* model, int col, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << data(model, row, col, role);
    return out;
}

} // namespace

class CClientDeviceListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void lanRowsFollowOrderNumbers_data();
    void lanRowsFollowOrderNumbers();
    void cloudIdColumnByKind_data();
    void cloudIdColumnByKind();
    void manyHitsReachTheModelInBatches();
    void searchFindsEmulatorAndMeasuresNetwork();
    void addAll_data();
    void addAll();
    void addedDeviceIsNotFoundAgain();
    void addOneExistingKeepsRow();
    void deviceOfEveryKindCanBeAdded();
    void kindWithOwnAccountUsesSettings_data();
    void kindWithOwnAccountUsesSettings();
    void removeOneThenAllGoesBackToLan();
    void closedSoundShowsTheWindowsOwnState_data();
    void closedSoundShowsTheWindowsOwnState();
    void windowTextsFollowMovedDevices();
    void storedDevicesFillModelAtStartUp();

private:
    void searchEmulator();
    QStandardItemModel* lan() const { return m_client->lanModel(); }
    QStandardItemModel* devices() const { return m_client->deviceModel(); }

    DevsimProcess m_sim{DevsimOptions(3, 1)};
    QTemporaryDir m_programDir;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    CClient* m_client = nullptr;
};

void CClientDeviceListTest::initTestCase()
{
    QVERIFY2(m_sim.start(), qPrintable(m_sim.errorString()));
    overrideProgramDir(m_programDir.path());
    FancyMessageBox::instance();
}

void CClientDeviceListTest::init()
{
    // A fresh library data folder: every test starts without devices.
    m_env = std::make_unique<TelvoTestEnvironment>(&m_sim);
    m_client = CClient::Instance();
}

void CClientDeviceListTest::cleanup()
{
    CClient::Uninstance();
    m_client = nullptr;
    m_env.reset();
}

void CClientDeviceListTest::cleanupTestCase()
{
    overrideProgramDir(QString());
}

void CClientDeviceListTest::searchEmulator()
{
    m_client->searchLanDevices(3000);
    QTRY_COMPARE_WITH_TIMEOUT(lan()->rowCount(), m_sim.deviceCount(), 30000);
}

void CClientDeviceListTest::lanRowsFollowOrderNumbers_data()
{
    QTest::addColumn<QStringList>("orders");
    QTest::addColumn<QStringList>("names"); // expected row order, hits named by arrival

    QTest::newRow("5 3 9 3: ascending, a new hit before an equal one")
        << QStringList{"5", "3", "9", "3"} << QStringList{"h3", "h1", "h0", "h2"};
    QTest::newRow("row without order text counts as 0")
        << QStringList{"5", "", "3"} << QStringList{"h1", "h2", "h0"};
    QTest::newRow("numbers, not texts: 10 after 9")
        << QStringList{"10", "9", "100"} << QStringList{"h1", "h0", "h2"};
}

void CClientDeviceListTest::lanRowsFollowOrderNumbers()
{
    QFETCH(QStringList, orders);
    QFETCH(QStringList, names);

    for (int i = 0; i < orders.size(); ++i)
        m_client->onSearchDeviceInfo(hit(QStringLiteral("h%1").arg(i)), orders.at(i));

    QCOMPARE(column(lan(), CClient::LanName), names);
    QCOMPARE(column(lan(), CClient::LanNo), numbers(orders.size()));
    for (int row = 0; row < lan()->rowCount(); ++row) {
        QCOMPARE(text(lan(), row, CClient::LanNetwork), QStringLiteral("Testting"));
        QCOMPARE(data(lan(), row, CClient::LanCloudId, kRole1),
                 QStringLiteral("SN%1_00:00:00:00:00:01").arg(names.at(row)));
        QCOMPARE(text(lan(), row, CClient::LanAddress), QStringLiteral("127.0.0.1:1"));
    }
}

void CClientDeviceListTest::cloudIdColumnByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("kind 0: cloud ID") << 0 << QStringLiteral("SNd");
    QTest::newRow("kind 1: Unavailable") << 1 << QStringLiteral("Unavailable");
    QTest::newRow("kind 2: empty") << 2 << QString();
    QTest::newRow("kind 5: empty") << 5 << QString();
}

void CClientDeviceListTest::cloudIdColumnByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    m_client->onSearchDeviceInfo(hit(QStringLiteral("d"), kind), QStringLiteral("1"));
    QCOMPARE(text(lan(), 0, CClient::LanCloudId), shown);
    QCOMPARE(lan()->item(0, CClient::LanNo)->data(kRole1).toInt(), kind);
}

void CClientDeviceListTest::manyHitsReachTheModelInBatches()
{
    // 10,000 hits from the library's thread, as a LAN full of devices gives them.
    const int n = 10000;
    std::thread library([this, n] {
        for (int i = 0; i < n; ++i)
            emit m_client->sig_onSearchDeviceInfo(
                hit(QStringLiteral("f%1").arg(i, 5, 10, QChar('0'))), QString::number(i + 1));
    });
    library.join();
    // Other work queued after all of them runs before the last hit is in: the
    // GUI thread is not held for the whole search at once.
    int rowsWhenOtherWorkRan = -1;
    QMetaObject::invokeMethod(
        m_client, [&] { rowsWhenOtherWorkRan = lan()->rowCount(); }, Qt::QueuedConnection);
    QTRY_COMPARE_WITH_TIMEOUT(lan()->rowCount(), n, 60000);
    QVERIFY2(rowsWhenOtherWorkRan >= 0 && rowsWhenOtherWorkRan < n,
             qPrintable(QString::number(rowsWhenOtherWorkRan)));

    QCOMPARE(column(lan(), CClient::LanNo), numbers(n));
    const QStringList names = column(lan(), CClient::LanName);
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(names, sorted);

    // A hit that belongs in the middle moves only the rows after it.
    m_client->onSearchDeviceInfo(hit(QStringLiteral("middle")), QStringLiteral("5000"));
    QCOMPARE(text(lan(), 4999, CClient::LanName), QStringLiteral("middle"));
    QCOMPARE(column(lan(), CClient::LanNo), numbers(n + 1));

    // A new search forgets hits not shown yet.
    m_client->searchLanDevices(500);
    QCOMPARE(lan()->rowCount(), 0);
}

void CClientDeviceListTest::searchFindsEmulatorAndMeasuresNetwork()
{
    searchEmulator();
    QStringList keys = column(lan(), CClient::LanCloudId, kRole1);
    keys.sort();
    QStringList expected;
    for (int i = 0; i < m_sim.deviceCount(); ++i)
        expected << m_sim.deviceKey(i);
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(column(lan(), CClient::LanNo), numbers(m_sim.deviceCount()));

    // The emulator answers on loopback: every row gets a good quality.
    const QStringList good{"Very Good", "Good"};
    for (int row = 0; row < lan()->rowCount(); ++row)
        QTRY_VERIFY2_WITH_TIMEOUT(good.contains(text(lan(), row, CClient::LanNetwork)),
                                  qPrintable(text(lan(), row, CClient::LanNetwork)), 30000);

    // A new search starts from an empty list.
    m_client->searchLanDevices(3000);
    QCOMPARE(lan()->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(lan()->rowCount(), m_sim.deviceCount(), 30000);
}

void CClientDeviceListTest::addAll_data()
{
    QTest::addColumn<int>("existingRow");  // LAN row whose device is added beforehand, or -1
    QTest::addColumn<int>("keylessRow");   // LAN row inserted without key, or -1
    QTest::addColumn<int>("devicesAfter"); // rows of the device model at the end
    QTest::addColumn<int>("lanAfter");     // rows left in the LAN model

    QTest::newRow("all new") << -1 << -1 << 3 << 0;
    QTest::newRow("second exists: removed from the list, loop goes on") << 1 << -1 << 3 << 0;
    QTest::newRow("row without key stops the loop") << -1 << 1 << 1 << 3;
}

void CClientDeviceListTest::addAll()
{
    QFETCH(int, existingRow);
    QFETCH(int, keylessRow);
    QFETCH(int, devicesAfter);
    QFETCH(int, lanAfter);

    searchEmulator();
    if (existingRow >= 0) {
        const QString key = data(lan(), existingRow, CClient::LanCloudId, kRole1);
        QVERIFY(m_client->addDevice(key, "admin", "", 0, "before") > 0);
    }
    if (keylessRow >= 0) {
        QList<QStandardItem*> row;
        for (int c = 0; c < CClient::LanColumnCount; ++c)
            row << new QStandardItem;
        lan()->insertRow(keylessRow, row);
    }

    const QStringList lanNames = column(lan(), CClient::LanName);
    QCOMPARE(m_client->addLanDevices(-1), 1);
    QCOMPARE(devices()->rowCount(), devicesAfter);
    QCOMPARE(lan()->rowCount(), lanAfter);
    // One "add device" entry for each device this call added, in the order added,
    // with the window it plays in and its name.
    QStringList added;
    for (int row = 0; row < devicesAfter; ++row) {
        if (existingRow >= 0 && row == 0)
            continue; // added beforehand, not by this call
        added << QStringLiteral("window%1,add device(%2),Success")
                     .arg(row + 1)
                     .arg(text(devices(), row, CClient::DevName));
    }
    QCOMPARE(operationLogTextsSinceStart(LogCode::DeviceAdded), added);
    QCOMPARE(operationLogTextsSinceStart(LogCode::AllDevicesAdded),
             QStringList{QStringLiteral("add all devicesSuccess")});
    QCOMPARE(column(devices(), CClient::DevChannel), numbers(devicesAfter));
    QCOMPARE(column(lan(), CClient::LanNo), numbers(lanAfter));

    // Every added row is complete and its device comes online.
    for (int row = 0; row < devices()->rowCount(); ++row) {
        const QString key = data(devices(), row, CClient::DevCloudId, kRole1);
        const int device = m_sim.deviceKey(0) == key ? 0 : m_sim.deviceKey(1) == key ? 1 : 2;
        QCOMPARE(key, m_sim.deviceKey(device));
        QCOMPARE(text(devices(), row, CClient::DevCloudId), m_sim.serial(device));
        // Logged in, the device's own name and address fill its row (also the row of
        // the device added beforehand, which had only its key).
        QTRY_COMPARE_WITH_TIMEOUT(text(devices(), row, CClient::DevStatus),
                                  QStringLiteral("Logined"), 30000);
        QCOMPARE(data(devices(), row, CClient::DevAddress, kRole1), m_sim.address(device));
        QVERIFY(!text(devices(), row, CClient::DevName).isEmpty());
    }
}

void CClientDeviceListTest::addedDeviceIsNotFoundAgain()
{
    searchEmulator();
    const QString key = data(lan(), 1, CClient::LanCloudId, kRole1);
    const QString address = text(lan(), 1, CClient::LanAddress);
    QStringList others{data(lan(), 0, CClient::LanCloudId, kRole1),
                       data(lan(), 2, CClient::LanCloudId, kRole1)};
    others.sort();
    // Added by any path, a device takes its LAN row over: it leaves the list.
    QVERIFY(m_client->addDevice(key, "admin", "", 0, "before") > 0);
    QCOMPARE(lan()->rowCount(), 2);
    QCOMPARE(m_client->lanRowOfDevice(key), -1);
    QCOMPARE(text(devices(), 0, CClient::DevAddress), address);
    QCOMPARE(column(lan(), CClient::LanNo), numbers(2));

    // A new search finds it, and does not offer it again: in this run, and after a
    // restart over the same data folder, where the device comes from the store.
    for (const bool restarted : {false, true}) {
        if (restarted) {
            CClient::Uninstance();
            m_client = CClient::Instance();
            m_client->loadStartupData();
            QCOMPARE(column(devices(), CClient::DevCloudId, kRole1), QStringList{key});
        }
        QVERIFY(searchUntilAnswered(m_client, m_sim.deviceCount()));
        QStringList listed = column(lan(), CClient::LanCloudId, kRole1);
        listed.sort();
        QCOMPARE(listed, others);
        QCOMPARE(column(lan(), CClient::LanNo), numbers(2));
    }
    // "Add All" adds the two others and leaves the list empty.
    QCOMPARE(m_client->addLanDevices(-1), 1);
    QCOMPARE(devices()->rowCount(), 3);
    QCOMPARE(lan()->rowCount(), 0);
}

void CClientDeviceListTest::addOneExistingKeepsRow()
{
    searchEmulator();
    const QString key = data(lan(), 1, CClient::LanCloudId, kRole1);
    QList<QStandardItem*> shownBefore;
    for (int c = 0; c < CClient::LanColumnCount; ++c)
        shownBefore << lan()->item(1, c)->clone();
    QVERIFY(m_client->addDevice(key, "admin", "", 0, "before") > 0);
    // A row of it the list still shows (taken in before the device was added) is
    // refused and kept.
    lan()->insertRow(1, shownBefore);
    QCOMPARE(m_client->addLanDevices(1), int(TELVO_ERR_INVALID_PARAM));
    QCOMPARE(lan()->rowCount(), 3);
    QCOMPARE(data(lan(), 1, CClient::LanCloudId, kRole1), key);
    QCOMPARE(devices()->rowCount(), 1);
}

// A device whose kind shows no cloud ID is added by its key all the same.
void CClientDeviceListTest::deviceOfEveryKindCanBeAdded()
{
    searchEmulator();
    lan()->item(0, CClient::LanNo)->setData(2, kRole1);
    lan()->item(0, CClient::LanCloudId)->setText(QString());
    const QString key = data(lan(), 0, CClient::LanCloudId, kRole1);

    QCOMPARE(m_client->addLanDevices(0), 1);
    QCOMPARE(devices()->rowCount(), 1);
    QCOMPARE(data(devices(), 0, CClient::DevCloudId, kRole1), key);
    QCOMPARE(lan()->rowCount(), 2);
    QCOMPARE(column(lan(), CClient::LanNo), numbers(2));
}

// Devices of kind 5 log in with an account of their own, kept in Config.ini
// (Device/Kind5User, Device/Kind5Password) with the built-in values as defaults.
void CClientDeviceListTest::kindWithOwnAccountUsesSettings_data()
{
    QTest::addColumn<QVariant>("user");     // invalid: key absent
    QTest::addColumn<QVariant>("password"); // invalid: key absent
    QTest::addColumn<QString>("status");
    QTest::newRow("built-in default: the emulator's admin refuses it")
        << QVariant() << QVariant() << QStringLiteral("User Error");
    QTest::newRow("account from the settings")
        << QVariant("admin") << QVariant("") << QStringLiteral("Logined");
}

void CClientDeviceListTest::kindWithOwnAccountUsesSettings()
{
    QFETCH(QVariant, user);
    QFETCH(QVariant, password);
    QFETCH(QString, status);
    QFile::remove(globalSettingsFile());
    if (user.isValid())
        writeGlobalSetting(QStringLiteral("Device/Kind5User"), user);
    if (password.isValid())
        writeGlobalSetting(QStringLiteral("Device/Kind5Password"), password);

    searchEmulator();
    lan()->item(0, CClient::LanNo)->setData(5, kRole1);
    QCOMPARE(m_client->addLanDevices(0), 1);
    QTRY_COMPARE_WITH_TIMEOUT(text(devices(), 0, CClient::DevStatus), status, 30000);
    QFile::remove(globalSettingsFile());
}

void CClientDeviceListTest::closedSoundShowsTheWindowsOwnState_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first window, password refused") << 0 << QStringLiteral("Password Error");
    QTest::newRow("second window, logged in") << 1 << QString();
}

void CClientDeviceListTest::closedSoundShowsTheWindowsOwnState()
{
    QFETCH(int, window);
    QFETCH(QString, shown);

    searchEmulator();
    const QString refused = data(lan(), 0, CClient::LanCloudId, kRole1);
    const QString accepted = data(lan(), 1, CClient::LanCloudId, kRole1);
    QVERIFY(m_client->addDevice(refused, "admin", "wrong", 0, "refused") > 0);
    QVERIFY(m_client->addDevice(accepted, "admin", "", 0, "accepted") > 0);
    QTRY_COMPARE_WITH_TIMEOUT(text(devices(), 0, CClient::DevStatus),
                              QStringLiteral("Password Error"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(text(devices(), 1, CClient::DevStatus), QStringLiteral("Logined"),
                              30000);

    // The library closed the window's sound because its video stopped.
    QSignalSpy status(m_client, &CClient::updateChannelStatus);
    const telvo::Event closed = WindowEvent::SoundClosed;
    CClient::onLibraryEvent(closed.typeCode(), closed.subtype(), 0, window, 0, nullptr, 0, 0,
                            m_client);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0), (QVariantList{window, shown}));
}

// The library reports a login state only when it changes: when devices change windows,
// each window's text must come along with its device.
void CClientDeviceListTest::windowTextsFollowMovedDevices()
{
    searchEmulator();
    // The last text each of the windows 0..2 was given.
    QStringList shown{QString(), QString(), QString()};
    QObject receiver;
    connect(m_client, &CClient::updateChannelStatus, &receiver,
            [&shown](int window, const QString& text) {
                if (window >= 0 && window < shown.size())
                    shown[window] = text;
            });
    const QString refusedText = QStringLiteral("Password Error");
    const QStringList keys = column(lan(), CClient::LanCloudId, kRole1);
    QVERIFY(m_client->addDevice(keys.at(0), "admin", "", 0, "first") > 0);
    QVERIFY(m_client->addDevice(keys.at(1), "admin", "wrong", 0, "refused") > 0);
    QVERIFY(m_client->addDevice(keys.at(2), "admin", "", 0, "third") > 0);
    const long refused = Telvo_Client_GetDeviceIDByWnd(1);
    QTRY_COMPARE_WITH_TIMEOUT(text(devices(), 1, CClient::DevStatus), refusedText, 30000);
    for (int row : {0, 2})
        QTRY_COMPARE_WITH_TIMEOUT(text(devices(), row, CClient::DevStatus),
                                  QStringLiteral("Logined"), 30000);
    QCOMPARE(shown, (QStringList{QString(), refusedText, QString()}));

    // Exchanged: the refused device goes to window 2, the third device to window 1.
    m_client->changeDeviceByWnd(1, 2);
    QTRY_COMPARE_WITH_TIMEOUT(text(devices(), 2, CClient::DevStatus), refusedText, 10000);
    QCOMPARE(long(Telvo_Client_GetDeviceIDByWnd(2)), refused);
    QCOMPARE(shown, (QStringList{QString(), QString(), refusedText}));

    // The first device removed: the others move up one window, window 2 is left empty.
    QSignalSpy buttons(m_client, &CClient::updateDeviceManagerBtnEnabled);
    QVERIFY(m_client->removeDeviceRow(0) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(buttons.count(), 1, 30000);
    QCOMPARE(long(Telvo_Client_GetDeviceIDByWnd(1)), refused);
    QCOMPARE(shown, (QStringList{QString(), refusedText, QString()}));
}

void CClientDeviceListTest::removeOneThenAllGoesBackToLan()
{
    searchEmulator();
    QCOMPARE(m_client->addLanDevices(-1), 1);
    QCOMPARE(devices()->rowCount(), 3);
    const QStringList keys = column(devices(), CClient::DevCloudId, kRole1);
    const QStringList names = column(devices(), CClient::DevName);
    QSignalSpy buttons(m_client, &CClient::updateDeviceManagerBtnEnabled);
    QSignalSpy status(m_client, &CClient::updateChannelStatus);

    // One device: its row leaves the device list and comes back to the LAN list.
    QVERIFY(m_client->removeDeviceRow(0) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(buttons.count(), 1, 30000);
    QCOMPARE(buttons.at(0), (QVariantList{true, true}));
    QCOMPARE(column(devices(), CClient::DevCloudId, kRole1), keys.mid(1));
    QCOMPARE(column(devices(), CClient::DevChannel), numbers(2));
    QCOMPARE(column(lan(), CClient::LanCloudId, kRole1), QStringList{keys.at(0)});
    QCOMPARE(data(lan(), 0, CClient::LanAddress, kRole2).toInt(), int(m_sim.port()));
    QVERIFY(status.contains(QVariantList{0, QString()}));
    QCOMPARE(operationLogTextsSinceStart(LogCode::DeviceDeleted),
             QStringList{QStringLiteral("window1,delete device(%1),Success").arg(names.at(0))});
    const QStringList remainingNames = column(devices(), CClient::DevName);

    // All devices: every row goes back, every window's tour buttons return to defaults.
    const unsigned char changed[CClient::kTourButtons] = {0, 0, 0, 0, 1};
    m_client->setWndTourState(0, changed);
    m_client->setWndTourState(1, changed);
    buttons.clear();
    status.clear();
    QCOMPARE(m_client->removeDeviceRow(-1), 1);
    QTRY_COMPARE_WITH_TIMEOUT(buttons.count(), 1, 30000);
    QCOMPARE(devices()->rowCount(), 0);
    // "delete all devices", then one "delete device" entry per removed device.
    QCOMPARE(operationLogTextsSinceStart(LogCode::AllDevicesDeleted),
             QStringList{QStringLiteral("delete all devicesSuccess")});
    QCOMPARE(operationLogTextsSinceStart(LogCode::DeviceDeleted).mid(1),
             (QStringList{
                 QStringLiteral("window1,delete device(%1),Success").arg(remainingNames.at(0)),
                 QStringLiteral("window2,delete device(%1),Success").arg(remainingNames.at(1))}));
    QStringList lanKeys = column(lan(), CClient::LanCloudId, kRole1);
    QStringList allKeys = keys;
    lanKeys.sort();
    allKeys.sort();
    QCOMPARE(lanKeys, allKeys);
    QCOMPARE(column(lan(), CClient::LanNo), numbers(3));
    QCOMPARE(status.size(), 2);
    for (int window = 0; window < 2; ++window) {
        QCOMPARE(status.at(window), (QVariantList{window, QString()}));
        unsigned char state[CClient::kTourButtons];
        m_client->getWndTourState(window, state);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(state), CClient::kTourButtons),
                 QByteArray("\x01\x01\x01\x01\x00", CClient::kTourButtons));
    }
}

void CClientDeviceListTest::storedDevicesFillModelAtStartUp()
{
    searchEmulator();
    QCOMPARE(m_client->addLanDevices(-1), 1);
    QStringList keys;
    for (int row = 0; row < devices()->rowCount(); ++row)
        keys << data(devices(), row, CClient::DevCloudId, kRole1);
    QCOMPARE(keys.size(), m_sim.deviceCount());

    // A new start over the same data folder lists every stored device once, in
    // window order.
    CClient::Uninstance();
    m_client = CClient::Instance();
    m_client->loadStartupData();
    QVERIFY(m_client->hasDevices());
    QCOMPARE(devices()->rowCount(), keys.size());
    QCOMPARE(column(devices(), CClient::DevCloudId, kRole1), keys);
    QCOMPARE(column(devices(), CClient::DevChannel), numbers(keys.size()));
}

QTEST_MAIN(CClientDeviceListTest)
#include "tst_cclient_devicelist.moc"
