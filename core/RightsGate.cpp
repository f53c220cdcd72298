/*
 * Ties each protected command to one library right and decides whether it may run. permit() asks
 * holds(), which turns the command into a right with rightFor() and passes that to the query; the
 * notice is reached only on a refusal. Both callables are supplied at construction, so the
 * decision itself does not depend on the device library or on the screen.
 */
#include "core/RightsGate.h"

#include "core/ClientTexts.h"
#include "core/OperatorNotice.h"
#include "telvo/TelvoClient.h"

#include <QCoreApplication>

RightsGate::RightsGate()
    : RightsGate([](int right) { return loggedInUserHolds(right); },
                 [](const QString& text) { OperatorNotice::show(text); })
{
}

RightsGate::RightsGate(RightQuery query, RefusalNotice notice)
    : m_query(std::move(query)), m_notice(std::move(notice))
{
}

int RightsGate::rightFor(ProtectedCommand command)
{
    switch (command) {
    case ProtectedCommand::OpenDeviceManager:
        return TELVO_RIGHT_DEVICE_MANAGER;
    case ProtectedCommand::Capture:
        return TELVO_RIGHT_CATCH_PICTURE;
    case ProtectedCommand::OpenPlayback:
        return TELVO_RIGHT_PLAYBACK;
    case ProtectedCommand::RecordAll:
    case ProtectedCommand::WindowRecord:
        return TELVO_RIGHT_RECORD;
    case ProtectedCommand::AutoBuildNet:
        return TELVO_RIGHT_AUTO_BUILD_NET;
    case ProtectedCommand::WindowSound:
        return TELVO_RIGHT_AUDIO;
    case ProtectedCommand::ChangeStream:
        return TELVO_RIGHT_MONITOR;
    case ProtectedCommand::StreamSettings:
        return TELVO_RIGHT_STREAM_SETTING;
    case ProtectedCommand::PtzControl:
        return TELVO_RIGHT_PTZ;
    case ProtectedCommand::ColorSettings:
        return TELVO_RIGHT_COLOR;
    case ProtectedCommand::RoundRobin:
        return TELVO_RIGHT_ROUND_ROBIN;
    case ProtectedCommand::RemoteConfiguration:
        return TELVO_RIGHT_DEVICE_CONFIG;
    case ProtectedCommand::ModifyDeviceIp:
        return TELVO_RIGHT_MODIFY_IP;
    }
    // Reached only by a value outside the enumeration; holds() treats -1 as a refusal.
    return -1;
}

QString RightsGate::rightName(int right)
{
    return rightNameText(right);
}

QString RightsGate::refusalText(int right)
{
    return QCoreApplication::translate("CClient", "No Power") + QStringLiteral(" -- ") +
           rightName(right);
}

bool RightsGate::holds(ProtectedCommand command) const
{
    const int right = rightFor(command);
    // Without a right number or a query the answer is no, and the query is never called with -1.
    return right >= 0 && m_query && m_query(right);
}

bool RightsGate::permit(ProtectedCommand command) const
{
    if (holds(command))
        return true;
    // The notice is optional: without one the command is still refused, just silently.
    if (m_notice)
        m_notice(refusalText(rightFor(command)));
    return false;
}

bool RightsGate::loggedInUserHolds(int right)
{
    // The mask drops the higher bits: 0x0100 counts as not held, 0x0101 as held.
    return (Telvo_Client_GetUserRightByType(right) & 0xFF) != 0;
}
