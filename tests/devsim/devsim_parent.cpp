// Stands in for a test, benchmark or harness that starts an emulator: starts
// one through DevsimProcess, prints "emulator <pid>" and waits to be killed.
#include "DevsimProcess.h"

#include <QCoreApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DevsimProcess sim;
    if (!sim.start()) {
        std::fprintf(stderr, "cannot start kova-devsim: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    std::printf("emulator %lld\n", static_cast<long long>(sim.processId()));
    std::fflush(stdout);
    for (;;)
        ::pause();
}
