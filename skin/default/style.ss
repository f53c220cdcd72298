/* KOVA default skin: a dark control-room look. Images are named "skin:<file>" and
   found in this folder. */

QWidget {
    background-color: #15181c;
    color: #d0d6dc;
    font-size: 10pt;
    /* dark enough for white text (5.5 : 1) */
    selection-background-color: #1d6f9e;
    selection-color: #ffffff;
}

QWidget:disabled {
    color: #5d656e;
}

QLabel {
    background: transparent;
}

/* Panels painted light (the add-device and channel-info dialogs, the question box). */
*[lightPanel="true"] QLabel,
*[lightPanel="true"] QCheckBox,
*[lightPanel="true"] QRadioButton {
    color: #1f2429;
}

/* Playback's channel buttons: numbers on a light image until chosen. */
CChannelBar QToolButton {
    color: #000000;
}

QLabel#titleLabel {
    font-size: 24pt;
    font-weight: bold;
    color: #e8ecef;
}

QPushButton {
    background-color: #262b31;
    border: 1px solid #3c434b;
    border-radius: 3px;
    padding: 5px 8px;
    min-width: 64px;
}

QPushButton:hover {
    background-color: #2f363d;
    border-color: #2e9cdb;
}

QPushButton:pressed {
    background-color: #1d6f9e;
}

/* QAbstractSpinBox: spin boxes and the date and time edits. */
QLineEdit, QAbstractSpinBox, QComboBox {
    background-color: #1b1f24;
    border: 1px solid #3c434b;
    border-radius: 2px;
    padding: 3px 5px;
}

/* Beside its step buttons a spin box keeps less padding: a date and time edit shows its
   whole text in the room its page gives it. */
QAbstractSpinBox {
    padding: 3px 2px;
}

QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {
    border-color: #2e9cdb;
}

/* A field that is switched off (by its page's Enable box and the like) shows no box to
   type in: the window's own colour and a faint rim. Its grey text alone would leave an
   empty one looking ready for input. */
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled {
    background-color: #15181c;
    border-color: #262b31;
}

QComboBox::drop-down {
    border: none;
    width: 18px;
}

QComboBox::down-arrow {
    image: url(skin:arrow_down.png);
}

/* The step arrows, and the drop-down arrow of a date edit with a calendar. */
QAbstractSpinBox::up-arrow {
    image: url(skin:arrow_up.png);
}

QAbstractSpinBox::down-arrow {
    image: url(skin:arrow_down.png);
}

QCheckBox::indicator {
    width: 14px;
    height: 14px;
}

QCheckBox::indicator:unchecked {
    image: url(skin:checkbox_off.png);
}

QCheckBox::indicator:checked {
    image: url(skin:checkbox_on.png);
}

QRadioButton::indicator {
    width: 14px;
    height: 14px;
}

QRadioButton::indicator:unchecked {
    image: url(skin:radio_off.png);
}

QRadioButton::indicator:checked {
    image: url(skin:radio_on.png);
}

/* Check boxes in the cells of tables, trees and lists. */
QAbstractItemView::indicator {
    width: 14px;
    height: 14px;
}

QAbstractItemView::indicator:unchecked {
    image: url(skin:checkbox_off.png);
}

QAbstractItemView::indicator:checked {
    image: url(skin:checkbox_on.png);
}

QTabWidget::pane {
    border: 1px solid #3c434b;
}

QTabBar::tab {
    background: #1f2429;
    border: 1px solid #3c434b;
    padding: 5px 8px;
}

QTabBar::tab:selected {
    background: #2a3037;
    border-bottom-color: #2e9cdb;
}

/* Little padding above and below: a header of fixed height 20 keeps room for the
   descenders of its titles ("Rate of progress"), which the section cuts off. */
QHeaderView::section {
    background-color: #22272d;
    border: 0;
    border-right: 1px solid #3c434b;
    padding: 2px 4px;
}

QTableView, QTreeView, QListView {
    background-color: #181b1f;
    alternate-background-color: #1d2126;
    gridline-color: #2c3238;
}

/* A calendar shows the days of the months before and after in its disabled colour:
   dimmer than the month's own days, and still readable (4.8 : 1), as a user picks
   them too. */
QCalendarWidget QAbstractItemView:disabled {
    color: #7f8891;
}

/* Scroll bars: a thumb that stands out from its track, no step buttons (the track
   pages, the wheel and the thumb scroll). */
QScrollBar:vertical {
    background: #181b1f;
    width: 12px;
    margin: 0;
}

QScrollBar:horizontal {
    background: #181b1f;
    height: 12px;
    margin: 0;
}

QScrollBar::handle:vertical {
    background: #6b737c;
    min-height: 24px;
    border-radius: 4px;
    margin: 0 2px;
}

QScrollBar::handle:horizontal {
    background: #6b737c;
    min-width: 24px;
    border-radius: 4px;
    margin: 2px 0;
}

QScrollBar::add-line,
QScrollBar::sub-line {
    width: 0;
    height: 0;
    border: none;
    background: none;
}

QScrollBar::add-page,
QScrollBar::sub-page {
    background: none;
}

/* Sliders: a light handle on a groove that can be seen, the part up to the handle in
   the selection's blue. */
QSlider::groove:horizontal {
    height: 4px;
    background: #5d656e;
    border-radius: 2px;
}

QSlider::sub-page:horizontal {
    background: #2e9cdb;
    border-radius: 2px;
}

QSlider::handle:horizontal {
    width: 10px;
    margin: -5px 0;
    background: #d0d6dc;
    border-radius: 3px;
}

QSlider::groove:horizontal:disabled,
QSlider::sub-page:horizontal:disabled,
QSlider::handle:horizontal:disabled {
    background: #3c434b;
}

QMenu {
    background-color: #1f2429;
    border: 1px solid #3c434b;
}

QMenu::item:selected {
    background-color: #1d6f9e;
    color: #ffffff;
}

QToolTip {
    background-color: #262b31;
    color: #e8ecef;
    border: 1px solid #3c434b;
}
