/*
 * Shows the alarm input record one entry at a time: a selector picks the local entry or the
 * channel's IP entry, and the rows below are bound to offsets within it. The constructor builds
 * the widgets before bindRecord, which looks them up by object name. onUpdateConfig resets the
 * schedule state, lets the base class load, then enables or greys the form by the enable box. The
 * schedule dialog can be confirmed after the source has changed, so m_scheduleEntry, m_asideEntry
 * and m_asideSchedule track which entry a schedule belongs to.
 */
#include "CAlarmInputConfig.h"

#include "PageButtons.h"
#include "widgets/RangeIntValidator.h"

#include "deviceconfig/AlarmLinkageRows.h"
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/alarm/AlarmLinkageForm.h"
#include "deviceconfig/alarm/CAlarmPeriod.h"
#include "telvo/wire/RecordLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace AlarmInput = kova::layout::AlarmInput;
namespace Linkage = kova::layout::Linkage;
using binding::EntryChoice;
using binding::Scope;

namespace {

// Each part depends on a count or flag in the received record, so what the linkage rows offer
// follows the device's data rather than a fixed list.
LinkageShape inputShape()
{
    using namespace binding;
    LinkageShape s;
    s.channels = countOf(AlarmInput::localChannelCount, AlarmInput::ipChannelCount);
    s.alarmOutputs = countOf(AlarmInput::alarmOutputCount);
    s.record = nonZero(AlarmInput::record);
    s.snapshot = nonZero(AlarmInput::snapshot);
    s.ptz = nonZero(AlarmInput::ptz);
    s.writeLog = nonZero(AlarmInput::writeLog);
    s.phoneReport = nonZero(AlarmInput::phoneReport);
    s.ftp = nonZero(AlarmInput::ftp);
    return s;
}

} // namespace

// The order of this list is the order of the selector's items. The binding and currentEntry both
// call it, so an index means the same entry in both; without local inputs the IP entry moves up to
// index 0.
std::vector<EntryChoice> CAlarmInputConfig::sources(const Scope& s, int channel)
{
    std::vector<EntryChoice> offered;
    if (s.record.integer(AlarmInput::localAlarmInputCount) != 0)
        offered.push_back(
            {AlarmInput::localEntry, QT_TRANSLATE_NOOP("CAlarmInputConfig", "Local Alarm")});
    // The IP channel's entry exists only for channels 0..31 past the local ones.
    const int64_t local = s.record.integer(AlarmInput::localChannelCount);
    // With 4 local channels, channel 6 gives index 2 and so the third IP entry, while channel 3
    // gives -1 and is offered no IP entry.
    const int64_t index = int64_t(channel) - local;
    if (s.record.integer(AlarmInput::ipChannelCount) != 0 && local >= 0 && index >= 0 &&
        index < AlarmInput::ipEntries)
        offered.push_back({AlarmInput::ipEntry(int32_t(index)),
                           QT_TRANSLATE_NOOP("CAlarmInputConfig", "IPC Alarm")});
    return offered;
}

CAlarmInputConfig::CAlarmInputConfig(QWidget* parent)
    : CConfigPageBase(parent), m_period(new CAlarmPeriod(this)), m_source(new QComboBox(this)),
      m_enable(new QCheckBox(tr("Enable"), this))
{
    setObjectName(QStringLiteral("CAlarmInputConfig"));
    setConfigType(ConfigType::AlarmInput, &m_record, AlarmInput::size);
    resize(602, 484);
    m_period->hide();
    LinkageShape shape = inputShape();
    shape.names.periodButton = "toolButtoPeriodSetting";
    shape.names.periodLabel = "labelPeriod";
    const PageButtons buttons = buildForm(shape.names);
    // Must come before connectControls: Qt calls slots in the order they were connected, and
    // onAlarmTypeSelected relies on the table having reloaded the form first.
    bindRecord(std::move(shape));
    connectControls(buttons);
}

PageButtons CAlarmInputConfig::buildForm(const LinkageNames& names)
{
    auto* grid = new QGridLayout(this);
    // Twelve rows of boxes fill the dialog's page: they stand closer than on the other
    // alarm pages, or the layout would squeeze every box below its text.
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->setContentsMargins(20, 10, 20, 10);
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(tr(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_source->setObjectName(QStringLiteral("comboBoxAlarmType"));
    m_source->setMinimumWidth(120);
    grid->addWidget(label("labelAlarmType", "AlarmType"), 0, 0);
    grid->addWidget(m_source, 0, 1);
    m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
    grid->addWidget(m_enable, 1, 0, 1, 2);
    auto* contact = new QComboBox(this);
    contact->setObjectName(QStringLiteral("comboBoxType"));
    // The item order is the stored value: bindRecord reads and writes contactType as the index, 0
    // for Normal Close and 1 for Normal Open.
    contact->addItems({tr("Normal Close"), tr("Normal Open")});
    grid->addWidget(label("labelType", "Type"), 2, 0);
    grid->addWidget(contact, 2, 1);
    auto* period = new QToolButton(this);
    period->setObjectName(QStringLiteral("toolButtoPeriodSetting"));
    period->setText(tr("Setting"));
    period->setMinimumSize(80, 25);
    grid->addWidget(label("labelPeriod", "Period"), 3, 0);
    grid->addWidget(period, 3, 1);
    auto* interval = new QLineEdit(this);
    interval->setObjectName(QStringLiteral("lineEditInterval"));
    interval->setValidator(new RangeIntValidator(0, 600, interval));
    interval->setFixedWidth(80);
    grid->addWidget(label("label", "Interval"), 4, 0);
    grid->addWidget(interval, 4, 1);
    grid->addWidget(label("label_2", "Seconds"), 4, 2);
    // This form's switches in its own order, with two it carries but never shows
    // (loaded and never saved): Phone Report follows on the second line, where the
    // unshown MobileMsg leaves room, so that the page keeps within its dialog.
    using namespace linkageswitch;
    constexpr LinkageSwitch mobileMessage{"labelMobileMsg", QT_TR_NOOP("MobileMsg"),
                                          "comboBoxMobileMsg"};
    constexpr LinkageSwitch multiMedia{"labelMultiMedia", QT_TR_NOOP("MultiMedia"),
                                       "comboBoxMultiMedia"};
    const int next = buildAlarmLinkageForm(this, grid, 5, "CAlarmInputConfig", names,
                                           {{writeLog, showMessage, sendEmail},
                                            {buzzer, ftp, mobileMessage, phoneReport, multiMedia}});
    // The widgets are created and then hidden, not left out, because bindRecord binds both lists
    // and their labels by name.
    for (const LinkageSwitch& unshown : {mobileMessage, multiMedia}) {
        findChild<QLabel*>(QLatin1String(unshown.labelName))->hide();
        findChild<QComboBox*>(QLatin1String(unshown.comboName))->hide();
    }
    const PageButtons buttons = hiddenPageButtons(this);
    grid->addLayout(buttons.row, next + 2, 0, 1, 6);
    return buttons;
}

void CAlarmInputConfig::bindRecord(LinkageShape shape)
{
    auto* contact = findChild<QComboBox*>(QStringLiteral("comboBoxType"));
    // The table: the source selector over the entries the record offers, then
    // the rows of the entry shown.
    shape.scheduleEditor = [this](const QByteArray& current,
                                  std::function<void(const QByteArray&)> apply) {
        // The callback is kept together with the entry it was made for: the dialog's OK comes
        // later, when the selector may already show another entry.
        m_applySchedule = std::move(apply);
        m_scheduleEntry = currentEntry();
        m_period->setPeriod(current);
        m_period->show();
        m_period->raise();
    };
    RecordBinding& entry = binding().entries(
        "comboBoxAlarmType", [](const Scope& s) { return sources(s, currentDevice().channel); });
    entry.flag("checkBoxEnable", AlarmInput::enable);
    // The contact type belongs to the local inputs: shown for an IP channel's
    // entry too, but written on the local entry only.
    entry
        .custom(
            {[contact](const Scope& s) {
                 // Filling the list from the record must not send out change signals as a user's
                 // choice would.
                 const QSignalBlocker block(contact);
                 const int64_t type = s.record.integer(AlarmInput::contactType.shifted(s.base));
                 // A value without an item shows as no choice. A type of 2 gives index -1, which
                 // the store below skips, so the record keeps its 2.
                 contact->setCurrentIndex(type >= 0 && type < contact->count() ? int(type) : -1);
             },
             [contact] { return QVariant(contact->currentIndex()); },
             {},
             [contact](kova::wire::RecordView& r, const Scope& s) {
                 if (s.base == AlarmInput::localEntry && contact->currentIndex() >= 0)
                     r.setInteger(AlarmInput::contactType.shifted(s.base), contact->currentIndex());
             },
             {},
             [](const Scope& s, std::vector<kova::wire::Field>& out) {
                 // Names the field under the same entry condition as the store, so an IP entry
                 // doesn't claim a field it never writes.
                 if (s.base == AlarmInput::localEntry)
                     out.push_back(AlarmInput::contactType.shifted(s.base));
             }})
        .editedWith({contact});
    entry.number("lineEditInterval", AlarmInput::linkage + Linkage::interval)
        .labels({"label", "label_2"});
    entry.group(alarmLinkage(AlarmInput::linkage, shape));
    const binding::ValueTable onOff = {{0, QT_TRANSLATE_NOOP("CAlarmInputConfig", "OFF")},
                                       {1, QT_TRANSLATE_NOOP("CAlarmInputConfig", "ON")}};
    const binding::Condition never = [](const Scope&) { return false; };
    entry.choice("comboBoxMobileMsg", AlarmInput::linkage + Linkage::mobileMessage, onOff)
        .labels({"labelMobileMsg"})
        .shownWhen(never)
        .readOnly();
    entry.choice("comboBoxMultiMedia", AlarmInput::linkage + Linkage::multiMedia, onOff)
        .labels({"labelMultiMedia"})
        .shownWhen(never)
        .readOnly();
}

void CAlarmInputConfig::connectControls(const PageButtons& buttons)
{
    // The dialog's OK: the schedule goes into the entry it was opened for,
    // even when the source was switched meanwhile.
    connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, [this] {
        // Runs on the dialog's OK. An entry of -1 means that no schedule is being edited, for
        // example after onUpdateConfig has reset the state, and the result is dropped.
        const QByteArray schedule = m_period->period();
        if (m_scheduleEntry < 0)
            return;
        // The entry is still on screen, so the form takes the schedule through the callback. A
        // schedule set aside earlier for this entry is now outdated and must not replace the new
        // one later.
        if (m_scheduleEntry == currentEntry()) {
            if (m_applySchedule)
                m_applySchedule(schedule);
            if (m_asideEntry == m_scheduleEntry)
                m_asideEntry = -1;
            return;
        }
        // Another entry is on screen, so the schedule goes straight into the buffer. It is also
        // set aside, because switching back reloads the form with the schedule as received.
        kova::wire::RecordView record(buffer(), size_t(recordSize()));
        // The offset is the sum of three parts: the entry's start, the linkage block within the
        // entry and the schedule within the block.
        const kova::wire::Field target =
            Linkage::schedule.shifted(m_scheduleEntry + AlarmInput::linkage);
        // A schedule of another length changes neither the record nor the one set aside.
        if (schedule.size() != target.length)
            return;
        record.setBytes(target, schedule.constData(), size_t(schedule.size()));
        m_asideEntry = m_scheduleEntry;
        m_asideSchedule = schedule;
    });
    connect(m_enable, &QCheckBox::stateChanged, this,
            &CAlarmInputConfig::onEnableCheckStatusChanged);
    // After the table's reload of the other source.
    connect(m_source, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CAlarmInputConfig::onAlarmTypeSelected);
    connect(buttons.ok, &QToolButton::clicked, this, &CAlarmInputConfig::onOK);
    // Cancel is wired straight to the signal, so it leaves the page without a save.
    connect(buttons.cancel, &QToolButton::clicked, this, &CAlarmInputConfig::returnToMainPanel);
    connect(buttons.apply, &QToolButton::clicked, this, &CAlarmInputConfig::onApply);
}

// Rebuilds the offered list from the buffer and looks up the selector's index in it. The result is
// the entry's offset in the record, or -1 when nothing is selected or the index is past the list.
int64_t CAlarmInputConfig::currentEntry() const
{
    const kova::wire::RecordView record(buffer(), size_t(recordSize()));
    const std::vector<EntryChoice> offered = sources(Scope{record, 0}, currentDevice().channel);
    const int index = m_source->currentIndex();
    return index >= 0 && size_t(index) < offered.size() ? offered[size_t(index)].offset : -1;
}

void CAlarmInputConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    // Updates for another type, device or channel are ignored, as they don't concern the record
    // shown here.
    if (type != configType() || device != currentDevice().deviceId ||
        channel != currentDevice().channel)
        return;
    const kova::wire::RecordView record(buffer(), size_t(recordSize()));
    const bool selectorShown = record.integer(AlarmInput::sourceSelector) != 0;
    m_source->setVisible(selectorShown);
    findChild<QLabel*>(QStringLiteral("labelAlarmType"))->setVisible(selectorShown);
    // Forgets the schedule state before the new record is loaded: the old entry offset and the
    // schedule set aside belong to the previous data and must not reach this one.
    m_scheduleEntry = -1;
    m_asideEntry = -1;
    m_period->hide();
    CConfigPageBase::onUpdateConfig(type, device, channel);
    if (sources(Scope{record, 0}, channel).empty()) {
        // Nothing this device offers for this channel: the table holds no
        // entry, and the page shows an empty, greyed form (not the overlay).
        clearForm();
        return;
    }
    // Undoes the greying that clearForm may have left from an earlier record. The handler is then
    // called directly, because stateChanged is not emitted when the box already had the loaded
    // state.
    m_enable->setEnabled(true);
    onEnableCheckStatusChanged(m_enable->checkState());
}

void CAlarmInputConfig::clearForm()
{
    {
        // Without the blocker, clearing the selector would emit an index change and run
        // onAlarmTypeSelected in the middle of the reset.
        const QSignalBlocker block(m_source);
        m_source->clear();
    }
    // The lists show nothing chosen but keep their items: the on/off lists get
    // theirs only once, when the page is made.
    for (QComboBox* combo : findChildren<QComboBox*>())
        if (combo != m_source && combo->objectName() != QLatin1String("comboBoxType") &&
            combo->objectName() != QLatin1String("comboBoxPTZActionOpr"))
            combo->setCurrentIndex(-1);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
    // With the signal blocked, unchecking doesn't reach the handler, so it is called by hand; this
    // also greys the rows when the box was unchecked already. The box itself is disabled last, as
    // there is no entry to switch on.
    const QSignalBlocker block(m_enable);
    m_enable->setChecked(false);
    onEnableCheckStatusChanged(Qt::Unchecked);
    m_enable->setEnabled(false);
}

void CAlarmInputConfig::onAlarmTypeSelected(int index)
{
    Q_UNUSED(index) // the table has reloaded the form from the chosen entry
    // It reloaded the schedule as received: one set for this entry while another
    // was shown is the one the form shows, edits further and saves.
    if (m_asideEntry >= 0 && m_asideEntry == currentEntry() && m_applySchedule) {
        m_applySchedule(m_asideSchedule);
        m_asideEntry = -1;
    }
    onEnableCheckStatusChanged(m_enable->checkState());
}

// Only a full check counts as on. The loop covers direct children and spares the selector, so that
// the other source can be reached while this one is off, and the schedule dialog, which is a child
// as well.
void CAlarmInputConfig::onEnableCheckStatusChanged(int state)
{
    const bool on = state == Qt::Checked;
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        // The prefix test spares buttons named toolButton and so on, but not
        // toolButtoPeriodSetting, which lacks the n and follows the enable box.
        if (child == overlay() || child == m_enable || child == m_source || child == m_period ||
            name == QLatin1String("labelAlarmType") || name.startsWith(QLatin1String("toolButton")))
            continue;
        child->setEnabled(on);
    }
    if (auto* period = findChild<QToolButton*>(QStringLiteral("toolButtoPeriodSetting")))
        period->setEnabled(on);
}

// Unlike Cancel, this saves before it emits the signal to leave the page.
void CAlarmInputConfig::onOK()
{
    onSaveConfig();
    emit returnToMainPanel();
}

#include "moc_CAlarmInputConfig.cpp"
