// On an X server without shared memory (as a remote display is) the
// library cannot put pictures onto the play windows itself: every picture
// goes through the widget, and the X server still shows it. Runs under an
// Xvfb without MIT-SHM; offscreen the test skips.
#include "ScreenFixture.h"
#include "TwoLiveWindows.h"

#include <QtTest>

class DirectPresentFallbackScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPictureGoesThroughTheWidget();

private:
    ScreenFixture m_screen{ScreenSkin::Plain};
    TwoLiveWindows m_live;
};

void DirectPresentFallbackScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    m_live.open();
}

void DirectPresentFallbackScreenTest::cleanupTestCase()
{
    Telvo_Client_UnInit();
}

void DirectPresentFallbackScreenTest::everyPictureGoesThroughTheWidget()
{
    TestPlaySurface& surface = *m_live.surface[0];
    QVERIFY(QTest::qWaitFor([&] { return surface.presentedCount() >= 10; }, 30000));
    QCOMPARE(surface.keptCount(), 0);
    QCOMPARE(Telvo_Debug_SharedPictureBlocks(), 0);
    const double agreement = blockAgreement(shownByServer(&surface), surface.lastFrame());
    QVERIFY2(agreement > 0.8, qPrintable(QString::number(agreement)));
}

QTEST_MAIN(DirectPresentFallbackScreenTest)
#include "tst_directpresentfallbackscreen.moc"
