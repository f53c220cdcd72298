// The device manager's two lists on their own: search hits keep their order and numbers
// however they arrive, answers find their rows by key, a device finds its LAN row by its
// key or, as a cloud ID, by its serial, an added device takes that row over, and device
// rows keep their keys, numbers and cells through swaps, removals and the way back to
// the LAN list, where a device the search found already is not listed twice; a search
// does not list the client's own devices.
#include "DeviceListRows.h"
#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/DeviceListModels.h"

#include <QStandardItemModel>
#include <QtTest>

#include <cstring>

namespace {

LanHitQueue::Hit hit(int order, const QByteArray& serial, const QByteArray& ip,
                     const QByteArray& mac = "00:11", int kind = 0)
{
    LanHitQueue::Hit h;
    std::memset(&h.record, 0, sizeof h.record);
    std::strncpy(h.record.name, serial.constData(), sizeof h.record.name - 1);
    std::strncpy(h.record.serial, serial.constData(), sizeof h.record.serial - 1);
    std::strncpy(h.record.mac, mac.constData(), sizeof h.record.mac - 1);
    std::strncpy(h.record.ip, ip.constData(), sizeof h.record.ip - 1);
    h.record.tcpPort = 34567;
    h.record.deviceKind = kind;
    h.orderText = QString::number(order);
    return h;
}

DeviceInfoRecord storedDevice(const char* serial, const char* ip, int port)
{
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.name, serial, sizeof record.name - 1);
    std::strncpy(record.serial, serial, sizeof record.serial - 1);
    std::strncpy(record.mac, "00:11", sizeof record.mac - 1);
    std::strncpy(record.ip, ip, sizeof record.ip - 1);
    record.port = port;
    return record;
}

QString text(const QStandardItemModel* model, int row, int column)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->text() : QString();
}

QVariant data(const QStandardItemModel* model, int row, int column, int role)
{
    const QStandardItem* item = model->item(row, column);
    return item ? item->data(role) : QVariant();
}

QStringList column(const QStandardItemModel* model, int col)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << text(model, row, col);
    return out;
}

} // namespace

class DeviceListModelsTest : public QObject
{
    Q_OBJECT

private slots:
    void headersAreTheClientsTexts();
    void lanHitsKeepTheirOrder_data();
    void lanHitsKeepTheirOrder();
    void lanHitCellsByKind_data();
    void lanHitCellsByKind();
    void networkAnswerReachesTheRowOfItsKey();
    void lanRowOfDevice_data();
    void lanRowOfDevice();
    void hitsOfHeldDevicesAreLeftOut_data();
    void hitsOfHeldDevicesAreLeftOut();
    void addedDeviceTakesItsLanRowOver();
    void addedAndStoredDeviceCells_data();
    void addedAndStoredDeviceCells();
    void deviceRowsThroughSwapRemovalAndReturn();
    void deviceRowBySerialIgnoresCase();
    void removedDeviceTheSearchFoundIsListedOnce();
    void hitAfterAReturnedDeviceKeepsTheOrder_data();
    void hitAfterAReturnedDeviceKeepsTheOrder();
    void swappedDevicesKeepTheirAddresses();
};

void DeviceListModelsTest::headersAreTheClientsTexts()
{
    DeviceListModels models;
    QCOMPARE(models.lan()->columnCount(), int(CClient::LanColumnCount));
    QCOMPARE(models.devices()->columnCount(), int(CClient::DevColumnCount));
    const auto header = [](const QStandardItemModel* model, int col) {
        return model->headerData(col, Qt::Horizontal).toString();
    };
    QCOMPARE(header(models.lan(), CClient::LanCloudId), CClient::tr("ClounID"));
    QCOMPARE(header(models.lan(), CClient::LanNetwork), CClient::tr("Network"));
    QCOMPARE(header(models.devices(), CClient::DevChannel), CClient::tr("Channel"));
    QCOMPARE(header(models.devices(), CClient::DevStatus), CClient::tr("Status"));
}

void DeviceListModelsTest::lanHitsKeepTheirOrder_data()
{
    QTest::addColumn<QList<int>>("batchSizes");
    QTest::addColumn<QList<int>>("orders"); // the hits' order numbers as they arrive
    QTest::newRow("one batch, in order") << QList<int>{4} << QList<int>{1, 2, 3, 4};
    QTest::newRow("one batch, reversed") << QList<int>{3} << QList<int>{3, 2, 1};
    QTest::newRow("one at a time, mixed") << QList<int>{1, 1, 1, 1} << QList<int>{2, 4, 1, 3};
    QTest::newRow("two batches, the second goes first")
        << QList<int>{2, 2} << QList<int>{3, 4, 1, 2};
    QTest::newRow("order numbers above nine sort as numbers")
        << QList<int>{3} << QList<int>{10, 2, 9};
}

void DeviceListModelsTest::lanHitsKeepTheirOrder()
{
    QFETCH(QList<int>, batchSizes);
    QFETCH(QList<int>, orders);
    DeviceListModels models;
    int next = 0;
    for (int size : batchSizes) {
        QVector<LanHitQueue::Hit> batch;
        for (int i = 0; i < size; ++i, ++next)
            batch.append(hit(orders[next], "SN" + QByteArray::number(orders[next]),
                             "127.0.0." + QByteArray::number(orders[next])));
        const QVector<DeviceListModels::NetworkTest> tests = models.insertLanHits(batch);
        // One network test per hit, in the hits' order.
        QCOMPARE(tests.size(), size);
        for (int i = 0; i < size; ++i) {
            QCOMPARE(tests[i].address, QString::fromLatin1(batch[i].record.ip));
            QCOMPARE(tests[i].rowKey,
                     QStringLiteral("%1_00:11").arg(QString::fromLatin1(batch[i].record.serial)));
        }
    }
    QList<int> sorted = orders;
    std::sort(sorted.begin(), sorted.end());
    const QStandardItemModel* lan = models.lan();
    QCOMPARE(lan->rowCount(), orders.size());
    QCOMPARE(column(lan, CClient::LanNo), numbers(orders.size()));
    for (int row = 0; row < lan->rowCount(); ++row) {
        const int order = sorted[row];
        QCOMPARE(text(lan, row, CClient::LanName), QStringLiteral("SN%1").arg(order));
        QCOMPARE(text(lan, row, CClient::LanAddress),
                 QStringLiteral("127.0.0.%1:34567").arg(order));
        QCOMPARE(data(lan, row, CClient::LanNo, kRole2).toString(), QString::number(order));
        QCOMPARE(text(lan, row, CClient::LanNetwork), CClient::tr("Testting"));
        QCOMPARE(data(lan, row, CClient::LanNetwork, kRole1).toInt(), -1);
    }
}

// The cloud-ID cell shows the serial for kind 0, "Unavailable" for kind 1 and nothing
// for other kinds; the key is there whatever the kind, so every row can be added.
void DeviceListModelsTest::lanHitCellsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("kind 0, cloud ID") << 0 << QStringLiteral("SNA");
    QTest::newRow("kind 1, no cloud ID") << 1 << CClient::tr("Unavailable");
    QTest::newRow("kind 5, own account") << 5 << QString();
}

void DeviceListModelsTest::lanHitCellsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    DeviceListModels models;
    models.insertLanHits({hit(1, "SNA", "127.0.0.1", "00:11", kind)});
    QCOMPARE(text(models.lan(), 0, CClient::LanCloudId), shown);
    QCOMPARE(models.lanKey(0), QStringLiteral("SNA_00:11"));
    QCOMPARE(models.lanKind(0), kind);
    QCOMPARE(models.lanName(0), QStringLiteral("SNA"));
    QCOMPARE(data(models.lan(), 0, CClient::LanAddress, kRole1).toString(),
             QStringLiteral("127.0.0.1"));
    QCOMPARE(data(models.lan(), 0, CClient::LanAddress, kRole2).toInt(), 34567);
}

void DeviceListModelsTest::networkAnswerReachesTheRowOfItsKey()
{
    DeviceListModels models;
    models.insertLanHits({hit(1, "SNA", "127.0.0.1"), hit(2, "SNB", "127.0.0.2")});
    models.setLanNetworkDelay(QStringLiteral("SNB_00:11"), 50);
    QCOMPARE(text(models.lan(), 0, CClient::LanNetwork), CClient::tr("Testting"));
    QCOMPARE(text(models.lan(), 1, CClient::LanNetwork), CClient::tr("Good"));
    // An answer for a row that is gone (a new search began) changes nothing.
    models.setLanNetworkDelay(QStringLiteral("SNC_00:11"), 0);
    QCOMPARE(column(models.lan(), CClient::LanNetwork),
             (QStringList{CClient::tr("Testting"), CClient::tr("Good")}));

    // Testing again marks every row and tests every row that has a key and an address.
    const QVector<DeviceListModels::NetworkTest> again = models.markLanRowsTesting();
    QCOMPARE(again.size(), 2);
    QCOMPARE(again[0].address, QStringLiteral("127.0.0.1"));
    QCOMPARE(again[1].rowKey, QStringLiteral("SNB_00:11"));
    QCOMPARE(column(models.lan(), CClient::LanNetwork),
             (QStringList{CClient::tr("Testting"), CClient::tr("Testting")}));
    QCOMPARE(data(models.lan(), 1, CClient::LanNetwork, kRole1).toInt(), -1);

    models.clearLan();
    QCOMPARE(models.lan()->rowCount(), 0);
    QVERIFY(models.markLanRowsTesting().isEmpty());
}

// One device is one entry: a key finds its own row; a cloud ID (a key without a MAC
// address) finds the row of its serial, case ignored; two keys of one serial with
// different MAC addresses stay two devices.
void DeviceListModelsTest::lanRowOfDevice_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");
    QTest::newRow("own key") << QStringLiteral("SNB_00:22") << 1;
    QTest::newRow("cloud ID alone") << QStringLiteral("SNB") << 1;
    QTest::newRow("cloud ID in other case") << QStringLiteral("snb") << 1;
    QTest::newRow("cloud ID with empty MAC") << QStringLiteral("SNB_") << 1;
    QTest::newRow("cloud ID with zero MAC") << QStringLiteral("SNB_000000000000") << 1;
    QTest::newRow("cloud ID with zero MAC, colons") << QStringLiteral("SNB_00:00:00") << 1;
    QTest::newRow("same serial, other MAC") << QStringLiteral("SNB_00:99") << -1;
    QTest::newRow("unknown serial") << QStringLiteral("SNX") << -1;
    QTest::newRow("empty key") << QString() << -1;
    QTest::newRow("empty serial") << QStringLiteral("_000000000000") << -1;
}

void DeviceListModelsTest::lanRowOfDevice()
{
    QFETCH(QString, key);
    QFETCH(int, row);
    DeviceListModels models;
    models.insertLanHits({hit(1, "SNA", "127.0.0.1", "00:11"), hit(2, "SNB", "127.0.0.2", "00:22"),
                          hit(3, "SNC", "127.0.0.3", "00:33")});
    QCOMPARE(models.lanRowOfDevice(key), row);
}

// The LAN list offers the devices found that are not the client's yet: a hit of a device
// the client holds, added in this run or stored by an earlier one, is not listed.
void DeviceListModelsTest::hitsOfHeldDevicesAreLeftOut_data()
{
    QTest::addColumn<QString>("heldKey"); // empty: the device is stored, not added
    QTest::addColumn<QStringList>("listed");
    const QStringList others{"SNA", "SNC"};
    QTest::newRow("added by its LAN key") << QStringLiteral("SNB_00:11") << others;
    QTest::newRow("stored by an earlier run") << QString() << others;
    QTest::newRow("added by its cloud ID, other case") << QStringLiteral("snb") << others;
    QTest::newRow("same serial, other MAC: another device")
        << QStringLiteral("SNB_00:99") << QStringList{"SNA", "SNB", "SNC"};
}

void DeviceListModelsTest::hitsOfHeldDevicesAreLeftOut()
{
    QFETCH(QString, heldKey);
    QFETCH(QStringList, listed);
    DeviceListModels models;
    if (heldKey.isEmpty())
        models.appendStoredDevice(storedDevice("SNB", "127.0.0.2", 34567));
    else
        models.appendAddedDevice(heldKey, 0);

    const QVector<DeviceListModels::NetworkTest> tests = models.insertLanHits(
        {hit(1, "SNA", "127.0.0.1"), hit(2, "SNB", "127.0.0.2"), hit(3, "SNC", "127.0.0.3")});
    QCOMPARE(column(models.lan(), CClient::LanName), listed);
    QCOMPARE(column(models.lan(), CClient::LanNo), numbers(listed.size()));
    // Only the listed rows are tested: an answer for a row left out would find none.
    QStringList tested;
    for (const DeviceListModels::NetworkTest& test : tests)
        tested << serialOfDeviceKey(test.rowKey);
    QCOMPARE(tested, listed);
}

void DeviceListModelsTest::addedDeviceTakesItsLanRowOver()
{
    DeviceListModels models;
    models.insertLanHits(
        {hit(1, "SNA", "127.0.0.1"), hit(2, "SNB", "127.0.0.2"), hit(3, "SNC", "127.0.0.3")});
    models.appendAddedDevice(QStringLiteral("SNB"), 0);
    models.setDeviceName(0, QStringLiteral("door"));
    models.takeOverLanRow(0, models.lanRowOfDevice(QStringLiteral("SNB")));

    // The device row has the LAN row's address; the LAN row is gone, the rest numbered
    // again.
    const QStandardItemModel* devices = models.devices();
    QCOMPARE(text(devices, 0, CClient::DevAddress), QStringLiteral("127.0.0.2:34567"));
    QCOMPARE(data(devices, 0, CClient::DevAddress, kRole1).toString(), QStringLiteral("127.0.0.2"));
    QCOMPARE(data(devices, 0, CClient::DevAddress, kRole2).toInt(), 34567);
    QCOMPARE(text(devices, 0, CClient::DevName), QStringLiteral("door"));
    QCOMPARE(models.deviceKey(0), QStringLiteral("SNB"));
    QCOMPARE(column(models.lan(), CClient::LanName), (QStringList{"SNA", "SNC"}));
    QCOMPARE(column(models.lan(), CClient::LanNo), numbers(2));
    QCOMPARE(models.lanRowOfDevice(QStringLiteral("SNB")), -1);

    // No LAN row: the device row keeps its cells and the LAN list stays.
    models.appendAddedDevice(QStringLiteral("SNX_00:11"), 0);
    models.takeOverLanRow(1, models.lanRowOfDevice(QStringLiteral("SNX_00:11")));
    QCOMPARE(text(devices, 1, CClient::DevAddress), QString());
    QCOMPARE(models.lan()->rowCount(), 2);
}

// What a new device row shows: added by key (only its key and cloud ID until it logs
// in), or read from the library's store (shown as connecting).
void DeviceListModelsTest::addedAndStoredDeviceCells_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cloudId");
    QTest::addColumn<QString>("status");
    const QString serial = QStringLiteral("SNA");
    const QString unavailable = CClient::tr("Unavailable");
    const QString connecting = CClient::tr("Connecting");
    QTest::newRow("added, kind 0") << false << 0 << serial << QString();
    QTest::newRow("added, kind 1") << false << 1 << unavailable << QString();
    QTest::newRow("added, kind 5") << false << 5 << serial << QString();
    QTest::newRow("stored, kind 0") << true << 0 << serial << connecting;
    QTest::newRow("stored, kind 1") << true << 1 << unavailable << connecting;
    QTest::newRow("stored, kind 5") << true << 5 << serial << connecting;
}

void DeviceListModelsTest::addedAndStoredDeviceCells()
{
    QFETCH(bool, stored);
    QFETCH(int, kind);
    QFETCH(QString, cloudId);
    QFETCH(QString, status);
    DeviceListModels models;
    models.appendAddedDevice(QStringLiteral("SNZ_00:99"), 0); // a row before it
    if (stored) {
        DeviceInfoRecord record;
        std::memset(&record, 0, sizeof record);
        std::strncpy(record.name, "door", sizeof record.name - 1);
        std::strncpy(record.serial, "SNA", sizeof record.serial - 1);
        std::strncpy(record.mac, "00:11", sizeof record.mac - 1);
        std::strncpy(record.ip, "127.0.0.5", sizeof record.ip - 1);
        record.port = 34567;
        record.protocolKind = kind;
        models.appendStoredDevice(record);
    } else {
        models.appendAddedDevice(QStringLiteral("SNA_00:11"), kind);
    }
    const QStandardItemModel* devices = models.devices();
    QCOMPARE(devices->rowCount(), 2);
    QCOMPARE(text(devices, 1, CClient::DevChannel), QStringLiteral("2"));
    QCOMPARE(data(devices, 1, CClient::DevChannel, kRole1).toInt(), kind);
    QCOMPARE(models.deviceKey(1), QStringLiteral("SNA_00:11"));
    QCOMPARE(text(devices, 1, CClient::DevCloudId), cloudId);
    QCOMPARE(text(devices, 1, CClient::DevStatus), status);
    QCOMPARE(models.deviceName(1), stored ? QStringLiteral("door") : QString());
    QCOMPARE(text(devices, 1, CClient::DevAddress),
             stored ? QStringLiteral("127.0.0.5:34567") : QString());
    for (int col = 0; col < CClient::DevColumnCount; ++col)
        QVERIFY2(devices->item(1, col), qPrintable(QStringLiteral("column %1").arg(col)));
}

void DeviceListModelsTest::deviceRowsThroughSwapRemovalAndReturn()
{
    DeviceListModels models;
    models.appendAddedDevice(QStringLiteral("SNA_00:11"), 0);
    models.appendAddedDevice(QStringLiteral("SNB_00:11"), 0);
    models.appendAddedDevice(QStringLiteral("SNC_00:11"), 1);
    const QStandardItemModel* devices = models.devices();

    // Two windows exchanged their devices: the keys change places, the cells come from
    // the library's records.
    models.swapDeviceKeys(0, 1);
    QCOMPARE(models.deviceKey(0), QStringLiteral("SNB_00:11"));
    QCOMPARE(models.deviceKey(1), QStringLiteral("SNA_00:11"));
    QCOMPARE(models.deviceRowBySerial(QStringLiteral("SNA")), 1);
    DeviceInfoRecord record;
    std::memset(&record, 0, sizeof record);
    std::strncpy(record.name, "front door", sizeof record.name - 1);
    std::strncpy(record.serial, "SNA", sizeof record.serial - 1);
    std::strncpy(record.ip, "127.0.0.9", sizeof record.ip - 1);
    record.port = 80;
    record.loginState = TELVO_LOGIN_OK;
    models.fillDeviceRowFromRecord(1, record);
    QCOMPARE(models.deviceName(1), QStringLiteral("front door"));
    QCOMPARE(text(devices, 1, CClient::DevCloudId), QStringLiteral("SNA"));
    QCOMPARE(text(devices, 1, CClient::DevAddress), QStringLiteral("127.0.0.9:80"));
    QCOMPARE(models.deviceKey(1), QStringLiteral("SNA_00:11"));

    // Removed, the device goes back to the LAN list with its cells, to be tested.
    models.setDeviceAddress(1, QStringLiteral("127.0.0.9"), 80);
    const DeviceListModels::NetworkTest back = models.appendLanRowFromDeviceRow(1);
    QCOMPARE(back.address, QStringLiteral("127.0.0.9"));
    QCOMPARE(back.rowKey, QStringLiteral("SNA_00:11"));
    QCOMPARE(models.lan()->rowCount(), 1);
    QCOMPARE(text(models.lan(), 0, CClient::LanNo), QStringLiteral("1"));
    QCOMPARE(models.lanKey(0), QStringLiteral("SNA_00:11"));
    QCOMPARE(models.lanName(0), QStringLiteral("front door"));
    QCOMPARE(text(models.lan(), 0, CClient::LanAddress), QStringLiteral("127.0.0.9:80"));
    QCOMPARE(text(models.lan(), 0, CClient::LanNetwork), CClient::tr("Testting"));
    QCOMPARE(models.lanRowOfDevice(QStringLiteral("SNA_00:11")), 0);

    models.removeDeviceRow(1);
    models.renumberDeviceRows(1);
    QCOMPARE(column(devices, CClient::DevChannel), numbers(2));
    QCOMPARE(models.deviceKey(1), QStringLiteral("SNC_00:11"));
    QCOMPARE(text(devices, 1, CClient::DevCloudId), CClient::tr("Unavailable"));
    QCOMPARE(models.deviceRowBySerial(QStringLiteral("SNA")), -1);
}

void DeviceListModelsTest::deviceRowBySerialIgnoresCase()
{
    DeviceListModels models;
    models.appendAddedDevice(QStringLiteral("abcdef0123456789"), 0);
    models.appendAddedDevice(QStringLiteral("SNB_00:11"), 0);
    QCOMPARE(models.deviceRowBySerial(QStringLiteral("ABCDEF0123456789")), 0);
    QCOMPARE(models.deviceRowBySerial(QStringLiteral("snb")), 1);
    QCOMPARE(models.deviceRowBySerial(QStringLiteral("SNB_00:11")), -1);
    QCOMPARE(models.deviceRowBySerial(QStringLiteral("SN")), -1);
}

void DeviceListModelsTest::removedDeviceTheSearchFoundIsListedOnce()
{
    // Should the LAN list show a device the client holds (listed before it was added),
    // removing it must not list it a second time, with a network test no answer would
    // reach.
    DeviceListModels models;
    models.insertLanHits({hit(1, "SNA", "127.0.0.1"), hit(2, "SNB", "127.0.0.2")});
    models.appendAddedDevice(QStringLiteral("SNB_00:11"), 0);
    models.appendAddedDevice(QStringLiteral("SNC_00:11"), 0);
    models.setDeviceAddress(1, QStringLiteral("127.0.0.3"), 34567);
    const QStringList before = column(models.lan(), CClient::LanNetwork);

    const DeviceListModels::NetworkTest listed = models.appendLanRowFromDeviceRow(0);
    QVERIFY(listed.rowKey.isEmpty());
    QCOMPARE(column(models.lan(), CClient::LanName), (QStringList{"SNA", "SNB"}));
    QCOMPARE(column(models.lan(), CClient::LanNetwork), before);

    // One the search did not find comes back as before.
    const DeviceListModels::NetworkTest back = models.appendLanRowFromDeviceRow(1);
    QCOMPARE(back.rowKey, QStringLiteral("SNC_00:11"));
    QCOMPARE(models.lan()->rowCount(), 3);
    QCOMPARE(models.lanRowOfDevice(QStringLiteral("SNC_00:11")), 2);
}

void DeviceListModelsTest::hitAfterAReturnedDeviceKeepsTheOrder_data()
{
    QTest::addColumn<int>("nextOrder");
    QTest::addColumn<QStringList>("names");
    // The returned device counts as 0: a hit goes before the first listed hit of a
    // higher number, or else to the end.
    QTest::newRow("a lower number goes before the hits")
        << 5 << QStringList{"SN5", "SN9", "returned"};
    QTest::newRow("a higher number goes after the returned device")
        << 12 << QStringList{"SN9", "returned", "SN12"};
}

void DeviceListModelsTest::hitAfterAReturnedDeviceKeepsTheOrder()
{
    QFETCH(int, nextOrder);
    QFETCH(QStringList, names);
    DeviceListModels models;
    models.insertLanHits({hit(9, "SN9", "127.0.0.9")});
    models.appendStoredDevice(storedDevice("returned", "127.0.0.20", 80));
    models.appendLanRowFromDeviceRow(0);
    models.insertLanHits({hit(nextOrder, "SN" + QByteArray::number(nextOrder), "127.0.0.5")});
    QCOMPARE(column(models.lan(), CClient::LanName), names);
    QCOMPARE(column(models.lan(), CClient::LanNo), numbers(3));

    // A new search lists in order again.
    models.clearLan();
    models.insertLanHits({hit(3, "SN3", "127.0.0.3"), hit(1, "SN1", "127.0.0.1")});
    QCOMPARE(column(models.lan(), CClient::LanName), (QStringList{"SN1", "SN3"}));
}

void DeviceListModelsTest::swappedDevicesKeepTheirAddresses()
{
    DeviceListModels models;
    models.appendStoredDevice(storedDevice("SNA", "127.0.0.1", 80));
    models.appendStoredDevice(storedDevice("SNB", "127.0.0.2", 81));
    // Two windows exchanged their devices: row 0 is the second device now.
    models.swapDeviceKeys(0, 1);
    QCOMPARE(models.deviceKey(0), QStringLiteral("SNB_00:11"));
    QCOMPARE(data(models.devices(), 0, CClient::DevAddress, kRole1).toString(),
             QStringLiteral("127.0.0.2"));
    QCOMPARE(data(models.devices(), 0, CClient::DevAddress, kRole2).toInt(), 81);

    // Removed, it goes back to the LAN list, and is tested, at its own address; added
    // again from there, it shows it.
    const DeviceListModels::NetworkTest back = models.appendLanRowFromDeviceRow(0);
    QCOMPARE(back.rowKey, QStringLiteral("SNB_00:11"));
    QCOMPARE(back.address, QStringLiteral("127.0.0.2"));
    models.removeDeviceRow(0);
    models.appendAddedDevice(QStringLiteral("SNB_00:11"), 0);
    models.takeOverLanRow(1, 0);
    QCOMPARE(text(models.devices(), 1, CClient::DevAddress), QStringLiteral("127.0.0.2:81"));
    QCOMPARE(models.deviceKey(0), QStringLiteral("SNA_00:11"));
    QCOMPARE(data(models.devices(), 0, CClient::DevAddress, kRole1).toString(),
             QStringLiteral("127.0.0.1"));
}

QTEST_GUILESS_MAIN(DeviceListModelsTest)
#include "tst_devicelistmodels.moc"
