// Every stored record through the library, the emulator, the configuration
// window and its page (the registered page, or a bare page where none is
// built yet): a record patterned in every byte the page does not name, saved
// untouched, comes back to the device as it was put. Every registered page
// also over records patterned in every byte, named fields included (texts
// without terminators or valid UTF-8, counts of -1 and beyond the record,
// values out of every range): what it sends is what it received, apart from
// what the page writes at every save (the clock, the title bitmap), or it
// refuses where its checks say so and sends nothing; and one edit changes
// only its own field. The read-only pages (system version, device log) fetch
// only what they show. Also the alarm-source argument of the alarm input
// request.
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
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
    void fullyPatternedGoesBackAsPut_data();
    void fullyPatternedGoesBackAsPut();
    void oneEditChangesOnlyItsField_data();
    void oneEditChangesOnlyItsField();
    void resultZeroReadsFailed_data();
    void resultZeroReadsFailed();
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
    // Shows `page` bound to device 1's `channel` with `record` stored there;
    // false when it never became ready. A page expected to go on waiting after the
    // answer (`staysWaiting`) is not given more time.
    bool showWith(CConfigPageBase& page, int channel, const QByteArray& record,
                  bool staysWaiting = false);
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    QList<long> m_ids;
};

namespace {

constexpr int kAnswerWaitMs = 60000;

} // namespace

void TstDeviceConfigRoundTrip::initTestCase()
{
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    // Device 0: 8 local and 4 IP channels, no alarm inputs; device 1: 2 channels, 2 inputs;
    // device 2: IP channels only (4), whose 4 alarm inputs are theirs, 2 outputs.
    m_sim = std::make_unique<DevsimProcess>(
        DevsimOptions(3, 2).withProfile("2:8:4:0:1,2:2:0:2:1,2:0:4:4:2"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    // No row waits for a device that does not answer: the library waits as long as a
    // record of 1.29 MB may take on a loaded machine.
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), kAnswerWaitMs);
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
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("channel");
    for (ConfigType type : kova::wire::recordTypes()) {
        const kova::wire::ConfigTypeInfo info = kova::wire::configType(type);
        if (info.kind != kova::wire::ConfigKind::Stored || type == ConfigType::StreamSettings)
            continue;
        for (int channel : {0, 1})
            QTest::addRow("type %d channel %d", kova::wire::code(type), channel) << type << channel;
    }
}

void TstDeviceConfigRoundTrip::savedUntouchedComesBackAsPut()
{
    QFETCH(ConfigType, type);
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
            record[i] = char((i * 13 + kova::wire::code(type)) & 0xff);
    QVERIFY(m_sim->control().putRecord(1, channel, type, record));

    m_window->onBindDeviceChannel(1, m_ids[1], channel);
    owner->show();
    QTRY_VERIFY_WITH_TIMEOUT(owner->isEnabled(), 30000);
    ConfigSaveAnswers saved;
    owner->onSaveConfig();
    if (type == ConfigType::ResumeDefault) {
        // Restoring defaults with no group ticked sends nothing.
        QVERIFY(waitForEarlierRequests(m_ids[1]));
        QCOMPARE(saved.count(), 0);
        QVERIFY(m_sim->control().record(1, channel, type) == record);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(2).value<ConfigType>(), type);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    QByteArray stored = m_sim->control().record(1, channel, type);
    if (type == ConfigType::System) {
        // The system record carries the device clock: the save writes the time
        // shown moved on to now, never back. It is the device's wall time in
        // its zone; the daylight-saving rules are noise here and name no day.
        namespace System = kova::layout::System;
        const kova::wire::RecordView v(stored.data(), size_t(stored.size()));
        const QDateTime clock(QDate(int(v.integer(System::year)), int(v.integer(System::month)),
                                    int(v.integer(System::day))),
                              QTime(int(v.integer(System::hour)), int(v.integer(System::minute)),
                                    int(v.integer(System::second))),
                              Qt::UTC);
        const QDateTime deviceNow =
            QDateTime::currentDateTimeUtc().addSecs(-60 * v.integer(System::zoneMinutes));
        QVERIFY2(qAbs(clock.secsTo(deviceNow)) <= 5, qPrintable(clock.toString(Qt::ISODate)));
        const int first = System::year.offset, last = System::second.end();
        std::copy(record.constBegin() + first, record.constBegin() + last, stored.begin() + first);
    }
    if (type == ConfigType::CameraParam) {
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
    if (type == ConfigType::EncodeOverlay) {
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

namespace {

// Records patterned in every byte: -1 everywhere; 0x7F (counts far beyond any
// room, texts of DEL without a terminator); quote and backslash; noise without
// a zero byte (invalid UTF-8, no terminator); a ramp (zeros and small counts).
QByteArray fullPattern(const QString& pattern, ConfigType type, int size)
{
    QByteArray r(size, '\0');
    char* bytes = r.data();
    if (pattern == QLatin1String("ff")) {
        std::fill(bytes, bytes + size, char(0xFF));
    } else if (pattern == QLatin1String("7f")) {
        std::fill(bytes, bytes + size, char(0x7F));
    } else if (pattern == QLatin1String("quotes")) {
        for (int i = 0; i < size; ++i)
            bytes[i] = i % 2 ? '\\' : '"';
    } else if (pattern == QLatin1String("noise")) {
        uint32_t x = 0x9E3779B9u ^ uint32_t(kova::wire::code(type) * 2654435761u);
        for (int i = 0; i < size; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            bytes[i] = char(1 + x % 255);
        }
    } else {
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 13 + kova::wire::code(type)) & 0xff);
    }
    return r;
}

// Noise, with only what the pages' own checks refuse put right (the alarm
// delays in range, four alarm outputs, a Wi-Fi gateway inside its subnet) and
// a PTZ protocol list of three names to choose from.
QByteArray acceptedNoise(ConfigType type, int size)
{
    using namespace kova::layout;
    QByteArray r = fullPattern(QStringLiteral("noise"), type, size);
    RecordView v(r.data(), size_t(r.size()));
    const auto delaysInRange = [&v](int32_t linkage) {
        v.setInteger(linkage + Linkage::recordDelay, 10);
        v.setInteger(linkage + Linkage::alarmOutDelay, 3000);
    };
    if (type == ConfigType::VDMotionDetect)
        delaysInRange(Motion::linkage);
    if (type == ConfigType::VDBlindDetect)
        delaysInRange(Blind::linkage);
    if (type == ConfigType::VDVideoLoss)
        delaysInRange(VideoLoss::linkage);
    if (type == ConfigType::AlarmInput)
        for (int n = 0; n <= AlarmInput::ipEntries; ++n)
            delaysInRange(AlarmInput::ipEntry(n) + AlarmInput::linkage);
    if (type == ConfigType::AlarmOutput)
        v.setInteger(AlarmOutput::outputCount, 4);
    if (type == ConfigType::PTZ)
        v.setInteger(PtzSerial::protocolCount, 3);
    if (type == ConfigType::NetWifi) {
        const uint8_t address[4] = {192, 168, 7, 20}, mask[4] = {255, 255, 255, 0},
                      gateway[4] = {192, 168, 7, 1};
        v.setBytes(kova::wire::bytes(408, 4), address, 4);
        v.setBytes(kova::wire::bytes(412, 4), mask, 4);
        v.setBytes(kova::wire::bytes(416, 4), gateway, 4);
    }
    return r;
}

// The byte ranges a page writes at every save whatever it received, as its
// description says: the system page's clock (moved on to now) and the
// overlay's channel-title bitmap (drawn anew while the title is shown).
QList<QPair<int, int>> writtenEverySave(ConfigType type)
{
    namespace System = kova::layout::System;
    namespace Overlay = kova::layout::Overlay;
    if (type == ConfigType::System)
        return {{System::year.offset, System::second.end()}};
    if (type == ConfigType::EncodeOverlay)
        return {{Overlay::bitmapWidth.offset, Overlay::bitmapBits + Overlay::bitmapRoom}};
    return {};
}

// What an untouched save sends for a received record: the record itself,
// except that the camera page keeps its shutter list largest first.
QByteArray untouchedSave(ConfigType type, QByteArray received)
{
    if (type == ConfigType::CameraParam) {
        namespace Camera = kova::layout::CameraParam;
        RecordView v(received.data(), size_t(received.size()));
        const int64_t count =
            qBound<int64_t>(0, v.integer(Camera::shutterCount), Camera::shutterRoom);
        std::vector<uint32_t> shutters;
        for (int32_t i = 0; i < count; ++i)
            shutters.push_back(uint32_t(v.integer(Camera::shutter(i))));
        std::sort(shutters.rbegin(), shutters.rend());
        for (size_t i = 0; i < shutters.size(); ++i)
            v.setInteger(Camera::shutter(int32_t(i)), shutters[i]);
    }
    return received;
}

// Differences outside those ranges, for a readable failure.
QStringList differencesOutside(const QByteArray& a, const QByteArray& b,
                               const QList<QPair<int, int>>& skipped)
{
    QStringList out;
    for (int i = 0; i < qMin(a.size(), b.size()) && out.size() < 12; ++i) {
        if (a[i] == b[i])
            continue;
        bool skip = false;
        for (const auto& [from, to] : skipped)
            skip = skip || (i >= from && i < to);
        if (!skip)
            out << QString("%1:%2>%3").arg(i).arg(quint8(a[i])).arg(quint8(b[i]));
    }
    if (a.size() != b.size())
        out << QString("size %1>%2").arg(a.size()).arg(b.size());
    return out;
}

// The pages whose checks refuse values a device may hold, and so may refuse a
// record patterned in every byte: the alarm pages' delays (a received delay
// out of range makes every save fail), the Wi-Fi gateway outside the address's
// subnet, and restoring defaults with no group ticked.
bool mayRefuse(ConfigType type)
{
    return type == ConfigType::VDMotionDetect || type == ConfigType::VDBlindDetect ||
           type == ConfigType::VDVideoLoss || type == ConfigType::AlarmInput ||
           type == ConfigType::NetWifi || type == ConfigType::ResumeDefault;
}

// The alarm output page waits (under its overlay) for a record whose output
// count lies outside 1 to 8.
bool mayWait(ConfigType type, const QByteArray& record)
{
    namespace AlarmOutput = kova::layout::AlarmOutput;
    const int64_t count = RecordView(const_cast<char*>(record.constData()), size_t(record.size()))
                              .integer(AlarmOutput::outputCount);
    return type == ConfigType::AlarmOutput && (count < 1 || count > 8);
}

} // namespace

bool TstDeviceConfigRoundTrip::showWith(CConfigPageBase& page, int channel,
                                        const QByteArray& record, bool staysWaiting)
{
    if (!m_sim->control().putRecord(1, channel, page.configType(), record))
        return false;
    // The device's answer may take long on a loaded machine; a page that waits for
    // more than one answer gets a while after it.
    bool answered = false;
    // The answers reach this thread as posted events; the listener takes those
    // still on their way with it when this function returns.
    QObject listener;
    connect(CClient::Instance(), &CClient::deviceConfigUpdated, &listener,
            [&answered, &page](long, int, ConfigType type, QByteArray, int, int) {
                answered = answered || type == page.configType();
            });
    m_window->onBindDeviceChannel(1, m_ids[1], channel);
    page.hide();
    page.show();
    if (!QTest::qWaitFor([&] { return page.isEnabled() || answered; }, kAnswerWaitMs + 10000))
        return false;
    if (staysWaiting) {
        QCoreApplication::processEvents();
        return page.isEnabled();
    }
    return QTest::qWaitFor([&page] { return page.isEnabled(); }, 10000);
}

void TstDeviceConfigRoundTrip::fullyPatternedGoesBackAsPut_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("pattern");
    for (const PageRegistry::Entry& entry : PageRegistry::pages()) {
        if (kova::wire::configType(entry.type).kind != kova::wire::ConfigKind::Stored)
            continue;
        for (const char* pattern : {"ff", "7f", "quotes", "noise", "ramp", "accepted noise"})
            QTest::addRow("%s (%d) %s", entry.pageClass, kova::wire::code(entry.type), pattern)
                << entry.type << QString::fromLatin1(pattern);
    }
}

void TstDeviceConfigRoundTrip::fullyPatternedGoesBackAsPut()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, pattern);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    const bool accepted = pattern == QLatin1String("accepted noise");
    const QByteArray record = accepted ? acceptedNoise(type, page->recordSize())
                                       : fullPattern(pattern, type, page->recordSize());
    // The device's own record comes back for the tests that follow.
    const QByteArray original = m_sim->control().record(1, 0, type);
    const auto restore = qScopeGuard([&] { m_sim->control().putRecord(1, 0, type, original); });
    // What the device answers (its own fields, such as a clock, filled in).
    QByteArray received;
    bool ready = false;
    int fetchResult = 0;
    {
        QObject listener; // see showWith
        connect(CClient::Instance(), &CClient::deviceConfigUpdated, &listener,
                [&](long, int, ConfigType t, QByteArray data, int size, int result) {
                    if (t != type)
                        return;
                    fetchResult = result;
                    if (result > 0)
                        received = data.left(size);
                });
        ready = showWith(*page, 0, record, mayWait(type, record));
        QTRY_VERIFY_WITH_TIMEOUT(fetchResult != 0, 10000);
    }
    QVERIFY2(fetchResult > 0, qPrintable(QString("fetch answered %1").arg(fetchResult)));
    QVERIFY2(ready || mayWait(type, record), "the page never showed the record");

    QByteArray sent;
    connect(page.get(), &CConfigPageBase::saveConfig, this,
            [&sent](ConfigType, char* buffer, int size) { sent = QByteArray(buffer, size); });
    ConfigSaveAnswers saved;
    m_sim->control().clearRequests(1);
    page->onSaveConfig();
    if (sent.isNull()) {
        // Refused (or still waiting): only where the page's checks say so;
        // nothing reaches the device.
        QVERIFY2((mayRefuse(type) && !accepted) || type == ConfigType::ResumeDefault || !ready,
                 "the page refused a record it received");
        for (const QJsonValue& v : m_sim->control().requests(1))
            QVERIFY(v.toObject().value("op").toString() != QLatin1String("config-set"));
        QVERIFY(m_sim->control().record(1, 0, type) == record);
        return;
    }
    const QStringList changed =
        differencesOutside(untouchedSave(type, received), sent, writtenEverySave(type));
    QVERIFY2(changed.isEmpty(), qPrintable("sent changed: " + changed.join(' ')));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    // The device keeps what it accepted, or on a refusal of its own what it held.
    const QByteArray stored = m_sim->control().record(1, 0, type);
    if (saved.at(0).at(3).toInt() != 1) {
        QVERIFY(stored == record);
    } else if (type !=
               ConfigType::Disk) { // the disk record is the device's disks, not what was set
        QList<QPair<int, int>> deviceOwned = writtenEverySave(type);
        if (type == ConfigType::EncodeOverlay) { // the device's date and time and its formats
            namespace Overlay = kova::layout::Overlay;
            deviceOwned << qMakePair(Overlay::year.offset, Overlay::timeFormat.end());
        }
        const QStringList kept = differencesOutside(sent, stored, deviceOwned);
        QVERIFY2(kept.isEmpty(), qPrintable("stored differs: " + kept.join(' ')));
    }
}

void TstDeviceConfigRoundTrip::oneEditChangesOnlyItsField_data()
{
    // Per page one control, edited over a record of noise the page accepts:
    // the bytes sent differ from those received in the control's own field
    // only (and, on the alarm pages, in the PTZ switch every save sets). The
    // SPVMN page's form never reaches its record, and the disk page's only
    // edits are its commands (tst_diskpages, tst_diskdevice).
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // for a line edit
    // Further fields the page's save writes with any edit: offset, size, ...
    QTest::addColumn<QList<int>>("companions");
    namespace L = kova::layout;
    const auto ptzEnable = [](int32_t linkage) {
        return QList<int>{linkage + L::Linkage::ptzEnable.offset, 1};
    };
    // Choosing an output's mode writes every listed output's status word 0.
    QList<int> statuses;
    for (int i = 0; i < 4; ++i)
        statuses << L::AlarmOutput::status(i).offset << 4;
    const struct
    {
        ConfigType type;
        const char* control;
        const char* text;
        QList<int> companions;
    } rows[] = {
        {ConfigType::NetTCPIP, "lineEditTCPPort", "8000", {}},
        {ConfigType::NetDAS, "checkBoxEnable", "", {}},
        {ConfigType::NetTavoCloud, "checkBoxEnable", "", {}},
        {ConfigType::NetEmail, "checkBoxSafeConnection", "", {}},
        {ConfigType::NetFTP, "checkBoxAnonymous", "", {}},
        {ConfigType::NetDDNS, "checkBoxEnable", "", {}},
        {ConfigType::NetPPOE, "checkBoxEnable", "", {}},
        {ConfigType::NetRTSP, "checkBoxEnable", "", {}},
        {ConfigType::NetIPFiliter, "checkBoxEnable", "", {}},
        {ConfigType::NetNTP, "checkBoxEnableNtp", "", {}},
        {ConfigType::NetARSP, "checkBoxEnable", "", {}},
        {ConfigType::Net3G, "checkBoxEnable", "", {}},
        {ConfigType::NetMobile, "checkBoxEnable", "", {}},
        {ConfigType::NetUPNP, "checkBoxEnable", "", {}},
        {ConfigType::NetWifi, "lineEditSSID", "Home", {}},
        {ConfigType::NetAlarmCenter, "checkBoxEnableAlarmReport", "", {}},
        {ConfigType::NetPMS, "checkBoxEnable", "", {}},
        {ConfigType::NetPhone, "checkBoxEnable", "", {}},
        {ConfigType::NetPhoneMultiMediaMsg, "checkBoxEnable", "", {}},
        {ConfigType::NetDomainServerSet, "checkBoxEnable", "", {}},
        {ConfigType::NetVantor, "checkBoxEnable", "", {}},
        {ConfigType::NetKeyBoard, "checkBoxEnable", "", {}},
        {ConfigType::NetLocalSDKPlatform, "checkBoxEnable", "", {}},
        {ConfigType::NetVPN, "checkBoxEnable", "", {}},
        {ConfigType::Record, "radioButtonManual", "", {}},
        {ConfigType::Snap, "checkBoxGeneral1", "", {}},
        {ConfigType::System, "comboBoxDateFormat", "", {}},
        {ConfigType::ResumeDefault, "checkBoxGeneralConfig", "", {}},
        {ConfigType::EncodeMedia, "checkBoxAudioMain", "", {}},
        {ConfigType::EncodeOverlay, "checkBoxAntiShake", "", {}},
        {ConfigType::EncodeSnapShot, "comboBoxQuality", "", {}},
        {ConfigType::PTZ, "comboBoxBaudRate", "", {}},
        {ConfigType::PTZ, "comboBoxProtocol", "", {}},
        {ConfigType::CameraParam, "comboBoxMirror", "", {}},
        {ConfigType::ExceptionHandling, "checkBoxEnable", "", {}},
        {ConfigType::VDMotionDetect, "comboBoxSendEmail", "", ptzEnable(L::Motion::linkage)},
        {ConfigType::VDBlindDetect, "comboBoxSendEmail", "", ptzEnable(L::Blind::linkage)},
        {ConfigType::VDVideoLoss, "comboBoxSendEmail", "", ptzEnable(L::VideoLoss::linkage)},
        {ConfigType::AlarmInput, "comboBoxSendEmail", "",
         ptzEnable(L::AlarmInput::localEntry + L::AlarmInput::linkage)},
        {ConfigType::AlarmOutput, "radioButton1_2", "", statuses},
    };
    for (const auto& r : rows)
        QTest::addRow("%d %s", kova::wire::code(r.type), r.control)
            << r.type << QString::fromLatin1(r.control) << QString::fromLatin1(r.text)
            << r.companions;
}

void TstDeviceConfigRoundTrip::oneEditChangesOnlyItsField()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QList<int>, companions);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    const QByteArray record = acceptedNoise(type, page->recordSize());
    const QByteArray original = m_sim->control().record(1, 0, type);
    const auto restore = qScopeGuard([&] { m_sim->control().putRecord(1, 0, type, original); });
    QByteArray received;
    int fetchResult = 0;
    {
        QObject listener; // see showWith
        connect(CClient::Instance(), &CClient::deviceConfigUpdated, &listener,
                [&](long, int, ConfigType t, QByteArray data, int size, int result) {
                    if (t != type)
                        return;
                    fetchResult = result;
                    if (result > 0)
                        received = data.left(size);
                });
        QVERIFY(showWith(*page, 0, record));
        // The page may be ready before the answer's event for this listener is delivered.
        QTRY_VERIFY_WITH_TIMEOUT(fetchResult != 0, 10000);
    }
    // Ready after a failed fetch too: say why.
    QVERIFY2(page->isLoaded(), qPrintable(QStringLiteral("not fetched: ") + toastText()));
    QVERIFY(!received.isEmpty());

    QWidget* w = child<QWidget>(page.get(), control);
    QVERIFY2(w->isVisibleTo(page.get()), "the control is not shown for this record");
    if (auto* box = qobject_cast<QComboBox*>(w)) {
        QVERIFY2(box->count() > 1, "nothing to choose");
        box->setCurrentIndex((box->currentIndex() + 1) % box->count());
    } else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->click();
    else
        QFAIL("no edit for this kind of control");

    QByteArray sent;
    connect(page.get(), &CConfigPageBase::saveConfig, this,
            [&sent](ConfigType, char* buffer, int size) { sent = QByteArray(buffer, size); });
    page->onSaveConfig();
    QVERIFY2(!sent.isNull(), "the edit was not sent");
    const QByteArray before = untouchedSave(type, received);
    QList<int> changed;
    for (int i = 0; i < before.size(); ++i) {
        bool skip = false;
        for (int c = 0; c + 1 < companions.size(); c += 2)
            skip = skip || (i >= companions[c] && i < companions[c] + companions[c + 1]);
        for (const auto& [from, to] : writtenEverySave(type))
            skip = skip || (i >= from && i < to);
        if (before[i] != sent[i] && !skip)
            changed << i;
    }
    QVERIFY2(!changed.isEmpty(), "the edit changed nothing");
    // The smallest field the page names that holds the first change holds them all.
    kova::wire::Field field{};
    bool found = false;
    for (const auto& f : page->binding().namedFields(received.constData(), received.size()))
        if (f.offset <= changed.first() && changed.first() < f.end() &&
            (!found || f.length < field.length)) {
            field = f;
            found = true;
        }
    QVERIFY2(found, qPrintable(QString("byte %1 is no field of the page").arg(changed.first())));
    for (int i : changed)
        QVERIFY2(i >= field.offset && i < field.end(),
                 qPrintable(QString("byte %1 lies outside the field at %2 (%3 bytes)")
                                .arg(i)
                                .arg(field.offset)
                                .arg(field.length)));
}

void TstDeviceConfigRoundTrip::resultZeroReadsFailed_data()
{
    // The library's result 0 is a failure without a text of its own: every
    // page that reports a fetch or a save shows it as "Failed", never as a
    // success. (The disk page reports its commands itself: tst_diskpages.)
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<bool>("save");
    for (const PageRegistry::Entry& entry : PageRegistry::pages()) {
        if (kova::wire::configType(entry.type).kind != kova::wire::ConfigKind::Stored ||
            entry.type == ConfigType::Disk)
            continue;
        QTest::addRow("%s (%d) fetch", entry.pageClass, kova::wire::code(entry.type))
            << entry.type << false;
        QTest::addRow("%s (%d) save", entry.pageClass, kova::wire::code(entry.type))
            << entry.type << true;
    }
}

void TstDeviceConfigRoundTrip::resultZeroReadsFailed()
{
    QFETCH(ConfigType, type);
    QFETCH(bool, save);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    m_window->onBindDeviceChannel(1, m_ids[1], 0);
    devsim::ScriptedAnswer zero;
    zero.op = QLatin1String(save ? "config-set" : "config-get");
    zero.type = kova::wire::code(type);
    zero.hasResult = true;
    zero.result = 0;
    if (!save)
        QVERIFY(m_sim->control().script(1, zero));
    FancyMessageBox::instance()->setText(QString());
    page->hide();
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 10000);
    const QString expected = CConfigPageBase::pageName(type) +
                             QLatin1String(save ? " Save Config Failed" : " Get Config Failed");
    if (save) {
        if (type == ConfigType::ResumeDefault) // restoring defaults needs a ticked group
            child<QCheckBox>(page.get(), QStringLiteral("checkBoxGeneralConfig"))->setChecked(true);
        QVERIFY(m_sim->control().script(1, zero));
        ConfigSaveAnswers saved;
        page->onSaveConfig();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
        QCOMPARE(saved.at(0).at(3).toInt(), 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::instance()->text(), expected, 5000);
}

void TstDeviceConfigRoundTrip::readOnlyPagesFetchOnlyWhatTheyShow_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("fetches"); // type requests the emulator sees
    QTest::newRow("system version: one fetch") << ConfigType::SystemVersion << 1;
    QTest::newRow("device log: no fetch, ready at once") << ConfigType::LogInfoDevice << 0;
}

void TstDeviceConfigRoundTrip::readOnlyPagesFetchOnlyWhatTheyShow()
{
    QFETCH(ConfigType, type);
    QFETCH(int, fetches);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    m_window->onBindDeviceChannel(1, m_ids[1], 0);
    m_sim->control().clearRequests(1);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    // Whatever else the page asked has reached the device (the marker: a get of the
    // system record).
    QVERIFY(waitForEarlierRequests(m_ids[1], ConfigType::System));
    int seen = 0;
    for (const QJsonValue& v : m_sim->control().requests(1)) {
        const QJsonObject o = v.toObject();
        QVERIFY2(o.value("op").toString() != QLatin1String("config-set"), "a read-only page saved");
        if (o.value("op").toString() == QLatin1String("config-get") &&
            o.value("type").toInt() == kova::wire::code(type))
            ++seen;
    }
    QCOMPARE(seen, fetches);
}

void TstDeviceConfigRoundTrip::headerChangeIsRefused_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("offset");
    QTest::newRow("alarm input: IP-channel count") << ConfigType::AlarmInput << 16;
    QTest::newRow("alarm input: alarm-output count, last byte") << ConfigType::AlarmInput << 27;
    QTest::newRow("alarm output: first word") << ConfigType::AlarmOutput << 0;
    QTest::newRow("alarm output: output count") << ConfigType::AlarmOutput << 12;
    QTest::newRow("exception: network-abort support") << ConfigType::ExceptionHandling << 6;
    QTest::newRow("exception: byte 15") << ConfigType::ExceptionHandling << 15;
}

void TstDeviceConfigRoundTrip::headerChangeIsRefused()
{
    QFETCH(ConfigType, type);
    QFETCH(int, offset);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QVERIFY(page);
    const QByteArray stored = m_sim->control().record(1, 0, type);
    m_window->onBindDeviceChannel(1, m_ids[1], 0);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    page->buffer()[offset] = char(page->buffer()[offset] ^ 0x10);
    page->buffer()[200] = char(page->buffer()[200] ^ 0x01); // and a byte past the header
    ConfigSaveAnswers saved;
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
    QByteArray input = m_sim->control().record(device, 0, ConfigType::AlarmInput);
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
    QByteArray output = m_sim->control().record(device, 0, ConfigType::AlarmOutput);
    const RecordView out(output.data(), size_t(output.size()));
    QCOMPARE(out.integer(AlarmOutput::outputCount), int64_t(counts[3]));
    QCOMPARE(out.integer(AlarmOutput::mode(0)), int64_t(0));
    QByteArray exception = m_sim->control().record(device, 0, ConfigType::ExceptionHandling);
    for (int i = 0; i <= 11; ++i)
        QVERIFY2(int(exception[i]) == (i == 3 || i == 4 ? 0 : 1), qPrintable(QString::number(i)));
    QCOMPARE(RecordView(exception.data(), size_t(exception.size())).integer(Exception::lowerLimit),
             int64_t(10));
}

void TstDeviceConfigRoundTrip::ipOnlyDeviceEditsItsIpChannelEntry()
{
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(ConfigType::AlarmInput, nullptr));
    const QByteArray before = m_sim->control().record(2, 0, ConfigType::AlarmInput);
    m_window->onBindDeviceChannel(1, m_ids[2], 0);
    page->show();
    QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), 30000);
    auto* source = page->findChild<QComboBox*>("comboBoxAlarmType");
    QCOMPARE(source->count(), 1);
    QCOMPARE(source->itemText(0), QString("IPC Alarm"));
    page->findChild<QCheckBox*>("checkBoxEnable")->toggle();
    ConfigSaveAnswers saved;
    page->onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), 1);
    const QByteArray after = m_sim->control().record(2, 0, ConfigType::AlarmInput);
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
