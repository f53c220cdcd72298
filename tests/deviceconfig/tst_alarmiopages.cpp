// The alarm input, alarm output and exception handling pages over their own
// records, filled and saved through the page (as the window's answer would);
// every byte no row names carries a pattern so that a stray write shows.
#include "ByteDifferences.h"
#include "PageControls.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/alarm/CAlarmPeriod.h"
#include "deviceconfig/alarmio/CAlarmInputConfig.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QtGlobal>

#include <cstring>
#include <functional>
#include <memory>

using namespace kova::layout;
using kova::wire::ConfigType;
using kova::wire::RecordView;

namespace {

// Byte i is (i * 29 + 7) mod 256: 7, 36, 65 and so on. As 29 is odd, all 256 values occur before
// the pattern repeats, and neighbouring bytes differ, so a shifted write shows as well as a
// cleared one. One byte in 256 is zero, the first at offset 141.
QByteArray patterned(int size)
{
    QByteArray r(size, '\0');
    for (int i = 0; i < size; ++i)
        r[i] = char((i * 29 + 7) & 0xff);
    return r;
}

// The record arrives for the current device and channel, as the window delivers it.
void deliver(CConfigPageBase& page, const QByteArray& record)
{
    // Copies the record's own length, so the record must not be longer than the page's buffer. The
    // caller sets currentDevice() first, since the device and channel named in the call below are
    // read from it at this moment.
    std::memcpy(page.buffer(), record.constData(), size_t(record.size()));
    page.onUpdateConfig(page.configType(), currentDevice().deviceId, currentDevice().channel);
}

// Saves into the page's buffer (the binding's write, without the window) and returns it.
QByteArray saved(CConfigPageBase& page)
{
    // An empty string means the save went through. A refusal is only logged and the buffer is
    // returned as it stands, so the caller's byte comparison decides the test.
    const QString failure = page.binding().save(page.buffer(), page.recordSize());
    if (!failure.isEmpty())
        qWarning("save refused: %s", qPrintable(failure));
    // A deep copy: later saves into the same page buffer leave it unchanged. The buffer itself
    // keeps what was saved, so a second call in one test starts from the result of the first.
    return QByteArray(page.buffer(), page.recordSize());
}

// Writes just as many modes and status values as the lists hold. Slots beyond them keep the
// pattern, whatever the count says, which lets a test see both a write past the listed outputs and
// how an arbitrary stored value is displayed.
QByteArray outputRecord(int count, const QList<int>& modes, const QList<int>& status)
{
    QByteArray r = patterned(AlarmOutput::size);
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(AlarmOutput::outputCount, count);
    for (int i = 0; i < modes.size(); ++i)
        v.setInteger(AlarmOutput::mode(i), modes[i]);
    for (int i = 0; i < status.size(); ++i)
        v.setInteger(AlarmOutput::status(i), status[i]);
    return r;
}

// Per output column 1..8: "-" hidden, "." no mode, "A"/"M"/"C" the mode checked.
QString outputColumns(QWidget& page)
{
    QString out;
    for (int c = 1; c <= 8; ++c) {
        // The mark stays "." when none of the three buttons is checked. Button r + 1 stands for
        // stored mode r, so a checked radioButton3_2 gives "M" for column 3.
        QChar mark = '.';
        for (int r = 0; r < 3; ++r) {
            auto* b = child<QAbstractButton>(page, QString("radioButton%1_%2").arg(c).arg(r + 1));
            if (b->isChecked())
                mark = QLatin1String("AMC").at(r);
        }
        // The label speaks for its whole column, and the first one has no number in its name.
        // isHidden() reports a widget hidden on its own account, while isVisible() would also be
        // false whenever the page itself is not on screen.
        const bool shown =
            !child<QLabel>(page, c == 1 ? QString("label") : QString("label_%1").arg(c))
                 ->isHidden();
        out += shown ? mark : QChar('-');
    }
    return out;
}

// Per status box 1..8: "-" hidden, "x" checked, "o" unchecked.
QString statusBoxes(QWidget& page)
{
    QString out;
    for (int c = 1; c <= 8; ++c) {
        auto* box = child<QCheckBox>(page, QString("checkBox%1").arg(c));
        // Hidden wins over checked, so a box that is checked but not shown still reads "-".
        out += box->isHidden() ? '-' : box->isChecked() ? 'x' : 'o';
    }
    return out;
}

// A type-42 record: pattern everywhere, then the header bytes listed set to 1
// and the others 0, and a lower limit of 15.
QByteArray exceptionRecord(const QList<int>& headerBytes)
{
    QByteArray r = patterned(Exception::size);
    // The header is written over the pattern because its bytes decide which events and rows are
    // offered; left patterned, nearly all of them would be non-zero. The event blocks behind it
    // stay patterned.
    for (int i = 0; i < Exception::headerSize; ++i)
        r[i] = char(headerBytes.contains(i) ? 1 : 0);
    RecordView(r.data(), size_t(r.size())).setInteger(Exception::lowerLimit, 15);
    return r;
}

// A type-46 record: pattern everywhere, a header with every row offered and
// the counts given, every entry with delays in range, enabled, and an empty
// week schedule.
QByteArray inputRecord(int localInputs, int ipChannels, int localChannels)
{
    QByteArray r = patterned(AlarmInput::size);
    // The header is cleared before its fields are set, so the ones not named below are 0 and not
    // pattern values.
    std::fill(r.begin(), r.begin() + AlarmInput::headerSize, '\0');
    RecordView v(r.data(), size_t(r.size()));
    for (const auto f :
         {AlarmInput::phoneReport, AlarmInput::sourceSelector, AlarmInput::ftp,
          AlarmInput::writeLog, AlarmInput::ptz, AlarmInput::record, AlarmInput::snapshot})
        v.setInteger(f, 1);
    v.setInteger(AlarmInput::localAlarmInputCount, localInputs);
    v.setInteger(AlarmInput::ipChannelCount, ipChannels);
    v.setInteger(AlarmInput::localChannelCount, localChannels);
    v.setInteger(AlarmInput::alarmOutputCount, 2);
    // The upper bound is included on purpose: the local entry follows the last IPC entry. With 32
    // entries of 1560 bytes from offset 28, n = 32 gives 28 + 32 * 1560 = 49948, the local entry's
    // offset, so it is prepared like the others.
    for (int n = 0; n <= AlarmInput::ipEntries; ++n) {
        const int at = AlarmInput::ipEntry(n);
        v.setInteger(at + AlarmInput::enable, 1);
        v.setInteger(at + AlarmInput::linkage + Linkage::recordDelay, 10);
        v.setInteger(at + AlarmInput::linkage + Linkage::alarmOutDelay, 10);
        // Offsets nest: the entry's start, then the linkage block within the entry, then the
        // schedule within the linkage block. Clearing it gives the tests that set a schedule a
        // known empty start, so the bytes they change come from the dialog.
        const int schedule = at + AlarmInput::linkage + Linkage::schedule.offset;
        std::fill(r.begin() + schedule, r.begin() + schedule + WeekSchedule::size, '\0');
    }
    return r;
}

} // namespace

// The tests share one course: build a page, deliver a record into its buffer, work its widgets,
// save into that same buffer and compare the result with the record byte by byte. Pages are not
// shared, but currentDevice() is global: it must be set before the record is delivered, and a test
// that changes it puts the starting values back at its end, since the next test relies on device 7
// and channel 0.
class TstAlarmIoPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void outputFill_data();
    void outputFill();
    void outputAllClosedWritesModesAndClearsStatus();
    void outputSecondDeviceWithMoreOutputsShowsThem();
    void inputSources_data();
    void inputSources();
    void inputSecondDeviceWithoutLocalInputs();
    void inputScheduleGoesToTheEntryItWasOpenedFor();
    void inputScheduleSetAsideIsShownOnReturn_data();
    void inputScheduleSetAsideIsShownOnReturn();
    void inputMobileAndMultiMediaLoadedNeverShownNeverSaved();
    void masterSwitch_data();
    void masterSwitch();
    void exceptionEvents_data();
    void exceptionEvents();
    void exceptionSaveTouchesOnlyTheEventShown_data();
    void exceptionSaveTouchesOnlyTheEventShown();
    void exceptionNetworkAbortRecordChannels();
    void exceptionMaskKeptWhenTheRowIsNotOffered();
    void exceptionLowerLimitTakesDigitsOnly();
    void exceptionStoredLowerLimitAbove99GoesBack_data();
    void exceptionStoredLowerLimitAbove99GoesBack();
    void exceptionHiddenScreenTipGoesBackAsLoaded();
};

void TstAlarmIoPages::initTestCase()
{
    // Done once, ahead of the tests that build pages by their config type.
    registerAllConfigPages();
    // The starting values the other tests count on; those that move to another device or channel
    // return to 7 and 0.
    currentDevice().deviceId = 7;
    currentDevice().channel = 0;
    currentDevice().deviceKind = 2;
}

void TstAlarmIoPages::outputFill_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("loaded");
    const QList<int> four{0, 1, 2, 0};
    // Counts outside 1 to 8, here 0 and further down 9, must leave the page waiting. For these
    // rows just the disabled state is checked, and the expected columns and status are not
    // compared.
    QTest::newRow("0 outputs: waiting, nothing filled") << 0 << four << "........"
                                                        << "oooooooo" << false;
    QTest::newRow("1 output") << 1 << QList<int>{2} << "C-------"
                              << "o-------" << true;
    QTest::newRow("4 outputs, modes 0 1 2 0") << 4 << four << "AMCA----"
                                              << "oxoo----" << true;
    // Mode 3 has no button, so column 2 must lose the Manual left by the record before and read
    // ".", which is different from the "-" of a column that is not shown.
    QTest::newRow("4 outputs, mode 3 clears its column")
        << 4 << QList<int>{0, 3, 2, 0} << "A.CA----"
        << "oxoo----" << true;
    // The record sets the status of the first four outputs only (0, 1, 0, 0). The last four keep
    // pattern values, which are not 0 and so appear as checked: "oxoo" followed by "xxxx".
    QTest::newRow("8 outputs") << 8 << QList<int>{1, 1, 1, 1, 2, 2, 2, 0} << "MMMMCCCA"
                               << "oxooxxxx" << true;
    QTest::newRow("9 outputs: waiting, nothing filled") << 9 << four << "........"
                                                        << "oooooooo" << false;
}

void TstAlarmIoPages::outputFill()
{
    QFETCH(int, count);
    QFETCH(QList<int>, modes);
    QFETCH(QString, columns);
    QFETCH(QString, status);
    QFETCH(bool, loaded);
    auto page = makePage(ConfigType::AlarmOutput);
    QVERIFY(page);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    page->setDisabled(true); // as a shown page waits for its record
    // Every column first showed Manual (a previous device), then this record arrives.
    deliver(*page, outputRecord(8, {1, 1, 1, 1, 1, 1, 1, 1}, {}));
    // The first delivery may have enabled the page. Disabling it again makes the check below tell
    // whether this second record was accepted.
    page->setDisabled(true);
    const QByteArray record = outputRecord(count, modes, {0, 1, 0, 0});
    deliver(*page, record);
    QCOMPARE(page->isEnabled(), loaded);
    if (!loaded)
        return; // the form still shows the previous record: not asserted further
    QCOMPARE(outputColumns(*page), columns);
    QCOMPARE(statusBoxes(*page), status);
    // Untouched: every byte goes back as received (a column without mode included).
    QCOMPARE(byteDifferences(record, saved(*page)), QStringList());
}

void TstAlarmIoPages::outputAllClosedWritesModesAndClearsStatus()
{
    auto page = makePage(ConfigType::AlarmOutput);
    const QByteArray record = outputRecord(4, {0, 1, 2, 0}, {0, 1, 0, 0});
    deliver(*page, record);
    // Column 0 acts on all listed outputs, and its third button is the closed mode, stored as 2.
    // Outputs 5 to 8 are not listed and keep their pattern, so a write beyond the count of 4 would
    // appear in the comparison below.
    child<QAbstractButton>(*page, "radioButton0_3")->click();
    QCOMPARE(outputColumns(*page), QString("CCCC----"));
    QByteArray expected = record;
    RecordView v(expected.data(), size_t(expected.size()));
    for (int i = 0; i < 4; ++i) {
        v.setInteger(AlarmOutput::mode(i), 2);
        // Closing clears the status too: output 2 arrives with status 1 and must be saved with 0.
        v.setInteger(AlarmOutput::status(i), 0);
    }
    QCOMPARE(byteDifferences(expected, saved(*page)), QStringList());
    // "All" Auto afterwards reaches the listed outputs only.
    child<QAbstractButton>(*page, "radioButton0_1")->click();
    QCOMPARE(outputColumns(*page), QString("AAAA----"));
}

void TstAlarmIoPages::outputSecondDeviceWithMoreOutputsShowsThem()
{
    auto page = makePage(ConfigType::AlarmOutput);
    deliver(*page, outputRecord(2, {1, 1}, {}));
    QCOMPARE(outputColumns(*page), QString("MM------"));
    // Changed before the delivery, so that the second record arrives as that of another device.
    // Columns 3 to 6, hidden for the first device, have to come back.
    currentDevice().deviceId = 8;
    deliver(*page, outputRecord(6, {0, 0, 2, 2, 1, 3}, {0, 0, 0, 0, 0, 1}));
    // Restored ahead of the comparisons, because a failing QCOMPARE returns at once and would
    // leave device 8 to the tests that follow.
    currentDevice().deviceId = 7;
    QCOMPARE(outputColumns(*page), QString("AACCM.--"));
    QCOMPARE(statusBoxes(*page), QString("ooooox--"));
}

void TstAlarmIoPages::inputSources_data()
{
    // The record's counts and the bound channel -> the sources offered; the
    // source chosen; the entry an edit of Enable and contact type lands in.
    QTest::addColumn<QList<int>>("counts"); // local inputs, IP channels, local channels, channel
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("choose");
    // The IPC entry index is the bound channel minus the local channel count, and the entry starts
    // at 28 + index * 1560. Channel 5 with 4 local channels is index 1, at offset 1588. The local
    // entry is at 49948 whatever the channel is.
    QTest::addColumn<int>("entry"); // -1: nothing written
    const QStringList local{"Local Alarm"};
    const QStringList both{"Local Alarm", "IPC Alarm"};
    const QStringList ipc{"IPC Alarm"};
    QTest::newRow("local inputs, local channel") << QList<int>{4, 0, 4, 0} << local << 0 << 49948;
    // Both sources are on offer here, and the same record is used again in the next row with the
    // other one chosen. The two rows together show that an edit follows the chosen source and not
    // the channel alone.
    QTest::newRow("both, channel 5 of 4 + 8: local")
        << QList<int>{4, 8, 4, 5} << both << 0 << 49948;
    QTest::newRow("both, channel 5 of 4 + 8: IPC entry 1")
        << QList<int>{4, 8, 4, 5} << both << 1 << 28 + 1560;
    QTest::newRow("no local inputs, channel 4 of 4 + 8: IPC entry 0")
        << QList<int>{0, 8, 4, 4} << ipc << 0 << 28;
    // Channel 2 lies below the 4 local channels, so it has no IPC entry, and without local inputs
    // nothing is left to offer.
    QTest::newRow("no local inputs, local channel 2: no source")
        << QList<int>{0, 8, 4, 2} << QStringList{} << -1 << -1;
    QTest::newRow("IP-only device, channel 0") << QList<int>{0, 4, 0, 0} << ipc << 0 << 28;
    // The record has room for 32 IPC entries, so index 31 is the last, at 28 + 31 * 1560 = 48388.
    // In the next row the device counts 40 IP channels, but index 32 would already fall on the
    // local entry and must not be offered as an IPC source.
    QTest::newRow("index 31: last IPC entry")
        << QList<int>{0, 32, 0, 31} << ipc << 0 << 28 + 31 * 1560;
    QTest::newRow("index 32: past the IPC entries, no source")
        << QList<int>{0, 40, 0, 32} << QStringList{} << -1 << -1;
    QTest::newRow("index 40 with local inputs: local only")
        << QList<int>{4, 8, 4, 44} << local << 0 << 49948;
    // Subtracting -3 from channel 2 would give index 5, which is within the 8 IP channels; the
    // negative count must nevertheless offer no IPC entry.
    QTest::newRow("negative local-channel count: local only")
        << QList<int>{4, 8, -3, 2} << local << 0 << 49948;
}

void TstAlarmIoPages::inputSources()
{
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, offered);
    QFETCH(int, choose);
    QFETCH(int, entry);
    // Set before the page is built and filled, as the bound channel decides which IPC entry
    // belongs to the page.
    currentDevice().channel = counts[3];
    auto page = makePage(ConfigType::AlarmInput);
    QVERIFY(page);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    // A previous record left its values in the form.
    deliver(*page, inputRecord(4, 0, 4));
    // A leftover that no record contains: in the rows without a source the field must be empty
    // afterwards, which proves that the form was cleared and not merely greyed.
    child<QLineEdit>(*page, "lineEditInterval")->setText("77");
    // Puts the page back into the waiting state, so that the enabled state checked below is the
    // work of the second record.
    page->setDisabled(true);
    const QByteArray record = inputRecord(counts[0], counts[1], counts[2]);
    deliver(*page, record);
    auto* source = child<QComboBox>(*page, "comboBoxAlarmType");
    QCOMPARE(itemTexts(source), offered);
    // Loaded either way: no loading overlay left over the page.
    QVERIFY(page->isEnabled());
    QVERIFY(page->overlay()->isHidden());
    if (entry >= 0) {
        QVERIFY(child<QCheckBox>(*page, "checkBoxEnable")->isEnabled());
        source->setCurrentIndex(choose);
        // The record has Enable at 1 in each entry, so unchecking it is a real change, expected as
        // "offset:1>0" at the entry's first byte.
        child<QCheckBox>(*page, "checkBoxEnable")->setChecked(false);
        child<QComboBox>(*page, "comboBoxType")->setCurrentIndex(1);
    } else {
        // An empty form, greyed: there is nothing to edit.
        QCOMPARE(child<QLineEdit>(*page, "lineEditInterval")->text(), QString());
        for (const char* name :
             {"checkBoxEnable", "lineEditInterval", "comboBoxType", "comboBoxRecordChannel"})
            QVERIFY2(!child<QWidget>(*page, name)->isEnabled(), name);
    }
    QStringList expected;
    if (entry >= 0) {
        expected << QString("%1:1>0").arg(entry);
        // Every save sets the PTZ switch of the entry written.
        const int ptzEnable = entry + AlarmInput::linkage + Linkage::ptzEnable.offset;
        // The old value is read from the record since it is a pattern byte, and the save is
        // expected to turn it into 1 without any edit of PTZ.
        expected << QString("%1:%2>1").arg(ptzEnable).arg(quint8(record[ptzEnable]));
        // The contact type (a pattern, no item shown) is written on the local entry only.
        if (entry == AlarmInput::localEntry)
            for (int i = 0; i < 4; ++i)
                if (quint8(record[entry + 4 + i]) != (i == 0 ? 1 : 0))
                    expected << QString("%1:%2>%3")
                                    .arg(entry + 4 + i)
                                    .arg(quint8(record[entry + 4 + i]))
                                    .arg(i == 0 ? 1 : 0);
    }
    QStringList changed = byteDifferences(record, saved(*page));
    // Both lists are sorted as text, so the order in which differences were gathered does not
    // matter, nor that text order is not numeric order.
    changed.sort();
    expected.sort();
    QCOMPARE(changed, expected);
    if (entry < 0) {
        // The next record that offers a source makes the form editable again.
        deliver(*page, inputRecord(4, 0, 4));
        for (const char* name : {"checkBoxEnable", "lineEditInterval", "comboBoxType"})
            QVERIFY2(child<QWidget>(*page, name)->isEnabled(), name);
        // The on/off lists have their two items again.
        for (const char* name : {"comboBoxShowMessage", "comboBoxSendEmail", "comboBoxWriteLog",
                                 "comboBoxPhoneReport", "comboBoxFTP", "comboBoxBuzzer"})
            QVERIFY2(child<QComboBox>(*page, name)->count() == 2, name);
    }
    currentDevice().channel = 0;
}

void TstAlarmIoPages::inputSecondDeviceWithoutLocalInputs()
{
    auto page = makePage(ConfigType::AlarmInput);
    // With 4 local channels this is IPC index 1, used for both devices, so only the missing local
    // inputs make the second record differ.
    currentDevice().channel = 5;
    deliver(*page, inputRecord(4, 8, 4));
    QCOMPARE(child<QComboBox>(*page, "comboBoxAlarmType")->currentText(), QString("Local Alarm"));
    currentDevice().deviceId = 9;
    const QByteArray record = inputRecord(0, 8, 4);
    deliver(*page, record);
    QCOMPARE(itemTexts(child<QComboBox>(*page, "comboBoxAlarmType")), QStringList{"IPC Alarm"});
    // No source is chosen by hand: with "Local Alarm" gone, "IPC Alarm" must already be the
    // current one, and the edit must reach its entry and not the local entry shown before.
    child<QCheckBox>(*page, "checkBoxEnable")->setChecked(false);
    const QStringList changed = byteDifferences(record, saved(*page));
    QCOMPARE(changed.size(), 2); // enable and the PTZ switch of IPC entry 1
    QCOMPARE(changed.first(), QString("%1:1>0").arg(28 + 1560));
    currentDevice().deviceId = 7;
    currentDevice().channel = 0;
}

void TstAlarmIoPages::inputScheduleGoesToTheEntryItWasOpenedFor()
{
    auto page = makePage(ConfigType::AlarmInput);
    auto* input = qobject_cast<CAlarmInputConfig*>(page.get());
    QVERIFY(input);
    currentDevice().channel = 5;
    const QByteArray record = inputRecord(4, 8, 4);
    deliver(*page, record);
    // The dialog is opened while "Local Alarm" is the source, and the source is changed while it
    // is still open. OK must then write to the entry the dialog was opened for, not to the one now
    // shown.
    child<QAbstractButton>(*page, "toolButtoPeriodSetting")->click();
    CAlarmPeriod* dialog = input->periodDialog();
    QVERIFY(dialog->isVisible());
    child<QComboBox>(*page, "comboBoxAlarmType")->setCurrentIndex(1); // "IPC Alarm"
    for (auto [name, text] : {std::pair{"lineEditBeginHour1", "8"}, {"lineEditEndHour1", "17"}})
        child<QLineEdit>(*dialog, name)->setText(text);
    child<QCheckBox>(*dialog, "checkBoxTime1")->setChecked(true);
    child<QAbstractButton>(*dialog, "toolButtonOK")->click();
    const QByteArray after = saved(*page);
    const int schedule = AlarmInput::localEntry + AlarmInput::linkage + Linkage::schedule.offset;
    // Offsets are gathered in rising order, so the first and last bound all the rest: if both lie
    // within the local entry's schedule, nothing outside it was written. The list must be
    // non-empty before either is read.
    QList<int> changed;
    for (int i = 0; i < record.size(); ++i)
        if (record[i] != after[i])
            changed << i;
    QVERIFY(!changed.isEmpty());
    QVERIFY2(changed.first() >= schedule && changed.last() < schedule + WeekSchedule::size,
             qPrintable(byteDifferences(record, after).join(' ')));
    currentDevice().channel = 0;
}

void TstAlarmIoPages::inputScheduleSetAsideIsShownOnReturn_data()
{
    QTest::addColumn<bool>("saveBeforeReturn");
    // The two rows differ in whether a save happens while the other source is still shown. The
    // schedule set aside has to survive both ways.
    QTest::newRow("back to the source, then Apply") << false;
    QTest::newRow("Apply, then back to the source") << true;
}

// A schedule set for "Local Alarm" while "IPC Alarm" was shown is the one the form
// shows, saves and edits further once "Local Alarm" is shown again.
void TstAlarmIoPages::inputScheduleSetAsideIsShownOnReturn()
{
    QFETCH(bool, saveBeforeReturn);
    auto page = makePage(ConfigType::AlarmInput);
    auto* input = qobject_cast<CAlarmInputConfig*>(page.get());
    QVERIFY(input);
    currentDevice().channel = 5;
    // Restores the channel on each way out, including the early return of a failed check.
    const auto channelBack = qScopeGuard([] { currentDevice().channel = 0; });
    deliver(*page, inputRecord(4, 8, 4));
    auto* source = child<QComboBox>(*page, "comboBoxAlarmType");
    auto* setting = child<QAbstractButton>(*page, "toolButtoPeriodSetting");
    CAlarmPeriod* dialog = input->periodDialog();
    // Fills section n and confirms with OK, so every call hands the whole period to the page. The
    // dialog must have been opened before, because its opening decides which source receives the
    // period.
    const auto setSection = [dialog](int n, const char* begin, const char* end) {
        child<QLineEdit>(*dialog, qPrintable(QStringLiteral("lineEditBeginHour%1").arg(n)))
            ->setText(QLatin1String(begin));
        child<QLineEdit>(*dialog, qPrintable(QStringLiteral("lineEditEndHour%1").arg(n)))
            ->setText(QLatin1String(end));
        child<QCheckBox>(*dialog, qPrintable(QStringLiteral("checkBoxTime%1").arg(n)))
            ->setChecked(true);
        child<QAbstractButton>(*dialog, "toolButtonOK")->click();
    };
    const int schedule = AlarmInput::localEntry + AlarmInput::linkage + Linkage::schedule.offset;

    setting->click();
    source->setCurrentIndex(1); // "IPC Alarm"
    setSection(1, "8", "17");
    // Kept as the reference for both comparisons below: what is saved for the local entry and what
    // the dialog shows when reopened.
    const QByteArray set = dialog->period();
    // Called for its effect on the page's buffer; the returned copy is not needed.
    if (saveBeforeReturn)
        saved(*page);
    source->setCurrentIndex(0);
    // Compared as hex so that a failure prints readable bytes.
    QCOMPARE(saved(*page).mid(schedule, WeekSchedule::size).toHex(), set.toHex());

    setting->click();
    QCOMPARE(dialog->period().toHex(), set.toHex());
    setSection(2, "18", "22");
    // Makes sure the second section really altered the period; without this the last comparison
    // could pass on the old schedule.
    QVERIFY(dialog->period() != set);
    QCOMPARE(saved(*page).mid(schedule, WeekSchedule::size).toHex(), dialog->period().toHex());
}

void TstAlarmIoPages::inputMobileAndMultiMediaLoadedNeverShownNeverSaved()
{
    auto page = makePage(ConfigType::AlarmInput);
    QByteArray record = inputRecord(4, 0, 4);
    const int at = AlarmInput::localEntry + AlarmInput::linkage;
    // 1 is an item of its list and 5 is not, so loading must select index 1 in one box and
    // nothing, index -1, in the other, even though neither is shown.
    record[at + Linkage::mobileMessage.offset] = 1;
    record[at + Linkage::multiMedia.offset] = 5; // no such item
    deliver(*page, record);
    auto* mobile = child<QComboBox>(*page, "comboBoxMobileMsg");
    auto* multiMedia = child<QComboBox>(*page, "comboBoxMultiMedia");
    for (const char* name :
         {"comboBoxMobileMsg", "labelMobileMsg", "comboBoxMultiMedia", "labelMultiMedia"})
        QVERIFY2(child<QWidget>(*page, name)->isHidden(), name);
    QCOMPARE(mobile->currentIndex(), 1);
    QCOMPARE(multiMedia->currentIndex(), -1);
    // Both hidden boxes are moved away from their loaded state, so a save that read them would
    // change the record. The Enable toggle makes the save write the entry at all.
    mobile->setCurrentIndex(0);
    multiMedia->setCurrentIndex(1);
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    const QStringList changed = byteDifferences(record, saved(*page));
    // A count of exactly two also rules out a write of the multimedia value, which the check on
    // the next line does not name.
    QCOMPARE(changed.size(), 2); // enable and the PTZ switch
    QVERIFY(!changed.join(' ').contains(QString::number(at + Linkage::mobileMessage.offset)));
}

void TstAlarmIoPages::masterSwitch_data()
{
    // Enable off greys the page's other controls, never the source or event list.
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QStringList>("greyed");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("alarm input") << ConfigType::AlarmInput
                                 << QStringList{"comboBoxType", "lineEditInterval",
                                                "toolButtoPeriodSetting", "labelType"}
                                 << QStringList{"comboBoxAlarmType", "labelAlarmType",
                                                "checkBoxEnable"};
    QTest::newRow("exception") << ConfigType::ExceptionHandling
                               << QStringList{"checkBoxBusser", "checkBoxScreenTip"}
                               << QStringList{"comboBoxExceptionHandlingEvent", "labelEventTag",
                                              "checkBoxEnable"};
}

void TstAlarmIoPages::masterSwitch()
{
    QFETCH(ConfigType, type);
    QFETCH(QStringList, greyed);
    QFETCH(QStringList, kept);
    // Matters to the alarm input page, where channel 5 of 4 + 8 offers both sources; the exception
    // page takes its events from the header bytes.
    currentDevice().channel = 5;
    auto page = makePage(type);
    deliver(*page, type == ConfigType::AlarmInput ? inputRecord(4, 8, 4) : exceptionRecord({2, 9}));
    auto* enable = child<QCheckBox>(*page, "checkBoxEnable");
    // Checked first so that the next line is a real change: a check box set to the state it
    // already has sends no signal, and the page would not react.
    enable->setChecked(true);
    enable->setChecked(false);
    for (const QString& name : greyed)
        QVERIFY2(!child<QWidget>(*page, name)->isEnabled(), qPrintable(name));
    for (const QString& name : kept)
        QVERIFY2(child<QWidget>(*page, name)->isEnabled(), qPrintable(name));
    enable->setChecked(true);
    for (const QString& name : greyed)
        QVERIFY2(child<QWidget>(*page, name)->isEnabled(), qPrintable(name));
    currentDevice().channel = 0;
}

void TstAlarmIoPages::exceptionEvents_data()
{
    QTest::addColumn<QList<int>>("header");
    QTest::addColumn<QStringList>("events");
    // The list has its own order, independent of the header's. Byte 9 offers "Storage Device Not
    // Exist", which comes first, and byte 7 "Storage Failure".
    QTest::newRow("all five, in the list's order")
        << QList<int>{5, 6, 7, 8, 9}
        << QStringList{"Storage Device Not Exist", "Storage Space Lack Alarm", "Storage Failure",
                       "IP Conflict", "Network Abort"};
    QTest::newRow("IP conflict and network abort")
        << QList<int>{5, 6} << QStringList{"IP Conflict", "Network Abort"};
    QTest::newRow("disk events only")
        << QList<int>{7, 9} << QStringList{"Storage Device Not Exist", "Storage Failure"};
    // Bytes 0 to 2 are set but offer no event, so the list must remain empty with no current
    // index.
    QTest::newRow("none") << QList<int>{0, 1, 2} << QStringList{};
}

void TstAlarmIoPages::exceptionEvents()
{
    QFETCH(QList<int>, header);
    QFETCH(QStringList, events);
    auto page = makePage(ConfigType::ExceptionHandling);
    QVERIFY(page);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    const QByteArray record = exceptionRecord(header);
    deliver(*page, record);
    auto* list = child<QComboBox>(*page, "comboBoxExceptionHandlingEvent");
    QCOMPARE(itemTexts(list), events);
    QCOMPARE(list->currentIndex(), events.isEmpty() ? -1 : 0);
    // With no edit nothing may change, although the event blocks hold pattern values that a check
    // box could not write back unchanged.
    QCOMPARE(byteDifferences(record, saved(*page)), QStringList());
}

void TstAlarmIoPages::exceptionSaveTouchesOnlyTheEventShown_data()
{
    // Every switch shown (header byte 11 clear), each toggled with Enable:
    // the bytes of that event only, at the record's offsets.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QList<int>>("offsets");
    // The first offset is the event's Enable, and the switches follow 1473 bytes later, side by
    // side: 16 + 1473 = 1489. The events without e-mail and phone lack the two in the middle,
    // leaving 6189 and 6192 for "Network Abort".
    QTest::newRow("storage missing")
        << "Storage Device Not Exist" << QList<int>{16, 1489, 1490, 1491, 1492};
    QTest::newRow("storage failure")
        << "Storage Failure" << QList<int>{1572, 3045, 3046, 3047, 3048};
    // Here the switches start 1477 bytes after Enable, 4 more than in the other events, because
    // the lower limit is stored at 3144, right behind Enable: 3140 + 1477 = 4617.
    QTest::newRow("space lack") << "Storage Space Lack Alarm"
                                << QList<int>{3140, 4617, 4618, 4619, 4620};
    QTest::newRow("network abort: no e-mail, no phone")
        << "Network Abort" << QList<int>{4716, 6189, 6192};
    QTest::newRow("IP conflict: no e-mail, no phone")
        << "IP Conflict" << QList<int>{6272, 7745, 7748};
}

void TstAlarmIoPages::exceptionSaveTouchesOnlyTheEventShown()
{
    QFETCH(QString, event);
    QFETCH(QList<int>, offsets);
    auto page = makePage(ConfigType::ExceptionHandling);
    const QByteArray record = exceptionRecord({0, 1, 2, 5, 6, 7, 8, 9, 10});
    deliver(*page, record);
    auto* list = child<QComboBox>(*page, "comboBoxExceptionHandlingEvent");
    // An edit of another event first: dropped by the switch.
    selectText(list, event == "IP Conflict" ? "Storage Failure" : "IP Conflict");
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    selectText(list, event);
    for (const char* name : {"checkBoxEnable", "checkBoxScreenTip", "checkBoxBusser",
                             "checkBoxSendEmail", "checkBoxPMS"}) {
        auto* box = child<QCheckBox>(*page, name);
        // A switch the event does not offer is hidden and stays untouched, as the user could not
        // reach it; its offset is therefore absent from the expected list.
        if (!box->isHidden())
            box->toggle();
    }
    const QByteArray after = saved(*page);
    QList<int> changed;
    for (int i = 0; i < record.size(); ++i)
        if (record[i] != after[i]) {
            changed << i;
            QCOMPARE(int(after[i]), record[i] ? 0 : 1); // pattern bytes are non-zero: now 0
        }
    // The loop collects offsets in rising order, like the lists in the data rows, so the
    // comparison demands exactly these bytes and no others.
    QCOMPARE(changed, offsets);
}

void TstAlarmIoPages::exceptionNetworkAbortRecordChannels()
{
    // Set before the page is built and filled; three local channels give the channel list its
    // three items.
    currentDevice().localChannels = 3;
    auto page = makePage(ConfigType::ExceptionHandling);
    QByteArray record = exceptionRecord({5, 6, 10, 11});
    // The channel mask follows the event's Enable at 4716. Binary 101 is 5: bits 0 and 2 are set,
    // so channels 1 and 3 read "Enable" and channel 2 does not.
    RecordView(record.data(), size_t(record.size())).setInteger(kova::wire::u32(4720), 0b101);
    deliver(*page, record);
    auto* list = child<QComboBox>(*page, "comboBoxExceptionHandlingEvent");
    QCOMPARE(itemTexts(list), (QStringList{"IP Conflict", "Network Abort"}));
    QVERIFY(child<QCheckBox>(*page, "checkBoxScreenTip")->isHidden());
    selectText(list, "Network Abort");
    auto* channels = child<QComboBox>(*page, "comboBoxRecordChannel");
    QCOMPARE(itemTexts(channels), (QStringList{"Channel1 Enable", "Channel2", "Channel3 Enable"}));
    // Index 2 is channel 3, bit 2 of the mask. Unchecking it takes 4 from 5 and leaves 1, which is
    // the one difference expected below.
    channels->setCurrentIndex(2);
    child<QCheckBox>(*page, "checkBoxEnableRecord")->setChecked(false);
    QCOMPARE(channels->itemText(2), QStringLiteral("Channel3"));
    const QByteArray after = saved(*page);
    QCOMPARE(byteDifferences(record, after), QStringList{"4720:5>1"});
    currentDevice().localChannels = 0;
}

void TstAlarmIoPages::exceptionMaskKeptWhenTheRowIsNotOffered()
{
    // Byte 10 clear: no record row; an edit of the event leaves the mask as received.
    currentDevice().localChannels = 3;
    auto page = makePage(ConfigType::ExceptionHandling);
    const QByteArray record = exceptionRecord({6, 11});
    deliver(*page, record);
    QVERIFY(child<QComboBox>(*page, "comboBoxRecordChannel")->isHidden());
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    // Three channels are configured, so the missing row is due to header byte 10 alone. The mask
    // holds pattern bytes, and a save that rebuilt it from three channels would add further
    // differences.
    QCOMPARE(byteDifferences(record, saved(*page)).size(), 1); // the enable byte alone
    currentDevice().localChannels = 0;
}

void TstAlarmIoPages::exceptionLowerLimitTakesDigitsOnly()
{
    auto page = makePage(ConfigType::ExceptionHandling);
    const QByteArray record = exceptionRecord({8});
    deliver(*page, record);
    auto* limit = child<QLineEdit>(*page, "lineEditLowerLimit");
    QCOMPARE(limit->text(), QStringLiteral("15"));
    limit->clear();
    // Real key events are used because setText() would bypass an input validator. The "d" is
    // refused, and of "07" only the 0 is taken, which leaves "50".
    QTest::keyClicks(limit, "5d");
    QCOMPARE(limit->text(), QStringLiteral("5"));
    QTest::keyClicks(limit, "07");
    QCOMPARE(limit->text(), QStringLiteral("50"));
    QCOMPARE(byteDifferences(record, saved(*page)), QStringList{"3144:15>50"});
}

void TstAlarmIoPages::exceptionStoredLowerLimitAbove99GoesBack_data()
{
    // A limit the page would refuse when typed is the device's own while
    // untouched: the save goes through and it goes back as received.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("typed"); // empty: the limit is not edited
    QTest::addColumn<QStringList>("changed");
    QTest::addColumn<QString>("failure");
    QTest::newRow("150 untouched, Enable toggled")
        << 150 << QString() << QStringList{"3140:1>0"} << QString();
    // As an unsigned number -1 is 4294967295, and the field shows that text. All four stored bytes
    // must go back unchanged.
    QTest::newRow("-1 untouched, Enable toggled")
        << -1 << QString() << QStringList{"3140:1>0"} << QString();
    QTest::newRow("150 edited to 42")
        << 150 << "42" << QStringList{"3140:1>0", "3144:150>42"} << QString();
    // The typed text is empty but not null, so this row does edit the limit, unlike the rows with
    // QString(). Enable ends as it was loaded, hence no difference at 3140.
    QTest::newRow("150 emptied: 0, as text that is not a number")
        << 150 << "" << QStringList{"3144:150>0"} << QString();
}

void TstAlarmIoPages::exceptionStoredLowerLimitAbove99GoesBack()
{
    QFETCH(int, stored);
    QFETCH(QString, typed);
    QFETCH(QStringList, changed);
    QFETCH(QString, failure);
    auto page = makePage(ConfigType::ExceptionHandling);
    QByteArray record = exceptionRecord({8});
    RecordView(record.data(), size_t(record.size())).setInteger(Exception::lowerLimit, stored);
    // Replaces the pattern value of Enable with 1, so that a toggle gives exactly "3140:1>0".
    record[Exception::spaceLack] = 1;
    deliver(*page, record);
    auto* limit = child<QLineEdit>(*page, "lineEditLowerLimit");
    QCOMPARE(limit->text(), QString::number(quint32(stored)));
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    if (!typed.isNull()) {
        // Enable goes back on before typing, since off greys the other controls and a greyed field
        // takes no keys. With 42 it is toggled once more and ends off; with the empty text it
        // stays on.
        child<QCheckBox>(*page, "checkBoxEnable")->toggle();
        limit->clear();
        QTest::keyClicks(limit, typed);
        if (!typed.isEmpty())
            child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    }
    // Saves directly and not through saved(), because the refusal text itself is compared; empty
    // means accepted.
    QCOMPARE(page->binding().save(page->buffer(), page->recordSize()), failure);
    QCOMPARE(byteDifferences(record, QByteArray(page->buffer(), page->recordSize())), changed);
}

void TstAlarmIoPages::exceptionHiddenScreenTipGoesBackAsLoaded()
{
    auto page = makePage(ConfigType::ExceptionHandling);
    QByteArray record = exceptionRecord({2, 9, 11});
    // 2 is neither of the values a check box would write, so a save that stored the hidden box's
    // state would turn it into 0 or 1 and be noticed.
    record[1489] = char(2); // Screen Tip of "Storage Device Not Exist", hidden by byte 11
    deliver(*page, record);
    QVERIFY(child<QCheckBox>(*page, "checkBoxScreenTip")->isHidden());
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    child<QCheckBox>(*page, "checkBoxBusser")->toggle();
    const QByteArray after = saved(*page);
    QCOMPARE(int(after[1489]), 2);
    QCOMPARE(byteDifferences(record, after).size(), 2); // enable and buzzer
}

QTEST_MAIN(TstAlarmIoPages)
#include "tst_alarmiopages.moc"
