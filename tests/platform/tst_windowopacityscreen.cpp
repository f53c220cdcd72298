// Whether the display shows window opacity: an X server only while a compositing
// manager holds its selection, the offscreen platform never.
#include "CompositingClaim.h"
#include "ScreenFixture.h"

#include "platform/WindowOpacity.h"

#include <QtTest>

using kova::platform::windowOpacityIsShown;

class WindowOpacityTest : public QObject
{
    Q_OBJECT
private slots:
    void shownOnlyWhileACompositingManagerRuns();
};

void WindowOpacityTest::shownOnlyWhileACompositingManagerRuns()
{
    // Offscreen only that answer is checked.
    if (!ScreenFixture::hasXServer())
        QVERIFY(!windowOpacityIsShown());
    ScreenFixture screen(ScreenSkin::Plain);
    if (!screen.begin())
        return;
    QVERIFY(!windowOpacityIsShown()); // a bare X server
    {
        CompositingClaim manager;
        QVERIFY(manager.holds());
        QVERIFY(windowOpacityIsShown());
    }
    // The manager's end gives its selection up.
    QTRY_VERIFY(!windowOpacityIsShown());
}

QTEST_MAIN(WindowOpacityTest)
#include "tst_windowopacityscreen.moc"
