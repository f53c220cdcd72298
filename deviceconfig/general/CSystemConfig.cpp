/*
 * Edits the device's general settings, with the clock and the daylight saving rules handled apart
 * from the plain fields. The constructor builds the named widgets first and then binds them to
 * record fields, and each answer refills the form through those bindings. The clock is kept as a
 * base time, the fields' state at that moment and the elapsed time, from which a save works out
 * what to write. The daylight saving rules have no fields on the form: their dialog changes the
 * record buffer directly.
 */
#include "CSystemConfig.h"

#include "CDSTSettingDlg.h"
#include "SystemMath.h"
#include "deviceconfig/ConfigLogging.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/DayField.h"
#include "widgets/RangeIntValidator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QTimeEdit>
#include <QToolButton>

namespace System = kova::layout::System;
using binding::Scope;
using kova::wire::RecordView;

namespace {

// Reads the six clock fields as one time. UTC keeps the computer's own zone and its daylight
// saving jumps out of the arithmetic. Values that form no real date or time, such as month 0, give
// an invalid part, which the fill in bindClock checks for.
QDateTime recordClock(const RecordView& r)
{
    const QDate date(int(r.integer(System::year)), int(r.integer(System::month)),
                     int(r.integer(System::day)));
    const QTime time(int(r.integer(System::hour)), int(r.integer(System::minute)),
                     int(r.integer(System::second)));
    return QDateTime(date, time, Qt::UTC);
}

// Holds a count sent by the device to 0..room, so that loops over a name table can't run past its
// end.
int clampedNames(const RecordView& r, kova::wire::Field count, int room)
{
    return int(qBound<int64_t>(0, r.integer(count), room));
}

} // namespace

CSystemConfig::CSystemConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setConfigType(ConfigType::System, &m_record, System::size);
    // The timer is invalid until the first fill starts it, and 0 is returned until then.
    m_elapsed = [this] { return m_sinceFill.isValid() ? m_sinceFill.elapsed() : 0; };
    // The form must come first: bindRows looks up its widgets with findChild, which finds nothing
    // before they exist.
    buildForm();
    bindRows();
}

void CSystemConfig::setElapsedClock(std::function<qint64()> elapsedSinceFill)
{
    m_elapsed = std::move(elapsedSinceFill);
}

// The time passed is counted from when the base clock was taken, not from the fill. With a fill at
// 0 ms and a save at 20000 ms, a second save at 50000 ms moves the clock on by 30000 ms.
QDateTime CSystemConfig::clockToSave(const QDateTime& shown) const
{
    return systemmath::clockToSave(m_fetchedClock, m_shownClock, shown,
                                   m_elapsed() - m_clockTakenAt);
}

// Creates the widgets and their object names, which the bindings use as keys; renaming one here
// means renaming it in bindRows or bindClock too.
void CSystemConfig::buildForm()
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(10);
    grid->setContentsMargins(20, 20, 20, 20);
    auto label = [this, grid](int row, const char* name, const char* text) {
        auto* l = new QLabel(tr(text), this);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, 0);
        return l;
    };
    auto combo = [this, grid](int row, const char* name, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(items);
        grid->addWidget(c, row, 1, 1, 2);
        return c;
    };

    label(0, "labelTimeZone", QT_TR_NOOP("TimeZone"));
    auto* zone = combo(0, "comboBoxTimeZone", {});
    // The item's data is what a save converts to minutes; the caption is only for display.
    for (const auto& item : systemmath::timeZones())
        zone->addItem(tr(item.caption), item.hhmm);
    // combo() has already placed this box across two columns. Adding it again moves it to a span
    // of three.
    grid->addWidget(zone, 0, 1, 1, 3);

    label(1, "labelSystemTime", QT_TR_NOOP("System Time"));
    auto* date = new QDateEdit(this);
    date->setObjectName(QStringLiteral("dateEditSystem"));
    dayfield::holdCalendarDays(date);
    grid->addWidget(date, 1, 1);
    auto* time = new QTimeEdit(this);
    time->setObjectName(QStringLiteral("timeEditSystem"));
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(time, 1, 2);
    m_dst = new QCheckBox(tr("DST"), this);
    m_dst->setObjectName(QStringLiteral("checkBoxDST"));
    grid->addWidget(m_dst, 1, 3);
    m_dstSetting = new QToolButton(this);
    m_dstSetting->setObjectName(QStringLiteral("toolButtonDstSetting"));
    m_dstSetting->setText(tr("Setting"));
    // Starts disabled to match the unticked DST box; onEnableDst switches it from then on.
    m_dstSetting->setEnabled(false);
    grid->addWidget(m_dstSetting, 1, 4);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 5);

    label(2, "labelDateFormat", QT_TR_NOOP("Date Format"));
    combo(2, "comboBoxDateFormat", {tr("YYMMDD"), tr("MMDDYY"), tr("DDMMYY")});
    label(3, "labelDateSeparator", QT_TR_NOOP("Date Separator"));
    combo(3, "comboBoxDateSeparator", {".", "-", "/"});
    label(4, "labelTimeFormat", QT_TR_NOOP("Time Format"));
    combo(4, "comboBoxTimeFormat", {tr("24H"), tr("12H")});
    label(5, "labelLanguage", QT_TR_NOOP("Language"));
    // Left empty here because the items come from the device's list at each answer, as they do for
    // the video standard below.
    combo(5, "comboBoxLanguage", {});
    label(6, "labelDiskFull", QT_TR_NOOP("Operation When Disk Full"));
    combo(6, "comboBoxDiskFull", {tr("StopRecord"), tr("OverWrite")});
    label(7, "labelVideoStandard", QT_TR_NOOP("Video Standard"));
    combo(7, "comboBoxVideoStandard", {});
    label(8, "labelStandby", QT_TR_NOOP("Standby Time"));
    auto* standby = new QLineEdit(this);
    standby->setObjectName(QStringLiteral("lineEditStandby"));
    standby->setValidator(new RangeIntValidator(0, 60, standby));
    grid->addWidget(standby, 8, 1);
    auto* minutes = new QLabel(tr("Minutes"), this);
    grid->addWidget(minutes, 8, 2);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 9, 0);

    // stateChanged also fires when a fill changes the box, so the button follows the record as
    // well as the user.
    connect(m_dst, &QCheckBox::stateChanged, this, &CSystemConfig::onEnableDst);
    connect(m_dstSetting, &QToolButton::clicked, this, &CSystemConfig::onBtnDstSetting);
}

void CSystemConfig::bindRows()
{
    RecordBinding& f = binding();

    // Time zone: offered when the device has it and does not suppress it. A
    // stored offset no item stands for shows no selection and goes back unchanged.
    auto* zone = findChild<QComboBox*>(QStringLiteral("comboBoxTimeZone"));
    f.custom({[zone](const Scope& s) {
                  zone->setCurrentIndex(
                      systemmath::timeZoneIndex(int(s.record.integer(System::zoneMinutes))));
              },
              [zone] { return QVariant(zone->currentIndex()); },
              {},
              [zone](RecordView& r, const Scope&) {
                  r.setInteger(System::zoneMinutes,
                               systemmath::minutesFromHhmm(zone->currentData().toInt()));
              },
              {System::zoneMinutes}})
        .editedWith({zone})
        .labels({QStringLiteral("labelTimeZone"), QStringLiteral("comboBoxTimeZone")})
        .shownWhen([](const Scope& s) {
            // Both conditions must hold: a device that has the setting but suppresses it gets no
            // time zone row.
            return s.record.integer(System::zoneCapable) != 0 &&
                   s.record.integer(System::zoneSuppressed) == 0;
        });

    f.flag("checkBoxDST", System::dstOn);

    bindClock(f);

    f.index("comboBoxDateFormat", System::dateFormat);
    f.index("comboBoxDateSeparator", System::dateSeparator);
    f.index("comboBoxTimeFormat", System::timeFormat);

    // Languages: the device's names the table knows (at most the record's 128);
    // an id with no item shows no selection and goes back unchanged.
    f.offered("comboBoxLanguage", System::language,
              [](const Scope& s) {
                  std::vector<std::string> names;
                  const int n = clampedNames(s.record, System::languageCount, System::languageRoom);
                  for (int i = 0; i < n; ++i)
                      names.push_back(s.record.text(System::languageName(i)));
                  std::vector<binding::OfferedItem> items;
                  // The stored value is the id in the language table, not the position in the
                  // device's list, so each item pairs the id with the table's caption.
                  for (int id : systemmath::languageItems(names))
                      items.push_back(
                          {id, tr(systemmath::languageTable().at(id).toLatin1().constData())});
                  return items;
              })
        .reads({System::languageCount,
                kova::wire::bytes(System::languageNames, System::languageRoom * System::nameSize)});

    f.index("comboBoxDiskFull", System::diskFull);

    // Video standards: the device's names (item i stands for value i).
    f.offered("comboBoxVideoStandard", System::videoStandard,
              [](const Scope& s) {
                  std::vector<binding::OfferedItem> items;
                  const int n =
                      clampedNames(s.record, System::videoStandardCount, System::videoStandardRoom);
                  // The name arrives at run time. tr() returns its input when it has no
                  // translation, so an unknown standard still appears under the device's own name.
                  for (int i = 0; i < n; ++i)
                      items.push_back({i, tr(s.record.text(System::videoStandardName(i)).c_str())});
                  return items;
              })
        .reads({System::videoStandardCount,
                kova::wire::bytes(System::videoStandardNames,
                                  System::videoStandardRoom * System::nameSize)});

    f.number("lineEditStandby", System::standbyMinutes);
}

// Date and time: an untouched clock is saved as the answer's time moved on by the
// time since it arrived, so that a save never sets the device back. A saved clock is
// the device's from then on: a later save moves it on too unless the fields show
// another time than they did at that save.
void CSystemConfig::bindClock(RecordBinding& f)
{
    auto* date = findChild<QDateEdit*>(QStringLiteral("dateEditSystem"));
    auto* time = findChild<QTimeEdit*>(QStringLiteral("timeEditSystem"));
    // Built in UTC like recordClock, so that the shown and fetched times can be compared and moved
    // on in the same terms.
    auto shown = [date, time] { return QDateTime(date->date(), time->time(), Qt::UTC); };
    f.custom(
         {[this, date, time, shown](const Scope& s) {
              m_fetchedClock = recordClock(s.record);
              // The new answer is the new base, so the timer restarts and the taken time returns
              // to 0 with it. Keeping an old m_clockTakenAt would make the elapsed difference
              // wrong.
              m_sinceFill.start();
              m_clockTakenAt = 0;
              // Date and time are checked separately. An invalid part leaves its field showing
              // what it showed before, while a valid one is still filled in.
              if (m_fetchedClock.date().isValid())
                  date->setDate(m_fetchedClock.date());
              if (m_fetchedClock.time().isValid())
                  time->setTime(m_fetchedClock.time());
              // Read back from the fields rather than copied from the record, because a field may
              // show something else than was fetched. Later comparisons must start from what the
              // user actually saw.
              m_shownClock = shown();
          },
          [this, shown] { return QVariant(clockToSave(shown())); },
          {},
          [this, shown](RecordView& r, const Scope&) {
              // The fields are read once, and the time to save is worked out before the members
              // below change, since clockToSave depends on all three of them.
              const QDateTime onForm = shown();
              const QDateTime t = clockToSave(onForm);
              r.setInteger(System::year, t.date().year());
              r.setInteger(System::month, t.date().month());
              r.setInteger(System::day, t.date().day());
              r.setInteger(System::hour, t.time().hour());
              r.setInteger(System::minute, t.time().minute());
              r.setInteger(System::second, t.time().second());
              // The saved time becomes the new base, but the fields are not moved on, so
              // m_shownClock keeps what they display. Example: fetched 10:00:00 and saved
              // untouched after 20 s writes 10:00:20; saved again 30 s later, with the fields
              // still at 10:00:00, it writes 10:00:50.
              m_fetchedClock = t;
              m_shownClock = onForm;
              m_clockTakenAt = m_elapsed();
          },
          {System::year, System::month, System::day, System::hour, System::minute, System::second}})
        .editedWith({date, time});
}

void CSystemConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    if (type == configType())
        qCDebug(lcConfig) << "updateSystemConfig";
    CConfigPageBase::onUpdateConfig(type, device, channel);
    // stateChanged stays silent when an answer leaves the tick as it was, so the button is set
    // from the box here, after the base class has handled the answer.
    onEnableDst(m_dst->checkState());
}

namespace {

namespace Dst = kova::layout::DstBlock;

// Reads one rule from the block starting at offset "at"; the Dst fields are offsets within a
// block, so the same code serves the begin and end rules. The values are passed by position and
// must keep the order of DstRule.
DstRule readRule(const RecordView& r, int32_t at)
{
    auto get = [&r, at](kova::wire::Field f) { return int(r.integer(at + f)); };
    return {get(Dst::year), get(Dst::month), get(Dst::week),
            get(Dst::day),  get(Dst::hour),  get(Dst::minute)};
}

// The counterpart of readRule: it writes the same six fields back to the block at "at".
void writeRule(RecordView& r, int32_t at, const DstRule& rule)
{
    r.setInteger(at + Dst::year, rule.year);
    r.setInteger(at + Dst::month, rule.month);
    r.setInteger(at + Dst::week, rule.week);
    r.setInteger(at + Dst::day, rule.day);
    r.setInteger(at + Dst::hour, rule.hour);
    r.setInteger(at + Dst::minute, rule.minute);
}

} // namespace

void CSystemConfig::onBtnDstSetting()
{
    // The rules are read from the record buffer, so the dialog has nothing to work on until an
    // answer has loaded.
    if (!isLoaded())
        return;
    // The rules travel in the record with the next save; the dialog edits them
    // in place (both years first set to the device's year).
    RecordView record(buffer(), size_t(recordSize()));
    // Taken from the record, not from the date field, so a date typed but not yet written has no
    // effect here.
    const int64_t year = record.integer(System::year);
    record.setInteger(System::dstBegin + Dst::year, year);
    record.setInteger(System::dstEnd + Dst::year, year);
    DstRule begin = readRule(record, System::dstBegin);
    DstRule end = readRule(record, System::dstEnd);
    CDSTSettingDlg dialog(nullptr, QDate::currentDate());
    dialog.setDSTTime(&begin, &end);
    // Emitted before exec(), which does not return until the dialog closes; a listener could not
    // reach the open dialog afterwards.
    emit dstDialogOpened(&dialog);
    // The edited rules reach the record only on acceptance. They are written to the buffer, and
    // nothing is sent from here.
    if (dialog.exec() == QDialog::Accepted) {
        dialog.getDSTTime(&begin, &end);
        writeRule(record, System::dstBegin, begin);
        writeRule(record, System::dstEnd, end);
    }
}

void CSystemConfig::onEnableDst(int state)
{
    // The rules can be opened only while daylight saving is ticked. Unticking only disables the
    // button and leaves the rules in the record.
    m_dstSetting->setEnabled(state == Qt::Checked);
}

#include "moc_CSystemConfig.cpp"
