/*
 * Runs the two record commands, keeping the plans of each result, showing its message and
 * returning its success flag.
 */
#include "mainframe/RecordCommands.h"

#include "core/RecordControl.h"
#include "core/RightsGate.h"
#include "platform/RecordDrives.h"
#include "widgets/FancyMessageBox.h"

RecordCommands::RecordCommands(const RightsGate& gate) : m_gate(gate) {}

// Defined here, where RecordDriveSource is a complete type, because unique_ptr must see the whole
// class to delete it.
RecordCommands::~RecordCommands() = default;

void RecordCommands::setDriveSource(std::unique_ptr<kova::platform::RecordDriveSource> source)
{
    m_driveSource = std::move(source);
}

kova::platform::RecordDriveSource* RecordCommands::driveSource()
{
    if (!m_driveSource)
        m_driveSource = std::make_unique<kova::platform::SystemRecordDrives>();
    return m_driveSource.get();
}

bool RecordCommands::recordAll()
{
    // A refusal returns before anything is stored, so drives() and plans() still describe the last
    // command that ran.
    if (!m_gate.permit(ProtectedCommand::RecordAll))
        return false;
    const RecordCommandResult result = runRecordAll(*driveSource());
    m_drives = result.writableDrives;
    m_plans = result.plans;
    FancyMessageBox::showText(result.message);
    return result.ok;
}

bool RecordCommands::recordNone()
{
    const RecordCommandResult result = runRecordNone();
    m_plans = result.plans;
    FancyMessageBox::showText(result.message);
    return result.ok;
}
