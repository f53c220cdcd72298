// Every stored record through the library, the emulator, the configuration
// window and its page (the registered page, or a bare page where none is
// built yet): a record patterned in every byte the page does not name, saved
// untouched, comes back to the device as it was put. The read-only pages
// (system version, device log) fetch only what they show. Also the
// alarm-source argument of the alarm input request.
#include "core/CClient.h"
#include "core/FancyMessageBox.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/alarm/AlarmPages.h"
#include "deviceconfig/alarmio/AlarmIoPages.h"
#include "deviceconfig/encode/EncodePages.h"
#include "deviceconfig/general/GeneralPages.h"
#include "deviceconfig/network/CarriedNetworkPages1.h"
#include "deviceconfig/network/CarriedNetworkPages2.h"
#include "deviceconfig/network/NetworkPages.h"
#include "deviceconfig/storage/StoragePages.h"
#include "deviceconfig/system/SystemPages.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/RecordLayouts.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

#include <algorithm>
#include <memory>

using kova::wire::RecordView;

class TstDeviceConfigRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savedUntouchedComesBackAsPut_data();
    void savedUntouchedComesBackAsPut();
    void readOnlyPagesFetchOnlyWhatTheyShow_data();
    void readOnlyPagesFetchOnlyWhatTheyShow();
    void headerChangeIsRefused_data();
    void headerChangeIsRefused();
    void alarmIoDefaults_data();
    void alarmIoDefaults();
    void ipOnlyDeviceEditsItsIpChannelEntry();
    void alarmSource_data();
    void alarmSource();

private:
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    QList<long> m_ids;
};

void TstDeviceConfigRoundTrip::initTestCase()
{
    qRegisterMetaType<char*>("char*");
    registerAlarmPages();
    registerNetworkPages();
    registerCarriedNetworkPages1();
    registerCarriedNetworkPages2();
    registerAlarmIoPages();
    registerGeneralPages();
    registerEncodePages();
    registerStoragePages();
    registerSystemPages();
    // Device 0: 8 local and 4 IP channels, no alarm inputs; device 1: 2 channels, 2 inputs;
    // device 2: IP channels only (4), whose 4 alarm inputs are theirs, 2 outputs.
    m_sim = std::make_unique<DevsimProcess>(
        DevsimOptions(3, 2).withProfile("2:8:4:0:1,2:2:0:2:1,2:0:4:4:2"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), 5000);
    CClient::Instance();
    FancyMessageBox::instance();
    for (int i = 0; i < 3; ++i) {
        m_ids << addEmulatedDevice(*m_sim, i);
        QVERIFY(m_ids.last() > 0);
    }
    Telvo_Client_ReadAllData(4, 0);
    for (long id : m_ids)
        QVERIFY(waitLoggedIn(id));
    m_window = std::make_unique<CDeviceConfigWidget>();
    setDeviceConfigWindow(m_window.get());
}

void TstDeviceConfigRoundTrip::savedUntouchedComesBackAsPut_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("channel");
    for (int type : kova::wire::recordTypes()) {
        const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
        if (info.kind != kova::wire::ConfigKind::Stored || type == 64)
            continue;
        for (int channel : {0, 1})
            QTest::addRow("type %d channel %d", type, channel) << type << channel;
    }
}

void TstDeviceConfigRoundTrip::savedUntouchedComesBackAsPut()
{
    QFETCH(int, type);
    QFETCH(int, channel);
    CConfigPageBase* page = PageRegistry::create(type, nullptr);
    std::unique_ptr<CConfigPageBase> owner(page ? page : new CBarePage(type));
    const int size = owner->recordSize();

    // Every byte the page does not name carries the pattern; what it names stays
    // as the device's default (valid values for the page's checks).
    QByteArray record = m_sim->control().record(1, channel, type);
    QCOMPARE(record.size(), size);
    std::vector<bool> named(size_t(size), false);
    for (const auto& f : owner->binding().namedFields(record.constData(), size))
        for (int64_t i = f.offset; i < f.end() && i < size; ++i)
            named[size_t(i)] = true;
    for (int i = 0; i < size; ++i)
        if (!named[size_t(i)])
            record[i] = char((i * 13 + type) & 0xff);
    QVERIFY(m_sim->control().putRecord(1, channel, type, record));

    m_window->onBindDeviceChannel(1, m_ids[1], channel);
    owner->show();
    QTRY_VERIFY_WITH_TIMEOUT(owner->isEnabled(), 30000);
    QSignalSpy saved(CClient::Instance(), &CClient::deviceConfigSaved);
    owner->onSaveConfig();
    if (type == 36) {
        // Restoring defaults with no group ticked sends nothing.
        QVERIFY(waitForEarlierRequests(m_ids[1]));
        QCOMPARE(saved.count(), 0);
        QVERIFY(m_sim->control().record(1, channel, type) == record);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(2).toInt(), type);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    QByteArray stored = m_sim->control().record(1, channel, type);
    if (type == 35) {
        // The system record carries the device clock: the save writes the time
        // shown moved on to now, never back.
        namespace System = kova::layout::System;
        const kova::wire::RecordView v(stored.data(), size_t(stored.size()));
        const QDateTime clock(QDate(int(v.integer(System::year)), int(v.integer(System::month)),
                                    int(v.integer(System::day))),
                              QTime(int(v.integer(System::hour)), int(v.integer(System::minute)),
                                    int(v.integer(System::second))),
                              Qt::UTC);
        QVERIFY(qAbs(clock.secsTo(QDateTime::currentDateTimeUtc())) <= 5);
        const int first = System::year.offset, last = System::second.end();
        std::copy(record.constBegin() + first, record.constBegin() + last, stored.begin() + first);
    }
    if (type == 41) {
        // The camera's shutters go back largest first.
        namespace Camera = kova::layout::CameraParam;
        RecordView v(record.data(), size_t(record.size()));
        std::vector<uint32_t> shutters;
        for (int32_t i = 0; i < v.integer(Camera::shutterCount); ++i)
            shutters.push_back(uint32_t(v.integer(Camera::shutter(i))));
        std::sort(shutters.rbegin(), shutters.rend());
        for (size_t i = 0; i < shutters.size(); ++i)
            v.setInteger(Camera::shutter(int32_t(i)), shutters[i]);
    }
    if (type == 38) {
        // The channel title is shown: its bitmap is drawn anew at every save.
        namespace Overlay = kova::layout::Overlay;
        const RecordView v(stored.data(), size_t(stored.size()));
        QVERIFY(v.integer(Overlay::channelTitle + Overlay::shown) != 0);
        QVERIFY(v.integer(Overlay::bitmapWidth) > 0 && v.integer(Overlay::bitmapHeight) == 24);
        const int first = Overlay::bitmapWidth.offset;
        const int last = Overlay::bitmapBits + Overlay::bitmapRoom;
        std::copy(stored.constBegin() + first, stored.constBegin() + last, record.begin() + first);
    }
    QVERIFY(stored == record);
}

void TstDeviceConfigRoundTrip::readOnlyPagesFetchOnlyWhatTheyShow_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fetches"); // type requests the emulator sees
    QTest::newRow("system version: one fetch") << 1 << 1;
    QTest::newRow("device log: no fetch, ready at once") << 63 << 0;
}

void TstDeviceConfigRoundTrip::readOnlyPagesFetchOnlyWhatTheyShow()
{
    QFETCH(int, type);
    QFETCH(int, fetches);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    m_window->onBindDeviceChannel(1, m_ids[1], 0);
    m_sim->control().clearRequests(1);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    // Whatever else the page asked has reached the device (the marker: a get of 35).
    QVERIFY(waitForEarlierRequests(m_ids[1], 35));
    int seen = 0;
    for (const QJsonValue& v : m_sim->control().requests(1)) {
        const QJsonObject o = v.toObject();
        QVERIFY2(o.value("op").toString() != QLatin1String("config-set"), "a read-only page saved");
        if (o.value("op").toString() == QLatin1String("config-get") &&
            o.value("type").toInt() == type)
            ++seen;
    }
    QCOMPARE(seen, fetches);
}

void TstDeviceConfigRoundTrip::headerChangeIsRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offset");
    QTest::newRow("alarm input: IP-channel count") << 46 << 16;
    QTest::newRow("alarm input: alarm-output count, last byte") << 46 << 27;
    QTest::newRow("alarm output: first word") << 47 << 0;
    QTest::newRow("alarm output: output count") << 47 << 12;
    QTest::newRow("exception: network-abort support") << 42 << 6;
    QTest::newRow("exception: byte 15") << 42 << 15;
}

void TstDeviceConfigRoundTrip::headerChangeIsRefused()
{
    QFETCH(int, type);
    QFETCH(int, offset);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    const QByteArray stored = m_sim->control().record(1, 0, type);
    m_window->onBindDeviceChannel(1, m_ids[1], 0);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    page->buffer()[offset] = char(page->buffer()[offset] ^ 0x10);
    page->buffer()[200] = char(page->buffer()[200] ^ 0x01); // and a byte past the header
    QSignalSpy saved(CClient::Instance(), &CClient::deviceConfigSaved);
    emit page->saveConfig(type, page->buffer(), page->recordSize());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), -1);
    QVERIFY(m_sim->control().record(1, 0, type) == stored);
}

void TstDeviceConfigRoundTrip::alarmIoDefaults_data()
{
    // Per device (device 1's records are the round trip's): local alarm inputs, IP
    // channels, local channels, outputs of type 46; the output count of type 47.
    QTest::addColumn<int>("device");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("8 local + 4 IP, no inputs") << 0 << QList<int>{0, 4, 8, 1};
    QTest::newRow("IP only: no local inputs") << 2 << QList<int>{0, 4, 0, 2};
}

void TstDeviceConfigRoundTrip::alarmIoDefaults()
{
    QFETCH(int, device);
    QFETCH(QList<int>, counts);
    using namespace kova::layout;
    QByteArray input = m_sim->control().record(device, 0, 46);
    const RecordView in(input.data(), size_t(input.size()));
    QCOMPARE(in.integer(AlarmInput::sourceSelector), int64_t(1));
    QCOMPARE((QList<int>{int(in.integer(AlarmInput::localAlarmInputCount)),
                         int(in.integer(AlarmInput::ipChannelCount)),
                         int(in.integer(AlarmInput::localChannelCount)),
                         int(in.integer(AlarmInput::alarmOutputCount))}),
             counts);
    // Every entry's linkage passes the page's delay checks.
    for (int n = 0; n <= AlarmInput::ipEntries; ++n) {
        const int at = AlarmInput::ipEntry(n) + AlarmInput::linkage;
        QCOMPARE(in.integer(at + Linkage::recordDelay), int64_t(10));
        QCOMPARE(in.integer(at + Linkage::alarmOutDelay), int64_t(10));
    }
    QByteArray output = m_sim->control().record(device, 0, 47);
    const RecordView out(output.data(), size_t(output.size()));
    QCOMPARE(out.integer(AlarmOutput::outputCount), int64_t(counts[3]));
    QCOMPARE(out.integer(AlarmOutput::mode(0)), int64_t(0));
    QByteArray exception = m_sim->control().record(device, 0, 42);
    for (int i = 0; i <= 11; ++i)
        QVERIFY2(int(exception[i]) == (i == 3 || i == 4 ? 0 : 1), qPrintable(QString::number(i)));
    QCOMPARE(RecordView(exception.data(), size_t(exception.size())).integer(Exception::lowerLimit),
             int64_t(10));
}

void TstDeviceConfigRoundTrip::ipOnlyDeviceEditsItsIpChannelEntry()
{
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(46, nullptr));
    const QByteArray before = m_sim->control().record(2, 0, 46);
    m_window->onBindDeviceChannel(1, m_ids[2], 0);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    auto* source = page->findChild<QComboBox*>("comboBoxAlarmType");
    QCOMPARE(source->count(), 1);
    QCOMPARE(source->itemText(0), QString("IPC Alarm"));
    page->findChild<QCheckBox*>("checkBoxEnable")->toggle();
    QSignalSpy saved(CClient::Instance(), &CClient::deviceConfigSaved);
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    const QByteArray after = m_sim->control().record(2, 0, 46);
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            QVERIFY2(i >= 28 && i < 28 + 1560, qPrintable(QString::number(i)));
    QVERIFY(after != before);
}

void TstDeviceConfigRoundTrip::alarmSource_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("source");
    QTest::newRow("no inputs, IP channel 9 of 8 local") << 0 << 9 << 1;
    QTest::newRow("no inputs, local channel 3") << 0 << 3 << -1;
    QTest::newRow("2 inputs, any channel") << 1 << 1 << 0;
}

void TstDeviceConfigRoundTrip::alarmSource()
{
    QFETCH(int, device);
    QFETCH(int, channel);
    QFETCH(int, source);
    m_window->onBindDeviceChannel(2, m_ids[device], channel);
    QCOMPARE(m_window->alarmSourceForRequest(), source);
}

QTEST_MAIN(TstDeviceConfigRoundTrip)
#include "tst_deviceconfigroundtrip.moc"
