// The motion, blind and video-loss pages over their own records: an untouched
// save gives back every byte, one edit changes only its bytes, the delay
// checks, device counts that do not fit the record, and the alarm dialog's tabs.
// Every byte no row names carries a pattern so that a stray write shows.
#include "ByteDifferences.h"
#include "PageControls.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/alarm/AlarmPeriodMath.h"
#include "deviceconfig/alarm/CAlarmDetectPage.h"
#include "deviceconfig/alarm/CAlarmPeriod.h"
#include "deviceconfig/alarm/CAreaSelect.h"
#include "deviceconfig/alarm/CVDMotionDetect.h"
#include "deviceconfig/alarmio/CAlarmInputConfig.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

using namespace kova::layout;
using kova::wire::ConfigType;
using kova::wire::RecordView;

namespace {

// Gives the offset of the linkage block inside a record of `type`; tests add a Linkage field to it
// to reach that field. Whatever is neither motion nor blind falls through to the video-loss
// offset, so pass one of those three types only.
int linkageOf(ConfigType type)
{
    return type == ConfigType::VDMotionDetect  ? Motion::linkage
           : type == ConfigType::VDBlindDetect ? Blind::linkage
                                               : VideoLoss::linkage;
}

// What a test record claims about the device. makeRecord writes the two channel counts into the
// capability header, and they add up: 16 and 16 make the 32-channel case. The kind is not part of
// the record; a case copies it to currentDevice().
struct Profile
{
    int kind;
    int channelsA, channelsB, alarmOutputs;
};

// A record of `type`: pattern in every byte, then valid values in the fields
// the page checks, the capability header from the profile, and `setup`.
QByteArray makeRecord(ConfigType type, const Profile& p, const RecordSetup& setup = {})
{
    const int size = type == ConfigType::VDMotionDetect  ? Motion::size
                     : type == ConfigType::VDBlindDetect ? Blind::size
                                                         : VideoLoss::size;
    QByteArray r(size, '\0');
    // 29 is odd, so the pattern runs through all 256 byte values before it repeats: 7, 36, 65 and
    // so on. Neighbouring bytes always differ, which makes a shifted write show.
    for (int i = 0; i < size; ++i)
        r[i] = char((i * 29 + 7) & 0xff);
    RecordView v(r.data(), size_t(size));
    // The header starts from zero, so a capability not set below reads as 0 instead of a pattern
    // value.
    std::fill(r.begin(), r.begin() + AlarmCaps::size, '\0');
    for (const auto f : {AlarmCaps::phoneReport, AlarmCaps::record, AlarmCaps::snapshot,
                         AlarmCaps::ftp, AlarmCaps::ptz, AlarmCaps::writeLog})
        v.setInteger(f, 1);
    v.setInteger(AlarmCaps::channelCountA, p.channelsA);
    v.setInteger(AlarmCaps::channelCountB, p.channelsB);
    v.setInteger(AlarmCaps::alarmOutputCount, p.alarmOutputs);
    const int at = linkageOf(type);
    // 10 is the lowest delay that the rows of delays_data let pass; a pattern value here could
    // make save() refuse the record and spoil cases that are not about delays.
    v.setInteger(at + Linkage::recordDelay, 10);
    v.setInteger(at + Linkage::alarmOutDelay, 10);
    if (type == ConfigType::VDMotionDetect) {
        // An 18 by 22 grid, marked valid. Each row is a mask whose bits 0 to 21 are cells, and the
        // pattern stays in the bits above.
        v.setInteger(Motion::regionRowCount, 18);
        v.setInteger(Motion::regionColumnCount, 22);
        v.setInteger(Motion::regionValid, 1);
    }
    // Runs last so that a case can overwrite any default above, even with a value out of range; an
    // empty function is skipped.
    if (setup)
        setup(v);
    return r;
}

const Profile kFourChannels{2, 4, 0, 1};
const Profile kManyChannels{1, 16, 16, 0};

} // namespace

// The byte tests follow one path: make a page, build a record with makeRecord, send it through
// roundTrip and look at the result with byteDifferences. An empty message from roundTrip means the
// save went through. currentDevice() and the page registry are shared by all cases and keep what
// an earlier one left, so a case that depends on the device kind sets it itself. Two cases about
// buttons and dialogs instead put the record in the page's buffer and call onUpdateConfig, as an
// arriving record would.
class TstAlarmPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void untouchedSaveGivesBackEveryByte_data();
    void untouchedSaveGivesBackEveryByte();
    void oneEditChangesOnlyItsBytes_data();
    void oneEditChangesOnlyItsBytes();
    void delays_data();
    void delays();
    void countsBeyondTheRecord_data();
    void countsBeyondTheRecord();
    void masterSwitchAndRegionButton();
    void regionButtonFollowsTheCounts_data();
    void formNames_data();
    void formNames();
    void switchesInTheOrderOfEachForm_data();
    void switchesInTheOrderOfEachForm();
    void regionButtonFollowsTheCounts();
    void pictureOpensTheEditorOnlyOnAShownPage();
    void openDialogsCloseWhenTheNextRecordArrives_data();
    void openDialogsCloseWhenTheNextRecordArrives();
    void tabs_data();
    void tabs();

private:
    // Fills `page` from `record`, runs `action`, saves; returns the message.
    QString roundTrip(CConfigPageBase& page, QByteArray& record, const PageAction& action = {});
    // currentDevice().ability points straight into this buffer from initTestCase on, and tabs()
    // changes it in place. Do not resize or copy it: after either, a write can move the data and
    // leave the pointer on old bytes.
    QByteArray m_ability = QByteArray(Ability::size, '\0');
};

void TstAlarmPages::initTestCase()
{
    // Bare pages stand in for the alarm input, output and exception pages: added
    // first, they keep their types.
    for (ConfigType type :
         {ConfigType::AlarmInput, ConfigType::AlarmOutput, ConfigType::ExceptionHandling})
        PageRegistry::add(
            {type, "CBarePage", [type](QWidget* p) { return new CBarePage(type, p); }});
    registerAllConfigPages();
    currentDevice().ability = m_ability.constData();
}

// Save writes into the same array that fill read, so bytes the page does not own stay as received;
// a caller that wants to compare keeps its own copy first. The action runs between the two, where
// a user's edits would fall.
QString TstAlarmPages::roundTrip(CConfigPageBase& page, QByteArray& record,
                                 const PageAction& action)
{
    page.binding().fill(record.constData(), record.size());
    if (action)
        action(page);
    return page.binding().save(record.data(), record.size());
}

void TstAlarmPages::untouchedSaveGivesBackEveryByte_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<int>("profile");
    for (ConfigType type :
         {ConfigType::VDMotionDetect, ConfigType::VDBlindDetect, ConfigType::VDVideoLoss})
        for (int profile : {0, 1})
            QTest::addRow("type %d, %s", kova::wire::code(type),
                          profile ? "32 channels kind 1" : "4 channels kind 2")
                << type << profile;
}

void TstAlarmPages::untouchedSaveGivesBackEveryByte()
{
    QFETCH(ConfigType, type);
    QFETCH(int, profile);
    const Profile p = profile ? kManyChannels : kFourChannels;
    currentDevice().deviceKind = p.kind;
    auto page = makePage(type);
    QVERIFY(page);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    // Switch bytes 2 and a sensitivity 0: shown as no selection, sent back as received.
    const int at = linkageOf(type);
    // The OFF/ON list has no entry for 2; a page that saved its list index instead of the received
    // value would turn it into something else.
    QByteArray record = makeRecord(type, p, [at](RecordView& v) {
        v.setInteger(at + Linkage::buzzer, 2);
        v.setInteger(at + Linkage::sendEmail, 1);
    });
    const QByteArray received = record;
    QCOMPARE(roundTrip(*page, record), QString());
    QCOMPARE(byteDifferences(received, record), QStringList());
}

// Each row pairs an edit made through the page's widgets with the same change written straight
// into a record; the test wants both to end in the same bytes.
void TstAlarmPages::oneEditChangesOnlyItsBytes_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<PageAction>("action");
    QTest::addColumn<RecordSetup>("expect");
    QTest::newRow("motion sensitivity Highest: bytes 32-35")
        << ConfigType::VDMotionDetect << PageAction([](QWidget& p) {
               auto* c = child<QComboBox>(p, "comboBoxSensitivity");
               c->setCurrentIndex(c->findText("Highest"));
           })
        << RecordSetup([](RecordView& v) { v.setInteger(Motion::sensitivity, 6); });
    // List index 2 is channel 3, whose link starts two PtzLink::size past the first; action index
    // 1 is stored as kind 1.
    QTest::newRow("motion PTZ channel 3 Preset 5: link 2 only")
        << ConfigType::VDMotionDetect << PageAction([](QWidget& p) {
               child<QComboBox>(p, "comboBoxPTZActivitionChannel")->setCurrentIndex(2);
               child<QComboBox>(p, "comboBoxPTZActionOpr")->setCurrentIndex(1);
               auto* n = child<QLineEdit>(p, "lineEditPTZActivitionParam");
               n->setText("5");
               // setText emits textChanged but not textEdited, so the signal a typing user would
               // cause is sent by hand.
               emit n->textEdited("5");
           })
        << RecordSetup([](RecordView& v) {
               const int link = Motion::linkage + Linkage::ptzLinks + 2 * PtzLink::size;
               v.setInteger(link + PtzLink::kind, 1);
               v.setInteger(link + PtzLink::number, 5);
           });
    QTest::newRow("motion region cell (4, 5) toggled: its bit only, bits past 22 kept")
        << ConfigType::VDMotionDetect << PageAction([](QWidget& p) {
               CAreaSelect* editor = qobject_cast<CVDMotionDetect*>(&p)->regionEditor();
               editor->show();
               // The cell is flipped, not set, because its starting value comes from the pattern;
               // the expectation flips the same bit, 1 << 5 = 32, in the mask of row 4. The change
               // reaches the page through onbtnOK.
               editor->area()->setCell(4, 5, !editor->area()->cell(4, 5));
               editor->onbtnOK();
           })
        << RecordSetup([](RecordView& v) {
               v.setInteger(Motion::regionRow(4), v.integer(Motion::regionRow(4)) ^ (1 << 5));
           });
    QTest::newRow("blind detection off: byte 20")
        << ConfigType::VDBlindDetect
        << PageAction([](QWidget& p) { child<QCheckBox>(p, "checkBoxEnable")->setChecked(false); })
        << RecordSetup([](RecordView& v) { v.setInteger(Blind::enabled, 0); });
    QTest::newRow("video loss record channel 2: its bit and the enable byte")
        << ConfigType::VDVideoLoss << PageAction([](QWidget& p) {
               // The list picks which channel the box stands for, so it has to move first: index 1
               // is bit 1, mask 1 << 1 = 2. Ticking a channel is also expected to raise the record
               // enable byte.
               child<QComboBox>(p, "comboBoxRecordChannel")->setCurrentIndex(1);
               child<QCheckBox>(p, "checkBoxEnableRecord")->setChecked(true);
           })
        << RecordSetup([](RecordView& v) {
               const int at = VideoLoss::linkage;
               v.setInteger(at + Linkage::recordMask, 2);
               v.setInteger(at + Linkage::recordEnable, 1);
           });
    QTest::newRow("video loss buzzer ON: its byte")
        << ConfigType::VDVideoLoss
        << PageAction([](QWidget& p) { child<QComboBox>(p, "comboBoxBuzzer")->setCurrentIndex(1); })
        << RecordSetup(
               [](RecordView& v) { v.setInteger(VideoLoss::linkage + Linkage::buzzer, 1); });
}

// Starts from a record with known clear fields, applies `expect` to one copy and the widget action
// to the other, then compares the two whole. A side effect of the edit on any other byte fails the
// row.
void TstAlarmPages::oneEditChangesOnlyItsBytes()
{
    QFETCH(ConfigType, type);
    QFETCH(PageAction, action);
    QFETCH(RecordSetup, expect);
    currentDevice().deviceKind = 2;
    auto page = makePage(type);
    // Masks, links and enable bytes start clear so that only the edit sets them.
    const int at = linkageOf(type);
    const RecordSetup clean = [type, at](RecordView& v) {
        for (const auto f :
             {Linkage::recordMask, Linkage::tourMask, Linkage::snapshotMask, Linkage::alarmOutMask})
            v.setInteger(at + f, 0);
        for (int i = 0; i < Linkage::ptzLinkCount; ++i) {
            v.setInteger(at + Linkage::ptzLinks + i * PtzLink::size + PtzLink::kind, 0);
            v.setInteger(at + Linkage::ptzLinks + i * PtzLink::size + PtzLink::number, 0);
        }
        for (const auto f : {Linkage::recordEnable, Linkage::tourEnable, Linkage::snapshotEnable,
                             Linkage::alarmOutEnable, Linkage::buzzer})
            v.setInteger(at + f, 0);
        // Starts at 1 because a page that writes sets it to 1; from any other value that write
        // would show as a difference.
        v.setInteger(at + Linkage::ptzEnable, 1);
        // Blind::enabled serves video-loss records too. Detection has to start on, or the "blind
        // detection off" row would change nothing.
        v.setInteger(type == ConfigType::VDMotionDetect ? Motion::enabled : Blind::enabled, 1);
        if (type == ConfigType::VDMotionDetect)
            v.setInteger(Motion::sensitivity, 3);
        if (type == ConfigType::VDBlindDetect)
            v.setInteger(Blind::sensitivity, 3);
    };
    QByteArray record = makeRecord(type, kFourChannels, clean);
    QByteArray expected = record;
    RecordView ev(expected.data(), size_t(expected.size()));
    expect(ev);
    QCOMPARE(roundTrip(*page, record, action), QString());
    QCOMPARE(byteDifferences(expected, record), QStringList());
}

// Both limits pass: the range is 10 to 3000 for alarm out and 10 to 300 for recording, with 9,
// 3001 and 301 just outside. An empty field counts as too low.
void TstAlarmPages::delays_data()
{
    QTest::addColumn<int>("alarmOutputs");
    QTest::addColumn<QString>("alarmOutDelay");
    QTest::addColumn<QString>("recordDelay");
    QTest::addColumn<QString>("failure");
    const QString outLow = "The time of alarmout delay must be more than the 10!";
    const QString outHigh = "The time of alarmout delay must be less than the 3000!";
    const QString recLow = "The time of record delay must be more than the 10!";
    const QString recHigh = "The time of record delay must be less than the 300!";
    QTest::newRow("10 and 10 pass") << 1 << "10"
                                    << "10" << QString();
    QTest::newRow("3000 and 300 pass") << 1 << "3000"
                                       << "300" << QString();
    QTest::newRow("record 9") << 1 << "10"
                              << "9" << recLow;
    QTest::newRow("record 301") << 1 << "10"
                                << "301" << recHigh;
    QTest::newRow("record empty") << 1 << "10"
                                  << "" << recLow;
    QTest::newRow("alarm out 9") << 1 << "9"
                                 << "10" << outLow;
    QTest::newRow("alarm out 3001") << 1 << "3001"
                                    << "10" << outHigh;
    QTest::newRow("both 5: the alarm-out message first") << 1 << "5"
                                                         << "5" << outLow;
    // The record arrives with 5 in the hidden field and the test does not edit it; the save passes
    // because the delay is not checked when there are no outputs.
    QTest::newRow("no alarm outputs: the hidden delay is skipped") << 0 << "5"
                                                                   << "10" << QString();
}

void TstAlarmPages::delays()
{
    QFETCH(int, alarmOutputs);
    QFETCH(QString, alarmOutDelay);
    QFETCH(QString, recordDelay);
    QFETCH(QString, failure);
    currentDevice().deviceKind = 2;
    for (ConfigType type :
         {ConfigType::VDMotionDetect, ConfigType::VDBlindDetect, ConfigType::VDVideoLoss}) {
        auto page = makePage(type);
        const int at = linkageOf(type);
        QByteArray record = makeRecord(type, {2, 4, 0, alarmOutputs}, [at](RecordView& v) {
            v.setInteger(at + Linkage::alarmOutDelay, 5); // out of range as received
        });
        const QByteArray received = record;
        const QString result = roundTrip(*page, record, [&](QWidget& p) {
            if (alarmOutputs > 0)
                child<QLineEdit>(p, "lineEditAlarmOutDelay")->setText(alarmOutDelay);
            child<QLineEdit>(p, "lineEditRecordDelay")->setText(recordDelay);
        });
        QCOMPARE(result, failure);
        // A refusal must come before the first byte is stored: a page that checked while writing
        // would leave a half-changed record here.
        if (!failure.isEmpty())
            QCOMPARE(record, received); // nothing written
    }
}

// Rows carry header counts, region sizes or a PTZ link that a page cannot take at face value.
// Expected in all of them: the page loads, saves without a message and changes nothing.
void TstAlarmPages::countsBeyondTheRecord_data()
{
    QTest::addColumn<RecordSetup>("setup");
    // 24 + 16 = 40, more channels than the four-byte record mask has bits.
    QTest::newRow("N 40") << RecordSetup([](RecordView& v) {
        v.setInteger(AlarmCaps::channelCountA, 24);
        v.setInteger(AlarmCaps::channelCountB, 16);
    });
    QTest::newRow("N -1") << RecordSetup([](RecordView& v) {
        v.setInteger(AlarmCaps::channelCountA, -1);
        v.setInteger(AlarmCaps::channelCountB, 0);
    });
    // 2147483647 twice is 4294967294, which does not fit a 32-bit signed int, so the page cannot
    // rely on a plain int sum to find N.
    QTest::newRow("N overflowing sum") << RecordSetup([](RecordView& v) {
        v.setInteger(AlarmCaps::channelCountA, 0x7fffffff);
        v.setInteger(AlarmCaps::channelCountB, 0x7fffffff);
    });
    QTest::newRow("33 alarm outputs")
        << RecordSetup([](RecordView& v) { v.setInteger(AlarmCaps::alarmOutputCount, 33); });
    QTest::newRow("region rows 36")
        << RecordSetup([](RecordView& v) { v.setInteger(Motion::regionRowCount, 36); });
    QTest::newRow("region rows -1")
        << RecordSetup([](RecordView& v) { v.setInteger(Motion::regionRowCount, -1); });
    // 70000 is above 65535 and would turn into 4464 if squeezed into 16 bits.
    QTest::newRow("region columns 70000")
        << RecordSetup([](RecordView& v) { v.setInteger(Motion::regionColumnCount, 70000); });
    QTest::newRow("region not valid")
        << RecordSetup([](RecordView& v) { v.setInteger(Motion::regionValid, 0); });
    auto link = [](int kind, int number) {
        return RecordSetup([kind, number](RecordView& v) {
            const int at = Motion::linkage + Linkage::ptzLinks;
            v.setInteger(at + PtzLink::kind, kind);
            v.setInteger(at + PtzLink::number, number);
        });
    };
    QTest::newRow("PTZ {7, 9}") << link(7, 9);
    QTest::newRow("PTZ {1, -1}") << link(1, -1);
    QTest::newRow("PTZ {1, 70000}") << link(1, 70000);
}

// Two passes over the same bytes: first a save without edits, then one with the first record
// channel flipped, after `record` is put back to what was received.
void TstAlarmPages::countsBeyondTheRecord()
{
    QFETCH(RecordSetup, setup);
    currentDevice().deviceKind = 2;
    auto page = makePage(ConfigType::VDMotionDetect);
    QByteArray record = makeRecord(ConfigType::VDMotionDetect, kFourChannels, setup);
    const QByteArray received = record;
    QCOMPARE(roundTrip(*page, record), QString());
    QCOMPARE(byteDifferences(received, record), QStringList());

    // Ticking the first record channel changes its bit, the enable byte and
    // ptzEnable (1 whenever a page writes) only.
    record = received;
    QCOMPARE(roundTrip(*page, record,
                       [](QWidget& p) {
                           auto* list = child<QComboBox>(p, "comboBoxRecordChannel");
                           // A count the page rejects may leave the list empty; then nothing is
                           // edited and the loop below has no differences to look at.
                           if (list->count() > 0) {
                               list->setCurrentIndex(0);
                               auto* box = child<QCheckBox>(p, "checkBoxEnableRecord");
                               // Flipped rather than ticked: the mask holds pattern bits, so the
                               // channel may already be on.
                               box->setChecked(!box->isChecked());
                           }
                       }),
             QString());
    for (const QString& d : byteDifferences(received, record)) {
        const int offset = d.section(':', 0, 0).toInt();
        const int at = Motion::linkage;
        // The record mask takes the first four bytes of the linkage block; beyond them only the
        // two enable bytes may move.
        QVERIFY2((offset >= at && offset < at + 4) || offset == at + Linkage::recordEnable.offset ||
                     offset == at + Linkage::ptzEnable.offset,
                 qPrintable(d));
    }
}

void TstAlarmPages::masterSwitchAndRegionButton()
{
    currentDevice().deviceKind = 2;
    auto page = makePage(ConfigType::VDMotionDetect);
    QByteArray record = makeRecord(ConfigType::VDMotionDetect, kFourChannels,
                                   [](RecordView& v) { v.setInteger(Motion::enabled, 0); });
    page->binding().fill(record.constData(), record.size());
    auto* motion = qobject_cast<CVDMotionDetect*>(page.get());
    QVERIFY(motion);
    // A check box signals only when its state changes. A new box is already clear, so filling in 0
    // may emit nothing, and the slot is called directly.
    motion->onEnableCheckStatusChanged(Qt::Unchecked);
    auto* region = child<QWidget>(*page, "toolButtonRegionSetting");
    QVERIFY(!child<QWidget>(*page, "comboBoxSensitivity")->isEnabled());
    QVERIFY(!region->isEnabled());
    child<QCheckBox>(*page, "checkBoxEnable")->setChecked(true);
    QVERIFY(child<QWidget>(*page, "comboBoxSensitivity")->isEnabled());
    QVERIFY(region->isEnabled());
}

void TstAlarmPages::regionButtonFollowsTheCounts_data()
{
    // The record's row and column counts decide, whatever regionValid says
    // and whatever grid the editor can show.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("valid");
    QTest::addColumn<bool>("enabled");
    // Both counts have to be above zero: 36 rows still enable the button, 0 columns or -1 rows do
    // not.
    QTest::newRow("18 x 22") << 18 << 22 << 1 << true;
    QTest::newRow("18 x 22, regionValid 0") << 18 << 22 << 0 << true;
    QTest::newRow("36 x 22: more rows than the masks") << 36 << 22 << 1 << true;
    QTest::newRow("no columns") << 18 << 0 << 1 << false;
    QTest::newRow("rows -1") << -1 << 22 << 1 << false;
}

void TstAlarmPages::regionButtonFollowsTheCounts()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, valid);
    QFETCH(bool, enabled);
    currentDevice().deviceKind = 2;
    auto page = makePage(ConfigType::VDMotionDetect);
    auto* region = child<QWidget>(*page, "toolButtonRegionSetting");
    QByteArray record = makeRecord(ConfigType::VDMotionDetect, kFourChannels, [=](RecordView& v) {
        v.setInteger(Motion::enabled, 1);
        v.setInteger(Motion::regionRowCount, rows);
        v.setInteger(Motion::regionColumnCount, columns);
        v.setInteger(Motion::regionValid, valid);
    });
    // The record reaches onUpdateConfig through the page's own buffer, so the bytes go in first;
    // the buffer must hold at least a whole record.
    std::memcpy(page->buffer(), record.constData(), size_t(record.size()));
    page->onUpdateConfig(ConfigType::VDMotionDetect, currentDevice().deviceId,
                         currentDevice().channel);
    QCOMPARE(region->isEnabled(), enabled);
    // Switching detection off and on again must bring back what the counts decided, not simply
    // enable the button.
    child<QCheckBox>(*page, "checkBoxEnable")->setChecked(false);
    QVERIFY(!region->isEnabled());
    child<QCheckBox>(*page, "checkBoxEnable")->setChecked(true);
    QCOMPARE(region->isEnabled(), enabled);
}

void TstAlarmPages::formNames_data()
{
    // The names each page's form gives its "Seconds" labels and period row;
    // without alarm outputs and recording the "Seconds" labels hide with their rows.
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QStringList>("names"); // seconds (alarm out, record), period label, button
    QTest::newRow("motion") << ConfigType::VDMotionDetect
                            << QStringList{"labelSecondsAlarmOut", "labelSecondsRecord", "label_2",
                                           "toolButtonPeriodSetting"};
    QTest::newRow("blind") << ConfigType::VDBlindDetect
                           << QStringList{"labelSecondAlarmOut", "labelSecondRecord", "label_2",
                                          "toolButtonPeriodSetting"};
    // Widgets are looked up by exact name, so toolButtoPeriodSetting has to be spelled as the form
    // has it; any other spelling would not find the button.
    QTest::newRow("video loss") << ConfigType::VDVideoLoss
                                << QStringList{"labelSecondAlarmOut", "labelSecondRecord", "label",
                                               "toolButtoPeriodSetting"};
}

void TstAlarmPages::formNames()
{
    QFETCH(ConfigType, type);
    QFETCH(QStringList, names);
    auto page = makePage(type);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    QCOMPARE(child<QLabel>(*page, qPrintable(names[2]))->text(), QStringLiteral("Period"));
    auto* period = child<QAbstractButton>(*page, qPrintable(names[3]));
    QByteArray record = makeRecord(type, kFourChannels, [](RecordView& v) {
        v.setInteger(AlarmCaps::alarmOutputCount, 0);
        v.setInteger(AlarmCaps::record, 0);
    });
    page->binding().fill(record.constData(), record.size());
    for (int i = 0; i < 2; ++i) {
        auto* seconds = child<QLabel>(*page, qPrintable(names[i]));
        QCOMPARE(seconds->text(), QStringLiteral("Seconds"));
        // isHidden tells whether the label itself was hidden; isVisible would be false anyway, as
        // this page is never shown.
        QVERIFY2(seconds->isHidden(), qPrintable(names[i]));
    }
    // The period button opens the page's week schedule dialog.
    period->click();
    auto* detect = qobject_cast<CAlarmDetectPage*>(page.get());
    QVERIFY(detect && detect->periodDialog()->isVisible());
    detect->periodDialog()->hide();
}

void TstAlarmPages::switchesInTheOrderOfEachForm_data()
{
    // Each page lays out the "OFF"/"ON" switches in the lines, order and words of its
    // own form (the video-loss form's e-mail label ends in a blank).
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QList<QStringList>>("lines"); // label texts, line by line
    const QStringList buzzerLine{"Buzzer", "FTP", "Phone Report"};
    QTest::newRow("motion") << ConfigType::VDMotionDetect
                            << QList<QStringList>{{"Show Message", "Send Email", "Write Log"},
                                                  buzzerLine};
    QTest::newRow("blind") << ConfigType::VDBlindDetect
                           << QList<QStringList>{{"Send Email", "Show Message", "Write Log"},
                                                 buzzerLine};
    QTest::newRow("video loss") << ConfigType::VDVideoLoss
                                << QList<QStringList>{{"Send Email ", "Show Message", "Write Log"},
                                                      buzzerLine};
    QTest::newRow("alarm input: MobileMsg and MultiMedia never shown")
        << ConfigType::AlarmInput
        << QList<QStringList>{{"Write Log", "Show Message", "Send Email"},
                              {"Buzzer", "FTP", "Phone Report"}};
}

// Reads the labels out of the page's layout rather than by name, so it checks what stands where.
// No record is filled in, so a label hidden here was hidden while the page was built. release()
// gives both branches a raw pointer, which the unique_ptr then owns.
void TstAlarmPages::switchesInTheOrderOfEachForm()
{
    QFETCH(ConfigType, type);
    QFETCH(QList<QStringList>, lines);
    // The alarm input page stands here in its own class: this test's registry holds a
    // bare page of its type.
    std::unique_ptr<CConfigPageBase> page(
        type == ConfigType::AlarmInput ? new CAlarmInputConfig : makePage(type).release());
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    // The switch lines are the grid's rows of label and list pairs.
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    QVERIFY(grid);
    QList<QStringList> shown;
    for (int i = 0; i < grid->count(); ++i) {
        // Grid cells that hold a widget give no layout, so `line` is null, the loop below does not
        // run and the cell adds nothing to `shown`.
        auto* line = qobject_cast<QHBoxLayout*>(grid->itemAt(i)->layout());
        QStringList texts;
        for (int j = 0; line && j < line->count(); ++j) {
            auto* label = qobject_cast<QLabel*>(line->itemAt(j)->widget());
            if (label && !label->isHidden())
                texts << label->text();
        }
        if (!texts.isEmpty())
            shown << texts;
    }
    QCOMPARE(shown, lines);
}

// The editor opens in two steps: the button only asks for a picture through catchPicture, and the
// editor appears when onUpdateCapturePic brings the answer. The spy is attached before the
// button's slot runs, or it would miss the signal.
void TstAlarmPages::pictureOpensTheEditorOnlyOnAShownPage()
{
    auto page = makePage(ConfigType::VDMotionDetect);
    auto* motion = qobject_cast<CVDMotionDetect*>(page.get());
    QSignalSpy asked(motion, &CConfigPageBase::catchPicture);
    motion->onBtnRegionSetting();
    QCOMPARE(asked.count(), 1);

    const QString missing = QStringLiteral("/nonexistent/picture.jpg");
    motion->onUpdateCapturePic(missing); // page hidden (another tab): dropped
    QVERIFY(!motion->regionEditor()->isVisible());
    motion->show();
    motion->onUpdateCapturePic(missing); // a picture that does not load: the grid all the same
    QVERIFY(motion->regionEditor()->isVisible());
    QVERIFY(!motion->regionEditor()->area()->hasPicture());
}

void TstAlarmPages::openDialogsCloseWhenTheNextRecordArrives_data()
{
    QTest::addColumn<ConfigType>("type");
    QTest::addColumn<QString>("periodButton");
    QTest::newRow("motion: period and region")
        << ConfigType::VDMotionDetect << "toolButtonPeriodSetting";
    QTest::newRow("blind: period") << ConfigType::VDBlindDetect << "toolButtonPeriodSetting";
    QTest::newRow("video loss: period") << ConfigType::VDVideoLoss << "toolButtoPeriodSetting";
}

// Opens the dialogs over one record, lets a second arrive, presses OK and saves. Equal bytes at
// the end show that neither the schedule dialog nor the region editor wrote back what it had
// loaded earlier.
void TstAlarmPages::openDialogsCloseWhenTheNextRecordArrives()
{
    // Device A's dialogs are opened and left open; device B's record arrives.
    // Nothing of A may reach B's save, whatever the user then presses.
    QFETCH(ConfigType, type);
    QFETCH(QString, periodButton);
    currentDevice().deviceKind = 2;
    auto page = makePage(type);
    auto* detect = qobject_cast<CAlarmDetectPage*>(page.get());
    QVERIFY(detect);
    // onUpdateCapturePic drops its picture on a hidden page, so the region editor would not open
    // without this.
    page->show();
    const kova::wire::Field enabled =
        type == ConfigType::VDMotionDetect ? Motion::enabled : Blind::enabled;
    auto receive = [&](const QByteArray& record) {
        std::memcpy(page->buffer(), record.constData(), size_t(record.size()));
        page->onUpdateConfig(type, currentDevice().deviceId, currentDevice().channel);
    };
    // Two week schedules the dialog can show: A 08:00-17:30 and 20:00-22:00, B 00:00-24:00.
    auto withSchedule = [type, enabled](RecordView& v,
                                        const std::vector<alarmperiod::Section>& sections) {
        // click() does nothing on a disabled button, so detection has to be on before the region
        // button can be pressed.
        v.setInteger(enabled, 1);
        // Starts from zeros, so section slots not filled stay zero, and gives all seven days the
        // same sections. {1, 8, 0, 17, 30} runs from 08:00 to 17:30.
        QByteArray schedule(Linkage::schedule.length, '\0');
        for (int d = 0; d < 7; ++d)
            for (size_t s = 0; s < sections.size(); ++s)
                alarmperiod::setSection(schedule, d, int(s), sections[s]);
        v.setBytes(linkageOf(type) + Linkage::schedule, schedule.constData(),
                   size_t(schedule.size()));
    };
    receive(makeRecord(type, kFourChannels, [&](RecordView& v) {
        withSchedule(v, {{1, 8, 0, 17, 30}, {1, 20, 0, 22, 0}});
    }));
    child<QAbstractButton>(*page, periodButton)->click();
    QVERIFY(detect->periodDialog()->isVisible());
    CAreaSelect* editor = nullptr;
    if (type == ConfigType::VDMotionDetect) {
        editor = qobject_cast<CVDMotionDetect*>(page.get())->regionEditor();
        child<QAbstractButton>(*page, "toolButtonRegionSetting")->click();
        page->onUpdateCapturePic(QStringLiteral("/nonexistent/picture.jpg"));
        QVERIFY(editor->isVisible());
    }

    // B differs from A in everything the dialogs could carry over: one section instead of two, a
    // 12 by 16 grid instead of 18 by 22, and masks of 0 instead of the pattern.
    const QByteArray b = makeRecord(type, kFourChannels, [&](RecordView& v) {
        withSchedule(v, {{1, 0, 0, 24, 0}});
        if (type == ConfigType::VDMotionDetect) {
            v.setInteger(Motion::regionRowCount, 12);
            v.setInteger(Motion::regionColumnCount, 16);
            for (int r = 0; r < Motion::regionRowSlots; ++r)
                v.setInteger(Motion::regionRow(r), 0);
        }
    });
    receive(b);
    // OK in the schedule dialog, and in the region editor if still on screen,
    // nothing edited; then the save.
    detect->periodDialog()->onbtnOK();
    if (editor && editor->isVisible())
        editor->onbtnOK();
    QCOMPARE(page->binding().save(page->buffer(), page->recordSize()), QString());
    // The save goes into the buffer that already holds B, so any difference left was written by
    // the page or its dialogs.
    QCOMPARE(byteDifferences(b, QByteArray(page->buffer(), b.size())), QStringList());
    QVERIFY(!detect->periodDialog()->isVisible());
    QVERIFY(!editor || !editor->isVisible());
}

// The input and output tabs need both an ability byte and a count: byte 10 with inputs, byte 9
// with outputs. Two outputs without byte 9 give no tab, and on kind 1 even one output with byte 9
// gives none. Motion, blind and video loss follow bytes 6, 7 and 8, and every kind 2 row ends with
// the exception tab.
void TstAlarmPages::tabs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("abilities"); // non-zero ability bytes
    QTest::addColumn<int>("alarmInputs");
    QTest::addColumn<int>("alarmOutputs");
    QTest::addColumn<QStringList>("tabs");
    QTest::newRow("kind 1, bytes 6-9")
        << 1 << QList<int>{6, 7, 8, 9} << 4 << 1
        << QStringList{"Motion Detect", "Blind Detect", "Video Loss"};
    QTest::newRow("kind 2, nothing: exceptions only")
        << 2 << QList<int>{} << 0 << 0 << QStringList{"Exception Handing"};
    QTest::newRow("kind 2, byte 10, 4 inputs, 2 outputs: input, no output")
        << 2 << QList<int>{10} << 4 << 2 << QStringList{"Alarm Input", "Exception Handing"};
    QTest::newRow("kind 2, byte 9, no inputs, 1 output: output, no input")
        << 2 << QList<int>{9} << 0 << 1 << QStringList{"Alarm Output", "Exception Handing"};
    QTest::newRow("kind 2, motion and video loss")
        << 2 << QList<int>{6, 8} << 0 << 0
        << QStringList{"Motion Detect", "Video Loss", "Exception Handing"};
}

// Rows share one dialog that lives across them: each sets the shared device, shows the dialog so
// that it lays out its tabs, and reads them back. Pages must be reused, not built again.
void TstAlarmPages::tabs()
{
    QFETCH(int, kind);
    QFETCH(QList<int>, abilities);
    QFETCH(int, alarmInputs);
    QFETCH(int, alarmOutputs);
    QFETCH(QStringList, tabs);
    static CVideoDetectConfig* dialog =
        new CVideoDetectConfig(nullptr);       // reused, as in the program
    static QHash<QString, QWidget*> pageOfTab; // a tab's page, once made, is the same object
    m_ability.fill('\0');
    for (int a : abilities)
        m_ability[a] = 1;
    currentDevice().deviceKind = kind;
    currentDevice().alarmInputs = alarmInputs;
    currentDevice().alarmOutputs = alarmOutputs;
    // The abilities and counts have to be set before this, so that the tabs shown are those of
    // this row and not the previous one.
    dialog->show();
    QStringList shown;
    for (int i = 0; i < dialog->tabs()->count(); ++i) {
        const QString text = dialog->tabs()->tabText(i);
        shown << text;
        QWidget* page = dialog->tabs()->widget(i);
        // value() falls back to `page` for a tab not seen before, so the first sight passes; later
        // rows must find the same pointer.
        QCOMPARE(pageOfTab.value(text, page), page);
        pageOfTab.insert(text, page);
    }
    // Hidden before the comparisons that follow, so that the next row's show() is a real one even
    // if they fail.
    dialog->hide();
    QCOMPARE(shown, tabs);
    QCOMPARE(dialog->windowTitle(), QString("Alarm Config"));
}

QTEST_MAIN(TstAlarmPages)
#include "tst_alarmpages.moc"
