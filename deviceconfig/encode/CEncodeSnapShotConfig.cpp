/*
 * Binds three combo boxes to three words of the record's first stream block, whatever channel is
 * current. The constructor builds the form and then, through the local helper comboRow, gives each
 * box one custom row whose fill clears the list, loads the items, and selects the one matching the
 * stored value. Each item carries its stored code as data, so saving copies that data back and
 * never depends on the item's position. The sizes are worked out from other words of the same
 * record, the intervals from the current device's kind, while the qualities are fixed.
 */
#include "CEncodeSnapShotConfig.h"

#include "EncodeSnapshotMath.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/EncodeRecordLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

using namespace kova::encode;
using binding::Scope;
using kova::wire::Field;
using kova::wire::RecordView;
namespace layout = kova::wire::encoderecord;

namespace {

// Ordered from lowest to highest; position q is stored as q + 1, so "Good" is 4. Inserting or
// reordering names changes what is saved.
const char* const kQualities[] = {QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Worst"),
                                  QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Worse"),
                                  QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "General"),
                                  QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Good"),
                                  QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Better"),
                                  QT_TRANSLATE_NOOP("CEncodeSnapShotConfig", "Best")};

// The three words of the first channel's main block the page edits.
constexpr Field kResolution = kova::wire::i32(layout::kStreamBlocks + layout::kPartResolution);
constexpr Field kQuality = kova::wire::i32(layout::kStreamBlocks + layout::kPartQuality);
// The interval sits in the word that holds the frame rate in a stream's part.
constexpr Field kInterval = kova::wire::i32(layout::kStreamBlocks + layout::kPartFrameRate);
// On this page the word serves as the video standard, which takes part in choosing the sizes and
// in naming them.
constexpr Field kVideoStandard = kova::wire::i32(layout::kFrameRateCapFlag);
constexpr Field kSnapshotMask = kova::wire::u32(layout::kSnapshotResolutions);
constexpr Field kSnapshotFallback = kova::wire::u32(layout::kSnapshotFallback);

// The item whose data is `value`, else the first one.
void selectData(QComboBox* box, int64_t value)
{
    // Searched as qlonglong, the type the items' data is stored with. A stored quality of 9 has no
    // item, so the list shows "Worst"; an empty list gets -1.
    const int at = box->findData(qlonglong(value));
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

} // namespace

CEncodeSnapShotConfig::CEncodeSnapShotConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setConfigType(ConfigType::EncodeSnapShot, &m_record, layout::kRecordSize);
    setWindowTitle(QStringLiteral("CEncodeSnapShotConfig"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(40, 40, 40, 40);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(15);
    auto* resolution = new QComboBox(this);
    resolution->setObjectName(QStringLiteral("comboBoxResolution"));
    auto* quality = new QComboBox(this);
    quality->setObjectName(QStringLiteral("comboBoxQuality"));
    auto* interval = new QComboBox(this);
    interval->setObjectName(QStringLiteral("comboBoxInterval"));
    const char* const rows[] = {QT_TR_NOOP("Resolution"), QT_TR_NOOP("Quality"),
                                QT_TR_NOOP("Snap Interval")};
    QComboBox* boxes[] = {resolution, quality, interval};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(new QLabel(tr(rows[r]), this), r, 0);
        boxes[r]->setMinimumWidth(170);
        grid->addWidget(boxes[r], r, 1);
    }
    grid->addWidget(new QLabel(tr("S"), this), 2, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);

    // Each list is rebuilt from the record (or the device kind) at every
    // fill; an untouched list writes nothing, so a stored value without an
    // item goes back as received.
    RecordBinding& f = binding();
    // Adds one list row. box, field and load are captured by value because the callbacks run long
    // after the constructor has returned; f is used by reference only while the rows are being
    // added.
    auto comboRow = [&f](QComboBox* box, Field field, std::function<void(const Scope&)> load,
                         std::vector<Field> read) {
        // The row's own field joins the words its items depend on, so callers list only the
        // additional ones.
        read.push_back(field);
        f.custom({[box, field, load](const Scope& s) {
                      // The order matters: old items go first, then load adds the new ones, and
                      // only then can the stored value be looked up.
                      box->clear();
                      load(s);
                      selectData(box, s.record.integer(field));
                  },
                  [box] { return QVariant(box->currentIndex()); },
                  {},
                  [box, field](RecordView& r, const Scope&) {
                      // An empty list has no current item, and its missing data would be written
                      // as 0.
                      if (box->currentIndex() >= 0)
                          r.setInteger(field, box->currentData().toLongLong());
                  },
                  read})
            .editedWith({box});
    };
    comboRow(resolution, kResolution,
             [this, resolution](const Scope& s) {
                 const int standard = int(s.record.integer(kVideoStandard));
                 // The stored size is passed in together with the two masks, so the offer is
                 // worked out with the present value known.
                 for (int code : offeredSnapshotSizes(uint32_t(s.record.integer(kSnapshotMask)),
                                                      uint32_t(s.record.integer(kSnapshotFallback)),
                                                      int(s.record.integer(kResolution)), standard))
                     resolution->addItem(tr(snapshotSize(code, standard).name), qlonglong(code));
             },
             {kVideoStandard, kSnapshotMask, kSnapshotFallback});
    comboRow(quality, kQuality,
             [this, quality](const Scope&) {
                 for (int q = 0; q < 6; ++q)
                     quality->addItem(tr(kQualities[q]), qlonglong(q + 1));
             },
             {});
    comboRow(interval, kInterval,
             [this, interval](const Scope&) {
                 // The kind is read at each fill rather than once in the constructor, so the list
                 // follows a change of device.
                 for (const SnapshotInterval& i : snapshotIntervals(currentDevice().deviceKind))
                     interval->addItem(tr(i.text), qlonglong(i.code));
             },
             {});
}

#include "moc_CEncodeSnapShotConfig.cpp"
