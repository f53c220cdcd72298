// The digital map: its arithmetic as a table (drags to and past the edges and their
// stored form, other map sizes, unplaced icons, clamped counts and stored places,
// floating videos near the edges), and the dialog against the real library and two
// emulated devices: places kept across openings, alarms, the menu, the map's picture
// (also the bad picture table) and closing, by the menu, by the map's own "Exit Map"
// button, and a floating video by its own close control.
#include "BadPictures.h"
#include "HeldReads.h"
#include "MainFrameFixture.h"
#include "ModalAnswer.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "mainframe/CMainFrame.h"
#include "tools/CDeviceItemWidget.h"
#include "tools/CDigitalMapWidget.h"
#include "tools/MapGeometry.h"
#include "videogrid/CVideoWidget.h"
#include "videogrid/CVideoWnd.h"
#include "videogrid/QSubWidget.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using telvo::LogCode;

using namespace mapgeometry;

namespace {

// The bounds are inclusive: a map of 1600 x 900 runs from 0 to 1599 and from 0 to 899. An icon 200
// wide can therefore start at 1599 - 200 = 1399 at most, the figure the edge rows below expect.
Bounds boundsOf(const QSize& size)
{
    return Bounds{0, 0, size.width() - 1, size.height() - 1};
}

// Gives the texts in the order of the actions, so a comparison checks the order of the menu
// entries as well as their presence.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList out;
    for (const QAction* a : actions)
        out << a->text();
    return out;
}

// A left-button drag of the item by `by`, as the mouse gives it.
void drag(QWidget* item, const QPoint& by)
{
    // The local point is the same in all three events; the whole movement lies in the global
    // point. An item that measured its drag by local positions would not move at all here.
    const QPoint local(10, 10);
    const QPoint global(500, 500);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers at once, so the item has handled each step when the next one is built,
    // and callers can check its position right after drag() without waiting.
    QApplication::sendEvent(item, &press);
    // As Qt reports a drag, a move names no button as its cause but lists the left one as held;
    // the release below is the reverse, with the left button as its cause and none still held.
    QMouseEvent move(QEvent::MouseMove, local, global + by, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(item, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global + by, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(item, &release);
}

// A small floor plan of one colour (200, 220, 240); empty when it cannot be written.
QString writePlan(const QString& path)
{
    // One flat colour survives scaling to any size, and PNG keeps it exactly, so a test can
    // recognise this plan by comparing a single pixel of what the map shows.
    QImage plan(320, 200, QImage::Format_RGB32);
    plan.fill(QColor(200, 220, 240));
    return plan.save(path, "PNG") ? path : QString();
}

// Reads the place back from the library rather than from the icon, so it shows what a drag really
// stored. A failed query gives (-1, -1), which differs from every place a test here expects, so
// the comparison fails instead of passing by chance.
QPoint storedPlace(int window)
{
    Telvo_DeviceMapPosition p = {};
    if (Telvo_Client_GetDevicePosInMapByWndID(window, &p) != TELVO_OK)
        return QPoint(-1, -1);
    return QPoint(p.x, p.y);
}

} // namespace

// The tests share one running fixture and one map widget, and Qt Test runs them in the order
// declared here. Places stored in the library outlast a test, so a test that relies on an icon's
// exact place stores it first.
class DigitalMapTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void dragsStayOnTheMap_data();
    void dragsStayOnTheMap();
    void placesOnAMap_data();
    void placesOnAMap();
    void floatingBesideTheIcon_data();
    void floatingBesideTheIcon();
    void countIsClamped();
    void draggedPlaceKeptAcrossOpenings();
    void alarmAnimatesOnlyItsChannel();
    void menuOffersWhatIsUnderThePointer();
    void realPlayOfOverlappingIcons_data();
    void realPlayOfOverlappingIcons();
    void editMapStoresThePicture();
    void editMapWithBadPictureFiles_data();
    void editMapWithBadPictureFiles();
    void storedPictureThatCannotBeShown_data();
    void storedPictureThatCannotBeShown();
    void mapStaysUsableWhileItsPictureIsRead();
    void closingTakesBackEveryWindowOnce();
    void opensFromMoreFunction();
    void fullScreenMapLeavesFloatingVideosUsable_data();
    void fullScreenMapLeavesFloatingVideosUsable();

private:
    MainFrameFixture m_fixture{2, 4};
    QTemporaryDir m_files;
    // Declared last and so destroyed first, while the fixture and the temporary folder still
    // exist. It is created in initTestCase(), after the fixture has started.
    std::unique_ptr<CDigitalMapWidget> m_map;
};

void DigitalMapTest::initTestCase()
{
    // When this fails, Qt Test runs none of the tests, so they and cleanup() can use m_map without
    // checking it for null.
    QVERIFY2(m_fixture.start(), qPrintable(m_fixture.errorString()));
    m_map = std::make_unique<CDigitalMapWidget>();
    // The pixel positions in the dialog tests are worked out for this size; a test that changes it
    // has to set it back.
    m_map->resize(1600, 900);
}

// Qt Test calls this after every test function and after every data row, whether it passed or
// failed.
void DigitalMapTest::cleanup()
{
    // A failed test leaves the map as it found it for the next one.
    m_map->hide();
    // The choosers set by the tests capture local variables by reference. They must not stay in
    // the map once the test function has returned, so the ordinary dialogs are put back.
    m_map->setFileChooser(FileChooser::dialogs());
}

// Stored places are in 8192nds of the map's full width and height, rounded down. For "inside", 150
// * 8192 / 1600 = 768 and 120 * 8192 / 900 = 1092.3, stored as 1092.
void DigitalMapTest::dragsStayOnTheMap_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QPoint>("stored");
    // A map of 1600 x 900, an icon of 200 x 30.
    QTest::newRow("inside") << QPoint(100, 100) << QPoint(50, 20) << QPoint(150, 120)
                            << QPoint(768, 1092);
    QTest::newRow("past the left edge")
        << QPoint(10, 100) << QPoint(-50, 0) << QPoint(0, 100) << QPoint(0, 910);
    QTest::newRow("past the top edge")
        << QPoint(100, 10) << QPoint(0, -50) << QPoint(100, 0) << QPoint(512, 0);
    QTest::newRow("to the right edge")
        << QPoint(1300, 100) << QPoint(99, 0) << QPoint(1399, 100) << QPoint(7162, 910);
    QTest::newRow("past the right edge")
        << QPoint(1300, 100) << QPoint(500, 0) << QPoint(1399, 100) << QPoint(7162, 910);
    // The lowest y for an icon 30 high is 899 - 30 = 869, and 869 * 8192 / 900 = 7909.8 is stored
    // as 7909. The largest stored value thus stays well below 8192, because the place is that of
    // the icon's top left corner.
    QTest::newRow("past the bottom edge")
        << QPoint(100, 800) << QPoint(0, 500) << QPoint(100, 869) << QPoint(512, 7909);
    QTest::newRow("past the bottom right corner")
        << QPoint(1500, 850) << QPoint(900, 900) << QPoint(1399, 869) << QPoint(7162, 7909);
    // Only part of the icon off the map ("past the left edge" above is one): the
    // whole icon is brought back on.
    QTest::newRow("partly off the top edge")
        << QPoint(100, 100) << QPoint(0, -110) << QPoint(100, 0) << QPoint(512, 0);
    QTest::newRow("partly off the right edge")
        << QPoint(1300, 100) << QPoint(200, 0) << QPoint(1399, 100) << QPoint(7162, 910);
    QTest::newRow("partly off the bottom edge")
        << QPoint(100, 800) << QPoint(0, 80) << QPoint(100, 869) << QPoint(512, 7909);
    // The icon's lower edge comes to 860 + 30 = 890, still within 899, so the position is not
    // corrected although it is only 9 pixels from the limit.
    QTest::newRow("near the bottom, wholly on the map: kept")
        << QPoint(100, 800) << QPoint(0, 60) << QPoint(100, 860) << QPoint(512, 7827);
}

void DigitalMapTest::dragsStayOnTheMap()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, moved);
    QFETCH(QPoint, place);
    QFETCH(QPoint, stored);
    const Bounds map = boundsOf(QSize(1600, 900));
    // The position is limited first and converted afterwards, as in a real drag, so the stored
    // value checked below belongs to the corrected place and not to where the pointer went.
    const QPoint got = draggedPosition(start, moved, QSize(200, 30), map);
    QCOMPARE(got, place);
    QCOMPARE(storedPosition(got, map), stored);
}

void DigitalMapTest::placesOnAMap_data()
{
    QTest::addColumn<bool>("isStored");
    QTest::addColumn<QPoint>("value"); // stored place, or (index, count) of an unplaced icon
    QTest::addColumn<QSize>("map");
    QTest::addColumn<QPoint>("place");
    // 4096 is half of 8192, so it must give the middle of a map of any size: (800, 450) here and
    // (512, 384) in the next row.
    QTest::newRow("stored middle, 1600 x 900")
        << true << QPoint(4096, 4096) << QSize(1600, 900) << QPoint(800, 450);
    QTest::newRow("stored middle, another size keeps it relative")
        << true << QPoint(4096, 4096) << QSize(1024, 768) << QPoint(512, 384);
    // Values outside the scale on either side are brought back to the map: 9000 ends on the last
    // column, 1599, and -20 on the first row, 0.
    QTest::newRow("stored 9000 clamped")
        << true << QPoint(9000, -20) << QSize(1600, 900) << QPoint(1599, 0);
    // Icons without a stored place are spread evenly along one row: 1600 / 4 gives steps of 400,
    // so x is 0, 400, 800 and 1200, and y is a third of the height, 300.
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("unplaced %1 of 4").arg(i)))
            << false << QPoint(i, 4) << QSize(1600, 900) << QPoint(400 * i, 300);
}

void DigitalMapTest::placesOnAMap()
{
    QFETCH(bool, isStored);
    QFETCH(QPoint, value);
    QFETCH(QSize, map);
    QFETCH(QPoint, place);
    // One table serves two functions: a stored row passes its value as a place, an unplaced row
    // takes the same point apart into index and count.
    QCOMPARE(isStored ? shownPosition(value, map) : defaultPosition(value.x(), value.y(), map),
             place);
}

void DigitalMapTest::floatingBesideTheIcon_data()
{
    QTest::addColumn<QPoint>("item");
    QTest::addColumn<QPoint>("place");
    // With room enough the video keeps the icon's x and starts 31 below its y, which clears an
    // icon 30 high: 100 + 31 = 131.
    QTest::newRow("room right and below") << QPoint(100, 100) << QPoint(100, 131);
    // Too far right, the video moves 200 to the left, 1300 to 1100, and stays below the icon.
    QTest::newRow("near the right edge") << QPoint(1300, 100) << QPoint(1100, 131);
    // Without room below, the video goes above the icon instead: 700 - 266 = 434. The last row
    // applies both corrections independently: 1250 - 200 = 1050 and 650 - 266 = 384.
    QTest::newRow("near the bottom edge") << QPoint(100, 700) << QPoint(100, 434);
    QTest::newRow("near both") << QPoint(1250, 650) << QPoint(1050, 384);
}

void DigitalMapTest::floatingBesideTheIcon()
{
    QFETCH(QPoint, item);
    QFETCH(QPoint, place);
    QCOMPARE(floatingPosition(item, boundsOf(QSize(1600, 900))), place);
}

void DigitalMapTest::countIsClamped()
{
    // 36 is also the number of icons the map creates, so a larger count would reach past the end
    // of the list; a negative one counts as no icons.
    QCOMPARE(clampedCount(40), 36);
    QCOMPARE(clampedCount(-3), 0);
    QCOMPARE(clampedCount(2), 2);
}

void DigitalMapTest::draggedPlaceKeptAcrossOpenings()
{
    // Window 0 gets the top left corner as its place, so the drag below ends exactly at its own
    // offset. It is stored before show(), which is when the icons take their places.
    Telvo_Client_SetDevicePosInMap({0, 0, 0});
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    const QList<CDeviceItemWidget*> items = m_map->items();
    // All 36 icons exist from the start; the map shows or hides them according to the windows in
    // use and does not create them on demand.
    QCOMPARE(items.size(), 36);
    // Two windows in use: their icons only.
    QVERIFY(items[0]->isVisible() && items[1]->isVisible());
    QVERIFY(!items[2]->isVisible() && !items[35]->isVisible());
    QVERIFY(items[0]->displayText().startsWith(QStringLiteral("Channel1")));
    QCOMPARE(items[0]->pos(), QPoint(0, 0));

    drag(items[0], QPoint(800, 450));
    QCOMPARE(items[0]->pos(), QPoint(800, 450));
    // 800 of 1600 and 450 of 900 are both one half, so both coordinates are stored as 4096.
    QCOMPARE(storedPlace(0), QPoint(4096, 4096));
    // Past the right edge: stopped there, stored at the edge.
    const QPoint before = items[1]->pos();
    drag(items[1], QPoint(5000, 0));
    // The limit depends on the icon's real width, which follows from the widget and is not fixed
    // at 200 as in the table. The y must not change, as the drag was purely sideways.
    QCOMPARE(items[1]->pos(), QPoint(1599 - items[1]->width(), before.y()));

    // The size changes while the map is hidden, so the new position must come from the stored
    // place when the map opens again: half of 1024 x 768 is (512, 384).
    m_map->hide();
    m_map->resize(1024, 768);
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QCOMPARE(items[0]->pos(), QPoint(512, 384));
    m_map->hide();
    m_map->resize(1600, 900);
}

void DigitalMapTest::alarmAnimatesOnlyItsChannel()
{
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    const QList<CDeviceItemWidget*> items = m_map->items();
    // Window 5 has no visible icon here, but its icon still has to follow the signal. The loop
    // goes over all 36 so that an alarm reaching a neighbour is noticed too.
    emit m_map->setMovieStatus(5, true);
    for (CDeviceItemWidget* item : items)
        QCOMPARE(item->animating(), item->window() == 5);
    // Windows count from 0 and the names shown from 1, so window 5 reads "Channel6".
    QVERIFY(items[5]->displayText().startsWith(QStringLiteral("Channel6")));
    emit m_map->setMovieStatus(5, false);
    QVERIFY(!items[5]->animating());
    m_map->hide();
}

void DigitalMapTest::menuOffersWhatIsUnderThePointer()
{
    // On the map of 1600 x 900 this puts icon 0 at (800, 450), so the pointer at (810, 460) is 10
    // pixels inside it, while (5, 890) is bare map near the bottom left corner.
    Telvo_Client_SetDevicePosInMap({0, 4096, 4096});
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QCOMPARE(texts(m_map->prepareMenu(QPoint(5, 890))), QStringList({"Edit Map", "Exit Map"}));
    // prepareMenu() also records which icon is under the pointer, -1 for none. The "RealPlay"
    // action carries no point of its own, so the menu has to be prepared for the right point
    // before the action is run.
    QCOMPARE(m_map->hitIndex(), -1);
    QCOMPARE(texts(m_map->prepareMenu(QPoint(810, 460))),
             QStringList({"RealPlay", "Edit Map", "Exit Map"}));
    QCOMPARE(m_map->hitIndex(), 0);
    // "RealPlay" floats the channel's video beside its icon.
    QSignalSpy floating(m_map.get(), &CDigitalMapWidget::setFloatingWnd);
    m_map->onRightMenuFuntion(m_map->prepareMenu(QPoint(810, 460)).first());
    QCOMPARE(floating.size(), 1);
    QCOMPARE(floating.first().at(0).toInt(), 0);
    QCOMPARE(floating.first().at(1).toInt(), 800);
    // The icon's y plus 31, 450 + 31 = 481: the rule of floatingBesideTheIcon() for a place with
    // enough room.
    QCOMPARE(floating.first().at(2).toInt(), 481);
    // The last argument tells floating from docking: true here, false when the map closes and
    // takes the windows back.
    QCOMPARE(floating.first().at(4).toBool(), true);
    m_map->hide();
}

void DigitalMapTest::realPlayOfOverlappingIcons_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("window");
    // Icon 0 shows at (800, 450), icon 1 at (900, 450) over its right part.
    QTest::newRow("the icon on top") << QPoint(910, 460) << 1;
    QTest::newRow("the part nothing covers") << QPoint(810, 460) << 0;
}

void DigitalMapTest::realPlayOfOverlappingIcons()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, window);
    Telvo_Client_SetDevicePosInMap({0, 4096, 4096});
    // 4608 * 1600 / 8192 = 900, so icon 1 starts 100 pixels to the right of icon 0 and at the same
    // height. Both places are stored again for every row, as earlier tests move the icons.
    Telvo_Client_SetDevicePosInMap({1, 4608, 4096});
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QSignalSpy floating(m_map.get(), &CDigitalMapWidget::setFloatingWnd);
    // Over an icon the first entry is "RealPlay", and over bare map it is "Edit Map". A pointer
    // that missed both icons would therefore float nothing, and the count below would show it.
    m_map->onRightMenuFuntion(m_map->prepareMenu(pointer).first());
    QCOMPARE(floating.size(), 1);
    QCOMPARE(floating.first().at(0).toInt(), window);
    m_map->hide();
}

void DigitalMapTest::editMapStoresThePicture()
{
    const QString picture = m_files.filePath(QStringLiteral("plan.png"));
    QImage plan(320, 200, QImage::Format_RGB32);
    plan.fill(QColor(200, 220, 240));
    QVERIFY(plan.save(picture));
    QString answer;
    FileChooser chooser;
    // The lambda reads `answer` when it is called, so one chooser plays both the cancelled dialog
    // and, once the variable is set, the chosen file.
    chooser.open = [&](const QString&, const QString&, const QString&) { return answer; };
    m_map->setFileChooser(chooser);
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    const QString before = g_mapPicturePath;
    QList<QAction*> menu = m_map->prepareMenu(QPoint(5, 890));
    m_map->onRightMenuFuntion(menu.at(0)); // cancelled
    QCOMPARE(g_mapPicturePath, before);
    answer = picture;
    menu = m_map->prepareMenu(QPoint(5, 890));
    m_map->onRightMenuFuntion(menu.at(0));
    // The picture is read in the background, so the path and the label are settled only when
    // nothing is pending any more.
    QTRY_VERIFY(!m_map->picturePending());
    QCOMPARE(g_mapPicturePath, picture);
    // A separate QSettings object reads the program's own Config.ini, which proves that the choice
    // was written out and not merely kept in the global variable.
    QSettings config(m_fixture.programDir() + QStringLiteral("/Config.ini"), QSettings::IniFormat);
    QCOMPARE(config.value(QStringLiteral("GUI/MapPicturePath")).toString(), picture);
    QVERIFY(!m_map->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The plan is 320 x 200, so equal sizes mean that it was scaled to fill the label.
    QCOMPARE(m_map->pictureLabel()->pixmap(Qt::ReturnByValue).size(),
             m_map->pictureLabel()->size());
    m_map->hide();
}

void DigitalMapTest::editMapWithBadPictureFiles_data()
{
    badpictures::addRows(m_files.path());
}

void DigitalMapTest::editMapWithBadPictureFiles()
{
    QFETCH(QString, file);
    QFETCH(int, verdict);
    QFETCH(QSize, size);
    const specialfiles::FifoRelease release(file);
    // The data table carries the verdict as a plain int; here it becomes the enum again.
    const picturefile::Verdict expected = picturefile::Verdict(verdict);
    const QString plan = writePlan(m_files.filePath(QStringLiteral("good-plan.png")));
    QVERIFY(!plan.isEmpty());
    // A good plan is loaded first, so that a refusal has a picture and a path to keep. Both are
    // compared with it at the end.
    setMapPicturePath(plan);
    QString answer = file;
    FileChooser chooser;
    chooser.open = [&](const QString&, const QString&, const QString&) { return answer; };
    m_map->setFileChooser(chooser);
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QTRY_VERIFY(!m_map->picturePending());
    QVERIFY(!m_map->pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    // Cleared after the good plan has loaded, so that any message found later comes from "Edit
    // Map".
    MainFrameFixture::clearToast();

    m_map->onRightMenuFuntion(m_map->prepareMenu(QPoint(5, 890)).at(0)); // "Edit Map"
    QTRY_VERIFY(!m_map->picturePending());
    const QPixmap shown = m_map->pictureLabel()->pixmap(Qt::ReturnByValue);
    // Holds for both outcomes: an accepted file replaces the plan and a refused one leaves it, but
    // the map is not left empty in between.
    QVERIFY(!shown.isNull());
    if (expected == picturefile::Verdict::Fine) {
        QCOMPARE(MainFrameFixture::toastText(), QString());
        QCOMPARE(g_mapPicturePath, file);
    } else {
        // Refused with its reason: the map keeps its picture and the setting its path.
        QCOMPARE(MainFrameFixture::toastText(), picturefile::refusalText(expected, size));
        QCOMPARE(g_mapPicturePath, plan);
        // The plan's own colour at a point inside the label: the old picture is still there, not
        // merely some picture.
        QCOMPARE(shown.toImage().pixelColor(5, 5), QColor(200, 220, 240));
    }
    m_map->hide();
    m_map->setFileChooser(FileChooser::dialogs());
    // cleanup() does not touch the path, so the test clears it itself; otherwise the next opening
    // of the map would load this file.
    setMapPicturePath(QString());
}

void DigitalMapTest::storedPictureThatCannotBeShown_data()
{
    badpictures::addRows(m_files.path());
}

void DigitalMapTest::storedPictureThatCannotBeShown()
{
    QFETCH(QString, file);
    QFETCH(int, verdict);
    QFETCH(QSize, size);
    const specialfiles::FifoRelease release(file);
    const picturefile::Verdict expected = picturefile::Verdict(verdict);
    setMapPicturePath(file); // GUI/MapPicturePath, as a start reads it
    MainFrameFixture::clearToast();
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QTRY_VERIFY(!m_map->picturePending());
    // One comparison for both directions: a fine file must be shown, and any other must leave the
    // label empty, including of a picture from an earlier row.
    QCOMPARE(!m_map->pictureLabel()->pixmap(Qt::ReturnByValue).isNull(),
             expected == picturefile::Verdict::Fine);
    // A file gone from its place leaves the map empty without a word; any other
    // refusal says why.
    const bool told =
        expected != picturefile::Verdict::Fine && expected != picturefile::Verdict::Missing;
    QCOMPARE(MainFrameFixture::toastText(),
             told ? picturefile::refusalText(expected, size) : QString());
    // Opening the map does not change the setting, even when the picture is refused. That differs
    // from "Edit Map", where the path changes only for a file that is accepted.
    QCOMPARE(g_mapPicturePath, file);
    m_map->hide();
    setMapPicturePath(QString());
}

void DigitalMapTest::mapStaysUsableWhileItsPictureIsRead()
{
    const QString plan = writePlan(m_files.filePath(QStringLiteral("small-plan.png")));
    const QString chosen = m_files.filePath(QStringLiteral("held-plan.png"));
    // When it is chosen, the file is one that would be refused as too large. Checking it at that
    // moment instead of in the background read would bring up a message, which the end of the test
    // would catch.
    QVERIFY(!plan.isEmpty() && heldreads::writeTooLarge(chosen));
    setMapPicturePath(plan);
    FileChooser chooser;
    chooser.open = [&](const QString&, const QString&, const QString&) { return chosen; };
    m_map->setFileChooser(chooser);
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QTRY_VERIFY(!m_map->picturePending());
    MainFrameFixture::clearToast();

    // The gate is set up after the small plan has loaded, so that it holds back the read of the
    // chosen file alone.
    heldreads::PoolGate gate;
    m_map->onRightMenuFuntion(m_map->prepareMenu(QPoint(5, 890)).at(0)); // "Edit Map"
    // The order matters: choose the file, replace it while its read is held, then release the
    // gate. The read that follows must find the new content.
    QVERIFY(heldreads::replaceByFine(chosen));
    // The picture must still be pending while events are being handled: the wait for the file does
    // not block the user interface.
    QVERIFY(heldreads::eventLoopRunsWhile([this] { return m_map->picturePending(); }));
    gate.release();
    QTRY_VERIFY(!m_map->picturePending());
    // Read after the choice, header and pixels: the fine picture is the map.
    QCOMPARE(MainFrameFixture::toastText(), QString());
    QCOMPARE(g_mapPicturePath, chosen);
    QCOMPARE(m_map->pictureLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(5, 5),
             heldreads::kColour);
    m_map->hide();
    m_map->setFileChooser(FileChooser::dialogs());
    setMapPicturePath(QString());
}

void DigitalMapTest::closingTakesBackEveryWindowOnce()
{
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
    QSignalSpy floating(m_map.get(), &CDigitalMapWidget::setFloatingWnd);
    QSignalSpy grid(m_map.get(), &CDigitalMapWidget::setVideoWndNum);
    // The log already holds entries from earlier tests, so the closing is measured as a difference
    // of one and not as a total.
    const int closings = MainFrameFixture::logCount(LogCode::DigitalMapWindow);
    QList<QAction*> menu = m_map->prepareMenu(QPoint(5, 890));
    // "Exit Map" is the last entry both over an icon and over bare map, so last() finds it
    // wherever the menu is opened.
    m_map->onRightMenuFuntion(menu.last()); // "Exit Map"
    QVERIFY(!m_map->isVisible());
    // One signal for each of the two windows in use, in window order, each with false to dock it;
    // the 34 unused windows get none. The grid is then set up a single time, not once per window.
    QCOMPARE(floating.size(), 2);
    for (int i = 0; i < floating.size(); ++i) {
        QCOMPARE(floating.at(i).at(0).toInt(), i);
        QCOMPARE(floating.at(i).at(4).toBool(), false);
    }
    QCOMPARE(grid.size(), 1);
    QCOMPARE(MainFrameFixture::logCount(LogCode::DigitalMapWindow), closings + 1);
}

void DigitalMapTest::opensFromMoreFunction()
{
    CMainFrame* frame = m_fixture.createMainFrame();
    // The values are gathered inside the modal callback and compared afterwards: a failing QVERIFY
    // would return only from the lambda and leave the dialog open. The -1 remains if the map never
    // came up.
    int modeWhileOpen = -1;
    int shown = 0;
    bool relayed = false;
    // In the windowed test mode the map runs as a modal dialog, so onMoreFunction() does not
    // return until it is closed. The answer has to be in place before that call.
    ModalAnswer answer([&](QWidget* modal) {
        auto* map = qobject_cast<CDigitalMapWidget*>(modal);
        if (map) {
            modeWhileOpen = g_frameMode;
            for (CDeviceItemWidget* item : map->items())
                shown += item->isVisible();
            // The main window's alarm reports reach the icons.
            emit frame->emitsetMapAlarmTip(1, true);
            relayed = map->items().at(1)->animating() && !map->items().at(0)->animating();
            emit frame->emitsetMapAlarmTip(1, false);
            map->onRightMenuFuntion(map->prepareMenu(QPoint(5, 5)).last());
        } else {
            // Any other dialog is closed as well, so that the call below returns and the test
            // fails on its values instead of waiting forever.
            modal->close();
        }
    });
    QAction action;
    action.setData(1);
    frame->onMoreFunction(&action);
    // The main window keeps its map object after closing; only the frame mode goes back from 2 to
    // 0.
    QVERIFY(frame->digitalMap());
    QCOMPARE(modeWhileOpen, 2);
    QCOMPARE(shown, 2);
    QVERIFY(relayed);
    QCOMPARE(g_frameMode, 0);
    m_fixture.deleteMainFrame();
}

void DigitalMapTest::fullScreenMapLeavesFloatingVideosUsable_data()
{
    QTest::addColumn<QString>("leftBy");
    QTest::newRow("left by Exit Map of the menu") << QStringLiteral("menu");
    // The way out the map shows: its "Exit Map" button at the top right corner.
    QTest::newRow("left by the map's Exit Map button") << QStringLiteral("button");
    // The main window shown (the tray's "Show main window") takes the map down.
    QTest::newRow("left by the tray's Show main window") << QStringLiteral("main window");
    // The video alone goes back by its own close control; the map stays.
    QTest::newRow("the video closed by its own control") << QStringLiteral("video");
}

void DigitalMapTest::fullScreenMapLeavesFloatingVideosUsable()
{
    QFETCH(QString, leftBy);
    // As the operator has it: the map covers the screen and the program goes on.
    g_testMode = 0;
    CMainFrame* frame = m_fixture.createMainFrame();
    QAction action;
    action.setData(1);
    frame->onMoreFunction(&action);
    CDigitalMapWidget* map = frame->digitalMap();
    QVERIFY(map);
    QTRY_VERIFY(map->isVisible());
    QCOMPARE(g_frameMode, 2);
    // A floating video is one of the map's own windows, which a window manager stacks
    // over the full-screen map, and nothing modal keeps the pointer from it.
    QVERIFY(!QApplication::activeModalWidget());
    map->items().at(1)->requestFloatingWindow();
    // The same pane widget serves in the grid and as a floating window. The pointer stays valid
    // after docking, and isWindow() tells the two states apart.
    QWidget* floating = frame->findChild<CVideoWnd*>()->windowAt(1)->pane();
    QTRY_VERIFY(floating->isWindow() && floating->isVisible());
    QVERIFY(floating->windowHandle());
    QCOMPARE(floating->windowHandle()->transientParent(), map->windowHandle());
    QVERIFY(!QApplication::activeModalWidget());
    // Neither the map nor the video has a title bar: each shows its way out, at its top
    // right corner, above what it shows.
    QToolButton* exit = map->exitButton();
    QVERIFY(exit->isVisible());
    QCOMPARE(exit->text(), QStringLiteral("Exit Map"));
    // The button must end within 40 pixels of the right edge and start within 40 of the top.
    // childAt() then confirms that nothing lies over its centre, where a click would land.
    QVERIFY(exit->geometry().right() > map->width() - 40 && exit->y() < 40);
    QCOMPARE(map->childAt(exit->geometry().center()), exit);
    auto* pane = static_cast<QSubWidget*>(floating);
    QToolButton* close = pane->dockButton();
    QVERIFY(close && close->isVisible());
    QVERIFY(close->geometry().right() > floating->width() - 40 && close->y() < 40);
    QCOMPARE(floating->childAt(close->geometry().center()), close);
    const int closings = MainFrameFixture::logCount(LogCode::DigitalMapWindow);

    // Each branch must end with the map closed, since the checks after it are the same for every
    // way out.
    if (leftBy == QLatin1String("video")) {
        close->click();
        QTRY_VERIFY(!floating->isWindow());
        QVERIFY(map->isVisible());
        QVERIFY(!pane->dockButton()); // docked, the pane has no close control
        // Docking the video is not a closing of the map, so no entry is added yet; the exit button
        // afterwards adds the single one counted below.
        QCOMPARE(MainFrameFixture::logCount(LogCode::DigitalMapWindow), closings);
        exit->click();
    } else if (leftBy == QLatin1String("button")) {
        exit->click();
    } else if (leftBy == QLatin1String("main window")) {
        frame->onShowMainWnd();
    } else {
        map->onRightMenuFuntion(map->prepareMenu(QPoint(5, 5)).last()); // "Exit Map"
    }
    QVERIFY(!map->isVisible());
    QCOMPARE(g_frameMode, 0);
    // In the three rows where the video was still floating, closing the map must have docked it
    // without a step of its own.
    QVERIFY(!floating->isWindow());
    QCOMPARE(MainFrameFixture::logCount(LogCode::DigitalMapWindow), closings + 1);
    m_fixture.deleteMainFrame();
    g_testMode = kTestModeWindowed;
}

// The test class is declared in this source file, so the output of moc has to be included after it
// for Q_OBJECT to link.
QTEST_MAIN(DigitalMapTest)
#include "tst_digitalmap.moc"
