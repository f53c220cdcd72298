#pragma once

#include "widgets/CMessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>

// The question box a window belongs to: the box itself, or its panel, which is the
// modal window while the box is up (QApplication::activeModalWidget()); null for any
// other window.
inline CMessageBox* messageBoxOf(QWidget* window)
{
    if (auto* box = qobject_cast<CMessageBox*>(window))
        return box;
    return window ? qobject_cast<CMessageBox*>(window->parentWidget()) : nullptr;
}

// The question box that is up now, or null.
inline CMessageBox* openMessageBox()
{
    return messageBoxOf(QApplication::activeModalWidget());
}

// The box's button with this text, or null.
inline QAbstractButton* messageBoxButton(const CMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttonBox()->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}
