// The readability check on small windows with one known fault each (or none): what it
// reports must name the widget and the text, and a readable window gives nothing.
#include "ReadabilityCheck.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using WindowBuilder = QWidget* (*)();

// The reference case of the table: one window with many kinds of control, for which no problem at
// all may be reported. A new rule in the check meets all of these controls here, so a rule that is
// too strict shows up in this row first. Like the other builders it hands back a window without a
// parent, which the test deletes.
QWidget* readableForm()
{
    auto* window = new QWidget;
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QStringLiteral("Brightness")));
    layout->addWidget(new QPushButton(QStringLiteral("Apply to All Channels")));
    layout->addWidget(new QCheckBox(QStringLiteral("Remember Password")));
    auto* combo = new QComboBox;
    combo->addItem(QStringLiteral("MainStream"));
    layout->addWidget(combo);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QSpinBox);
    boxes->addWidget(new QTimeEdit);
    auto* date = new QDateEdit;
    // The pop-up has to be switched on before calendarWidget() is used below, since a date edit
    // without it has no calendar to hand out and the calls would go through a null pointer.
    date->setCalendarPopup(true);
    // Qt's pure red weekends read only 4 : 1 on white.
    QTextCharFormat weekend;
    weekend.setForeground(QColor(0xb0, 0x00, 0x00));
    date->calendarWidget()->setWeekdayTextFormat(Qt::Saturday, weekend);
    date->calendarWidget()->setWeekdayTextFormat(Qt::Sunday, weekend);
    boxes->addWidget(date);
    layout->addLayout(boxes);
    layout->addWidget(new QRadioButton(QStringLiteral("Mobile")));
    auto* tabs = new QTabBar;
    tabs->addTab(QStringLiteral("Local Setting"));
    tabs->addTab(QStringLiteral("Stream Channel"));
    layout->addWidget(tabs);
    // The style's own slider handle stands out only about 2 : 1 from a light window.
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; background: #767676; }"
        "QSlider::handle:horizontal { width: 10px; margin: -5px 0; background: #202020; }"));
    layout->addWidget(slider);
    // The model gets the window as its parent because setModel() does not take ownership; the
    // window then deletes it together with the table.
    auto* model = new QStandardItemModel(2, 2, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Status")});
    model->setItem(0, 0, new QStandardItem(QStringLiteral("DevSim-01")));
    model->setItem(0, 1, new QStandardItem(QStringLiteral("Logined")));
    auto* right = new QStandardItem(QStringLiteral("Playback"));
    // Making the item checkable also gives it an unchecked state, so the cell draws an empty
    // indicator beside its text. That brings the QTableView::indicator rule below into play.
    right->setCheckable(true);
    model->setItem(1, 0, right);
    auto* table = new QTableView;
    table->setModel(model);
    table->horizontalHeader()->setDefaultSectionSize(150);
    layout->addWidget(table);
    // The menu is a child of the window and is never opened by the test. The rows for faulty menus
    // are built the same way and expect a report, so menus count although they are not on screen.
    auto* menu = new QMenu(window);
    QPixmap dark(16, 16);
    // The icon's dark grey stands out from the menu's #f4f4f4 by nearly 15 : 1, so it stays far
    // from any limit for icons.
    dark.fill(QColor(0x20, 0x20, 0x20));
    menu->addAction(QIcon(dark), QStringLiteral("Float Windows"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: #f4f4f4; color: #202020; }"));
    // Boxes with a clear border (the default style draws its boxes too faint to pass).
    window->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator, QRadioButton::indicator, QTableView::indicator { width: 13px; "
        "height: 13px; border: 1px solid #606060; background: white; }"
        "QRadioButton::indicator { border-radius: 7px; }"
        // The calendar's days of the months around the shown one, its selected day, its
        // month and year above them and the chosen entry of a combo box's list (white on
        // the style's own blue reads 3.7 : 1).
        "QCalendarWidget QAbstractItemView { selection-background-color: #1d6f9e; }"
        "QCalendarWidget #qt_calendar_navigationbar { background-color: #1d6f9e; }"
        "QComboBox QAbstractItemView { selection-background-color: #1d6f9e; }"
        "QCalendarWidget QAbstractItemView:disabled { color: #6a6a6a; }"));
    window->resize(400, 420);
    return window;
}

QWidget* narrowLabel()
{
    // This window and the other narrow ones have no layout on purpose: a layout would give the
    // child at least its minimum size, while setGeometry() puts it at exactly the size that cuts
    // its text.
    auto* window = new QWidget;
    auto* label = new QLabel(QStringLiteral("Brightness"), window);
    label->setObjectName(QStringLiteral("brightnessLabel"));
    label->setGeometry(10, 10, 30, 30);
    window->resize(200, 100);
    return window;
}

// A label indented by 40 pixels, as wide as its text and extra beside the indent.
QWidget* indentedLabel(int extra)
{
    auto* window = new QWidget;
    auto* label = new QLabel(QStringLiteral("End Time:"), window);
    label->setObjectName(QStringLiteral("endLabel"));
    label->setIndent(40);
    const int text = label->fontMetrics().horizontalAdvance(label->text());
    // The indent takes 40 pixels of the label's width. With extra = 50 the text keeps 10 pixels to
    // spare; with extra = 10 it lacks 30. The two builders below differ in nothing else, so
    // together they show that the indent must be subtracted from the room.
    label->setGeometry(10, 10, text + extra, 30);
    window->resize(300, 100);
    return window;
}

QWidget* indentedLabelWithRoom()
{
    return indentedLabel(50);
}

QWidget* labelCutByItsIndent()
{
    return indentedLabel(10);
}

// A row of two date edits of fixed width and a button, in a window narrower than the
// three: the layout leaves each at its width, and the button covers the second edit's end.
QWidget* controlsLaidOverOneAnother()
{
    auto* window = new QWidget;
    auto* row = new QHBoxLayout(window);
    for (const char* name : {"beginTime", "endTime"}) {
        auto* edit = new QDateTimeEdit;
        edit->setObjectName(QLatin1String(name));
        // The widths alone come to 150 + 150 + 100 = 400 pixels, before the row's margins and
        // spacing, against a window of 360.
        edit->setFixedWidth(150);
        row->addWidget(edit);
    }
    auto* search = new QPushButton(QStringLiteral("Search"));
    search->setObjectName(QStringLiteral("search"));
    search->setFixedWidth(100);
    row->addWidget(search);
    // An explicit minimum size keeps the layout from imposing its own. Without it the window could
    // not become narrower than its fixed children need, the resize to 360 would be raised, and
    // nothing would overlap.
    window->setMinimumSize(1, 1);
    window->resize(360, 60);
    return window;
}

QWidget* narrowButton()
{
    auto* window = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Apply to All Channels"), window);
    button->setObjectName(QStringLiteral("applyAll"));
    button->setGeometry(10, 10, 80, 30);
    window->resize(200, 100);
    return window;
}

QWidget* narrowEdit()
{
    auto* window = new QWidget;
    auto* edit = new QLineEdit(QStringLiteral("Preset(255)"), window);
    edit->setObjectName(QStringLiteral("presetName"));
    // Unlike the path edit below, this one has no tool tip that could show the rest of its text,
    // so being too narrow is enough for a report.
    edit->setGeometry(10, 10, 50, 24);
    window->resize(200, 100);
    return window;
}

// A path longer than its edit, the whole path its tool tip; the cursor at its end
// (where setText() leaves it) or at its start.
QWidget* narrowPathEdit(bool showsEnd)
{
    auto* window = new QWidget;
    const QString path = QStringLiteral("/media/archive/KovaRecord/20261214/W01_083000.h264");
    auto* edit = new QLineEdit(path, window);
    edit->setObjectName(QStringLiteral("savePath"));
    // The tool tip alone does not settle the matter: both variants carry it, yet the rows expect
    // silence when the end of the path is visible and a report when the start is. The end holds
    // the file name, which tells one path from another.
    edit->setToolTip(path);
    if (!showsEnd)
        edit->setCursorPosition(0);
    edit->setGeometry(10, 10, 120, 24);
    window->resize(200, 100);
    return window;
}

QWidget* narrowPasswordEdit()
{
    auto* window = new QWidget;
    auto* edit = new QLineEdit(QStringLiteral("a long secret password"), window);
    // The same width as in narrowEdit() and an even longer text, but the echo mode replaces the
    // characters by dots, so no readable text is lost and no report is expected.
    edit->setEchoMode(QLineEdit::Password);
    edit->setGeometry(10, 10, 50, 24);
    window->resize(200, 100);
    return window;
}

QWidget* narrowCheckBox()
{
    auto* window = new QWidget;
    auto* box = new QCheckBox(QStringLiteral("Remember Password"), window);
    box->setObjectName(QStringLiteral("remember"));
    box->setGeometry(10, 10, 60, 30);
    window->resize(200, 100);
    return window;
}

QWidget* narrowCombo()
{
    auto* window = new QWidget;
    auto* combo = new QComboBox(window);
    combo->setObjectName(QStringLiteral("stream"));
    // The first item added to an empty combo box becomes the current one, so the closed box shows
    // this text in its 60 pixels without a call to setCurrentIndex().
    combo->addItem(QStringLiteral("MainStream"));
    combo->setGeometry(10, 10, 60, 30);
    window->resize(200, 100);
    return window;
}

// A list with little more room than its longest entry's text: the style draws the
// entries as menu items, beside a check mark's column, and elides that one.
QWidget* comboWithNarrowList()
{
    auto* window = new QWidget;
    auto* layout = new QHBoxLayout(window);
    auto* combo = new QComboBox;
    combo->addItems(
        {QStringLiteral("MainStream"), QStringLiteral("SubStream"), QStringLiteral("CloseStream")});
    const int longest = combo->fontMetrics().horizontalAdvance(QStringLiteral("CloseStream"));
    // Only the list is narrowed; the closed box still gets the width it asks for from the layout.
    // The report therefore has to come from the view, which the row recognises by its class name,
    // since no object name is set on it here.
    combo->view()->setFixedWidth(longest + 16);
    layout->addWidget(combo);
    return window;
}

QWidget* tableWithHiddenColumn()
{
    auto* window = new QWidget;
    auto* model = new QStandardItemModel(2, 3, window);
    model->setHorizontalHeaderLabels(
        {QStringLiteral("Preset"), QStringLiteral("Interval"), QStringLiteral("Stop Time")});
    auto* table = new QTableView(window);
    table->setModel(model);
    table->horizontalHeader()->setObjectName(QStringLiteral("tourHeader"));
    // Three columns of 100 pixels need 300, but the table is 180 wide. The third starts beyond
    // 200, so its title would fit its section and is still out of sight: the row expects "not
    // wholly shown" rather than "cut".
    table->horizontalHeader()->setDefaultSectionSize(100);
    table->setGeometry(0, 0, 180, 120);
    window->resize(200, 150);
    return window;
}

QWidget* narrowHeaderSection()
{
    auto* window = new QWidget;
    auto* model = new QStandardItemModel(2, 1, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Stop Time")});
    auto* table = new QTableView(window);
    table->setModel(model);
    table->horizontalHeader()->setObjectName(QStringLiteral("tourHeader"));
    // The minimum is lowered before the resize, since a header holds its sections at or above the
    // minimum and the style's own may be larger than the 25 pixels wanted here.
    table->horizontalHeader()->setMinimumSectionSize(10);
    table->horizontalHeader()->resizeSection(0, 25);
    table->setGeometry(0, 0, 180, 120);
    window->resize(200, 150);
    return window;
}

// A section as wide as its title needs in the header's font, with nothing selected:
// the title is cut once the user selects a row and the section turns bold.
QWidget* headerSectionCutOnlyInBold()
{
    auto* window = new QWidget;
    const QString title = QStringLiteral("Preset Name");
    auto* model = new QStandardItemModel(2, 1, window);
    model->setHorizontalHeaderLabels({title});
    auto* table = new QTableView(window);
    table->setModel(model);
    QHeaderView* header = table->horizontalHeader();
    header->setObjectName(QStringLiteral("presetHeader"));
    QStyleOptionHeader option;
    option.initFrom(header);
    option.text = title;
    // The style is asked for the section size in the same way as a header asks for it, so the
    // width includes the style's margins around the title. The option carries the header's regular
    // font, which leaves no spare pixel for wider bold letters.
    const QSize plain =
        header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
    header->resizeSection(0, plain.width());
    table->setGeometry(0, 0, 180, 120);
    window->resize(200, 150);
    return window;
}

// A header of fixed height 20 whose sections keep 4 px above and below their title: the
// section cuts what reaches beyond that room, as the descenders of "progress".
QWidget* paddedFixedHeader()
{
    const QString title = QStringLiteral("Rate of progress");
    auto* window = new QWidget;
    auto* model = new QStandardItemModel(2, 1, window);
    model->setHorizontalHeaderLabels({title});
    auto* table = new QTableView(window);
    table->setModel(model);
    table->setStyleSheet(QStringLiteral("QHeaderView::section { padding: 4px; }"));
    table->horizontalHeader()->setObjectName(QStringLiteral("upgradeHeader"));
    // A height of 20 less 4 pixels of padding above and below leaves 12 for the title. The width
    // of 200 set next is ample, so the height is the one thing that can cut this title.
    table->horizontalHeader()->setFixedHeight(20);
    table->horizontalHeader()->resizeSection(0, 200);
    table->setGeometry(0, 0, 260, 120);
    window->resize(280, 150);
    return window;
}

// Rows of combo boxes in a window too low for them: the layout squeezes every box.
QWidget* squeezedComboBoxes()
{
    auto* window = new QWidget;
    auto* rows = new QVBoxLayout(window);
    for (int i = 0; i < 6; ++i) {
        auto* combo = new QComboBox(window);
        combo->setObjectName(QStringLiteral("contactType%1").arg(i + 1));
        combo->addItems({QStringLiteral("Normal Close"), QStringLiteral("Normal Open")});
        rows->addWidget(combo);
    }
    // Six rows in a height of 100 get less than 17 pixels each, even before the layout's margins
    // and spacing are taken off. The fixed size also overrides the minimum that the layout would
    // otherwise set on the window, so the boxes have to give way.
    window->setFixedSize(200, 100);
    return window;
}

QWidget* labelClippedByParent()
{
    auto* window = new QWidget;
    auto* box = new QWidget(window);
    box->setGeometry(0, 0, 60, 40);
    auto* label = new QLabel(QStringLiteral("Focus"), box);
    label->setObjectName(QStringLiteral("focusLabel"));
    // The label is wide enough for its text, but its parent ends at x = 60 and the label starts at
    // 40, so 20 of its 80 pixels are visible. The fault lies in the clipping, hence "hidden" and
    // not "cut" in the expected line.
    label->setGeometry(40, 5, 80, 30);
    window->resize(200, 100);
    return window;
}

QWidget* overlappingLabels()
{
    auto* window = new QWidget;
    auto* title = new QLabel(QStringLiteral("Record All"), window);
    title->setObjectName(QStringLiteral("recordAll"));
    title->setGeometry(10, 10, 120, 30);
    auto* status = new QLabel(QStringLiteral("CPU: 12%"), window);
    status->setObjectName(QStringLiteral("cpu"));
    // The second label starts 30 pixels to the right of the first and 5 lower. Both texts are left
    // aligned and centred vertically, so "CPU: 12%" is drawn across the later letters of "Record
    // All". Each label alone has room enough for its text.
    status->setGeometry(40, 15, 120, 30);
    window->resize(200, 100);
    return window;
}

QWidget* lightMenu()
{
    auto* window = new QWidget;
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("layoutMenu"));
    menu->addAction(QStringLiteral("Float Windows"));
    // The same pair of colours as the row "skin text on menu grey" further down, which puts it at
    // 1.32 : 1.
    menu->setStyleSheet(QStringLiteral("QMenu { background: rgb(244,244,244); color: #d0d6dc; }"));
    window->resize(200, 100);
    return window;
}

QWidget* lightMessageBox()
{
    // Here the message box is itself the window under test. The text lies in a label that the box
    // creates, so the row looks for the text and not for an object name.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("KOVA"),
                                QStringLiteral("Save Success!"));
    box->setObjectName(QStringLiteral("messageBox"));
    box->setStyleSheet(
        QStringLiteral("QMessageBox { background: #f4f4f4; } QLabel { color: #d0d6dc; }"));
    return box;
}

QWidget* darkMessageBox()
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("KOVA"),
                                QStringLiteral("Save Success!"));
    // The same box with the light and dark sides exchanged: #e8ecef on #1f2429 reads about 13 : 1.
    // The pair of builders shows that the colours decide and not the kind of window.
    box->setStyleSheet(
        QStringLiteral("QMessageBox { background: #1f2429; } QLabel { color: #e8ecef; }"));
    return box;
}

// A widget that draws its own title and tells the check through addTextRooms().
class TitledTile : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Shared by paintEvent() and by the function registered in initTestCase(), so that what is
    // measured is the rectangle that is drawn in. At the 40 pixels of narrowPaintedTitle() the
    // room is 34 wide.
    QRect titleRoom() const { return rect().adjusted(3, 0, -3, 0); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // A title painted by hand leaves no text property for the check to read. If this string,
        // the font or the alignment's rectangle changes, the values registered in initTestCase()
        // have to change with it.
        painter.drawText(titleRoom(), Qt::AlignCenter, QStringLiteral("Device Manage"));
    }
};

QWidget* narrowPaintedTitle()
{
    auto* window = new QWidget;
    auto* tile = new TitledTile(window);
    tile->setObjectName(QStringLiteral("deviceManage"));
    tile->setGeometry(0, 0, 40, 40);
    window->resize(200, 100);
    return window;
}

// A widget that draws nothing and lies over the window's top: a click anywhere on it
// lands on it (the mistake of an action bar given more room than it draws).
QWidget* invisibleBarOver(QWidget* window, bool passesClicks = false)
{
    auto* bar = new QWidget(window);
    bar->setObjectName(QStringLiteral("actionBar"));
    // The bar takes the window's width at this moment, so a caller that relies on it has to resize
    // the window first; buttonUnderBar() does, and the other callers set a geometry of their own
    // afterwards.
    bar->setGeometry(0, 0, window->width(), 60);
    // With the attribute set, Qt hands mouse events to whatever lies beneath, so the button under
    // the bar can still be clicked although the bar covers it in the stacking order.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, passesClicks);
    bar->raise();
    return bar;
}

QWidget* buttonUnderBar(bool passesClicks)
{
    auto* window = new QWidget;
    window->resize(300, 150);
    auto* button = new QToolButton(window);
    button->setObjectName(QStringLiteral("moreFunction"));
    // The button spans x 200 to 229 and y 10 to 39, wholly inside the bar's 300 by 60, so the
    // result does not depend on which point of the button is tried.
    button->setGeometry(200, 10, 30, 30);
    invisibleBarOver(window, passesClicks);
    return window;
}

QWidget* buttonUnderInvisibleBar()
{
    return buttonUnderBar(false);
}

QWidget* buttonUnderBarThatPassesClicks()
{
    return buttonUnderBar(true);
}

QWidget* tabUnderBar()
{
    auto* window = new QWidget;
    window->resize(400, 150);
    auto* tabs = new QTabBar(window);
    tabs->setObjectName(QStringLiteral("settingsTabs"));
    tabs->addTab(QStringLiteral("Local Setting"));
    tabs->addTab(QStringLiteral("Stream Channel"));
    tabs->move(10, 80);
    // The tab bar is not in a layout, so it is given its full size here; the tab rectangle read
    // below then lies inside the widget.
    tabs->resize(tabs->sizeHint());
    auto* bar = invisibleBarOver(window);
    // tabRect() counts from the tab bar's own corner, while the bar is a child of the window, so
    // the rectangle is moved by the tab bar's position first.
    const QRect second = tabs->tabRect(1).translated(tabs->pos());
    // The strip is 10 pixels wide, starting 5 to the left of the second tab's middle. Most of the
    // tab bar stays free, so the fault is found only if the tabs are tried one by one.
    bar->setGeometry(second.center().x() - 5, second.top(), 10, second.height());
    return window;
}

QWidget* headerSectionUnderBar()
{
    auto* window = new QWidget;
    window->resize(300, 200);
    auto* model = new QStandardItemModel(1, 2, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Channel"), QStringLiteral("Name")});
    auto* table = new QTableView(window);
    table->setModel(model);
    table->horizontalHeader()->setObjectName(QStringLiteral("devicesHeader"));
    table->horizontalHeader()->setDefaultSectionSize(120);
    table->setGeometry(0, 40, 300, 160);
    auto* bar = invisibleBarOver(window);
    // The table's row numbers push the sections to the right. If they take about 20 pixels, the
    // first section has its middle near x = 80 and the second near 200, so a bar from 150 to 229
    // covers the middle of "Name" and leaves that of "Channel" free.
    bar->setGeometry(150, 30, 80, 30);
    return window;
}

QWidget* checkBoxClippedByParent()
{
    auto* window = new QWidget;
    auto* box = new QWidget(window);
    box->setGeometry(0, 0, 100, 40);
    auto* check = new QCheckBox(box);
    check->setObjectName(QStringLiteral("autoModify"));
    // The box starts at x = 95 in a parent 100 wide, so 5 of its 40 pixels show and its middle,
    // near 115, is out of reach. Nothing lies on top of it, which makes this a different fault
    // from the covered buttons above.
    check->setGeometry(95, 5, 40, 30);
    window->resize(200, 100);
    return window;
}

QWidget* sliderScrolledOutOfView()
{
    auto* window = new QWidget;
    auto* area = new QScrollArea(window);
    // The style's own scroll bar thumb stands out only about 1.5 : 1 from its track.
    area->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: #f0f0f0; width: 12px; }"
                       "QScrollBar::handle:vertical { background: #767676; min-height: 24px; }"));
    area->setGeometry(0, 0, 200, 100);
    // The content is created without a parent, since setWidget() takes it over. It gets its size
    // beforehand and keeps it, because the area is not told to resize its widget.
    auto* content = new QWidget;
    content->resize(180, 400);
    auto* slider = new QSlider(Qt::Horizontal, content);
    // The slider starts at y = 300 while the view shows 100 pixels. It is as invisible as the
    // clipped check box above, but the user can scroll to it, so no report is expected.
    slider->setGeometry(10, 300, 100, 30);
    area->setWidget(content);
    window->resize(200, 100);
    return window;
}

QWidget* windowLargerThanItsScreen()
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("deviceManager"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Starting at the screen's corner and 10 pixels wider than it, the window cannot fit at any
    // position, unlike the next one, which is merely placed badly.
    window->setGeometry(screen.x(), screen.y(), screen.width() + 10, 100);
    return window;
}

QWidget* windowPartlyOffItsScreen()
{
    auto* window = new QWidget;
    window->setObjectName(QStringLiteral("deviceManager"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is the last column inside the screen, so 101 of the 300 columns are visible
    // and the other 199 lie beyond the edge.
    window->setGeometry(screen.right() - 100, screen.y() + 10, 300, 100);
    return window;
}

// A table of one row, in the colours given; its column is wide enough for the time, or
// half as wide.
QWidget* coloredTable(const QString& styleSheet, bool narrow = false)
{
    auto* window = new QWidget;
    const QString time = QStringLiteral("2026-12-13 12:00:00");
    auto* model = new QStandardItemModel(1, 1, window);
    model->setHorizontalHeaderLabels({QStringLiteral("Time")});
    model->setItem(0, 0, new QStandardItem(time));
    auto* table = new QTableView(window);
    table->setObjectName(QStringLiteral("deviceLog"));
    table->horizontalHeader()->setObjectName(QStringLiteral("logHeader"));
    // The model is set before the column width, since a header without sections has no column 0 to
    // resize and the call would have no effect.
    table->setModel(model);
    const int wide = table->fontMetrics().horizontalAdvance(time) + 40;
    // Half of the text's width plus 40 leaves the narrow column 20 pixels more than half of the
    // text. narrowCellInATallRow() depends on that: the date, 10 of the 19 characters, then fits
    // on a line of its own.
    table->setColumnWidth(0, narrow ? wide / 2 : wide);
    table->setStyleSheet(styleSheet);
    // The table is 60 pixels wider than the wide column, which leaves space for the row numbers at
    // the left; the column is then not cut off by the table's own edge, which would be another
    // fault.
    table->setGeometry(0, 0, wide + 60, 120);
    window->resize(wide + 60, 120);
    return window;
}

QWidget* lightCellsOnLightTable()
{
    return coloredTable(QStringLiteral("QTableView { background: #f0f0f0; color: #d0d6dc; }"));
}

QWidget* lightHeaderOnLightSections()
{
    // Only the header sections are styled, so the cells stay readable and the report has to name
    // the header and its title rather than the table.
    return coloredTable(QStringLiteral("QHeaderView::section { background: rgb(240,240,240); "
                                       "color: #d0d6dc; border: 0; }"));
}

QWidget* cellNarrowerThanItsText()
{
    return coloredTable(QString(), true);
}

// The width of the one line a view lays text out in, rounded up.
int lineWidth(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // A line width far beyond any text used here keeps the layout from breaking the line, so
    // naturalTextWidth() gives the length of the whole text. It is a fraction of pixels, hence the
    // rounding up: rounding down could lose the last pixel.
    line.setLineWidth(100000);
    layout.endLayout();
    return int(std::ceil(line.naturalTextWidth()));
}

// A table of one cell holding text, the column as wide as textWidth(font, text) plus
// the cell's margins and grid line.
QWidget* cellOfWidth(const QString& text,
                     const std::function<int(const QFont&, const QString&)>& textWidth)
{
    QWidget* window = coloredTable(QString());
    auto* table = window->findChild<QTableView*>();
    // A fixed family and size keep the measurement independent of the application's default font.
    // It has to be set before textWidth is called below, which measures with the table's font.
    table->setFont(QFont(QStringLiteral("Sans Serif"), 10)); // the program's
    table->model()->setData(table->model()->index(0, 0), text);
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
    // An item view leaves the style's focus margin plus one pixel free at either side of the text,
    // and the grid line takes one more. With a margin of 2 and a text of 120 pixels the column
    // becomes 120 + 2 * 3 + 1 = 127.
    const int column = textWidth(table->font(), text) + 2 * (margin + 1) + 1;
    table->setColumnWidth(0, column);
    table->setGeometry(0, 0, column + 60, 120);
    window->resize(column + 60, 120);
    return window;
}

// One pixel short: the view elides the text ("2026-12-13 12:00:…").
QWidget* cellOnePixelShort()
{
    return cellOfWidth(
        QStringLiteral("2026-12-13 12:00:00"),
        [](const QFont& font, const QString& text) { return lineWidth(font, text) - 1; });
}

// The counterpart of the cell above, a single pixel wider and without any slack. The two hold the
// limit from both sides: an estimate that is off by one pixel in either direction fails one of the
// rows.
QWidget* cellJustWideEnough()
{
    return cellOfWidth(QStringLiteral("2026-12-13 12:00:00"), lineWidth);
}

// As wide as the font's advance for the text: the line the view lays out is a pixel
// wider, and the view elides the name ("Front gate over the parking …").
QWidget* cellAsWideAsTheFontsAdvance()
{
    return cellOfWidth(QStringLiteral("Front gate over the parking lot"),
                       [](const QFont& font, const QString& text) {
                           // QFontMetricsF adds up the advances of the characters, while
                           // lineWidth() asks the text layout. A check that relied on this shorter
                           // figure would call the cell wide enough.
                           return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
                       });
}

// The narrow time cell hands out its whole text as its tool tip.
QWidget* narrowCellWithWholeTextAsToolTip()
{
    QWidget* window = coloredTable(QString(), true);
    auto* table = window->findChild<QTableView*>();
    auto* model = static_cast<QStandardItemModel*>(table->model());
    // The cast above and the item used here rely on coloredTable(), which fills a
    // QStandardItemModel with an item at (0, 0). The tool tip is copied from the item's text, so
    // it repeats the text in full.
    model->item(0, 0)->setToolTip(model->item(0, 0)->text());
    return window;
}

// The narrow time cell in a row tall enough for the time on two lines.
QWidget* narrowCellInATallRow()
{
    QWidget* window = coloredTable(QString(), true);
    auto* table = window->findChild<QTableView*>();
    // Table views wrap words by default, and the time has a space between date and hour to break
    // at. Three line heights leave room for both lines and the margins, so the narrow column no
    // longer loses any text.
    table->setRowHeight(0, 3 * table->fontMetrics().height());
    return window;
}

// A round pad of two half-disc buttons (each as large as the pad, shaped by a mask)
// around a disabled middle button: the middle of each button's shape is its own.
QWidget* maskedButtonsAroundADisc()
{
    auto* window = new QWidget;
    window->resize(200, 200);
    const QRect pad(20, 20, 160, 160);
    for (int half = 0; half < 2; ++half) {
        auto* button = new QToolButton(window);
        button->setObjectName(QStringLiteral("padButton"));
        button->setGeometry(pad);
        // In the pad's own coordinates each button keeps its half less a disc of 40 pixels around
        // the middle (80, 80). Both buttons have the whole pad as their geometry, so a click tried
        // at the middle of that rectangle would meet the disc and wrongly count as covered; the
        // point has to come from the mask.
        button->setMask(QRegion(half == 0 ? QRect(0, 0, 80, 160) : QRect(80, 0, 80, 160)) -
                        QRegion(QRect(60, 60, 40, 40), QRegion::Ellipse));
    }
    auto* disc = new QToolButton(window);
    disc->setGeometry(pad);
    // The same ellipse that was taken out of the halves, so the three shapes fill the pad without
    // overlapping, although their rectangles are identical.
    disc->setMask(QRegion(QRect(60, 60, 40, 40), QRegion::Ellipse));
    disc->setEnabled(false);
    return window;
}

// A check box or radio button whose off-state indicator is a white box with a faint
// border on a white window; checked, it is drawn blue.
QWidget* faintIndicator(QAbstractButton* button, const char* kind, bool checked)
{
    auto* window = new QWidget;
    // %1 is the class whose indicator is styled and %2 the corner radius: 7, half of the 14-pixel
    // box, turns a radio button's indicator into a circle, and 0 leaves a check box square. The
    // border #e0e0e0 on white reads 1.32 : 1, while the text is black on white and gives no second
    // problem.
    window->setStyleSheet(
        QStringLiteral("QWidget { background: white; color: black; }"
                       "%1::indicator { width: 14px; height: 14px; border: 1px solid #e0e0e0; "
                       "background: white; "
                       "border-radius: %2px; }"
                       "%1::indicator:checked { background: #2e9cdb; border-color: #1d6f9e; }")
            .arg(QString::fromLatin1(kind))
            .arg(qstrcmp(kind, "QRadioButton") == 0 ? 7 : 0));
    // The caller creates the button without a parent; from here on the window owns it and its
    // style sheet applies to it.
    button->setParent(window);
    button->setObjectName(QStringLiteral("remember"));
    button->setCheckable(true);
    // When checked, the indicator on screen is blue and easy to see, yet the row for it still
    // expects a report on the off state. The look of the other state therefore has to be judged
    // too, and not just what is shown at the moment.
    button->setChecked(checked);
    button->setGeometry(10, 10, 180, 30);
    window->resize(200, 60);
    return window;
}

// A box styled by a style sheet that gives its step buttons no arrows: they show as
// empty squares. A drop-down keeps the style's own arrow unless a picture is named; a
// dark arrow picture on the dark button stands for one that cannot be seen.
QString darkArrowPicture()
{
    // Static, so the folder lives until the program ends: the style sheets refer to the picture by
    // its path, and it must still exist when a box loads it. Later calls share the same file.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrow_down.png"));
    if (!QFile::exists(path)) {
        QImage arrow(9, 5, QImage::Format_ARGB32);
        arrow.fill(Qt::transparent);
        // Each row loses a pixel at either side: row 0 runs from x = 0 to 8, row 4 is the single
        // pixel at x = 4. The result is a triangle pointing down on a transparent ground.
        for (int row = 0; row < 5; ++row)
            for (int x = row; x < 9 - row; ++x)
                arrow.setPixel(x, row, qRgb(0x22, 0x26, 0x2b));
        arrow.save(path);
    }
    return path;
}

// The style sheet is set once, whole: Qt keeps a box's sub-controls as first styled.
QWidget* boxWithoutArrows(QWidget* box, const char* className, bool darkDropDownArrow)
{
    auto* window = new QWidget;
    QString styleSheet = QStringLiteral("QWidget { background: #15181c; color: #d0d6dc; }"
                                        "%1 { background: #1b1f24; border: 1px solid #3c434b; "
                                        "padding: 3px 5px; }")
                             .arg(QLatin1String(className));
    // Both values go into one arg() call, which replaces the two markers together. With chained
    // calls a percent sign followed by a digit in the folder's path could be taken for a marker.
    if (darkDropDownArrow)
        styleSheet += QStringLiteral("%1::drop-down { border: none; width: 18px; }"
                                     "%1::down-arrow { image: url(%2); }")
                          .arg(QLatin1String(className), darkArrowPicture());
    window->setStyleSheet(styleSheet);
    // The box enters the window only after the complete sheet is in place, so it is never styled
    // by a partial one.
    box->setParent(window);
    box->setGeometry(10, 10, 160, 30);
    window->resize(200, 60);
    return window;
}

QWidget* timeEditWithoutArrows()
{
    auto* edit = new QTimeEdit;
    edit->setObjectName(QStringLiteral("startTime"));
    return boxWithoutArrows(edit, "QTimeEdit", false);
}

QWidget* calendarDateEditWithDarkArrow()
{
    auto* edit = new QDateEdit;
    edit->setObjectName(QStringLiteral("logDate"));
    // With a calendar the edit draws a drop-down button like a combo box in place of its two step
    // buttons. That is why the drop-down rules of the style sheet apply and the row expects
    // "drop-down arrow" and not "step arrows".
    edit->setCalendarPopup(true);
    return boxWithoutArrows(edit, "QDateEdit", true);
}

// A date edit with a calendar on a dark window styled as the program's views, its
// calendar at a known month (December 2026 begins on a Tuesday: row 1 shows 30 November
// in column 0) with Monday first (Saturday's name in column 5 of the names' row 0).
QWidget* darkCalendarDateEdit(bool readableWeekends, bool readableDaysAround)
{
    auto* window = new QWidget;
    window->setStyleSheet(
        QStringLiteral("QWidget { background: #15181c; color: #d0d6dc; }"
                       "QWidget:disabled { color: %1; }"
                       "QTableView { background-color: #181b1f; "
                       "alternate-background-color: #1d2126; }")
            .arg(readableDaysAround ? QStringLiteral("#7f8891") : QStringLiteral("#5d656e")));
    auto* edit = new QDateEdit(QDate(2026, 12, 15), window);
    edit->setObjectName(QStringLiteral("logDate"));
    edit->setCalendarPopup(true);
    // The first day would otherwise follow the locale, and the English (United States) one set in
    // initTestCase() starts on Sunday. Saturday's name would then move to column 6 and row 1 would
    // begin with the 29th, so the cells named in the expected lines would be wrong.
    edit->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
    // Each of the two flags removes one fault. The two faulty calendars leave out one of them
    // each, so their rows can fail for a single reason, and with both set nothing may be reported.
    if (readableWeekends) {
        QTextCharFormat weekend;
        weekend.setForeground(QColor(0xff, 0x6b, 0x6b));
        edit->calendarWidget()->setWeekdayTextFormat(Qt::Saturday, weekend);
        edit->calendarWidget()->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    edit->setGeometry(10, 10, 160, 30);
    window->resize(200, 60);
    return window;
}

QWidget* readableDarkCalendar()
{
    return darkCalendarDateEdit(true, true);
}

// Qt paints Saturdays and Sundays pure red: 4.3 : 1 on a dark calendar.
QWidget* calendarWithRedWeekends()
{
    return darkCalendarDateEdit(false, true);
}

// The days of the months before and after in the window's disabled grey (2.9 : 1).
QWidget* calendarWithFaintDaysAround()
{
    return darkCalendarDateEdit(true, false);
}

QWidget* comboWithDarkArrow()
{
    auto* combo = new QComboBox;
    combo->setObjectName(QStringLiteral("stream"));
    combo->addItem(QStringLiteral("Main"));
    return boxWithoutArrows(combo, "QComboBox", true);
}

// A slider left to the style's own look on a dark window: a dark handle on a dark groove.
QWidget* sliderWithDarkHandle()
{
    auto* window = new QWidget;
    window->setStyleSheet(QStringLiteral("QWidget { background: #15181c; color: #d0d6dc; }"));
    auto* slider = new QSlider(Qt::Horizontal, window);
    slider->setObjectName(QStringLiteral("zoom"));
    slider->setGeometry(10, 10, 120, 20);
    window->resize(200, 60);
    return window;
}

// A list longer than its view on a dark window, its scroll bar's thumb as dark as the
// track.
QWidget* listWithFaintScrollThumb()
{
    auto* window = new QWidget;
    window->setStyleSheet(
        QStringLiteral("QWidget { background: #15181c; color: #d0d6dc; }"
                       "QScrollBar:vertical { background: #181b1f; width: 12px; }"
                       "QScrollBar::handle:vertical { background: #3c434b; min-height: 24px; }"));
    auto* list = new QListWidget(window);
    list->setObjectName(QStringLiteral("devices"));
    // Forty entries cannot fit into a height of 120, so the vertical scroll bar appears; without
    // it there would be no thumb to measure. The thumb's #3c434b on the track's #181b1f reads
    // about 1.7 : 1.
    for (int i = 1; i <= 40; ++i)
        list->addItem(QStringLiteral("DevSim-%1").arg(i, 2, 10, QLatin1Char('0')));
    list->setGeometry(10, 10, 180, 120);
    window->resize(200, 140);
    return window;
}

QWidget* faintCheckBox()
{
    return faintIndicator(new QCheckBox(QStringLiteral("Remember Password")), "QCheckBox", false);
}

QWidget* faintCheckBoxShownChecked()
{
    // The same box as in faintCheckBox(), differing only in the state it is shown in, and the row
    // expects the same problem.
    return faintIndicator(new QCheckBox(QStringLiteral("Remember Password")), "QCheckBox", true);
}

QWidget* faintRadioButton()
{
    return faintIndicator(new QRadioButton(QStringLiteral("Remember Password")), "QRadioButton",
                          false);
}

QWidget* faintCellCheckIndicator()
{
    auto* window = new QWidget;
    auto* model = new QStandardItemModel(1, 1, window);
    auto* right = new QStandardItem(QStringLiteral("Playback"));
    right->setCheckable(true);
    // As with the checked box above, the indicator on screen is filled blue, while an unchecked
    // one would be white on white inside a border of #e8e8e8. Here the indicator is drawn by the
    // table, so the report names the cell and its text.
    right->setCheckState(Qt::Checked);
    model->setItem(0, 0, right);
    auto* table = new QTableView(window);
    table->setObjectName(QStringLiteral("rights"));
    table->setModel(model);
    table->setColumnWidth(0, 180);
    table->setStyleSheet(QStringLiteral(
        "QTableView { background: white; color: black; }"
        "QTableView::indicator { width: 14px; height: 14px; border: 1px solid #e8e8e8; "
        "background: white; }"
        "QTableView::indicator:checked { background: #2e9cdb; }"));
    table->setGeometry(0, 0, 300, 120);
    window->resize(300, 120);
    return window;
}

QWidget* darkIconOnDarkMenu()
{
    auto* window = new QWidget;
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("paneMenu"));
    QPixmap icon(16, 16);
    // The icon's colour is within about 1.1 : 1 of the menu's background, while the text reads
    // about 13 : 1, so the report must come from measuring the icon apart from the text.
    icon.fill(QColor(0x26, 0x2b, 0x31));
    menu->addAction(QIcon(icon), QStringLiteral("Close Video"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: #1f2429; color: #e8ecef; }"));
    window->resize(200, 100);
    return window;
}

// The floating windows' menu: an icon with a light band from the item's left edge,
// beside a text that reads well on the dark menu.
QWidget* lightIconBesideReadableMenuText()
{
    auto* window = new QWidget;
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("floatMenu"));
    QPixmap icon(16, 16);
    icon.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the pixmap is finished before
    // the icon takes it. The band is 4 rows high and as wide as the icon, and the pixmap was made
    // transparent first because a new one has undefined content.
    QPainter(&icon).fillRect(0, 6, 16, 4, QColor(0xc8, 0xc8, 0xc8));
    menu->addAction(QIcon(icon), QStringLiteral("Close all window"));
    menu->setStyleSheet(QStringLiteral("QMenu { background: #1f2429; color: #e8ecef; }"
                                       "QMenu::item { padding: 3px 3px 3px 20px; }"));
    window->resize(200, 100);
    return window;
}

QWidget* lightLabelOnLightWindow()
{
    auto* window = new QWidget;
    window->setStyleSheet(QStringLiteral("QWidget { background: #f0f0f0; }"));
    auto* label = new QLabel(QStringLiteral("Cloud ID:"), window);
    label->setObjectName(QStringLiteral("cloudIdLabel"));
    // The label sets only its text colour and takes the background from the window's rule, so the
    // faint pair, about 1.3 : 1, comes from two different style sheets. It shows in the drawn
    // picture and in neither sheet alone.
    label->setStyleSheet(QStringLiteral("color: #d0d6dc;"));
    label->setGeometry(10, 10, 150, 30);
    window->resize(200, 60);
    return window;
}

// A tool button without an icon draws its text in the icon's place, here on a light face
// that fills the button to its rim.
QWidget* textToolButton(const QString& text, int width, const QString& textColour)
{
    auto* window = new QWidget;
    auto* button = new QToolButton(window);
    button->setObjectName(QStringLiteral("channelButton"));
    button->setText(text);
    // textColour is inserted as a whole declaration, such as "color: #000000;", including its
    // semicolon. The border of 1 pixel is the frame that the rows about the distance from the edge
    // count from.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid #707070; background: #d6dce4; %1 }")
            .arg(textColour));
    button->setGeometry(10, 10, width, 24);
    window->resize(200, 50);
    return window;
}

// Sizes a button so that its text lies `margin` pixels inside its frame at the left and
// the right.
void fitAroundText(QAbstractButton* button, int margin)
{
    // The button has not been shown yet, so its style sheet may not have been applied. Polishing
    // it first makes the font and the frame width read below the ones it will be drawn with.
    button->ensurePolished();
    QStyleOption option;
    option.initFrom(button);
    const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
    // For a text of 60 pixels, a frame of 1 and a margin of 1 the width becomes 60 + 2 * (1 + 1) =
    // 64. The height stays as the caller set it.
    button->resize(button->fontMetrics().horizontalAdvance(button->text()) + 2 * (frame + margin),
                   button->height());
}

// A tool button's text in place of its icon, `margin` pixels inside its frame.
QWidget* textToolButtonWithMargins(const QString& text, int margin)
{
    // The width of 30 lasts only until the next line fits the button to its text.
    QWidget* window = textToolButton(text, 30, QStringLiteral("color: #000000;"));
    fitAroundText(window->findChild<QToolButton*>(), margin);
    return window;
}

// A push button without padding whose text comes within a pixel of its frame.
QWidget* pushButtonTouchingItsEdge()
{
    auto* window = new QWidget;
    auto* button = new QPushButton(QStringLiteral("Previous Page"), window);
    button->setObjectName(QStringLiteral("previousPage"));
    // Without padding the text may reach up to the border, so the width alone decides the
    // distance. The width of 100 set below is replaced by fitAroundText(), while the height of 30
    // remains.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #707070; background: #d6dce4; color: #000000; "
        "padding: 0; }"));
    button->setGeometry(10, 10, 100, 30);
    fitAroundText(button, 1);
    window->resize(200, 60);
    return window;
}

} // namespace

// QtTest keeps the values of a data column as meta types, so the function pointer type has to be
// declared before addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(WindowBuilder)

class ReadabilityCheckTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this slot once before the others. The locale and the registered painted title
    // have to be in place before the first window is built.
    void initTestCase();
    // QtTest pairs a slot with its data by the name: x_data() fills the table and x() then runs
    // once per row. Renaming one without the other leaves the test without its rows.
    void reportsWhatCannotBeRead_data();
    void reportsWhatCannotBeRead();
    void contrastOfKnownPairs_data();
    void contrastOfKnownPairs();
    void textAsWideAsItsLabelIsJudgedOnItsLabel();
    void textOnGradientCountsItsWorstRow();
    void textWhoseStrokesFillRowsOfItsBox();
    void indicatorContrastOfDrawnBoxes_data();
    void indicatorContrastOfDrawnBoxes();
    void oneDarkDotIsNoIndicator();
    void arrowContrastOfDrawnButtons_data();
    void arrowContrastOfDrawnButtons();
    void windowLargerThanScreen();
};

void ReadabilityCheckTest::initTestCase()
{
    // The rows name texts as an English system shows them ("Sat" in a calendar).
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Registered under the class name, so the check can ask any TitledTile for its painted text.
    // The cast to TitledTile relies on the function being called for widgets of that class and no
    // other.
    addTextRooms("TitledTile", [](const QWidget* widget) {
        const auto* tile = static_cast<const TitledTile*>(widget);
        return QVector<TextRoom>{
            {QStringLiteral("Device Manage"), tile->font(), tile->titleRoom()}};
    });
}

// Many rows come in pairs that differ in one property, one with a fault and one without, so a
// limit that moves in either direction breaks one of them. When adding a fault, add its harmless
// neighbour as well.
void ReadabilityCheckTest::reportsWhatCannotBeRead_data()
{
    QTest::addColumn<WindowBuilder>("build");
    // Empty: no problem expected. Otherwise every part must appear in one problem line.
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("readable form and menu") << WindowBuilder(readableForm) << QStringList();
    QTest::newRow("light menu icon beside a readable text")
        << WindowBuilder(lightIconBesideReadableMenuText) << QStringList();
    QTest::newRow("label narrower than its text")
        << WindowBuilder(narrowLabel) << QStringList{"brightnessLabel", "\"Brightness\"", "cut"};
    QTest::newRow("label with room for its text beside its indent")
        << WindowBuilder(indentedLabelWithRoom) << QStringList();
    QTest::newRow("label whose indent leaves too little room for its text")
        << WindowBuilder(labelCutByItsIndent) << QStringList{"endLabel", "\"End Time:\"", "cut"};
    QTest::newRow("controls laid over one another by a narrow window")
        << WindowBuilder(controlsLaidOverOneAnother)
        << QStringList{"endTime", "search", "over one another"};
    QTest::newRow("button narrower than its text")
        << WindowBuilder(narrowButton) << QStringList{"applyAll", "Apply to All Channels", "cut"};
    QTest::newRow("check box narrower than its text")
        << WindowBuilder(narrowCheckBox) << QStringList{"remember", "Remember Password", "cut"};
    QTest::newRow("edit narrower than its text")
        << WindowBuilder(narrowEdit) << QStringList{"presetName", "Preset(255)", "cut"};
    // Builders that take an argument are wrapped in a lambda. It must not capture anything, since
    // only such a lambda converts to the plain function pointer that WindowBuilder is.
    QTest::newRow("narrow edit showing a path's end, the path its tool tip")
        << WindowBuilder([] { return narrowPathEdit(true); }) << QStringList();
    QTest::newRow("narrow edit showing a path's start, the path its tool tip")
        << WindowBuilder([] { return narrowPathEdit(false); })
        << QStringList{"savePath", "W01_083000.h264", "cut"};
    QTest::newRow("narrow password edit hides its text anyway")
        << WindowBuilder(narrowPasswordEdit) << QStringList();
    QTest::newRow("combo box item shown cut")
        << WindowBuilder(narrowCombo) << QStringList{"stream", "MainStream", "cut"};
    // The text and the verdict stand in one part here, so the line has to say of "CloseStream"
    // itself that it is cut; a line about another entry does not satisfy the row.
    QTest::newRow("combo box list narrower than its entries")
        << WindowBuilder(comboWithNarrowList)
        << QStringList{"QComboBoxListView", "\"CloseStream\": cut"};
    QTest::newRow("header section outside the table")
        << WindowBuilder(tableWithHiddenColumn)
        << QStringList{"tourHeader", "\"Stop Time\"", "not wholly shown"};
    QTest::newRow("header section narrower than its text")
        << WindowBuilder(narrowHeaderSection) << QStringList{"tourHeader", "Stop Time", "cut"};
    QTest::newRow("header section that a selected row turns bold")
        << WindowBuilder(headerSectionCutOnlyInBold)
        << QStringList{"presetHeader", "Preset Name", "cut"};
    QTest::newRow("header title with descenders in a padded header of 20")
        << WindowBuilder(paddedFixedHeader)
        << QStringList{"upgradeHeader", "Rate of progress", "cut"};
    QTest::newRow("combo boxes squeezed by their layout")
        << WindowBuilder(squeezedComboBoxes) << QStringList{"contactType1", "squeezed"};
    QTest::newRow("label clipped by its parent")
        << WindowBuilder(labelClippedByParent) << QStringList{"focusLabel", "Focus", "hidden"};
    QTest::newRow("two texts on one another")
        << WindowBuilder(overlappingLabels) << QStringList{"recordAll", "cpu", "overlap"};
    QTest::newRow("light text on a light menu")
        << WindowBuilder(lightMenu) << QStringList{"layoutMenu", "Float Windows", "contrast"};
    QTest::newRow("light text in a light message box")
        << WindowBuilder(lightMessageBox) << QStringList{"Save Success!", "contrast"};
    QTest::newRow("dark message box") << WindowBuilder(darkMessageBox) << QStringList();
    QTest::newRow("painted title cut")
        << WindowBuilder(narrowPaintedTitle) << QStringList{"deviceManage", "Device Manage", "cut"};
    QTest::newRow("light label on a light window")
        << WindowBuilder(lightLabelOnLightWindow)
        << QStringList{"cloudIdLabel", "Cloud ID:", "contrast"};
    QTest::newRow("tool button's text in place of its icon, dark on its light face")
        << WindowBuilder([] { return textToolButton("22", 30, "color: #000000;"); })
        << QStringList();
    QTest::newRow("tool button's text in place of its icon, light on its light face")
        << WindowBuilder([] { return textToolButton("5", 30, "color: #d0d6dc;"); })
        << QStringList{"channelButton", "\"5\"", "contrast"};
    QTest::newRow("tool button narrower than the text in place of its icon")
        << WindowBuilder([] { return textToolButton("Previous Page", 60, "color: #000000;"); })
        << QStringList{"channelButton", "Previous Page", "cut"};
    // Room for the text within the 1-pixel rim, but the text touches it.
    QTest::newRow("tool button's text 1 px from its edge")
        << WindowBuilder([] { return textToolButtonWithMargins("Select All", 1); })
        << QStringList{"channelButton", "Select All", "1 px from its button's edge"};
    // One pixel more than the row above and no longer a problem: between them the two rows set the
    // smallest accepted distance at 2 pixels.
    QTest::newRow("tool button's text 2 px from its edge")
        << WindowBuilder([] { return textToolButtonWithMargins("Select All", 2); })
        << QStringList();
    QTest::newRow("push button's text 1 px from its edge")
        << WindowBuilder(pushButtonTouchingItsEdge)
        << QStringList{"previousPage", "Previous Page", "1 px from its button's edge"};

    QTest::newRow("button under a widget that draws nothing")
        << WindowBuilder(buttonUnderInvisibleBar)
        << QStringList{"moreFunction", "covered by actionBar"};
    QTest::newRow("widget over a button passes clicks through")
        << WindowBuilder(buttonUnderBarThatPassesClicks) << QStringList();
    QTest::newRow("tab under a widget")
        << WindowBuilder(tabUnderBar)
        << QStringList{"settingsTabs", "tab \"Stream Channel\"", "covered by actionBar"};
    QTest::newRow("header section under a widget")
        << WindowBuilder(headerSectionUnderBar)
        << QStringList{"devicesHeader", "section \"Name\"", "covered by actionBar"};
    QTest::newRow("check box whose centre its parent clips")
        << WindowBuilder(checkBoxClippedByParent)
        << QStringList{"autoModify", "outside what its parents show"};
    QTest::newRow("slider scrolled out of a scroll area's view")
        << WindowBuilder(sliderScrolledOutOfView) << QStringList();

    QTest::newRow("light cell text on a light table")
        << WindowBuilder(lightCellsOnLightTable)
        << QStringList{"deviceLog", "cell (0, 0)", "2026-12-13 12:00:00", "contrast"};
    QTest::newRow("light header text on light sections")
        << WindowBuilder(lightHeaderOnLightSections)
        << QStringList{"logHeader", "\"Time\"", "contrast"};
    QTest::newRow("cell narrower than its text")
        << WindowBuilder(cellNarrowerThanItsText)
        << QStringList{"deviceLog", "cell (0, 0)", "2026-12-13 12:00:00", "cut"};
    QTest::newRow("cell one pixel short of its text")
        << WindowBuilder(cellOnePixelShort)
        << QStringList{"deviceLog", "cell (0, 0)", "2026-12-13 12:00:00", "cut"};
    QTest::newRow("cell just wide enough for its text")
        << WindowBuilder(cellJustWideEnough) << QStringList();
    QTest::newRow("cell as wide as the font's advance for its text")
        << WindowBuilder(cellAsWideAsTheFontsAdvance)
        << QStringList{"deviceLog", "cell (0, 0)", "Front gate over the parking lot", "cut"};
    QTest::newRow("narrow cell with its whole text as tool tip")
        << WindowBuilder(narrowCellWithWholeTextAsToolTip) << QStringList();
    QTest::newRow("narrow cell in a row tall enough to wrap")
        << WindowBuilder(narrowCellInATallRow) << QStringList();
    QTest::newRow("masked buttons around a disabled disc")
        << WindowBuilder(maskedButtonsAroundADisc) << QStringList();

    QTest::newRow("faint check box")
        << WindowBuilder(faintCheckBox) << QStringList{"remember", "indicator", "off state"};
    QTest::newRow("faint check box shown checked")
        << WindowBuilder(faintCheckBoxShownChecked)
        << QStringList{"remember", "indicator", "off state"};
    QTest::newRow("faint radio button")
        << WindowBuilder(faintRadioButton) << QStringList{"remember", "indicator", "off state"};
    QTest::newRow("faint check indicator of a checked cell")
        << WindowBuilder(faintCellCheckIndicator)
        << QStringList{"rights", "cell (0, 0)", "Playback", "indicator"};
    QTest::newRow("time edit whose step buttons show no arrows")
        << WindowBuilder(timeEditWithoutArrows) << QStringList{"startTime", "step arrows"};
    QTest::newRow("date edit whose calendar button shows a dark arrow")
        << WindowBuilder(calendarDateEditWithDarkArrow)
        << QStringList{"logDate", "drop-down arrow"};
    QTest::newRow("readable calendar pop-up on a dark window")
        << WindowBuilder(readableDarkCalendar) << QStringList();
    QTest::newRow("calendar pop-up whose weekends read below 4.5 : 1")
        << WindowBuilder(calendarWithRedWeekends)
        << QStringList{"qt_calendar_calendarview", "cell (0, 5) \"Sat\"", "contrast"};
    // Row 1 of the grid is the first week below the day names, and its first cell is 30 November,
    // a day outside the shown month and therefore drawn in the disabled colour.
    QTest::newRow("calendar pop-up whose days around the month read below 4.5 : 1")
        << WindowBuilder(calendarWithFaintDaysAround)
        << QStringList{"qt_calendar_calendarview", "cell (1, 0) \"30\"", "contrast"};
    QTest::newRow("combo box whose drop-down shows a dark arrow")
        << WindowBuilder(comboWithDarkArrow) << QStringList{"stream", "drop-down arrow"};
    QTest::newRow("slider whose handle is as dark as its window")
        << WindowBuilder(sliderWithDarkHandle) << QStringList{"zoom", "handle contrast"};
    QTest::newRow("scroll bar whose thumb is as dark as its track")
        << WindowBuilder(listWithFaintScrollThumb) << QStringList{"thumb contrast"};
    QTest::newRow("dark icon on a dark menu")
        << WindowBuilder(darkIconOnDarkMenu)
        << QStringList{"paneMenu", "Close Video", "icon contrast"};

    QTest::newRow("window larger than its screen")
        << WindowBuilder(windowLargerThanItsScreen)
        << QStringList{"deviceManager", "does not lie on its screen"};
    QTest::newRow("window partly off its screen")
        << WindowBuilder(windowPartlyOffItsScreen)
        << QStringList{"deviceManager", "does not lie on its screen"};
}

void ReadabilityCheckTest::reportsWhatCannotBeRead()
{
    QFETCH(WindowBuilder, build);
    QFETCH(QStringList, expected);
    // The pointer deletes the window with its children at the end of each row, also when a failing
    // QVERIFY leaves the function early, so no window of one row is still around in the next.
    std::unique_ptr<QWidget> window(build());
    window->show();
    // Layouts, style sheets and the final geometry take effect when a window is shown. Checking
    // before it is exposed would measure sizes that the user never sees.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList problems = readabilityProblems(window.get());
    if (expected.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    // All parts have to occur in the same line: "recordAll" in one problem and "overlap" in
    // another do not count. Further problems beside the expected one are tolerated, so a faulty
    // window may report more than its row names; only the rows without expectations demand
    // complete silence.
    bool found = false;
    for (const QString& problem : problems) {
        bool all = true;
        for (const QString& part : expected)
            all = all && problem.contains(part);
        found = found || all;
    }
    QVERIFY2(found, qPrintable(QStringLiteral("expected a problem with %1, got:\n%2")
                                   .arg(expected.join(QStringLiteral(", ")),
                                        problems.join(QLatin1Char('\n')))));
}

void ReadabilityCheckTest::contrastOfKnownPairs_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");

    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. White has 1 and black
    // 0, which gives 1.05 / 0.05 = 21, the largest possible value; two equal colours give 1, the
    // smallest.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x80, 0x80) << QColor(0x80, 0x80, 0x80) << 1.0;
    QTest::newRow("skin text on menu grey")
        << QColor(0xd0, 0xd6, 0xdc) << QColor(244, 244, 244) << 1.32;
    // #767676 has a luminance of about 0.181, so white over it gives 1.05 / 0.231 = 4.54, just
    // above the 4.5 that WCAG's level AA asks of normal text.
    QTest::newRow("#767676 on white, just AA")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
}

void ReadabilityCheckTest::contrastOfKnownPairs()
{
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(text, background) - ratio) < 0.02,
             qPrintable(QString::number(contrastRatio(text, background))));
    // Drawn text measures the same as the pair it is drawn in.
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setPen(text);
    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Float Windows"));
    // The painter is ended before the picture is measured, so everything drawn is in the image and
    // nothing holds on to it any more.
    painter.end();
    // The tolerance is wider than for the bare pair, as this value is recovered from smoothed
    // letters. For the row with equal colours the text is invisible, and the measurement has to
    // come out at 1 instead of failing for want of letters.
    QVERIFY2(qAbs(textContrast(image, image.rect()) - ratio) < 0.05,
             qPrintable(QString::number(textContrast(image, image.rect()))));
}

void ReadabilityCheckTest::textAsWideAsItsLabelIsJudgedOnItsLabel()
{
    // A white title box exactly as wide as its black title, over the emulator's video
    // (taken from a screen test): beside the title lies the video, behind it the box.
    const QImage image(QFINDTESTDATA("data/title-over-video.png"));
    // A picture that was not found gives a null image; stopping here tells a missing file apart
    // from a wrong measurement.
    QVERIFY(!image.isNull());
    const QRect label(10, 10, 40, 24);
    // The line has the same left and right edge as the label but is 3 pixels lower at the top and
    // shorter at the bottom, so the white box shows free of letters only above and below the text.
    const QRect line(10, 13, 40, 18);
    // Measured without the label, the text counts as unreadable, because the video around it is
    // taken for its background. This first half shows why the third argument is needed; the second
    // half shows that it brings the contrast above 15 : 1.
    QVERIFY2(textContrast(image, line) < kReadableContrast,
             qPrintable(QString::number(textContrast(image, line))));
    const double contrast = textContrast(image, line, label);
    QVERIFY2(contrast > 15.0, qPrintable(QString::number(contrast)));
}

void ReadabilityCheckTest::textOnGradientCountsItsWorstRow()
{
    // White text on a gradient from black (21 : 1) to light grey (about 2.3 : 1).
    QImage image(200, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Integer arithmetic from 0 in the first row to 0xb0 in the last, as y reaches height - 1
        // = 39: row 20 gets 20 * 176 / 39 = 90.
        const int grey = y * 0xb0 / (image.height() - 1);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(grey, grey, grey));
    }
    QPainter painter(&image);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // A size in pixels keeps the letters at nearly the full height of the image on any screen
    // resolution, so they cross most of the gradient.
    font.setPixelSize(36);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Save Success!"));
    painter.end();
    // The result must lie between 3 and the readable limit. An average over the rows would come
    // out too high and pass the text; counting rows below the letters, where no text is drawn,
    // would push it towards the 2.3 of the last row.
    const double contrast = textContrast(image, image.rect());
    QVERIFY2(contrast < kReadableContrast, qPrintable(QString::number(contrast)));
    QVERIFY2(contrast > 3.0, qPrintable(QString::number(contrast)));
}

void ReadabilityCheckTest::textWhoseStrokesFillRowsOfItsBox()
{
    // Black "FTP" on light grey, measured in the box of its ink: along the bars of F, T
    // and P a row holds more text than background.
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(QColor(0xef, 0xef, 0xef));
    QFont font;
    font.setPixelSize(24);
    font.setBold(true);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 30), QStringLiteral("FTP"));
    painter.end();
    // tightBoundingRect() is relative to the start of the baseline, so it is moved by the same
    // point (10, 30) that the text was drawn at. The box then hugs the letters, with little
    // background around them.
    const QRect ink =
        QFontMetrics(font).tightBoundingRect(QStringLiteral("FTP")).translated(10, 30);
    const double contrast = textContrast(image, ink);
    // About 18.3 : 1 for black on this grey. A tolerance of 0.5 allows for smoothed edges, while
    // confusing letters and background in a row would miss it by far.
    const double expected = contrastRatio(Qt::black, QColor(0xef, 0xef, 0xef));
    QVERIFY2(qAbs(contrast - expected) < 0.5, qPrintable(QString::number(contrast)));
}

void ReadabilityCheckTest::indicatorContrastOfDrawnBoxes_data()
{
    QTest::addColumn<QColor>("border");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black border on white")
        << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::white) << 21.0;
    QTest::newRow("faint border on white")
        << QColor(0xe0, 0xe0, 0xe0) << QColor(Qt::white) << QColor(Qt::white) << 1.32;
    // Border and fill are the same here, so the box has no outline of its own; it is recognised by
    // its white area against the dark window, and that step has to count as its contrast.
    QTest::newRow("white box without border on dark grey")
        << QColor(Qt::white) << QColor(Qt::white) << QColor(0x15, 0x18, 0x1c) << 17.8;
    QTest::newRow("#767676 border on white")
        << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << QColor(Qt::white) << 4.54;
}

void ReadabilityCheckTest::indicatorContrastOfDrawnBoxes()
{
    QFETCH(QColor, border);
    QFETCH(QColor, fill);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.fillRect(13, 13, 14, 14, border);
    // The fill is one pixel smaller on every side, which leaves a border of 1 pixel around a box
    // of 14, the same size as the indicators in the style sheets above.
    painter.fillRect(14, 14, 12, 12, fill);
    painter.end();
    const double contrast = indicatorContrast(image, QRect(13, 13, 14, 14));
    QVERIFY2(qAbs(contrast - ratio) < 0.05, qPrintable(QString::number(contrast)));
}

void ReadabilityCheckTest::oneDarkDotIsNoIndicator()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(20, 20, qRgb(0, 0, 0));
    // A black dot on white would measure 21 : 1 if the strongest pixel were enough. A single pixel
    // is not a visible box, so the expected value is 1, the same as for an empty area.
    QCOMPARE(indicatorContrast(image, QRect(13, 13, 14, 14)), 1.0);
}

void ReadabilityCheckTest::arrowContrastOfDrawnButtons_data()
{
    QTest::addColumn<QColor>("frame");
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("arrow");
    QTest::addColumn<int>("arrowWidth"); // 0: no arrow; 1: one dot
    QTest::addColumn<double>("ratio");

    const QColor dark(0x1b, 0x1f, 0x24);
    const QColor frame(0x3c, 0x43, 0x4b);
    QTest::newRow("white arrow on a dark face") << frame << dark << QColor(Qt::white) << 7 << 16.56;
    // The white frame stands out strongly from the dark face, but an arrow width of 0 draws
    // nothing inside it. The expected 1 shows that the frame must not be counted as an arrow.
    QTest::newRow("empty button: only its frame stands out")
        << QColor(Qt::white) << dark << dark << 0 << 1.0;
    QTest::newRow("one light dot is no arrow") << frame << dark << QColor(Qt::white) << 1 << 1.0;
    QTest::newRow("dark arrow on a dark face")
        << frame << dark << QColor(0x30, 0x36, 0x3c) << 7 << 1.36;
}

void ReadabilityCheckTest::arrowContrastOfDrawnButtons()
{
    QFETCH(QColor, frame);
    QFETCH(QColor, face);
    QFETCH(QColor, arrow);
    QFETCH(int, arrowWidth);
    QFETCH(double, ratio);
    // A 16 x 12 button at (10, 10); the arrow a triangle pointing down, rows narrowing by
    // two pixels, centred.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(face);
    QPainter painter(&image);
    painter.setPen(frame);
    // With a pen one pixel wide drawRect() covers one column and one row more than the size given,
    // so 15 and 11 draw the frame of the 16 x 12 button passed to arrowContrast() below.
    painter.drawRect(10, 10, 15, 11);
    painter.end();
    // A width of 7 gives rows of 7, 5, 3 and 1 pixels at y = 14 to 17, the first from x = 15 to 21
    // and the last at x = 18. A width of 1 leaves one dot at (18, 14), and with 0 the loop does
    // not run.
    for (int row = 0, width = arrowWidth; width > 0; ++row, width -= 2)
        for (int x = 0; x < width; ++x)
            image.setPixel(18 - width / 2 + x, 14 + row, arrow.rgb());
    const double contrast = arrowContrast(image, QRect(10, 10, 16, 12));
    QVERIFY2(qAbs(contrast - ratio) < 0.05, qPrintable(QString::number(contrast)));
}

void ReadabilityCheckTest::windowLargerThanScreen()
{
    // A window that fits the real screen, checked against smaller screens.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    // The window is 20 pixels smaller than the real screen in both directions, so the first check
    // below, given the real size, finds it fitting.
    window.setGeometry(QRect(screen.topLeft(), screen.size() - QSize(20, 20)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(readabilityProblems(&window, screen.size()).isEmpty(),
             qPrintable(readabilityProblems(&window, screen.size()).join('\n')));
    // The window is as wide as the screen less 20, so on a screen narrower by 100 it sticks out by
    // 80 pixels. The height is left alone, which makes the width the one thing that does not fit.
    const QSize smaller = screen.size() - QSize(100, 0);
    const QStringList problems = readabilityProblems(&window, smaller);
    QVERIFY(!problems.isEmpty());
    // The problem with the screen has to come first in the list and name the size that was passed
    // in, not that of the real screen the window is shown on.
    QVERIFY2(problems.first().contains(screenSizeName(smaller)), qPrintable(problems.first()));
}

// The macro creates the application object that widgets need before any slot runs. The moc file is
// included after it because TitledTile and the test class are declared with Q_OBJECT in this
// source and not in a header.
QTEST_MAIN(ReadabilityCheckTest)
#include "tst_readabilitycheck.moc"
