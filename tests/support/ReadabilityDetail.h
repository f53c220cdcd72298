// Parts of the readability check (ReadabilityCheck.h) shared by its source files: how a
// widget is named in a problem line, and the window's rendering that pixel checks read.
#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QFont;
class QWidget;

namespace readability {

// "applyAll (QPushButton)", or the class and the nearest named parent.
QString describe(const QWidget* widget);
// "1024x700"
QString sizeText(const QSize& size);
// "&Save" reads "Save"; "&&" is one ampersand.
QString withoutMnemonic(const QString& text);
bool isAncestorOrSelf(const QWidget* ancestor, const QWidget* widget);
// A widget of the window (not of a window of its own) that is shown, enabled and has a
// size: one whose controls a user can reach.
bool shownControl(const QWidget* window, const QWidget* widget);
// The width of the one line an item view lays text out in at that font, rounded up: it
// may exceed the font's advance for the text, and a cell elides a text that is a
// fraction of a pixel too wide.
int laidOutWidth(const QFont& font, const QString& text);

// Counts the colours of the pixels it is given and tells the one seen most.
class ColourTally
{
public:
    void add(QRgb colour)
    {
        const int n = ++m_counts[colour];
        if (n > m_best) {
            m_best = n;
            m_most = colour;
        }
    }
    bool isEmpty() const { return m_best == 0; }
    QRgb most() const { return m_most; }

private:
    QHash<QRgb, int> m_counts;
    QRgb m_most = 0;
    int m_best = 0;
};

// The colour seen most in rect of an image.
QColor mostFrequentColour(const QImage& image, const QRect& rect);
// The contrast against `against` that at least `pixels` pixels inside rect reach; 1 when
// rect holds fewer pixels.
double contrastReachedBy(const QImage& image, const QRect& rect, const QColor& against, int pixels);

// The window as it is drawn (QWidget::grab), in 32-bit RGB, and the way from a widget's
// coordinates to the image's pixels.
class WindowShot
{
public:
    explicit WindowShot(QWidget* window);
    const QImage& image() const { return m_image; }
    // rect (in from's coordinates) in the image's pixels.
    QRect pixels(const QWidget* from, const QRect& rect) const;

private:
    QWidget* m_window;
    QImage m_image;
};

// Every visible, enabled control of the window (buttons, check and radio boxes, combo
// boxes, edits, sliders, tabs, header sections) is the widget found at its own centre, or
// a child of it; a control whose centre its parents clip away (and no scroll area could
// bring into view) cannot be reached either.
void checkCoveredControls(QWidget* window, QStringList* problems);

// Every visible control a layout sizes has at least the height that layout would give it
// at the least: a window too small for its rows squeezes its boxes and edits, which then
// cut their text (a combo box every item's, not only the one it shows now).
void checkSqueezedControls(QWidget* window, QStringList* problems);

// No two visible controls that one layout places lie over one another: a layout with
// less room than their least widths sums up to leaves each at its least, and the later
// one then covers part of the earlier (the step buttons of an edit, say).
void checkOverlappingControls(QWidget* window, QStringList* problems);

// The window lies on the screen it opens on; with screenSize valid, its size also fits
// a screen of that size.
void checkOnScreen(QWidget* window, const QSize& screenSize, QStringList* problems);

// Header sections and cells of the window's item views: the text fits its cell and reads
// against the cell's own background.
void checkItemViews(QWidget* window, const WindowShot& shot, QStringList* problems);

// Check box and radio button indicators (also the check indicators of item view cells),
// drawn in the off state, stand out from their surroundings.
void checkIndicators(QWidget* window, const WindowShot& shot, QStringList* problems);

// Where a combo box, or a date edit with a calendar drawn as one, shows its drop-down
// arrow (in the box's coordinates).
QRect dropDownArrowRect(QWidget* box, bool editable, bool frame);

// The step arrows of spin boxes (date and time edits too) and the drop-down arrows of
// combo boxes and of date edits with a calendar stand out from their buttons; slider
// handles and scroll bar thumbs from what lies around them.
void checkArrowsAndHandles(QWidget* window, const WindowShot& shot, QStringList* problems);

} // namespace readability
