/*
 * Creates the Apply, OK and Cancel buttons, hidden, in a row that the calling page must add to its
 * own layout.
 */
#include "PageButtons.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>

PageButtons hiddenPageButtons(QWidget* page)
{
    // The page's class name is the translation context, so each page's own translations apply.
    const char* context = page->metaObject()->className();
    auto make = [page, context](const char* name, const char* text) {
        auto* button = new QToolButton(page);
        button->setObjectName(QLatin1String(name));
        button->setText(QCoreApplication::translate(context, text));
        button->setMinimumSize(80, 35);
        button->hide();
        return button;
    };
    PageButtons b{new QHBoxLayout, make("toolButtonApply", "Apply"), make("toolButtonOK", "OK"),
                  make("toolButtonCancel", "Cancel")};
    b.row->addStretch();
    b.row->addWidget(b.apply);
    b.row->addWidget(b.ok);
    b.row->addWidget(b.cancel);
    return b;
}
