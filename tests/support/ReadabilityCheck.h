// Readability check for screenshot tests: is every text of a shown window readable?
//
//     #include "ReadabilityCheck.h"
//
//     window->show();
//     QVERIFY(QTest::qWaitForWindowExposed(window));
//     const QStringList problems = readabilityProblems(window);
//     QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems)));
//
// readabilityProblems() walks the window's visible widgets and reports, one line each
// (the widget's object name, or its class and parent, and the text):
//  - a label, push button, tool button with text, check box, radio button, the item a
//    combo box shows, the text of a line edit or of a spin box, date or time edit
//    beside its buttons (a password's dots aside; a path that
//    runs past its edit is read when the edit shows its end and its tooltip holds it
//    whole), a tab, a header section (in bold when its table lets the user select,
//    as Qt draws a selected row's titles) or the title that the program's frameless
//    dialog frame paints into its title bar whose text does not fit its room,
//    lies partly outside what its parents show, or overlaps another such text;
//  - a push or tool button's text that comes closer than 2 pixels to the button's edge
//    (the inner side of its frame, where it draws one): it seems to touch it;
//  - any such text of an enabled widget whose text/background contrast is below
//    4.5 : 1 (WCAG AA), and likewise a menu item (the window's menus, shown or not, or
//    the window itself when it is a menu), whose icon must also reach 3 : 1;
//  - item views: a cell whose text does not fit it, or reads below 4.5 : 1 against the
//    cell's own background;
//  - check box and radio button indicators (and the check indicators of item view
//    cells) that in the off state stand out less than 3 : 1 from their surroundings
//    (the non-text contrast of WCAG 2.1); a box shown checked is drawn off for this;
//  - the step arrows of spin boxes and of date and time edits, and the drop-down arrows
//    of combo boxes and of date edits with a calendar, that stand out less than 3 : 1
//    from their buttons (of a spin box's two, the clearer counts: one at its limit may
//    be drawn dimmed), and slider handles and scroll bar thumbs that stand out less than
//    3 : 1 from what lies around them;
//  - covered controls: a visible, enabled control (button, check or radio box, combo
//    box, edit, slider, tab, header section) that a click at its centre does not reach,
//    because another widget lies over it or its parents clip its centre away (a control
//    scrolled out of a scroll area's view is not a problem);
//  - a control that a layout sizes and gives less height than it needs at the least
//    (a page with more rows than its dialog holds squeezes them, and a combo box then
//    cuts items it does not show at the time of the check);
//  - two controls of one layout that lie over one another (a row of fixed-width
//    controls wider than its window: each keeps its width, the next covers its end);
//  - a window that does not lie on the screen it opens on;
//  - the calendar of a shown date edit with a calendar pop-up, opened with a click on
//    the edit's arrow, as a window of its own (its days and weekday names are cells),
//    then closed again.
// A text's height is the reach of its glyphs from the middle of its line, as Qt centres
// it: descenders ("progress") need more room than a text without them ("Channel").
// It returns an empty list when everything is readable. Contrast is measured on the
// window's own rendering (QWidget::grab), so a fading box must be at full opacity.
// Windows of the window's own (a panel shown as a window of its own) are checked with it.
//
// Custom-painted widgets tell the check what they draw through addTextRooms(): a
// function per class that returns each drawn text with its font and room.
//
// Screen sizes (1024 x 700, 1280 x 1024, 1920 x 1080): register the test with
// kova_add_screen_test (cmake/KovaScreenTest.cmake). A dialog's test runs under one
// Xvfb of 1920 x 1080 and takes the sizes from readabilityScreenSizes() as a _data()
// table, passing each to readabilityProblems(), which then also reports a window (or
// one of its own windows) larger than that screen; showAtScreenSize() sizes a plain
// window like such a screen.
// A window that lays itself out by the screen it starts on (the main window) is
// registered with EACH_SCREEN_SIZE and runs once on an Xvfb of each size.
// applyProgramSkin() gives the test the program's style sheet first.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

// The least text/background contrast the check accepts (WCAG AA, normal text).
constexpr double kReadableContrast = 4.5;
// The least contrast of a control's indicator or an icon against what lies around it
// (WCAG 2.1 non-text contrast).
constexpr double kNonTextContrast = 3.0;

// One text a custom-painted widget draws: the text, its font and the room it is
// drawn into (in the widget's coordinates).
struct TextRoom
{
    QString text;
    QFont font;
    QRect room;
};

using TextRoomsFunction = std::function<QVector<TextRoom>(const QWidget*)>;

// Problems of the shown window, one line each; empty when every text is readable.
QStringList readabilityProblems(QWidget* window);
// The same, and a window larger than a screen of this size is a problem too (a screen
// test that tries smaller screens by sizing its windows on a large one).
QStringList readabilityProblems(QWidget* window, const QSize& screenSize);

// Teaches the check what widgets of a class (and its subclasses) draw themselves.
void addTextRooms(const char* className, TextRoomsFunction rooms);

// For QVERIFY2(problems.isEmpty(), qPrintable(problemReport(problems))): writes every
// problem to the test log (a failure message is cut short) and returns the first.
QString problemReport(const QStringList& problems);
// The path of a screenshot kept beside the tests: <working directory>/artifacts/<name>
// (the folder is made when missing).
QString artifactPath(const QString& fileName);

// 1024 x 700, 1280 x 1024 and 1920 x 1080.
const QVector<QSize>& readabilityScreenSizes();
// "1024x700"
QString screenSizeName(const QSize& size);
// Shows a window that fills its screen as if the screen had this size: normal
// state, at the screen's top left, exactly this size. Waits until it is exposed and
// settled (settleScreen()).
bool showAtScreenSize(QWidget* window, const QSize& size);

// Returns when what the widgets had to do is done and on the screen: every posted
// event (layouts, polish, updates) is handled, and the display server has answered
// everything sent to it, so that what a hidden or moved window uncovered has been
// painted again. It waits for that, not for a time: use it after showing, hiding or
// moving a window, before measuring or taking a screenshot.
void settleScreen();
// The colour the display server shows at a point of a widget (its own coordinates), as
// a screenshot would have it.
QColor shownColourAt(const QWidget* widget, const QPoint& point);

// Gives the application the program's skin and font (KOVA_PROGRAM_DIR/skin/default,
// kova::applySkin), as the start-up does, so that a screen test sees
// what the operator sees. False when the style sheet cannot be read.
bool applyProgramSkin();

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// Contrast of the text drawn in rect of a rendered image: each row's background is the
// colour seen most just left and right of rect (the row's own most frequent colour where
// rect fills the image's width); the colour farthest from its row's background is the
// text; the worst row the text crosses counts. 1 when no text can be seen there. Where
// bounds is given (what the text's own widget paints), only pixels inside it are beside
// the text: a text as wide as its label has the label's colour behind it, not the
// picture the label lies on.
double textContrast(const QImage& image, const QRect& rect, const QRect& bounds = QRect());
// Contrast of an indicator (a check box's box) drawn in rect of a rendered image against
// its surroundings (the colour seen most in the two pixels around rect): the contrast
// that at least as many of its pixels as a quarter of its outline reach, so a box needs
// its border to stand out, not one dot. 1 when nothing stands out.
double indicatorContrast(const QImage& image, const QRect& rect);
// Contrast of the arrow drawn on a button (a spin box's step button, a combo box's
// drop-down) in rect of a rendered image against the button's face (the colour seen most
// inside rect, two pixels in from its edge, so that the button's own frame is not taken
// for its arrow): the contrast that at least as many pixels as half the inner rect's
// shorter side reach. 1 when the button shows no arrow.
double arrowContrast(const QImage& image, const QRect& rect);
