#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kova::platform {

// The machine's processor time since boot, in clock ticks, summed over every
// processor: how much of it was idle and how much there was in all.
struct CpuTimes
{
    quint64 idle = 0;  // idle and waiting for input/output
    quint64 total = 0; // every kind of time, idle included
};

// The first line ("cpu ...") of the kernel's processor statistics. Guest time is
// already counted in user time and is not added twice. Nothing for a text that
// does not start with such a line of at least four numbers.
std::optional<CpuTimes> parseProcStat(const QByteArray& text);

// Load in percent between two samples: 100 - 100 x idle / total of the differences,
// truncated toward zero. -1 ("unknown") when either sample is missing, when no time
// passed between them (a zero difference) or when the counters went backwards.
int cpuLoadPercent(const std::optional<CpuTimes>& first, const std::optional<CpuTimes>& second);

// Where processor times come from; the reader thread takes one, tests give their own.
class CpuTimesSource
{
public:
    virtual ~CpuTimesSource() = default;
    // Nothing when the times cannot be read. Called from the reader's thread.
    virtual std::optional<CpuTimes> read() = 0;
};

// Reads /proc/stat (or another file of that format).
class ProcStatCpuTimes : public CpuTimesSource
{
public:
    explicit ProcStatCpuTimes(const QString& file = QStringLiteral("/proc/stat"));
    std::optional<CpuTimes> read() override;

private:
    QString m_file;
};

} // namespace kova::platform
