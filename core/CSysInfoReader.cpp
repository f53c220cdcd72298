/*
 * Turns pairs of processor-time samples into one load signal each, in a loop that ends as soon as
 * a pause returns false; ending in the gap emits nothing for the half-taken pair.
 */
#include "core/CSysInfoReader.h"

#include "platform/CpuTimes.h"

CSysInfoReader::CSysInfoReader(QObject* parent)
    : CSysInfoReader(std::make_unique<kova::platform::ProcStatCpuTimes>(), 1000, 500, parent)
{
}

CSysInfoReader::CSysInfoReader(std::unique_ptr<kova::platform::CpuTimesSource> source,
                               int sampleGapMs, int restMs, QObject* parent)
    : ReaderThread(parent), m_source(std::move(source)), m_sampleGapMs(sampleGapMs),
      m_restMs(restMs)
{
    setObjectName(QStringLiteral("CSysInfoReader"));
}

CSysInfoReader::~CSysInfoReader()
{
    // Must come before the members go, since run() reads through m_source.
    stopReading();
}

void CSysInfoReader::run()
{
    while (isReading()) {
        // Sampled afresh each round, so the rest is not part of the measured span.
        const auto first = m_source->read();
        if (!pause(m_sampleGapMs))
            break;
        const auto second = m_source->read();
        emit cpuPercent(kova::platform::cpuLoadPercent(first, second));
        if (!pause(m_restMs))
            break;
    }
}

#include "moc_CSysInfoReader.cpp"
