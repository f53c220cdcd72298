#include "widgets/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centredInArea(const QRect& available, const QSize& size)
{
    // Centred in the area, never above or left of it (a dialog larger than the area
    // keeps its title bar and its left edge on the screen).
    return QPoint(available.left() + std::max((available.width() - size.width()) / 2, 0),
                  available.top() + std::max((available.height() - size.height()) / 2, 0));
}

void centreOnDesktop(QWidget* dialog)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    dialog->move(centredInArea(screen->availableGeometry(), dialog->size()));
}
