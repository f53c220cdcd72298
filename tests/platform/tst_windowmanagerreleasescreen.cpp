// Waiting for the window manager to let go of a hidden window, on a real X server
// (Xvfb): at once on a bare server, and under openbox only once the window is hidden
// and out of its frame.
#include "ScreenFixture.h"
#include "WindowManagerRun.h"
#include "XWindowWatch.h"

#include "platform/WindowManagerRelease.h"

#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

using kova::platform::waitUntilWindowManagerReleases;

class WindowManagerReleaseTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nothingHoldsAWindowOnABareServer();
    void heldUntilHiddenUnderAWindowManager();

private:
    ScreenFixture m_screen{ScreenSkin::Plain};
};

void WindowManagerReleaseTest::initTestCase()
{
    if (!ScreenFixture::hasXServer())
        QVERIFY(waitUntilWindowManagerReleases(nullptr, 0));
    if (!m_screen.begin())
        return;
}

void WindowManagerReleaseTest::nothingHoldsAWindowOnABareServer()
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Shown or hidden, nothing frames it: no waiting.
    QElapsedTimer waited;
    waited.start();
    QVERIFY(waitUntilWindowManagerReleases(window.windowHandle(), 5000));
    window.hide();
    QVERIFY(waitUntilWindowManagerReleases(window.windowHandle(), 5000));
    QVERIFY(waited.elapsed() < 5000);
    // A window never shown is left as it is: asking makes no native window for it.
    QWindow neverShown;
    QVERIFY(waitUntilWindowManagerReleases(&neverShown, 5000));
    QVERIFY(!neverShown.handle());
}

void WindowManagerReleaseTest::heldUntilHiddenUnderAWindowManager()
{
    if (!WindowManagerRun::available())
        QSKIP("openbox is missing (scripts/setup-debian.sh installs it)");
    WindowManagerRun manager;
    QVERIFY2(manager.start(), qPrintable(manager.errorString()));
    for (int round = 0; round < 3; ++round) {
        QWidget window;
        window.setGeometry(100, 100, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        XWindowWatch watch(quint32(window.winId()));
        QVERIFY(watch.connected());
        QTRY_VERIFY(watch.parent() != watch.root() && watch.markedByWindowManager());
        // Shown, the manager keeps it in its frame.
        QVERIFY(!waitUntilWindowManagerReleases(window.windowHandle(), 200));

        window.hide();
        QVERIFY(waitUntilWindowManagerReleases(window.windowHandle(), 5000));
        QCOMPARE(watch.parent(), watch.root());
        QVERIFY(!watch.markedByWindowManager());
    }
}

QTEST_MAIN(WindowManagerReleaseTest)
#include "tst_windowmanagerreleasescreen.moc"
