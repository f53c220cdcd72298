// The recordings of one day as the program asks for them: files recorded on this PC
// (source 0) and recordings kept by the devices (source 1, from the record index),
// each under the play window of its device now. Answered from the local stores only.
#pragma once

#include "LocalStore.h"
#include "telvo/TelvoClient.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace telvo {

class Library;

// Local midnight to the next local midnight of the date year x 10000 + month x 100 +
// day; false for a date that does not exist.
bool dayRange(int date, int64_t* from, int64_t* to);

// The window a file recorded on this PC is listed and played under: as a device's
// records, its device's window now (windowsByKey of the registry), -1 while that device
// is not in the list; a file entered without the key keeps the window it was recorded in.
int recordFileWindow(const LocalStore::RecordFile& file,
                     const std::map<std::string, int>& windowsByKey);

// The records overlapping the day, sorted by begin; a device's records and files count
// while the device is in the list, under its window (its channel 0 is the window's).
std::vector<Telvo_RecordInfo> recordsOfDay(Library& library, int64_t from, int64_t to);
// recordsOfDay(...).size(), counted without reading the records.
int countOfDay(Library& library, int64_t from, int64_t to);

} // namespace telvo
