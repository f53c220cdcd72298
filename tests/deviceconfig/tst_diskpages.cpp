// The disk page and its partition dialog: the table a record gives, the command
// bytes each button writes (everything else as fetched), what sends nothing,
// the result messages, and the coupling of the partition dialog's two sizes.
#include "../tools/ModalAnswer.h"
#include "deviceconfig/CDeviceConfigWidget.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/DeviceConfigAccess.h"
#include "deviceconfig/storage/CDiskConfig.h"
#include "deviceconfig/storage/CDiskPartitionWidget.h"
#include "deviceconfig/storage/DiskTable.h"
#include "telvo/wire/ConfigTypes.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <functional>

using namespace kova::layout;
using kova::wire::ConfigType;
using kova::wire::RecordView;

namespace {

// One partition as the tests write it, in the order of the brace lists. As the table shows them,
// kind 0 is read/write, 1 read only, 3 redundant and 4 snapshot; a kind above 4 is left out.
// Status 0 reads Normal and 1 reads Error. Sizes are in MB.
struct PartSpec
{
    int kind, totalMb, freeMb, status;
};
using Disks = QVector<QVector<PartSpec>>;

// A disk record: a pattern in every byte, then the disks (disk number = slot + 5).
QByteArray diskRecord(const Disks& disks, int diskCount = -1000,
                      const std::function<void(RecordView&)>& extra = {})
{
    // The pattern makes stray writes visible: 37 is odd, so 256 neighbouring bytes all differ (11,
    // 48, 85 and so on). A page that clears or shifts bytes outside its command block then fails
    // the comparison with the fetched record.
    QByteArray r(Disk::size, '\0');
    for (int i = 0; i < r.size(); ++i)
        r[i] = char((i * 37 + 11) & 0xff);
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(Disk::snapshotFlag, 1);
    v.setInteger(Disk::operationsFlag, 1);
    // -1000 means "use the real number of disks". It lies far from the counts that the tests pass
    // on purpose, such as -1 and 9, so these reach the record unchanged.
    v.setInteger(Disk::diskCount, diskCount == -1000 ? disks.size() : diskCount);
    // Every slot is written, also those past the given disks, or the pattern would be read there
    // as counts and sizes. An unused slot gets a partition count of 0.
    for (int s = 0; s < Disk::maxDisks; ++s) {
        const QVector<PartSpec> parts = s < disks.size() ? disks[s] : QVector<PartSpec>();
        // The number differs from the slot, so a mix-up of the two shows. The table prints the
        // number plus one: slot 0 holds 5 and appears as 6-1, slot 7 holds 12 and appears as 13-1.
        v.setInteger(DiskEntry::at(s) + DiskEntry::number, s + 5);
        v.setInteger(DiskEntry::at(s) + DiskEntry::partitionCount, parts.size());
        for (int i = 0; i < Disk::maxPartitions; ++i) {
            const int32_t base = Partition::at(s, i);
            // Unused partitions get kind 9, which the table skips, so they stay out of the rows
            // and the sum even when the partition count reaches them.
            const PartSpec p = i < parts.size() ? parts[i] : PartSpec{9, 0, 0, 0};
            v.setInteger(base + Partition::kind, p.kind);
            v.setInteger(base + Partition::totalMb, p.totalMb);
            v.setInteger(base + Partition::freeMb, p.freeMb);
            v.setInteger(base + Partition::status, p.status);
            // Left as the pattern, these bytes would read as senseless date numbers; as zeros they
            // are the time 0000-00-00 00:00:00.
            const uint8_t zero[StorageTime::size] = {};
            v.setBytes(kova::wire::bytes(base + Partition::recordStart, StorageTime::size), zero,
                       sizeof zero);
        }
    }
    // Runs last, so a test can overwrite what the loops wrote, such as a partition count that
    // disagrees with the partitions given.
    if (extra)
        extra(v);
    return r;
}

// Counts the page's saves (the signal carries a raw buffer).
struct SaveCounter
{
    // The connection holds this object's address, so a counter must stay where it was built,
    // uncopied, for as long as the page may emit.
    explicit SaveCounter(CConfigPageBase& page)
    {
        // The buffer pointer is ignored here; tests that check the bytes read them from the page's
        // own buffer after the click.
        QObject::connect(&page, &CConfigPageBase::saveConfig, &page,
                         [this](ConfigType t, char*, int n) {
                             ++saves;
                             type = t;
                             size = n;
                         });
    }
    int count() const { return saves; }
    int saves = 0, size = 0;
    // Starts as a type other than Disk, so a test comparing it with Disk cannot pass without a
    // save.
    ConfigType type = ConfigType::DeviceAbility;
};

// The text of cell c from each row, in row order. The tests use 0 for the number, 1 for the kind,
// 2 for the status and 3 for the total.
QStringList column(const QVector<disktable::Row>& rows, int c)
{
    QStringList out;
    for (const disktable::Row& r : rows)
        out << r.cells[size_t(c)];
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a test once for each row of
// its _data partner. All tests share the window, the current device and the one message box; each
// builds its own page or dialog, so no selection or command carries over.
class TstDiskPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void form();
    void tableRows_data();
    void tableRows();
    void timeTexts_data();
    void timeTexts();
    void commandBytes_data();
    void commandBytes();
    void nothingSent_data();
    void nothingSent();
    void refillWhileAsking_data();
    void refillWhileAsking();
    void commandGoesToTheHighlightedPartition_data();
    void commandGoesToTheHighlightedPartition();
    void saveResults_data();
    void saveResults();
    void partitionCoupling_data();
    void partitionCoupling();
    void partitionCheck_data();
    void partitionCheck();
    void partitionCommand();
    void partitionFrame();

private:
    // A page filled from `record` for the current device.
    std::unique_ptr<CDiskConfig> page(const QByteArray& record);
    // Rows count from 0, and row 0 is the "All" summary, which stands for no partition.
    void clickRow(CDiskConfig& page, int row);
    QString lastToast() const { return FancyMessageBox::instance()->text(); }
    // A member rather than a local, because initTestCase() passes on a pointer to these bytes and
    // the device is used until the last test.
    QByteArray m_ability = QByteArray(Ability::size, '\0');
    std::unique_ptr<CDeviceConfigWidget> m_window;
    // Gives four table rows: 0 is the summary, 1 is slot 0 with 2048 MB read/write, 2 is slot 1
    // index 0 with 1536 MB read/write, and 3 is slot 1 index 1 with a 1024 MB snapshot partition.
    // The row numbers in the data tables below rely on this order.
    const Disks m_twoDisks = {{{0, 2048, 1024, 0}}, {{0, 1536, 512, 0}, {4, 1024, 1024, 0}}};
};

void TstDiskPages::initTestCase()
{
    FancyMessageBox::instance();
    // A page saves only what it received for the window's present binding.
    m_window = std::make_unique<CDeviceConfigWidget>();
    // Only the raw pointer is handed over; m_window keeps ownership and holds the window until the
    // test object goes.
    setDeviceConfigWindow(m_window.get());
    currentDevice().ability = m_ability.constData();
    // Device 7 and channel 0 have to match the values that page() passes to onUpdateConfig().
    // saveResults() uses 8 as the device that is not current.
    currentDevice().deviceId = 7;
    currentDevice().channel = 0;
}

void TstDiskPages::init()
{
    // The message box is shared, so a text from the test before would still be there. Emptying it
    // lets a test expect "" when nothing was shown.
    FancyMessageBox::showText(QString());
}

void TstDiskPages::form()
{
    // The table on the left over nine rows; the seven buttons in column 1, each
    // 30 high and all one width (100, or the widest text), named for the skin;
    // the hidden Cancel leading back to the panel.
    auto p = page(diskRecord(m_twoDisks));
    auto* grid = qobject_cast<QGridLayout*>(p->layout());
    QVERIFY(grid);
    // Output variables for getItemPosition(), used again for each widget. They start at -1 and 0,
    // which describe no real cell.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(p->table()), &row, &column, &rows, &columns);
    QCOMPARE((QList<int>{row, column, rows, columns}), (QList<int>{0, 0, 9, 1}));
    QCOMPARE(p->table()->minimumSize(), QSize(400, 300));
    QCOMPARE(p->table()->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(p->table()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(p->table()->contextMenuPolicy(), Qt::NoContextMenu);
    // The alignment also holds a vertical flag, so only the horizontal bit is tested instead of
    // comparing the whole value.
    QVERIFY(p->table()->horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
    // The first button sets the measure for the others and for Cancel. The width depends on fonts
    // and texts, so only its lower limit of 100 is a fixed number.
    const int width = p->button(0)->width();
    QVERIFY(width >= 100);
    for (int i = 0; i < 7; ++i) {
        QToolButton* b = p->button(i);
        grid->getItemPosition(grid->indexOf(b), &row, &column, &rows, &columns);
        QCOMPARE((QList<int>{row, column}), (QList<int>{i, 1}));
        QCOMPARE(b->objectName(), QStringLiteral("EnableToolButton"));
        QCOMPARE(b->minimumSize(), QSize(width, 30));
        QCOMPARE(b->maximumSize(), QSize(width, 30));
    }
    // findChild() searches all descendants, so a widget with one of these names fails the test
    // wherever it sits. The name is also the failure message and tells which one was found.
    for (const char* old : {"toolButtonReadWriteDisk", "toolButtonFormatDisk",
                            "toolButtonRecoverDisk", "toolButtonPartitionDisk"})
        QVERIFY2(!p->findChild<QWidget*>(old), old);
    QToolButton* cancel = p->cancelButton();
    QCOMPARE(cancel->objectName(), QStringLiteral("CommonToolButton"));
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(cancel->minimumSize(), QSize(width, 35));
    grid->getItemPosition(grid->indexOf(cancel), &row, &column, &rows, &columns);
    // Row 8 is the last of the nine rows that the table spans; the seven buttons take rows 0 to 6.
    QCOMPARE((QList<int>{row, column}), (QList<int>{8, 1}));
    QVERIFY(cancel->isHidden());
    QSignalSpy back(p.get(), &CDiskConfig::returnToMainPanel);
    // click() works on a hidden button as long as it is enabled, so the page need not be shown.
    cancel->click();
    QCOMPARE(back.count(), 1);
}

// Plays a fetch: the record goes into the page's own buffer first, then onUpdateConfig() tells the
// page to read it. The record must not be longer than that buffer; callers pass exactly Disk::size
// bytes. The page comes back unshown.
std::unique_ptr<CDiskConfig> TstDiskPages::page(const QByteArray& record)
{
    auto p = std::make_unique<CDiskConfig>();
    std::memcpy(p->buffer(), record.constData(), size_t(record.size()));
    p->onUpdateConfig(ConfigType::Disk, 7, 0);
    return p;
}

// Calls the click slot directly, so it works on a page that was never shown. Real mouse and key
// events are used in commandGoesToTheHighlightedPartition().
void TstDiskPages::clickRow(CDiskConfig& p, int row)
{
    p.onClickedTableViewDisk(p.model()->index(row, 3));
}

void TstDiskPages::tableRows_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("status");
    // The listed sizes add up to 1023 + 1024 + 1536 + 10 + 1 + 2 = 3596 MB, which is 3.51 GB; the
    // two 5000 MB entries of kinds 5 and 7 would show at once in that sum. 1023 and 1024 sit on
    // both sides of the change from MB to GB. Kinds 2 and -3 have no name of their own but are
    // still listed and summed.
    const Disks kinds = {{{0, 1023, 0, 0}, {1, 1024, 0, 1}, {2, 1536, 0, 0}, {-3, 10, 0, 0}},
                         {{3, 1, 0, 0}, {4, 2, 0, 0}, {5, 5000, 0, 0}, {7, 5000, 0, 0}}};
    QTest::newRow("every kind; above 4 neither listed nor summed")
        << diskRecord(kinds) << QStringList{"All", "6-1", "6-2", "6-3", "6-4", "7-1", "7-2"}
        << QStringList{"--", "Read/Wirte", "Read Only", "Unknow", "Unknow", "Redundant", "Snapshot"}
        << QStringList{"3.51GB", "1023MB", "1.00GB", "1.50GB", "10MB", "1MB", "2MB"}
        << QStringList{"", "Normal", "Error", "Normal", "Normal", "Normal", "Normal"};
    QTest::newRow("disk count -1: the summary alone")
        << diskRecord(m_twoDisks, -1) << QStringList{"All"} << QStringList{"--"}
        << QStringList{"0MB"} << QStringList{""};
    // The count is cut to the eight slots that exist. Slots 1 to 6 have no partitions and give no
    // rows, so the last disk, slot 7 with number 12, follows directly as 13-1.
    QTest::newRow("disk count 9 reads 8 disks")
        << diskRecord({{{0, 1, 0, 0}}, {}, {}, {}, {}, {}, {}, {{0, 2, 0, 0}}}, 9)
        << QStringList{"All", "6-1", "13-1"} << QStringList{"--", "Read/Wirte", "Read/Wirte"}
        << QStringList{"3MB", "1MB", "2MB"} << QStringList{"", "Normal", "Normal"};
    QTest::newRow("partition count 5 reads 4 partitions")
        << diskRecord(
               {{{0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}}}, -1000,
               [](RecordView& v) { v.setInteger(DiskEntry::at(0) + DiskEntry::partitionCount, 5); })
        << QStringList{"All", "6-1", "6-2", "6-3", "6-4"}
        << QStringList{"--", "Read/Wirte", "Read/Wirte", "Read/Wirte", "Read/Wirte"}
        << QStringList{"4MB", "1MB", "1MB", "1MB", "1MB"}
        << QStringList{"", "Normal", "Normal", "Normal", "Normal"};
    // The second disk then counts as having no partitions: its rows go and its 2560 MB leave the
    // sum, so 2048 MB remain and both lines read 2.00GB.
    QTest::newRow("negative partition count")
        << diskRecord(m_twoDisks, -1000,
                      [](RecordView& v) {
                          v.setInteger(DiskEntry::at(1) + DiskEntry::partitionCount, -2);
                      })
        << QStringList{"All", "6-1"} << QStringList{"--", "Read/Wirte"}
        << QStringList{"2.00GB", "2.00GB"} << QStringList{"", "Normal"};
}

void TstDiskPages::tableRows()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, kinds);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, status);
    const RecordView v(record.data(), size_t(record.size()));
    const QVector<disktable::Row> rows = disktable::rows(v);
    QCOMPARE(column(rows, 0), numbers);
    QCOMPARE(column(rows, 1), kinds);
    QCOMPARE(column(rows, 3), totals);
    QCOMPARE(column(rows, 2), status);
    // The page shows the same rows.
    auto p = page(record);
    QCOMPARE(p->model()->rowCount(), numbers.size());
    // The summary row belongs to no partition and carries -1 in this role.
    QCOMPARE(p->model()->index(0, 0).data(Qt::UserRole + 1).toInt(), -1);
}

void TstDiskPages::timeTexts_data()
{
    QTest::addColumn<QVector<int>>("fields"); // year, month, day, -, hour, minute, second, -
    QTest::addColumn<QString>("text");
    // The fourth and eighth fields are 9 here and must not turn up in the text. The rows below
    // show that the numbers are printed as stored: an impossible date is neither corrected nor
    // replaced.
    QTest::newRow("valid") << QVector<int>{2024, 2, 29, 9, 13, 5, 7, 9} << "2024-02-29 13:05:07";
    QTest::newRow("all zeros") << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0} << "0000-00-00 00:00:00";
    QTest::newRow("not a date") << QVector<int>{2023, 2, 30, 0, 25, 1, 2, 0}
                                << "2023-02-30 25:01:02";
}

void TstDiskPages::timeTexts()
{
    QFETCH(QVector<int>, fields);
    QFETCH(QString, text);
    QByteArray r(StorageTime::size, '\0');
    RecordView v(r.data(), size_t(r.size()));
    // Eight 32-bit integers in a row, so field i lies at byte 4 * i; the hour, field 4, is at byte
    // 16.
    for (int i = 0; i < 8; ++i)
        v.setInteger(kova::wire::i32(4 * i), fields[i]);
    QCOMPARE(disktable::storageTimeText(v, 0), text);
}

void TstDiskPages::commandBytes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector<int>>("block"); // action, slot, index, kind
    // Slot and index count from 0 and come from the position in the record, not from the printed
    // number: row 3 reads 7-2 and is sent as slot 1, index 1. The four kind buttons share action 0
    // and differ only in the last value, which stays 0 for Format and Recover.
    QTest::newRow("R/W, second disk's second partition") << 0 << 3 << QVector<int>{0, 1, 1, 0};
    QTest::newRow("Snapshot") << 1 << 1 << QVector<int>{0, 0, 0, 4};
    QTest::newRow("Read Only") << 2 << 2 << QVector<int>{0, 1, 0, 1};
    QTest::newRow("Redundant") << 3 << 2 << QVector<int>{0, 1, 0, 3};
    QTest::newRow("Format") << 4 << 2 << QVector<int>{3, 1, 0, 0};
    QTest::newRow("Recover") << 5 << 3 << QVector<int>{1, 1, 1, 0};
}

void TstDiskPages::commandBytes()
{
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(QVector<int>, block);
    const QByteArray record = diskRecord(m_twoDisks);
    auto p = page(record);
    SaveCounter saves(*p);
    clickRow(*p, row);
    // The answer has to be ready before the click, because the question is asked and answered
    // inside click() and the save is counted right after it.
    ModalAnswer::questionBox(QStringLiteral("Yes"), p.get());
    p->button(button)->click();
    QCOMPARE(saves.count(), 1);
    QCOMPARE(saves.type, ConfigType::Disk);
    QCOMPARE(saves.size, int(Disk::size));
    // The page writes the command into the buffer that it was filled from, so a copy taken now
    // holds what the save carried.
    const QByteArray sent(p->buffer(), Disk::size);
    // Every byte before the command block as fetched; the block is the command alone.
    QCOMPARE(sent.left(Disk::operation), record.left(Disk::operation));
    // Only the first four integers are set. The rest, the two sizes among them, must be zero, so
    // pattern bytes left over from the fetched record would fail. The block is the tail of the
    // record, which is why mid() needs no length.
    QByteArray expected(StorageOperation::size, '\0');
    RecordView e(expected.data(), size_t(expected.size()));
    for (int i = 0; i < 4; ++i)
        e.setInteger(kova::wire::i32(4 * i), block[i]);
    QCOMPARE(sent.mid(Disk::operation), expected);
}

void TstDiskPages::nothingSent_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer"); // empty: Escape
    QTest::addColumn<QString>("toast");
    QTest::newRow("No") << 2 << 4 << "No"
                        << "";
    QTest::newRow("Escape") << 2 << 4 << ""
                            << "";
    QTest::newRow("All row, Format") << 0 << 4 << "Yes"
                                     << "Please select a storage!";
    QTest::newRow("All row, Partition") << 0 << 6 << "Yes"
                                        << "Please select a storage!";
    QTest::newRow("no click, Set kind") << -1 << 0 << "Yes"
                                        << "Please select a storage!";
    // Row 4 is itself a read/write partition, but its disk also has a read-only one in row 5.
    // Partitioning concerns the whole disk, so it is refused from either partition's neighbour
    // too.
    QTest::newRow("read-only disk, Partition") << 4 << 6 << "Yes"
                                               << "Just read the disk can not be partitioned";
}

void TstDiskPages::nothingSent()
{
    QFETCH(int, row);
    QFETCH(int, button);
    QFETCH(QString, answer);
    QFETCH(QString, toast);
    Disks disks = m_twoDisks;
    // Added to a copy, so m_twoDisks and the row numbers of the other tests stay as they are.
    disks.append({{0, 4096, 0, 0}, {1, 4096, 0, 0}}); // third disk: rows 4 and 5
    auto p = page(diskRecord(disks));
    SaveCounter saves(*p);
    if (row >= 0)
        clickRow(*p, row);
    auto* modal = ModalAnswer::questionBox(answer, p.get());
    p->button(button)->click();
    QCOMPARE(saves.count(), 0);
    QCOMPARE(lastToast(), toast);
    // A refusal must come before the question: with a message expected, the prepared answer may
    // not have been used.
    if (!toast.isEmpty())
        QCOMPARE(modal->count(), 0);
}

void TstDiskPages::refillWhileAsking_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QVector<int>>("block"); // action, slot, index
    QTest::newRow("Format") << 4 << 2 << QVector<int>{3, 1, 0};
    // Row 3 is index 1 of its disk, yet index 0 is expected: the partition command names the disk
    // by its slot and leaves the index at 0.
    QTest::newRow("Partition") << 6 << 3 << QVector<int>{2, 1, 0};
}

void TstDiskPages::refillWhileAsking()
{
    // A save result refills the table (and drops its selection) while the page
    // asks: the command still goes to the partition chosen before.
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(QVector<int>, block);
    auto p = page(diskRecord(m_twoDisks));
    SaveCounter saves(*p);
    clickRow(*p, row);
    int refills = 0;
    // Named and captured by reference because it installs itself again: Partition opens the size
    // dialog and then a question, and each needs an answer. The captured locals are still alive
    // then, as both boxes close before click() returns.
    std::function<void(QWidget*)> answer = [&](QWidget* modal) {
        p->onUpdateConfig(ConfigType::Disk, 7, 0);
        ++refills;
        if (auto* d = qobject_cast<CDiskPartitionWidget*>(modal)) {
            (new ModalAnswer(answer))->setParent(p.get());
            d->onBtnOK();
        } else if (CMessageBox* box = messageBoxOf(modal)) {
            messageBoxButton(box, QStringLiteral("Yes"))->click();
        }
    };
    (new ModalAnswer(answer))->setParent(p.get());
    p->button(button)->click();
    // One refill for each box: Format asks once, while Partition shows its dialog and then asks.
    QCOMPARE(refills, button == 6 ? 2 : 1);
    QCOMPARE(saves.count(), 1);
    const RecordView v(p->buffer(), size_t(Disk::size));
    QCOMPARE(v.integer(Disk::operation + StorageOperation::action), block[0]);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::diskSlot), block[1]);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::partitionIndex), block[2]);
}

void TstDiskPages::commandGoesToTheHighlightedPartition_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<QVector<int>>("block"); // action, slot, index
    // Rows: 1 first disk, 2 and 3 the second disk's two partitions.
    QTest::newRow("click, Down") << 2 << int(Qt::Key_Down) << QVector<int>{3, 1, 1};
    QTest::newRow("click, Up") << 3 << int(Qt::Key_Up) << QVector<int>{3, 1, 0};
}

// The arrow keys move the highlight: Format erases the partition highlighted, not the
// row clicked before.
void TstDiskPages::commandGoesToTheHighlightedPartition()
{
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(QVector<int>, block);
    auto p = page(diskRecord(m_twoDisks));
    // visualRect() gives a usable cell only for a table that is laid out, so this page gets a size
    // and is shown.
    p->resize(900, 500);
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
    p->onUpdateConfig(ConfigType::Disk, 7, 0); // the answer to the showing's request
    // A disabled page would swallow the mouse and key events below, and the test would fail for
    // the wrong reason.
    QVERIFY(p->isEnabled());
    SaveCounter saves(*p);
    QTableView* table = p->table();
    const QRect cell = table->visualRect(p->model()->index(clicked, 3));
    QVERIFY(cell.isValid());
    // visualRect() is in viewport coordinates, so the click goes to the viewport, while the key
    // goes to the table, which moves the current row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClick(table, Qt::Key(key));
    ModalAnswer::questionBox(QStringLiteral("Yes"), p.get());
    p->button(4)->click();
    QCOMPARE(saves.count(), 1);
    const RecordView v(p->buffer(), size_t(Disk::size));
    QCOMPARE(v.integer(Disk::operation + StorageOperation::action), block[0]);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::diskSlot), block[1]);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::partitionIndex), block[2]);
}

void TstDiskPages::saveResults_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<long>("device");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("refetches");
    QTest::newRow("0 after format: a failure, no refetch")
        << 4 << 7L << 0 << "Save config failed!" << 0;
    QTest::newRow("1 after set kind") << 0 << 7L << 1 << "Save success" << 1;
    // The same -100 gives a different text after each kind of command, so the page has to remember
    // which one it sent. This row and the next differ only in the button pressed.
    QTest::newRow("-100 after format") << 4 << 7L << -100 << "Format has finished!" << 0;
    QTest::newRow("-100 after set kind") << 0 << 7L << -100 << "Save success!" << 0;
    QTest::newRow("-15") << 4 << 7L << -15 << "No power" << 0;
    QTest::newRow("-4") << 4 << 7L << -4 << "Timeout" << 0;
    QTest::newRow("-7") << 4 << 7L << -7 << "Save config failed!" << 0;
    // A result for device 8 while 7 is current is dropped: neither a message nor a fetch, although
    // 1 would mean success.
    QTest::newRow("another device") << 4 << 8L << 1 << "" << 0;
}

void TstDiskPages::saveResults()
{
    QFETCH(int, button);
    QFETCH(long, device);
    QFETCH(int, result);
    QFETCH(QString, toast);
    QFETCH(int, refetches);
    auto p = page(diskRecord(m_twoDisks));
    int fetches = 0;
    connect(p.get(), &CDiskConfig::getConfigByRefush, this, [&fetches] { ++fetches; });
    clickRow(*p, 2);
    ModalAnswer::questionBox(QStringLiteral("Yes"), p.get());
    p->button(button)->click();
    // A fetch that replaced the buffer meanwhile does not change the -100 message.
    std::memset(p->buffer() + Disk::operation, 0x02, StorageOperation::size);
    // Clears anything that the click showed, so the text checked below belongs to the result
    // alone.
    FancyMessageBox::showText(QString());
    p->onUpdateSaveOpertionStorageInfoResult(device, 3, ConfigType::Disk, result);
    QCOMPARE(lastToast(), toast);
    QCOMPARE(fetches, refetches);
}

void TstDiskPages::partitionCoupling_data()
{
    QTest::addColumn<bool>("pictureEdit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("recordMb");
    QTest::addColumn<int>("pictureMb");
    QTest::addColumn<QString>("recordText");
    QTest::addColumn<QString>("pictureText");
    // With a total of 4096, the field typed in is limited to 0 to 4096 and the other takes the
    // rest: 1500 leaves 2596. Letters count as 0 but stay in the field as typed, while a number
    // out of range is replaced by its limit.
    QTest::newRow("record letters") << false << "abc" << 0 << 4096 << "abc"
                                    << "4096";
    QTest::newRow("record negative") << false << "-5" << 0 << 4096 << "0"
                                     << "4096";
    QTest::newRow("record above total") << false << "5000" << 4096 << 0 << "4096"
                                        << "0";
    QTest::newRow("record exactly total") << false << "4096" << 4096 << 0 << "4096"
                                          << "0";
    QTest::newRow("record within") << false << "1500" << 1500 << 2596 << "1500"
                                   << "2596";
    QTest::newRow("picture letters") << true << "x1" << 4096 << 0 << "4096"
                                     << "x1";
    QTest::newRow("picture negative") << true << "-1" << 4096 << 0 << "4096"
                                      << "0";
    QTest::newRow("picture above total") << true << "9999" << 0 << 4096 << "0"
                                         << "4096";
    QTest::newRow("picture within") << true << "1024" << 3072 << 1024 << "3072"
                                    << "1024";
}

void TstDiskPages::partitionCoupling()
{
    QFETCH(bool, pictureEdit);
    QFETCH(QString, typed);
    QFETCH(int, recordMb);
    QFETCH(int, pictureMb);
    QFETCH(QString, recordText);
    QFETCH(QString, pictureText);
    CDiskPartitionWidget d;
    // The sizes are set before show(), and the edit must hold 3072 directly after it.
    d.recordSize = 3072;
    d.pictureSize = 1024;
    d.total = 4096;
    d.show();
    QCOMPARE(d.recordEdit()->text(), QStringLiteral("3072"));
    (pictureEdit ? d.pictureEdit() : d.recordEdit())->setText(typed);
    QCOMPARE(d.recordSize, recordMb);
    QCOMPARE(d.pictureSize, pictureMb);
    QCOMPARE(d.recordEdit()->text(), recordText);
    QCOMPARE(d.pictureEdit()->text(), pictureText);
}

void TstDiskPages::partitionCheck_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("toast");
    QTest::newRow("picture 1023") << 4096 << "1023" << false
                                  << "Snap partition size can not be less than 1G";
    QTest::newRow("picture 1024") << 4096 << "1024" << true << "";
    // The record size is the rest: 4096 - 3073 = 1023, one below the limit of 1024, while 3072
    // leaves exactly 1024 and passes.
    QTest::newRow("record 1023") << 4096 << "3073" << false
                                 << "Record partition size can not be less than 1G";
    QTest::newRow("record 1024") << 4096 << "3072" << true << "";
    // Two parts of at least 1024 need 2048, so a total of 2047 fails either way: 1023 is too small
    // for the picture part, and 1024 leaves 1023 for the record part.
    QTest::newRow("total 2047, even split")
        << 2047 << "1023" << false << "Snap partition size can not be less than 1G";
    QTest::newRow("total 2047, picture 1024")
        << 2047 << "1024" << false << "Record partition size can not be less than 1G";
}

void TstDiskPages::partitionCheck()
{
    QFETCH(int, total);
    QFETCH(QString, picture);
    QFETCH(bool, accepted);
    QFETCH(QString, toast);
    CDiskPartitionWidget d;
    d.total = total;
    d.recordSize = total;
    d.show();
    // Only the picture size is typed; the coupling works out the record size that onBtnOK() then
    // checks.
    d.pictureEdit()->setText(picture);
    QSignalSpy done(&d, &QDialog::accepted);
    d.onBtnOK();
    QCOMPARE(done.count(), accepted ? 1 : 0);
    QCOMPARE(lastToast(), toast);
}

void TstDiskPages::partitionCommand()
{
    // Second disk: 1536 MB read/write and 1024 MB snapshot; split into 1024 + 1536.
    const QByteArray record = diskRecord(m_twoDisks);
    auto p = page(record);
    SaveCounter saves(*p);
    clickRow(*p, 3);
    int step = 0;
    ModalAnswer* answer = nullptr;
    // The lambda uses answer by reference, because the pointer is set only once the constructor
    // returns; it runs later, during the click. A failed QCOMPARE leaves only the lambda, so step,
    // raised after both comparisons, tells the test whether they passed.
    answer = new ModalAnswer([&](QWidget* modal) {
        if (auto* d = qobject_cast<CDiskPartitionWidget*>(modal)) {
            QCOMPARE(d->recordEdit()->text(), QStringLiteral("1536"));
            QCOMPARE(d->pictureEdit()->text(), QStringLiteral("1024"));
            // The disk has 1536 + 1024 = 2560 MB, so a picture size of 1536 leaves 1024 for the
            // record part, just enough to be accepted.
            d->pictureEdit()->setText(QStringLiteral("1536"));
            ++step;
            d->onBtnOK();
            ModalAnswer::questionBox(QStringLiteral("Yes"), answer);
        }
    });
    answer->setParent(p.get());
    p->button(6)->click();
    QCOMPARE(step, 1);
    QCOMPARE(saves.count(), 1);
    const QByteArray sent(p->buffer(), Disk::size);
    QCOMPARE(sent.left(Disk::operation), record.left(Disk::operation));
    const RecordView v(p->buffer(), size_t(Disk::size));
    QCOMPARE(v.integer(Disk::operation + StorageOperation::action), 2);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::diskSlot), 1);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::partitionIndex), 0);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::newKind), 0);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::recordMb), 1024);
    QCOMPARE(v.integer(Disk::operation + StorageOperation::pictureMb), 1536);
    // The block ends in eight bytes after the sizes; they must be cleared and not keep the fetched
    // pattern.
    QCOMPARE(sent.right(8), QByteArray(8, '\0'));
    p->onUpdateSaveOpertionStorageInfoResult(7, 0, ConfigType::Disk, -100);
    QCOMPARE(lastToast(), QStringLiteral("Partition success,Need to reboot!"));
}

// The partition dialog's own frame: corners cut round with a radius of 15 px and a
// title that reads on its light title bar.
void TstDiskPages::partitionFrame()
{
    CDiskPartitionWidget d;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QRegion mask = d.mask();
    // With a radius of 15 the corner's centre is (15, 15), about 17 px from this point, so the
    // point is cut off. With a radius of 6 the centre (6, 6) is about 4 px away and the point
    // would remain.
    QVERIFY(!mask.contains(QPoint(3, 3))); // inside a corner of 6 px, outside one of 15
    QVERIFY(!mask.contains(QPoint(d.width() - 4, d.height() - 4)));
    // An empty mask contains no point and would pass the two checks above; this one demands that
    // the top edge's middle is kept.
    QVERIFY(mask.contains(QPoint(d.width() / 2, 1)));
    const QImage shot = d.grab().toImage();
    // The title's darkest pixels in the title bar's middle are dark.
    int darkest = 255;
    // Searches 60 columns around the middle and rows 5 to 29. The darkest pixel is used because
    // smoothed letter edges are lighter than the strokes, so an average would say little about the
    // title's colour.
    for (int y = 5; y < 30; ++y)
        for (int x = d.width() / 2 - 30; x < d.width() / 2 + 30; ++x)
            darkest = qMin(darkest, qGray(shot.pixel(x, y)));
    QVERIFY2(darkest < 80, qPrintable(QString::number(darkest)));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstDiskPages)
#include "tst_diskpages.moc"
