#pragma once

#include <QString>

#include <chrono>

// RestartKova's one pass: unless the main program is logging in or running, wait (as
// the only RestartKova) until no process of the main program's name runs any more,
// then start the main program again, detached.
struct RestartWait
{
    QString programDir;
    QString mainProgramName; // file name of the main program, searched and started
    QString guardName;       // single instance of RestartKova
    std::chrono::milliseconds waitLimit{std::chrono::seconds(60)};
    std::chrono::milliseconds pollInterval{10};

    enum class Outcome {
        MainProgramActive,  // status 1 or 2: nothing to do
        AnotherHelperWaits, // a second RestartKova: the first one does the work
        Started,            // the main program was started again
        StartFailed,        // it could not be started
        GaveUp,             // it still ran past the limit
    };

    Outcome run() const;
};
