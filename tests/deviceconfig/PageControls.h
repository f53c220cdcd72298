// The configuration pages' controls as tests reach them: by name, a combo's items,
// a page made as the configuration window makes it, and the change columns of the
// pages' _data() tables.
#pragma once

#include "deviceconfig/CConfigPageBase.h"
#include "deviceconfig/PageRegistry.h"
#include "telvo/wire/RecordView.h"

#include <QComboBox>
#include <QLabel>
#include <QMetaType>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

// The control of `page` called `name`; the test stops when there is none.
template <typename W> W* child(QWidget* page, const QString& name)
{
    W* w = page->findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

template <typename W> W* child(QWidget& page, const char* name)
{
    return child<W>(&page, QLatin1String(name));
}

template <typename W> W* child(QWidget& page, const QString& name)
{
    return child<W>(&page, name);
}

// The label of `page` that shows `text` (a caption or a unit, which carry no name);
// null when none does.
inline QLabel* labelShowing(QWidget* page, const QString& text)
{
    for (QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

inline QStringList itemTexts(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Chooses the combo's item with this text; the test stops when there is none.
inline void selectText(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    if (i < 0)
        qFatal("no item %s", qPrintable(text));
    combo->setCurrentIndex(i);
}

// A page of a configuration type, made as the configuration window makes it.
inline std::unique_ptr<CConfigPageBase> makePage(kova::wire::ConfigType type)
{
    return std::unique_ptr<CConfigPageBase>(PageRegistry::create(type, nullptr));
}

// Columns of the pages' _data() tables: a change made to a record before a page is
// filled from it, and one made to a page's controls.
using RecordSetup = std::function<void(kova::wire::RecordView&)>;
using PageAction = std::function<void(QWidget&)>;
Q_DECLARE_METATYPE(RecordSetup)
Q_DECLARE_METATYPE(PageAction)
