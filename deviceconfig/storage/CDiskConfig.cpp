/*
 * Runs the disk page: it fills a table from the fetched disk record and sends storage commands for
 * the highlighted row. onUpdateConfig rebuilds the rows and drops the selection, and a highlighted
 * row is turned into the disk, partition and slot numbers that the commands need. The kind, format
 * and recover buttons go through sendCommand, while Partition runs its own dialog and ends in
 * sendSplit. Both paths write the command into the shared record buffer, note the action in
 * m_sentAction and save the record. The result arrives later in
 * onUpdateSaveOpertionStorageInfoResult, which picks its message from the result code and, for
 * -100, from the noted action.
 */
#include "CDiskConfig.h"

#include "CDiskPartitionWidget.h"
#include "DiskTable.h"
#include "deviceconfig/ConfigLogging.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/TelvoClient.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/CMessageBox.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/HighlightedRow.h"
#include "widgets/TableColumns.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

using namespace kova::layout;

namespace {

constexpr kova::wire::ConfigType kType = kova::wire::ConfigType::Disk;
// Item data roles on the first cell of each row. The slot is read back from there when a row is
// chosen, because the visible text carries only the disk and partition numbers.
constexpr int kSlotRole = Qt::UserRole + 1;
constexpr int kPartitionRole = Qt::UserRole + 2;

// Texts the disk table shows, translated in this page's context.
const char* const kTableTexts[] = {
    QT_TRANSLATE_NOOP("CDiskConfig", "All"),       QT_TRANSLATE_NOOP("CDiskConfig", "Read/Wirte"),
    QT_TRANSLATE_NOOP("CDiskConfig", "Read Only"), QT_TRANSLATE_NOOP("CDiskConfig", "Redundant"),
    QT_TRANSLATE_NOOP("CDiskConfig", "Snapshot"),  QT_TRANSLATE_NOOP("CDiskConfig", "Unknow"),
    QT_TRANSLATE_NOOP("CDiskConfig", "Normal"),    QT_TRANSLATE_NOOP("CDiskConfig", "Error"),
};

// One table column: the untranslated header, which the constructor passes through tr(), and its
// usual width in pixels. The position in kColumns is the column index, and the constructor sets
// the widest texts by that index, so reordering the columns means reordering those lines and the
// cells too.
struct ColumnSpec
{
    const char* header;
    int width;
};
const ColumnSpec kColumns[] = {
    {QT_TRANSLATE_NOOP("CDiskConfig", "No."), 60},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Type"), 80},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Status"), 80},
    // The usual widths: the texts below widen them to what they need at the program's font.
    {QT_TRANSLATE_NOOP("CDiskConfig", "Total Size"), 90},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Free Size"), 90},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Record StartTime"), 150},
    {QT_TRANSLATE_NOOP("CDiskConfig", "Record EndTime"), 150},
};

// One operation button. The position in kButtons is the index into m_buttons, and the clicked
// connections and the snapshot button's visibility rely on that index. The constructor reads one
// entry for each of the seven m_buttons, so the two lengths must stay equal.
struct ButtonSpec
{
    const char* name;
    const char* text;
};
const ButtonSpec kButtons[] = {
    {"toolButtonRWDisk", QT_TRANSLATE_NOOP("CDiskConfig", "R/W Disk")},
    {"toolButtonSnapshotDisk", QT_TRANSLATE_NOOP("CDiskConfig", "Snapshot Disk")},
    {"toolButtonReadOnlyDisk", QT_TRANSLATE_NOOP("CDiskConfig", "Read Only Disk")},
    {"toolButtonRedundantDisk", QT_TRANSLATE_NOOP("CDiskConfig", "Redundant Disk")},
    {"toolButtonFormat", QT_TRANSLATE_NOOP("CDiskConfig", "Format")},
    {"toolButtonRecover", QT_TRANSLATE_NOOP("CDiskConfig", "Recover")},
    {"toolButtonPartition", QT_TRANSLATE_NOOP("CDiskConfig", "Partition")},
};

// The skin's names for the operation buttons and the page's Cancel.
const char* const kOperationSkinName = "EnableToolButton";
const char* const kCancelSkinName = "CommonToolButton";

} // namespace

QSize CDiskConfig::minimumSizeHint() const
{
    // The base hint counts the table at its minimum width of 400, so only the part beyond that is
    // added. If the columns need 720, the hint grows by 320; if they need 400 or less, it stays as
    // it is.
    QSize hint = CConfigPageBase::minimumSizeHint();
    hint.rwidth() += qMax(0, m_tableWidth - m_table->minimumWidth());
    return hint;
}

CDiskConfig::CDiskConfig(QWidget* parent)
    : CConfigPageBase(parent), m_table(new QTableView(this)), m_model(new QStandardItemModel(this))
{
    // The array is there for the translation tool, which collects the marked strings. Nothing
    // reads it at run time, so this keeps the compiler from warning about it.
    Q_UNUSED(kTableTexts)
    setConfigType(kType, &m_record, Disk::size);
    resize(785, 453);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    // The disk table at the left over nine rows, the buttons in a column at its right.
    m_table->setObjectName(QStringLiteral("tableViewDisk"));
    m_table->setMinimumSize(400, 300);
    m_table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_table->setContextMenuPolicy(Qt::NoContextMenu);
    // The model has to be set before highlightedrow::follow() is called below, because setModel()
    // gives the view a new selection model and a connection to the earlier one would miss the
    // changes.
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Whole rows, one at a time: a command has exactly one target.
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_model->setColumnCount(int(std::size(kColumns)));
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, tr(kColumns[c].header));
    // Wide enough for the headers and for the widest partition number, kind, state,
    // size and time at the program's font.
    QVector<tablecolumns::Column> columns;
    // Start from the usual width with no sample texts; the lines below add the samples that can
    // push a column wider.
    for (const ColumnSpec& column : kColumns)
        columns.append(tablecolumns::Column{column.width, QStringList()});
    columns[0].widest = QStringList{QStringLiteral("00-00")};
    // These words must match the kind texts that the rows carry, since tr() looks them up by the
    // same source string. A longer translation then widens the column.
    for (const char* kind : {"Read/Wirte", "Read Only", "Redundant", "Snapshot", "Unknow"})
        columns[1].widest.append(tr(kind));
    columns[2].widest = QStringList{tr("Normal"), tr("Error")};
    columns[3].widest =
        QStringList{tablecolumns::widestDigits(m_table, QStringLiteral("000000.00GB"))};
    columns[4].widest = columns[3].widest;
    columns[5].widest =
        QStringList{tablecolumns::widestDigits(m_table, QStringLiteral("0000-00-00 00:00:00"))};
    columns[6].widest = columns[5].widest;
    // Every column in sight, beside the vertical scroll bar once the list is long (the
    // page's least size asks for it).
    m_tableWidth = tablecolumns::fit(m_table, columns) + 2 * m_table->frameWidth() +
                   m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Width beyond what the columns need goes to the last one, so no empty strip is left at the
    // right of the table.
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 0, 0, 9, 1);
    // The buttons are 100 x 30, or as wide as the widest text needs.
    int buttonWidth = 100;
    // The first pass only measures: the common width is known once every translated text has been
    // seen. If the widest hint is 130, the second pass makes all seven buttons 130 wide.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(kButtons[i].name));
        b->setText(tr(kButtons[i].text));
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
        layout->addWidget(b, int(i), 1);
        m_buttons[i] = b;
    }
    for (QToolButton* b : m_buttons)
        b->setFixedSize(buttonWidth, 30);
    // Rows 0 to 6 hold the buttons, so the spacer takes row 7 and Cancel row 8. That matches the
    // nine rows the table spans.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);
    // Cancel leads back to the function panel; no page of this dialog shows it.
    m_cancel = new QToolButton(this);
    m_cancel->setObjectName(QStringLiteral("toolButtonCancel"));
    m_cancel->setText(tr("Cancel"));
    m_cancel->setFixedSize(buttonWidth, 35);
    layout->addWidget(m_cancel, 8, 1);
    m_cancel->hide();
    connect(m_cancel, &QToolButton::clicked, this, &CDiskConfig::returnToMainPanel);
    // Set up: the skin styles the buttons by these names.
    for (QToolButton* b : m_buttons)
        b->setObjectName(QLatin1String(kOperationSkinName));
    m_cancel->setObjectName(QLatin1String(kCancelSkinName));

    // A command goes to the highlighted partition.
    highlightedrow::follow(m_table->selectionModel(), this, [this](const QModelIndex& row) {
        if (row.isValid())
            onClickedTableViewDisk(row);
        else
            clearSelection();
    });
    connect(m_buttons[0], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnReadWriteDisk);
    connect(m_buttons[1], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnSnapshotDisk);
    connect(m_buttons[2], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnReadOnlyDisk);
    connect(m_buttons[3], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnRedundantDisk);
    connect(m_buttons[4], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnFormatDisk);
    connect(m_buttons[5], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnRecoverDisk);
    connect(m_buttons[6], &QToolButton::clicked, this, &CDiskConfig::onClickedBtnPartitionDisk);
}

// Returns a view on the page's buffer, not a copy: what is written through it is what
// onSaveConfig() sends, and a later refill shows through a view made earlier.
kova::wire::RecordView CDiskConfig::record() const
{
    return kova::wire::RecordView(buffer(), size_t(Disk::size));
}

void CDiskConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    const CurrentDevice& current = currentDevice();
    // Updates for another page, device or channel are dropped before anything is touched, so the
    // rows always belong to the current device.
    if (type != kType || device != current.deviceId || channel != current.channel)
        return;
    qCDebug(lcConfig) << "Update StorageInfo";
    // Removing the rows rather than clearing the model keeps the column headers and widths.
    m_model->removeRows(0, m_model->rowCount());
    const kova::wire::RecordView view = record();
    for (const disktable::Row& r : disktable::rows(view)) {
        QList<QStandardItem*> items;
        // Words go through tr() with the cell text as the source string; a text without a
        // translation comes back unchanged.
        for (size_t c = 0; c < r.cells.size(); ++c) {
            // Kind, status and "All" are words of this page; the rest are numbers.
            const bool word = c == 1 || c == 2 || (c == 0 && r.slot < 0);
            auto* item =
                new QStandardItem(word ? tr(r.cells[c].toLatin1().constData()) : r.cells[c]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setEditable(false);
            items << item;
        }
        items[0]->setData(r.slot, kSlotRole);
        items[0]->setData(r.index, kPartitionRole);
        m_model->appendRow(items);
    }
    // The old numbers may point at a different partition in the new record, so the user has to
    // choose again.
    clearSelection();
    // Visibility is set both ways on each update, so the button returns if a later record has the
    // flag set.
    m_buttons[1]->setVisible(view.integer(Disk::snapshotFlag) != 0);
    const bool operations = view.integer(Disk::operationsFlag) != 0;
    for (QToolButton* b : m_buttons)
        b->setEnabled(operations);
    CConfigPageBase::onUpdateConfig(type, device, channel);
}

// Turns a table row into the three selection numbers. The first cell reads "disk-partition",
// counted from 1, while the members count from 0: "1-2" gives m_diskNumber 0 and m_partition 1.
// The slot comes from the item data. A row that does not parse, such as "All", or one with a
// negative slot clears the selection, so no command can be sent for it.
void CDiskConfig::onClickedTableViewDisk(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // A click can land in any column, but the text and the slot are on the first cell.
    const QModelIndex first = m_model->index(index.row(), 0);
    const QStringList parts = first.data().toString().split(QLatin1Char('-'));
    bool okNumber = false, okPartition = false;
    const int number = parts.size() == 2 ? parts[0].toInt(&okNumber) : 0;
    const int partition = parts.size() == 2 ? parts[1].toInt(&okPartition) : 0;
    const int slot = first.data(kSlotRole).toInt();
    if (!okNumber || !okPartition || number < 1 || partition < 1 || slot < 0) {
        clearSelection();
        return;
    }
    m_diskNumber = number - 1;
    m_partition = partition - 1;
    m_slot = slot;
}

// The three numbers are set together and cleared together, with -1 meaning none.
bool CDiskConfig::hasSelection() const
{
    return m_diskNumber != -1 && m_partition != -1 && m_slot != -1;
}

void CDiskConfig::clearSelection()
{
    m_diskNumber = m_partition = m_slot = -1;
}

// "Yes" is the first button, index 0, so any other return value counts as a refusal.
bool CDiskConfig::confirm(const QString& text) const
{
    return CMessageBox::information(QApplication::activeWindow(), tr("Prompt"), text, tr("Yes"),
                                    tr("No"), QString(), 0, -1) == 0;
}

// The common path of the kind, format and recover buttons: it needs a selection, asks the
// question, writes the command into the record and saves. Without a selection it only shows a
// hint, and after a refusal the record is left unchanged.
void CDiskConfig::sendCommand(int action, int kind, const QString& question)
{
    if (!hasSelection()) {
        FancyMessageBox::showText(tr("Please select a storage!"));
        return;
    }
    // A refill while the question is up clears the selection: keep the asked-about one.
    const int slot = m_slot;
    const int partition = m_partition;
    if (!confirm(question))
        return;
    // The view is taken after the question, and the two zeros are the sizes that only a split
    // fills in.
    kova::wire::RecordView view = record();
    disktable::writeCommand(view, action, slot, partition, kind, 0, 0);
    // Noted before saving, so that the action is already known when the result comes in.
    m_sentAction = action;
    onSaveConfig();
}

void CDiskConfig::onClickedBtnReadWriteDisk()
{
    sendCommand(StorageOperation::SetKind, Partition::ReadWrite,
                tr("This Operation will Set the Storage Equipment As Work Disk ,can be read or "
                   "written"));
}

void CDiskConfig::onClickedBtnSnapshotDisk()
{
    sendCommand(StorageOperation::SetKind, Partition::Snapshot,
                tr("This Operation will Set the Storage Equipment As Snapshot Disk, and Store "
                   "Snapshot Only, Are You Sure to Execute?"));
}

void CDiskConfig::onClickedBtnReadOnlyDisk()
{
    sendCommand(StorageOperation::SetKind, Partition::ReadOnly,
                tr("This Operation will Set the Storage Equipment Read Only, All the Video Record "
                   "will not be Covered, Are You Sure to Execute?"));
}

void CDiskConfig::onClickedBtnRedundantDisk()
{
    sendCommand(StorageOperation::SetKind, Partition::Redundant,
                tr("This Operation will Set the Storage Equipment As Redundant Disk, and Store "
                   "Redundancy Only, Are You Sure to Execute?"));
}

void CDiskConfig::onClickedBtnFormatDisk()
{
    // Format and recover have no kind to set, so they pass 0.
    sendCommand(StorageOperation::Format, 0,
                tr("This Operation Will Clear All Video Record In the Storage Equipment, Click OK "
                   "to Continue, Click Cancel to Suspend"));
}

void CDiskConfig::onClickedBtnRecoverDisk()
{
    sendCommand(StorageOperation::Recover, 0, tr("Are You Sure to Execute?"));
}

// Splits the whole disk of the selected row: only the slot is used, not the partition. A disk with
// a read-only partition is refused before the dialog opens. The new sizes go out only after both
// the dialog and a separate question have been accepted.
void CDiskConfig::onClickedBtnPartitionDisk()
{
    if (!hasSelection()) {
        FancyMessageBox::showText(tr("Please select a storage!"));
        return;
    }
    // The dialog and the question leave time for a refill that clears the selection.
    const int slot = m_slot;
    const kova::wire::RecordView view = record();
    if (disktable::hasReadOnlyPartition(view, slot)) {
        FancyMessageBox::showText(tr("Just read the disk can not be partitioned"));
        return;
    }
    const disktable::Split split = disktable::currentSplit(view, slot);
    CDiskPartitionWidget dialog;
    // The sizes must be in place before exec(), because the dialog fills its edits from them when
    // it is shown.
    dialog.recordSize = split.recordMb;
    dialog.pictureSize = split.pictureMb;
    dialog.total = split.totalMb();
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!confirm(tr("Are You Sure to Execute?")))
        return;
    // The dialog accepts only when both parts are at least 1024 MB, so the sizes sent here keep
    // that limit.
    sendSplit(slot, dialog.recordSize, dialog.pictureSize);
}

void CDiskConfig::sendSplit(int slot, int recordMb, int pictureMb)
{
    kova::wire::RecordView view = record();
    // A split concerns the disk as a whole, so partition and kind are 0 and the two sizes carry
    // the request.
    disktable::writeCommand(view, StorageOperation::Split, slot, 0, 0, recordMb, pictureMb);
    m_sentAction = StorageOperation::Split;
    onSaveConfig();
}

void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long device, int, ConfigType type,
                                                        int result)
{
    // Results for another device or record type are ignored; the channel is not compared.
    if (device != currentDevice().deviceId || type != kType)
        return;
    // A result of 0 is the library's failure without a code: never a success.
    if (result > 0) {
        FancyMessageBox::showText(tr("Save success"));
        emit getConfigByRefush(kType, buffer(), Disk::size);
    } else if (result == -100) {
        // The command this page sent, not whatever a later fetch put in the buffer.
        if (m_sentAction == StorageOperation::Split)
            FancyMessageBox::showText(tr("Partition success,Need to reboot!"));
        else if (m_sentAction == StorageOperation::Format)
            FancyMessageBox::showText(tr("Format has finished!"));
        else
            FancyMessageBox::showText(tr("Save success!"));
        // Each -100 result leads to a reboot of the device, whichever action was sent; only the
        // message differs.
        Telvo_Client_RebootDevice(device, 0);
    } else if (result == -15) {
        FancyMessageBox::showText(tr("No power"));
    } else if (result == -4) {
        FancyMessageBox::showText(tr("Timeout"));
    } else {
        FancyMessageBox::showText(tr("Save config failed!"));
    }
}

#include "moc_CDiskConfig.cpp"
