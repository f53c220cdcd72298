// The overlay page: its geometry (titles and masks between pixels and 1/8192
// units, title drag, mask hit test, move and resize), the time title and the
// title bitmap, the page over its record (what each control shows and writes,
// masks stable over saves), the channel-name rules, the general dialog's
// picture requests, and the record through library and emulator (the -40
// toast, refusals, the captured picture deleted only when it is the page's, the
// time title in the device's zone).
#include "core/CClient.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/ConfigHosts.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/allpages/AllConfigPages.h"
#include "deviceconfig/general/CEncodeOverlayConfig.h"
#include "deviceconfig/general/CFramelessWidget.h"
#include "deviceconfig/general/COverplayOSDWidget.h"
#include "deviceconfig/general/OverlayGeometry.h"
#include "deviceconfig/general/OverlayText.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/ImageRecordLayouts.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include "DeviceConfigTestSupport.h"
#include "DevsimProcess.h"
#include "GeneralPagesTestSupport.h"
#include "ReadabilityCheck.h"
#include "TimeZoneForTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace Overlay = kova::layout::Overlay;
using namespace overlaygeometry;
using kova::wire::RecordView;
using OverlayAction = std::function<void(CEncodeOverlayConfig&)>;
using Bytes = QMap<int, int>; // offset -> byte

// Test tables hold their values through Qt's metatype system, so a std::function type and this
// enum must be declared before addColumn and QFETCH can use them. The macro has to stand at global
// scope, above the unnamed namespace.
Q_DECLARE_METATYPE(OverlayAction)
Q_DECLARE_METATYPE(overlaygeometry::Region)

namespace {

// An overlay record: a pattern in every byte, then valid values in the fields
// the page shows (both titles shown, mask 0 on), then `setup`.
QByteArray overlayRecord(const RecordSetup& setup = {})
{
    QByteArray r(Overlay::size, '\0');
    // Neighbouring bytes differ by 37 (11, 48, 85 and so on), so a byte that the page zeroes,
    // shifts or copies by mistake shows up when two records are compared. Plain zeros would hide
    // that.
    for (int i = 0; i < r.size(); ++i)
        r[i] = char((i * 37 + 11) & 0xff);
    RecordView v(r.data(), size_t(r.size()));
    v.setText(Overlay::titleText, "CAM 1");
    v.setText(Overlay::channelName, "CAM 1");
    // Fills one title or mask entry. A title is placed by left and top alone, so the two titles
    // below pass 0 for right and bottom.
    auto entry = [&v](int32_t at, std::array<int, 4> rect, int shown) {
        v.setInteger(at + Overlay::left, rect[0]);
        v.setInteger(at + Overlay::top, rect[1]);
        v.setInteger(at + Overlay::right, rect[2]);
        v.setInteger(at + Overlay::bottom, rect[3]);
        v.setInteger(at + Overlay::shown, shown);
    };
    entry(Overlay::channelTitle, {400, 7200, 0, 0}, 1);
    entry(Overlay::timeTitle, {4400, 400, 0, 0}, 1);
    entry(Overlay::entry(0), {1024, 2048, 2560, 3584}, 1);
    // Masks 1 to 3 are off but hold valid rectangles, mask 2 for example 200, 200, 1200, 1100, so
    // a test can switch one on by its enable alone.
    for (int i = 1; i < 4; ++i)
        entry(Overlay::entry(i), {100 * i, 100 * i, 1000 + 100 * i, 900 + 100 * i}, 0);
    // The single-digit month, day, minute and second show that the title has no leading zeros, and
    // hour 13 tells the 24-hour form from the 12-hour one.
    for (const auto& [f, x] : {std::pair{Overlay::transparency, 175},
                               {Overlay::recordStatus, 1},
                               {Overlay::alarmStatus, 0},
                               {Overlay::antiShake, 1},
                               {Overlay::year, 2024},
                               {Overlay::month, 5},
                               {Overlay::day, 7},
                               {Overlay::hour, 13},
                               {Overlay::minute, 5},
                               {Overlay::second, 9},
                               {Overlay::dateOrder, 0},
                               {Overlay::dateSeparator, 1},
                               {Overlay::timeFormat, 0}})
        v.setInteger(f, x);
    // Runs last, so that a test's own values win over the defaults above.
    if (setup)
        setup(v);
    return r;
}

void receive(CEncodeOverlayConfig& page, const QByteArray& record)
{
    // Plays the part of an arriving answer: the bytes go into the page's own buffer first, because
    // onUpdateConfig is passed no data, just the record type, the device and the channel. The ids
    // must be those of the current device for the answer to be the page's.
    std::copy(record.constBegin(), record.constEnd(), page.buffer());
    page.onUpdateConfig(ConfigType::EncodeOverlay, currentDevice().deviceId,
                        currentDevice().channel);
}

QByteArray savedRecord(CEncodeOverlayConfig& page)
{
    // Lets the binding write the form into the page's buffer without sending anything. A failure
    // is logged, not raised; the test then sees it through the bytes it compares.
    const QString failure = page.binding().save(page.buffer(), page.recordSize());
    if (!failure.isEmpty())
        qWarning() << failure;
    // A deep copy, so a later save into the same buffer leaves this result alone.
    return QByteArray(page.buffer(), page.recordSize());
}

bool inBitmapArea(int i)
{
    // A half-open range from the bitmap's width field to the end of the room for its bits. Tests
    // leave these bytes out of their comparisons because the page draws the bitmap anew on a save.
    return i >= Overlay::bitmapWidth.offset && i < Overlay::bitmapBits + Overlay::bitmapRoom;
}

qint64 valueAt(const QByteArray& r, kova::wire::Field f)
{
    // RecordView takes a writable pointer; the cast is there for that, and the view is used for
    // reading here.
    return RecordView(const_cast<char*>(r.constData()), size_t(r.size())).integer(f);
}

// Press, move by `travel` and release, as the mouse would.
void drag(QWidget* w, const QPoint& at, const QPoint& travel, Qt::MouseButton button)
{
    // Follows Qt's rules for mouse events: a move names no button as its cause but lists the held
    // one, while a release names its button and lists none as held. A handler that looks at the
    // held buttons during a move would ignore the drag otherwise.
    auto send = [w, button](QEvent::Type type, const QPoint& local, Qt::MouseButtons held) {
        QMouseEvent e(type, local, w->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, at, button);
    send(QEvent::MouseMove, at + travel, button);
    send(QEvent::MouseButtonRelease, at + travel, Qt::NoButton);
}

// A page laid out offscreen, as the dialog shows it.
struct ShownPage
{
    CEncodeOverlayConfig page;
    ShownPage()
    {
        // The picture's rectangle comes from the layout, and the pixel positions of titles and
        // masks follow from it. The page therefore needs a size and has to be shown before a
        // record is received.
        page.resize(678, 442);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
};

} // namespace

// Tests the overlay page from the inside out. Tables first pin the geometry, text and bitmap
// functions with fixed numbers. Then a page that is shown but not connected gets a record through
// receive(), is worked through its widgets and is read back with savedRecord(). The last group
// goes through the client library to an emulated recorder and compares what that device has
// stored. The expected pixels of the page tests are computed with the same geometry functions, so
// those tables are what the later tests stand on.
class TstOverlayPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void titleLoad_data();
    void titleLoad();
    void titleSave_data();
    void titleSave();
    void maskSaveLoadSave_data();
    void maskSaveLoadSave();
    void titleDrag_data();
    void titleDrag();
    void hitTest_data();
    void hitTest();
    void dragMove_data();
    void dragMove();
    void dragResize_data();
    void dragResize();
    void maskMouse_data();
    void maskMouse();
    void timeTitle_data();
    void timeTitle();
    void bitmapBitOrder();
    void bitmapOfAFixedName_data();
    void bitmapOfAFixedName();
    void pageShowsAndWrites_data();
    void pageShowsAndWrites();
    void titlesFromTheRecord_data();
    void titlesFromTheRecord();
    void masksStableOverSaves();
    void secondSaveWritesWhereThePageShows_data();
    void secondSaveWritesWhereThePageShows();
    void channelName_data();
    void channelName();
    void receivedNameGoesBackAsReceived_data();
    void receivedNameGoesBackAsReceived();
    void pictureRequests_data();
    void pictureRequests();
    void throughTheEmulator();
    void timeTitleInTheDeviceZone();
    void emulatorRefuses_data();
    void emulatorRefuses();
    void capturedPictureDeleted();
    void pictureArrivingWhileHiddenIsNotTaken();
    void nameLimitFromTheProfile_data();
    void nameLimitFromTheProfile();

private:
    // A member, so it is in place before initTestCase runs and lasts until the last test is done.
    ProgramDirWithSkin m_programDir;
};

void TstOverlayPage::initTestCase()
{
    // Signals that carry a char* can be queued or recorded by a spy once the type is registered
    // with Qt.
    qRegisterMetaType<char*>("char*");
    registerAllConfigPages();
    FancyMessageBox::instance();
}

// ---- geometry ---------------------------------------------------------------

void TstOverlayPage::titleLoad_data()
{
    QTest::addColumn<QSize>("item");
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("placed");
    // Picture (10, 20) 400 x 300.
    QTest::newRow("origin") << QSize(80, 24) << QPoint(0, 0) << QPoint(10, 20);
    // 4096 is half of 8192, so the title lands half the picture in: 10 + 200 = 210 and 20 + 150 =
    // 170.
    QTest::newRow("middle") << QSize(80, 24) << QPoint(4096, 4096) << QPoint(210, 170);
    QTest::newRow("negative: left and top edge")
        << QSize(80, 24) << QPoint(-500, -1) << QPoint(10, 20);
    QTest::newRow("beyond the right: flush with it")
        << QSize(80, 24) << QPoint(8191, 0) << QPoint(10 + 400 - 80, 20);
    QTest::newRow("beyond the bottom: 24 above it")
        << QSize(80, 24) << QPoint(0, 9000) << QPoint(10, 20 + 300 - 24);
    // The rightmost allowed x is 10 + 400 - 480 = -70, which is less than the leftmost, 10. The
    // upper limit is applied last, so the title sticks out on the left and ends flush with the
    // right edge.
    QTest::newRow("wider than the picture: the maximum wins")
        << QSize(480, 24) << QPoint(0, 0) << QPoint(10 + 400 - 480, 20);
}

void TstOverlayPage::titleLoad()
{
    QFETCH(QSize, item);
    QFETCH(QPoint, stored);
    QFETCH(QPoint, placed);
    QCOMPARE(overlaygeometry::titleLoad(QRect(10, 20, 400, 300), item, stored.x(), stored.y()),
             placed);
}

void TstOverlayPage::titleSave_data()
{
    QTest::addColumn<QPoint>("itemPos");
    QTest::addColumn<QPoint>("stored");
    QTest::newRow("origin") << QPoint(10, 20) << QPoint(0, 0);
    // The way back from the load: (210 - 10) * 8192 / 400 = 4096 and (170 - 20) * 8192 / 300 =
    // 4096.
    QTest::newRow("middle") << QPoint(210, 170) << QPoint(4096, 4096);
    QTest::newRow("left of the picture (wider title): 0") << QPoint(-70, 20) << QPoint(0, 0);
    // (500 - 10) * 8192 / 400 would be about 10035. A title's position ends at 8191, one less than
    // the far edge of a mask, which may be 8192.
    QTest::newRow("beyond the corner: 8191") << QPoint(500, 400) << QPoint(8191, 8191);
}

void TstOverlayPage::titleSave()
{
    QFETCH(QPoint, itemPos);
    QFETCH(QPoint, stored);
    QCOMPARE(overlaygeometry::titleSave(QRect(10, 20, 400, 300), itemPos), stored);
}

void TstOverlayPage::maskSaveLoadSave_data()
{
    QTest::addColumn<QRect>("picture");
    // Odd sizes and offsets make the divisions uneven. A width of 8192 is the limit case, where
    // one pixel is exactly one unit; in a wider picture two pixels would share a unit and could
    // not come back apart.
    for (const QRect& p : {QRect(10, 20, 400, 300), QRect(0, 0, 352, 288), QRect(5, 7, 704, 576),
                           QRect(21, 45, 401, 351), QRect(0, 0, 8192, 17)})
        QTest::addRow("%dx%d at %d,%d", p.width(), p.height(), p.x(), p.y()) << p;
}

// Every mask in a sweep: save -> load gives the same pixels, so save -> load ->
// save gives the same record; the whole picture stores 0, 0, 8192, 8192.
void TstOverlayPage::maskSaveLoadSave()
{
    QFETCH(QRect, picture);
    for (int w = 1; w <= picture.width(); w += 37)
        for (int x = 0; x + w <= picture.width(); x += 53) {
            // The height follows from the width, and the top is wrapped to stay inside the
            // picture. For 400 x 300 with w = 38 and x = 53 the height is 1 + 266 = 267 and the
            // top offset 53 % 34 = 19, so the mask ends at 286 of 300. The divisor is at least 1,
            // also for a mask of full height.
            const int h = qMin(picture.height(), 1 + (w * 7) % picture.height());
            const QRect mask(picture.x() + x, picture.y() + (x % (picture.height() - h + 1)), w, h);
            const auto stored = maskSave(picture, mask);
            const QRect loaded = maskLoad(picture, stored);
            QVERIFY2(loaded == mask,
                     qPrintable(
                         QStringLiteral("%1,%2 %3x%4").arg(mask.x()).arg(mask.y()).arg(w).arg(h)));
            QVERIFY(maskSave(picture, loaded) == stored);
        }
    // Right and bottom are stored as the edge past the last pixel, hence 8192 and not 8191. The
    // extra parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(maskSave(picture, picture), (std::array<int, 4>{0, 0, 8192, 8192}));
    QCOMPARE(maskLoad(picture, {0, 0, 8192, 8192}), picture);
}

void TstOverlayPage::titleDrag_data()
{
    QTest::addColumn<QSize>("item");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QPoint>("pos");
    // Picture (10, 20) 400 x 300, the item pressed at (100, 100).
    QTest::newRow("inside") << QSize(80, 24) << QPoint(15, -7) << QPoint(115, 93);
    QTest::newRow("past the right edge: flush")
        << QSize(80, 24) << QPoint(1000, 0) << QPoint(330, 100);
    // The item may go from x 10 to 10 + 400 - 80 = 330 and from y 20 to 20 + 300 - 24 = 296. Each
    // direction is limited on its own, so a drag past a corner ends in that corner.
    QTest::newRow("past the left and top: the picture's corner")
        << QSize(80, 24) << QPoint(-1000, -1000) << QPoint(10, 20);
    QTest::newRow("past the bottom") << QSize(80, 24) << QPoint(0, 1000) << QPoint(100, 296);
    // No travel at all still moves the item from 100 to -70, because the range is applied to every
    // result. The order of the limits is the same as when a title is loaded.
    QTest::newRow("wider than the picture: the maximum wins")
        << QSize(480, 24) << QPoint(0, 0) << QPoint(-70, 100);
}

void TstOverlayPage::titleDrag()
{
    QFETCH(QSize, item);
    QFETCH(QPoint, travel);
    QFETCH(QPoint, pos);
    const TitleRange range = titleRange(QRect(10, 20, 400, 300), item);
    QCOMPARE(overlaygeometry::titleDrag(QPoint(100, 100), travel, range), pos);
}

void TstOverlayPage::hitTest_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Region>("region");
    QTest::addColumn<int>("cursor");
    // A mask of 100 x 50.
    QTest::newRow("left margin, x 3") << QPoint(3, 25) << Region::Left << int(Qt::SizeHorCursor);
    // The left margin is x 0 to 3. From 4 on the mouse moves the mask, so Region::None stands for
    // moving and has the four-way cursor.
    QTest::newRow("x 4: inside") << QPoint(4, 25) << Region::None << int(Qt::SizeAllCursor);
    QTest::newRow("right margin, x 97")
        << QPoint(97, 25) << Region::Right << int(Qt::SizeHorCursor);
    QTest::newRow("top margin") << QPoint(50, 3) << Region::Top << int(Qt::SizeVerCursor);
    QTest::newRow("bottom margin, y 47")
        << QPoint(50, 47) << Region::Bottom << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-right corner")
        << QPoint(99, 49) << Region::BottomRight << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-left corner")
        << QPoint(0, 49) << Region::BottomLeft << int(Qt::SizeBDiagCursor);
    QTest::newRow("top-right corner")
        << QPoint(99, 0) << Region::TopRight << int(Qt::SizeBDiagCursor);
    // Three corners resize and this one does not: although the point lies in both margins, it must
    // give None and neither Left nor Top.
    QTest::newRow("top-left corner: moves")
        << QPoint(1, 1) << Region::None << int(Qt::SizeAllCursor);
}

void TstOverlayPage::hitTest()
{
    QFETCH(QPoint, at);
    QFETCH(Region, region);
    QFETCH(int, cursor);
    QCOMPARE(overlaygeometry::hitTest(at, QSize(100, 50)), region);
    QCOMPARE(int(cursorFor(region)), cursor);
}

void TstOverlayPage::dragMove_data()
{
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QPoint>("pos");
    // Bounds (10, 10) 400 x 300 (last column 409, row 309), a 100 x 50 mask at (100, 100).
    QTest::newRow("inside") << QPoint(5, 5) << QPoint(105, 105);
    // Bounds of 400 from x 10 have 409 as their last column. The mask stops at x 309 and so covers
    // 309 to 408: a move stays one pixel short of the edge that a resize can reach.
    QTest::newRow("far right: one column short of the last")
        << QPoint(1000, 0) << QPoint(409 - 100, 100);
    QTest::newRow("far down: one row short") << QPoint(0, 1000) << QPoint(100, 309 - 50);
    QTest::newRow("far up-left: the bounds' corner") << QPoint(-1000, -1000) << QPoint(10, 10);
}

void TstOverlayPage::dragMove()
{
    QFETCH(QPoint, travel);
    QFETCH(QPoint, pos);
    QCOMPARE(overlaygeometry::dragMove(QPoint(100, 100), travel, QSize(100, 50),
                                       QRect(10, 10, 400, 300)),
             pos);
}

void TstOverlayPage::dragResize_data()
{
    QTest::addColumn<Region>("region");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QRect>("geometry");
    // Bounds (10, 10) 400 x 300 (last column 409, row 309); the mask pressed at
    // (100, 100) 100 x 50 (right 199, bottom 149).
    QTest::newRow("right +1000: reaches the last column")
        << Region::Right << QPoint(1000, 0) << QRect(100, 100, 310, 50);
    // 100 - 200 would be a negative width. The minimum of 20 applies, and the left edge stays
    // where it was.
    QTest::newRow("right -200: minimum 20")
        << Region::Right << QPoint(-200, 0) << QRect(100, 100, 20, 50);
    // The right edge stays at 199 while the left goes to 10, so the width is 199 - 10 + 1 = 190.
    QTest::newRow("left -1000: the bounds' left")
        << Region::Left << QPoint(-1000, 0) << QRect(10, 100, 190, 50);
    // The left edge stops at 199 - 20 = 179. With a width of 20 the mask then covers 179 to 198,
    // one column short of its old right edge.
    QTest::newRow("left +500: 20 wide, 20 left of the old right")
        << Region::Left << QPoint(500, 0) << QRect(179, 100, 20, 50);
    QTest::newRow("top -1000: the bounds' top")
        << Region::Top << QPoint(0, -1000) << QRect(100, 10, 100, 140);
    // The same rule as for the left edge: 149 - 20 = 129.
    QTest::newRow("top +500: minimum 20")
        << Region::Top << QPoint(0, 500) << QRect(100, 129, 100, 20);
    QTest::newRow("bottom +1000: reaches the last row")
        << Region::Bottom << QPoint(0, 1000) << QRect(100, 100, 100, 210);
    QTest::newRow("bottom-right +5,+5")
        << Region::BottomRight << QPoint(5, 5) << QRect(100, 100, 105, 55);
    // The last column and row are reached: 409 - 100 + 1 = 310 and 309 - 100 + 1 = 210.
    QTest::newRow("bottom-right past both")
        << Region::BottomRight << QPoint(1000, 1000) << QRect(100, 100, 310, 210);
    QTest::newRow("bottom-left -10,+10")
        << Region::BottomLeft << QPoint(-10, 10) << QRect(90, 100, 110, 60);
    QTest::newRow("top-right +10,-10")
        << Region::TopRight << QPoint(10, -10) << QRect(100, 90, 110, 60);
    QTest::newRow("none: unchanged") << Region::None << QPoint(30, 30) << QRect(100, 100, 100, 50);
}

void TstOverlayPage::dragResize()
{
    QFETCH(Region, region);
    QFETCH(QPoint, travel);
    QFETCH(QRect, geometry);
    QCOMPARE(overlaygeometry::dragResize(region, QRect(100, 100, 100, 50), travel,
                                         QRect(10, 10, 400, 300)),
             geometry);
}

void TstOverlayPage::maskMouse_data()
{
    QTest::addColumn<QPoint>("at"); // hovered, then pressed, in the mask
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("travel");
    QTest::addColumn<QRect>("geometry");
    // A 100 x 50 mask at (100, 100) inside (0, 0) 400 x 300.
    QTest::newRow("left button inside: moves")
        << QPoint(50, 25) << int(Qt::LeftButton) << QPoint(10, 5) << QRect(110, 105, 100, 50);
    // The hover has picked moving, yet the geometry must stay: a mask follows the left button
    // alone, unlike the titles, which other tests also drag with the right one.
    QTest::newRow("right button: neither moves nor resizes")
        << QPoint(50, 25) << int(Qt::RightButton) << QPoint(10, 5) << QRect(100, 100, 100, 50);
    QTest::newRow("top-left corner: moves")
        << QPoint(1, 1) << int(Qt::LeftButton) << QPoint(-5, -5) << QRect(95, 95, 100, 50);
    QTest::newRow("bottom-right corner: resizes")
        << QPoint(99, 49) << int(Qt::LeftButton) << QPoint(10, 10) << QRect(100, 100, 110, 60);
    QTest::newRow("left edge: resizes")
        << QPoint(1, 25) << int(Qt::LeftButton) << QPoint(-10, 0) << QRect(90, 100, 110, 50);
}

// The mask's mouse handling: the hovered edge decides, only the left button acts.
void TstOverlayPage::maskMouse()
{
    QFETCH(QPoint, at);
    QFETCH(int, button);
    QFETCH(QPoint, travel);
    QFETCH(QRect, geometry);
    QWidget parent;
    parent.resize(500, 400);
    CRegionalCoverageWidget mask(QRect(0, 0, 400, 300), &parent);
    mask.setRegion(QRect(100, 100, 100, 50));
    parent.show();
    // The mask picks what a drag will do while the pointer passes over it with no button down.
    // Without this event the press would act on whatever region was set before.
    QMouseEvent hover(QEvent::MouseMove, at, mask.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&mask, &hover);
    drag(&mask, at, travel, Qt::MouseButton(button));
    QCOMPARE(mask.geometry(), geometry);
    mask.closeButton()->click();
    QVERIFY(mask.isHidden());
}

// ---- texts and bitmap -------------------------------------------------------

void TstOverlayPage::timeTitle_data()
{
    QTest::addColumn<QList<int>>("clock"); // y m d h min s order separator format
    QTest::addColumn<QString>("text");
    // The last three numbers choose the form: date order 0 puts the year first, 1 the month and 2
    // the day; separator 0 is a dot, 1 a hyphen and 2 a slash; the last number is 1 for the
    // 12-hour form.
    QTest::newRow("24-hour, y-m-d with -, no leading zeros")
        << QList<int>{2024, 5, 7, 9, 5, 3, 0, 1, 0} << "2024-5-7 9:5:3";
    QTest::newRow("12-hour midnight")
        << QList<int>{2024, 5, 7, 0, 0, 0, 1, 0, 1} << "5.7.2024 0:0:0 AM";
    QTest::newRow("12-hour 12:30: AM")
        << QList<int>{2024, 5, 7, 12, 30, 0, 2, 2, 1} << "7/5/2024 12:30:0 AM";
    QTest::newRow("12-hour 13:05:09: PM")
        << QList<int>{2024, 5, 7, 13, 5, 9, 0, 2, 1} << "2024/5/7 1:5:9 PM";
    // The space between date and time is there even when the date is empty, so the text begins
    // with it.
    QTest::newRow("date order 3: no date")
        << QList<int>{2024, 5, 7, 13, 5, 9, 3, 0, 0} << " 13:5:9";
    QTest::newRow("separator 5: none")
        << QList<int>{2024, 5, 7, 13, 5, 9, 0, 5, 0} << "202457 13:5:9";
}

void TstOverlayPage::timeTitle()
{
    QFETCH(QList<int>, clock);
    QFETCH(QString, text);
    const overlaytext::DeviceClock c{clock[0], clock[1], clock[2], clock[3], clock[4],
                                     clock[5], clock[6], clock[7], clock[8]};
    QCOMPARE(overlaytext::timeTitle(c), text);
}

// Opaque black sets a bit, MSB first, running across rows; the image is drawn
// at twice its width.
void TstOverlayPage::bitmapBitOrder()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, 0xFF000000);
    // Almost black must count as white: the comparison is exact, with no threshold.
    image.setPixel(2, 0, 0xFF010101); // not exactly black
    image.setPixel(3, 1, 0xFF000000);
    const overlaytext::TitleBitmap b = overlaytext::titleBitmap(image);
    QCOMPARE(b.width, 8);
    QCOMPARE(b.height, 2);
    // Each pixel gives two bits. Pixel 0 of the first row sets bits 0 and 1, which is 0xC0; pixel
    // 3 of the second row sets the last two bits of the next byte, which is 0x03.
    QCOMPARE(b.bits, QByteArray("\xC0\x03", 2));

    // 18 / 8 is rounded down, so the last two bits have no byte and are dropped.
    QImage odd(3, 3, QImage::Format_ARGB32); // 6 x 3 = 18 bits: 2 bytes
    odd.fill(0xFF000000);
    const overlaytext::TitleBitmap c = overlaytext::titleBitmap(odd);
    QCOMPARE(c.bits, QByteArray("\xFF\xFF", 2));
}

// The channel title "CAM 1" drawn by its item in the pinned font gives the
// stored bitmap (rows of '#' and ' ').
void TstOverlayPage::bitmapOfAFixedName_data()
{
    QTest::addColumn<bool>("skinned");
    QTest::newRow("plain") << false;
    // The program's style sheet sets a font size of its own for every widget: the
    // bitmap the device gets must not change with it.
    QTest::newRow("under the program's skin") << true;
}

void TstOverlayPage::bitmapOfAFixedName()
{
    QFETCH(bool, skinned);
    if (skinned)
        QVERIFY(applyProgramSkin());
    // Takes the style sheet off however the test ends, also when a check fails and returns early;
    // the next tests would run under the skin otherwise.
    const auto plainAgain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    QWidget parent;
    COverplayOSDWidget item(&parent, COverplayOSDWidget::ChannelTitle);
    // Eight pixels for each of the five bytes of "CAM 1" give 40 x 24, and doubling the width
    // makes the bitmap 80 x 24, or 240 bytes.
    item.resize(8 * 5, 24);
    item.setItem(0, 0, 400, 300, QStringLiteral("CAM 1"));
    QImage image(item.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    item.render(&image);
    const overlaytext::TitleBitmap b = overlaytext::titleBitmap(image);
    QCOMPARE(b.width, 80);
    QCOMPARE(b.height, 24);
    QCOMPARE(b.bits.size(), 80 * 24 / 8);
    QString rows;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x) {
            // Rows are not padded, so the bit number runs on through the whole bitmap. Bit 85, for
            // example, is x 5 of row 1 and lies in byte 10 under the mask 0x04.
            const int bit = y * b.width + x;
            rows += (uchar(b.bits[bit / 8]) & (0x80 >> (bit % 8))) ? '#' : ' ';
        }
        rows += '\n';
    }
    QFile expected(QFINDTESTDATA("data/overlay-title-cam1.txt"));
    // When the file cannot be opened, the message holds the rows just drawn, so they can be looked
    // at and compared by eye.
    QVERIFY2(expected.open(QIODevice::ReadOnly),
             qPrintable("expected bitmap missing; drawn:\n" + rows));
    QCOMPARE(rows, QString::fromLatin1(expected.readAll()));
}

// ---- the page over its record -----------------------------------------------

void TstOverlayPage::pageShowsAndWrites_data()
{
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<OverlayAction>("action");
    QTest::addColumn<QString>("shown"); // "Regin,+,mask0..3,channel,time"
    QTest::addColumn<Bytes>("written"); // offset -> byte, beside the bitmap area
    // Sets the enable of one mask and leaves its rectangle as the base record has it.
    auto enable = [](int i, int on) {
        return RecordSetup(
            [i, on](RecordView& v) { v.setInteger(Overlay::entry(i) + Overlay::shown, on); });
    };
    QTest::newRow("untouched: only the bitmap is drawn anew")
        << RecordSetup() << OverlayAction() << "1,1,1000,11" << Bytes{};
    QTest::newRow("no mask on: Regin off, + disabled, none shown")
        << enable(0, 0) << OverlayAction() << "0,0,0000,11" << Bytes{};
    // The button shows the first mask that is off, here 1 between 0 and 2. Byte 61 is its enable;
    // the enables lie 28 bytes apart, at 33, 61, 89 and 117.
    QTest::newRow("masks 0 and 2 on, +: mask 1 shows") << RecordSetup([](RecordView& v) {
        v.setInteger(Overlay::entry(2) + Overlay::shown, 1);
    }) << OverlayAction([](CEncodeOverlayConfig& p) {
        child<QToolButton>(p, "toolButtonAddReginMask")->click();
    }) << "1,1,1110,11" << Bytes{{61, 1}};
    // The two masks that were on change to 0 at bytes 33 and 117. Masks 1 and 2 were 0 already, so
    // they are not in the list of changes.
    QTest::newRow("Regin off: all four enables 0") << RecordSetup([](RecordView& v) {
        v.setInteger(Overlay::entry(3) + Overlay::shown, 1);
    }) << OverlayAction([](CEncodeOverlayConfig& p) {
        child<QCheckBox>(p, "checkBoxReginMaskOverLay")->setChecked(false);
    }) << "0,0,0000,11" << Bytes{{33, 0}, {117, 0}};
    // Closing the last mask leaves Regin checked and the button enabled, so a mask can be added
    // again.
    QTest::newRow("mask 0 closed: enable 0, rectangle kept")
        << RecordSetup()
        << OverlayAction([](CEncodeOverlayConfig& p) { p.mask(0)->closeButton()->click(); })
        << "1,1,0000,11" << Bytes{{33, 0}};
    // Byte 257 is the title's enable. The expected change is that byte alone, so a hidden title's
    // position stays as it was stored.
    QTest::newRow("channel title off: no bitmap, no position")
        << RecordSetup() << OverlayAction([](CEncodeOverlayConfig& p) {
               child<QCheckBox>(p, "checkBoxEnableChannel")->setChecked(false);
           })
        << "1,1,1000,01" << Bytes{{257, 0}};
    QTest::newRow("stored off: titles hidden") << RecordSetup([](RecordView& v) {
        v.setInteger(Overlay::channelTitle + Overlay::shown, 0);
        v.setInteger(Overlay::timeTitle + Overlay::shown, 0);
    }) << OverlayAction() << "1,1,1000,00" << Bytes{};
    QTest::newRow("anti shake off, alarm status on, transparency 200")
        << RecordSetup() << OverlayAction([](CEncodeOverlayConfig& p) {
               child<QCheckBox>(p, "checkBoxAntiShake")->setChecked(false);
               child<QCheckBox>(p, "checkBoxAlarmStatus")->setChecked(true);
               child<QSlider>(p, "horizontalSliderTransparency")->setValue(200);
           })
        << "1,1,1000,11" << Bytes{{13590, 0}, {13582, 1}, {13576, 200}};
}

// Record -> form (the check boxes, "+", the titles and masks shown) and form
// -> bytes: the bytes listed change (the bitmap area aside), no other does.
void TstOverlayPage::pageShowsAndWrites()
{
    QFETCH(RecordSetup, setup);
    QFETCH(OverlayAction, action);
    QFETCH(QString, shown);
    QFETCH(Bytes, written);
    ShownPage s;
    CEncodeOverlayConfig& page = s.page;
    const QByteArray record = overlayRecord(setup);
    receive(page, record);
    if (action)
        action(page);
    // isHidden() asks for the widget's own flag, so the result does not depend on whether the
    // window around it is visible.
    QString state = QStringLiteral("%1,%2,")
                        .arg(int(child<QCheckBox>(page, "checkBoxReginMaskOverLay")->isChecked()))
                        .arg(int(child<QToolButton>(page, "toolButtonAddReginMask")->isEnabled()));
    for (int i = 0; i < 4; ++i)
        state += page.mask(i)->isHidden() ? '0' : '1';
    state += QStringLiteral(",%1%2")
                 .arg(int(!page.titleItem(0)->isHidden()))
                 .arg(int(!page.titleItem(1)->isHidden()));
    QCOMPARE(state, shown);

    const QByteArray out = savedRecord(page);
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        QVERIFY2(uchar(out[it.key()]) == it.value(), qPrintable(QString::number(it.key())));
    // A mask shown now but not in the record stores where it stands.
    auto newlyShownRect = [&](int i) {
        // The base record is patterned and a mask's stored units need not fall on whole pixels.
        // For a mask switched on by the form, the four 4-byte edges at offsets 8 to 23 of its
        // entry may therefore change; a mask that was on and was not touched must keep its units
        // exactly.
        for (int m = 0; m < 4; ++m) {
            const int at = Overlay::entry(m);
            if (!page.mask(m)->isHidden() && valueAt(record, at + Overlay::shown) == 0 &&
                i >= at + 8 && i < at + 24)
                return true;
        }
        return false;
    };
    // Loads the saved units again and expects the pixels on the screen, so the bytes let through
    // by newlyShownRect are checked by their meaning.
    for (int m = 0; m < 4; ++m) {
        const int at = Overlay::entry(m);
        if (!page.mask(m)->isHidden())
            QCOMPARE(maskLoad(page.pictureRect(), {int(valueAt(out, at + Overlay::left)),
                                                   int(valueAt(out, at + Overlay::top)),
                                                   int(valueAt(out, at + Overlay::right)),
                                                   int(valueAt(out, at + Overlay::bottom))}),
                     page.mask(m)->geometry());
    }
    // The other half of the check on the listed bytes: a change outside the list, the bitmap area
    // and a newly shown rectangle is a failure.
    for (int i : changedBytes(record, out))
        QVERIFY2(inBitmapArea(i) || written.contains(i) || newlyShownRect(i),
                 qPrintable(QString::number(i)));
    const bool bitmap = valueAt(out, Overlay::channelTitle + Overlay::shown) != 0;
    // Works in both directions. A shown title must store twice its item's width, 80 for "CAM 1"; a
    // title that is off must not have its bitmap width written.
    QCOMPARE(valueAt(out, Overlay::bitmapWidth) == 2 * page.titleItem(0)->width(), bitmap);
}

void TstOverlayPage::titlesFromTheRecord_data()
{
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<QString>("time");
    QTest::newRow("24-hour") << RecordSetup() << "2024-5-7 13:5:9";
    QTest::newRow("12-hour") << RecordSetup([](RecordView& v) {
        v.setInteger(Overlay::timeFormat, 1);
    }) << "2024-5-7 1:5:9 PM";
    // Neither value stands for a form the title knows, so the date is left out and just the time
    // remains, with its leading space.
    QTest::newRow("date order and separator out of range") << RecordSetup([](RecordView& v) {
        v.setInteger(Overlay::dateOrder, 9);
        v.setInteger(Overlay::dateSeparator, -1);
    }) << " 13:5:9";
    // 9000 is past the largest position a title can have. Both titles must still end up wholly
    // inside the picture.
    QTest::newRow("titles stored past the corner") << RecordSetup([](RecordView& v) {
        for (int32_t t : {Overlay::channelTitle, Overlay::timeTitle}) {
            v.setInteger(t + Overlay::left, 9000);
            v.setInteger(t + Overlay::top, 9000);
        }
    }) << "2024-5-7 13:5:9";
}

// The record's titles: the device's texts, 8 pixels per byte, placed by the
// load rule over the picture.
void TstOverlayPage::titlesFromTheRecord()
{
    QFETCH(RecordSetup, setup);
    QFETCH(QString, time);
    ShownPage s;
    const QByteArray record = overlayRecord(setup);
    receive(s.page, record);
    const QRect p = s.page.pictureRect();
    QCOMPARE(s.page.titleItem(1)->text(), time);
    for (int kind : {0, 1}) {
        COverplayOSDWidget* item = s.page.titleItem(kind);
        // The width counts UTF-8 bytes, not characters: "2024-5-7 13:5:9" has 15 bytes and is 120
        // pixels wide.
        QCOMPARE(item->size(), QSize(8 * item->text().toUtf8().size(), 24));
        const int32_t at = kind == 0 ? Overlay::channelTitle : Overlay::timeTitle;
        QCOMPARE(item->pos(), overlaygeometry::titleLoad(p, item->size(),
                                                         int(valueAt(record, at + Overlay::left)),
                                                         int(valueAt(record, at + Overlay::top))));
        QVERIFY(p.contains(item->geometry()));
    }
}

// A mask resized by its bottom-right corner, saved and received five times:
// the same pixels and the same record each time; the dragged time title stays
// where it was left.
void TstOverlayPage::masksStableOverSaves()
{
    ShownPage s;
    CEncodeOverlayConfig& page = s.page;
    QByteArray record = overlayRecord();
    receive(page, record);
    CRegionalCoverageWidget* mask = page.mask(0);
    const QRect p = page.pictureRect();
    mask->setGeometry(
        overlaygeometry::dragResize(Region::BottomRight, mask->geometry(), QPoint(37, 23), p));
    COverplayOSDWidget* time = page.titleItem(1);
    // The travel is far larger than the page, so the title ends in the bottom-right corner.
    // QRect::right() is the last column itself, hence the + 1 in the expected position.
    drag(time, time->rect().center(), QPoint(2000, 2000), Qt::RightButton);
    const QPoint dragged = time->pos();
    QCOMPARE(dragged, QPoint(p.right() + 1 - time->width(), p.bottom() + 1 - time->height()));
    const QRect resized = mask->geometry();
    QByteArray first;
    for (int round = 0; round < 5; ++round) {
        const QByteArray out = savedRecord(page);
        if (round == 0)
            first = out;
        // Each round is compared with the first save and not with the one before it, so a slow
        // drift of one unit per save would be seen as well.
        const QList<int> changed = changedBytes(first, out);
        QVERIFY2(std::all_of(changed.begin(), changed.end(), inBitmapArea),
                 qPrintable(QString::number(round)));
        // Feeding the page its own record back is what could make a mask creep: units become
        // pixels here and pixels become units in the next save.
        receive(page, out);
        QCOMPARE(page.mask(0)->geometry(), resized);
    }
    // Flush with the right edge the title starts inside the picture, so its position must be a
    // legal one without being cut off at 8191.
    for (kova::wire::Field f :
         {Overlay::timeTitle + Overlay::left, Overlay::timeTitle + Overlay::top})
        QVERIFY(valueAt(first, f) >= 0 && valueAt(first, f) <= 8191);
    QCOMPARE(time->pos(), dragged);
}

void TstOverlayPage::secondSaveWritesWhereThePageShows_data()
{
    QTest::addColumn<int>("title"); // the title's kind; -1: the first mask
    QTest::newRow("mask moved, saved, moved back") << -1;
    QTest::newRow("channel title moved, hidden, saved, shown again") << 0;
    QTest::newRow("time title moved, hidden, saved, shown again") << 1;
}

// Two saves in a row: the second writes where the page shows the item, also when
// the first did not write it or wrote it elsewhere.
void TstOverlayPage::secondSaveWritesWhereThePageShows()
{
    QFETCH(int, title);
    ShownPage s;
    CEncodeOverlayConfig& page = s.page;
    receive(page, overlayRecord());
    const QRect p = page.pictureRect();
    QByteArray out;
    if (title < 0) {
        CRegionalCoverageWidget* mask = page.mask(0);
        const QRect original = mask->geometry();
        mask->setGeometry(original.translated(40, 30));
        QVERIFY(p.contains(mask->geometry()));
        // After this save the page's buffer holds the moved rectangle. A page that compared the
        // mask with the record it first received would take the one moved back as unchanged and
        // leave the moved units in place.
        savedRecord(page);
        mask->setGeometry(original);
        out = savedRecord(page);
        // Computed from the pixels and not taken from the first record, whose units were
        // overwritten by the first save.
        const auto expected = overlaygeometry::maskSave(p, original);
        const int32_t at = Overlay::entry(0);
        QCOMPARE(valueAt(out, at + Overlay::left), qint64(expected[0]));
        QCOMPARE(valueAt(out, at + Overlay::top), qint64(expected[1]));
        QCOMPARE(valueAt(out, at + Overlay::right), qint64(expected[2]));
        QCOMPARE(valueAt(out, at + Overlay::bottom), qint64(expected[3]));
        return;
    }
    COverplayOSDWidget* item = page.titleItem(title);
    auto* shown =
        child<QCheckBox>(page, title == 0 ? "checkBoxEnableChannel" : "checkBoxEnableTime");
    const QPoint before = item->pos();
    drag(item, item->rect().center(), QPoint(60, -40), Qt::RightButton);
    // Makes sure the drag did something, since the checks at the end would prove nothing for a
    // title that never moved.
    QVERIFY(item->rememberedPos() != before);
    // A hidden title's position is not written, so this save leaves the old one in the record. The
    // page has to remember the dragged place itself until the title is shown again.
    shown->setChecked(false);
    out = savedRecord(page);
    const int32_t entry = title == 0 ? Overlay::channelTitle : Overlay::timeTitle;
    QCOMPARE(valueAt(out, entry + Overlay::shown), 0);
    shown->setChecked(true);
    out = savedRecord(page);
    // Uses the remembered position, which is where the title belongs whether or not the widget is
    // shown.
    const QPoint expected = overlaygeometry::titleSave(p, item->rememberedPos());
    QCOMPARE(valueAt(out, entry + Overlay::shown), 1);
    QCOMPARE(valueAt(out, entry + Overlay::left), qint64(expected.x()));
    QCOMPARE(valueAt(out, entry + Overlay::top), qint64(expected.y()));
}

void TstOverlayPage::channelName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("toast");
    QTest::newRow("plain") << "Gate"
                           << "Gate" << false;
    QTest::newRow("backslash: Unsupport character") << "a\\b"
                                                    << "CAM 1" << true;
    QTest::newRow("double quote: Unsupport character") << "a\"b"
                                                       << "CAM 1" << true;
    // The limit counts bytes of UTF-8 and 64 is still allowed. The character 0xE9 takes two bytes,
    // so 32 of them just fit and 33 make 66.
    QTest::newRow("64 bytes: accepted") << QString(64, 'n') << QString(64, 'n') << false;
    QTest::newRow("32 two-byte characters (64 bytes): accepted")
        << QString(32, QChar(0xE9)) << QString(32, QChar(0xE9)) << false;
    QTest::newRow("33 two-byte characters (66 bytes): reverted silently")
        << QString(33, QChar(0xE9)) << "CAM 1" << false;
    QTest::newRow("markup: shown as written") << "<u>Entrance"
                                              << "<u>Entrance" << false;
    QTest::newRow("entity: shown as written") << "Shop &lt;1&gt;"
                                              << "Shop &lt;1&gt;" << false;
}

// Typed names: accepted, reverted with the toast, or reverted silently; an
// accepted name widens the channel title 8 pixels per byte, in place.
void TstOverlayPage::channelName()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, toast);
    ShownPage s;
    CEncodeOverlayConfig& page = s.page;
    receive(page, overlayRecord());
    const QPoint at = page.titleItem(0)->pos();
    // The message box is shared by the whole program. Without this a toast from an earlier row
    // would still be there and count as this row's.
    FancyMessageBox::instance()->setText(QString());
    child<QLineEdit>(page, "lineEditChannelName")->setText(typed);
    QCOMPARE(child<QLineEdit>(page, "lineEditChannelName")->text(), shown);
    QCOMPARE(FancyMessageBox::instance()->text(),
             toast ? QString("Unsupport character") : QString());
    // A refused name must leave the title as it was, 40 pixels for "CAM 1"; an accepted one
    // resizes it without moving it.
    QCOMPARE(page.titleItem(0)->width(), 8 * shown.toUtf8().size());
    QCOMPARE(page.titleItem(0)->pos(), at);
    QCOMPARE(page.titleItem(0)->text(), shown);
    // The preview draws the title's characters, as wide as they are (markup would
    // draw narrower).
    const QLabel* preview = page.titleItem(0)->findChild<QLabel*>();
    QVERIFY(preview);
    QCOMPARE(preview->text(), shown);
    // A label that took "<u>Entrance" for markup would ask for the width of "Entrance" alone,
    // although its text() would still be the full string.
    QVERIFY(preview->sizeHint().width() >= preview->fontMetrics().horizontalAdvance(shown));
}

void TstOverlayPage::receivedNameGoesBackAsReceived_data()
{
    // The name field's 65 bytes as the device sent them.
    QTest::addColumn<QByteArray>("name");
    // Fills up to the whole field with zeros, so that the comparison covers the bytes behind the
    // terminator too.
    const auto padded = [](QByteArray b) { return b + QByteArray(65 - b.size(), '\0'); };
    QTest::newRow("double quote") << padded("Gate \"A\"");
    QTest::newRow("backslash") << padded("C:\\cam");
    // One byte more than a typed name may have, with no zero at the end, so a reader has to stop
    // at the field's length.
    QTest::newRow("65 bytes, no terminator") << QByteArray(65, 'x');
    QTest::newRow("invalid UTF-8, no terminator") << QByteArray(65, char(0xC3));
    // 33 characters take 66 bytes, so cutting to 65 leaves half a character at the end. Text made
    // from it cannot be turned back into the same bytes, so the page has to keep the bytes it
    // received.
    QTest::newRow("33 two-byte characters") << padded(QString(33, QChar(0xE9)).toUtf8().left(65));
}

// The name rules are for typing: a received name is neither refused nor
// replaced; an untouched save gives its bytes back, and a refused typed name
// reverts to it.
void TstOverlayPage::receivedNameGoesBackAsReceived()
{
    QFETCH(QByteArray, name);
    ShownPage s;
    CEncodeOverlayConfig& page = s.page;
    const QByteArray record = overlayRecord([&name](RecordView& v) {
        v.setBytes(Overlay::channelName, name.constData(), size_t(name.size()));
    });
    FancyMessageBox::instance()->setText(QString());
    receive(page, record);
    // Showing a received name must not run the rules for typing, which would object to the quote
    // and the backslash.
    QCOMPARE(FancyMessageBox::instance()->text(), QString());
    auto* edit = child<QLineEdit>(page, "lineEditChannelName");
    const QString received = edit->text();
    QVERIFY(!received.isEmpty());
    const auto nameBytes = [](const QByteArray& r) {
        return r.mid(Overlay::channelName.offset, Overlay::channelName.length);
    };
    QCOMPARE(nameBytes(savedRecord(page)), name);

    // A refused name typed over it: the received one comes back, bytes and all.
    edit->setText(QStringLiteral("a\"b"));
    QCOMPARE(FancyMessageBox::instance()->text(), QString("Unsupport character"));
    // The page falls back to the name the device sent, even when that name breaks the typing rules
    // itself.
    QCOMPARE(edit->text(), received);
    QCOMPARE(nameBytes(savedRecord(page)), name);
}

void TstOverlayPage::pictureRequests_data()
{
    QTest::addColumn<QStringList>("steps"); // tab captions, "close", "open"
    QTest::addColumn<int>("requests");
    QTest::newRow("open") << QStringList{} << 0;
    QTest::newRow("Overlay") << QStringList{"Overlay"} << 1;
    QTest::newRow("Overlay, PTZ") << QStringList{"Overlay", "PTZ"} << 1;
    QTest::newRow("Overlay, PTZ, Overlay") << QStringList{"Overlay", "PTZ", "Overlay"} << 2;
    QTest::newRow("close on Resume Default, reopen")
        << QStringList{"Resume Default", "close", "open"} << 0;
    // The count stays at 1, so the reopened dialog does not come up on the overlay page and ask
    // again.
    QTest::newRow("close on Overlay, reopen") << QStringList{"Overlay", "close", "open"} << 1;
}

// Tab sequences on a recorder: a picture is asked for each time the overlay
// page itself comes to the front, never while the tabs are rebuilt.
void TstOverlayPage::pictureRequests()
{
    QFETCH(QStringList, steps);
    QFETCH(int, requests);
    // The current device is shared by the whole program; the kind is set before the dialog is
    // built and put back to 0 at the end.
    currentDevice().deviceKind = 2;
    CGeneralConfig dialog(nullptr);
    // Attached before the first show, so that a request sent while the dialog opens would be
    // counted.
    QSignalSpy asked(&dialog, &CGeneralConfig::catchPicture);
    dialog.show();
    for (const QString& step : steps) {
        if (step == "close") {
            dialog.hide();
        } else if (step == "open") {
            dialog.show();
        } else {
            // Tabs are found by their caption, so the steps do not depend on the order of the
            // tabs.
            for (int i = 0; i < dialog.tabs()->count(); ++i)
                if (dialog.tabs()->tabText(i) == step)
                    dialog.tabs()->setCurrentIndex(i);
        }
    }
    QCOMPARE(asked.count(), requests);
    currentDevice().deviceKind = 0;
}

namespace {

// Device 0 takes names of 32 bytes (the default), device 1 of 8.
EmulatedRecorder& recorders()
{
    return emulatedRecorder(DevsimOptions(2, 1).withProfile("2:1:0:1:1,2:1:0:1:1:8"));
}

// The library's capture folder (made when missing), empty when the library names none.
QString captureFolder()
{
    char folder[256] = {};
    // Called here to read the path: the library fills the buffer, and a result of 0 or less is
    // taken as no folder.
    if (Telvo_Client_SetCapturePath(folder, int(sizeof(folder)), 0) <= 0)
        return QString();
    const QString path = QString::fromUtf8(folder);
    return QDir().mkpath(path) ? path : QString();
}

// A small picture of the channel, as a capture leaves it at `path`.
bool savePicture(const QString& path)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Qt picks the file format from the suffix, .jpg in the tests.
    return picture.save(path);
}

} // namespace

// Through library and emulator: the device's titles and mask placed; a name of
// 40 bytes (the device takes 32) answers -40, shown as "The channel's name is
// too long!", and nothing is stored; a dragged title is stored in range and
// shown there again.
void TstOverlayPage::throughTheEmulator()
{
    EmulatedRecorder& e = recorders();
    QVERIFY(e.device > 0);
    ShownPage s;
    CEncodeOverlayConfig& page = s.page;
    // The page asks the device for its record when shown and is not usable until the answer is in,
    // so the checks wait for both flags.
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled() && page.isLoaded(), 30000);
    QCOMPARE(page.titleItem(0)->text(), QString("CAM 1"));
    QVERIFY(!page.titleItem(0)->isHidden() && !page.titleItem(1)->isHidden());
    QVERIFY(!page.mask(0)->isHidden());
    QVERIFY(page.pictureRect().contains(page.titleItem(1)->geometry()));

    const QByteArray before = e.sim->control().record(0, 0, ConfigType::EncodeOverlay);
    // 40 bytes pass the page's own limit of 64, so the name really goes to the device and the
    // refusal comes from there.
    child<QLineEdit>(page, "lineEditChannelName")->setText(QString(40, 'n'));
    // Has to exist before the save is started, or the answer could be missed. Its argument 3 is
    // the result.
    ConfigSaveAnswers saved;
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), -40);
    QTRY_COMPARE_WITH_TIMEOUT(FancyMessageBox::instance()->text(),
                              QString("The channel's name is too long!"), 30000);
    QCOMPARE(e.sim->control().record(0, 0, ConfigType::EncodeOverlay), before);

    child<QLineEdit>(page, "lineEditChannelName")->setText(QStringLiteral("Gate"));
    // The travel is far beyond the picture, so the title ends in the bottom-right corner; the
    // check on the stored position then expects both values past the middle, 4096.
    drag(page.titleItem(1), QPoint(5, 5), QPoint(3000, 3000), Qt::LeftButton);
    const QPoint dragged = page.titleItem(1)->pos();
    page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 30000);
    QCOMPARE(saved.at(1).at(3).toInt(), 1);
    const QByteArray stored = e.sim->control().record(0, 0, ConfigType::EncodeOverlay);
    for (kova::wire::Field f :
         {Overlay::timeTitle + Overlay::left, Overlay::timeTitle + Overlay::top})
        QVERIFY(valueAt(stored, f) > 4096 && valueAt(stored, f) <= 8191);
    // "Gate" has 4 bytes of 8 pixels each, and the bitmap is twice as wide as the item: 64.
    QCOMPARE(valueAt(stored, Overlay::bitmapWidth), qint64(2 * 8 * 4));
    // Hiding and showing makes the page load the record again, so the position below comes from
    // the device and not from the drag.
    page.hide();
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.isEnabled(), 30000);
    // Placed from the stored record over the picture the page shows.
    QTRY_COMPARE_WITH_TIMEOUT(page.titleItem(1)->pos(), dragged, 30000);
}

// Through library and emulator, with the PC in the device's zone (UTC+05:30):
// after a time sync the time title shows the PC's own time.
void TstOverlayPage::timeTitleInTheDeviceZone()
{
    namespace System = kova::layout::System;
    EmulatedRecorder& e = recorders();
    QVERIFY(e.device > 0);
    const QByteArray system = e.sim->control().record(0, 0, ConfigType::System);
    // The device's zone is put back however the test ends, since other tests use the same device
    // settings.
    const auto putBack =
        qScopeGuard([&] { e.sim->control().putRecord(0, 0, ConfigType::System, system); });
    QByteArray inIndia = system;
    // data() detaches the copy, so writing through this view leaves `system`, which is needed to
    // put things back, unchanged.
    RecordView v(inIndia.data(), size_t(inIndia.size()));
    // The zone is counted in minutes with the sign turned round: 5 hours 30 minutes ahead of UTC
    // is -(5 * 60 + 30) = -330. The three formats are fixed because the text is parsed below as
    // year-month-day and 24-hour time.
    for (const auto& [f, x] : {std::pair{System::zoneMinutes, -330},
                               {System::dstOn, 0},
                               {System::dateFormat, 0},
                               {System::dateSeparator, 1},
                               {System::timeFormat, 0}})
        v.setInteger(f, x);
    QVERIFY(e.sim->control().putRecord(0, 0, ConfigType::System, inIndia));
    const TimeZoneForTest pc("IST-5:30");
    QCOMPARE(Telvo_Client_SetDeviceTime(e.device, TELVO_DEVICE_TIME_NOW), int(TELVO_OK));
    // Waits until the device has taken the new time; a page shown earlier could still be given the
    // old clock.
    QTRY_VERIFY_WITH_TIMEOUT(
        qAbs(e.sim->control().deviceClock(0) - QDateTime::currentSecsSinceEpoch()) <= 2, 30000);

    ShownPage s;
    QTRY_VERIFY_WITH_TIMEOUT(s.page.isEnabled() && s.page.isLoaded(), 30000);
    const QString text = s.page.titleItem(1)->text();
    const QStringList parts = text.split(' ');
    QCOMPARE(parts.size(), 2);
    // Both readings are labelled UTC though neither is: that way secsTo compares the figures on
    // the clock faces and no zone conversion comes in between.
    const QDateTime shown(QDate::fromString(parts[0], QStringLiteral("yyyy-M-d")),
                          QTime::fromString(parts[1], QStringLiteral("H:m:s")), Qt::UTC);
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime onPc(now.date(), now.time(), Qt::UTC);
    // Three seconds allow for the sync's tolerance and for the time between loading the title and
    // reading the PC's clock.
    QVERIFY2(shown.isValid() && qAbs(shown.secsTo(onPc)) <= 3,
             qPrintable(text + " shown, " + onPc.toString(Qt::ISODate) + " on the PC"));
}

void TstOverlayPage::emulatorRefuses_data()
{
    QTest::addColumn<RecordSetup>("setup");
    QTest::addColumn<int>("result");
    auto set = [](kova::wire::Field f, int x) {
        return RecordSetup([f, x](RecordView& v) { v.setInteger(f, x); });
    };
    const int32_t mask1 = Overlay::entry(1);
    QTest::newRow("valid: stored") << set(Overlay::transparency, 200) << 1;
    // A title's position ends at 8191, while a mask's right and bottom may be 8192, so its first
    // refused value is 8193.
    QTest::newRow("title left 8192") << set(Overlay::channelTitle + Overlay::left, 8192) << -1;
    QTest::newRow("title top -1") << set(Overlay::timeTitle + Overlay::top, -1) << -1;
    QTest::newRow("enabled mask right 8193") << RecordSetup([mask1](RecordView& v) {
        v.setInteger(mask1 + Overlay::shown, 1);
        v.setInteger(mask1 + Overlay::left, 0);
        v.setInteger(mask1 + Overlay::top, 0);
        v.setInteger(mask1 + Overlay::right, 8193);
        v.setInteger(mask1 + Overlay::bottom, 100);
    }) << -1;
    // Left and right are both 500, a mask of no width. It is refused only because the mask is on;
    // the next row shows that the edges of a mask that is off are not looked at.
    QTest::newRow("enabled mask right not beyond left") << RecordSetup([mask1](RecordView& v) {
        v.setInteger(mask1 + Overlay::shown, 1);
        v.setInteger(mask1 + Overlay::left, 500);
        v.setInteger(mask1 + Overlay::top, 0);
        v.setInteger(mask1 + Overlay::right, 500);
        v.setInteger(mask1 + Overlay::bottom, 100);
    }) << -1;
    QTest::newRow("disabled mask out of range: stored") << RecordSetup([mask1](RecordView& v) {
        v.setInteger(mask1 + Overlay::shown, 0);
        v.setInteger(mask1 + Overlay::right, -7);
    }) << 1;
    // 1024 x 1024 bits would take 131072 bytes.
    QTest::newRow("bitmap larger than its area") << RecordSetup([](RecordView& v) {
        v.setInteger(Overlay::bitmapWidth, 1024);
        v.setInteger(Overlay::bitmapHeight, 1024);
    }) << -1;
    QTest::newRow("title text changed")
        << RecordSetup([](RecordView& v) { v.setText(Overlay::titleText, "other"); }) << -1;
}

// A set the device does not take is refused and nothing is stored.
void TstOverlayPage::emulatorRefuses()
{
    QFETCH(RecordSetup, setup);
    QFETCH(int, result);
    EmulatedRecorder& e = recorders();
    QVERIFY(e.device > 0);
    const QByteArray stored = e.sim->control().record(0, 0, ConfigType::EncodeOverlay);
    ShownPage s;
    QTRY_VERIFY_WITH_TIMEOUT(s.page.isEnabled() && s.page.isLoaded(), 30000);
    // Edits the page's buffer directly. The form could not produce most of these values, as it
    // limits positions itself.
    RecordView v(s.page.buffer(), size_t(s.page.recordSize()));
    setup(v);
    ConfigSaveAnswers saved;
    // Sends the buffer as it is. Going through onSaveConfig would write the form over the values
    // just set.
    emit s.page.saveConfig(ConfigType::EncodeOverlay, s.page.buffer(), s.page.recordSize());
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(saved.at(0).at(3).toInt(), result);
    // The first record was read before the page was even opened, so a refused set must leave
    // exactly those bytes. The valid rows are checked by their result alone.
    if (result != 1)
        QCOMPARE(e.sim->control().record(0, 0, ConfigType::EncodeOverlay), stored);
}

// After a save the page deletes the picture it showed when that lies in the
// capture folder, never a file elsewhere.
void TstOverlayPage::capturedPictureDeleted()
{
    EmulatedRecorder& e = recorders();
    QVERIFY(e.device > 0);
    const QString folder = captureFolder();
    QVERIFY(!folder.isEmpty());
    const QString captured = folder + QStringLiteral("/W01_test.jpg");
    QTemporaryDir elsewhere;
    // The same file name as the captured one, so that nothing but the folder can tell the two
    // apart.
    const QString outside = elsewhere.filePath(QStringLiteral("W01_test.jpg"));
    QVERIFY(savePicture(captured) && savePicture(outside));

    ShownPage s;
    QTRY_VERIFY_WITH_TIMEOUT(s.page.isEnabled() && s.page.isLoaded(), 30000);
    ConfigSaveAnswers saved;
    s.page.onUpdateCapturePic(outside);
    QVERIFY(!child<QLabel>(s.page, "Video")->pixmap(Qt::ReturnByValue).isNull());
    s.page.onSaveConfig();
    // The page deletes a picture after a save, so the file is looked at once the answer has
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QVERIFY(QFile::exists(outside));
    s.page.onUpdateCapturePic(captured);
    s.page.onSaveConfig();
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 30000);
    QVERIFY(!QFile::exists(captured));
}

// A picture that arrives while the page is not shown was asked for by another page (the
// motion region's): the page neither shows it nor deletes it.
void TstOverlayPage::pictureArrivingWhileHiddenIsNotTaken()
{
    QVERIFY(recorders().device > 0); // the library, which keeps the capture folder
    const QString folder = captureFolder();
    QVERIFY(!folder.isEmpty());
    const QString captured = folder + QStringLiteral("/W01_other.jpg");
    QVERIFY(savePicture(captured));
    // The page must leave this file alone, so the test removes it itself, also after a failed
    // check.
    const auto removeCaptured = qScopeGuard([&captured] { QFile::remove(captured); });

    CEncodeOverlayConfig page;
    page.onUpdateCapturePic(captured);
    QVERIFY(page.picturePath().isEmpty());
    QVERIFY(child<QLabel>(page, "Video")->pixmap(Qt::ReturnByValue).isNull());
    // Showing and hiding the page afterwards gives it the chance to take up or delete the picture
    // late; the file must outlast both.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.hide();
    QVERIFY(QFile::exists(captured));
}

void TstOverlayPage::nameLimitFromTheProfile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("result");
    // One byte below and one byte above the limit of this device; both names would be accepted by
    // device 0, which takes 32 bytes.
    QTest::newRow("8 bytes: stored") << "Gate 8ch" << 1;
    QTest::newRow("9 bytes: too long") << "Gate 9chx" << -40;
}

// A device whose profile takes channel names of 8 bytes.
void TstOverlayPage::nameLimitFromTheProfile()
{
    QFETCH(QString, name);
    QFETCH(int, result);
    EmulatedRecorder& e = recorders();
    // Static, so the two rows of the table share one login.
    static const long device = loginEmulatedDevice(*e.sim, 1);
    QVERIFY(device > 0);
    // Binds the window's first place to the second device, so that the page opened below talks to
    // that one.
    e.window->onBindDeviceChannel(0, device, 0);
    {
        // The inner block ends the page's life before the window is bound to device 0 again; the
        // page never sees the device change under it.
        ShownPage s;
        QTRY_VERIFY_WITH_TIMEOUT(s.page.isEnabled() && s.page.isLoaded(), 30000);
        child<QLineEdit>(s.page, "lineEditChannelName")->setText(name);
        ConfigSaveAnswers saved;
        s.page.onSaveConfig();
        QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
        QCOMPARE(saved.at(0).at(3).toInt(), result);
    }
    e.window->onBindDeviceChannel(0, e.device, 0);
}

QTEST_MAIN(TstOverlayPage)
#include "tst_overlaypage.moc"
