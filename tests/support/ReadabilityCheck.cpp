#include "ReadabilityCheck.h"
#include "ReadabilityDetail.h"
#include "widgets/ProgramSkin.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using readability::describe;
using readability::isAncestorOrSelf;
using readability::mostFrequentColour;
using readability::sizeText;
using readability::withoutMnemonic;

namespace {

// A text a widget shows and where: room is where it may go, drawn is where it is
// (both in the widget's coordinates).
struct ShownText
{
    QWidget* widget = nullptr;
    QString text;
    QSize needed;
    QRect room;
    QRect drawn;
    // The text is all the widget draws on its face (a tool button's text in place of an
    // icon): it is measured by what it adds to the face, not against what lies beside
    // it, which in a small button is the button's rim.
    bool aloneOnFace = false;
};

QVector<std::pair<QByteArray, TextRoomsFunction>>& textRoomFunctions()
{
    static QVector<std::pair<QByteArray, TextRoomsFunction>> functions;
    return functions;
}

// The height a one-line text really takes in a room that centres its line (ascent and
// descent, as Qt centres a text): twice the farthest reach of its glyphs' ink from the
// line's middle. A room that cuts only the font's line spacing cuts nothing that can be
// seen, but a text without descenders still sits above the middle, so "Channel" needs
// less than "progress".
int inkHeight(const QFontMetrics& metrics, const QString& text)
{
    const QRect ink = metrics.tightBoundingRect(text); // from the baseline, y down
    const double middle = (metrics.descent() - metrics.ascent()) / 2.0;
    const double reach = qMax(middle - ink.top(), double(ink.top() + ink.height()) - middle);
    return qMax(1, int(std::ceil(2 * reach)));
}

// Width and height tolerance: a text one pixel wider than its room still reads.
constexpr int kTolerance = 1;

bool fits(const QSize& needed, const QRect& room)
{
    return needed.width() <= room.width() + kTolerance &&
           needed.height() <= room.height() + kTolerance + 1;
}

// A button's text keeps at least this many pixels from the button's edge (the inner side
// of its frame, where it draws one): one that comes closer seems to touch the edge, or
// to run under it.
constexpr int kButtonTextMargin = 2;

// The pixels between a button's text and the nearest edge of the button within its frame
// (below 0 where the text runs past it); the largest int for a text that is not a push or
// tool button's.
int gapToButtonEdge(const QWidget* widget, const QRect& drawn)
{
    if (!qobject_cast<const QPushButton*>(widget) && !qobject_cast<const QToolButton*>(widget))
        return std::numeric_limits<int>::max();
    QStyleOption option;
    option.initFrom(widget);
    const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget);
    const QRect edge = widget->rect().adjusted(frame, frame, -frame, -frame);
    return qMin(qMin(drawn.left() - edge.left(), edge.right() - drawn.right()),
                qMin(drawn.top() - edge.top(), edge.bottom() - drawn.bottom()));
}

QRect centred(const QSize& size, const QRect& room, Qt::Alignment alignment = Qt::AlignCenter)
{
    return QStyle::alignedRect(Qt::LeftToRight, alignment, size, room);
}

void addLabel(QLabel* label, QVector<ShownText>* out)
{
    if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull() || label->movie())
        return;
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // The indent moves the text away from the side it is aligned to, as QLabel draws it;
    // a framed label without one is indented by half an "x".
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment alignment =
            QStyle::visualAlignment(Qt::LeftToRight, label->alignment());
        if (alignment & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (alignment & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (alignment & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (alignment & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
    }
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    ShownText shown{label, label->text(), {}, room, {}};
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(room.width());
        shown.text = document.toPlainText();
        shown.needed = QSizeF(document.idealWidth(), document.size().height()).toSize();
        shown.drawn = centred(shown.needed, room, label->alignment());
    } else {
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        QString text = label->text();
        if (label->buddy()) {
            text = withoutMnemonic(text);
            shown.text = text;
        }
        const QFontMetrics metrics(label->font());
        const QRect bounds = metrics.boundingRect(room, flags, text);
        shown.needed = bounds.size();
        if (!label->wordWrap() && !text.contains(QLatin1Char('\n')))
            shown.needed.setHeight(inkHeight(metrics, text));
        shown.drawn = bounds;
    }
    out->append(shown);
}

void addButtonText(QAbstractButton* button, const QRect& contents, const QSize& icon,
                   QVector<ShownText>* out)
{
    const QString text = withoutMnemonic(button->text());
    const QFontMetrics metrics(button->font());
    QSize needed(metrics.horizontalAdvance(text), inkHeight(metrics, text));
    if (!button->icon().isNull())
        needed.rwidth() += icon.width() + 4;
    out->append({button, text, needed, contents, centred(needed, contents)});
}

void addPushButton(QPushButton* button, QVector<ShownText>* out)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (button->menu())
        contents.setRight(contents.right() - button->style()->pixelMetric(
                                                 QStyle::PM_MenuButtonIndicator, &option, button));
    addButtonText(button, contents, button->iconSize(), out);
}

void addCheckOrRadio(QAbstractButton* button, QStyle::SubElement element, QVector<ShownText>* out)
{
    if (button->text().isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents = button->style()->subElementRect(element, &option, button);
    const QString text = withoutMnemonic(button->text());
    const QFontMetrics metrics(button->font());
    QSize needed(metrics.horizontalAdvance(text), inkHeight(metrics, text));
    if (!button->icon().isNull())
        needed.rwidth() += button->iconSize().width() + 4;
    out->append({button, text, needed, contents,
                 centred(needed, contents, Qt::AlignLeft | Qt::AlignVCenter)});
}

void addToolButton(QToolButton* button, QVector<ShownText>* out)
{
    Qt::ToolButtonStyle style = button->toolButtonStyle();
    if (style == Qt::ToolButtonFollowStyle)
        style = Qt::ToolButtonStyle(
            button->style()->styleHint(QStyle::SH_ToolButtonStyle, nullptr, button));
    // An icon-only button with neither icon nor arrow draws its text in their place.
    const bool iconShown = !button->icon().isNull() || button->arrowType() != Qt::NoArrow;
    if (button->text().isEmpty() || (style == Qt::ToolButtonIconOnly && iconShown))
        return;
    QRect contents;
    if (style == Qt::ToolButtonIconOnly) {
        // The style draws such a text centred in the button less its frame.
        QStyleOptionToolButton option;
        option.initFrom(button);
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
        contents = button->rect().adjusted(frame, frame, -frame, -frame);
    } else {
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        contents = button->contentsRect().adjusted(margin / 2, 0, -margin / 2, 0);
    }
    const QFontMetrics metrics(button->font());
    const QString text = withoutMnemonic(button->text());
    QSize needed(metrics.horizontalAdvance(text), inkHeight(metrics, text));
    const bool beside =
        button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon && !button->icon().isNull();
    const bool under =
        button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !button->icon().isNull();
    if (beside)
        needed.rwidth() += button->iconSize().width() + 4;
    if (under)
        contents.setTop(contents.top() + button->iconSize().height());
    out->append({button, text, needed, contents, centred(needed, contents),
                 style == Qt::ToolButtonIconOnly});
}

void addComboBox(QComboBox* combo, QVector<ShownText>* out)
{
    if (combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    QRect contents = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, combo);
    contents.adjust(1, 0, -1, 0);
    const QFontMetrics metrics(combo->font());
    QSize needed(metrics.horizontalAdvance(combo->currentText()),
                 inkHeight(metrics, combo->currentText()));
    if (!option.currentIcon.isNull())
        needed.rwidth() += combo->iconSize().width() + 4;
    out->append({combo, combo->currentText(), needed, contents,
                 centred(needed, contents, Qt::AlignLeft | Qt::AlignVCenter)});
}

// The text an edit shows, also the edit of a spin box or a date or time edit (the room
// its box leaves it beside the buttons); a combo box's own edit is the box's affair, and
// dots in place of a password hide nothing worth reading.
void addLineEdit(QLineEdit* edit, QVector<ShownText>* out)
{
    const QString text = edit->displayText();
    if (text.isEmpty() || edit->echoMode() != QLineEdit::Normal)
        return;
    if (qobject_cast<QComboBox*>(edit->parentWidget()))
        return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    // As QLineEdit draws: its contents less the text margins and two pixels each side; a
    // text that leaves no pixel after it for the cursor scrolls its start away.
    const QRect room = edit->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(2, 0, -2, 0);
    const QFontMetrics metrics(edit->font());
    QSize needed(metrics.horizontalAdvance(text) + 1, inkHeight(metrics, text));
    QRect drawn =
        centred(needed, room, QStyle::visualAlignment(edit->layoutDirection(), edit->alignment()));
    // A path no field could hold whole may run past its edit when the edit shows its
    // end (the cursor there) and its tooltip holds it whole. Its text then fills the
    // room to both edges: its contrast is taken across the whole edit, against the
    // edit's own rows above and below the text, not against the glyphs beside it.
    if (edit->toolTip() == text && edit->cursorPosition() == text.size() &&
        needed.width() > room.width()) {
        needed.setWidth(room.width());
        drawn = QRect(0, drawn.top(), edit->width(), drawn.height());
    }
    out->append({edit, text, needed, room, drawn});
}

void addTabBar(QTabBar* bar, QStringList* problems, QVector<ShownText>* out)
{
    const QFontMetrics metrics(bar->font());
    const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || bar->tabText(i).isEmpty())
            continue;
        const QRect tab = bar->tabRect(i);
        const QString text = withoutMnemonic(bar->tabText(i));
        if (!bar->rect().contains(tab)) {
            problems->append(
                QStringLiteral("%1 tab \"%2\": outside the tab bar (%3 of %4)")
                    .arg(describe(bar), text, sizeText(tab.size()), sizeText(bar->size())));
            continue;
        }
        QSize needed(metrics.horizontalAdvance(text), inkHeight(metrics, text));
        if (!bar->tabIcon(i).isNull())
            needed.rwidth() += bar->iconSize().width() + 4;
        const QRect room = tab.adjusted(padding / 2, 0, -padding / 2, 0);
        out->append({bar, text, needed, room, centred(needed, room)});
    }
}

// A section of a selected row or column is drawn in bold. A user selects with one
// click, so a section is measured in bold whenever its view lets the user select.
bool canBeBold(const QHeaderView* header)
{
    if (!header->highlightSections())
        return false;
    const auto* view = qobject_cast<const QAbstractItemView*>(header->parentWidget());
    return view ? view->selectionMode() != QAbstractItemView::NoSelection
                : header->selectionModel() != nullptr;
}

void addHeader(QHeaderView* header, QStringList* problems, QVector<ShownText>* out)
{
    QAbstractItemModel* model = header->model();
    if (!model || !header->viewport())
        return;
    const QRect viewport = header->viewport()->rect();
    const bool horizontal = header->orientation() == Qt::Horizontal;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical) || header->sectionSize(logical) == 0)
            continue;
        const QString text =
            model->headerData(logical, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int position = header->sectionViewportPosition(logical);
        const QRect section =
            horizontal ? QRect(position, 0, header->sectionSize(logical), viewport.height())
                       : QRect(0, position, viewport.width(), header->sectionSize(logical));
        if (!viewport.contains(section)) {
            problems->append(QStringLiteral("%1 section \"%2\": not wholly shown (%3 at %4 in a "
                                            "header of %5)")
                                 .arg(describe(header), text, sizeText(section.size()))
                                 .arg(position)
                                 .arg(sizeText(viewport.size())));
            continue;
        }
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = section;
        option.section = logical;
        option.orientation = header->orientation();
        option.text = text;
        QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical)
            room.setRight(
                room.right() -
                header->style()->subElementRect(QStyle::SE_HeaderArrow, &option, header).width());
        QFont font = header->font();
        font.setBold(canBeBold(header));
        const QFontMetrics metrics(font);
        const QSize needed(metrics.horizontalAdvance(text), inkHeight(metrics, text));
        out->append({header, text, needed, room, centred(needed, room)});
    }
}

void addCustomTexts(QWidget* widget, QVector<ShownText>* out)
{
    for (const auto& entry : textRoomFunctions()) {
        if (!widget->inherits(entry.first.constData()))
            continue;
        for (const TextRoom& room : entry.second(widget)) {
            const QFontMetrics metrics(room.font);
            const QSize needed(metrics.horizontalAdvance(room.text), inkHeight(metrics, room.text));
            out->append({widget, room.text, needed, room.room, centred(needed, room.room)});
        }
    }
}

// The title that the program's frame of frameless dialogs paints into its title bar
// (known by its class name: the check links none of the program's widgets).
void addFrameTitle(QWidget* widget, QVector<ShownText>* out)
{
    const QObjectList& children = widget->children();
    const bool framed = std::any_of(children.cbegin(), children.cend(), [](const QObject* child) {
        return qstrcmp(child->metaObject()->className(), "FramelessDialogFrame") == 0;
    });
    if (!framed || widget->windowTitle().isEmpty())
        return;
    QFont font = widget->font();
    font.setPointSize(11);
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    const QString& title = widget->windowTitle();
    const QRect room(QPoint(1, 1), QPoint(widget->width() - 2, 35));
    const QSize needed(metrics.horizontalAdvance(title), inkHeight(metrics, title));
    out->append({widget, title, needed, room, centred(needed, room)});
}

void collectTexts(QWidget* widget, QStringList* problems, QVector<ShownText>* out)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        addLabel(label, out);
    else if (auto* push = qobject_cast<QPushButton*>(widget))
        addPushButton(push, out);
    else if (auto* check = qobject_cast<QCheckBox*>(widget))
        addCheckOrRadio(check, QStyle::SE_CheckBoxContents, out);
    else if (auto* radio = qobject_cast<QRadioButton*>(widget))
        addCheckOrRadio(radio, QStyle::SE_RadioButtonContents, out);
    else if (auto* tool = qobject_cast<QToolButton*>(widget))
        addToolButton(tool, out);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        addComboBox(combo, out);
    else if (auto* bar = qobject_cast<QTabBar*>(widget))
        addTabBar(bar, problems, out);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        addLineEdit(edit, out);
    else if (auto* header = qobject_cast<QHeaderView*>(widget))
        addHeader(header, problems, out);
    addCustomTexts(widget, out);
    addFrameTitle(widget, out);
}

double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// A menu icon as the menu draws it (its normal pixmap over the item's background): the
// contrast that a quarter of its solid pixels reach against that background.
double iconContrast(const QMenu* menu, const QIcon& icon, const QColor& background)
{
    const int extent = menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu);
    const QPixmap pixmap = icon.pixmap(QSize(extent, extent));
    const QImage drawn = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage composed(drawn.size(), QImage::Format_RGB32);
    composed.fill(background);
    QPainter(&composed).drawImage(0, 0, drawn);
    QVector<double> contrasts;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) >= 128)
                contrasts.append(contrastRatio(QColor(composed.pixel(x, y)), background));
    if (contrasts.isEmpty())
        return 1.0;
    const int quarter = (contrasts.size() - 1) / 4;
    std::nth_element(contrasts.begin(), contrasts.begin() + quarter, contrasts.end(),
                     std::greater<double>());
    return contrasts.at(quarter);
}

void checkMenu(QMenu* menu, QStringList* problems)
{
    if (!menu->isVisible())
        menu->resize(menu->sizeHint());
    const QImage image = menu->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible() || action->text().isEmpty() ||
            !action->isEnabled())
            continue;
        const QRect rect = menu->actionGeometry(action);
        const QRectF pixels(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio);
        // The item's own edges give the background beside its text. A shown icon is
        // checked on its own below; the text is measured right of it, so that an icon
        // drawn light at the item's edge is not taken for the text's background.
        const bool iconShown = !action->icon().isNull() && action->isIconVisibleInMenu();
        const int iconColumn =
            iconShown ? menu->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, menu) + 8 : 0;
        const int left = qMax(4, int(iconColumn * ratio));
        const double contrast = textContrast(image, pixels.toRect().adjusted(left, 0, -4, 0));
        if (contrast < kReadableContrast)
            problems->append(QStringLiteral("%1 item \"%2\": contrast %3 : 1 (needs %4 : 1)")
                                 .arg(describe(menu), withoutMnemonic(action->text()))
                                 .arg(contrast, 0, 'f', 1)
                                 .arg(kReadableContrast, 0, 'f', 1));
        if (!iconShown)
            continue;
        const double graphic =
            iconContrast(menu, action->icon(), mostFrequentColour(image, pixels.toRect()));
        if (graphic < kNonTextContrast)
            problems->append(QStringLiteral("%1 item \"%2\": icon contrast %3 : 1 (needs %4 : 1)")
                                 .arg(describe(menu), withoutMnemonic(action->text()))
                                 .arg(graphic, 0, 'f', 1)
                                 .arg(kNonTextContrast, 0, 'f', 1));
    }
}

// Contrast of a tool button's text drawn in place of its icon. Such a text can fill a
// small button to its rim, so nothing beside it shows the face: the button is drawn by
// its style twice, on the colour the screen shows most in it, with and without its text,
// and the pixel the text changes most is set against what is there without it.
double inkContrast(QToolButton* button, const QImage& screen, const QRect& shown)
{
    if (shown.intersected(screen.rect()).isEmpty())
        return 1.0;
    const QColor face = mostFrequentColour(screen, shown);
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton;
    option.font = button->font();
    option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
    if (!button->autoRaise())
        option.state |= QStyle::State_Raised;
    const auto drawn = [&](const QString& text) {
        QImage image(button->size(), QImage::Format_RGB32);
        image.fill(face);
        option.text = text;
        QPainter painter(&image);
        button->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
        return image;
    };
    const QImage with = drawn(button->text());
    const QImage without = drawn(QString());
    double most = 1.0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            most = qMax(most, contrastRatio(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))));
    return most;
}

// Every text of an enabled widget against what is drawn behind it, as the window shows it.
void checkTextContrast(const readability::WindowShot& shot, const QVector<ShownText>& texts,
                       QStringList* problems)
{
    for (const ShownText& shown : texts) {
        if (!shown.widget->isEnabled() || !fits(shown.needed, shown.room))
            continue;
        // A scroll area (a header) draws on its viewport. A text not wholly seen is a
        // problem of its own.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(shown.widget);
        const QWidget* painted = area && area->viewport() ? area->viewport() : shown.widget;
        if (!(QRegion(shown.drawn) - painted->visibleRegion()).isEmpty())
            continue;
        // Measured over the text's whole line (its ink may sit anywhere on it: ".").
        QRect line = shown.drawn;
        const int lineHeight = QFontMetrics(shown.widget->font()).height();
        if (line.height() < lineHeight) {
            line.setTop(shown.drawn.center().y() - lineHeight / 2);
            line.setHeight(lineHeight);
            line = line.intersected(painted->rect());
        }
        auto* faceButton = qobject_cast<QToolButton*>(shown.widget);
        const double contrast =
            shown.aloneOnFace && faceButton
                ? inkContrast(faceButton, shot.image(), shot.pixels(painted, painted->rect()))
                : textContrast(shot.image(), shot.pixels(painted, line),
                               shot.pixels(painted, painted->rect()));
        if (contrast < kReadableContrast)
            problems->append(QStringLiteral("%1 \"%2\": contrast %3 : 1 (needs %4 : 1)")
                                 .arg(describe(shown.widget), shown.text)
                                 .arg(contrast, 0, 'f', 1)
                                 .arg(kReadableContrast, 0, 'f', 1));
    }
}

void checkCalendarPopups(QWidget* window, QStringList* problems);
void checkComboLists(QWidget* window, QStringList* problems);

QStringList windowProblems(QWidget* window, const QSize& screenSize)
{
    QStringList problems;
    if (!window || !window->isVisible()) {
        problems.append(QStringLiteral("the window is not shown"));
        return problems;
    }
    readability::checkOnScreen(window, screenSize, &problems);
    // Windows of the window's own (a panel shown as a window) are checked with it;
    // menus are checked below, shown or not.
    for (QWidget* child : window->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible() && child->parentWidget() &&
            child->parentWidget()->window() == window && !qobject_cast<QMenu*>(child))
            problems += windowProblems(child, screenSize);
    QVector<ShownText> texts;
    QList<QWidget*> widgets{window};
    widgets += window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget->window() != window || !widget->isVisible() || widget->size().isEmpty())
            continue;
        collectTexts(widget, &problems, &texts);
    }

    for (const ShownText& shown : texts) {
        if (!fits(shown.needed, shown.room)) {
            problems.append(QStringLiteral("%1 \"%2\": cut (needs %3, has %4)")
                                .arg(describe(shown.widget), shown.text, sizeText(shown.needed),
                                     sizeText(shown.room.size())));
            continue;
        }
        // Parents clip their children; an opaque sibling above hides what is under it.
        // A scroll area (a header) draws on its viewport, an opaque child that covers
        // it: the viewport's region is what is seen.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(shown.widget);
        const QWidget* painted = area && area->viewport() ? area->viewport() : shown.widget;
        const QRect drawn = shown.drawn.intersected(painted->rect());
        if (!(QRegion(drawn) - painted->visibleRegion()).isEmpty() ||
            drawn.size() != shown.drawn.size())
            problems.append(QStringLiteral("%1 \"%2\": partly hidden by its parents or a "
                                           "widget above it")
                                .arg(describe(shown.widget), shown.text));
        const int gap = gapToButtonEdge(shown.widget, shown.drawn);
        if (gap < kButtonTextMargin)
            problems.append(QStringLiteral("%1 \"%2\": %3 px from its button's edge (needs %4)")
                                .arg(describe(shown.widget), shown.text)
                                .arg(gap)
                                .arg(kButtonTextMargin));
    }
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            const ShownText& a = texts[i];
            const ShownText& b = texts[j];
            if (a.widget == b.widget || isAncestorOrSelf(a.widget, b.widget) ||
                isAncestorOrSelf(b.widget, a.widget))
                continue;
            const QRect ra(a.widget->mapTo(window, a.drawn.topLeft()), a.drawn.size());
            const QRect rb(b.widget->mapTo(window, b.drawn.topLeft()), b.drawn.size());
            if (ra.intersects(rb))
                problems.append(QStringLiteral("%1 \"%2\" and %3 \"%4\": overlap")
                                    .arg(describe(a.widget), a.text, describe(b.widget), b.text));
        }

    QList<QMenu*> menus = window->findChildren<QMenu*>();
    if (auto* menu = qobject_cast<QMenu*>(window))
        menus.prepend(menu);
    for (QMenu* menu : menus)
        checkMenu(menu, &problems);

    const readability::WindowShot shot(window);
    checkTextContrast(shot, texts, &problems);
    readability::checkItemViews(window, shot, &problems);
    readability::checkIndicators(window, shot, &problems);
    readability::checkArrowsAndHandles(window, shot, &problems);
    readability::checkCoveredControls(window, &problems);
    readability::checkSqueezedControls(window, &problems);
    readability::checkOverlappingControls(window, &problems);
    checkCalendarPopups(window, &problems);
    checkComboLists(window, &problems);
    return problems;
}

// A combo box's list is a window a user opens with a click on the box: it is opened,
// checked as a window of its own and closed again. Like a calendar, Qt keeps it on the
// screen it opens on. A list that closed before it could be looked at, or before it
// was shown at all (another window came up meanwhile, on a loaded machine), is opened
// again, at most three times.
void checkComboLists(QWidget* window, QStringList* problems)
{
    for (QComboBox* box : window->findChildren<QComboBox*>()) {
        if (box->count() == 0 || !box->isEnabled() || !readability::shownControl(window, box))
            continue;
        QWidget* list = box->view()->window();
        bool looked = false;
        for (int attempt = 0; attempt < 3 && !looked; ++attempt) {
            box->showPopup();
            if (list == window)
                break;
            if (!QTest::qWaitForWindowExposed(list)) {
                box->hidePopup(); // closed before it was ever shown: opened again
                continue;
            }
            settleScreen();
            if (!list->isVisible())
                continue;
            *problems += windowProblems(list, QSize());
            looked = true;
            box->hidePopup();
            settleScreen();
        }
        if (!looked)
            problems->append(QStringLiteral("%1: its list does not open").arg(describe(box)));
    }
}

// A date edit's calendar is a window a user opens with a click on the edit's arrow: it
// is opened so, checked as a window of its own and closed again. Qt keeps a pop-up on
// the screen it opens on, so its place is not held against a smaller screen size.
void checkCalendarPopups(QWidget* window, QStringList* problems)
{
    for (QDateTimeEdit* edit : window->findChildren<QDateTimeEdit*>()) {
        if (!edit->calendarPopup() || edit->isReadOnly() ||
            !readability::shownControl(window, edit))
            continue;
        const QRect arrow = readability::dropDownArrowRect(edit, true, edit->hasFrame());
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || !QTest::qWaitForWindowExposed(popup)) {
            problems->append(
                QStringLiteral("%1: a click on its arrow opens no calendar").arg(describe(edit)));
            continue;
        }
        settleScreen();
        *problems += windowProblems(popup, QSize());
        popup->close();
        settleScreen();
    }
}

} // namespace

void addTextRooms(const char* className, TextRoomsFunction rooms)
{
    textRoomFunctions().append({QByteArray(className), std::move(rooms)});
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

namespace {

// Contrast of the text in area against each row's given background: the colour farthest
// from its row's background is the text, and the worst row the text crosses counts.
double contrastOverRows(const QImage& image, const QRect& area, const QVector<QRgb>& background)
{
    // The text's colour: the pixel that stands out most from its row.
    QRgb text = background[0];
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QColor row(background[y - area.top()]);
        for (int x = area.left(); x <= area.right(); ++x) {
            const double c = contrastRatio(QColor(line[x]), row);
            if (c > best) {
                best = c;
                text = line[x];
            }
        }
    }
    if (best < 1.05)
        return 1.0;
    // The worst row the text crosses (a row holding a pixel of nearly the text's
    // colour) decides, so text on a gradient counts where it is hardest to read.
    double worst = best;
    const QColor textColour(text);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QColor row(background[y - area.top()]);
        const double rowContrast = contrastRatio(textColour, row);
        if (rowContrast >= worst)
            continue;
        bool crossed = false;
        for (int x = area.left(); x <= area.right() && !crossed; ++x)
            crossed = line[x] != row.rgb() &&
                      contrastRatio(QColor(line[x]), textColour) < 1.0 + (rowContrast - 1.0) / 4;
        if (crossed)
            worst = rowContrast;
    }
    return worst;
}

} // namespace

double textContrast(const QImage& source, const QRect& rect, const QRect& bounds)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const QRect area = rect.intersected(image.rect());
    if (area.isEmpty())
        return 1.0;
    // Each row's background is what lies beside the text: the most frequent colour of
    // the few pixels left and right of rect on that row (so a row along a stroke of the
    // text, as the bars of "FTP", still finds its background, and a gradient is followed
    // row by row). Where nothing lies beside rect, the row's own most frequent colour.
    constexpr int kBeside = 3;
    QVector<QRgb> background(area.height());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        readability::ColourTally tally;
        for (int x = qMax(0, area.left() - kBeside); x < area.left(); ++x)
            tally.add(line[x]);
        for (int x = area.right() + 1; x <= qMin(image.width() - 1, area.right() + kBeside); ++x)
            tally.add(line[x]);
        if (tally.isEmpty())
            for (int x = area.left(); x <= area.right(); ++x)
                tally.add(line[x]);
        background[y - area.top()] = tally.most();
    }
    const double besideContrast = contrastOverRows(image, area, background);
    // A text as wide as its own widget (a title box exactly as wide as its title, over
    // video) has another widget beside it. There, the widget's own rows above and below
    // the text show what lies behind it as well.
    const QRect own = bounds.intersected(image.rect());
    if (own.isEmpty() || own.left() < area.left() || own.right() > area.right())
        return besideContrast;
    readability::ColourTally tally;
    for (int y = own.top(); y <= own.bottom(); ++y) {
        if (y >= area.top() && y <= area.bottom())
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            tally.add(line[x]);
    }
    if (tally.isEmpty())
        return besideContrast;
    return qMax(besideContrast,
                contrastOverRows(image, area, QVector<QRgb>(area.height(), tally.most())));
}

QStringList readabilityProblems(QWidget* window)
{
    return windowProblems(window, QSize());
}

QStringList readabilityProblems(QWidget* window, const QSize& screenSize)
{
    return windowProblems(window, screenSize);
}

const QVector<QSize>& readabilityScreenSizes()
{
    static const QVector<QSize> sizes{QSize(1024, 700), QSize(1280, 1024), QSize(1920, 1080)};
    return sizes;
}

QString screenSizeName(const QSize& size)
{
    return sizeText(size);
}

bool showAtScreenSize(QWidget* window, const QSize& size)
{
    window->showNormal();
    window->setGeometry(QRect(QPoint(0, 0), size));
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // The layouts settle at the new size before anything is measured.
    settleScreen();
    return window->size() == size;
}

void settleScreen()
{
    // An event handled may post another (a layout asks for a paint, an exposure for a
    // repaint): a few rounds, each ending with a round trip to the display server.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QGuiApplication::sync();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

QColor shownColourAt(const QWidget* widget, const QPoint& point)
{
    QScreen* screen = widget->screen();
    const QPoint at = widget->mapToGlobal(point) - screen->geometry().topLeft();
    return screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

bool applyProgramSkin()
{
    return kova::applySkin(QString::fromLocal8Bit(qgetenv("KOVA_PROGRAM_DIR")) +
                           QStringLiteral("/skin/default"));
}

QString problemReport(const QStringList& problems)
{
    for (const QString& problem : problems)
        qWarning().noquote() << problem;
    return problems.value(0);
}

QString artifactPath(const QString& fileName)
{
    const QString dir = QDir::current().absoluteFilePath(QStringLiteral("artifacts"));
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + fileName;
}
