#pragma once

#include "widgets/CMessageBox.h"

// The question box a window belongs to: the box itself, or its panel, which is the
// modal window while the box is up (QApplication::activeModalWidget()); null for any
// other window.
inline CMessageBox* messageBoxOf(QWidget* window)
{
    if (auto* box = qobject_cast<CMessageBox*>(window))
        return box;
    return window ? qobject_cast<CMessageBox*>(window->parentWidget()) : nullptr;
}
