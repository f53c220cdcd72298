#pragma once

#include <QString>

// What a second start does when the single-instance guard is taken: it never opens a
// window of its own, it acts on the running instance according to the client status
// that instance keeps in Config.ini.
enum class SecondStartAction {
    ShowRunningMessage, // "KOVA is runnig"
    Nothing,            // the running instance is logging in
    RaiseWindow,        // bring the running main window to the front
    StartRestartHelper, // the running instance has ended its event loop: RestartKova
};

SecondStartAction secondStartAction(bool mainWindowFound, int clientStatus);

// Acts on the running instance; dir is the program directory. Returns main's result.
int handleSecondStart(const QString& dir);
