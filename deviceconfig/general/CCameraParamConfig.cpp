/*
 * Builds the camera image page and ties its widgets to a raw camera record through the base
 * class's binding. The widgets are made first and bound afterwards, because the binding refers to
 * them by object name. When a record arrives, its shutter list is sorted in place, the base fills
 * the form from it, and the widgets that depend on a combo or slider are then brought in step.
 * Most fields are bound plainly by index or number; the exposure range and the slow shutter bring
 * their own fill and write functions.
 */
#include "CCameraParamConfig.h"

#include "CameraMath.h"
#include "deviceconfig/ConfigLogging.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/ImageRecordLayouts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>

namespace Camera = kova::layout::CameraParam;
using binding::Scope;
using kova::wire::RecordView;

namespace {

// The kit's word in this page's context.
const char* const kOffOn[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "OFF"),
                              QT_TRANSLATE_NOOP("CCameraParamConfig", "ON"), nullptr};
const char* const kHandOper = QT_TRANSLATE_NOOP("CCameraParamConfig", "HandOper");

// The levels and limits are whole numbers 0..100 (digits only).
const QRegularExpression kLevel(QStringLiteral("100|[0-9]{0,2}"));
// Milliseconds with up to three decimals.
const QRegularExpression kMilliseconds(QStringLiteral("100|([0-9]{0,2}[.][0-9]{1,3})"));

// Copies the shutters out of the record. The stored count passes through shutterCount together
// with the array's room before it sizes the vector. The combo's items and the sort in
// onUpdateConfig both read the list here, so they work on the same length.
std::vector<uint32_t> shutterList(const RecordView& r)
{
    std::vector<uint32_t> values(
        size_t(cameramath::shutterCount(r.integer(Camera::shutterCount), Camera::shutterRoom)));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = uint32_t(r.integer(Camera::shutter(int32_t(i))));
    return values;
}

// The boxes that only the binding reads: their place in the grid, caption, object
// name and items (nullptr ends a list).
const char* const kLevels[] = {"0", "1", "2", "3", "4", "5", nullptr};
const char* const kDayNight[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Auto"),
                                 QT_TRANSLATE_NOOP("CCameraParamConfig", "Multicolor"),
                                 QT_TRANSLATE_NOOP("CCameraParamConfig", "BlackWhite"), nullptr};
const char* const kScene[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Auto"),
                              QT_TRANSLATE_NOOP("CCameraParamConfig", "Indoor"),
                              QT_TRANSLATE_NOOP("CCameraParamConfig", "Outdoor"), nullptr};
const char* const kProfile[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "Style1"),
                                QT_TRANSLATE_NOOP("CCameraParamConfig", "Style2"),
                                QT_TRANSLATE_NOOP("CCameraParamConfig", "Style3"), nullptr};
const char* const kSlowShutter[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "None"),
                                    QT_TRANSLATE_NOOP("CCameraParamConfig", "Low"),
                                    QT_TRANSLATE_NOOP("CCameraParamConfig", "Middle"),
                                    QT_TRANSLATE_NOOP("CCameraParamConfig", "Strong"), nullptr};
const char* const kIrCut[] = {QT_TRANSLATE_NOOP("CCameraParamConfig", "SyncSwitch"),
                              QT_TRANSLATE_NOOP("CCameraParamConfig", "AutoSwitch"), nullptr};

// One captioned combo box as table data, built by addBox. The name becomes the object name that
// bindRecord uses as its key, so the two must be spelled alike. The boxes are bound by item index,
// except for the slow shutter, so reordering an item list changes what a stored number means.
struct BoxCell
{
    int row;
    int column; // of the caption; the box stands in the next column
    const char* caption;
    const char* name;
    const char* const* items;
};

// Rows 1 to 3 of the grid.
const BoxCell kModeBoxes[] = {
    {1, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "Day/Night Mode"), "comboBoxDayNightMode",
     kDayNight},
    {2, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "Scene Mode"), "comboBoxSceneMode", kScene},
    {2, 2, QT_TRANSLATE_NOOP("CCameraParamConfig", "Video Profile"), "comboBoxVideoProfile",
     kProfile},
    {3, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "Day NT Level"), "comboBoxDayNTLevel", kLevels},
    {3, 2, QT_TRANSLATE_NOOP("CCameraParamConfig", "Night NT Level"), "comboBoxNightNTLevel",
     kLevels},
};
const BoxCell kSlowShutterBox = {6, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "Slow shutter"),
                                 "comboBoxSlowShutter", kSlowShutter};
const BoxCell kIrCutBox = {8, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "IR_CUT"), "comboBoxIRCUT",
                           kIrCut};
// The OFF/ON switches under the grid, two rows of three.
const BoxCell kSwitches[] = {
    {0, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "Backlight"), "comboBoxBlacklight", kOffOn},
    {0, 2, QT_TRANSLATE_NOOP("CCameraParamConfig", "Mirror"), "comboBoxMirror", kOffOn},
    {0, 4, QT_TRANSLATE_NOOP("CCameraParamConfig", "Anti flashing"), "comboBoxAntiFlashing",
     kOffOn},
    {1, 0, QT_TRANSLATE_NOOP("CCameraParamConfig", "Auto Iris"), "comboBoxAutoIris", kOffOn},
    {1, 2, QT_TRANSLATE_NOOP("CCameraParamConfig", "Flip"), "comboBoxFlip", kOffOn},
    {1, 4, QT_TRANSLATE_NOOP("CCameraParamConfig", "IR Swap"), "comboBoxIRSwap", kOffOn},
};

// Runs to the closing nullptr, so a list without one would be read past its end. Translation
// happens here, when the page is built, because the tables hold only the marked source texts.
QStringList itemTexts(const char* const* items)
{
    QStringList out;
    for (; *items; ++items)
        out << CCameraParamConfig::tr(*items);
    return out;
}

QComboBox* box(QWidget* page, const char* name, const QStringList& items)
{
    auto* c = new QComboBox(page);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setMinimumWidth(110);
    return c;
}

// The validator matches its rule against the whole text. kLevel accepts "", "7", "07" and "100"
// but not "101"; kMilliseconds accepts ".5", "12.345" and "100" but not "100.5". The edit is the
// validator's parent and so deletes it.
QLineEdit* limitEdit(QWidget* page, const char* name, const QRegularExpression& rule)
{
    auto* e = new QLineEdit(page);
    e->setObjectName(QLatin1String(name));
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setValidator(new QRegularExpressionValidator(rule, e));
    e->setFixedWidth(70);
    return e;
}

QLabel* caption(QWidget* page, const char* text)
{
    return new QLabel(CCameraParamConfig::tr(text), page);
}

// Fills two neighbouring columns, so boxes sharing a row need start columns at least two apart, as
// 0, 2 and 4 in kSwitches.
void addBox(QWidget* page, QGridLayout* grid, const BoxCell& cell)
{
    grid->addWidget(caption(page, cell.caption), cell.row, cell.column);
    grid->addWidget(box(page, cell.name, itemTexts(cell.items)), cell.row, cell.column + 1);
}

} // namespace

// buildForm has to run before bindRecord, which looks up edits and a combo with findChild and
// captures the pointers. Without the widgets those pointers would be null and used at the first
// fill.
CCameraParamConfig::CCameraParamConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setConfigType(ConfigType::CameraParam, &m_record, Camera::size);
    setWindowTitle(QStringLiteral("CCameraParamConfig"));
    buildForm();
    bindRecord();
}

void CCameraParamConfig::buildForm()
{
    auto* outer = new QVBoxLayout(this);
    // Eleven rows of boxes fill the dialog's page: closer rows keep every box at the
    // height its text needs.
    outer->setContentsMargins(30, 12, 30, 8);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    outer->addLayout(grid);

    addExposureRow(grid);
    for (const BoxCell& cell : kModeBoxes)
        addBox(this, grid, cell);
    // The returned pairs land in the members that onCurrentIndexAGC and onCurrentIndexWideDynamic
    // use to enable each limit.
    std::tie(m_agc, m_agcUpper) =
        addLimitedSwitch(grid, 4, QT_TR_NOOP("AGC"), "comboBoxAGC", "lineEditAGCUpper");
    std::tie(m_wideDynamic, m_wideDynamicUpper) = addLimitedSwitch(
        grid, 5, QT_TR_NOOP("Wide Dynamic"), "comboBoxWideDynamic", "lineEditWideDynamicUpper");
    addBox(this, grid, kSlowShutterBox);
    grid->addWidget(caption(this, QT_TR_NOOP("AE Reference")), 6, 2);
    grid->addWidget(limitEdit(this, "lineEditAEReference", kLevel), 6, 3);
    grid->addWidget(caption(this, QT_TR_NOOP("(Default 50)")), 6, 4);
    addSliderRow(grid);
    addBox(this, grid, kIrCutBox);
    // The last column takes the spare width, so the caption and box columns don't spread when the
    // page grows.
    grid->setColumnStretch(4, 1);

    auto* lowerRows = new QGridLayout;
    lowerRows->setHorizontalSpacing(8);
    lowerRows->setVerticalSpacing(5);
    for (const BoxCell& cell : kSwitches)
        addBox(this, lowerRows, cell);
    lowerRows->setColumnStretch(6, 1);
    outer->addSpacing(4);
    outer->addLayout(lowerRows);
    outer->addStretch(1);
    outer->addLayout(hiddenButtons());

    // Connected last, when each member the slots touch has been set. The sliders' initial values
    // therefore don't pass through the slots; addSliderRow writes them into the labels itself.
    connect(m_dnc, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedDNCT);
    connect(m_ae, &QSlider::valueChanged, this, &CCameraParamConfig::onSliderValueChangedAE);
    connect(m_exposure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CCameraParamConfig::onCurrentIndexChangedScene);
    connect(m_agc, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CCameraParamConfig::onCurrentIndexAGC);
    connect(m_wideDynamic, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CCameraParamConfig::onCurrentIndexWideDynamic);
}

// Row 0: exposure mode and the automatic exposure's time range.
void CCameraParamConfig::addExposureRow(QGridLayout* grid)
{
    // Starts without items: the choices depend on the device's shutters, so the binding supplies
    // them from the record.
    m_exposure = box(this, "comboBoxExposureMode", {});
    auto* timeLabel = caption(this, QT_TR_NOOP("Time"));
    auto* lower = limitEdit(this, "lineEditExposureModeTimeLower", kMilliseconds);
    auto* dash = caption(this, QT_TR_NOOP("--"));
    auto* upper = limitEdit(this, "lineEditExposureModeTimeUpper", kMilliseconds);
    auto* ms = caption(this, QT_TR_NOOP("ms"));
    // Kept as one list so that onCurrentIndexChangedScene can show or hide the whole range at
    // once. Its order is also the order from left to right.
    m_timeRange = {timeLabel, lower, dash, upper, ms};
    auto* range = new QHBoxLayout;
    range->setSpacing(4);
    for (QWidget* w : m_timeRange)
        range->addWidget(w);
    range->addStretch(1);
    grid->addWidget(caption(this, QT_TR_NOOP("Exposure Mode")), 0, 0);
    grid->addWidget(m_exposure, 0, 1);
    grid->addLayout(range, 0, 2, 1, 3);
}

// An OFF/ON switch with the upper limit it enables, in one row.
std::pair<QComboBox*, QLineEdit*> CCameraParamConfig::addLimitedSwitch(QGridLayout* grid, int row,
                                                                       const char* title,
                                                                       const char* name,
                                                                       const char* upperName)
{
    QComboBox* onOff = box(this, name, itemTexts(kOffOn));
    QLineEdit* upper = limitEdit(this, upperName, kLevel);
    grid->addWidget(caption(this, title), row, 0);
    grid->addWidget(onOff, row, 1);
    grid->addWidget(caption(this, QT_TR_NOOP("Upper")), row, 2);
    grid->addWidget(upper, row, 3);
    // The limit's enabled state isn't set here; it follows from the switch's slot, which
    // followControls also calls after a fill.
    return {onOff, upper};
}

// Row 7: the DNC threshold and AE sensitivity sliders, each with its value.
void CCameraParamConfig::addSliderRow(QGridLayout* grid)
{
    auto slider = [this](const char* name, int lo, int hi, int initial) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setRange(lo, hi);
        s->setValue(initial);
        s->setMinimumWidth(110);
        return s;
    };
    m_dnc = slider("horizontalSliderDNCThreshold", 10, 50, 20);
    m_dncValue = new QLabel(QString::number(m_dnc->value()), this);
    m_ae = slider("horizontalSliderAESensitivity", 1, 10, 5);
    m_aeValue = new QLabel(QString::number(m_ae->value()), this);
    // Room for three digits is reserved up front, so the slider beside the label keeps its length
    // when the value goes from 9 to 10.
    for (QLabel* value : {m_dncValue, m_aeValue})
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    auto* dncRow = new QHBoxLayout;
    dncRow->addWidget(m_dnc, 1);
    dncRow->addWidget(m_dncValue);
    auto* aeRow = new QHBoxLayout;
    aeRow->addWidget(m_ae, 1);
    aeRow->addWidget(m_aeValue);
    grid->addWidget(caption(this, QT_TR_NOOP("DNC Threshold")), 7, 0);
    grid->addLayout(dncRow, 7, 1);
    grid->addWidget(caption(this, QT_TR_NOOP("AE Sensitivity")), 7, 2);
    grid->addLayout(aeRow, 7, 3, 1, 2);
}

// The page's own buttons stay hidden: the dialog's Apply and OK save it.
QHBoxLayout* CCameraParamConfig::hiddenButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The index ties caption and connections together: 0 is Apply, 1 is OK and 2 is Cancel.
    QToolButton* own[3];
    const char* captions[] = {QT_TR_NOOP("Apply"), QT_TR_NOOP("OK"), QT_TR_NOOP("Cancel")};
    for (int i = 0; i < 3; ++i) {
        own[i] = new QToolButton(this);
        own[i]->setText(tr(captions[i]));
        own[i]->hide();
        buttons->addWidget(own[i]);
    }
    connect(own[0], &QToolButton::clicked, this, &CCameraParamConfig::onApply);
    // OK has two connections, and Qt runs them in the order they were made: the record is saved
    // before returnToMainPanel is emitted. Swapping these lines would announce the return first.
    connect(own[1], &QToolButton::clicked, this, &CCameraParamConfig::onSaveConfig);
    connect(own[1], &QToolButton::clicked, this, &CCameraParamConfig::returnToMainPanel);
    connect(own[2], &QToolButton::clicked, this, &CCameraParamConfig::returnToMainPanel);
    return buttons;
}

// Declares how each widget and record field correspond. A custom binding here gives a function
// that fills the widgets, one that sums up their present state as a QVariant, one that writes to
// the record, and the fields concerned. The captured widgets are children of this page.
void CCameraParamConfig::bindRecord()
{
    RecordBinding& f = binding();
    // The exposure modes: "Auto", then the device's shutters (sorted when the
    // record arrived, at most the record's 43); the mode stored is the item's index.
    f.offered("comboBoxExposureMode", Camera::exposureMode, [](const Scope& s) {
         std::vector<binding::OfferedItem> items{{0, tr("Auto")}};
         // An item's code is the list's size before it is added. With "Auto" at 0, shutters stored
         // as 40000 and 20000 become modes 1 and 2. This holds only while the record's order is
         // the combo's order, which onUpdateConfig sees to.
         for (uint32_t us : shutterList(s.record))
             items.push_back({int64_t(items.size()), cameramath::shutterText(tr(kHandOper), us)});
         return items;
     }).reads({Camera::shutterCount, kova::wire::bytes(Camera::shutters, Camera::shutterRoom * 4)});

    // The automatic exposure's range, written only while "Auto" is chosen.
    auto* lower = findChild<QLineEdit*>(QStringLiteral("lineEditExposureModeTimeLower"));
    auto* upper = findChild<QLineEdit*>(QStringLiteral("lineEditExposureModeTimeUpper"));
    f.custom(
         {[lower, upper](const Scope& s) {
              const auto lo = int32_t(s.record.integer(Camera::exposureLower));
              const auto hi = int32_t(s.record.integer(Camera::exposureUpper));
              lower->setText(cameramath::lowerBoundText(lo, hi));
              upper->setText(cameramath::upperBoundText(lo, hi));
          },
          // With the mode: the range shown again on a return to "Auto" is written.
          [this, lower, upper] {
              return QVariant(
                  QVariantList{m_exposure->currentIndex() == 0, lower->text(), upper->text()});
          },
          {},
          [this, lower, upper](RecordView& r, const Scope&) {
              // An empty selection (-1) counts as not "Auto" too, so the stored range then stays
              // as it is.
              if (m_exposure->currentIndex() != 0)
                  return;
              // The edits hold milliseconds as text and the record holds microseconds, so both
              // bounds are converted on the way back.
              r.setInteger(Camera::exposureLower, cameramath::microsecondsFromText(lower->text()));
              r.setInteger(Camera::exposureUpper, cameramath::microsecondsFromText(upper->text()));
          },
          {Camera::exposureLower, Camera::exposureUpper}})
        .editedWith({lower, upper});

    // The name is the lookup key and must match the tables above letter for letter,
    // "comboBoxBlacklight" included. The first entry spells out std::pair because the list's
    // element type is deduced from it; the bare braces after it rely on that.
    for (const auto& [combo, field] : {std::pair{"comboBoxSceneMode", Camera::scene},
                                       {"comboBoxDayNightMode", Camera::dayNight},
                                       {"comboBoxVideoProfile", Camera::videoProfile},
                                       {"comboBoxDayNTLevel", Camera::dayNtLevel},
                                       {"comboBoxNightNTLevel", Camera::nightNtLevel},
                                       {"comboBoxAGC", Camera::agc},
                                       {"comboBoxWideDynamic", Camera::wideDynamic},
                                       {"comboBoxIRCUT", Camera::irCut},
                                       {"comboBoxBlacklight", Camera::backlight},
                                       {"comboBoxMirror", Camera::mirror},
                                       {"comboBoxAntiFlashing", Camera::antiFlashing},
                                       {"comboBoxAutoIris", Camera::autoIris},
                                       {"comboBoxFlip", Camera::flip},
                                       {"comboBoxIRSwap", Camera::irSwap}})
        f.index(combo, field);

    // Slow shutter: the stored value halved selects the item (5 -> "Middle");
    // the item saves as its index times 2.
    auto* slow = findChild<QComboBox*>(QStringLiteral("comboBoxSlowShutter"));
    f.custom({[slow](const Scope& s) {
                  const int i =
                      cameramath::slowShutterIndex(uint32_t(s.record.integer(Camera::slowShutter)));
                  // An index past the last item clears the selection instead of showing a wrong
                  // one: a stored 8 halves to 4, while the four items end at index 3.
                  slow->setCurrentIndex(i < slow->count() ? i : -1);
              },
              [slow] { return QVariant(slow->currentIndex()); },
              {},
              [slow](RecordView& r, const Scope&) {
                  // With nothing selected the field isn't written, so a stored value that has no
                  // item survives a save. A 5, shown as item 2, is written as 4.
                  if (slow->currentIndex() >= 0)
                      r.setInteger(Camera::slowShutter,
                                   cameramath::slowShutterValue(slow->currentIndex()));
              },
              {Camera::slowShutter}})
        .editedWith({slow});

    f.number("lineEditAGCUpper", Camera::agcUpper);
    f.number("lineEditAEReference", Camera::aeReference);
    f.number("lineEditWideDynamicUpper", Camera::wideDynamicUpper);

    // Sliders: a stored value outside the slider's range goes back unless moved.
    f.number("horizontalSliderDNCThreshold", Camera::dncThreshold);
    f.number("horizontalSliderAESensitivity", Camera::aeSensitivity);
}

// A notice for another type, device or channel is dropped before the record buffer is touched.
void CCameraParamConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (!isForThisPage(type, device, channel))
        return;
    qCDebug(lcConfig) << "Update CameraParam Config";
    // The shutters are kept largest first in the record itself, so that a save
    // sends the list in the order the combo shows.
    RecordView record(buffer(), size_t(recordSize()));
    // Must come before the base's fill, which builds the combo's items from the record: sorting
    // afterwards would leave the combo in the old order while the record held the new one.
    // shutterList returns a copy, so writing back doesn't disturb the list being read. The count
    // field stays as it is.
    const std::vector<uint32_t> sorted = cameramath::sortedShutters(shutterList(record));
    for (size_t i = 0; i < sorted.size(); ++i)
        record.setInteger(Camera::shutter(int32_t(i)), sorted[i]);
    CConfigPageBase::onUpdateConfig(type, device, channel);
    followControls();
}

// Calls the slots directly because Qt's change signals come only when a value really changes. A
// record that leaves a combo at its old index would otherwise leave the dependent widgets as they
// were.
void CCameraParamConfig::followControls()
{
    onCurrentIndexChangedScene(m_exposure->currentIndex());
    onCurrentIndexAGC(m_agc->currentIndex());
    onCurrentIndexWideDynamic(m_wideDynamic->currentIndex());
    onSliderValueChangedDNCT(m_dnc->value());
    onSliderValueChangedAE(m_ae->value());
}

void CCameraParamConfig::onSliderValueChangedDNCT(int value)
{
    m_dncValue->setText(QString::number(value));
}

void CCameraParamConfig::onSliderValueChangedAE(int value)
{
    m_aeValue->setText(QString::number(value));
}

// Despite its name it follows the exposure combo, not the scene box. Item 0 is "Auto"; a manual
// shutter or an empty selection (-1) hides the five range widgets.
void CCameraParamConfig::onCurrentIndexChangedScene(int index)
{
    for (QWidget* w : m_timeRange)
        w->setVisible(index == 0);
}

// Only item 0, "OFF", locks the limit. An empty selection (-1) leaves it open for editing, as "ON"
// does. The limit's text stays in either case.
void CCameraParamConfig::onCurrentIndexAGC(int index)
{
    m_agcUpper->setEnabled(index != 0);
}

// Follows the same rule as the AGC limit, for its own switch.
void CCameraParamConfig::onCurrentIndexWideDynamic(int index)
{
    m_wideDynamicUpper->setEnabled(index != 0);
}

// Saves without emitting returnToMainPanel, which is what sets it apart from onOK.
void CCameraParamConfig::onApply()
{
    onSaveConfig();
}

// The save comes first, so whoever acts on the signal finds it already called.
void CCameraParamConfig::onOK()
{
    onSaveConfig();
    emit returnToMainPanel();
}

#include "moc_CCameraParamConfig.cpp"
