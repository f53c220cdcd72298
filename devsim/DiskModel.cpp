/*
 * Models the disks of one device as a list of disks with partitions, mirrored in a JSON file.
 * record() lays the list out as the binary disk record. apply() takes such a record back but reads
 * only its operation fields and carries out that one operation. A split is merely noted as two
 * pending sizes, which reboot() turns into partitions; the other operations take effect at once.
 * Changes are saved as they are made, so a pending split outlives a restart of the emulator.
 */
#include "DiskModel.h"

#include "telvo/wire/RecordLayouts.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace devsim {

using namespace kova::layout;
using kova::wire::Field;
using kova::wire::RecordView;

namespace {

// What apply() returns for an operation it does not carry out; 1 means done and kAfterReboot means
// noted for the next reboot.
constexpr int kRefused = -1;

void putTime(RecordView& v, int32_t base, qint64 secs)
{
    if (secs <= 0)
        return; // all zeros: no recording
    // The conversion gives local time, so the record shows the wall clock of the machine the
    // emulator runs on.
    const QDateTime t = QDateTime::fromSecsSinceEpoch(secs);
    v.setInteger(base + StorageTime::year, t.date().year());
    v.setInteger(base + StorageTime::month, t.date().month());
    v.setInteger(base + StorageTime::day, t.date().day());
    v.setInteger(base + StorageTime::hour, t.time().hour());
    v.setInteger(base + StorageTime::minute, t.time().minute());
    v.setInteger(base + StorageTime::second, t.time().second());
}

bool settableKind(int kind)
{
    return kind == Partition::ReadWrite || kind == Partition::ReadOnly ||
           kind == Partition::Redundant || kind == Partition::Snapshot;
}

} // namespace

DiskModel::DiskModel(int deviceIndex, const QString& stateFolder)
{
    if (!stateFolder.isEmpty())
        m_path = stateFolder + QStringLiteral("/disks-%1.json").arg(deviceIndex);
    load();
    // Nothing was loaded, be it for want of a file or of a disk in it: the device starts with one
    // default disk.
    if (m_disks.isEmpty())
        reset({kDefaultDiskMb});
}

bool DiskModel::reset(const QVector<int>& sizes)
{
    if (sizes.size() > Disk::maxDisks)
        return false;
    // Every size is checked before the list is cleared, so a refused call leaves the present disks
    // as they were.
    for (int mb : sizes)
        if (mb < 1)
            return false;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    m_disks.clear();
    for (int mb : sizes) {
        DiskState d;
        PartitionState p;
        p.totalMb = mb;
        // A new disk looks used: 1000 MB has 500 free, with recordings from seven days ago up to
        // the last minute.
        p.freeMb = mb / 2;
        p.recordStart = now - 7 * 86400;
        p.recordEnd = now - 60;
        d.partitions.append(p);
        m_disks.append(d);
    }
    save();
    return true;
}

QByteArray DiskModel::record() const
{
    QByteArray r(Disk::size, '\0');
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(Disk::snapshotFlag, 1);
    v.setInteger(Disk::operationsFlag, 1);
    // The slots fit the record because reset() and load() both stop at Disk::maxDisks. load() also
    // limits the partitions of a disk, and the other methods make one or two.
    v.setInteger(Disk::diskCount, m_disks.size());
    for (int slot = 0; slot < m_disks.size(); ++slot) {
        const DiskState& d = m_disks.at(slot);
        v.setInteger(DiskEntry::at(slot) + DiskEntry::number, slot);
        v.setInteger(DiskEntry::at(slot) + DiskEntry::partitionCount, d.partitions.size());
        for (int i = 0; i < d.partitions.size(); ++i) {
            const PartitionState& p = d.partitions.at(i);
            const int32_t base = Partition::at(slot, i);
            v.setInteger(base + Partition::kind, p.kind);
            v.setInteger(base + Partition::totalMb, p.totalMb);
            v.setInteger(base + Partition::freeMb, p.freeMb);
            v.setInteger(base + Partition::status, p.status);
            putTime(v, base + Partition::recordStart, p.recordStart);
            putTime(v, base + Partition::recordEnd, p.recordEnd);
        }
    }
    return r;
}

int DiskModel::apply(const QByteArray& saved, QString* what, int* logSubtype)
{
    if (saved.size() != Disk::size)
        return kRefused;
    // The view takes a writable pointer, and data() on this copy detaches it, so the caller's
    // bytes are not shared with it.
    QByteArray copy = saved;
    const RecordView v(copy.data(), size_t(copy.size()));
    const auto op = [&](Field f) { return int(v.integer(Disk::operation + f)); };
    const int action = op(StorageOperation::action);
    const int slot = op(StorageOperation::diskSlot);
    const int index = op(StorageOperation::partitionIndex);
    if (slot < 0 || slot >= m_disks.size())
        return kRefused;
    DiskState& disk = m_disks[slot];
    // Filled in before the operation is judged, so a refusal further down can leave it set as
    // well. The numbers count from 1: slot 0, partition 0 reads Disk1-1.
    if (what)
        *what = QStringLiteral("Disk%1-%2").arg(slot + 1).arg(index + 1);
    if (logSubtype)
        *logSubtype = action == StorageOperation::Format ? 1 : 0;
    // A split concerns the whole disk, so it is handled before the partition index is checked, and
    // that index plays no part in it.
    if (action == StorageOperation::Split) {
        const int recordMb = op(StorageOperation::recordMb);
        const int pictureMb = op(StorageOperation::pictureMb);
        qint64 total = 0;
        for (const PartitionState& p : disk.partitions) {
            // One read-only partition blocks the split, which would replace all partitions of the
            // disk.
            if (p.kind == Partition::ReadOnly)
                return kRefused;
            total += p.totalMb;
        }
        // The two parts have to use up the disk exactly: of 1000 MB, 700 + 300 is taken and 700 +
        // 200 refused. The sum is made in 64 bits because two large ints could overflow.
        if (recordMb <= 0 || pictureMb <= 0 || qint64(recordMb) + pictureMb != total)
            return kRefused;
        // Until the reboot the partitions stay as they are and record() still shows them. A second
        // split before then replaces these sizes.
        disk.pendingRecordMb = recordMb;
        disk.pendingPictureMb = pictureMb;
        save();
        return kAfterReboot;
    }
    if (index < 0 || index >= disk.partitions.size())
        return kRefused;
    PartitionState& p = disk.partitions[index];
    switch (action) {
    case StorageOperation::SetKind: {
        const int kind = op(StorageOperation::newKind);
        if (!settableKind(kind))
            return kRefused;
        p.kind = kind;
        break;
    }
    case StorageOperation::Format:
        // Kind and status stay. Times of 0 make putTime() leave the fields blank, which reads as
        // no recording.
        p.freeMb = p.totalMb;
        p.recordStart = p.recordEnd = 0;
        break;
    case StorageOperation::Recover:
        p.status = 0;
        break;
    default:
        // An unknown action leaves before save(), with nothing changed.
        return kRefused;
    }
    save();
    return 1;
}

void DiskModel::reboot()
{
    bool changed = false;
    for (DiskState& d : m_disks) {
        // Zero means no split is waiting. The record size alone tells, since apply() accepts a
        // split only with both sizes above 0.
        if (d.pendingRecordMb <= 0)
            continue;
        PartitionState rw;
        rw.totalMb = rw.freeMb = d.pendingRecordMb;
        PartitionState snap;
        snap.kind = Partition::Snapshot;
        snap.totalMb = snap.freeMb = d.pendingPictureMb;
        // The old partitions go, with their recording times. A pending 700 and 300 become a
        // partition of the default kind with 700 MB and a snapshot one with 300 MB, both entirely
        // free.
        d.partitions = {rw, snap};
        d.pendingRecordMb = d.pendingPictureMb = 0;
        changed = true;
    }
    if (changed)
        save();
}

QJsonArray DiskModel::toJson() const
{
    // load() reads these same keys, and one it does not find counts as 0, so a key has to be
    // renamed in both places.
    QJsonArray disks;
    for (const DiskState& d : m_disks) {
        QJsonArray parts;
        for (const PartitionState& p : d.partitions)
            parts.append(QJsonObject{{"kind", p.kind},
                                     {"totalMb", p.totalMb},
                                     {"freeMb", p.freeMb},
                                     {"status", p.status},
                                     {"recordStart", double(p.recordStart)},
                                     {"recordEnd", double(p.recordEnd)}});
        disks.append(QJsonObject{{"partitions", parts},
                                 {"pendingRecordMb", d.pendingRecordMb},
                                 {"pendingPictureMb", d.pendingPictureMb}});
    }
    return disks;
}

void DiskModel::load()
{
    if (m_path.isEmpty())
        return;
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QJsonArray disks = QJsonDocument::fromJson(f.readAll()).array();
    for (const QJsonValue& dv : disks) {
        // Surplus disks, and below surplus partitions, are dropped because the binary record has
        // no room for them.
        if (m_disks.size() == Disk::maxDisks)
            break;
        const QJsonObject o = dv.toObject();
        DiskState d;
        for (const QJsonValue& pv : o.value("partitions").toArray()) {
            if (d.partitions.size() == Disk::maxPartitions)
                break;
            const QJsonObject po = pv.toObject();
            PartitionState p;
            p.kind = po.value("kind").toInt();
            p.totalMb = po.value("totalMb").toInt();
            p.freeMb = po.value("freeMb").toInt();
            p.status = po.value("status").toInt();
            p.recordStart = qint64(po.value("recordStart").toDouble());
            p.recordEnd = qint64(po.value("recordEnd").toDouble());
            d.partitions.append(p);
        }
        d.pendingRecordMb = o.value("pendingRecordMb").toInt();
        d.pendingPictureMb = o.value("pendingPictureMb").toInt();
        m_disks.append(d);
    }
}

void DiskModel::save() const
{
    if (m_path.isEmpty())
        return;
    // As the target is replaced only in commit(), a write cut short keeps the previous state
    // readable.
    QSaveFile f(m_path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
        f.commit();
    }
}

} // namespace devsim
