/*
 * Ties the controls of a form to fields of a binary record. The builder methods look controls up
 * by name and append one row per binding; fill() then shows a record through the rows in that
 * order, and save() checks them all before it writes the changed ones back. Entry tables and
 * channel blocks are nested bindings with rows of their own. A Scope carries the record view and
 * the base by which a row's fields are shifted, so the same rows can serve a top-level record at
 * base 0 or a part of it.
 */
#include "RecordBinding.h"

#include "BindingEntryRows.h"
#include "BindingListRows.h"
#include "BindingRowSupport.h"
#include "BindingValueRows.h"
#include "BindingWeekSectionRows.h"
#include "widgets/TextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <memory>

using kova::wire::Field;
using kova::wire::RecordView;

namespace binding {

bool parseIPv4(const QString& text, uint8_t out[4])
{
    return TextRow::parseAddress(text, out);
}

void setWeekSectionsToday(std::function<int()> today)
{
    // The function is held for the class, not for one row, so it applies to every week-section
    // row.
    WeekSectionsRow::fixedToday() = std::move(today);
}

bool isIPv4Address(const QVariant& shown)
{
    uint8_t octets[4];
    return parseIPv4(shown.toString(), octets);
}

void setAddressInput(QLineEdit* edit, bool lastOctetBelow255)
{
    // 15 characters are four groups of three digits plus three dots. In the mask a 0 permits a
    // digit without requiring it, so an octet may be shorter than its group.
    edit->setMaxLength(15);
    edit->setInputMask(QStringLiteral("000.000.000.000"));
    // Mask blanks read as spaces while editing: an octet is 0..255 (0..254 last).
    const QString octet = QStringLiteral(" *(25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9]) *");
    // The stricter last octet differs in its first branch alone: 254 still matches 25[0-4], while
    // 255 matches none of the three branches.
    const QString last =
        lastOctetBelow255 ? QStringLiteral(" *(25[0-4]|2[0-4][0-9]|1?[0-9]?[0-9]) *") : octet;
    // An octet may also be blank or spaces, so a half-typed or empty address is acceptable input
    // here; isIPv4Address() judges the text by parsing it instead.
    const QString optional = QStringLiteral("(%1| *)").arg(octet);
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^%1\\.%1\\.%1\\.(%2| *)$").arg(optional, last)), edit));
}

QString listedName(const NamedEntries& entries, const std::string& stored)
{
    // The unused marker is tested before the list of shown names and yields an empty text; a null
    // marker means that no stored name counts as unused.
    if (entries.unused && stored == entries.unused)
        return {};
    for (const auto& [name, shown] : entries.shownAs)
        if (stored == name)
            return QString::fromUtf8(shown);
    return fromDeviceText(stored);
}

// ---- Row ------------------------------------------------------------------

Row::~Row() = default;

Row& Row::labels(const QStringList& names)
{
    for (const QString& name : names) {
        // Names without a widget are skipped. Labels are shown and hidden with the row, but they
        // stay out of m_controls, so allowEdits() and boundControls() do not touch them.
        QWidget* w = m_owner->control<QWidget>(name.toLatin1().constData());
        if (w)
            m_labels << w;
    }
    return *this;
}

Row& Row::shownWhen(Condition condition)
{
    // fillRows() evaluates the condition again on each fill, against the record being shown. While
    // it is false the row is hidden, and it is neither checked nor written.
    m_condition = std::move(condition);
    return *this;
}

Row& Row::readOnly()
{
    // A read-only row is still filled, but it cannot block a save and its fields are not written.
    m_readOnly = true;
    return *this;
}

Row& Row::range(int64_t lo, int64_t hi, const char* tooLow, const char* tooHigh)
{
    // The lower bound is tested first. With range(1, 100), 0 fails the first rule and gives
    // tooLow, while 101 passes it and gives tooHigh. Text that is not a number converts to 0 and
    // is judged as 0.
    m_checks.push_back({[lo](const QVariant& v) { return v.toLongLong() >= lo; }, tooLow});
    m_checks.push_back({[hi](const QVariant& v) { return v.toLongLong() <= hi; }, tooHigh});
    return *this;
}

Row& Row::check(std::function<bool(const QVariant&)> ok, const char* message)
{
    // Rules run in the order they were added and the first to fail supplies the message, so add
    // the more basic test first.
    m_checks.push_back({std::move(ok), message});
    return *this;
}

Row& Row::whenEdited()
{
    // Without this, a value the device sent outside the allowed range would block every save of
    // the form, even if the user never touched it.
    m_checkOnlyEdited = true;
    return *this;
}

Row& Row::alsoWrite(Field field, Derive derive)
{
    // The field is given relative to the scope, like the row's own, and is written only when this
    // row is.
    m_derived.emplace_back(field, std::move(derive));
    return *this;
}

Row& Row::reads(std::vector<Field> fields)
{
    // Replaces an earlier list instead of adding to it. collectFields() reports these fields along
    // with those the row writes.
    m_reads = std::move(fields);
    return *this;
}

Row& Row::editedWith(const QList<QWidget*>& controls)
{
    // Joining m_controls makes these widgets hide with the row, follow allowEdits() and appear in
    // boundControls().
    for (QWidget* w : controls)
        if (w)
            m_controls << w;
    return *this;
}

Row& Row::editedWithFilled(std::function<QList<QWidget*>()> filled)
{
    // The function is called at each boundControls(), so it can name widgets created after the row
    // was. They do not join m_controls, and allowEdits() passes them by.
    m_filledControls = std::move(filled);
    return *this;
}

void Row::boundControls(const Scope& scope, std::vector<BoundControl>& out) const
{
    // A selector is reported without fields even when the row writes some; every other control is
    // reported with all the fields the row may write. For a read-only row that list stays empty.
    const QList<QWidget*> choosers = selectors();
    std::vector<Field> fields;
    if (!m_readOnly)
        writtenFields(scope, fields);
    QList<QWidget*> controls;
    for (const auto& w : m_controls)
        controls << w;
    if (m_filledControls)
        controls << m_filledControls();
    for (QWidget* w : qAsConst(controls)) {
        if (!w)
            continue;
        if (choosers.contains(w))
            out.push_back({w, {}, true, false});
        else
            out.push_back({w, fields, false, m_readOnly});
    }
}

QString Row::translated(const char* text) const
{
    return m_owner->translate(text);
}

QString Row::firstFailure() const
{
    // Hidden and read-only rows are not written, so a bad value in them must not stop the save.
    if (m_readOnly || !m_shown || (m_checkOnlyEdited && !changed()))
        return {};
    const QVariant shown = value();
    for (const CheckRule& rule : m_checks) {
        // A rule added with a null message falls back to the general text.
        if (!rule.ok(shown))
            return rule.message ? translated(rule.message)
                                : RecordBinding::kitText(
                                      QT_TRANSLATE_NOOP("RecordBinding", "Invalid value"));
    }
    // The row type's built-in check runs last, once all added rules have passed.
    return ownCheck();
}

void Row::writeIfChanged(RecordView& record, const Scope& scope)
{
    // An unchanged row leaves its bytes as the device sent them, including values its control
    // cannot show exactly.
    if (m_readOnly || !m_shown || !changed())
        return;
    // store() returns the number the derived fields are computed from, so it has to run before
    // them.
    const int64_t written = store(record, scope);
    for (const auto& [field, derive] : m_derived)
        record.setInteger(field.shifted(scope.base), fitToField(field, derive(written)));
}

QList<QWidget*> Row::hideables() const
{
    QList<QWidget*> all;
    for (const auto& w : m_controls)
        if (w)
            all << w;
    for (const auto& w : m_labels)
        if (w)
            all << w;
    return all;
}

void Row::setShown(bool shown)
{
    // Kept as a flag of its own because QWidget::isVisible() is also false for a control on a tab
    // that is not in front, and such a row must still be checked and saved.
    m_shown = shown;
    for (QWidget* w : hideables())
        w->setVisible(shown);
}

} // namespace binding

// ---- RecordBinding --------------------------------------------------------

using namespace binding;

RecordBinding::RecordBinding(QWidget* form, const char* context)
    : m_form(form),
      m_context(context ? QByteArray(context)
                        : QByteArray(form ? form->metaObject()->className() : "RecordBinding"))
{
}

RecordBinding::~RecordBinding() = default;

QString RecordBinding::translate(const char* text) const
{
    return QCoreApplication::translate(m_context.constData(), text);
}

QString RecordBinding::kitText(const char* text)
{
    // The context is fixed because these texts belong to the binding code, whichever form uses it.
    return QCoreApplication::translate("RecordBinding", text);
}

Row& RecordBinding::add(std::unique_ptr<Row> row, const QList<QWidget*>& controls)
{
    // Modifiers such as labels() find their widgets through the owner, so it must be set before
    // the row is returned to the caller.
    row->m_owner = this;
    // A control that was not found is left out, but the row itself is still added.
    for (QWidget* w : controls)
        if (w)
            row->m_controls << w;
    m_rows.push_back(std::move(row));
    // The rows are held by pointer, so this reference stays good when later rows are added.
    return *m_rows.back();
}

Row& RecordBinding::flag(const char* checkBox, Field field, int64_t on, int64_t off)
{
    auto* box = control<QAbstractButton>(checkBox);
    return add(std::make_unique<FlagRow>(box, field, on, off), {box});
}

Row& RecordBinding::number(const char* name, Field field, double scale)
{
    auto* w = control<QWidget>(name);
    auto row = std::make_unique<NumberRow>(w, field, scale);
    row->keepTypingLimit();
    return add(std::move(row), {w});
}

Row& RecordBinding::choice(const char* name, Field field, const ValueTable& values)
{
    auto* combo = control<QComboBox>(name);
    // An empty combo gets one item per table entry, with the record value as its item data. A
    // combo that already has items keeps them unchanged.
    if (combo && combo->count() == 0)
        for (const Choice& c : values)
            combo->addItem(translate(c.text), qlonglong(c.value));
    return add(std::make_unique<ComboRow>(combo, field, true, 0), {combo});
}

Row& RecordBinding::offered(const char* name, Field field, OfferedItems items, int unmatched)
{
    auto* combo = control<QComboBox>(name);
    return add(std::make_unique<OfferedRow>(combo, field, std::move(items), unmatched), {combo});
}

Row& RecordBinding::index(const char* name, Field field, int64_t k)
{
    auto* combo = control<QComboBox>(name);
    return add(std::make_unique<ComboRow>(combo, field, false, k), {combo});
}

Row& RecordBinding::radio(const QStringList& names, Field field, const std::vector<int64_t>& values)
{
    QList<QAbstractButton*> buttons;
    QList<QWidget*> controls;
    for (const QString& n : names)
        if (auto* b = control<QAbstractButton>(n.toLatin1().constData())) {
            buttons << b;
            controls << b;
        }
    return add(std::make_unique<RadioRow>(buttons, field, values), controls);
}

Row& RecordBinding::text(const char* name, Field field, const char* shownEmpty)
{
    // Without a separate area the field serves as its own.
    return text(name, field, field, shownEmpty);
}

Row& RecordBinding::text(const char* name, Field field, Field area, const char* shownEmpty)
{
    auto* w = control<QWidget>(name);
    // A device's names and addresses may be longer than their fields show.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        textfit::keepWholeTextInTooltip(edit);
    auto row = std::make_unique<TextRow>(w, field, false, shownEmpty);
    row->showFrom(area);
    return add(std::move(row), {w});
}

Row& RecordBinding::ipv4(const char* name, Field field, bool lastOctetBelow255)
{
    auto* w = control<QWidget>(name);
    // Mask and validator exist only for a line edit; another kind of widget still gets its row,
    // without these input limits.
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        setAddressInput(edit, lastOctetBelow255);
    return add(std::make_unique<TextRow>(w, field, true), {w});
}

Row& RecordBinding::port(const char* name, Field field, PortClamp clamp)
{
    auto* edit = control<QLineEdit>(name);
    auto row = std::make_unique<PortRow>(edit, field, clamp);
    // Runs before add() gives the row its owner and control list, so connectControls() cannot
    // count on either.
    row->connectControls();
    return add(std::move(row), {edit});
}

Row& RecordBinding::enables(const char* boxName, const QStringList& names, bool whenTicked)
{
    auto* box = control<QAbstractButton>(boxName);
    QList<QWidget*> controls;
    for (const QString& n : names)
        controls << control<QWidget>(n.toLatin1().constData());
    auto row = std::make_unique<EnableRow>(box, controls, whenTicked);
    row->connectControls();
    // The switched controls are not listed as this row's own: they belong to the rows that bind
    // them, and listing them here would report them twice.
    return add(std::move(row), {});
}

Row& RecordBinding::constant(Field field, int64_t value)
{
    // The row has no control. writeRows() treats it apart from the others, and anyChanged() does
    // not count it.
    return add(std::make_unique<ConstantRow>(field, value), {});
}

Row& RecordBinding::channelList(const char* comboName, const char* boxName, Field mask, Count count)
{
    auto* combo = control<QComboBox>(comboName);
    auto* box = control<QAbstractButton>(boxName);
    auto row = std::make_unique<ChannelListRow>(combo, box, mask, std::move(count));
    row->connectControls();
    return add(std::move(row), {combo, box});
}

Row& RecordBinding::ptzList(const char* channelCombo, const char* kindCombo, const char* numberEdit,
                            int32_t first, Count count)
{
    auto* channels = control<QComboBox>(channelCombo);
    auto* kinds = control<QComboBox>(kindCombo);
    auto* number = control<QLineEdit>(numberEdit);
    auto row = std::make_unique<PtzListRow>(channels, kinds, number, first, std::move(count));
    row->connectControls();
    return add(std::move(row), {channels, kinds, number});
}

Row& RecordBinding::weekSchedule(const char* buttonName, Field schedule, ScheduleEditor editor)
{
    auto* button = control<QAbstractButton>(buttonName);
    auto row = std::make_unique<ScheduleRow>(button, schedule, std::move(editor));
    row->connectControls();
    return add(std::move(row), {button});
}

Row& RecordBinding::weekSections(const WeekSectionControls& controls, Field schedule, Field masks)
{
    // The macro only marks the texts for translation; kitText() translates them when the items are
    // made. The position is also the item data: 0 is Sunday, 6 is Saturday and 7 stands for all
    // days, so the order must not change.
    static const char* const kDays[] = {QT_TRANSLATE_NOOP("RecordBinding", "Sunday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "Monday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "Tuesday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "Wednesday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "Thursday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "Friday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "Saturday"),
                                        QT_TRANSLATE_NOOP("RecordBinding", "All days")};
    auto* days = control<QComboBox>(controls.dayCombo);
    if (days && days->count() == 0) {
        for (int i = 0; i < 8; ++i)
            days->addItem(kitText(kDays[i]), i);
    }
    QList<QWidget*> widgets{days};
    // A name that is not found leaves a null in its place, so later edits keep their positions and
    // begin and end lists still match by index. add() drops the nulls from the widget list.
    const auto edits = [&](const QStringList& names) {
        QList<QTimeEdit*> list;
        for (const QString& name : names) {
            list << control<QTimeEdit>(name.toLatin1().constData());
            widgets << list.last();
        }
        return list;
    };
    QList<QTimeEdit*> begins = edits(controls.beginEdits);
    QList<QTimeEdit*> ends = edits(controls.endEdits);
    QList<QList<QCheckBox*>> boxes;
    // The nesting of the names is kept, again with nulls for missing boxes, so a box is identified
    // by its section and its position in it.
    for (const QStringList& names : controls.kindBoxes) {
        QList<QCheckBox*> section;
        for (const QString& name : names) {
            section << control<QCheckBox>(name.toLatin1().constData());
            widgets << section.last();
        }
        boxes << section;
    }
    auto row = std::make_unique<WeekSectionsRow>(days, begins, ends, boxes, controls.bits, schedule,
                                                 masks);
    row->connectControls();
    return add(std::move(row), widgets);
}

RecordBinding& RecordBinding::entries(const char* comboName, int32_t first, int32_t stride,
                                      Count count, bool keepEdits,
                                      std::function<QString(int)> itemText)
{
    auto* combo = control<QComboBox>(comboName);
    auto row = std::make_unique<EntryTableRow>(combo, this, first, stride, std::move(count),
                                               keepEdits, std::move(itemText));
    row->connectControls();
    // Taken before the move: moving the unique_ptr leaves the row at the same address, so the
    // reference is still valid after add().
    EntryTableRow& entryRow = *row;
    add(std::move(row), {combo});
    // The caller gets the nested table, not the row, so bindings declared on the result join that
    // table's rows.
    return entryRow.table();
}

RecordBinding& RecordBinding::entries(const char* comboName, NamedEntries named)
{
    auto* combo = control<QComboBox>(comboName);
    auto row = std::make_unique<EntryTableRow>(combo, this, std::move(named));
    row->connectControls();
    EntryTableRow& entryRow = *row;
    add(std::move(row), {combo});
    return entryRow.table();
}

RecordBinding& RecordBinding::entries(const char* comboName, EntryChoices offered, bool keepEdits)
{
    auto* combo = control<QComboBox>(comboName);
    auto row = std::make_unique<EntryTableRow>(combo, this, std::move(offered), keepEdits);
    row->connectControls();
    EntryTableRow& entryRow = *row;
    add(std::move(row), {combo});
    return entryRow.table();
}

RecordBinding& RecordBinding::channelBlock(int32_t first, int32_t stride, int32_t count,
                                           const char* refusal)
{
    auto row = std::make_unique<ChannelBlockRow>(this, first, stride, count, refusal);
    ChannelBlockRow& blockRow = *row;
    // The block has no control of its own; its controls belong to the rows of the nested table.
    add(std::move(row), {});
    return blockRow.table();
}

Row& RecordBinding::radioGrid(const QList<QStringList>& columns, Field first, int32_t stride,
                              const std::vector<int64_t>& values, Count count,
                              const QList<QStringList>& columnLabels)
{
    QList<QList<QAbstractButton*>> buttons;
    QList<QList<QWidget*>> labels;
    QList<QWidget*> controls;
    for (const QStringList& column : columns) {
        QList<QAbstractButton*> c;
        for (const QString& n : column)
            if (auto* b = control<QAbstractButton>(n.toLatin1().constData())) {
                c << b;
                controls << b;
            }
        // A column is appended even when none of its names was found, so the column index still
        // matches the caller's list.
        buttons << c;
    }
    for (const QStringList& column : columnLabels) {
        QList<QWidget*> c;
        for (const QString& n : column)
            if (auto* w = control<QWidget>(n.toLatin1().constData())) {
                c << w;
                // Unlike widgets given to labels(), column labels join the row's controls and so
                // follow allowEdits() too.
                controls << w;
            }
        labels << c;
    }
    return add(
        std::make_unique<RadioGridRow>(buttons, labels, first, stride, values, std::move(count)),
        controls);
}

Row& RecordBinding::custom(Custom c)
{
    // The row starts with no controls; editedWith() adds the ones it should hide, enable and
    // report.
    return add(std::make_unique<CustomRow>(std::move(c)), {});
}

void RecordBinding::fillRows(const Scope& scope)
{
    for (auto& row : m_rows) {
        // Only a row with a condition shows or hides its controls: a control the
        // form keeps hidden stays hidden.
        if (row->m_condition)
            row->setShown(row->m_condition(scope));
        else
            row->m_shown = true;
        // Hidden rows are filled too. Each row finishes its afterFill() before the next row
        // starts, so a row can rely on those added earlier.
        row->fill(scope);
        row->afterFill();
    }
}

void RecordBinding::fillControls(const Scope& scope)
{
    // A lighter pass than fillRows(): conditions are not evaluated again, hidden rows are skipped
    // and afterFill() is not called.
    for (auto& row : m_rows)
        if (row->isShown())
            row->fill(scope);
}

QString RecordBinding::firstFailure() const
{
    for (const auto& row : m_rows) {
        const QString failure = row->firstFailure();
        // An empty text means success, so a check message must never be empty.
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

bool RecordBinding::anyChanged() const
{
    for (const auto& row : m_rows)
        if (!row->m_isConstant && !row->m_readOnly && row->isShown() && row->changed())
            return true;
    return false;
}

void RecordBinding::becomeChildOf(const RecordBinding& parent)
{
    // Both are copied as they are now, so a context or sink replaced on the parent later does not
    // reach this table.
    m_context = parent.m_context;
    m_problemSink = parent.m_problemSink;
}

QString RecordBinding::refusal() const
{
    // Refusals are kept apart from failed checks: save() does not ask for them, so a caller has
    // to.
    for (const auto& row : m_rows) {
        const QString refused = row->refusal();
        if (!refused.isEmpty())
            return refused;
    }
    return {};
}

void RecordBinding::writeRows(RecordView& record, const Scope& scope)
{
    // Constant rows ask whether anything else changed: decide before writing.
    std::vector<bool> write;
    // With an edited row, an untouched row and a constant that follows the edit, this gives true,
    // false, true: the first is stored, the second is skipped inside writeIfChanged() and the
    // constant is written.
    for (const auto& row : m_rows)
        write.push_back(row->changed());
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = *m_rows[i];
        // A constant row has to pass twice: by the answer taken before writing and by the test in
        // writeIfChanged().
        if (row.m_isConstant && !write[i])
            continue;
        row.writeIfChanged(record, scope);
    }
}

void RecordBinding::markSaved(const Scope& scope)
{
    for (auto& row : m_rows)
        row->afterSave(scope);
}

void RecordBinding::allowEdits(bool allowed)
{
    // Works on m_controls, so labels and the widgets from editedWithFilled() keep their state.
    for (auto& row : m_rows)
        for (const auto& w : row->m_controls)
            if (w)
                allowControl(w, QByteArrayLiteral("entry"), allowed);
}

void RecordBinding::collectFields(const Scope& scope, std::vector<Field>& out) const
{
    for (const auto& row : m_rows) {
        row->namedFields(scope, out);
        // Derived and read fields are declared relative to the scope and need its base added here;
        // namedFields() receives the scope and does this itself.
        for (const auto& derived : row->m_derived)
            out.push_back(derived.first.shifted(scope.base));
        for (const Field& read : row->m_reads)
            out.push_back(read.shifted(scope.base));
    }
}

void RecordBinding::collectControls(const Scope& scope, std::vector<BoundControl>& out,
                                    bool writes) const
{
    // The list may already hold controls of other tables; only those appended from here on may be
    // altered below.
    const size_t first = out.size();
    for (const auto& row : m_rows)
        row->boundControls(scope, out);
    if (writes)
        return;
    // In a table that does not write, editors lose their fields and become read-only, while
    // selectors stay usable so the user can still browse.
    for (size_t i = first; i < out.size(); ++i) {
        out[i].fields.clear();
        out[i].readOnly = !out[i].selector;
    }
}

std::vector<BoundControl> RecordBinding::boundControls(const char* record, int size) const
{
    std::vector<BoundControl> out;
    // The cast serves the RecordView constructor; collecting only reads. A negative size is raised
    // to 0 first, since -1 would turn into the largest size_t.
    const RecordView view(const_cast<char*>(record), size_t(std::max(size, 0)));
    collectControls(Scope{view, 0}, out);
    return out;
}

void RecordBinding::fill(const char* record, int size)
{
    const RecordView view(const_cast<char*>(record), size_t(std::max(size, 0)));
    fillRows(Scope{view, 0});
}

QString RecordBinding::save(char* record, int size, SaveInto into)
{
    // All rows are checked before the first byte is written, so a refused save leaves the record
    // as it was.
    const QString failure = firstFailure();
    if (!failure.isEmpty())
        return failure;
    RecordView view(record, size_t(std::max(size, 0)));
    writeRows(view, Scope{view, 0});
    // Rows are told of the save only when the target is the kept record. After writing into
    // another buffer they still count as changed, and a later save writes them again.
    if (into == SaveInto::KeptRecord)
        markSaved(Scope{view, 0});
    return {};
}

std::vector<Field> RecordBinding::namedFields(const char* record, int size) const
{
    std::vector<Field> out;
    const RecordView view(const_cast<char*>(record), size_t(std::max(size, 0)));
    collectFields(Scope{view, 0}, out);
    return out;
}
