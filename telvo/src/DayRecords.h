// The recordings of one day as the program asks for them: files recorded on this PC
// (source 0) and recordings kept by the devices (source 1, from the record index),
// each under the play window of its channel. Answered from the local stores only.
#pragma once

#include "telvo/TelvoClient.h"

#include <cstdint>
#include <vector>

namespace telvo {

class Library;

// Local midnight to the next local midnight of the date year x 10000 + month x 100 +
// day; false for a date that does not exist.
bool dayRange(int date, int64_t* from, int64_t* to);

// The records overlapping the day, sorted by begin; a device's records count while
// the device is in the list, under its window (its channel 0 is the window's).
std::vector<Telvo_RecordInfo> recordsOfDay(Library& library, int64_t from, int64_t to);
// recordsOfDay(...).size(), counted without reading the records.
int countOfDay(Library& library, int64_t from, int64_t to);

} // namespace telvo
