#pragma once

#include <QString>

#include <functional>

// Which local-user right each protected command of the main window needs, and the gate
// the main window asks before carrying one out: it asks the device library whether the
// logged-in user holds the right and, when not, shows the right's refusal message, so
// that a refused command makes no library call of its own.
//
// Typical use in a slot:
//     if (!m_rightsGate.permit(ProtectedCommand::Capture))
//         return;
//     ... the command's library calls ...

enum class ProtectedCommand {
    OpenDeviceManager,   // action bar "DeviceManage"
    Capture,             // action bar "Capture"
    OpenPlayback,        // action bar "Playback"
    RecordAll,           // action bar "RecordAll", automatic record-all at start-up
    AutoBuildNet,        // action bar "AutoBuildNet", the first-run count-down
    WindowRecord,        // a live window's record button
    WindowSound,         // a live window's audio button
    ChangeStream,        // a live window's stream choice
    StreamSettings,      // a live window's stream-settings button
    PtzControl,          // a live window's PTZ button
    ColorSettings,       // a live window's colour button
    RoundRobin,          // layout menu "Turns the display by one / four"
    RemoteConfiguration, // window menu "Remote configuration"
    ModifyDeviceIp,      // window menu "Modify deviceip"
};

class RightsGate
{
public:
    // Answers whether the logged-in user holds a right (0..13).
    using RightQuery = std::function<bool(int right)>;
    // Shows a refusal text to the operator.
    using RefusalNotice = std::function<void(const QString& text)>;

    // Asks the device library (Telvo_Client_GetUserRightByType) and shows refusals as
    // the program's fading message.
    RightsGate();
    RightsGate(RightQuery query, RefusalNotice notice);

    // Whether the user logged in to the library holds a right (0..13): the low byte of
    // Telvo_Client_GetUserRightByType's answer.
    static bool loggedInUserHolds(int right);
    // The right a command needs (Telvo_UserRight numbering).
    static int rightFor(ProtectedCommand command);
    // The right's name as the refusal shows it ("MonitorProj" ... "RoundRobin"),
    // translated in the client's context; empty for an unknown right.
    static QString rightName(int right);
    // "No Power -- <name>", e.g. "No Power -- Playback" for right 1.
    static QString refusalText(int right);

    // Whether the user holds the command's right; shows nothing.
    bool holds(ProtectedCommand command) const;
    // Asks; when refused, shows the refusal text and returns false.
    bool permit(ProtectedCommand command) const;

private:
    RightQuery m_query;
    RefusalNotice m_notice;
};
