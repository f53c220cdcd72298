#pragma once

#include <QString>

class QAbstractButton;
class QComboBox;
class QFontMetrics;
class QLabel;
class QLineEdit;

// Room for texts whose characters vary (numbers, addresses): widths taken at the
// widest text they can be, not at the one shown now.
namespace textfit {

// The decimal digits, and the hexadecimal ones in both cases.
inline const QString kDigits = QStringLiteral("0123456789");
inline const QString kHexDigits = QStringLiteral("0123456789ABCDEFabcdef");

// pattern with each '0' replaced by the character of alphabet the font draws widest:
// widestText(metrics, "00:00", kDigits) is the widest "hh:mm" can be.
QString widestText(const QFontMetrics& metrics, const QString& pattern,
                   const QString& alphabet = kDigits);

// The width a line edit needs to show text whole at its font: the text, the room
// QLineEdit keeps beside it, its text margins and its frame.
int lineEditWidth(const QLineEdit* edit, const QString& text);

// The width a combo box needs to show text whole as its current item, at its font (a
// style sheet's font comes with polishing): the text, the style's padding and the
// drop-down button.
int comboBoxWidth(QComboBox* box, const QString& text);
// The width the box needs to show each of its items whole as its current one.
int comboBoxItemsWidth(QComboBox* box);

// Keeps edit at least as wide as the widest text pattern can be (see widestText), at
// the font it has when shown: a style sheet's font comes only with polishing. Its
// minimum width when called stays the least.
void keepRoomFor(QLineEdit* edit, const QString& pattern, const QString& alphabet = kDigits);

// For an edit that holds a file or folder path, or a name or address a device keeps,
// which may be longer than its field: its tooltip follows its text, so that a text the
// field cannot show whole (it then shows the text's end, where the cursor is) can still
// be read whole. A password edit keeps no tooltip.
void keepWholeTextInTooltip(QLineEdit* edit);
// The same once, for a text put in the edit while its signals were blocked.
void showWholeTextInTooltip(QLineEdit* edit);

// Grows a button that its form gives a size (fixed, or a least one) to its size hint
// where that is larger: its text then keeps the style's margins inside the frame, where
// one that fills the button seems to touch its edge. Call it once the text is set; the
// button never becomes smaller.
void fitButtonToText(QAbstractButton* button);

// For a label of fixed width that shows a name the user or a device chose: the text,
// ending in "…" where it is longer than the label at the label's font, and whole in the
// tooltip. The label shows plain text: a name that looks like markup shows as written.
void showElided(QLabel* label, const QString& text);

} // namespace textfit
