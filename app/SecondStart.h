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

namespace kova::platform {
class SingleInstanceGuard;
}

// A start that found the guard taken: whether it takes the guard after all. An instance
// that ends lets go of its guard before it stops answering for its window, so a start
// that fell between the two finds neither the window nor, for a moment, the guard free;
// with no window and the status "ended" it tries the guard a little longer.
bool takesGuardFromEndingInstance(kova::platform::SingleInstanceGuard& guard);

// Acts on the running instance; dir is the program directory. Returns main's result.
int handleSecondStart(const QString& dir);
