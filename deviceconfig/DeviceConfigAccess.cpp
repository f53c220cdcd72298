/*
 * Holds the window in a QPointer, so the getter returns null once the window is destroyed.
 */
#include "DeviceConfigAccess.h"

#include "CDeviceConfigWidget.h"

#include <QPointer>

namespace {
QPointer<CDeviceConfigWidget> g_window;
}

CDeviceConfigWidget* deviceConfigWindow()
{
    return g_window.data();
}

void setDeviceConfigWindow(CDeviceConfigWidget* window)
{
    g_window = window;
}
