#include "widgets/DialogPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centredInArea(const QRect& available, const QSize& size)
{
    return QPoint(std::max((available.width() - size.width()) / 2, available.left()),
                  std::max((available.height() - size.height()) / 2, available.top()));
}

void centreOnDesktop(QWidget* dialog)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    dialog->move(centredInArea(screen->availableGeometry(), dialog->size()));
}
