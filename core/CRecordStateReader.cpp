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
    stopReading();
}

void CRecordStateReader::run()
{
    while (isReading()) {
        for (int channel : recordPollChannels(m_roundRobin, m_windowCount)) {
            if (!isReading())
                return;
            m_query(channel);
        }
        if (!pause(m_intervalMs))
            break;
    }
}
