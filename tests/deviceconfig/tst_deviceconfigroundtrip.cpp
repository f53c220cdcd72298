// Every stored record through the library, the emulator, the configuration
// window and its page (the registered page, or a bare page where none is
// built yet): a record patterned in every byte the page does not name, saved
// untouched, comes back to the device as it was put. Every registered page
// also over records patterned in every byte, named fields included (texts
// without terminators or valid UTF-8, counts of -1 and beyond the record,
// values out of every range): what it sends is what it received, apart from
// exactly what the page writes at every save (the system page's date and
// time; the channel title's bitmap, its size and bits, while the title is
// shown), or it refuses where its checks say so and sends nothing. Every
// control a page's table binds (and every control of a form that takes a
// value is bound, or named as no record field) is edited alone: the save
// changes only the control's own field and those its page's description
// says go with it. Faults planted as a row of a real page's table that zeroes
// bytes the page must keep are caught. The read-only pages (system version,
// device log) fetch only what they show. Also the alarm-source argument of
// the alarm input request.
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/encode/CEncodeMediaConfig.h"
#include "deviceconfig/network/CNetWifiConfig.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/EncodeRecordLayout.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/NetworkLinkLayouts.h"
#include "telvo/wire/NetworkRecordLayouts.h"
#include "telvo/wire/NetworkServiceLayouts.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "PageEdits.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using kova::wire::RecordView;

class TstDeviceConfigRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void savedUntouchedComesBackAsPut_data();
    void savedUntouchedComesBackAsPut();
    void fullyPatternedGoesBackAsPut_data();
    void fullyPatternedGoesBackAsPut();
    void oneEditChangesOnlyItsField_data();
    void oneEditChangesOnlyItsField();
    void plantedZeroingIsCaught_data();
    void plantedZeroingIsCaught();
    void everyControlOfAFormIsBound_data();
    void everyControlOfAFormIsBound();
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
    // Shows `page` bound to channel 0 of emulated `device` with `record` stored
    // there; false when it never became ready. A page expected to go on waiting
    // after the answer (`staysWaiting`) is not given more time.
    bool showWith(CConfigPageBase& page, int device, const QByteArray& record,
                  bool staysWaiting = false, bool alreadyThere = false);
    // Shows `page` with `record` stored on `device` (showWith) and returns the
    // record the device answered, its own fields (a clock) filled in; empty,
    // with `why`, when the fetch failed. `ready`: the page showed it.
    QByteArray receivedBy(CConfigPageBase& page, int device, const QByteArray& record,
                          bool staysWaiting, bool* ready, QString* why, bool alreadyThere = false);
    // Links a page to the window as its dialog would: the Wi-Fi search and the
    // encode page's bit-rate questions and answers.
    void relayAsItsDialog(CConfigPageBase& page);
    ProgramDirWithSkin m_programDir;
    std::unique_ptr<DevsimProcess> m_sim;
    std::unique_ptr<TelvoTestEnvironment> m_env;
    std::unique_ptr<CDeviceConfigWidget> m_window;
    QList<long> m_ids;
    // The one-edit rows in order (a page's rows follow each other), and what
    // the devices hold while a page's rows run: the record put last, and their
    // own, which the page's last row gives back.
    QStringList m_editRows;
    QList<ConfigType> m_editRowTypes;
    QMap<QPair<int, ConfigType>, QByteArray> m_held;
    QMap<QPair<int, ConfigType>, QByteArray> m_ownRecords;
};

namespace {

constexpr int kAnswerWaitMs = 60000;

} // namespace

void TstDeviceConfigRoundTrip::initTestCase()
{
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    // Device 0: 8 local and 4 IP channels, no alarm inputs; device 1: 2 channels, 2 inputs;
    // device 2: IP channels only (4), whose 4 alarm inputs are theirs, 2 outputs;
    // device 3: a camera (kind 1), whose pages show what a recorder's hide.
    m_sim = std::make_unique<DevsimProcess>(
        DevsimOptions(4, 2).withProfile("2:8:4:0:1,2:2:0:2:1,2:0:4:4:2,1:1:0:1:1"));
    QVERIFY2(m_sim->start(), qPrintable(m_sim->errorString()));
    // No row waits for a device that does not answer: the library waits as long as a
    // record of 1.29 MB may take on a loaded machine.
    m_env = std::make_unique<TelvoTestEnvironment>(m_sim.get(), kAnswerWaitMs);
    CClient::Instance();
    FancyMessageBox::instance();
    for (int i = 0; i < 4; ++i) {
        m_ids << addDevice(*m_sim, i);
        QVERIFY(m_ids.last() > 0);
    }
    Telvo_Client_ReadAllData(4, 0);
    for (long id : m_ids)
        QVERIFY(waitLoggedIn(id));
    m_window = std::make_unique<CDeviceConfigWidget>();
    setDeviceConfigWindow(m_window.get());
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
// delays in range, four alarm outputs, a Wi-Fi gateway inside its subnet), a
// PTZ protocol list of three names to choose from, and what lets a user reach
// the controls: the alarm pages' channels and outputs counted as the device
// has them, the first channel's PTZ action a preset, a motion region of 18 x
// 22 cells, and a free place in each of the IP filter's lists.
QByteArray acceptedNoise(ConfigType type, int size)
{
    using namespace kova::layout;
    QByteArray r = fullPattern(QStringLiteral("noise"), type, size);
    RecordView v(r.data(), size_t(r.size()));
    const auto delaysInRange = [&v](int32_t linkage) {
        v.setInteger(linkage + Linkage::recordDelay, 10);
        v.setInteger(linkage + Linkage::alarmOutDelay, 3000);
        v.setInteger(linkage + Linkage::ptzLinks + PtzLink::kind, 1);
    };
    const auto counted = [&v](int32_t caps) {
        v.setInteger(caps + AlarmCaps::channelCountA, 2);
        v.setInteger(caps + AlarmCaps::channelCountB, 0);
        v.setInteger(caps + AlarmCaps::alarmOutputCount, 1);
    };
    if (type == ConfigType::VDMotionDetect) {
        delaysInRange(Motion::linkage);
        counted(Motion::caps);
        v.setInteger(Motion::regionRowCount, 18);
        v.setInteger(Motion::regionColumnCount, 22);
    }
    if (type == ConfigType::VDBlindDetect) {
        delaysInRange(Blind::linkage);
        counted(Blind::caps);
    }
    if (type == ConfigType::VDVideoLoss) {
        delaysInRange(VideoLoss::linkage);
        counted(VideoLoss::caps);
    }
    if (type == ConfigType::AlarmInput) {
        for (int n = 0; n <= AlarmInput::ipEntries; ++n)
            delaysInRange(AlarmInput::ipEntry(n) + AlarmInput::linkage);
        v.setInteger(AlarmInput::localAlarmInputCount, 2);
        v.setInteger(AlarmInput::ipChannelCount, 0);
        v.setInteger(AlarmInput::localChannelCount, 2);
        v.setInteger(AlarmInput::alarmOutputCount, 1);
    }
    if (type == ConfigType::NetIPFiliter) {
        v.setInteger(IpFilter::slot(IpFilter::banned, 63), 0);
        v.setInteger(IpFilter::slot(IpFilter::trusted, 63), 0);
    }
    if (type == ConfigType::AlarmOutput)
        v.setInteger(AlarmOutput::outputCount, AlarmOutput::maxShown);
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

// The bytes a page writes at every save whatever it received, as its
// description says, for the record it sent: the system page's date and time
// (the clock moved on to now; not the four bytes between them) and, while the
// channel title is shown, the overlay's title bitmap: its width and height and
// the width x height / 8 bytes of its bits.
QList<QPair<int, int>> writtenEverySave(ConfigType type, const QByteArray& sent)
{
    namespace System = kova::layout::System;
    namespace Overlay = kova::layout::Overlay;
    if (type == ConfigType::System)
        return {{System::year.offset, System::day.end()},
                {System::hour.offset, System::second.end()}};
    if (type != ConfigType::EncodeOverlay || sent.size() != Overlay::size)
        return {};
    const RecordView v(const_cast<char*>(sent.constData()), size_t(sent.size()));
    const int64_t width = v.integer(Overlay::bitmapWidth),
                  height = v.integer(Overlay::bitmapHeight);
    if (v.integer(Overlay::channelTitle + Overlay::shown) == 0 || width <= 0 || height <= 0 ||
        width * height / 8 > Overlay::bitmapRoom)
        return {};
    return {{Overlay::bitmapWidth.offset, Overlay::bitmapBits + int(width * height / 8)}};
}

bool inRanges(int i, const QList<QPair<int, int>>& ranges)
{
    for (const auto& [from, to] : ranges)
        if (i >= from && i < to)
            return true;
    return false;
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
        if (a[i] != b[i] && !inRanges(i, skipped))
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

// Which bytes of `record` the rows of `page` name.
std::vector<bool> namedBytes(CConfigPageBase& page, const QByteArray& record)
{
    std::vector<bool> named(size_t(record.size()), false);
    for (const auto& f : page.binding().namedFields(record.constData(), record.size()))
        for (int64_t i = f.offset; i < f.end() && i < record.size(); ++i)
            named[size_t(i)] = true;
    return named;
}

// The record the device holds with every byte no row of `page` names patterned,
// the fields the rows name left as the device's (values the checks take).
QByteArray patternedUnnamed(CConfigPageBase& page, QByteArray record)
{
    const std::vector<bool> named = namedBytes(page, record);
    for (int i = 0; i < record.size(); ++i)
        if (!named[size_t(i)])
            record[i] = char((i * 13 + kova::wire::code(page.configType())) & 0xff);
    return record;
}

} // namespace

void TstDeviceConfigRoundTrip::init()
{
    // A page's records the one-edit rows left (when not all of its rows ran).
    if (QLatin1String(QTest::currentTestFunction()) == QLatin1String("oneEditChangesOnlyItsField"))
        return;
    for (auto own = m_ownRecords.cbegin(); own != m_ownRecords.cend(); ++own)
        m_sim->control().putRecord(own.key().first, 0, own.key().second, own.value());
    m_ownRecords.clear();
    m_held.clear();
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
    // as the device's default (valid values for the page's checks). The rows of
    // a channel's block name those of the channel bound.
    m_window->onBindDeviceChannel(1, m_ids[1], channel);
    const QByteArray defaults = m_sim->control().record(1, channel, type);
    QCOMPARE(defaults.size(), size);
    QByteArray record = patternedUnnamed(*owner, defaults);
    QVERIFY(m_sim->control().putRecord(1, channel, type, record));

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
    }
    const QStringList changed = differencesOutside(record, stored, writtenEverySave(type, stored));
    QVERIFY2(changed.isEmpty(), qPrintable("stored changed: " + changed.join(' ')));
}

bool TstDeviceConfigRoundTrip::showWith(CConfigPageBase& page, int device, const QByteArray& record,
                                        bool staysWaiting, bool alreadyThere)
{
    if (!alreadyThere && !m_sim->control().putRecord(device, 0, page.configType(), record))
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
    m_window->onBindDeviceChannel(1, m_ids[device], 0);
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

QByteArray TstDeviceConfigRoundTrip::receivedBy(CConfigPageBase& page, int device,
                                                const QByteArray& record, bool staysWaiting,
                                                bool* ready, QString* why, bool alreadyThere)
{
    const ConfigType type = page.configType();
    QByteArray received;
    int fetchResult = 0;
    QObject listener; // see showWith
    connect(CClient::Instance(), &CClient::deviceConfigUpdated, &listener,
            [&](long, int, ConfigType t, QByteArray data, int size, int result) {
                if (t != type)
                    return;
                fetchResult = result;
                if (result > 0)
                    received = data.left(size);
            });
    const bool shown = showWith(page, device, record, staysWaiting, alreadyThere);
    if (ready)
        *ready = shown;
    // The page may be ready before the answer's event for this listener is delivered.
    if (!QTest::qWaitFor([&fetchResult] { return fetchResult != 0; }, 10000) || fetchResult < 0) {
        *why = QString("fetch answered %1 %2").arg(fetchResult).arg(toastText());
        return {};
    }
    return received;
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
    bool ready = false;
    QString why;
    const QByteArray received = receivedBy(*page, 1, record, mayWait(type, record), &ready, &why);
    QVERIFY2(!received.isEmpty(), qPrintable(why));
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
        differencesOutside(untouchedSave(type, received), sent, writtenEverySave(type, sent));
    QVERIFY2(changed.isEmpty(), qPrintable("sent changed: " + changed.join(' ')));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 10000);
    // The device keeps what it accepted, or on a refusal of its own what it held.
    const QByteArray stored = m_sim->control().record(1, 0, type);
    if (saved.at(0).at(3).toInt() != 1) {
        QVERIFY(stored == record);
    } else if (type !=
               ConfigType::Disk) { // the disk record is the device's disks, not what was set
        QList<QPair<int, int>> deviceOwned = writtenEverySave(type, sent);
        if (type == ConfigType::EncodeOverlay) { // the device's date and time and its formats
            namespace Overlay = kova::layout::Overlay;
            deviceOwned << qMakePair(Overlay::year.offset, Overlay::timeFormat.end());
        }
        const QStringList kept = differencesOutside(sent, stored, deviceOwned);
        QVERIFY2(kept.isEmpty(), qPrintable("stored differs: " + kept.join(' ')));
    }
}

namespace {

// What a page's description says an edit of `control` writes besides the
// control's own field (byte ranges, for channel 0).
QList<QPair<int, int>> companions(ConfigType type, const QString& control)
{
    namespace L = kova::layout;
    const auto field = [](kova::wire::Field f) { return qMakePair(int(f.offset), int(f.end())); };
    QList<QPair<int, int>> out;
    // The alarm pages: every save sets the linkage's PTZ switch; a channel
    // list's Enable box sets the list's enable byte with its mask.
    int32_t linkage = -1;
    if (type == ConfigType::VDMotionDetect)
        linkage = L::Motion::linkage;
    if (type == ConfigType::VDBlindDetect)
        linkage = L::Blind::linkage;
    if (type == ConfigType::VDVideoLoss)
        linkage = L::VideoLoss::linkage;
    if (type == ConfigType::AlarmInput)
        linkage = L::AlarmInput::localEntry + L::AlarmInput::linkage;
    if (linkage >= 0) {
        out << field(linkage + L::Linkage::ptzEnable);
        const std::pair<const char*, kova::wire::Field> lists[] = {
            {"checkBoxEnableAlarmOut", L::Linkage::alarmOutEnable},
            {"checkBoxEnableRecord", L::Linkage::recordEnable},
            {"checkBoxEnableSnapshot", L::Linkage::snapshotEnable},
            {"checkBoxEnableTour", L::Linkage::tourEnable}};
        for (const auto& [box, enable] : lists)
            if (control == QLatin1String(box))
                out << field(linkage + enable);
    }
    // The alarm outputs: any edit writes every listed output's status word 0;
    // a mode chosen in the "All" column goes to every listed output.
    if (type == ConfigType::AlarmOutput)
        for (int i = 0; i < L::AlarmOutput::maxShown; ++i) {
            out << field(L::AlarmOutput::status(i));
            if (control.startsWith(QLatin1String("radioButton0_")))
                out << field(L::AlarmOutput::mode(i));
        }
    // Wi-Fi: a save writes the key type (1 unless the network is WEP and on);
    // another key type empties the key; a chosen access point goes over the
    // network's SSID, point text, encryption, authentication and key type.
    if (type == ConfigType::NetWifi && control == QLatin1String("checkBoxEnable"))
        out << field(L::Wifi::keyType);
    if (type == ConfigType::NetWifi && control == QLatin1String("comboBoxKeyType"))
        out << field(L::Wifi::key);
    if (type == ConfigType::NetWifi && control == QLatin1String("tableViewWifi"))
        out << field(L::Wifi::pointFlags) << field(L::Wifi::pointText) << field(L::Wifi::encryption)
            << field(L::Wifi::authMode) << field(L::Wifi::keyType);
    // The overlay: a title moved writes its left and top, a mask shown or
    // moved its enable byte and rectangle; "Regin Mask Overlay" unticked
    // clears the four masks' enable bytes.
    if (type == ConfigType::EncodeOverlay) {
        namespace Overlay = L::Overlay;
        const auto entry = [&](int32_t at) {
            out << field(at + Overlay::left) << field(at + Overlay::top)
                << field(at + Overlay::right) << field(at + Overlay::bottom)
                << field(at + Overlay::shown);
        };
        if (control == QLatin1String("channelTitle"))
            out << field(Overlay::channelTitle + Overlay::left)
                << field(Overlay::channelTitle + Overlay::top);
        if (control == QLatin1String("timeTitle"))
            out << field(Overlay::timeTitle + Overlay::left)
                << field(Overlay::timeTitle + Overlay::top);
        for (int i = 0; i < Overlay::maskCount; ++i)
            if (control == QStringLiteral("regionMask%1").arg(i + 1))
                entry(Overlay::entry(i));
        if (control == QLatin1String("checkBoxReginMaskOverLay"))
            for (int i = 0; i < Overlay::maskCount; ++i)
                out << field(Overlay::entry(i) + Overlay::shown);
    }
    // The media encode page (channel 0): the extra video box off clears the
    // extra audio box; a profile writes its code and, by the device's mask,
    // the profile index.
    if (type == ConfigType::EncodeMedia) {
        namespace Encode = kova::wire::encoderecord;
        if (control == QLatin1String("checkBoxVideoExtra"))
            out << field(
                kova::wire::u8(Encode::streamPartOffset(0, 1) + Encode::kPartAudioEnabled));
        if (control == QLatin1String("comboBoxStaticEncodeMain"))
            out << field(kova::wire::i32(Encode::kStaticEncode + 4))
                << field(kova::wire::i32(Encode::kSelectedProfile));
    }
    return out;
}

// The record turned the other way where a condition hides or greys some
// controls of a page for `acceptedNoise`: the VPN server by address, the
// exception page's "Screen Tip", the FTP account without "Anonymous", the
// bit rates of channel 0's streams at a constant rate.
QByteArray otherWay(ConfigType type, QByteArray record)
{
    namespace L = kova::layout;
    namespace Encode = kova::wire::encoderecord;
    RecordView v(record.data(), size_t(record.size()));
    if (type == ConfigType::EncodeMedia)
        for (int stream : {0, 1})
            v.setInteger(
                kova::wire::i32(Encode::streamPartOffset(0, stream) + Encode::kPartBitRateControl),
                0);
    if (type == ConfigType::NetVPN)
        v.setInteger(L::Vpn::byName, 0);
    if (type == ConfigType::ExceptionHandling)
        v.setInteger(L::Exception::noScreenTip, 0);
    if (type == ConfigType::NetFTP)
        v.setInteger(L::Ftp::anonymous, 0);
    return record;
}

bool inFields(int i, const std::vector<kova::wire::Field>& fields)
{
    return std::any_of(fields.begin(), fields.end(),
                       [i](const kova::wire::Field& f) { return i >= f.offset && i < f.end(); });
}

} // namespace

void TstDeviceConfigRoundTrip::oneEditChangesOnlyItsField_data()
{
    // Every control each registered page's table binds (the overlay's titles
    // and masks as a fill makes them), edited alone: the bytes sent differ from
    // those received only in the control's own field and in those its page's
    // description says go with it. The disk page's only edits are its commands
    // (tst_diskpages, tst_diskdevice).
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("control");
    for (const PageRegistry::Entry& entry : PageRegistry::pages()) {
        if (kova::wire::configType(entry.type).kind != kova::wire::ConfigKind::Stored ||
            entry.type == ConfigType::Disk)
            continue;
        std::unique_ptr<CConfigPageBase> page(PageRegistry::create(entry.type, nullptr));
        const QByteArray record = acceptedNoise(entry.type, page->recordSize());
        page->binding().fill(record.constData(), record.size());
        QStringList names;
        for (const binding::BoundControl& bound :
             page->binding().boundControls(record.constData(), record.size())) {
            const QString name = bound.control->objectName();
            QVERIFY2(!name.isEmpty(), bound.control->metaObject()->className());
            if (names.contains(name))
                continue;
            names << name;
            const QString tag = QStringLiteral("%1 (%2) %3")
                                    .arg(entry.pageClass)
                                    .arg(kova::wire::code(entry.type))
                                    .arg(name);
            QTest::newRow(qPrintable(tag)) << entry.type << name;
            m_editRows << tag;
            m_editRowTypes << entry.type;
        }
    }
}

void TstDeviceConfigRoundTrip::relayAsItsDialog(CConfigPageBase& page)
{
    CDeviceConfigWidget* window = m_window.get();
    if (auto* wifi = qobject_cast<CNetWifiConfig*>(&page)) {
        connect(wifi, &CNetWifiConfig::emitSearchWifiDevices, window,
                &CDeviceConfigWidget::onSearchWifiDevices);
        connect(window, &CDeviceConfigWidget::getSeviceWifiDevices, wifi,
                &CNetWifiConfig::ongetSeviceWifiDevices);
    }
    if (auto* media = qobject_cast<CEncodeMediaConfig*>(&page)) {
        connect(window, &CDeviceConfigWidget::updateEncodeBitRateValue, media,
                &CEncodeMediaConfig::onUpdateEncodeBitRateValue);
        connect(window, &CDeviceConfigWidget::updateQualifiedRate, media,
                &CEncodeMediaConfig::onUpdateQualifiedRate);
        connect(media, &CEncodeMediaConfig::getCodeStearmValue, window,
                &CDeviceConfigWidget::ongetCodeStearmValue);
        connect(media, &CEncodeMediaConfig::getCodeStreamValueByFrameChanged, window,
                &CDeviceConfigWidget::ongetCodeStearmValueByFrameChanged);
    }
}

namespace {

// Controls a table binds that no user can edit on these devices, and why (the
// test checks that they stay out of reach).
QString unreachable(ConfigType type, const QString& control)
{
    if ((type == ConfigType::Record || type == ConfigType::Snap) &&
        (control.endsWith('5') || control.endsWith('6')))
        return QStringLiteral("the plan's sections 5 and 6 are hidden for the page's life");
    if (type == ConfigType::EncodeMedia && control == QLatin1String("checkBoxVideoMain"))
        return QStringLiteral("the main video box is made disabled");
    if (type == ConfigType::ExceptionHandling && control == QLatin1String("checkBoxWriteLog"))
        return QStringLiteral("the exception page's WriteLog box is always hidden");
    return {};
}

bool reachable(QWidget* control, QWidget* page)
{
    return control->isVisibleTo(page) && control->isEnabled();
}

} // namespace

void TstDeviceConfigRoundTrip::oneEditChangesOnlyItsField()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, control);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    relayAsItsDialog(*page);
    // The devices keep what a page's rows put (a record of 1.29 MB goes once);
    // the page's last row gives them their own records back. No save reaches them.
    for (int device : {1, 3})
        if (!m_ownRecords.contains({device, type}))
            m_ownRecords[{device, type}] = m_sim->control().record(device, 0, type);
    const int row = m_editRows.indexOf(QString::fromLatin1(QTest::currentDataTag()));
    const bool lastOfPage = row + 1 >= m_editRowTypes.size() || m_editRowTypes.at(row + 1) != type;
    const auto restore = qScopeGuard([&] {
        if (!lastOfPage)
            return;
        for (int device : {1, 3}) {
            m_sim->control().putRecord(device, 0, type, m_ownRecords.take({device, type}));
            m_held.remove({device, type});
        }
    });
    // Noise the page accepts (hardly a zero byte), the device's own values with
    // every byte no row names patterned, the device's own record, a camera's:
    // the first that lets a user reach the control (through the page's
    // selectors too: an entry, a list's item, a day) and edit it.
    const QByteArray own = m_ownRecords.value({1, type}), cameras = m_ownRecords.value({3, type});
    const struct
    {
        const char* name;
        int device;
        std::function<QByteArray()> record;
    } sources[] = {{"noise", 1, [&] { return acceptedNoise(type, page->recordSize()); }},
                   {"noise the other way", 1,
                    [&] { return otherWay(type, acceptedNoise(type, page->recordSize())); }},
                   {"patterned", 1, [&] { return patternedUnnamed(*page, own); }},
                   {"the device's own", 1, [&] { return own; }},
                   {"a camera's noise", 3, [&] { return acceptedNoise(type, page->recordSize()); }},
                   {"a camera's own", 3, [&] { return cameras; }}};
    QStringList tried;
    bool reached = false;
    for (const auto& source : sources) {
        QString why;
        const QByteArray record = source.record();
        const bool alreadyThere = m_held.value({source.device, type}) == record;
        const QByteArray received =
            receivedBy(*page, source.device, record, false, nullptr, &why, alreadyThere);
        m_held[{source.device, type}] = record;
        if (received.isEmpty()) {
            tried << QStringLiteral("%1: %2").arg(source.name, why);
            continue;
        }
        QVERIFY2(page->isLoaded(), qPrintable("not fetched: " + toastText()));
        QWidget* w = page->findChild<QWidget*>(control);
        QVERIFY2(w, "the control is gone");
        const auto boundNow = [&] {
            binding::BoundControl found;
            for (const binding::BoundControl& b :
                 page->binding().boundControls(received.constData(), received.size()))
                if (b.control == w)
                    found = b;
            return found;
        };
        for (const binding::BoundControl& b :
             page->binding().boundControls(received.constData(), received.size())) {
            auto* chooser = qobject_cast<QComboBox*>(b.control.data());
            if (!b.selector || !chooser || reachable(w, page.get()) ||
                !reachable(chooser, page.get()))
                continue;
            for (int i = 0; i < chooser->count() && !reachable(w, page.get()); ++i)
                chooser->setCurrentIndex(i);
        }
        const binding::BoundControl bound = boundNow();
        QVERIFY2(bound.control, "the control is no longer bound");
        // The encode page's bit rates come with the device's later answers.
        if (auto* list = qobject_cast<QComboBox*>(w);
            list && list->count() == 0 && qobject_cast<CEncodeMediaConfig*>(page.get()) &&
            reachable(w, page.get()))
            (void)QTest::qWaitFor([list] { return list->count() > 1; }, 2000);
        if (!reachable(w, page.get())) {
            tried << QStringLiteral("%1: %2").arg(source.name, w->isVisibleTo(page.get())
                                                                   ? QStringLiteral("disabled")
                                                                   : QStringLiteral("hidden"));
            continue;
        }
        reached = true;
        const QString outOfReach = unreachable(type, control);
        QVERIFY2(outOfReach.isEmpty(), qPrintable("reached, yet listed: " + outOfReach));
        // The saves stay in the test: the device keeps its record.
        disconnect(page.get(), &CConfigPageBase::saveConfig, m_window.get(), nullptr);
        QByteArray sent;
        QObject saves;
        connect(page.get(), &CConfigPageBase::saveConfig, &saves,
                [&sent](ConfigType, char* buffer, int size) { sent = QByteArray(buffer, size); });
        const QString notMade = pageedits::editAndSave(*page, w, [&] {
            sent.clear();
            page->onSaveConfig();
            return !sent.isNull();
        });
        if (!notMade.isEmpty()) {
            tried << QStringLiteral("%1: %2").arg(source.name, notMade);
            continue;
        }

        // Bytes changed besides those every save writes and those the
        // description says go with this edit.
        const QByteArray before = untouchedSave(type, received);
        const QList<QPair<int, int>> allowed =
            writtenEverySave(type, sent) + companions(type, control);
        QList<int> changed;
        bool ownChangedAmongAllowed = false;
        for (int i = 0; i < before.size(); ++i) {
            if (before[i] == sent[i])
                continue;
            if (!inRanges(i, allowed))
                changed << i;
            else if (inFields(i, bound.fields))
                ownChangedAmongAllowed = true;
        }
        const QString changes = differencesOutside(before, sent, allowed).join(' ');
        if (bound.selector || bound.readOnly) {
            QVERIFY2(changed.isEmpty(),
                     qPrintable("a control that only shows or chooses wrote: " + changes));
            return;
        }
        QVERIFY2(!changed.isEmpty() || ownChangedAmongAllowed,
                 qPrintable(QStringLiteral("the edit changed nothing (%1)").arg(source.name)));
        if (changed.isEmpty())
            return;
        // The smallest field the control's row writes that holds the first
        // change holds them all.
        kova::wire::Field own{};
        bool found = false;
        for (const kova::wire::Field& f : bound.fields)
            if (f.offset <= changed.first() && changed.first() < f.end() &&
                (!found || f.length < own.length)) {
                own = f;
                found = true;
            }
        QVERIFY2(found, qPrintable(QString("byte %1 is no field of the control's row: %2")
                                       .arg(changed.first())
                                       .arg(changes)));
        for (int i : changed)
            QVERIFY2(i >= own.offset && i < own.end(),
                     qPrintable(QString("byte %1 lies outside the field at %2 (%3 bytes): %4")
                                    .arg(i)
                                    .arg(own.offset)
                                    .arg(own.length)
                                    .arg(changes)));
        return;
    }
    // Out of reach: fine for a control that writes nothing, and for one
    // listed with its reason; any other must be edited.
    const binding::BoundControl any = [&] {
        binding::BoundControl found;
        QWidget* w = page->findChild<QWidget*>(control);
        for (const binding::BoundControl& b :
             page->binding().boundControls(page->buffer(), page->recordSize()))
            if (b.control == w)
                found = b;
        return found;
    }();
    if (any.selector || any.readOnly || (!reached && !unreachable(type, control).isEmpty()))
        return;
    QFAIL(qPrintable("no record lets the control be edited: " + tried.join("; ")));
}

namespace {

// Whether `w` takes a value from the user: a box, a radio button, a list, a
// text, a number, a time, a slider (not the parts inside such a control or
// inside the dialogs a page opens).
bool takesAValue(QWidget* w, QWidget* page)
{
    for (QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
            qobject_cast<QAbstractScrollArea*>(p) || qobject_cast<QDialog*>(p))
            return false;
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->isCheckable();
    return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QAbstractSlider*>(w);
}

} // namespace

void TstDeviceConfigRoundTrip::everyControlOfAFormIsBound_data()
{
    // The one-edit rows come from the tables: every control of a page's form
    // that takes a value is one of its table's, but for those that are no
    // record field (listed with what they do).
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QStringList>("notFields");
    const QMap<ConfigType, QStringList> notFields = {
        // TCP/IP: "Interface" holds one item, always disabled.
        {ConfigType::NetTCPIP, {"comboBoxInterface"}},
        // IP filter: which list is shown, and the address "Add" takes.
        {ConfigType::NetIPFiliter, {"comboBoxRestrictType", "lineEditIPAddress"}},
        // ARSP: "Domain" is hidden, never filled or read.
        {ConfigType::NetARSP, {"lineEditDomain"}},
        // Wi-Fi: the network's encryption, shown; a chosen access point writes it.
        {ConfigType::NetWifi, {"comboBoxEncrypType"}},
        // Domain server: "Heart" is neither filled nor saved.
        {ConfigType::NetDomainServerSet, {"lineEdit_3"}},
        // Local platform: hidden edits and modes the record has no field for.
        {ConfigType::NetLocalSDKPlatform,
         {"lineEditDeviceName", "lineEditDomionID", "radioButton3TCP", "radioButton3UDP",
          "radioButton6TCP", "radioButton6UDP"}},
        // SPVMN: the form is read-only and never reaches its record.
        {ConfigType::NetSPVMN, {"checkBoxEnable", "comboBoxAlarm", "comboBoxChannel"}},
    };
    for (const PageRegistry::Entry& entry : PageRegistry::pages())
        if (kova::wire::configType(entry.type).kind == kova::wire::ConfigKind::Stored)
            QTest::addRow("%s (%d)", entry.pageClass, kova::wire::code(entry.type))
                << entry.type << notFields.value(entry.type);
}

void TstDeviceConfigRoundTrip::everyControlOfAFormIsBound()
{
    QFETCH(ConfigType, type);
    QFETCH(QStringList, notFields);
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    const QByteArray record = acceptedNoise(type, page->recordSize());
    page->binding().fill(record.constData(), record.size());
    QList<QWidget*> bound;
    for (const binding::BoundControl& b :
         page->binding().boundControls(record.constData(), record.size()))
        bound << b.control;
    QStringList unbound;
    for (QWidget* w : page->findChildren<QWidget*>())
        if (takesAValue(w, page.get()) && !bound.contains(w))
            unbound << w->objectName();
    unbound.sort();
    notFields.sort();
    QVERIFY2(unbound == notFields, qPrintable(unbound.join(' ')));
}

void TstDeviceConfigRoundTrip::plantedZeroingIsCaught_data()
{
    // Faults planted as one more row in a real page's table, whose save zeroes
    // what the page must keep: the untouched save's comparison names them.
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("fault");
    QTest::newRow("overlay: bitmap zeroed while the channel title is hidden")
        << ConfigType::EncodeOverlay << "bitmap of a hidden title";
    QTest::newRow("system: the four bytes between date and time zeroed")
        << ConfigType::System << "8632";
    // Every page with a byte no row names (restoring defaults with no group
    // ticked sends nothing).
    for (const PageRegistry::Entry& entry : PageRegistry::pages()) {
        if (kova::wire::configType(entry.type).kind != kova::wire::ConfigKind::Stored ||
            entry.type == ConfigType::ResumeDefault)
            continue;
        std::unique_ptr<CConfigPageBase> page(PageRegistry::create(entry.type, nullptr));
        const std::vector<bool> named =
            namedBytes(*page, acceptedNoise(entry.type, page->recordSize()));
        if (std::find(named.begin(), named.end(), false) != named.end())
            QTest::addRow("%s (%d): one byte no row names zeroed", entry.pageClass,
                          kova::wire::code(entry.type))
                << entry.type << "unnamed";
    }
}

void TstDeviceConfigRoundTrip::plantedZeroingIsCaught()
{
    QFETCH(ConfigType, type);
    QFETCH(QString, fault);
    namespace Overlay = kova::layout::Overlay;
    std::unique_ptr<CConfigPageBase> page(PageRegistry::create(type, nullptr));
    QByteArray record = acceptedNoise(type, page->recordSize());
    // The bytes the fault zeroes, [first, last).
    auto zeroed = std::make_shared<QPair<int, int>>(0, 0);
    if (fault == QLatin1String("bitmap of a hidden title")) {
        // A title drawn before, now hidden: its bitmap must stay as received.
        RecordView v(record.data(), size_t(record.size()));
        v.setInteger(Overlay::channelTitle + Overlay::shown, 0);
        v.setInteger(Overlay::bitmapWidth, 80);
        v.setInteger(Overlay::bitmapHeight, 24);
        *zeroed = {Overlay::bitmapWidth.offset, Overlay::bitmapBits + 80 * 24 / 8};
    } else if (fault == QLatin1String("8632")) {
        *zeroed = {8632, 8636};
    }
    page->binding().custom({{},
                            [n = std::make_shared<int>(0)] { return QVariant(++*n); },
                            {},
                            [zeroed](RecordView& r, const binding::Scope&) {
                                for (int i = zeroed->first; i < zeroed->second; ++i)
                                    r.setInteger(kova::wire::u8(i), 0);
                            },
                            {}});
    const QByteArray original = m_sim->control().record(1, 0, type);
    const auto restore = qScopeGuard([&] { m_sim->control().putRecord(1, 0, type, original); });
    QString why;
    const QByteArray received = receivedBy(*page, 1, record, false, nullptr, &why);
    QVERIFY2(!received.isEmpty(), qPrintable(why));
    if (fault == QLatin1String("unnamed")) {
        // The first byte no row names that the device sent as other than 0.
        const std::vector<bool> named = namedBytes(*page, received);
        int at = 0;
        while (at < received.size() && (named[size_t(at)] || received[at] == 0))
            ++at;
        QVERIFY2(at < received.size(), "every byte is named");
        *zeroed = {at, at + 1};
    }
    disconnect(page.get(), &CConfigPageBase::saveConfig, m_window.get(), nullptr);
    QByteArray sent;
    connect(page.get(), &CConfigPageBase::saveConfig, this,
            [&sent](ConfigType, char* buffer, int size) { sent = QByteArray(buffer, size); });
    page->onSaveConfig();
    QVERIFY2(!sent.isNull(), qPrintable("not saved: " + toastText()));
    const QStringList changed =
        differencesOutside(untouchedSave(type, received), sent, writtenEverySave(type, sent));
    // Named among the differences (with what a save writes whenever anything
    // changed, such as the alarm pages' PTZ switch).
    const bool named = std::any_of(changed.begin(), changed.end(), [&](const QString& c) {
        const int at = c.section(':', 0, 0).toInt();
        return at >= zeroed->first && at < zeroed->second;
    });
    QVERIFY2(named, qPrintable("the planted zeroing passed: " + changed.join(' ')));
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
    // Whatever else the page asked has reached the device (the marker: a get of the system record).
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
