// The disk page (type 32): the device's disks and partitions in a table, and
// one storage command at a time on the chosen partition (set its kind, format,
// recover, split its disk), each confirmed, sent by saving the whole record,
// and its result shown; a split reboots the device when the device asks.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <array>

class QModelIndex;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CDiskConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CDiskConfig(QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    // Wide enough for every column of the disk table beside the button column.
    QSize minimumSizeHint() const override;
    QStandardItemModel* model() const { return m_model; }
    // In the order: R/W, Snapshot, Read Only, Redundant, Format, Recover, Partition.
    QToolButton* button(int i) const { return m_buttons.at(size_t(i)); }
    // The hidden Cancel: emits returnToMainPanel().
    QToolButton* cancelButton() const { return m_cancel; }

signals:
    void getConfigByRefush(kova::wire::ConfigType type, char* buffer, int size);
    void returnToMainPanel();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onClickedTableViewDisk(const QModelIndex& index);
    void onClickedBtnReadWriteDisk();
    void onClickedBtnSnapshotDisk();
    void onClickedBtnReadOnlyDisk();
    void onClickedBtnRedundantDisk();
    void onClickedBtnFormatDisk();
    void onClickedBtnRecoverDisk();
    void onClickedBtnPartitionDisk();
    void onUpdateSaveOpertionStorageInfoResult(long device, int channel,
                                               kova::wire::ConfigType type, int result);

private:
    bool hasSelection() const;
    void clearSelection();
    // Asks with the text; true only for an explicit "Yes".
    bool confirm(const QString& text) const;
    void sendCommand(int action, int kind, const QString& question);
    void sendSplit(int slot, int recordMb, int pictureMb);
    kova::wire::RecordView record() const;

    void* m_record = nullptr;
    QTableView* m_table;
    int m_tableWidth = 0; // what the table needs across to show every column
    QStandardItemModel* m_model;
    std::array<QToolButton*, 7> m_buttons{};
    QToolButton* m_cancel = nullptr;
    int m_diskNumber = -1;
    int m_partition = -1;
    int m_slot = -1;
    // The action of the last command sent: what a -100 result reports.
    int m_sentAction = -1;
};
