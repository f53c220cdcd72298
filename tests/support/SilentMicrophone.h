#pragma once

#include <QString>
#include <QTemporaryDir>

// A microphone that hears silence, on machines without a sound card: the process's
// Qt audio plugins are cut down to the ALSA one, and ALSA's default device becomes
// its null device, which records zeros. Install it before the process first uses
// audio (before the device library starts); it holds for the rest of the process.
class SilentMicrophone
{
public:
    // False, with errorString(), when a part it needs is missing.
    bool install();
    QString errorString() const { return m_error; }

private:
    bool fail(const QString& error);

    QTemporaryDir m_dir;
    QString m_error;
};
