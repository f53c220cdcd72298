// The local picture store: captured pictures the program recorded (capture
// dialog, alarm snapshots, playback pictures), by time, channel and kind.
// Deleting removes the record and the file, and only files the store holds.
#pragma once

#include "Sqlite.h"
#include "telvo/TelvoClient.h"

#include <mutex>
#include <string>
#include <vector>

namespace telvo {

// When the picture at `path` was taken: the time its file was written, so that a picture
// kept a while after its capture is still listed at its capture time (and day). `now`
// when the file cannot be read.
int64_t pictureTakenAt(const std::string& path, int64_t now);

class PictureStore
{
public:
    bool open(const std::string& path);
    // channel: 1.. (0 for none).
    int add(int channel, const std::string& deviceName, const std::string& path, int kind,
            int64_t time);
    // channel 0 every channel, else 1..; type 0 every kind, 1 live, 2 playback.
    int query(int channel, int64_t from, int64_t to, Telvo_PictureInfo* out, int capacity,
              int type);
    // Many pictures in one transaction (tests and benchmarks fill large stores).
    int addMany(const Telvo_PictureInfo* pictures, const int64_t* times, int count);
    // Returns how many of the distinct paths were in the store and are gone now, record
    // and file. A file that cannot be removed keeps its record (and does not count); a
    // file already missing from the disk lets its record go.
    int remove(const std::vector<std::string>& paths);

private:
    std::mutex m_mutex;
    SqliteDb m_db;
};

} // namespace telvo
