/*
 * Tests a single live-view window on its own, without a grid around it. Calls such as
 * setStreamType, setBtnCheck and emitWndMessage come in from the controlling side, and the tests
 * read the result from the window's controls and pane. User actions go the other way and are
 * observed as signals through QSignalSpy. The tests pin down which calls change state, which are
 * ignored and which emit a signal.
 */
#include "videogrid/CAlarmTipWidget.h"
#include "videogrid/CMonitorWidget.h"
#include "videogrid/QSubWidget.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestMonitorWidget : public QObject
{
    Q_OBJECT
private slots:
    void streamChangeEmitsOnce_data();
    void streamChangeEmitsOnce();
    void lockedControls();
    void unknownStreamTypeKeepsTheChoice();
    void numberLabel_data();
    void numberLabel();
    void buttonChecks_data();
    void buttonChecks();
    void resetUnchecksAndClearsCaption();
    void messages();
    void proportionChoice();
    void withoutGridReportsOnItsOwn();
};

void TestMonitorWidget::streamChangeEmitsOnce_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("emits");
    // The types 0, 1 and 2 are main, sub and closed, and they double as indices of the stream box.
    QTest::newRow("same type, unlocked") << 0 << 0 << false << 0;
    QTest::newRow("same type, locked") << 1 << 1 << true << 0;
    QTest::newRow("main to sub") << 0 << 1 << false << 1;
    QTest::newRow("sub to closed") << 1 << 2 << false << 1;
    // The lock doesn't suppress the signal. Whether one is sent depends on the type having
    // changed.
    QTest::newRow("sub to main, locked") << 1 << 0 << true << 1;
}

void TestMonitorWidget::streamChangeEmitsOnce()
{
    QFETCH(int, initial);
    QFETCH(int, type);
    QFETCH(bool, locked);
    QFETCH(int, emits);
    CMonitorWidget window(nullptr, 3, 5, 0);
    // The starting type is set before the spy exists, so a signal it causes isn't counted.
    window.setStreamType(initial, false);
    QSignalSpy spy(&window, &CMonitorWidget::sig_ChangeStream);
    window.setStreamType(type, locked);
    QCOMPARE(spy.count(), emits);
    if (emits) {
        // The signal identifies its window by the video handle and carries the new type second.
        QCOMPARE(spy.at(0).at(0).value<void*>(), window.videoHandle());
        QCOMPARE(spy.at(0).at(1).toInt(), type);
    }
    // The stored type and the box must agree after the call, also when nothing was emitted.
    QCOMPARE(window.streamType(), type);
    QCOMPARE(window.streamBox()->currentIndex(), type);
}

void TestMonitorWidget::lockedControls()
{
    CMonitorWidget window(nullptr, 36, 5, 0);
    // The type is 0 and the second argument locks. Stream, audio, PTZ, colour and stream settings
    // are disabled, while record and talk stay usable.
    window.setStreamType(0, true);
    QVERIFY(!window.streamBox()->isEnabled());
    QVERIFY(!window.audioButton()->isEnabled());
    QVERIFY(!window.ptzButton()->isEnabled());
    QVERIFY(!window.colorButton()->isEnabled());
    QVERIFY(!window.streamSettingButton()->isEnabled());
    QVERIFY(window.recordButton()->isEnabled());
    QVERIFY(window.talkButton()->isEnabled());
    // The same window is unlocked again, so the locked state follows the argument of the latest
    // call and isn't permanent.
    window.setStreamType(1, false);
    QVERIFY(window.streamBox()->isEnabled());
    QVERIFY(window.audioButton()->isEnabled());
    QVERIFY(window.ptzButton()->isEnabled());
    QVERIFY(window.colorButton()->isEnabled());
    QVERIFY(window.streamSettingButton()->isEnabled());
}

void TestMonitorWidget::unknownStreamTypeKeepsTheChoice()
{
    CMonitorWidget window(nullptr, 0, 5, 0);
    window.setStreamType(1, false);
    QSignalSpy spy(&window, &CMonitorWidget::sig_ChangeStream);
    window.setStreamType(-1, false); // what the library answers for an unknown window
    // 7 is past the known types. Like -1 it must leave both the type and the box at 1 and emit
    // nothing.
    window.setStreamType(7, false);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(window.streamType(), 1);
    QCOMPARE(window.streamBox()->currentIndex(), 1);
}

void TestMonitorWidget::numberLabel_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // The label is the number plus one, padded to two digits, so window 0 reads 01.
    QTest::newRow("first grid window") << 0 << "Chl:01";
    QTest::newRow("tenth") << 9 << "Chl:10";
    QTest::newRow("last grid window") << 35 << "Chl:36";
    // Numbering restarts at 36: window 44 gives 44 - 36 + 1 = 9, shown as "09".
    QTest::newRow("first round-robin window counts from 01") << 36 << "Chl:01";
    QTest::newRow("last live window") << 39 << "Chl:04";
    QTest::newRow("ninth round-robin window") << 44 << "Chl:09";
}

void TestMonitorWidget::numberLabel()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    CMonitorWidget window(nullptr, number, 5, 0);
    QCOMPARE(window.numberText(), text);
}

void TestMonitorWidget::buttonChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("checked");
    QTest::newRow("stop changes nothing") << int(Btn_Stop) << "";
    QTest::newRow("capture changes nothing") << int(Btn_Capture) << "";
    QTest::newRow("record") << int(Btn_Record) << "record";
    QTest::newRow("audio") << int(Btn_Audio) << "audio";
    QTest::newRow("talk") << int(Btn_Talk) << "talk";
}

void TestMonitorWidget::buttonChecks()
{
    QFETCH(int, type);
    QFETCH(QString, checked);
    CMonitorWidget window(nullptr, 0, 5, 0);
    window.setBtnCheck(Btn_Type_EX(type), true);
    // The names of the checked buttons are collected into one text, so a row also fails when a
    // second button is switched on by mistake. For stop and capture the text must stay empty.
    QStringList on;
    if (window.recordButton()->isChecked())
        on << "record";
    if (window.audioButton()->isChecked())
        on << "audio";
    if (window.talkButton()->isChecked())
        on << "talk";
    QCOMPARE(on.join(QLatin1Char(',')), checked);
}

void TestMonitorWidget::resetUnchecksAndClearsCaption()
{
    CMonitorWidget window(nullptr, 0, 5, 0);
    window.setBtnCheck(Btn_Record, true);
    window.setBtnCheck(Btn_Audio, true);
    window.setCaption(QStringLiteral("Gate"));
    // Mode 1 switches the pane to PTZ control, which gives the reset something to undo inside the
    // pane as well.
    window.pane()->setMouseMode(1);
    // The signal is emitted from outside, as a controller would do it, and the window clears
    // itself through its own connection.
    emit window.sig_resetWnd();
    QVERIFY(!window.recordButton()->isChecked());
    QVERIFY(!window.audioButton()->isChecked());
    QVERIFY(window.captionText().isEmpty());
    QVERIFY(!window.pane()->isPtzMode());
}

void TestMonitorWidget::messages()
{
    CMonitorWidget window(nullptr, 0, 5, 0);
    // The number carries the state of the alarm: 1 shows it, while 0 and -3 below hide it. The
    // window's flag and the pane's tip must change together.
    window.emitWndMessage(Msg_AlarmTip, 1, QString());
    QVERIFY(window.isAlarmShown());
    QVERIFY(window.pane()->alarmTip()->isTipShown());
    // An unhandled message type. Its value 0 would switch the alarm off if it were taken for an
    // alarm message, so the alarm must still be on afterwards.
    window.emitWndMessage(WndMessage_type(2), 0, QStringLiteral("ignored"));
    QVERIFY(window.isAlarmShown());
    window.emitWndMessage(Msg_AlarmTip, 0, QString());
    QVERIFY(!window.isAlarmShown());
    QVERIFY(!window.pane()->alarmTip()->isTipShown());
    // The alarm is switched on again so that the negative value has something to clear.
    window.emitWndMessage(Msg_AlarmTip, 1, QString());
    window.emitWndMessage(Msg_AlarmTip, -3, QString());
    QVERIFY(!window.isAlarmShown());
    // For the text messages the string is what counts: one goes to the pane, the other to the
    // caption.
    window.emitWndMessage(Msg_PaneText, 0, QStringLiteral("Offline"));
    QCOMPARE(window.pane()->messageText(), QStringLiteral("Offline"));
    window.emitWndMessage(Msg_Caption, 0, QStringLiteral("Lobby"));
    QCOMPARE(window.captionText(), QStringLiteral("Lobby"));
}

void TestMonitorWidget::proportionChoice()
{
    CMonitorWidget window(nullptr, 4, 5, 0);
    QSignalSpy spy(&window, &CVideoWidget::sig_ChangeProtortion);
    window.setProportion(2);
    QCOMPARE(window.proportionBox()->currentIndex(), 2);
    // Setting the box from code is reported just like a choice by the user, with the new index as
    // the second argument.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toInt(), 2);
    window.setProportion(9); // no such item: nothing changes
    QCOMPARE(window.proportionBox()->currentIndex(), 2);
    QCOMPARE(spy.count(), 1);
}

void TestMonitorWidget::withoutGridReportsOnItsOwn()
{
    // The null parent means no grid receives the clicks, so the window has to send its signals
    // itself.
    CMonitorWidget window(nullptr, 2, 5, 0);
    QSignalSpy clicks(&window, &CVideoWidget::sig_OnBtnClick);
    QSignalSpy talk(&window, &CMonitorWidget::sig_TalkSetting);
    window.recordButton()->click();
    window.audioButton()->click();
    window.talkButton()->click();
    // Three buttons were clicked but two reports are expected, because talk goes out through
    // sig_TalkSetting instead.
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.at(0).at(1).value<Btn_Type_EX>(), Btn_Record);
    QCOMPARE(clicks.at(1).at(1).value<Btn_Type_EX>(), Btn_Audio);
    QCOMPARE(talk.count(), 1);
    // The first click turns talk on, so the flag is true.
    QCOMPARE(talk.at(0).at(1).toBool(), true);
}

QTEST_MAIN(TestMonitorWidget)
#include "tst_monitorwidget.moc"
