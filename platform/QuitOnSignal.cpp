/*
 * Passes termination requests on to a callback or, without one, to the application's quit, and
 * answers from TerminationRequests whether a signal came.
 */
#include "platform/QuitOnSignal.h"

#include "platform/TerminationRequests.h"

#include <QCoreApplication>

namespace kova::platform {

QuitOnSignal::QuitOnSignal(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), m_requests(new TerminationRequests(this))
{
    // With this as context, the connection ends when this object is destroyed.
    connect(m_requests, &TerminationRequests::requested, this, [onSignal = std::move(onSignal)] {
        if (onSignal)
            onSignal();
        else
            QCoreApplication::quit();
    });
}

bool QuitOnSignal::signalled()
{
    return lastSignal() != 0;
}

int QuitOnSignal::lastSignal()
{
    return TerminationRequests::lastSignal();
}

} // namespace kova::platform
