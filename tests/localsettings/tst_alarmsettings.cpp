// The "Alarm Settings" tab against the real library: defaults for a channel with
// nothing stored, Apply and All Apply read back, the default sound path never stored,
// the IO alarm's mark cleared when its reaction is switched off, and a browsed sound
// file stored whole or refused.
#include "LocalSettingsTestSupport.h"
#include "MainFrameFixture.h"
#include "StoreRefusal.h"

#include "localsettings/CAlarmSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>

using telvo::LogCode;

namespace {

// Reads the record back through the library's own call and not through the tab, so a test compares
// what was stored with what was shown. The call's result is passed on only when `result` is given.
AlarmSettings stored(int channel, int* result = nullptr)
{
    AlarmSettings s;
    // Cleared as raw bytes, padding included: a field the call leaves alone reads as 0, and the
    // last test can compare two records byte by byte.
    std::memset(&s, 0, sizeof s);
    const int r = Telvo_Client_GetAlarmSettings(channel, &s);
    if (result)
        *result = r;
    return s;
}

QByteArray soundFileOf(const AlarmSettings& s, int kind)
{
    // strnlen stops at TELVO_PATH_MAX, so the length stays bounded even for a path stored without
    // its closing zero.
    const char* file = s.entries[kind].soundFile;
    return QByteArray(file, int(strnlen(file, TELVO_PATH_MAX)));
}

// Makes a sound file whose path under `base` is `bytes` bytes of UTF-8, with `cjk`
// CJK characters (three bytes each) in its folders' names; empty when it cannot. The
// file dialog takes only a file that exists.
QString makeSoundFile(const QString& base, int cjk, int bytes)
{
    QString folder = base;
    // Splits the characters into folders of at most 50, because file systems commonly limit one
    // name to 255 bytes and 50 characters take 150. With cjk = 86 this gives folders of 50 and 36.
    for (int left = cjk; left > 0; left -= 50)
        folder += QLatin1Char('/') + QString(qMin(left, 50), QChar(0x58F0));
    const QString suffix = QStringLiteral(".wav");
    // What is left for the file's name after the folders and one slash. With a base of 20 bytes
    // and cjk = 60 the folder takes 20 + 151 + 31 = 202 bytes, so 259 leaves 56: 52 letters and
    // ".wav".
    const int nameBytes = bytes - folder.toUtf8().size() - 1;
    // The name needs at least one letter before the suffix. mkpath stands last, so a length that
    // cannot be reached creates no folders.
    if (nameBytes <= suffix.size() || nameBytes > 255 || !QDir().mkpath(folder))
        return QString();
    const QString file =
        folder + QLatin1Char('/') + QString(nameBytes - suffix.size(), QLatin1Char('a')) + suffix;
    QFile sound(file);
    // Opening for writing is what creates the file; it stays empty, as only its path matters here.
    return sound.open(QIODevice::WriteOnly) ? file : QString();
}

} // namespace

// The tests share one tab and one store and run in the order declared, so each one builds on what
// the earlier ones stored. The defaults test needs channel 1 before All Apply has written to it,
// and the All Apply test expects the kind 2 alarm that the Apply test switched on.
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
    void browsedSoundFileIsStoredWholeOrRefused_data();
    void browsedSoundFileIsStoredWholeOrRefused();
    void withoutChannelsApplyLeavesTheLastShownChannel(); // last: it removes the devices

private:
    void selectKind(int kind);

    MainFrameFixture m_fixture{2, 4};
    // Built in initTestCase once the fixture has started. Declared after m_fixture, so it is
    // destroyed before it.
    std::unique_ptr<CAlarmSettings> m_tab;
};

void AlarmSettingsTest::initTestCase()
{
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    // The browse opens Qt's own file dialog, which a test can answer, on every platform.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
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

// Goes through the item data because kinds and rows differ: kind 4 is in row 3, since kind 3 is
// not offered. A kind that is not offered gives row -1, which deselects.
void AlarmSettingsTest::selectKind(int kind)
{
    auto* types = child<QComboBox>(m_tab.get(), "comboBoxAlarmType");
    types->setCurrentIndex(types->findData(kind));
}

void AlarmSettingsTest::nothingStoredShowsDefaults()
{
    // Starts at 0, so the -1 checked below can only come from the library: it is its answer for a
    // channel with nothing stored.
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
    // The record behind the tab holds an entry for every kind, also for those the box does not
    // offer, and each entry carries its own index as its kind.
    for (int i = 0; i < TELVO_ALARM_KINDS; ++i)
        QCOMPARE(m_tab->record().entries[i].kind, i);
}

void AlarmSettingsTest::applyStoresTheShownChannel()
{
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(0);
    selectKind(2);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(true);
    child<QCheckBox>(m_tab.get(), "checkBoxMaxWindow")->setChecked(true);
    // Leaving kind 2 before Apply is part of the test: its two ticks must survive in the tab's
    // record while another kind is shown, as the stored entry 2 is checked for them.
    selectKind(1);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(true);
    // Created after the boxes are set, so it counts just the signals that come from Apply.
    QSignalSpy tips(CClient::Instance(), &CClient::alarmTip);
    child<QPushButton>(m_tab.get(), "pushButtonApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Success!"));
    QCOMPARE(tips.count(), 0); // the IO alarm reacts: its mark stays
    const AlarmSettings s = stored(0);
    QCOMPARE(s.channel, 0);
    QCOMPARE(int(s.entries[2].enable), 1);
    QCOMPARE(int(s.entries[2].maximize), 1);
    QCOMPARE(QByteArray(s.entries[2].soundFile), QByteArray()); // the default is not stored
    QVERIFY(hasLogEntry(LogCode::AlarmSettingChanged,
                        logText(LogCode::AlarmSettingChanged, 1, {}, {}, 0)));
}

void AlarmSettingsTest::allApplyStoresTheShownEntriesForEveryChannel()
{
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(0);
    selectKind(1);
    // Channel 0 was stored with this alarm on by the Apply test, so this is a real change from on
    // to off.
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(false); // IO alarm off
    selectKind(4);
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmSound")->setChecked(false);
    QSignalSpy tips(CClient::Instance(), &CClient::alarmTip);
    child<QPushButton>(m_tab.get(), "pushButtonAllApply")->click();
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Save Success!"));
    // The IO alarm's mark goes on every channel's window.
    QCOMPARE(tips.count(), 2);
    for (int c = 0; c < 2; ++c) {
        // The signals are expected in channel order; argument 0 is the channel and argument 2 the
        // state of the mark, here off.
        QCOMPARE(tips.at(c).at(0).toInt(), c);
        QCOMPARE(tips.at(c).at(2).toBool(), false);
        const AlarmSettings s = stored(c);
        QCOMPARE(s.channel, c);
        QCOMPARE(int(s.entries[1].enable), 0);
        // Nobody ticked this for channel 1: it comes from channel 0's entries, set in the Apply
        // test, and shows that All Apply copies the whole shown record and not just the kind in
        // view.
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
    // The box is set to the opposite of what is stored, whatever that is, so a write that slipped
    // through would show. With 1 stored the box is cleared, and the store must still say 1.
    const bool enabled = stored(0).entries[2].enable != 0;
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->setChecked(!enabled);
    // Earlier tests leave their message behind; without this an old one could be taken for the
    // answer to this click.
    MainFrameFixture::clearToast();
    {
        // Lives for the click alone; the record is read back after its scope has ended.
        StoreRefusal refusal(QStringLiteral("TelvoLocal.db"), QStringLiteral("alarm_settings"));
        QVERIFY2(refusal.isActive(), qPrintable(refusal.errorString()));
        child<QPushButton>(m_tab.get(), button.toLatin1().constData())->click();
    }
    QCOMPARE(MainFrameFixture::toastText(), QStringLiteral("Failed"));
    QCOMPARE(int(stored(0).entries[2].enable), int(enabled));
}

void AlarmSettingsTest::browsedSoundFileIsStoredWholeOrRefused_data()
{
    QTest::addColumn<int>("cjk");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("fits");
    // The limit counts UTF-8 bytes and the closing zero: 259 + 1 just fills the 260. Its 60 CJK
    // characters take 180 of those bytes.
    QTest::newRow("259 bytes: stored whole") << 60 << TELVO_PATH_MAX - 1 << true;
    QTest::newRow("260 bytes: no room for the zero") << 60 << int(TELVO_PATH_MAX) << false;
    // 300 bytes, but only 300 - 2 * 86 = 128 characters: a check that counted characters would let
    // this path through.
    QTest::newRow("86 CJK characters in the folders") << 86 << TELVO_PATH_MAX + 40 << false;
}

void AlarmSettingsTest::browsedSoundFileIsStoredWholeOrRefused()
{
    QFETCH(int, cjk);
    QFETCH(int, bytes);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = makeSoundFile(dir.path(), cjk, bytes);
    // Empty when the temporary folder's own path is too long. In the 300 byte row the folders take
    // 260 bytes beyond it, so it may have at most 34 bytes for a name of five to fit.
    QVERIFY2(!file.isEmpty(), qPrintable(dir.path()));
    QCOMPARE(file.toUtf8().size(), bytes);

    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(0);
    selectKind(0);
    auto* shown = child<QLineEdit>(m_tab.get(), "lineEditSoundFile");
    // Both are kept for the refused rows, where neither the field nor the store may change.
    const QString shownBefore = shown->text();
    const QByteArray storedBefore = soundFileOf(stored(0), 0);
    MainFrameFixture::clearToast();

    // The user picks the file in the dialog; a dialog that does not take it is cancelled.
    bool picked = false;
    QStringList boxes;
    // The click on Browse does not return until the dialog closes, so the answer has to come from
    // a timer that runs in the dialog's own event loop. It must be started before the click.
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // A message box is noted and closed here; the list is checked to be empty afterwards, so
        // the dialog must take the file without a question or complaint.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Still open after a first answer: the dialog did not take the file, and cancelling
            // lets the click return.
            if (picked) {
                dialog->reject();
                return;
            }
            picked = true;
            dialog->selectFile(file);
            // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
            // still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept(); // as Open does
        }
    });
    user.start(10);
    child<QToolButton>(m_tab.get(), "toolButtonBrowse")->click();
    user.stop();
    QVERIFY(picked);
    QCOMPARE(boxes, QStringList());

    const QString expected = fits ? file : shownBefore;
    QCOMPARE(MainFrameFixture::toastText(),
             fits ? QString() : QStringLiteral("The path is too long!"));
    QCOMPARE(shown->text(), expected);
    // Looked at before Apply: the record in the tab must already hold the whole path or the old
    // one, never a shortened one.
    QCOMPARE(soundFileOf(m_tab->record(), 0), fits ? file.toUtf8() : storedBefore);
    // Pressed in the refused rows too, to show that a later Apply does not bring the refused path
    // into the store.
    child<QPushButton>(m_tab.get(), "pushButtonApply")->click();
    QCOMPARE(soundFileOf(stored(0), 0), fits ? file.toUtf8() : storedBefore);
    // Opened again, the tab shows what was stored.
    m_tab->hide();
    m_tab->show();
    QCOMPARE(shown->text(), expected);
}

void AlarmSettingsTest::withoutChannelsApplyLeavesTheLastShownChannel()
{
    // The second channel is shown, as it is stored.
    child<QListWidget>(m_tab.get(), "listWidget")->setCurrentRow(1);
    const AlarmSettings before = stored(1);
    selectKind(2);
    // Makes the tab differ from the store. Without this change, an Apply that wrongly wrote to
    // channel 1 would store the same bytes and go unnoticed.
    child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")
        ->setChecked(!child<QCheckBox>(m_tab.get(), "checkBoxAlarmEnable")->isChecked());

    // Every device leaves the client; shown again, the tab lists no channel.
    QList<QByteArray> keys;
    for (int i = 0; i < 2; ++i) {
        keys << m_fixture.sim().deviceKey(i).toUtf8();
        QCOMPARE(Telvo_Client_RemoveDeviceByID(keys.last().constData(), i), int(TELVO_OK));
    }
    // A guard, because a failing QCOMPARE returns from the function at once; the devices are added
    // again on that way out too.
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
