/*
 * Polls a recording query from a reader thread and signals only what changed. Each round takes its
 * channel list from recordPollChannels, reduces each answer to 0 or 1 and compares it with
 * m_passedOn. The atomics set by the setters are copied at the start of a round, and a changed
 * copy resets that memory.
 */
#include "core/CRecordStateReader.h"

#include "telvo/TelvoClient.h"

namespace {
constexpr int kFirstRoundRobinChannel = 36;
constexpr int kLastRoundRobinChannel = 39;
} // namespace

QVector<int> recordPollChannels(bool roundRobinRunning, int windowCount)
{
    QVector<int> channels;
    if (roundRobinRunning) {
        for (int c = kFirstRoundRobinChannel; c <= kLastRoundRobinChannel; ++c)
            channels.append(c);
    } else {
        for (int c = 0; c < windowCount; ++c)
            channels.append(c);
    }
    return channels;
}

CRecordStateReader::CRecordStateReader(QObject* parent)
    : CRecordStateReader([](int channel) { return Telvo_Client_isRecording(channel); }, 1000,
                         parent)
{
}

CRecordStateReader::CRecordStateReader(RecordingQuery query, int intervalMs, QObject* parent)
    : ReaderThread(parent), m_query(std::move(query)), m_intervalMs(intervalMs)
{
    setObjectName(QStringLiteral("CRecordStateReader"));
}

CRecordStateReader::~CRecordStateReader()
{
    // Called here and not left to the base class, because m_query and m_passedOn, which run()
    // uses, are destroyed before a base destructor starts.
    stopReading();
}

void CRecordStateReader::run()
{
    bool roundRobin = false;
    // Differs from a normal window count, so the first round fills m_passedOn before it is read.
    int windowCount = -1;
    while (isReading()) {
        // Windows shown anew show their state anew: their buttons may have missed
        // events while they were not placed.
        if (roundRobin != m_roundRobin || windowCount != m_windowCount) {
            roundRobin = m_roundRobin;
            windowCount = m_windowCount;
            m_passedOn.fill(-1, kLastRoundRobinChannel + 1);
        }
        for (int channel : recordPollChannels(roundRobin, windowCount)) {
            if (!isReading())
                return;
            // Negative answers count as not recording. The result never equals the -1 of "none
            // yet", so a first answer is passed on: answers 0, 0, 1 emit false, nothing, true.
            const int recording = m_query(channel) > 0 ? 1 : 0;
            if (channel < 0 || channel >= m_passedOn.size() || m_passedOn[channel] == recording)
                continue;
            m_passedOn[channel] = recording;
            emit changeRecordState(channel, recording != 0);
        }
        if (!pause(m_intervalMs))
            break;
    }
}

#include "moc_CRecordStateReader.cpp"
