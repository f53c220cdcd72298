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
//    combo box shows, a tab or a header section whose text does not fit its room,
//    lies partly outside what its parents show, or overlaps another such text;
//  - a menu item (the window's menus, shown or not, or the window itself when it is
//    a menu) and any text of a message box (QMessageBox, CMessageBox or the fading
//    FancyMessageBox) whose text/background contrast is below 4.5 : 1 (WCAG AA).
// It returns an empty list when everything is readable. Contrast is measured on the
// widget's own rendering (QWidget::grab), so a fading box must be at full opacity.
//
// Custom-painted widgets tell the check what they draw through addTextRooms(): a
// function per class that returns each drawn text with its font and room.
//
// Screen sizes (1024 x 700, 1280 x 1024, 1920 x 1080): register the test with
// kova_add_screen_test (cmake/KovaScreenTest.cmake). A dialog's test runs under one
// Xvfb of 1920 x 1080 and takes the sizes from readabilityScreenSizes() as a _data()
// table, passing each to readabilityProblems(), which then also reports a window
// larger than that screen; showAtScreenSize() sizes a plain window like such a screen.
// A window that lays itself out by the screen it starts on (the main window) is
// registered with EACH_SCREEN_SIZE and runs once on an Xvfb of each size.
// applyProgramSkin() gives the test the program's style sheet first.
#ifndef KOVA_TEST_READABILITY_CHECK_H
#define KOVA_TEST_READABILITY_CHECK_H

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
// The same, and a window larger than a screen of this size is a problem too.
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

// Gives the application the program's skin (KOVA_PROGRAM_DIR/skin/default/style.ss,
// its images named "skin:<file>"), as the start-up does, so that a screen test sees
// what the operator sees. False when the style sheet cannot be read.
bool applyProgramSkin();

// WCAG contrast ratio of two opaque colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);
// Contrast of the text drawn in rect of a rendered image: the colour farthest from
// each row's background (its most frequent colour) is the text; the worst row the
// text crosses counts. 1 when no text can be seen there.
double textContrast(const QImage& image, const QRect& rect);

#endif
