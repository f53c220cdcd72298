/*
 * Covers the tab bar whose slanted tabs overlap: their positions, the scroll arrows, the current
 * tab with its close button, right clicks and removal. A tab is placed from the widths of those
 * before it, so the tests derive expected positions from the real widths instead of fixed pixels.
 * Mouse input is sent to the tab itself through the testevents helpers, and the bar is expected to
 * pass the click on.
 */
#include "TestEvents.h"

#include "videogrid/CParalleTabBar.h"

#include <QSignalSpy>
#include <QtTest>

class TestParalleTabBar : public QObject
{
    Q_OBJECT
private slots:
    void tabsInterlock();
    void arrowsAppearWhenTabsDoNotFit();
    void currentTabAndCloseButton();
    void rightClickIsPassedOn();
    void removingATabClosesTheGap();
};

void TestParalleTabBar::tabsInterlock()
{
    CWndTabBar bar;
    bar.resize(600, 22);
    bar.show();
    for (const char* t : {"Page 1", "Page 2", "Page 3"})
        bar.addTab(QString::fromLatin1(t));
    int x = 0;
    int total = 0;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(bar.tabAt(i)->x(), x);
        QCOMPARE(bar.tabAt(i)->height(), 22);
        QCOMPARE(bar.tabAt(i)->index(), i);
        // Neighbouring tabs share the slanted part, so the next one starts kSlant pixels before
        // the right edge of the current one.
        x += bar.tabAt(i)->width() - CParalleButton::kSlant;
        total += bar.tabAt(i)->width() - CParalleButton::kSlant;
    }
    // The total takes the slant off the last tab too, so it is smaller than the distance to that
    // tab's right edge.
    QCOMPARE(bar.totalWidth(), total);
    QVERIFY(!bar.tabAt(0)->mask().contains(QPoint(0, 0))); // the slanted corner is cut
}

void TestParalleTabBar::arrowsAppearWhenTabsDoNotFit()
{
    CWndTabBar bar;
    bar.resize(300, 22); // 230 pixels for tabs
    bar.show();
    // Tabs are added until the total passes 230, which avoids relying on font-dependent widths.
    // The arrow must still be hidden for as long as the tabs fit.
    while (bar.totalWidth() <= 230) {
        QVERIFY(bar.previousButton()->isHidden());
        bar.addTab(QStringLiteral("Page %1").arg(bar.count() + 1));
    }
    QVERIFY(!bar.previousButton()->isHidden());
    QVERIFY(!bar.nextButton()->isHidden());
    // The unscrolled position is kept so that stepping back can be compared with it.
    const int second = bar.tabAt(1)->x();
    bar.onNxtOne();
    // One step forward makes tab 1 the first visible one and moves it to the left edge.
    QCOMPARE(bar.firstVisible(), 1);
    QCOMPARE(bar.tabAt(1)->x(), 0);
    bar.onPreOne();
    QCOMPARE(bar.firstVisible(), 0);
    QCOMPARE(bar.tabAt(1)->x(), second);
}

void TestParalleTabBar::currentTabAndCloseButton()
{
    CWndTabBar bar;
    bar.resize(600, 22);
    bar.show();
    bar.addTab(QStringLiteral("Page 1"));
    bar.addTab(QStringLiteral("Page 2"));
    // The first tab offers no close button, while the second does.
    QVERIFY(bar.setCurrentTab(0));
    QVERIFY(bar.closeButton()->isHidden());
    QVERIFY(bar.setCurrentTab(1));
    QVERIFY(!bar.closeButton()->isHidden());
    QVERIFY(bar.tabAt(1)->isChecked());
    // With two tabs, 2 is just past the end. Both invalid calls return false and leave tab 1
    // current.
    QVERIFY(!bar.setCurrentTab(2));
    QVERIFY(!bar.setCurrentTab(-1));
    QVERIFY(bar.tabAt(1)->isChecked());
}

void TestParalleTabBar::rightClickIsPassedOn()
{
    CWndTabBar bar;
    bar.resize(600, 22);
    bar.show();
    for (int i = 0; i < 3; ++i)
        bar.addTab(QStringLiteral("Page %1").arg(i + 1));
    QSignalSpy fromTab(bar.tabAt(2), &CParalleButton::RClicked);
    QSignalSpy fromBar(&bar, &CParalleTabBar::RClicked);
    // The middle of the tab stays clear of the slanted corners, which the mask cuts away, and 11
    // is half of the bar's height.
    const QPoint inside(bar.tabAt(2)->width() / 2, 11);
    // Press and release together must give a single RClicked from the tab, and one from the bar
    // with the same index.
    testevents::press(bar.tabAt(2), inside, Qt::RightButton);
    testevents::release(bar.tabAt(2), inside, Qt::RightButton);
    QCOMPARE(fromTab.count(), 1);
    QCOMPARE(fromTab.at(0).at(0).toInt(), 2);
    QCOMPARE(fromBar.count(), 1);
    QCOMPARE(fromBar.at(0).at(0).toInt(), 2);
}

void TestParalleTabBar::removingATabClosesTheGap()
{
    CWndTabBar bar;
    bar.resize(600, 22);
    bar.show();
    for (int i = 0; i < 3; ++i)
        bar.addTab(QStringLiteral("Page %1").arg(i + 1));
    // Tab 0 isn't affected by the removal, so its width fixes where the tab after it has to start.
    const int firstWidth = bar.tabAt(0)->width();
    bar.removeTab(1);
    QCOMPARE(bar.count(), 2);
    // The former tab 2 takes over index 1. Its stored index must be updated, or its right click
    // would report the old position.
    QCOMPARE(bar.tabAt(1)->index(), 1);
    QCOMPARE(bar.tabAt(1)->x(), firstWidth - CParalleButton::kSlant);
    bar.removeTab(7); // out of range: nothing
    QCOMPARE(bar.count(), 2);
}

QTEST_MAIN(TestParalleTabBar)
#include "tst_paralletabbar.moc"
