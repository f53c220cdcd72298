// The disks of an emulated device: up to 8 disks of up to 4 partitions, shown
// as configuration type 32; a saved record carries one storage command (set a
// partition's kind, format, recover, split a disk), which the model applies.
// A split waits for the device's next reboot. Kept in the device's state folder.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QVector>

namespace devsim {

class DiskModel
{
public:
    static constexpr int kDefaultDiskMb = 1000 * 1024;
    // The result of a split that takes effect at the next reboot.
    static constexpr int kAfterReboot = -100;

    // stateFolder empty: nothing is kept on disk.
    DiskModel(int deviceIndex, const QString& stateFolder);

    // New disks of these sizes (MB), each one read/write partition half full;
    // at most 8, sizes below 1 refused (false, nothing changed).
    bool reset(const QVector<int>& diskSizesMb);
    QByteArray record() const;
    // Applies the command of a saved record; the device's result code. `what`
    // receives a short text for the device log and `logSubtype` its storage
    // subtype (0 set, 1 cleared).
    int apply(const QByteArray& saved, QString* what, int* logSubtype);
    // Applies the pending splits.
    void reboot();
    QJsonArray toJson() const;

private:
    struct PartitionState
    {
        int kind = 0;
        int totalMb = 0;
        int freeMb = 0;
        int status = 0;
        qint64 recordStart = 0; // seconds since 1970; 0: no recording
        qint64 recordEnd = 0;
    };
    struct DiskState
    {
        QVector<PartitionState> partitions;
        int pendingRecordMb = 0; // a split waiting for the reboot, 0 none
        int pendingPictureMb = 0;
    };
    void load();
    void save() const;

    QString m_path;
    QVector<DiskState> m_disks;
};

} // namespace devsim
