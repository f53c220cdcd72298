/*
 * Carries termination signals into the Qt event loop through a pipe: the handler writes the number
 * as one byte, and a socket notifier has it read and emitted. The pipe is process-wide because a
 * handler is given no object. Handlers are set after the pipe opens and reset before it closes.
 */
#include "platform/TerminationRequests.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kova::platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
// Lock-free, so the handler may write it.
std::atomic<int> g_lastSignal{0};

void onSignal(int signalNumber)
{
    // Only async-signal-safe calls here; errno is the interrupted code's.
    const int savedErrno = errno;
    g_lastSignal = signalNumber;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // The pipe does not block: when it is full the byte is lost, but g_lastSignal still has the
    // number.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent)
{
    // An open pipe means another object is in place; this one stays inactive, and its destructor
    // then leaves the pipe alone.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationRequests::onReadable);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
}

TerminationRequests::~TerminationRequests()
{
    if (!m_notifier)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        ::sigaction(s, &action, nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

int TerminationRequests::lastSignal()
{
    return g_lastSignal.load();
}

void TerminationRequests::onReadable()
{
    unsigned char buffer[16];
    ssize_t n;
    // Reads until the pipe is empty, as one wake-up may stand for several signals.
    while ((n = ::read(g_pipe[0], buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < n; ++i)
            emit requested(buffer[i]);
    }
}

} // namespace kova::platform

#include "moc_TerminationRequests.cpp"
