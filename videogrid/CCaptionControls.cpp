/*
 * Paints tool buttons and combo boxes through kova::paintControlPicture, which gets a key and a
 * function that draws. Each paintEvent fills a style option, builds the key from it and draws from
 * that same option. Key and drawing must stay in step: whatever changes the look has to be in the
 * key, or two different looks would share one.
 */
#include "CCaptionControls.h"

#include "ControlPictures.h"

#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QStylePainter>

// Adds the fields particular to tool buttons. The icon goes in as its cacheKey, a number that
// differs when its content does.
kova::ControlPictureKey CCaptionToolButton::pictureKey(const QWidget* button,
                                                       const QStyleOptionToolButton& option)
{
    kova::ControlPictureKey key(button, option);
    for (const quint64 v :
         {quint64(option.features), quint64(option.subControls), quint64(option.activeSubControls),
          quint64(option.toolButtonStyle), quint64(option.arrowType),
          quint64(option.iconSize.width()), quint64(option.iconSize.height()),
          quint64(option.icon.cacheKey()), quint64(option.pos.x()), quint64(option.pos.y())})
        key.add(v);
    key.add(option.text);
    return key;
}

void CCaptionToolButton::paintEvent(QPaintEvent*)
{
    // What QToolButton::paintEvent draws.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    kova::paintControlPicture(this, pictureKey(this, option), [&option](QStylePainter& painter) {
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
    });
}

void CCaptionComboBox::paintEvent(QPaintEvent* event)
{
    // An editable box is left to Qt's own painting and makes no key.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // What QComboBox::paintEvent draws.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Done before the key is built, so that the key holds the placeholder text actually drawn.
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    // The pen is set on the painter and is no field of the option, so its colour joins the key
    // separately.
    const QColor pen = palette().color(QPalette::Text);
    kova::ControlPictureKey key(this, option);
    for (const quint64 v :
         {quint64(option.subControls), quint64(option.activeSubControls), quint64(option.frame),
          quint64(option.currentIcon.cacheKey()), quint64(option.iconSize.width()),
          quint64(option.iconSize.height()), quint64(pen.rgba())})
        key.add(v);
    key.add(option.currentText);
    kova::paintControlPicture(this, key, [&option, &pen](QStylePainter& painter) {
        painter.setPen(pen);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    });
}

#include "moc_CCaptionControls.cpp"
