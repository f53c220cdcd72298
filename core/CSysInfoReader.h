#pragma once

#include "core/ReaderThread.h"

#include <memory>

namespace kova::platform {
class CpuTimesSource;
}

// Measures the machine's processor load for the main window's CPU display: two samples
// of the processor times one second apart, the load between them, then half a second's
// rest, so a reading comes about every 1.5 seconds. -1 means the load is unknown (the
// times could not be read, or no time passed between the samples).
class CSysInfoReader : public ReaderThread
{
    Q_OBJECT
public:
    // Reads /proc/stat.
    explicit CSysInfoReader(QObject* parent = nullptr);
    // Reads the given source (tests); the intervals are in milliseconds.
    CSysInfoReader(std::unique_ptr<kova::platform::CpuTimesSource> source, int sampleGapMs,
                   int restMs, QObject* parent = nullptr);
    ~CSysInfoReader() override;

signals:
    void cpuPercent(int percent);

protected:
    void run() override;

private:
    std::unique_ptr<kova::platform::CpuTimesSource> m_source;
    int m_sampleGapMs = 1000;
    int m_restMs = 500;
};
