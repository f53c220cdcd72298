// Can every control be clicked, and does the window lie on its screen?
#include "ReadabilityDetail.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScreen>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <functional>

namespace readability {

namespace {

// Tab bars and headers are missing here on purpose of use: checkCoveredControls tests them tab by
// tab and section by section. The squeeze and overlap checks, which rely on this list alone,
// therefore pass them over.
bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

// The viewport of a scroll area: what lies outside it is brought into view by scrolling.
bool isScrollViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    // A scroll area's scroll bars are inside it too, but scrolling does not move them, so only the
    // viewport itself counts.
    return area && area->viewport() == widget;
}

// ScrolledAway is passed over in silence, ClippedAway is reported, and only Shown goes on to the
// test of what a click hits.
enum class Reach { Shown, ScrolledAway, ClippedAway };

// Whether point (in widget's coordinates) lies inside every parent up to the window.
Reach reachOf(const QWidget* widget, const QPoint& point, const QWidget* window)
{
    // The walk goes outwards and the first parent that leaves the point out decides. With contents
    // 500 high in a viewport 200 high, a point at y 300 passes the contents and fails at the
    // viewport: ScrolledAway. Had a plain parent inside the contents cut it first, no scrolling
    // would help: ClippedAway.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->rect().contains(widget->mapTo(parent, point)))
            return isScrollViewport(parent) ? Reach::ScrolledAway : Reach::ClippedAway;
        // A dialog may have a parent widget of its own, which does not clip it, so the walk ends
        // at the window.
        if (parent == window)
            break;
    }
    return Reach::Shown;
}

QString controlName(const QWidget* control, const QString& part)
{
    QString name = describe(control);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        if (!button->text().isEmpty())
            name += QStringLiteral(" \"%1\"").arg(withoutMnemonic(button->text()));
    if (!part.isEmpty())
        name += QLatin1Char(' ') + part;
    return name;
}

// The control (or its part around point, in at's coordinates) must be what a click at
// point reaches.
void checkReached(QWidget* window, const QWidget* control, const QWidget* at, const QPoint& point,
                  const QString& part, const std::function<bool(const QWidget*)>& isOwn,
                  QStringList* problems)
{
    // The parents are asked first: at a point they clip away, childAt would find some unrelated
    // widget and the control would be reported as covered.
    switch (reachOf(at, point, window)) {
    case Reach::ScrolledAway:
        return;
    case Reach::ClippedAway:
        problems->append(
            QStringLiteral("%1: its centre lies outside what its parents show; it cannot be "
                           "clicked")
                .arg(controlName(control, part)));
        return;
    case Reach::Shown:
        break;
    }
    // childAt gives the innermost child at the point, often a part of the control, which is why
    // isOwn decides instead of a plain comparison. It gives null where no child lies; the click
    // then goes to the window itself.
    const QWidget* hit = window->childAt(at->mapTo(window, point));
    if (!hit)
        hit = window;
    if (!isOwn(hit))
        problems->append(QStringLiteral("%1: covered by %2 at its centre; a click there does "
                                        "not reach it")
                             .arg(controlName(control, part), describe(hit)));
}

void checkTabs(QWidget* window, QTabBar* bar, QStringList* problems)
{
    // The bar is a single widget, so a hit on it at one tab's centre says nothing of the others;
    // each tab gets its own point.
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        // A tab outside its bar is a problem of its own (see the text checks).
        if (!bar->isTabVisible(i) || !bar->isTabEnabled(i) || !bar->rect().contains(tab))
            continue;
        // Widgets set on a tab, such as a close button, may lie over the centre of a narrow tab.
        // They count as that tab's own, while a button of a neighbouring tab counts as covering
        // it. Either may be null.
        const QWidget* left = bar->tabButton(i, QTabBar::LeftSide);
        const QWidget* right = bar->tabButton(i, QTabBar::RightSide);
        checkReached(
            window, bar, bar, tab.center(),
            QStringLiteral("tab \"%1\"").arg(withoutMnemonic(bar->tabText(i))),
            [bar, left, right](const QWidget* hit) {
                return hit == bar || (left && isAncestorOrSelf(left, hit)) ||
                       (right && isAncestorOrSelf(right, hit));
            },
            problems);
    }
}

void checkSections(QWidget* window, QHeaderView* header, QStringList* problems)
{
    QWidget* viewport = header->viewport();
    if (!header->model() || !viewport)
        return;
    const bool horizontal = header->orientation() == Qt::Horizontal;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        // The position is in the viewport's coordinates with scrolling taken into account, so it
        // is negative for a section scrolled off to the left or top. In a viewport 300 wide, a
        // section of 100 at 250 reaches past the edge and is skipped below.
        const int position = header->sectionViewportPosition(logical);
        const QRect section =
            horizontal ? QRect(position, 0, header->sectionSize(logical), viewport->height())
                       : QRect(0, position, viewport->width(), header->sectionSize(logical));
        // Sections scrolled away, or not wholly shown (a text check reports those).
        if (!viewport->rect().contains(section))
            continue;
        const QString text = header->model()->headerData(logical, header->orientation()).toString();
        // The header gives the name, but the point is in the viewport's coordinates, so the
        // viewport is passed as the widget to map from. childAt normally finds that viewport, a
        // child of the header, hence the ancestor test.
        checkReached(
            window, header, viewport, section.center(), QStringLiteral("section \"%1\"").arg(text),
            [header](const QWidget* hit) { return isAncestorOrSelf(header, hit); }, problems);
    }
}

// Where a click lands on the control: its centre, or for a control shaped by a mask
// that leaves its centre out (a slice of a round pad), the middle of the largest piece
// of its mask.
QPoint clickPoint(const QWidget* control)
{
    const QPoint centre = control->rect().center();
    // An empty region means that no mask is set. With one set, childAt passes over the control
    // outside its mask, so a centre left out would look covered.
    const QRegion mask = control->mask();
    if (mask.isEmpty() || mask.contains(centre))
        return centre;
    // The centre of the mask's bounding rectangle could fall in a gap, but the centre of one piece
    // is always in the mask. Of pieces 10x4 and 20x3 the second wins, 60 against 40; on a tie the
    // first stays.
    QRect largest;
    for (const QRect& piece : mask)
        if (piece.width() * piece.height() > largest.width() * largest.height())
            largest = piece;
    return largest.center();
}

} // namespace

void checkCoveredControls(QWidget* window, QStringList* problems)
{
    // The search goes through all levels and also finds widgets of child dialogs, which
    // shownControl drops by comparing windows.
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (!shownControl(window, widget))
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            checkTabs(window, bar, problems);
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            checkSections(window, header, problems);
        } else if (isControl(widget)) {
            // A hit on a child is a hit on the control: the centre of a spin box, for one, belongs
            // to the line edit inside it.
            checkReached(
                window, widget, widget, clickPoint(widget), QString(),
                [widget](const QWidget* hit) { return isAncestorOrSelf(widget, hit); }, problems);
        }
    }
}

// The least height a layout gives a widget, as QLayout reckons it: the widget's own
// minimum, or else its minimum size hint (its size hint when it may not shrink), no
// more than its maximum.
int leastHeight(const QWidget* widget)
{
    if (widget->minimumHeight() > 0)
        return widget->minimumHeight();
    const QSizePolicy::Policy policy = widget->sizePolicy().verticalPolicy();
    // Ignored carries the shrink flag as well, so it must be handled before the hints are chosen
    // by that flag.
    if (policy == QSizePolicy::Ignored)
        return 0;
    // With a size hint of 24 and a minimum hint of 20, a Fixed widget needs 24 and a Preferred one
    // 20. A widget without hints gives -1, which no height falls below.
    const int hint = (policy & QSizePolicy::ShrinkFlag)
                         ? widget->minimumSizeHint().height()
                         : qMax(widget->sizeHint().height(), widget->minimumSizeHint().height());
    return qMin(hint, widget->maximumHeight());
}

// Widgets in nested layouts share the parent of the outermost layout, so the search must go down
// into layout items. Spacers have neither widget nor layout and match nothing.
bool layoutHolds(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && layoutHolds(item->layout(), widget)))
            return true;
    }
    return false;
}

// Whether a layout sizes the widget (a widget placed by its own geometry is read by its
// texts alone).
bool isLaidOut(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && parent->layout() && layoutHolds(parent->layout(), widget);
}

void checkSqueezedControls(QWidget* window, QStringList* problems)
{
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // Disabled controls are checked too, since their text can be cut just the same.
        if (widget->window() != window || !widget->isVisible() || !isControl(widget) ||
            qobject_cast<const QAbstractSlider*>(widget) || !isLaidOut(widget))
            continue;
        const int least = leastHeight(widget);
        // One pixel of tolerance: with a least height of 24, 23 passes and 22 is reported.
        if (widget->height() < least - 1)
            problems->append(QStringLiteral("%1: squeezed to a height of %2 (needs %3): the "
                                            "rows around it leave it too little room")
                                 .arg(describe(widget))
                                 .arg(widget->height())
                                 .arg(least));
    }
}

void checkOverlappingControls(QWidget* window, QStringList* problems)
{
    // geometry() is relative to the parent, so only rectangles of siblings can be compared.
    QHash<const QWidget*, QVector<QWidget*>> byParent;
    const QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() == window && widget->isVisible() && isControl(widget) &&
            isLaidOut(widget))
            byParent[widget->parentWidget()].append(widget);
    }
    // qAsConst keeps the loop from detaching the hash. Its order is not fixed, so neither is the
    // order of the reports between parents.
    for (const QVector<QWidget*>& siblings : qAsConst(byParent)) {
        for (int i = 0; i < siblings.size(); ++i) {
            for (int j = i + 1; j < siblings.size(); ++j) {
                // Boxes that merely touch do not overlap. Two of 100x24 at x 0 and 100 give an
                // empty rectangle; with the second at x 90 the overlap is 10x24.
                const QRect overlap = siblings[i]->geometry() & siblings[j]->geometry();
                if (overlap.isEmpty())
                    continue;
                problems->append(QStringLiteral("%1 and %2 lie %3 over one another: their "
                                                "layout has too little room for both")
                                     .arg(controlName(siblings[i], QString()),
                                          controlName(siblings[j], QString()),
                                          sizeText(overlap.size())));
            }
        }
    }
}

void checkOnScreen(QWidget* window, const QSize& screenSize, QStringList* problems)
{
    // A menu is exempt from both the size and the position test.
    if (qobject_cast<QMenu*>(window))
        return;
    // The frame includes the title bar and borders the window system adds, which need room on the
    // screen too.
    const QRect frame = window->frameGeometry();
    if (screenSize.isValid() &&
        (frame.width() > screenSize.width() || frame.height() > screenSize.height())) {
        problems->append(
            QStringLiteral("%1: %2 does not fit a screen of %3; make it smaller or let its "
                           "contents scroll")
                .arg(describe(window), sizeText(frame.size()), sizeText(screenSize)));
        // One report is enough: a window too large for the given size is not also tested for its
        // position.
        return;
    }
    const QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // This is the whole screen, including any part taken by task bars. Its origin need not be (0,
    // 0) when there are several screens, so the message gives it along with the size.
    const QRect desktop = screen->geometry();
    if (!desktop.contains(frame))
        problems->append(QStringLiteral("%1: %2 at (%3, %4) does not lie on its screen (%5 at "
                                        "(%6, %7)); part of it cannot be seen")
                             .arg(describe(window), sizeText(frame.size()))
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(sizeText(desktop.size()))
                             .arg(desktop.x())
                             .arg(desktop.y()));
}

} // namespace readability
