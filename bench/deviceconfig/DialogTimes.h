// Times a host dialog of the configuration window as the user meets it: its
// function button pressed -> the first tab's page painted with the device's
// record (ready: enabled, as a page is once its record is in; painted: the
// frame of the first paint of the page, or of a widget in it, after that has
// gone out); then, if asked,
// each further tab chosen -> its page painted with its record; then Cancel.
// The dialog runs modal (exec) as in the program: the timing runs from inside
// its event loop.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class CDeviceConfigWidget;

struct DialogTimes
{
    QString title;
    QStringList tabs;       // the pages timed, by their tab's caption
    std::vector<double> ms; // for each
    QString error;          // empty when all went well
};

DialogTimes timeDialog(CDeviceConfigWidget& window, int function, bool allTabs, int timeoutMs);
