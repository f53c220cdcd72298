#include "platform/CpuTimes.h"

#include <QFile>
#include <QList>

namespace kova::platform {

namespace {
// Columns of the "cpu" line: user nice system idle iowait irq softirq steal guest guest_nice.
constexpr int kIdleColumn = 3;
constexpr int kIoWaitColumn = 4;
constexpr int kFirstGuestColumn = 8;
constexpr int kMinimumColumns = 4;
} // namespace

std::optional<CpuTimes> parseProcStat(const QByteArray& text)
{
    const int end = text.indexOf('\n');
    const QList<QByteArray> fields = text.left(end < 0 ? text.size() : end).simplified().split(' ');
    if (fields.isEmpty() || fields.first() != "cpu" || fields.size() - 1 < kMinimumColumns)
        return std::nullopt;
    CpuTimes times;
    for (int column = 0; column + 1 < fields.size(); ++column) {
        bool ok = false;
        const quint64 ticks = fields.at(column + 1).toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        if (column >= kFirstGuestColumn)
            continue;
        times.total += ticks;
        if (column == kIdleColumn || column == kIoWaitColumn)
            times.idle += ticks;
    }
    return times;
}

int cpuLoadPercent(const std::optional<CpuTimes>& first, const std::optional<CpuTimes>& second)
{
    if (!first || !second)
        return -1;
    if (second->total <= first->total || second->idle < first->idle)
        return -1;
    const double total = double(second->total - first->total);
    const double idle = double(second->idle - first->idle);
    if (idle > total)
        return -1;
    return int(100.0 - 100.0 * idle / total);
}

ProcStatCpuTimes::ProcStatCpuTimes(const QString& file) : m_file(file) {}

std::optional<CpuTimes> ProcStatCpuTimes::read()
{
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The first line is all that is needed; /proc files report no size, so read a line.
    return parseProcStat(file.readLine(4096));
}

} // namespace kova::platform
