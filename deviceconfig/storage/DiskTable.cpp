/*
 * Turns a disk record into what the disk page shows, and the page's choices back into bytes of
 * that record. The two count functions clamp what the record reports, and the loops over disks and
 * partitions run on those clamped counts, so the offsets stay inside the arrays. The functions
 * keep no state of their own: the record passed in holds everything, and writeCommand alone
 * changes it, within the operation block. The sizes of the partition dialog come from
 * currentSplit, and couple keeps them adding up to the same total.
 */
#include "DiskTable.h"

#include "core/TimeTexts.h"
#include "telvo/wire/RecordLayouts.h"

#include <QDateTime>

namespace disktable {

using namespace kova::layout;

int diskCount(const RecordView& record)
{
    // A negative count becomes 0 and one above Disk::maxDisks becomes maxDisks, so a loop up to
    // this value never indexes past the disk array.
    return int(qBound<int64_t>(0, record.integer(Disk::diskCount), Disk::maxDisks));
}

int partitionCount(const RecordView& record, int slot)
{
    return int(qBound<int64_t>(0, record.integer(DiskEntry::at(slot) + DiskEntry::partitionCount),
                               Disk::maxPartitions));
}

QString sizeText(qint64 mb)
{
    if (mb < 1024)
        return QStringLiteral("%1MB").arg(mb);
    // 1024 is the first value shown in GB, as "1.00GB"; 1023 is still "1023MB".
    return QString::asprintf("%0.2fGB", double(mb) / 1024.0);
}

const char* kindText(int kind)
{
    switch (kind) {
    case Partition::ReadWrite:
        return "Read/Wirte";
    case Partition::ReadOnly:
        return "Read Only";
    case Partition::Redundant:
        return "Redundant";
    case Partition::Snapshot:
        return "Snapshot";
    default:
        // A kind above Snapshot gives an empty text, while other unnamed values, negative ones
        // included, give "Unknow". This matches rows(), which skips the first group and lists the
        // second.
        return kind > Partition::Snapshot ? "" : "Unknow";
    }
}

QString storageTimeText(const RecordView& record, int32_t base)
{
    const auto at = [&](kova::wire::Field f) { return int(record.integer(base + f)); };
    const int y = at(StorageTime::year), mo = at(StorageTime::month), d = at(StorageTime::day);
    const int h = at(StorageTime::hour), mi = at(StorageTime::minute), s = at(StorageTime::second);
    const QDateTime t(QDate(y, mo, d), QTime(h, mi, s));
    // An unset time cannot form a valid date, so six zeros take the fallback below and show as
    // "0000-00-00 00:00:00" instead of an empty cell.
    if (t.isValid())
        return timeText(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
}

QVector<Row> rows(const RecordView& record)
{
    QVector<Row> out;
    Row all;
    all.cells[0] = QStringLiteral("All");
    all.cells[1] = QStringLiteral("--");
    out.append(all);
    // Summed over the listed partitions only, in 64 bits, and written into the "All" row once the
    // loops are done. With no disks that row still exists and shows "0MB" twice.
    qint64 total = 0, free = 0;
    for (int slot = 0; slot < diskCount(record); ++slot) {
        const int number = int(record.integer(DiskEntry::at(slot) + DiskEntry::number));
        for (int i = 0; i < partitionCount(record, slot); ++i) {
            const int32_t base = Partition::at(slot, i);
            const int kind = int(record.integer(base + Partition::kind));
            if (kind > Partition::Snapshot)
                continue;
            const qint64 t = record.integer(base + Partition::totalMb);
            const qint64 f = record.integer(base + Partition::freeMb);
            Row r;
            // Slot and index are positions in the record, not table rows: after a skipped
            // partition the two differ, and reading the partition again needs the record position.
            r.slot = slot;
            r.index = i;
            // Disk number and partition index count from 0 in the record and from 1 on screen:
            // number 0 with i = 1 shows "1-2". The number is widened before the addition so that
            // the largest int cannot overflow.
            r.cells = {QStringLiteral("%1-%2").arg(qint64(number) + 1).arg(i + 1),
                       QString::fromLatin1(kindText(kind)),
                       record.integer(base + Partition::status) == 0 ? QStringLiteral("Normal")
                                                                     : QStringLiteral("Error"),
                       sizeText(t),
                       sizeText(f),
                       storageTimeText(record, base + Partition::recordStart),
                       storageTimeText(record, base + Partition::recordEnd)};
            out.append(r);
            total += t;
            free += f;
        }
    }
    out[0].cells[3] = sizeText(total);
    out[0].cells[4] = sizeText(free);
    return out;
}

void writeCommand(RecordView& record, int action, int slot, int index, int kind, int recordMb,
                  int pictureMb)
{
    // The block is cleared before the fields are set, so bytes that no field below covers cannot
    // carry over from an earlier command. Nothing is sent here; the caller's record only holds the
    // command afterwards.
    const uint8_t zero[StorageOperation::size] = {};
    record.setBytes(kova::wire::bytes(Disk::operation, StorageOperation::size), zero, sizeof zero);
    record.setInteger(Disk::operation + StorageOperation::action, action);
    record.setInteger(Disk::operation + StorageOperation::diskSlot, slot);
    record.setInteger(Disk::operation + StorageOperation::partitionIndex, index);
    record.setInteger(Disk::operation + StorageOperation::newKind, kind);
    record.setInteger(Disk::operation + StorageOperation::recordMb, recordMb);
    record.setInteger(Disk::operation + StorageOperation::pictureMb, pictureMb);
}

Split currentSplit(const RecordView& record, int slot)
{
    Split s;
    for (int i = 0; i < partitionCount(record, slot); ++i) {
        const int32_t base = Partition::at(slot, i);
        const int size = int(record.integer(base + Partition::totalMb));
        // Partitions of 1000 and 500 MB plus a snapshot partition of 200 MB give recordMb 1500,
        // pictureMb 200 and a total of 1700. A disk without partitions gives zeros.
        if (record.integer(base + Partition::kind) == Partition::Snapshot)
            s.pictureMb = size;
        else
            s.recordMb += size;
    }
    return s;
}

bool hasReadOnlyPartition(const RecordView& record, int slot)
{
    for (int i = 0; i < partitionCount(record, slot); ++i)
        if (record.integer(Partition::at(slot, i) + Partition::kind) == Partition::ReadOnly)
            return true;
    return false;
}

Coupled couple(const QString& text, int totalMb)
{
    const int v = text.toInt(); // not a number: 0
    if (v < 0)
        return {0, totalMb, true};
    if (v > totalMb)
        return {totalMb, 0, true};
    // With a total of 1000, "300" gives 300 and 700 and leaves the typed edit alone. "1200" gives
    // 1000 and 0 and "-5" gives 0 and 1000, both with rewriteBoth set, because the typed text no
    // longer matches the size in use.
    return {v, totalMb - v, false};
}

} // namespace disktable
