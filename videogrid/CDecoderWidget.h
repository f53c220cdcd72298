#pragma once

#include "CVideoWidget.h"

// A play window with the base behaviour only (mode 2); the decoder view's window kind.
class CDecoderWidget : public CVideoWidget
{
    Q_OBJECT
public:
    CDecoderWidget(QWidget* grid, int windowNumber);
};
