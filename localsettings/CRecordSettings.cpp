/*
 * Shows and edits recording options: the drives recordings go to, the reserve space, the packet
 * time, what happens when storage is full, and one plan per channel. Each show of the page by a
 * user holding the right builds the drive boxes, then fills them and the other fields from the
 * client library, and then reads every listed channel's plan into m_plans. The handlers of the
 * plan pane change only the m_plans entry of m_currentChannel; Apply sends the plans and settings
 * to the library, while Restore Default sends them at once. m_updating marks the times when code
 * rather than the user fills the pane, so that the handlers do not take it for an edit.
 */
#include "localsettings/CRecordSettings.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/DeviceLookup.h"
#include "core/RightsGate.h"
#include "core/Settings.h"
#include "localsettings/LocalSettingsLogic.h"
#include "platform/PrivateFiles.h"
#include "platform/RecordDrives.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

using namespace kova::localsettings;

namespace {

constexpr int kRecordRight = 11;
// Upper limit of drives in a row, handed to driveCells together with the width limit below.
constexpr int kDrivesPerRow = 9;
// The drives' row inside the page at its own size: a mount point of a long name is
// shown shortened in its middle (whole in its tooltip), and a row holds only as many
// drives as fit, so that the dialog keeps its width.
constexpr int kDriveRowWidth = 700;
// 23:59:59 as seconds since midnight: 24 * 3600 - 1. A plan from 0 to this value covers the whole
// day.
constexpr int kLastSecond = 86399;

// The plan a channel has until the library's own is fetched: switched off, with the span of the
// whole day. Clearing the struct first gives every field not set here a defined zero before it is
// passed to the library.
Telvo_RecordPlan newPlan(int channel)
{
    Telvo_RecordPlan p;
    std::memset(&p, 0, sizeof p);
    p.channel = channel;
    p.enable = 0;
    p.mode = 1;
    p.startSecond = 0;
    p.endSecond = kLastSecond;
    return p;
}

// The starting point for both reading and writing the settings. If a fetch fills nothing in, the
// page still shows 5000 MB and 10 minutes, with no drive path and flag 0.
Telvo_RecordSettings prefilledSettings()
{
    Telvo_RecordSettings s;
    std::memset(&s, 0, sizeof s);
    s.reserveMB = 5000;
    s.packMinutes = 10;
    return s;
}

// Seconds since midnight, the unit of startSecond and endSecond: 01:02:03 gives 3600 + 120 + 3 =
// 3723. Milliseconds are dropped.
int secondsOf(const QTime& t)
{
    return t.hour() * 3600 + t.minute() * 60 + t.second();
}

} // namespace

CRecordSettings::CRecordSettings(QWidget* parent) : QFrame(parent)
{
    // Must come first: the ranges, labels and connections below use widgets that are made here.
    buildForm();
    const uint minSpace = readUserSetting(QStringLiteral("Record/MinLeaveSpace"), 5000u).toUInt();
    const uint maxSpace =
        readUserSetting(QStringLiteral("Record/MaxLeaveSpace"), 5000000u).toUInt();
    const uint minPack = readUserSetting(QStringLiteral("Record/MinPackageTime"), 5u).toUInt();
    const uint maxPack = readUserSetting(QStringLiteral("Record/MaxPackageTime"), 60u).toUInt();
    // The limits are read as unsigned while a spin box takes int, so each is capped at INT_MAX;
    // without the cap a larger value would turn negative in the conversion. The labels below print
    // the numbers as they were read.
    m_sbLeaveSpace->setRange(int(qMin<uint>(minSpace, INT_MAX)),
                             int(qMin<uint>(maxSpace, INT_MAX)));
    m_sbPackageTime->setRange(int(qMin<uint>(minPack, INT_MAX)), int(qMin<uint>(maxPack, INT_MAX)));
    labelReseveSpace->setText(QStringLiteral("%1-%2(MB)").arg(minSpace).arg(maxSpace));
    labelPacketTime->setText(
        QStringLiteral("%1-%2(%3)").arg(minPack).arg(maxPack).arg(tr("minute")));

    connect(listWidget, &QListWidget::currentRowChanged, this, &CRecordSettings::onCurrentChannel);
    connect(m_btnApply, &QPushButton::clicked, this, &CRecordSettings::onApply);
    // The check boxes are connected by clicked, which setChecked does not emit, so filling them
    // from code does not reach these handlers. The time fields further down have only timeChanged,
    // which setTime does emit; their handlers depend on m_updating.
    connect(m_ckbEnable, &QCheckBox::clicked, this, &CRecordSettings::onEnabled);
    connect(m_ckbAll, &QCheckBox::clicked, this, &CRecordSettings::onEveryDay);
    connect(m_dayBoxes[1], &QCheckBox::clicked, this, &CRecordSettings::onMonday);
    connect(m_dayBoxes[2], &QCheckBox::clicked, this, &CRecordSettings::onTuesday);
    connect(m_dayBoxes[3], &QCheckBox::clicked, this, &CRecordSettings::onWednesday);
    connect(m_dayBoxes[4], &QCheckBox::clicked, this, &CRecordSettings::onThursday);
    connect(m_dayBoxes[5], &QCheckBox::clicked, this, &CRecordSettings::onFriday);
    connect(m_dayBoxes[6], &QCheckBox::clicked, this, &CRecordSettings::onSaturday);
    connect(m_dayBoxes[7], &QCheckBox::clicked, this, &CRecordSettings::onSunday);
    connect(m_teStart, &QTimeEdit::timeChanged, this, &CRecordSettings::onBeginTime);
    connect(m_teEnd, &QTimeEdit::timeChanged, this, &CRecordSettings::onEndTime);
    connect(m_btnCopy, &QPushButton::clicked, this, &CRecordSettings::onCopy);
    connect(m_btnPaste, &QPushButton::clicked, this, &CRecordSettings::onPaste);
    connect(m_btnCopyALL, &QPushButton::clicked, this, &CRecordSettings::onCopyAll);
    connect(m_btnDefault, &QPushButton::clicked, this, &CRecordSettings::onDefault);

    // An explicit hide() lasts: these widgets stay hidden when the page itself is shown. The
    // plan's mode is still read, copied and sent with the rest of the plan.
    m_ckbAll->hide();
    for (int d = 1; d <= 7; ++d)
        m_dayBoxes[d]->hide();
    recordPathRow->hide();
}

CRecordSettings::~CRecordSettings() = default;

void CRecordSettings::buildForm()
{
    auto* root = new QVBoxLayout(this);
    root->addWidget(buildStorageBox());
    root->addWidget(buildWhenFullBox());
    // The stretch of 1 gives spare height to the plans, leaving the other boxes at their own size.
    root->addWidget(buildPlanBox(), 1);
    root->addLayout(buildButtonRow());
}

// The storage: the record drives' grid, the reserve space and the packet time.
QGroupBox* CRecordSettings::buildStorageBox()
{
    auto* storage = new QGroupBox(tr("Storage Setting"), this);
    storage->setObjectName(QStringLiteral("groupBox"));
    auto* storageLayout = new QVBoxLayout(storage);
    gridGroupBox = new QGroupBox(storage);
    gridGroupBox->setObjectName(QStringLiteral("gridGroupBox"));
    gridGroupBox->setStyleSheet(QStringLiteral("QGroupBox{border:1px solid rgb(200,200,200);}"));
    gridLayout = new QGridLayout(gridGroupBox);
    storageLayout->addWidget(gridGroupBox);
    auto* spaceRow = new QHBoxLayout;
    spaceRow->addWidget(new QLabel(tr("Disk Reserve Space:"), storage));
    m_sbLeaveSpace = new QSpinBox(storage);
    m_sbLeaveSpace->setObjectName(QStringLiteral("m_sbLeaveSpace"));
    m_sbLeaveSpace->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_sbLeaveSpace->setMinimumWidth(70);
    spaceRow->addWidget(m_sbLeaveSpace);
    labelReseveSpace = new QLabel(storage);
    spaceRow->addWidget(labelReseveSpace);
    spaceRow->addSpacing(20);
    spaceRow->addWidget(new QLabel(tr("File Packet Time:"), storage));
    m_sbPackageTime = new QSpinBox(storage);
    m_sbPackageTime->setObjectName(QStringLiteral("m_sbPackageTime"));
    m_sbPackageTime->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The arrows are hidden, but the step still applies to the arrow keys and the mouse wheel: 10
    // becomes 15 or 5.
    m_sbPackageTime->setSingleStep(5);
    spaceRow->addWidget(m_sbPackageTime);
    labelPacketTime = new QLabel(storage);
    spaceRow->addWidget(labelPacketTime);
    spaceRow->addStretch();
    storageLayout->addLayout(spaceRow);
    recordPathRow = new QWidget(storage);
    auto* pathRow = new QHBoxLayout(recordPathRow);
    pathRow->setContentsMargins(0, 0, 0, 0);
    pathRow->addWidget(new QLabel(tr("Record Path"), recordPathRow));
    pathRow->addWidget(new QLineEdit(recordPathRow));
    pathRow->addWidget(new QPushButton(tr("Browses"), recordPathRow));
    pathRow->addWidget(new QPushButton(tr("Goto"), recordPathRow));
    storageLayout->addWidget(recordPathRow);
    return storage;
}

// What recording does when the storage is full.
QGroupBox* CRecordSettings::buildWhenFullBox()
{
    auto* full = new QGroupBox(tr("When the storage space is full"), this);
    auto* fullLayout = new QHBoxLayout(full);
    m_rbRecover = new QRadioButton(tr("Overlay the early video"), full);
    m_rbRecover->setObjectName(QStringLiteral("m_rbRecover"));
    m_rbStopRec = new QRadioButton(tr("Stop recording"), full);
    m_rbStopRec->setObjectName(QStringLiteral("m_rbStopRec"));
    fullLayout->addWidget(m_rbRecover);
    fullLayout->addWidget(m_rbStopRec);
    fullLayout->addStretch();
    return full;
}

// The channel list beside the plan of the chosen channel.
QGroupBox* CRecordSettings::buildPlanBox()
{
    auto* plans = new QGroupBox(tr("Channel Record Setting"), this);
    auto* plansLayout = new QHBoxLayout(plans);
    listWidget = new QListWidget(plans);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMaximumWidth(100);
    plansLayout->addWidget(listWidget);
    // Kept as a member because loadChannels and onCurrentChannel switch the whole pane off and on.
    left = buildPlanPane(plans);
    plansLayout->addWidget(left, 1);
    return plans;
}

// A channel's plan: the switch, the days, the time span and the copy buttons.
QWidget* CRecordSettings::buildPlanPane(QWidget* parent)
{
    auto* planPane = new QWidget(parent);
    planPane->setObjectName(QStringLiteral("planPane"));
    auto* pane = new QVBoxLayout(planPane);
    m_ckbEnable = new QCheckBox(tr("Enable Record"), planPane);
    m_ckbEnable->setObjectName(QStringLiteral("m_ckbEnable"));
    pane->addWidget(m_ckbEnable);
    auto* days = new QHBoxLayout;
    m_ckbAll = new QCheckBox(tr("Every Day"), planPane);
    m_ckbAll->setObjectName(QStringLiteral("m_ckbAll"));
    days->addWidget(m_ckbAll);
    // Entry 0 is unused so that the index is the week day itself, 1 for Monday to 7 for Sunday, as
    // in m_dayBoxes and dayBit(). QT_TR_NOOP only marks the names for translation; tr() in the
    // loop looks them up.
    const char* const dayNames[8] = {nullptr,
                                     QT_TR_NOOP("Monday"),
                                     QT_TR_NOOP("Tuesday"),
                                     QT_TR_NOOP("Wednesday"),
                                     QT_TR_NOOP("Thursday"),
                                     QT_TR_NOOP("Friday"),
                                     QT_TR_NOOP("Saturday"),
                                     QT_TR_NOOP("Sunday")};
    const char* const boxNames[8] = {nullptr,     "m_ckbMon", "m_ckbTues", "m_ckbWedn",
                                     "m_ckbThur", "m_ckbFri", "m_ckbSat",  "m_ckbSun"};
    for (int d = 1; d <= 7; ++d) {
        m_dayBoxes[d] = new QCheckBox(tr(dayNames[d]), planPane);
        m_dayBoxes[d]->setObjectName(QString::fromLatin1(boxNames[d]));
        days->addWidget(m_dayBoxes[d]);
    }
    days->addStretch();
    pane->addLayout(days);
    auto* span = new QHBoxLayout;
    span->addWidget(new QLabel(tr("Time Span:"), planPane));
    m_teStart = new QTimeEdit(planPane);
    m_teStart->setObjectName(QStringLiteral("m_teStart"));
    m_teStart->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    m_teEnd = new QTimeEdit(planPane);
    m_teEnd->setObjectName(QStringLiteral("m_teEnd"));
    m_teEnd->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    span->addWidget(m_teStart);
    span->addWidget(new QLabel(tr("To"), planPane));
    span->addWidget(m_teEnd);
    span->addStretch();
    pane->addLayout(span);
    auto* copyRow = new QHBoxLayout;
    m_btnCopy = new QPushButton(tr("Copy Plan"), planPane);
    m_btnPaste = new QPushButton(tr("Paste Plan"), planPane);
    m_btnCopyALL = new QPushButton(tr("Copy To Others"), planPane);
    m_btnCopy->setObjectName(QStringLiteral("m_btnCopy"));
    m_btnPaste->setObjectName(QStringLiteral("m_btnPaste"));
    m_btnCopyALL->setObjectName(QStringLiteral("m_btnCopyALL"));
    copyRow->addWidget(m_btnCopy);
    copyRow->addWidget(m_btnPaste);
    copyRow->addWidget(m_btnCopyALL);
    copyRow->addStretch();
    pane->addLayout(copyRow);
    pane->addStretch();
    return planPane;
}

QHBoxLayout* CRecordSettings::buildButtonRow()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_btnDefault = new QPushButton(tr("Restore Default"), this);
    m_btnDefault->setObjectName(QStringLiteral("m_btnDefault"));
    m_btnApply = new QPushButton(tr("Apply"), this);
    m_btnApply->setObjectName(QStringLiteral("m_btnApply"));
    buttons->addWidget(m_btnDefault);
    buttons->addWidget(m_btnApply);
    return buttons;
}

// Only the pointer is kept, so the source must outlive its use here. Null means the system's own
// drives. A change shows at the next loadRecordDrives.
void CRecordSettings::setRecordDriveSource(const kova::platform::RecordDriveSource* source)
{
    m_driveSource = source;
}

// Returns a copy of what the page holds, edits not yet applied included. Unlike planOf it neither
// fetches nor adds an entry: an unknown channel gives a new plan.
Telvo_RecordPlan CRecordSettings::plan(int channel) const
{
    return m_plans.value(channel, newPlan(channel));
}

// A negative device count is taken as none, so the loops over channels simply do not run.
int CRecordSettings::channelCount() const
{
    return qMax(0, devicelookup::deviceCount());
}

// Gives the entry to edit in place, adding it when absent. The library is asked only for a new
// entry, so an edit already held is not overwritten. Callers pass fetch as false when they fetch
// the plan themselves or overwrite its values anyway. Do not keep the reference across
// loadChannels, which may erase the entry.
Telvo_RecordPlan& CRecordSettings::planOf(int channel, bool fetch)
{
    auto it = m_plans.find(channel);
    if (it == m_plans.end()) {
        it = m_plans.insert(channel, newPlan(channel));
        if (fetch)
            Telvo_Client_GetRecordPlan(channel, &it.value());
    }
    return it.value();
}

// The order matters: the drive boxes must exist before loadRecordSettings can tick them, and
// enabling every child comes before loadChannels, which handles the plan pane's state itself.
// Without the right nothing is loaded and the children are disabled.
void CRecordSettings::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    if (RightsGate::loggedInUserHolds(kRecordRight)) {
        setChildrenEnabled(true);
        loadRecordDrives();
        loadRecordSettings();
        loadChannels();
    } else {
        CClient::rightName(kRecordRight, false);
        setChildrenEnabled(false);
    }
}

void CRecordSettings::setChildrenEnabled(bool enabled)
{
    // findChildren searches all levels, so widgets inside the group boxes are reached too. The
    // page itself keeps its state.
    for (QWidget* child : findChildren<QWidget*>())
        child->setEnabled(enabled);
}

void CRecordSettings::loadRecordDrives()
{
    for (QCheckBox* box : qAsConst(m_drives)) {
        gridLayout->removeWidget(box);
        box->hide();
    }
    // From here the map holds only the boxes of this load, which is also what offer() checks for
    // duplicates.
    m_drives.clear();
    // Used only when no source was set. It has to live as long as the reference below, so it is
    // declared outside the choice.
    kova::platform::SystemRecordDrives system;
    const kova::platform::RecordDriveSource& source = m_driveSource ? *m_driveSource : system;
    // The source offers only drives that passed the write test, never the system drive.
    QVector<QCheckBox*> boxes;
    QVector<int> widths;
    // Adds one box per distinct drive. The tooltip, the property and the map key keep the full
    // path; only the visible text may be shortened, so it must not be used as the path.
    const auto offer = [&](const QString& drive) {
        if (m_drives.contains(drive))
            return;
        auto* box = new QCheckBox(gridGroupBox);
        box->setProperty(kDriveProperty, drive);
        box->setToolTip(drive);
        // Measured while the box has no text, so the hint is the room of the check mark alone. If
        // that were 20 pixels, the text would get 700 - 20 = 680. The width for the layout is
        // taken afterwards, with the text in place.
        const int textRoom = kDriveRowWidth - box->sizeHint().width(); // less the check mark
        box->setText(box->fontMetrics().elidedText(drive, Qt::ElideMiddle, textRoom));
        m_drives.insert(drive, box);
        boxes << box;
        widths << box->sizeHint().width();
    };
    for (const QString& drive : source.writableDrives())
        offer(drive);
    // Without a record drive chosen, the folder recordings go to now (the program's
    // own) is a choice too: on a PC without a record drive, the only one.
    if (const QString inUse = recordFolderInUse(); !inUse.isEmpty())
        offer(inUse);
    // One cell per width, in the same order as boxes. The spacing may be -1 when the style gives
    // no single value, hence the lower limit of 0.
    const QVector<QPoint> cells =
        driveCells(widths, kDriveRowWidth, qMax(0, gridLayout->horizontalSpacing()), kDrivesPerRow);
    for (int i = 0; i < boxes.size(); ++i) {
        // A cell holds the column in x and the row in y, while addWidget wants the row first.
        gridLayout->addWidget(boxes[i], cells[i].y(), cells[i].x());
        // A child made after its parent became visible starts hidden, so it has to be shown.
        boxes[i]->show();
    }
}

// Gives an empty string when the settings cannot be read, when drives are chosen or when the path
// is refused; the caller then offers no extra box.
QString CRecordSettings::recordFolderInUse()
{
    // With record drives chosen recordings go to them; asking for the path would make
    // their record folders (and wait on a share that no longer answers).
    Telvo_RecordSettings s = prefilledSettings();
    if (Telvo_Client_GetRecordSettings(&s) != TELVO_OK || s.pathCount > 0)
        return QString();
    QByteArray folder(TELVO_PATH_MAX, '\0');
    if (Telvo_Client_RecordPath(folder.data(), folder.size(), 0) != TELVO_OK)
        return QString();
    // The length is searched within the buffer only, so a path that fills it without a closing
    // zero is not read past its end.
    return QString::fromUtf8(folder.constData(), int(qstrnlen(folder.constData(), folder.size())));
}

void CRecordSettings::loadRecordSettings()
{
    Telvo_RecordSettings s = prefilledSettings();
    Telvo_Client_GetRecordSettings(&s);
    // A spin box moves a value outside its range to the nearest limit. With the default limits a
    // stored 1000 MB is shown as 5000, and Apply then sends 5000.
    m_sbLeaveSpace->setValue(s.reserveMB);
    m_sbPackageTime->setValue(s.packMinutes);
    (s.flag != 0 ? m_rbRecover : m_rbStopRec)->setChecked(true);
    QStringList drives;
    // Bounded by the array size as well as by pathCount, and each path by its field length, so the
    // library's data cannot lead the read outside the struct.
    for (int i = 0; i < s.pathCount && i < TELVO_MAX_RECORD_PATHS; ++i)
        drives << QString::fromUtf8(s.paths[i], int(strnlen(s.paths[i], TELVO_PATH_MAX)));
    // Sets every box, ticked or not, so ticks left from before are removed. A drive matches only
    // when its full path equals the stored one.
    for (auto it = m_drives.cbegin(); it != m_drives.cend(); ++it)
        it.value()->setChecked(drives.contains(it.key()));
}

// Rebuilds the list and takes every listed plan from the library again. If four channels shrink to
// two, the entries 2 and 3 are erased; with no channel at all, entry 0 remains.
void CRecordSettings::loadChannels()
{
    listWidget->clear();
    left->setEnabled(false);
    const int count = channelCount();
    // Plans of channels no longer listed are not shown, and Apply does not send them
    // back over what the library holds now (channel 0 stays, listed or not).
    for (auto it = m_plans.begin(); it != m_plans.end();)
        it = it.key() >= qMax(count, 1) ? m_plans.erase(it) : std::next(it);
    for (int i = 0; i < count; ++i) {
        listWidget->addItem(tr("Channel%1").arg(i + 1));
        // The library's plan replaces any edit that was not applied.
        Telvo_RecordPlan& p = planOf(i, false);
        Telvo_Client_GetRecordPlan(i, &p);
    }
    listWidget->setCurrentRow(0);
    // Called directly because an empty list has no row 0 to select and so sends no signal. The
    // pane then still shows channel 0.
    onCurrentChannel(0);
}

// Shows the plan of a channel; the copy, paste and default handlers also call it to redraw. A row
// of -1, sent when the list loses its current item, leaves m_currentChannel as it was.
void CRecordSettings::onCurrentChannel(int row)
{
    left->setEnabled(true);
    if (row < 0)
        return;
    m_currentChannel = row;
    const Telvo_RecordPlan& p = planOf(row, true);
    // Needed for the two setTime calls: the start is set while the end field may still show the
    // previous channel's time, and onBeginTime would judge this mixed span and could refuse it
    // with a message.
    m_updating = true;
    m_ckbEnable->setChecked(p.enable != 0);
    m_ckbAll->setChecked(p.mode & kEveryDayBit);
    for (int d = 1; d <= 7; ++d)
        m_dayBoxes[d]->setChecked(p.mode & dayBit(d));
    m_teStart->setTime(timeOfDaySeconds(p.startSecond));
    m_teEnd->setTime(timeOfDaySeconds(p.endSecond));
    m_updating = false;
}

// Changes the held plan only. No m_updating check is needed, since clicked comes from the user and
// not from setChecked.
void CRecordSettings::onEnabled(bool checked)
{
    planOf(m_currentChannel, true).enable = checked ? 1 : 0;
}

void CRecordSettings::onEveryDay(bool checked)
{
    if (m_updating)
        return;
    Telvo_RecordPlan& p = planOf(m_currentChannel, true);
    p.mode = daysAfterEveryDay(p.mode, checked);
    m_updating = true;
    m_ckbAll->setChecked(checked);
    // Ticking also ticks the seven days; clearing leaves their ticks as they are.
    if (checked) {
        for (int d = 1; d <= 7; ++d)
            m_dayBoxes[d]->setChecked(true);
    }
    m_updating = false;
}

// Shared by the seven day slots below, with weekDay from 1 to 7. "Every Day" is ticked only when
// mode equals kAllDays as a whole, so clearing one day clears it as well.
void CRecordSettings::onWeekDay(int weekDay, bool checked)
{
    if (m_updating)
        return;
    Telvo_RecordPlan& p = planOf(m_currentChannel, true);
    p.mode = daysAfterWeekDay(p.mode, weekDay, checked);
    m_updating = true;
    m_ckbAll->setChecked(p.mode == kAllDays);
    m_updating = false;
}

// clicked carries only the checked state, so each day has its own slot to supply the number.
void CRecordSettings::onMonday(bool checked)
{
    onWeekDay(1, checked);
}
void CRecordSettings::onTuesday(bool checked)
{
    onWeekDay(2, checked);
}
void CRecordSettings::onWednesday(bool checked)
{
    onWeekDay(3, checked);
}
void CRecordSettings::onThursday(bool checked)
{
    onWeekDay(4, checked);
}
void CRecordSettings::onFriday(bool checked)
{
    onWeekDay(5, checked);
}
void CRecordSettings::onSaturday(bool checked)
{
    onWeekDay(6, checked);
}
void CRecordSettings::onSunday(bool checked)
{
    onWeekDay(7, checked);
}

// Runs at each change of the field, not only when editing ends. An accepted time goes into the
// held plan, 09:30:00 as 34200; a refused one leaves the plan alone and the field returns to the
// plan's value.
void CRecordSettings::onBeginTime(const QTime& time)
{
    if (m_updating)
        return;
    Telvo_RecordPlan& p = planOf(m_currentChannel, true);
    if (spanAccepted(secondsOf(time), secondsOf(m_teEnd->time()))) {
        p.startSecond = secondsOf(time);
        return;
    }
    FancyMessageBox::showText(tr("The BeginTime must be before the EndTime!"));
    m_teStart->setTime(timeOfDaySeconds(p.startSecond));
}

// The counterpart of onBeginTime: the new end is judged against the start now shown, and a refusal
// restores the plan's end.
void CRecordSettings::onEndTime(const QTime& time)
{
    if (m_updating)
        return;
    Telvo_RecordPlan& p = planOf(m_currentChannel, true);
    if (spanAccepted(secondsOf(m_teStart->time()), secondsOf(time))) {
        p.endSecond = secondsOf(time);
        return;
    }
    FancyMessageBox::showText(tr("The EndTime must be after the BeginTime!"));
    m_teEnd->setTime(timeOfDaySeconds(p.endSecond));
}

void CRecordSettings::onCopy()
{
    // A copy by value, edits not yet applied included; later changes to the channel do not alter
    // it. Its channel number is kept and tells onCopyAll which channel to leave out.
    m_clipboard = planOf(m_currentChannel, true);
    m_haveCopy = true;
}

void CRecordSettings::onPaste()
{
    if (!m_haveCopy) {
        FancyMessageBox::showText(tr("Please select a plan to copy first!"));
        return;
    }
    Telvo_RecordPlan& p = planOf(m_currentChannel, true);
    // Copied field by field so that p.channel stays. Assigning the whole struct would make Apply
    // send this plan under the number of the channel it was copied from.
    p.enable = m_clipboard.enable;
    p.mode = m_clipboard.mode;
    p.startSecond = m_clipboard.startSecond;
    p.endSecond = m_clipboard.endSecond;
    onCurrentChannel(m_currentChannel);
}

// Spreads the plan taken by "Copy Plan", not the one on display. With channel 2 copied and four
// channels, 0, 1 and 3 receive it, while 2 keeps any edit made since. The library sees nothing
// until Apply.
void CRecordSettings::onCopyAll()
{
    if (!m_haveCopy) {
        FancyMessageBox::showText(tr("Please select a plan to copy first!"));
        return;
    }
    const int count = channelCount();
    for (int i = 0; i < count; ++i) {
        if (i == m_clipboard.channel)
            continue;
        Telvo_RecordPlan& p = planOf(i, false);
        p.enable = m_clipboard.enable;
        p.mode = m_clipboard.mode;
        p.startSecond = m_clipboard.startSecond;
        p.endSecond = m_clipboard.endSecond;
    }
    onCurrentChannel(m_currentChannel);
}

// The chosen folders are all checked before the first plan or setting is sent, so a refused folder
// leaves the library as it was and is logged as a failure.
void CRecordSettings::onApply()
{
    Telvo_RecordSettings s = prefilledSettings();
    s.reserveMB = m_sbLeaveSpace->value();
    s.packMinutes = m_sbPackageTime->value();
    s.flag = m_rbRecover->isChecked() ? 1 : 0;
    // The limit is part of the loop condition, so s.paths is never written past its end; ticked
    // drives beyond it are not sent.
    for (auto it = m_drives.cbegin(); it != m_drives.cend() && s.pathCount < TELVO_MAX_RECORD_PATHS;
         ++it) {
        if (!it.value()->isChecked())
            continue;
        // Recordings go to its "KovaRecord" folder: one that another user made or opened
        // is refused here, with the folder and why, as recording would refuse it.
        const QString records = it.key() + QStringLiteral("/KovaRecord");
        const kova::platform::FolderProblem problem = kova::platform::ownFolderProblem(records);
        // A missing folder is no obstacle; every other problem stops the whole Apply.
        if (problem != kova::platform::FolderProblem::None &&
            problem != kova::platform::FolderProblem::Missing) {
            FancyMessageBox::showText(kova::platform::folderRefusal(records, problem));
            CClient::Instance()->writeLocalLog(-1, -1, LogCode::RecordSettingChanged, 0);
            return;
        }
        // The drive itself is sent, not its "KovaRecord" folder, so that loadRecordSettings can
        // match it with the boxes again.
        copyTextField(s.paths[s.pathCount++], TELVO_PATH_MAX, it.key());
    }
    // Every plan and the settings go out; the first refusal is what the user is told.
    int failure = 1;
    for (auto it = m_plans.cbegin(); it != m_plans.cend(); ++it) {
        const int r = Telvo_Client_SetRecordPlan(&it.value());
        // Zero counts as a refusal like a negative result. Results of 1, -3 and -5 leave failure
        // at -3, since once it is no longer positive it is not replaced. Sending goes on, so the
        // plans after a refused one can still be stored.
        if (r <= 0 && failure > 0)
            failure = r;
    }
    const int r = Telvo_Client_SetRecordSettings(&s);
    if (r <= 0 && failure > 0)
        failure = r;
    if (failure > 0)
        FancyMessageBox::showText(tr("Save Sucess!"));
    else
        FancyMessageBox::showText(CClient::resultText(failure));
    CClient::Instance()->writeLocalLog(-1, -1, LogCode::RecordSettingChanged, failure > 0 ? 1 : 0);
}

// Takes effect at once, without Apply, after a question whose preset answer is No. Every plan held
// is reset, not just the one on display.
void CRecordSettings::onDefault()
{
    const auto answer =
        QMessageBox::question(this, tr("Prompt"), tr("Do you want to delete the record plan?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    for (auto it = m_plans.begin(); it != m_plans.end(); ++it) {
        Telvo_RecordPlan& p = it.value();
        p.enable = 0;
        p.mode = kAllDays;
        p.startSecond = 0;
        p.endSecond = kLastSecond;
        Telvo_Client_SetRecordPlan(&p);
    }
    onCurrentChannel(m_currentChannel);
    // These settings carry no path, so the choice of drives is cleared too; flag 1 selects
    // overlaying the early video. Reading them back then unticks the boxes and shows what the
    // library holds.
    Telvo_RecordSettings s = prefilledSettings();
    s.flag = 1;
    Telvo_Client_SetRecordSettings(&s);
    loadRecordSettings();
}

// A hidden page needs nothing here, as its next show loads the channels anyway. On a visible one
// the reload drops plan edits not yet applied and returns to the first channel.
void CRecordSettings::onUpdateDevices()
{
    if (isVisible())
        loadChannels();
}

#include "moc_CRecordSettings.cpp"
