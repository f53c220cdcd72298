/*
 * Builds the weekly plan pages for recording and for snapshots on one shared base. The base
 * constructor creates the controls, and each derived constructor adds its own to the header and
 * then calls bindPlan(), which ties controls to record fields by object name. When a record
 * arrives, onUpdateConfig lets the base class handle it first and then enables or disables the
 * time sections by mode; the derived pages adjust visibility after that. A click on a mode button
 * writes the mode into the record at once, and OK or Apply saves the record.
 */
#include "CPlanConfigPage.h"

#include "deviceconfig/CurrentDevice.h"
#include "widgets/RangeIntValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kova::layout;

namespace {

// Turns a zero-based index into a name counted from 1: "labelTimeSection" with 0 gives
// "labelTimeSection1".
QString numbered(const char* prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i + 1);
}

// A narrow edit for whole numbers from 0 to top. The validator limits what is typed, not what the
// program sets with setText(), and it belongs to the edit, which deletes it.
QLineEdit* shortNumberEdit(QWidget* parent, const char* name, int top)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(new RangeIntValidator(0, top, edit));
    edit->setMaximumWidth(80);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
}

// The button starts hidden but is laid out and connected like any other, so showing it is enough
// to put it to use.
QToolButton* hiddenButton(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setMinimumSize(80, 35);
    b->hide();
    return b;
}

} // namespace

// ---- CPlanConfigPage ---------------------------------------------------------

CPlanConfigPage::CPlanConfigPage(QWidget* parent, ConfigType type, const PlanFields& fields,
                                 const char* context, const char* secondsText)
    : CConfigPageBase(parent), m_fields(fields), m_context(context)
{
    setConfigType(type, &m_record, fields.size);
    auto* column = new QVBoxLayout(this);
    m_header = new QGridLayout;
    column->addLayout(m_header);

    labelPreRecord = label("labelPreRecord", "PreRecord");
    lineEditPreRecord = shortNumberEdit(this, "lineEditPreRecord", 30);
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    grid->addWidget(labelPreRecord, 0, 0);
    grid->addWidget(lineEditPreRecord, 0, 1);
    // The object name depends on the page: CSnapConfig finds this label again as "labelSeconds",
    // so the name must stay in step with that lookup.
    grid->addWidget(label(type == ConfigType::Record ? "labelSecond" : "labelSeconds", secondsText),
                    0, 2);

    labelMode = label("labelMode", "Mode");
    // The buttons exclude one another because they share this page as parent. clicked is used
    // rather than toggled, so checking a button from code does not run onModeChanged.
    const auto radio = [this](const char* name, const QString& text) {
        auto* b = new QRadioButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QRadioButton::clicked, this, &CPlanConfigPage::onModeChanged);
        return b;
    };
    radioButtonAuto = radio("radioButtonAuto", text("Auto"));
    radioButtonManual = radio("radioButtonManual", text("Manual"));
    radioButtonClosed = radio("radioButtonClosed", text("Close"));
    grid->addWidget(labelMode, 1, 0);
    grid->addWidget(radioButtonAuto, 1, 1);
    grid->addWidget(radioButtonManual, 1, 2);
    grid->addWidget(radioButtonClosed, 1, 3);

    labelWeek = label("labelWeek", "Week");
    comboBoxWeek = new QComboBox(this);
    comboBoxWeek->setObjectName("comboBoxWeek");
    grid->addWidget(labelWeek, 2, 0);
    grid->addWidget(comboBoxWeek, 2, 1, 1, 2);

    labelGeneral = label("labelGeneral", "General");
    labelDetect = label("labelDetect", "Detect");
    labelAlarm = label("labelAlarm", "Alarm");
    grid->addWidget(labelGeneral, 3, 3);
    grid->addWidget(labelDetect, 3, 4);
    grid->addWidget(labelAlarm, 3, 5);
    // Builds a row of controls for each section. The check boxes go into one flat list, three per
    // section, so the box for section s and kind k is at 3 * s + k; the alarm box of section 2 is
    // at 8. Other methods compute the same index, so the order of creation must not change.
    for (int s = 0; s < kSections; ++s) {
        labelTimeSections << label(numbered("labelTimeSection", s).toLatin1().constData(),
                                   numbered("TimeSection", s).toLatin1().constData());
        const auto time = [this](const QString& name) {
            auto* edit = new QTimeEdit(this);
            edit->setObjectName(name);
            edit->setDisplayFormat(QStringLiteral("HH:mm"));
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            return edit;
        };
        timeEditBeginTimes << time(numbered("timeEditBeginTime", s));
        timeEditEndTimes << time(numbered("timeEditEndTime", s));
        const int row = 4 + s;
        grid->addWidget(labelTimeSections[s], row, 0);
        grid->addWidget(timeEditBeginTimes[s], row, 1);
        grid->addWidget(timeEditEndTimes[s], row, 2);
        for (const char* kind : {"checkBoxGeneral", "checkBoxDetect", "checkBoxAlarm"}) {
            auto* box = new QCheckBox(this);
            box->setObjectName(numbered(kind, s));
            box->setFixedWidth(20);
            // The list size before the box is added gives its column: sizes 0, 1 and 2 go to
            // columns 3, 4 and 5, under General, Detect and Alarm, and size 3 starts the next row
            // at column 3 again.
            grid->addWidget(box, row, 3 + checkBoxTypes.size() % 3);
            checkBoxTypes << box;
        }
        // Sections past kShownSections are hidden but still created, because bindPlan() binds all
        // kSections of them.
        if (s >= kShownSections) {
            for (QWidget* w : std::initializer_list<QWidget*>{
                     labelTimeSections[s], timeEditBeginTimes[s], timeEditEndTimes[s],
                     checkBoxTypes[3 * s], checkBoxTypes[3 * s + 1], checkBoxTypes[3 * s + 2]})
                w->hide();
        }
    }
    column->addStretch();
    auto* buttons = new QHBoxLayout;
    toolButtonApply = hiddenButton(this, "toolButtonApply", text("Apply"));
    toolButtonOK = hiddenButton(this, "toolButtonOK", text("OK"));
    toolButtonCancel = hiddenButton(this, "toolButtonCancel", text("Cancel"));
    buttons->addStretch();
    buttons->addWidget(toolButtonApply);
    buttons->addWidget(toolButtonOK);
    buttons->addWidget(toolButtonCancel);
    column->addLayout(buttons);
    connect(toolButtonOK, &QToolButton::clicked, this, &CPlanConfigPage::onOK);
    connect(toolButtonApply, &QToolButton::clicked, this, &CPlanConfigPage::onApply);
    connect(toolButtonCancel, &QToolButton::clicked, this, &CPlanConfigPage::returnToMainPanel);
}

// Looks texts up in the context the derived page passed in. tr() here would use the base class's
// own context and miss the translations of CRecordConfig and CSnapConfig.
QString CPlanConfigPage::text(const char* source) const
{
    return QCoreApplication::translate(m_context, source);
}

QLabel* CPlanConfigPage::label(const char* objectName, const char* source)
{
    auto* l = new QLabel(text(source), this);
    l->setObjectName(QLatin1String(objectName));
    return l;
}

// Binds the controls both pages share. They are found by object name, so the names given in the
// constructor and the strings here must agree, and the controls must exist before this is called.
// Both derived constructors call it as their last step.
void CPlanConfigPage::bindPlan()
{
    RecordBinding& f = binding();
    f.number("lineEditPreRecord", m_fields.preRecordSeconds);
    // Names and values are matched by position, so the two lists must keep the same order.
    f.radio({"radioButtonClosed", "radioButtonManual", "radioButtonAuto"}, m_fields.mode,
            {PlanClosed, PlanManual, PlanAuto});
    // The kinds are listed as general, detect, alarm, the order in which each row's three boxes
    // are appended below. Swapping one without the other would tie a box to the wrong kind.
    binding::WeekSectionControls week{
        "comboBoxWeek",
        {},
        {},
        {},
        {SectionTypes::general, SectionTypes::detect, SectionTypes::alarm}};
    for (int s = 0; s < kSections; ++s) {
        week.beginEdits << timeEditBeginTimes[s]->objectName();
        week.endEdits << timeEditEndTimes[s]->objectName();
        week.kindBoxes << QStringList{checkBoxTypes[3 * s]->objectName(),
                                      checkBoxTypes[3 * s + 1]->objectName(),
                                      checkBoxTypes[3 * s + 2]->objectName()};
    }
    f.weekSections(week, m_fields.schedule, m_fields.types);
}

kova::wire::RecordView CPlanConfigPage::record() const
{
    return kova::wire::RecordView(buffer(), size_t(recordSize()));
}

// setSectionsEnabled() switches all rows together, so the first begin edit answers for the rest.
bool CPlanConfigPage::sectionsEnabled() const
{
    return timeEditBeginTimes.first()->isEnabled();
}

void CPlanConfigPage::setSectionsEnabled(bool enabled)
{
    for (int s = 0; s < kSections; ++s) {
        labelTimeSections[s]->setEnabled(enabled);
        timeEditBeginTimes[s]->setEnabled(enabled);
        timeEditEndTimes[s]->setEnabled(enabled);
        for (int k = 0; k < 3; ++k)
            checkBoxTypes[3 * s + k]->setEnabled(enabled);
    }
}

// The time sections matter only in automatic mode, so they are enabled for PlanAuto and disabled
// for PlanClosed and PlanManual. The base class is called first, and its call returns nothing, so
// the check whether the update is for this page is made again here.
void CPlanConfigPage::onUpdateConfig(ConfigType type, long device, int channel)
{
    CConfigPageBase::onUpdateConfig(type, device, channel);
    if (!isForThisPage(type, device, channel))
        return;
    // Another mode value leaves the rows as they were.
    const int64_t mode = record().integer(m_fields.mode);
    if (mode == PlanClosed || mode == PlanManual || mode == PlanAuto)
        setSectionsEnabled(mode == PlanAuto);
}

void CPlanConfigPage::onWeekChanged(int index)
{
    comboBoxWeek->setCurrentIndex(index);
}

// Finds the new mode from the button that sent the signal. If the sender is none of the three
// buttons, as in a direct call, the mode is -1 and both the rows and the record stay as they are.
void CPlanConfigPage::onModeChanged()
{
    const QObject* from = sender();
    const int mode = from == radioButtonAuto     ? PlanAuto
                     : from == radioButtonManual ? PlanManual
                     : from == radioButtonClosed ? PlanClosed
                                                 : -1;
    if (mode < 0)
        return;
    setSectionsEnabled(mode == PlanAuto);
    // The mode goes into the record at once; the next save sends it.
    kova::wire::RecordView r = record();
    r.setInteger(m_fields.mode, mode);
}

void CPlanConfigPage::onOK()
{
    // The page is left right after the save call, without waiting for its result; onApply makes
    // the same call but stays on the page.
    onSaveConfig();
    emit returnToMainPanel();
}

void CPlanConfigPage::onApply()
{
    onSaveConfig();
}

// ---- CRecordConfig -----------------------------------------------------------

CRecordConfig::CRecordConfig(QWidget* parent)
    : CPlanConfigPage(parent, ConfigType::Record, RecordPlan::fields, "CRecordConfig",
                      QT_TR_NOOP("Second"))
{
    setWindowTitle(tr("CRecordConfig"));
    resize(633, 495);
    const auto box = [this](const char* name, const QString& text) {
        auto* b = new QCheckBox(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    checkBoxEnableReduce = box("checkBoxEnableReduce", tr("Reduce"));
    checkBoxEnableSD = box("checkBoxEnableSD", tr("SD"));
    checkBoxEnableUSB = box("checkBoxEnableUSB", tr("USB"));
    lineEditRecordLen = shortNumberEdit(this, "lineEditRecordLen", 120);
    header()->addWidget(checkBoxEnableReduce, 0, 0);
    header()->addWidget(checkBoxEnableSD, 0, 1);
    header()->addWidget(checkBoxEnableUSB, 0, 2);
    header()->addWidget(label("labelRecordLen", QT_TR_NOOP("RecordLen")), 1, 0);
    header()->addWidget(lineEditRecordLen, 1, 1);
    header()->addWidget(label("labelMinter", QT_TR_NOOP("Minute")), 1, 2);

    // These four controls exist only on this page and are bound by the object names given above;
    // bindPlan() adds the shared ones.
    RecordBinding& f = binding();
    f.flag("checkBoxEnableReduce", RecordPlan::reduceEnabled);
    f.flag("checkBoxEnableSD", RecordPlan::sdEnabled);
    f.flag("checkBoxEnableUSB", RecordPlan::usbEnabled);
    f.number("lineEditRecordLen", RecordPlan::recordLengthMinutes);
    bindPlan();
}

void CRecordConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    CPlanConfigPage::onUpdateConfig(type, device, channel);
    if (!isForThisPage(type, device, channel))
        return;
    // What the device does not support is hidden, and stays hidden.
    const kova::wire::RecordView r = record();
    if (r.integer(RecordPlan::alarmSupported) == 0) {
        labelAlarm->hide();
        // Index 3 * s + 2 is the alarm box of each row. The later rows were hidden at
        // construction, so the visible ones are enough.
        for (int s = 0; s < kShownSections; ++s)
            checkBoxTypes[3 * s + 2]->hide();
    }
    if (r.integer(RecordPlan::sdSupported) == 0)
        checkBoxEnableSD->hide();
    if (r.integer(RecordPlan::usbSupported) == 0)
        checkBoxEnableUSB->hide();
}

// ---- CSnapConfig -------------------------------------------------------------

CSnapConfig::CSnapConfig(QWidget* parent)
    : CPlanConfigPage(parent, ConfigType::Snap, SnapPlan::fields, "CSnapConfig",
                      QT_TR_NOOP("Seconds"))
{
    setWindowTitle(tr("CSnapConfig"));
    resize(588, 473);
    labelSnap = label("labelSnap", QT_TR_NOOP("Snap"));
    toolButtonSnapSetting = new QToolButton(this);
    toolButtonSnapSetting->setObjectName("toolButtonSnapSetting");
    toolButtonSnapSetting->setText(tr("SnapSetting"));
    toolButtonSnapSetting->setFixedSize(69, 20);
    header()->addWidget(labelSnap, 0, 0);
    header()->addWidget(toolButtonSnapSetting, 0, 1);
    labelSnap->hide();
    toolButtonSnapSetting->hide();
    bindPlan();
}

// Makes the pre-record label, edit and unit label visible whenever a record for this page arrives.
// The unit label has no member of its own, so it is looked up by the name the base constructor
// gave it, and the null check skips it if that name is not found.
void CSnapConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    CPlanConfigPage::onUpdateConfig(type, device, channel);
    if (!isForThisPage(type, device, channel))
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{labelPreRecord, lineEditPreRecord,
                                                      findChild<QLabel*>("labelSeconds")})
        if (w)
            w->show();
}

#include "moc_CPlanConfigPage.cpp"
