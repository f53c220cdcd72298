// Record files written on this PC: where a file ends by the times of its
// frames, what a file holds (its frame marks, FrameMarks.h, tell where each
// frame ends; RecordRescan.h finds the files again at start), and which of them
// give way when their disk is full.
//
// Files are named "<folder>/KovaRecord/<yyyymmdd>/W<nn>_<hhmmss>[_<n>].h264"
// (window nn from 1, begin in local time).
#pragma once

#include "FrameMarks.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace telvo {

class LocalStore;

// The folder a record path keeps its recordings in: "<recordPath>/KovaRecord".
std::string recordingsFolder(const std::string& recordPath);

// The times of the frames written to a record file so far.
struct RecordFileTimes
{
    int64_t lastArrivedMs = 0; // when its last frame arrived, by this PC's clock (ms since 1970)
    int64_t lastSentUs = 0;    // when the device sent it, by the device's clock; 0: not given
    // The least time from sending to arrival of its frames since the device's
    // clock last went back (the two clocks' difference is in it): a frame that
    // took that long came on time.
    int64_t fastestUs = 0;
};

// The file's times once a frame of these times is written to it.
RecordFileTimes withRecordFrame(const RecordFileTimes& file, int64_t arrivedMs, int64_t sentUs);

enum class RecordFileCut {
    None,        // the frame goes on in the file
    StreamBreak, // the device sent nothing for a second: the file ends with its last frame
    ClockBack,   // this PC's clock went back: the file ends before the next key frame
};

// What a frame of these times means for the file its stream is written to.
// A file's frames are its time at 25 a second from its begin: it ends where
// the device paused, and where this PC's clock went back, which would give it
// an end before its frames. A device's clock being set (its daily sync)
// changes nothing.
RecordFileCut recordFileCut(const RecordFileTimes& file, int64_t arrivedMs, int64_t sentUs);

// What a record file holds.
struct RecordFileShape
{
    int64_t fileBytes = 0;
    bool marked = false; // its frames carry marks
    // Whole frames: followed by their marks up to the end, a frame cut short or a
    // damaged mark (marked files); the access units of the whole file (unmarked).
    int64_t frames = 0;
    // The bytes the file keeps: shorter than the file only when its last frame was
    // cut short (FrameMarks.h).
    int64_t wholeBytes = 0;
    bool damaged = false;  // a damaged mark ends the frames followed
    int64_t damagedAt = 0; // ... at this byte
};

// Reads what the record file open as `fd` (fileBytes long) holds; false when it
// cannot be read.
bool readRecordFileShape(int fd, int64_t fileBytes, RecordFileShape* shape);
// The same of the file at `path`, opened as record files are (RecordFileOpen.h).
bool readRecordFileShape(const std::string& path, RecordFileShape* shape);

// The window (from 0) and begin (seconds since 1970) a record file's day
// folder and name give; false for any other name, or a day that is no date.
bool parseRecordFileName(const std::string& dayFolder, const std::string& name, int* window,
                         int64_t* begin);
// The local date a day folder names (year x 10000 + month x 100 + day); 0 when it
// names none, or one before 1970 or after 2106.
int dayFolderDate(const std::string& dayFolder);

// The end of a record of `frames` frames from `begin`: its frames are its time at
// 25 a second, the last one's time included (at least a second).
int64_t recordEndOfFrames(int64_t begin, int64_t frames);

// A record disk counts as full while it has no more than its reserve free, in
// whole megabytes (free space of one folder on it; -1 when it cannot be read).
int64_t freeBytesAt(const std::string& path);
bool recordDiskFull(int64_t freeBytes, int reserveMB);

// How many of the earliest recordings (the bytes each takes on the disk,
// earliest first) a disk with freeBytes free gives up so that it is no longer
// full: 0 when it is not full, -1 when all of them would not be enough.
int recordingsToOverwrite(int64_t freeBytes, int reserveMB,
                          const std::vector<int64_t>& sizesEarliestFirst);

// Makes room on a full record disk by deleting the earliest regular
// recordings entered in the store under "<recordFolder>/KovaRecord/" (only
// files the recorder names, on the folder's own file system, none of
// openPaths) and their entries. Nothing is deleted when that would not be
// enough. True when the disk is not full (any more).
bool overwriteEarliestRecordFiles(LocalStore& store, const std::string& recordFolder, int reserveMB,
                                  const std::set<std::string>& openPaths);

} // namespace telvo
