/*
 * Tests the keyboard lock in two stages. The table-driven test passes key and modifier pairs to
 * swallows() and compares the verdicts, with no window involved. The last test installs
 * KeyboardLockFilter on the application and sends key clicks to a focused line edit, so it needs a
 * shown and active window before the first click.
 */
#include "platform/KeyboardLock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QtTest>

using kova::platform::KeyboardLock::swallows;

class tst_KeyboardLock : public QObject
{
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
    void filterKeepsSwallowedKeysFromWidgetsAndShortcuts();
};

void tst_KeyboardLock::decision_data()
{
    // The columns are plain ints, and decision() must fetch them with these same types; it turns
    // the modifiers back into Qt flags itself.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("swallowed");

    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    const int meta = Qt::MetaModifier;

    QTest::newRow("left Windows key") << int(Qt::Key_Super_L) << none << true;
    QTest::newRow("right Windows key") << int(Qt::Key_Super_R) << none << true;
    QTest::newRow("Meta key") << int(Qt::Key_Meta) << meta << true;
    QTest::newRow("Alt+Tab") << int(Qt::Key_Tab) << alt << true;
    // Qt reports Tab pressed with Shift as Key_Backtab, so this row needs that key; Key_Tab with
    // Shift would not test the real event.
    QTest::newRow("Alt+Shift+Tab") << int(Qt::Key_Backtab) << (alt | shift) << true;
    QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << alt << true;
    QTest::newRow("Ctrl+Esc") << int(Qt::Key_Escape) << ctrl << true;
    QTest::newRow("Ctrl+Shift+Esc") << int(Qt::Key_Escape) << (ctrl | shift) << true;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << alt << true;
    // An added Ctrl does not let Alt+F4 through, while Ctrl+F4 without Alt passes further down.
    QTest::newRow("Ctrl+Alt+F4") << int(Qt::Key_F4) << (ctrl | alt) << true;

    QTest::newRow("Tab alone passes") << int(Qt::Key_Tab) << none << false;
    QTest::newRow("Shift+Tab passes") << int(Qt::Key_Backtab) << shift << false;
    QTest::newRow("Ctrl+Tab passes") << int(Qt::Key_Tab) << ctrl << false;
    QTest::newRow("Esc alone passes") << int(Qt::Key_Escape) << none << false;
    QTest::newRow("Shift+Esc passes") << int(Qt::Key_Escape) << shift << false;
    QTest::newRow("F4 alone passes") << int(Qt::Key_F4) << none << false;
    QTest::newRow("Ctrl+F4 passes") << int(Qt::Key_F4) << ctrl << false;
    QTest::newRow("Alt+F5 passes") << int(Qt::Key_F5) << alt << false;
    QTest::newRow("Alt alone passes") << int(Qt::Key_Alt) << alt << false;
    QTest::newRow("Alt+A passes") << int(Qt::Key_A) << alt << false;
    QTest::newRow("Ctrl+C passes") << int(Qt::Key_C) << ctrl << false;
    QTest::newRow("letter passes") << int(Qt::Key_K) << none << false;
}

void tst_KeyboardLock::decision()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, swallowed);
    QCOMPARE(swallows(key, Qt::KeyboardModifiers(modifiers)), swallowed);
}

void tst_KeyboardLock::filterKeepsSwallowedKeysFromWidgetsAndShortcuts()
{
    kova::platform::KeyboardLockFilter filter;
    // A filter on the application sees an event before the widget it is meant for, so one filter
    // covers both the edit and the window's shortcut.
    qApp->installEventFilter(&filter);

    QWidget window;
    auto* edit = new QLineEdit(&window);
    int closeShortcuts = 0;
    auto* closeShortcut = new QShortcut(QKeySequence(Qt::ALT + Qt::Key_F4), &window);
    connect(closeShortcut, &QShortcut::activated, [&] { ++closeShortcuts; });
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    // The shortcut belongs to the window and fires only while that window is active; without this
    // wait the count could stay 0 for the wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(edit, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(edit, Qt::Key_Escape, Qt::ControlModifier);
    QCOMPARE(closeShortcuts, 0);

    QTest::keyClicks(edit, QStringLiteral("ok"));
    QCOMPARE(edit->text(), QStringLiteral("ok"));

    qApp->removeEventFilter(&filter);
    // The same click now raises the count to 1, which shows that the earlier 0 came from the
    // filter and not from a shortcut that could not fire.
    QTest::keyClick(edit, Qt::Key_F4, Qt::AltModifier);
    QCOMPARE(closeShortcuts, 1);
}

QTEST_MAIN(tst_KeyboardLock)
#include "tst_keyboardlock.moc"
