// The arithmetic of the disk page, apart from its widgets: the table rows of a
// disk record, the size and time texts, the storage command written into the
// record, and the coupling of the two sizes of the partition dialog.
#pragma once

#include "telvo/wire/RecordView.h"

#include <QString>
#include <QVector>

#include <array>

namespace disktable {

using kova::wire::RecordView;

// Counts as the device reports them, clamped to what the record holds.
int diskCount(const RecordView& record);
int partitionCount(const RecordView& record, int slot);

// "512MB" below 1024, else "1.50GB".
QString sizeText(qint64 mb);
// The untranslated kind text; empty for kinds above 4 (not listed).
const char* kindText(int kind);
// "yyyy-MM-dd hh:mm:ss" when valid, else the six integers digit by digit.
QString storageTimeText(const RecordView& record, int32_t base);

struct Row
{
    int slot = -1;                // disk slot (index in the disk array), -1 for the summary row
    int index = -1;               // partition index, -1 for the summary row
    std::array<QString, 7> cells; // kind and status untranslated (the page translates)
};

// The summary row "All" first, then one row per listed partition.
QVector<Row> rows(const RecordView& record);

// Zeroes the command block and writes one command (StorageOperation).
void writeCommand(RecordView& record, int action, int slot, int index, int kind, int recordMb,
                  int pictureMb);

// The partition dialog's starting sizes for a disk: record = sum of the
// non-snapshot partitions, picture = the last snapshot partition.
struct Split
{
    int recordMb = 0;
    int pictureMb = 0;
    int totalMb() const { return recordMb + pictureMb; }
};
Split currentSplit(const RecordView& record, int slot);
// True when the disk holds a read-only partition (it cannot be split).
bool hasReadOnlyPartition(const RecordView& record, int slot);

// One edit of the partition dialog changed to `text`: the new sizes, with this
// side first, and whether both edits are rewritten (else only the other one).
struct Coupled
{
    int thisMb = 0;
    int otherMb = 0;
    bool rewriteBoth = false;
};
Coupled couple(const QString& text, int totalMb);

} // namespace disktable
