// Counters of what the library refused from devices and the LAN, for its
// tests and benchmarks (read through TelvoDebug.h).
#pragma once

#include <atomic>
#include <cstdint>

namespace telvo {

struct GuardStats
{
    // Media frames of a stream id their connection had not opened.
    std::atomic<uint64_t> foreignMediaFrames{0};
    // Search answers outside a search of ours, or of another search.
    std::atomic<uint64_t> searchAnswersIgnored{0};
    // Search answers with a record that cannot be a device.
    std::atomic<uint64_t> searchAnswersInvalid{0};
    // New devices of a search beyond the search table's bound.
    std::atomic<uint64_t> searchAnswersOverLimit{0};
    // Configuration records of the wrong size, refused.
    std::atomic<uint64_t> wrongSizeRecords{0};
    // Records of a record search whose times cannot be a recording, dropped.
    std::atomic<uint64_t> implausibleRecords{0};
    // Media times of a playback outside its asked range, not reported as positions.
    std::atomic<uint64_t> positionsOutOfRange{0};
    // Records of a record search whose size their length cannot hold, kept as unknown.
    std::atomic<uint64_t> implausibleRecordSizes{0};
    // Record searches ended before their range was through: the device's answers did not
    // end (DeviceConnection::kMaxRecordsPerSearch).
    std::atomic<uint64_t> recordSearchesCut{0};
    // Device log entries whose time lies outside 1970-2106, reported without a time.
    std::atomic<uint64_t> implausibleLogTimes{0};

    void reset()
    {
        foreignMediaFrames = 0;
        searchAnswersIgnored = 0;
        searchAnswersInvalid = 0;
        searchAnswersOverLimit = 0;
        wrongSizeRecords = 0;
        implausibleRecords = 0;
        positionsOutOfRange = 0;
        implausibleRecordSizes = 0;
        recordSearchesCut = 0;
        implausibleLogTimes = 0;
    }
};

} // namespace telvo
