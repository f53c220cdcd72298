#include "widgets/TextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>

namespace textfit {

namespace {

// QLineEdit keeps two pixels between its contents' edges and the text, and one
// after the text for the cursor; without them the text scrolls its start away.
constexpr int kLineEditTextMargin = 2;
constexpr int kCursorWidth = 1;

// Sets its line edit's minimum width again whenever the edit's font or style changes.
class RoomKeeper : public QObject
{
public:
    RoomKeeper(QLineEdit* edit, const QString& pattern, const QString& alphabet)
        : QObject(edit), m_edit(edit), m_pattern(pattern), m_alphabet(alphabet),
          m_least(edit->minimumWidth())
    {
        edit->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_edit &&
            (event->type() == QEvent::Polish || event->type() == QEvent::FontChange ||
             event->type() == QEvent::StyleChange))
            fit();
        return false;
    }

private:
    void fit()
    {
        const QString widest = widestText(m_edit->fontMetrics(), m_pattern, m_alphabet);
        m_edit->setMinimumWidth(qMax(m_least, lineEditWidth(m_edit, widest)));
    }

    QLineEdit* m_edit;
    QString m_pattern;
    QString m_alphabet;
    int m_least;
};

} // namespace

QString widestText(const QFontMetrics& metrics, const QString& pattern, const QString& alphabet)
{
    QChar widest = alphabet.isEmpty() ? QLatin1Char('0') : alphabet.front();
    for (const QChar c : alphabet) {
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest))
            widest = c;
    }
    QString text = pattern;
    text.replace(QLatin1Char('0'), widest);
    return text;
}

int lineEditWidth(const QLineEdit* edit, const QString& text)
{
    const QMargins margins = edit->textMargins();
    const int contents = edit->fontMetrics().horizontalAdvance(text) + kCursorWidth +
                         2 * kLineEditTextMargin + margins.left() + margins.right();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    // The frame: what the style's contents rectangle leaves off the edit's own.
    const QRect inner = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const int frame = option.rect.width() - inner.width();
    return contents + qMax(0, frame);
}

int comboBoxWidth(QComboBox* box, const QString& text)
{
    box->ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = box->rect();
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = text;
    // The padding and the drop-down button: what the style's text field leaves off the
    // box; the item's text is drawn a pixel in from either side of that field.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, box);
    return box->fontMetrics().horizontalAdvance(text) + 2 + (option.rect.width() - field.width());
}

int comboBoxItemsWidth(QComboBox* box)
{
    int width = 0;
    for (int i = 0; i < box->count(); ++i)
        width = qMax(width, comboBoxWidth(box, box->itemText(i)));
    return width;
}

void keepRoomFor(QLineEdit* edit, const QString& pattern, const QString& alphabet)
{
    new RoomKeeper(edit, pattern, alphabet);
}

void showWholeTextInTooltip(QLineEdit* edit)
{
    edit->setToolTip(edit->echoMode() == QLineEdit::Normal ? edit->text() : QString());
}

void keepWholeTextInTooltip(QLineEdit* edit)
{
    showWholeTextInTooltip(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { showWholeTextInTooltip(edit); });
}

void fitButtonToText(QAbstractButton* button)
{
    button->ensurePolished(); // the style sheet's font and margins
    const QSize needed = button->sizeHint();
    button->setMinimumSize(button->minimumSize().expandedTo(needed));
    button->setMaximumSize(button->maximumSize().expandedTo(needed));
}

void showElided(QLabel* label, const QString& text)
{
    label->ensurePolished();
    label->setTextFormat(Qt::PlainText); // a name is shown as written, never as markup
    label->setText(
        label->fontMetrics().elidedText(text, Qt::ElideRight, label->contentsRect().width()));
    label->setToolTip(text);
}

} // namespace textfit
