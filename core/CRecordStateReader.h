#pragma once

#include "core/ReaderThread.h"

#include <QVector>

#include <atomic>
#include <functional>

// Polls the device library's recording state of the shown channels once a second:
// channels 0 .. window count - 1, or 36..39 while round robin runs, and passes on
// each channel's first answer and every change (changeRecordState). The record
// buttons follow the library's record events as well; the poll also covers what
// happened before the main window listened (recording resumed at start-up) and any
// event that got lost.
//
// The main window tells the reader the window count and whether round robin runs
// (setWindowCount, setRoundRobinRunning) whenever they change; the reader keeps its own
// copies, so it never reads the GUI thread's values while they change.
class CRecordStateReader : public ReaderThread
{
    Q_OBJECT
public:
    // Answers whether a channel records (Telvo_Client_isRecording).
    using RecordingQuery = std::function<int(int channel)>;

    explicit CRecordStateReader(QObject* parent = nullptr);
    // Tests give their own query and poll interval (milliseconds).
    CRecordStateReader(RecordingQuery query, int intervalMs, QObject* parent = nullptr);
    ~CRecordStateReader() override;

    void setWindowCount(int count) { m_windowCount = count; }
    void setRoundRobinRunning(bool running) { m_roundRobin = running; }

signals:
    void changeRecordState(int channel, bool recording);

protected:
    void run() override;

private:
    RecordingQuery m_query;
    int m_intervalMs = 1000;
    std::atomic<int> m_windowCount{4};
    std::atomic<bool> m_roundRobin{false};
    // The reader thread's own: the last answer passed on per channel, -1 none yet.
    QVector<int> m_passedOn;
};

// The channels one poll asks about.
QVector<int> recordPollChannels(bool roundRobinRunning, int windowCount);
