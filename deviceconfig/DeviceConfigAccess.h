// How pages reach the configuration window: the main window sets it when it
// creates the window; tests set their own.
#ifndef KOVA_DEVICECONFIG_ACCESS_H
#define KOVA_DEVICECONFIG_ACCESS_H

class CDeviceConfigWidget;

CDeviceConfigWidget* deviceConfigWindow();
void setDeviceConfigWindow(CDeviceConfigWidget* window);

#endif
