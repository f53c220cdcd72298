// Pixel checks of item view cells, of check and radio indicators and of the arrows of
// spin and combo boxes.
#include "ReadabilityCheck.h"
#include "ReadabilityDetail.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemDelegate>
#include <QListView>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <QTreeView>
#include <QtMath>

#include <cmath>
#include <functional>

namespace readability {

namespace {

// The two pixels around rect (clipped to the image): the colour seen most there.
bool surroundingColour(const QImage& image, const QRect& rect, QRgb* colour)
{
    const QRect inner = rect.intersected(image.rect());
    const QRect outer = rect.adjusted(-2, -2, 2, 2).intersected(image.rect());
    ColourTally tally;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = outer.left(); x <= outer.right(); ++x)
            if (!inner.contains(x, y))
                tally.add(line[x]);
    }
    *colour = tally.most();
    return !tally.isEmpty();
}

// The cells a view shows, row by row: visit(index) for each visible cell of the viewport.
void forEachShownCell(QAbstractItemView* view, const std::function<void(const QModelIndex&)>& visit)
{
    QAbstractItemModel* model = view->model();
    const QRect shown = view->viewport()->rect();
    if (auto* table = qobject_cast<QTableView*>(view)) {
        const int rows = model->rowCount(table->rootIndex());
        const int columns = model->columnCount(table->rootIndex());
        const int firstRow = qMax(0, table->rowAt(shown.top()));
        int lastRow = table->rowAt(shown.bottom());
        if (lastRow < 0)
            lastRow = rows - 1;
        for (int row = firstRow; row <= lastRow; ++row) {
            if (table->isRowHidden(row))
                continue;
            for (int column = 0; column < columns; ++column)
                if (!table->isColumnHidden(column))
                    visit(model->index(row, column, table->rootIndex()));
        }
    } else if (auto* tree = qobject_cast<QTreeView*>(view)) {
        QModelIndex index = tree->indexAt(QPoint(shown.left() + 1, shown.top() + 1));
        if (index.isValid())
            index = index.sibling(index.row(), 0);
        while (index.isValid() && tree->visualRect(index).top() <= shown.bottom()) {
            const int columns = model->columnCount(index.parent());
            for (int column = 0; column < columns; ++column)
                if (!tree->isColumnHidden(column))
                    visit(index.sibling(index.row(), column));
            index = tree->indexBelow(index);
        }
    } else if (auto* list = qobject_cast<QListView*>(view)) {
        const int rows = model->rowCount(list->rootIndex());
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, list->modelColumn(), list->rootIndex());
            if (!list->isRowHidden(row) && list->visualRect(index).intersects(shown))
                visit(index);
        }
    }
}

// The height of text wrapped as a view's cell wraps it into width: at word boundaries,
// and anywhere in a word longer than a line.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return qCeil(height);
}

bool wrapsText(const QAbstractItemView* view)
{
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->wordWrap();
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->wordWrap();
    if (const auto* list = qobject_cast<const QListView*>(view))
        return list->wordWrap();
    return false;
}

// The option a standard delegate lays a cell out by.
QStyleOptionViewItem cellOption(QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    option.widget = view;
    option.index = index;
    option.rect = view->visualRect(index);
    option.font = view->font();
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        option.font = qvariant_cast<QFont>(font).resolve(option.font);
    option.fontMetrics = QFontMetrics(option.font);
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    option.displayAlignment =
        alignment.isValid() ? Qt::Alignment(alignment.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
    option.decorationAlignment = Qt::AlignCenter;
    option.decorationPosition = QStyleOptionViewItem::Left;
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    option.text = index.data(Qt::DisplayRole).toString();
    if (!option.text.isEmpty())
        option.features |= QStyleOptionViewItem::HasDisplay;
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        if (decoration.canConvert<QPixmap>() && decoration.type() == QVariant::Pixmap)
            option.decorationSize = qvariant_cast<QPixmap>(decoration).size();
    }
    const QVariant check = index.data(Qt::CheckStateRole);
    if (check.isValid()) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        option.checkState = Qt::CheckState(check.toInt());
    }
    if (view->selectionModel() && view->selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    return option;
}

// A delegate that lays cells out as the style says (a custom delegate paints its own way).
bool standardDelegate(const QAbstractItemView* view, const QModelIndex& index)
{
    const QAbstractItemDelegate* delegate = view->itemDelegate(index);
    return delegate && (delegate->metaObject() == &QStyledItemDelegate::staticMetaObject ||
                        delegate->metaObject() == &QItemDelegate::staticMetaObject);
}

// The list a combo box pops up.
bool comboList(const QAbstractItemView* view)
{
    return view->parentWidget() && view->parentWidget()->inherits("QComboBoxPrivateContainer");
}

// Whether the view's delegate draws the entry at index the same in the width the view
// gives it as in far more: an entry its delegate lays out in a way of its own (a combo
// box's list in the style's menu look) shows an elided text otherwise. The last few
// pixels, where an item's frame and margin lie, are not compared.
bool drawnWhole(QAbstractItemView* view, const QModelIndex& index, int width)
{
    constexpr int kEdge = 24;
    constexpr int kMoreRoom = 300;
    QStyleOptionViewItem option = cellOption(view, index);
    const int height = option.rect.height();
    auto render = [&](int w) {
        QImage image(w, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        option.rect = QRect(0, 0, w, height);
        view->itemDelegate(index)->paint(&painter, option, index);
        painter.end();
        return image;
    };
    const QRect compared(0, 0, qMax(1, width - kEdge), height);
    return render(width).copy(compared) == render(width + kMoreRoom).copy(compared);
}

QString cellName(const QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    return QStringLiteral("%1 cell (%2, %3) \"%4\"")
        .arg(describe(view))
        .arg(index.row())
        .arg(index.column())
        .arg(text);
}

void checkCell(QAbstractItemView* view, const QModelIndex& index, const WindowShot& shot,
               QStringList* problems)
{
    if (view->indexWidget(index))
        return; // a widget in the cell is checked as a widget
    const QStyleOptionViewItem option = cellOption(view, index);
    const QRect shown = view->viewport()->rect();
    // A row partly scrolled out of view is read once it is scrolled in.
    if (option.text.isEmpty() || option.rect.top() < shown.top() ||
        option.rect.bottom() > shown.bottom())
        return;
    const QString text = option.text.simplified();
    QRect drawn;
    if (standardDelegate(view, index)) {
        const int margin =
            view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // The room of one line; a view that wraps may use the cell's whole height.
        QRect room = view->style()
                         ->subElementRect(QStyle::SE_ItemViewItemText, &option, view)
                         .adjusted(margin, 0, -margin, 0);
        const QFontMetrics& metrics = option.fontMetrics;
        // A cell elides a text that is a fraction of a pixel too wide: no tolerance.
        QSize needed(laidOutWidth(option.font, option.text), metrics.height());
        bool fits = needed.width() <= room.width();
        if (!fits && wrapsText(view)) {
            room.setTop(option.rect.top());
            room.setBottom(option.rect.bottom());
            needed = QSize(room.width(), wrappedHeight(option.font, option.text, room.width()));
            fits = needed.height() <= room.height() + 1;
        }
        // A cell that hands out its whole text as its tool tip (a long path shown by its
        // end) is read on hovering over it.
        const bool whole = index.data(Qt::ToolTipRole).toString() == option.text;
        const bool wholeWidth =
            option.rect.left() >= shown.left() && option.rect.right() <= shown.right();
        if (!fits && wholeWidth && !whole) {
            problems->append(
                QStringLiteral("%1: cut (needs %2, has %3)")
                    .arg(cellName(view, index, text), sizeText(needed), sizeText(room.size())));
            return;
        }
        drawn = QStyle::alignedRect(Qt::LeftToRight, option.displayAlignment,
                                    needed.boundedTo(room.size()), room)
                    .adjusted(-1, -1, 1, 1);
    } else {
        const int seenWidth = option.rect.intersected(shown).width();
        if (comboList(view) && !drawnWhole(view, index, seenWidth)) {
            problems->append(QStringLiteral("%1: cut (drawn otherwise with more room than %2)")
                                 .arg(cellName(view, index, text))
                                 .arg(seenWidth));
            return;
        }
        // The text's place is the delegate's own: the whole cell is read. A cell as wide
        // as the view (a list's row) has the view's frame beside it, not its background:
        // a few pixels of its own edges give that.
        constexpr int kOwnEdge = 4;
        drawn = option.rect.adjusted(1, 1, -1, -1);
        QRect inside = drawn;
        inside.setLeft(qMax(drawn.left(), shown.left() + kOwnEdge));
        inside.setRight(qMin(drawn.right(), shown.right() - kOwnEdge));
        if (inside.width() > 2 * kOwnEdge)
            drawn = inside;
    }
    if (!view->isEnabled())
        return;
    const double contrast =
        textContrast(shot.image(), shot.pixels(view->viewport(), drawn.intersected(shown)));
    if (contrast < kReadableContrast)
        problems->append(QStringLiteral("%1: contrast %2 : 1 (needs %3 : 1)")
                             .arg(cellName(view, index, text))
                             .arg(contrast, 0, 'f', 1)
                             .arg(kReadableContrast, 0, 'f', 1));
}

// How the off-state indicator in rect (in from's coordinates) looks: the window's own
// pixels when it is off, else the indicator drawn off by the style over its surroundings.
double offIndicatorContrast(const WindowShot& shot, const QWidget* from, const QRect& rect,
                            bool shownOff, const std::function<void(QPainter*, QRect)>& drawOff)
{
    const QRect pixels = shot.pixels(from, rect);
    if (shownOff)
        return indicatorContrast(shot.image(), pixels);
    const QRect outer = pixels.adjusted(-2, -2, 2, 2).intersected(shot.image().rect());
    QImage copy = shot.image().copy(outer);
    const QRect inCopy = pixels.translated(-outer.topLeft());
    QRgb surroundings = 0;
    if (!surroundingColour(copy, inCopy, &surroundings))
        return 1.0;
    {
        QPainter painter(&copy);
        painter.fillRect(inCopy, QColor(surroundings));
        const qreal ratio = qreal(pixels.width()) / qMax(1, rect.width());
        painter.translate(inCopy.topLeft());
        painter.scale(ratio, ratio);
        drawOff(&painter, QRect(QPoint(0, 0), rect.size()));
    }
    return indicatorContrast(copy, inCopy);
}

void reportIndicator(const QString& name, double contrast, QStringList* problems)
{
    if (contrast < kNonTextContrast)
        problems->append(QStringLiteral("%1: indicator in the off state has contrast %2 : 1 "
                                        "against its surroundings (needs %3 : 1)")
                             .arg(name)
                             .arg(contrast, 0, 'f', 1)
                             .arg(kNonTextContrast, 0, 'f', 1));
}

void checkButtonIndicator(QAbstractButton* button, const WindowShot& shot, QStringList* problems)
{
    const bool radio = qobject_cast<QRadioButton*>(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect indicator = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    if (indicator.isEmpty())
        return;
    const auto* box = qobject_cast<QCheckBox*>(button);
    const bool off = box ? box->checkState() == Qt::Unchecked : !button->isChecked();
    const double contrast = offIndicatorContrast(
        shot, button, indicator, off, [&](QPainter* painter, const QRect& rect) {
            QStyleOptionButton drawn = option;
            drawn.rect = rect;
            drawn.state &= ~(QStyle::State_On | QStyle::State_NoChange | QStyle::State_MouseOver |
                             QStyle::State_HasFocus | QStyle::State_Sunken);
            drawn.state |= QStyle::State_Off;
            button->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton
                                                 : QStyle::PE_IndicatorCheckBox,
                                           &drawn, painter, button);
        });
    QString name = describe(button);
    if (!button->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(withoutMnemonic(button->text()));
    reportIndicator(name, contrast, problems);
}

void checkCellIndicator(QAbstractItemView* view, const QModelIndex& index, const WindowShot& shot,
                        QStringList* problems)
{
    const QStyleOptionViewItem option = cellOption(view, index);
    if (!(option.features & QStyleOptionViewItem::HasCheckIndicator) ||
        !option.rect.intersects(view->viewport()->rect()) || !standardDelegate(view, index))
        return;
    const QRect indicator =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    if (indicator.isEmpty())
        return;
    const double contrast =
        offIndicatorContrast(shot, view->viewport(), indicator, option.checkState == Qt::Unchecked,
                             [&](QPainter* painter, const QRect& rect) {
                                 QStyleOptionViewItem drawn = option;
                                 drawn.rect = rect;
                                 drawn.checkState = Qt::Unchecked;
                                 drawn.state &= ~(QStyle::State_On | QStyle::State_NoChange);
                                 drawn.state |= QStyle::State_Off;
                                 view->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck,
                                                              &drawn, painter, view);
                             });
    reportIndicator(cellName(view, index, option.text.simplified()), contrast, problems);
}

QList<QAbstractItemView*> shownViews(QWidget* window)
{
    QList<QAbstractItemView*> views;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        if (view->window() == window && view->isVisible() && view->model() &&
            !qobject_cast<QHeaderView*>(view) && view->viewport() &&
            !view->viewport()->size().isEmpty())
            views.append(view);
    return views;
}

// Whether a part of a widget can be seen: its parents do not clip it away (a widget
// scrolled out of a scroll area's view is not seen).
bool seen(const QWidget* widget, const QRect& part)
{
    return !part.isEmpty() && widget->visibleRegion().contains(part.center());
}

// How well the handle of a slider or the thumb of a scroll bar (the part the user drags)
// stands out from the groove or track and background around it; enough when it is not
// seen (scrolled out of view, or a scroll bar with nothing to scroll).
double handleContrast(QAbstractSlider* slider, QStyle::ComplexControl control,
                      QStyle::SubControl handlePart, const WindowShot& shot)
{
    if (slider->maximum() <= slider->minimum() && control == QStyle::CC_ScrollBar)
        return kNonTextContrast;
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    // As QSlider and QScrollBar fill in their own options (left to right).
    option.upsideDown =
        control == QStyle::CC_ScrollBar
            ? slider->invertedAppearance()
            : slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
    if (const auto* plain = qobject_cast<QSlider*>(slider)) {
        option.tickPosition = plain->tickPosition();
        option.tickInterval = plain->tickInterval();
    }
    option.subControls = QStyle::SC_All;
    if (slider->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    const QRect handle = slider->style()->subControlRect(control, &option, handlePart, slider);
    if (!seen(slider, handle))
        return kNonTextContrast;
    return indicatorContrast(shot.image(), shot.pixels(slider, handle));
}

void reportHandle(QAbstractSlider* slider, const char* part, double contrast, QStringList* problems)
{
    if (contrast < kNonTextContrast)
        problems->append(
            QStringLiteral("%1: %2 contrast %3 : 1 against what lies around it (needs %4 : 1)")
                .arg(describe(slider), QLatin1String(part))
                .arg(contrast, 0, 'f', 1)
                .arg(kNonTextContrast, 0, 'f', 1));
}

void reportArrow(const QString& name, const char* arrow, double contrast, QStringList* problems)
{
    if (contrast < kNonTextContrast)
        problems->append(QStringLiteral("%1: %2 contrast %3 : 1 against its button (needs %4 : 1)")
                             .arg(name, QLatin1String(arrow))
                             .arg(contrast, 0, 'f', 1)
                             .arg(kNonTextContrast, 0, 'f', 1));
}

// The drop-down arrow of a combo box, or of a date edit drawn as one.
void checkDropDownArrow(QWidget* box, bool editable, bool frame, const WindowShot& shot,
                        QStringList* problems)
{
    const QRect arrow = dropDownArrowRect(box, editable, frame);
    if (seen(box, arrow))
        reportArrow(describe(box), "drop-down arrow",
                    arrowContrast(shot.image(), shot.pixels(box, arrow)), problems);
}

void checkSpinBoxArrows(QAbstractSpinBox* box, const WindowShot& shot, QStringList* problems)
{
    if (box->isReadOnly() || box->buttonSymbols() == QAbstractSpinBox::NoButtons)
        return;
    const auto* dateTime = qobject_cast<QDateTimeEdit*>(box);
    if (dateTime && dateTime->calendarPopup()) {
        checkDropDownArrow(box, true, box->hasFrame(), shot, problems);
        return;
    }
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.frame = box->hasFrame();
    option.buttonSymbols = box->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    bool anySeen = false;
    double clearest = 1.0;
    for (const QStyle::SubControl step : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect button = box->style()->subControlRect(QStyle::CC_SpinBox, &option, step, box);
        if (!seen(box, button))
            continue;
        anySeen = true;
        clearest = qMax(clearest, arrowContrast(shot.image(), shot.pixels(box, button)));
    }
    if (anySeen)
        reportArrow(describe(box), "step arrows", clearest, problems);
}

} // namespace

QRect dropDownArrowRect(QWidget* box, bool editable, bool frame)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = editable;
    option.frame = frame;
    option.subControls = QStyle::SC_All;
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow,
                                        box);
}

void checkItemViews(QWidget* window, const WindowShot& shot, QStringList* problems)
{
    for (QAbstractItemView* view : shownViews(window))
        forEachShownCell(view,
                         [&](const QModelIndex& index) { checkCell(view, index, shot, problems); });
}

void checkIndicators(QWidget* window, const WindowShot& shot, QStringList* problems)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!shownControl(window, button))
            continue;
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            checkButtonIndicator(button, shot, problems);
    }
    for (QAbstractItemView* view : shownViews(window)) {
        if (!view->isEnabled())
            continue;
        forEachShownCell(view, [&](const QModelIndex& index) {
            checkCellIndicator(view, index, shot, problems);
        });
    }
}

void checkArrowsAndHandles(QWidget* window, const WindowShot& shot, QStringList* problems)
{
    for (QAbstractSpinBox* box : window->findChildren<QAbstractSpinBox*>())
        if (shownControl(window, box))
            checkSpinBoxArrows(box, shot, problems);
    for (QSlider* slider : window->findChildren<QSlider*>())
        if (shownControl(window, slider))
            reportHandle(slider, "handle",
                         handleContrast(slider, QStyle::CC_Slider, QStyle::SC_SliderHandle, shot),
                         problems);
    for (QScrollBar* bar : window->findChildren<QScrollBar*>())
        if (shownControl(window, bar))
            reportHandle(
                bar, "thumb",
                handleContrast(bar, QStyle::CC_ScrollBar, QStyle::SC_ScrollBarSlider, shot),
                problems);
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (shownControl(window, box))
            checkDropDownArrow(box, box->isEditable(), box->hasFrame(), shot, problems);
}

} // namespace readability

double indicatorContrast(const QImage& source, const QRect& rect)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect inner = rect.intersected(image.rect());
    QRgb surroundings = 0;
    if (inner.isEmpty() || !readability::surroundingColour(image, rect, &surroundings))
        return 1.0;
    // A quarter of the indicator's outline must stand out: a box needs its border, not
    // one dot (a round indicator's antialiased ring has few pixels of its full colour).
    const int needed = qMax(1, (inner.width() + inner.height() - 2) / 2);
    return readability::contrastReachedBy(image, inner, QColor(surroundings), needed);
}

double arrowContrast(const QImage& source, const QRect& rect)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect inner = rect.adjusted(2, 2, -2, -2).intersected(image.rect());
    if (inner.isEmpty())
        return 1.0;
    // An arrow, not a dot: as many pixels as half the shorter side must stand out.
    const int needed = qMax(2, qMin(inner.width(), inner.height()) / 2);
    return readability::contrastReachedBy(image, inner,
                                          readability::mostFrequentColour(image, inner), needed);
}
