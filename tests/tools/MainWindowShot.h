#pragma once

// What the screen shows of the main window's area with a modal tool over it, for the
// local tools' screen tests: the tool exposed, the fading message hidden, the screen
// settled (settleScreen()).
#include "ReadabilityCheck.h"
#include "widgets/FancyMessageBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

inline QImage grabMainWindow(const QWidget* frame)
{
    if (QWidget* tool = QApplication::activeModalWidget())
        (void)QTest::qWaitForWindowExposed(tool);
    FancyMessageBox::instance()->hide();
    settleScreen();
    const QRect area(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}
