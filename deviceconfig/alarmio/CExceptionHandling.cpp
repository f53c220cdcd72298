/*
 * Edits how the device reacts to one exception event at a time, with the form bound to that
 * event's entry in the record. buildForm creates and names the widgets, and bindRecord then
 * attaches them to record fields by those names, so the two must run in that order. Choosing an
 * event moves the base offset from which the fields are addressed, and the table reloads the form.
 * After a load or a change of event, onEnableFunction is applied again so that the controls follow
 * the event's enable box.
 */
#include "CExceptionHandling.h"

#include "PageButtons.h"

#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/RecordLayouts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>

namespace Exception = kova::layout::Exception;
namespace Linkage = kova::layout::Linkage;
using binding::EntryChoice;
using binding::Scope;
using kova::wire::Field;

namespace {

// The events in the order the list offers them, with the header byte that
// says the device supports each.
struct Event
{
    // Record offset of the event's entry. It is also the event's identity: the base of a scope is
    // compared with it to tell which event is shown.
    int32_t entry;
    Field supported;
    const char* text;
};
// The order here is the order of the selector. An event whose support byte is 0 is left out of the
// list.
const Event kEvents[] = {
    {Exception::storageMissing, Exception::storageMissingSupported, "Storage Device Not Exist"},
    {Exception::spaceLack, Exception::spaceLackSupported, "Storage Space Lack Alarm"},
    {Exception::storageFailure, Exception::storageFailureSupported, "Storage Failure"},
    {Exception::ipConflict, Exception::ipConflictSupported, "IP Conflict"},
    {Exception::networkAbort, Exception::networkAbortSupported, "Network Abort"},
};

// The switches of an event's linkage block, each a check box.
struct Switch
{
    // Object name of the check box; buildForm assigns it, and bindRecord and switchShown find the
    // switch by it.
    const char* box;
    const char* text;
    Field field; // in the linkage block
};
const Switch kSwitches[] = {
    {"checkBoxScreenTip", "Screen Tip", Linkage::showMessage},
    {"checkBoxBusser", "Buzzer", Linkage::buzzer},
    {"checkBoxWriteLog", "WriteLog", Linkage::writeLog},
    {"checkBoxSendEmail", "Send Email", Linkage::sendEmail},
    {"checkBoxPMS", "Phone Report", Linkage::phoneReport},
};

// The two events for which switchShown withholds Send Email and Phone Report.
bool networkEvent(int64_t entry)
{
    return entry == Exception::ipConflict || entry == Exception::networkAbort;
}

// Whether a switch is offered for the event at `entry`.
bool switchShown(const Switch& s, const Scope& scope)
{
    // Reads bytes of the record header, which hold for the whole device, while scope.base tells
    // the event. With the email byte set, Send Email appears for a storage failure but not for an
    // IP conflict.
    const auto header = [&scope](Field f) { return scope.record.integer(f) != 0; };
    const QLatin1String box(s.box);
    // This byte works the other way round from those below: 0 means the switch is offered.
    if (box == QLatin1String("checkBoxScreenTip"))
        return !header(Exception::noScreenTip);
    if (box == QLatin1String("checkBoxBusser"))
        return header(Exception::buzzer);
    if (box == QLatin1String("checkBoxSendEmail"))
        return header(Exception::email) && !networkEvent(scope.base);
    if (box == QLatin1String("checkBoxPMS"))
        return header(Exception::phoneReport) && !networkEvent(scope.base);
    return false; // WriteLog: never shown, its byte goes back as loaded
}

} // namespace

CExceptionHandling::CExceptionHandling(QWidget* parent)
    : CConfigPageBase(parent), m_events(new QComboBox(this)), m_recordChannels(new QComboBox(this)),
      m_enable(new QCheckBox(tr("Enable"), this)), m_enableRecord(new QCheckBox(tr("Enable"), this))
{
    setConfigType(ConfigType::ExceptionHandling, &m_record, Exception::size);
    resize(549, 326);
    const PageButtons buttons = buildForm();
    // Needs the finished form: the switch boxes are looked up by object name, and a box not yet
    // created would be a null pointer in the rows that use it.
    bindRecord();
    // After the table's own reload of an event: the master switch's effect.
    connect(m_events, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CExceptionHandling::onEventSelected);
    connect(m_enable, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableFunction);
    connect(buttons.ok, &QToolButton::clicked, this, &CExceptionHandling::onOK);
    connect(buttons.cancel, &QToolButton::clicked, this, &CExceptionHandling::returnToMainPanel);
    connect(buttons.apply, &QToolButton::clicked, this, &CExceptionHandling::onApply);
}

PageButtons CExceptionHandling::buildForm()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(20, 20, 20, 20);
    grid->setSpacing(10);
    // The object names let the table show and hide a label with its field, and let
    // onEnableFunction recognise the event label.
    auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(tr(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_events->setObjectName(QStringLiteral("comboBoxExceptionHandlingEvent"));
    m_events->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(label("labelEventTag", "Event"), 0, 0);
    grid->addWidget(m_events, 0, 1, 1, 3);
    m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
    grid->addWidget(m_enable, 1, 0, 1, 2);

    // The pattern accepts zero to two digits, so the field may also be left empty while typing.
    auto* lowerLimit = new QLineEdit(this);
    lowerLimit->setObjectName(QStringLiteral("lineEditLowerLimit"));
    lowerLimit->setFixedWidth(60);
    // Two digits at most: the limit is a percentage below 100.
    lowerLimit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}")), lowerLimit));
    grid->addWidget(label("labelLowerLimit", "Lower Limit"), 2, 0);
    grid->addWidget(lowerLimit, 2, 1);
    grid->addWidget(label("labelPercent", "%"), 2, 2);

    auto* switches = new QHBoxLayout;
    for (const Switch& s : kSwitches) {
        auto* box = new QCheckBox(tr(s.text), this);
        box->setObjectName(QLatin1String(s.box));
        switches->addWidget(box);
    }
    switches->addStretch();
    grid->addLayout(switches, 3, 0, 1, 5);

    m_recordChannels->setObjectName(QStringLiteral("comboBoxRecordChannel"));
    m_recordChannels->setMinimumWidth(120);
    m_enableRecord->setObjectName(QStringLiteral("checkBoxEnableRecord"));
    grid->addWidget(label("labelRecord", "Record"), 4, 0);
    grid->addWidget(m_recordChannels, 4, 1);
    grid->addWidget(m_enableRecord, 4, 2);

    const PageButtons buttons = hiddenPageButtons(this);
    grid->addLayout(buttons.row, 6, 0, 1, 5);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(4, 1);
    return buttons;
}

void CExceptionHandling::bindRecord()
{
    // The table: the event list over the supported events, then the rows of
    // the event shown, addressed from its entry.
    RecordBinding& event = binding().entries("comboBoxExceptionHandlingEvent", [](const Scope& s) {
        // Collects the supported events in table order: if just the missing-disk and IP-conflict
        // bytes are set, the selector gets two items, each carrying the offset of its entry.
        std::vector<EntryChoice> offered;
        for (const Event& e : kEvents)
            if (s.record.integer(e.supported) != 0)
                offered.push_back({e.entry, e.text});
        return offered;
    });
    event.flag("checkBoxEnable", Exception::enable);
    // Builds a condition that holds while the given event is shown. The offset is captured by
    // value, since the condition outlives this call.
    const auto isEntry = [](int32_t entry) {
        return [entry](const Scope& s) { return s.base == entry; };
    };
    // Typing keeps the limit to two digits; a stored value above 99 goes back
    // as received unless the user edits it.
    event.number("lineEditLowerLimit", Exception::lowerLimit.shifted(-Exception::spaceLack))
        .range(0, 99)
        .whenEdited()
        .labels({"labelLowerLimit", "labelPercent"})
        .shownWhen(isEntry(Exception::spaceLack));
    // One custom row per switch, because the place of the linkage block depends on the event and a
    // fixed offset within the entry would not fit them all.
    for (const Switch& s : kSwitches) {
        // The box belongs to the page, so the lambdas below may keep the plain pointer for as long
        // as the page lives.
        auto* box = findChild<QCheckBox*>(QLatin1String(s.box));
        // The linkage block lies at +4 of an entry, at +8 of the space-lack entry.
        const auto field = [s](const Scope& scope) {
            // Worked out at each call, as the base changes with the event. linkageOf gives an
            // offset from the start of the record: for an entry at 100 the block starts at 104, or
            // at 108 if that entry is the space-lack one.
            return s.field.shifted(Exception::linkageOf(int32_t(scope.base)));
        };
        event
            .custom({[box, field, s](const Scope& scope) {
                         // Loading sets the box without emitting its signals, so filling the form
                         // does not look like a change by the user. The value is loaded even when
                         // the switch is then hidden.
                         const QSignalBlocker block(box);
                         box->setChecked(scope.record.integer(field(scope)) != 0);
                         box->setVisible(switchShown(s, scope));
                     },
                     [box] { return QVariant(box->isChecked()); },
                     {},
                     [box, field](kova::wire::RecordView& r, const Scope& scope) {
                         r.setInteger(field(scope), box->isChecked() ? 1 : 0);
                     },
                     {},
                     [field](const Scope& scope, std::vector<Field>& out) {
                         // Names the byte this row uses for the event now shown; it moves with the
                         // event, so it cannot be listed once at setup.
                         out.push_back(field(scope));
                     }})
            .editedWith({box});
    }
    // A function rather than a number, so the count comes from the device that is current when the
    // table asks, not from the one at construction.
    const binding::Count localChannels = [](const Scope&) {
        return int64_t(currentDevice().localChannels);
    };
    // Here the table adds the entry's base itself, so the entry offset is subtracted again: with
    // the linkage block at +4, the mask is shifted by 4. The row needs three things at once: the
    // network-abort event, its record byte set and the noScreenTip byte set.
    event
        .channelList("comboBoxRecordChannel", "checkBoxEnableRecord",
                     Linkage::recordMask.shifted(Exception::linkageOf(Exception::networkAbort) -
                                                 Exception::networkAbort),
                     localChannels)
        .labels({"labelRecord"})
        .shownWhen(binding::allOf(isEntry(Exception::networkAbort),
                                  binding::allOf(binding::nonZero(Exception::networkAbortRecord),
                                                 binding::nonZero(Exception::noScreenTip))));
}

void CExceptionHandling::onUpdateConfig(ConfigType type, long device, int channel)
{
    // The base class goes first, because the enabled state below is taken from the check box as
    // the new record left it.
    CConfigPageBase::onUpdateConfig(type, device, channel);
    if (type == configType())
        onEnableFunction(m_enable->checkState());
}

// Needed besides the stateChanged connection: when the old and new events have the same enable
// value, the box does not change and emits nothing.
void CExceptionHandling::onEventSelected(int index)
{
    Q_UNUSED(index) // the table has reloaded the form for the chosen event
    onEnableFunction(m_enable->checkState());
}

void CExceptionHandling::onSelectRecordChannel(int index)
{
    m_recordChannels->setCurrentIndex(index);
}

void CExceptionHandling::onEnableChannelRecord(int state)
{
    m_enableRecord->setChecked(state == Qt::Checked);
}

void CExceptionHandling::onEnableFunction(int state)
{
    // A partially checked state counts as off.
    const bool on = state == Qt::Checked;
    // The switch boxes sit in a nested layout but have the page as parent, so direct children
    // include them. Left usable are the event selector and its label, the enable box, without
    // which the form could not be switched on again, and the tool buttons, so that a disabled
    // event can still be saved. The overlay is skipped as well.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QString name = child->objectName();
        if (child == overlay() || child == m_events || child == m_enable ||
            name == QLatin1String("labelEventTag") || name.startsWith(QLatin1String("toolButton")))
            continue;
        child->setEnabled(on);
    }
}

void CExceptionHandling::onOK()
{
    // Saving comes first, while the form still shows the event being edited; the signal follows
    // whatever the save did.
    onSaveConfig();
    emit returnToMainPanel();
}

#include "moc_CExceptionHandling.cpp"
