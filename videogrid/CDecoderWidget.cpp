/*
 * Passes its arguments on to CVideoWidget and adds no behaviour.
 */
#include "CDecoderWidget.h"

CDecoderWidget::CDecoderWidget(QWidget* grid, int windowNumber)
    : CVideoWidget(grid, windowNumber, 5, 2)
{
}

#include "moc_CDecoderWidget.cpp"
