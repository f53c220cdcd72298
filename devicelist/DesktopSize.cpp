/*
 * Hands out the desktop size from a replaceable function kept in one static, else from the primary
 * screen, or 1024 x 768 without one.
 */
#include "DesktopSize.h"

#include <QGuiApplication>
#include <QScreen>

namespace DesktopSize {

namespace {

Source& source()
{
    static Source s;
    return s;
}

} // namespace

QSize current()
{
    if (source())
        return source()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void setSource(Source s)
{
    source() = std::move(s);
}

} // namespace DesktopSize
