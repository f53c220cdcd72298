/*
 * Places a single label in a vertical layout, so it resizes with the widget.
 */
#include "mainframe/CMyWidget.h"

#include <QLabel>
#include <QVBoxLayout>

CMyWidget::CMyWidget(QWidget* parent) : QWidget(parent)
{
    m_label = new QLabel(QStringLiteral("test"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

#include "moc_CMyWidget.cpp"
