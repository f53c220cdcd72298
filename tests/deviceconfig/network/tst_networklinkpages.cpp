// The PMS, Wi-Fi, VPN, 3G, network keyboard, local platform, phone, multimedia
// message and SPVMN pages, each hosted alone in the network dialog's frame with
// its relays wired to a configuration window, against the device library and
// the emulator: what one edit stores, what the pages never write, the PMS
// clear, the access-point search and choice, the gateway refusal and text cuts.
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/network/CNetPMSConfig.h"
#include "deviceconfig/network/CNetWifiConfig.h"
#include "deviceconfig/network/WifiSearchRules.h"
#include "telvo/wire/NetworkLinkLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "../DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "RecordEdits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace kova::layout;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

const QList<ConfigType> kTypes = {ConfigType::Net3G,
                                  ConfigType::NetWifi,
                                  ConfigType::NetPMS,
                                  ConfigType::NetPhone,
                                  ConfigType::NetPhoneMultiMediaMsg,
                                  ConfigType::NetKeyBoard,
                                  ConfigType::NetLocalSDKPlatform,
                                  ConfigType::NetSPVMN,
                                  ConfigType::NetVPN};

QByteArray fieldBytes(const QByteArray& record, Field f)
{
    return record.mid(f.offset, f.length);
}

// Sets a control as a user would: a line edit's text, a combo's index, or a
// check box toggled ("toggle").
void edit(QWidget* control, const QString& value)
{
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(value);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(value.toInt());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->toggle();
    }
}

// A search answer of `count` with `levels` for its first entries.
QByteArray searchAnswer(int count, const QList<int>& levels)
{
    QByteArray r(WifiSearch::size, '\0');
    setInteger(r, WifiSearch::count, count);
    for (int i = 0; i < WifiSearch::maxPoints; ++i) {
        const int32_t at = WifiSearch::firstPoint + WifiSearch::pointSize * i;
        setText(r, at + WifiPoint::ssid, "ap" + QByteArray::number(i));
        setInteger(r, at + WifiPoint::level, levels.value(i, 1));
        setText(r, at + WifiPoint::authMode, "WPA2PSK");
        setText(r, at + WifiPoint::encryption, "AES");
    }
    return r;
}

} // namespace

class TstNetworkLinkPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void noDialogOffersThem();
    void harnessListsRegisteredPages();
    void tablesFindTheirControls_data();
    void tablesFindTheirControls();
    void oneEditStoresOnlyItsBytes_data();
    void oneEditStoresOnlyItsBytes();
    void deviceBytesNeverWritten_data();
    void deviceBytesNeverWritten();
    void deviceRefusesItsOwnBytes_data();
    void deviceRefusesItsOwnBytes();
    void untouchedUnknownValuesGoBack_data();
    void untouchedUnknownValuesGoBack();
    void firstRecordSetsEnabledState_data();
    void firstRecordSetsEnabledState();
    void textCuts_data();
    void textCuts();
    void keyboardNames();
    void pmsPortRefusal_data();
    void pmsPortRefusal();
    void pmsCountShown_data();
    void pmsCountShown();
    void pmsClear_data();
    void pmsClear();
    void wifiSearchRows_data();
    void wifiSearchRows();
    void wifiGatewayInAnotherSubnet();
    void wifiKeyTypeChangeEmptiesKey();
    void wifiDisabledWepStoresKeyType1();
    void wifiChosenPoint_data();
    void wifiChosenPoint();
    void wifiSecondSave_data();
    void wifiSecondSave();
    void vpnModes_data();
    void vpnModes();
    void typedAddressKeepsItsOctets_data();
    void typedAddressKeepsItsOctets();

private:
    // The page of `type` alone in the network dialog's frame, filled from the
    // emulator's record (put first when given); null when it did not load.
    CConfigPageBase* hosted(ConfigType type, const QByteArray& put = {});
    // Apply; the save's result (0 when no result came).
    int apply();
    QByteArray stored(ConfigType type) const { return m_sim->control().record(0, 0, type); }
    QByteArray defaults(ConfigType type) const;

    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    std::unique_ptr<CNetworkConfig> m_host;
    QMap<ConfigType, QByteArray> m_defaults;
    long m_device = 0;
};

void TstNetworkLinkPages::initTestCase()
{
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    const QString failed =
        startBoundConfigWindow(DevsimOptions(1, 1), 3000, m_sim, m_env, m_device, m_window);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    for (ConfigType type : kTypes + QList<ConfigType>{ConfigType::WifiSearchResult})
        m_defaults[type] = stored(type);
}

void TstNetworkLinkPages::init()
{
    m_host.reset();
    // Every test starts from the emulator's defaults.
    for (auto it = m_defaults.constBegin(); it != m_defaults.constEnd(); ++it)
        QVERIFY(m_sim->control().putRecord(0, 0, it.key(), it.value()));
    FancyMessageBox::instance()->clear();
}

QByteArray TstNetworkLinkPages::defaults(ConfigType type) const
{
    return m_defaults.value(type);
}

CConfigPageBase* TstNetworkLinkPages::hosted(ConfigType type, const QByteArray& put)
{
    if (!put.isEmpty() && !m_sim->control().putRecord(0, 0, type, put))
        return nullptr;
    m_host = std::make_unique<CNetworkConfig>(nullptr, type);
    m_window->wireNetworkRelays(m_host.get());
    m_host->show();
    auto* page = qobject_cast<CConfigPageBase*>(m_host->tabs()->currentWidget());
    if (!page)
        return nullptr;
    return waitLoaded(page) ? page : nullptr;
}

int TstNetworkLinkPages::apply()
{
    ConfigSaveAnswers saved;
    m_host->applyButton()->click();
    // The library's thread may report before a wait could start.
    if (!QTest::qWaitFor([&saved] { return !saved.isEmpty(); }, 30000))
        return 0;
    return saved.at(0).at(3).toInt();
}

// ---- Tables ----------------------------------------------------------------------

void TstNetworkLinkPages::tablesFindTheirControls_data()
{
    QTest::addColumn<ConfigType>("type");
    for (ConfigType type : kTypes)
        QTest::addRow("type %d", kova::wire::code(type)) << type;
}

void TstNetworkLinkPages::tablesFindTheirControls()
{
    QFETCH(ConfigType, type);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    QCOMPARE(page->binding().problems(), QStringList());
    QCOMPARE(page->windowTitle(), QString::fromLatin1(page->metaObject()->className()));
}

// The network dialog the configuration window opens keeps its own tabs, even
// for a device that offers every function.
void TstNetworkLinkPages::noDialogOffersThem()
{
    QByteArray ability(139, '\1');
    const char* before = currentDevice().ability;
    currentDevice().ability = ability.constData();
    CNetworkConfig dialog(nullptr);
    dialog.mode = 19;
    dialog.show();
    QStringList shown;
    for (int i = 0; i < dialog.tabs()->count(); ++i)
        shown << dialog.tabs()->tabText(i);
    dialog.hide();
    currentDevice().ability = before;
    QCOMPARE(shown,
             (QStringList{"TCP/IP", "DAS", "Cloud", "Email", "FTP", "DDNS", "PPPOE", "RTSP"}));
}

void TstNetworkLinkPages::harnessListsRegisteredPages()
{
    QProcess harness;
    harness.start(qEnvironmentVariable("KOVA_PROGRAM_DIR") + QStringLiteral("/kova-pageharness"),
                  {QStringLiteral("--help")});
    QVERIFY(harness.waitForFinished(20000));
    QCOMPARE(harness.exitCode(), 0);
    const QString listed = QString::fromUtf8(harness.readAllStandardOutput());
    for (const PageRegistry::Entry& e : PageRegistry::pages())
        QVERIFY2(listed.contains(
                     QStringLiteral("%1  %2").arg(kova::wire::code(e.type), 2).arg(e.pageClass)),
                 qPrintable(listed));
}

// ---- What an edit stores ---------------------------------------------------------

void TstNetworkLinkPages::oneEditStoresOnlyItsBytes_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Field>("field");
    QTest::newRow("PMS enable") << ConfigType::NetPMS << "checkBoxEnable"
                                << "toggle" << Pms::enabled;
    QTest::newRow("PMS server") << ConfigType::NetPMS << "lineEditServerName"
                                << "127.0.0.9" << Pms::server;
    QTest::newRow("PMS port") << ConfigType::NetPMS << "lineEditHostPort"
                              << "9100" << Pms::port;
    QTest::newRow("Wi-Fi SSID") << ConfigType::NetWifi << "lineEditSSID"
                                << "lab-2" << Wifi::ssid;
    QTest::newRow("Wi-Fi key") << ConfigType::NetWifi << "lineEditPassword"
                               << "ffee" << Wifi::key;
    QTest::newRow("Wi-Fi address") << ConfigType::NetWifi << "lineEditIP"
                                   << "127.0.19.7" << Wifi::address;
    QTest::newRow("VPN user") << ConfigType::NetVPN << "lineEditUserName"
                              << "vpn2" << Vpn::user;
    QTest::newRow("VPN password") << ConfigType::NetVPN << "lineEditPassword"
                                  << "pw" << Vpn::password;
    QTest::newRow("VPN server name") << ConfigType::NetVPN << "lineEditServerName"
                                     << "vpn2.test" << Vpn::serverName;
    QTest::newRow("3G type") << ConfigType::Net3G << "comboBoxType"
                             << "4" << Mobile3g::networkType;
    QTest::newRow("3G access point") << ConfigType::Net3G << "lineEditAP"
                                     << "apn2" << Mobile3g::accessPoint;
    QTest::newRow("3G address") << ConfigType::Net3G << "lineEditIP"
                                << "127.0.16.9" << Mobile3g::address;
    QTest::newRow("keyboard transfer") << ConfigType::NetKeyBoard << "comboBoxTransferPro"
                                       << "1" << Keyboard::transfer;
    QTest::newRow("keyboard protocol") << ConfigType::NetKeyBoard << "comboBoxProtocol"
                                       << "0" << Keyboard::protocol;
    QTest::newRow("keyboard port") << ConfigType::NetKeyBoard << "lineEditPort"
                                   << "8001" << Keyboard::port;
    QTest::newRow("platform ISP") << ConfigType::NetLocalSDKPlatform << "comboBoxNetISP"
                                  << "3" << LocalPlatform::isp;
    QTest::newRow("platform server") << ConfigType::NetLocalSDKPlatform << "lineEditIP"
                                     << "127.0.29.5" << LocalPlatform::server;
    QTest::newRow("platform password") << ConfigType::NetLocalSDKPlatform << "lineEditPassword"
                                       << "x" << LocalPlatform::password;
    QTest::newRow("phone number 3") << ConfigType::NetPhone << "lineEditPhoneNum3"
                                    << "5550199" << Phone::number3;
    QTest::newRow("phone send times") << ConfigType::NetPhone << "lineEditSendTimes"
                                      << "5" << Phone::sendTimes;
    QTest::newRow("message gateway") << ConfigType::NetPhoneMultiMediaMsg << "lineEditGateWayDomain"
                                     << "gw.test" << Mms::gatewayDomain;
    QTest::newRow("message MMSC port") << ConfigType::NetPhoneMultiMediaMsg << "lineEditMmscPort"
                                       << "8081" << Mms::mmscPort;
}

void TstNetworkLinkPages::oneEditStoresOnlyItsBytes()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(Field, field);
    CConfigPageBase* page = hosted(type);
    QVERIFY(page);
    QWidget* w = page->findChild<QWidget*>(control);
    QVERIFY(w);
    const QByteArray before = stored(type);
    edit(w, value);
    QCOMPARE(apply(), 1);
    const QByteArray after = stored(type);
    QVERIFY(fieldBytes(after, field) != fieldBytes(before, field));
    for (int i = 0; i < before.size(); ++i)
        if (i < field.offset || i >= field.end())
            QVERIFY2(before[i] == after[i], qPrintable(QStringLiteral("byte %1 changed").arg(i)));
}

// Edits that may not reach the bytes the device keeps to itself: the device
// refuses a set that changes them, so a stored save shows they stayed.
void TstNetworkLinkPages::deviceBytesNeverWritten_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");
    QTest::newRow("PMS: enable beside byte 0 and the count")
        << ConfigType::NetPMS << "checkBoxEnable"
        << "toggle";
    QTest::newRow("VPN: port in name mode") << ConfigType::NetVPN << "lineEditPort"
                                            << "99";
    QTest::newRow("VPN: user beside the mode byte") << ConfigType::NetVPN << "lineEditUserName"
                                                    << "u";
    QTest::newRow("SPVMN: server number") << ConfigType::NetSPVMN << "lineEditSerSerialNo"
                                          << "123";
    QTest::newRow("SPVMN: password") << ConfigType::NetSPVMN << "lineEditRegPasswd"
                                     << "typed";
    QTest::newRow("keyboard: lists beside the port") << ConfigType::NetKeyBoard << "lineEditPort"
                                                     << "7000";
}

void TstNetworkLinkPages::deviceBytesNeverWritten()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, control);
    QFETCH(QString, value);
    CConfigPageBase* page = hosted(type);
    QVERIFY(page);
    auto* w = page->findChild<QWidget*>(control);
    QVERIFY(w);
    edit(w, value);
    QCOMPARE(apply(), 1);
    const QByteArray after = stored(type);
    const QByteArray before = defaults(type);
    switch (type) {
    case ConfigType::NetPMS:
        QCOMPARE(fieldBytes(after, Pms::showCount), fieldBytes(before, Pms::showCount));
        QCOMPARE(fieldBytes(after, Pms::count), fieldBytes(before, Pms::count));
        break;
    case ConfigType::NetVPN:
        QCOMPARE(fieldBytes(after, Vpn::byName), fieldBytes(before, Vpn::byName));
        QCOMPARE(fieldBytes(after, Vpn::port), fieldBytes(before, Vpn::port));
        break;
    case ConfigType::NetSPVMN:
        QVERIFY(after == before);
        break;
    default:
        QCOMPARE(after.mid(Keyboard::transferCount.offset),
                 before.mid(Keyboard::transferCount.offset));
    }
}

// A set that changes what the device keeps to itself, or carries an enabled
// port outside 1..65535, is refused and stores nothing.
void TstNetworkLinkPages::deviceRefusesItsOwnBytes_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("PMS display switch") << ConfigType::NetPMS << Pms::showCount << 0;
    QTest::newRow("PMS count") << ConfigType::NetPMS << Pms::count << 7;
    QTest::newRow("PMS enabled, port 0") << ConfigType::NetPMS << Pms::port << 0;
    QTest::newRow("Wi-Fi DHCP available") << ConfigType::NetWifi << Wifi::dhcpAvailable << 0;
    QTest::newRow("Wi-Fi DHCP on") << ConfigType::NetWifi << Wifi::dhcpOn << 1;
    QTest::newRow("VPN mode") << ConfigType::NetVPN << Vpn::byName << 0;
    QTest::newRow("VPN by name, port 70000") << ConfigType::NetVPN << Vpn::port << 70000;
    QTest::newRow("keyboard transfer count")
        << ConfigType::NetKeyBoard << Keyboard::transferCount << 1;
    QTest::newRow("keyboard protocol list")
        << ConfigType::NetKeyBoard << kova::wire::i32(Keyboard::protocolNames + 40) << 0x41414141;
    QTest::newRow("platform enabled, port 0")
        << ConfigType::NetLocalSDKPlatform << LocalPlatform::port << 0;
    QTest::newRow("message enabled, gateway port 0")
        << ConfigType::NetPhoneMultiMediaMsg << Mms::gatewayPort << 0;
    QTest::newRow("SPVMN byte 100") << ConfigType::NetSPVMN << kova::wire::u8(100) << 0;
}

void TstNetworkLinkPages::deviceRefusesItsOwnBytes()
{
    QFETCH(ConfigType, type);
    QFETCH(Field, field);
    QFETCH(int, value);
    CConfigPageBase* page = hosted(type);
    QVERIFY(page);
    const QByteArray before = stored(type);
    RecordView(page->buffer(), size_t(page->recordSize())).setInteger(field, value);
    ConfigSaveAnswers saved;
    emit page->saveConfig(type, page->buffer(), page->recordSize());
    // The library's thread may report before a wait could start.
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), -1);
    QVERIFY(stored(type) == before);
}

void TstNetworkLinkPages::untouchedUnknownValuesGoBack_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("otherControl");
    QTest::newRow("3G type 6") << ConfigType::Net3G << Mobile3g::networkType << 6 << "lineEditAP";
    QTest::newRow("3G type 200") << ConfigType::Net3G << Mobile3g::networkType << 200
                                 << "lineEditAP";
    QTest::newRow("ISP -1") << ConfigType::NetLocalSDKPlatform << LocalPlatform::isp << -1
                            << "lineEditID";
    QTest::newRow("ISP 6") << ConfigType::NetLocalSDKPlatform << LocalPlatform::isp << 6
                           << "lineEditID";
}

void TstNetworkLinkPages::untouchedUnknownValuesGoBack()
{
    QFETCH(ConfigType, type);
    QFETCH(Field, field);
    QFETCH(int, value);
    QFETCH(QString, otherControl);
    QByteArray record = defaults(type);
    setInteger(record, field, value);
    CConfigPageBase* page = hosted(type, record);
    QVERIFY(page);
    edit(page->findChild<QLineEdit*>(otherControl), QStringLiteral("edited"));
    QCOMPARE(apply(), 1);
    QCOMPARE(fieldBytes(stored(type), field), fieldBytes(record, field));
}

void TstNetworkLinkPages::firstRecordSetsEnabledState_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<Field>("enable");
    QTest::addColumn<QString>("governed");
    QTest::newRow("keyboard") << ConfigType::NetKeyBoard << Keyboard::enabled << "comboBoxProtocol";
    QTest::newRow("platform") << ConfigType::NetLocalSDKPlatform << LocalPlatform::enabled
                              << "lineEditIP";
    QTest::newRow("phone") << ConfigType::NetPhone << Phone::enabled << "lineEditSendTimes";
    QTest::newRow("message") << ConfigType::NetPhoneMultiMediaMsg << Mms::enabled
                             << "lineEditMmscPort";
    QTest::newRow("3G") << ConfigType::Net3G << Mobile3g::enabled << "comboBoxType";
    QTest::newRow("VPN") << ConfigType::NetVPN << Vpn::enabled << "lineEditPassword";
    QTest::newRow("PMS") << ConfigType::NetPMS << Pms::enabled << "toolButtonClear";
    QTest::newRow("Wi-Fi") << ConfigType::NetWifi << Wifi::enabled << "lineEditGateWay";
}

void TstNetworkLinkPages::firstRecordSetsEnabledState()
{
    QFETCH(ConfigType, type);
    QFETCH(Field, enable);
    QFETCH(QString, governed);
    for (int on : {0, 1}) {
        QByteArray record = defaults(type);
        setInteger(record, enable, on);
        CConfigPageBase* page = hosted(type, record);
        QVERIFY(page);
        auto* box = page->findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"));
        QCOMPARE(box->isChecked(), on == 1);
        QCOMPARE(page->findChild<QWidget*>(governed)->isEnabled(), on == 1);
        box->toggle();
        QCOMPARE(page->findChild<QWidget*>(governed)->isEnabled(), on == 0);
    }
}

// ---- Text cuts -------------------------------------------------------------------

void TstNetworkLinkPages::textCuts_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QByteArray>("expected");
    const QString e = QString::fromUtf8("\xc3\xa9"); // two bytes
    QTest::newRow("phone 15") << ConfigType::NetPhone << "lineEditPhoneNum1" << QString(20, '7')
                              << Phone::number1 << QByteArray(15, '7');
    QTest::newRow("phone, multibyte at the cut")
        << ConfigType::NetPhone << "lineEditPhoneNum2" << e.repeated(15) << Phone::number2
        << e.repeated(7).toUtf8();
    QTest::newRow("message number 15") << ConfigType::NetPhoneMultiMediaMsg << "lineEditPhoneNum3"
                                       << QString(16, '5') << Mms::number3 << QByteArray(15, '5');
    QTest::newRow("message gateway 39")
        << ConfigType::NetPhoneMultiMediaMsg << "lineEditGateWayDomain" << QString(45, 'g')
        << Mms::gatewayDomain << QByteArray(39, 'g');
    QTest::newRow("message gateway, multibyte at the cut")
        << ConfigType::NetPhoneMultiMediaMsg << "lineEditGateWayDomain" << QString(38, 'g') + e
        << Mms::gatewayDomain << QByteArray(38, 'g');
    QTest::newRow("message MMSC 39") << ConfigType::NetPhoneMultiMediaMsg << "lineEditMmscDomain"
                                     << QString(45, 'm') << Mms::mmscDomain << QByteArray(39, 'm');
    QTest::newRow("platform, multibyte at 31")
        << ConfigType::NetLocalSDKPlatform << "lineEditNetService" << e.repeated(16)
        << LocalPlatform::service << e.repeated(15).toUtf8();
    QTest::newRow("VPN 63") << ConfigType::NetVPN << "lineEditUserName" << QString(70, 'u')
                            << Vpn::user << QByteArray(63, 'u');
    QTest::newRow("VPN, multibyte at 63")
        << ConfigType::NetVPN << "lineEditPassword" << e.repeated(63) << Vpn::password
        << e.repeated(31).toUtf8();
    QTest::newRow("3G 63") << ConfigType::Net3G << "lineEditDialNum" << QString(80, '9')
                           << Mobile3g::dialNumber << QByteArray(63, '9');
    QTest::newRow("Wi-Fi SSID 35") << ConfigType::NetWifi << "lineEditSSID" << QString(40, 's')
                                   << Wifi::ssid << QByteArray(35, 's');
}

void TstNetworkLinkPages::textCuts()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(Field, field);
    QFETCH(QByteArray, expected);
    CConfigPageBase* page = hosted(type);
    QVERIFY(page);
    page->findChild<QLineEdit*>(control)->setText(typed);
    QCOMPARE(apply(), 1);
    QCOMPARE(fieldBytes(stored(type), field),
             expected + QByteArray(field.length - expected.size(), '\0'));
}

// The keyboard's names come from the device: a chosen name is cut to its
// field; a chosen name the lists lack shows no item and goes back as received.
void TstNetworkLinkPages::keyboardNames()
{
    QByteArray record = defaults(ConfigType::NetKeyBoard);
    setText(record, kova::wire::text(Keyboard::transferNames, 32), "TCPLONGNAME");
    setText(record, kova::wire::text(Keyboard::transferNames + 32, 32), "TCPLO\xc3\xa9");
    setText(record, kova::wire::text(Keyboard::protocolNames + 64, 32), QByteArray(40, 'p'));
    setText(record, Keyboard::transfer, "XYZ");
    CConfigPageBase* page = hosted(ConfigType::NetKeyBoard, record);
    QVERIFY(page);
    auto* transfer = page->findChild<QComboBox*>(QStringLiteral("comboBoxTransferPro"));
    auto* protocol = page->findChild<QComboBox*>(QStringLiteral("comboBoxProtocol"));
    QCOMPARE(transfer->count(), 2);
    QCOMPARE(transfer->currentIndex(), -1);
    QCOMPARE(protocol->currentText(), QStringLiteral("NETIP"));
    page->findChild<QLineEdit*>(QStringLiteral("lineEditAddress"))->setText(QStringLiteral("2"));
    QCOMPARE(apply(), 1);
    QCOMPARE(fieldBytes(stored(ConfigType::NetKeyBoard), Keyboard::transfer),
             fieldBytes(record, Keyboard::transfer));
    transfer->setCurrentIndex(0);
    protocol->setCurrentIndex(2);
    QCOMPARE(apply(), 1);
    const QByteArray after = stored(ConfigType::NetKeyBoard);
    QCOMPARE(fieldBytes(after, Keyboard::transfer), QByteArray("TCPLON") + QByteArray(1, '\0'));
    QCOMPARE(fieldBytes(after, Keyboard::protocol), QByteArray(31, 'p') + QByteArray(1, '\0'));
    // A two-byte character across the cut is left out whole.
    transfer->setCurrentIndex(1);
    QCOMPARE(apply(), 1);
    QCOMPARE(fieldBytes(stored(ConfigType::NetKeyBoard), Keyboard::transfer),
             QByteArray("TCPLO") + QByteArray(2, '\0'));
}

// ---- PMS -------------------------------------------------------------------------

void TstNetworkLinkPages::pmsPortRefusal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("emptied") << "" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("65535") << "65535" << false;
}

void TstNetworkLinkPages::pmsPortRefusal()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    CConfigPageBase* page = hosted(ConfigType::NetPMS);
    QVERIFY(page);
    page->findChild<QLineEdit*>(QStringLiteral("lineEditHostPort"))->setText(typed);
    if (refused) {
        QCOMPARE(
            refusedSave(*m_sim, page, QStringLiteral("Server Port must be between 1 and 65535")),
            QString());
    } else {
        QCOMPARE(apply(), 1);
        QCOMPARE(RecordView(stored(ConfigType::NetPMS).data(), Pms::size).integer(Pms::port),
                 typed.toLongLong());
    }
}

void TstNetworkLinkPages::pmsCountShown_data()
{
    QTest::addColumn<int>("showByte");
    QTest::newRow("byte 0 is 0: hidden") << 0;
    QTest::newRow("byte 0 is 1: shown") << 1;
}

void TstNetworkLinkPages::pmsCountShown()
{
    QFETCH(int, showByte);
    QByteArray record = defaults(ConfigType::NetPMS);
    setInteger(record, Pms::showCount, showByte);
    auto* page = qobject_cast<CNetPMSConfig*>(hosted(ConfigType::NetPMS, record));
    QVERIFY(page);
    QCOMPARE(page->maxSubLabel()->isVisible(), showByte != 0);
    QCOMPARE(page->clearButton()->isVisible(), showByte != 0);
    QCOMPARE(page->maxSubLabel()->text(), QStringLiteral("MaxSub 3"));
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("labelBoxID"))->text(),
             QString::fromLatin1(RecordView(record.data(), Pms::size).text(Pms::boxId).c_str()));
}

// The clear travels through the page, the dialog's relay and the window to the
// library and the emulator, and its result back the same way.
void TstNetworkLinkPages::pmsClear_data()
{
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<int>("result");
    QTest::newRow("device clears") << false << 1;
    QTest::newRow("device answers 0") << true << 0;
    QTest::newRow("device answers -1") << true << -1;
}

void TstNetworkLinkPages::pmsClear()
{
    QFETCH(bool, scripted);
    QFETCH(int, result);
    auto* page = qobject_cast<CNetPMSConfig*>(hosted(ConfigType::NetPMS));
    QVERIFY(page);
    if (scripted) {
        devsim::ScriptedAnswer answer;
        answer.op = QStringLiteral("config-set");
        answer.type = kova::wire::code(Pms::clearType);
        answer.hasResult = true;
        answer.result = result;
        QVERIFY(m_sim->control().script(0, answer));
    }
    FancyMessageBox::instance()->setText(QStringLiteral("before"));
    QSignalSpy relayed(m_host.get(), &CNetworkConfig::updateNetPMSClearPhoneInfoNum);
    page->clearButton()->click();
    QVERIFY(relayed.wait(5000));
    QCOMPARE(relayed.at(0).at(0).toInt(), result);
    const RecordView shown(page->buffer(), Pms::size);
    const RecordView device(stored(ConfigType::NetPMS).data(), Pms::size);
    if (result > 0) {
        QCOMPARE(page->maxSubLabel()->text(), QStringLiteral("MaxSub 0"));
        QCOMPARE(shown.integer(Pms::count), int64_t(0));
        QCOMPARE(RecordView(stored(ConfigType::NetPMS).data(), Pms::size).integer(Pms::count),
                 int64_t(0));
        // A save afterwards carries the device's own count.
        QCOMPARE(apply(), 1);
    } else {
        QCOMPARE(page->maxSubLabel()->text(), QStringLiteral("MaxSub 3"));
        QCOMPARE(shown.integer(Pms::count), int64_t(3));
        // 0 is a failure too, and reads "Failed".
        QCOMPARE(toast(), QStringLiteral("Clear ") + (result == 0 ? QStringLiteral("Failed")
                                                                  : CClient::errorText(result)));
    }
}

// ---- Wi-Fi -----------------------------------------------------------------------

void TstNetworkLinkPages::wifiSearchRows_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<QStringList>("levelTexts");
    QTest::newRow("-1") << -1 << QList<int>() << QStringList();
    QTest::newRow("0") << 0 << QList<int>() << QStringList();
    QTest::newRow("5, levels -1 and 6 read NoSignal")
        << 5 << QList<int>{-1, 6, 0, 3, 5}
        << QStringList{"NoSignal", "NoSignal", "NoSignal", "Good", "Excellent"};
    QTest::newRow("32") << 32 << QList<int>()
                        << QStringList(QVector<QString>(32, "VeryLow").toList());
    QTest::newRow("40: the 32 the buffer holds")
        << 40 << QList<int>() << QStringList(QVector<QString>(32, "VeryLow").toList());
}

void TstNetworkLinkPages::wifiSearchRows()
{
    QFETCH(int, count);
    QFETCH(QList<int>, levels);
    QFETCH(QStringList, levelTexts);
    QVERIFY(m_sim->control().putRecord(0, 0, ConfigType::WifiSearchResult,
                                       searchAnswer(count, levels)));
    auto* page = qobject_cast<CNetWifiConfig*>(hosted(ConfigType::NetWifi));
    QVERIFY(page);
    QSignalSpy answered(m_host.get(), &CNetworkConfig::getSeviceWifiDevices);
    page->findChild<QToolButton*>(QStringLiteral("toolButtonSearch"))->click();
    QVERIFY(answered.wait(5000));
    QCOMPARE(static_cast<void*>(*static_cast<char* const*>(answered.at(0).at(0).constData())),
             static_cast<void*>(page->searchBuffer()));
    QStringList shown;
    for (int r = 0; r < page->pointModel()->rowCount(); ++r)
        shown << page->pointModel()->item(r, 2)->text();
    QCOMPARE(shown, levelTexts);
    if (!shown.isEmpty()) {
        // The last row listed can be chosen.
        const QModelIndex last = page->pointModel()->index(shown.size() - 1, 0);
        page->onClickedRow(last);
        QCOMPARE(page->chosenRow(), shown.size() - 1);
        QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("lineEditSSID"))->text(),
                 QStringLiteral("ap%1").arg(shown.size() - 1));
    }
}

void TstNetworkLinkPages::wifiGatewayInAnotherSubnet()
{
    CConfigPageBase* page = hosted(ConfigType::NetWifi);
    QVERIFY(page);
    const QByteArray received(page->buffer(), Wifi::size);
    page->findChild<QLineEdit*>(QStringLiteral("lineEditSSID"))->setText(QStringLiteral("x"));
    page->findChild<QLineEdit*>(QStringLiteral("lineEditGateWay"))
        ->setText(QStringLiteral("10.0.0.1"));
    QCOMPARE(refusedSave(*m_sim, page, QStringLiteral("SetGatewayFailed!")), QString());
    QVERIFY(QByteArray(page->buffer(), Wifi::size) == received);
}

void TstNetworkLinkPages::wifiKeyTypeChangeEmptiesKey()
{
    CConfigPageBase* page = hosted(ConfigType::NetWifi);
    QVERIFY(page);
    auto* key = page->findChild<QLineEdit*>(QStringLiteral("lineEditPassword"));
    auto* keyType = page->findChild<QComboBox*>(QStringLiteral("comboBoxKeyType"));
    QCOMPARE(key->text(), QStringLiteral("0a1b2c3d4e"));
    QCOMPARE(key->echoMode(), QLineEdit::Password);
    QVERIFY(keyType->isVisible());
    QCOMPARE(keyType->currentIndex(), 0);
    keyType->setCurrentIndex(1);
    QVERIFY(key->text().isEmpty());
    key->setText(QStringLiteral("ascii-key"));
    QCOMPARE(apply(), 1);
    const QByteArray after = stored(ConfigType::NetWifi);
    const RecordView r(const_cast<char*>(after.constData()), Wifi::size);
    QCOMPARE(r.integer(Wifi::keyType), int64_t(1));
    QCOMPARE(QByteArray(r.text(Wifi::key).c_str()), QByteArray("ascii-key"));
}

void TstNetworkLinkPages::wifiDisabledWepStoresKeyType1()
{
    CConfigPageBase* page = hosted(ConfigType::NetWifi);
    QVERIFY(page);
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("comboBoxKeyType"))->currentIndex(), 0);
    page->findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"))->setChecked(false);
    QCOMPARE(apply(), 1);
    QByteArray after = stored(ConfigType::NetWifi);
    const RecordView r(after.data(), Wifi::size);
    QCOMPARE(r.integer(Wifi::enabled), int64_t(0));
    QCOMPARE(r.integer(Wifi::keyType), int64_t(1));
}

void TstNetworkLinkPages::wifiChosenPoint_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("keyTypeShown");
    QTest::addColumn<int>("storedKeyType");
    QTest::newRow("WEP point: key type Hex") << 1 << true << 0;
    QTest::newRow("AES point: key type 1") << 0 << false << 1;
}

void TstNetworkLinkPages::wifiChosenPoint()
{
    QFETCH(int, row);
    QFETCH(bool, keyTypeShown);
    QFETCH(int, storedKeyType);
    auto* page = qobject_cast<CNetWifiConfig*>(hosted(ConfigType::NetWifi));
    QVERIFY(page);
    QSignalSpy answered(m_host.get(), &CNetworkConfig::getSeviceWifiDevices);
    page->findChild<QToolButton*>(QStringLiteral("toolButtonSearch"))->click();
    QVERIFY(answered.wait(5000));
    QCOMPARE(page->pointModel()->rowCount(), 5);
    page->pointList()->setCurrentIndex(page->pointModel()->index(row, 0));
    page->onClickedRow(page->pointModel()->index(row, 0));
    QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("comboBoxKeyType"))->isVisible(),
             keyTypeShown);
    QCOMPARE(page->findChild<QLabel*>(QStringLiteral("labelKeyType"))->isVisible(), keyTypeShown);
    // A chosen point overrides the SSID typed after it.
    page->findChild<QLineEdit*>(QStringLiteral("lineEditSSID"))->setText(QStringLiteral("typed"));
    QCOMPARE(apply(), 1);
    const QByteArray point =
        defaults(ConfigType::WifiSearchResult)
            .mid(WifiSearch::firstPoint + WifiSearch::pointSize * row, WifiSearch::pointSize);
    QByteArray copy = point;
    const RecordView p(copy.data(), size_t(copy.size()));
    QByteArray after = stored(ConfigType::NetWifi);
    const RecordView r(after.data(), Wifi::size);
    QCOMPARE(r.text(Wifi::ssid), p.text(WifiPoint::ssid));
    QCOMPARE(r.text(Wifi::encryption), p.text(WifiPoint::encryption));
    QCOMPARE(r.text(Wifi::authMode), p.text(WifiPoint::authMode));
    QCOMPARE(r.text(Wifi::pointText), p.text(WifiPoint::text));
    QCOMPARE(r.integer(Wifi::pointFlags), int64_t(0));
    QCOMPARE(r.integer(Wifi::keyType), int64_t(storedKeyType));
}

void TstNetworkLinkPages::wifiSecondSave_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QByteArray>("encryption"); // the second save's record
    QTest::addColumn<int>("keyType");
    QTest::newRow("a new search lists another network in the row saved")
        << "new search" << QByteArray("AES") << 1;
    QTest::newRow("a WEP point chosen on an AES network, then Hex")
        << "key type" << QByteArray("WEP") << 0;
}

// Two saves in a row: the second writes the network and key type the page shows.
void TstNetworkLinkPages::wifiSecondSave()
{
    QFETCH(QString, step);
    QFETCH(QByteArray, encryption);
    QFETCH(int, keyType);
    QByteArray device = defaults(ConfigType::NetWifi);
    if (step == QLatin1String("key type"))
        setText(device, Wifi::encryption, "AES");
    auto* page = qobject_cast<CNetWifiConfig*>(hosted(ConfigType::NetWifi, device));
    QVERIFY(page);
    QSignalSpy answered(m_host.get(), &CNetworkConfig::getSeviceWifiDevices);
    const auto chooseAfterSearch = [&](int row) {
        answered.clear();
        page->findChild<QToolButton*>(QStringLiteral("toolButtonSearch"))->click();
        QVERIFY(answered.wait(5000));
        page->pointList()->setCurrentIndex(page->pointModel()->index(row, 0));
        page->onClickedRow(page->pointModel()->index(row, 0));
    };
    auto* keyTypes = page->findChild<QComboBox*>(QStringLiteral("comboBoxKeyType"));
    chooseAfterSearch(1); // "WEP" in the emulator's search answer
    keyTypes->setCurrentIndex(1);
    QCOMPARE(apply(), 1);
    if (step == QLatin1String("new search")) {
        QVERIFY(
            m_sim->control().putRecord(0, 0, ConfigType::WifiSearchResult, searchAnswer(5, {})));
        chooseAfterSearch(1);
    } else {
        keyTypes->setCurrentIndex(0);
    }
    QCOMPARE(apply(), 1);
    const QByteArray after = stored(ConfigType::NetWifi);
    const RecordView r(const_cast<char*>(after.constData()), Wifi::size);
    QCOMPARE(QByteArray::fromStdString(r.text(Wifi::encryption)), encryption);
    QCOMPARE(r.integer(Wifi::keyType), int64_t(keyType));
}

// ---- VPN -------------------------------------------------------------------------

void TstNetworkLinkPages::vpnModes_data()
{
    QTest::addColumn<int>("byName");
    QTest::newRow("by name") << 1;
    QTest::newRow("by address") << 0;
}

void TstNetworkLinkPages::vpnModes()
{
    QFETCH(int, byName);
    QByteArray record = defaults(ConfigType::NetVPN);
    setInteger(record, Vpn::byName, byName);
    CConfigPageBase* page = hosted(ConfigType::NetVPN, record);
    QVERIFY(page);
    auto* ip = page->findChild<QLineEdit*>(QStringLiteral("lineEditIP"));
    auto* name = page->findChild<QLineEdit*>(QStringLiteral("lineEditServerName"));
    auto* port = page->findChild<QLineEdit*>(QStringLiteral("lineEditPort"));
    auto* address = page->findChild<QLineEdit*>(QStringLiteral("lineEditAddress"));
    QCOMPARE(name->isVisible(), byName != 0);
    QCOMPARE(port->isVisible(), byName != 0);
    QVERIFY(!port->isEnabled());
    QCOMPARE(ip->isVisible(), byName == 0);
    QCOMPARE(page->findChild<QLineEdit*>(QStringLiteral("lineEditPassword"))->echoMode(),
             QLineEdit::Password);
    // "Address" shows the server address, "IP" the address at 8.
    QCOMPARE(address->text(), QStringLiteral("127.0.31.1"));
    if (byName == 0) {
        QCOMPARE(ip->text(), QStringLiteral("127.0.31.2"));
        ip->setText(QStringLiteral("127.0.31.77"));
        QCOMPARE(apply(), 1);
        QByteArray after = stored(ConfigType::NetVPN);
        const RecordView r(after.data(), Vpn::size);
        QCOMPARE(r.bytes(Vpn::serverAddress), (std::vector<uint8_t>{127, 0, 31, 77}));
        QCOMPARE(fieldBytes(after, Vpn::address), fieldBytes(record, Vpn::address));
        QCOMPARE(fieldBytes(after, Vpn::serverName), fieldBytes(record, Vpn::serverName));
    }
}

// ---- A typed address -----------------------------------------------------------

void TstNetworkLinkPages::typedAddressKeepsItsOctets_data()
{
    QTest::addColumn<QByteArray>("address"); // the address the page shows first
    QTest::addColumn<int>("key");            // Qt::Key_unknown: the text typed at the start
    QTest::addColumn<QString>("typed");
    QTest::newRow("300 over the first octet")
        << QByteArray("\x7f\x00\x10\x02", 4) << int(Qt::Key_unknown) << "300";
    QTest::newRow("backspace at the end of a full address")
        << QByteArray("\xc0\xa8\x64\xc8", 4) << int(Qt::Key_Backspace) << "";
}

// The 3G address field takes only addresses, and what it shows is what Apply stores.
void TstNetworkLinkPages::typedAddressKeepsItsOctets()
{
    QFETCH(QByteArray, address);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QByteArray put = defaults(ConfigType::Net3G);
    put.replace(Mobile3g::address.offset, 4, address);
    put[Mobile3g::enabled.offset] = 1;
    CConfigPageBase* page = hosted(ConfigType::Net3G, put);
    QVERIFY(page);
    auto* ip = page->findChild<QLineEdit*>(QStringLiteral("lineEditIP"));
    QVERIFY(ip);
    QVERIFY(ip->isEnabled());
    ip->setFocus();
    if (key == Qt::Key_unknown) {
        ip->home(false);
        QTest::keyClicks(ip, typed);
    } else {
        ip->end(false);
        QTest::keyClick(ip, Qt::Key(key));
    }
    const QStringList octets = ip->displayText().remove(QLatin1Char(' ')).split(QLatin1Char('.'));
    QCOMPARE(octets.size(), 4);
    QByteArray shown;
    for (const QString& octet : octets) {
        bool ok = false;
        const int value = octet.toInt(&ok);
        QVERIFY2(ok && value <= 255, qPrintable(ip->displayText()));
        shown.append(char(value));
    }
    if (key == Qt::Key_Backspace)
        QCOMPARE(shown, QByteArray("\xc0\xa8\x64\x14", 4)); // 192.168.100.20
    QCOMPARE(apply(), 1);
    QCOMPARE(fieldBytes(stored(ConfigType::Net3G), Mobile3g::address).toHex(), shown.toHex());
}

QTEST_MAIN(TstNetworkLinkPages)
#include "tst_networklinkpages.moc"
