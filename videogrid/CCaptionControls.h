#pragma once

#include "ControlPictures.h"

#include <QComboBox>
#include <QToolButton>

class QStyleOptionComboBox;
class QStyleOptionToolButton;

// The caption bar's combo boxes and tool buttons: ordinary Qt controls that
// paint exactly as Qt's own do, through the picture cache of ControlPictures.h.
class CCaptionToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CCaptionToolButton(QWidget* parent = nullptr) : QToolButton(parent) {}

    // The key of what a tool button's option record draws.
    static kova::ControlPictureKey pictureKey(const QWidget* button,
                                              const QStyleOptionToolButton& option);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CCaptionComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CCaptionComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};
