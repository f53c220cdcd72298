/*
 * Exercises the monitor toolbar in both directions: what it shows when told a window count or
 * button state, and what it reports when the user clicks. Counts can be chosen through buttons and
 * through menu actions, which must agree on the current count and share one signal. Signals are
 * recorded with QSignalSpy on a bar that is not shown, so no window needs to be exposed.
 */
#include "videogrid/CMonitorToolBar.h"

#include <QAction>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestMonitorToolBar : public QObject
{
    Q_OBJECT
private slots:
    void countButtons_data();
    void countButtons();
    void countChoiceReportsTheCount();
    void windowButtonsReportTheirType();
    void buttonStateFollowsTheLibrary();
};

void TestMonitorToolBar::countButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("buttonChecked");
    QTest::addColumn<bool>("actionChecked");
    // The rows cover three cases: a count with both a button and a menu action, one with an action
    // alone, and one with neither.
    QTest::newRow("4 has a button") << 4 << true << true;
    QTest::newRow("16 has a button") << 16 << true << true;
    QTest::newRow("25 is only in the menu") << 25 << false << true;
    QTest::newRow("64 is only in the menu") << 64 << false << true;
    QTest::newRow("13 is offered nowhere") << 13 << false << false;
}

void TestMonitorToolBar::countButtons()
{
    QFETCH(int, count);
    QFETCH(bool, buttonChecked);
    QFETCH(bool, actionChecked);
    CMonitorToolBar bar;
    // Starting from 9, which has both a button and an action, gives the second call something to
    // uncheck. For 13 the old mark must go even though nothing new is checked.
    bar.SetShowWndNo(9);
    bar.SetShowWndNo(count);
    int checkedButtons = 0;
    // Counting the checked buttons catches a stale mark as well as a missing one. The check after
    // it confirms that the right button is on.
    for (int c : {1, 4, 6, 8, 9, 16})
        checkedButtons += bar.countButton(c)->isChecked() ? 1 : 0;
    QCOMPARE(checkedButtons, buttonChecked ? 1 : 0);
    if (buttonChecked)
        QVERIFY(bar.countButton(count)->isChecked());
    int checkedActions = 0;
    // The menu offers the six button counts plus 25, 36 and 64.
    for (int c : {1, 4, 6, 8, 9, 16, 25, 36, 64})
        checkedActions += bar.countAction(c)->isChecked() ? 1 : 0;
    QCOMPARE(checkedActions, actionChecked ? 1 : 0);
}

void TestMonitorToolBar::countChoiceReportsTheCount()
{
    CMonitorToolBar bar;
    QSignalSpy spy(&bar, &CMonitorToolBar::changePageNum);
    bar.countButton(6)->click();
    // trigger() acts as if the menu item was chosen, so a count without a button takes the same
    // route to changePageNum.
    bar.countAction(36)->trigger();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    QCOMPARE(spy.at(1).at(0).toInt(), 36);
}

void TestMonitorToolBar::windowButtonsReportTheirType()
{
    CMonitorToolBar bar;
    QSignalSpy spy(&bar, &CMonitorToolBar::wndBtnClicked);
    bar.recordButton()->click();
    bar.audioButton()->click();
    QCOMPARE(spy.count(), 2);
    // The enum travels inside a QVariant, so it is read back with value<Btn_Type_EX>().
    QCOMPARE(spy.at(0).at(0).value<Btn_Type_EX>(), Btn_Record);
    QCOMPARE(spy.at(1).at(0).value<Btn_Type_EX>(), Btn_Audio);
}

void TestMonitorToolBar::buttonStateFollowsTheLibrary()
{
    CMonitorToolBar bar;
    bar.setWndBtnState(Btn_Record, 1);
    bar.setWndBtnState(Btn_Audio, 1);
    QVERIFY(bar.recordButton()->isChecked());
    QVERIFY(bar.audioButton()->isChecked());
    // Zero unchecks a button and one checks it. Record and audio are independent of each other.
    bar.setWndBtnState(Btn_Record, 0);
    QVERIFY(!bar.recordButton()->isChecked());
    // A state for capture must not disturb the buttons already set, so audio stays checked.
    bar.setWndBtnState(Btn_Capture, 1);
    QVERIFY(bar.audioButton()->isChecked());
}

QTEST_MAIN(TestMonitorToolBar)
#include "tst_monitortoolbar.moc"
