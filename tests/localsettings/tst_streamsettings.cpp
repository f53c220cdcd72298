// The "Stream Channel" tab against the real library and the emulator: the record is
// fetched and shown, the extra stream is rebuilt after the main bit-rate answer, a
// store changes only what was edited (a bit rate the user left goes back as stored
// though its list cannot show it, the extra stream's also after a rebuild that kept
// that stream, a value its lists do not hold goes back as it came, a device's highest
// frame rate is listed up to 60, an extra resolution the rebuilt list no longer offers
// gives way to the one it shows), -100 asks to restart the device, stale answers
// change nothing, an empty bit-rate list blocks OK, without right 9 nothing is
// fetched, and a device's 0 ("failed") reads "Failed".
#include "BoxAnswerer.h"
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"

#include "devsim/control/DevsimControl.h"
#include "localsettings/CStreamSettings.h"
#include "telvo/wire/EncodeRecordLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QtEndian>

#include <array>

using telvo::LogCode;

namespace layout = kova::wire::encoderecord;

namespace {

int32_t intAt(const QByteArray& b, int offset)
{
    return qFromLittleEndian<qint32>(b.constData() + offset);
}

void putIntAt(QByteArray& b, int offset, int32_t value)
{
    qToLittleEndian<qint32>(value, b.data() + offset);
}

QByteArray bitRates(std::initializer_list<int32_t> values, int32_t selected)
{
    // Six rates at most, then the one to select. Built in an array: writing
    // into a fresh QByteArray trips a false -Wstringop-overflow of GCC 12 at -O3.
    std::array<qint32, 7> words{};
    const int count = qMin(int(values.size()), 6);
    for (int i = 0; i < count; ++i)
        words[size_t(i)] = qToLittleEndian<qint32>(values.begin()[i]);
    words[6] = qToLittleEndian<qint32>(selected);
    return QByteArray(reinterpret_cast<const char*>(words.data()), int(sizeof words));
}

// Byte ranges a main-resolution and bit-rate change may touch.
bool mayDiffer(int offset)
{
    const int main = layout::streamPartOffset(0, 0);
    const int extra = layout::streamPartOffset(0, 1);
    const auto inField = [offset](int part, int field) {
        return offset >= part + field && offset < part + field + 4;
    };
    return inField(main, layout::kPartResolution) || inField(main, layout::kPartBitRate) ||
           inField(extra, layout::kPartResolution) || inField(extra, layout::kPartFrameRate) ||
           inField(extra, layout::kPartBitRate) ||
           (offset >= layout::kExtraResolutionSupport &&
            offset < layout::kExtraResolutionSupport + 4 * layout::kResolutionCodes);
}

} // namespace

class StreamSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storesOnlyWhatWasEdited();
    void untouchedBitRateGoesBackUnchanged_data();
    void untouchedBitRateGoesBackUnchanged();
    void extraRateStaysWhenTheRebuildKeepsTheExtraStream();
    void valuesTheListsDoNotHoldGoBackUnchanged_data();
    void valuesTheListsDoNotHoldGoBackUnchanged();
    void extraResolutionNoLongerOfferedGivesWayToTheShownOne();
    void afterMinus100TheDeviceRestartsOnYes();
    void staleAnswersChangeNothing();
    void emptyBitRateListBlocksOk();
    void withoutRight9NothingIsFetched();
    void deviceAnswersZero_data();
    void deviceAnswersZero();

private:
    bool load();
    QComboBox* box(const char* name) { return child<QComboBox>(m_tab.get(), name); }

    MainFrameFixture m_fixture{1, 4};
    std::unique_ptr<CStreamSettings> m_tab;
    long m_device = 0;
};

void StreamSettingsTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_device = Telvo_Client_GetDeviceIDByWnd(0);
    QVERIFY(m_device > 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            Telvo_DeviceInfoRecord info = {};
            return Telvo_Client_GetDeviceInfo(m_device, &info) > 0 && info.onlineState > 0;
        }(),
        30000);
}

void StreamSettingsTest::init()
{
    m_tab = std::make_unique<CStreamSettings>();
    m_tab->show();
    m_fixture.sim().control().clearRequests(0);
    MainFrameFixture::clearToast();
}

bool StreamSettingsTest::load()
{
    m_tab->setChannel(0, true);
    if (!QTest::qWaitFor([this] { return m_tab->isLoaded(); }, 30000))
        return false;
    // The bit rates of both streams come with the record.
    return QTest::qWaitFor(
        [this] {
            return box("comboBoxBitRateMain")->count() > 0 &&
                   box("comboBoxBitRateExtra")->count() > 0;
        },
        30000);
}

void StreamSettingsTest::storesOnlyWhatWasEdited()
{
    QVERIFY(load());
    const QByteArray fetched = m_tab->record();
    QCOMPARE(box("comboBoxResolutionMain")->currentText(), QStringLiteral("D1"));
    QCOMPARE(box("comboBoxResolutionExtra")->currentText(), QStringLiteral("CIF"));
    QCOMPARE(box("comboBoxBitRateMain")->currentText(), QStringLiteral("1536"));
    QCOMPARE(box("comboBoxFPSMain")->currentText(), QStringLiteral("25"));

    // A new main resolution: the extra stream waits for the main bit-rate answer.
    m_fixture.sim().control().clearRequests(0);
    box("comboBoxResolutionMain")->setCurrentIndex(box("comboBoxResolutionMain")->findText("HD1"));
    QTRY_VERIFY_WITH_TIMEOUT(box("comboBoxBitRateMain")->findText("768") >= 0, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.sim().control().requestCount(0, "bit-rate") >= 2, 30000);
    const QJsonArray requests = m_fixture.sim().control().requests(0);
    int mainAt = -1, extraAt = -1;
    for (int i = 0; i < requests.size(); ++i) {
        const QJsonObject r = requests[i].toObject();
        if (r.value("op").toString() == QLatin1String("bit-rate")) {
            if (r.value("type").toInt() == 0 && mainAt < 0)
                mainAt = i;
            if (r.value("type").toInt() == 1 && extraAt < 0)
                extraAt = i;
        }
    }
    // The extra stream is asked for only after the main stream's answer.
    QVERIFY(mainAt >= 0 && extraAt > mainAt);

    box("comboBoxBitRateMain")->setCurrentIndex(box("comboBoxBitRateMain")->findText("768"));
    QTRY_VERIFY_WITH_TIMEOUT(box("comboBoxBitRateExtra")->count() > 0, 30000);
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size() == before + 1, 30000);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Success"));

    const QByteArray kept = m_fixture.sim().control().record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(kept.size(), int(layout::kRecordSize));
    QCOMPARE(intAt(kept, layout::streamPartOffset(0, 0) + layout::kPartResolution), 1);
    QCOMPARE(intAt(kept, layout::streamPartOffset(0, 0) + layout::kPartBitRate), 768);
    for (int i = 0; i < kept.size(); ++i) {
        if (kept[i] != fetched[i])
            QVERIFY2(mayDiffer(i), qPrintable(QStringLiteral("offset %1 changed").arg(i)));
    }
}

void StreamSettingsTest::untouchedBitRateGoesBackUnchanged_data()
{
    QTest::addColumn<int>("rateControl"); // 0 CBR, 1 VBR
    QTest::addColumn<int>("bitRate");
    // A D1 main stream at 25 fps is offered 384, 768, 1152, 1536, 2304 and 3072
    // Kb/s; VBR from 1536 up, showing the device's own 1536.
    QTest::newRow("CBR 2000, between two offers") << 0 << 2000;
    QTest::newRow("CBR 4096, above every offer") << 0 << 4096;
    QTest::newRow("VBR 3072, an offer the list does not show") << 1 << 3072;
}

// Only the extra stream's audio is ticked: OK stores that flag and nothing else,
// the main bit rate as stored though the list shows another. A rate picked
// afterwards is stored.
void StreamSettingsTest::untouchedBitRateGoesBackUnchanged()
{
    QFETCH(int, rateControl);
    QFETCH(int, bitRate);
    const devsim::ControlClient& control = m_fixture.sim().control();
    const QByteArray original = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(original.size(), int(layout::kRecordSize));
    const auto putBack =
        qScopeGuard([&] { control.putRecord(0, 0, ConfigType::StreamSettings, original); });
    QByteArray put = original;
    const int main = layout::streamPartOffset(0, 0);
    const int d1 = 0;
    putIntAt(put, main + layout::kPartResolution, d1);
    putIntAt(put, main + layout::kPartFrameRate, 25);
    putIntAt(put, main + layout::kPartQuality, 4);
    putIntAt(put, main + layout::kPartBitRateControl, rateControl);
    putIntAt(put, main + layout::kPartBitRate, bitRate);
    QVERIFY(control.putRecord(0, 0, ConfigType::StreamSettings, put));
    QVERIFY(load());
    QVERIFY(box("comboBoxBitRateMain")->currentText() != QString::number(bitRate));

    auto* audio = child<QCheckBox>(m_tab.get(), "checkBoxAudioExtra");
    audio->setChecked(!audio->isChecked());
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size() == before + 1, 30000);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Success"));

    const QByteArray kept = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(intAt(kept, main + layout::kPartBitRate), bitRate);
    const int audioAt = layout::streamPartOffset(0, 1) + layout::kPartAudioEnabled;
    QCOMPARE(kept.at(audioAt) != 0, audio->isChecked());
    for (int i = 0; i < kept.size(); ++i) {
        if (i != audioAt && kept[i] != put[i])
            QFAIL(qPrintable(QStringLiteral("offset %1 changed").arg(i)));
    }

    // A rate the user picks from the list is stored.
    QComboBox* rates = box("comboBoxBitRateMain");
    const int picked = 0;
    QVERIFY(rates->itemText(picked) != QString::number(bitRate));
    rates->setCurrentIndex(picked);
    emit rates->activated(picked);
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size() == before + 2, 30000);
    QCOMPARE(intAt(control.record(0, 0, ConfigType::StreamSettings), main + layout::kPartBitRate),
             rates->itemText(picked).toInt());
}

// A new main resolution rebuilds the extra stream and asks its rates; when the
// rebuild keeps the extra stream as it was, its stored rate goes back unchanged.
void StreamSettingsTest::extraRateStaysWhenTheRebuildKeepsTheExtraStream()
{
    const devsim::ControlClient& control = m_fixture.sim().control();
    const QByteArray original = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(original.size(), int(layout::kRecordSize));
    const auto putBack =
        qScopeGuard([&] { control.putRecord(0, 0, ConfigType::StreamSettings, original); });
    QByteArray put = original;
    const int main = layout::streamPartOffset(0, 0);
    const int extra = layout::streamPartOffset(0, 1);
    const int d1 = 0;
    putIntAt(put, main + layout::kPartResolution, d1);
    putIntAt(put, extra + layout::kPartBitRate, 500);
    QVERIFY(control.putRecord(0, 0, ConfigType::StreamSettings, put));
    QVERIFY(load());
    const QByteArray extraBefore = m_tab->record().mid(extra, layout::kStreamPartSize);

    control.clearRequests(0);
    box("comboBoxResolutionMain")->setCurrentIndex(box("comboBoxResolutionMain")->findText("HD1"));
    QTRY_VERIFY_WITH_TIMEOUT(control.requestCount(0, "bit-rate") >= 2, 30000);
    QCOMPARE(m_tab->record().mid(extra, layout::kStreamPartSize), extraBefore);
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size() == before + 1, 30000);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Success"));
    const QByteArray kept = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(intAt(kept, main + layout::kPartResolution), 1);
    QCOMPARE(intAt(kept, extra + layout::kPartBitRate), 500);
}

void StreamSettingsTest::valuesTheListsDoNotHoldGoBackUnchanged_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("extraOff");  // the extra stream switched off first
    QTest::addColumn<int>("frameRates"); // the main frame-rate list's length; -1 any
    const int extra = layout::streamPartOffset(0, 1);
    QTest::newRow("extra stream off, its I-frame interval 30")
        << extra + layout::kPartIFrameInterval << 30 << true << -1;
    QTest::newRow("extra stream off, its bit-rate control 2")
        << extra + layout::kPartBitRateControl << 2 << true << -1;
    QTest::newRow("a highest main frame rate of 2,000,000")
        << layout::kMainFrameRateMax << 2000000 << false << 60;
}

void StreamSettingsTest::valuesTheListsDoNotHoldGoBackUnchanged()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(bool, extraOff);
    QFETCH(int, frameRates);
    const devsim::ControlClient& control = m_fixture.sim().control();
    const QByteArray original = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(original.size(), int(layout::kRecordSize));
    QByteArray put = original;
    if (extraOff)
        put[layout::streamPartOffset(0, 1) + layout::kPartVideoEnabled] = 0;
    putIntAt(put, offset, value);
    QVERIFY(control.putRecord(0, 0, ConfigType::StreamSettings, put));

    m_tab->setChannel(0, true);
    QTRY_VERIFY_WITH_TIMEOUT(m_tab->isLoaded() && box("comboBoxBitRateMain")->count() > 0, 30000);
    if (frameRates >= 0)
        QCOMPARE(box("comboBoxFPSMain")->count(), frameRates);
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size() == before + 1, 30000);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Success"));

    const QByteArray kept = control.record(0, 0, ConfigType::StreamSettings);
    QVERIFY(control.putRecord(0, 0, ConfigType::StreamSettings, original));
    QCOMPARE(intAt(kept, offset), value);
    for (int i = 0; i < kept.size(); ++i) {
        if (kept[i] != put[i])
            QVERIFY2(mayDiffer(i), qPrintable(QStringLiteral("offset %1 changed").arg(i)));
    }
}

void StreamSettingsTest::extraResolutionNoLongerOfferedGivesWayToTheShownOne()
{
    // The device offers HD1 as the extra stream beside a CIF main stream, which the
    // client's own table does not: after the main stream goes to CIF, the rebuilt extra
    // list no longer holds the stored HD1.
    const devsim::ControlClient& control = m_fixture.sim().control();
    const QByteArray original = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(original.size(), int(layout::kRecordSize));
    const auto putBack =
        qScopeGuard([&] { control.putRecord(0, 0, ConfigType::StreamSettings, original); });
    QByteArray put = original;
    const int hd1 = 1;
    putIntAt(put, layout::streamPartOffset(0, 1) + layout::kPartResolution, hd1);
    putIntAt(put, layout::kExtraResolutionSupport + 4 * hd1, 1);
    const int32_t hd1CifQcif = (1 << 1) | (1 << 3) | (1 << 4);
    putIntAt(put, layout::extraMaskOffset(0, 0), hd1CifQcif);
    putIntAt(put, layout::extraMaskOffset(0, 3), hd1CifQcif);
    QVERIFY(control.putRecord(0, 0, ConfigType::StreamSettings, put));
    QVERIFY(load());
    QCOMPARE(box("comboBoxResolutionExtra")->currentText(), QStringLiteral("HD1"));

    box("comboBoxResolutionMain")->setCurrentIndex(box("comboBoxResolutionMain")->findText("CIF"));
    QTRY_VERIFY_WITH_TIMEOUT(box("comboBoxResolutionExtra")->count() > 0 &&
                                 box("comboBoxResolutionExtra")->findText("HD1") < 0,
                             30000);
    const QString shown = box("comboBoxResolutionExtra")->currentText();
    QCOMPARE(shown, QStringLiteral("CIF"));
    QTRY_VERIFY_WITH_TIMEOUT(box("comboBoxBitRateExtra")->count() > 0, 30000);
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size() == before + 1, 30000);
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Success"));
    const QByteArray kept = control.record(0, 0, ConfigType::StreamSettings);
    QCOMPARE(intAt(kept, layout::streamPartOffset(0, 1) + layout::kPartResolution), 3);
}

void StreamSettingsTest::afterMinus100TheDeviceRestartsOnYes()
{
    QVERIFY(load());
    devsim::ScriptedAnswer answer;
    answer.op = QStringLiteral("config-set");
    answer.type = 64;
    answer.hasResult = true;
    answer.result = TELVO_OK_AFTER_REBOOT;
    QVERIFY(m_fixture.sim().control().script(0, answer));
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    int entriesWhenAsked = -1;
    BoxAnswerer yes(QMessageBox::Yes);
    yes.onBox([&] { entriesWhenAsked = logTexts(LogCode::StreamSettingChanged).size(); });
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    QTRY_VERIFY_WITH_TIMEOUT(yes.count() == 1, 30000);
    QCOMPARE(yes.titles(), QStringList{QStringLiteral("information")});
    QCOMPARE(entriesWhenAsked, before + 1); // the stream entry comes before the question
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.sim().control().requestCount(0, "reboot") == 1, 30000);
    // The device answers the reboot and drops its sessions a moment later; it is
    // still online until then. Back is a new login after the drop, then online.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture.sim().control().requestCount(0, "login") >= 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            Telvo_DeviceInfoRecord info = {};
            return Telvo_Client_GetDeviceInfo(m_device, &info) > 0 && info.onlineState > 0;
        }(),
        30000);
}

void StreamSettingsTest::staleAnswersChangeNothing()
{
    QVERIFY(load());
    const QStringList before = [this] {
        QStringList l;
        for (int i = 0; i < box("comboBoxBitRateMain")->count(); ++i)
            l << box("comboBoxBitRateMain")->itemText(i);
        return l;
    }();
    CClient* client = CClient::Instance();
    // Another device, then the right device on another record channel.
    emit client->deviceConfigGetEncodeBitRateValueByStream(m_device + 1000, 65, 0,
                                                           bitRates({1, 2, 3}, 2), 2);
    emit client->getQualifiedRatebyStream(m_device, 3, 0, bitRates({7, 8}, 7));
    emit client->deviceConfigUpdatedbyStream(m_device + 1000, 0, ConfigType::StreamSettings,
                                             QByteArray(10, '\0'), 10, -1);
    QCoreApplication::processEvents();
    QStringList after;
    for (int i = 0; i < box("comboBoxBitRateMain")->count(); ++i)
        after << box("comboBoxBitRateMain")->itemText(i);
    QCOMPARE(after, before);
    QVERIFY(child<QToolButton>(m_tab.get(), "toolButtonOk")->isEnabled());

    // Not loaded (a new channel choice is on its way): answers are ignored too.
    m_tab->clearLoaded();
    emit client->deviceConfigGetEncodeBitRateValueByStream(m_device, 65, 0, bitRates({5}, 5), 5);
    QCOMPARE(box("comboBoxBitRateMain")->count(), before.size());
}

void StreamSettingsTest::emptyBitRateListBlocksOk()
{
    QVERIFY(load());
    emit CClient::Instance()->deviceConfigGetEncodeBitRateValueByStream(m_device, 65, 0,
                                                                        bitRates({}, 0), 0);
    QCOMPARE(box("comboBoxBitRateMain")->count(), 0);
    child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    // A set would go out as OK is clicked and be logged by the device at once.
    QTest::qWait(300);
    QCOMPARE(m_fixture.sim().control().requestCount(0, "config-set"), 0);
    QCOMPARE(MainFrameFixture::toastText(),
             QStringLiteral("The device has not offered bit rates yet: nothing was stored!"));
}

void StreamSettingsTest::withoutRight9NothingIsFetched()
{
    CClient* client = CClient::Instance();
    const int allButStream = 0x3FFF & ~(1 << 9);
    QVERIFY(client->addUser(QStringLiteral("viewer"), QStringLiteral("v"), allButStream) > 0);
    QCOMPARE(client->userLogin(QStringLiteral("viewer"), QStringLiteral("v"), 0), int(TELVO_OK));
    m_tab->hide();
    m_tab->show();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("No Power -- StreamSetting"));
    m_tab->setChannel(0, true);
    // A fetch would go out as the channel is chosen and be logged by the device at once.
    QTest::qWait(300);
    QCOMPARE(m_fixture.sim().control().requestCount(0, "config-get"), 0);
    QVERIFY(!child<QToolButton>(m_tab.get(), "toolButtonOk")->isEnabled());
    // A late answer cannot enable OK.
    emit client->deviceConfigUpdatedbyStream(m_device, 0, ConfigType::StreamSettings,
                                             QByteArray(layout::kRecordSize, 0),
                                             layout::kRecordSize, 1);
    QCoreApplication::processEvents();
    QVERIFY(!child<QToolButton>(m_tab.get(), "toolButtonOk")->isEnabled());
    QVERIFY(!m_tab->isLoaded());
    QCOMPARE(client->userLogin(QStringLiteral("admin"), QString(), 0), int(TELVO_OK));
}

void StreamSettingsTest::deviceAnswersZero_data()
{
    QTest::addColumn<QString>("op"); // the request the device answers with 0 ("failed")
    QTest::newRow("fetch") << "config-get";
    QTest::newRow("store") << "config-set";
}

void StreamSettingsTest::deviceAnswersZero()
{
    QFETCH(QString, op);
    const bool store = op == QLatin1String("config-set");
    if (store)
        QVERIFY(load());
    devsim::ScriptedAnswer answer;
    answer.op = op;
    answer.type = 64;
    answer.hasResult = true;
    answer.result = 0;
    QVERIFY(m_fixture.sim().control().script(0, answer));
    const int before = logTexts(LogCode::StreamSettingChanged).size();
    if (store)
        child<QToolButton>(m_tab.get(), "toolButtonOk")->click();
    else
        m_tab->setChannel(0, true);
    QTRY_COMPARE_WITH_TIMEOUT(MainFrameFixture::toastText(), QStringLiteral("Failed"), 15000);
    if (store) {
        QTRY_COMPARE_WITH_TIMEOUT(logTexts(LogCode::StreamSettingChanged).size(), before + 1,
                                  15000);
    } else {
        QVERIFY(!m_tab->isLoaded());
        QVERIFY(!child<QToolButton>(m_tab.get(), "toolButtonOk")->isEnabled());
    }
}

QTEST_MAIN(StreamSettingsTest)
#include "tst_streamsettings.moc"
