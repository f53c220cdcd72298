// How pages reach the configuration window: the main window sets it when it
// creates the window; tests set their own.
#pragma once

class CDeviceConfigWidget;

CDeviceConfigWidget* deviceConfigWindow();
void setDeviceConfigWindow(CDeviceConfigWidget* window);
