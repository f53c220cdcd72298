// "Digital Map" on a real X server (Xvfb) of each screen size, opened from the main
// window as the operator opens it: full screen over a floor plan, with the icons of
// two emulated devices' channels in their stored places, one named longer than its icon. Every text
// must be readable; the 1280 x 1024 screenshot is kept as artifacts/digital-map.png, the others
// beside it with the size in their names.
#include "FloorPlan.h"
#include "MainFrameFixture.h"
#include "ReadabilityCheck.h"
#include "ScreenFixture.h"

#include "core/CClient.h"
#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CMainFrame.h"
#include "tools/CDeviceItemWidget.h"
#include "tools/CDigitalMapWidget.h"
#include "widgets/FancyMessageBox.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class DigitalMapScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mapWithIconsScreen();

private:
    ScreenFixture m_screen;
    MainFrameFixture m_fixture{2, 4};
    QTemporaryDir m_files;
};

void DigitalMapScreenTest::initTestCase()
{
    if (!m_screen.begin())
        return;
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    const QString plan = m_files.filePath(QStringLiteral("plan.png"));
    QVERIFY(floorPlan().save(plan));
    setMapPicturePath(plan);
    QCOMPARE(Telvo_Client_SetDevicePosInMap({0, 1800, 2600}), int(TELVO_OK));
    QCOMPARE(Telvo_Client_SetDevicePosInMap({1, 5200, 6200}), int(TELVO_OK));
    // The second device has a name longer than its icon.
    QVERIFY(CClient::Instance()->editDevice(m_fixture.sim().deviceKey(1), QStringLiteral("admin"),
                                            QString(),
                                            QStringLiteral("Front gate over the parking lot")) > 0);
    g_testMode = 0; // the map as the operator has it: the whole screen
    m_fixture.createMainFrame();
}

void DigitalMapScreenTest::mapWithIconsScreen()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    CMainFrame* frame = m_fixture.mainFrame();
    QVERIFY(showAtScreenSize(frame, screen));
    QString failure = QStringLiteral("the digital map did not open");
    // The map covers the screen without a modal loop: the step runs once it is shown.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        CDigitalMapWidget* map = frame->digitalMap();
        if (!map || !map->isVisible())
            return;
        poll.stop();
        (void)QTest::qWaitForWindowExposed(map);
        (void)QTest::qWaitFor([&] { return map->size() == screen; }, 30000);
        const bool pictureShown = QTest::qWaitFor([map] { return !map->picturePending(); }, 30000);
        FancyMessageBox::instance()->hide();
        emit map->setMovieStatus(1, true); // an alarm on the second channel
        settleScreen();
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const QString name = screen == QSize(1280, 1024)
                                 ? QStringLiteral("digital-map.png")
                                 : QStringLiteral("digital-map-%1.png").arg(screenSizeName(screen));
        int shown = 0;
        for (CDeviceItemWidget* item : map->items())
            shown += item->isVisible();
        if (!pictureShown)
            failure = QStringLiteral("the map's picture did not arrive");
        else if (shown != 2)
            failure = QStringLiteral("%1 icons shown").arg(shown);
        else if (map->size() != screen)
            failure = QStringLiteral("the map is not full screen");
        else if (shot.isNull() || !shot.save(artifactPath(name)))
            failure = QStringLiteral("screenshot not saved");
        else
            failure = problemReport(readabilityProblems(map, screen));
        emit map->setMovieStatus(1, false);
        map->onRightMenuFuntion(map->prepareMenu(QPoint(2, 2)).last()); // "Exit Map"
    });
    poll.start();
    QAction action;
    action.setData(1);
    frame->onMoreFunction(&action);
    QTRY_VERIFY_WITH_TIMEOUT(
        !poll.isActive() && frame->digitalMap() && !frame->digitalMap()->isVisible(), 60000);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_MAIN(DigitalMapScreenTest)
#include "tst_digitalmapscreen.moc"
