// The "Alarm Settings" tab against the real library: defaults for a channel with
// nothing stored, Apply and All Apply read back, the default sound path never stored,
// and the IO alarm's mark cleared when its reaction is switched off.
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"
#include "StoreRefusal.h"

#include "localsettings/CAlarmSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

constexpr int kLogAlarmSetting = 104;

AlarmSettings stored(int channel, int* result = nullptr)
{
    AlarmSettings s;
    std::memset(&s, 0, sizeof s);
    const int r = Telvo_Client_GetAlarmSettings(channel, &s);
    if (result)
        *result = r;
    return s;
}

} // namespace

class AlarmSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingStoredShowsDefaults();
    void applyStoresTheShownChannel();
    void allApplyStoresTheShownEntriesForEveryChannel();
    void refusedStoreIsNoSuccess_data();
    void refusedStoreIsNoSuccess();
    void withoutChannelsApplyLeavesTheLastShownChannel(); // last: it removes the devices

private:
    void selectKind(int kind);

    MainFrameFixture m_fixture{2, 4};
    std::unique_ptr<CAlarmSettings> m_tab;
};

void AlarmSettingsTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_tab = std::make_unique<CAlarmSettings>();
    m_tab->show();
    QCOMPARE(child<QListWidget>(m_tab.get(), "listWidget")->count(), 2);
    auto* types = child<QComboBox>(m_tab.get(), "comboBoxAlarmType");
    QStringList texts;
    QList<int> kinds;
    for (int i = 0; i < types->count(); ++i) {
        texts << types->itemText(i);
        kinds << types->itemData(i).toInt();
    }
    // The tab's own names: kind 1 is the "IO Alarm" here; 3 and 6 are not offered.
    QCOMPARE(texts,
             (QStringList{"Video Loss", "IO Alarm", "Motion Detect", "Video Blind", "Disk Full"}));
    QCOMPARE(kinds, (QList<int>{0, 1, 2, 4, 5}));
}

void AlarmSettingsTest::selectKind(int kind)
{
    auto* types = child<QComboBox>(m_tab.get(), "comboBoxAlarmType");
    types->setCurrentIndex(types->findData(kind));
}

void AlarmSettingsTest::nothingStoredShowsDefaults()
{
    int result = 0;
    stored(1, &result);
    QCOMPARE(result, -1);
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(1);
    selectKind(2);
    QVERIFY(!child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->isChecked());
    QVERIFY(child<QCheckBox>(m_tab.get(), "checkBoxAlarmSound")->isChecked());
    QCOMPARE(child<QLineEdit>(m_tab.get(), "lineEditSoundFile")->text(),
             CAlarmSettings::defaultSoundPath(2));
    QVERIFY(CAlarmSettings::defaultSoundPath(2).endsWith(QStringLiteral("/motion.wav")));
    for (int i = 0; i < TELVO_ALARM_KINDS; ++i)
        QCOMPARE(m_tab->record().entries[i].kind, i);
}

void AlarmSettingsTest::applyStoresTheShownChannel()
{
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(0);
    selectKind(2);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(true);
    child<QCheckBox>(m_tab.get(), "checkBoxMaxWindow")->setChecked(true);
    selectKind(1);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(true);
    QSignalSpy tips(CClient::Instance(), &CClient::alarmTip);
    child<QPushButton>(m_tab.get(), "pushButtonApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Success!"));
    QCOMPARE(tips.count(), 0); // the IO alarm reacts: its mark stays
    const AlarmSettings s = stored(0);
    QCOMPARE(s.channel, 0);
    QCOMPARE(int(s.entries[2].enable), 1);
    QCOMPARE(int(s.entries[2].maximize), 1);
    QCOMPARE(QByteArray(s.entries[2].soundFile), QByteArray()); // the default is not stored
    QVERIFY(hasLogEntry(kLogAlarmSetting, logText(kLogAlarmSetting, 1, {}, {}, 0)));
}

void AlarmSettingsTest::allApplyStoresTheShownEntriesForEveryChannel()
{
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(0);
    selectKind(1);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(false); // IO alarm off
    selectKind(4);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmSound")->setChecked(false);
    QSignalSpy tips(CClient::Instance(), &CClient::alarmTip);
    child<QPushButton>(m_tab.get(), "pushButtonAllApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Success!"));
    // The IO alarm's mark goes on every channel's window.
    QCOMPARE(tips.count(), 2);
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(tips.at(c).at(0).toInt(), c);
        QCOMPARE(tips.at(c).at(2).toBool(), false);
        const AlarmSettings s = stored(c);
        QCOMPARE(s.channel, c);
        QCOMPARE(int(s.entries[1].enable), 0);
        QCOMPARE(int(s.entries[2].enable), 1);
        QCOMPARE(int(s.entries[4].playSound), 0);
        QCOMPARE(int(s.entries[3].playSound), 1); // kinds not listed go as they were
    }
}

void AlarmSettingsTest::refusedStoreIsNoSuccess_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Apply (result 0)") << "pushButtonApply";
    QTest::newRow("All Apply (result 0)") << "pushButtonAllApply";
}

void AlarmSettingsTest::refusedStoreIsNoSuccess()
{
    QFETCH(QString, button);
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(0);
    selectKind(2);
    const bool enabled = stored(0).entries[2].enable != 0;
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(!enabled);
    MainFrameFixture::clearToast();
    {
        StoreRefusal refusal(QStringLiteral("TelvoLocal.db"), QStringLiteral("alarm_settings"));
        QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
        child<QPushButton>(m_tab.get(), button.toLatin1().constData())->click();
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Failed"));
    QCOMPARE(int(stored(0).entries[2].enable), int(enabled));
}

void AlarmSettingsTest::withoutChannelsApplyLeavesTheLastShownChannel()
{
    // The second channel is shown, as it is stored.
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(1);
    const AlarmSettings before = stored(1);
    selectKind(2);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")
        ->setChecked(!child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->isChecked());

    // Every device leaves the client; shown again, the tab lists no channel.
    QList<QByteArray> keys;
    for (int i = 0; i < 2; ++i) {
        keys << m_fixture.sim().deviceKey(i).toUtf8();
        QCOMPARE(Telvo_Client_RemoveDeviceByID(keys.last().constData(), i), int(TELVO_OK));
    }
    const auto restore = qScopeGuard([&] {
        for (const QByteArray& key : keys)
            Telvo_Client_AddDeviceByID(key.constData(), "admin", "", 0, "", 0);
    });
    m_tab->hide();
    m_tab->show();
    QCOMPARE(child<QListWidget>(m_tab.get(), "listWidget")->count(), 0);
    child<QPushButton>(m_tab.get(), "pushButtonApply")->click();
    const AlarmSettings after = stored(1);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&after), sizeof after),
             QByteArray(reinterpret_cast<const char*>(&before), sizeof before));
}

QTEST_MAIN(AlarmSettingsTest)
#include "tst_alarmsettings.moc"
