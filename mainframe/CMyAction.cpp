#include "mainframe/CMyAction.h"

CMyAction::CMyAction(QWidget* widget, QObject* parent) : QWidgetAction(parent), m_widget(widget) {}

QWidget* CMyAction::createWidget(QWidget* parent)
{
    // The container owns the widget from here on and may delete it; the guarded
    // pointer then reads null and the action hands out nothing.
    if (!m_widget)
        return nullptr;
    m_widget->setParent(parent);
    return m_widget;
}

#include "moc_CMyAction.cpp"
