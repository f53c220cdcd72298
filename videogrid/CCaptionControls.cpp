#include "CCaptionControls.h"

#include "ControlPictures.h"

#include <QStyleOptionComboBox>
#include <QStyleOptionToolButton>
#include <QStylePainter>

QString CCaptionToolButton::pictureKey(const QWidget* button, const QStyleOptionToolButton& option)
{
    QString key = kova::controlPictureKey(button, option);
    for (const qlonglong v :
         {qlonglong(option.features), qlonglong(option.subControls),
          qlonglong(option.activeSubControls), qlonglong(option.toolButtonStyle),
          qlonglong(option.arrowType), qlonglong(option.iconSize.width()),
          qlonglong(option.iconSize.height()), option.icon.cacheKey(), qlonglong(option.pos.x()),
          qlonglong(option.pos.y())}) {
        key += QString::number(v, 36);
        key += QLatin1Char(',');
    }
    key += option.text;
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
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // What QComboBox::paintEvent draws.
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    const QColor pen = palette().color(QPalette::Text);
    QString key = kova::controlPictureKey(this, option);
    for (const qlonglong v : {qlonglong(option.subControls), qlonglong(option.activeSubControls),
                              qlonglong(option.frame), option.currentIcon.cacheKey(),
                              qlonglong(option.iconSize.width()),
                              qlonglong(option.iconSize.height()), qlonglong(pen.rgba())}) {
        key += QString::number(v, 36);
        key += QLatin1Char(',');
    }
    key += option.currentText;
    kova::paintControlPicture(this, key, [&option, &pen](QStylePainter& painter) {
        painter.setPen(pen);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    });
}
