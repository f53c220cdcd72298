// The media encode page's arithmetic as plain functions over an encode record:
// what its selectors offer (extra compressions, profiles, frame rates), the
// bit-rate list it shows for a device answer, and the steps around the
// extra-stream budget rule after a main-resolution change. The record's
// layout, value tables and budget rule are the stream settings' own
// (localsettings/EncodeRecord.h).
#pragma once

#include "localsettings/EncodeRecord.h"

#include <QStringList>
#include <QVector>

namespace kova::encode {

// Compressions offered for a stream, ascending (main: the main table; extra:
// the extra table).
QVector<int> offeredCompressions(const EncodeRecordView& record, Stream stream);

// The profile selector of a channel. Items are the untranslated names.
struct ProfileChoice
{
    bool visible = false;
    bool byMask = false;
    QStringList items;
    QVector<int> codes; // the item's profile code; 0 for items of the mask
    int index = -1;     // the item to show
};
ProfileChoice profileChoice(const EncodeRecordView& record, int channel);

// A bit-rate answer as a list: up to six values, ending at the first below 1;
// the current item is the first value at least `wanted` (wanted -1: the
// seventh int), else the first item; -1 for an empty list.
struct BitRateItems
{
    QStringList texts;
    int current = -1;
};
BitRateItems bitRateItems(const int32_t* values, int wanted);

// The extra stream after a main-resolution change of `channel`: the budget rule
// on the record, then the page's steps (the offered extra resolutions, the
// frame-rate list, the words kept). A failed fit leaves the record as it was.
struct ExtraAdjustment
{
    bool failed = false;
    bool visible = true;      // the extra stream's video is on
    QVector<int> resolutions; // codes the extra selector offers, ascending
    int resolution = -1;      // the code selected and stored; -1 none
    int frameRates = 0;       // the frame-rate list is "1".."frameRates"
    int frameRate = 0;        // selected and stored
};
ExtraAdjustment adjustExtraStream(EncodeRecordView& record, int channel);

} // namespace kova::encode
