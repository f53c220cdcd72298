#pragma once

#include <telvo/TelvoClient.h>

#include <QStringList>
#include <QVector>

#include <memory>

class RightsGate;
namespace kova::platform {
class RecordDriveSource;
}

// The main window's "RecordAll" and "RecordNone" commands: the record drives they check
// (this machine's, unless another source was given), the fading message of their
// outcome, and the drives and plans the last command found and set.
class RecordCommands
{
public:
    // The gate asks for the record right before recording all.
    explicit RecordCommands(const RightsGate& gate);
    ~RecordCommands();

    void setDriveSource(std::unique_ptr<kova::platform::RecordDriveSource> source);
    // The source given, else this machine's drives (made on the first call).
    kova::platform::RecordDriveSource* driveSource();

    // Both return whether every library call succeeded.
    bool recordAll();
    bool recordNone();

    QStringList drives() const { return m_drives; }
    QVector<Telvo_RecordPlan> plans() const { return m_plans; }

private:
    const RightsGate& m_gate;
    std::unique_ptr<kova::platform::RecordDriveSource> m_driveSource;
    QStringList m_drives;
    QVector<Telvo_RecordPlan> m_plans;
};
