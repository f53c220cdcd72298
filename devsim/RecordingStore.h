// The recordings an emulated device keeps: per channel, segments of recorded
// time with a type and a size, sorted by begin. They can be made up as days of
// history (gaps, segments across midnight, Regular, IOAlarm and MotionAlarm)
// and seeded by tests; they are kept in the device's state folder.
#pragma once

#include "telvo/wire/RecordMessages.h"

#include <QJsonArray>
#include <QString>

#include <vector>

namespace devsim {

class RecordingStore
{
public:
    // At most this many records in one search answer (the frame's bound).
    static constexpr size_t kMaxAnswerRecords = kova::wire::kMaxRecordsPerAnswer;
    // The size of a recording that was given none: the device lists it as what
    // its channel's main stream sends over the recording's length.
    static constexpr int32_t kStreamSize = -1;

    RecordingStore(int deviceIndex, int channels, const QString& stateFolder);

    // Loads the kept recordings; when none are kept and days > 0, makes up `days` days
    // of history that end at `now` (seconds since 1970) and keeps them.
    void load(int days, qint64 now);

    // Records on from `now`: every channel has an open segment that is closed and kept
    // every kSegmentSeconds; searches include the open segments up to the moment asked.
    static constexpr int kSegmentSeconds = 600;
    void startRecording(qint64 now);
    // An alarm (0 begins) of the device's alarm kinds 1 (sensor) or 2 (motion) marks the
    // channel's open segment as an IOAlarm or MotionAlarm recording.
    void markAlarm(int channel, int alarmKind, qint64 now);

    // Adds one recording (kept sorted) and saves; false for an unknown channel or an
    // end before the begin.
    bool add(const kova::wire::WireRecord& record);

    // The recordings of a channel (-1: all) that end after `from` and begin before
    // `to`, sorted by begin, at most kMaxAnswerRecords (sizes as kept: kStreamSize
    // where none was given).
    std::vector<kova::wire::WireRecord> search(int channel, qint64 from, qint64 to, qint64 now);
    static QJsonArray toJson(const std::vector<kova::wire::WireRecord>& records);
    size_t size() const { return m_records.size(); }

private:
    void makeHistory(int days, qint64 now);
    // Closes the open segments that are complete by `now`.
    void advance(qint64 now);
    void save() const;

    int m_deviceIndex;
    int m_channels;
    QString m_file; // empty: nothing is kept
    std::vector<kova::wire::WireRecord> m_records;
    std::vector<kova::wire::WireRecord> m_open; // per channel while recording
};

} // namespace devsim
